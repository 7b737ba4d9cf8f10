// The deliverable under test driven from outside through its exports on the
// simulated board: the SDK parameter registry, the DRA_ and DQXA_ parameters,
// the event registry and Info. Expectations come from its design's tables
// (applet_under_test.h) and from the stand-ins themselves (qdlrt for the
// design image, varnlib5 for the inner handle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "applet_under_test.h"
#include BRIX_APPLET_TRAITS_H
#include "error_codes.h"
#include "started_applet.h"
#include "core/platform/platform.h"
#include "qdlrt.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "varnlib5.h"

namespace {

using namespace brix::test;
namespace platform = brix::templates::platform;
namespace fs = std::filesystem;


const std::string& kApplet = kAppletUnderTest;
// Built from kApplet during static initialisation, so the name it appends to must be ready by
// then. The result serves as the image name given to Fg_InitHandle and as the file name inside the
// edited events folder.
const std::string kImage = kApplet + ".qdl";

// Works on its own copy of the name. The cast to unsigned char matters because std::tolower has
// undefined behaviour for negative values, which a plain char may hold for bytes above 127.
std::string lowerCase(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A name and identifier pair used as the expected answer for one index. The name points at a
// string literal, so rows can be copied freely and nothing has to be released.
struct ParameterRow {
    const char* name;
    std::int32_t id;
};

}  // namespace

// The rows of the design's parameters.def with their conditions, which read
// the design's row as its own tables do.
namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE { namespace {
// Keeps the condition beside the row, because the included table lists rows that the design may
// drop. ParameterRow is qualified from the global namespace since this struct lives inside the
// design's own namespace.
struct WrittenParameter {
    bool when;
    ::ParameterRow row;
};
// Each included line expands to one entry: the name is turned into a string, the same token is
// looked up in brix::wrapper::sdk for the identifier, and the description is dropped. A row for
// FG_WIDTH with a true condition becomes {(true), {"FG_WIDTH", brix::wrapper::sdk::FG_WIDTH}}.
// Rows with a false condition stay here and are filtered out by keptParameters.
const WrittenParameter kWrittenParameters[] = {
#define KAVRA_PARAMETER_IF(when, name, description) {(when), {#name, brix::wrapper::sdk::name}},
#include BRIX_APPLET_PARAMETERS_DEF
#undef KAVRA_PARAMETER_IF
};
}}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE

namespace {

// A parameter's index is its position among the rows the design keeps.
std::vector<ParameterRow> keptParameters() {
    // Copies rows in table order without leaving gaps, so a dropped row moves each later one down
    // by one index. Sorting or regrouping here would break the comparison with the applet's
    // indices.
    std::vector<ParameterRow> rows;
    for (const auto& written : brix::wrapper::BRIX_DESIGN_NAMESPACE::kWrittenParameters)
        if (written.when) rows.push_back(written.row);
    return rows;
}
// Filled during static initialisation, after kWrittenParameters and before kParameterCount,
// because objects of one source file are initialised in the order they are defined. Moving the
// count above this line would read an unfilled vector.
const std::vector<ParameterRow> kParameters = keptParameters();
// Signed, like the indices handed to the exports, so that -1 and sums such as kParameterCount - 1
// + i need no conversions. It is also the first index behind the design's parameters, where DRA_
// or DQXA_ names begin.
const std::int32_t kParameterCount = static_cast<std::int32_t>(kParameters.size());

// Ties an event's SDK name to the name of the event in the design image. The bit number is not
// stored, since it depends on the image and is looked up through DesignImage::eventIndex.
struct EventRow {
    const char* fgName;
    const char* designEvent;
};

// Both names are taken as text from the included table, while the camera and firstRow columns are
// ignored. The tests therefore compare names and bits and say nothing about those two columns.
const EventRow kEvents[] = {
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) {#FgName, #DesignEventName},
#include BRIX_APPLET_EVENTS_DEF
};

// A design image of our own, opened through qdlrt: the applet's embedded image
// (as Info hands it out) or an image file.
class DesignImage {
public:
    // Asks Info for the address and size of the embedded image and opens a separate handle on that
    // memory. The host must be usable at this point. EXPECT is used because gtest's ASSERT macros
    // return from the function, which a constructor does not permit. The tests declare the object
    // after the applet, so it is destroyed, and its handle closed, before the applet object goes.
    explicit DesignImage(AppletHost& host) {
        std::int32_t size = 0;
        const char* data = nullptr;
        EXPECT_EQ(host.Info(1042, 0, 0, &size, &data), 0);
        handle_ = qdl_openImageMemory(data, static_cast<std::uint32_t>(size), 1);
        EXPECT_NE(handle_, 0u);
    }
    // Opens a file instead of the embedded image, for tests in which the applet runs on an
    // external image. A handle of 0 means that opening failed; the file name is added to the
    // message.
    explicit DesignImage(const std::string& file) : handle_(qdl_openImageFile(file.c_str(), 1879, 1)) {
        EXPECT_NE(handle_, 0u) << file;
    }
    // Skips the 0 that a failed opening leaves behind, so a test that has already recorded the
    // failure does not also close an invalid handle.
    ~DesignImage() {
        if (handle_ != 0) qdl_closeImage(handle_);
    }
    // The object owns its handle. A copy would make two destructors close the same one.
    DesignImage(const DesignImage&) = delete;
    DesignImage& operator=(const DesignImage&) = delete;

    // Lends the handle for qdlrt calls and for Fg_InitHandle; it is valid for as long as this
    // object lives.
    QdlImageHandle handle() const { return handle_; }
    // Index of the event of that name, or -1.
    int eventIndex(const std::string& name) const {
        // No event count is asked for: the search runs until qdl_describeEvent answers null behind
        // the last event. An event without a name cannot match but still uses up its index, which
        // is essential because callers turn the index into a bit position, for example index 3
        // into mask 8.
        for (int i = 0;; ++i) {
            const QdlEventRecord* event = qdl_describeEvent(handle_, i);
            if (event == nullptr) return -1;
            if (event->name != nullptr && name == event->name) return i;
        }
    }

private:
    // 0 stands for no open image, both before the constructor body assigns it and after a failed
    // opening.
    QdlImageHandle handle_ = 0;
};

// Constructing a std::string from a null pointer is undefined, so a null answer becomes visible
// text instead. A missing name then shows up as a readable mismatch rather than a crash.
std::string text(const char* value) { return value != nullptr ? value : "(null)"; }

// The names the applet lists from index `first` on.
std::vector<std::string> namesFrom(AppletHost& host, std::int32_t first) {
    // Reads the count once and walks up to it, so a `first` equal to the count gives an empty
    // list. An index that is counted but has no name appears as "(null)" and spoils the comparison
    // with the expected list instead of vanishing.
    std::vector<std::string> names;
    const std::int32_t count = host.Fg_getNrOfParameter(host.record());
    for (std::int32_t i = first; i < count; ++i) names.push_back(text(host.Fg_getParameterName(host.record(), i)));
    return names;
}

// Replaces an existing file, and binary mode keeps the line ends exactly as given. The stream is
// closed on return, so the content has been handed over before the caller goes on to start the
// applet. The parent folder must exist, since an ofstream does not create it.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Walks the tree depth first and appends names in the order found. `seen` is shared by all calls
// of one collection, so a node reached along two paths contributes once and a cycle cannot cause
// endless recursion.
void collectScalarLeaves(const ParameterInfoNode* node, std::set<const ParameterInfoNode*>& seen,
                         std::vector<std::string>& names) {
    // The insertion doubles as the visited test: its second member is false when the node was
    // already in the set.
    if (node == nullptr || !seen.insert(node).second) return;
    if (node->kind != PINODE_CATEGORY) {
        // Leaves of other kinds, and leaves without an SDK name, are passed over. An array
        // therefore reaches the expected list only when a caller names it in `extra`.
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
    // The list is worked out from varnlib5 itself and not from the applet, which gives the tests
    // an independent expectation. The image has to stay open while the inner handle uses it; as a
    // local it is closed on return, after Fg_FreeGrabber below.
    DesignImage image(host);
    Fg_Struct* inner = Fg_InitHandle(kImage.c_str(), SIMBOARD_BOARD_HANDLE(7), image.handle());
    EXPECT_NE(inner, nullptr);
    std::vector<std::string> leaves;
    std::set<const ParameterInfoNode*> seen;
    // The roots form a chain through nextRoot. The loop ends at null or at a root that has already
    // been collected, so a chain that closes into a ring ends as well; collectScalarLeaves puts
    // each root into `seen` before the chain moves on.
    for (const ParameterInfoNode* root = Fg_getParameterInfo(inner, 0); root != nullptr && !seen.count(root);
         root = root->nextRoot)
        collectScalarLeaves(root, seen, leaves);
    // Appended before the lookup below so that extra names pass the same filter as the tree's own.
    // That is how NoSuchInnerParameter can be asked for and still be absent from the result.
    leaves.insert(leaves.end(), extra.begin(), extra.end());
    // The set removes duplicates, such as an extra name that the tree also offers, and sorts
    // byte-wise, the order in which the applet is expected to list its DQXA_ names.
    std::set<std::string> known;
    for (const std::string& name : leaves) {
        // A positive identifier counts as found; zero and negative answers count as unknown.
        if (Fg_getParameterIdByName(inner, name.c_str()) > 0) known.insert(name);
    }
    Fg_FreeGrabber(inner);
    // The result stays sorted, which std::binary_search in the caller relies on.
    return std::vector<std::string>(known.begin(), known.end());
}

// ---- the design's parameters ------------------------------------------------------------------

TEST(ParameterRegistry, EveryIndexNameAndIdentifierAgreesWithTheTable) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    // ASSERT ends the test here, because the record fetched next is meaningful only after a
    // successful start.
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    // Pins the number of kept rows before the table is used as an expectation. Without it, a
    // condition that wrongly drops a row would shorten kParameters and the applet alike, and the
    // loop below would still pass.
    ASSERT_EQ(kParameterCount, 162);
    EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
    for (std::int32_t index = 0; index < kParameterCount; ++index) {
        // Each row is checked in three directions: index to name, index to identifier and name to
        // identifier. The last error is read after successful calls and must be 0.
        const ParameterRow& row = kParameters[index];
        EXPECT_EQ(text(host.Fg_getParameterName(fg, index)), row.name) << index;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
        EXPECT_EQ(host.Fg_getParameterId(fg, index), row.id) << row.name;
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, row.name), row.id) << row.name;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
    }
    // Independent of the tables: every parameter with the index and identifier
    // that the SDK knows it by.
    const struct {
        // These numbers are written out so that an error shared by the table and the applet still
        // shows. For {49, "FG_WIDTH", 100}, index 49 must answer the name FG_WIDTH and the
        // identifier 100, and looking up FG_WIDTH must answer 100 too. Adding or removing a
        // parameter shifts the index of each row behind it.
        int index;
        const char* name;
        int id;
    } anchors[] = {{0, "FG_TIMEOUT", 600},
                   {1, "FG_APPLET_VERSION", 24020},
                   {2, "FG_APPLET_REVISION", 24030},
                   {3, "FG_APPLET_ID", 24010},
                   {4, "FG_APPLET_BUILD_TIME", 24011},
                   {5, "FG_QDL_FILE", 24108},
                   {6, "FG_DMASTATUS", 24092},
                   {7, "FG_CAMSTATUS", 2000},
                   {8, "FG_CAMSTATUS_EXTENDED", 2050},
                   {9, "FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341},
                   {10, "FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342},
                   {11, "FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343},
                   {12, "FG_SYSTEMMONITOR_FPGA_VCC_BRAM", 200372},
                   {13, "FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH", 200373},
                   {14, "FG_SYSTEMMONITOR_CURRENT_LINK_SPEED", 200374},
                   {15, "FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE", 200375},
                   {16, "FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE", 200376},
                   {17, "FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", 200377},
                   {18, "FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", 200378},
                   {19, "FG_ALTERNATIVE_BOARD_DETECTION", 200381},
                   {20, "FG_SYSTEMMONITOR_FPGA_DNA", 200349},
                   {21, "FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350},
                   {22, "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351},
                   {23, "FG_SYSTEMMONITOR_CHANNEL_STATE", 200353},
                   {24, "FG_TRANSFER_LEN", 5210},
                   {25, "FG_NR_OF_PROCESSES", 3070},
                   {26, "FG_NR_OF_DMAS", 3050},
                   {27, "FG_NR_OF_CAMS", 3060},
                   {28, "FG_DMA_PORT", 3080},
                   {29, "FG_CAM_PORT", 3090},
                   {30, "FG_APC_STOP_TIMEOUT", 601},
                   {31, "FG_PIXELFORMAT", 200368},
                   {32, "FG_CXP_TRIGGER_PACKET_MODE", 200369},
                   {33, "FG_DEBUGSOURCE", 900001},
                   {34, "FG_DEBUGSOURCENAME", 900006},
                   {35, "FG_DEBUGINENABLE", 900002},
                   {36, "FG_DEBUGFILE", 900000},
                   {37, "FG_DEBUGINSERT", 900003},
                   {38, "FG_DEBUGWRITEPIXEL", 900010},
                   {39, "FG_DEBUGWRITEFLAG", 900011},
                   {40, "FG_DEBUGOUTENABLE", 900004},
                   {41, "FG_DEBUGOUTXPOS", 900007},
                   {42, "FG_DEBUGOUTYPOS", 900008},
                   {43, "FG_DEBUGOUTPIXEL", 900009},
                   {44, "FG_DEBUGREADY", 900012},
                   {45, "FG_DEBUGSAVECONFIG", 900013},
                   {46, "FG_VANTAGEPOINT", 300112},
                   {47, "FG_SENSORWIDTH", 200220},
                   {48, "FG_SENSORHEIGHT", 200221},
                   {49, "FG_WIDTH", 100},
                   {50, "FG_HEIGHT", 200},
                   {51, "FG_XOFFSET", 300},
                   {52, "FG_YOFFSET", 400},
                   {53, "FG_FILLLEVEL", 110086},
                   {54, "FG_OVERFLOW", 110087},
                   {55, "FG_FORMAT", 700},
                   {56, "FG_BITALIGNMENT", 4010},
                   {57, "FG_PIXELDEPTH", 4000},
                   {58, "FG_CUSTOM_BIT_SHIFT_RIGHT", 200396},
                   {59, "FG_CAMERASIMULATOR_ENABLE", 30099},
                   {60, "FG_CAMERASIMULATOR_WIDTH", 30102},
                   {61, "FG_CAMERASIMULATOR_LINE_GAP", 30105},
                   {62, "FG_CAMERASIMULATOR_HEIGHT", 200322},
                   {63, "FG_CAMERASIMULATOR_FRAME_GAP", 200325},
                   {64, "FG_CAMERASIMULATOR_PATTERN", 200326},
                   {65, "FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356},
                   {66, "FG_CAMERASIMULATOR_ROLL", 200327},
                   {67, "FG_CAMERASIMULATOR_SELECT_MODE", 200328},
                   {68, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106},
                   {69, "FG_CAMERASIMULATOR_LINERATE", 200329},
                   {70, "FG_CAMERASIMULATOR_FRAMERATE", 200352},
                   {71, "FG_CAMERASIMULATOR_TRIGGER_MODE", 200355},
                   {72, "FG_CAMERASIMULATOR_ACTIVE", 30101},
                   {73, "FG_CAMERASIMULATOR_PASSIVE", 30100},
                   {74, "FG_IMG_SELECT_PERIOD", 25110},
                   {75, "FG_IMG_SELECT", 25111},
                   {76, "FG_LUT_ENABLE", 12030},
                   {77, "FG_LUT_TYPE", 110017},
                   {78, "FG_LUT_IMPLEMENTATION_TYPE", 300006},
                   {79, "FG_LUT_IN_BITS", 300007},
                   {80, "FG_LUT_OUT_BITS", 300008},
                   {81, "FG_LUT_VALUE_RED", 300009},
                   {82, "FG_LUT_VALUE_GREEN", 300010},
                   {83, "FG_LUT_VALUE_BLUE", 300011},
                   {84, "FG_LUT_CUSTOM_FILE", 300000},
                   {85, "FG_LUT_SAVE_FILE", 110021},
                   {86, "FG_PROCESSING_OFFSET", 300004},
                   {87, "FG_PROCESSING_GAIN", 300002},
                   {88, "FG_PROCESSING_GAMMA", 300003},
                   {89, "FG_PROCESSING_INVERT", 300005},
                   {90, "FG_SCALINGFACTOR_GREEN", 13030},
                   {91, "FG_SCALINGFACTOR_RED", 13000},
                   {92, "FG_SCALINGFACTOR_BLUE", 13010},
                   {93, "FG_AREATRIGGERMODE", 300200},
                   {94, "FG_TRIGGERSTATE", 300201},
                   {95, "FG_TRIGGER_FRAMESPERSECOND", 90},
                   {96, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202},
                   {97, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203},
                   {98, "FG_TRIGGERIN_DEBOUNCE", 300204},
                   {99, "FG_GPI", 140100},
                   {100, "FG_FRONT_GPI", 200382},
                   {101, "FG_TRIGGERIN_SRC", 8110},
                   {102, "FG_TRIGGERIN_POLARITY", 8116},
                   {103, "FG_TRIGGERIN_DOWNSCALE", 300205},
                   {104, "FG_TRIGGERIN_DOWNSCALE_PHASE", 300206},
                   {105, "FG_SENDSOFTWARETRIGGER", 8800},
                   {106, "FG_SOFTWARETRIGGER_IS_BUSY", 110075},
                   {107, "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802},
                   {108, "FG_TRIGGERIN_STATS_SOURCE", 200398},
                   {109, "FG_TRIGGERIN_STATS_POLARITY", 200399},
                   {110, "FG_TRIGGERIN_STATS_PULSECOUNT", 300207},
                   {111, "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208},
                   {112, "FG_TRIGGERIN_STATS_FREQUENCY", 300209},
                   {113, "FG_TRIGGERIN_STATS_MINFREQUENCY", 300210},
                   {114, "FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211},
                   {115, "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212},
                   {116, "FG_TRIGGER_MULTIPLY_PULSES", 300213},
                   {117, "FG_TRIGGERQUEUE_MODE", 300214},
                   {118, "FG_TRIGGERQUEUE_FILLLEVEL", 300215},
                   {119, "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 300240},
                   {120, "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 300241},
                   {121, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216},
                   {122, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217},
                   {123, "FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218},
                   {124, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219},
                   {125, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220},
                   {126, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221},
                   {127, "FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222},
                   {128, "FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223},
                   {129, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", 300224},
                   {130, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", 300225},
                   {131, "FG_TRIGGER_PULSEFORMGEN2_DELAY", 300226},
                   {132, "FG_TRIGGER_PULSEFORMGEN2_WIDTH", 300227},
                   {133, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", 300228},
                   {134, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", 300229},
                   {135, "FG_TRIGGER_PULSEFORMGEN3_DELAY", 300230},
                   {136, "FG_TRIGGER_PULSEFORMGEN3_WIDTH", 300231},
                   {137, "FG_TRIGGERCAMERA_OUT_SELECT", 200338},
                   {138, "FG_TRIGGERCAMERA_GPO0", 200330},
                   {139, "FG_TRIGGERCAMERA_GPO1", 200331},
                   {140, "FG_TRIGGERCAMERA_GPO2", 200332},
                   {141, "FG_TRIGGERCAMERA_GPO3", 200333},
                   {142, "FG_TRIGGERCAMERA_GPO4", 200334},
                   {143, "FG_TRIGGERCAMERA_GPO5", 200335},
                   {144, "FG_TRIGGERCAMERA_GPO6", 200336},
                   {145, "FG_TRIGGERCAMERA_GPO7", 200337},
                   {146, "FG_TRIGGEROUT_SELECT_GPO_0", 200384},
                   {147, "FG_TRIGGEROUT_SELECT_GPO_1", 200385},
                   {148, "FG_TRIGGEROUT_SELECT_GPO_2", 200386},
                   {149, "FG_TRIGGEROUT_SELECT_GPO_3", 200387},
                   {150, "FG_TRIGGEROUT_SELECT_GPO_4", 200388},
                   {151, "FG_TRIGGEROUT_SELECT_GPO_5", 200389},
                   {152, "FG_TRIGGEROUT_SELECT_GPO_6", 200390},
                   {153, "FG_TRIGGEROUT_SELECT_GPO_7", 200391},
                   {154, "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", 200392},
                   {155, "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", 200393},
                   {156, "FG_TRIGGEROUT_STATS_SOURCE", 300236},
                   {157, "FG_TRIGGEROUT_STATS_PULSECOUNT", 300237},
                   {158, "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238},
                   {159, "FG_MISSING_CAMERA_FRAME_RESPONSE", 300248},
                   {160, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249},
                   {161, "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242}};
    // Together with the count of 162 checked above, this makes the anchors cover indices 0 to 161
    // without a gap, so a new parameter cannot be added without an anchor of its own.
    ASSERT_EQ(std::size(anchors), 162u);
    for (const auto& anchor : anchors) {
        EXPECT_EQ(text(host.Fg_getParameterName(fg, anchor.index)), anchor.name);
        EXPECT_EQ(host.Fg_getParameterId(fg, anchor.index), anchor.id) << anchor.name;
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, anchor.name), anchor.id) << anchor.name;
    }
}

// Covers the refusals of the registry. Neither access switch is set here, so the test counts on an
// environment in which BRIX_ENABLE_DRA and BRIX_ENABLE_DQXA are not switched on; otherwise more
// indices and names would be valid.
TEST(ParameterRegistry, UnknownNamesIdentifiersAndIndicesAnswer2070) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    // Lookup is by exact name: another case, a blank before or after the name, and the empty name
    // must all miss. The DRA_ and DQXA_ spellings must miss because those parameters are not
    // registered here.
    for (const char* name : {"fg_width", "FG_WIDTH ", " FG_WIDTH", "", "FG_PARAM_DESCR", "DRA_FG_WIDTH",
                             "DQXA_FG_TIMEOUT", "DRA_Device1_Process0_Buffer_0_SensorWidth"}) {
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, name), kInvalidParameter) << '"' << name << '"';
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
        // Without this successful lookup the error checked in the next round could be left over
        // from the previous name, and the check would prove nothing.
        host.Fg_getParameterIdByName(fg, "FG_WIDTH");  // last error back to 0
    }
    EXPECT_EQ(host.Fg_getParameterIdByName(fg, nullptr), kInvalidParameter);
    // Valid indices run from 0 to 161, so -1, 162 and 163 test both edges and 1000000 a value far
    // outside.
    for (int index : {-1, kParameterCount, kParameterCount + 1, 1000000}) {
        EXPECT_EQ(host.Fg_getParameterName(fg, index), nullptr) << index;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
        EXPECT_EQ(host.Fg_getParameterId(fg, index), kInvalidParameter) << index;
    }
    // Identifiers the design does not have, the DRA_ band included while direct
    // register access is off, are refused.
    for (int id : {24114 + 1, 1000001, 1400001}) {
        // The sum gives 24115. 1000001 is what a register with identifier 1 would have as a DRA_
        // parameter, because that band adds 1000000 to the register's identifier.
        std::int32_t value = 0;
        EXPECT_EQ(host.Fg_getParameterWithType(fg, id, &value, 0, 2), kInvalidParameter) << id;
    }
    // The count leaves the last error as it was.
    host.Fg_getParameterName(fg, -1);
    EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
    // The lookup of index -1 just before has set this error. If the count call reset it, 0 would
    // be read here.
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
}

// ---- DRA_ parameters -----------------------------------------------------------------------

TEST(DirectRegisterAccess, OneParameterPerDesignRegisterFollowsTheDesignParameters) {
    // The accepted words are matched whole and without regard to case: "YES" and "On" switch
    // access on, while "yess" shows that a matching beginning is not enough. An empty value and an
    // unset variable both mean off.
    const struct {
        const char* value;  // null: unset
        bool on;
    } cases[] = {{"YES", true}, {"On", true}, {"1", true}, {"0", false}, {"yess", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // A null value stands for an unset variable and cannot be joined to a string, hence the
        // separate text for it.
        SCOPED_TRACE(c.value != nullptr ? std::string("BRIX_ENABLE_DRA=\"") + c.value + "\"" : "unset");
        // Declared before the applet, so the variable is in place when the applet starts and is
        // restored only after the applet object is gone.
        ScopedEnvironment dra("BRIX_ENABLE_DRA", c.value);
        // DQXA_ parameters would follow the DRA_ ones and raise the count, so their switch is
        // cleared to keep the sums below exact.
        ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", nullptr);
        InstalledApplet applet(kApplet);
        AppletHost& host = applet.host();
        ASSERT_TRUE(host.start(kBoard, 0, nullptr));
        Fg_Struct* fg = host.record();
        // With access off, the first index behind the design's parameters must already be empty.
        if (!c.on) {
            EXPECT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount);
            EXPECT_EQ(host.Fg_getParameterName(fg, kParameterCount), nullptr);
            continue;
        }
        DesignImage image(host);
        const int registers = qdl_registerCount(image.handle());
        // Guards the loop below, which would pass without checking anything if the image reported
        // no registers.
        ASSERT_GT(registers, 505);  // the catalogue and the run-time registers
        // An ASSERT, because the loop below relies on there being exactly one index per register.
        ASSERT_EQ(host.Fg_getNrOfParameter(fg), kParameterCount + registers);
        // Index 161 must still hold the last design parameter: registers are appended and do not
        // displace anything.
        EXPECT_EQ(text(host.Fg_getParameterName(fg, kParameterCount - 1)), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
        for (int i = 1; i <= registers; ++i) {
            // Registers are counted from 1 while parameter indices start at 0. Register 1
            // therefore sits at 162 - 1 + 1 = 162, directly behind the last design parameter.
            const std::string name = std::string("DRA_") + qdl_registerName(image.handle(), i);
            // Skipping four characters removes "DRA_" again and leaves the bare register name that
            // qdlrt knows. Its identifier plus 1000000 is the parameter's identifier, so a
            // register with identifier 5 becomes 1000005.
            const int id = qdl_registerId(image.handle(), name.c_str() + 4) + 1000000;
            const int index = kParameterCount - 1 + i;
            ASSERT_EQ(text(host.Fg_getParameterName(fg, index)), name) << index;
            EXPECT_EQ(host.Fg_getParameterId(fg, index), id) << name;
            EXPECT_EQ(host.Fg_getParameterIdByName(fg, name.c_str()), id) << name;
        }
        // The last register has index 161 + registers, so this is the first index behind the list.
        EXPECT_EQ(host.Fg_getParameterName(fg, kParameterCount + registers), nullptr);
    }
}

// ---- DQXA_ parameters ----------------------------------------------------------------------

TEST(DirectQxAccess, SwitchedOnByTheEnvironmentEveryScalarParameterOfTheInnerHandleFollowsInKeyOrder) {
    // Both kinds of access are on, which fixes the order of the three groups: design parameters,
    // then DRA_, then DQXA_.
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "on");
    ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", "On");
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    // A key set off in the file is switched on all the same; an array that the
    // file switches on is added; a name the inner handle does not know is not.
    writeFile(appletLibraryFolder(host) / "inspect.conf",
              "[" + kApplet + "]\nFG_TIMEOUT = no\nFG_SIM_TABLE = yes\nNoSuchInnerParameter = on\n");
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    // Both extra names are switched on in the file above, but varnlib5 decides which of them
    // survives: FG_SIM_TABLE is kept and NoSuchInnerParameter falls out.
    const std::vector<std::string> inner = innerParameters(host, {"FG_SIM_TABLE", "NoSuchInnerParameter"});
    // Makes sure that the comparison further down covers a full list and does not merely match two
    // nearly empty ones.
    ASSERT_GT(inner.size(), 500u);
    EXPECT_TRUE(std::binary_search(inner.begin(), inner.end(), "FG_TIMEOUT"));
    EXPECT_TRUE(std::binary_search(inner.begin(), inner.end(), "FG_SIM_TABLE"));
    // This name is not switched on in the file and is not among the scalar leaves, so the general
    // switch alone must not bring it in.
    EXPECT_FALSE(std::binary_search(inner.begin(), inner.end(), "Device1_Process0_LookupTable_R_0_LUTcontent"));

    DesignImage image(host);
    const int registers = qdl_registerCount(image.handle());
    // The first DQXA_ index is 162 plus the number of registers; the entry just before it must be
    // the last register.
    const std::int32_t first = kParameterCount + registers;
    EXPECT_EQ(text(host.Fg_getParameterName(fg, first - 1)),
              std::string("DRA_") + qdl_registerName(image.handle(), registers));
    std::vector<std::string> expected;
    // Putting the same prefix before each name leaves the sorted order unchanged, so no second
    // sort is needed.
    for (const std::string& name : inner) expected.push_back("DQXA_" + name);
    // Comparing whole lists checks the names, their order and their number at once, including that
    // nothing follows the last one.
    EXPECT_EQ(namesFrom(host, first), expected);
    // DQXA_ names are listed but not found by name or index.
    for (const std::string& name : {std::string("DQXA_FG_TIMEOUT"), expected.front(), expected.back()}) {
        EXPECT_EQ(host.Fg_getParameterIdByName(fg, name.c_str()), kInvalidParameter) << name;
    }
    // The same index has just answered a name, yet asking for its identifier is refused.
    EXPECT_EQ(host.Fg_getParameterId(fg, first), kInvalidParameter);
}

TEST(DirectQxAccess, KeysSwitchedOnInInspectConfAreRegisteredInKeyOrder) {
    // With DRA_ access off, the DQXA_ names start right at kParameterCount. The value "2" is not
    // one of the words that switch access on, so the file alone decides.
    ScopedEnvironment dra("BRIX_ENABLE_DRA", nullptr);
    ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", "2");  // not on
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    // Four keys of the applet's section come through: FG_SIM_TABLE, FG_SIM_CLOCK, the SensorWidth
    // key and FG_SIM_COUNTER. Their lines also show that blanks around "=", a trailing blank and a
    // trailing comment do no harm. FG_TIMEOUT is off, "yess" is not an accepted word,
    // NoSuchInnerParameter is unknown to the inner handle, and the remaining keys stand outside
    // the section.
    writeFile(appletLibraryFolder(host) / "inspect.conf",
              "# direct access to parameters of the inner handle\n"
              "FG_SIM_MODE = on\n"  // before any section: ignored
              "[" + kApplet + "]\n"
              "FG_SIM_TABLE = Yes   # an array is offered when its key is on\n"
              "FG_SIM_CLOCK=TRUE\n"
              "Device1_Process0_Buffer_0_SensorWidth = 1\n"
              "FG_TIMEOUT = off\n"
              "FG_SIM_COUNTER = on \n"
              "FG_SIM_BOARD_NAME = yess\n"
              "NoSuchInnerParameter = on\n"
              "[" + lowerCase(kApplet) + "]\n"  // another section: the store is case-sensitive
              "FG_APC_STOP_TIMEOUT = on\n"
              "[Other]\n"
              "FG_TRANSFER_LEN = on\n");
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));

    // Byte order: upper-case letters before lower case, "D" before "F".
    const std::vector<std::string> expected = {"DQXA_Device1_Process0_Buffer_0_SensorWidth", "DQXA_FG_SIM_CLOCK",
                                               "DQXA_FG_SIM_COUNTER", "DQXA_FG_SIM_TABLE"};
    // The exact total shows that none of the rejected keys slipped in at another position.
    EXPECT_EQ(host.Fg_getNrOfParameter(host.record()), kParameterCount + 4);
    EXPECT_EQ(namesFrom(host, kParameterCount), expected);
}

TEST(DirectQxAccess, WithoutSwitchOrKeysNothingIsAdded) {
    // A leading blank is not trimmed from the variable's value, unlike the blanks in inspect.conf,
    // and "enabled" is not an accepted word. No file is written here, so the applet must list the
    // design's parameters alone.
    for (const char* value : {" yes", "enabled"}) {
        ScopedEnvironment dqxa("BRIX_ENABLE_DQXA", value);
        InstalledApplet applet(kApplet);
        AppletHost& host = applet.host();
        ASSERT_TRUE(host.start(kBoard, 0, nullptr));
        EXPECT_EQ(host.Fg_getNrOfParameter(host.record()), kParameterCount) << value;
    }
}

// ---- events --------------------------------------------------------------------------------

TEST(EventRegistry, SdkEventNamesMapToSingleBitMasksOfTheirDesignEventsAndBack) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    DesignImage image(host);

    // Sets count a repeated name or mask once, so the sizes checked after the loop are numbers of
    // distinct events and not of table rows. Equal sizes also show that no two SDK names share a
    // bit.
    std::set<std::string> fgNames;
    std::set<std::uint64_t> masks;
    for (const EventRow& row : kEvents) {
        const int index = image.eventIndex(row.designEvent);
        ASSERT_GE(index, 0) << row.designEvent;
        // The 1 has to be 64 bits wide before the shift; a plain int could not reach the higher
        // event bits. Index 0 gives mask 1 and index 55 gives 1 << 55.
        const std::uint64_t mask = std::uint64_t{1} << index;
        EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), mask) << row.fgName;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);
        // For the way back the SDK name wins: the mask answers the SDK name even though the
        // design's own name leads to the same mask.
        EXPECT_EQ(text(host.Fg_getEventName(fg, mask)), row.fgName) << row.designEvent;
        // The design's own name (kind 1) finds the same event.
        EXPECT_EQ(host.Fg_getEventMask(fg, row.designEvent), mask) << row.designEvent;
        fgNames.insert(row.fgName);
        masks.insert(mask);
    }
    EXPECT_EQ(fgNames.size(), 56u);
    EXPECT_EQ(masks.size(), 56u);
    EXPECT_EQ(host.Fg_getEventMask(fg, "FG_OVERFLOW_CAM0"), std::uint64_t{1});  // the first design event

    // As with parameters, a wrong case or a trailing blank misses. Failure is a mask of 0, which
    // no event can have because each one owns a bit.
    for (const char* name : {"FG_NO_SUCH_EVENT", "fg_overflow_cam0", "FG_OVERFLOW_CAM0 ", ""}) {
        EXPECT_EQ(host.Fg_getEventMask(fg, name), 0u) << name;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
    }
    EXPECT_EQ(host.Fg_getEventMask(fg, nullptr), 0u);
    // A name belongs to exactly one bit: 0 has none and 3 has two. With 56 events on bits 0 to 55,
    // bit 56 is the first free one and bit 63 the highest possible.
    for (std::uint64_t mask : {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{1} << 56, std::uint64_t{1} << 63}) {
        EXPECT_EQ(host.Fg_getEventName(fg, mask), nullptr) << mask;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
    }
}

// Changes into a folder for one scope.
TEST(EventRegistry, EventsMissingFromTheImageAreLoggedAndLeftOut) {
    // The image of BRIX_EDITED_EVENTS_DIR lacks trigger input pin 3 (rising,
    // four rows) and the overflow of camera 2, has the overflow of camera 1 of
    // kind 0, and 64 events (the last at index 63).
    const fs::path folder = BRIX_EDITED_EVENTS_DIR;
    // The folder and the variable that forces the external image are set before the applet is
    // created and restored after it is destroyed, since locals are destroyed in reverse order.
    ScopedCurrentFolder current(folder);
    ScopedEnvironment external("__BRIX_FORCE_EXTERNAL_QDL", "1");
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    // Opened from the file and not through Info, so the expected indices come from the edited
    // image that the applet is meant to be running on.
    DesignImage image((folder / kImage).string());
    // Confirms that the edited image is the one in use and that it reaches index 63, the last that
    // fits a 64-bit mask.
    ASSERT_EQ(image.eventIndex("Test_Event_63"), 63);

    const std::string pin3 = "Device1_Process4_Trigger_TriggerInput_InputEvents_InputEvents_Pin3";
    const std::string overflow2 = "Device1_Process2_Overflow_Overflow";
    for (const EventRow& row : kEvents) {
        const int index = image.eventIndex(row.designEvent);
        // The std::string on the right makes these comparisons go by content and not by pointer.
        if (row.designEvent == pin3 || row.designEvent == overflow2) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), 0u) << row.fgName;
            EXPECT_EQ(host.Fg_getLastErrorNumber(fg), kInvalidParameter);
            // Leaves before the shifts below, which would be undefined for an index of -1.
            continue;
        }
        ASSERT_GE(index, 0) << row.designEvent;
        EXPECT_EQ(host.Fg_getEventMask(fg, row.fgName), std::uint64_t{1} << index) << row.fgName;
        EXPECT_EQ(text(host.Fg_getEventName(fg, std::uint64_t{1} << index)), row.fgName);
    }

    // Kind 0: its SDK name is registered, its own name is not.
    const std::uint64_t overflow1 = std::uint64_t{1} << image.eventIndex("Device1_Process1_Overflow_Overflow");
    // An event of kind 0 can be reached by its SDK name and by its mask, but a lookup of its
    // design name must give 0.
    EXPECT_EQ(host.Fg_getEventMask(fg, "FG_OVERFLOW_CAM1"), overflow1);
    EXPECT_EQ(host.Fg_getEventMask(fg, "Device1_Process1_Overflow_Overflow"), 0u);
    EXPECT_EQ(text(host.Fg_getEventName(fg, overflow1)), "FG_OVERFLOW_CAM1");
    // Events beyond the table under their own names, up to the highest bit.
    EXPECT_EQ(host.Fg_getEventMask(fg, "Test_Event_54"), std::uint64_t{1} << 54);
    // Bit 63 is the sign bit of a signed 64-bit value, so this fails if a mask passes through a
    // signed or narrower type on its way.
    EXPECT_EQ(host.Fg_getEventMask(fg, "Test_Event_63"), std::uint64_t{1} << 63);
    EXPECT_EQ(text(host.Fg_getEventName(fg, std::uint64_t{1} << 63)), "Test_Event_63");

    // One line per row whose design event is missing.
    std::multiset<std::string> logged;
    const std::string prefix = "cannot retrieve event id for internal event: '";
    for (const LogLine& line : applet.lines(4)) {
        // Comparing just the beginning picks out the messages of interest. A message shorter than
        // the prefix compares as different, so its length needs no check beforehand.
        if (line.message.compare(0, prefix.size(), prefix) == 0) logged.insert(line.message);
        EXPECT_EQ(line.logger, "brix.wrapper." + kApplet);
    }
    // Five lines in total: four for the rows that use pin 3 and one for the overflow of camera 2.
    // Events found in the image must not add a line.
    const std::multiset<std::string> expected = {prefix + pin3 + "'", prefix + pin3 + "'", prefix + pin3 + "'",
                                                 prefix + pin3 + "'", prefix + overflow2 + "'"};
    EXPECT_EQ(logged, expected);
}

// ---- Info ----------------------------------------------------------------------------------

TEST(Info, AnswersThroughTheExport) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    const struct {
        // One query per row: the Info identifier, the camera, the extra argument and the expected
        // return value. For 4656, camera 3 answers 3, camera 4 is refused, and so is camera 3 with
        // an argument of 1. For 1792, camera 9 still answers 4. Identifiers that Info does not
        // answer give -2130.
        int id;
        unsigned camera;
        int argument;
        int result;
    } numbers[] = {
        {4656, 0, 0, 0},           {4656, 3, 0, 3},    {4656, 4, 0, kInvalidParameter}, {4656, 3, 1, kInvalidParameter},
        {4672, 3, 0, 3},           {4624, 0, 0, 1},    {4624, 3, 0, 1},         {4624, 0xFFFFFFFFu, 0, kInvalidParameter},
        {4704, 3, 7, 10},          {4704, 4, 0, kInvalidParameter}, {4608, 0, 0, 4},    {1792, 9, 0, 4},
        {2176, 0, 0, 1879},        {1045, 0, 0, 1},    {0, 0, 0, -2130},        {1046, 0, 0, -2130},
        {4100, 0, 0, -2130},       {4720, 0, 0, -2130},
    };
    for (const auto& n : numbers) {
        // These queries answer through the return value. Both outputs start with recognisable
        // contents, so a write to either is noticed, whether the query succeeds or is refused.
        std::int32_t value = 0x5a5a5a5a;
        const char* out = "untouched";
        EXPECT_EQ(host.Info(n.id, n.camera, n.argument, &value, &out), n.result) << n.id << " camera " << n.camera;
        EXPECT_EQ(value, 0x5a5a5a5a) << n.id;
        EXPECT_STREQ(out, "untouched") << n.id;
    }

    // Text answers arrive through the last pointer with a return value of 0, and a null value
    // pointer is accepted for them.
    const char* name = nullptr;
    EXPECT_EQ(host.Info(4176, 0, 0, nullptr, &name), 0);
    EXPECT_STREQ(name, kApplet.c_str());
    const char* version = nullptr;
    EXPECT_EQ(host.Info(4192, 0, 0, nullptr, &version), 0);
    EXPECT_STREQ(version, "2.1.2.6");

    std::int32_t iconSize = 0;
    const char* icon = nullptr;
    EXPECT_EQ(host.Info(1041, 0, 0, &iconSize, &icon), 0);
    // Stops the test if there are too few bytes, as the comparison below reads eight of them.
    // Those eight are the PNG signature.
    ASSERT_GT(iconSize, 8);
    EXPECT_EQ(std::memcmp(icon, "\x89PNG\r\n\x1a\n", 8), 0);

    const struct {
        const char* name;
        int result;
    } constants[] = {{"BayerGR8", 785}, {"FG_NO", 0}, {"CAM_D_NOT_PULSEGEN3", 83}, {"bayergr8", kInvalidParameter},
                     {"BayerGR8 ", kInvalidParameter}, {"", kInvalidParameter}};
    // Here the value pointer carries input, the constant's name, and the number comes back as the
    // return value. The cast merely removes const to fit the parameter's type. FG_NO answers 0, so
    // 0 is a valid result and not a sign of failure; case and trailing blanks count.
    for (const auto& c : constants) EXPECT_EQ(host.Info(4352, 0, 0, const_cast<char*>(c.name), nullptr), c.result) << c.name;
    EXPECT_EQ(host.Info(4352, 0, 0, nullptr, nullptr), kInvalidParameter);
}

// The handle that the design image got from qdlrt in this run of the journal.
QdlImageHandle openedImage() {
    // Returns the first matching entry, so the journal has to be cleared before each start;
    // otherwise the handle of an earlier opening would be found. Without any such call the result
    // is 0, which the caller treats as a failure.
    for (const JournalEntry& entry : journalOf(SIM_SOURCE_QDLRT, SIM_OP_CALL)) {
        if (entry.name == "qdl_openImageMemory") return static_cast<QdlImageHandle>(entry.result);
    }
    return 0;
}

TEST(Info, HandlesOfTheLastOpeningOutliveFgFreeGrabber) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    // Each handle is an opaque 32-bit value: the answer goes into a heap block
    // of exactly four bytes (AddressSanitizer reports any write past it), and
    // the block's neighbour inside a wider buffer stays untouched.
    auto handleOf = [&](std::int32_t id) {
        // The block starts at 1 and is exactly as large as the answer, so a wider write leaves its
        // bounds.
        std::unique_ptr<std::int32_t> value(new std::int32_t(1));
        EXPECT_EQ(host.Info(id, 0, 0, value.get(), nullptr), 0) << id;
        unsigned char wide[16];
        std::memset(wide, 0xA5, sizeof wide);
        EXPECT_EQ(host.Info(id, 0, 0, wide, nullptr), 0) << id;
        // Bytes 4 to 15 must keep the filling value, which shows an overlong write even in a run
        // without AddressSanitizer.
        for (std::size_t i = sizeof(std::int32_t); i < sizeof wide; ++i) EXPECT_EQ(wide[i], 0xA5) << id << " byte " << i;
        // Two separate queries for the same identifier must deliver the same four bytes.
        EXPECT_EQ(std::memcmp(wide, value.get(), sizeof(std::int32_t)), 0) << id;
        return static_cast<std::uint32_t>(*value);
    };
    // The pair holds the answer for 4144, compared with the board handle, and then the one for
    // 4160, compared with the design image's handle.
    auto handles = [&] { return std::make_pair(handleOf(4144), handleOf(4160)); };

    // The second round uses another board on the same host, so answers kept from the first opening
    // would fail the comparison.
    for (std::uint32_t board : {kBoard, SIMBOARD_BOARD_HANDLE(1)}) {
        // Cleared before the start so that openedImage finds the handle of this round.
        simboard_journalClear();
        ASSERT_TRUE(host.start(board, 0, nullptr));
        const QdlImageHandle image = openedImage();
        ASSERT_NE(image, 0u);
        EXPECT_EQ(handles(), std::make_pair(board, static_cast<std::uint32_t>(image)));
        EXPECT_EQ(host.freeGrabber(), 0);
        // The same pair is expected after the release: freeing the grabber must not reset the
        // stored values. They are compared as plain numbers and not used as handles any more.
        EXPECT_EQ(handles(), std::make_pair(board, static_cast<std::uint32_t>(image)));
    }
}

}  // namespace
