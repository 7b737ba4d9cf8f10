// The GenApi document of a Kavra01 tree, loaded by a GenApi consumer (aravis):
// every rendered parameter is found with the kind, limits and entries of its
// node, and the categories are listed as the document walks the tree.
#include <arv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "description/parameter_info_builder_xml.h"
#include "description/xml_text.h"
#include "designs/area/kavra01/design_traits.h"
#include "parameter_trees.h"

namespace {

using brix::description::DirectRegisterList;
using brix::wrapper::kavra01::buildParameterTrees;

// States, independently of the builder, which nodes the document must contain: the five kinds
// listed, and only while visible is not 0. The tests use it to decide whether a node has to be
// found or has to be absent.
bool isRendered(const ParameterInfoNode& n)
{
    switch (n.kind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
    case PINODE_ENUMERATION:
    case PINODE_STRING:
    case PINODE_DOUBLE:
        return n.visible != 0;
    default:
        return false;
    }
}

// load takes a test from parameter trees to XML text to a parsed aravis document, and the helpers
// then query that document by name. list_ stays available, so the tests can compare the parsed
// nodes with those they were rendered from.
class Kavra01GenApiTest : public ::testing::Test {
protected:
    // Without arguments this builds the fixed tree alone; direct registers and an inner tree with
    // its identifiers are optional additions. Call it once per test, since a second call would
    // overwrite gc_ without releasing the first document.
    void load(const DirectRegisterList* dra = nullptr, const ParameterInfoNode* inner = nullptr,
              const std::vector<int32_t>& dqxa = {})
    {
        buildParameterTrees(list_, 4, dra, inner, dqxa, nullptr);
        ParameterInfoBuilderXML builder(list_, "Kavra01", 0);
        builder.build(document_);
        gc_ = arv_gc_new(nullptr, document_.data(), document_.size());
        ASSERT_NE(gc_, nullptr);
    }
    void TearDown() override
    {
        // gc_ is still null when load was not reached or the document did not parse, and
        // g_object_unref must not be given null.
        if (gc_)
            g_object_unref(gc_);
    }

    // Gives null for a name the document lacks, which the tests use to prove absence. The node
    // belongs to gc_ and must not be released by the caller.
    ArvGcNode* node(const std::string& name) { return arv_gc_get_node(gc_, name.c_str()); }

    // Copies the names listed in a category, in document order. A missing category, or a node of
    // another type, records a failure and gives an empty list, so the caller can carry on.
    std::vector<std::string> features(const char* category)
    {
        std::vector<std::string> names;
        ArvGcNode* n = node(category);
        if (!n || !ARV_IS_GC_CATEGORY(n)) {
            ADD_FAILURE() << "no category " << category;
            return names;
        }
        for (const GSList* it = arv_gc_category_get_features(ARV_GC_CATEGORY(n)); it; it = it->next)
            names.emplace_back(static_cast<const char*>(it->data));
        return names;
    }

    // Four ports, the same number that load passes to buildParameterTrees.
    ParameterInfoList list_{4};
    std::string document_;
    ArvGc* gc_ = nullptr;
};

// Takes the pointer by reference so that g_clear_error can free the error and set it back to null.
// GLib calls expect a null error on entry, so this has to run between any two calls that share the
// variable.
void expectNoError(GError*& error, const char* what)
{
    EXPECT_EQ(error, nullptr) << what << ": " << (error ? error->message : "");
    g_clear_error(&error);
}

// Checks what all kinds share, then the limits or entries of the node's own kind. Its fatal
// assertions leave only this function, so a caller's loop goes on to the next node.
void expectFeatureMatchesNode(ArvGcNode* found, const ParameterInfoNode& n)
{
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(ARV_IS_GC_FEATURE_NODE(found));
    const char* description = arv_gc_feature_node_get_description(ARV_GC_FEATURE_NODE(found));
    ASSERT_NE(description, nullptr);
    // The document carries the display name as the description, so the expected text goes through
    // the same UTF-8 conversion.
    EXPECT_EQ(std::string(description), brix::description::toXmlUtf8(n.displayName));
    GError* error = nullptr;
    switch (n.kind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11: {
        ASSERT_TRUE(ARV_IS_GC_INTEGER_NODE(found));
        auto* integer = ARV_GC_INTEGER(found);
        const int64_t min = n.u.integer.min;
        // The plain integer kind has an unsigned maximum: a stored -1 stands for 4294967295. Kind
        // 11 keeps its sign. Both are widened to 64 bits before the comparison with min.
        const int64_t max = n.kind == PINODE_INTEGER ? int64_t{static_cast<uint32_t>(n.u.integer.max)}
                                                      : int64_t{n.u.integer.max};
        ASSERT_LE(min, max);
        EXPECT_EQ(arv_gc_integer_get_min(integer, &error), min);
        expectNoError(error, "min");
        EXPECT_EQ(arv_gc_integer_get_max(integer, &error), max);
        expectNoError(error, "max");
        // Without an increment the document has no Inc element; a consumer takes 1.
        EXPECT_EQ(arv_gc_integer_get_inc(integer, &error), n.u.integer.inc == 0 ? 1 : n.u.integer.inc);
        expectNoError(error, "inc");
        break;
    }
    case PINODE_DOUBLE: {
        ASSERT_TRUE(ARV_IS_GC_FLOAT_NODE(found));
        auto* real = ARV_GC_FLOAT(found);
        // The document carries 12 significant digits.
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-11 * std::fmax(1.0, std::fabs(b)); };
        // near allows 1e-11 up to a magnitude of 1 and scales with the expected value above it, so
        // a limit of 2000 may differ by 2e-8.
        const double min = arv_gc_float_get_min(real, &error);
        expectNoError(error, "min");
        EXPECT_TRUE(near(min, n.u.real.min)) << min << " vs " << n.u.real.min;
        const double max = arv_gc_float_get_max(real, &error);
        expectNoError(error, "max");
        EXPECT_TRUE(near(max, n.u.real.max)) << max << " vs " << n.u.real.max;
        break;
    }
    case PINODE_ENUMERATION: {
        ASSERT_TRUE(ARV_IS_GC_ENUMERATION(found));
        std::map<int64_t, std::string> entries;
        for (const GSList* it = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(found)); it; it = it->next) {
            auto* entry = ARV_GC_ENUM_ENTRY(it->data);
            const int64_t value = arv_gc_enum_entry_get_value(entry, &error);
            expectNoError(error, "entry value");
            // emplace refuses a value that is already there, so two entries with the same value in
            // the document are reported here.
            EXPECT_TRUE(entries.emplace(value, arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(entry))).second);
        }
        // One entry per value (the last of the node's entries with that value),
        // entries without a symbolic name left out.
        std::map<int64_t, std::string> expected;
        for (const auto& e : treetest::entries(&n))
            if (e.symbol != "<null>")
                expected[e.value] = e.symbol;
        // Without this, an enumeration with no usable entry would pass, as two empty maps are
        // equal.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(entries, expected);
        break;
    }
    case PINODE_STRING:
        ASSERT_TRUE(ARV_IS_GC_STRING_REG_NODE(found));
        EXPECT_EQ(arv_gc_register_get_length(ARV_GC_REGISTER(found), &error), 4096u);
        expectNoError(error, "length");
        break;
    default:
        // Reached when isRendered accepts a kind that has no case here, so the two switches have
        // to be extended together.
        FAIL() << "kind " << n.kind << " is not rendered";
    }
}

// The categories of the fixed tree in the order the document first reaches one
// of their parameters: roots newest first, each depth first.
const std::vector<std::string> kFixedCategories = {
    "Input",          "Output",     "Debug",          "Miscellaneous", "CameraSimulator", "OutputFormat",
    "Processing",     "AppletProperties", "LookupTable", "WhiteBalance", "ImageSelector", "Overflow",
    "External",       "SoftwareTrigger",  "Statistics",  "Sequencer",    "Queue",         "PulseFormGenerator0",
    "PulseFormGenerator1", "PulseFormGenerator2", "PulseFormGenerator3", "CameraOutSignalMapping", "DigitalOutput",
    "OutputEvent",    "Trigger",    "ROI",            "SensorGeometry", "CoaXPress"};

// Walks the nodes of port 0 and checks both directions: a rendered node must be found and match,
// any other must be absent. Categories are skipped as nodes and checked through the parameters
// they list.
TEST_F(Kavra01GenApiTest, Port0DocumentDescribesEveryRenderedNode)
{
    load();
    const auto parents = treetest::parents(list_, 0);
    int rendered = 0;
    for (const ParameterInfoNode* n : list_.nodesOfPort(0)) {
        if (n->kind == PINODE_CATEGORY)
            continue;
        SCOPED_TRACE(n->sdkName);
        if (!isRendered(*n)) {
            EXPECT_EQ(node(n->sdkName), nullptr);
            continue;
        }
        ++rendered;
        expectFeatureMatchesNode(node(n->sdkName), *n);
        // Listed in the category named after its parent.
        const auto listed = features(brix::description::toXmlName(parents.at(n)->displayName).c_str());
        // Exactly one, so a parameter that is missing from its category fails, and so does one
        // listed twice.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), n->sdkName), 1);
    }
    // 147 nodes. The fixed number keeps the test from passing when nodes are dropped from the tree
    // or lose their visibility.
    EXPECT_EQ(rendered, 155 - 4 - 2 - 2);  // all but the arrays and the 64-bit integers
}

TEST_F(Kavra01GenApiTest, RootListsTheCategoriesInOrder)
{
    load();
    EXPECT_EQ(features("Root"), kFixedCategories);
    // Both categories named "Statistics" end up in one.
    EXPECT_EQ(features("Statistics"),
              (std::vector<std::string>{"FG_TRIGGERIN_STATS_SOURCE", "FG_TRIGGERIN_STATS_POLARITY",
                                        "FG_TRIGGERIN_STATS_PULSECOUNT", "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR",
                                        "FG_TRIGGERIN_STATS_FREQUENCY", "FG_TRIGGERIN_STATS_MINFREQUENCY",
                                        "FG_TRIGGERIN_STATS_MAXFREQUENCY", "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR",
                                        "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR",
                                        "FG_TRIGGEROUT_STATS_SOURCE", "FG_TRIGGEROUT_STATS_PULSECOUNT",
                                        "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "FG_MISSING_CAMERA_FRAME_RESPONSE",
                                        "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR"}));
}

// Adds two direct registers and a small inner tree to the fixed tree, then checks which of the
// added nodes reach the document and where their categories are listed.
TEST_F(Kavra01GenApiTest, DirectAccessNodesInTheDocument)
{
    // Inner tree: "Camera" > "Analog" > Gain (kind 11), "Camera" > Mode, and a
    // 64-bit Stamp that the document does not render.
    ParameterInfoList innerList(1);
    // A null parent makes Camera a root of port 0; Analog Control hangs below it.
    ParameterInfoNode* camera = innerList.addCategory(0, nullptr, "Camera");
    ParameterInfoNode* analog = innerList.addCategory(0, camera, "Analog Control");
    innerList.addInteger32Kind11(analog, "Gain", "Gain", -1, 100, 1, 7, 1, 1, nullptr, 10, 0);
    ParameterInfoNode* mode = innerList.addEnumeration(camera, "Mode", "Mode", 2, 7, 1, 1, nullptr, 11, 0);
    innerList.setEnumEntry(mode, 0, "Free", 0, "MODE_FREE");
    innerList.setEnumEntry(mode, 1, "Triggered", 1, "MODE_TRIGGERED");
    innerList.addInteger64(camera, "Stamp", "Stamp", 0, 5, 1, 7, 1, 1, nullptr, 12, 0);
    const DirectRegisterList registers = {{"Word", 13, 32, true}, {"Long", 14, 64, false}};
    load(&registers, innerList.getTree(0), {2000010, 2000011, 2000012});

    // Gain and Mode are looked up under the outer identifiers given to load, not under their inner
    // 10 and 11. Stamp, the third, is left to the absence check.
    for (int32_t id : {2000010, 2000011}) {
        const ParameterInfoNode* n = list_.findNode(0, id);
        ASSERT_NE(n, nullptr);
        SCOPED_TRACE(n->sdkName);
        expectFeatureMatchesNode(node(n->sdkName), *n);
    }
    // DirectRegisterAccess is a category: with neither of its registers in the document, it does
    // not appear either.
    for (const char* absent : {"DRA_Word", "DRA_Long", "DQXA_Stamp", "DirectRegisterAccess"})
        EXPECT_EQ(node(absent), nullptr) << absent;
    // The added categories come before the fixed ones. AnalogControl precedes its own parent
    // because the depth-first walk reaches Gain before Mode, the first parameter directly in
    // Camera.
    std::vector<std::string> categories = {"AnalogControl", "Camera"};
    categories.insert(categories.end(), kFixedCategories.begin(), kFixedCategories.end());
    EXPECT_EQ(features("Root"), categories);
    EXPECT_EQ(features("AnalogControl"), std::vector<std::string>{"DQXA_Gain"});
    // Camera lists its own parameter only. The nested AnalogControl appears under Root instead, so
    // the document's categories are flat.
    EXPECT_EQ(features("Camera"), std::vector<std::string>{"DQXA_Mode"});
}

}  // namespace
