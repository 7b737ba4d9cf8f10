// A four-camera line design from outside, through its exports on the
// simulated board: its registry and descriptions, events, Info, the start-up
// values of its applet object, its register resolution, and the board's
// signal routing. Compiled once, run once per design of the family (familyDesign()
// names it); what differs between the RGB and the gray design is in kDesigns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "camera/line/signal_routing.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "line_parameters.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

namespace fs = std::filesystem;
using namespace brix::test;
using namespace brix::wrapper::sdk;

// Codes that name the type behind an untyped value pointer, given as the last argument of getRaw()
// and setRaw(). The journal prints the same code with a non-integer write, so a double shows up as
// ":t5=".
constexpr int kTypeText = 6;
constexpr int kTypeTextPointer = 22;
constexpr int kTypeInt64 = 3;
constexpr int kTypeDouble = 5;

// What sets the family's designs apart.
struct LineDesign {
    const char* name;
    // Registered parameters in an ordinary start. This is also the index of the first
    // direct-access register when BRIX_ENABLE_DRA is on.
    int parameterCount;
    // Length of the register list that start-up resolves first. More names may be looked up behind
    // it, so tests compare the lookup total with "at least".
    int registerCount;
    // The expected answer to Info 848. The tests also use it as the colour flag: 1 marks the RGB
    // design, 0 the gray one.
    int info848;
    int info4704;
    std::int32_t pixelFormat;  // FG_PIXELFORMAT after construction
    std::int32_t format;       // FG_FORMAT after construction
    // A constant name that Info 4352 must resolve. The expected value is pixelFormat + 2, so 1025
    // gives 1027 for RGB12 and 257 gives 259 for Mono12.
    const char* pixelFormatName;
    const char* ownLutValue;   // registered; the other design's LUT value parameter is not
    const char* otherLutValue;
};

constexpr LineDesign kDesigns[] = {
    {"Kavra04", 165, 362, 1, 10, 1025, 2, "RGB12", "FG_LUT_VALUE_RED", "FG_LUT_VALUE"},
    {"Kavra05", 160, 342, 0, 9, 257, 3, "Mono12", "FG_LUT_VALUE", "FG_LUT_VALUE_RED"},
};

const LineDesign& design() {
    return brix::test::expectationsFor(kDesigns, familyDesign());
}

// GoogleTest builds a new fixture for every test, so no applet state carries over. The fixture
// only creates the applet; the test calls start() itself, because faults and environment variables
// have to be in place before it. start(0) applies the start-up defaults, start(1) leaves them out.
class QuadLine : public ::testing::Test {
protected:
    StartedApplet applet{design().name};
    AppletHost& host() { return applet.host(); }
    Fg_Struct* fg() { return applet.record(); }
};

// ---- registry ------------------------------------------------------------------------------

TEST_F(QuadLine, RegistryListsTheDesignsParametersByIndexAndName) {
    ASSERT_TRUE(applet.start(1));
    const int count = design().parameterCount;
    EXPECT_EQ(host().Fg_getNrOfParameter(fg()), count);
    EXPECT_STREQ(host().Fg_getParameterName(fg(), 0), "FG_TIMEOUT");
    EXPECT_STREQ(host().Fg_getParameterName(fg(), count - 1), "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY");
    // Valid indices end at count - 1, so count itself is the first one refused. The error is read
    // straight afterwards, before another call can replace it.
    EXPECT_EQ(host().Fg_getParameterName(fg(), count), nullptr);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_EQ(host().Fg_getParameterId(fg(), 49), FG_WIDTH);

    const std::pair<const char*, int> byName[] = {
        {"FG_LINEPERIODE", 96},
        {"FG_LINETRIGGERMODE", 8102},
        {"FG_IMGTRIGGERINPOLARITY", 8116},  // the identifier the area designs call FG_TRIGGERIN_POLARITY
        {"FG_TRIGGERCAMERA_SOURCE", 200338},
        {"FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", 200439},
        {"FG_PARAM_DESCR", kInvalidParameter},      // answered by the get path, not registered
        {"FG_TRIGGERIN_POLARITY", kInvalidParameter},
        {design().ownLutValue, idOf(design().ownLutValue)},
        {design().otherLutValue, kInvalidParameter},
    };
    // A name that is not registered answers kInvalidParameter in place of an identifier, so the
    // refused names can share the table with the valid ones.
    for (const auto& [name, id] : byName) {
        EXPECT_EQ(host().Fg_getParameterIdByName(fg(), name), id) << name;
    }
    const bool rgb = design().info848 == 1;
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_SCALINGFACTOR_RED"), rgb ? 13000 : kInvalidParameter);
}

TEST_F(QuadLine, DmaIndicesWithoutACameraAreRefused) {
    ASSERT_TRUE(applet.start(1));
    // Cameras are 0 to 3. 4 is the first index past the end, and 0xFFFFFFFF is what -1 becomes as
    // unsigned, which a signed comparison against the upper bound alone would let through.
    for (std::uint32_t dma : {4u, 0xFFFFFFFFu}) {
        std::int32_t value = 0;
        EXPECT_EQ(applet.getRaw(FG_DIGIO_OUTPUT, &value, dma, 2), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(FG_TRIGGEROUT_GPO_0_SOURCE, &value, dma, 2), kInvalidParameter) << dma;
    }
}

TEST_F(QuadLine, DirectRegisterAccessListsTheImagesRegistersAfterTheDesignsParameters) {
    // Declared ahead of start() so that the variable is set while the applet starts and for the
    // rest of the test.
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "True");
    ASSERT_TRUE(applet.start(1));
    const int count = design().parameterCount;
    // Every register of the image: the catalogue's and those named at run time.
    EXPECT_GT(host().Fg_getNrOfParameter(fg()), count + design().registerCount);
    // Without direct access this same index answers null, as the registry test expects.
    const char* first = host().Fg_getParameterName(fg(), count);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "DRA_Device1_Process0_Buffer_0_SensorWidth");
    // Register identifiers lie above 1000000, clear of the SDK identifiers the registry test
    // checks, such as 200439.
    EXPECT_GT(host().Fg_getParameterIdByName(fg(), first), 1000000);
}

// ---- the applet object's start ------------------------------------------------------------

TEST_F(QuadLine, WithoutTheStartupDefaultsTheGettersAnswerTheConstructorsValues) {
    ASSERT_TRUE(applet.start(1));
    EXPECT_EQ(applet.getDouble(FG_LINEPERIODE, 1), 200.0);
    EXPECT_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING, 0), 0.112);
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        // Every camera defaults to its own signal: 2000, 2010, 2020 and 2030 for cameras 0 to 3.
        EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, camera), 2000 + 10 * camera) << camera;
        EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_POLARITY, camera), 1);
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_2_SOURCE, camera), 2000);  // the board's, not the camera's
        EXPECT_EQ(applet.get(FG_DIGIO_OUTPUT, camera), 3);
        EXPECT_EQ(applet.get(FG_SIGNAL_ANALYZER_1_SOURCE, camera), 2100);
        EXPECT_EQ(applet.get(FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, camera), 2002);
        EXPECT_EQ(applet.get(FG_PIXELFORMAT, camera), design().pixelFormat);
        EXPECT_EQ(applet.get(FG_FORMAT, camera), design().format);
    }
    // Reading the values above must not write any register.
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
}

TEST_F(QuadLine, StartupDefaultsRouteEachCamerasOwnExsyncToItsTrigger) {
    ASSERT_TRUE(applet.start(0));
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        const std::string prefix = "Device1_Process4_Trigger_OutputMapping_CamTrigger" + std::to_string(camera) +
                                   "_SelectTrigger_";
        // A camera has five neighbouring select positions and its first signal comes first, so
        // cameras 0 to 3 expect 1, 6, 11 and 16.
        EXPECT_EQ(StartedApplet::peek(prefix + "SelectSignal_Select"), 1 + 5 * camera) << camera;
        EXPECT_EQ(StartedApplet::peek(prefix + "Polarity_Invert"), 0u);
        EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, camera), 2000 + 10 * camera);
    }
    // GPO 0 to 3: Cam0 Flash, Exsync2, Exsync, VCC; analyzer 1 Cam0 Line Start.
    const std::pair<const char*, std::uint64_t> selects[] = {
        {"Device1_Process4_Trigger_OutputMapping_SelectGPO_Select0_SelectSignal_Select", 3},
        {"Device1_Process4_Trigger_OutputMapping_SelectGPO_Select1_SelectSignal_Select", 2},
        {"Device1_Process4_Trigger_OutputMapping_SelectGPO_Select2_SelectSignal_Select", 1},
        {"Device1_Process4_Trigger_OutputMapping_SelectGPO_Select3_SelectSignal_Select", 0},
        {"Device1_Process4_Trigger_OutputMapping_SelectGPO_Select3_Polarity_Invert", 1},
        {"Device1_Process4_Trigger_Analyzer_Analyzer1_Select_SelectSignal_Select", 33},
        {"Device1_Process4_Trigger_Events_SelectCustomSignalEvent1_SelectSignal_Select", 3},
        {"Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period", 5},
    };
    // VCC has no select position of its own: GPO 3 gets select 0 with the invert flag set. The
    // prescaler 5 belongs to the default debounce time of 0.112 that is checked next.
    for (const auto& [name, value] : selects) EXPECT_EQ(StartedApplet::peek(name), value) << name;
    EXPECT_EQ(StartedApplet::peekDouble("Device1_Process3_Trigger_Trigger_LineTrgDebouncingTime"), 0.112);
}

// ---- register resolution -------------------------------------------------------------------

TEST_F(QuadLine, ANameTheImageLacksIsLoggedOnceAndFailsOnlyItsOwnParameter) {
    const std::string missing = "Device1_Process2_Trigger_Trigger_LineTrgDebouncingTime";
    // Names are resolved during start(), so the lookup fault has to be set before it.
    simboard_failLookup(missing.c_str(), 0);
    ASSERT_TRUE(applet.start(1));
    std::vector<std::string> logged;
    for (const LogLine& line : applet.installed().lines(4)) logged.push_back(line.message);
    // Comparing the whole list proves two things: the missing name is reported a single time, and
    // no other name fails.
    EXPECT_EQ(logged, std::vector<std::string>{"cannot retrieve QX id for QX parameter: '" + missing + "'"});

    // Camera 2 has no register to write to, so the set must fail. Cameras 3 and the shared GPO
    // selector, reached through camera 2 itself, must go on working.
    EXPECT_NE(applet.setDouble(FG_LINETRIGGERDEBOUNCING, 1.0, 2), 0);
    EXPECT_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING, 2), 0.112);  // the cache is put back
    EXPECT_EQ(applet.setDouble(FG_LINETRIGGERDEBOUNCING, 1.0, 3), 0);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_4_SOURCE, 2020, 2), 0);
    simboard_clearLookupFault(missing.c_str());
}

TEST_F(QuadLine, StartupResolvesEveryNameOnceInTheRegisterListsOrder) {
    ASSERT_TRUE(applet.start(1));
    // The lookups took place inside start(), so the journal has to be read from its very
    // beginning.
    applet.markBeginning();
    const std::vector<std::string> lookups = applet.lookups();
    const int count = design().registerCount;
    // Stops the test before the slots are indexed and before the range up to begin() + count is
    // formed; both need at least count entries.
    ASSERT_GE(static_cast<int>(lookups.size()), count);
    const bool rgb = design().info848 == 1;
    // Slots by position: the first, the board prescaler behind process 0's
    // debounce time, the first routing register and the last.
    const std::pair<int, const char*> slots[] = {
        {0, "Device1_Process0_Buffer_0_SensorWidth"},
        {17, rgb ? "Device1_Process0_LookupTable_R_LUTcontent" : "Device1_Process0_LookupTable_LookupTable_LUTcontent"},
        {rgb ? 23 : 21, "Device1_Process1_Buffer_0_SensorWidth"},
        {rgb ? 92 : 84, "Device1_Process0_AppletProperties_AppletUid"},
        {rgb ? 207 : 187, "Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period"},
        {rgb ? 315 : 295, "Device1_Process4_Trigger_OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select"},
        {count - 1, "Device1_Process4_Trigger_Events_SelectCustomSignalEvent1_Polarity_Invert"},
    };
    // The slots show how the list is built. The four processes come first with 23 registers each
    // for RGB and 21 for gray, so the next block starts at 4 * 23 = 92 or 4 * 21 = 84. From slot
    // 207 or 187 on, the designs are 20 apart, which is also 362 - 342. A register added or
    // dropped in one process moves every later slot.
    for (const auto& [slot, name] : slots) EXPECT_EQ(lookups[slot], name) << slot;
    // As many distinct names as slots means that no name in the list is looked up twice.
    const std::set<std::string> distinct(lookups.begin(), lookups.begin() + count);
    EXPECT_EQ(static_cast<int>(distinct.size()), count);
    // The gray design asks for no colour memory and no white balance, the RGB design for no gray memory.
    for (int i = 0; i < count; ++i) {
        const bool colour = lookups[i].find("WhiteBalance") != std::string::npos ||
                            lookups[i].find("LookupTable_R_") != std::string::npos;
        // Read this as an implication: a colour register may occur only if the design is RGB. The
        // next check is the reverse, that an RGB design may not ask for the gray table.
        EXPECT_EQ(colour && !rgb, false) << lookups[i];
        EXPECT_EQ(!rgb || lookups[i].find("LookupTable_LookupTable_") == std::string::npos, true) << lookups[i];
    }
    EXPECT_TRUE(applet.installed().lines(4).empty());
}

// ---- line trigger debouncing ---------------------------------------------------------------

TEST_F(QuadLine, DebouncingWritesTheCamerasTimeAndTheBoardsPrescalerWithItsIndex) {
    ASSERT_TRUE(applet.start(1));
    // The expected prescalers equal the time divided by 0.024 and rounded: 0.008 gives 0.33 and so
    // 0, 0.112 gives 4.67 and so 5, and 30 gives 1250. The first and last rows are also the limits
    // of the accepted range.
    const struct {
        double us;
        const char* written;  // the time as the journal prints it
        std::uint32_t prescaler;
    } cases[] = {{0.008, "0.008", 0}, {0.024, "0.024", 1}, {0.112, "0.112", 5}, {30.0, "30", 1250}};
    for (const auto& c : cases) {
        // Marking in every round limits writes() to what this one set causes.
        applet.mark();
        ASSERT_EQ(applet.setDouble(FG_LINETRIGGERDEBOUNCING, c.us, 3), 0) << c.us;
        // One set writes two registers in a fixed order, first the camera's own time and then the
        // prescaler of the board's process 4. Both carry the index of the camera that was used,
        // even though the prescaler is shared.
        EXPECT_EQ(applet.writes(),
                  (std::vector<std::string>{
                      std::string("Device1_Process3_Trigger_Trigger_LineTrgDebouncingTime[3]:t5=") + c.written,
                      "Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period[3]=" + std::to_string(c.prescaler)}));
        // The getter gives back exactly the time that was set, not one rounded to the prescaler's
        // step.
        EXPECT_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING, 3), c.us);
    }
    // The first two values lie just outside the limits. NaN compares false with everything, so a
    // check of the form "below minimum or above maximum" would accept it; it needs a case of its
    // own.
    for (double refused : {0.007, 30.001, std::nan(""), std::numeric_limits<double>::infinity()}) {
        applet.mark();
        EXPECT_EQ(applet.setDouble(FG_LINETRIGGERDEBOUNCING, refused, 1), kInvalidValue) << refused;
        EXPECT_EQ(applet.writes(), std::vector<std::string>{});
    }
    // The refused values left the cached default in place, and so did the successful sets on
    // camera 3.
    EXPECT_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING, 1), 0.112);
}

// ---- signal routing ------------------------------------------------------------------------

TEST(SignalSources, MapToSelectIndexAndInvertFlag) {
    using brix::wrapper::signal_routing::mapSignalSource;
    // The select index follows from the code. Codes from 2000 have five positions per camera
    // starting at 1: 2022 is camera 2, third signal, 1 + 5 * 2 + 2 = 13. Inputs start at 21 and
    // advance by one per ten: 1071 gives 21 + 7 = 28. Codes from 2100 have four positions per
    // camera starting at 33: 2133 gives 33 + 4 * 3 + 3 = 48.
    const struct {
        std::int32_t code;
        std::int32_t polarity;
        std::uint32_t select;
        std::uint32_t invert;
    } cases[] = {
        {2133, 0, 48, 1}, {2133, 1, 48, 0}, {5, 0, 0, 1},    {5, 1, 0, 1},    {4, 0, 0, 0},   {4, 1, 0, 0},
        {2000, 1, 1, 0},  {2002, 0, 3, 1},  {2038, 2, 20, 0}, {2100, 1, 33, 0}, {1001, 1, 21, 0}, {1071, 1, 28, 0},
        {1081, 0, 29, 1}, {1111, 1, 32, 0}, {2022, 1, 13, 0},
    };
    for (const auto& c : cases) {
        const auto input = mapSignalSource(c.code, c.polarity);
        EXPECT_EQ(input.select, c.select) << c.code;
        // For a signal, polarity 0 sets the invert flag and 1 clears it. Codes 5 and 4 are
        // constant levels: both use select 0, the invert flag alone tells them apart, and polarity
        // has no effect on them.
        EXPECT_EQ(input.invert, c.invert) << c.code << " polarity " << c.polarity;
    }
    // The code ranges have gaps, so a range check would not do. 1002 lies between two inputs, 2003
    // and 2009 surround camera 0's last signal, 2104 follows its four transfer events, and 1121
    // and 2140 lie past the last input and the last camera.
    for (std::int32_t code : {1000, 1002, 1011 + 1, 2003, 2009, 2104, 2140, 0, -1, 1121}) {
        try {
            mapSignalSource(code, 1);
            // Reached only if the call returns, since a refused code is reported by throwing an
            // int.
            ADD_FAILURE() << code << " maps";
        } catch (int error) {
            EXPECT_EQ(error, -2031) << code;
        }
    }
}

TEST_F(QuadLine, SourcesAreCheckedAgainstTheirSelectorsList) {
    ASSERT_TRUE(applet.start(0));
    applet.mark();
    // The GenApi tests count 34 output sources against 50 for an analyzer. The 16 in between are
    // the four transfer events of each of the four cameras, selects 33 to 48.
    EXPECT_EQ(applet.set(FG_TRIGGERCAMERA_SOURCE, 2100, 1), kInvalidValue);  // a transfer event is no output source
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_1_SOURCE, 1000, 0), kInvalidValue);
    // mapSignalSource() itself takes a polarity of 2 and treats it as not inverted, so the
    // parameter has to refuse it before the mapping.
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_1_POLARITY, 2, 0), kInvalidValue);
    // Only the clearing itself can be requested, by setting 1. The applet writes the closing 0 on
    // its own.
    EXPECT_EQ(applet.set(FG_SIGNAL_ANALYZER_CLEAR, 0, 0), kInvalidValue);
    // The accepted range is -1 to 3; this value and the next lie one step outside it at either
    // end.
    EXPECT_EQ(applet.setSigned(FG_DIGIO_OUTPUT, 4, 0), kInvalidValue);
    EXPECT_EQ(applet.setSigned(FG_DIGIO_OUTPUT, -2, 0), kInvalidValue);
    // A refused value must reach neither the board nor the cache, where camera 1 still holds its
    // default, 2000 + 10 * 1 = 2010.
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
    EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_SOURCE, 1), 2010);

    // The code refused as a camera trigger source is valid here. Setting the source alone writes
    // both registers, with the invert flag taken from the polarity in force.
    ASSERT_EQ(applet.set(FG_SIGNAL_ANALYZER_0_SOURCE, 2100, 2), 0);
    EXPECT_EQ(applet.writes(),
              (std::vector<std::string>{"Device1_Process4_Trigger_Analyzer_Analyzer0_Select_SelectSignal_Select[2]=33",
                                        "Device1_Process4_Trigger_Analyzer_Analyzer0_Select_Polarity_Invert[2]=0"}));
    for (std::int32_t readOnly : {FG_DIGIO_INPUT, FG_SIGNAL_ANALYZER_0_PULSE_COUNT,
                                  FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE, FG_SIGNAL_ANALYZER_1_PERIOD_MIN}) {
        EXPECT_EQ(applet.set(readOnly, 0, 0), kReadOnly) << readOnly;
    }
}

TEST_F(QuadLine, APolarityCombinesWithTheSourceInForce) {
    ASSERT_TRUE(applet.start(0));
    // The rows cover two ordinary signals, whose invert flag follows the polarity, and the two
    // constant levels, 5 and 4, whose flag must stay the same when the polarity goes to 0.
    const struct {
        std::int32_t source;  // set first (through camera 1)
        std::uint64_t select;
        std::uint64_t invertWhenLow;
    } cases[] = {{2002, 3, 1}, {5, 0, 1}, {4, 0, 0}, {1111, 32, 1}};
    const std::string gpo0 = "Device1_Process4_Trigger_OutputMapping_SelectGPO_Select0_";
    for (const auto& c : cases) {
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_SOURCE, c.source, 1), 0) << c.source;
        // The source was set through camera 1 and the polarity goes through camera 3. It must
        // combine with that source, because a GPO selector belongs to the board.
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_POLARITY, 0, 3), 0);
        EXPECT_EQ(StartedApplet::peek(gpo0 + "SelectSignal_Select"), c.select) << c.source;
        EXPECT_EQ(StartedApplet::peek(gpo0 + "Polarity_Invert"), c.invertWhenLow) << c.source;
        // Back to 1, so that the next round's polarity 0 is a real change again.
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_POLARITY, 1, 0), 0);
    }
    // The camera trigger keeps to its camera; its polarity to the camera's source.
    applet.mark();
    // Setting only the polarity rewrites the select as well. It keeps camera 2's own default
    // source: 2020 maps to 1 + 5 * 2 = 11.
    ASSERT_EQ(applet.set(FG_TRIGGERCAMERA_POLARITY, 0, 2), 0);
    EXPECT_EQ(applet.writes(),
              (std::vector<std::string>{
                  "Device1_Process4_Trigger_OutputMapping_CamTrigger2_SelectTrigger_SelectSignal_Select[2]=11",
                  "Device1_Process4_Trigger_OutputMapping_CamTrigger2_SelectTrigger_Polarity_Invert[2]=1"}));
    EXPECT_EQ(applet.get(FG_TRIGGERCAMERA_POLARITY, 1), 1);
}

TEST_F(QuadLine, BoardSelectorsAnswerTheLastSetThroughAnyCamera) {
    ASSERT_TRUE(applet.start(0));
    // Three different cameras make the sets. The loop below expects all four to read the same
    // values, so the answer cannot come from a cache kept per camera.
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_5_SOURCE, 2012, 2), 0);
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_5_POLARITY, 0, 3), 0);
    ASSERT_EQ(applet.set(FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, 2121, 1), 0);
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_5_SOURCE, camera), 2012) << camera;
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_5_POLARITY, camera), 0) << camera;
        EXPECT_EQ(applet.get(FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, camera), 2121) << camera;
    }
    // 2012 is camera 1's third signal, so the select is 1 + 5 * 1 + 2 = 8. The invert flag comes
    // from the polarity 0 that was set through camera 3.
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select5_SelectSignal_Select"), 8u);
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select5_Polarity_Invert"), 1u);
}

TEST_F(QuadLine, AFailedWriteLeavesTheBoardAndTheCameraAsTheyWere) {
    ASSERT_TRUE(applet.start(0));
    const char* invert = "Device1_Process4_Trigger_OutputMapping_SelectFrontGPO_Select1_Polarity_Invert";
    // The fault sits on the second of the two writes. The select goes out before the invert flag,
    // so the set fails halfway, after its first register has been written.
    simboard_failRegister(invert, SIM_OP_SET, -9917);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 2031, 1), -9917);
    // The board's own error code has to reach the caller unchanged, both as the return value and
    // as the last error.
    EXPECT_EQ(applet.lastError(), -9917);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_FRONT_GPO_1_POLARITY, 0, 2), -9917);
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        // After two failed sets through different cameras, all four must still read the start-up
        // source 2001 and polarity 1.
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, camera), 2001) << camera;
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_FRONT_GPO_1_POLARITY, camera), 1) << camera;
    }
    // An error code of 0 takes the fault away. The same set must then succeed, and camera 0 must
    // see what camera 1 has set.
    simboard_failRegister(invert, SIM_OP_SET, 0);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 2031, 1), 0);
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 0), 2031);
}

TEST_F(QuadLine, TheLegacyOutputBitsDriveGpo3AndGpo7) {
    ASSERT_TRUE(applet.start(0));
    // Bit 0 stands for GPO 3 and bit 1 for GPO 7. A set bit selects source 5 (VCC), a clear one
    // source 4 (GND), so the value 1 drives GPO 3 high and GPO 7 low.
    ASSERT_EQ(applet.set(FG_DIGIO_OUTPUT, 1, 2), 0);
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_3_SOURCE, camera), 5) << camera;
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_7_SOURCE, camera), 4) << camera;
        EXPECT_EQ(applet.get(FG_DIGIO_OUTPUT, camera), 1) << camera;
    }
    // GND is select 0 without inversion, so a 0 here is what makes the output low.
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select7_Polarity_Invert"), 0u);

    applet.mark();
    // -1 is what the getter answers when the two bits cannot describe the outputs. Accepting it as
    // a set without effect lets a value that was read be written back.
    ASSERT_EQ(applet.setSigned(FG_DIGIO_OUTPUT, -1, 0), 0);  // changes nothing
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
    EXPECT_EQ(applet.getSigned(FG_DIGIO_OUTPUT, 0), 1);

    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_7_SOURCE, 2002, 3), 0);
    EXPECT_EQ(applet.getSigned(FG_DIGIO_OUTPUT, 1), -1);  // a signal on an output the bits cannot show
    // Unlike -1, a value from 0 to 3 takes both outputs over again. It replaces the signal on GPO
    // 7, and the getter can answer with bits once more.
    ASSERT_EQ(applet.set(FG_DIGIO_OUTPUT, 3, 0), 0);
    EXPECT_EQ(applet.get(FG_DIGIO_OUTPUT, 0), 3);
}

TEST_F(QuadLine, AnalyzersAreClearedByOneThenZeroAndReadThroughTheCamerasIndex) {
    ASSERT_TRUE(applet.start(1));
    applet.mark();
    // One set of 1 makes the whole pulse. The closing 0 matters, because the caller cannot send
    // it: setting 0 is refused.
    ASSERT_EQ(applet.set(FG_SIGNAL_ANALYZER_CLEAR, 1, 3), 0);
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{"Device1_Process4_Trigger_Analyzer_Clear_Value[3]=1",
                                                         "Device1_Process4_Trigger_Analyzer_Clear_Value[3]=0"}));

    StartedApplet::presetInt("Device1_Process4_Trigger_Inputs_InputStatus_Status", 0x905);
    // Above the largest signed 32-bit value, so the count comes back right only if it is handled
    // as unsigned.
    StartedApplet::presetInt("Device1_Process4_Trigger_Analyzer_Analyzer1_PulseCountSignal_Status", 0xFFFFFFF0u);
    StartedApplet::presetDouble("Device1_Process4_Trigger_Analyzer_Analyzer0_PeriodMax", 12.5);
    // Set after the presets, so that exactly the three reads below are in the journal.
    applet.mark();
    EXPECT_EQ(applet.get(FG_DIGIO_INPUT, 2), 0x905);
    EXPECT_EQ(applet.get(FG_SIGNAL_ANALYZER_1_PULSE_COUNT, 1), 0xFFFFFFF0u);
    EXPECT_EQ(applet.getDouble(FG_SIGNAL_ANALYZER_0_PERIOD_MAX, 3), 12.5);
    const std::vector<JournalEntry> reads = applet.readEntries();
    ASSERT_EQ(reads.size(), 3u);
    // The registers belong to the board, but every read carries the index of the camera that
    // asked.
    EXPECT_EQ(reads[0].index, 2u);
    EXPECT_EQ(reads[2].index, 3u);
    EXPECT_EQ(reads[2].valueType, kTypeDouble);

    // The difference of two 32-bit counts needs 33 bits, and bit 32 is the sign. 0x1FFFFFFFF is
    // 2^33 - 1 and reads as -1; 0x100000000 becomes 2^32 - 2^33 = -4294967296; 0xFFFFFFFF has bit
    // 32 clear and stays positive.
    const struct {
        std::uint64_t raw;
        std::int64_t count;
    } differences[] = {{5, 5}, {0x1FFFFFFFFull, -1}, {0x100000000ull, -4294967296ll}, {0xFFFFFFFFull, 4294967295ll}};
    for (const auto& d : differences) {
        StartedApplet::presetInt("Device1_Process4_Trigger_Analyzer_Difference_Status", d.raw);
        // Both ends of the range fall outside 32 bits, which is why the value is read as a 64-bit
        // integer.
        std::int64_t value = 0;
        ASSERT_EQ(applet.getRaw(FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE, &value, 1, kTypeInt64), 0);
        EXPECT_EQ(value, d.count) << std::hex << d.raw;
    }
}

// ---- descriptions --------------------------------------------------------------------------

TEST_F(QuadLine, DescriptionsAreServedPerCamera) {
    ASSERT_TRUE(applet.start(1));
    const std::string timeout = "Internal framegrabber image timeout. This is independend of the runtime timeout value.";
    // Two answers have to be told apart: "-" stands for a name that is not registered, an empty
    // text for a registered parameter without a description. The DRA name gives "-" here because
    // direct access is off.
    const struct {
        const char* name;
        std::uint32_t camera;
        std::string text;
    } cases[] = {
        {"FG_TIMEOUT", 0, timeout},
        {"FG_TIMEOUT", 3, timeout},
        {"FG_NR_OF_DMAS", 1, ""},
        {"FG_NO_SUCH_PARAMETER", 2, "-"},
        {"FG_PARAM_DESCR", 0, "-"},
        {"DRA_Device1_Process0_Buffer_0_SensorWidth", 0, "-"},
        {"FG_SIGNAL_ANALYZER_1_SOURCE", 1, "Select the signal source analyzer module 0"},
        {"FG_SIGNAL_ANALYZER_CLEAR", 2, "Clear all measurement results. "},
        {"FG_TRIGGERCAMERA_POLARITY", 3, "Camera trigger signal polarity"},
        {design().otherLutValue, 0, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(parameterDescription(applet, c.name, c.camera), c.text) << c.name;
    // rfind() with position 0 matches only at the start of the text, so this checks the beginning.
    EXPECT_EQ(parameterDescription(applet, design().ownLutValue, 0).rfind("Field with ", 0), 0u);

    const std::string longest = parameterDescription(applet, "FG_SHAFTENCODER_COMPENSATION_ENABLE", 2);
    // The exact length shows that a long text arrives whole and is not cut to a buffer size.
    EXPECT_EQ(longest.size(), 880u);
    EXPECT_EQ(longest.rfind("Enables or disables the shaft encoder rollback compensation.", 0), 0u);
    // After all the queries above, no string handed out by the board may still be allocated.
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);

    char name[64] = "FG_TIMEOUT";
    // The parameter is missing from the registry, yet a set is answered with "read only" and not
    // with "invalid parameter", because the access path knows it.
    EXPECT_EQ(applet.setRaw(FG_PARAM_DESCR, name, 0, kTypeText), kReadOnly);
}

TEST_F(QuadLine, EveryRegisteredParameterHasADescription) {
    ASSERT_TRUE(applet.start(1));
    int empty = 0;
    for (int i = 0; i < design().parameterCount; ++i) {
        const std::string name = host().Fg_getParameterName(fg(), i);
        // i % 4 spreads the queries over the four cameras without asking for every text four
        // times.
        const std::string text = parameterDescription(applet, name, static_cast<std::uint32_t>(i % 4));
        EXPECT_NE(text, "-") << name;
        if (text.empty()) ++empty;
    }
    // An exact count, so a text that gets lost shows up as well as one that is added.
    // FG_NR_OF_DMAS is one of the seven.
    EXPECT_EQ(empty, 7);
}

// ---- Info ----------------------------------------------------------------------------------

TEST(QuadLineInfo, AnswersWithoutABoard) {
    // The applet is installed but not started, so every query below has to work without an
    // Fg_Struct.
    InstalledApplet installed(design().name);
    AppletHost& host = installed.host();
    const struct {
        int id;
        unsigned camera;
        int argument;
        int result;
    } numbers[] = {
        {848, 0, 0, design().info848},
        {4704, 3, 0, design().info4704},
        {4704, 4, 0, kInvalidParameter},
        {4656, 2, 0, 2},
        {4656, 2, 1, kInvalidParameter},
        {4656, 0, 0, 0},
        {4672, 0xFFFFFFFFu, 0, kInvalidParameter},
        {4608, 0, 0, 4},
        {2176, 0, 0, 1879},
        {2816, 0, 0, 0},
        {1045, 0, 0, 1},
        {1046, 0, 0, kNotAvailable},
        {4353, 0, 0, kNotAvailable},
    };
    for (const auto& n : numbers) {
        // Some queries check the camera or the argument and others do not. 4704 answers for camera
        // 3 and refuses 4, while 4656 gives the camera's index back and refuses an argument of 1.
        EXPECT_EQ(host.Info(n.id, n.camera, n.argument, nullptr, nullptr), n.result) << n.id << "/" << n.camera;
    }
    const std::pair<const char*, int> constants[] = {
        {"FG_SIGNAL_CAM3_FRAME_END", 2133}, {"TRGINSOFTWARE", -1},          {"ASYNC_GATED", 5},
        {"FG_SIGNAL_FRONT_GPI_3", 1111},    {"FG_SIGNAL_GPI_7", 1071},      {"VCC", 5},
        {"GRABBER_CONTROLLED_GATED", 6},    {"FILTER_X4", 3},               {"fg_yes", kInvalidParameter},
        {design().pixelFormatName, design().pixelFormat + 2},
        {design().info848 == 1 ? "Mono8" : "RGB8", kInvalidParameter},
    };
    for (const auto& [name, value] : constants) {
        // The name travels in the buffer parameter, which is not const, hence the cast. The result
        // is the constant's value, so -1 for TRGINSOFTWARE is a valid answer, and two names such
        // as VCC and ASYNC_GATED may share the value 5.
        EXPECT_EQ(host.Info(4352, 0, 0, const_cast<char*>(name), nullptr), value) << name;
    }
    std::uintptr_t size = 0;
    const char* icon = nullptr;
    EXPECT_EQ(host.Info(1041, 1, 5, &size, &icon), 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(size, 8u);
    // A PNG file opens with an 8-byte signature whose first byte is not a letter; the three
    // letters follow it, hence icon + 1.
    EXPECT_EQ(std::string(icon + 1, 3), "PNG");
    EXPECT_EQ(host.Info(4096, 0, 0, nullptr, nullptr), 0);
    const char* name = nullptr;
    EXPECT_EQ(host.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_STREQ(name, design().name);
}

TEST_F(QuadLine, TheProcessCountComesFromInfo) {
    ASSERT_TRUE(applet.start(1));
    std::int32_t processes = 0;
    EXPECT_EQ(applet.getRaw(FG_NR_OF_PROCESSES, &processes, 3, 2), 0);
    // The same number that Info 4608 gives in the test without a board.
    EXPECT_EQ(processes, 4);
}

TEST_F(QuadLine, TheConfigurationFileNamesTheVendorTheAppletAndItsVersionAndLoadsBack) {
    ASSERT_TRUE(applet.start(0));
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_6_SOURCE, 1091, 1), 0);
    exporttest::TempFolder folder;
    const std::string file = folder.path("routing.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg(), file.c_str()), 0);
    const std::string text = exporttest::readFile(file);
    const bool rgb = design().info848 == 1;
    for (const std::string& line : {std::string("Hersteller='Valdorn GmbH';"), "Typ='" + std::string(design().name) + "';",
                                    std::string(rgb ? "Version='2.6';" : "Version='2.5';"),
                                    std::string("FG_TRIGGEROUT_GPO_6_SOURCE=1091;")}) {
        // The search includes the line ending, so it also proves that the file is written with CR
        // LF and that nothing follows the value on its line.
        EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line;
    }
    // Changes the source after saving, so the load has something to undo and cannot pass by doing
    // nothing.
    ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_6_SOURCE, 5, 2), 0);
    EXPECT_EQ(host().Fg_loadConfig(fg(), file.c_str()), 0);
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_6_SOURCE, 3), 1091);
    // The loaded value must reach the board and not only the cache. 1091 is the tenth input, so
    // its select is 21 + 9 = 30.
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select6_SelectSignal_Select"), 30u);
}

// ---- events --------------------------------------------------------------------------------

TEST_F(QuadLine, EventsAreOfferedUnderTheDesignsAndTheSdksNames) {
    ASSERT_TRUE(applet.start(1));
    // An event's mask is a single bit at its position, so the first event has mask 1. The SDK's
    // name and the design's name for one event must give the same bit.
    EXPECT_EQ(host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM0"), 1u);
    EXPECT_EQ(host().Fg_getEventMask(fg(), "Device1_Process0_Overflow_Overflow"), 1u);
    // Blocks 0 to 2 name their own events again under the design's names; block 3 ends with the SDK's.
    EXPECT_STREQ(host().Fg_getEventName(fg(), 1), "Device1_Process0_Overflow_Overflow");
    const std::uint64_t overflow3 = host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM3");
    EXPECT_EQ(host().Fg_getEventMask(fg(), "Device1_Process3_Overflow_Overflow"), overflow3);
    // Looking up by mask returns one name only, so an event with two names answers with whichever
    // was entered last.
    EXPECT_STREQ(host().Fg_getEventName(fg(), overflow3), "FG_OVERFLOW_CAM3");
    const std::uint64_t rising0 = host().Fg_getEventMask(fg(), "FG_TRIGGER_INPUT0_RISING");
    EXPECT_EQ(rising0, 2u);
    EXPECT_STREQ(host().Fg_getEventName(fg(), rising0), "FG_TRIGGER_INPUT0_RISING");
    const std::set<std::string> sdkNames = {"FG_CUSTOM_SIGNAL_EVENT_0", "FG_CUSTOM_SIGNAL_EVENT_1",
                                            "FG_START_OF_LINE_CAM_PORT_2", "FG_END_OF_FRAME_CAM_PORT_3",
                                            "FG_TRIGGER_FRONT_GPI3_FALLING"};
    for (const std::string& name : sdkNames) EXPECT_NE(host().Fg_getEventMask(fg(), name.c_str()), 0u) << name;
    // 3 has two bits set and so names no single event.
    EXPECT_EQ(host().Fg_getEventName(fg(), 3), nullptr);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_TRUE(applet.installed().lines(4).empty());
}

// Uses no fixture, because the fixture would build its applet before the test body could change
// the folder and the environment.
TEST(QuadLineEvents, EditedImageMovesTheOverflowAndLacksTheSecondCustomEvent) {
    // The image of BRIX_EDITED_EVENTS_DIR has five events before the design's
    // (Test_Event_0 to 4) and lacks Device1_Process4_..._CustomSignalEvent1.
    const fs::path folder = fs::path(BRIX_EDITED_EVENTS_DIR) / familyDesign();
    // The folder and the variable are set before the applet is created. Destruction runs in
    // reverse, so the applet is gone before either is put back.
    ScopedCurrentFolder current(folder);
    ScopedEnvironment external("__BRIX_FORCE_EXTERNAL_QDL", "1");
    StartedApplet applet(design().name);
    ASSERT_TRUE(applet.start(1));
    AppletHost& host = applet.host();
    // Five events come first, so the overflow moves from bit 0 to bit 5: 1 << 5 = 32. The last of
    // the five, Test_Event_4, has 1 << 4 = 16.
    EXPECT_EQ(host.Fg_getEventMask(applet.record(), "Device1_Process0_Overflow_Overflow"), 32u);
    EXPECT_EQ(host.Fg_getEventMask(applet.record(), "FG_OVERFLOW_CAM0"), 32u);
    EXPECT_STREQ(host.Fg_getEventName(applet.record(), 32), "Device1_Process0_Overflow_Overflow");
    EXPECT_EQ(host.Fg_getEventMask(applet.record(), "Test_Event_4"), 16u);
    // A mask of 0 means that the event is not available. The missing event does not keep the
    // applet from starting.
    EXPECT_EQ(host.Fg_getEventMask(applet.record(), "FG_CUSTOM_SIGNAL_EVENT_1"), 0u);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);

    const std::string line =
        "cannot retrieve event id for internal event: 'Device1_Process4_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1'";
    std::vector<std::string> logged;
    for (const LogLine& l : applet.installed().lines(4)) logged.push_back(l.message);
    // The message is expected exactly four times, and nothing else may be logged at this level, so
    // all the other events were found.
    EXPECT_EQ(logged, std::vector<std::string>(4, line));
}

}  // namespace
