// The Kavra01 design as the camera features see it (the traits class D of
// Camera<D>): its applet class, caches, constants, camera registers and
// enumeration rows. Feature code never names Kavra01 itself; it names D.
#pragma once

#include <cstdint>
#include <string_view>

#include "camera/area/bayer.h"
#include "camera/camera.h"
#include "camera/camera_design.h"
#include "camera/common/debug_injection.h"
#include "camera/enumerations.h"
#include "camera/area/formats.h"
#include "camera/area/geometry.h"
#include "designs/quad_area/kavra01/applet.h"
#include "designs/quad_area/quad_area_tables.h"
#include "registers/register_names.h"

namespace brix { namespace wrapper {

class ParameterRouteTable;

namespace kavra01 {

// Every row of tree_enums.def, in file order.
inline constexpr EnumRow kEnumerationRows[] = {
#define KAVRA_ENUM_ENTRY BRIX_ENUM_ROW
#include "designs/quad_area/kavra01/tree_enums.def"
#undef KAVRA_ENUM_ENTRY
};

// design debug information: the output-source codes of GPO 0 to 7 and front
// GPO 0 and 1 at start-up: CAM_A..D_NOT_PULSEGEN0, four times VCC, CAM_A and
// CAM_B_NOT_PULSEGEN0.
inline constexpr std::int32_t kBoardOutputStart[Kavra01Applet::kBoardOutputCount] = {60, 64, 76, 80, 5, 5, 5, 5, 60, 64};

struct CameraDesign {
    using Applet = Kavra01Applet;
    using Cache = CameraParameterCache;
    using Derived = CameraDerivedState;

    // the feature tables of the four-camera area family
    using CameraStatusTables = camera_status::QuadAreaTables;
    using SimulatorTables = simulator::QuadAreaTables;
    using LutTables = lut::QuadAreaTables;
    using TriggerGeneratorTables = trigger_timing::QuadAreaTables;
    using TriggerModeTables = trigger_chain::QuadAreaTables;
    using TriggerInputTables = trigger_inputs::QuadAreaTables;
    using OutputRoutingTables = output_routing::QuadAreaTables<CameraParameterCache>;

    static constexpr CameraLayout layout = {
        .cameraCount = 4,
        .triggerProcess = 4,  // Device1_Process4
        .cameraRegisterPrefix = "Device1_Process",
    };
    static constexpr TriggerGeneratorConstants triggerGenerators = {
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
    };
    static constexpr TriggerInputConstants triggerInputs = {
        .triggerDebounceClockTicks = 3,  // 18.75 ns
        .triggerDebounceMinUs = 0.048,
        .triggerDebounceMaxUs = 1.512,
        .triggerStatisticsTickNs = 6.25,
        .triggerQueueFullValue = 2040,
        .triggerQueueThresholdMin = 2,
        .triggerQueueThresholdMax = 2047,
        .triggerQueueOffMinimumPeriod = 10,
        .softwareTriggerPulseGapNs = 60,
    };
    static constexpr StatusConstants status = {
        .appletVersion = 2,
        .appletRevision = 1,
        .imageSelectPeriodMax = 256,
        .poCxpChannelCount = 4,
    };
    static constexpr SimulatorConstants simulator = {
        .simulatorClockTickNs = 6.25,
        .simulatorPixelsPerClock = 8,
        .simulatorSpeedPatternTicks = 2000,
        .simulatorLineLengthMax = 131088,
        .simulatorFrameLengthMax = 65536,
        .simulatorPatternOffsetMax = 255,
        .simulatorPatternDivisor = 256,
        .simulatorRateMinHz = 0.1,
        .simulatorStartWidth = 1024,
        .simulatorStartLineGap = 0,
        .simulatorStartHeight = 1024,
        .simulatorStartFrameGap = 0,
        .simulatorStartFrameRate = 10.0,
    };
    static constexpr LutConstants lut = {
        .lutInBits = 12,
        .lutOutBits = 14,
        .processingOffsetMax = 1.0,
        .processingGainMax = 4096.0,
        .processingGammaMax = 1000.0,
    };
    static constexpr FormatConstants formats = {.processingBits = 14};
    static constexpr GeometryConstants geometry = {
        .widthStep = 4,
        .horizontalCap = 8192,
        .verticalCap = 65535,
        .widthMin = 8,
        .heightMin = 4,
        .sensorWidthMin = 8,
        .sensorHeightMin = 4,
    };
    static constexpr BayerConstants bayer = {
        .whiteBalanceGainMin = 0.0,
        .whiteBalanceGainMax = 3.9990234375,  // 4095 / 1024
        .startBayerPhase = 2,
    };
    static constexpr DebugConstants debug = {.debugWritePixelBits = 57};
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = kBoardOutputStart};

    static Cache& cache(Applet& applet, std::uint32_t camera) { return applet.cameraCache[camera]; }
    static Derived& derived(Applet& applet, std::uint32_t camera) { return applet.derivedState[camera]; }
    // The board-wide output-source codes (GPO 0 to 7, front GPO 0 and 1).
    static std::int32_t (&boardOutputSelect(Applet& applet))[Applet::kBoardOutputCount] {
        return applet.boardOutputSelect;
    }
    static const RegisterResolver& registers();
    // The rows of one enumeration list of tree_enums.def ("PixelFormat",
    // "OnOff", ...); empty for a name that is not a list.
    static constexpr EnumTable enumeration(std::string_view list) { return enumerationList(kEnumerationRows, list); }
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

// The routes of every Kavra01 SDK parameter: registry rows joined with the
// features' handler lists.
const ParameterRouteTable& parameterRoutes();

}  // namespace kavra01

}}  // namespace brix::wrapper
