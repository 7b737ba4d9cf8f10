// Kavra01 driven from outside through its exports on the simulated board: the
// SDK parameter registry, the DRA_ and DQXA_ parameters, the event registry
// and Info. Expectations come from the design tables and from the stand-ins
// themselves (qdlrt for the design image, varnlib5 for the inner handle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "started_applet.h"
#include "core/platform/platform.h"
#include "qdlrt.h"
#include "scoped_environment.h"
#include "varnlib5.h"

namespace {

using namespace brix::test;
namespace platform = brix::templates::platform;
namespace fs = std::filesystem;

constexpr int kNotFound = -2070;

struct ParameterRow {
    std::int32_t index;
    const char* name;
    std::int32_t id;
};

const ParameterRow kParameters[] = {
#define KAVRA_PARAMETER(index, name, id, description) {(index), #name, (id)},
#include "designs/quad_area/kavra01_parameters.def"
};
constexpr std::int32_t kParameterCount = static_cast<std::int32_t>(sizeof kParameters / sizeof kParameters[0]);

struct EventRow {
    const char* fgName;
    const char* designEvent;
};

const EventRow kEvents[] = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName},
#include "designs/quad_area/kavra01_events.def"
};

// A design image of our own, opened through qdlrt: the applet's embedded image
// (as Info hands it out) or an image file.
class DesignImage {
public:
    explicit DesignImage(AppletHost& host) {
        std::int32_t size = 0;
        const char* data = nullptr;
        EXPECT_EQ(host.Info(1042, 0, 0, &size, &data), 0);
        handle_ = qdl_openImageMemory(data, static_cast<std::uint32_t>(size), 1);
        EXPECT_NE(handle_, 0u);
    }
    explicit DesignImage(const std::string& file) : handle_(qdl_openImageFile(file.c_str(), 1879, 1)) {
        EXPECT_NE(handle_, 0u) << file;
    }
    ~DesignImage() {
        if (handle_ != 0) qdl_closeImage(handle_);
    }
    DesignImage(const DesignImage&) = delete;
    DesignImage& operator=(const DesignImage&) = delete;

    QdlImageHandle handle() const { return handle_; }
    // Index of the event of that name, or -1.
    int eventIndex(const std::string& name) const {
        for (int i = 0;; ++i) {
            const QdlEventRecord* event = qdl_describeEvent(handle_, i);
            if (event == nullptr) return -1;
            if (event->name != nullptr && name == event->name) return i;
        }
    }

private:
    QdlImageHandle handle_ = 0;
};

std::string text(const char* value) { return value != nullptr ? value : "(null)"; }

// The names the applet lists from index `first` on.
std::vector<std::string> namesFrom(AppletHost& host, std::int32_t first) {
    std::vector<std::string> names;
    const std::int32_t count = host.Fg_getNrOfParameter(host.record());
    for (std::int32_t i = first; i < count; ++i) names.push_back(text(host.Fg_getParameterName(host.record(), i)));
    return names;
}

// The folder of the installed applet library (where inspect.conf belongs).
fs::path libraryFolder(AppletHost& host) {
    return fs::path(platform::modulePathOfAddress(reinterpret_cast<const void*>(host.Info), false)).parent_path();
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

void collectScalarLeaves(const ParameterInfoNode* node, std::set<const ParameterInfoNode*>& seen,
                         std::vector<std::string>& names) {
    if (node == nullptr || !seen.insert(node).second) return;
    if (node->kind != PINODE_CATEGORY) {
        const std::set<int> scalar = {1, 3, 5, 6, 9, 11, 12};
        if (scalar.count(node->kind) != 0 && node->sdkName != nullptr) names.emplace_back(node->sdkName);
        return;
    }
    for (int i = 0; i < node->u.category.childCount; ++i) collectScalarLeaves(node->u.category.children[i], seen, names);
}

// What varnlib5 offers for an inner handle on the image: the names of the
// scalar parameters of its tree of port 0 that it also finds by name, sorted
// byte-wise; `extra` names are added when varnlib5 finds them by name.
std::vector<std::string> innerParameters(AppletHost& host, const std::vector<std::string>& extra) {
    DesignImage image(host);
    Fg_Struct* inner = Fg_InitHandle("Kavra01.qdl", SIMBOARD_BOARD_HANDLE(7), image.handle());
    EXPECT_NE(inner, nullptr);
    std::vector<std::string> leaves;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* root = Fg_getParameterInfo(inner, 0); root != nullptr && !seen.count(root);
         root = root->nextRoot)
        collectScalarLeaves(root, seen, leaves);
    leaves.insert(leaves.end(), extra.begin(), extra.end());
    std::set<std::string> known;
    for (const std::string& name : leaves) {
        if (Fg_getParameterIdByName(inner, name.c_str()) > 0) known.insert(name);
    }
    Fg_FreeGrabber(inner);
    return std::vector<std::string>(known.begin(), known.end());
}

// ---- the design's parameters ------------------------------------------------------------------

TEST(ParameterRegistry, EveryIndexNameAndIdentifierAgreesWithTheTable) {
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    ASSERT_EQ(kParameterCount, 162);
    EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
    for (const ParameterRow& row : kParameters) {
        EXPECT_EQ(text(host.Fg_getParameterName(fg, row.index)), row.name) << row.index;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
        EXPECT_EQ(host.Fg_getParameterId(fg, row.index), row.id) << row.name;
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, row.name), row.id) << row.name;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
    }
    // Independent of the table file.
    const struct {
        int index;
        const char* name;
        int id;
    } anchors[] = {{0, "FG_TIMEOUT", 600},
                   {5, "FG_QDL_FILE", 24108},
                   {25, "FG_NR_OF_PROCESSES", 3070},
                   {49, "FG_WIDTH", 100},
                   {95, "FG_TRIGGER_FRAMESPERSECOND", 90},
                   {161, "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242}};
    for (const auto& anchor : anchors) {
        EXPECT_EQ(text(host.Fg_getParameterName(fg, anchor.index)), anchor.name);
        EXPECT_EQ(host.Fg_getParameterId(fg, anchor.index), anchor.id) << anchor.name;
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, anchor.name), anchor.id) << anchor.name;
    }
}

TEST(ParameterRegistry, UnknownNamesIdentifiersAndIndicesAnswer2070) {
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    for (const char* name : {"fg_width", "FG_WIDTH ", " FG_WIDTH", "", "FG_PARAM_DESCR", "DRA_FG_WIDTH",
                             "DQXA_FG_TIMEOUT", "DRA_Device1_Process0_Buffer_0_SensorWidth"}) {
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, name), kNotFound) << '"' << name << '"';
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
        host.Fg_getParameterIdByName(fg, "FG_WIDTH");  // last error back to 0
    }
    EXPECT_EQ(host.Fg_getParameterIdByName(fg, nullptr), kNotFound);
    for (int index : {-1, kParameterCount, kParameterCount + 1, 1000000}) {
        EXPECT_EQ(host.Fg_getParameterName(fg, index), nullptr) << index;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
        EXPECT_EQ(host.Fg_getParameterId(fg, index), kNotFound) << index;
    }
    // Identifiers the design does not have, the DRA_ band included while direct
    // register access is off, are refused.
    for (int id : {24114 + 1, 1000001, 1400001}) {
        std::int32_t value = 0;
        EXPECT_EQ(host.Fg_getParameterWithType(fg, id, &value, 0, 2), kNotFound) << id;
    }
    // The count leaves the last error as it was.
    host.Fg_getParameterName(fg, -1);
    EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
}

// ---- DRA_ parameters -----------------------------------------------------------------------

TEST(DirectRegisterAccess, OneParameterPerDesignRegisterFollowsTheDesignParameters) {
    const struct {
        const char* value;  // null: unset
        bool on;
    } cases[] = {{"YES", true}, {"On", true}, {"1", true}, {"0", false}, {"yess", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? std::string("BRIX_ENABLE_DRA=\"") + c.value + "\"" : "unset");
        ScopedEnvironment dra("BRIX_ENABLE_DRA", c.value);
        ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", nullptr);
        InstalledApplet applet("Kavra01");
        AppletHost& host = applet.host();
        ASSERT_TRUE(host.start(kBoard, 0, nullptr));
        Fg_Struct* fg = host.record();
        if (!c.on) {
            EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
            EXPECT_EQ(host.Fg_getParameterName(fg, kParameterCount), nullptr);
            continue;
        }
        DesignImage image(host);
        const int registers = qdl_registerCount(image.handle());
        ASSERT_GT(registers, 505);  // the catalogue and the run-time registers
        ASSERT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount + registers);
        EXPECT_EQ(text(host.Fg_getParameterName(fg, kParameterCount - 1)), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
        for (int i = 1; i <= registers; ++i) {
            const std::string name = std::string("DRA_") + qdl_registerName(image.handle(), i);
            const int id = qdl_registerId(image.handle(), name.c_str() + 4) + 1000000;
            const int index = kParameterCount - 1 + i;
            ASSERT_EQ(text(host.Fg_getParameterName(fg, index)), name) << index;
            EXPECT_EQ(host.Fg_getParameterId(fg, index), id) << name;
            EXPECT_EQ(host.Fg_getParameterIdByName(fg, name.c_str()), id) << name;
        }
        EXPECT_EQ(host.Fg_getParameterName(fg, kParameterCount + registers), nullptr);
    }
}

// ---- DQXA_ parameters ----------------------------------------------------------------------

TEST(DirectQxAccess, SwitchedOnByTheEnvironmentEveryScalarParameterOfTheInnerHandleFollowsInKeyOrder) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "on");
    ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", "On");
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    // A key set off in the file is switched on all the same; an array that the
    // file switches on is added; a name the inner handle does not know is not.
    writeFile(libraryFolder(host) / "inspect.conf",
              "[Kavra01]\nFG_TIMEOUT = no\nFG_SIM_TABLE = yes\nNoSuchInnerParameter = on\n");
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    const std::vector<std::string> inner = innerParameters(host, {"FG_SIM_TABLE", "NoSuchInnerParameter"});
    ASSERT_GT(inner.size(), 500u);
    EXPECT_TRUE(std::binary_search(inner.begin(), inner.end(), "FG_TIMEOUT"));
    EXPECT_TRUE(std::binary_search(inner.begin(), inner.end(), "FG_SIM_TABLE"));
    EXPECT_FALSE(std::binary_search(inner.begin(), inner.end(), "Device1_Process0_LookupTable_R_0_LUTcontent"));

    DesignImage image(host);
    const int registers = qdl_registerCount(image.handle());
    const std::int32_t first = kParameterCount + registers;
    EXPECT_EQ(text(host.Fg_getParameterName(fg, first - 1)),
              std::string("DRA_") + qdl_registerName(image.handle(), registers));
    std::vector<std::string> expected;
    for (const std::string& name : inner) expected.push_back("DQXA_" + name);
    EXPECT_EQ(namesFrom(host, first), expected);
    // DQXA_ names are listed but not found by name or index.
    for (const std::string& name : {std::string("DQXA_FG_TIMEOUT"), expected.front(), expected.back()}) {
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, name.c_str()), kNotFound) << name;
    }
    EXPECT_EQ(host.Fg_getParameterId(fg, first), kNotFound);
}

TEST(DirectQxAccess, KeysSwitchedOnInInspectConfAreRegisteredInKeyOrder) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", nullptr);
    ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", "2");  // not on
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    writeFile(libraryFolder(host) / "inspect.conf",
              "# direct access to parameters of the inner handle\n"
              "FG_SIM_MODE = on\n"  // before any section: ignored
              "[Kavra01]\n"
              "FG_SIM_TABLE = Yes   # an array is offered when its key is on\n"
              "FG_SIM_CLOCK=TRUE\n"
              "Device1_Process0_Buffer_0_SensorWidth = 1\n"
              "FG_TIMEOUT = off\n"
              "FG_SIM_COUNTER = on \n"
              "FG_SIM_BOARD_NAME = yess\n"
              "NoSuchInnerParameter = on\n"
              "[kavra01]\n"  // another section: the store is case-sensitive
              "FG_APC_STOP_TIMEOUT = on\n"
              "[Other]\n"
              "FG_TRANSFER_LEN = on\n");
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));

    // Byte order: upper-case letters before lower case, "D" before "F".
    const std::vector<std::string> expected = {"DQXA_Device1_Process0_Buffer_0_SensorWidth", "DQXA_FG_SIM_CLOCK",
                                               "DQXA_FG_SIM_COUNTER", "DQXA_FG_SIM_TABLE"};
    EXPECT_EQ(host.Fg_getNrOfParameter(host.record()), kParameterCount + 4);
    EXPECT_EQ(namesFrom(host, kParameterCount), expected);
}

TEST(DirectQxAccess, WithoutSwitchOrKeysNothingIsAdded) {
    for (const char* value : {" yes", "enabled"}) {
        ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", value);
        InstalledApplet applet("Kavra01");
        AppletHost& host = applet.host();
        ASSERT_TRUE(host.start(kBoard, 0, nullptr));
        EXPECT_EQ(host.Fg_getNrOfParameter(host.record()), kParameterCount) << value;
    }
}

// ---- events --------------------------------------------------------------------------------

TEST(EventRegistry, SdkEventNamesMapToSingleBitMasksOfTheirDesignEventsAndBack) {
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    DesignImage image(host);

    std::set<std::string> fgNames;
    std::set<std::uint64_t> masks;
    for (const EventRow& row : kEvents) {
        const int index = image.eventIndex(row.designEvent);
        ASSERT_GE(index, 0) << row.designEvent;
        const std::uint64_t mask = std::uint64_t{1} << index;
        EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), mask) << row.fgName;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
        EXPECT_EQ(text(host.Fg_getEventName(fg, mask)), row.fgName) << row.designEvent;
        // The design's own name (kind 1) finds the same event.
        EXPECT_EQ(host.Fg_getEventMask(fg, row.designEvent), mask) << row.designEvent;
        fgNames.insert(row.fgName);
        masks.insert(mask);
    }
    EXPECT_EQ(fgNames.size(), 56u);
    EXPECT_EQ(masks.size(), 56u);
    EXPECT_EQ(host.Fg_getEventMask(fg, "FG_OVERFLOW_CAM0"), std::uint64_t{1});  // the first design event

    for (const char* name : {"FG_NO_SUCH_EVENT", "fg_overflow_cam0", "FG_OVERFLOW_CAM0 ", ""}) {
        EXPECT_EQ(host.Fg_getEventMask(fg, name), 0u) << name;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
    }
    EXPECT_EQ(host.Fg_getEventMask(fg, nullptr), 0u);
    for (std::uint64_t mask : {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{1} << 56, std::uint64_t{1} << 63}) {
        EXPECT_EQ(host.Fg_getEventName(fg, mask), nullptr) << mask;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
    }
}

// Changes into a folder for one scope.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~ScopedCurrentFolder() {
        std::error_code ignored;
        fs::current_path(old_, ignored);
    }

private:
    fs::path old_;
};

TEST(EventRegistry, EventsMissingFromTheImageAreLoggedAndLeftOut) {
    // The image of BRIX_EDITED_EVENTS_DIR lacks trigger input pin 3 (rising,
    // four rows) and the overflow of camera 2, has the overflow of camera 1 of
    // kind 0, and 64 events (the last at index 63).
    const fs::path folder = BRIX_EDITED_EVENTS_DIR;
    ScopedCurrentFolder current(folder);
    ScopedEnvironment external("__BRIX_FORCE_EXTERNAL_QDL", "1");
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    DesignImage image((folder / "Kavra01.qdl").string());
    ASSERT_EQ(image.eventIndex("Test_Event_63"), 63);

    const std::string pin3 = "Device1_Process4_Trigger_TriggerInput_InputEvents_InputEvents_Pin3";
    const std::string overflow2 = "Device1_Process2_Overflow_Overflow";
    for (const EventRow& row : kEvents) {
        const int index = image.eventIndex(row.designEvent);
        if (row.designEvent == pin3 || row.designEvent == overflow2) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), 0u) << row.fgName;
            EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kNotFound);
            continue;
        }
        ASSERT_GE(index, 0) << row.designEvent;
        EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), std::uint64_t{1} << index) << row.fgName;
        EXPECT_EQ(text(host.Fg_getEventName(fg, std::uint64_t{1} << index)), row.fgName);
    }

    // Kind 0: its SDK name is registered, its own name is not.
    const std::uint64_t overflow1 = std::uint64_t{1} << image.eventIndex("Device1_Process1_Overflow_Overflow");
    EXPECT_EQ(host.Fg_getEventMask(fg, "FG_OVERFLOW_CAM1"), overflow1);
    EXPECT_EQ(host.Fg_getEventMask(fg, "Device1_Process1_Overflow_Overflow"), 0u);
    EXPECT_EQ(text(host.Fg_getEventName(fg, overflow1)), "FG_OVERFLOW_CAM1");
    // Events beyond the table under their own names, up to the highest bit.
    EXPECT_EQ(host.Fg_getEventMask(fg, "Test_Event_54"), std::uint64_t{1} << 54);
    EXPECT_EQ(host.Fg_getEventMask(fg, "Test_Event_63"), std::uint64_t{1} << 63);
    EXPECT_EQ(text(host.Fg_getEventName(fg, std::uint64_t{1} << 63)), "Test_Event_63");

    // One line per row whose design event is missing.
    std::multiset<std::string> logged;
    const std::string prefix = "cannot retrieve event id for internal event: '";
    for (const LogLine& line : applet.lines(4)) {
        if (line.message.compare(0, prefix.size(), prefix) == 0) logged.insert(line.message);
        EXPECT_EQ(line.logger, "brix.wrapper.Kavra01");
    }
    const std::multiset<std::string> expected = {prefix + pin3 + "'", prefix + pin3 + "'", prefix + pin3 + "'",
                                                 prefix + pin3 + "'", prefix + overflow2 + "'"};
    EXPECT_EQ(logged, expected);
}

// ---- Info ----------------------------------------------------------------------------------

TEST(Info, AnswersThroughTheExport) {
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    const struct {
        int id;
        unsigned camera;
        int argument;
        int result;
    } numbers[] = {
        {4656, 0, 0, 0},           {4656, 3, 0, 3},    {4656, 4, 0, kNotFound}, {4656, 3, 1, kNotFound},
        {4672, 3, 0, 3},           {4624, 0, 0, 1},    {4624, 3, 0, 1},         {4624, 0xFFFFFFFFu, 0, kNotFound},
        {4704, 3, 7, 10},          {4704, 4, 0, kNotFound}, {4608, 0, 0, 4},    {1792, 9, 0, 4},
        {2176, 0, 0, 1879},        {1045, 0, 0, 1},    {0, 0, 0, -2130},        {1046, 0, 0, -2130},
        {4100, 0, 0, -2130},       {4720, 0, 0, -2130},
    };
    for (const auto& n : numbers) {
        std::int32_t value = 0x5a5a5a5a;
        const char* out = "untouched";
        EXPECT_EQ(host.Info(n.id, n.camera, n.argument, &value, &out), n.result) << n.id << " camera " << n.camera;
        EXPECT_EQ(value, 0x5a5a5a5a) << n.id;
        EXPECT_STREQ(out, "untouched") << n.id;
    }

    const char* name = nullptr;
    EXPECT_EQ(host.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_STREQ(name, "Kavra01");
    const char* version = nullptr;
    EXPECT_EQ(host.Info(4192, 0, 0, nullptr, &version), 0);
    EXPECT_STREQ(version, "2.1.2.6");

    std::int32_t iconSize = 0;
    const char* icon = nullptr;
    EXPECT_EQ(host.Info(1041, 0, 0, &iconSize, &icon), 0);
    ASSERT_GT(iconSize, 8);
    EXPECT_EQ(std::memcmp(icon, "\x89PNG\r\n\x1a\n", 8), 0);

    const struct {
        const char* name;
        int result;
    } constants[] = {{"BayerGR8", 785}, {"FG_NO", 0}, {"CAM_D_NOT_PULSEGEN3", 83}, {"bayergr8", kNotFound},
                     {"BayerGR8 ", kNotFound}, {"", kNotFound}};
    for (const auto& c : constants) EXPECT_EQ(host.Info(4352, 0, 0, const_cast<char*>(c.name), nullptr), c.result) << c.name;
    EXPECT_EQ(host.Info(4352, 0, 0, nullptr, nullptr), kNotFound);
}

// The handle that the design image got from qdlrt in this run of the journal.
QdlImageHandle openedImage() {
    for (const JournalEntry& entry : journalOf(SIM_SOURCE_QDLRT, SIM_OP_CALL)) {
        if (entry.name == "qdl_openImageMemory") return static_cast<QdlImageHandle>(entry.result);
    }
    return 0;
}

TEST(Info, HandlesOfTheLastOpeningOutliveFgFreeGrabber) {
    InstalledApplet applet("Kavra01");
    AppletHost& host = applet.host();
    auto handles = [&] {
        std::uintptr_t board = 1, image = 1;
        EXPECT_EQ(host.Info(4144, 0, 0, &board, nullptr), 0);
        EXPECT_EQ(host.Info(4160, 0, 0, &image, nullptr), 0);
        return std::make_pair(board, image);
    };

    for (std::uint32_t board : {kBoard, SIMBOARD_BOARD_HANDLE(1)}) {
        simboard_journalClear();
        ASSERT_TRUE(host.start(board, 0, nullptr));
        const QdlImageHandle image = openedImage();
        ASSERT_NE(image, 0u);
        EXPECT_EQ(handles(), std::make_pair(std::uintptr_t{board}, std::uintptr_t{image}));
        EXPECT_EQ(host.freeGrabber(), 0);
        EXPECT_EQ(handles(), std::make_pair(std::uintptr_t{board}, std::uintptr_t{image}));
    }
}

}  // namespace
