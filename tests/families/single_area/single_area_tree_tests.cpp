// The parameter-information tree of the one-camera area designs from
// outside, as Fg_getParameterInfo hands it out for port 0, over the family's
// three designs: its root chain (newest first), its categories and nodes by
// kind, the order of the Trigger and Debug categories, the limits that the
// designs set apart and those of the edge cases; and, on an edited copy of
// the Bayer design's image, the Direct Register Access branch that
// BRIX_ENABLE_DRA adds (a node per register in register order, 32-bit nodes
// to 2^width - 1, wider registers as 64-bit nodes, 64-bit ones to 2^63 - 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "family_design.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "started_applet.h"

#ifndef BRIX_SINGLE_AREA_EDITED_IMAGE_DIR
#error "BRIX_SINGLE_AREA_EDITED_IMAGE_DIR names the folder of the edited Kavra11 image"
#endif

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;

// What sets the family's designs apart in their trees.
struct SingleTree {
    const char* name;
    // Counts the roots as well as the categories nested in them, since count() adds one for the
    // node it starts from.
    int categories;
    // Compared as a whole map, so a kind that the tree lacks must be left out here, not entered
    // with 0: count() makes an entry only for a kind it meets.
    std::map<int, int> kinds;  // parameter nodes by kind
    // Must equal the sum of kinds, as for Kavra11: 58 + 53 + 27 + 8 + 4 + 2 + 2 = 154.
    int parameters;            // all of them
    // An empty list also serves as the flag for no white balance: it drops the root from the
    // expected chain and expects FG_SCALINGFACTOR_RED to be absent.
    std::vector<std::string> gains;  // the White Balance category's, in order; none without white balance
    bool lutEnable;
    // Also the lower limit of FG_DEBUGOUTXPOS.
    std::int32_t sensorWidthMin;
    std::int32_t widthMin;
    // Shared by the sensor width, the width and FG_DEBUGOUTXPOS; the x offset's limit is derived
    // from it.
    std::int32_t widthMax;
    // Applies to the width and the x offset; the sensor width moves in steps of 1 in each design.
    std::int32_t widthStep;
    std::int32_t heightMin;
    // The order counts: it is the order in which the arrays are expected inside the Lookup Table
    // category.
    std::vector<std::int32_t> lutValues;  // the LUT value arrays
    std::int32_t lutElements;
    // The largest value of one element, independent of lutElements: Kavra12 has 16384 elements
    // like Kavra11 but lets them go up to 65535.
    std::int32_t lutMax;
    double processingGainMax;
    double pixelFrequencyMax;  // as the design-debug start-up step leaves it
    std::int32_t simulatorPartsMin;
    std::int32_t pixelFormats;  // FG_PIXELFORMAT's entries
};

// Designated initializers have to follow the member order of SingleTree. The totals agree with the
// features: Kavra12 has one parameter more than Kavra11 (the LUT enable), and Kavra14 has five
// fewer (three gains and two LUT arrays).
const std::vector<SingleTree> kTrees = {
    {.name = "Kavra11", .categories = 30, .kinds = {{3, 58}, {1, 53}, {6, 27}, {5, 8}, {7, 4}, {9, 2}, {8, 2}},
     .parameters = 154, .gains = {"Green Gain", "Red Gain", "Blue Gain"}, .lutEnable = false, .sensorWidthMin = 8,
     .widthMin = 8, .widthMax = 49152, .widthStep = 8, .heightMin = 4,
     .lutValues = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE}, .lutElements = 16384, .lutMax = 16383,
     .processingGainMax = 16384.0, .pixelFrequencyMax = 2500.0, .simulatorPartsMin = 4, .pixelFormats = 16},
    {.name = "Kavra12", .categories = 30, .kinds = {{3, 59}, {1, 53}, {6, 27}, {5, 8}, {7, 4}, {9, 2}, {8, 2}},
     .parameters = 155, .gains = {"Red Gain", "Blue Gain", "Green Gain"}, .lutEnable = true, .sensorWidthMin = 16,
     .widthMin = 16, .widthMax = 65536, .widthStep = 8, .heightMin = 1,
     .lutValues = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE}, .lutElements = 16384, .lutMax = 65535,
     .processingGainMax = 16384.0, .pixelFrequencyMax = 999.9999999999999, .simulatorPartsMin = 1, .pixelFormats = 5},
    {.name = "Kavra14", .categories = 29, .kinds = {{3, 58}, {1, 53}, {6, 24}, {5, 8}, {7, 2}, {9, 2}, {8, 2}},
     .parameters = 149, .gains = {}, .lutEnable = false, .sensorWidthMin = 16, .widthMin = 16, .widthMax = 65536,
     .widthStep = 16, .heightMin = 1, .lutValues = {FG_LUT_VALUE}, .lutElements = 65536, .lutMax = 65535,
     .processingGainMax = 65536.0, .pixelFrequencyMax = 2500.0, .simulatorPartsMin = 1, .pixelFormats = 5},
};

const SingleTree& singleTree(const std::string& name) {
    return brix::test::expectationsFor(kTrees, name);
}

// Comparing the SDK's C strings directly would compare addresses, and building a std::string from
// null is undefined; a null name becomes a visible word in the failure message instead.
std::string text(const char* s) { return s != nullptr ? s : "<null>"; }

// Null, a parameter node or a category without a child array gives an empty list, so the result of
// a failed lookup can be passed straight in: the comparison then fails on the names and nothing is
// dereferenced.
std::vector<const ParameterInfoNode*> children(const ParameterInfoNode* category) {
    if (category == nullptr || category->kind != PINODE_CATEGORY || category->u.category.children == nullptr) return {};
    // The braces select the iterator-pair constructor, because a pointer to the array is not
    // itself a possible element. Only the pointers are copied; the nodes stay where they are.
    return {category->u.category.children, category->u.category.children + category->u.category.childCount};
}

std::vector<std::string> childNames(const ParameterInfoNode* category) {
    std::vector<std::string> names;
    for (const ParameterInfoNode* c : children(category)) names.push_back(text(c->displayName));
    return names;
}

// The first match wins. A null category gives null again, so lookups can be chained, as in
// childNamed(root("Miscellaneous"), "Debug").
const ParameterInfoNode* childNamed(const ParameterInfoNode* category, const std::string& name) {
    for (const ParameterInfoNode* c : children(category)) {
        if (text(c->displayName) == name) return c;
    }
    return nullptr;
}

// Categories and parameter nodes below a category, its own included.
void count(const ParameterInfoNode* node, int& categories, std::map<int, int>& kinds) {
    // The totals are added to and not reset, so a caller can run several roots into the same
    // counters. The node itself must not be null.
    if (node->kind != PINODE_CATEGORY) {
        ++kinds[node->kind];
        return;
    }
    ++categories;
    for (const ParameterInfoNode* c : children(node)) count(c, categories, kinds);
}

// Runs once per design, with the design's name as GetParam(); that name selects the row of kTrees
// to compare with.
class SingleAreaTree : public AppletTest {
protected:
    const SingleTree& expected() const { return singleTree(GetParam()); }
    const ParameterInfoNode* head() { return host().Fg_getParameterInfo(record(), 0); }
    // Roots have no common parent and hang together through nextRoot, so children() cannot reach
    // from one to the next. Gives null when no root has the name.
    const ParameterInfoNode* root(const std::string& name) {
        for (const ParameterInfoNode* r = head(); r != nullptr; r = r->nextRoot) {
            if (text(r->displayName) == name) return r;
        }
        return nullptr;
    }
    // An integer node's limits, access and first flag (limits as unsigned 32-bit patterns).
    void expectInteger(std::int32_t id, std::uint32_t min, std::uint32_t max, std::uint32_t inc, std::int32_t access,
                       std::int32_t rangeMode) {
        const ParameterInfoNode* n = node(0, id);
        // An ASSERT in a helper leaves only the helper: the test goes on with its next
        // expectation.
        ASSERT_NE(n, nullptr) << id;
        // The kind says which member of u is meaningful, so it is settled before u.integer is
        // read.
        ASSERT_EQ(n->kind, PINODE_INTEGER) << text(n->sdkName);
        EXPECT_EQ(static_cast<std::uint32_t>(n->u.integer.min), min) << text(n->sdkName);
        // The cast lets limits above 2^31 - 1 be written as plain patterns: a stored -2 compares
        // equal to 0xFFFFFFFE.
        EXPECT_EQ(static_cast<std::uint32_t>(n->u.integer.max), max) << text(n->sdkName);
        EXPECT_EQ(static_cast<std::uint32_t>(n->u.integer.inc), inc) << text(n->sdkName);
        EXPECT_EQ(n->access, access) << text(n->sdkName);
        EXPECT_EQ(n->rangeMode, rangeMode) << text(n->sdkName);
        EXPECT_EQ(n->visible, 1) << text(n->sdkName);
    }
    void expectDouble(std::int32_t id, double min, double max, double inc, std::int32_t rangeMode) {
        const ParameterInfoNode* n = node(0, id);
        ASSERT_NE(n, nullptr) << id;
        ASSERT_EQ(n->kind, PINODE_DOUBLE) << text(n->sdkName);
        // EXPECT_DOUBLE_EQ allows four units in the last place, so limits that come out of a
        // computation need not match to the last bit.
        EXPECT_DOUBLE_EQ(n->u.real.min, min) << text(n->sdkName);
        EXPECT_DOUBLE_EQ(n->u.real.max, max) << text(n->sdkName);
        EXPECT_DOUBLE_EQ(n->u.real.inc, inc) << text(n->sdkName);
        EXPECT_EQ(n->rangeMode, rangeMode) << text(n->sdkName);
    }
};

TEST_P(SingleAreaTree, RootChainCategoriesAndNodesAreTheDesigns) {
    std::vector<std::string> chain;
    int categories = 0;
    std::map<int, int> kinds;
    for (const ParameterInfoNode* r = head(); r != nullptr; r = r->nextRoot) {
        chain.push_back(text(r->displayName));
        count(r, categories, kinds);
    }
    // Newest first, as the chain is walked. With White Balance there are 12 roots among 30
    // categories, without it 11 among 29, which leaves 18 nested categories either way.
    std::vector<std::string> roots = {"Miscellaneous", "Camera Simulator", "Output Format", "Processing", "Lookup Table"};
    const bool whiteBalance = !expected().gains.empty();
    if (whiteBalance) roots.push_back("White Balance");
    for (const char* r : {"Image Selector", "Overflow", "Trigger", "ROI", "Sensor Geometry", "CoaXPress"}) {
        roots.push_back(r);
    }
    EXPECT_EQ(chain, roots);
    EXPECT_EQ(categories, expected().categories);
    EXPECT_EQ(kinds, expected().kinds);
    // Checks the table's two figures against each other as well as against the tree, so a change
    // to kinds needs the matching change to parameters.
    int parameters = 0;
    for (const auto& [kind, n] : kinds) parameters += n;
    EXPECT_EQ(parameters, expected().parameters);

    // A category's own parameters follow its sub-categories.
    EXPECT_EQ(childNames(root("Trigger")),
              (std::vector<std::string>{"Trigger Input", "Sequencer", "Queue", "Pulse Form Generator 0",
                                        "Pulse Form Generator 1", "Pulse Form Generator 2", "Pulse Form Generator 3",
                                        "Camera Out Signal Mapping", "Digital Output", "Output Event",
                                        "Area Trigger Mode", "Trigger State", "Frames/Sec"}));
    EXPECT_EQ(childNames(childNamed(root("Miscellaneous"), "Debug")),
              (std::vector<std::string>{"Input", "Output", "Debug Source", "Debug Source Name", "Debug Save Config"}));
    // For Kavra12 this builds Applet Properties, Enabled, Type, the three value arrays, Load File,
    // Save File; the other designs go without Enabled, and Kavra14 has a single array.
    std::vector<std::string> lut = {"Applet Properties"};
    if (expected().lutEnable) lut.push_back("Enabled");
    lut.push_back("Type");
    // The labels are taken from the nodes themselves, so this checks which arrays stand here and
    // in what order, not their wording.
    for (const std::int32_t id : expected().lutValues) lut.push_back(text(node(0, id)->displayName));
    lut.insert(lut.end(), {"Load File", "Save File"});
    EXPECT_EQ(childNames(root("Lookup Table")), lut);
    if (whiteBalance) {
        EXPECT_EQ(childNames(root("White Balance")), expected().gains);
    }
}

TEST_P(SingleAreaTree, LimitsFollowTheDesign) {
    const SingleTree& t = expected();
    expectInteger(FG_SENSORWIDTH, t.sensorWidthMin, t.widthMax, 1, 3, 2);
    expectInteger(FG_WIDTH, t.widthMin, t.widthMax, t.widthStep, 3, 2);
    // The largest offset is what the narrowest image leaves free: 49152 - 8 = 49144 for Kavra11,
    // 65536 - 16 = 65520 for the other two.
    expectInteger(FG_XOFFSET, 0, t.widthMax - t.widthMin, t.widthStep, 3, 2);
    expectInteger(FG_SENSORHEIGHT, t.heightMin, 65535, 1, 3, 2);
    expectInteger(FG_HEIGHT, t.heightMin, 65535, 1, 3, 2);
    // Unlike the x offset, this limit does not depend on the design's minimum: it is 65534 for
    // Kavra11 too, whose minimum height is 4.
    expectInteger(FG_YOFFSET, 0, 65534, 1, 3, 2);
    expectInteger(FG_DEBUGOUTXPOS, t.sensorWidthMin, t.widthMax, 1, 1, 1);
    expectInteger(FG_DEBUGOUTYPOS, t.heightMin, 65535, 1, 1, 1);
    expectInteger(FG_CAMERASIMULATOR_ACTIVE, t.simulatorPartsMin, 2000, 1, 1, 1);
    expectInteger(FG_CAMERASIMULATOR_PASSIVE, t.simulatorPartsMin, 2000, 1, 1, 1);
    expectDouble(FG_PROCESSING_GAIN, 0.0, t.processingGainMax, 0x1p-52, 1);
    expectDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 0.0, t.pixelFrequencyMax, 0x1p-52, 2);
    for (const std::int32_t id : t.lutValues) {
        const ParameterInfoNode* n = node(0, id);
        ASSERT_NE(n, nullptr) << id;
        EXPECT_EQ(n->kind, PINODE_INTEGER_ARRAY);
        EXPECT_EQ(n->u.integerArray.elementCount, t.lutElements);
        EXPECT_EQ(n->u.integerArray.min, 0);
        EXPECT_EQ(n->u.integerArray.max, t.lutMax);
    }
    // Tests both directions: the node has to exist where the design has the switch and be absent
    // where it does not.
    EXPECT_EQ(node(0, FG_LUT_ENABLE) != nullptr, t.lutEnable);
    EXPECT_EQ(node(0, FG_SCALINGFACTOR_RED) != nullptr, !t.gains.empty());

    // The same in every design: the full 32-bit patterns, the largest signed
    // values, the zero ranges of the read-outs, the trigger rate in 8 ns.
    expectInteger(FG_TRIGGERIN_DOWNSCALE_PHASE, 0, 0xFFFFFFFEu, 1, 7, 2);
    expectInteger(FG_DEBUGOUTPIXEL, 0, 0xFFFFFFFFu, 1, 1, 2);
    expectInteger(FG_TIMEOUT, 2, 2147483646, 1, 7, 1);
    expectInteger(FG_TRIGGERIN_DOWNSCALE, 1, 2147483647, 1, 7, 2);
    expectInteger(FG_DEBUGSOURCE, 0, 10, 1, 7, 2);
    for (const std::int32_t id : {FG_LUT_IN_BITS, FG_LUT_OUT_BITS, FG_APPLET_VERSION, FG_APPLET_REVISION, FG_DMASTATUS}) {
        const ParameterInfoNode* n = node(0, id);
        ASSERT_NE(n, nullptr) << id;
        EXPECT_EQ(n->u.integer.min, 0) << id;
        EXPECT_EQ(n->u.integer.max, 0) << id;
        EXPECT_EQ(n->u.integer.inc, 0) << id;
        EXPECT_EQ(n->access, 1) << id;
    }
    // With 8 ns ticks the slowest rate is a period of 2^32 ticks, 125000000 / 2^32 = 0.0291...,
    // and the fastest is one of ten ticks, 1 / 80 ns = 12500000.
    expectDouble(FG_TRIGGER_FRAMESPERSECOND, 0.0291038304567337, 12500000.0, 0x1p-52, 2);
    const ParameterInfoNode* formats = node(0, FG_PIXELFORMAT);
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->u.enumeration.entryCount, t.pixelFormats);
    const ParameterInfoNode* sources = node(0, FG_TRIGGEROUT_SELECT_GPO_0);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->u.enumeration.entryCount, 42);  // camera A's generators only
    const ParameterInfoNode* modes = node(0, FG_AREATRIGGERMODE);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->u.enumeration.entryCount, 3);
}

// Each design that familyDesigns() yields needs its own row in kTrees, or its tests have nothing
// to compare with.
INSTANTIATE_TEST_SUITE_P(Designs, SingleAreaTree, ::testing::ValuesIn(familyDesigns()), designName);

// ---- direct register access --------------------------------------------------------------------

// The Bayer design's image with two registers added (Test_Register_Status8,
// 8 bits, read only; Test_Register_Count40, 40 bits, writable), opened from
// the file under BRIX_ENABLE_DRA.
TEST(SingleAreaDirectRegisterAccess, OneNodePerRegisterInRegisterOrderWithItsWidthsRange) {
    // The folder and the variables are set before the applet is constructed. Locals are destroyed
    // in reverse order, so both scopes also outlast the applet.
    ScopedCurrentFolder current(BRIX_SINGLE_AREA_EDITED_IMAGE_DIR);
    ScopedEnvironment environment(
        std::vector<std::pair<std::string, std::string>>{{"__BRIX_FORCE_EXTERNAL_QDL", "1"}, {"BRIX_ENABLE_DRA", "1"}});
    StartedApplet applet("Kavra11");
    ASSERT_TRUE(applet.start(1));
    AppletHost& host = applet.host();
    const ParameterInfoNode* head = host.Fg_getParameterInfo(applet.record(), 0);
    ASSERT_NE(head, nullptr);
    // The added branch is the newest root and therefore heads the chain, in front of
    // Miscellaneous, which comes first in the designs' ordinary trees.
    ASSERT_EQ(text(head->displayName), "Direct Register Access");
    ASSERT_NE(head->nextRoot, nullptr);
    EXPECT_EQ(text(head->nextRoot->displayName), "Miscellaneous");

    // The registry's DRA_ names, in register order.
    std::vector<std::string> registered;
    for (int i = 0; i < host.Fg_getNrOfParameter(applet.record()); ++i) {
        const std::string name = text(host.Fg_getParameterName(applet.record(), i));
        // rfind with position 0 can match only at the start, so a name that merely contains DRA_
        // further on is not taken.
        if (name.rfind("DRA_", 0) == 0) registered.push_back(name);
    }
    std::vector<std::string> listed;
    std::map<std::string, const ParameterInfoNode*> byName;
    for (const ParameterInfoNode* n : children(head)) {
        listed.push_back(text(n->sdkName));
        byName[text(n->sdkName)] = n;
    }
    EXPECT_EQ(listed, registered);
    // Two empty lists would also be equal; the lower bound makes sure that the branch really was
    // filled.
    EXPECT_GT(listed.size(), 151u);

    // reg is the name without the DRA_ prefix, and width is the bit count that the display name
    // shows in brackets.
    struct Expected {
        const char* reg;
        int kind;
        std::int32_t access;
        std::uint64_t max;
        int width;
    };
    // One case or more per width class: 8 bits give 2^8 - 1 = 255, 32 bits the full pattern, 40
    // bits 2^40 - 1 in a 64-bit node, and 64 bits stop at the largest signed value. Access is 1
    // for the read-only registers and 7 for the writable ones.
    const Expected cases[] = {
        {"Device1_Process0_Buffer_0_XLength", PINODE_INTEGER, 7, 0xFFFFFFFFu, 32},
        {"Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", PINODE_INTEGER, 1, 0xFFFFFFFFu, 32},
        {"Test_Register_Status8", PINODE_INTEGER, 1, 255, 8},
        {"Test_Register_Count40", PINODE_INTEGER64, 7, 0xFFFFFFFFFFull, 40},
        {"Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Width_Width", PINODE_INTEGER64,
         7, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), 64},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.reg);
        const std::string sdkName = std::string("DRA_") + c.reg;
        const auto it = byName.find(sdkName);
        // Ends the whole test, not just this case, because the iterator is dereferenced next.
        ASSERT_NE(it, byName.end());
        const ParameterInfoNode& n = *it->second;
        EXPECT_EQ(text(n.displayName), std::string(c.reg) + " (" + std::to_string(c.width) + ")");
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.access, c.access);
        EXPECT_EQ(n.rangeMode, 1);
        EXPECT_EQ(n.visible, 1);
        EXPECT_EQ(n.id, host.Fg_getParameterIdByName(applet.record(), sdkName.c_str()));
        EXPECT_GT(n.id, 1000000);
        // Compares addresses: the lookup by id has to return the very node that hangs in the tree,
        // not an equal one.
        EXPECT_EQ(applet.node(0, n.id), &n);
        if (c.kind == PINODE_INTEGER) {
            EXPECT_EQ(n.u.integer.min, 0);
            // The cast to 32 bits comes before the comparison with the 64-bit maximum; a signed -1
            // widened directly would become 2^64 - 1 instead of 0xFFFFFFFF.
            EXPECT_EQ(static_cast<std::uint32_t>(n.u.integer.max), c.max);
            EXPECT_EQ(n.u.integer.inc, 1);
        } else {
            EXPECT_EQ(n.u.integer64.min, 0);
            EXPECT_EQ(static_cast<std::uint64_t>(n.u.integer64.max), c.max);
            EXPECT_EQ(n.u.integer64.inc, 1);
        }
    }
}

}  // namespace
