// The line family: what its designs share beyond their own rows. A design's
// row names its member (line_members.h: four, two or one camera), whose
// switches the family reads; its traits class is line::Traits over its row,
// which names line::Family and the feature tables of line_tables.h, and its
// constants are the family's (lutConstants, geometryConstants ...) with the
// row's changes.
//
// The family's base tables (parameters.def, cache.def, tree.def,
// tree_enums.def, config_keys.def and signal_sources.def in this folder, and
// the event table of each member, events/<member>.def) serve every design
// that has none of its own. The colour (formats, white balance, lookup tables) follows the design
// row's preset (camera/colour.h: Rgb or Gray), and the board routes the
// signals of the design's own cameras (the rows of signal_sources.def with
// their camera, kept by the row's camera count).
//
// Every SDK parameter of a design is served by one camera feature (routes):
// the line features of camera/line and the common ones of camera/common.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_design.h"
#include "camera/colour.h"
#include "camera/design_row.h"
#include "camera/common/base_constants.h"
#include "camera/common/simulator.h"
#include "camera/enumerations.h"
#include "camera/family_policy.h"
#include "camera/common/debug_injection.h"
#include "camera/common/geometry.h"
#include "camera/common/lut.h"
#include "camera/common/output_format.h"
#include "camera/common/pixel_format_parameter.h"
#include "camera/common/status.h"
#include "camera/common/white_balance.h"
#include "camera/line/image_trigger.h"
#include "camera/line/line_geometry.h"
#include "camera/line/line_trigger.h"
#include "camera/line/signal_routing.h"
#include "camera/parameter_handlers.h"
#include "designs/line/line_members.h"
#include "designs/line/line_tables.h"
#include "camera/common/design_texts.h"
#include "registry/applet_information.h"
#include "registry/camera_derived_state.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper { namespace line {

// ---- the family -----------------------------------------------------------------------------

// The white-balance gains of a design whose colour has them: its cache
// holds the gains (cache.def, RGB designs only) and its traits name their
// registers (Traits: each camera process's white-balance stage). A gray
// design has neither cells nor parameters, and no gains are routed.
template <class D>
HandlerList lineWhiteBalanceHandlers() {
    if constexpr (D::colour.whiteBalance) {
        return whiteBalanceHandlers<D>();
    } else {
        return HandlerList();
    }
}

// The family of every line design, whichever member it is: its members
// differ in their switches (D::member, camera/design_row.h), which the policy
// and the camera start-up read.
struct Family : FamilyBase {
    // What the cameras share on the board: the source and polarity last
    // applied to each board-wide selector (signal_routing::LineBoard).
    using BoardState = BoardSignalRouting<signal_routing::LineBoard::kCount>;

    // The routes of every SDK parameter of design D: its registry rows joined
    // with the handler lists of the family's camera features.
    template <class D>
    static ParameterRouteTable routes(const std::vector<RegisteredParameter>& registry) {
        return ParameterRouteTable(registry, {
            statusHandlers<D>(),
            signalRoutingHandlers<D>(),
            lineTriggerHandlers<D>(),
            geometryHandlers<D>(),
            pixelFormatHandlers<D>(),
            outputFormatHandlers<D>(),
            imageTriggerHandlers<D>(),
            lineWhiteBalanceHandlers<D>(),
            lutHandlers<D>(),
            debugInjectionHandlers<D>(),
            simulatorHandlers<D>(),
        });
    }

    // The constructor's defaults that name their camera: camera n's trigger
    // is driven by its own ExSync signal (FG_SIGNAL_CAMn_EXSYNC).
    template <class D>
    static void setCameraDefaults(typename D::Cache& cache, std::uint32_t camera) {
        cache.FG_TRIGGERCAMERA_SOURCE += static_cast<std::int32_t>(10 * camera);
    }

    // The board's selectors start as camera 0's cache.
    template <class D>
    static void setBoardDefaults(BoardState& board, const typename D::Cache& camera0) {
        signal_routing::startBoardRouting<D>(board, camera0);
    }

    // One camera process's start-up: its debug points and output formats from
    // the design's texts, the simulator geometry in force and the maximum of
    // its pixel-frequency node (the simulator's largest rate in MHz). A
    // member whose start-up failures end Std_entry hands a text's failure on
    // with its code (design_information::failingStartup).
    template <class D>
    static void startCamera(Camera<D>& cam) {
        const auto start = [&cam] {
            CameraDerivedState& state = cam.derived();
            design_information::readCameraDesignTexts(cam, state, D::formats.convertersOnOwnIndex != 0);
            startSimulatorState<D>(state);
            cam.nodes().setDoubleMax(sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY, state.simPixelRate / 1e6);
        };
        if constexpr (D::member.startupFailureEndsEntry) {
            design_information::failingStartup(start);
        } else {
            start();
        }
    }

    // The simulator geometry in force when the board starts, and its largest
    // pixel rate.
    template <class D>
    static void startSimulatorState(CameraDerivedState& state) {
        state.simWidth = D::simulator.simulatorStartWidth;
        state.simLineGap = D::simulator.simulatorStartLineGap;
        state.simHeight = D::simulator.simulatorStartHeight;
        state.simFrameGap = D::simulator.simulatorStartFrameGap;
        state.simPixelRate = simulator::maxPixelRate(D::simulator);
        state.simFrameRate = D::simulator.simulatorStartFrameRate;
    }

    // The member's switches (with eventOwnNamesPerCamera, each camera's block
    // of event rows registers the events' own names first: the mask of an
    // event that a block names keeps the design's name unless the block is
    // the last; with simulatorStateAtConstruction, each camera's simulator
    // state holds its start values from construction, also when the design's
    // texts cannot be read). Camera n's trigger source and the board's
    // selectors start as above.
    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = D::member.eventOwnNamesPerCamera,
        .loadChecksEveryKeyFirst = D::member.loadChecksEveryKeyFirst,
        .directRegister64BitMaximumSigned = D::member.directRegister64BitMaximumSigned,
        .setCameraDefaults = setCameraDefaults<D>,
        .setBoardDefaults = setBoardDefaults<D>,
        .setDerivedDefaults =
            D::member.simulatorStateAtConstruction ? startSimulatorState<D> : noDerivedDefaults<D>,
    };
};

// The lookup tables and regions of a design row: the common features'
// constants (camera/common/base_constants.h), where images reach 2^23 - 1
// lines; each with the row's changes.
constexpr LutConstants lutConstants(const DesignRow& row) { return designLut(kBaseConstants.lut, row); }

constexpr GeometryConstants geometryConstants(const DesignRow& row) {
    GeometryConstants geometry = kBaseConstants.geometry;
    geometry.verticalCap = 0x7fffff;
    return designGeometry(geometry, row);
}

// The line trigger unit on the trigger and simulator clock of the family's
// boards, which ticks every 8 ns (a design's layout.clockNs): debounce in
// steps of 3 ticks (24 ns), line periods from 64 to 262,143 ticks, exposures
// up to 131,071 ticks.
constexpr LineTriggerConstants lineTriggerOn(double tickNs) {
    if (tickNs != 8.0) throw "the line family's boards run on 8 ns";
    return {
        .lineClockTickNs = tickNs,
        .debounceTicksPerStep = 3,
        .debounceMinUs = 0.008,
        .debounceMaxUs = 30.0,
        .periodMinUs = 0.512,
        .periodMaxUs = 2097.144,
        .exposureMinUs = 0.512,
        .exposureMaxUs = 1048.568,
        .downscaleMax = 255,
        .compensationCountMax = 0xfffff,
    };
}

// The family's traits class for a design row: its member (cameras, trigger
// process, board outputs' start, switches), layout (DRAM banks, simulator
// pixels a clock, its board's clock), its colour (the RGB
// designs' three colour lookup tables, the gray designs' one) and its
// lookup-table memories. The design's camera start-up and policy follow the
// row's member (D::member), and so does the index its cameras' converters are
// reached with; its constants are the family's with the row's changes
// (lutConstants, geometryConstants).
template <class Cache, const DesignRow& Row>
struct Traits : RowTraits<Row> {
    using Family = line::Family;
    using RowTraits<Row>::layout;
    static_assert(Row.member.scan == Scan::Line, "a line design's row names a member of the line family");

    using SignalRoutingTables = signal_routing::LineTables<Cache>;
    using LineTriggerTables = line_trigger::LineTables;
    using ImageTriggerTables = image_trigger::LineTables;
    using GeometryRules = geometry::LineRules;
    using SimulatorTables = simulator::ProcessTables;
    using CameraStatusTables = camera_status::ProcessTables;
    using WhiteBalanceTables = white_balance::ProcessTables;  // used by designs whose cache holds the gains

    // What Info answers alike for the family's designs.
    static constexpr ScanInformation scanInformation = {.category = "Tessarine:Line", .answer2816 = 0};

    static constexpr LineTriggerConstants lineTrigger = lineTriggerOn(layout.clockNs);
    static constexpr LutConstants lut = lutConstants(Row);
    // A debug point the design's texts did not describe at start-up is none.
    static constexpr DebugConstants debug = {.debugWritePixelBits = kBaseConstants.debug.debugWritePixelBits,
                                             .describedPointsOnly = 1};
    static constexpr ImageTriggerConstants imageTrigger = {
        .delayMax = 0xffff,
        .asyncHeightMax = 0x1000000,
    };
    static constexpr GeometryConstants geometry = geometryConstants(Row);
    static constexpr FormatConstants formats = {.processingBits = 16,
                                                .convertersOnOwnIndex = Row.member.convertersOnOwnIndex ? 1u : 0u};
};

}}}  // namespace brix::wrapper::line

namespace brix { namespace wrapper {

// The line scan's family (camera/design_row.h).
template <>
struct FamilyOfScan<Scan::Line> : FamilyOf<line::Family, line::Traits, line::lutConstants> {};

}}  // namespace brix::wrapper
