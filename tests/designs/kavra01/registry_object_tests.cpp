// The Kavra01 applet object seen from inside: its settings (switches, library
// file), the walk of an inner parameter tree, the caches and derived state of
// a fresh object, the identity operations, and the registry that an object
// builds without an inner handle or design image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "designs/area/kavra01/design_traits.h"
#include "registry/applet_settings.h"
#include "registry/parameter_registry.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"

namespace {

using namespace brix::wrapper;
using brix::test::ScopedEnvironment;
namespace platform = brix::templates::platform;

// The description is a function-local static: callers get a reference, so it has to outlive every
// applet built from it. The two empty spans of null and 0 mean that no image data comes with the
// design. The 4 is the number of processes the applet insists on.
const DesignDescription& testDesign() {
    static const DesignDescription design = {
        "Kavra01", "2.1.2.6", "2.1.2.6.20180718.122449", 4, {nullptr, 0}, {nullptr, 0},
        &kavra01::registerCatalogue, nullptr, nullptr, nullptr};
    return design;
}

// Opens the object's state to the tests.
class OpenKavra01Applet : public kavra01::Applet {
public:
    // The subclass adds no state and no behaviour. Its using declarations republish inherited
    // members, so the tests read the same storage that the applet itself works with.
    OpenKavra01Applet() : kavra01::Applet(testDesign()) {}
    using kavra01::Applet::board;
    using kavra01::Applet::cameraCache;
    using kavra01::Applet::derivedState;
    using kavra01::Applet::dmaIndexToProcess;
    using kavra01::Applet::eventMasks;
    using kavra01::Applet::eventNames;
    using kavra01::Applet::inspectConfig;
    using kavra01::Applet::libraryBaseName;
    using kavra01::Applet::parameterDescriptions;
    using kavra01::Applet::parameterIds;
    using kavra01::Applet::parameterNames;
    using kavra01::Applet::directQxParameterIds;
    bool directRegisterAccessOn() const { return directRegisterAccess; }
};

// ---- switches ------------------------------------------------------------------------------

struct SwitchCase {
    const char* value;  // null: the variable is not set
    bool on;
};

// Both switch tests run over these rows. The rejected texts lie close to accepted ones: " yes" and
// "yes " would pass if blanks were trimmed, "yess" if a prefix were enough, and "01" or "2" if the
// text were read as a number.
const SwitchCase kSwitchCases[] = {
    {"yes", true},  {"YES", true},   {"Yes", true},  {"true", true},  {"TRUE", true}, {"on", true},
    {"On", true},   {"ON", true},    {"1", true},    {" yes", false}, {"yes ", false}, {"yess", false},
    {"01", false},  {"2", false},    {"y", false},   {"0", false},    {"off", false}, {"enabled", false},
    {"", false},    {nullptr, false},
};

TEST(Switches, AcceptExactlyTheFourTextsInAnyCase) {
    for (const SwitchCase& c : kSwitchCases) {
        // The null row stands for an unset variable, which has no text to hand over; the
        // environment test below covers it.
        if (c.value == nullptr) continue;
        EXPECT_EQ(isSwitchOn(c.value), c.on) << '"' << c.value << '"';
    }
}

TEST(Switches, DirectRegisterAccessFollowsTheEnvironmentAtConstruction) {
    for (const SwitchCase& c : kSwitchCases) {
        bool on = false;
        {
            // The variable has to be in place before the applet is built, because the constructor
            // reads it. The applet is a temporary that dies within its own statement, so just the
            // bool leaves the block.
            ScopedEnvironment variable("BRIX_ENABLE_DRA", c.value);
            on = OpenKavra01Applet().directRegisterAccessOn();
        }
        EXPECT_EQ(on, c.on) << (c.value != nullptr ? c.value : "(unset)");
    }
    // Read once, when the object is built.
    ScopedEnvironment variable("BRIX_ENABLE_DRA", "0");
    OpenKavra01Applet applet;
    platform::setEnvironment("BRIX_ENABLE_DRA", "1");
    // The object was built under "0". If the accessor looked at the environment again, it would
    // now see "1" and answer true.
    EXPECT_FALSE(applet.directRegisterAccessOn());
}

// ---- the library's own file ----------------------------------------------------------------

TEST(LibraryFile, SplitsFolderAndBaseName) {
    // The path is cut at the last separator of either kind, so "C:\\mixed/dir\\Kavra01.dll" keeps
    // "C:\\mixed/dir" as its folder. Just the last extension goes: "my.applet.dll" gives
    // "my.applet". A missing or empty folder, or an empty base name as in ".dll", yields no result
    // at all rather than a half-filled one.
    const struct {
        const char* path;
        const char* folder;    // null: nothing
        const char* baseName;
    } cases[] = {
        {"C:\\apps\\Kavra01.dll", "C:\\apps", "Kavra01"},
        {"D:/x/my.applet.dll", "D:/x", "my.applet"},
        {"/opt/brix/lib/Kavra01.so", "/opt/brix/lib", "Kavra01"},
        {"/opt/brix/lib/Kavra01", "/opt/brix/lib", "Kavra01"},
        {"C:\\mixed/dir\\Kavra01.dll", "C:\\mixed/dir", "Kavra01"},
        {"/opt/brix/lib/.dll", nullptr, nullptr},
        {"/Kavra01.so", nullptr, nullptr},
        {"Kavra01.so", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<LibraryFile> file = splitLibraryPath(c.path);
        if (c.folder == nullptr) {
            EXPECT_FALSE(file.has_value()) << c.path;
            // A refused path has no value to look into, so the field checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(file.has_value()) << c.path;
        EXPECT_EQ(file->folder, c.folder) << c.path;
        EXPECT_EQ(file->baseName, c.baseName) << c.path;
    }
    // The file name is joined with the platform's separator, whichever kind the folder itself
    // uses.
    EXPECT_EQ(inspectConfigPath("D:/x"), std::string("D:/x") + platform::pathSeparator() + "inspect.conf");
}

TEST(LibraryFile, ObjectTakesTheBaseNameOfTheModuleItsCodeIsIn) {
    // Linked into this program, the object's code lies in the program itself.
    const std::string self = platform::modulePathOfAddress(reinterpret_cast<const void*>(&testDesign), false);
    // The expected name is taken from the running program, so the test holds whatever the test
    // binary is called. The address of testDesign serves as the probe because that function is
    // linked into the same module as the applet's code.
    const std::optional<LibraryFile> file = splitLibraryPath(self);
    ASSERT_TRUE(file.has_value()) << self;
    OpenKavra01Applet applet;
    EXPECT_EQ(applet.libraryBaseName, file->baseName);
    EXPECT_TRUE(applet.inspectConfig.useSections);
    EXPECT_TRUE(applet.inspectConfig.caseSensitive);
}

// ---- walk of an inner parameter tree ---------------------------------------------------------

struct TreeNodes {
    std::vector<ParameterInfoNode> nodes;
    std::vector<std::vector<ParameterInfoNode*>> children;
    std::vector<std::string> names;
};

TEST(ScalarLeaves, WalkCategoriesLastInFirstOutAndFollowTheRootChain) {
    // a (root, next root c) : a1 int, b (category), arr int array, s string, unnamed int
    // b : b1 double, b2 enumeration, d (category)
    // d : d1 kind 11, darr double array
    // c (root, next root a again) : c1 kind 9, c2 kind 12
    std::vector<ParameterInfoNode> n(14);
    for (ParameterInfoNode& node : n) std::memset(&node, 0, sizeof node);
    // Position i in names and in kinds describes the same node n[i], and the child lists below use
    // these positions too. The nodes point into this array instead of copying it, so it has to
    // live as long as they are walked.
    char names[14][8] = {"a", "a1", "b", "arr", "s", "", "b1", "b2", "d", "d1", "darr", "c", "c1", "c2"};
    const std::int32_t kinds[14] = {0, 1, 0, 7, 5, 1, 6, 3, 0, 11, 8, 0, 9, 12};
    for (int i = 0; i < 14; ++i) {
        n[i].kind = kinds[i];
        // The empty entry at position 5 becomes a null name. Its kind is 1, a scalar, so the
        // missing name alone keeps it out of the result.
        n[i].sdkName = names[i][0] != '\0' ? names[i] : nullptr;
    }
    // A category stores just a pointer to its child list, so these arrays have to stay in scope
    // until the last walk.
    ParameterInfoNode* aChildren[] = {&n[1], &n[2], &n[3], &n[4], &n[5]};
    ParameterInfoNode* bChildren[] = {&n[6], &n[7], &n[8]};
    ParameterInfoNode* dChildren[] = {&n[9], &n[10]};
    ParameterInfoNode* cChildren[] = {&n[12], &n[13]};
    auto setChildren = [](ParameterInfoNode& node, ParameterInfoNode** list, int count) {
        node.u.category.childCount = count;
        node.u.category.children = list;
    };
    setChildren(n[0], aChildren, 5);
    setChildren(n[2], bChildren, 3);
    setChildren(n[8], dChildren, 2);
    setChildren(n[11], cChildren, 2);
    // The roots form a ring, a to c and back to a. Each leaf is still expected once, so the walk
    // has to notice a root it has already seen.
    n[0].nextRoot = &n[11];
    n[11].nextRoot = &n[0];  // a malformed chain must not loop

    // Traced: a yields its own leaves a1 and s and leaves b waiting. The next root c comes in
    // after b and so goes first, with c1 and c2. Then b gives b1 and b2, and last its category d
    // gives d1. The arrays arr and darr and the unnamed int are passed over.
    const std::vector<std::string> expected = {"a1", "s", "c1", "c2", "b1", "b2", "d1"};
    EXPECT_EQ(scalarLeafNames(&n[0]), expected);
    EXPECT_TRUE(scalarLeafNames(nullptr).empty());
    EXPECT_TRUE(scalarLeafNames(&n[1]).empty());  // a leaf as root names nothing

    // A category with a negative child count has no children.
    n[11].u.category.childCount = -3;
    // Just c1 and c2 drop out. The pointer to c's child list is still set, so the count alone
    // decides, and a negative one must not be used as a loop bound or size.
    const std::vector<std::string> withoutC = {"a1", "s", "b1", "b2", "d1"};
    EXPECT_EQ(scalarLeafNames(&n[0]), withoutC);
}

TEST(ScalarLeaves, KindsThatAreSwitchedOn) {
    // The range starts below the category kind 0 and runs past the highest scalar kind, 12, so
    // both ends and the gaps at 2, 4, 7, 8 and 10 must answer false.
    for (std::int32_t kind = -1; kind <= 14; ++kind) {
        const bool scalar = kind == 1 || kind == 3 || kind == 5 || kind == 6 || kind == 9 || kind == 11 || kind == 12;
        EXPECT_EQ(isScalarParameterKind(kind), scalar) << kind;
    }
}

// ---- a fresh object --------------------------------------------------------------------------

void expectSameField(const kavra01::CameraCacheField& field, const kavra01::CameraParameterCache& actual,
                     const kavra01::CameraParameterCache& expected, std::size_t camera) {
    // A cache field is described by its kind and has to be read through the getter of that kind. A
    // new kind needs a case here, or its fields would go uncompared.
    switch (field.kind) {
    case CacheFieldKind::Int32: {
        // The two variables start out different on purpose: a getter that wrote nothing would
        // leave 0 against 1 and fail, where equal starting values would pass unnoticed. The other
        // getter cases do the same.
        std::int32_t a = 0, e = 1;
        field.getInt32(actual, a);
        field.getInt32(expected, e);
        EXPECT_EQ(a, e) << field.name << " camera " << camera;
        break;
    }
    case CacheFieldKind::UInt64: {
        std::uint64_t a = 0, e = 1;
        field.getUInt64(actual, a);
        field.getUInt64(expected, e);
        EXPECT_EQ(a, e) << field.name << " camera " << camera;
        break;
    }
    case CacheFieldKind::Double: {
        double a = 0, e = 1;
        field.getDouble(actual, a);
        field.getDouble(expected, e);
        EXPECT_EQ(a, e) << field.name << " camera " << camera;
        break;
    }
    case CacheFieldKind::Text: {
        std::string a = "x", e;
        field.getText(actual, a);
        field.getText(expected, e);
        EXPECT_EQ(a, e) << field.name << " camera " << camera;
        break;
    }
    case CacheFieldKind::Lut:
        // The tables are compared by content through the pointers; the addresses differ, as they
        // belong to two separate records.
        EXPECT_EQ(*field.lut(actual), *field.lut(expected)) << field.name << " camera " << camera;
        break;
    }
}

TEST(FreshObject, EveryCameraCacheHoldsTheDefaults) {
    const auto applet = std::make_unique<OpenKavra01Applet>();
    // This record comes from the same default constructor as the applet's caches, so comparing
    // with it shows that building the applet changes no field. It can't show that the defaults
    // themselves are right; the literal values further down do that.
    const kavra01::CameraParameterCache defaults;
    ASSERT_EQ(std::size(applet->cameraCache), 4u);
    for (std::size_t camera = 0; camera < 4; ++camera) {
        const kavra01::CameraParameterCache& cache = applet->cameraCache[camera];
        for (const kavra01::CameraCacheField& field : kavra01::cameraCacheFields())
            expectSameField(field, cache, defaults, camera);
        // A few defaults as the design gives them.
        EXPECT_EQ(cache.FG_TIMEOUT, 1000000);
        EXPECT_EQ(cache.FG_PIXELFORMAT, 785);
        EXPECT_EQ(cache.FG_WIDTH, 1024);
        EXPECT_EQ(cache.FG_TRIGGER_FRAMESPERSECOND, 8.0);
        EXPECT_EQ(cache.FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, 2047);
        EXPECT_EQ(cache.FG_TRIGGERCAMERA_GPO3, 4);
        EXPECT_EQ(cache.FG_LUT_TYPE, 3);
        EXPECT_EQ(cache.FG_SENDSOFTWARETRIGGER, 1);
        EXPECT_EQ(cache.FG_TRIGGER_PULSEFORMGEN2_WIDTH, 4.0);
        EXPECT_EQ(cache.FG_TRIGGEROUT_SELECT_GPO_2, 76);
        EXPECT_EQ(cache.FG_TRIGGEROUT_SELECT_FRONT_GPO_1, 64);
        EXPECT_TRUE(cache.FG_LUT_SAVE_FILE.empty());
        // ASSERT stops at the first entry that isn't zero, so a wrongly filled table gives one
        // failure instead of one per entry.
        for (std::uint32_t entry : cache.FG_LUT_VALUE_BLUE) ASSERT_EQ(entry, 0u);
    }
    // The records are the object's own, one per camera.
    applet->cameraCache[2].FG_WIDTH = 64;
    // Both neighbours of camera 2 must keep their width, which fails if records are shared.
    EXPECT_EQ(applet->cameraCache[1].FG_WIDTH, 1024);
    EXPECT_EQ(applet->cameraCache[3].FG_WIDTH, 1024);
}

TEST(FreshObject, DerivedStateIsZeroAndReachablePerCamera) {
    const auto applet = std::make_unique<OpenKavra01Applet>();
    for (std::int32_t process = 0; process < 4; ++process) {
        CameraDerivedState* state = applet->cameraDerivedState(process);
        // The pointer has to lead into the object's own array, not to a copy, so that what is
        // written through it is seen by later readers. ASSERT guards the reads that follow.
        ASSERT_EQ(state, &applet->derivedState[process]);
        EXPECT_EQ(state->debugEntryCount, 0);
        EXPECT_EQ(state->outputFormatInputCount, 0);
        EXPECT_EQ(state->simWidth, 0);
        EXPECT_EQ(state->simPixelRate, 0.0);
        EXPECT_EQ(state->bayerPhase, 0);
        // The last of the 16 entries is checked, so clearing that stopped early would show.
        EXPECT_EQ(state->debugEntries[15].name[0], '\0');
    }
    // Valid processes are 0 to 3. The first index on either side gives null, so callers with an
    // unchecked index have to test the result.
    EXPECT_EQ(applet->cameraDerivedState(4), nullptr);
    EXPECT_EQ(applet->cameraDerivedState(-1), nullptr);
    EXPECT_EQ(std::size(applet->board.select), 10u);
    EXPECT_EQ(std::size(applet->derivedState[0].debugEntries), 16u);
    EXPECT_EQ(std::size(applet->derivedState[0].outputFormatInputs), 16u);
    EXPECT_EQ(sizeof applet->derivedState[0].debugEntries[0].path, 128u);
}

TEST(FreshObject, RegistryIsEmptyUntilStartUp) {
    OpenKavra01Applet applet;
    EXPECT_EQ(applet.getNrOfParameter(), 0);
    EXPECT_TRUE(applet.parameterIds.empty());
    EXPECT_TRUE(applet.dmaIndexToProcess.empty());
    EXPECT_TRUE(applet.eventMasks.empty());
    // The descriptions differ from the other containers: their four maps, one per camera process,
    // exist from construction on, and registration then fills them by index.
    EXPECT_EQ(applet.parameterDescriptions.size(), 4u);
}

TEST(FreshObject, NeedsADesignWithFourCameraProcesses) {
    // The change is made to a copy, because testDesign hands out one shared object that the other
    // tests rely on.
    DesignDescription twoCameras = testDesign();
    twoCameras.numberOfProcesses = 2;
    // The object needs a name here. Written as kavra01::Applet(twoCameras), the statement would
    // declare a new variable called twoCameras instead of passing the description to the
    // constructor.
    EXPECT_THROW(kavra01::Applet applet(twoCameras), std::logic_error);
}

// ---- identity ----------------------------------------------------------------------------------

TEST(Identity, AnswersOfTheDesign) {
    OpenKavra01Applet applet;
    EXPECT_STREQ(applet.getVendorName(), "Valdorn GmbH");
    EXPECT_STREQ(applet.getAppletName(), "Kavra01");
    // The short version is what callers get, not one of the longer version texts in the
    // description.
    EXPECT_STREQ(applet.getVersion(), "2.6");
    EXPECT_EQ(applet.getAppletId(), 0);
    FgQxWrapper::Logger* logger = applet.getLogger();
    ASSERT_NE(logger, nullptr);
    // A second call must hand back the same logger, so callers may compare or keep the pointer
    // while the applet lives.
    EXPECT_EQ(applet.getLogger(), logger);
}

TEST(Identity, DmaOperationsAreNotOffered) {
    OpenKavra01Applet applet;
    const struct {
        const char* message;
        // The lambdas have different types and the operations different parameters; std::function
        // brings them into one table. They hold the applet by reference and run while it is still
        // in scope.
        std::function<void()> call;
    } cases[] = {
        {"processChannelToDma() is not implemented.", [&] { applet.processChannelToDma(0, 0); }},
        {"mapDmaToFormat() is not implemented.", [&] { applet.mapDmaToFormat(0); }},
        {"setDmaAlignment() is not implemented.", [&] { applet.setDmaAlignment(0, 0); }},
        {"getDmaAlignment() is not implemented.", [&] { applet.getDmaAlignment(0); }},
    };
    for (const auto& c : cases) {
        // The second round shows that a refusal leaves nothing behind that would change the next
        // answer.
        for (int round = 0; round < 2; ++round) {
            try {
                c.call();
                // This is reached just when the call returns normally. It records the failure
                // without throwing, so the handler below doesn't swallow it.
                ADD_FAILURE() << c.message << " did not throw";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    }
}

// ---- the registry of an object without inner handle and design image -------------------------

// The design's parameter rows; a parameter's index is its row's position.
const std::vector<SdkParameterRow> kTable(kavra01::registryTables().parameters,
                                          kavra01::registryTables().parameters +
                                              kavra01::registryTables().parameterCount);

TEST(Registry, DesignParametersDmaMapAndDescriptionsAreAlwaysRegistered) {
    OpenKavra01Applet applet;
    applet.registerParameters();

    const std::map<std::int32_t, std::int32_t> dma = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(applet.dmaIndexToProcess, dma);
    ASSERT_EQ(applet.getNrOfParameter(), static_cast<std::int32_t>(std::size(kTable)));
    // The check above compares the registry with the table it was filled from, so a row lost from
    // the table would go unnoticed. The literal count catches that and has to change along with
    // the table.
    EXPECT_EQ(applet.getNrOfParameter(), 162);
    EXPECT_EQ(applet.parameterIds.size(), std::size(kTable));
    EXPECT_TRUE(applet.directQxParameterIds.empty());

    // These parameters have an empty description but must still have an entry, so a lookup by name
    // finds them like the others.
    const std::set<std::string> withoutText = {"FG_TRANSFER_LEN", "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS",
                                               "FG_NR_OF_CAMS",   "FG_DMA_PORT",        "FG_CAM_PORT",
                                               "FG_APC_STOP_TIMEOUT"};
    ASSERT_EQ(applet.parameterDescriptions.size(), 4u);
    for (const auto& descriptions : applet.parameterDescriptions) {
        // Equal size together with a successful lookup of each row means that the map holds the
        // table's names and nothing else. This relies on the names being unique, which
        // DesignTableHasNoDuplicates checks.
        EXPECT_EQ(descriptions.size(), std::size(kTable));
        std::set<std::string> empty;
        for (const SdkParameterRow& row : kTable) {
            const auto found = descriptions.find(row.name);
            ASSERT_NE(found, descriptions.end()) << row.name;
            EXPECT_EQ(found->second, row.description) << row.name;
            if (found->second.empty()) empty.insert(row.name);
        }
        // Comparing whole sets works in both directions: a text that goes missing elsewhere fails,
        // and so does one that appears for a listed name.
        EXPECT_EQ(empty, withoutText);
    }
    EXPECT_EQ(applet.parameterDescriptions[3].at("FG_WIDTH"),
              "Image width of the acquisition ROI. If VantagePoint is set to TopRight or BottomRight the With + "
              "XOffset must be smaller than the SensorWidth.");
    // count leaves the map as it is, whereas operator[] would insert the very key that is meant to
    // be absent.
    EXPECT_EQ(applet.parameterDescriptions[0].count("FG_PARAM_DESCR"), 0u);

    // Without a design image there are no events.
    EXPECT_TRUE(applet.eventMasks.empty());
    EXPECT_TRUE(applet.eventNames.empty());
}

TEST(Registry, DesignTableHasNoDuplicates) {
    std::set<std::string> names;
    std::set<std::int32_t> ids;
    const ParameterRegistryTables& tables = kavra01::registryTables();
    for (std::size_t i = 0; i < tables.parameterCount; ++i) {
        // The id stored in a row has to agree with the one looked up by its name, so the two
        // sources can't drift apart.
        EXPECT_EQ(tables.parameters[i].id, sdk::idOf(tables.parameters[i].name)) << tables.parameters[i].name;
        // insert reports false in second when the element is already there. The set holds
        // std::string, so equal texts at different addresses count as duplicates.
        EXPECT_TRUE(names.insert(tables.parameters[i].name).second) << tables.parameters[i].name;
        EXPECT_TRUE(ids.insert(tables.parameters[i].id).second) << tables.parameters[i].name;
        EXPECT_LE(tables.parameters[i].id, 1000000) << tables.parameters[i].name;
    }
    // The table lists its events whether or not they get registered: an object without a design
    // image, as above, ends up with none of these 128.
    EXPECT_EQ(tables.eventCount, 128u);
}

}  // namespace
