// The one-camera line designs' parameter-information trees and configuration
// files from outside, through their exports on the simulated board, over the
// family's two designs (kDescribed holds where they differ): the tree of port
// 0 (root chain newest first, categories and nodes by kind, the order within
// categories, limits, units and entries, the node map against the registry,
// read-only nodes against the set dispatcher, the exposure maximum before and
// after the line trigger sets it, the direct register access branch); the
// one port section "[Port A]" of a save with the start-up values, a save that
// loads back and saves the same, a load that checks every key of the section
// before it changes anything, a refused value, a value that cannot be read at
// the save, another member's section; the start-up defaults and bit 0 of the
// start-up flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "line_configuration_keys.h"
#include "line_trees.h"
#include "parameter_trees.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "simboard.h"
#include "started_applet.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using namespace brix::test::zcf;
using namespace brix::wrapper::sdk;
using treetest::text;

constexpr double kEpsilon = 0x1p-52;

// What sets the family's designs apart in their trees and files.
struct DescribedDesign {
    const char* name;
    const char* version;            // the configuration file's header
    bool rgb;                       // white balance, three colour tables and the LUT enable
    int categories;
    std::map<int, int> kinds;       // parameter nodes by kind
    std::int32_t widthStep;
    std::vector<std::int32_t> lutValues;
    std::int32_t lutElements;
    double processingGainMax;
    double pixelFrequencyMax;       // as the design-debug start-up step leaves it
    std::vector<std::pair<std::string, std::int32_t>> pixelFormats;
    std::vector<std::int32_t> formats;
    LineSectionDefaults section;
    std::size_t savedKeys;
};

const DescribedDesign kDescribed[] = {
    {"Kavra13", "2.5", true, 30,
     {{PINODE_ENUMERATION, 73}, {PINODE_INTEGER, 42}, {PINODE_DOUBLE, 25}, {PINODE_STRING, 8},
      {PINODE_INTEGER_ARRAY, 4}, {PINODE_INTEGER64, 2}, {PINODE_DOUBLE_ARRAY, 2}, {PINODE_INTEGER_KIND11, 1},
      {PINODE_INTEGER64_KIND12, 1}},
     8, {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE}, 16384, 16384.0, 999.9999999999999,
     {{"RGB8", 1025}, {"RGB10", 1026}, {"RGB12", 1027}, {"RGB14", 1028}, {"RGB16", 1029}},
     {2, 5, 7, 9, 6},
     {"1025", "2", true, true, 2000, "1024", "1000", "10240.0262145", "10.0000256001"}, 114},
    {"Kavra15", "2.4", false, 29,
     {{PINODE_ENUMERATION, 72}, {PINODE_INTEGER, 42}, {PINODE_DOUBLE, 22}, {PINODE_STRING, 8},
      {PINODE_INTEGER_ARRAY, 2}, {PINODE_INTEGER64, 2}, {PINODE_DOUBLE_ARRAY, 2}, {PINODE_INTEGER_KIND11, 1},
      {PINODE_INTEGER64_KIND12, 1}},
     16, {FG_LUT_VALUE}, 65536, 65536.0, 2500.0,
     {{"Mono8", 257}, {"Mono10", 258}, {"Mono12", 259}, {"Mono14", 260}, {"Mono16", 261}},
     {3, 21, 22, 23, 1},
     {"257", "3", false, false, 2000, "1040", "2500", "10240.0262145", "10.0000256001"}, 110},
};

const DescribedDesign& described(const std::string& name) { return expectationsFor(kDescribed, name); }

class SingleLineDescribed : public ::testing::TestWithParam<std::string> {
protected:
    const DescribedDesign& d() const { return described(GetParam()); }
    void TearDown() override { simboard_clearFaults(); }
    // A fresh applet of the design on a fresh board (one applet at a time).
    bool start(int flags) {
        applet_.reset();
        applet_ = std::make_unique<StartedApplet>(GetParam());
        return applet_->start(flags);
    }
    StartedApplet& applet() { return *applet_; }

private:
    std::unique_ptr<StartedApplet> applet_;
};

// ---- trees ---------------------------------------------------------------------------------

std::vector<const ParameterInfoNode*> rootsOf(StartedApplet& applet) {
    std::vector<const ParameterInfoNode*> roots;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* r = applet.host().Fg_getParameterInfo(applet.record(), 0);
         r != nullptr && seen.insert(r).second; r = r->nextRoot) {
        roots.push_back(r);
    }
    return roots;
}

const ParameterInfoNode* rootNamed(StartedApplet& applet, const std::string& name) {
    for (const ParameterInfoNode* r : rootsOf(applet)) {
        if (text(r->displayName) == name) return r;
    }
    return nullptr;
}

const ParameterInfoNode* childNamed(const ParameterInfoNode* category, const std::string& name) {
    for (const ParameterInfoNode* c : treetest::children(category)) {
        if (text(c->displayName) == name) return c;
    }
    return nullptr;
}

std::vector<std::string> childNames(const ParameterInfoNode* category) {
    std::vector<std::string> names;
    for (const ParameterInfoNode* c : treetest::children(category)) names.push_back(text(c->displayName));
    return names;
}

// The parameter nodes below a category, depth first; categories counted.
void collect(const ParameterInfoNode* category, std::vector<const ParameterInfoNode*>& leaves, int& categories) {
    ++categories;
    for (const ParameterInfoNode* child : treetest::children(category)) {
        if (child->kind == PINODE_CATEGORY) {
            collect(child, leaves, categories);
        } else {
            leaves.push_back(child);
        }
    }
}

std::vector<const ParameterInfoNode*> leavesOf(StartedApplet& applet) {
    std::vector<const ParameterInfoNode*> leaves;
    int categories = 0;
    for (const ParameterInfoNode* root : rootsOf(applet)) collect(root, leaves, categories);
    return leaves;
}

using SingleLineTree = SingleLineDescribed;

// The fixed tree of port 0: its roots newest first, its categories and its
// parameter nodes by kind, each of port 0 and in the node map; no other port
// has a tree.
TEST_P(SingleLineTree, RootChainCategoriesAndKindsAreTheDesigns) {
    ASSERT_TRUE(start(1));
    std::vector<std::string> names;
    std::vector<const ParameterInfoNode*> leaves;
    int categories = 0;
    for (const ParameterInfoNode* root : rootsOf(applet())) {
        names.push_back(text(root->displayName));
        collect(root, leaves, categories);
    }
    EXPECT_EQ(names, lineRootsNewestFirst(d().rgb));
    EXPECT_EQ(categories, d().categories);
    std::map<int, int> kinds;
    for (const ParameterInfoNode* n : leaves) {
        ++kinds[n->kind];
        EXPECT_EQ(n->port, 0) << text(n->sdkName);
        EXPECT_EQ(n->visible, 1) << text(n->sdkName);
        EXPECT_EQ(applet().node(0, n->id), n) << text(n->sdkName);
    }
    EXPECT_EQ(kinds, d().kinds);
    EXPECT_EQ(leaves.size(), d().rgb ? 158u : 152u);
    EXPECT_EQ(applet().host().Fg_getParameterInfo(applet().record(), 1), nullptr);
}

// Within a category its sub-categories come first, then its own nodes, each
// in the order made.
TEST_P(SingleLineTree, CategoriesHoldTheirNodesInOrder) {
    ASSERT_TRUE(start(1));
    const ParameterInfoNode* io = rootNamed(applet(), "Digital I/O");
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(childNames(io), (std::vector<std::string>{"Camera", "GPO", "GPI", "Event Source"}));
    std::vector<std::string> gpo;
    for (int i = 0; i < 8; ++i) {
        gpo.push_back("GPO " + std::to_string(i) + " Source");
        gpo.push_back("GPO " + std::to_string(i) + " Polarity");
    }
    for (int i = 0; i < 2; ++i) {
        gpo.push_back("Front GPO " + std::to_string(i) + " Source");
        gpo.push_back("Front GPO " + std::to_string(i) + " Polarity");
    }
    gpo.push_back("Legacy Digital Output");
    EXPECT_EQ(childNames(childNamed(io, "GPO")), gpo);

    const struct {
        const char* root;
        std::vector<std::string> children;
    } cases[] = {
        {"Line Trigger / ExSync",
         {"Line Trigger Input", "Shaft Encoder A/B Filter", "ExSync Output", "Line Trigger Mode", "Exsync Enable"}},
        {"Image Trigger / Flash",
         {"Image Trigger Input", "Mode", "Image Trigger Enable", "Flash Enable", "Async Image Trigger Height",
          "Image Trigger is Busy"}},
        {"Processing", {"Offset", "Gain", "Gamma", "Invert"}},
        {"Output Format", {"Output Format", "Alignment", "Pixel Depth", "Bit Shift Right"}},
    };
    for (const auto& c : cases) EXPECT_EQ(childNames(rootNamed(applet(), c.root)), c.children) << c.root;
    EXPECT_EQ(childNames(childNamed(rootNamed(applet(), "Image Trigger / Flash"), "Image Trigger Input")),
              (std::vector<std::string>{"Flash", "Software Trigger", "Source", "Polarity", "Gate Delay",
                                        "Debouncing Time", "Flash Delay->Image Trigger"}));
    EXPECT_EQ(childNames(childNamed(rootNamed(applet(), "Miscellaneous"), "Debug")),
              (std::vector<std::string>{"Input", "Output", "Debug Source", "Debug Source Name", "Debug Save Config"}));

    std::vector<std::string> lut = {"Applet Properties"};
    if (d().rgb) lut.push_back("Enabled");
    lut.push_back("Type");
    for (const std::int32_t id : d().lutValues) {
        const ParameterInfoNode* values = applet().node(0, id);
        ASSERT_NE(values, nullptr) << id;
        lut.push_back(text(values->displayName));
    }
    lut.insert(lut.end(), {"Load File", "Save File"});
    EXPECT_EQ(childNames(rootNamed(applet(), "Lookup Table")), lut);
    if (d().rgb) {
        EXPECT_EQ(childNames(rootNamed(applet(), "White Balance")),
                  (std::vector<std::string>{"Red Gain", "Blue Gain", "Green Gain"}));
    }
}

// A value node's limits (as its kind holds them), access, first flag and unit.
struct Limits {
    std::int32_t id;
    int kind;
    double min;
    double max;
    double inc;
    std::int32_t access;
    std::int32_t firstFlag;
    const char* unit;
};

void expectLimits(StartedApplet& applet, const Limits& l) {
    const ParameterInfoNode* n = applet.node(0, l.id);
    ASSERT_NE(n, nullptr) << l.id;
    SCOPED_TRACE(text(n->sdkName));
    EXPECT_EQ(n->kind, l.kind);
    EXPECT_EQ(treetest::minOf(*n), l.min);
    EXPECT_EQ(treetest::maxOf(*n), l.max);
    if (n->kind != PINODE_INTEGER_ARRAY) {
        EXPECT_EQ(treetest::incOf(*n), l.inc);
    }
    EXPECT_EQ(n->access, l.access);
    EXPECT_EQ(n->rangeMode, l.firstFlag);
    EXPECT_EQ(text(n->unit), l.unit);
}

// The limits as built (no start-up defaults), where the designs differ and
// where the kinds, the full 32-bit patterns and the microsecond unit (the one
// byte 0xB5) are easy to get wrong.
TEST_P(SingleLineTree, NodesCarryTheirLimitsAccessAndUnits) {
    ASSERT_TRUE(start(1));
    const std::int32_t step = d().widthStep;
    const char* us = "\xB5s";
    const std::vector<Limits> cases = {
        {FG_SENSORWIDTH, PINODE_INTEGER, 16, 65536, 1, 3, 2, "pixel"},
        {FG_SENSORHEIGHT, PINODE_INTEGER, 1, 8388607, 1, 3, 2, "pixel"},
        {FG_WIDTH, PINODE_INTEGER, 16, 65536, static_cast<double>(step), 3, 2, "pixel"},
        {FG_HEIGHT, PINODE_INTEGER, 1, 8388607, 1, 3, 2, "pixel"},
        {FG_XOFFSET, PINODE_INTEGER, 0, 65520, static_cast<double>(step), 3, 2, "pixel"},
        {FG_YOFFSET, PINODE_INTEGER, 0, 8388606, 1, 3, 2, "pixel"},
        {FG_DIGIO_OUTPUT, PINODE_INTEGER_KIND11, -1, 3, 1, 7, 1, ""},
        {FG_DIGIO_INPUT, PINODE_INTEGER, 0, 4095, 1, 1, 1, ""},
        {FG_LINE_DOWNSCALE, PINODE_INTEGER, 1, 255, 1, 3, 1, "pulses"},
        {FG_SHAFTENCODER_COMPENSATION_COUNT, PINODE_INTEGER, 0, 1048575, 1, 7, 1, "pulses"},
        {FG_IMGTRIGGERGATEDELAY, PINODE_INTEGER, 0, 65535, 1, 3, 1, "lines"},
        {FG_IMGTRIGGER_ASYNC_HEIGHT, PINODE_INTEGER, 1, 16777216, 1, 3, 1, "lines"},
        {FG_SIGNAL_ANALYZER_1_PULSE_COUNT, PINODE_INTEGER, 0, 4294967295.0, 1, 1, 1, us},
        {FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE, PINODE_INTEGER64_KIND12, -4294967296.0, 4294967295.0, 1, 1, 1, us},
        {FG_DEBUGWRITEPIXEL, PINODE_INTEGER64, 0, static_cast<double>(0x01FFFFFFFFFFFFFFull), 1, 7, 2, ""},
        {FG_DEBUGOUTXPOS, PINODE_INTEGER, 16, 65536, 1, 1, 1, "pixel"},
        {FG_DEBUGOUTYPOS, PINODE_INTEGER, 1, 8388607, 1, 1, 1, "pixel"},
        {FG_DEBUGOUTPIXEL, PINODE_INTEGER, 0, 4294967295.0, 1, 1, 2, "pixel"},
        {FG_DEBUGSOURCE, PINODE_INTEGER, 0, 10, 1, 7, 2, ""},
        {FG_TIMEOUT, PINODE_INTEGER, 2, 2147483646, 1, 7, 1, "seconds"},
        {FG_LUT_IN_BITS, PINODE_INTEGER, 0, 0, 0, 1, 1, "bit"},
        {FG_CAMERASIMULATOR_ACTIVE, PINODE_INTEGER, 1, 2000, 1, 1, 1, "pixel"},
        {FG_LINEPERIODE, PINODE_DOUBLE, 0.512, 2097.144, 0.008, 7, 1, us},
        {FG_LINEEXPOSURE, PINODE_DOUBLE, 0.512, 1048.0, 0.008, 7, 2, us},
        {FG_LINETRIGGERDELAY, PINODE_DOUBLE, 0.0, 1048.568, 0.008, 7, 2, us},
        {FG_LINETRIGGERDEBOUNCING, PINODE_DOUBLE, 0.008, 30.0, 0.008, 7, 1, us},
        {FG_IMGTRIGGERDEBOUNCING, PINODE_DOUBLE, 0.008, 30.0, 0.008, 7, 1, us},
        {FG_SIGNAL_ANALYZER_0_PERIOD_MIN, PINODE_DOUBLE, 0.008, 34359738.36, 0.008, 1, 1, us},
        {FG_PROCESSING_GAIN, PINODE_DOUBLE, 0.0, d().processingGainMax, kEpsilon, 7, 1, ""},
        {FG_PROCESSING_OFFSET, PINODE_DOUBLE, -1.0, 1.0, kEpsilon, 7, 1, ""},
        {FG_CAMERASIMULATOR_PIXEL_FREQUENCY, PINODE_DOUBLE, 0.0, d().pixelFrequencyMax, kEpsilon, 7, 2, "MHz"},
        {FG_SYSTEMMONITOR_CHANNEL_CURRENT, PINODE_DOUBLE_ARRAY, -100000.0, 100000.0, 0, 1, 1, "A"},
    };
    for (const Limits& l : cases) expectLimits(applet(), l);
    for (const std::int32_t id : d().lutValues) {
        expectLimits(applet(), {id, PINODE_INTEGER_ARRAY, 0, 65535, 1, 7, 1, ""});
        EXPECT_EQ(applet().node(0, id)->u.integerArray.elementCount, d().lutElements);
    }
    EXPECT_EQ(applet().node(0, FG_LUT_ENABLE) != nullptr, d().rgb);
    EXPECT_EQ(applet().node(0, FG_LUT_VALUE) != nullptr, !d().rgb);
    if (d().rgb) {
        for (const std::int32_t id : {FG_SCALINGFACTOR_RED, FG_SCALINGFACTOR_BLUE, FG_SCALINGFACTOR_GREEN}) {
            expectLimits(applet(), {id, PINODE_DOUBLE, 0.0, 3.9990234375, 0.0009765625, 7, 1, ""});
        }
    } else {
        EXPECT_EQ(applet().node(0, FG_SCALINGFACTOR_RED), nullptr);
    }
}

std::vector<std::int32_t> entryValues(StartedApplet& applet, std::int32_t id) {
    return treetest::values(applet.node(0, id));
}

// Every enumeration offers its table's entries in row order: the signals of
// camera 0 only (19 for the outputs, 23 with the transfer events for the
// analyzers and custom events), the twelve trigger inputs and the software
// trigger, the design's formats.
TEST_P(SingleLineTree, EnumerationsOfferTheirTablesEntries) {
    ASSERT_TRUE(start(1));
    const std::vector<std::int32_t> gpis = {1001, 1011, 1021, 1031, 1041, 1051, 1061, 1071, 1081, 1091, 1101, 1111};
    std::vector<std::int32_t> outputs = {4, 5, 2000, 2001, 2002, 2007, 2008};
    std::vector<std::int32_t> analyzers = outputs;
    analyzers.insert(analyzers.end(), {2100, 2101, 2102, 2103});
    outputs.insert(outputs.end(), gpis.begin(), gpis.end());
    analyzers.insert(analyzers.end(), gpis.begin(), gpis.end());
    const std::vector<std::int32_t> inputs = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19};
    std::vector<std::int32_t> imageInputs = inputs;
    imageInputs.push_back(-1);
    std::vector<std::int32_t> pixelFormats;
    for (const auto& [name, value] : d().pixelFormats) pixelFormats.push_back(value);

    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> cases = {
        {FG_TRIGGERCAMERA_SOURCE, outputs},
        {FG_SIGNAL_ANALYZER_0_SOURCE, analyzers},
        {FG_SIGNAL_ANALYZER_1_SOURCE, analyzers},
        {FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, analyzers},
        {FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, analyzers},
        {FG_LINETRIGGERINSRC, inputs},
        {FG_SHAFTENCODERINSRC, inputs},
        {FG_IMGTRIGGERINSRC, imageInputs},
        {FG_LINETRIGGERINPOLARITY, {1, 0}},
        {FG_IMGTRIGGERINPOLARITY, {1, 0}},
        {FG_EXSYNCPOLARITY, {0, 1}},
        {FG_LINETRIGGERMODE, {1, 2, 6, 5}},
        {FG_IMGTRIGGERMODE, {0, 2, 8, 5, 6}},
        {FG_SHAFTENCODERMODE, {1, 2, 3}},
        {FG_IMGTRIGGER_IS_BUSY, {1, 0}},
        {FG_SENDSOFTWARETRIGGER, {1}},
        {FG_SIGNAL_ANALYZER_CLEAR, {1}},
        {FG_DEBUGINSERT, {1}},
        {FG_PIXELFORMAT, pixelFormats},
        {FG_FORMAT, d().formats},
    };
    for (const std::int32_t gpo : {FG_TRIGGEROUT_GPO_0_SOURCE, FG_TRIGGEROUT_GPO_1_SOURCE, FG_TRIGGEROUT_GPO_2_SOURCE,
                                   FG_TRIGGEROUT_GPO_3_SOURCE, FG_TRIGGEROUT_GPO_4_SOURCE, FG_TRIGGEROUT_GPO_5_SOURCE,
                                   FG_TRIGGEROUT_GPO_6_SOURCE, FG_TRIGGEROUT_GPO_7_SOURCE,
                                   FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, FG_TRIGGEROUT_FRONT_GPO_1_SOURCE}) {
        cases.push_back({gpo, outputs});
    }
    for (const auto& [id, values] : cases) EXPECT_EQ(entryValues(applet(), id), values) << id;

    const std::vector<treetest::Entry> software = treetest::entries(applet().node(0, FG_IMGTRIGGERINSRC));
    ASSERT_EQ(software.size(), 13u);
    EXPECT_EQ(software.back(), (treetest::Entry{"Software Trigger", -1, "TRGINSOFTWARE"}));
    const std::vector<treetest::Entry> formats = treetest::entries(applet().node(0, FG_PIXELFORMAT));
    ASSERT_EQ(formats.size(), d().pixelFormats.size());
    for (std::size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].name, d().pixelFormats[i].first);
        EXPECT_EQ(formats[i].symbol, d().pixelFormats[i].first);
    }
    EXPECT_EQ(treetest::entries(applet().node(0, FG_TRIGGEROUT_GPO_3_SOURCE))[1], (treetest::Entry{"Vcc", 5, "VCC"}));
    EXPECT_EQ(treetest::entries(applet().node(0, FG_SIGNAL_ANALYZER_1_SOURCE))[7],
              (treetest::Entry{"Cam0 Line Transfer Start", 2100, "FG_SIGNAL_CAM0_LINE_START"}));
}

// Every registered parameter but seven has its node, under its name; every
// node is of a registered parameter.
TEST_P(SingleLineTree, EveryRegisteredParameterHasItsNodeButSeven) {
    ASSERT_TRUE(start(1));
    AppletHost& host = applet().host();
    std::set<std::int32_t> registered;
    for (int i = 0; i < host.Fg_getNrOfParameter(applet().record()); ++i) {
        const std::string name = text(host.Fg_getParameterName(applet().record(), i));
        const std::int32_t id = host.Fg_getParameterIdByName(applet().record(), name.c_str());
        registered.insert(id);
        const ParameterInfoNode* n = applet().node(0, id);
        if (treetest::kRegisteredWithoutNode.count(name) != 0) {
            EXPECT_EQ(n, nullptr) << name;
            continue;
        }
        ASSERT_NE(n, nullptr) << name;
        EXPECT_EQ(text(n->sdkName), name);
    }
    for (const ParameterInfoNode* n : leavesOf(applet())) EXPECT_EQ(registered.count(n->id), 1u) << text(n->sdkName);
}

// A node is built read-only exactly where the set dispatcher refuses its
// parameter as read-only.
TEST_P(SingleLineTree, ReadOnlyNodesAreTheParametersTheSetRefusesAsReadOnly) {
    ASSERT_TRUE(start(1));
    // The access as built: a set below may lock other nodes (FG_SHAFTENCODERON 0 ...).
    std::vector<std::pair<const ParameterInfoNode*, std::int32_t>> built;
    for (const ParameterInfoNode* n : leavesOf(applet())) built.emplace_back(n, n->access);
    int readOnly = 0;
    for (const auto& [n, access] : built) {
        char zeros[16] = {};
        const int rc = applet().setRaw(n->id, zeros, 0, 2);
        if (access == 1) {
            ++readOnly;
            EXPECT_EQ(rc, kReadOnly) << text(n->sdkName);
        } else {
            EXPECT_NE(rc, kReadOnly) << text(n->sdkName);
        }
    }
    EXPECT_GT(readOnly, 30);
}

// FG_LINEEXPOSURE is built with the maximum 1048.0; the start-up defaults
// (grabber-controlled line trigger, period 200 us) bound exposure and delay by
// the period, and an external line trigger frees the exposure.
TEST_P(SingleLineTree, TheExposureMaximumFollowsTheLineTrigger) {
    ASSERT_TRUE(start(1));
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINEEXPOSURE), 1048.0);
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINETRIGGERDELAY), 1048.568);
    ASSERT_TRUE(start(0));
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINEEXPOSURE), 200.0);
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINETRIGGERDELAY), 200.0);
    EXPECT_EQ(applet().nodeAccess(0, FG_LINETRIGGERINSRC), 1);
    ASSERT_EQ(applet().set(FG_LINETRIGGERMODE, 2), 0);  // ASYNC_TRIGGER
    ASSERT_EQ(applet().setDouble(FG_LINEPERIODE, 100.0), 0);
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINEEXPOSURE), 1048.568);
    EXPECT_DOUBLE_EQ(applet().doubleMax(0, FG_LINETRIGGERDELAY), 100.0);
    EXPECT_EQ(applet().nodeAccess(0, FG_LINETRIGGERINSRC), 7);
}

// With direct register access switched on, the branch heads the root chain
// and lists the registry's DRA_ parameters in their order, each node with its
// register's identifier + 1,000,000 and no unit.
TEST_P(SingleLineTree, DirectRegisterAccessHeadsTheChainWithTheRegistrysNames) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "1");
    ASSERT_TRUE(start(1));
        const std::vector<const ParameterInfoNode*> roots = rootsOf(applet());
    ASSERT_EQ(roots.size(), lineRootsNewestFirst(d().rgb).size() + 1);
    EXPECT_EQ(text(roots[0]->displayName), "Direct Register Access");
    EXPECT_EQ(text(roots[1]->displayName), "Miscellaneous");
    AppletHost& host = applet().host();
    std::vector<std::string> registered;
    for (int i = 0; i < host.Fg_getNrOfParameter(applet().record()); ++i) {
        const std::string name = text(host.Fg_getParameterName(applet().record(), i));
        if (name.rfind("DRA_", 0) == 0) registered.push_back(name);
    }
    std::vector<std::string> listed;
    for (const ParameterInfoNode* n : treetest::children(roots[0])) {
        listed.push_back(text(n->sdkName));
        EXPECT_EQ(n->unit, nullptr) << listed.back();
        EXPECT_GT(n->id, 1000000) << listed.back();
        EXPECT_EQ(applet().node(0, n->id), n) << listed.back();
    }
    EXPECT_EQ(listed, registered);
    EXPECT_GT(listed.size(), 150u);
}

INSTANTIATE_TEST_SUITE_P(Family, SingleLineTree, ::testing::ValuesIn(familyDesigns()), designName);

// ---- configuration files -------------------------------------------------------------------

class SingleLineFiles : public SingleLineDescribed {
protected:
    std::string saved(const std::string& name = "now.zcf") { return savedConfiguration(applet(), folder, name); }
    int loadText(const std::string& text) { return loadConfiguration(applet(), folder, text); }
    std::vector<KeyLine> defaults() const { return lineDefaultSection(d().section); }

    // Values away from the defaults in every part of the section.
    void applySettings(StartedApplet& a) {
        ASSERT_EQ(a.set(FG_WIDTH, 512), 0);
        ASSERT_EQ(a.set(FG_XOFFSET, 32), 0);
        ASSERT_EQ(a.set(FG_HEIGHT, 100), 0);
        ASSERT_EQ(a.setText(FG_DEBUGFILE, "debug.raw"), 0);
        ASSERT_EQ(a.set(FG_CAMERASIMULATOR_HEIGHT, 600), 0);
        ASSERT_EQ(a.setDouble(FG_PROCESSING_GAIN, 1.5), 0);
        ASSERT_EQ(a.set(FG_LINETRIGGERMODE, 2), 0);  // ASYNC_TRIGGER
        ASSERT_EQ(a.setDouble(FG_LINEPERIODE, 100.0), 0);
        ASSERT_EQ(a.setDouble(FG_LINEEXPOSURE, 50.0), 0);
        ASSERT_EQ(a.setDouble(FG_LINETRIGGERDEBOUNCING, 0.024), 0);
        ASSERT_EQ(a.set(FG_LINE_DOWNSCALE, 3), 0);
        ASSERT_EQ(a.set(FG_IMGTRIGGERMODE, 8), 0);  // ASYNC_TRIGGER_MULTIFRAME
        ASSERT_EQ(a.set(FG_TRIGGEROUT_GPO_0_SOURCE, 1091), 0);
        ASSERT_EQ(a.set(FG_TRIGGEROUT_GPO_0_POLARITY, 0), 0);
        ASSERT_EQ(a.set(FG_SIGNAL_ANALYZER_1_SOURCE, 2103), 0);
        ASSERT_EQ(a.set(FG_DIGIO_OUTPUT, 1), 0);  // GPO 7 at GND
    }

    exporttest::TempFolder folder;
};

// One port section, "[Port A]", after the header: the design's keys in
// order with the start-up values, doubles in at most twelve digits.
TEST_P(SingleLineFiles, SaveWritesPortAWithTheDesignsKeysAndTheStartupValues) {
    ASSERT_TRUE(start(0));
    const std::string text = saved();
    std::string expected = fileHeader(d().name, d().version) + sectionLine(0);
    for (const KeyLine& line : defaults()) expected += line.key + "=" + line.value + ";\r\n";
    expectLines(section(text, 0), defaults());
    EXPECT_EQ(section(text, 0).size(), d().savedKeys);
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find("\r\nFG_LINEPERIODE=200;\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[Port B]"), std::string::npos);
}

// A saved file loads into a fresh applet, brings the registers to the values
// they had and saves again to the same bytes.
TEST_P(SingleLineFiles, ASavedFileLoadsBackToTheSameRegistersAndTheSameFile) {
    ASSERT_TRUE(start(0));
    ASSERT_NO_FATAL_FAILURE(applySettings(applet()));
    const std::string text = saved("settings.zcf");
    const std::vector<KeyLine> lines = section(text, 0);
    EXPECT_EQ(valueOf(lines, "FG_WIDTH"), "512");
    EXPECT_EQ(valueOf(lines, "FG_DEBUGFILE"), "'debug.raw'");
    EXPECT_EQ(valueOf(lines, "FG_LINETRIGGERDEBOUNCING"), "0.024");
    EXPECT_EQ(valueOf(lines, "FG_TRIGGEROUT_GPO_7_SOURCE"), "4");

    // Every design register written so far, with its value now.
    applet().markBeginning();
    std::map<std::string, std::uint64_t> words;
    std::map<std::string, double> doubles;
    for (const JournalEntry& e : applet().writeEntries()) {
        if (e.elementCount != 0 || e.result != 0 || e.name.rfind("Device1_", 0) != 0) continue;
        if (e.valueType == 5) doubles[e.name] = StartedApplet::peekDouble(e.name);
        if (e.valueType == 2 || e.valueType == 3) words[e.name] = StartedApplet::peek(e.name);
    }
    ASSERT_GT(words.size(), 50u);

    ASSERT_TRUE(start(0));
    applet().mark();
    ASSERT_EQ(applet().host().Fg_loadConfig(applet().record(), folder.path("settings.zcf").c_str()), 0);
    EXPECT_EQ(applet().lastError(), 0);
    for (const JournalEntry& e : applet().writeEntries()) {
        if (e.elementCount == 0) {
            EXPECT_EQ(e.result, 0) << e.name;
        }
    }
    for (const auto& [name, value] : words) EXPECT_EQ(StartedApplet::peek(name), value) << name;
    for (const auto& [name, value] : doubles) EXPECT_EQ(StartedApplet::peekDouble(name), value) << name;
    EXPECT_EQ(applet().get(FG_WIDTH), 512);
    EXPECT_EQ(applet().get(FG_DIGIO_OUTPUT), 1);
    EXPECT_EQ(saved("again.zcf"), text);
}

// The load reads every key of the section before it applies one: a file
// without any key that it reads (FG_CAMERASIMULATOR_WIDTH, only ever cached,
// among them) answers -5000 and changes neither registers nor cache; the
// fifteen keys saved as a record of the moment (FG_DIGIO_INPUT ...) may be
// missing.
TEST_P(SingleLineFiles, EveryKeyTheLoadReadsIsRequiredAndItsAbsenceChangesNothing) {
    ASSERT_TRUE(start(0));
    ASSERT_NO_FATAL_FAILURE(applySettings(applet()));
    const std::string settings = saved("settings.zcf");
    ASSERT_TRUE(start(0));
    const std::string before = saved("fresh.zcf");
    applet().mark();
    std::size_t required = 0;
    std::vector<std::string> optional;
    for (const KeyLine& line : section(settings, 0)) {
        if (kWrittenNotRead.count(line.key) != 0) {
            optional.push_back(line.key);
            continue;
        }
        ++required;
        EXPECT_EQ(loadText(withValue(settings, 0, line.key, nullptr)), kFileContent) << line.key << " missing";
    }
    EXPECT_EQ(required, d().savedKeys - 15);
    EXPECT_EQ(applet().lastError(), kFileContent);
    EXPECT_EQ(applet().writes(), std::vector<std::string>{});
    EXPECT_EQ(saved("fresh.zcf"), before);
    EXPECT_EQ(applet().get(FG_WIDTH), 1024);
    EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_WIDTH), std::stoi(d().section.simulatorWidth));
    EXPECT_EQ(applet().getText(FG_DEBUGFILE), "");

    ASSERT_EQ(optional.size(), 15u);
    std::string withoutRecords = settings;
    for (const std::string& key : optional) {
        EXPECT_EQ(loadText(withValue(settings, 0, key, nullptr)), 0) << key << " missing";
        withoutRecords = withValue(withoutRecords, 0, key, nullptr);
    }
    EXPECT_EQ(loadText(withoutRecords), 0);
    EXPECT_EQ(applet().get(FG_WIDTH), 512);
}

// A value that its setter refuses leaves the value in force, in the registers
// and in the cache, and the load still succeeds.
TEST_P(SingleLineFiles, ARefusedValueLeavesTheValueInForce) {
    ASSERT_TRUE(start(0));
    const std::string before = saved();
    std::string text = withValue(before, 0, "FG_PIXELFORMAT", "7");
    text = withValue(text, 0, "FG_WIDTH", "13");  // not in the width step
    text = withValue(text, 0, "FG_LINE_DOWNSCALE", "300");
    text = withValue(text, 0, "FG_TRIGGEROUT_GPO_2_SOURCE", "2100");  // a transfer event is no output source
    applet().mark();
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(applet().get(FG_PIXELFORMAT), std::stoi(d().section.pixelFormat));
    EXPECT_EQ(applet().get(FG_WIDTH), 1024);
    EXPECT_EQ(applet().get(FG_LINE_DOWNSCALE), 1);
    EXPECT_EQ(applet().get(FG_TRIGGEROUT_GPO_2_SOURCE), 2000);
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XLength"), 1024u);
    EXPECT_EQ(saved("after.zcf"), before);
}

// A value whose getter fails at the save is written as the camera's cached
// value, so the file keeps every key and loads back.
TEST_P(SingleLineFiles, AKeyThatCannotBeReadIsSavedWithItsCachedValue) {
    ASSERT_TRUE(start(0));
    ASSERT_EQ(applet().set(FG_SHAFTENCODER_COMPENSATION_COUNT, 77), 0);
    simboard_failRegister("Device1_Process0_Trigger_Trigger_EncoderCompensationCount", SIM_OP_GET, -9917);
    const std::string text = saved();
    simboard_clearFaults();
    const std::vector<KeyLine> lines = section(text, 0);
    EXPECT_EQ(valueOf(lines, "FG_SHAFTENCODER_COMPENSATION_COUNT"), "77");
    EXPECT_EQ(lines.size(), d().savedKeys);
    EXPECT_EQ(loadText(text), 0);
    EXPECT_EQ(applet().get(FG_SHAFTENCODER_COMPENSATION_COUNT), 77);
}

// ---- start-up --------------------------------------------------------------------------------

// The last value written to a register since the mark; "<none>" when none.
std::string lastWrite(const std::vector<std::string>& writes, const std::string& name) {
    std::string value = "<none>";
    for (const std::string& w : writes) {
        if (w.rfind(name + "[", 0) == 0) value = w.substr(w.find('=') + 1);
    }
    return value;
}

// The defaults reach the board through their setters: the routing of GPO 7
// (VCC: select 0, invert 1) and of the analyzers and events in camera 0's
// select codes, the line period in microseconds. With bit 0 of the flags
// start-up writes no register at all and the cache keeps its constructor
// values; the other bits change nothing.
TEST_P(SingleLineFiles, TheDefaultsAreWrittenWithFlags0AndNoneWithFlags1) {
    ASSERT_TRUE(start(0));
    applet().markBeginning();
    const std::vector<std::string> withDefaults = applet().writes();
    const std::string selector = "Device1_Process1_Trigger_";
    const std::vector<std::pair<std::string, std::string>> written = {
        {selector + "OutputMapping_SelectGPO_Select7_SelectSignal_Select", "0"},  // VCC
        {selector + "OutputMapping_SelectGPO_Select7_Polarity_Invert", "1"},
        {selector + "OutputMapping_SelectGPO_Select0_SelectSignal_Select", "3"},    // camera 0's flash
        {selector + "OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select", "1"},  // its ExSync
        {selector + "Analyzer_Analyzer1_Select_SelectSignal_Select", "33"},       // its line start
        {selector + "Events_SelectCustomSignalEvent1_SelectSignal_Select", "3"},
        {selector + "Events_SelectCustomSignalEvent1_Polarity_Invert", "0"},
        {"Device1_Process0_Trigger_Trigger_ExsyncPeriod", "200"},  // us
    };
    ASSERT_GT(withDefaults.size(), 87u);
    for (const auto& [name, value] : written) EXPECT_EQ(lastWrite(withDefaults, name), value) << name;
    EXPECT_EQ(applet().get(FG_DIGIO_OUTPUT), 3);

    for (const int flags : {1, 3}) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        ASSERT_TRUE(start(flags));
        applet().markBeginning();
        EXPECT_EQ(applet().writes(), std::vector<std::string>{});
        EXPECT_EQ(applet().get(FG_WIDTH), 1024);
        EXPECT_EQ(applet().get(FG_TRIGGEROUT_GPO_3_SOURCE), 5);
        EXPECT_DOUBLE_EQ(applet().getDouble(FG_LINEPERIODE), 200.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Family, SingleLineFiles, ::testing::ValuesIn(familyDesigns()), designName);

// ---- sections of the other member ------------------------------------------------------------

// A section is read by the keys of the design that loads it: the gray
// design's section lacks the gains and the LUT enable that the RGB design
// reads, so it changes nothing there; the RGB design's section holds every
// key of the gray design, whose load passes over the rest.
TEST(SingleLineSections, TheRgbSectionLoadsIntoTheGrayDesignButNotTheOtherWay) {
    exporttest::TempFolder folder;
    std::map<std::string, std::string> sections;  // each design's with FG_WIDTH 512
    for (const DescribedDesign& d : kDescribed) {
        StartedApplet applet(d.name);
        ASSERT_TRUE(applet.start(0));
        ASSERT_EQ(applet.set(FG_WIDTH, 512), 0);
        const std::string text = savedConfiguration(applet, folder);
        sections[d.name] = text.substr(text.find(sectionLine(0)));
    }
    const struct {
        const char* loader;
        const char* section;
        int result;
        std::int32_t width;
    } cases[] = {
        {"Kavra13", "Kavra15", kFileContent, 1024},  // without gains and LUT enable: nothing changed
        {"Kavra15", "Kavra13", 0, 512},              // the extra keys passed over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " into " + c.loader);
        StartedApplet applet(c.loader);  // one applet at a time: each starts on a fresh board
        ASSERT_TRUE(applet.start(0));
        applet.mark();
        const std::string header = fileHeader(c.loader, described(c.loader).version);
        EXPECT_EQ(loadConfiguration(applet, folder, header + sections[c.section]), c.result);
        if (c.result != 0) {
            EXPECT_EQ(applet.writes(), std::vector<std::string>{});
        }
        EXPECT_EQ(applet.get(FG_WIDTH), c.width);
    }
}

}  // namespace
