// The constants of Kavra01's camera features, one group per feature (its
// clocks, ranges and start values), apart from the shape of its applet
// object: its traits class (design_traits.h) derives from them.
#pragma once

#include "designs/quad_area/quad_area_family.h"

namespace brix { namespace wrapper { namespace kavra01 {

// Groups compile-time limits, clocks and start values by camera feature, so code that takes a
// design as a type can read them without an object. Some groups depend on one another: the trigger
// generators, the trigger statistics and the simulator share the 6.25 ns tick, and the lookup
// table's output width equals the processing width of 14 bits. A change to one such value has to
// be carried to the others.
struct FeatureConstants {
    // A pulse width of 68 s is 10,880,000,000 ticks of 6.25 ns, more than 32 bits can count, hence
    // the 64-bit width register.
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
    // At 8 pixels per tick the start line of 1024 pixels takes 128 ticks (800 ns), and 1024 lines
    // without gaps take 819.2 us, well inside the 100 ms frame period at 10 Hz.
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
    // 12 input bits address 2^12 = 4096 entries, and 14 output bits let each hold 0 to 16383.
    static constexpr LutConstants lut = {
        .lutInBits = 12,
        .lutOutBits = 14,
        .processingOffsetMax = 1.0,
        .processingGainMax = 4096.0,
        .processingGammaMax = 1000.0,
    };
    static constexpr FormatConstants formats = {.processingBits = 14};
    // The width limits 8 and 8192 are multiples of the step 4, so rounding a width between them to
    // the step cannot leave the range.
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
};

}}}  // namespace brix::wrapper::kavra01
