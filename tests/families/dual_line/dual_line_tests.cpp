// The two-camera line designs from outside, through their exports on the
// simulated board: their registry, the start values of the applet object,
// the register resolution, the events, the board's signal mapping, Info, the
// simulator's rate and the per-camera output formats. One program for the
// family: every test runs over each of its designs (kDesigns holds where
// they differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "error_codes.h"
#include "event_masks.h"
#include "family_design.h"
#include "file_support.h"
#include "line_parameters.h"
#include "qdlrt.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "signal_mapping_cases.h"
#include "simboard.h"
#include "simulator_limits.h"
#include "started_applet.h"

namespace {

namespace fs = std::filesystem;
using namespace brix::test;
using namespace brix::wrapper::sdk;


// What sets the family's designs apart.
struct DualLineDesign {
    // The key of the row: design() matches it against the test parameter, and the Info test
    // expects the applet to report this same name.
    const char* name;
    // Count with none of the optional entries switched on. The last own index is this minus one,
    // so 164 on Kavra09 and 159 on Kavra10, and switched-on extras are expected from index
    // parameterCount onwards.
    int parameterCount;
    // Length of the start-up lookup list. The slots near its end are counted back from here, so a
    // register added in the middle shifts them along with this number.
    int registerCount;
    int debouncePrescaler;    // its slot in the register list, between the cameras' debounce times
    const char* lutValue;     // the parameter at index 81
    std::int32_t lutValueId;
    // Doubles as the mark of the colour design: the tests below compare it with 1025 to decide
    // which names, slots and texts to expect.
    std::int32_t pixelFormat; // FG_PIXELFORMAT after construction
    std::int32_t format;      // FG_FORMAT after construction
    std::int32_t format10;    // its output format of 10 bits a component (input 1)
    // Taken from the other row, so the refusal test uses a code that is valid elsewhere in the
    // family: 3 is what Kavra10 starts with, 2 what Kavra09 starts with.
    std::int32_t foreignFormat;  // an output format of the other design
    const char* ownPixelFormatName;
    const char* foreignPixelFormatName;
    // Expected alike for ports 0 and 1; port 2 must be refused.
    int perPort;              // Info 4704
    // Compared with EXPECT_EQ, without tolerance, so the literal has to be the very double the
    // applet computes. Rounding 999.9999999999999 up to 1000.0 would fail the test.
    double pixelFrequencyMax; // MHz, the simulator's rate
};

// The rows are filled by position, and many neighbouring members are integers, so a member added
// or moved in the struct must be followed in both rows; a swap of two integers would still
// compile.
constexpr DualLineDesign kDesigns[] = {
    {"Kavra09", 165, 208, 111, "FG_LUT_IMPLEMENTATION_TYPE", 300006, 1025, 2, 5, 3, "RGB8", "Mono8", 10,
     999.9999999999999},
    {"Kavra10", 160, 200, 103, "FG_LUT_VALUE", 300001, 257, 3, 21, 2, "Mono8", "RGB8", 9, 1500.0},
};

// Gives the expectations for a design name. The names come from familyDesigns(), so a design added
// there needs a row in kDesigns as well.
const DualLineDesign& design(const std::string& name) {
    return brix::test::expectationsFor(kDesigns, name);
}

// A design of the family, installed and not yet started.
class DualLine : public ::testing::TestWithParam<std::string> {
protected:
    const DualLineDesign& d() const { return design(GetParam()); }
    // Built anew for each test, because gtest constructs the fixture per test. Starting is left to
    // the test body: lookup faults, register presets and the configuration file have to be in
    // place before start(), and the tests choose between start(0) and start(1).
    StartedApplet applet{GetParam()};
    AppletHost& host() { return applet.host(); }
    // The record that the exports take as their first argument. The tests here use it after a
    // successful start().
    Fg_Struct* fg() { return applet.record(); }
    // Copies just the message texts, in log order, and asks the installation afresh on each call.
    // A test can therefore compare the size before and after a step to see which lines that step
    // added.
    std::vector<std::string> logged() {
        std::vector<std::string> messages;
        for (const LogLine& line : applet.installed().lines(4)) messages.push_back(line.message);
        return messages;
    }
    // Faults are set through a free function of the simulated board, not through the applet, so
    // they are not tied to the fixture's lifetime. Clearing them here keeps a failing lookup out
    // of the next test, and gtest runs TearDown even after a failed ASSERT.
    void TearDown() override { simboard_clearFaults(); }
};

// Name getters may answer null, as they do past the last index. Building a std::string from null
// is undefined, so null becomes a visible word and a wrong answer shows up as an ordinary
// mismatch.
std::string text(const char* s) { return s != nullptr ? s : "<none>"; }

// ---- registry ------------------------------------------------------------------------------

TEST_P(DualLine, RegistryListsTheDesignsParametersByIndexAndName) {
    // Passing 1 starts without writing the defaults to the registers, passing 0 writes them; the
    // last test of this file checks both.
    ASSERT_TRUE(applet.start(1));
    const int count = d().parameterCount;
    EXPECT_EQ(host().Fg_getNrOfParameter(fg()), count);
    const std::pair<int, const char*> byIndex[] = {
        {0, "FG_TIMEOUT"}, {49, "FG_WIDTH"}, {81, d().lutValue}, {count - 1, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"}};
    for (const auto& [index, name] : byIndex) EXPECT_EQ(text(host().Fg_getParameterName(fg(), index)), name) << index;
    EXPECT_EQ(host().Fg_getParameterId(fg(), 49), FG_WIDTH);
    // Pins the number itself. The line above compares the applet with the same header constant, so
    // it would not notice if the constant changed.
    EXPECT_EQ(FG_WIDTH, 100);
    EXPECT_EQ(host().Fg_getParameterId(fg(), 81), d().lutValueId);
    // The count is the first index past the end. The name getter signals this with null plus the
    // last error, while the identifier getter returns the error code in place of an identifier.
    EXPECT_EQ(host().Fg_getParameterName(fg(), count), nullptr);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_EQ(host().Fg_getParameterId(fg(), count), kInvalidParameter);
    // Kavra09 has the white balance factors and no FG_LUT_VALUE, Kavra10 the reverse, so each
    // lookup by name succeeds on one design and fails on the other.
    const bool rgb = d().pixelFormat == 1025;
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_SCALINGFACTOR_RED"), rgb ? 13000 : kInvalidParameter);
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_LUT_VALUE"), rgb ? kInvalidParameter : 300001);
    // The two cameras are DMA 0 and 1; no index reaches the trigger process.
    for (std::uint32_t dma : {2u, 0xFFFFFFFFu}) {
        std::int32_t value = 0;
        // Index 2 is the number the trigger registers carry in their names (Device1_Process2), and
        // 0xFFFFFFFF is -1 made unsigned. A bounds check done on a signed value would let the
        // second one through.
        EXPECT_EQ(applet.getRaw(FG_TIMEOUT, &value, dma, 2), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(FG_TRIGGEROUT_GPO_0_SOURCE, &value, dma, 2), kInvalidParameter) << dma;
    }
    EXPECT_EQ(applet.get(FG_NR_OF_PROCESSES, 1), 2);
}

TEST_P(DualLine, DirectRegisterAccessIsOnForTheFourWordsInAnyCaseOnly) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"TrUe", true}, {"1", true}, {"ON", true}, {"yes ", false}, {"2", false}, {"", false}};
    // Every case sets the variable first and then starts an applet of its own, since the switch
    // has to be there at start-up. Of the refused values, "yes " shows that a trailing blank is
    // not trimmed and "2" that not just any non-zero number counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("BRIX_ENABLE_DRA=\"") + c.value + "\"");
        ScopedEnvironment dra("BRIX_ENABLE_DRA", c.value);
        // Declared after the environment guard, so it is destroyed before the variable is
        // restored. The fixture's own applet stays unstarted in this test.
        StartedApplet k(GetParam());
        ASSERT_TRUE(k.start(1));
        AppletHost& host = k.host();
        const int count = d().parameterCount;
        if (!c.on) {
            EXPECT_EQ(host.Fg_getNrOfParameter(k.record()), count);
            continue;
        }
        // The image's registers in qdlrt's order, each under its identifier + 1,000,000.
        std::int32_t size = 0;
        const char* data = nullptr;
        // The applet hands out its design image as bytes with a size. Opening those bytes gives
        // the expected registers from the image itself instead of from a number kept in the table.
        ASSERT_EQ(host.Info(1042, 0, 0, &size, &data), 0);
        const QdlImageHandle image = qdl_openImageMemory(data, static_cast<std::uint32_t>(size), 1);
        ASSERT_NE(image, 0u);
        // Position 1 in the image has to turn up at index count, directly behind the design's own
        // parameters. The name is copied into a string, so it outlives the closing of the image
        // below.
        const std::string first = qdl_registerName(image, 1);
        const int firstId = qdl_registerId(image, first.c_str());
        const int registers = qdl_registerCount(image);
        qdl_closeImage(image);
        // The registers are added to the design's parameters and replace none: an image with 300
        // registers would make 465 entries on Kavra09.
        EXPECT_EQ(host.Fg_getNrOfParameter(k.record()), count + registers);
        EXPECT_EQ(text(host.Fg_getParameterName(k.record(), count)), "DRA_" + first);
        // The offset keeps the identifiers apart from the design's own: a register with identifier
        // 7 is listed as 1000007, and the lookup by name has to give the same number.
        EXPECT_EQ(host.Fg_getParameterId(k.record(), count), firstId + 1000000);
        EXPECT_EQ(host.Fg_getParameterIdByName(k.record(), ("DRA_" + first).c_str()), firstId + 1000000);
    }
}

TEST_P(DualLine, InnerParametersSwitchedOnInTheLibrarysSectionFollowInKeyOrder) {
    // Keeps switches from the surrounding environment out of the run; entries they added would
    // break the exact count + 2 below.
    ScopedEnvironment dra("BRIX_ENABLE_DRA", nullptr);
    ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", nullptr);
    // The section carries the design's name, and the file must exist before start(). FG_SIM_TABLE
    // is written ahead of FG_SIM_CLOCK on purpose for the order check: the list must come out
    // sorted by key, with CLOCK first. FG_TIMEOUT = no must add nothing.
    exporttest::writeFile((appletLibraryFolder(host()) / "inspect.conf").string(),
              "[" + GetParam() + "]\nFG_SIM_TABLE = Yes\nFG_SIM_CLOCK = on\nFG_TIMEOUT = no\n");
    ASSERT_TRUE(applet.start(1));
    const int count = d().parameterCount;
    ASSERT_EQ(host().Fg_getNrOfParameter(fg()), count + 2);
    EXPECT_EQ(text(host().Fg_getParameterName(fg(), count)), "DQXA_FG_SIM_CLOCK");
    EXPECT_EQ(text(host().Fg_getParameterName(fg(), count + 1)), "DQXA_FG_SIM_TABLE");
    // These entries can be listed by index and have a name, but no identifier: both ways of asking
    // for one answer kInvalidParameter.
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "DQXA_FG_SIM_CLOCK"), kInvalidParameter);
    EXPECT_EQ(host().Fg_getParameterId(fg(), count), kInvalidParameter);
}

// ---- the applet object's start values ---------------------------------------------------

TEST_P(DualLine, BothCamerasStartAlikeButForTheirOwnTrigger) {
    ASSERT_TRUE(applet.start(1));
    // The codes of the two cameras lie ten apart, so the same signal is 2000 for camera 0 and 2010
    // for camera 1. This source is the one start value here that differs between them.
    EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, 0), 2000);  // FG_SIGNAL_CAM0_EXSYNC
    EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, 1), 2010);  // FG_SIGNAL_CAM1_EXSYNC
    // The board's outputs, the same through either camera: GPO 0 to 2 camera
    // 0's flash, second ExSync and ExSync, GPO 4 to 6 camera 1's, GPO 3 and 7
    // high, the front outputs camera 0's flash and second ExSync.
    const std::pair<std::int32_t, std::int32_t> outputs[] = {
        {FG_TRIGGEROUT_GPO_0_SOURCE, 2002}, {FG_TRIGGEROUT_GPO_1_SOURCE, 2001}, {FG_TRIGGEROUT_GPO_2_SOURCE, 2000},
        {FG_TRIGGEROUT_GPO_3_SOURCE, 5},    {FG_TRIGGEROUT_GPO_4_SOURCE, 2012}, {FG_TRIGGEROUT_GPO_5_SOURCE, 2011},
        {FG_TRIGGEROUT_GPO_6_SOURCE, 2010}, {FG_TRIGGEROUT_GPO_7_SOURCE, 5},    {FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, 2002},
        {FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 2001}, {FG_SIGNAL_ANALYZER_1_SOURCE, 2100},
        {FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, 2002}, {FG_DIGIO_OUTPUT, 3}};
    for (std::uint32_t camera : {0u, 1u}) {
        // One table serves both cameras because these outputs belong to the board: whichever
        // camera index is used for reading, the same source must come back.
        for (const auto& [id, value] : outputs) EXPECT_EQ(applet.get(id, camera), value) << id << " on " << camera;
        EXPECT_EQ(applet.get(FG_PIXELFORMAT, camera), d().pixelFormat);
        EXPECT_EQ(applet.get(FG_FORMAT, camera), d().format);
        // The simulator geometry in force, from construction on.
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_WIDTH, camera), 1024);
        EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_HEIGHT, camera), 1024);
    }
}

// ---- register resolution -------------------------------------------------------------------

TEST_P(DualLine, StartupResolvesTheRegisterListOnceInItsOrder) {
    ASSERT_TRUE(applet.start(1));
    // Moves the point from which the recorder reports back to the very beginning, so that what
    // happened during start() is included. mark(), used elsewhere, counts from the current moment
    // instead.
    applet.markBeginning();
    const std::vector<std::string> lookups = applet.lookups();
    const int count = d().registerCount;
    // More lookups may follow the list, hence no exact comparison. It has to be an ASSERT, because
    // the slots and the loop below index up to count - 1.
    ASSERT_GE(static_cast<int>(lookups.size()), count);
    const bool rgb = d().pixelFormat == 1025;
    const int prescaler = d().debouncePrescaler;
    // The fixed slots show the layout: camera 1 begins at 23 or 21, and the applet's properties at
    // twice that, 46 or 42, so both cameras take equally many slots. From there on the positions
    // hang on the prescaler's slot or on the end; count - 43 is 165 on Kavra09 and 157 on Kavra10.
    const std::pair<int, const char*> slots[] = {
        {0, "Device1_Process0_Buffer_0_SensorWidth"},
        {8, rgb ? "Device1_Process0_Buffer_0_DRAM_RamAddressWidth" : "Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"},
        {rgb ? 23 : 21, "Device1_Process1_Buffer_0_SensorWidth"},
        {rgb ? 46 : 42, "Device1_Process0_AppletProperties_AppletUid"},
        {prescaler - 1, "Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime"},
        {prescaler, "Device1_Process2_Trigger_Inputs_Debounce8_Prescale_Period"},
        {prescaler + 1, "Device1_Process1_Trigger_Trigger_LineTrgDebouncingTime"},
        {count - 43, "Device1_Process2_Trigger_OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select"},
        {count - 1, "Device1_Process2_Trigger_Events_SelectCustomSignalEvent1_Polarity_Invert"},
    };
    for (const auto& [slot, name] : slots) EXPECT_EQ(lookups[slot], name) << slot;
    // The design uses processes 0 and 1 for the cameras and 2 for the trigger. A higher number in
    // the list would mean a name built for a camera the design does not have.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(lookups[i].find("Device1_Process3"), std::string::npos) << lookups[i];
        EXPECT_EQ(lookups[i].find("Device1_Process4"), std::string::npos) << lookups[i];
    }
    EXPECT_TRUE(logged().empty());
}

TEST_P(DualLine, AnUnresolvedRegisterIsLoggedInListOrder) {
    // Given in the reverse of their order in the register list, where camera 0's time comes first,
    // then the prescaler, then camera 1's time. The log can thus match the list's order only by
    // following the list, not the order in which the faults were set.
    const std::string names[] = {"Device1_Process1_Trigger_Trigger_LineTrgDebouncingTime",
                                 "Device1_Process2_Trigger_Inputs_Debounce8_Prescale_Period",
                                 "Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime"};
    for (const std::string& name : names) simboard_failLookup(name.c_str(), 0);
    // Unresolved registers do not stop the start-up; they are logged, and the failure surfaces
    // when a parameter needs them.
    ASSERT_TRUE(applet.start(1));
    const std::string prefix = "cannot retrieve QX id for QX parameter: '";
    EXPECT_EQ(logged(), (std::vector<std::string>{prefix + names[2] + "'", prefix + names[1] + "'",
                                                  prefix + names[0] + "'"}));
    // Only the parameter behind the registers fails.
    EXPECT_NE(applet.setDouble(FG_LINETRIGGERDEBOUNCING, 1.0, 1), 0);
    // The refused 1.0 must leave no trace: the getter still answers the earlier value.
    EXPECT_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING, 1), 0.112);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_4_SOURCE, 2010, 1), 0);
}

TEST_P(DualLine, DebouncingOfCamera1WritesItsTimeAndTheBoardsPrescalerWithItsIndex) {
    ASSERT_TRUE(applet.start(1));
    applet.mark();
    ASSERT_EQ(applet.setDouble(FG_LINETRIGGERDEBOUNCING, 0.112, 1), 0);
    // Comparing the whole vector fixes the order, time before prescaler, and rules out further
    // writes. The prescaler belongs to the trigger process, yet its write carries [1], the index
    // of the camera through which the parameter was set.
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{
                                   "Device1_Process1_Trigger_Trigger_LineTrgDebouncingTime[1]:t5=0.112",
                                   "Device1_Process2_Trigger_Inputs_Debounce8_Prescale_Period[1]=5"}));
}

// ---- events --------------------------------------------------------------------------------

TEST_P(DualLine, EveryMappedEventAnswersItsSdkNameOfEitherCamera) {
    ASSERT_TRUE(applet.start(1));
    const std::pair<const char*, const char*> mapped[] = {
        {"FG_OVERFLOW_CAM0", "Device1_Process0_Overflow_Overflow"},
        {"FG_OVERFLOW_CAM1", "Device1_Process1_Overflow_Overflow"},
        {"FG_START_OF_FRAME_CAM_PORT_0", "Device1_Process2_Trigger_Events_Events_LVAL_FVAL_Cam0FrameStart"},
        {"FG_END_OF_LINE_CAM_PORT_1", "Device1_Process2_Trigger_Events_Events_LVAL_FVAL_Cam1LineEnd"},
        {"FG_TRIGGER_INPUT0_RISING", "Device1_Process2_Trigger_Inputs_InputEvents_InputEvents_Pin0"},
        {"FG_TRIGGER_FRONT_GPI3_FALLING", "Device1_Process2_Trigger_Inputs_InputEvents_InputFrontEvents_FrontNotPin3"},
        {"FG_CUSTOM_SIGNAL_EVENT_1", "Device1_Process2_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1"},
    };
    for (const auto& [sdkName, designName] : mapped) {
        // Each pair goes round in a circle: the SDK name gives a mask, the design's internal name
        // must give the same mask, and the mask must lead back to the SDK name, not the internal
        // one.
        const std::uint64_t mask = host().Fg_getEventMask(fg(), sdkName);
        EXPECT_NE(mask, 0u) << sdkName;
        // Subtracting one and masking clears the lowest set bit, so a single bit leaves nothing: 8
        // & 7 is 0, while 12 & 11 is 8. Zero would pass as well, which is why the check above
        // comes first.
        EXPECT_EQ(mask & (mask - 1), 0u) << sdkName;  // one bit
        EXPECT_EQ(host().Fg_getEventMask(fg(), designName), mask) << sdkName;
        EXPECT_EQ(text(host().Fg_getEventName(fg(), mask)), sdkName);
    }
    // An unknown name answers an empty mask. That covers a third camera as well as a known name in
    // lower case, so event names are case-sensitive.
    EXPECT_EQ(host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM2"), 0u);
    EXPECT_EQ(host().Fg_getEventMask(fg(), "fg_overflow_cam0"), 0u);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_TRUE(logged().empty());
}

TEST_P(DualLine, AnImageWithoutEventsLogsEveryStepOfTheMapping) {
    // Starts an applet on an image without events and returns its log; the fixture's applet takes
    // no part.
    const std::vector<std::string> messages = eventlessStartupLog(GetParam(), BRIX_EVENTLESS_DIR);
    // Camera 0's overflow is message 0 and camera 1's is 31, with the last custom signal event at
    // 61. The mapping thus carries on after every failed step, and the exact size guards the
    // indices used below.
    ASSERT_EQ(messages.size(), 62u);
    const std::string prefix = "cannot retrieve event id for internal event: '";
    EXPECT_EQ(messages[0], prefix + "Device1_Process0_Overflow_Overflow'");
    EXPECT_EQ(messages[31], prefix + "Device1_Process1_Overflow_Overflow'");
    EXPECT_EQ(messages[61], prefix + "Device1_Process2_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1'");
}

// ---- signal mapping ------------------------------------------------------------------------

TEST(DualLineSignals, MapToSelectIndexAndInvertFlagForTwoCameras) {
    // A row holds source, polarity, select index and invert flag. Source 2018 selects index 10 and
    // is inverted for polarity 0 but not for 1, and polarity 2 counts like 1. Sources 4 and 5 both
    // select index 0, and 5 is inverted whatever the polarity. 2020 and 2120 from the last list
    // are also refused by the setters in the next test.
    expectSignalMapping(2,
                        {{2018, 1, 10, 0}, {2018, 0, 10, 1}, {5, 0, 0, 1}, {5, 1, 0, 1}, {4, 0, 0, 0}, {1111, 1, 32, 0},
                         {2113, 1, 40, 0}, {1001, 1, 21, 0}, {2000, 2, 1, 0}, {2100, 0, 33, 1}},
                        {2020, 2120, 2030, 0, -1, 2003, 2104});
}

TEST_P(DualLine, SourcesAreCheckedAgainstTheirOutputsTableAndProgramTheTriggerProcess) {
    ASSERT_TRUE(applet.start(1));
    const std::string gpo2 = "Device1_Process2_Trigger_OutputMapping_SelectGPO_Select2_";
    // Transfer events drive analyzers only; a third camera's signals nothing.
    for (std::int32_t code : {2100, 2020, 2022}) {
        // Marking inside the loop ties the empty write list to this one code: a source is checked
        // before any register is touched.
        applet.mark();
        EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_2_SOURCE, code, 1), kInvalidValue) << code;
        EXPECT_TRUE(applet.writes().empty()) << code;
    }
    // Refused even by an analyzer, which takes transfer events, because 2120 would belong to a
    // third camera.
    EXPECT_EQ(applet.set(FG_SIGNAL_ANALYZER_0_SOURCE, 2120, 0), kInvalidValue);
    applet.mark();
    // The same code that GPO 2 refused above is accepted here, so the check depends on the
    // output's own table. It selects index 33 without inversion.
    ASSERT_EQ(applet.set(FG_SIGNAL_ANALYZER_0_SOURCE, 2100, 1), 0);
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{
                                   "Device1_Process2_Trigger_Analyzer_Analyzer0_Select_SelectSignal_Select[1]=33",
                                   "Device1_Process2_Trigger_Analyzer_Analyzer0_Select_Polarity_Invert[1]=0"}));
    // A polarity combines with the board's source in force, set through the other camera.
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_2_SOURCE, 2018, 0), 0);
    // Set after the source has been written, so the list below holds just what the polarity change
    // causes.
    applet.mark();
    // Changing the polarity alone rewrites both registers, from the stored source 2018 (index 10)
    // and the new polarity 0 (invert 1). The source came through camera 0 and the polarity through
    // camera 1, which works only if the two share one stored setting.
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_2_POLARITY, 0, 1), 0);
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{gpo2 + "SelectSignal_Select[1]=10", gpo2 + "Polarity_Invert[1]=1"}));
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_2_SOURCE, 1), 2018);
    // Each camera's trigger is its own.
    applet.mark();
    ASSERT_EQ(applet.set(FG_TRIGGERCAMERA_SOURCE, 1111, 1), 0);
    EXPECT_EQ(applet.writes(),
              (std::vector<std::string>{
                  "Device1_Process2_Trigger_OutputMapping_CamTrigger1_SelectTrigger_SelectSignal_Select[1]=32",
                  "Device1_Process2_Trigger_OutputMapping_CamTrigger1_SelectTrigger_Polarity_Invert[1]=0"}));
    // Camera 1's new source went to CamTrigger1, and camera 0 keeps its start value. This is the
    // counterpart to the shared board outputs above.
    EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, 0), 2000);
}

// ---- Info ------------------------------------------------------------------------------------

TEST_P(DualLine, InfoAnswersTheDesignsConstantsAndPorts) {
    AppletHost& h = host();  // no board needed
    // The name goes in through the value pointer, which is not const, hence the cast. The answer
    // is the return value itself, so constants and error codes share one channel: TRGINSOFTWARE is
    // a real -1, and a negative result alone does not mean failure.
    auto constant = [&](const char* name) { return h.Info(4352, 0, 0, const_cast<char*>(name), nullptr); };
    EXPECT_EQ(constant("FG_SIGNAL_CAM1_FRAME_END"), 2113);
    EXPECT_EQ(constant("TRGINSOFTWARE"), -1);
    EXPECT_EQ(constant("ASYNC_GATED"), 5);
    EXPECT_EQ(constant(d().ownPixelFormatName), d().pixelFormat);
    // A constant of the other design must be unknown here, so the table of names is the design's
    // own and not one for the whole family.
    EXPECT_EQ(constant(d().foreignPixelFormatName), kInvalidParameter);
    EXPECT_EQ(constant("FG_SIGNAL_CAM2_EXSYNC"), kInvalidParameter);
    EXPECT_EQ(constant("fg_yes"), kInvalidParameter);
    EXPECT_EQ(h.Info(4352, 0, 0, nullptr, nullptr), kInvalidParameter);

    // Three arguments of Info followed by the answer expected. A known query with an argument out
    // of range answers kInvalidParameter, as 4704 does for port 2 and for -1 made unsigned,
    // whereas the unknown query 9999 answers kNotAvailable.
    const std::vector<InfoCase> cases = {
        {4608, 0, 0, 2},      {1792, 0, 0, 2},       {4656, 1, 0, 1},          {4656, 0, 0, 0},
        {4656, 0, 5, kInvalidParameter}, {4704, 0, 0, d().perPort}, {4704, 1, 0, d().perPort}, {4704, 2, 0, kInvalidParameter},
        {4704, 0xFFFFFFFFu, 0, kInvalidParameter}, {4624, 2, 0, kInvalidParameter}, {9999, 0, 0, kNotAvailable},
    };
    expectInfoAnswers(h, cases);
    const char* name = nullptr;
    // Here the return value is just the status, and the text comes back through the last pointer.
    EXPECT_EQ(h.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_EQ(text(name), GetParam());
}

// ---- simulator and output formats ------------------------------------------------------------

TEST_P(DualLine, EachPortsPixelFrequencyEndsAtTheSimulatorsRate) {
    ASSERT_TRUE(applet.start(1));
    // Read from the parameter's description on each port, and compared exactly with the figure in
    // the table.
    for (int port : {0, 1}) EXPECT_EQ(applet.doubleMax(port, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), d().pixelFrequencyMax);
}

// The rates stop at R / (W + 8) with 8 or 12 pixels a clock; the maxima of
// the line-rate and frame-rate modes follow.
TEST_P(DualLine, SimulatorRatesAndTheirMaximaCountTheWidthPlusEight) {
    ASSERT_TRUE(applet.start(1));
    // 1032 is the simulator's start width of 1024 plus the eight counted on top, so this call
    // depends on the geometry in force after start-up.
    expectSimulatorRateLimits(applet, 1, 1032);
}

TEST_P(DualLine, AnOutputFormatOfCamera1SelectsItsInputAndSwitchesOnlyItsOwnConverters) {
    ASSERT_TRUE(applet.start(1));
    // Start-up read camera 1's description of its inputs with its own index.
    applet.markBeginning();
    const std::vector<std::string> reads = applet.reads();
    for (const char* read : {"Device1_Process1_OutputFormat_FG_FORMAT_Input1[1]",
                             "Device1_Process1_OutputFormat_FG_FORMAT_InputFlag1[1]"}) {
        EXPECT_NE(std::find(reads.begin(), reads.end(), read), reads.end()) << read;
    }
    // Cuts off the start-up, so the writes below come from the change of format alone.
    applet.mark();
    ASSERT_EQ(applet.set(FG_FORMAT, d().format10, 1), 0);
    const std::vector<std::string> writes = applet.writes();
    // Inputs 0 to 3 pass a converter: the chosen one (input 1) keeps its data, the others discard theirs.
    const std::string convert = "Device1_Process1_OutputFormat_Convert";
    const std::vector<std::string> trash = {convert + "0_VirtualTrash_EnableTrash_Value[1]=1",
                                            convert + "1_VirtualTrash_EnableTrash_Value[1]=0",
                                            convert + "2_VirtualTrash_EnableTrash_Value[1]=1",
                                            convert + "3_VirtualTrash_EnableTrash_Value[1]=1"};
    // At least six writes: the four converter switches compared from the front and the source
    // selection compared at the end, with something in between. The check also keeps the iterator
    // range below within the vector.
    ASSERT_GE(writes.size(), trash.size() + 2);
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 4), trash);
    // The source is selected last, after the converters have been switched.
    EXPECT_EQ(writes.back(), "Device1_Process1_OutputFormat_FG_FORMAT_SelectSource[1]=1");
    // Both cameras have registers of the same kind, so a wrong process number would silently
    // change the other camera. The getters below confirm the same from the parameter side.
    for (const std::string& w : writes) EXPECT_EQ(w.find("Device1_Process0_"), std::string::npos) << w;
    EXPECT_EQ(applet.integerMax(1, FG_CUSTOM_BIT_SHIFT_RIGHT), 9);
    EXPECT_EQ(applet.get(FG_FORMAT, 1), d().format10);
    EXPECT_EQ(applet.get(FG_FORMAT, 0), d().format);

    applet.mark();
    // Tried on camera 0, which still has its start format. A refusal must neither write a register
    // nor change the value that the getter answers.
    EXPECT_EQ(applet.set(FG_FORMAT, d().foreignFormat, 0), kInvalidValue);
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(applet.get(FG_FORMAT, 0), d().format);
}

TEST_P(DualLine, ADesignTextCamera0CannotUnderstandLeavesCamera1Unread) {
    // Has to be set before start(), since the applet reads these texts while starting. The start
    // itself must still succeed.
    StartedApplet::preset("Device1_Process0_Debug_Type0", "inject");
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    // Reading stops at camera 0's text, so neither camera 1's debug points nor its output formats
    // may show up among the reads.
    for (const std::string& read : applet.reads()) {
        EXPECT_EQ(read.find("Device1_Process1_Debug"), std::string::npos) << read;
        EXPECT_EQ(read.find("Device1_Process1_OutputFormat_FG_FORMAT"), std::string::npos) << read;
    }
    // This is the very format the design starts with, yet both cameras refuse it: without the
    // descriptions no output format is known to either.
    EXPECT_EQ(applet.set(FG_FORMAT, d().format, 1), kInvalidValue);
    EXPECT_EQ(applet.set(FG_FORMAT, d().format, 0), kInvalidValue);
    // Camera 1's simulator still has its start values.
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_WIDTH, 1), 1024);
    EXPECT_EQ(applet.get(FG_CAMERASIMULATOR_LINE_GAP, 1), 0);
}

TEST_P(DualLine, ADebugPointBeyondThoseDescribedAtStartUpIsNoPoint) {
    // Camera 1's texts describe one point at start-up and two later.
    StartedApplet::preset("Device1_Process1_Debug_Entries", "1");
    ASSERT_TRUE(applet.start(1));
    // Changed after the start, so the register now says two points while the applet still works
    // with the one it read. A setter that read the register again would accept index 1 on the next
    // line.
    StartedApplet::preset("Device1_Process1_Debug_Entries", "2");
    EXPECT_EQ(applet.set(FG_DEBUGSOURCE, 1, 1), kDesignAccess);
    EXPECT_EQ(applet.get(FG_DEBUGSOURCE, 1), 0);
    EXPECT_EQ(applet.getText(FG_DEBUGSOURCENAME, 1), "Camera Input");
    // Camera 0 takes the same index, which shows that the refusal above comes from camera 1's own
    // number of points.
    EXPECT_EQ(applet.set(FG_DEBUGSOURCE, 1, 0), 0);
    EXPECT_EQ(applet.getText(FG_DEBUGSOURCENAME, 0), "Processing Output");
}

// ---- dispatch, descriptions and start-up defaults ---------------------------------------------

TEST_P(DualLine, ReadOnlyAndUnknownIdentifiersAreRefusedWithTheirLineOnEitherCamera) {
    ASSERT_TRUE(applet.start(1));
    // Larger than a single integer or double, so a setter that did read through the pointer as one
    // of these would stay inside the array.
    const std::uint64_t zeros[4] = {0, 0, 0, 0};
    applet.mark();
    for (std::uint32_t camera : {0u, 1u}) {
        for (const Named& r : kLineReadOnlyIds) {
            // Taken anew for each identifier, because the log keeps growing. Exactly one line more
            // is expected per refusal, and it names the parameter and the camera.
            const std::size_t before = logged().size();
            EXPECT_EQ(applet.setRaw(r.id, zeros, camera, 2), kReadOnly) << r.name;
            const std::vector<std::string> now = logged();
            ASSERT_EQ(now.size(), before + 1) << r.name;
            EXPECT_EQ(now.back(), "trying to set read-only SDK parameter '" + std::string(r.name) + "' on process " +
                                      std::to_string(camera) + "!");
        }
    }
    // The one mark before the loops covers all refusals on both cameras.
    EXPECT_TRUE(applet.writes().empty());
    // An unknown identifier gets another code than a read-only one, and its log line gives the
    // number, there being no name. Getting and setting are told apart in the wording.
    EXPECT_EQ(applet.setRaw(12345, zeros, 1, 2), kInvalidParameter);
    EXPECT_EQ(logged().back(), "trying to set unknown SDK parameter '12345' on process 1!");
    std::int32_t value = 0;
    EXPECT_EQ(applet.getRaw(12345, &value, 0, 2), kInvalidParameter);
    EXPECT_EQ(logged().back(), "trying to get unknown SDK parameter '12345' on process 0!");
    // An index without a camera is refused before any line is written.
    const std::size_t before = logged().size();
    // The camera index is checked before the identifier: FG_CAMSTATUS would otherwise leave a line
    // in the log, as the refusals above did.
    EXPECT_EQ(applet.setRaw(FG_CAMSTATUS, zeros, 2, 2), kInvalidParameter);
    EXPECT_EQ(logged().size(), before);
    // The process count needs no camera.
    std::int32_t processes = 0;
    EXPECT_EQ(applet.getRaw(FG_NR_OF_PROCESSES, &processes, 7, 2), 0);
    EXPECT_EQ(processes, 2);
}

TEST_P(DualLine, DescriptionsAreThoseOfEveryRegisteredParameterOnBothCameras) {
    ASSERT_TRUE(applet.start(1));
    const bool rgb = d().pixelFormat == 1025;
    const struct {
        const char* name;
        std::uint32_t camera;
        std::string text;
    } cases[] = {
        {"FG_WIDTH", 1,
         "Image width of the acquisition ROI. If VantagePoint is set to TopRight or BottomRight the With + XOffset must "
         "be smaller than the SensorWidth."},
        {"FG_SIGNAL_ANALYZER_CLEAR", 0, "Clear all measurement results. "},
        {"FG_NR_OF_DMAS", 1, ""},
        {"fg_width", 0, "-"},
        {"FG_OVERFLOW_CAM0", 1, "-"},
        {"FG_PARAM_DESCR", 0, "-"},
        {"FG_LUT_VALUE", 1, rgb ? "-" : "Field with LUT Values."},
        {"FG_SCALINGFACTOR_RED", 0, rgb ? "Red gain of the Rgb white balancing." : "-"},
    };
    // Texts are compared character by character, trailing blanks included. A dash is expected
    // where the name does not lead to a description: the wrong case, an event's name, or a
    // parameter that belongs to the other design.
    for (const auto& c : cases) EXPECT_EQ(parameterDescription(applet, c.name, c.camera), c.text) << c.name;
    const int count = host().Fg_getNrOfParameter(fg());
    // Walks over all registered parameters, so those without a text in the table are at least held
    // to the same description on both cameras.
    for (int i = 0; i < count; ++i) {
        const std::string name = text(host().Fg_getParameterName(fg(), i));
        EXPECT_EQ(parameterDescription(applet, name, 0), parameterDescription(applet, name, 1)) << name;
    }
    // The image's file name as a handed-out string, freed once.
    char* file = nullptr;
    // Fills in a pointer to a string that the caller then has to give back through
    // Fg_freeParameterStringWithType with the same identifier, camera and type.
    ASSERT_EQ(applet.getRaw(FG_QDL_FILE, &file, 1, kLineTypeTextPointer), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file), GetParam() + ".qdl");
    EXPECT_EQ(host().Fg_freeParameterStringWithType(fg(), FG_QDL_FILE, file, 1, kLineTypeTextPointer), 0);
    // Passes the pointer again after it was freed. The export has to recognise that the string is
    // no longer handed out and refuse, instead of freeing it twice.
    EXPECT_EQ(host().Fg_freeParameterStringWithType(fg(), FG_QDL_FILE, file, 1, kLineTypeTextPointer), kInvalidParameter);
}

TEST_P(DualLine, StartUpWritesTheDefaultsOfBothCamerasUnlessAskedNotTo) {
    {
        // Lives in its own block, so it is gone before the fixture's applet starts. Its empty
        // write list is the contrast to the start with 0 below.
        StartedApplet quiet(GetParam());
        ASSERT_TRUE(quiet.start(1));
        quiet.markBeginning();
        EXPECT_TRUE(quiet.writes().empty());
    }
    ASSERT_TRUE(applet.start(0));
    applet.markBeginning();
    const std::vector<std::string> writes = applet.writes();
    const auto wrote = [&](const std::string& write) {
        return std::find(writes.begin(), writes.end(), write) != writes.end();
    };
    for (std::uint32_t camera : {0u, 1u}) {
        const std::string process = "Device1_Process" + std::to_string(camera) + "_";
        const std::string index = "[" + std::to_string(camera) + "]";
        // Reads the register's present value from the board, whereas wrote() searches the recorded
        // writes, where the camera index is part of the text.
        EXPECT_EQ(StartedApplet::peek(process + "Buffer_0_XLength"), 1024u) << camera;
        EXPECT_TRUE(wrote(process + "Trigger_Trigger_ExsyncPeriod" + index + ":t5=200")) << camera;
        // Each camera's trigger on its own ExSync (select index 1 + 5 x camera).
        EXPECT_TRUE(wrote("Device1_Process2_Trigger_OutputMapping_CamTrigger" + std::to_string(camera) +
                          "_SelectTrigger_SelectSignal_Select" + index + "=" + std::to_string(1 + 5 * camera)))
            << camera;
        // Exposure and trigger delay both end at 200, the same figure that was just written as the
        // ExSync period.
        EXPECT_EQ(applet.doubleMax(static_cast<int>(camera), FG_LINEEXPOSURE), 200.0);
        EXPECT_EQ(applet.doubleMax(static_cast<int>(camera), FG_LINETRIGGERDELAY), 200.0);
        EXPECT_EQ(applet.nodeAccess(static_cast<int>(camera), FG_LINETRIGGERINSRC), 1);
    }
    // GPO 4 carries camera 1's flash (select index 8).
    EXPECT_EQ(StartedApplet::peek("Device1_Process2_Trigger_OutputMapping_SelectGPO_Select4_SelectSignal_Select"), 8u);
    const bool rgb = d().pixelFormat == 1025;
    const bool whiteBalance = std::any_of(writes.begin(), writes.end(), [](const std::string& w) {
        return w.find("WhiteBalance") != std::string::npos;
    });
    // White balance registers must be written on the colour design and must not appear at all on
    // the other, so the equality checks both directions.
    EXPECT_EQ(whiteBalance, rgb);
    EXPECT_EQ(applet.get(FG_FORMAT, 1), d().format);
    EXPECT_EQ(applet.get(FG_PIXELFORMAT, 1), d().pixelFormat);
}

// Runs each TEST_P above once per design. The design's name becomes the suffix of the test's name,
// so it has to be unique and made of letters, digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Family, DualLine, ::testing::ValuesIn(familyDesigns()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
