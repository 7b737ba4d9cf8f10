// The Kavra01 design as the camera features see it (the traits class D of
// Camera<D>): its applet class, caches, constants, camera registers and
// enumeration rows. Feature code never names Kavra01 itself; it names D.
#pragma once

#include <cstdint>
#include <string_view>

#include "camera/camera.h"
#include "camera/camera_design.h"
#include "registers/register_names.h"
#include "camera/enumerations.h"
#include "designs/quad_area/kavra01_applet.h"

namespace brix { namespace wrapper {

class ParameterRouteTable;

namespace kavra01 {

// Every row of kavra01_tree_enums.def, in file order.
inline constexpr EnumRow kEnumerationRows[] = {
#define KAVRA_ENUM_ENTRY BRIX_ENUM_ROW
#include "designs/quad_area/kavra01_tree_enums.def"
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

    // Named fields: each feature sets its own; the order does not matter.
    static constexpr CameraConstants constants = [] {
        CameraConstants c{};
        c.cameraCount = 4;
        c.triggerProcess = 4;  // Device1_Process4
        c.triggerClockTickNs = 6.25;
        c.simulatorClockTickNs = 6.25;
        c.simulatorPixelsPerClock = 8;
        c.lutInBits = 12;
        c.lutOutBits = 14;
        c.processingBits = 14;
        c.widthStep = 4;
        c.cameraRegisterPrefix = "Device1_Process";
        // trigger rate and pulse-form generators
        c.triggerRateMinHz = 0.037252902984619140625;  // 1 / (2^32 x 6.25 ns)
        c.triggerRateMaxHz = 15999999.999999998;  // the double just below 16 MHz
        c.triggerPeriodOffsetTicks = 9;
        c.triggerPeriodRegisterBits = 32;
        c.pulseFormDelayMaxUs = 34000000.0;
        c.pulseFormWidthMinUs = 1.0;
        c.pulseFormWidthMaxUs = 68000000.0;
        c.pulseFormDelayRegisterBits = 32;
        c.pulseFormWidthRegisterBits = 64;
        c.pulseFormDownscaleMax = 7;
        c.triggerMultiplyPulsesMax = 65535;
        // Trigger inputs, queue and statistics; trigger output routing; camera status and board monitor
        c.triggerDebounceClockTicks = 3;
        c.triggerDebounceMinUs = 0.048;
        c.triggerDebounceMaxUs = 1.512;
        c.triggerStatisticsTickNs = 6.25;
        c.triggerQueueFullValue = 2040;
        c.triggerQueueThresholdMin = 2;
        c.triggerQueueThresholdMax = 2047;
        c.triggerQueueOffMinimumPeriod = 10;
        c.softwareTriggerPulseGapNs = 60;
        c.appletVersion = 2;
        c.appletRevision = 1;
        c.imageSelectPeriodMax = 256;
        c.poCxpChannelCount = 4;
        // camera simulator
        c.simulatorSpeedPatternTicks = 2000;
        c.simulatorLineLengthMax = 131088;
        c.simulatorFrameLengthMax = 65536;
        c.simulatorPatternOffsetMax = 255;
        c.simulatorPatternDivisor = 256;
        c.simulatorRateMinHz = 0.1;
        // lookup table and processing
        c.processingOffsetMax = 1.0;
        c.processingGainMax = 4096.0;
        c.processingGammaMax = 1000.0;
        // sensor geometry and region of interest; Bayer phase and white balance
        c.horizontalCap = 8192;
        c.verticalCap = 65535;
        c.widthMin = 8;
        c.heightMin = 4;
        c.sensorWidthMin = 8;
        c.sensorHeightMin = 4;
        c.whiteBalanceGainMin = 0.0;
        c.whiteBalanceGainMax = 3.9990234375;  // 4095 / 1024
        // design debug information and debug injection
        c.debugWritePixelBits = 57;
        c.simulatorStartWidth = 1024;
        c.simulatorStartLineGap = 0;
        c.simulatorStartHeight = 1024;
        c.simulatorStartFrameGap = 0;
        c.simulatorStartFrameRate = 10.0;
        c.startBayerPhase = 2;
        c.boardOutputStart = kBoardOutputStart;
        return c;
    }();

    static Cache& cache(Applet& applet, std::uint32_t camera) { return applet.cameraCache[camera]; }
    static Derived& derived(Applet& applet, std::uint32_t camera) { return applet.derivedState[camera]; }
    // The board-wide output-source codes (GPO 0 to 7, front GPO 0 and 1).
    static std::int32_t (&boardOutputSelect(Applet& applet))[Applet::kBoardOutputCount] {
        return applet.boardOutputSelect;
    }
    static const RegisterResolver& registers();
    // The rows of one enumeration list of kavra01_tree_enums.def ("PixelFormat",
    // "OnOff", ...); empty for a name that is not a list.
    static constexpr EnumTable enumeration(std::string_view list) { return enumerationList(kEnumerationRows, list); }
};

static_assert(CameraDesign::constants.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

// The routes of every Kavra01 SDK parameter: registry rows joined with the
// features' handler lists.
const ParameterRouteTable& parameterRoutes();

}  // namespace kavra01

}}  // namespace brix::wrapper
