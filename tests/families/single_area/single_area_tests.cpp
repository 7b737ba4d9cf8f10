// The one-camera area designs from outside, through their exports on the
// simulated board, one program over the family's three designs (Kavra11
// Bayer, Kavra12 RGB, Kavra14 gray): the start of the applet object and what
// its failures leave, the registry and events, Info, the register
// resolution, the set and get dispatch of the one camera process (DMA 0,
// process 0; the trigger process 1 is no SDK process), the frame buffer over
// two or four DRAM banks and the camera simulator of 20 pixels a clock. What
// the camera features do is the shared feature suites' (design.cmake of each
// design); what sets the designs apart is in kDesigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "area_identifiers.h"
#include "design_expectations.h"
#include "error_codes.h"
#include "event_masks.h"
#include "family_design.h"
#include "journal.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "simboard.h"
#include "simulator_frequency.h"
#include "simulator_limits.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using area_ids::Kind;
using area_ids::kReadOnlyIds;
using area_ids::Named;
using area_ids::Settable;

constexpr int kTypeInt = 2;
constexpr int kTypeDouble = 5;
constexpr int kTypeInt64 = 4;
constexpr int kTypeText = 6;
constexpr int kTypeTextPointer = 22;
constexpr int kTypeField = 4096;

// What sets the family's designs apart.
struct SingleDesign {
    const char* name;
    int parameterCount;
    int registerCount;
    int parts;                     // area_ids::Needs: what of the area table it has
    int banks;                     // DRAM banks of the frame buffer
    std::uint32_t pixelsPerClock;  // of its camera simulator
    std::uint64_t bitsPerPixel;    // of FG_PIXELFORMAT after construction
    std::int32_t pixelFormat;      // FG_PIXELFORMAT after construction, and its name
    const char* pixelFormatName;
    std::int32_t format;           // FG_FORMAT after construction, and its name
    const char* formatName;
    std::int32_t pixelDepth;       // FG_PIXELDEPTH and FG_LUT_OUT_BITS
    std::int32_t lutInBits;
    std::int32_t info848;
    std::int32_t info4704;
    const char* colour;            // in the property text of Info 4128
    const char* lastRegister;
    std::uint32_t lutEntries;      // entries of each lookup table, and the largest entry
    std::uint32_t lutLargest;
};

constexpr SingleDesign kDesigns[] = {
    {"Kavra11", 161, 151, area_ids::kGains | area_ids::kColourLut, 2, 20, 8, 785, "BayerGR8", 2, "FG_COL24", 14, 14, 0,
     10, "bayer", "Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select", 16384, 16383},
    {"Kavra12", 162, 152, area_ids::kLutEnable | area_ids::kGains | area_ids::kColourLut, 4, 8, 24, 1025, "RGB8", 2,
     "FG_COL24", 16, 14, 1, 10, "rgb", "Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select", 16384, 65535},
    {"Kavra14", 156, 146, area_ids::kGrayLut, 4, 20, 8, 257, "Mono8", 3, "FG_GRAY", 16, 16, 0, 9, "gray",
     "Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select", 65536, 65535},
};

std::string process0(const std::string& rest) { return "Device1_Process0_" + rest; }

class SingleArea : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { simboard_clearFaults(); }
    const SingleDesign& design() const { return expectationsFor(kDesigns, GetParam()); }
    StartedApplet applet{GetParam()};
    AppletHost& host() { return applet.host(); }
    Fg_Struct* fg() { return applet.record(); }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const LogLine& line : applet.installed().lines(4)) texts.push_back(line.message);
        return texts;
    }
    std::vector<Settable> settableIds() const {
        std::vector<Settable> rows;
        for (const Settable& s : area_ids::kSettable) {
            if (area_ids::has(design().parts, s)) rows.push_back(s);
        }
        return rows;
    }
    std::int32_t constant(const char* name) {
        std::int32_t* value = reinterpret_cast<std::int32_t*>(const_cast<char*>(name));
        return host().Info(4352, 0, 0, value, nullptr);
    }
};

// ---- the applet object ---------------------------------------------------------------------

// The error output is optional: Std_entry without one still hands out its object.
TEST_P(SingleArea, ANullErrorPointerStillGivesAnObject) {
    ASSERT_TRUE(host().start(kBoard, 1, nullptr));
    EXPECT_EQ(applet.get(FG_WIDTH), 1024);
    EXPECT_EQ(host().freeGrabber(), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
}

// An image that cannot be opened (forced from a file that is not there):
// -100, no object, and neither an image nor an inner handle stays open.
TEST_P(SingleArea, AForcedExternalImageThatIsMissingLeavesNothingLoaded) {
    ScopedEnvironment force("__BRIX_FORCE_EXTERNAL_QDL", "1");
    simboard_failImageOpen(1);
    int error = 0;
    EXPECT_FALSE(host().start(kBoard, 0, &error));
    EXPECT_EQ(error, kNoImage);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_OPEN), 0);
}

// A text handed out for type 22 is freed once; an identifier above 2,000,000
// frees the inner handle's text of the identifier less 2,000,000.
TEST_P(SingleArea, HandedOutTextsAreFreedOnceAndInnerOnesByTheInnerHandle) {
    ASSERT_TRUE(applet.start(1));
    char* qdl = nullptr;
    ASSERT_EQ(applet.getRaw(FG_QDL_FILE, &qdl, 0, kTypeTextPointer), 0);
    ASSERT_NE(qdl, nullptr);
    EXPECT_EQ(std::string(qdl), std::string(design().name) + ".qdl");
    const auto release = [&](std::int32_t id, void* text, std::uint32_t dma) {
        return host().Fg_freeParameterStringWithType(fg(), id, text, dma, kTypeTextPointer);
    };
    EXPECT_EQ(release(FG_QDL_FILE, qdl, 1), kInvalidParameter);  // no DMA 1: nothing freed
    EXPECT_EQ(release(FG_QDL_FILE, qdl, 0), 0);
    EXPECT_EQ(release(FG_QDL_FILE, qdl, 0), kInvalidParameter);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);

    applet.mark();
    char dummy[4] = {};
    const int inner = release(2000005, dummy, 0);
    std::vector<JournalEntry> frees;
    for (const JournalEntry& e : journalOf(SIM_SOURCE_INNER, SIM_OP_CALL, applet.markPosition())) {
        if (e.name == "Fg_freeParameterStringWithType") frees.push_back(e);
    }
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].value, "id=5");
    EXPECT_EQ(frees[0].result, inner);
    EXPECT_EQ(applet.lastError(), inner);
}

// Direct register access: on for yes, true, on and 1 in any case, for nothing else.
TEST_P(SingleArea, DirectRegisterAccessFollowsTheSwitchesTruthTable) {
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"On", true}, {"1", true}, {"yes ", false}, {"2", false}, {"", false},
    };
    for (const auto& [text, on] : cases) {
        ScopedEnvironment dra("BRIX_ENABLE_DRA", text);
        StartedApplet board{design().name};
        ASSERT_TRUE(board.start(1)) << text;
        const int count = board.host().Fg_getNrOfParameter(board.record());
        const char* first = board.host().Fg_getParameterName(board.record(), design().parameterCount);
        if (on) {
            EXPECT_GE(count, design().parameterCount + design().registerCount) << "'" << text << "'";
            ASSERT_NE(first, nullptr) << text;
            EXPECT_STREQ(first, "DRA_Device1_Process0_Buffer_0_SensorWidth");
            const std::int32_t id = board.host().Fg_getParameterIdByName(board.record(), first);
            EXPECT_GT(id, 1000000);
            // reaches brix_hw, not the dispatcher
            std::int32_t value = 0;
            EXPECT_EQ(board.getRaw(id, &value, 0, kTypeInt), 0) << text;
        } else {
            EXPECT_EQ(count, design().parameterCount) << "'" << text << "'";
            EXPECT_EQ(first, nullptr) << text;
            std::int32_t value = 0;
            EXPECT_EQ(board.getRaw(1000005, &value, 0, kTypeInt), kInvalidParameter) << text;
        }
    }
}

// A design that describes no debug point: FG_DEBUGSOURCE has no index to take.
TEST_P(SingleArea, WithoutDebugPointsNoDebugSourceIsAccepted) {
    StartedApplet::preset(process0("Debug_Entries"), "0");
    ASSERT_TRUE(applet.start(1));
    EXPECT_EQ(applet.setSigned(FG_DEBUGSOURCE, 0), kInvalidValue);
    EXPECT_EQ(applet.get(FG_DEBUGSOURCE), 0);
    EXPECT_EQ(applet.getText(FG_DEBUGSOURCENAME), "");
}

// ---- register resolution -------------------------------------------------------------------

TEST_P(SingleArea, StartupResolvesTheRegisterListOfTheCameraAndItsTriggerProcess) {
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    const std::vector<std::string> lookups = applet.lookups();
    ASSERT_GT(static_cast<int>(lookups.size()), design().registerCount);
    EXPECT_EQ(lookups[0], "Device1_Process0_Buffer_0_SensorWidth");
    EXPECT_EQ(lookups[design().registerCount - 1], design().lastRegister);
    EXPECT_EQ(lookups[design().registerCount], "Device1_Process0_Debug_Entries");  // then the design's texts
    for (int i = 0; i < design().registerCount; ++i) {
        EXPECT_TRUE(lookups[i].rfind("Device1_Process0_", 0) == 0 || lookups[i].rfind("Device1_Process1_Trigger_", 0) == 0)
            << lookups[i];
    }
    for (const std::string& line : messages()) EXPECT_EQ(line.find("cannot retrieve QX id"), std::string::npos) << line;
}

// An inner handle that knows none of the names: one line each, in the list's
// order, and still an object, with or without the start-up defaults. The
// writes of the trigger generators' stop, whose registers did not resolve,
// are tried and skipped, and the start-up goes on to the board outputs' start
// routing; what needs a register fails later, what the camera keeps answers.
TEST_P(SingleArea, AnInnerHandleThatKnowsNoRegisterLogsEveryNameInOrderAndStarts) {
    std::vector<std::string> names;
    ASSERT_NO_FATAL_FAILURE(
        startupLookups(design().name, static_cast<std::size_t>(design().registerCount), names));
    for (int flags : {1, 0}) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        {
            StartedApplet blind{design().name};
            for (const std::string& name : names) simboard_failLookup(name.c_str(), 0);
            ASSERT_TRUE(blind.start(flags));
            std::vector<std::string> logged;
            for (const LogLine& line : blind.installed().lines(4)) {
                if (line.message.find("cannot retrieve QX id") != std::string::npos) logged.push_back(line.message);
            }
            ASSERT_EQ(logged.size(), names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(logged[i], "cannot retrieve QX id for QX parameter: '" + names[i] + "'");
            }
            blind.markBeginning();
            if (flags == 1) {
                // Without the defaults the stop's three writes are the start-up's only ones, all refused.
                const std::vector<JournalEntry> stops = blind.writeEntries();
                ASSERT_EQ(stops.size(), 3u);
                for (const JournalEntry& e : stops) EXPECT_NE(e.result, 0);
            }
            EXPECT_EQ(blind.get(FG_TRIGGEROUT_SELECT_GPO_0), 60);
            EXPECT_EQ(blind.get(FG_TRIGGEROUT_SELECT_FRONT_GPO_1), 61);
            EXPECT_EQ(blind.get(FG_WIDTH), 1024);
            EXPECT_NE(blind.set(FG_WIDTH, 512), 0);
            EXPECT_EQ(blind.get(FG_WIDTH), 1024);
            simboard_clearFaults();
        }
        EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
    }
}

// ---- registry and events -------------------------------------------------------------------

TEST_P(SingleArea, RegistryListsTheDesignsParametersByIndexAndName) {
    ASSERT_TRUE(applet.start(1));
    const int count = design().parameterCount;
    EXPECT_EQ(host().Fg_getNrOfParameter(fg()), count);
    EXPECT_STREQ(host().Fg_getParameterName(fg(), 0), "FG_TIMEOUT");
    EXPECT_EQ(host().Fg_getParameterId(fg(), 0), 600);
    EXPECT_STREQ(host().Fg_getParameterName(fg(), count - 1), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
    EXPECT_EQ(host().Fg_getParameterId(fg(), count - 1), 300242);
    EXPECT_EQ(host().Fg_getParameterName(fg(), count), nullptr);
    EXPECT_EQ(host().Fg_getParameterId(fg(), count), kInvalidParameter);
    // Where the designs differ: the LUT enable of the RGB design at 76, its
    // gains red, blue, green; the gray design's one table at 80.
    const bool rgb = (design().parts & area_ids::kLutEnable) != 0;
    EXPECT_STREQ(host().Fg_getParameterName(fg(), 76), rgb ? "FG_LUT_ENABLE" : "FG_LUT_TYPE");
    if (rgb) {
        EXPECT_STREQ(host().Fg_getParameterName(fg(), 90), "FG_SCALINGFACTOR_RED");
        EXPECT_STREQ(host().Fg_getParameterName(fg(), 91), "FG_SCALINGFACTOR_BLUE");
        EXPECT_STREQ(host().Fg_getParameterName(fg(), 92), "FG_SCALINGFACTOR_GREEN");
    } else if ((design().parts & area_ids::kGrayLut) != 0) {
        EXPECT_STREQ(host().Fg_getParameterName(fg(), 80), "FG_LUT_VALUE");
        EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_SCALINGFACTOR_RED"), kInvalidParameter);
    } else {
        EXPECT_STREQ(host().Fg_getParameterName(fg(), 89), "FG_SCALINGFACTOR_GREEN");
    }
}

// The set and get tables are the registry: the 56 read-only identifiers and
// the design's settable ones, FG_PARAM_DESCR answered without a name.
TEST_P(SingleArea, TheDispatchTablesAreTheDesignsRegistry) {
    ASSERT_TRUE(applet.start(1));
    std::set<std::string> expected;
    for (const Named& r : kReadOnlyIds) expected.insert(r.name);
    for (const Settable& s : settableIds()) expected.insert(s.name);
    EXPECT_EQ(static_cast<int>(expected.size()), design().parameterCount + 1);
    expected.erase("FG_PARAM_DESCR");
    std::set<std::string> registered;
    for (int i = 0; i < host().Fg_getNrOfParameter(fg()); ++i) registered.insert(host().Fg_getParameterName(fg(), i));
    EXPECT_EQ(registered, expected);
}

TEST_P(SingleArea, EverySdkEventHasTheMaskOfItsDesignEvent) {
    ASSERT_TRUE(applet.start(1));
    const std::vector<EventRow> rows = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName},
#include BRIX_SINGLE_AREA_EVENTS
    };
    ASSERT_EQ(rows.size(), 32u);
    const std::set<std::uint64_t> masks = expectEventMasks(applet, rows);
    EXPECT_EQ(masks.size(), 32u);
    EXPECT_EQ(host().Fg_getEventMask(fg(), "FG_OVERFLOW_CAM1"), 0u);
    EXPECT_EQ(host().Fg_getEventMask(fg(), "Device1_Process2_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent"), 0u);
}

// ---- Info ----------------------------------------------------------------------------------

TEST_P(SingleArea, InfoAnswersForOneCamera) {
    AppletHost& h = host();
    for (std::int32_t id : {4608, 1792, 1872, 1888}) EXPECT_EQ(h.Info(id, 0, 0, nullptr, nullptr), 1) << id;
    EXPECT_EQ(h.Info(4608, 7, 3, nullptr, nullptr), 1);
    EXPECT_EQ(h.Info(848, 0, 0, nullptr, nullptr), design().info848);
    EXPECT_EQ(h.Info(4704, 0, 0, nullptr, nullptr), design().info4704);
    EXPECT_EQ(h.Info(4704, 1, 0, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(4624, 1, 0, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(4656, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(h.Info(4656, 0, 1, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(h.Info(5000, 0, 0, nullptr, nullptr), kNotAvailable);
    EXPECT_EQ(h.Info(1043, 0, 0, nullptr, nullptr), 0);  // no text pointer: nothing written
    const char* text = nullptr;
    ASSERT_EQ(h.Info(4176, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, design().name);
    ASSERT_EQ(h.Info(4128, 0, 0, nullptr, &text), 0);
    EXPECT_EQ(std::string(text), std::string("class=standard,family=acquisition,type=single,sensortype=area,color=") +
                                     design().colour + ",interface=cxp,lag=4");
}

TEST_P(SingleArea, SymbolicConstantsAreThoseOfOneCameraAndExact) {
    EXPECT_EQ(constant("CAM_A_NOT_PULSEGEN1"), 61);
    EXPECT_EQ(constant("cam_a_not_pulsegen1"), kInvalidParameter);
    EXPECT_EQ(constant("PULSEGEN2"), 2);
    EXPECT_EQ(constant("CAM_B_PULSEGEN0"), kInvalidParameter);   // no second camera
    EXPECT_EQ(constant("ATM_SYNCHRONIZED"), kInvalidParameter);  // nothing to follow
    EXPECT_EQ(constant("TRGINSOFTWARE"), kInvalidParameter);     // a line design's
    EXPECT_EQ(constant(design().pixelFormatName), design().pixelFormat);
    EXPECT_EQ(constant(design().formatName), design().format);
    for (const SingleDesign& other : kDesigns) {
        if (other.pixelFormat != design().pixelFormat) {
            EXPECT_EQ(constant(other.pixelFormatName), kInvalidParameter) << other.pixelFormatName;
        }
    }
    EXPECT_EQ(host().Info(4352, 0, 0, nullptr, nullptr), kInvalidParameter);
}

// ---- set and get dispatch ------------------------------------------------------------------

TEST_P(SingleArea, ReadOnlyIdentifiersAreRefusedByNameAndChangeNothing) {
    ASSERT_TRUE(applet.start(0));
    dispatch::expectReadOnlyRefusals(applet, kReadOnlyIds);
}

TEST_P(SingleArea, EveryIdentifierOfTheTableIsServed) {
    ASSERT_TRUE(applet.start(0));
    for (const Settable& s : settableIds()) {
        std::uint64_t block[128] = {};
        int type = s.kind == Kind::Double ? kTypeDouble : s.kind == Kind::Int64 ? kTypeInt64 : kTypeInt;
        if (s.kind == Kind::Text) type = kTypeText;
        if (s.kind == Kind::Lut) block[1] = 1;  // {value 0, index 1}
        EXPECT_EQ(applet.getRaw(s.id, block, 0, type), 0) << s.name;
        // Its setter is reached: whatever it answers, it is no refusal of the dispatcher.
        std::uint64_t zeros[4] = {0, 0, 0, 0};
        struct {
            std::uint32_t elementType, first, count;
            void* values;
        } range{1, 0, 0, zeros};
        const void* value = s.kind == Kind::Lut ? static_cast<const void*>(&range) : zeros;
        const int set = applet.setRaw(s.id, value, 0, s.kind == Kind::Lut ? kTypeField : kTypeInt);
        EXPECT_NE(set, kReadOnly) << s.name;
        EXPECT_NE(set, kInvalidParameter) << s.name;
    }
    for (const Named& r : kReadOnlyIds) {
        if (r.id == 24114) continue;  // its key is the caller's text
        std::uint64_t block[128] = {};
        EXPECT_EQ(applet.getRaw(r.id, block, 0, kTypeInt), 0) << r.name;
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// Another design's identifiers: logged with their number on process 0.
TEST_P(SingleArea, IdentifiersOfOtherDesignsAreUnknown) {
    ASSERT_TRUE(applet.start(1));
    std::vector<std::int32_t> others;
    if ((design().parts & area_ids::kLutEnable) == 0) others.push_back(FG_LUT_ENABLE);
    if ((design().parts & area_ids::kGains) == 0) others.push_back(FG_SCALINGFACTOR_RED);
    if ((design().parts & area_ids::kColourLut) == 0) others.push_back(FG_LUT_VALUE_GREEN);
    if ((design().parts & area_ids::kGrayLut) == 0) others.push_back(FG_LUT_VALUE);
    const std::vector<std::string> expected = dispatch::expectUnknownIdentifiers(applet, others);
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
}

// One camera: DMA 0 only, refused silently elsewhere; the process count
// answers whatever the index.
TEST_P(SingleArea, DmaIndicesBeyondTheCameraAreRefusedSilentlyButTheProcessCountAnswers) {
    ASSERT_TRUE(applet.start(1));
    const std::uint32_t journal = simboard_journalCount();
    for (std::uint32_t dma : {1u, 7u, 0xFFFFFFFFu}) {
        std::int32_t value = 512;
        EXPECT_EQ(applet.setRaw(FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.getRaw(FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(FG_NR_OF_PROCESSES, &value, dma, kTypeInt), kInvalidParameter) << dma;
        std::uint64_t processes = 0xFFFFFFFFFFFFFFFFull;
        EXPECT_EQ(applet.getRaw(FG_NR_OF_PROCESSES, &processes, dma, kTypeInt), 0) << dma;
        EXPECT_EQ(processes, 0xFFFFFFFF00000001ull) << dma;
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_TRUE(readJournal(journal).empty());
    EXPECT_EQ(applet.get(FG_WIDTH), 1024);
    // and the read-only refusal of process 0
    std::int32_t one = 1;
    EXPECT_EQ(applet.setRaw(FG_NR_OF_PROCESSES, &one, 0, kTypeInt), kReadOnly);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"trying to set read-only SDK parameter 'FG_NR_OF_PROCESSES' on process 0!"});
}

TEST_P(SingleArea, ConstantsAndConstructorValuesOfTheCamera) {
    ASSERT_TRUE(applet.start(1));
    const struct {
        std::int32_t id;
        std::int32_t value;
    } values[] = {
        {FG_PIXELDEPTH, design().pixelDepth},   {FG_LUT_OUT_BITS, design().pixelDepth},
        {FG_LUT_IN_BITS, design().lutInBits},   {FG_LUT_IMPLEMENTATION_TYPE, 0},
        {FG_APPLET_VERSION, 2},                 {FG_APPLET_REVISION, 1},
        {FG_PIXELFORMAT, design().pixelFormat}, {FG_FORMAT, design().format},
        {FG_TIMEOUT, 1000000},                  {FG_LUT_TYPE, 3},
        {FG_TRIGGERSTATE, 2},                   {FG_TRIGGEROUT_SELECT_GPO_1, 61},
        {FG_TRIGGEROUT_SELECT_GPO_4, 5},        {FG_TRIGGEROUT_SELECT_FRONT_GPO_1, 61},
    };
    for (const auto& v : values) EXPECT_EQ(applet.get(v.id), v.value) << v.id;
    EXPECT_EQ(applet.getText(FG_QDL_FILE), std::string(design().name) + ".qdl");
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
}

// ---- frame buffer --------------------------------------------------------------------------

// The fullest bank, or 100 after an overflow without a bank read.
TEST_P(SingleArea, FillLevelIsTheFullestBankAndAnOverflowIsFull) {
    ASSERT_TRUE(applet.start(1));
    const auto bank = [](int k) { return process0("Buffer_0_DRAM_DRAM_A_" + std::to_string(k) + "_FillLevel"); };
    const std::uint64_t levels[] = {10, 70, 20, 5};
    for (int k = 0; k < design().banks; ++k) StartedApplet::presetInt(bank(k), levels[k]);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 70);
    StartedApplet::presetInt(bank(design().banks - 1), 90);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 90);
    EXPECT_EQ(applet.get(FG_CAMSTATUS_EXTENDED), 1 + 64 * 3);

    StartedApplet::presetInt(process0("Overflow_OverflowOccurred"), 1);
    applet.mark();
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 100);
    EXPECT_EQ(applet.reads(), std::vector<std::string>{process0("Overflow_OverflowOccurred") + "[0]"});
    StartedApplet::presetInt(process0("Overflow_OverflowOccurred"), 2);  // only 1 is an overflow
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 90);
    StartedApplet::presetInt(process0("Overflow_OverflowOccurred"), 0);
    for (int k = 0; k < design().banks; ++k) StartedApplet::presetInt(bank(k), 0);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 0);
}

// Under a vertical mirror the sensor height is what fits beside the sensor
// width: half of a bank's 2^20 words of 64 bits, times the banks, in pixels
// of the pixel format's bits, divided by 64 + 1024 - 1. An address width of
// 0 leaves no room, one of 64 or more saturates rather than shifting past
// the word.
TEST_P(SingleArea, MirroredSensorHeightFollowsTheBuffersBanks) {
    ASSERT_TRUE(applet.start(1));
    ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 2), 0);
    const std::uint64_t capacity =
        (std::uint64_t{1} << 19) * 64 * static_cast<std::uint64_t>(design().banks) / design().bitsPerPixel / (64 + 1024 - 1);
    EXPECT_EQ(applet.integerMax(0, FG_SENSORHEIGHT), static_cast<std::int32_t>(capacity));
    EXPECT_EQ(applet.set(FG_SENSORHEIGHT, static_cast<std::int32_t>(capacity)), 0);
    EXPECT_EQ(applet.set(FG_SENSORHEIGHT, static_cast<std::int32_t>(capacity) + 1), kInvalidValue);

    const std::string address = process0("Buffer_0_DRAM_DRAM_A_0_RamAddressWidth");
    for (const auto& [width, max] : {std::pair<std::uint64_t, std::int32_t>{64, 65535}, {200, 65535}, {0, 0}}) {
        StartedApplet::presetInt(address, width);
        ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 0), 0);
        ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 2), 0);
        EXPECT_EQ(applet.integerMax(0, FG_SENSORHEIGHT), max) << width;
    }
}

// ---- lookup tables ----------------------------------------------------------------------------

// The design's tables: three colour memories of 16,384 entries, or the gray
// design's one of 65,536 (16 bits in). The processing type writes each
// whole memory; an entry reaches the last index with the largest value, and
// nothing beyond either.
TEST_P(SingleArea, LookupTablesHaveTheDesignsSizeAndLargestEntry) {
    ASSERT_TRUE(applet.start(1));
    const bool gray = (design().parts & area_ids::kGrayLut) != 0;
    const std::vector<std::pair<std::int32_t, std::string>> tables =
        gray ? std::vector<std::pair<std::int32_t, std::string>>{{FG_LUT_VALUE, "LookupTable"}}
             : std::vector<std::pair<std::int32_t, std::string>>{
                   {FG_LUT_VALUE_RED, "R"}, {FG_LUT_VALUE_GREEN, "G"}, {FG_LUT_VALUE_BLUE, "B"}};
    std::vector<std::string> whole;
    for (const auto& table : tables) {
        whole.push_back(process0("LookupTable_" + table.second + "_LUTcontent") + "[0] 0+" +
                        std::to_string(design().lutEntries));
    }
    applet.mark();
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3), 0);
    std::vector<std::string> written = applet.writes();
    if ((design().parts & area_ids::kLutEnable) != 0) {
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [](const std::string& w) { return w.find("EnableLUT") != std::string::npos; }),
                      written.end());
    }
    EXPECT_EQ(written, whole);
    // linear after start-up: the last entry is the largest value
    const std::uint32_t last = design().lutEntries - 1;
    struct {
        std::uint32_t value, index;
    } entry{0, last};
    ASSERT_EQ(applet.getRaw(tables[0].first, &entry, 0, kTypeInt), 0);
    EXPECT_EQ(entry.value, design().lutLargest);

    for (const auto& [value, index, result] : {std::tuple<std::uint32_t, std::uint32_t, int>{design().lutLargest, last, 0},
                                               {design().lutLargest + 1, last, kInvalidValue},
                                               {0, design().lutEntries, kInvalidValue}}) {
        struct {
            std::uint32_t value, index;
        } record{value, index};
        EXPECT_EQ(applet.setRaw(tables[0].first, &record, 0, kTypeInt), result) << value << " at " << index;
    }
}

// ---- camera simulator of 20 pixels a clock -------------------------------------------------

class SingleAreaSimulator : public SingleArea {
protected:
    void SetUp() override {
        if (design().pixelsPerClock != 20) GTEST_SKIP() << "8 pixels a clock: the shared simulator suite";
        ASSERT_TRUE(applet.start(1));
        ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 0), 0);  // pixel frequency
    }
};

// N = f x 0.8 active clocks of 8 ns in 2000, half up: 20 pixels each, in
// steps of 1.25 MHz up to 2500 MHz.
TEST_P(SingleAreaSimulator, PixelFrequencyProgramsTwentyPixelClocks) {
    expectPixelFrequencies(applet, {{100.0, 80, 25, 100.0}, {0.625, 1, 2000, 1.25}, {1000.0, 800, 2, 1000.0},
                                    {2500.0, 2000, 1, 2500.0}});
    EXPECT_DOUBLE_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 2500.0);
}

// No active clock (below 0.625 MHz) or more than the pattern holds: refused,
// nothing written, the frequency in force stays.
TEST_P(SingleAreaSimulator, PixelFrequenciesWithoutAWholePatternAreRefused) {
    ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 100.0), 0);
    expectPixelFrequenciesRefused(applet, {0.0, 0.6, 2500.7, 4000.0, -1.0, 4000.5});
}

// The rates stop at R / (W + 8) as in the 8-pixel designs, not at the
// width plus 20; the maxima of the line-rate and frame-rate modes follow.
TEST_P(SingleAreaSimulator, RatesAndTheirMaximaCountTheWidthPlusEight) {
    expectSimulatorRateLimits(applet, 0, 1032);
}

INSTANTIATE_TEST_SUITE_P(Family, SingleArea, ::testing::ValuesIn(familyDesigns()), designName);
INSTANTIATE_TEST_SUITE_P(Family, SingleAreaSimulator, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
