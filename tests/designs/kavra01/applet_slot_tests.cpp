// The description and configuration slots of the applet object, in this
// process, with port sections of the test's own: the header is checked before
// any section is read, a header that passes hands the file to the sections,
// and start-up's buildParameterInfo fills the node map from the design's trees.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "camera/parameter_handlers.h"
#include "dispatch/design_configuration.h"
#include "dispatch/dispatching_applet.h"
#include "description/config_file_parser.h"
#include "designs/area/kavra01/design_traits.h"
#include "file_support.h"
#include "registry/sdk_parameter_ids.h"

namespace {

using namespace brix::wrapper;
using namespace exporttest;

// Runs save, load and parameter-info calls on real DispatchingApplet objects, with files in a
// temporary folder. SectionApplet replaces the section hooks and counts their calls, so a test can
// tell a failure before the sections from one inside them. KeyApplet keeps the inherited section
// code and replaces the routes, getters and cached values beneath it. The getters share
// failingGetters, which a test must set just before a save and clear after it. The two designs
// here differ only in whether they have a tree builder.
const DesignDescription kWithTrees = {"Kavra01", "2.1.2.6", "2.1.2.6.20180718.122449", 4,
                                      {nullptr, 0}, {nullptr, 0}, nullptr, nullptr, nullptr,
                                      &kavra01::buildParameterTrees};
const DesignDescription kWithoutTrees = {"Kavra01", "2.1.2.6", "2.1.2.6.20180718.122449", 4,
                                         {nullptr, 0}, {nullptr, 0}, nullptr, nullptr, nullptr, nullptr};

// The exact bytes a save must put before the first section, blank line included. Version is the
// shorter 2.6 although the designs give 2.1.2.6.
const std::string kHeader =
    "[Kamerasektion]\r\n"
    "\r\n"
    "ConfigFileVersion=2.0;\r\n"
    "Hersteller='Valdorn GmbH';\r\n"
    "Typ='Kavra01';\r\n"
    "Version='2.6';\r\n"
    "LoadAppletId=0;\r\n"
    "AktivePort=0;\r\n";

// An applet object whose port sections are one line of port A.
class SectionApplet : public DispatchingApplet {
public:
    explicit SectionApplet(const DesignDescription& design = kWithTrees) : DispatchingApplet(design) {}

    // Runs only once the header has passed, so loads stays 0 when a file is refused earlier. The
    // answer is sectionsAnswer whatever the parser finds, which lets a test make the sections fail
    // with a good file.
    bool loadConfigSections(Fg_ConfigFileParser& parser) override {
        ++loads;
        std::int32_t value = 0;
        // The parser answers 0 on success. A failed read gives -1, which differs both from the
        // initial 0 and from the 1024 in kSections.
        loadedWidth = parser.parsePortIntKey(0, "FG_WIDTH", value) == 0 ? value : -1;
        return sectionsAnswer;
    }
    void saveConfigSections(Fg_ConfigFileParser& parser) override {
        ++saves;
        parser.writePortSection(0);
        parser.writeConfigFileIntKey("FG_WIDTH", 1024);
    }
    const std::map<std::int32_t, std::map<std::int32_t, ParameterInfoNode*>>& nodeMap() const {
        return parameterInfoNodes;
    }

    int loads = 0;
    int saves = 0;
    std::int32_t loadedWidth = 0;
    bool sectionsAnswer = true;
};

const std::string kSections = "\r\n[Port A]\r\nFG_WIDTH=1024;\r\n";

TEST(ConfigFileSlots, SaveWritesTheHeaderThenTheSections) {
    TempFolder folder;
    SectionApplet applet;
    const std::string name = folder.path("camera.zcf");
    EXPECT_EQ(applet.saveConfig(nullptr, name.c_str()), 0);
    EXPECT_EQ(applet.getLastErrorNumber(), 0);
    EXPECT_EQ(applet.saves, 1);
    EXPECT_EQ(readFile(name), kHeader + kSections);
}

TEST(ConfigFileSlots, RefusedSaveWritesNoSections) {
    TempFolder folder;
    SectionApplet applet;
    // The only difference from the save above is the .txt name, so the refusal comes from the file
    // name, and it comes before the section hook.
    EXPECT_EQ(applet.saveConfig(nullptr, folder.path("camera.txt").c_str()), -5001);
    EXPECT_EQ(applet.getLastErrorNumber(), -5001);
    EXPECT_EQ(applet.saves, 0);
}

TEST(ConfigFileSlots, HeaderIsCheckedBeforeAnySection) {
    TempFolder folder;
    // Erases one character at each CR LF, which is the CR, and leaves the LF. Each pass removes
    // one pair, so the loop ends once find meets no more.
    const std::string lf = [] {
        std::string t = kHeader + kSections;
        for (std::size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 1);
        return t;
    }();
    // Only Hersteller, Typ and AktivePort are required, and Typ must name this applet. Position
    // counts too: Typ is still accepted after FG_WIDTH when the other two stand in the header, but
    // all three under [Port A] are refused, as is an AktivePort above [Kamerasektion].
    const struct {
        const char* what;
        std::string file;
        int expected;
    } cases[] = {
        {"the applet's own header", kHeader + kSections, 0},
        {"line feeds alone", lf, 0},
        {"without ConfigFileVersion, Version and LoadAppletId",
         "[Kamerasektion]\r\nHersteller='x';\r\nTyp='Kavra01';\r\nAktivePort=3;\r\n" + kSections, 0},
        {"a vendor whose value names Typ",
         "[Kamerasektion]\r\nHersteller='Typ=Kavra04';\r\nTyp='Kavra01';\r\nAktivePort=0;\r\n" + kSections, 0},
        {"no Hersteller", "[Kamerasektion]\r\nTyp='Kavra01';\r\nAktivePort=0;\r\n" + kSections, -5000},
        {"no Typ", "[Kamerasektion]\r\nHersteller='x';\r\nAktivePort=0;\r\n" + kSections, -5000},
        {"no AktivePort", "[Kamerasektion]\r\nHersteller='x';\r\nTyp='Kavra01';\r\n" + kSections, -5000},
        {"Typ of another applet", "[Kamerasektion]\r\nHersteller='x';\r\nTyp='Kavra04';\r\nAktivePort=0;\r\n" + kSections,
         -5000},
        {"AktivePort above the header line",
         "AktivePort=0;\r\n[Kamerasektion]\r\nHersteller='x';\r\nTyp='Kavra01';\r\n" + kSections, -5000},
        {"Typ after the port sections",
         "[Kamerasektion]\r\nHersteller='x';\r\nAktivePort=0;\r\n" + kSections + "Typ='Kavra01';\r\n", 0},
        {"header keys only inside a port section",
         "[Kamerasektion]\r\n\r\n[Port A]\r\nHersteller='x';\r\nTyp='Kavra01';\r\nAktivePort=0;\r\nFG_WIDTH=1;\r\n",
         -5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SectionApplet applet;
        const std::string name = folder.path("camera.zcf");
        writeFile(name, c.file);
        EXPECT_EQ(applet.loadConfig(nullptr, name.c_str()), c.expected);
        EXPECT_EQ(applet.getLastErrorNumber(), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(applet.loads, 1);
            // 1024 comes from kSections, which every accepted case contains, so it shows that the
            // parser can still reach the port section after the header check.
            EXPECT_EQ(applet.loadedWidth, 1024);
        } else {
            EXPECT_EQ(applet.loads, 0);
        }
    }
}

TEST(ConfigFileSlots, SectionsThatFailMakeTheLoadFail) {
    TempFolder folder;
    SectionApplet applet;
    applet.sectionsAnswer = false;
    const std::string name = folder.path("camera.zcf");
    writeFile(name, kHeader + kSections);
    // A false from the sections gives the same -5000 as a bad header; loads tells the two apart,
    // being 1 here and 0 there.
    EXPECT_EQ(applet.loadConfig(nullptr, name.c_str()), -5000);
    EXPECT_EQ(applet.getLastErrorNumber(), -5000);
    EXPECT_EQ(applet.loads, 1);
}

TEST(ConfigFileSlots, FileThatCannotBeOpenedReachesNoSection) {
    TempFolder folder;
    SectionApplet applet;
    writeFile(folder.path("camera.txt"), kHeader + kSections);
    // One name has no file and the other has a good file under the .txt extension, and both give
    // the same -2076. The valid content shows that the second is refused for its name.
    for (const std::string& name : {folder.path("missing.zcf"), folder.path("camera.txt")}) {
        EXPECT_EQ(applet.loadConfig(nullptr, name.c_str()), -2076) << name;
        EXPECT_EQ(applet.getLastErrorNumber(), -2076);
    }
    EXPECT_EQ(applet.loadConfig(nullptr, nullptr), -2076);
    EXPECT_EQ(applet.loads, 0);
}

// ---- the design's port sections with getters that fail -------------------------------------

// Three keys of one port: a read-out that the load never reads
// (FG_DIGIO_INPUT), and two keys the load reads, FG_WIDTH with a cached value
// and FG_HEIGHT without. Each getter answers its id, or fails when its id is
// in failingGetters.
std::set<std::int32_t> failingGetters;

// The getter signature carries no parameter id, so each instance gets its own through the template
// argument. Writing the id as the value makes every line of the saved file show which getter
// produced it. On failure it throws before touching out.
template <std::int32_t Id>
void answerOrFail(FgQxWrapperImpl&, std::uint32_t, void* out) {
    if (failingGetters.count(Id) != 0) throw -9917;
    *static_cast<std::int32_t*>(out) = Id;
}

const ParameterHandler kHandlers[] = {
    {sdk::FG_DIGIO_INPUT, ValueKind::Int32, nullptr, nullptr, &answerOrFail<sdk::FG_DIGIO_INPUT>},
    {sdk::FG_WIDTH, ValueKind::Int32, nullptr, nullptr, &answerOrFail<sdk::FG_WIDTH>},
    {sdk::FG_HEIGHT, ValueKind::Int32, nullptr, nullptr, &answerOrFail<sdk::FG_HEIGHT>},
};

class ThreeKeys : public DesignConfiguration {
public:
    ThreeKeys() {
        saveKeys_ = {{"FG_DIGIO_INPUT", sdk::FG_DIGIO_INPUT}, {"FG_WIDTH", sdk::FG_WIDTH},
                     {"FG_HEIGHT", sdk::FG_HEIGHT}};
        // FG_DIGIO_INPUT is missing here, and that alone makes it a key whose loss does not fail a
        // save.
        loadKeys_ = {{"FG_WIDTH", sdk::FG_WIDTH, true, false, 0, false, {}},
                     {"FG_HEIGHT", sdk::FG_HEIGHT, true, false, 0, false, {}}};
        // One entry for each load key, so it has to follow the filling of loadKeys_; sized earlier
        // it would be empty.
        appliedThroughKey_.resize(loadKeys_.size());
    }
    // Stands for a cache that knows only FG_WIDTH. A false answer leaves out untouched, and 640
    // differs from the id that the getter would answer, so the saved line tells which source was
    // used.
    bool readCached(FgQxWrapperImpl&, std::uint32_t, std::int32_t id, ParameterValue& out) const override {
        if (id != sdk::FG_WIDTH) return false;
        out = ParameterValue::ofKind(ValueKind::Int32);
        out.int32 = 640;
        return true;
    }
};

class KeyApplet : public DispatchingApplet {
public:
    KeyApplet() : DispatchingApplet(kWithoutTrees) {}
    const ParameterRouteTable& parameterRoutes() const override {
        static const ParameterRouteTable routes({{sdk::FG_DIGIO_INPUT, "FG_DIGIO_INPUT", false, ValueKind::None},
                                                 {sdk::FG_WIDTH, "FG_WIDTH", false, ValueKind::None},
                                                 {sdk::FG_HEIGHT, "FG_HEIGHT", false, ValueKind::None}},
                                                {HandlerList(kHandlers)});
        return routes;
    }
    const DesignConfiguration& configuration() const override {
        static const ThreeKeys keys;
        return keys;
    }
};

// A key whose getter fails is written with its cached value; one without is
// left out. The save answers 0 when every key left out is one the load never
// reads, so that a save that answers 0 always loads back; else -5001.
TEST(ConfigFileSlots, SaveLeavesOutKeysThatCannotBeReadAndFailsOnlyForKeysTheLoadReads) {
    const std::string all = "FG_DIGIO_INPUT=" + std::to_string(sdk::FG_DIGIO_INPUT) + ";\r\nFG_WIDTH=" +
                            std::to_string(sdk::FG_WIDTH) + ";\r\nFG_HEIGHT=" + std::to_string(sdk::FG_HEIGHT) + ";\r\n";
    const std::string readOut = "FG_DIGIO_INPUT=" + std::to_string(sdk::FG_DIGIO_INPUT) + ";\r\n";
    const std::string height = "FG_HEIGHT=" + std::to_string(sdk::FG_HEIGHT) + ";\r\n";
    const std::string width = "FG_WIDTH=" + std::to_string(sdk::FG_WIDTH) + ";\r\n";
    const struct {
        const char* what;
        std::set<std::int32_t> failing;
        std::string section;  // the lines of each port section
        int expected;
    } cases[] = {
        {"every getter answers", {}, all, 0},
        {"a read-out the load never reads", {sdk::FG_DIGIO_INPUT}, width + height, 0},
        {"a key the load reads, with its cached value", {sdk::FG_WIDTH}, readOut + "FG_WIDTH=640;\r\n" + height, 0},
        {"a key the load reads, without a cached value", {sdk::FG_HEIGHT}, readOut + width, -5001},
        {"a read-out and a key the load reads", {sdk::FG_DIGIO_INPUT, sdk::FG_HEIGHT}, width, -5001},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyApplet applet;
        ASSERT_TRUE(applet.parameterRoutes().problems().empty());
        failingGetters = c.failing;
        const std::string name = folder.path("keys.zcf");
        const int result = applet.saveConfig(nullptr, name.c_str());
        // Cleared before the first check, so the set ids affect this save only and not a later
        // test.
        failingGetters.clear();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(applet.getLastErrorNumber(), c.expected);
        std::string sections;
        for (char port : {'A', 'B', 'C', 'D'}) sections += std::string("\r\n[Port ") + port + "]\r\n" + c.section;
        // Compared for failed saves too: with only FG_HEIGHT unreadable the answer is -5001, yet
        // the file holds the header and the other two lines in each section.
        EXPECT_EQ(readFile(name), kHeader + sections);
    }
}

// ---- buildParameterInfo ---------------------------------------------------------------------

TEST(ParameterInfoSlots, NodeMapHoldsEveryParameterNodeOfEveryProcess) {
    SectionApplet applet;
    applet.buildParameterInfo();
    const ParameterInfoList& list = applet.getParameterInfoList();
    ASSERT_EQ(applet.nodeMap().size(), 4u);
    for (std::int32_t port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const auto& nodes = applet.nodeMap().at(port);
        EXPECT_EQ(nodes.size(), 155u);
        for (const auto& entry : nodes) {
            ASSERT_NE(entry.second, nullptr);
            EXPECT_NE(entry.second->kind, PINODE_CATEGORY);
            EXPECT_EQ(entry.second->id, entry.first);
            EXPECT_EQ(entry.second->port, port);
            // The same pointer, not an equal node: the map refers to nodes in the applet's list,
            // so it is valid only as long as that list is.
            EXPECT_EQ(entry.second, list.findNode(port, entry.first));
        }
        const ParameterInfoNode* mode = nodes.at(300200);
        // Port 0 has one enumeration entry fewer than ports 1 to 3, so the trees cannot be one
        // tree copied with another port number.
        EXPECT_EQ(mode->u.enumeration.entryCount, port == 0 ? 3 : 4);
    }
    // The XML entry renders these trees under the applet's name.
    unsigned int length = 0;
    EXPECT_EQ(applet.getParameterInfoXML(nullptr, 3, nullptr, &length), 0);
    EXPECT_GT(length, 1u);
}

TEST(ParameterInfoSlots, DesignWithoutTreesDescribesNoPort) {
    SectionApplet applet(kWithoutTrees);
    // The tree builder is null in this design, and the call must leave the map empty instead of
    // calling it.
    applet.buildParameterInfo();
    EXPECT_TRUE(applet.nodeMap().empty());
    for (std::int32_t port = 0; port < 4; ++port) {
        EXPECT_EQ(applet.getParameterInfoOfPort(port), nullptr);
        unsigned int length = 0;
        EXPECT_EQ(applet.getParameterInfoXML(nullptr, port, nullptr, &length), -2075);
        EXPECT_EQ(applet.getLastErrorNumber(), -2075);
    }
}

}  // namespace
