// The GenApi documents that Kavra01's Fg_getParameterInfoXML hands out load in
// a GenApi consumer (aravis) and describe the port's own tree.
#include <arv.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_support.h"

namespace {

using namespace exporttest;

std::string documentOf(StartedKavra01& applet, int port) {
    unsigned int length = 0;
    EXPECT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), port, nullptr, &length), 0);
    std::vector<char> buffer(length);
    EXPECT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), port, buffer.data(), &length), 0);
    return std::string(buffer.data(), length == 0 ? 0 : length - 1);
}

int entryCount(ArvGc* gc, const char* name) {
    ArvGcNode* node = arv_gc_get_node(gc, name);
    if (node == nullptr || !ARV_IS_GC_ENUMERATION(node)) return -1;
    return static_cast<int>(g_slist_length(
        const_cast<GSList*>(arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)))));
}

TEST(ParameterInfoGenApi, EveryPortsDocumentLoads) {
    StartedKavra01 applet;
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const std::string document = documentOf(applet, port);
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

}  // namespace
