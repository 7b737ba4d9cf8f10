// What a camera feature knows of the design it runs in.
//
// Every feature is written once, as templates over a design traits class D,
// and reaches everything design-specific through D:
//
//   struct D {
//       using Applet  = <the design's applet class, derived from FgQxWrapperImpl>;
//       using Cache   = <its per-camera CameraParameterCache>;
//       using Derived = <its per-camera CameraDerivedState>;
//       static constexpr CameraConstants constants = [] { CameraConstants c{}; c.cameraCount = 4; ...; return c; }();
//       static Cache& cache(Applet&, std::uint32_t camera);
//       static Derived& derived(Applet&, std::uint32_t camera);
//       static const CameraRegisterMap& registers();                 // camera n's registers
//       static constexpr EnumTable enumeration(std::string_view list);  // enumeration rows by list name
//   };
//
// Constants that only one feature uses belong to that feature: it declares
//   template <class D> struct GeometryConstants;       // in camera/geometry.h
// and specialises it for each design it serves (for Kavra01 next to the
// feature, template <> struct GeometryConstants<kavra01::CameraDesign> {...}).
#pragma once

#include <cstdint>

namespace brix { namespace wrapper {

// Every constant starts at 0 (null for texts); a design sets the ones it has by
// name, so features add their constants without disturbing each other.
struct CameraConstants {
    std::uint32_t cameraCount = 0;            // camera processes (4 in Kavra01)
    std::uint32_t triggerProcess = 0;         // process of the trigger registers (4)
    double triggerClockTickNs = 0;            // trigger generator clock tick (6.25)
    double simulatorClockTickNs = 0;          // camera simulator clock tick (6.25)
    std::uint32_t simulatorPixelsPerClock = 0;  // 8
    std::uint32_t lutInBits = 0;              // 12: 4096 entries per table
    std::uint32_t lutOutBits = 0;             // 14
    std::uint32_t processingBits = 0;         // 14
    std::uint32_t widthStep = 0;              // width and x offset granularity in pixels (4)
    const char* cameraRegisterPrefix = nullptr;     // "Device1_Process": + camera digit + "_" names a camera's registers
    // trigger rate and pulse-form generators
    double triggerRateMinHz = 0;                   // lowest trigger rate, inclusive: a period of 2^32 ticks
    double triggerRateMaxHz = 0;                   // highest trigger rate, inclusive: the largest double below 1 / (10 ticks)
    std::uint32_t triggerPeriodOffsetTicks = 0;    // subtracted from the period count before it is written (9)
    std::uint32_t triggerPeriodRegisterBits = 0;   // width of the minimum-period register (32)
    double pulseFormDelayMaxUs = 0;                // pulse-form generator delay range 0 .. this (34,000,000 us)
    double pulseFormWidthMinUs = 0;                // pulse-form generator width range (1 us ..
    double pulseFormWidthMaxUs = 0;                //  .. 68,000,000 us)
    std::uint32_t pulseFormDelayRegisterBits = 0;  // width of the delay registers (32)
    std::uint32_t pulseFormWidthRegisterBits = 0;  // width of the signal-width registers (64)
    std::uint32_t pulseFormDownscaleMax = 0;       // largest pulse-form generator downscale (7)
    std::uint32_t triggerMultiplyPulsesMax = 0;    // largest pulse repetition (65,535)
    // Trigger inputs, queue and statistics; trigger output routing; camera status and board monitor
    std::uint32_t triggerDebounceClockTicks = 0;     // 3: the debounce unit in trigger clock ticks (18.75 ns)
    double triggerDebounceMinUs = 0;                 // 0.048: shortest debounce time in microseconds
    double triggerDebounceMaxUs = 0;                 // 1.512: longest debounce time in microseconds
    double triggerStatisticsTickNs = 0;              // 6.25: period unit of the input statistics
    std::uint32_t triggerQueueFullValue = 0;         // 2040: pulses the trigger queue holds
    std::uint32_t triggerQueueThresholdMin = 0;      // 2: lowest fill-level event threshold
    std::uint32_t triggerQueueThresholdMax = 0;      // 2047: highest fill-level event threshold
    std::uint32_t triggerQueueOffMinimumPeriod = 0;  // 10: generator minimum period with the queue off
    std::int32_t softwareTriggerPulseGapNs = 0;      // 60: wait after each software trigger pulse
    std::int32_t appletVersion = 0;                  // 2: FG_APPLET_VERSION
    std::int32_t appletRevision = 0;                 // 1: FG_APPLET_REVISION
    std::uint32_t imageSelectPeriodMax = 0;          // 256: longest image-selector period
    std::uint32_t poCxpChannelCount = 0;             // 4: Power-over-CoaXPress channels of the board
    // camera simulator
    std::uint32_t simulatorSpeedPatternTicks = 0;  // 2000: pixel-frequency pattern of N active and the rest passive ticks
    std::uint32_t simulatorLineLengthMax = 0;      // 131088: programmed width + line gap, in pixels
    std::uint32_t simulatorFrameLengthMax = 0;     // 65536: height + frame gap, in lines
    std::uint32_t simulatorPatternOffsetMax = 0;   // 255: largest pattern offset
    std::uint32_t simulatorPatternDivisor = 0;     // 256: divisor of the vertical and diagonal patterns and of rolling
    double simulatorRateMinHz = 0;                 // 0.1: lowest line rate and frame rate
    // lookup table and processing
    double processingOffsetMax = 0;                // 1.0: offset range -max .. max
    double processingGainMax = 0;                  // 4096.0: gain range 0 .. max
    double processingGammaMax = 0;                 // 1000.0: gamma range -max .. max
    // sensor geometry and region of interest; Bayer phase and white balance
    std::uint32_t horizontalCap = 0;     // 8192: largest x offset + width, and largest sensor width
    std::uint32_t verticalCap = 0;       // 65535: largest y offset + height, and largest sensor height
    std::uint32_t widthMin = 0;          // 8: smallest FG_WIDTH (step: widthStep)
    std::uint32_t heightMin = 0;         // 4: smallest FG_HEIGHT
    std::uint32_t sensorWidthMin = 0;    // 8: smallest FG_SENSORWIDTH
    std::uint32_t sensorHeightMin = 0;   // 4: smallest FG_SENSORHEIGHT
    double whiteBalanceGainMin = 0;      // 0.0: white-balance gain range min ..
    double whiteBalanceGainMax = 0;      // 3.9990234375 (4095 / 1024) .. max
    // design debug information and debug injection
    std::uint32_t debugWritePixelBits = 0;         // 57: width of a debug point's pixel-injection register
    std::int32_t simulatorStartWidth = 0;          // 1024: simulator geometry in force at start-up ..
    std::int32_t simulatorStartLineGap = 0;        // 0
    std::int32_t simulatorStartHeight = 0;         // 1024
    std::int32_t simulatorStartFrameGap = 0;       // 0
    double simulatorStartFrameRate = 0;            // 10.0: simulator frame rate at start-up, in Hz
    std::int32_t startBayerPhase = 0;              // 2: Bayer phase at start-up
    const std::int32_t* boardOutputStart = nullptr;  // start-up output-source codes of the board outputs

    constexpr std::uint32_t lutEntries() const { return 1u << lutInBits; }
    constexpr std::uint32_t lutMaxValue() const { return (1u << lutOutBits) - 1u; }
};

}}  // namespace brix::wrapper
