// The two-camera line designs' parameter-information trees and configuration
// files from outside, through their exports on the simulated board: the root
// chain and node counts of both ports, the limits where the designs differ,
// the nodes the start-up defaults and the line trigger change (per port), the
// read-only nodes against the set dispatcher, the direct register access
// branch; the port sections A and B of a save, a save that loads back to the
// same registers and the same file, a key missing from its own section, the
// board-wide routing of section B, a refused value and a register that cannot
// be read at the save. Part of the family's one program: every test runs over
// each design (kDescribed holds where they differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "line_trees.h"
#include "parameter_trees.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using exporttest::readFile;
using exporttest::writeFile;

constexpr int kPorts = 2;

// What sets the family's designs apart in their trees and files.
struct DescribedDesign {
    const char* name;
    bool rgb;                 // white balance and three colour tables
    int categories;           // fixed categories of one port
    int leaves;               // fixed parameter nodes of one port
    std::int32_t widthMin;    // also the debug output's x position minimum
    std::int32_t widthStep;
    double pixelFrequencyMax; // the simulator's rate after start-up, MHz
    const char* firstPixelFormat;
    std::size_t savedKeys;    // keys of one port section
};

constexpr DescribedDesign kDescribed[] = {
    {"Kavra09", true, 30, 158, 12, 4, 999.9999999999999, "RGB8", 114},
    {"Kavra10", false, 29, 153, 16, 16, 1500.0, "Mono8", 111},
};

const DescribedDesign& described(const std::string& name) { return expectationsFor(kDescribed, name); }

class DualLineDescribed : public ::testing::TestWithParam<std::string> {
protected:
    const DescribedDesign& d() const { return described(GetParam()); }
    StartedApplet applet{GetParam()};
    void TearDown() override { simboard_clearFaults(); }
};

// ---- trees ---------------------------------------------------------------------------------

std::vector<const ParameterInfoNode*> handedOutRoots(StartedApplet& applet, int port) {
    std::vector<const ParameterInfoNode*> roots;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* r = applet.host().Fg_getParameterInfo(applet.record(), port);
         r != nullptr && seen.insert(r).second; r = r->nextRoot) {
        roots.push_back(r);
    }
    return roots;
}

// Every node below a category, depth first.
void collect(const ParameterInfoNode* category, std::vector<const ParameterInfoNode*>& nodes) {
    for (const ParameterInfoNode* child : treetest::children(category)) {
        nodes.push_back(child);
        if (child->kind == PINODE_CATEGORY) collect(child, nodes);
    }
}

std::vector<const ParameterInfoNode*> leaves(const ParameterInfoNode* root) {
    std::vector<const ParameterInfoNode*> nodes;
    collect(root, nodes);
    std::erase_if(nodes, [](const ParameterInfoNode* n) { return n->kind == PINODE_CATEGORY; });
    return nodes;
}

TEST_P(DualLineDescribed, BothPortsChainTheirRootsNewestFirstWithTheDesignsCounts) {
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        std::vector<std::string> names;
        int categories = 0;
        int parameters = 0;
        for (const ParameterInfoNode* root : handedOutRoots(applet, port)) {
            names.push_back(treetest::text(root->displayName));
            std::vector<const ParameterInfoNode*> nodes;
            collect(root, nodes);
            categories += 1;
            for (const ParameterInfoNode* n : nodes) {
                (n->kind == PINODE_CATEGORY ? categories : parameters) += 1;
                EXPECT_EQ(n->port, port) << treetest::text(n->displayName);
            }
        }
        EXPECT_EQ(names, lineRootsNewestFirst(d().rgb));
        EXPECT_EQ(categories, d().categories);
        EXPECT_EQ(parameters, d().leaves);
    }
    EXPECT_EQ(applet.host().Fg_getParameterInfo(applet.record(), 2), nullptr);
}

// The geometry limits follow each design's width step and smallest width;
// the signed and the read-only integers of the I/O; the trigger nodes as
// built (no start-up defaults) and the simulator's rate after start-up.
TEST_P(DualLineDescribed, NodesCarryTheDesignsLimits) {
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const ParameterInfoNode* width = applet.node(port, FG_WIDTH);
        const ParameterInfoNode* xOffset = applet.node(port, FG_XOFFSET);
        const ParameterInfoNode* sensorWidth = applet.node(port, FG_SENSORWIDTH);
        const ParameterInfoNode* debugX = applet.node(port, FG_DEBUGOUTXPOS);
        ASSERT_TRUE(width && xOffset && sensorWidth && debugX);
        EXPECT_EQ(width->u.integer.min, d().widthMin);
        EXPECT_EQ(width->u.integer.max, 65536);
        EXPECT_EQ(width->u.integer.inc, d().widthStep);
        EXPECT_EQ(xOffset->u.integer.max, 65536 - d().widthMin);
        EXPECT_EQ(xOffset->u.integer.inc, d().widthStep);
        EXPECT_EQ(sensorWidth->u.integer.min, d().widthMin);
        EXPECT_EQ(debugX->u.integer.min, d().widthMin);
        EXPECT_EQ(debugX->u.integer.max, 65536);
        EXPECT_EQ(applet.integerMax(port, FG_HEIGHT), 8388607);

        const ParameterInfoNode* pixelFormat = applet.node(port, FG_PIXELFORMAT);
        ASSERT_NE(pixelFormat, nullptr);
        ASSERT_EQ(pixelFormat->u.enumeration.entryCount, 5);
        EXPECT_STREQ(pixelFormat->u.enumeration.entryNames[0], d().firstPixelFormat);

        const ParameterInfoNode* output = applet.node(port, FG_DIGIO_OUTPUT);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->kind, PINODE_INTEGER_KIND11);
        EXPECT_EQ(output->u.integer.min, -1);
        EXPECT_EQ(output->u.integer.max, 3);
        EXPECT_EQ(applet.nodeAccess(port, FG_DIGIO_INPUT), 1);

        // Sources of the two cameras' signals: 24 for the outputs, 32 for
        // the analyzers and events (with the cameras' line and frame events).
        EXPECT_EQ(applet.node(port, FG_TRIGGEROUT_GPO_0_SOURCE)->u.enumeration.entryCount, 24);
        EXPECT_EQ(applet.node(port, FG_TRIGGERCAMERA_SOURCE)->u.enumeration.entryCount, 24);
        EXPECT_EQ(applet.node(port, FG_SIGNAL_ANALYZER_1_SOURCE)->u.enumeration.entryCount, 32);
        EXPECT_EQ(applet.node(port, FG_CUSTOM_SIGNAL_EVENT_0_SOURCE)->u.enumeration.entryCount, 32);

        EXPECT_DOUBLE_EQ(applet.doubleMax(port, FG_LINEEXPOSURE), 1048.0);
        EXPECT_DOUBLE_EQ(applet.doubleMax(port, FG_LINETRIGGERDELAY), 1048.568);
        EXPECT_EQ(applet.nodeAccess(port, FG_LINETRIGGERINSRC), 7);
        EXPECT_EQ(applet.node(port, FG_LINEEXPOSURE)->rangeMode, 2);
        EXPECT_EQ(applet.node(port, FG_LINETRIGGERDELAY)->rangeMode, 2);
        const ParameterInfoNode* difference = applet.node(port, FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE);
        ASSERT_NE(difference, nullptr);
        EXPECT_EQ(difference->kind, PINODE_INTEGER64_KIND12);
        EXPECT_EQ(difference->u.integer64.min, -4294967296LL);
        EXPECT_EQ(difference->u.integer64.max, 4294967295LL);
        EXPECT_DOUBLE_EQ(applet.doubleMax(port, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), d().pixelFrequencyMax);
        EXPECT_EQ(applet.node(port, FG_SCALINGFACTOR_RED) != nullptr, d().rgb);
        EXPECT_EQ(applet.node(port, FG_LUT_VALUE) != nullptr, !d().rgb);
    }
}

// With the start-up defaults (grabber-controlled line trigger, encoder off,
// free-running image trigger, period 200 us) the input nodes are read only
// and the exposure and delay maxima follow the period; a change of camera
// 0's line trigger changes port 0's nodes only.
TEST_P(DualLineDescribed, DefaultsAndTheLineTriggerSetTheNodesOfTheirOwnPort) {
    ASSERT_TRUE(applet.start(0));
    const std::int32_t lineInputs[] = {FG_LINETRIGGERINSRC, FG_LINETRIGGERINPOLARITY, FG_LINETRIGGERDEBOUNCING,
                                       FG_LINE_DOWNSCALE,   FG_LINE_DOWNSCALEINIT,    FG_SHAFTENCODERON};
    const std::int32_t encoder[] = {FG_SHAFTENCODERMODE, FG_SHAFTENCODERINSRC, FG_SHAFTENCODERLEADING,
                                    FG_SHAFTENCODER_COMPENSATION_ENABLE, FG_SHAFTENCODER_COMPENSATION_COUNT};
    const std::int32_t imageInputs[] = {FG_IMGTRIGGERINSRC, FG_IMGTRIGGERINPOLARITY, FG_IMGTRIGGERGATEDELAY,
                                        FG_IMGTRIGGERDEBOUNCING};
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        EXPECT_DOUBLE_EQ(applet.doubleMax(port, FG_LINEEXPOSURE), 200.0);
        EXPECT_DOUBLE_EQ(applet.doubleMax(port, FG_LINETRIGGERDELAY), 200.0);
        for (std::int32_t id : lineInputs) EXPECT_EQ(applet.nodeAccess(port, id), 1) << id;
        for (std::int32_t id : encoder) EXPECT_EQ(applet.nodeAccess(port, id), 1) << id;
        for (std::int32_t id : imageInputs) EXPECT_EQ(applet.nodeAccess(port, id), 1) << id;
    }
    ASSERT_EQ(applet.set(FG_LINETRIGGERMODE, 2, 0), 0);  // ASYNC_TRIGGER
    ASSERT_EQ(applet.setDouble(FG_LINEPERIODE, 100.0, 0), 0);
    for (std::int32_t id : lineInputs) {
        EXPECT_EQ(applet.nodeAccess(0, id), 7) << id;
        EXPECT_EQ(applet.nodeAccess(1, id), 1) << id;
    }
    EXPECT_DOUBLE_EQ(applet.doubleMax(0, FG_LINEEXPOSURE), 1048.568);
    EXPECT_DOUBLE_EQ(applet.doubleMax(0, FG_LINETRIGGERDELAY), 100.0);
    EXPECT_DOUBLE_EQ(applet.doubleMax(1, FG_LINEEXPOSURE), 200.0);
    EXPECT_DOUBLE_EQ(applet.doubleMax(1, FG_LINETRIGGERDELAY), 200.0);
}

// A node is built read-only exactly where the set dispatcher refuses its
// parameter as read-only.
TEST_P(DualLineDescribed, ReadOnlyNodesAreTheParametersTheSetRefusesAsReadOnly) {
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < kPorts; ++port) {
        int readOnly = 0;
        for (const ParameterInfoNode* root : handedOutRoots(applet, port)) {
            for (const ParameterInfoNode* n : leaves(root)) {
                if (n->access != 1) continue;
                ++readOnly;
                char zeros[16] = {};
                EXPECT_EQ(applet.setRaw(n->id, zeros, static_cast<std::uint32_t>(port), 2), kReadOnly)
                    << treetest::text(n->sdkName) << " on port " << port;
            }
        }
        EXPECT_GT(readOnly, 30) << port;
    }
}

// With direct register access switched on, both trees list every register
// of the design image behind the fixed roots: 32 bits and less as kind 1,
// wider as kind 9, each 0 .. 2^width - 1, access 7 when writable.
TEST_P(DualLineDescribed, DirectRegisterAccessListsTheImagesRegistersByWidth) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "1");
    ASSERT_TRUE(applet.start(1));
    std::size_t counted[kPorts] = {};
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const std::vector<const ParameterInfoNode*> roots = handedOutRoots(applet, port);
        ASSERT_EQ(roots.size(), lineRootsNewestFirst(d().rgb).size() + 1);
        EXPECT_EQ(treetest::text(roots.front()->displayName), "Direct Register Access");
        bool wordWritable = false;
        bool wide = false;
        for (const ParameterInfoNode* n : leaves(roots.front())) {
            const std::string display = treetest::text(n->displayName);
            const std::string sdk = treetest::text(n->sdkName);
            const std::string::size_type open = display.rfind(" (");
            ASSERT_NE(open, std::string::npos) << display;
            const int bits = std::stoi(display.substr(open + 2));
            EXPECT_EQ(sdk, "DRA_" + display.substr(0, open));
            EXPECT_EQ(applet.host().Fg_getParameterIdByName(applet.record(), sdk.c_str()), n->id) << sdk;
            EXPECT_GT(n->id, 1000000) << sdk;
            EXPECT_EQ(n->unit, nullptr) << sdk;
            EXPECT_TRUE(n->access == 1 || n->access == 7) << sdk;
            if (bits > 32) {
                EXPECT_EQ(n->kind, PINODE_INTEGER64) << sdk;
                const std::uint64_t max = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
                EXPECT_EQ(static_cast<std::uint64_t>(n->u.integer64.max), max) << sdk;
                wide = true;
            } else {
                EXPECT_EQ(n->kind, PINODE_INTEGER) << sdk;
                EXPECT_EQ(static_cast<std::uint32_t>(n->u.integer.max),
                          static_cast<std::uint32_t>((std::uint64_t{1} << bits) - 1))
                    << sdk;
                EXPECT_EQ(n->u.integer.inc, 1) << sdk;
                if (bits == 32 && n->access == 7) wordWritable = true;
            }
            ++counted[port];
        }
        EXPECT_TRUE(wordWritable);
        EXPECT_TRUE(wide);
    }
    EXPECT_GT(counted[0], 150u);
    EXPECT_EQ(counted[0], counted[1]);
}

// ---- configuration files -------------------------------------------------------------------

// A saved file: the header as written, then the port sections in file order,
// each with its (key, value text) lines.
struct SavedFile {
    struct Section {
        char port;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    std::string header;
    std::vector<Section> sections;

    static SavedFile parse(const std::string& text) {
        static const std::string kOpen = "\r\n[Port ";
        SavedFile file;
        std::string::size_type at = text.find(kOpen);
        file.header = text.substr(0, at);
        while (at != std::string::npos) {
            Section section{text[at + kOpen.size()], {}};
            std::string::size_type line = text.find("\r\n", at + kOpen.size()) + 2;
            const std::string::size_type next = text.find(kOpen, line);
            const std::string::size_type end = next == std::string::npos ? text.size() : next;
            while (line < end) {
                const std::string::size_type stop = text.find("\r\n", line);
                const std::string entry = text.substr(line, stop - line);
                const std::string::size_type equals = entry.find('=');
                section.keys.emplace_back(entry.substr(0, equals),
                                          entry.substr(equals + 1, entry.size() - equals - 2));
                line = stop + 2;
            }
            file.sections.push_back(std::move(section));
            at = next;
        }
        return file;
    }

    std::string text() const {
        std::string out = header;
        for (const Section& s : sections) {
            out += std::string("\r\n[Port ") + s.port + "]\r\n";
            for (const auto& [key, value] : s.keys) out += key + "=" + value + ";\r\n";
        }
        return out;
    }

    const Section& port(char letter) const {
        for (const Section& s : sections) {
            if (s.port == letter) return s;
        }
        throw std::logic_error(std::string("no section ") + letter);
    }
    Section& port(char letter) { return const_cast<Section&>(static_cast<const SavedFile&>(*this).port(letter)); }
    std::string value(char letter, const std::string& key) const {
        for (const auto& [k, v] : port(letter).keys) {
            if (k == key) return v;
        }
        return "<missing>";
    }
    void set(char letter, const std::string& key, const std::string& value) {
        for (auto& [k, v] : port(letter).keys) {
            if (k == key) v = value;
        }
    }
    void remove(char letter, const std::string& key) {
        std::erase_if(port(letter).keys, [&](const auto& line) { return line.first == key; });
    }
};

class DualLineFiles : public DualLineDescribed {
protected:
    int save(const std::string& file) { return applet.host().Fg_saveConfig(applet.record(), file.c_str()); }
    int load(const std::string& file) { return applet.host().Fg_loadConfig(applet.record(), file.c_str()); }
    SavedFile saved(const std::string& name = "now.zcf") {
        const std::string file = folder.path(name);
        EXPECT_EQ(save(file), 0);
        return SavedFile::parse(readFile(file));
    }
    int loadText(const std::string& text) {
        const std::string file = folder.path("edited.zcf");
        writeFile(file, text);
        return load(file);
    }

    // Values away from the defaults, different per camera; board outputs
    // set through camera 1.
    void applySettings() {
        for (std::uint32_t n = 0; n < kPorts; ++n) {
            SCOPED_TRACE("camera " + std::to_string(n));
            ASSERT_EQ(applet.set(FG_WIDTH, 512 + 16 * n, n), 0);
            ASSERT_EQ(applet.set(FG_XOFFSET, 32 * n, n), 0);
            ASSERT_EQ(applet.set(FG_HEIGHT, 100 + n, n), 0);
            ASSERT_EQ(applet.setDouble(FG_LINEPERIODE, 100.0 + n, n), 0);
            ASSERT_EQ(applet.setDouble(FG_LINEEXPOSURE, 50.0 + n, n), 0);
            ASSERT_EQ(applet.set(FG_LINE_DOWNSCALE, 2 + n, n), 0);
        }
        ASSERT_EQ(applet.set(FG_LINETRIGGERMODE, 2, 1), 0);  // ASYNC_TRIGGER
        ASSERT_EQ(applet.set(FG_IMGTRIGGERMODE, 8, 0), 0);   // ASYNC_TRIGGER_MULTIFRAME
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_SOURCE, 2011, 1), 0);
        ASSERT_EQ(applet.set(FG_TRIGGEROUT_GPO_0_POLARITY, 0, 0), 0);
        ASSERT_EQ(applet.set(FG_DIGIO_OUTPUT, 2, 1), 0);
    }

    exporttest::TempFolder folder;
};

TEST_P(DualLineFiles, SaveWritesSectionsAThenBWithTheDesignsKeys) {
    ASSERT_TRUE(applet.start(0));
    ASSERT_EQ(applet.setDouble(FG_LINEPERIODE, 100.0, 1), 0);
    const std::string text = readFile([&] {
        const std::string file = folder.path("sections.zcf");
        EXPECT_EQ(save(file), 0);
        return file;
    }());
    SavedFile file = SavedFile::parse(text);
    ASSERT_EQ(file.text(), text);
    ASSERT_EQ(file.sections.size(), 2u);
    EXPECT_EQ(file.sections[0].port, 'A');
    EXPECT_EQ(file.sections[1].port, 'B');
    std::vector<std::string> keysA;
    std::vector<std::string> keysB;
    for (const auto& line : file.sections[0].keys) keysA.push_back(line.first);
    for (const auto& line : file.sections[1].keys) keysB.push_back(line.first);
    EXPECT_EQ(keysA.size(), d().savedKeys);
    EXPECT_EQ(keysA, keysB);
    ASSERT_FALSE(keysA.empty());
    EXPECT_EQ(keysA.front(), "FG_TIMEOUT");
    EXPECT_EQ(keysA.back(), "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY");
    const auto lutEnable = std::find(keysA.begin(), keysA.end(), "FG_LUT_ENABLE");
    ASSERT_NE(lutEnable, keysA.end());
    EXPECT_EQ(*(lutEnable - 1), d().rgb ? "FG_SCALINGFACTOR_GREEN" : "FG_IMG_SELECT");
    // Doubles in at most twelve significant digits, 1.0 as "1".
    EXPECT_EQ(file.value('A', "FG_PROCESSING_GAIN"), "1");
    EXPECT_EQ(file.value('A', "FG_LINEPERIODE"), "200");
    EXPECT_EQ(file.value('B', "FG_LINEPERIODE"), "100");
    EXPECT_EQ(file.value('A', "FG_DEBUGFILE"), "''");
    EXPECT_EQ(file.value('A', "FG_WIDTH"), "1024");
}

// A saved file loads back (0), writes every register the value it had, and
// saves again to the same bytes.
TEST_P(DualLineFiles, SavedFileLoadsBackToTheSameRegistersAndTheSameFile) {
    ASSERT_TRUE(applet.start(0));
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string first = folder.path("settings.zcf");
    ASSERT_EQ(save(first), 0);
    const SavedFile file = SavedFile::parse(readFile(first));
    ASSERT_EQ(file.sections.size(), 2u);

    // Every plain register written so far, with its value now.
    applet.markBeginning();
    std::map<std::string, std::uint64_t> words;
    std::map<std::string, double> doubles;
    for (const JournalEntry& e : applet.writeEntries()) {
        // Design registers only (FG_TIMEOUT goes to the inner handle as it is).
        if (e.elementCount != 0 || e.result != 0 || e.name.rfind("Device1_", 0) != 0) continue;
        if (e.valueType == 5) doubles[e.name] = 0.0;
        if (e.valueType == 2 || e.valueType == 3) words[e.name] = 0;
    }
    for (auto& [name, value] : words) value = StartedApplet::peek(name);
    for (auto& [name, value] : doubles) value = StartedApplet::peekDouble(name);
    ASSERT_GT(words.size(), 50u);

    applet.mark();
    EXPECT_EQ(load(first), 0);
    EXPECT_FALSE(applet.writeEntries().empty());
    for (const JournalEntry& e : applet.writeEntries()) {
        if (e.elementCount != 0) continue;
        EXPECT_EQ(e.result, 0) << e.name;
    }
    for (const auto& [name, value] : words) EXPECT_EQ(StartedApplet::peek(name), value) << name;
    for (const auto& [name, value] : doubles) EXPECT_EQ(StartedApplet::peekDouble(name), value) << name;
    const std::string second = folder.path("again.zcf");
    ASSERT_EQ(save(second), 0);
    EXPECT_EQ(readFile(second), readFile(first));
}

// Every key is looked up in its own section only: one missing from either
// section fails the load with -5000, also when the other section has it.
TEST_P(DualLineFiles, AKeyMissingFromItsSectionFailsTheLoad) {
    ASSERT_TRUE(applet.start(0));
    const SavedFile original = saved();
    for (char letter : {'A', 'B'}) {
        for (const char* key : {"FG_WIDTH", "FG_LINEPERIODE", "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"}) {
            SavedFile file = original;
            file.remove(letter, key);
            EXPECT_EQ(loadText(file.text()), kFileContent) << key << " in " << letter;
            EXPECT_EQ(applet.lastError(), kFileContent);
        }
    }
    // A key the load does not read may be missing.
    SavedFile file = original;
    file.remove('A', "FG_DIGIO_INPUT");
    EXPECT_EQ(loadText(file.text()), 0);
}

// Section B is applied after section A: the board-wide routing ends as B
// gives it, and B's FG_DIGIO_OUTPUT 1 puts GPO 3 at VCC and GPO 7 at GND.
TEST_P(DualLineFiles, SectionBDecidesTheBoardsRouting) {
    ASSERT_TRUE(applet.start(0));
    SavedFile file = saved();
    file.set('A', "FG_TRIGGEROUT_GPO_0_SOURCE", "2000");
    file.set('B', "FG_TRIGGEROUT_GPO_0_SOURCE", "2010");
    file.set('A', "FG_SIGNAL_ANALYZER_1_POLARITY", "1");
    file.set('B', "FG_SIGNAL_ANALYZER_1_POLARITY", "0");
    file.set('A', "FG_DIGIO_OUTPUT", "2");
    file.set('B', "FG_DIGIO_OUTPUT", "1");
    ASSERT_EQ(loadText(file.text()), 0);
    for (std::uint32_t camera = 0; camera < kPorts; ++camera) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_0_SOURCE, camera), 2010);
        EXPECT_EQ(applet.get(FG_SIGNAL_ANALYZER_1_POLARITY, camera), 0);
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_3_SOURCE, camera), 5);  // VCC
        EXPECT_EQ(applet.get(FG_TRIGGEROUT_GPO_7_SOURCE, camera), 4);  // GND
        EXPECT_EQ(applet.get(FG_DIGIO_OUTPUT, camera), 1);
    }
    const SavedFile after = saved("after.zcf");
    EXPECT_EQ(after.value('A', "FG_TRIGGEROUT_GPO_0_SOURCE"), "2010");
    EXPECT_EQ(after.value('A', "FG_TRIGGEROUT_GPO_7_SOURCE"), "4");
}

// A value its setter refuses answers no error, and the camera keeps (and
// reports) the value in force.
TEST_P(DualLineFiles, ARefusedValueDoesNotStayInTheCache) {
    ASSERT_TRUE(applet.start(0));
    SavedFile file = saved();
    file.set('B', "FG_WIDTH", "13");            // not in the width step
    file.set('A', "FG_LINE_DOWNSCALE", "300");  // above 255
    ASSERT_EQ(loadText(file.text()), 0);
    EXPECT_EQ(applet.get(FG_WIDTH, 1), 1024);
    EXPECT_EQ(applet.get(FG_LINE_DOWNSCALE, 0), 1);
    const SavedFile after = saved("after.zcf");
    EXPECT_EQ(after.value('B', "FG_WIDTH"), "1024");
    EXPECT_EQ(after.value('A', "FG_LINE_DOWNSCALE"), "1");
}

// A register that cannot be read at the save: its key is written with the
// camera's cached value (the debug file's text too), so the file still loads.
TEST_P(DualLineFiles, AKeyThatCannotBeReadIsSavedWithItsCachedValue) {
    ASSERT_TRUE(applet.start(0));
    ASSERT_EQ(applet.set(FG_SHAFTENCODER_COMPENSATION_COUNT, 77, 1), 0);
    applet.mark();
    saved("first.zcf");
    for (const std::string& read : applet.reads()) {
        if (read.find("DebugFile") != std::string::npos) {
            simboard_failRegister(read.substr(0, read.find('[')).c_str(), SIM_OP_GET, -9917);
        }
    }
    simboard_failRegister("Device1_Process1_Trigger_Trigger_EncoderCompensationCount", SIM_OP_GET, -9917);
    SavedFile file = saved();
    simboard_clearFaults();
    EXPECT_EQ(file.value('B', "FG_SHAFTENCODER_COMPENSATION_COUNT"), "77");
    EXPECT_EQ(file.value('A', "FG_DEBUGFILE"), "''");
    EXPECT_EQ(file.value('B', "FG_DEBUGFILE"), "''");
    EXPECT_EQ(file.port('B').keys.size(), d().savedKeys);
    EXPECT_EQ(loadText(file.text()), 0);
}

INSTANTIATE_TEST_SUITE_P(Family, DualLineDescribed, ::testing::ValuesIn(familyDesigns()), designName);
INSTANTIATE_TEST_SUITE_P(Family, DualLineFiles, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
