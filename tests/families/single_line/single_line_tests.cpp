// The one-camera line designs from outside, through their exports on the
// simulated board, one program over the family's two designs (Kavra13 RGB,
// Kavra15 gray): the registry and its dispatch, Info, the register
// resolution, the events, the applet object's start values, the board's
// signal mapping for one camera, the design's texts, the gray design's
// lookup table and 20-pixel simulator. What the camera features do is the
// shared feature suites' (design.cmake of each design); what sets the
// designs apart is in kDesigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "dispatch_support.h"
#include "error_codes.h"
#include "event_masks.h"
#include "family_design.h"
#include "journal.h"
#include "line_parameters.h"
#include "registry/sdk_parameter_ids.h"
#include "signal_mapping_cases.h"
#include "simboard.h"
#include "simulator_frequency.h"
#include "simulator_limits.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;

using dispatch::kTypeField;
using dispatch::kTypeInt;
using dispatch::LutEntry;
using dispatch::LutRange;

// What sets the family's designs apart.
struct SingleLineDesign {
    const char* name;
    int parameterCount;
    int registerCount;
    const char* lastRegister;
    const char* index80;           // the parameter at index 80, and its identifier
    std::int32_t index80Id;
    std::int32_t pixelFormat;      // FG_PIXELFORMAT after construction, and its name
    const char* pixelFormatName;
    std::int32_t format;           // FG_FORMAT after construction, and its name
    const char* formatName;
    std::int32_t format10;         // its output format of 10 bits (input 1)
    std::int32_t foreignFormat;    // an output format of the other design
    std::int32_t lutInBits;
    std::int32_t info848;
    std::int32_t info4704;
    const char* colour;            // in the property text of Info 4128
    double pixelFrequencyMax;      // MHz, the simulator's rate
    std::uint32_t lutEntries;      // entries of each lookup table
    std::int32_t widthStep;        // of FG_WIDTH and FG_XOFFSET
    std::int32_t mirroredWidthMax; // FG_SENSORWIDTH's largest under a horizontal mirror
    bool rgb;
};

constexpr SingleLineDesign kDesigns[] = {
    {"Kavra13", 165, 134, "Device1_Process1_Trigger_Events_SelectCustomSignalEvent1_Polarity_Invert", "FG_LUT_TYPE",
     110017, 1025, "RGB8", 2, "FG_COL24", 5, 3, 14, 1, 10, "rgb", 999.9999999999999, 16384, 8, 32768, true},
    {"Kavra15", 159, 128, "Device1_Process1_Trigger_Events_SelectCustomSignalEvent1_Polarity_Invert", "FG_LUT_VALUE",
     300001, 257, "Mono8", 3, "FG_GRAY", 21, 2, 16, 0, 9, "gray", 2500.0, 65536, 16, 49152, false},
};

std::string text(const char* s) { return s != nullptr ? s : "<none>"; }
std::string process0(const std::string& rest) { return "Device1_Process0_" + rest; }
std::string trigger(const std::string& rest) { return "Device1_Process1_Trigger_" + rest; }

class SingleLine : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { simboard_clearFaults(); }
    const SingleLineDesign& d() const { return expectationsFor(kDesigns, GetParam()); }
    StartedApplet applet{GetParam()};
    AppletHost& host() { return applet.host(); }
    Fg_Struct* fg() { return applet.record(); }
    std::vector<std::string> logged() { return dispatch::loggedMessages(applet); }
    std::int32_t constant(const char* name) {
        return host().Info(4352, 0, 0, reinterpret_cast<std::int32_t*>(const_cast<char*>(name)), nullptr);
    }
    // The registered parameters, by index.
    std::vector<std::pair<std::string, std::int32_t>> registered() {
        std::vector<std::pair<std::string, std::int32_t>> rows;
        for (int i = 0; i < host().Fg_getNrOfParameter(fg()); ++i) {
            rows.emplace_back(text(host().Fg_getParameterName(fg(), i)), host().Fg_getParameterId(fg(), i));
        }
        return rows;
    }
};

// ---- registry ------------------------------------------------------------------------------

TEST_P(SingleLine, RegistryListsTheDesignsParametersByIndexAndName) {
    ASSERT_TRUE(applet.start(1));
    const int count = d().parameterCount;
    EXPECT_EQ(host().Fg_getNrOfParameter(fg()), count);
    const struct {
        int index;
        const char* name;
        std::int32_t id;
    } rows[] = {
        {0, "FG_TIMEOUT", 600},
        {5, "FG_QDL_FILE", 24108},
        {49, "FG_WIDTH", 100},
        {75, "FG_IMG_SELECT", 25111},
        {80, d().index80, d().index80Id},
        {count - 1, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", 200443},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(text(host().Fg_getParameterName(fg(), r.index)), r.name) << r.index;
        EXPECT_EQ(host().Fg_getParameterId(fg(), r.index), r.id) << r.index;
        EXPECT_EQ(host().Fg_getParameterIdByName(fg(), r.name), r.id) << r.name;
    }
    EXPECT_EQ(host().Fg_getParameterName(fg(), count), nullptr);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_EQ(host().Fg_getParameterId(fg(), count), kInvalidParameter);
    // What the gray design lacks: the gains, the LUT enable and the colour tables.
    for (const char* name : {"FG_SCALINGFACTOR_RED", "FG_LUT_ENABLE", "FG_LUT_VALUE_BLUE"}) {
        EXPECT_EQ(host().Fg_getParameterIdByName(fg(), name) > 0, d().rgb) << name;
    }
    EXPECT_EQ(host().Fg_getParameterIdByName(fg(), "FG_LUT_VALUE") > 0, !d().rgb);
}

// Every registered parameter is either refused as read-only, with its own
// line, or reaches its setter; every one answers a get. Nothing else is logged.
TEST_P(SingleLine, EveryRegisteredParameterIsServedBySetAndGet) {
    ASSERT_TRUE(applet.start(0));
    std::set<std::string> readOnly;
    for (const Named& r : kLineReadOnlyIds) readOnly.insert(r.name);
    std::vector<std::string> expected;
    int refused = 0;
    for (const auto& [name, id] : registered()) {
        std::uint64_t block[128] = {};
        const bool lut = name.rfind("FG_LUT_VALUE", 0) == 0;
        EXPECT_EQ(applet.getRaw(id, block, 0, kTypeInt), 0) << name;
        std::uint64_t zeros[4] = {0, 0, 0, 0};
        LutRange run{1, 0, 0, zeros};
        const int set = applet.setRaw(id, lut ? static_cast<const void*>(&run) : zeros, 0, lut ? kTypeField : kTypeInt);
        if (readOnly.count(name) != 0) {
            EXPECT_EQ(set, kReadOnly) << name;
            expected.push_back("trying to set read-only SDK parameter '" + name + "' on process 0!");
            ++refused;
        } else {
            EXPECT_NE(set, kReadOnly) << name;
            EXPECT_NE(set, kInvalidParameter) << name;
        }
    }
    // FG_PARAM_DESCR is refused by the set path though it is no registered name.
    EXPECT_EQ(refused, static_cast<int>(std::size(kLineReadOnlyIds)) - 1);
    EXPECT_EQ(logged(), expected);
}

TEST_P(SingleLine, ReadOnlyIdentifiersAreRefusedByNameAndWriteNothing) {
    ASSERT_TRUE(applet.start(1));
    dispatch::expectReadOnlyRefusals(applet, kLineReadOnlyIds);
}

// An identifier the design does not have: -2070 with its number in the line,
// for set and get alike; those of the sibling design among them.
TEST_P(SingleLine, IdentifiersOfNoParameterOfTheDesignAreUnknown) {
    ASSERT_TRUE(applet.start(1));
    std::vector<std::int32_t> others = {8110, 12345};
    if (d().rgb) {
        others.push_back(FG_LUT_VALUE);
    } else {
        for (std::int32_t id : {FG_LUT_ENABLE, FG_SCALINGFACTOR_RED, FG_LUT_VALUE_RED}) others.push_back(id);
    }
    const std::vector<std::string> expected = dispatch::expectUnknownIdentifiers(applet, others);
    EXPECT_EQ(logged(), expected);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
}

// One camera: DMA 0 only, any other index refused silently before anything
// is touched; the process count answers whatever the index.
TEST_P(SingleLine, DmaIndicesBeyondTheCameraAreRefusedSilentlyButTheProcessCountAnswers) {
    ASSERT_TRUE(applet.start(1));
    applet.mark();
    for (std::uint32_t dma : {1u, 5u, 0xFFFFFFFFu}) {
        std::int32_t value = 512;
        EXPECT_EQ(applet.setRaw(FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.getRaw(FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(FG_TRIGGEROUT_GPO_0_SOURCE, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(FG_CAMSTATUS, &value, dma, kTypeInt), kInvalidParameter) << dma;
        std::uint64_t processes = 0xFFFFFFFFFFFFFFFFull;
        EXPECT_EQ(applet.getRaw(FG_NR_OF_PROCESSES, &processes, dma, kTypeInt), 0) << dma;
        EXPECT_EQ(processes, 0xFFFFFFFF00000001ull) << dma;  // 32 bits written
    }
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(readJournal(applet.markPosition()).empty());
    EXPECT_EQ(applet.get(FG_WIDTH), 1024);
}

// A text of type 22 is a fresh copy each time, kept until freed once.
TEST_P(SingleLine, HandedOutTextsAreFreshCopiesFreedOnce) {
    ASSERT_TRUE(applet.start(1));
    const auto release = [&](std::int32_t id, void* text, std::uint32_t dma) {
        return host().Fg_freeParameterStringWithType(fg(), id, text, dma, kLineTypeTextPointer);
    };
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(applet.getRaw(FG_APPLET_ID, &first, 0, kLineTypeTextPointer), 0);
    ASSERT_EQ(applet.getRaw(FG_APPLET_ID, &second, 0, kLineTypeTextPointer), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, second);
    EXPECT_EQ(std::string(first), applet.values().appletId);
    EXPECT_EQ(release(FG_APPLET_ID, first, 1), kInvalidParameter);  // no DMA 1: nothing freed
    EXPECT_EQ(release(FG_APPLET_ID, first, 0), 0);
    EXPECT_EQ(release(FG_APPLET_ID, first, 0), kInvalidParameter);
    EXPECT_EQ(release(FG_APPLET_ID, second, 0), 0);

    char* file = nullptr;
    ASSERT_EQ(applet.getRaw(FG_QDL_FILE, &file, 0, kLineTypeTextPointer), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file), std::string(d().name) + ".qdl");
    EXPECT_EQ(release(FG_QDL_FILE, file, 0), 0);
    EXPECT_EQ(release(FG_QDL_FILE, file, 0), kInvalidParameter);
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
}

TEST_P(SingleLine, DescriptionsAreTheLineAndAreaFamiliesTexts) {
    ASSERT_TRUE(applet.start(1));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"FG_WIDTH",
         "Image width of the acquisition ROI. If VantagePoint is set to TopRight or BottomRight the With + XOffset must "
         "be smaller than the SensorWidth."},
        {"FG_TRANSFER_LEN", ""},
        {"FG_APC_STOP_TIMEOUT", ""},
        {"FG_SENDSOFTWARETRIGGER",
         "Generates a software trigger pulse when applied (=1). Setting this parameter to 1 will generate a software "
         "trigger. This is only relevant if the TriggerMode is set to an external trigger mode and Image Trigger Source "
         "is set to SoftwareTrigger."},
        {"FG_SCALINGFACTOR_RED", d().rgb ? "Red gain of the Rgb white balancing." : "-"},
        {"FG_LUT_VALUE", d().rgb ? "-" : "Field with LUT Values."},
        {"FG_LUT_ENABLE", d().rgb ? "Switch the LUT and processing functionality on or off." : "-"},
        {"fg_width", "-"},
        {"FG_PARAM_DESCR", "-"},
        {"DRA_Device1_Process0_Buffer_0_SensorWidth", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(parameterDescription(applet, c.name, 0), c.text) << c.name;
}

// ---- events --------------------------------------------------------------------------------

TEST_P(SingleLine, EverySdkEventHasTheMaskOfItsDesignEvent) {
    ASSERT_TRUE(applet.start(1));
    const std::vector<EventRow> rows = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName},
#include BRIX_SINGLE_LINE_EVENTS
    };
    ASSERT_EQ(rows.size(), 31u);
    const std::set<std::uint64_t> masks = expectEventMasks(applet, rows);
    EXPECT_EQ(masks.size(), 31u);
    EXPECT_EQ(host().Fg_getEventMask(fg(), "FG_TRIGGER_INPUT0_RISING"),
              host().Fg_getEventMask(fg(), "Device1_Process1_Trigger_Inputs_InputEvents_InputEvents_Pin0"));
    for (const char* none : {"FG_OVERFLOW_CAM1", "FG_START_OF_FRAME_CAM_PORT_1", "fg_overflow_cam0",
                             "Device1_Process2_Trigger_Inputs_InputEvents_InputEvents_Pin0"}) {
        EXPECT_EQ(host().Fg_getEventMask(fg(), none), 0u) << none;
    }
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
    EXPECT_TRUE(logged().empty());
}

// Every row of the event table whose design event the image lacks is logged
// in the table's order, and start-up goes on without the event.
TEST_P(SingleLine, AnImageWithoutEventsLogsEveryRowOfTheEventTable) {
    const std::vector<EventRow> rows = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName},
#include BRIX_SINGLE_LINE_EVENTS
    };
    std::vector<std::string> expected;
    for (const EventRow& row : rows) {
        expected.push_back(std::string("cannot retrieve event id for internal event: '") + row.internal + "'");
    }
    EXPECT_EQ(eventlessStartupLog(d().name, BRIX_EVENTLESS_DIR), expected);
}

// ---- register resolution -------------------------------------------------------------------

TEST_P(SingleLine, StartupResolvesTheRegisterListOfTheCameraAndItsTriggerProcess) {
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    const std::vector<std::string> lookups = applet.lookups();
    const int count = d().registerCount;
    ASSERT_GT(static_cast<int>(lookups.size()), count);
    const int after = d().rgb ? 0 : -2;  // the gray design: two colour memories fewer
    const std::pair<int, std::string> slots[] = {
        {0, process0("Buffer_0_SensorWidth")},
        {17, process0(d().rgb ? "LookupTable_R_LUTcontent" : "LookupTable_LookupTable_LUTcontent")},
        {39 + after, process0("Overflow_OverflowOccurred")},
        {43 + after, process0("Buffer_0_DRAM_DRAM_A_3_FillLevel")},
        {count - 69, process0("Trigger_Trigger_LineTrgDebouncingTime")},
        {count - 68, trigger("Inputs_Debounce8_Prescale_Period")},
        {count - 41, trigger("OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select")},
        {count - 1, d().lastRegister},
        {count, process0("Debug_Entries")},  // then the design's texts
    };
    for (const auto& [slot, name] : slots) EXPECT_EQ(lookups[slot], name) << slot;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(lookups[i].rfind("Device1_Process0_", 0) == 0 || lookups[i].rfind(trigger(""), 0) == 0)
            << lookups[i];
    }
    EXPECT_TRUE(logged().empty());
}

// Names the inner handle answers with 0 or a negative identifier: one line
// each, in the list's order, the rest of the list resolved; start-up goes
// on and only what needs the register fails.
TEST_P(SingleLine, UnresolvedRegistersAreLoggedInListOrderAndOnlyTheirParametersFail) {
    const struct {
        std::string name;
        int answer;
    } faults[] = {
        {process0("Buffer_0_SensorWidth"), 0},
        {process0("Buffer_0_DRAM_DRAM_A_3_FillLevel"), -1},
        {trigger("Inputs_Debounce8_Prescale_Period"), 0},
    };
    for (const auto& f : faults) simboard_failLookup(f.name.c_str(), f.answer);
    ASSERT_TRUE(applet.start(1));
    const std::string prefix = "cannot retrieve QX id for QX parameter: '";
    std::vector<std::string> expected;
    for (const auto& f : faults) expected.push_back(prefix + f.name + "'");
    EXPECT_EQ(logged(), expected);
    // The last register of the list still resolved.
    applet.mark();
    ASSERT_EQ(applet.set(FG_CUSTOM_SIGNAL_EVENT_1_POLARITY, 0), 0);
    EXPECT_EQ(applet.writes().back(), trigger("Events_SelectCustomSignalEvent1_Polarity_Invert") + "[0]=1");
    // The fill level needs the fourth bank, unless an overflow answers first.
    int rc = 0;
    applet.get(FG_FILLLEVEL, 0, &rc);
    EXPECT_NE(rc, 0);
    StartedApplet::presetInt(process0("Overflow_OverflowOccurred"), 1);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 100);
    EXPECT_NE(applet.setDouble(FG_LINETRIGGERDEBOUNCING, 1.0), 0);
    EXPECT_DOUBLE_EQ(applet.getDouble(FG_LINETRIGGERDEBOUNCING), 0.112);
    EXPECT_NE(applet.set(FG_WIDTH, 512), 0);  // the buffer program names the sensor width
    EXPECT_EQ(applet.get(FG_WIDTH), 1024);
    EXPECT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_SOURCE, 1001), 0);
    for (const auto& f : faults) simboard_clearLookupFault(f.name.c_str());
}

// ---- Info ----------------------------------------------------------------------------------

TEST_P(SingleLine, InfoAnswersForOneCamera) {
    AppletHost& h = host();  // no board needed
    const std::vector<InfoCase> cases = {
        {4608, 0, 0, 1},           {4608, 7, 3, 1},           {1792, 0, 0, 1},          {1872, 0, 0, 1},
        {1888, 0, 0, 1},           {848, 0, 0, d().info848},  {2176, 0, 0, 1879},       {2048, 0, 0, 131073},
        {4704, 0, 0, d().info4704}, {4704, 1, 0, kInvalidParameter},  {4624, 0, 0, 1},          {4624, 1, 0, kInvalidParameter},
        {4656, 0, 0, 0},           {4656, 0, 3, kInvalidParameter},   {4672, 1, 0, kInvalidParameter},  {5000, 0, 0, kNotAvailable},
    };
    expectInfoAnswers(h, cases);
    EXPECT_EQ(h.Info(4176, 0, 0, nullptr, nullptr), 0);  // no text pointer: nothing written
    const char* name = nullptr;
    ASSERT_EQ(h.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_EQ(text(name), d().name);
    const char* properties = nullptr;
    ASSERT_EQ(h.Info(4128, 0, 0, nullptr, &properties), 0);
    EXPECT_EQ(text(properties), std::string("class=standard,family=acquisition,type=single,sensortype=line,color=") +
                                    d().colour + ",interface=cxp,lag=4");
    const char* category = nullptr;
    ASSERT_EQ(h.Info(4112, 0, 0, nullptr, &category), 0);
    EXPECT_EQ(text(category), "Tessarine:Line");
}

// The icon's size is that of the PNG embedded: a 32 by 32 image whose last
// chunk ends at the reported size, whatever the index.
TEST_P(SingleLine, InfoReportsTheEmbeddedIconsRealSize) {
    for (std::uint32_t index : {0u, 7u}) {
        std::int32_t size = 0;
        const char* data = nullptr;
        ASSERT_EQ(host().Info(1041, index, 0, &size, &data), 0);
        ASSERT_NE(data, nullptr);
        ASSERT_GT(size, 8 + 25 + 12);
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        EXPECT_EQ(std::string(data + 1, 3), "PNG");
        const auto word = [&](int at) {
            return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                   (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        };
        EXPECT_EQ(word(16), 32u);  // width
        EXPECT_EQ(word(20), 32u);  // height
        int at = 8;
        std::string last;
        while (at + 12 <= size) {
            last.assign(data + at + 4, 4);
            at += 12 + static_cast<int>(word(at));
        }
        EXPECT_EQ(last, "IEND");
        EXPECT_EQ(at, size);
    }
}

TEST_P(SingleLine, SymbolicConstantsAreThoseOfOneCameraAndExact) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"FG_SIGNAL_CAM0_LINE_START", 2100},
        {"FG_SIGNAL_CAM0_FRAME_END", 2103},
        {"FG_SIGNAL_FRONT_GPI_3", 1111},
        {"GND", 4},
        {"VCC", 5},
        {"TRGINSOFTWARE", -1},
        {"ASYNC_GATED", 5},
        {"FG_HIGH", 1},
        {d().pixelFormatName, d().pixelFormat},
        {d().formatName, d().format},
        {"fg_yes", kInvalidParameter},
        {"FG_SIGNAL_CAM1_EXSYNC", kInvalidParameter},  // no second camera
        {"FG_SIGNAL_CAM1_LINE_START", kInvalidParameter},
        {d().rgb ? "Mono8" : "RGB8", kInvalidParameter},
        {"CAM_A_PULSEGEN0", kInvalidParameter},        // an area design's
    };
    for (const auto& [name, value] : cases) EXPECT_EQ(constant(name), value) << name;
    EXPECT_EQ(host().Info(4352, 0, 0, nullptr, nullptr), kInvalidParameter);
}

// ---- the applet object's start values ------------------------------------------------------

// Without the start-up defaults nothing is written, and the camera answers
// the construction values: the board's outputs camera 0's flash, second
// ExSync and ExSync on GPO 0 to 2 and the front outputs, every other GPO at
// VCC, all high active.
TEST_P(SingleLine, ConstructionValuesOfTheCameraAndTheBoard) {
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    EXPECT_TRUE(applet.writes().empty());
    const std::pair<std::int32_t, std::int32_t> values[] = {
        {FG_TRIGGERCAMERA_SOURCE, 2000},          {FG_TRIGGEROUT_GPO_0_SOURCE, 2002},
        {FG_TRIGGEROUT_GPO_1_SOURCE, 2001},       {FG_TRIGGEROUT_GPO_2_SOURCE, 2000},
        {FG_TRIGGEROUT_GPO_3_SOURCE, 5},          {FG_TRIGGEROUT_GPO_4_SOURCE, 5},
        {FG_TRIGGEROUT_GPO_5_SOURCE, 5},          {FG_TRIGGEROUT_GPO_6_SOURCE, 5},
        {FG_TRIGGEROUT_GPO_7_SOURCE, 5},          {FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, 2002},
        {FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 2001}, {FG_SIGNAL_ANALYZER_0_SOURCE, 2000},
        {FG_SIGNAL_ANALYZER_1_SOURCE, 2100},      {FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, 2000},
        {FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, 2002},  {FG_TRIGGEROUT_GPO_3_POLARITY, 1},
        {FG_TRIGGERCAMERA_POLARITY, 1},           {FG_SIGNAL_ANALYZER_1_POLARITY, 1},
        {FG_DIGIO_OUTPUT, 3},                     {FG_WIDTH, 1024},
        {FG_PIXELFORMAT, d().pixelFormat},        {FG_FORMAT, d().format},
        {FG_PIXELDEPTH, 16},                      {FG_LUT_OUT_BITS, 16},
        {FG_LUT_IN_BITS, d().lutInBits},          {FG_LUT_IMPLEMENTATION_TYPE, 0},
        {FG_APPLET_VERSION, 2},                   {FG_APPLET_REVISION, 1},
        {FG_CAMERASIMULATOR_WIDTH, 1024},         {FG_LINETRIGGERMODE, 1},
    };
    for (const auto& [id, value] : values) EXPECT_EQ(applet.get(id), value) << id;
    EXPECT_DOUBLE_EQ(applet.getDouble(FG_LINEPERIODE), 200.0);
    EXPECT_EQ(applet.getText(FG_QDL_FILE), std::string(d().name) + ".qdl");
    EXPECT_DOUBLE_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), d().pixelFrequencyMax);
}

// With the start-up defaults, GPO 3 drives a constant high level: select 0,
// invert 1 in the trigger process.
TEST_P(SingleLine, StartUpLeavesGpo3AtAConstantHighLevel) {
    ASSERT_TRUE(applet.start(0));
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_3_SOURCE), 5);
    EXPECT_EQ(StartedApplet::peek(trigger("OutputMapping_SelectGPO_Select3_SelectSignal_Select")), 0u);
    EXPECT_EQ(StartedApplet::peek(trigger("OutputMapping_SelectGPO_Select3_Polarity_Invert")), 1u);
    // camera 0's ExSync on its trigger (select 1), not inverted
    EXPECT_EQ(StartedApplet::peek(trigger("OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select")), 1u);
    EXPECT_EQ(StartedApplet::peek(trigger("OutputMapping_CamTrigger0_SelectTrigger_Polarity_Invert")), 0u);
}

// ---- signal mapping ------------------------------------------------------------------------

TEST(SingleLineSignals, MapToSelectIndexAndInvertFlagForOneCamera) {
    expectSignalMapping(1,
                        {{4, 0, 0, 0}, {5, 0, 0, 1}, {5, 1, 0, 1}, {1031, 1, 24, 0}, {1031, 0, 24, 1}, {2103, 1, 36, 0},
                         {2000, 7, 1, 0}, {2008, 0, 5, 1}, {1001, 1, 21, 0}, {1111, 1, 32, 0}, {2100, 1, 33, 0}},
                        {2010, 2110, 2003, 1002, 0, -1, 2104});
}

// Through the exports: each selector's pair of registers in the trigger
// process 1; the outputs take no transfer event and no second camera's
// signal, the analyzers take the transfer events.
TEST_P(SingleLine, SourcesAndPolaritiesProgramTheTriggerProcessesSelectors) {
    ASSERT_TRUE(applet.start(1));
    const std::string gpo3 = trigger("OutputMapping_SelectGPO_Select3_");
    const struct {
        std::int32_t id;
        std::int32_t value;
        std::string select;  // the pair written, select then invert
        std::uint32_t code;
        std::uint32_t invert;
    } cases[] = {
        {FG_TRIGGEROUT_GPO_3_SOURCE, 4, gpo3, 0, 0},     // GND
        {FG_TRIGGEROUT_GPO_3_SOURCE, 5, gpo3, 0, 1},     // VCC
        {FG_TRIGGEROUT_GPO_3_SOURCE, 1031, gpo3, 24, 0}, // GPI 3, high active
        {FG_TRIGGEROUT_GPO_3_POLARITY, 0, gpo3, 24, 1},  // ... low active
        {FG_TRIGGEROUT_GPO_3_SOURCE, 5, gpo3, 0, 1},     // VCC whatever the polarity
        {FG_SIGNAL_ANALYZER_1_SOURCE, 2100, trigger("Analyzer_Analyzer1_Select_"), 33, 0},
        {FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, 2103, trigger("Events_SelectCustomSignalEvent0_"), 36, 0},
        {FG_TRIGGERCAMERA_SOURCE, 1111, trigger("OutputMapping_CamTrigger0_SelectTrigger_"), 32, 0},
        {FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, 2007, trigger("OutputMapping_SelectFrontGPO_Select1_"), 4, 0},
    };
    for (const auto& c : cases) {
        applet.mark();
        ASSERT_EQ(applet.set(c.id, c.value), 0) << c.id << "=" << c.value;
        EXPECT_EQ(applet.writes(), (std::vector<std::string>{c.select + "SelectSignal_Select[0]=" + std::to_string(c.code),
                                                             c.select + "Polarity_Invert[0]=" + std::to_string(c.invert)}))
            << c.id << "=" << c.value;
        EXPECT_EQ(applet.get(c.id), c.value);
    }
    // Not in the selector's list: refused, nothing written, the value in force stays.
    const std::pair<std::int32_t, std::int32_t> refused[] = {
        {FG_TRIGGEROUT_GPO_3_SOURCE, 2100}, {FG_TRIGGEROUT_GPO_3_SOURCE, 2010}, {FG_SIGNAL_ANALYZER_0_SOURCE, 2110},
        {FG_TRIGGERCAMERA_SOURCE, 2103},    {FG_TRIGGEROUT_GPO_3_POLARITY, 7},  {FG_TRIGGEROUT_GPO_0_SOURCE, 1002},
    };
    for (const auto& [id, value] : refused) {
        const std::int32_t before = applet.get(id);
        applet.mark();
        EXPECT_EQ(applet.set(id, value), kInvalidValue) << id << "=" << value;
        EXPECT_TRUE(applet.writes().empty()) << id << "=" << value;
        EXPECT_EQ(applet.get(id), before) << id;
    }
}

// The legacy output bits follow GPO 3 and GPO 7 while both are constant levels.
TEST_P(SingleLine, DigitalOutputBitsFollowGpo3AndGpo7) {
    ASSERT_TRUE(applet.start(1));
    const struct {
        std::int32_t gpo3, gpo7, bits;
    } cases[] = {{5, 5, 3}, {5, 4, 1}, {4, 5, 2}, {4, 4, 0}, {2000, 5, -1}, {5, 1001, -1}};
    for (const auto& c : cases) {
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_3_SOURCE, c.gpo3), 0);
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_7_SOURCE, c.gpo7), 0);
        EXPECT_EQ(applet.getSigned(FG_DIGIO_OUTPUT), c.bits) << c.gpo3 << "/" << c.gpo7;
    }
    ASSERT_EQ(applet.set(FG_DIGIO_OUTPUT, 2), 0);
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_3_SOURCE), 4);
    EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_7_SOURCE), 5);
    EXPECT_EQ(applet.set(FG_DIGIO_OUTPUT, 4), kInvalidValue);
}

// The board's read-outs come from the trigger process 1; a difference with
// bit 32 set is a negative count.
TEST_P(SingleLine, TheTriggerProcessesReadOutsAnswer) {
    ASSERT_TRUE(applet.start(1));
    StartedApplet::presetInt(trigger("Inputs_InputStatus_Status"), 0x805);
    StartedApplet::presetInt(trigger("Analyzer_Analyzer1_PulseCountSignal_Status"), 42);
    StartedApplet::presetDouble(trigger("Analyzer_Analyzer0_PeriodMax"), 12.5);
    EXPECT_EQ(applet.get(FG_DIGIO_INPUT), 0x805);
    EXPECT_EQ(applet.get(FG_SIGNAL_ANALYZER_1_PULSE_COUNT), 42);
    EXPECT_DOUBLE_EQ(applet.getDouble(FG_SIGNAL_ANALYZER_0_PERIOD_MAX), 12.5);
    const std::pair<std::uint64_t, std::uint64_t> differences[] = {
        {7, 7}, {(std::uint64_t{1} << 32) | 5, 0xFFFFFFFF00000005ull}, {0x1FFFFFFFFull, 0xFFFFFFFFFFFFFFFFull}};
    for (const auto& [status, answer] : differences) {
        StartedApplet::presetInt(trigger("Analyzer_Difference_Status"), status);
        EXPECT_EQ(applet.get64(FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE), answer) << status;
    }
    applet.mark();
    ASSERT_EQ(applet.set(FG_SIGNAL_ANALYZER_CLEAR, 1), 0);
    EXPECT_EQ(applet.writes(), (std::vector<std::string>{trigger("Analyzer_Clear_Value") + "[0]=1",
                                                         trigger("Analyzer_Clear_Value") + "[0]=0"}));
}

// ---- the design's texts --------------------------------------------------------------------

// A text the design cannot be understood by ends the start-up with -2031:
// no object, nothing left open.
TEST_P(SingleLine, ADesignTextNotUnderstoodEndsStartUpWithNothingOpen) {
    const std::pair<std::string, std::string> cases[] = {
        {process0("Debug_Type1"), "injectmonitor"},  // case counts
        {process0("Debug_Type0"), ""},
        {process0("OutputFormat_FG_FORMAT_Input2"), "FG_COL99"},
        {process0("OutputFormat_FG_FORMAT_NoOfInputs"), "6"},  // an input the image does not describe
        {process0("Debug_Entries"), "x2"},                      // a count that does not begin with a digit
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name + "=\"" + value + "\"");
        StartedApplet k(d().name);
        StartedApplet::preset(name, value);
        int error = 0;
        EXPECT_FALSE(k.host().start(kBoard, 1, &error));
        EXPECT_EQ(error, kDesignAccess);
        EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
        EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
    }
}

// A description of no debug point leaves FG_DEBUGSOURCE nothing to select
// and no point to name; an input flag is read by its first character.
TEST_P(SingleLine, DesignTextsShapeTheDebugPointsAndOutputFormats) {
    StartedApplet::preset(process0("Debug_Entries"), "0");
    StartedApplet::preset(process0("OutputFormat_FG_FORMAT_InputFlag1"), "10");
    StartedApplet::preset(process0("OutputFormat_FG_FORMAT_InputFlag2"), "01");
    ASSERT_TRUE(applet.start(1));
    EXPECT_EQ(applet.setSigned(FG_DEBUGSOURCE, 0), kInvalidValue);
    int rc = 0;
    applet.getText(FG_DEBUGSOURCENAME, 0, &rc);
    EXPECT_EQ(rc, kDesignAccess);

    applet.mark();
    ASSERT_EQ(applet.set(FG_FORMAT, d().format10), 0);
    const std::string convert = process0("OutputFormat_Convert");
    const std::vector<std::string> writes = applet.writes();
    // inputs 0, 1 (flag "10") and 3 pass a converter; input 2 (flag "01") does not
    const std::vector<std::string> trash = {convert + "0_VirtualTrash_EnableTrash_Value[0]=1",
                                            convert + "1_VirtualTrash_EnableTrash_Value[0]=0",
                                            convert + "3_VirtualTrash_EnableTrash_Value[0]=1"};
    ASSERT_GE(writes.size(), trash.size() + 1);
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 3), trash);
    EXPECT_EQ(writes.back(), process0("OutputFormat_FG_FORMAT_SelectSource[0]=1"));
    EXPECT_EQ(applet.get(FG_FORMAT), d().format10);
    applet.mark();
    EXPECT_EQ(applet.set(FG_FORMAT, d().foreignFormat), kInvalidValue);
    EXPECT_TRUE(applet.writes().empty());
}

TEST_P(SingleLine, DebugPointsAreTheDesignsAndTheirRegistersFollowTheSelectedPath) {
    ASSERT_TRUE(applet.start(1));
    EXPECT_EQ(applet.getText(FG_DEBUGSOURCENAME), "Camera Input");
    ASSERT_EQ(applet.set(FG_DEBUGSOURCE, 1), 0);
    EXPECT_EQ(applet.getText(FG_DEBUGSOURCENAME), "Processing Output");
    StartedApplet::presetInt(process0("DebugProcessingOut_XPosition"), 77);
    EXPECT_EQ(applet.get(FG_DEBUGOUTXPOS), 77);
    EXPECT_EQ(applet.set(FG_DEBUGSOURCE, 2), kInvalidValue);  // two points described
    EXPECT_EQ(applet.get(FG_DEBUGSOURCE), 1);
}

// ---- region of interest ------------------------------------------------------------------

// Widths from 16 pixels in the design's step; a sensor mirrored horizontally
// up to the design's cap.
TEST_P(SingleLine, RegionsFollowTheDesignsStepSmallestWidthAndMirrorCap) {
    ASSERT_TRUE(applet.start(1));
    const std::int32_t step = d().widthStep;
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
    } cases[] = {
        {FG_WIDTH, 1024 - step / 2, -7080}, {FG_WIDTH, 1024 - step, 0},  {FG_WIDTH, 16, 0},
        {FG_WIDTH, 8, kInvalidValue},            {FG_XOFFSET, step, 0},       {FG_XOFFSET, step + 4, -7080},
        {FG_SENSORWIDTH, 15, kInvalidValue},     {FG_SENSORWIDTH, 16, 0},     {FG_SENSORWIDTH, 65536, 0},
        {FG_HEIGHT, 0x7fffff, 0},           {FG_HEIGHT, 0x800000, kInvalidValue},
    };
    for (const auto& c : cases) EXPECT_EQ(applet.set(c.id, c.value), c.result) << c.id << "=" << c.value;
    ASSERT_EQ(applet.set(FG_SENSORWIDTH, 1024), 0);
    ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 1), 0);  // top right
    EXPECT_EQ(applet.integerMax(0, FG_SENSORWIDTH), d().mirroredWidthMax);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, d().mirroredWidthMax), 0);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, d().mirroredWidthMax + 1), kInvalidValue);
    EXPECT_EQ(applet.get(FG_SENSORWIDTH), d().mirroredWidthMax);
}

// Mirrored vertically (vantage points 2 and 3) the buffer's four banks bound
// the height and the y offset each by the lines they hold beside the sensor
// width: half of a bank's 2^20 words of 64 bits, times four, in pixels of the
// format's bits, divided by 64 + the sensor width - 1; within a sensor
// height of more lines than that, taken unmirrored. Unmirrored or mirrored
// in x only, the vertical cap.
TEST_P(SingleLine, MirroredHeightAndYOffsetStopAtTheLinesOfFourBanks) {
    ASSERT_TRUE(applet.start(1));
    const std::uint64_t bits = d().rgb ? 24 : 8;
    const auto capacity = [&](std::uint64_t sensorWidth) {
        return static_cast<std::int32_t>((std::uint64_t{1} << 19) * 64 * 4 / bits / (64 + sensorWidth - 1));
    };
    ASSERT_EQ(applet.set(FG_SENSORHEIGHT, 3 * capacity(1024)), 0);
    const struct {
        std::int32_t vantage, sensorWidth, max;  // of height and y offset
    } rows[] = {
        {0, 1024, 0x7fffff}, {1, 1024, 0x7fffff}, {2, 1024, capacity(1024)}, {3, 2048, capacity(2048)},
        {2, 4096, capacity(4096)},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 0), 0);
        ASSERT_EQ(applet.set(FG_SENSORWIDTH, row.sensorWidth), 0);
        ASSERT_EQ(applet.set(FG_VANTAGEPOINT, row.vantage), 0);
        for (const std::int32_t id : {FG_HEIGHT, FG_YOFFSET}) {
            EXPECT_EQ(applet.integerMax(0, id), row.max) << row.vantage << ": " << id;
            EXPECT_EQ(applet.set(id, row.max + 1), kInvalidValue) << row.vantage << ": " << id;
            EXPECT_EQ(applet.set(id, row.max), 0) << row.vantage << ": " << id;
        }
        ASSERT_EQ(applet.set(FG_YOFFSET, 0), 0);
        ASSERT_EQ(applet.set(FG_HEIGHT, 1024), 0);
    }
}

// ---- lookup tables and frame buffer --------------------------------------------------------

// The design's tables: three colour memories of 16,384 entries, or the gray
// design's one of 65,536 without an enable. The processing type writes each
// whole memory; an entry reaches the last index with the largest value, and
// nothing beyond either.
TEST_P(SingleLine, LookupTablesHaveTheDesignsSizeAndLargestEntry) {
    ASSERT_TRUE(applet.start(1));
    const std::vector<std::pair<std::int32_t, std::string>> tables =
        d().rgb ? std::vector<std::pair<std::int32_t, std::string>>{{FG_LUT_VALUE_RED, "R"},
                                                                    {FG_LUT_VALUE_GREEN, "G"},
                                                                    {FG_LUT_VALUE_BLUE, "B"}}
                : std::vector<std::pair<std::int32_t, std::string>>{{FG_LUT_VALUE, "LookupTable"}};
    std::vector<std::string> whole;
    for (const auto& table : tables) {
        whole.push_back(process0("LookupTable_" + table.second + "_LUTcontent") + "[0] 0+" + std::to_string(d().lutEntries));
    }
    applet.mark();
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3), 0);
    std::vector<std::string> written = applet.writes();
    written.erase(std::remove_if(written.begin(), written.end(),
                                 [](const std::string& w) { return w.find("EnableLUT") != std::string::npos; }),
                  written.end());
    EXPECT_EQ(written, whole);
    const std::uint32_t last = d().lutEntries - 1;
    LutEntry entry{0, last};
    ASSERT_EQ(applet.getRaw(tables[0].first, &entry, 0, kTypeInt), 0);
    EXPECT_EQ(entry.value, 65535u);  // the linear curve's last entry
    const struct {
        LutEntry record;
        int result;
    } cases[] = {{{65535, last}, 0}, {{65536, last}, kInvalidValue}, {{0, d().lutEntries}, kInvalidValue}};
    for (const auto& c : cases) {
        LutEntry record = c.record;
        EXPECT_EQ(applet.setRaw(tables.back().first, &record, 0, kTypeInt), c.result)
            << c.record.value << " at " << c.record.index;
    }
    LutEntry beyond{0, d().lutEntries};
    EXPECT_EQ(applet.getRaw(tables[0].first, &beyond, 0, kTypeInt), kInvalidParameter);
}

// The fullest of the four banks, or 100 after an overflow.
TEST_P(SingleLine, FillLevelIsTheFullestOfFourBanks) {
    ASSERT_TRUE(applet.start(1));
    const auto bank = [](int k) { return process0("Buffer_0_DRAM_DRAM_A_" + std::to_string(k) + "_FillLevel"); };
    const std::uint64_t levels[] = {10, 20, 5, 80};
    for (int k = 0; k < 4; ++k) StartedApplet::presetInt(bank(k), levels[k]);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 80);
    EXPECT_EQ(applet.get(FG_CAMSTATUS_EXTENDED), 1 + 64 * 3);
    StartedApplet::presetInt(process0("Overflow_OverflowOccurred"), 1);
    EXPECT_EQ(applet.get(FG_FILLLEVEL), 100);
    EXPECT_EQ(applet.get(FG_CAMSTATUS_EXTENDED), 1 + 32 + 64 * 3);
}

// ---- the gray design's camera simulator of 20 pixels a clock -------------------------------

class SingleLineSimulator : public SingleLine {
protected:
    void SetUp() override {
        if (d().pixelFrequencyMax != 2500.0) GTEST_SKIP() << "8 pixels a clock: the shared simulator suite";
        ASSERT_TRUE(applet.start(1));
        ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 0), 0);  // pixel frequency
    }
};

// N = f x 0.8 active clocks of 8 ns in 2000, half up: 20 pixels each, in
// steps of 1.25 MHz up to 2500 MHz; without a whole pattern refused.
TEST_P(SingleLineSimulator, PixelFrequencyProgramsTwentyPixelClocks) {
    expectPixelFrequencies(applet, {{40.0, 32, 62, 40.0}, {1.0, 1, 2000, 1.25}, {2500.0, 2000, 1, 2500.0}});
    expectPixelFrequenciesRefused(applet, {0.5, 2500.7});
}

// The rates stop at R / (W + 8) as in the 8-pixel designs, not at the
// width plus 20; the maxima of the line-rate and frame-rate modes follow.
TEST_P(SingleLineSimulator, RatesAndTheirMaximaCountTheWidthPlusEight) {
    expectSimulatorRateLimits(applet, 0, 1032);
}

INSTANTIATE_TEST_SUITE_P(Family, SingleLine, ::testing::ValuesIn(familyDesigns()), designName);
INSTANTIATE_TEST_SUITE_P(Family, SingleLineSimulator, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
