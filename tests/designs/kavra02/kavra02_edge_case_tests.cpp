// Kavra02's edge cases from outside: the pulse-form generators' timing check
// against the trigger period in 8 ns ticks and their extreme values, the
// height and y offset without a Bayer stage with the node maxima they leave,
// the 16,384-entry lookup tables of 14 to 16 bits (processing curve, files,
// single entries and runs), and the simulator's figures with its 8 ns clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "file_support.h"
#include "named_parameters.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using exporttest::readFile;
using exporttest::writeFile;

constexpr int kInvalid = -6000, kTiming = -2079, kOutside = -2070, kFileError = -5001;
constexpr int kTypeField = 4096, kTypeEntry = 4098;
constexpr std::uint32_t kEntries = 16384;

// Started with its start-up defaults, the journal marked after them.
class Kavra02Edge : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(applet.start(0)); }
    void TearDown() override { simboard_clearFaults(); }
    StartedApplet applet{"Kavra02"};
};

// ---- pulse-form generators: 8 ns ticks against the trigger period --------------------------------------

std::string generatorRegister(int camera, int generator, const char* which) {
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
        {FG_TRIGGER_PULSEFORMGEN1_DELAY, -0.001, kInvalid, kDelay, 3},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 1.0, 0, kWidth, 125},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 0.999, kInvalid, kWidth, 125},
        {FG_TRIGGER_PULSEFORMGEN1_WIDTH, 68000000.5, kInvalid, kWidth, 125},
    };
    for (const auto& c : cases) {
        applet.mark();
        EXPECT_EQ(applet.setDouble(c.id, c.value, 2), c.result) << c.value;
        EXPECT_EQ(StartedApplet::peek(generatorRegister(2, 1, c.reg)), c.ticks) << c.value;
        const std::vector<std::string> writes = applet.writes();
        if (c.result == 0) {
            EXPECT_EQ(writes, (std::vector<std::string>{generatorRegister(2, 1, c.reg) + "[2]=" + std::to_string(c.ticks)}))
                << c.value;
        } else {
            EXPECT_TRUE(writes.empty()) << c.value;
        }
    }
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN1_WIDTH, 2), 1.0);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(1, 1, kWidth)), 500u);  // camera 1 keeps its 4 us
}

TEST_F(Kavra02Edge, TheLargestDelayAndWidthFitTheSlowestPeriod) {
    // 1 / (2^32 x 8 ns): a period of about 34,359,738 us
    ASSERT_EQ(applet.setDouble(FG_TRIGGER_FRAMESPERSECOND, 0.0291038304567337, 3), 0);
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_TriggerCam3_Generators_Generator_MinimumPeriod_Number"),
              4294967287u);
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 34000000.0, 3), 0);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kDelay)), 4250000000u);  // unsigned 32-bit
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 34000000.001, 3), kInvalid);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kDelay)), 4250000000u);
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 3), 34000000.0);
    // 68,000,000 us with downscale 2: 8,500,000,000 ticks, a 34-bit count
    ASSERT_EQ(applet.set(FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, 2, 3), 0);
    EXPECT_EQ(applet.setDouble(FG_TRIGGER_PULSEFORMGEN0_WIDTH, 68000000.0, 3), 0);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(3, 0, kWidth)), 8500000000u);
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_WIDTH, 3), 68000000.0);
}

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
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 100000.0, kTiming, kWidth, 500},  // not strictly below the period
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 99999.0, 0, kWidth, 12499875},
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 1, 150000.0, kTiming, kWidth, 12499875},
        {FG_TRIGGER_PULSEFORMGEN2_WIDTH, 2, 150000.0, 0, kWidth, 18750000},  // 75,000 per pulse
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 200000.0, kTiming, kDelay, 1},
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 199999.0, 0, kDelay, 24999875},
        {FG_TRIGGER_PULSEFORMGEN2_DELAY, 2, 250000.0, kTiming, kDelay, 24999875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with downscale " + std::to_string(c.downscale));
        ASSERT_EQ(applet.set(FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, static_cast<std::int32_t>(c.downscale), camera), 0);
        const double before = applet.getDouble(c.id, camera);
        applet.mark();
        EXPECT_EQ(applet.setDouble(c.id, c.value, camera), c.result);
        EXPECT_EQ(StartedApplet::peek(generatorRegister(1, 2, c.reg)), c.ticks);
        if (c.result == 0) {
            EXPECT_EQ(applet.getDouble(c.id, camera), c.value);
        } else {
            EXPECT_EQ(applet.lastError(), c.result);
            EXPECT_TRUE(applet.writes().empty());
            EXPECT_EQ(applet.getDouble(c.id, camera), before);
        }
    }
}

TEST_F(Kavra02Edge, AConfigurationWithAnUnreachableDelayLoadsAndKeepsTheEarlierDelay) {
    exporttest::TempFolder folder;
    const std::string file = folder.path("unreachable.zcf");
    AppletHost& host = applet.host();
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    // 8 Hz: a period of 125,000 us
    writeFile(file, withLine(readFile(file), 'A', "FG_TRIGGER_PULSEFORMGEN0_DELAY", "FG_TRIGGER_PULSEFORMGEN0_DELAY=200000;"));
    EXPECT_EQ(host.Fg_loadConfig(host.record(), file.c_str()), 0);
    EXPECT_EQ(applet.getDouble(FG_TRIGGER_PULSEFORMGEN0_DELAY, 0), 0.008);
    EXPECT_EQ(StartedApplet::peek(generatorRegister(0, 0, kDelay)), 1u);
    // The cache kept 0: the next save writes what is in force.
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    EXPECT_NE(readFile(file).find("[Port A]\r\n"), std::string::npos);
    const std::string saved = readFile(file);
    const std::string::size_type portA = saved.find("[Port A]"), portB = saved.find("[Port B]");
    EXPECT_NE(saved.substr(portA, portB - portA).find("FG_TRIGGER_PULSEFORMGEN0_DELAY=0.008;"), std::string::npos);
}

// ---- height and y offset without Bayer ------------------------------------------------------------------

// A fresh applet per case.
TEST(Kavra02Geometry, HeightAndYOffsetStayWithinTheVerticalBound) {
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
        StartedApplet fresh("Kavra02");
        ASSERT_TRUE(fresh.start(0));
        fresh.setAll(c.steps, 3);
        const std::int32_t before = fresh.get(c.id, 3);
        fresh.mark();
        EXPECT_EQ(fresh.set(c.id, c.refused, 3), kInvalid);
        EXPECT_TRUE(fresh.writes().empty());
        EXPECT_EQ(fresh.get(c.id, 3), before);
        EXPECT_EQ(fresh.set(c.id, c.accepted, 3), 0);
        EXPECT_EQ(fresh.get(c.id, 3), c.accepted);
        EXPECT_EQ(fresh.set(FG_YOFFSET, 0, 3), 0) << "y offset 0 always passes the range test";
        for (const std::string& write : fresh.writes()) EXPECT_EQ(write.find("Bayer"), std::string::npos) << write;
    }
}

TEST_F(Kavra02Edge, HeightAndYOffsetRefreshTheNodeMaxima) {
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
    simboard_failRegister("Device1_Process1_Buffer_0_YLength", SIM_OP_SET, -2075);
    EXPECT_EQ(applet.set(FG_HEIGHT, 3, 1), -2075);
    EXPECT_EQ(applet.get(FG_HEIGHT, 1), 1024);
    EXPECT_EQ(applet.integerMax(1, FG_YOFFSET), 64511);
    simboard_clearFaults();
    EXPECT_EQ(applet.set(FG_HEIGHT, 3, 1), 0);
    EXPECT_EQ(StartedApplet::peek("Device1_Process1_Buffer_0_YLength"), 3u);
}

// ---- lookup tables of 16,384 entries, 14 to 16 bits ------------------------------------------------------

std::string memory(std::uint32_t camera, char colour) {
    return "Device1_Process" + std::to_string(camera) + "_LookupTable_" + colour + "_LUTcontent";
}
std::vector<std::string> threeMemoryWrites(std::uint32_t camera) {
    std::vector<std::string> w;
    for (char c : {'R', 'G', 'B'}) w.push_back(memory(camera, c) + "[" + std::to_string(camera) + "] 0+16384");
    return w;
}
constexpr std::int32_t kColourIds[] = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE};
// The start-up curve: round(i x 65535 / 16383), never a tie.
std::uint32_t linearEntry(std::uint32_t i) { return (2 * i * 65535 + 16383) / (2 * 16383); }

class Kavra02Lut : public Kavra02Edge {
protected:
    std::uint32_t entry(std::int32_t colourId, std::uint32_t index, std::uint32_t camera = 0) {
        FieldValueRecord record{0xdeadbeefu, index};
        EXPECT_EQ(applet.getRaw(colourId, &record, camera, kTypeEntry), 0) << colourId << "[" << index << "]";
        return record.value;
    }
    std::vector<std::uint32_t> run(std::int32_t colourId, std::uint32_t first, std::uint32_t count, std::uint32_t camera = 0) {
        std::vector<std::uint32_t> values(count, 0xdeadbeefu);
        FieldArrayRecord record{2, first, count, values.data()};
        EXPECT_EQ(applet.getRaw(colourId, &record, camera, kTypeField), 0) << colourId;
        return values;
    }
    int setRun(std::int32_t colourId, std::int32_t type, std::uint32_t first, std::vector<std::uint32_t> values,
               std::uint32_t camera = 0) {
        FieldArrayRecord record{type, first, static_cast<std::uint32_t>(values.size()), values.data()};
        return applet.setRaw(colourId, &record, camera, kTypeField);
    }
    // "# Lut data file v1.1" with three sections of the given values.
    void writeLutFile(const std::string& path, const std::vector<std::uint32_t> (&sections)[3], std::uint32_t count) {
        const char* const names[] = {"[red]", "[green]", "[blue]"};
        std::string text = "# Lut data file v1.1\r\n";
        for (int c = 0; c < 3; ++c) {
            text += std::string("\r\n") + names[c] + "\r\n\r\nid=" + std::to_string(c) + ";\r\nnrOfElements=" +
                    std::to_string(count) + ";\r\nformat=0;\r\nnumber=0;\r\n";
            for (std::size_t i = 0; i < sections[c].size(); ++i) {
                text += std::to_string(i) + "," + std::to_string(sections[c][i]) + ";\r\n";
            }
        }
        writeFile(path, text);
    }
};

TEST_F(Kavra02Lut, ProcessingValuesShapeTheCurveOfAllThreeColours) {
    const struct {
        double offset, gain, gamma;
        std::int32_t invert;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    } cases[] = {
        {0.0, 1.0, 1.0, 0, {{0, 0}, {1, 4}, {4095, 16381}, {8192, 32770}, {16383, 65535}}},
        {0.0, 1.0, 1.0, 1, {{0, 65535}, {1, 65531}, {8192, 32765}, {16383, 0}}},
        {0.0, 2.0, 1.0, 0, {{8190, 65523}, {8191, 65531}, {8192, 65535}, {16383, 65535}}},
        {0.0, 1.0, 2.0, 0, {{1, 512}, {2, 724}, {16383, 65535}}},
        {-0.5, 1.0, 1.0, 0, {{0, 0}, {8191, 0}, {8192, 2}, {16383, 32768}}},
        {0.0, 16384.0, 1.0, 0, {{0, 0}, {1, 65535}, {16383, 65535}}},
        {0.0, 1.0, -1000.0, 0, {{0, 65535}, {1, 65535}, {16383, 65535}}},
        {0.0, 1.0, 1000.0, 0, {{0, 0}, {1, 64902}, {16383, 65535}}},
    };
    for (const auto& c : cases) {
        const std::string what = "offset " + std::to_string(c.offset) + " gain " + std::to_string(c.gain) + " gamma " +
                                 std::to_string(c.gamma) + " invert " + std::to_string(c.invert);
        SCOPED_TRACE(what);
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_OFFSET, c.offset, 1), 0);
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, c.gain, 1), 0);
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, c.gamma, 1), 0);
        applet.mark();
        ASSERT_EQ(applet.set(FG_PROCESSING_INVERT, c.invert, 1), 0);
        EXPECT_EQ(applet.writes(), threeMemoryWrites(1));
        for (const auto& e : c.entries) {
            for (std::int32_t id : kColourIds) EXPECT_EQ(entry(id, e.first, 1), e.second) << "entry " << e.first;
            for (char colour : {'R', 'G', 'B'}) {
                EXPECT_EQ(StartedApplet::peekMemory(memory(1, colour), e.first, 1)[0], e.second) << colour << e.first;
            }
        }
    }
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 16384.0, 1), 0);
    EXPECT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 16384.5, 1), kInvalid);
    EXPECT_EQ(applet.getDouble(FG_PROCESSING_GAIN, 1), 16384.0);
    EXPECT_EQ(entry(FG_LUT_VALUE_RED, 1, 0), 4u) << "camera 0 keeps its curve";
}

TEST_F(Kavra02Lut, AGainSetWhileTheTypeIsCustomWaitsForTheProcessingType) {
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 2), 0);  // no custom file: tables and memories stay
    applet.mark();
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 2.0, 2), 0);
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(entry(FG_LUT_VALUE_GREEN, 8192, 2), 32770u);
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 2), 0);
    EXPECT_EQ(applet.writes(), threeMemoryWrites(2));
    EXPECT_EQ(entry(FG_LUT_VALUE_GREEN, 8192, 2), 65535u);
}

TEST_F(Kavra02Lut, AFileOf4096EntriesReplacesTheStartOfEachTable) {
    exporttest::TempFolder folder;
    const std::string file = folder.path("short.lut");
    const std::vector<std::uint32_t> sections[3] = {std::vector<std::uint32_t>(4096, 11), std::vector<std::uint32_t>(4096, 22),
                                                    std::vector<std::uint32_t>(4096, 33)};
    writeLutFile(file, sections, 4096);
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file, 3), 0);
    applet.mark();
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 3), 0);
    EXPECT_EQ(applet.writes(), threeMemoryWrites(3));
    const char colours[] = {'R', 'G', 'B'};
    for (int c = 0; c < 3; ++c) {
        std::vector<std::uint32_t> expected(kEntries);
        for (std::uint32_t i = 0; i < kEntries; ++i) expected[i] = i < 4096 ? sections[c][0] : linearEntry(i);
        EXPECT_EQ(run(kColourIds[c], 0, kEntries, 3), expected) << colours[c];
        EXPECT_EQ(StartedApplet::peekMemory(memory(3, colours[c]), 0, kEntries),
                  std::vector<std::uint64_t>(expected.begin(), expected.end()))
            << colours[c];
    }

    // A section above the table is refused before anything is read.
    const std::string wide = folder.path("wide.lut");
    writeLutFile(wide, sections, 16385);
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 3), 0);
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, wide, 3), 0);
    applet.mark();
    EXPECT_EQ(applet.set(FG_LUT_TYPE, 0, 3), kFileError);
    EXPECT_EQ(applet.get(FG_LUT_TYPE, 3), 3);
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(entry(FG_LUT_VALUE_BLUE, 1, 3), 4u);
}

TEST_F(Kavra02Lut, SingleEntriesReachTheLastIndexAndTheLargestValue) {
    const struct {
        std::uint32_t value, index;
        int result;
    } cases[] = {
        {65535, 16383, 0}, {7, 16384, kInvalid}, {65536, 0, kInvalid}, {0xffffffffu, 1, kInvalid}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "@" + std::to_string(c.index));
        const std::uint32_t before = c.index < kEntries ? entry(FG_LUT_VALUE_RED, c.index, 2) : 0;
        applet.mark();
        const FieldValueRecord record{c.value, c.index};
        EXPECT_EQ(applet.setRaw(FG_LUT_VALUE_RED, &record, 2, kTypeEntry), c.result);
        if (c.result == 0) {
            EXPECT_EQ(applet.writes(), (std::vector<std::string>{memory(2, 'R') + "[2] #" + std::to_string(c.index) + "=" +
                                                                 std::to_string(c.value)}));
            ASSERT_EQ(applet.writeEntries().size(), 1u);
            EXPECT_EQ(applet.writeEntries()[0].valueType, kTypeEntry);
            EXPECT_EQ(entry(FG_LUT_VALUE_RED, c.index, 2), c.value);
            EXPECT_EQ(StartedApplet::peekMemory(memory(2, 'R'), c.index, 1)[0], c.value);
        } else {
            EXPECT_TRUE(applet.writes().empty());
            if (c.index < kEntries) EXPECT_EQ(entry(FG_LUT_VALUE_RED, c.index, 2), before);
        }
    }
    FieldValueRecord outside{0, 16384};
    EXPECT_EQ(applet.getRaw(FG_LUT_VALUE_RED, &outside, 2, kTypeEntry), kOutside);
    EXPECT_EQ(entry(FG_LUT_VALUE_GREEN, 16383, 2), 65535u) << "the start-up curve";
}

TEST_F(Kavra02Lut, RunsReachTheEndOfTheTable) {
    const std::vector<std::uint32_t> before = run(FG_LUT_VALUE_BLUE, 16000, 384);
    std::vector<std::uint32_t> lastTooLarge(384, 65535);
    lastTooLarge.back() = 65536;
    const struct {
        const char* what;
        std::int32_t type;
        std::uint32_t first;
        std::vector<std::uint32_t> values;
        int result;
    } refused[] = {
        {"one past the end", 2, 16000, std::vector<std::uint32_t>(385, 1), kInvalid},
        {"first index at the end", 2, 16384, {1}, kInvalid},
        {"double elements", 5, 16000, {1}, kOutside},
        {"the last value above 65535", 2, 16000, lastTooLarge, kInvalid},
    };
    for (const auto& r : refused) {
        applet.mark();
        EXPECT_EQ(setRun(FG_LUT_VALUE_BLUE, r.type, r.first, r.values), r.result) << r.what;
        EXPECT_TRUE(applet.writes().empty()) << r.what;
        EXPECT_EQ(run(FG_LUT_VALUE_BLUE, 16000, 384), before) << r.what;
    }
    applet.mark();
    ASSERT_EQ(setRun(FG_LUT_VALUE_BLUE, 2, 16000, std::vector<std::uint32_t>(384, 65535)), 0);
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{memory(0, 'B') + "[0] 16000+384"}));
    EXPECT_EQ(run(FG_LUT_VALUE_BLUE, 16000, 384), std::vector<std::uint32_t>(384, 65535));
    EXPECT_EQ(StartedApplet::peekMemory(memory(0, 'B'), 16383, 1)[0], 65535u);
    FieldArrayRecord outside{2, 16000, 385, nullptr};
    std::vector<std::uint32_t> values(385);
    outside.values = values.data();
    EXPECT_EQ(applet.getRaw(FG_LUT_VALUE_BLUE, &outside, 0, kTypeField), kOutside);
}

// ---- tree nodes that the GenApi document does not show ------------------------------------------------

TEST_F(Kavra02Edge, TreeNodesOfTheTablesAndThe8nsIncrements) {
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        for (std::int32_t id : kColourIds) {
            ParameterInfoNode* table = applet.node(port, id);
            ASSERT_NE(table, nullptr) << id;
            EXPECT_EQ(table->kind, 7) << id;
            EXPECT_EQ(table->u.integerArray.elementCount, 16384) << id;
            EXPECT_EQ(table->u.integerArray.min, 0) << id;
            EXPECT_EQ(table->u.integerArray.max, 65535) << id;
        }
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
            EXPECT_EQ(node->u.real.max, 3.9990234375) << id;
            EXPECT_EQ(node->u.real.inc, 0.0009765625) << id;
        }
    }
}

// ---- the simulator's 8 ns clock ---------------------------------------------------------------------------

TEST_F(Kavra02Edge, SimulatorFiguresOfThe8nsClock) {
    const std::string active = "Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number";
    const std::string divisor = "Device1_Process0_CameraSimulator_PixelFrequency_RepeatPat_Divisor";
    // Frame-rate mode after start-up, then line-rate mode: the full rate, 8 pixels per 8 ns.
    EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 1), 0);
    EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 1024), 0);
    EXPECT_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_LINERATE), 8 / 8e-9 / 1032);  // R / (W + 8)

    // Pixel-frequency mode: N = f x 2, read back as N x 8 / 2000 / 8e-9 / 1e6.
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 0), 0);
    const struct {
        double mhz;
        int result;
        std::uint64_t n, divisor;
        double readBack;
    } cases[] = {
        {40.0, 0, 80, 25, 40.0},
        {1000.0, 0, 2000, 1, 999.9999999999999},
        {0.2, kInvalid, 2000, 1, 999.9999999999999},  // N 0
        {1000.5, kInvalid, 2000, 1, 999.9999999999999},  // N 2001
        {4000.0, kInvalid, 2000, 1, 999.9999999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, c.mhz), c.result);
        EXPECT_EQ(StartedApplet::peek(active), c.n);
        EXPECT_EQ(StartedApplet::peek(divisor), c.divisor);
        EXPECT_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), c.readBack);
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_ACTIVE), static_cast<std::int32_t>(c.n));
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_PASSIVE), static_cast<std::int32_t>(2000 - c.n));
    }
}

}  // namespace
