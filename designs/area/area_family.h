// The area family: what its designs share beyond their own rows. A design's
// row names its member (area_members.h: four, two or one camera), whose
// switches the family reads; its traits class is area::Traits over its row,
// which names area::Family and the feature tables of area_tables.h, and its
// constants are the family's (lutConstants, geometryConstants ...) with the
// row's changes.
//
// The family's base tables (parameters.def, cache.def, tree.def,
// tree_enums.def, config_keys.def in this folder, and the event table of each
// member, events/<member>.def) serve every design that has none of its own.
// Their limits come from the design's constants
// (CameraDesign::geometry.horizontalCap, ...), and a row that only some
// designs have carries its condition over the design row (its colour,
// lookup-table enable, cameras; designs/common/table_row_macros.h).
//
// Rows that only some designs have leave their positions out of the others:
// the parameter indices and the tree's node numbers after them close up, as
// they are positions among the rows kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "camera/area/bayer.h"
#include "camera/area/camera_start.h"
#include "camera/area/geometry.h"
#include "camera/camera.h"
#include "camera/camera_design.h"
#include "camera/colour.h"
#include "camera/design_row.h"
#include "camera/common/base_constants.h"
#include "camera/common/debug_injection.h"
#include "camera/common/output_format.h"
#include "camera/common/pixel_format_parameter.h"
#include "camera/family_policy.h"
#include "camera/enumerations.h"
#include "camera/parameter_handlers.h"
#include "designs/area/area_members.h"
#include "designs/area/area_tables.h"
#include "registers/register_names.h"
#include "registry/applet_information.h"


namespace brix { namespace wrapper { namespace area {

// The family of every area design, whichever member it is: its members
// differ in their switches (D::member, camera/design_row.h), which the policy
// and the camera start-up read.
struct Family : FamilyBase {
    // What the cameras share on the board: the output-source codes of the
    // eight trigger outputs GPO 0 to 7 and the two front outputs GPO 0 and 1.
    using BoardState = BoardOutputs<10>;

    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = D::member.eventOwnNamesPerCamera,
        .loadChecksEveryKeyFirst = D::member.loadChecksEveryKeyFirst,
        .directRegister64BitMaximumSigned = D::member.directRegister64BitMaximumSigned,
        .setCameraDefaults = noCameraDefaults<D>,
        .setBoardDefaults = noBoardDefaults<D>,
        .setDerivedDefaults = noDerivedDefaults<D>,
    };

    // The routes of every SDK parameter of design D: its registry rows joined
    // with the handler lists of the family's camera features.
    template <class D>
    static ParameterRouteTable routes(const std::vector<RegisteredParameter>& registry) {
        return ParameterRouteTable(registry, {
            geometryHandlers<D>(),
            pixelFormatHandlers<D>(),
            outputFormatHandlers<D>(),
            bayerHandlers<D>(),
            simulatorHandlers<D>(),
            triggerGeneratorHandlers<D>(),
            triggerModeHandlers<D>(),
            triggerInputHandlers<D>(),
            outputRoutingHandlers<D>(),
            statusHandlers<D>(),
            lutHandlers<D>(),
            debugInjectionHandlers<D>(),
        });
    }

    // One camera process's start-up from the design's texts. A member whose
    // start-up failures end Std_entry hands the failure's code on
    // (design_information::failingStartup), and one that skips a failed stop
    // of the trigger generators goes on without it.
    template <class D>
    static void startCamera(Camera<D>& cam) {
        const auto start = [&cam] {
            startCameraFromDesign(cam, D::member.triggerStopSkipped ? TriggerStopFailure::Skipped
                                                                    : TriggerStopFailure::EndsStartup);
        };
        if constexpr (D::member.startupFailureEndsEntry) {
            design_information::failingStartup(start);
        } else {
            start();
        }
    }
};

// The board state holds the outputs in the order of a member's
// BoardOutputStart (area_members.h).
static_assert(Family::BoardState::kCount == BoardOutputStart::kCount, "the board state holds each board output");

// The trigger and simulator clocks of the family's boards: the trigger
// generators, the trigger inputs' statistics and software trigger and the
// camera simulator run on one clock, of 6.25 ns or of 8 ns (a design's
// layout.clockNs). What a clock sets apart: its tick, the trigger rates it
// reaches and the wait after a software trigger pulse.
struct BoardClock {
    double tickNs;
    double triggerRateMinHz;  // a period of 2^32 ticks
    double triggerRateMaxHz;
    std::int32_t softwareTriggerPulseGapNs;
};

inline constexpr BoardClock kBoardClocks[] = {
    {
        .tickNs = 6.25,
        .triggerRateMinHz = 0.037252902984619140625,  // 1 / (2^32 x 6.25 ns)
        .triggerRateMaxHz = 15999999.999999998,       // the double just below 16 MHz
        .softwareTriggerPulseGapNs = 60,
    },
    {
        .tickNs = 8.0,
        .triggerRateMinHz = 0.0291038304567337,  // 1 / (2^32 x 8 ns)
        .triggerRateMaxHz = 12500000.0,
        .softwareTriggerPulseGapNs = 80,
    },
};

// The board clock of period tickNs; a clock the family has not does not build.
constexpr const BoardClock& boardClock(double tickNs) {
    for (const BoardClock& clock : kBoardClocks) {
        if (clock.tickNs == tickNs) return clock;
    }
    throw "the area family's boards run on 6.25 ns or 8 ns";
}

// The trigger generators and inputs on a board clock: pulse-form delays and
// widths in microseconds, registers and limits alike on every clock.
constexpr TriggerGeneratorConstants triggerGeneratorsOn(const BoardClock& clock) {
    return {
        .triggerClockTickNs = clock.tickNs,
        .triggerRateMinHz = clock.triggerRateMinHz,
        .triggerRateMaxHz = clock.triggerRateMaxHz,
        .triggerPeriodOffsetTicks = 9,
        .triggerPeriodRegisterBits = 32,
        .pulseFormDelayMaxUs = 34000000.0,
        .pulseFormWidthMinUs = 1.0,
        .pulseFormWidthMaxUs = 68000000.0,
        .pulseFormDelayRegisterBits = 32,
        .pulseFormWidthRegisterBits = 64,
        .pulseFormDownscaleMax = 7,
        .triggerMultiplyPulsesMax = 65535,
    };
}

// The debounce unit is 3 ticks (18.75 ns, 24 ns), its limits in microseconds
// the same on every clock.
constexpr TriggerInputConstants triggerInputsOn(const BoardClock& clock) {
    return {
        .triggerDebounceClockTicks = 3,
        .triggerDebounceMinUs = 0.048,
        .triggerDebounceMaxUs = 1.512,
        .triggerStatisticsTickNs = clock.tickNs,
        .triggerQueueFullValue = 2040,
        .triggerQueueThresholdMin = 2,
        .triggerQueueThresholdMax = 2047,
        .triggerQueueOffMinimumPeriod = 10,
        .softwareTriggerPulseGapNs = clock.softwareTriggerPulseGapNs,
    };
}

// The lookup tables and regions of a design row: the common features'
// constants (camera/common/base_constants.h), where a Bayer design
// (colour::kBayer) has lookup tables from 12 to 14 bits and regions up to
// 8,192 pixels wide and 4 lines high at least; each with the row's changes.
constexpr bool hasBayerStage(const DesignRow& row) { return row.colour.kind == colour::Kind::Bayer; }

constexpr LutConstants lutConstants(const DesignRow& row) {
    LutConstants lut = kBaseConstants.lut;
    if (hasBayerStage(row)) {
        lut.lutInBits = 12;
        lut.lutOutBits = 14;
    }
    return designLut(lut, row);
}

constexpr GeometryConstants geometryConstants(const DesignRow& row) {
    GeometryConstants geometry = kBaseConstants.geometry;
    if (hasBayerStage(row)) {
        geometry.horizontalCap = 8192;
        geometry.heightMin = 4;
        geometry.sensorHeightMin = 4;
    }
    return designGeometry(geometry, row);
}

// The family's traits class for a design row: its member (cameras, trigger
// process, board outputs' start, switches), layout (DRAM banks, simulator
// pixels a clock, clock) and colour. A Bayer design has the Bayer stage and
// 14-bit processing; a design without Bayer stage 16-bit processing and its
// colour's white-balance registers. The lookup-table registers follow the
// colour's table set and the row's memories. The design's camera start-up
// and policy follow the row's member (D::member); its constants are the
// family's with the row's changes (lutConstants, geometryConstants).
template <class Cache, const DesignRow& Row>
struct Traits : RowTraits<Row> {
    using Family = area::Family;
    using RowTraits<Row>::layout;
    static_assert(Row.member.scan == Scan::Area, "an area design's row names a member of the area family");
    static constexpr bool kBayerStage = hasBayerStage(Row);

    // the feature tables of the area family
    using CameraStatusTables = camera_status::AreaTables;
    using SimulatorTables = simulator::AreaTables;
    using TriggerGeneratorTables = trigger_timing::AreaTables;
    using TriggerModeTables = trigger_chain::AreaTables;
    using TriggerInputTables = trigger_inputs::AreaTables;
    using OutputRoutingTables = output_routing::AreaTables<Cache>;
    using ColourTables = std::conditional_t<
        kBayerStage, bayer::AreaTables,
        std::conditional_t<Row.colour.kind == colour::Kind::Rgb, bayer::AreaRgbTables, bayer::AreaGrayTables>>;

    // What Info answers alike for the family's designs.
    static constexpr ScanInformation scanInformation = {.category = "Tessarine:Area", .answer2816 = 1};

    static constexpr TriggerGeneratorConstants triggerGenerators = triggerGeneratorsOn(boardClock(layout.clockNs));
    static constexpr TriggerInputConstants triggerInputs = triggerInputsOn(boardClock(layout.clockNs));
    static constexpr LutConstants lut = lutConstants(Row);
    using GeometryRules = geometry::AreaRules;
    static constexpr FormatConstants formats = {.processingBits = kBayerStage ? 14 : 16,
                                                .convertersOnOwnIndex = Row.member.convertersOnOwnIndex ? 1u : 0u};
    static constexpr GeometryConstants geometry = geometryConstants(Row);
    static constexpr BayerConstants bayer = {.startBayerPhase = 2};
    static constexpr DebugConstants debug = kBaseConstants.debug;
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = layout.boardOutputStart};
};

}}}  // namespace brix::wrapper::area

namespace brix { namespace wrapper {

// The area scan's family (camera/design_row.h).
template <>
struct FamilyOfScan<Scan::Area> : FamilyOf<area::Family, area::Traits, area::lutConstants> {};

}}  // namespace brix::wrapper
