// The camera simulator of a design through the exports: the geometry programs,
// the three speed inputs with their read-backs, the speed-mode switch with
// its node access, the register programs of the enumerated parameters and
// the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simulator_lut_names.h"

namespace simlut {
namespace {

constexpr std::int32_t ENABLE = 30099, PASSIVE = 30100, ACTIVE = 30101, WIDTH = 30102, LINE_GAP = 30105,
                       PIXEL_FREQUENCY = 30106, HEIGHT = 200322, FRAME_GAP = 200325, PATTERN = 200326, ROLL = 200327,
                       SELECT_MODE = 200328, LINERATE = 200329, FRAMERATE = 200352, TRIGGER_MODE = 200355,
                       PATTERN_OFFSET = 200356;

// "Device1_Process<n>_CameraSimulator_<suffix>"
std::string sim(std::uint32_t camera, const std::string& suffix) {
    return "Device1_Process" + std::to_string(camera) + "_CameraSimulator_" + suffix;
}
std::string write(std::uint32_t camera, const std::string& suffix, std::uint64_t value) {
    return sim(camera, suffix) + "[" + std::to_string(camera) + "]=" + std::to_string(value);
}

// ---- the figures of a simulator clock ----------------------------------------------------------
// With T the clock period and R = 8 / T the largest pixel rate: the active
// count N = round(f x 1e6 x 2000 x T / 8) of a pixel frequency f with the
// divisor 2000 / N and the read-back N x 8 / 2000 / T / 1e6; the line period
// L = round(1 / (r x T)) of a line rate r (of a frame rate: divided by the
// height); the limits R / (W + 8) and R / ((W + 8) x H).

struct FrequencyCase {
    double f;
    int result;
    std::uint32_t active, divisor;
    double readBack;
};

struct SimulatorClock {
    double ns;
    std::vector<FrequencyCase> frequencies;
    double lineRate;               // a line rate of mode 1 with a whole period
    std::uint32_t linePeriod;      // its L
    double lineRateFrameRate;      // the frame rate it gives with 1024 lines
    double largestRate;            // R
    std::uint64_t slowestPeriod;   // L of 0.1 Hz
    std::uint32_t framePeriod;     // L of the start frame rate, 10 Hz with 1024 lines
    double frameRate;              // its read-back
    double frameModeLineRate;      // the line rate of mode 2: 8 / (1024 x T)
    std::int32_t frameModeWidthMax;  // R / (1024 x the frame rate running) - 8
    double frameRateFits, frameRateRefused;  // about R / (1032 x 1024)
    std::uint32_t active40, divisor40;       // 40 MHz
    double readBack40;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const SimulatorClock kClocks[] = {
    {6.25,
     {
         {40.0, 0, 63, 31, 40.32},
         {1280.0, 0, 2000, 1, 1280.0},
         {0.32, 0, 1, 2000, 0.64},  // the lowest frequency with an active tick
         {100.0, 0, 156, 12, 99.84},
         // refused: no active tick (divisor 0), a negative passive count, or no number
         {0.31, -6000, 0, 0, 0.0}, {0.0, -6000, 0, 0, 0.0}, {1280.5, -6000, 0, 0, 0.0}, {4000.0, -6000, 0, 0, 0.0},
         {4000.5, -6000, 0, 0, 0.0}, {-1.0, -6000, 0, 0, 0.0}, {kNaN, -6000, 0, 0, 0.0}, {kInf, -6000, 0, 0, 0.0},
     },
     10240.0, 15625, 10.0, 1.28e9, 1600000000u, 15625, 10.0, 1250000.0, 124992, 1211.24, 1211.25, 63, 31, 40.32},
    {8.0,
     {
         {40.0, 0, 80, 25, 40.0},
         {1000.0, 0, 2000, 1, 999.9999999999999},
         {0.25, 0, 1, 2000, 0.5},  // the lowest frequency with an active tick
         {100.0, 0, 200, 10, 100.0},
         {0.24, -6000, 0, 0, 0.0}, {0.0, -6000, 0, 0, 0.0}, {1000.5, -6000, 0, 0, 0.0}, {4000.0, -6000, 0, 0, 0.0},
         {4000.5, -6000, 0, 0, 0.0}, {-1.0, -6000, 0, 0, 0.0}, {kNaN, -6000, 0, 0, 0.0}, {kInf, -6000, 0, 0, 0.0},
     },
     15625.0, 8000, 15625.0 / 1024, 999999999.9999999, 1250000000u, 12207, 10.000025600065536, 976562.5, 97647,
     946.28, 946.29, 80, 25, 40.0},
};

class Simulator : public AppletTest {
protected:
    void SetUp() override {
        AppletTest::SetUp();
        clock = nullptr;
        for (const SimulatorClock& c : kClocks) {
            if (c.ns == values().simulatorClockNs) clock = &c;
        }
        ASSERT_NE(clock, nullptr) << "no figures for a simulator clock of " << values().simulatorClockNs << " ns";
        // Start-up gives the simulator its maximum pixel rate (1280 MHz at
        // 6.25 ns), which the frame-rate mode of a fresh object answers.
        startValues = getDouble(PIXEL_FREQUENCY) == values().simulatorMaxPixelRateMHz;
    }
    bool startValues = false;
    const SimulatorClock* clock = nullptr;
};

#define REQUIRE_START_VALUES()                                                                     \
    ASSERT_TRUE(startValues) << "start-up has not given the simulator its maximum pixel rate"

// ---- geometry ---------------------------------------------------------------------------------

TEST_P(Simulator, WidthAndLineGapGoUpToMultiplesOfEightInPixelFrequencyMode) {
    ASSERT_EQ(set(SELECT_MODE, 0), 0);
    ASSERT_EQ(set(LINE_GAP, 3), 0);
    mark();
    ASSERT_EQ(set(WIDTH, 1001), 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{write(0, "Size_ImageWidth", 127), write(0, "LineGap_Number", 126)}));
    EXPECT_EQ(get(WIDTH), 1008);
    EXPECT_EQ(get(LINE_GAP), 8);
    // The limits follow the programmed sizes.
    EXPECT_EQ(integerMax(0, LINE_GAP), 131088 - 1008);
    ASSERT_EQ(set(LINE_GAP, 0), 0);
    EXPECT_EQ(integerMax(0, WIDTH), 131088);
}

TEST_P(Simulator, WidthIsLimitedByTheLineLength) {
    ASSERT_EQ(set(SELECT_MODE, 0), 0);
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
    } steps[] = {
        {WIDTH, 131088, 0}, {WIDTH, 131089, -6000}, {WIDTH, 0, -6000}, {WIDTH, -8, -6000}, {LINE_GAP, 1, -6000},
        {WIDTH, 131081, 0},  // 131088 again after rounding
        {WIDTH, 1024, 0},   {LINE_GAP, 130064, 0}, {LINE_GAP, 130065, -6000}, {WIDTH, 1025, -6000},
    };
    std::int32_t programmed = 0;
    for (const auto& s : steps) {
        mark();
        EXPECT_EQ(set(s.id, s.value), s.result) << s.id << "=" << s.value;
        if (s.result != 0) {
            EXPECT_EQ(lastError(), s.result);
            EXPECT_TRUE(writes().empty()) << s.id << "=" << s.value;
            EXPECT_EQ(get(WIDTH), programmed);
        }
        programmed = get(WIDTH);
    }
    EXPECT_EQ(get(LINE_GAP), 130064);
    EXPECT_EQ(integerMax(0, LINE_GAP), 130064);
    EXPECT_EQ(integerMax(0, WIDTH), 1024);
}

// ---- pixel frequency ------------------------------------------------------------------------

TEST_P(Simulator, PixelFrequencyProgramsTheSpeedPatternAndReadsBackWhatRuns) {
    ASSERT_EQ(set(SELECT_MODE, 0), 0);
    double running = 0.0;
    std::int32_t active = 0;
    for (const FrequencyCase& c : clock->frequencies) {
        mark();
        EXPECT_EQ(setDouble(PIXEL_FREQUENCY, c.f), c.result) << c.f;
        if (c.result == 0) {
            EXPECT_EQ(writes(), (std::vector<std::string>{write(0, "PixelFrequency_ActivePixel_Number", c.active),
                                                          write(0, "PixelFrequency_RepeatPat_Divisor", c.divisor),
                                                          write(0, "PixelFrequency_SequenceLength_ImageWidth", 2000)}))
                << c.f;
            running = c.readBack;
            active = static_cast<std::int32_t>(c.active);
        } else {
            EXPECT_TRUE(writes().empty()) << c.f;
        }
        EXPECT_DOUBLE_EQ(getDouble(PIXEL_FREQUENCY), running) << c.f;
        EXPECT_EQ(get(ACTIVE), active) << c.f;
        EXPECT_EQ(get(PASSIVE), 2000 - active) << c.f;
    }
}

// ---- speed modes ----------------------------------------------------------------------------

TEST_P(Simulator, SpeedModeSetsTheAccessOfTheSpeedInputsAndGapsOfItsCameraOnly) {
    const std::int32_t nodes[] = {PIXEL_FREQUENCY, LINERATE, FRAMERATE, LINE_GAP, FRAME_GAP};
    const struct {
        std::int32_t mode;
        std::uint64_t pixelClock;
        std::int32_t access[5];
    } cases[] = {
        {0, 0, {7, 1, 1, 7, 7}},
        {1, 1, {1, 7, 1, 1, 7}},
        {2, 1, {1, 1, 7, 1, 1}},
        {0, 0, {7, 1, 1, 7, 7}},
    };
    const std::uint32_t camera = this->camera(2);  // camera 2, or the last of a design with fewer
    for (const auto& c : cases) {
        const int result = set(SELECT_MODE, c.mode, camera);
        // Modes 1 and 2 re-apply their rate within the limits of the maximum pixel rate.
        if (c.mode == 0 || startValues) {
            EXPECT_EQ(result, 0) << c.mode;
            EXPECT_EQ(get(SELECT_MODE, camera), c.mode);
        }
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(nodeAccess(static_cast<int>(camera), nodes[i]), c.access[i]) << "mode " << c.mode << " node " << nodes[i];
            EXPECT_EQ(nodeAccess(0, nodes[i]), 7) << "camera 0 keeps its access, node " << nodes[i];
        }
        EXPECT_EQ(peek(sim(camera, "ControlPixelClock_Mode")), c.pixelClock) << c.mode;
    }
}

TEST_P(Simulator, SpeedModeOutsideTheTableChangesNothing) {
    // The constructor's mode: frame rate (2) in the area designs, line rate (1)
    // in the line designs (those with the line trigger).
    const std::int32_t constructed = has("line_trigger") ? 1 : 2;
    EXPECT_EQ(get(SELECT_MODE), constructed);
    for (std::int32_t mode : {3, -1}) {
        mark();
        EXPECT_EQ(set(SELECT_MODE, mode), -6000);
        EXPECT_EQ(lastError(), -6000);
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(get(SELECT_MODE), constructed);
        for (std::int32_t id : {PIXEL_FREQUENCY, LINERATE, FRAMERATE, LINE_GAP, FRAME_GAP}) EXPECT_EQ(nodeAccess(0, id), 7);
    }
}

TEST_P(Simulator, LineRateModeProgramsTheLinePeriod) {
    REQUIRE_START_VALUES();
    ASSERT_EQ(set(SELECT_MODE, 1), 0);
    mark();
    ASSERT_EQ(setDouble(LINERATE, clock->lineRate), 0);  // 10240 Hz at 6.25 ns: 15625 ticks
    EXPECT_EQ(writes(), (std::vector<std::string>{write(0, "PixelFrequency_SequenceLength_ImageWidth", clock->linePeriod),
                                                  write(0, "PixelFrequency_ActivePixel_Number", 1),
                                                  write(0, "Size_ImageWidth", 128), write(0, "LineGap_Number", 128)}));
    EXPECT_DOUBLE_EQ(getDouble(LINERATE), clock->lineRate);
    EXPECT_DOUBLE_EQ(getDouble(FRAMERATE), clock->lineRateFrameRate);
    EXPECT_DOUBLE_EQ(getDouble(PIXEL_FREQUENCY), values().simulatorMaxPixelRateMHz);
    EXPECT_EQ(get(LINE_GAP), 0);
    EXPECT_EQ(get(ACTIVE), 0);
    EXPECT_EQ(get(PASSIVE), 0);
    // The limit is R / (W + 8); below 0.1 Hz nothing runs.
    const double limit = clock->largestRate / 1032.0;
    const struct {
        double rate;
        int result;
    } cases[] = {{limit, 0}, {std::nextafter(limit, 2 * limit), -6000}, {0.09, -6000}, {0.1, 0}};
    for (const auto& c : cases) EXPECT_EQ(setDouble(LINERATE, c.rate), c.result) << c.rate;
    EXPECT_EQ(peek(sim(0, "PixelFrequency_SequenceLength_ImageWidth")), clock->slowestPeriod);  // 1600000000
    // Outside mode 0 the frame gap takes nothing but 0.
    EXPECT_EQ(set(FRAME_GAP, 1), -6000);
    EXPECT_EQ(set(FRAME_GAP, 0), 0);
}

TEST_P(Simulator, FrameRateModeRunsTheStartFrameRate) {
    REQUIRE_START_VALUES();
    mark();
    ASSERT_EQ(set(SELECT_MODE, 2), 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{
                            write(0, "ControlPixelClock_Mode", 1), write(0, "Size_ImageWidth", 128),
                            write(0, "LineGap_Number", 128), write(0, "Size_ImageHeight", 1024),
                            write(0, "FrameGap_Number", 1024),
                            write(0, "PixelFrequency_SequenceLength_ImageWidth", clock->framePeriod),
                            write(0, "PixelFrequency_ActivePixel_Number", 1), write(0, "Size_ImageWidth", 128),
                            write(0, "LineGap_Number", 128), write(0, "Size_ImageHeight", 1024),
                            write(0, "FrameGap_Number", 1024)}));
    EXPECT_DOUBLE_EQ(getDouble(FRAMERATE), clock->frameRate);
    EXPECT_DOUBLE_EQ(getDouble(LINERATE), clock->frameModeLineRate);
    EXPECT_DOUBLE_EQ(getDouble(PIXEL_FREQUENCY), values().simulatorMaxPixelRateMHz);
    EXPECT_EQ(get(FRAME_GAP), 0);
    // Width limit: R / (1024 x the frame rate running, 10 Hz at 6.25 ns) - 8;
    // no line gap, no frame gap.
    EXPECT_EQ(integerMax(0, WIDTH), clock->frameModeWidthMax);
    EXPECT_EQ(integerMax(0, LINE_GAP), 0);
    EXPECT_EQ(integerMax(0, HEIGHT), 65536);
    EXPECT_EQ(integerMax(0, FRAME_GAP), 0);
    // The frame-rate limit R / ((W + 8) x H) is about 1211.24 Hz (at 6.25 ns).
    EXPECT_EQ(setDouble(FRAMERATE, clock->frameRateFits), 0);
    EXPECT_EQ(setDouble(FRAMERATE, clock->frameRateRefused), -6000);
    EXPECT_NEAR(getDouble(FRAMERATE), clock->frameRateFits, 1.0);
}

TEST_P(Simulator, BackToPixelFrequencyModeBringsTheGapsAndTheFrequencyBack) {
    REQUIRE_START_VALUES();
    ASSERT_EQ(set(SELECT_MODE, 0), 0);
    ASSERT_EQ(set(LINE_GAP, 16), 0);
    ASSERT_EQ(set(FRAME_GAP, 4), 0);
    ASSERT_EQ(setDouble(PIXEL_FREQUENCY, 40.0), 0);
    ASSERT_EQ(set(SELECT_MODE, 1), 0);
    EXPECT_EQ(get(LINE_GAP), 0);
    mark();
    ASSERT_EQ(set(SELECT_MODE, 0), 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{
                            write(0, "ControlPixelClock_Mode", 0), write(0, "Size_ImageWidth", 130),
                            write(0, "LineGap_Number", 128), write(0, "Size_ImageHeight", 1028),
                            write(0, "FrameGap_Number", 1024),
                            write(0, "PixelFrequency_ActivePixel_Number", clock->active40),
                            write(0, "PixelFrequency_RepeatPat_Divisor", clock->divisor40),
                            write(0, "PixelFrequency_SequenceLength_ImageWidth", 2000)}));
    EXPECT_EQ(get(LINE_GAP), 16);
    EXPECT_EQ(get(FRAME_GAP), 4);
    EXPECT_DOUBLE_EQ(getDouble(PIXEL_FREQUENCY), clock->readBack40);  // 40.32
    EXPECT_DOUBLE_EQ(getDouble(FRAMERATE), clock->readBack40 * 1e6 / (1040.0 * 1028.0));
}

// ---- source, pattern and trigger --------------------------------------------------------------

TEST_P(Simulator, EnumeratedParametersWriteTheirRegisterPrograms) {
    const std::uint32_t camera = 1;
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
        std::vector<std::string> writes;
    } cases[] = {
        {ENABLE, 1, 0, {write(camera, "Enable_SelectSource", 1)}},
        {ENABLE, 2, -6000, {}},
        {PATTERN, 1, 0, {write(camera, "EnableX_Enable_Value", 1), write(camera, "Y_Divisor", 1)}},
        {PATTERN, 2, 0, {write(camera, "EnableX_Enable_Value", 0), write(camera, "Y_Divisor", 256)}},
        {PATTERN, 3, 0, {write(camera, "EnableX_Enable_Value", 1), write(camera, "Y_Divisor", 256)}},
        {PATTERN, 0, -6000, {}},
        {PATTERN_OFFSET, 255, 0, {write(camera, "Offset_Value", 255)}},
        {PATTERN_OFFSET, 256, -6000, {}},
        {PATTERN_OFFSET, -1, -6000, {}},
        {ROLL, 0, 0, {write(camera, "Frame_Divisor", 1)}},
        {ROLL, 1, 0, {write(camera, "Frame_Divisor", 256)}},
        {ROLL, 2, -6000, {}},
        {TRIGGER_MODE, 8, 0, {write(camera, "TriggerValve_FreeRun_Select", 0), write(camera, "TriggerValve_TriggerValve_Mode", 1)}},
        {TRIGGER_MODE, 9, 0, {write(camera, "TriggerValve_FreeRun_Select", 0), write(camera, "TriggerValve_TriggerValve_Mode", 2)}},
        {TRIGGER_MODE, 0, 0, {write(camera, "TriggerValve_FreeRun_Select", 1), write(camera, "TriggerValve_TriggerValve_Mode", 2)}},
        {TRIGGER_MODE, 1, -6000, {}},
    };
    for (const auto& c : cases) {
        const std::int32_t before = get(c.id, camera);
        mark();
        EXPECT_EQ(set(c.id, c.value, camera), c.result) << c.id << "=" << c.value;
        EXPECT_EQ(writes(), c.writes) << c.id << "=" << c.value;
        EXPECT_EQ(get(c.id, camera), c.result == 0 ? c.value : before) << c.id;
    }
}

TEST_P(Simulator, AFailedRegisterWriteKeepsTheEarlierValue) {
    ASSERT_EQ(set(PATTERN_OFFSET, 7), 0);
    simboard_failRegister(sim(0, "Offset_Value").c_str(), SIM_OP_SET, -2075);
    EXPECT_EQ(set(PATTERN_OFFSET, 9), -2075);
    EXPECT_EQ(get(PATTERN_OFFSET), 7);
    simboard_failRegister(sim(0, "PixelFrequency_RepeatPat_Divisor").c_str(), SIM_OP_SET, -2075);
    ASSERT_EQ(set(SELECT_MODE, 1), startValues ? 0 : -6000);
    // The switch back to mode 0 fails in its pixel frequency: the mode stays.
    EXPECT_EQ(set(SELECT_MODE, 0), -2075);
    EXPECT_EQ(get(SELECT_MODE), startValues ? 1 : 2);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(simulator, Simulator);

}  // namespace
}  // namespace simlut
