// Camera simulator: the camera setters and getters of FG_CAMERASIMULATOR_*.
//
// Every camera process holds a frame generator that can replace the camera's
// data: a test pattern in images of a programmable size, separated by line
// and frame gaps, at a speed set by one of three inputs chosen with
// FG_CAMERASIMULATOR_SELECT_MODE:
//   mode 0  pixel frequency (MHz): N active ticks in every pattern of
//           simulatorSpeedPatternTicks clock ticks, N = f x ticks x tick / pixels per clock;
//   mode 1  line rate (Hz): one line every L clock ticks at the full pixel rate;
//   mode 2  frame rate (Hz): the line period L is the frame period / height.
// Widths and line gaps are taken up to multiples of the pixels per clock; the
// width getter answers the programmed width, the cache keeps the request.
//
// The programmed geometry, the maximum pixel rate R and the current frame
// rate live in the camera's derived state (simWidth, simLineGap, simHeight,
// simFrameGap, simPixelRate, simFrameRate); start-up gives them their first
// values. Rates read back from the registers, so they answer what the
// simulator runs at after rounding (40 MHz reads back as 40.32 MHz).
//
// A pixel frequency whose active count would be 0 (divisor 0) or whose
// passive count would be negative (above the maximum pixel rate) is refused
// with -6000. A rate getter whose divisor is 0 answers 0. Limits whose rate
// is 0 give no candidate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "camera/camera.h"
#include "camera/colour.h"
#include "camera/design_row.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// The camera simulator: its clock, limits and the geometry in force at start-up.
struct SimulatorConstants {
    double simulatorClockPeriodS;              // camera simulator clock period T, in seconds
    std::uint32_t simulatorPixelsPerClock;     // pixels per clock
    std::uint32_t simulatorSpeedPatternTicks;  // pixel-frequency pattern of N active and the rest passive ticks
    std::uint32_t simulatorLineLengthMax;      // programmed width + line gap, in pixels
    std::uint32_t simulatorFrameLengthMax;     // height + frame gap, in lines
    std::uint32_t simulatorPatternOffsetMax;   // largest pattern offset
    std::uint32_t simulatorPatternDivisor;     // divisor of the vertical and diagonal patterns and of rolling
    double simulatorRateMinHz;                 // lowest line rate and frame rate
    std::int32_t simulatorStartWidth;          // simulator geometry in force at start-up ..
    std::int32_t simulatorStartLineGap;
    std::int32_t simulatorStartHeight;
    std::int32_t simulatorStartFrameGap;
    double simulatorStartFrameRate;            // simulator frame rate at start-up, in Hz
};

// The camera simulator `c` producing `pixels` pixels a clock.
constexpr SimulatorConstants simulatorOfPixelsPerClock(SimulatorConstants c, std::uint32_t pixels) {
    c.simulatorPixelsPerClock = pixels;
    return c;
}

// The board's camera simulator at a clock period T in seconds: 8 pixels a
// clock, a speed pattern of 2000 ticks, lines up to 131,088 pixels with their
// gap and frames up to 65,536 lines, rates from 0.1 Hz, and at start-up 1024 x
// 1024 pixels without gaps at 10 frames a second.
constexpr SimulatorConstants boardSimulator(double clockPeriodS) {
    return {
        .simulatorClockPeriodS = clockPeriodS,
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
}

namespace simulator {

// FG_CAMERASIMULATOR_SELECT_MODE values.
constexpr std::int32_t kModePixelFrequency = 0;
constexpr std::int32_t kModeLineRate = 1;
constexpr std::int32_t kModeFrameRate = 2;

// A rate asked for in a speed mode that does not exist.
constexpr std::int32_t kUnknownMode = -2075;

// The speed mode after construction: the frame rate of an area camera, the
// line rate of a line camera.
constexpr std::int32_t startSpeedMode(Scan scan) { return scan == Scan::Area ? kModeFrameRate : kModeLineRate; }

// The smallest active and passive parts (FG_CAMERASIMULATOR_ACTIVE,
// FG_CAMERASIMULATOR_PASSIVE) the parameter tree offers for a camera of
// colour `kind`: 4 pixels behind a Bayer stage, 1 without.
constexpr std::int32_t treePartsMin(colour::Kind kind) { return kind == colour::Kind::Bayer ? 4 : 1; }

// Register positions (any camera's copy) of a camera's simulator.
struct SimulatorRegisters {
    RegisterName selectSource;        // 0 camera, 1 simulator
    RegisterName enableX;             // pattern: varies along x
    RegisterName yDivisor;            // pattern: divisor along y
    RegisterName offset;              // pattern offset
    RegisterName frameDivisor;        // rolling
    RegisterName freeRunSelect;       // trigger mode
    RegisterName triggerValveMode;    // trigger mode
    RegisterName controlPixelClock;   // speed mode
    RegisterName imageWidth;          // (W + G) / pixels per clock
    RegisterName lineGapNumber;       // W / pixels per clock
    RegisterName imageHeight;         // H + F
    RegisterName frameGapNumber;      // H
    RegisterName activePixels;        // N (mode 0) or 1
    RegisterName repeatPatDivisor;    // ticks / N
    RegisterName sequenceLength;      // ticks (mode 0) or the line period L
};

// A design's simulator registers: static constexpr SimulatorRegisters registers.
template <class D>
struct SimulatorDesign : D::SimulatorTables {};

template <class D>
const SimulatorRegisters& registers() {
    return SimulatorDesign<D>::registers;
}

// The simulator's registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    const SimulatorRegisters& r = SimulatorDesign<D>::registers;
    static_assert(sizeof r == 15 * sizeof(RegisterName), "every simulator register is visited");
    for (const RegisterName& name : {r.selectSource, r.enableX, r.yDivisor, r.offset, r.frameDivisor, r.freeRunSelect,
                                     r.triggerValveMode, r.controlPixelClock, r.imageWidth, r.lineGapNumber,
                                     r.imageHeight, r.frameGapNumber, r.activePixels, r.repeatPatDivisor,
                                     r.sequenceLength}) {
        visit(name);
    }
}

// The simulator as the four-camera designs have it, in the camera's own
// process (using SimulatorTables = simulator::ProcessTables).
struct ProcessTables {
    static constexpr SimulatorRegisters registers = {
        RegisterName{"Device1_Process{c}_CameraSimulator_Enable_SelectSource"},
        RegisterName{"Device1_Process{c}_CameraSimulator_EnableX_Enable_Value"},
        RegisterName{"Device1_Process{c}_CameraSimulator_Y_Divisor"},
        RegisterName{"Device1_Process{c}_CameraSimulator_Offset_Value"},
        RegisterName{"Device1_Process{c}_CameraSimulator_Frame_Divisor"},
        RegisterName{"Device1_Process{c}_CameraSimulator_TriggerValve_FreeRun_Select"},
        RegisterName{"Device1_Process{c}_CameraSimulator_TriggerValve_TriggerValve_Mode"},
        RegisterName{"Device1_Process{c}_CameraSimulator_ControlPixelClock_Mode"},
        RegisterName{"Device1_Process{c}_CameraSimulator_Size_ImageWidth"},
        RegisterName{"Device1_Process{c}_CameraSimulator_LineGap_Number"},
        RegisterName{"Device1_Process{c}_CameraSimulator_Size_ImageHeight"},
        RegisterName{"Device1_Process{c}_CameraSimulator_FrameGap_Number"},
        RegisterName{"Device1_Process{c}_CameraSimulator_PixelFrequency_ActivePixel_Number"},
        RegisterName{"Device1_Process{c}_CameraSimulator_PixelFrequency_RepeatPat_Divisor"},
        RegisterName{"Device1_Process{c}_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"},
    };
};


// ---- register programs of the enumerated parameters (value -> register values) ----

// A register value that is either a plain number or the design's pattern divisor.
struct ProgramValue {
    std::uint32_t plain;
    bool divisor;
    std::uint32_t of(const SimulatorConstants& c) const { return divisor ? c.simulatorPatternDivisor : plain; }
};

struct PatternProgram {
    std::int32_t pattern;
    ProgramValue enableX;   // written first
    ProgramValue yDivisor;  // then
};
constexpr PatternProgram kPatternPrograms[] = {
    {1, {1, false}, {1, false}},  // horizontal
    {2, {0, false}, {0, true}},   // vertical
    {3, {1, false}, {0, true}},   // diagonal
};

struct RollProgram {
    std::int32_t roll;
    ProgramValue frameDivisor;
};
constexpr RollProgram kRollPrograms[] = {
    {1, {0, true}},   // on
    {0, {1, false}},  // off
};

struct TriggerModeProgram {
    std::int32_t mode;
    std::uint32_t freeRunSelect;     // written first
    std::uint32_t triggerValveMode;  // then
};
constexpr TriggerModeProgram kTriggerModePrograms[] = {
    {0, 1, 2},  // free run
    {8, 0, 1},  // rising edge triggers a line
    {9, 0, 2},  // rising edge triggers a frame
};

// Per speed mode: the pixel-clock control and the access of the nodes of the
// speed inputs and gaps (7 usable, 1 read only).
struct SpeedModeProgram {
    std::int32_t mode;
    std::uint32_t controlPixelClock;
    std::int32_t pixelFrequencyAccess;
    std::int32_t lineRateAccess;
    std::int32_t frameRateAccess;
    std::int32_t lineGapAccess;
    std::int32_t frameGapAccess;
};
constexpr SpeedModeProgram kSpeedModePrograms[] = {
    {kModePixelFrequency, 0, 7, 1, 1, 7, 7},
    {kModeLineRate, 1, 1, 7, 1, 1, 7},
    {kModeFrameRate, 1, 1, 1, 7, 1, 1},
};

// The program row of a value; -6000 when the table has none.
template <class Row, std::size_t N, class Key>
const Row& programFor(const Row (&rows)[N], Key Row::*key, std::int32_t value) {
    for (const Row& row : rows) {
        if (row.*key == value) return row;
    }
    throw codes::kInvalidValue;
}

// ---- arithmetic ----

// Up to the next multiple of step (64-bit, no wrap).
inline std::uint64_t roundUp(std::uint64_t value, std::uint64_t step) {
    return step == 0 ? value : (value + step - 1) / step * step;
}

// Half up: adds 0.5 and truncates; -6000 when the result does not fit Int.
template <class Int>
Int roundHalfUp(double value) {
    return contract::toInteger<Int>(value + 0.5);
}

// quotient, or 0 when the divisor is 0 or the quotient is not finite.
inline double quotientOrZero(double value, double divisor) {
    if (divisor == 0.0 || !std::isfinite(value) || !std::isfinite(divisor)) return 0.0;
    const double q = value / divisor;
    return std::isfinite(q) ? q : 0.0;
}

// The pixel frequencies in MHz that the setter takes to the active-tick
// computation; of these, a frequency whose active ticks N come out as 0 or
// above the pattern's ticks is refused, so the full rate (N equal to the
// pattern's ticks) is reached even where pixels per clock over the clock
// period is a last bit below it (8 / 8e-9 s: 999.9999999999999 MHz, where
// 1000 MHz gives N 2000).
inline constexpr double kPixelFrequencyMaxMHz = 4000.0;

// The pixels that the rate limits and the width and line-gap limits of the
// line-rate and frame-rate modes count beside the programmed width: 8 in
// every design, whatever pixels its simulator produces a clock (R / (W + 8)
// is the line-rate limit of a 12- or 20-pixel simulator too).
inline constexpr std::uint32_t kLimitMarginPixels = 8;

// The largest pixel rate in pixels per second: pixels per clock over the
// clock period; 0 without a period.
inline double maxPixelRate(const SimulatorConstants& c) {
    return c.simulatorClockPeriodS > 0.0 ? static_cast<double>(c.simulatorPixelsPerClock) / c.simulatorClockPeriodS : 0.0;
}

// Active ticks N of a pixel frequency f in MHz, half up: f x 10^6 x ticks x T / pixels per clock.
inline std::uint32_t activeTicksOf(double f, const SimulatorConstants& c) {
    const double n = f * 1e6 * static_cast<double>(c.simulatorSpeedPatternTicks) * c.simulatorClockPeriodS /
                     static_cast<double>(c.simulatorPixelsPerClock);
    return roundHalfUp<std::uint32_t>(n);
}

// A limit: the starting value, replaced by a candidate that is smaller. A
// candidate below 0 leaves no room (0); a candidate that is not finite is none.
inline std::uint32_t limitWith(std::int64_t start, double candidate) {
    std::int64_t limit = std::max<std::int64_t>(start, 0);
    if (std::isfinite(candidate)) {
        const double truncated = std::trunc(candidate);
        if (truncated < static_cast<double>(limit)) limit = truncated < 0.0 ? 0 : static_cast<std::int64_t>(truncated);
    }
    return static_cast<std::uint32_t>(std::min<std::int64_t>(limit, 0x7fffffff));
}

}  // namespace simulator

// ---- programs and rate calculations ---------------------------------------------------------

// Line geometry: width w and line gap g up to multiples of the pixels per
// clock; their sum above the line length limit: -6000, nothing stored or written.
template <class D>
void programSimulatorWidth(Camera<D>& cam, std::uint32_t width, std::uint32_t lineGap) {
    const std::uint64_t w = simulator::roundUp(width, D::simulator.simulatorPixelsPerClock);
    const std::uint64_t g = simulator::roundUp(lineGap, D::simulator.simulatorPixelsPerClock);
    if (w + g > D::simulator.simulatorLineLengthMax || D::simulator.simulatorPixelsPerClock == 0) throw codes::kInvalidValue;
    cam.derived().simWidth = static_cast<std::int32_t>(w);
    cam.derived().simLineGap = static_cast<std::int32_t>(g);
    const simulator::SimulatorRegisters& r = simulator::registers<D>();
    cam.writeRegisterValue(r.imageWidth, static_cast<std::uint32_t>((w + g) / D::simulator.simulatorPixelsPerClock));
    cam.writeRegisterValue(r.lineGapNumber, static_cast<std::uint32_t>(w / D::simulator.simulatorPixelsPerClock));
}

// Frame geometry: height h and frame gap f; their sum above the frame length
// limit: -6000, nothing stored or written.
template <class D>
std::uint32_t simulatorFrameLength(std::uint32_t height, std::uint32_t frameGap) {
    const std::uint64_t total = static_cast<std::uint64_t>(height) + frameGap;
    if (total > D::simulator.simulatorFrameLengthMax) throw codes::kInvalidValue;
    return static_cast<std::uint32_t>(total);
}

template <class D>
void programSimulatorHeight(Camera<D>& cam, std::uint32_t height, std::uint32_t frameGap) {
    const std::uint32_t total = simulatorFrameLength<D>(height, frameGap);
    cam.derived().simFrameGap = static_cast<std::int32_t>(frameGap);
    cam.derived().simHeight = static_cast<std::int32_t>(height);
    const simulator::SimulatorRegisters& r = simulator::registers<D>();
    cam.writeRegisterValue(r.imageHeight, total);
    cam.writeRegisterValue(r.frameGapNumber, height);
}

// Pixel rate in MHz of mode m: in mode 0 N x pixels per clock / ticks / T / 10^6,
// otherwise the maximum pixel rate R.
template <class D>
double computeSimulatorPixelRate(Camera<D>& cam, std::int32_t mode) {
    if (mode != simulator::kModePixelFrequency) return cam.derived().simPixelRate / 1e6;
    const std::uint32_t n = cam.readRegisterValue(simulator::registers<D>().activePixels);
    const double perTick = simulator::quotientOrZero(static_cast<double>(n) * D::simulator.simulatorPixelsPerClock,
                                                     static_cast<double>(D::simulator.simulatorSpeedPatternTicks));
    return simulator::quotientOrZero(perTick, D::simulator.simulatorClockPeriodS) / 1e6;
}

// The programmed width W and the line gap that counts in the cached mode (G in mode 0, else 0).
template <class D>
std::uint32_t simulatorLineLength(Camera<D>& cam) {
    const std::uint32_t gap =
        cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModePixelFrequency ? cam.derived().simLineGap : 0;
    return static_cast<std::uint32_t>(cam.derived().simWidth) + gap;
}

// Line rate in Hz of mode m.
template <class D>
double simulatorLineRate(Camera<D>& cam, std::int32_t mode) {
    switch (mode) {
    case simulator::kModePixelFrequency:
        return simulator::quotientOrZero(computeSimulatorPixelRate(cam, simulator::kModePixelFrequency) * 1e6,
                                         static_cast<double>(simulatorLineLength(cam)));
    case simulator::kModeLineRate: {
        const std::uint32_t l = cam.readRegisterValue(simulator::registers<D>().sequenceLength);
        return simulator::quotientOrZero(1.0, static_cast<double>(l) * D::simulator.simulatorClockPeriodS);
    }
    case simulator::kModeFrameRate:
        return simulator::quotientOrZero(static_cast<double>(D::simulator.simulatorPixelsPerClock),
                                         static_cast<double>(cam.derived().simWidth) * D::simulator.simulatorClockPeriodS);
    default:
        throw simulator::kUnknownMode;
    }
}

// Frame rate in Hz of mode m.
template <class D>
double simulatorFrameRate(Camera<D>& cam, std::int32_t mode) {
    const double height = static_cast<double>(static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT));
    const std::uint32_t frameGap =
        cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModeFrameRate ? 0 : cam.derived().simFrameGap;
    switch (mode) {
    case simulator::kModePixelFrequency:
        return simulator::quotientOrZero(computeSimulatorPixelRate(cam, simulator::kModePixelFrequency) * 1e6,
                                         static_cast<double>(simulatorLineLength(cam)) * (height + frameGap));
    case simulator::kModeLineRate:
        return simulator::quotientOrZero(simulatorLineRate(cam, simulator::kModeLineRate), height + frameGap);
    case simulator::kModeFrameRate: {
        const std::uint32_t l = cam.readRegisterValue(simulator::registers<D>().sequenceLength);
        return simulator::quotientOrZero(1.0, static_cast<double>(l) * height * D::simulator.simulatorClockPeriodS);
    }
    default:
        throw simulator::kUnknownMode;
    }
}

// ---- getters --------------------------------------------------------------------------------

template <class D>
void getParam_FG_CAMERASIMULATOR_ENABLE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_ENABLE;
}

// The programmed width W.
template <class D>
void getParam_FG_CAMERASIMULATOR_WIDTH(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.derived().simWidth);
}

// G in mode 0, else 0.
template <class D>
void getParam_FG_CAMERASIMULATOR_LINE_GAP(Camera<D>& cam, std::uint32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModePixelFrequency
               ? static_cast<std::uint32_t>(cam.derived().simLineGap)
               : 0u;
}

template <class D>
void getParam_FG_CAMERASIMULATOR_HEIGHT(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT);
}

// F, or 0 in mode 2.
template <class D>
void getParam_FG_CAMERASIMULATOR_FRAME_GAP(Camera<D>& cam, std::uint32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModeFrameRate
               ? 0u
               : static_cast<std::uint32_t>(cam.derived().simFrameGap);
}

template <class D>
void getParam_FG_CAMERASIMULATOR_PATTERN(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_PATTERN;
}

template <class D>
void getParam_FG_CAMERASIMULATOR_PATTERN_OFFSET(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_PATTERN_OFFSET);
}

template <class D>
void getParam_FG_CAMERASIMULATOR_ROLL(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_ROLL;
}

template <class D>
void getParam_FG_CAMERASIMULATOR_SELECT_MODE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_SELECT_MODE;
}

template <class D>
void getParam_FG_CAMERASIMULATOR_TRIGGER_MODE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_TRIGGER_MODE;
}

template <class D>
void getParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(Camera<D>& cam, double* out) {
    *out = computeSimulatorPixelRate(cam, cam.cache().FG_CAMERASIMULATOR_SELECT_MODE);
}

template <class D>
void getParam_FG_CAMERASIMULATOR_LINERATE(Camera<D>& cam, double* out) {
    *out = simulatorLineRate(cam, cam.cache().FG_CAMERASIMULATOR_SELECT_MODE);
}

template <class D>
void getParam_FG_CAMERASIMULATOR_FRAMERATE(Camera<D>& cam, double* out) {
    *out = simulatorFrameRate(cam, cam.cache().FG_CAMERASIMULATOR_SELECT_MODE);
}

// N in mode 0, else 0 without a register access.
template <class D>
void getParam_FG_CAMERASIMULATOR_ACTIVE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModePixelFrequency
               ? static_cast<std::int32_t>(cam.readRegisterValue(simulator::registers<D>().activePixels))
               : 0;
}

// ticks - N in mode 0 (signed), else 0 without a register access.
template <class D>
void getParam_FG_CAMERASIMULATOR_PASSIVE(Camera<D>& cam, std::int32_t* out) {
    if (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE != simulator::kModePixelFrequency) {
        *out = 0;
        return;
    }
    const std::int64_t n = cam.readRegisterValue(simulator::registers<D>().activePixels);
    *out = static_cast<std::int32_t>(static_cast<std::int64_t>(D::simulator.simulatorSpeedPatternTicks) - n);
}

// ---- limits ---------------------------------------------------------------------------------

template <class D>
std::uint32_t simulatorWidthLimit(Camera<D>& cam) {
    std::uint32_t gap = 0;
    getParam_FG_CAMERASIMULATOR_LINE_GAP(cam, &gap);
    const std::int64_t start = static_cast<std::int64_t>(D::simulator.simulatorLineLengthMax) - gap;
    const double r = cam.derived().simPixelRate;
    const double tail = static_cast<double>(gap) + simulator::kLimitMarginPixels;
    switch (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE) {
    case simulator::kModeLineRate: {
        const double rate = simulatorLineRate(cam, simulator::kModeLineRate);
        return simulator::limitWith(start, rate > 0.0 ? r / rate - tail : HUGE_VAL);
    }
    case simulator::kModeFrameRate: {
        const double rate = simulatorFrameRate(cam, simulator::kModeFrameRate);
        const double perFrame = static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT) * rate;
        return simulator::limitWith(start, perFrame > 0.0 ? r / perFrame - tail : HUGE_VAL);
    }
    default:
        return simulator::limitWith(start, HUGE_VAL);
    }
}

template <class D>
std::uint32_t simulatorLineGapLimit(Camera<D>& cam) {
    const std::int64_t start = static_cast<std::int64_t>(D::simulator.simulatorLineLengthMax) - cam.derived().simWidth;
    switch (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE) {
    case simulator::kModeLineRate: {
        const double rate = simulatorLineRate(cam, simulator::kModeLineRate);
        const double tail = static_cast<double>(cam.derived().simWidth) + simulator::kLimitMarginPixels;
        return simulator::limitWith(start, rate > 0.0 ? cam.derived().simPixelRate / rate - tail : HUGE_VAL);
    }
    case simulator::kModeFrameRate:
        return 0;
    default:
        return simulator::limitWith(start, HUGE_VAL);
    }
}

template <class D>
std::uint32_t simulatorHeightLimit(Camera<D>& cam) {
    std::uint32_t gap = 0;
    getParam_FG_CAMERASIMULATOR_FRAME_GAP(cam, &gap);
    const std::int64_t start = static_cast<std::int64_t>(D::simulator.simulatorFrameLengthMax) - gap;
    if (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE != simulator::kModeFrameRate) {
        return simulator::limitWith(start, HUGE_VAL);
    }
    const double rate = simulatorFrameRate(cam, simulator::kModeFrameRate);
    const double perLine = (static_cast<double>(cam.derived().simWidth) + simulator::kLimitMarginPixels) * rate;
    return simulator::limitWith(start, perLine > 0.0 ? cam.derived().simPixelRate / perLine : HUGE_VAL);
}

template <class D>
std::uint32_t simulatorFrameGapLimit(Camera<D>& cam) {
    if (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE != simulator::kModePixelFrequency) return 0;
    const std::int64_t height = static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT);
    return simulator::limitWith(static_cast<std::int64_t>(D::simulator.simulatorFrameLengthMax) - height, HUGE_VAL);
}

// R / (W + 8).
template <class D>
double simulatorLineRateLimit(Camera<D>& cam) {
    return simulator::quotientOrZero(cam.derived().simPixelRate,
                                     static_cast<double>(cam.derived().simWidth) + simulator::kLimitMarginPixels);
}

// R / ((W + 8) x H).
template <class D>
double simulatorFrameRateLimitAt(Camera<D>& cam, std::uint32_t height) {
    return simulator::quotientOrZero(
        cam.derived().simPixelRate,
        (static_cast<double>(cam.derived().simWidth) + simulator::kLimitMarginPixels) * height);
}

template <class D>
double simulatorFrameRateLimit(Camera<D>& cam) {
    return simulatorFrameRateLimitAt(cam, static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT));
}

// Node follow-ups: each writes one limit into the maximum of camera n's node; never fails.
template <class D>
void updateSimulatorWidthMax(Camera<D>& cam) {
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_CAMERASIMULATOR_WIDTH, static_cast<std::int32_t>(simulatorWidthLimit(cam)));
    });
}
template <class D>
void updateSimulatorLineGapMax(Camera<D>& cam) {
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_CAMERASIMULATOR_LINE_GAP,
                                  static_cast<std::int32_t>(simulatorLineGapLimit(cam)));
    });
}
template <class D>
void updateSimulatorHeightMax(Camera<D>& cam) {
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_CAMERASIMULATOR_HEIGHT, static_cast<std::int32_t>(simulatorHeightLimit(cam)));
    });
}
template <class D>
void updateSimulatorFrameGapMax(Camera<D>& cam) {
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_CAMERASIMULATOR_FRAME_GAP,
                                  static_cast<std::int32_t>(simulatorFrameGapLimit(cam)));
    });
}
template <class D>
void updateSimulatorLineRateMax(Camera<D>& cam) {
    contract::followUp(
        [&] { cam.nodes().setDoubleMax(sdk::FG_CAMERASIMULATOR_LINERATE, simulatorLineRateLimit(cam)); });
}
template <class D>
void updateSimulatorFrameRateMax(Camera<D>& cam) {
    contract::followUp(
        [&] { cam.nodes().setDoubleMax(sdk::FG_CAMERASIMULATOR_FRAMERATE, simulatorFrameRateLimit(cam)); });
}

// ---- setters: source, pattern and trigger ---------------------------------------------------

template <class D>
void setParam_FG_CAMERASIMULATOR_ENABLE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("SimulatorImageSource"), value, cam.index());
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_ENABLE, value, throwOnError, [&] {
        cam.writeRegisterValue(simulator::registers<D>().selectSource, static_cast<std::uint32_t>(value));
    });
}

template <class D>
void setParam_FG_CAMERASIMULATOR_PATTERN(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const simulator::PatternProgram* program = nullptr;
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("SimulatorPattern"), value, cam.index());
            program = &simulator::programFor(simulator::kPatternPrograms, &simulator::PatternProgram::pattern, value);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_PATTERN, value, throwOnError, [&] {
        const simulator::SimulatorRegisters& r = simulator::registers<D>();
        cam.writeRegisterValue(r.enableX, program->enableX.of(D::simulator));
        cam.writeRegisterValue(r.yDivisor, program->yDivisor.of(D::simulator));
    });
}

template <class D>
void setParam_FG_CAMERASIMULATOR_PATTERN_OFFSET(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            contract::requireRangeUnsigned(value, 0, D::simulator.simulatorPatternOffsetMax);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_PATTERN_OFFSET, static_cast<std::int32_t>(value), throwOnError,
                          [&] { cam.writeRegisterValue(simulator::registers<D>().offset, value); });
}

template <class D>
void setParam_FG_CAMERASIMULATOR_ROLL(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const simulator::RollProgram* program = nullptr;
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("OnOff"), value, cam.index());
            program = &simulator::programFor(simulator::kRollPrograms, &simulator::RollProgram::roll, value);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_ROLL, value, throwOnError, [&] {
        cam.writeRegisterValue(simulator::registers<D>().frameDivisor, program->frameDivisor.of(D::simulator));
    });
}

template <class D>
void setParam_FG_CAMERASIMULATOR_TRIGGER_MODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const simulator::TriggerModeProgram* program = nullptr;
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("SimulatorTriggerMode"), value, cam.index());
            program = &simulator::programFor(simulator::kTriggerModePrograms, &simulator::TriggerModeProgram::mode,
                                             value);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_TRIGGER_MODE, value, throwOnError, [&] {
        const simulator::SimulatorRegisters& r = simulator::registers<D>();
        cam.writeRegisterValue(r.freeRunSelect, program->freeRunSelect);
        cam.writeRegisterValue(r.triggerValveMode, program->triggerValveMode);
    });
}

// ---- setters: speed inputs ------------------------------------------------------------------

// The checks of the values that a configuration load only caches (the speed
// mode's setter brings them into force) are the setters' first step: each
// throws what its setter refuses and changes nothing; the rates' checks give
// what the setter programs (active ticks, line period).

// Pixel frequency f in MHz, any mode: N active ticks, the pattern divisor and
// the pattern length. Refused: f outside 0 .. 4000, or N = 0 or above the
// pattern's ticks (a frequency above the design's maximum pixel rate).
template <class D>
std::uint32_t checkParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(Camera<D>&, double value) {
    contract::requireFiniteRange(value, 0.0, simulator::kPixelFrequencyMaxMHz);
    const std::uint32_t n = simulator::activeTicksOf(value, D::simulator);
    if (n == 0 || n > D::simulator.simulatorSpeedPatternTicks) throw codes::kInvalidValue;
    return n;
}

template <class D>
void setParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(Camera<D>& cam, double value, bool throwOnError) {
    std::uint32_t n = 0;
    if (!contract::check(throwOnError, [&] { n = checkParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_PIXEL_FREQUENCY, value, throwOnError, [&] {
        const simulator::SimulatorRegisters& r = simulator::registers<D>();
        cam.writeRegisterValue(r.activePixels, n);
        cam.writeRegisterValue(r.repeatPatDivisor, D::simulator.simulatorSpeedPatternTicks / n);
        cam.writeRegisterValue(r.sequenceLength, D::simulator.simulatorSpeedPatternTicks);
        double rate = 0.0;
        getParam_FG_CAMERASIMULATOR_FRAMERATE(cam, &rate);
        cam.derived().simFrameRate = rate;
    });
}

// Line rate r in Hz, any mode: the line period L, one active tick, and the
// width without line gap.
template <class D>
std::uint32_t checkParam_FG_CAMERASIMULATOR_LINERATE(Camera<D>& cam, double value) {
    contract::requireFiniteRange(value, D::simulator.simulatorRateMinHz, simulatorLineRateLimit(cam));
    const auto period =
        simulator::roundHalfUp<std::uint32_t>(contract::divide(1.0, value * D::simulator.simulatorClockPeriodS));
    if (period == 0) throw codes::kInvalidValue;
    return period;
}

template <class D>
void setParam_FG_CAMERASIMULATOR_LINERATE(Camera<D>& cam, double value, bool throwOnError) {
    std::uint32_t period = 0;
    if (!contract::check(throwOnError, [&] { period = checkParam_FG_CAMERASIMULATOR_LINERATE(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_LINERATE, value, throwOnError, [&] {
            const simulator::SimulatorRegisters& r = simulator::registers<D>();
            cam.writeRegisterValue(r.sequenceLength, period);
            cam.writeRegisterValue(r.activePixels, 1);
            programSimulatorWidth(cam, static_cast<std::uint32_t>(cam.derived().simWidth), 0);
            double rate = 0.0;
            getParam_FG_CAMERASIMULATOR_FRAMERATE(cam, &rate);
            cam.derived().simFrameRate = rate;
        })) {
        return;
    }
    updateSimulatorWidthMax(cam);
    updateSimulatorLineGapMax(cam);
}

// The line period of frame rate r at `height` lines; r checked against the
// range at that height.
template <class D>
std::uint32_t simulatorFrameRatePeriod(Camera<D>& cam, double value, std::uint32_t height) {
    contract::requireFiniteRange(value, D::simulator.simulatorRateMinHz, simulatorFrameRateLimitAt(cam, height));
    const double lines = static_cast<double>(height);
    const double linePeriod = contract::divide(contract::divide(1.0, value * D::simulator.simulatorClockPeriodS), lines);
    const auto period = simulator::roundHalfUp<std::uint32_t>(linePeriod);
    if (period == 0) throw codes::kInvalidValue;
    return period;
}

// Frame rate r in Hz, any mode: the line period L = frame period / H, one
// active tick, and the geometry without gaps.
template <class D>
std::uint32_t checkParam_FG_CAMERASIMULATOR_FRAMERATE(Camera<D>& cam, double value) {
    return simulatorFrameRatePeriod(cam, value, static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT));
}

template <class D>
void setParam_FG_CAMERASIMULATOR_FRAMERATE(Camera<D>& cam, double value, bool throwOnError) {
    std::uint32_t period = 0;
    if (!contract::check(throwOnError, [&] { period = checkParam_FG_CAMERASIMULATOR_FRAMERATE(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_FRAMERATE, value, throwOnError, [&] {
            const simulator::SimulatorRegisters& r = simulator::registers<D>();
            cam.writeRegisterValue(r.sequenceLength, period);
            cam.writeRegisterValue(r.activePixels, 1);
            programSimulatorWidth(cam, static_cast<std::uint32_t>(cam.derived().simWidth), 0);
            programSimulatorHeight(cam, static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT), 0);
            cam.derived().simFrameRate = simulatorFrameRate(cam, simulator::kModeFrameRate);
        })) {
        return;
    }
    updateSimulatorWidthMax(cam);
    updateSimulatorHeightMax(cam);
}

// What the program of speed mode m refuses, before it writes anything: the
// geometry with the requested gaps and the speed input of m again.
template <class D>
void checkSimulatorSpeedMode(Camera<D>& cam, std::int32_t mode) {
    const auto& cache = cam.cache();
    const std::uint64_t w = simulator::roundUp(static_cast<std::uint32_t>(cam.derived().simWidth), D::simulator.simulatorPixelsPerClock);
    const std::uint64_t g = simulator::roundUp(static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_LINE_GAP), D::simulator.simulatorPixelsPerClock);
    if (w + g > D::simulator.simulatorLineLengthMax || D::simulator.simulatorPixelsPerClock == 0) throw codes::kInvalidValue;
    simulatorFrameLength<D>(static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_HEIGHT),
                            static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_FRAME_GAP));
    switch (mode) {
    case simulator::kModePixelFrequency:
        checkParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(cam, cache.FG_CAMERASIMULATOR_PIXEL_FREQUENCY);
        break;
    case simulator::kModeLineRate:
        checkParam_FG_CAMERASIMULATOR_LINERATE(cam, std::min(cache.FG_CAMERASIMULATOR_LINERATE, simulatorLineRateLimit(cam)));
        break;
    default:
        simulatorFrameRatePeriod(cam, std::min(cam.derived().simFrameRate, simulatorFrameRateLimit(cam)),
                                 static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_HEIGHT));
        break;
    }
}

// Speed mode m: node access, pixel-clock control, the geometry with the
// requested gaps, then the speed input of m again (a rate no higher than
// the mode's limit, the line rate's and the frame rate's alike). A mode
// whose program would be refused changes nothing.
template <class D>
void setParam_FG_CAMERASIMULATOR_SELECT_MODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const simulator::SpeedModeProgram* program = nullptr;
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("SimulatorSpeedMode"), value, cam.index());
            program = &simulator::programFor(simulator::kSpeedModePrograms, &simulator::SpeedModeProgram::mode, value);
            checkSimulatorSpeedMode(cam, value);
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_SELECT_MODE, value, throwOnError, [&] {
            const CameraNodes nodes = cam.nodes();
            nodes.setAccess(sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY, program->pixelFrequencyAccess);
            nodes.setAccess(sdk::FG_CAMERASIMULATOR_LINERATE, program->lineRateAccess);
            nodes.setAccess(sdk::FG_CAMERASIMULATOR_FRAMERATE, program->frameRateAccess);
            nodes.setAccess(sdk::FG_CAMERASIMULATOR_LINE_GAP, program->lineGapAccess);
            nodes.setAccess(sdk::FG_CAMERASIMULATOR_FRAME_GAP, program->frameGapAccess);
            cam.writeRegisterValue(simulator::registers<D>().controlPixelClock, program->controlPixelClock);
            const auto& cache = cam.cache();
            programSimulatorWidth(cam, static_cast<std::uint32_t>(cam.derived().simWidth),
                                  static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_LINE_GAP));
            programSimulatorHeight(cam, static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_HEIGHT),
                                   static_cast<std::uint32_t>(cache.FG_CAMERASIMULATOR_FRAME_GAP));
            switch (value) {
            case simulator::kModePixelFrequency:
                setParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(cam, cache.FG_CAMERASIMULATOR_PIXEL_FREQUENCY, true);
                break;
            case simulator::kModeLineRate:
                setParam_FG_CAMERASIMULATOR_LINERATE(
                    cam, std::min(cache.FG_CAMERASIMULATOR_LINERATE, simulatorLineRateLimit(cam)), true);
                break;
            default:
                setParam_FG_CAMERASIMULATOR_FRAMERATE(
                    cam, std::min(cam.derived().simFrameRate, simulatorFrameRateLimit(cam)), true);
                break;
            }
        })) {
        return;
    }
    updateSimulatorWidthMax(cam);
    updateSimulatorLineGapMax(cam);
    updateSimulatorHeightMax(cam);
    updateSimulatorFrameGapMax(cam);
}

// ---- setters: geometry ----------------------------------------------------------------------

template <class D>
void checkParam_FG_CAMERASIMULATOR_WIDTH(Camera<D>& cam, std::uint32_t value) {
    contract::requireRangeUnsigned(value, 1, simulatorWidthLimit(cam));
}

template <class D>
void setParam_FG_CAMERASIMULATOR_WIDTH(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_CAMERASIMULATOR_WIDTH(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_WIDTH, static_cast<std::int32_t>(value), throwOnError,
                               [&] {
                                   std::uint32_t gap = 0;
                                   getParam_FG_CAMERASIMULATOR_LINE_GAP(cam, &gap);
                                   programSimulatorWidth(cam, value, gap);
                               })) {
        return;
    }
    updateSimulatorLineGapMax(cam);
    updateSimulatorHeightMax(cam);
    updateSimulatorLineRateMax(cam);
    updateSimulatorFrameRateMax(cam);
}

template <class D>
void checkParam_FG_CAMERASIMULATOR_LINE_GAP(Camera<D>& cam, std::uint32_t value) {
    contract::requireRangeUnsigned(value, 0, simulatorLineGapLimit(cam));
}

template <class D>
void setParam_FG_CAMERASIMULATOR_LINE_GAP(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_CAMERASIMULATOR_LINE_GAP(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_LINE_GAP, static_cast<std::int32_t>(value),
                               throwOnError, [&] {
                                   programSimulatorWidth(cam, static_cast<std::uint32_t>(cam.derived().simWidth),
                                                         value);
                               })) {
        return;
    }
    updateSimulatorWidthMax(cam);
}

// The height setter's checks, also those of what it programs: the frame
// with the frame gap in force, and in frame-rate mode the cached frame rate
// at the new height.
template <class D>
void checkParam_FG_CAMERASIMULATOR_HEIGHT(Camera<D>& cam, std::uint32_t value) {
    contract::requireRangeUnsigned(value, 1, simulatorHeightLimit(cam));
    std::uint32_t gap = 0;
    getParam_FG_CAMERASIMULATOR_FRAME_GAP(cam, &gap);
    simulatorFrameLength<D>(value, gap);
    if (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE != simulator::kModeFrameRate) return;
    simulatorFrameRatePeriod(cam, cam.cache().FG_CAMERASIMULATOR_FRAMERATE, value);
}

template <class D>
void setParam_FG_CAMERASIMULATOR_HEIGHT(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_CAMERASIMULATOR_HEIGHT(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_HEIGHT, static_cast<std::int32_t>(value), throwOnError,
                               [&] {
                                   std::uint32_t gap = 0;
                                   getParam_FG_CAMERASIMULATOR_FRAME_GAP(cam, &gap);
                                   programSimulatorHeight(cam, value, gap);
                                   if (cam.cache().FG_CAMERASIMULATOR_SELECT_MODE == simulator::kModeFrameRate) {
                                       setParam_FG_CAMERASIMULATOR_FRAMERATE(
                                           cam, cam.cache().FG_CAMERASIMULATOR_FRAMERATE, true);
                                   }
                               })) {
        return;
    }
    updateSimulatorWidthMax(cam);
    updateSimulatorFrameGapMax(cam);
    updateSimulatorFrameRateMax(cam);
}

template <class D>
void checkParam_FG_CAMERASIMULATOR_FRAME_GAP(Camera<D>& cam, std::uint32_t value) {
    contract::requireRangeUnsigned(value, 0, simulatorFrameGapLimit(cam));
}

template <class D>
void setParam_FG_CAMERASIMULATOR_FRAME_GAP(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_CAMERASIMULATOR_FRAME_GAP(cam, value); })) return;
    if (!contract::storeAndAct(cam.cache().FG_CAMERASIMULATOR_FRAME_GAP, static_cast<std::int32_t>(value),
                               throwOnError, [&] {
                                   programSimulatorHeight(
                                       cam, static_cast<std::uint32_t>(cam.cache().FG_CAMERASIMULATOR_HEIGHT), value);
                               })) {
        return;
    }
    updateSimulatorHeightMax(cam);
}

// ---- handler list ----------------------------------------------------------------------------

template <class D>
HandlerList simulatorHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { simulator::forEachRegister<D>(visit); }));
    using namespace simulator;
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_CAMERASIMULATOR_ENABLE<D>, &getParam_FG_CAMERASIMULATOR_ENABLE<D>>(
            sdk::FG_CAMERASIMULATOR_ENABLE),
        settable<&setParam_FG_CAMERASIMULATOR_WIDTH<D>, &getParam_FG_CAMERASIMULATOR_WIDTH<D>,
                 &checkParam_FG_CAMERASIMULATOR_WIDTH<D>>(
            sdk::FG_CAMERASIMULATOR_WIDTH),
        settable<&setParam_FG_CAMERASIMULATOR_LINE_GAP<D>, &getParam_FG_CAMERASIMULATOR_LINE_GAP<D>,
                 &checkParam_FG_CAMERASIMULATOR_LINE_GAP<D>>(
            sdk::FG_CAMERASIMULATOR_LINE_GAP),
        settable<&setParam_FG_CAMERASIMULATOR_HEIGHT<D>, &getParam_FG_CAMERASIMULATOR_HEIGHT<D>,
                 &checkParam_FG_CAMERASIMULATOR_HEIGHT<D>>(
            sdk::FG_CAMERASIMULATOR_HEIGHT),
        settable<&setParam_FG_CAMERASIMULATOR_FRAME_GAP<D>, &getParam_FG_CAMERASIMULATOR_FRAME_GAP<D>,
                 &checkParam_FG_CAMERASIMULATOR_FRAME_GAP<D>>(
            sdk::FG_CAMERASIMULATOR_FRAME_GAP),
        settable<&setParam_FG_CAMERASIMULATOR_PATTERN<D>, &getParam_FG_CAMERASIMULATOR_PATTERN<D>>(
            sdk::FG_CAMERASIMULATOR_PATTERN),
        settable<&setParam_FG_CAMERASIMULATOR_PATTERN_OFFSET<D>, &getParam_FG_CAMERASIMULATOR_PATTERN_OFFSET<D>>(
            sdk::FG_CAMERASIMULATOR_PATTERN_OFFSET),
        settable<&setParam_FG_CAMERASIMULATOR_ROLL<D>, &getParam_FG_CAMERASIMULATOR_ROLL<D>>(
            sdk::FG_CAMERASIMULATOR_ROLL),
        settable<&setParam_FG_CAMERASIMULATOR_SELECT_MODE<D>, &getParam_FG_CAMERASIMULATOR_SELECT_MODE<D>>(
            sdk::FG_CAMERASIMULATOR_SELECT_MODE),
        settable<&setParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY<D>, &getParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY<D>,
                 &checkParam_FG_CAMERASIMULATOR_PIXEL_FREQUENCY<D>>(
            sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY),
        settable<&setParam_FG_CAMERASIMULATOR_LINERATE<D>, &getParam_FG_CAMERASIMULATOR_LINERATE<D>,
                 &checkParam_FG_CAMERASIMULATOR_LINERATE<D>>(
            sdk::FG_CAMERASIMULATOR_LINERATE),
        settable<&setParam_FG_CAMERASIMULATOR_FRAMERATE<D>, &getParam_FG_CAMERASIMULATOR_FRAMERATE<D>,
                 &checkParam_FG_CAMERASIMULATOR_FRAMERATE<D>>(
            sdk::FG_CAMERASIMULATOR_FRAMERATE),
        settable<&setParam_FG_CAMERASIMULATOR_TRIGGER_MODE<D>, &getParam_FG_CAMERASIMULATOR_TRIGGER_MODE<D>>(
            sdk::FG_CAMERASIMULATOR_TRIGGER_MODE),
        readOnly<&getParam_FG_CAMERASIMULATOR_ACTIVE<D>>(sdk::FG_CAMERASIMULATOR_ACTIVE),
        readOnly<&getParam_FG_CAMERASIMULATOR_PASSIVE<D>>(sdk::FG_CAMERASIMULATOR_PASSIVE),
    };
    return rows;
}

}}  // namespace brix::wrapper
