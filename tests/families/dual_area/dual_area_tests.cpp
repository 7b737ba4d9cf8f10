// A two-camera area design from outside, through its exports on the
// simulated board: its registry and events, Info, the start of its applet
// object, its register resolution, the frame buffer over two DRAM banks, the
// 12-pixel camera simulator and the lookup-table type of the design without
// a LUT enable. Compiled once, run once per design of the family (familyDesign()
// names it, BRIX_DUAL_AREA_EVENTS its event table, BRIX_FAMILY_DESIGN_ICON its
// icon); what differs between the Bayer, RGB and gray designs is in kDesigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "error_codes.h"
#include "family_design.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "simboard.h"
#include "simulator_limits.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;

// What sets the family's designs apart.
struct DualDesign {
    const char* name;
    int parameterCount;
    int registerCount;
    bool lutEnable;         // FG_LUT_ENABLE and its register
    bool twoBanks;          // frame buffer over DRAM_A_0 and DRAM_A_1, simulator of 12 pixels a clock
    int info848;
    int info4704;
    std::int32_t pixelFormat;  // FG_PIXELFORMAT after construction
    std::int32_t format;       // FG_FORMAT after construction
    const char* formatName;    // a symbolic constant of its output formats, and its value
    std::int32_t formatValue;
    const char* pixelFormatName;  // one of its pixel formats; the others' are unknown to Info
    std::int32_t pixelFormatValue;
    const char* lastParameter;
    // Registers that start-up looks up at these positions of its list, where
    // the test names some besides the first and the last.
    struct Lookup {
        std::size_t at;
        const char* name;
    } lookupsAt[3];
};

constexpr DualDesign kDesigns[] = {
    {.name = "Kavra06", .parameterCount = 161, .registerCount = 265, .lutEnable = false, .twoBanks = true,
     .info848 = 0, .info4704 = 10, .pixelFormat = 785, .format = 2, .formatName = "FG_COL48", .formatValue = 6,
     .pixelFormatName = "BayerRG10", .pixelFormatValue = 802, .lastParameter = "FG_TRIGGER_OUTPUT_EVENT_SELECT",
     .lookupsAt = {{31, "Device1_Process1_Buffer_0_SensorWidth"},
                   {55, "Device1_Process2_Trigger_TriggerCam1_Synchronize_SlaveMode_Select"},
                   {63, "Device1_Process0_AppletProperties_AppletUid"}}},
    {.name = "Kavra07", .parameterCount = 162, .registerCount = 261, .lutEnable = true, .twoBanks = false,
     .info848 = 1, .info4704 = 10, .pixelFormat = 1025, .format = 2, .formatName = "FG_COL48", .formatValue = 6,
     .pixelFormatName = "RGB8", .pixelFormatValue = 1025, .lastParameter = "FG_TRIGGER_OUTPUT_EVENT_SELECT",
     .lookupsAt = {}},
    {.name = "Kavra08", .parameterCount = 157, .registerCount = 253, .lutEnable = true, .twoBanks = true,
     .info848 = 0, .info4704 = 9, .pixelFormat = 257, .format = 3, .formatName = "FG_GRAY16", .formatValue = 1,
     .pixelFormatName = "Mono8", .pixelFormatValue = 257, .lastParameter = "FG_TRIGGER_OUTPUT_EVENT_SELECT",
     .lookupsAt = {}},
};

const DualDesign& design() {
    return brix::test::expectationsFor(kDesigns, familyDesign());
}

std::string process(std::uint32_t camera, const std::string& rest) {
    return "Device1_Process" + std::to_string(camera) + "_" + rest;
}

class DualArea : public ::testing::Test {
protected:
    void TearDown() override { simboard_clearFaults(); }
    std::vector<std::string> warnings() {
        std::vector<std::string> texts;
        for (const LogLine& line : applet.installed().lines(4)) texts.push_back(line.message);
        return texts;
    }
    StartedApplet applet{design().name};
    AppletHost& host() { return applet.host(); }
    Fg_Struct* fg() { return applet.record(); }
};

// ---- registry and events ---------------------------------------------------------------------

TEST_F(DualArea, RegistryListsTheDesignsParametersByIndexAndName) {
    ASSERT_TRUE(applet.start(1));
    const int count = design().parameterCount;
    EXPECT_EQ(host().Fg_getNrOfParameter(fg()), count);
    EXPECT_STREQ(host().Fg_getParameterName(fg(), 0), "FG_TIMEOUT");
    EXPECT_STREQ(host().Fg_getParameterName(fg(), count - 1), design().lastParameter);
    EXPECT_EQ(host().Fg_getParameterName(fg(), count), nullptr);
    EXPECT_EQ(host().Fg_getParameterId(fg(), 49), FG_WIDTH);
    // The LUT enable: registered at index 76 where the design has one.
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_LUT_ENABLE"), design().lutEnable ? 12030 : kInvalidParameter);
    EXPECT_STREQ(host().Fg_getParameterName(fg(), 76), design().lutEnable ? "FG_LUT_ENABLE" : "FG_LUT_TYPE");
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_PARAM_DESCR"), kInvalidParameter);
    std::int32_t enable = 0;
    EXPECT_EQ(applet.getRaw(FG_LUT_ENABLE, &enable, 1, 2), design().lutEnable ? 0 : kInvalidParameter);
}

TEST_F(DualArea, DmaIndicesBeyondTheTwoCamerasAreRefused) {
    ASSERT_TRUE(applet.start(1));
    for (std::uint32_t dma : {2u, 3u, 0xFFFFFFFFu}) {
        std::int32_t value = 0;
        EXPECT_EQ(applet.getRaw(FG_WIDTH, &value, dma, 2), kInvalidParameter) << dma;
        value = 1024;
        EXPECT_EQ(applet.setRaw(FG_WIDTH, &value, dma, 2), kInvalidParameter) << dma;
    }
    EXPECT_EQ(applet.get(FG_WIDTH, 1), 1024);
}

// The switch is on for yes, true, on and 1 in any case, and for nothing else:
// the value is not trimmed.
TEST_F(DualArea, DirectRegisterAccessFollowsTheSwitchesTruthTable) {
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"TRUE", true}, {"On", true},  {"1", true},
        {" yes", false}, {"y", false},  {"2", false}, {"", false},
    };
    for (const auto& [text, on] : cases) {
        ScopedEnvironment dra("BRIX_ENABLE_DRA", text);
        StartedApplet board{design().name};
        ASSERT_TRUE(board.start(1)) << text;
        const int count = board.host().Fg_getNrOfParameter(board.record());
        if (on) {
            EXPECT_GT(count, design().parameterCount + design().registerCount) << "'" << text << "'";
            const char* first = board.host().Fg_getParameterName(board.record(), design().parameterCount);
            ASSERT_NE(first, nullptr) << text;
            EXPECT_STREQ(first, "DRA_Device1_Process0_Buffer_0_SensorWidth");
            EXPECT_GT(board.host().Fg_getParameterIdByName(board.record(), first), 1000000);
        } else {
            EXPECT_EQ(count, design().parameterCount) << "'" << text << "'";
        }
    }
}

// Every row of the design's event table: the SDK name has the mask of its
// design event, and that mask is named by the SDK name.
TEST_F(DualArea, EverySdkEventHasTheMaskOfItsDesignEvent) {
    ASSERT_TRUE(applet.start(1));
    struct Row {
        const char* sdk;
        const char* internal;
        int camera;
    };
    const Row rows[] = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName, camera},
#include BRIX_DUAL_AREA_EVENTS
    };
    ASSERT_EQ(std::size(rows), 64u);
    for (const Row& row : rows) {
        const std::uint64_t mask = host().Fg_getEventMask(fg(), row.sdk);
        EXPECT_NE(mask, 0u) << row.sdk;
        EXPECT_EQ(host().Fg_getEventMask(fg(), row.internal), mask) << row.sdk;
        const char* name = host().Fg_getEventName(fg(), mask);
        ASSERT_NE(name, nullptr) << row.sdk;
        EXPECT_STREQ(name, row.sdk);
    }
    EXPECT_EQ(host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM2"), 0u);
    EXPECT_NE(host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM0"), host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM1"));
}

// ---- Info -------------------------------------------------------------------------------------

TEST_F(DualArea, InfoAnswersForTwoCameras) {
    AppletHost& h = host();
    EXPECT_EQ(h.Info(4608, 0, 0, nullptr, nullptr), 2);
    EXPECT_EQ(h.Info(4608, 7, 3, nullptr, nullptr), 2);
    EXPECT_EQ(h.Info(4609, 0, 0, nullptr, nullptr), kNotAvailable);
    for (std::int32_t id : {1792, 1872, 1888}) EXPECT_EQ(h.Info(id, 0, 0, nullptr, nullptr), 2) << id;
    EXPECT_EQ(h.Info(4704, 1, 0, nullptr, nullptr), design().info4704);
    EXPECT_EQ(h.Info(4704, 0, 0, nullptr, nullptr), design().info4704);
    EXPECT_EQ(h.Info(4704, 2, 0, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(848, 0, 0, nullptr, nullptr), design().info848);
    EXPECT_EQ(h.Info(4704, static_cast<std::uint32_t>(-1), 0, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(4656, 1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(h.Info(4656, 1, 5, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(4624, 2, 0, nullptr, nullptr), kInvalidParameter);

    const char* text = nullptr;
    ASSERT_EQ(h.Info(4176, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, design().name);
    ASSERT_EQ(h.Info(4128, 0, 0, nullptr, &text), 0);
    EXPECT_NE(std::strstr(text, "type=dual,sensortype=area"), nullptr) << text;
    EXPECT_NE(std::strstr(text, "lag=2"), nullptr) << text;
    std::int32_t size = 0;
    const char* icon = nullptr;
    ASSERT_EQ(h.Info(1041, 3, 7, &size, &icon), 0);
    EXPECT_EQ(size, static_cast<std::int32_t>(std::filesystem::file_size(familyValue("BRIX_FAMILY_DESIGN_ICON"))));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::memcmp(icon, "\x89PNG", 4), 0);
}

TEST_F(DualArea, SymbolicConstantsAreTheDesignsAndExact) {
    AppletHost& h = host();
    auto constant = [&](const char* name) {
        std::int32_t* value = reinterpret_cast<std::int32_t*>(const_cast<char*>(name));
        return h.Info(4352, 0, 0, value, nullptr);
    };
    EXPECT_EQ(constant(design().formatName), design().formatValue);
    std::string lower = design().formatName;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(constant(lower.c_str()), kInvalidParameter);
    EXPECT_EQ(constant(design().pixelFormatName), design().pixelFormatValue);
    EXPECT_EQ(constant("CAM_B_NOT_PULSEGEN3"), 67);
    EXPECT_EQ(constant("CAM_C_PULSEGEN0"), kInvalidParameter);  // a two-camera board has no camera C
    EXPECT_EQ(constant("ATM_SYNCHRONIZED"), 3);
    for (const DualDesign& other : kDesigns) {
        if (std::strcmp(other.pixelFormatName, design().pixelFormatName) != 0) {
            EXPECT_EQ(constant(other.pixelFormatName), kInvalidParameter) << other.pixelFormatName;
        }
    }
    EXPECT_EQ(h.Info(4352, 0, 0, nullptr, nullptr), kInvalidParameter);
}

// ---- the applet object and register resolution --------------------------------------------

TEST_F(DualArea, BothCamerasStartWithTheConstructorsValues) {
    ASSERT_TRUE(applet.start(1));
    for (std::uint32_t camera : {0u, 1u}) {
        EXPECT_EQ(applet.get(FG_TIMEOUT, camera), 1000000);
        EXPECT_EQ(applet.get(FG_PIXELFORMAT, camera), design().pixelFormat);
        EXPECT_EQ(applet.get(FG_WIDTH, camera), 1024);
        EXPECT_EQ(applet.get(FG_FORMAT, camera), design().format);
        EXPECT_EQ(applet.get(FG_LUT_TYPE, camera), 3);
        EXPECT_NEAR(applet.getDouble(FG_TRIGGER_FRAMESPERSECOND, camera), 8.0, 1e-9);
        EXPECT_EQ(applet.get(FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, camera), 2047);
    }
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
}

TEST_F(DualArea, AfterTheStartupDefaultsTheBoardOutputsStartAtTheirRouting) {
    ASSERT_TRUE(applet.start(0));
    const std::int32_t start[] = {60, 61, 5, 5, 64, 65, 5, 5, 60, 64};  // NOT_PULSEGEN0/1 of camera 1, written last
    for (std::uint32_t camera : {0u, 1u}) {
        for (int k = 0; k < 8; ++k) EXPECT_EQ(applet.get(FG_TRIGGEROUT_SELECT_GPO_0 + k, camera), start[k]) << k;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(applet.get(FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, camera), start[8 + k]) << k;
        }
    }
    EXPECT_EQ(StartedApplet::peek("Device1_Process2_Trigger_TriggerOutput_SelectOutput_Select1_Select_Select_Value"), 1u);
}

TEST_F(DualArea, AFullImageLogsNoRegisterLine) {
    ASSERT_TRUE(applet.start(0));
    for (const std::string& line : warnings()) {
        EXPECT_EQ(line.find("cannot retrieve QX id"), std::string::npos) << line;
    }
}

// Only camera 1 follows another camera: an image without its slave-mode
// select logs that one name and starts.
TEST_F(DualArea, AnImageWithoutTheSlaveModeSelectLogsExactlyThatLineAndStarts) {
    const std::string missing = "Device1_Process2_Trigger_TriggerCam1_Synchronize_SlaveMode_Select";
    simboard_failLookup(missing.c_str(), 0);
    ASSERT_TRUE(applet.start(0));
    std::vector<std::string> logged;
    for (const std::string& line : warnings()) {
        if (line.find("cannot retrieve QX id") != std::string::npos) logged.push_back(line);
    }
    EXPECT_EQ(logged, std::vector<std::string>{"cannot retrieve QX id for QX parameter: '" + missing + "'"});
    EXPECT_EQ(applet.get(FG_WIDTH, 1), 1024);
    simboard_clearLookupFault(missing.c_str());
}

// An inner handle that knows none of the names: one line each, and the stop
// of camera 0's trigger generators, whose registers did not resolve, fails
// the start-up with that write's code, leaving nothing open.
TEST_F(DualArea, AnInnerHandleThatKnowsNoRegisterFailsAtTheTriggerGeneratorsStop) {
    std::vector<std::string> names;
    ASSERT_NO_FATAL_FAILURE(
        startupLookups(design().name, static_cast<std::size_t>(design().registerCount), names));
    for (const std::string& name : names) simboard_failLookup(name.c_str(), 0);
    simboard_journalClear();
    int error = 0;
    EXPECT_FALSE(host().start(kBoard, 1, &error));
    EXPECT_EQ(error, kInvalidParameter);
    std::size_t logged = 0;
    for (const std::string& line : warnings()) {
        if (line.find("cannot retrieve QX id") != std::string::npos) ++logged;
    }
    EXPECT_EQ(logged, names.size());
    const std::vector<JournalEntry> writes = registerWrites(0);
    ASSERT_EQ(writes.size(), 1u);  // the first write of the stop, refused
    EXPECT_EQ(writes[0].result, kInvalidParameter);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
}

TEST_F(DualArea, StartupResolvesTheRegisterListInOrder) {
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    const std::vector<std::string> lookups = applet.lookups();
    ASSERT_GE(static_cast<int>(lookups.size()), design().registerCount);
    EXPECT_EQ(lookups[0], "Device1_Process0_Buffer_0_SensorWidth");
    EXPECT_EQ(lookups[design().registerCount - 1], "Device1_Process2_Trigger_TriggerCam1_OutputEvent_Select_Select");
    for (const DualDesign::Lookup& lookup : design().lookupsAt) {
        if (lookup.name == nullptr) continue;
        EXPECT_EQ(lookups[lookup.at], lookup.name) << lookup.at;
    }
}

// ---- frame buffer and camera simulator -------------------------------------------------------

TEST_F(DualArea, FillLevelIsTheFullestBankAndAnOverflowIsFull) {
    ASSERT_TRUE(applet.start(1));
    const std::string a0 = design().twoBanks ? "Buffer_0_DRAM_DRAM_A_0_FillLevel" : "Buffer_0_DRAM_FillLevel";
    const std::string a1 = "Buffer_0_DRAM_DRAM_A_1_FillLevel";
    StartedApplet::presetInt(process(1, "Overflow_OverflowOccurred"), 1);
    StartedApplet::presetInt(process(1, a0), 30);
    EXPECT_EQ(applet.get(FG_FILLLEVEL, 1), 100);
    StartedApplet::presetInt(process(1, "Overflow_OverflowOccurred"), 2);  // only 1 means an overflow
    EXPECT_EQ(applet.get(FG_FILLLEVEL, 1), 30);
    StartedApplet::presetInt(process(1, "Overflow_OverflowOccurred"), 0);
    if (!design().twoBanks) return;
    const std::pair<std::uint64_t, std::uint64_t> banks[] = {{30, 45}, {45, 30}, {0, 7}, {12, 12}};
    for (const auto& [first, second] : banks) {
        StartedApplet::presetInt(process(1, a0), first);
        StartedApplet::presetInt(process(1, a1), second);
        EXPECT_EQ(applet.get(FG_FILLLEVEL, 1), static_cast<std::int32_t>(std::max(first, second)));
        EXPECT_EQ(applet.get(FG_FILLLEVEL, 0), 0);  // the other camera's banks
    }
}

// The buffer's two banks double what fits beside the sensor height under a
// vertical mirror: 2^19 words of 64 bits a bank, 8-bit pixels (three
// components in the RGB design), divided by 64 + 1024 - 1.
TEST_F(DualArea, MirroredSensorWidthFollowsTheBuffersBanks) {
    ASSERT_TRUE(applet.start(1));
    ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 2, 1), 0);
    const std::uint64_t banks = design().twoBanks ? 2 : 1;
    const std::uint64_t components = design().pixelFormat == 1025 ? 3 : 1;
    const std::uint64_t capacity = (std::uint64_t{1} << 19) * 64 * banks / (8 * components) / (64 + 1024 - 1);
    EXPECT_EQ(applet.integerMax(1, FG_SENSORHEIGHT), static_cast<std::int32_t>(capacity));
    EXPECT_EQ(applet.integerMax(0, FG_SENSORHEIGHT), 65535);  // the other camera is not mirrored
}

class DualAreaSimulator : public DualArea {
protected:
    void SetUp() override {
        if (!design().twoBanks) GTEST_SKIP() << "a simulator of 8 pixels a clock (the shared simulator suite)";
        ASSERT_TRUE(applet.start(1));
        ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 0, 1), 0);  // pixel frequency
    }
    std::string sim(const std::string& rest) const { return process(1, "CameraSimulator_" + rest); }
};

// 12 pixels a clock of 8 ns: N = f x 4 / 3 active clocks in 2000, half up;
// what runs is N x 12 / 2000 / 8 ns, in steps of 0.75 MHz.
TEST_F(DualAreaSimulator, PixelFrequencyProgramsTwelvePixelClocks) {
    const struct {
        double mhz;
        std::uint64_t active, divisor;
        double readBack;
    } cases[] = {
        {100.0, 133, 15, 99.75}, {0.375, 1, 2000, 0.75}, {750.0, 1000, 2, 750.0}, {1500.0, 2000, 1, 1500.0},
    };
    for (const auto& c : cases) {
        applet.mark();
        ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, c.mhz, 1), 0) << c.mhz;
        const std::vector<std::string> expected = {
            sim("PixelFrequency_ActivePixel_Number") + "[1]=" + std::to_string(c.active),
            sim("PixelFrequency_RepeatPat_Divisor") + "[1]=" + std::to_string(c.divisor),
            sim("PixelFrequency_SequenceLength_ImageWidth") + "[1]=2000",
        };
        EXPECT_EQ(applet.writes(), expected) << c.mhz;
        EXPECT_DOUBLE_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 1), c.readBack) << c.mhz;
    }
}

// No active clock (below 0.375 MHz) and more than the pattern's 2000 (above
// the 1500 MHz the simulator runs at most) are refused, as are values outside
// 0 .. 4000 MHz: nothing written, the frequency in force stays.
TEST_F(DualAreaSimulator, PixelFrequenciesWithoutAWholePatternAreRefused) {
    ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 100.0, 1), 0);
    for (double mhz : {0.0, 0.374, 1500.4, 1501.0, 4000.0, -0.001, 4000.001}) {
        applet.mark();
        EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, mhz, 1), kInvalidValue) << mhz;
        EXPECT_TRUE(applet.writes().empty()) << mhz;
        EXPECT_DOUBLE_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 1), 99.75) << mhz;
    }
}

// Width and line gap go up to multiples of 12; the image-width register gets
// (W + G) / 12, the line-gap register W / 12; W + G above 131088 is refused.
TEST_F(DualAreaSimulator, WidthAndLineGapGoUpToMultiplesOfTwelve) {
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_LINE_GAP, 5, 1), 0);
    applet.mark();
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 1000, 1), 0);
    const std::vector<std::string> written = applet.writes();
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0], sim("Size_ImageWidth") + "[1]=85");
    EXPECT_EQ(written[1], sim("LineGap_Number") + "[1]=84");
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_WIDTH, 1), 1008);
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_LINE_GAP, 1), 12);

    applet.mark();
    EXPECT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 131088, 1), kInvalidValue);  // 131088 + 12
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_WIDTH, 1), 1008);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_LINE_GAP, 1, 1), 0);  // one pixel is a whole clock of 12
    EXPECT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 131088, 1), kInvalidValue);
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_WIDTH, 1), 1008);

    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_LINE_GAP, 0, 1), 0);
    applet.mark();
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, 131088, 1), 0);  // 10924 clocks
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{sim("Size_ImageWidth") + "[1]=10924",
                                                         sim("LineGap_Number") + "[1]=10924"}));
}

// The rates stop at R / (W + 8) as in every design, 12 pixels a clock or
// not: at width 1032 a line rate of 1442307.69 Hz is taken, a bit more is
// refused, and the maxima of the line-rate and frame-rate modes follow.
TEST_F(DualAreaSimulator, RatesAndTheirMaximaCountTheWidthPlusEight) {
    expectSimulatorRateLimits(applet, 1, 1032);
}

// ---- lookup-table type without a LUT enable --------------------------------------------------

class DualAreaLutType : public DualArea {
protected:
    void SetUp() override {
        if (design().lutEnable) GTEST_SKIP() << "a design with a LUT enable (the shared lut suite)";
        ASSERT_TRUE(applet.start(1));
    }
    void expectAccess(std::uint32_t camera, std::int32_t file, std::int32_t processing) {
        EXPECT_EQ(applet.nodeAccess(static_cast<int>(camera), FG_LUT_CUSTOM_FILE), file);
        for (std::int32_t id : {FG_PROCESSING_GAIN, FG_PROCESSING_GAMMA, FG_PROCESSING_OFFSET, FG_PROCESSING_INVERT}) {
            EXPECT_EQ(applet.nodeAccess(static_cast<int>(camera), id), processing) << id;
        }
    }
    std::vector<std::string> tableWrites(std::uint32_t camera) const {
        std::vector<std::string> w;
        for (const char* colour : {"R", "G", "B"}) {
            w.push_back(process(camera, std::string("LookupTable_") + colour + "_LUTcontent") + "[" +
                        std::to_string(camera) + "] 0+16384");
        }
        return w;
    }
};

TEST_F(DualAreaLutType, TypeSwitchesTheTableSourceAndTheNodeAccess) {
    const std::int32_t otherFile = applet.nodeAccess(0, FG_LUT_CUSTOM_FILE);
    const std::int32_t otherGain = applet.nodeAccess(0, FG_PROCESSING_GAIN);
    // Processing: the three tables computed and written, the processing values usable.
    applet.mark();
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 1), 0);
    EXPECT_EQ(applet.writes(), tableWrites(1));
    expectAccess(1, 1, 7);
    // Custom without a file: nothing written, the file usable, the processing values not.
    applet.mark();
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 1), 0);
    EXPECT_TRUE(applet.writes().empty());
    expectAccess(1, 7, 1);
    // the other camera keeps its own
    EXPECT_EQ(applet.nodeAccess(0, FG_LUT_CUSTOM_FILE), otherFile);
    EXPECT_EQ(applet.nodeAccess(0, FG_PROCESSING_GAIN), otherGain);
    EXPECT_EQ(applet.get(FG_LUT_TYPE, 1), 0);
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 1), 0);
    expectAccess(1, 1, 7);
    // Neither 0 nor 3.
    for (std::int32_t type : {1, 2, -1}) {
        applet.mark();
        EXPECT_EQ(applet.set(FG_LUT_TYPE, type, 1), kInvalidValue) << type;
        EXPECT_TRUE(applet.writes().empty());
        EXPECT_EQ(applet.get(FG_LUT_TYPE, 1), 3);
    }
    // A gain while the type is processing rebuilds the tables at once.
    applet.mark();
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 2.0, 1), 0);
    EXPECT_EQ(applet.writes(), tableWrites(1));
}

TEST_F(DualAreaLutType, CustomTypeWithAMissingFileKeepsTheTypeAndTheAccess) {
    const std::string file = (std::filesystem::temp_directory_path() / "brix-dual-no-such-file.lut").string();
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file, 1), 0);  // only kept while the type is processing
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 1), 0);
    applet.mark();
    EXPECT_EQ(applet.set(FG_LUT_TYPE, 0, 1), kFileOpen);
    EXPECT_EQ(applet.lastError(), kFileOpen);
    EXPECT_EQ(applet.get(FG_LUT_TYPE, 1), 3);
    EXPECT_TRUE(applet.writes().empty());
    expectAccess(1, 1, 7);
}

}  // namespace
