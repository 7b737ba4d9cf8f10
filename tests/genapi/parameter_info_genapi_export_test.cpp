// The GenApi documents that the deliverable under test hands out through
// Fg_getParameterInfoXML load in a GenApi consumer (aravis) and describe the
// port's own tree.
#include <arv.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designs.h"
#include "export_support.h"
#include "applet_parameter_info.h"
#include "started_applet.h"

namespace {

using namespace exporttest;
using brix::test::parameterInfoXml;

int entryCount(ArvGc* gc, const char* name) {
    ArvGcNode* node = arv_gc_get_node(gc, name);
    if (node == nullptr || !ARV_IS_GC_ENUMERATION(node)) return -1;
    return static_cast<int>(g_slist_length(
        const_cast<GSList*>(arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)))));
}

TEST(ParameterInfoGenApi, EveryPortsDocumentLoads) {
    StartedAppletUnderTest applet;
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const std::string document = parameterInfoXml(applet, port);
        ASSERT_FALSE(document.empty());
        ArvGc* gc = arv_gc_new(nullptr, document.data(), document.size());
        ASSERT_NE(gc, nullptr);
        ArvGcNode* root = arv_gc_get_node(gc, "Root");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(ARV_IS_GC_CATEGORY(root));
        // The port's own entries: Synchronized only on ports 1 to 3.
        EXPECT_EQ(entryCount(gc, "FG_AREATRIGGERMODE"), port == 0 ? 3 : 4);
        ArvGcNode* width = arv_gc_get_node(gc, "FG_WIDTH");
        EXPECT_TRUE(width != nullptr && ARV_IS_GC_INTEGER_NODE(width));
        g_object_unref(gc);
    }
}

// Every design built hands out, for each of its camera ports, a document that
// loads in the consumer, with the port's root category and an integer node
// for every integer parameter of the port's tree.
std::vector<std::string> everyDesign() {
    std::vector<std::string> names;
    for (const brix::test::DesignFeatures& design : brix::test::kDesigns) {
        if (design.name != nullptr) names.push_back(design.name);
    }
    return names;
}

void integerNames(const ParameterInfoNode* node, std::vector<std::string>& out) {
    for (const ParameterInfoNode* child : children(node)) {
        if (child->kind == PINODE_CATEGORY) {
            integerNames(child, out);
        } else if (child->kind == PINODE_INTEGER && child->sdkName != nullptr) {
            out.push_back(child->sdkName);
        }
    }
}

class EveryDesignsGenApi : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryDesignsGenApi, EachPortsDocumentLoads) {
    brix::test::StartedApplet applet(GetParam());
    ASSERT_TRUE(applet.start());
    for (std::uint32_t port = 0; port < applet.cameraCount(); ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const int p = static_cast<int>(port);
        unsigned int length = 0;
        ASSERT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), p, nullptr, &length), 0);
        std::vector<char> buffer(length);
        ASSERT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), p, buffer.data(), &length), 0);
        ASSERT_GT(length, 1u);
        ArvGc* gc = arv_gc_new(nullptr, buffer.data(), length - 1);
        ASSERT_NE(gc, nullptr);
        ArvGcNode* root = arv_gc_get_node(gc, "Root");
        EXPECT_TRUE(root != nullptr && ARV_IS_GC_CATEGORY(root));
        // The integer nodes under every root category of the port's tree.
        std::vector<std::string> names;
        for (const ParameterInfoNode* r : roots(applet.host().Fg_getParameterInfo(applet.record(), p))) {
            integerNames(r, names);
        }
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            ArvGcNode* node = arv_gc_get_node(gc, name.c_str());
            EXPECT_TRUE(node != nullptr && ARV_IS_GC_INTEGER_NODE(node)) << name;
        }
        g_object_unref(gc);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, EveryDesignsGenApi, ::testing::ValuesIn(everyDesign()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A set that moves a node's limit is in the next document: the port's
// document is never handed out as it was before the change.
std::int64_t documentMax(const std::string& document, const char* name) {
    ArvGc* gc = arv_gc_new(nullptr, document.data(), document.size());
    if (gc == nullptr) return -1;
    std::int64_t max = -1;
    ArvGcNode* node = arv_gc_get_node(gc, name);
    if (node != nullptr && ARV_IS_GC_INTEGER(node)) {
        GError* error = nullptr;
        max = arv_gc_integer_get_max(ARV_GC_INTEGER(node), &error);
        if (error != nullptr) {
            g_clear_error(&error);
            max = -1;
        }
    }
    g_object_unref(gc);
    return max;
}

const ParameterInfoNode* nodeOf(const ParameterInfoNode* category, int id) {
    for (const ParameterInfoNode* child : children(category)) {
        if (child->kind == PINODE_CATEGORY) {
            if (const ParameterInfoNode* found = nodeOf(child, id)) return found;
        } else if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

const ParameterInfoNode* nodeOfPort(StartedAppletUnderTest& applet, int port, int id) {
    for (const ParameterInfoNode* root : roots(applet.tree(port))) {
        if (const ParameterInfoNode* found = nodeOf(root, id)) return found;
    }
    return nullptr;
}

TEST(ParameterInfoGenApi, DocumentFollowsTheLimitsThatASetMoves) {
    constexpr int kWidth = 100;    // FG_WIDTH
    constexpr int kXOffset = 300;  // FG_XOFFSET: its maximum follows the width
    StartedAppletUnderTest applet;
    ASSERT_TRUE(applet.started());
    const ParameterInfoNode* xOffset = nodeOfPort(applet, 0, kXOffset);
    ASSERT_NE(xOffset, nullptr);
    const std::int64_t before = documentMax(parameterInfoXml(applet, 0), "FG_XOFFSET");
    ASSERT_EQ(before, xOffset->u.integer.max);

    std::int32_t width = 0;
    ASSERT_EQ(applet.host().Fg_getParameterWithType(applet.record(), kWidth, &width, 0, 2), 0);
    const std::int32_t narrower = width > 64 ? width - 64 : width + 64;
    ASSERT_EQ(applet.host().Fg_setParameterWithType(applet.record(), kWidth, &narrower, 0, 2), 0);
    ASSERT_NE(xOffset->u.integer.max, before);
    EXPECT_EQ(documentMax(parameterInfoXml(applet, 0), "FG_XOFFSET"), xOffset->u.integer.max);
    // Another port's document is not touched by port 0's set.
    EXPECT_EQ(documentMax(parameterInfoXml(applet, 1), "FG_XOFFSET"), nodeOfPort(applet, 1, kXOffset)->u.integer.max);
}

}  // namespace
