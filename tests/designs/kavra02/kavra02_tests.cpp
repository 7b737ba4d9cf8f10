// Kavra02 from outside: what sets it apart from the family's Bayer design.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "error_codes.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using namespace brix::test;

using namespace brix::wrapper::sdk;

class Kavra02 : public ::testing::Test {
protected:
    // Each test gets its own applet, started anew. If the start fails, gtest does not run the test
    // body.
    void SetUp() override { ASSERT_TRUE(applet.start(0)); }
    StartedApplet applet{"Kavra02"};
};

TEST_F(Kavra02, IdentityAndSymbolicConstants) {
    AppletHost& host = applet.host();
    const char* name = nullptr;
    // Info answers in two ways: texts come back through the last pointer with return code 0, while
    // numbers such as those below are the return value itself. Negative return values are
    // therefore errors.
    ASSERT_EQ(host.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_STREQ(name, "Kavra02");
    EXPECT_EQ(host.Info(848, 0, 0, nullptr, nullptr), 1);  // an RGB design
    EXPECT_EQ(host.Info(4352, 0, 0, const_cast<char*>("RGB12"), nullptr), 1027);
    // A Bayer format name has no value in this design, so the lookup must fail and not fall back
    // to some number.
    EXPECT_LT(host.Info(4352, 0, 0, const_cast<char*>("BayerRG8"), nullptr), 0);
}

TEST_F(Kavra02, FreshAppletAnswersTheRgbDesignsFigures) {
    EXPECT_EQ(applet.get(FG_PIXELFORMAT), 1025);
    EXPECT_EQ(applet.get(FG_LUT_IN_BITS), 14);
    EXPECT_EQ(applet.get(FG_LUT_OUT_BITS), 16);
    EXPECT_EQ(applet.get(FG_PIXELDEPTH), 16);
    // The full simulator rate of 8 pixels per 8 ns is computed with 8e-9, which binary cannot hold
    // exactly, so the maximum lies just below 1000.
    EXPECT_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    EXPECT_EQ(applet.doubleMax(0, FG_PROCESSING_GAIN), 16384.0);
    // 12,500,000 frames per second is a period of 80 ns, or ten ticks of 8 ns.
    EXPECT_EQ(applet.doubleMax(0, FG_TRIGGER_FRAMESPERSECOND), 12500000.0);
    EXPECT_EQ(applet.integerMax(1, FG_WIDTH), 65536);
}

TEST_F(Kavra02, TheGainsAreRegisteredRedBlueGreen) {
    AppletHost& host = applet.host();
    // Parameters are addressed by position here, so swapping two registrations would change what a
    // caller finds at 91 and 92. Blue comes before green.
    const std::vector<std::string> names = {host.Fg_getParameterName(host.record(), 90),
                                            host.Fg_getParameterName(host.record(), 91),
                                            host.Fg_getParameterName(host.record(), 92)};
    EXPECT_EQ(names, (std::vector<std::string>{"FG_SCALINGFACTOR_RED", "FG_SCALINGFACTOR_BLUE", "FG_SCALINGFACTOR_GREEN"}));
}

TEST_F(Kavra02, WhiteBalanceGoesToItsOwnStageAsDoubles) {
    applet.mark();
    ASSERT_EQ(applet.setDouble(FG_SCALINGFACTOR_BLUE, 2.5, 3), 0);
    // The coefficient is journalled with :t5 and as 2.5, so it reaches the design as a double and
    // not as a scaled integer. One write is expected and no other stage is touched.
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{"Device1_Process3_WhiteBalance_White_BlueCoefficient[3]:t5=2.5"}));
    EXPECT_EQ(StartedApplet::peekDouble("Device1_Process3_WhiteBalance_White_BlueCoefficient"), 2.5);
    // The gain range ends at 4095 / 1024 = 3.9990234375, so 4.0 is one step too far.
    EXPECT_EQ(applet.setDouble(FG_SCALINGFACTOR_RED, 4.0, 0), kInvalidValue);
}

TEST_F(Kavra02, GeometryWithoutBayerStage) {
    // The rows run in order on camera 2. A value outside the range gives kInvalidValue, while one
    // that misses the pixel step, such as width 10 or x offset 2, gives -7080. Sensor height 1 is
    // accepted although the height is 65,535, since at this vantage point it does not bound the
    // height.
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
    } cases[] = {
        {FG_HEIGHT, 1, 0},        {FG_HEIGHT, 0, kInvalidValue},  {FG_HEIGHT, 65535, 0},     {FG_HEIGHT, 65536, kInvalidValue},
        {FG_WIDTH, 65536, 0},     {FG_WIDTH, 65540, kInvalidValue}, {FG_WIDTH, 10, -7080},   {FG_WIDTH, 8, 0},
        {FG_XOFFSET, 2, -7080},   {FG_SENSORHEIGHT, 1, 0},
    };
    for (const auto& c : cases) {
        applet.mark();
        EXPECT_EQ(applet.set(c.id, c.value, 2), c.result) << c.id << " = " << c.value;
        for (const std::string& write : applet.writes()) EXPECT_EQ(write.find("Bayer"), std::string::npos) << write;
    }
    // With a y offset of 100 the largest height is 65,435.
    ASSERT_EQ(applet.set(FG_HEIGHT, 1024, 1), 0);
    ASSERT_EQ(applet.set(FG_YOFFSET, 100, 1), 0);
    EXPECT_EQ(applet.set(FG_HEIGHT, 65436, 1), kInvalidValue);
    EXPECT_EQ(applet.set(FG_HEIGHT, 65435, 1), 0);
    // What the largest height leaves over: 65,535 - 65,435 = 100, exactly the offset in force.
    EXPECT_EQ(applet.integerMax(1, FG_YOFFSET), 100);
    // Mirrored in X the sensor width stays within 8192.
    ASSERT_EQ(applet.set(FG_WIDTH, 1024, 0), 0);
    ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 1, 0), 0);
    // The limit holds for the mirrored vantage point set just above, so that step has to come
    // first. 8192 is the last width that passes.
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 8192, 0), 0);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 8193, 0), kInvalidValue);
}

TEST_F(Kavra02, PulseFormGeneratorsCountIn8nsTicks) {
    // A delay of 0 is accepted but still takes one tick. The others round to the nearest tick:
    // 0.02 / 0.008 = 2.5 goes up to 3.
    const struct {
        std::int32_t id;
        double value;
        std::uint64_t ticks;
        const char* reg;
    } cases[] = {
        {FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.0, 1, "Delay_Delay_Width"},
        {FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.012, 2, "Delay_Delay_Width"},
        {FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.02, 3, "Delay_Delay_Width"},
        {FG_TRIGGER_PULSEFORMGEN0_WIDTH, 1.0, 125, "Width_Width"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(applet.setDouble(c.id, c.value, 2), 0) << c.value;
        EXPECT_EQ(StartedApplet::peek(std::string("Device1_Process4_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator0_") +
                                      c.reg),
                  c.ticks)
            << c.value;
    }
    // The getter answers from the ticks and not from the value given: 0.02 us became 3 ticks, and
    // 3 x 0.008 = 0.024.
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 2), 0.024);
    // The shortest width is 1 us, so 0.999 is refused and not rounded up to 125 ticks.
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_WIDTH, 0.999, 2), kInvalidValue);
}

TEST_F(Kavra02, LookupTablesHold16384EntriesOf16BitsInOneMemoryPerColour) {
    // Start-up wrote the linear 14 to 16-bit table to each colour's memory.
    for (const char* colour : {"R", "G", "B"}) {
        const std::vector<std::uint64_t> entries =
            StartedApplet::peekMemory(std::string("Device1_Process0_LookupTable_") + colour + "_LUTcontent", 0, 16384);
        // Fatal, because the lines below index up to entry 16383.
        ASSERT_EQ(entries.size(), 16384u) << colour;
        EXPECT_EQ(entries[1], 4u);
        // An entry is i x 65535 / 16383, rounded to the nearest: 8192 gives about 32769.5001 and
        // so 32770. Truncation would give 32769.
        EXPECT_EQ(entries[8192], 32770u);
        EXPECT_EQ(entries[16383], 65535u);
    }
}

TEST_F(Kavra02, ConfigurationFileListsTheGainsRedBlueGreen) {
    const std::string file = ::testing::TempDir() + "kavra02_gains.zcf";
    AppletHost& host = applet.host();
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    // Opened in binary mode, so the text is compared as it was written, line ends included.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string saved = text.str();
    EXPECT_NE(saved.find("Typ='Kavra02';"), std::string::npos);
    const auto red = saved.find("FG_SCALINGFACTOR_RED"), blue = saved.find("FG_SCALINGFACTOR_BLUE"),
               green = saved.find("FG_SCALINGFACTOR_GREEN");
    // A missing name gives npos, the largest size_t. A missing red or blue therefore fails the
    // comparisons below by itself, but a missing green would pass them and needs this check.
    ASSERT_NE(green, std::string::npos);
    EXPECT_LT(red, blue);
    EXPECT_LT(blue, green);
    std::remove(file.c_str());
}

}  // namespace
