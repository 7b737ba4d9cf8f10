// Kavra02's edge cases from outside: the pulse-form generators' timing check
// against the trigger period in 8 ns ticks and their extreme values, the
// height and y offset without a Bayer stage with the node maxima they leave,
// and the simulator's figures with its 8 ns clock. Its 16,384-entry lookup
// tables of 14 to 16 bits run in the shared suite of such tables
// (tests/features/simulator_lut/lut16384_tests.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "error_codes.h"
#include "file_support.h"
#include "named_parameters.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using exporttest::readFile;
using exporttest::writeFile;


// Started with its start-up defaults, the journal marked after them.
class Kavra02Edge : public ::testing::Test {
protected:
    // A failed start is fatal here, so gtest skips the test body and no expectation runs against
    // an applet that is not up.
    void SetUp() override { ASSERT_TRUE(applet.start(0)); }
    // Register faults are set through free functions and not on the fixture, so they would outlive
    // a test that an ASSERT ends early. TearDown still runs then and removes them.
    void TearDown() override { simboard_clearFaults(); }
    // gtest builds a new fixture for each test, so values set in one test do not reach the next.
    // Rows within one test do share this applet and build on each other.
    StartedApplet applet{"Kavra02"};
};

// ---- pulse-form generators: 8 ns ticks against the trigger period --------------------------------------

std::string generatorRegister(int camera, int generator, const char* which) {
    // The camera number sits in the TriggerCam part, while the process stays 4 for every camera.
    // generatorRegister(2, 1, kWidth) gives
    // Device1_Process4_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator1_Width_Width.
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(camera) + "_PulseFormGenerators_PulseFormGenerator" +
           std::to_string(generator) + "_" + which;
}
const char* const kDelay = "Delay_Delay_Width";
const char* const kWidth = "Width_Width";

TEST_F(Kavra02Edge, PulseFormValuesBecomeTicksOfTheirOwnCamera) {
    const struct {
        std::int32_t id;
        double value;
        int result;
        const char* reg;
        std::uint64_t ticks;  // the register afterwards
    } cases[] = {
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.003, 0, kDelay, 1},  // 0.375 + 0.5 truncates to 0: one tick
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.004, 0, kDelay, 1},
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.012, 0, kDelay, 2},
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.02, 0, kDelay, 3},
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, -0.001, kInvalidValue, kDelay, 3},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 1.0, 0, kWidth, 125},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 0.999, kInvalidValue, kWidth, 125},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 68000000.5, kInvalidValue, kWidth, 125},
    };
    for (const auto& c : cases) {
        // Marked anew for each row, so that writes() holds this row's writes alone.
        applet.mark();
        EXPECT_EQ(applet.setDouble(c.id, c.value, 2), c.result) << c.value;
        EXPECT_EQ(StartedApplet::peek(generatorRegister(2, 1, c.reg)), c.ticks) << c.value;
        const std::vector<std::string> writes = applet.writes();
        if (c.result == 0) {
            // The whole journal is compared, so a second write to any register fails the row. The
            // index in brackets is the camera, 2, which the process number in the name does not
            // show.
            EXPECT_EQ(writes, (std::vector<std::string>{generatorRegister(2, 1, c.reg) + "[2]=" + std::to_string(c.ticks)}))
                << c.value;
        } else {
            EXPECT_TRUE(writes.empty()) << c.value;
        }
    }
    // The two refused widths came after 1.0, so this read shows that they did not reach the value
    // kept for the getter: 125 ticks x 8 ns = 1 us.
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN1_WIDTH, 2), 1.0);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(1, 1, kWidth)), 500u);  // camera 1 keeps its 4 us
}

// The order of steps matters, because delay and width are checked against the period in force. The
// rate has to be lowered first, and the downscale raised before the width, or the large values
// would be refused as too long.
TEST_F(Kavra02Edge, TheLargestDelayAndWidthFitTheSlowestPeriod) {
    // 1 / (2^32 x 8 ns): a period of about 34,359,738 us
    ASSERT_EQ(applet.setDouble(FG_TRIGGER_FRAMESPERSECOND, 0.0291038304567337, 3), 0);
    // This is 9 below 2^32, so the slowest period still fits an unsigned 32-bit count.
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_TriggerCam3_Generators_Generator_MinimumPeriod_Number"),
              4294967287u);
    // 34,000,000 / 0.008 = 4,250,000,000 ticks, which is above 2^31 - 1 = 2,147,483,647. A signed
    // 32-bit conversion on the way would spoil it.
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 34000000.0, 3), 0);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kDelay)), 4250000000u);  // unsigned 32-bit
    // 0.001 us more would round to the same 4,250,000,000 ticks, so the upper limit is tested on
    // the microseconds and not on the ticks. The value is still below the period, hence
    // kInvalidValue and not kPeriodConflict.
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 34000000.001, 3), kInvalidValue);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kDelay)), 4250000000u);
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 3), 34000000.0);
    // 68,000,000 us with downscale 2: 8,500,000,000 ticks, a 34-bit count
    ASSERT_EQ(applet.set(FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, 2, 3), 0);
    // The period test divides by the downscale: 68,000,000 / 2 = 34,000,000 us, below the period
    // of about 34,359,738 us. With downscale 1 the same width would be longer than the period.
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_WIDTH, 68000000.0, 3), 0);
    // The register takes the undivided width. Cut to 32 bits the count would read 4,205,032,704.
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kWidth)), 8500000000u);
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_WIDTH, 3), 68000000.0);
}

// The rule is value / downscale strictly below the period of 100,000 us. A delay of 200,000 with
// downscale 2 gives exactly 100,000 and is refused, while 199,999 gives 99,999.5 and passes. The
// first width row and the first delay row are refusals, so they expect the start-up values of 500
// ticks and 1 tick.
TEST_F(Kavra02Edge, TheTimingCheckRefusesWhatDoesNotFitThePeriodAndKeepsTheProgrammedValue) {
    const std::uint32_t camera = 1;
    ASSERT_EQ(applet.setDouble(FG_TRIGGER_FRAMESPERSECOND, 10.0, camera), 0);  // 100,000 us
    const struct {
        std::int32_t id;
        std::uint32_t downscale;
        double value;
        int result;
        const char* reg;
        std::uint64_t ticks;  // the register afterwards
    } cases[] = {
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 100000.0, kPeriodConflict, kWidth, 500},  // not strictly below the period
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 99999.0, 0, kWidth, 12499875},
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 150000.0, kPeriodConflict, kWidth, 12499875},
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 2, 150000.0, 0, kWidth, 18750000},  // 75,000 per pulse
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 200000.0, kPeriodConflict, kDelay, 1},
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 199999.0, 0, kDelay, 24999875},
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 250000.0, kPeriodConflict, kDelay, 24999875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with downscale " + std::to_string(c.downscale));
        // The downscale goes in before the value, since the check uses it, and before the mark, so
        // that its own write does not count against a refused row.
        ASSERT_EQ(applet.set(FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, static_cast<std::int32_t>(c.downscale), camera), 0);
        const double before = applet.getDouble(c.id, camera);
        applet.mark();
        EXPECT_EQ(applet.setDouble(c.id, c.value, camera), c.result);
        EXPECT_EQ(StartedApplet::peek(generatorRegister(1, 2, c.reg)), c.ticks);
        if (c.result == 0) {
            // The accepted values are whole multiples of 8 ns, so they read back exactly: 99,999
            // us is 12,499,875 ticks without rounding.
            EXPECT_EQ(applet.getDouble(c.id, camera), c.value);
        } else {
            // A refusal shows in four places: the return code, the last error, an empty journal
            // and the unchanged value from the getter.
            EXPECT_EQ(applet.lastError(), c.result);
            EXPECT_TRUE(applet.writes().empty());
            EXPECT_EQ(applet.getDouble(c.id, camera), before);
        }
    }
}

// One value that the check refuses does not fail the whole load. With 125,000 us per period, a
// delay of 200,000 us is dropped and the one in force stays.
TEST_F(Kavra02Edge, AConfigurationWithAnUnreachableDelayLoadsAndKeepsTheEarlierDelay) {
    exporttest::TempFolder folder;
    const std::string file = folder.path("unreachable.zcf");
    AppletHost& host = applet.host();
    // Saving first gives a complete file that fits this applet, so the one line replaced below is
    // the sole difference when it is loaded.
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    // 8 Hz: a period of 125,000 us
    writeFile(file, withLine(readFile(file), 'A', "FG_TRIGGER_PULSEFORMGEN0_DELAY", "FG_TRIGGER_PULSEFORMGEN0_DELAY=200000;"));
    EXPECT_EQ(host.Fg_loadConfig(host.record(), file.c_str()), 0);
    // A delay of one tick reads back as 0.008 us, which is also the value the second save has to
    // write.
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 0), 0.008);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(0, 0, kDelay)), 1u);
    // The cache kept 0: the next save writes what is in force.
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    EXPECT_NE(readFile(file).find("[Port A]\r\n"), std::string::npos);
    const std::string saved = readFile(file);
    // The other port sections have a line for the same key, so the search is cut to the text
    // between the headers of ports A and B. A hit in another port would otherwise pass the test.
    const std::string::size_type portA = saved.find("[Port A]"), portB = saved.find("[Port B]");
    EXPECT_NE(saved.substr(portA, portB - portA).find("FG_TRIGGER_PULSEFORMGEN0_DELAY=0.008;"), std::string::npos);
}

// ---- height and y offset without Bayer ------------------------------------------------------------------

// A fresh applet per case.
TEST(Kavra02Geometry, HeightAndYOffsetStayWithinTheVerticalBound) {
    // In each row the steps run first, then the refused value is tried and then the accepted one
    // next to it. The bound is the sum of height and y offset: 2048 - 48 = 2000 at vantage 2,
    // 65,535 - 1024 = 64,511 and 65,535 - 100 = 65,435 at vantage 0.
    const struct {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> steps;  // all accepted
        std::int32_t id;
        std::int32_t accepted, refused;
    } cases[] = {
        {"vantage 2: the sensor height", {{FG_SENSORHEIGHT, 2048}, {FG_VANTAGEPOINT, 2}, {FG_YOFFSET, 48}},
         FG_HEIGHT, 2000, 2001},
        {"vantage 0: 65,535 lines", {{FG_HEIGHT, 1024}}, FG_YOFFSET, 64511, 64512},
        {"vantage 0, y offset 100", {{FG_YOFFSET, 100}}, FG_HEIGHT, 65435, 65436},
        {"height 1", {}, FG_HEIGHT, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, since the vantage point, sensor height and offset of one row
        // would move the bound of the next.
        StartedApplet fresh("Kavra02");
        ASSERT_TRUE(fresh.start(0));
        fresh.setAll(c.steps, 3);
        const std::int32_t before = fresh.get(c.id, 3);
        fresh.mark();
        // The refused value goes first, while the earlier one is still in force, so the read after
        // it can show that nothing changed.
        EXPECT_EQ(fresh.set(c.id, c.refused, 3), kInvalidValue);
        EXPECT_TRUE(fresh.writes().empty());
        EXPECT_EQ(fresh.get(c.id, 3), before);
        EXPECT_EQ(fresh.set(c.id, c.accepted, 3), 0);
        EXPECT_EQ(fresh.get(c.id, 3), c.accepted);
        EXPECT_EQ(fresh.set(FG_YOFFSET, 0, 3), 0) << "y offset 0 always passes the range test";
        // The journal has run since the mark, so this covers the refused value, the accepted one
        // and the offset reset together.
        for (const std::string& write : fresh.writes()) EXPECT_EQ(write.find("Bayer"), std::string::npos) << write;
    }
}

TEST_F(Kavra02Edge, HeightAndYOffsetRefreshTheNodeMaxima) {
    // Height and y offset share 65,535 lines, so setting one has to move the maximum of the other:
    // 65,535 - 1000 = 64,535 here, and 65,535 - 35 = 65,500 below. Mind the argument order:
    // integerMax takes the port first, set takes it last.
    ASSERT_EQ(applet.set(FG_HEIGHT, 1000, 2), 0);
    EXPECT_EQ(applet.integerMax(2, FG_YOFFSET), 64535);
    EXPECT_EQ(applet.integerMax(2, FG_WIDTH), 65536);   // 65,536 - x offset 0
    EXPECT_EQ(applet.integerMax(2, FG_XOFFSET), 64512);  // 65,536 - width 1024
    ASSERT_EQ(applet.set(FG_YOFFSET, 35, 2), 0);
    EXPECT_EQ(applet.integerMax(2, FG_HEIGHT), 65500);
    EXPECT_EQ(applet.integerMax(2, FG_SENSORHEIGHT), 65535);
    EXPECT_EQ(applet.integerMax(1, FG_HEIGHT), 65535) << "camera 1's nodes are its own";
}

TEST_F(Kavra02Edge, AFailingBufferWriteLeavesThePreviousHeight) {
    // The fault makes each write to this register return -2075 until it is cleared. The setter has
    // to pass that code on and go back to the old height.
    simboard_failRegister("Device1_Process1_Buffer_0_YLength", SIM_OP_SET, -2075);
    EXPECT_EQ(applet.set(FG_HEIGHT, 3, 1), -2075);
    EXPECT_EQ(applet.get(FG_HEIGHT, 1), 1024);
    // The maximum still belongs to the old height: 65,535 - 1024 = 64,511. With height 3 it would
    // be 65,532.
    EXPECT_EQ(applet.integerMax(1, FG_YOFFSET), 64511);
    simboard_clearFaults();
    // The same value goes in again once the fault is gone, and the register shows that it is
    // really written.
    EXPECT_EQ(applet.set(FG_HEIGHT, 3, 1), 0);
    EXPECT_EQ(StartedApplet::peek("Device1_Process1_Buffer_0_YLength"), 3u);
}

// ---- tree nodes that the GenApi document does not show ------------------------------------------------

constexpr std::int32_t kColourIds[] = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE};

TEST_F(Kavra02Edge, TreeNodesOfTheTablesAndThe8nsIncrements) {
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        for (std::int32_t id : kColourIds) {
            ParameterInfoNode* table = applet.node(port, id);
            // Fatal, because the lines below read through the pointer.
            ASSERT_NE(table, nullptr) << id;
            EXPECT_EQ(table->kind, 7) << id;
            // 16,384 = 2^14, one entry for each 14-bit input, with values up to 2^16 - 1.
            EXPECT_EQ(table->u.integerArray.elementCount, 16384) << id;
            EXPECT_EQ(table->u.integerArray.min, 0) << id;
            EXPECT_EQ(table->u.integerArray.max, 65535) << id;
        }
        // Generators 0 and 3 stand for the row of generators. The increment of 0.008 us is one 8
        // ns tick.
        for (std::int32_t id : {FG_TRIGGER_PULSEFORMGEN0_DELAY, FG_TRIGGER_PULSEFORMGEN3_DELAY,
                                FG_TRIGGER_PULSEFORMGEN0_WIDTH, FG_TRIGGER_PULSEFORMGEN3_WIDTH}) {
            ParameterInfoNode* node = applet.node(port, id);
            ASSERT_NE(node, nullptr) << id;
            EXPECT_EQ(node->u.real.inc, 0.008) << id;
        }
        for (std::int32_t id : {FG_SCALINGFACTOR_RED, FG_SCALINGFACTOR_BLUE, FG_SCALINGFACTOR_GREEN}) {
            ParameterInfoNode* node = applet.node(port, id);
            ASSERT_NE(node, nullptr) << id;
            EXPECT_EQ(node->u.real.min, 0.0) << id;
            // The maximum is 4095 steps of 1/1024: 4095 x 0.0009765625 = 3.9990234375. Both
            // numbers are exact in binary, so they can be compared without a tolerance.
            EXPECT_EQ(node->u.real.max, 3.9990234375) << id;
            EXPECT_EQ(node->u.real.inc, 0.0009765625) << id;
        }
    }
}

// ---- the simulator's 8 ns clock ---------------------------------------------------------------------------

TEST_F(Kavra02Edge, SimulatorFiguresOfThe8nsClock) {
    // These two registers show how a frequency is split: 40 MHz gives N = 80 active pixels of 2000
    // and the divisor 2000 / 80 = 25.
    const std::string active = "Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number";
    const std::string divisor = "Device1_Process0_CameraSimulator_PixelFrequency_RepeatPat_Divisor";
    // Frame-rate mode after start-up, then line-rate mode: the full rate, 8 pixels per 8 ns.
    EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 1), 0);
    EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 1024), 0);
    // 8 / 8e-9 is 1e9 pixels per second. Divided by 1024 + 8 = 1032 pixels per line, that is about
    // 968,992 lines per second.
    EXPECT_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_LINERATE), 8 / 8e-9 / 1032);  // R / (W + 8)

    // Pixel-frequency mode: N = f x 2, read back as N x 8 / 2000 / 8e-9 / 1e6.
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 0), 0);
    // N has to lie within 1 to 2000. 0.2 MHz gives 0.4, which becomes 0, and 1000.5 MHz gives
    // 2001, so both are refused and the registers keep the 2000 and 1 of the row before. The full
    // rate reads just below 1000 because 8e-9 has no exact binary form.
    const struct {
        double mhz;
        int result;
        std::uint64_t n, divisor;
        double readBack;
    } cases[] = {
        {40.0, 0, 80, 25, 40.0},
        {1000.0, 0, 2000, 1, 999.9999999999999},
        {0.2, kInvalidValue, 2000, 1, 999.9999999999999},  // N 0
        {1000.5, kInvalidValue, 2000, 1, 999.9999999999999},  // N 2001
        {4000.0, kInvalidValue, 2000, 1, 999.9999999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, c.mhz), c.result);
        EXPECT_EQ(StartedApplet::peek(active), c.n);
        EXPECT_EQ(StartedApplet::peek(divisor), c.divisor);
        EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), c.readBack);
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_ACTIVE), static_cast<std::int32_t>(c.n));
        // Active and passive pixels add up to 2000: 80 and 1920 at 40 MHz, 2000 and 0 at the full
        // rate.
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_PASSIVE), static_cast<std::int32_t>(2000 - c.n));
    }
}

}  // namespace
