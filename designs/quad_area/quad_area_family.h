// The four-camera area family: what its designs share beyond their own
// tables. A design of the family names it in its traits (using Family =
// quad_area::Family) and takes its feature tables from quad_area_tables.h.
//
// The family's base tables (parameters.def, cache.def, tree.def,
// tree_enums.def, config_keys.def, events.def in this folder) serve every
// design that has none of its own. Their limits come from the design's
// constants (CameraDesign::geometry.horizontalCap, ...); what differs in
// other ways the design's design_traits.h defines as macros before it
// includes this header (which defines those it leaves out as the
// four-camera designs have them); the colour (formats, white balance, lookup
// tables) follows the design row's preset:
//
//   QUAD_AREA_FOUR_CAMERA_SOURCES    1: the generators of cameras C and D are
//                                    output-signal entries; 0: not (a member
//                                    with two cameras)
//   QUAD_AREA_CAMERA_B_SOURCES       1: the generators of camera B are
//                                    output-signal entries; 0: not (a member
//                                    with one camera)
//
// Rows that only some designs have leave their positions out of the others:
// the parameter indices after them close up (parameters.def), the tree's node
// numbers keep their gaps.
#pragma once

// The board outputs' FG_TRIGGEROUT_SELECT_ values after construction: the
// design row's board outputs' start, in the order of the board state.
#define QUAD_AREA_TRIGGEROUT_STARTS(X)                                                                  \
    X(GPO_0, kDesign.layout.boardOutputStart[0]) X(GPO_1, kDesign.layout.boardOutputStart[1])          \
    X(GPO_2, kDesign.layout.boardOutputStart[2]) X(GPO_3, kDesign.layout.boardOutputStart[3])          \
    X(GPO_4, kDesign.layout.boardOutputStart[4]) X(GPO_5, kDesign.layout.boardOutputStart[5])          \
    X(GPO_6, kDesign.layout.boardOutputStart[6]) X(GPO_7, kDesign.layout.boardOutputStart[7])          \
    X(FRONT_GPO_0, kDesign.layout.boardOutputStart[8]) X(FRONT_GPO_1, kDesign.layout.boardOutputStart[9])
#ifndef QUAD_AREA_FOUR_CAMERA_SOURCES
#define QUAD_AREA_FOUR_CAMERA_SOURCES 1
#endif
#ifndef QUAD_AREA_CAMERA_B_SOURCES
#define QUAD_AREA_CAMERA_B_SOURCES 1
#endif

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "camera/area/bayer.h"
#include "camera/area/camera_start.h"
#include "camera/area/formats.h"
#include "camera/area/geometry.h"
#include "camera/camera.h"
#include "camera/camera_design.h"
#include "camera/colour.h"
#include "camera/design_row.h"
#include "camera/common/debug_injection.h"
#include "camera/family_policy.h"
#include "camera/enumerations.h"
#include "camera/parameter_handlers.h"
#include "designs/quad_area/quad_area_tables.h"
#include "registers/register_names.h"
#include "registry/applet_information.h"


namespace brix { namespace wrapper { namespace quad_area {

struct Family : FamilyBase {
    // What the cameras share on the board: the output-source codes of the
    // eight trigger outputs GPO 0 to 7 and the two front outputs GPO 0 and 1.
    using BoardState = BoardOutputs<10>;

    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = false,
        .loadChecksEveryKeyFirst = false,
        .directRegister64BitMaximumSigned = false,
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
            formatHandlers<D>(),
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

    // One camera process's start-up from the design's texts.
    template <class D>
    static void startCamera(Camera<D>& cam) {
        startCameraFromDesign(cam);
    }
};

// The four-camera member of the family (camera/design_row.h): a design text
// that cannot be read or is not understood stops the reading of the texts and
// start-up goes on; the trees show the design's own geometry; start-up
// writes the white-balance gains green, red, blue whatever the preset.
inline constexpr FamilyMember kMember = {
    .cameraCount = 4,
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = false,
};

// The start-up output-source codes of the board outputs (GPO 0 to 7, front
// GPO 0 and 1) of a member with `cameras` cameras: GPO n of camera n and
// front GPO n of camera n each the inverted pulse-form generator 0 of that
// camera (CAM_A_NOT_PULSEGEN0 ...), every other output VCC.
struct BoardOutputStart {
    std::int32_t codes[Family::BoardState::kCount];
    friend constexpr bool operator==(const BoardOutputStart&, const BoardOutputStart&) = default;
};

constexpr BoardOutputStart boardOutputStart(std::size_t cameras) {
    using Sources = output_routing::QuadAreaSources;
    const auto invertedGenerator0 = [cameras](std::size_t camera) {
        for (const output_routing::OutputSourceRange& range : Sources::sources) {
            if (range.owner >= 0 && static_cast<std::size_t>(range.owner) == camera && range.inverted == 1 &&
                camera < cameras) {
                return range.firstCode;
            }
        }
        return Sources::vcc;
    };
    BoardOutputStart start{};
    for (std::size_t n = 0; n < 8; ++n) start.codes[n] = invertedGenerator0(n);
    for (std::size_t n = 0; n < 2; ++n) start.codes[8 + n] = invertedGenerator0(n);
    return start;
}

// The four cameras' start: CAM_A..D_NOT_PULSEGEN0, four times VCC, CAM_A and
// CAM_B_NOT_PULSEGEN0.
inline constexpr BoardOutputStart kBoardOutputStart = boardOutputStart(4);
static_assert(kBoardOutputStart == BoardOutputStart{{60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
              "four cameras start at CAM_A..D_NOT_PULSEGEN0, VCC, CAM_A and CAM_B_NOT_PULSEGEN0");

// The trigger and simulator clocks of the family's boards: the trigger
// generators, the trigger inputs' statistics and software trigger and the
// camera simulator run on one clock, of 6.25 ns or of 8 ns (a design's
// layout.clockNs).
struct BoardClock {
    double tickNs;
    TriggerGeneratorConstants triggerGenerators;
    TriggerInputConstants triggerInputs;
    double simulatorClockPeriodS;
};

inline constexpr BoardClock kBoardClocks[] = {
    {
        .tickNs = 6.25,
        .triggerGenerators =
            {
                .triggerClockTickNs = 6.25,
                .triggerRateMinHz = 0.037252902984619140625,  // 1 / (2^32 x 6.25 ns)
                .triggerRateMaxHz = 15999999.999999998,       // the double just below 16 MHz
                .triggerPeriodOffsetTicks = 9,
                .triggerPeriodRegisterBits = 32,
                .pulseFormDelayMaxUs = 34000000.0,
                .pulseFormWidthMinUs = 1.0,
                .pulseFormWidthMaxUs = 68000000.0,
                .pulseFormDelayRegisterBits = 32,
                .pulseFormWidthRegisterBits = 64,
                .pulseFormDownscaleMax = 7,
                .triggerMultiplyPulsesMax = 65535,
            },
        .triggerInputs =
            {
                .triggerDebounceClockTicks = 3,  // 18.75 ns
                .triggerDebounceMinUs = 0.048,
                .triggerDebounceMaxUs = 1.512,
                .triggerStatisticsTickNs = 6.25,
                .triggerQueueFullValue = 2040,
                .triggerQueueThresholdMin = 2,
                .triggerQueueThresholdMax = 2047,
                .triggerQueueOffMinimumPeriod = 10,
                .softwareTriggerPulseGapNs = 60,
            },
        .simulatorClockPeriodS = 6.25e-9,
    },
    {
        .tickNs = 8.0,
        .triggerGenerators =
            {
                .triggerClockTickNs = 8.0,
                .triggerRateMinHz = 0.0291038304567337,  // 1 / (2^32 x 8 ns)
                .triggerRateMaxHz = 12500000.0,
                .triggerPeriodOffsetTicks = 9,
                .triggerPeriodRegisterBits = 32,
                .pulseFormDelayMaxUs = 34000000.0,
                .pulseFormWidthMinUs = 1.0,
                .pulseFormWidthMaxUs = 68000000.0,
                .pulseFormDelayRegisterBits = 32,
                .pulseFormWidthRegisterBits = 64,
                .pulseFormDownscaleMax = 7,
                .triggerMultiplyPulsesMax = 65535,
            },
        .triggerInputs =
            {
                .triggerDebounceClockTicks = 3,  // 24 ns; the debounce limits as at 6.25 ns
                .triggerDebounceMinUs = 0.048,
                .triggerDebounceMaxUs = 1.512,
                .triggerStatisticsTickNs = 8.0,
                .triggerQueueFullValue = 2040,
                .triggerQueueThresholdMin = 2,
                .triggerQueueThresholdMax = 2047,
                .triggerQueueOffMinimumPeriod = 10,
                .softwareTriggerPulseGapNs = 80,
            },
        .simulatorClockPeriodS = 8e-9,
    },
};

// The board clock of period tickNs; a clock the family has not does not build.
constexpr const BoardClock& boardClock(double tickNs) {
    for (const BoardClock& clock : kBoardClocks) {
        if (clock.tickNs == tickNs) return clock;
    }
    throw "the area family's boards run on 6.25 ns or 8 ns";
}

// The family's traits class for a design row: its layout (cameras, trigger
// process, DRAM banks, simulator pixels a clock, clock, board outputs'
// start) and its colour. A Bayer design (colour::kBayer) has the Bayer stage,
// 14-bit processing, lookup tables of two memories from 12 to 14 bits and
// regions up to 8,192 pixels wide and 4 lines high at least; a design without
// Bayer stage (RGB and gray cameras) has 16-bit processing, lookup tables of
// one memory from 14 to 16 bits, regions up to 65,536 pixels wide from one
// line high, and its colour's white-balance registers. The lookup-table
// registers follow the colour's table set and the row's memories. The
// design's camera start-up and policy are MemberFamily's (this family, or one
// that derives from it). A design's traits class derives from this and
// writes what differs of its own, e.g.
//
//   static constexpr LutConstants lut = [] {
//       LutConstants c = Traits::lut;
//       c.lutInBits = 14;
//       return c;
//   }();
template <class Cache, const DesignRow& Row, class MemberFamily = quad_area::Family>
struct Traits {
    using Family = MemberFamily;
    static_assert(Row.scan == Scan::Area, "an area design's row names the area scan");
    static_assert(Row.member.cameraCount == Row.layout.cameraCount,
                  "the design row's cameras are its member's (member.cameraCount)");
    static constexpr colour::Preset colour = Row.colour;
    static constexpr bool kBayerStage = colour.kind == colour::Kind::Bayer;

    // the feature tables of the area family
    using CameraStatusTables = camera_status::QuadAreaTables;
    using SimulatorTables = simulator::QuadAreaTables;
    struct LutTables {
        static constexpr lut::LutRegisters registers =
            lut::processRegisters(colour.colourTables, Row.lut.memoriesPerTable, Row.lut.enable);
    };
    using TriggerGeneratorTables = trigger_timing::QuadAreaTables;
    using TriggerModeTables = trigger_chain::QuadAreaTables;
    using TriggerInputTables = trigger_inputs::QuadAreaTables;
    using OutputRoutingTables = output_routing::QuadAreaTables<Cache>;
    using ColourTables = std::conditional_t<
        kBayerStage, bayer::QuadAreaTables,
        std::conditional_t<Row.colour.kind == colour::Kind::Rgb, bayer::QuadAreaRgbTables, bayer::QuadAreaGrayTables>>;

    // What Info answers alike for the family's designs.
    static constexpr ScanInformation scanInformation = {.category = "Tessarine:Area", .answer2816 = 1};

    static constexpr CameraLayout layout = Row.layout;

    static constexpr TriggerGeneratorConstants triggerGenerators = boardClock(layout.clockNs).triggerGenerators;
    static constexpr TriggerInputConstants triggerInputs = boardClock(layout.clockNs).triggerInputs;
    static constexpr StatusConstants status = {
        .appletVersion = 2,
        .appletRevision = 1,
        .imageSelectPeriodMax = 256,
        .poCxpChannelCount = 4,
    };
    static constexpr SimulatorConstants simulator = simulatorOfPixelsPerClock(
        boardSimulator(boardClock(layout.clockNs).simulatorClockPeriodS), layout.simulatorPixelsPerClock);
    static constexpr LutConstants lut = {
        .lutInBits = kBayerStage ? 12u : 14u,
        .lutOutBits = kBayerStage ? 14u : 16u,
        .processingOffsetMax = 1.0,
        .processingGainMax = kBayerStage ? 4096.0 : 16384.0,
        .processingGammaMax = 1000.0,
    };
    using GeometryRules = geometry::AreaRules;
    static constexpr FormatConstants formats = {.processingBits = kBayerStage ? 14 : 16, .convertersOnOwnIndex = 0};
    static constexpr GeometryConstants geometry = {
        .widthStep = 4,
        .horizontalCap = kBayerStage ? 8192 : 65536,
        .verticalCap = 65535,
        .widthMin = 8,
        .heightMin = kBayerStage ? 4 : 1,
        .sensorWidthMin = 8,
        .sensorHeightMin = kBayerStage ? 4 : 1,
        .mirroredSensorWidthMax = 8192,
    };
    static constexpr WhiteBalanceConstants whiteBalance = {
        .whiteBalanceGainMin = 0.0,
        .whiteBalanceGainMax = 3.9990234375,  // 4095 / 1024
    };
    static constexpr BayerConstants bayer = {.startBayerPhase = 2};
    static constexpr DebugConstants debug = {.debugWritePixelBits = 57, .describedPointsOnly = 0};
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = layout.boardOutputStart};
};

}}}  // namespace brix::wrapper::quad_area
