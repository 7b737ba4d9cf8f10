// The Kavra01 design (four cameras with one link each, area scan, Bayer) as
// the common code and the camera features see it: the shape of its applet
// object, then its traits class D of Camera<D> with its family, feature
// tables, constants, camera registers and enumeration rows. Feature code
// never names Kavra01 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designs/quad_area/quad_area_family.h"

// Where its family's tables differ (designs/quad_area/quad_area_family.h).
#define QUAD_AREA_GAINS(X) X(GREEN, Green, 0) X(RED, Red, 1) X(BLUE, Blue, 2)
#define QUAD_AREA_WHITE_BALANCE_KIND "Bayer"
#define QUAD_AREA_PIXEL_FORMATS(X)                                                               \
    X("BayerGR8", 785) X("BayerGR10", 786) X("BayerGR12", 787) X("BayerGR14", 788)               \
    X("BayerRG8", 801) X("BayerRG10", 802) X("BayerRG12", 803) X("BayerRG14", 804)               \
    X("BayerGB8", 817) X("BayerGB10", 818) X("BayerGB12", 819) X("BayerGB14", 820)               \
    X("BayerBG8", 833) X("BayerBG10", 834) X("BayerBG12", 835) X("BayerBG14", 836)
#define QUAD_AREA_PIXELFORMAT_DEFAULT 785  // BayerGR8
#define QUAD_AREA_SIMULATOR_PARTS_MIN 4

namespace brix { namespace wrapper { namespace kavra01 {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = 4;  // Device1_Process0 to Device1_Process3
inline constexpr std::size_t kLutEntries = 4096;  // one output value per 12-bit input value
using BoardState = quad_area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra01

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra01 {

static_assert(catalogueSize() == 505 && accessorCount(true) == 440 && accessorCount(false) == 110,
              "Kavra01 has 505 catalogue registers with 440 write and 110 read accessors");

// design debug information: the output-source codes of GPO 0 to 7 and front
// GPO 0 and 1 at start-up: CAM_A..D_NOT_PULSEGEN0, four times VCC, CAM_A and
// CAM_B_NOT_PULSEGEN0.
inline constexpr std::int32_t kBoardOutputStart[BoardState::kCount] = {60, 64, 76, 80, 5, 5, 5, 5, 60, 64};

struct CameraDesign : DesignAccess {
    using Family = quad_area::Family;

    // the feature tables of the four-camera area family
    using CameraStatusTables = camera_status::QuadAreaTables;
    using SimulatorTables = simulator::QuadAreaTables;
    using LutTables = lut::QuadAreaTables;
    using TriggerGeneratorTables = trigger_timing::QuadAreaTables;
    using TriggerModeTables = trigger_chain::QuadAreaTables;
    using TriggerInputTables = trigger_inputs::QuadAreaTables;
    using OutputRoutingTables = output_routing::QuadAreaTables<CameraParameterCache>;

    static constexpr CameraLayout layout = {
        .cameraCount = kCameraCount,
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
        .simulatorClockPeriodS = 6.25e-9,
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
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra01
