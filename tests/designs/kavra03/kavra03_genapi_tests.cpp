// The GenApi documents that Kavra03 hands out through Fg_getParameterInfoXML,
// loaded by a GenApi consumer (aravis): every port's document loads and shows
// the gray design's formats, its 8-pixel width step and no white balance.
#include <arv.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet_parameter_info.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using brix::test::StartedApplet;
using brix::test::parameterInfoXml;

// A missing node and a node that is not an enumeration both give an empty list, so the caller's
// size check fails instead of a cast going wrong. The entry list belongs to aravis and is not
// freed here.
std::vector<std::string> entryNames(ArvGc* gc, const char* name) {
    std::vector<std::string> names;
    ArvGcNode* node = arv_gc_get_node(gc, name);
    if (node == nullptr || !ARV_IS_GC_ENUMERATION(node)) return names;
    for (const GSList* e = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); e != nullptr; e = e->next) {
        names.push_back(arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(e->data)));
    }
    return names;
}

TEST(Kavra03GenApi, EveryPortsDocumentLoadsWithTheGrayDesignsNodes) {
    StartedApplet applet{"Kavra03"};
    ASSERT_TRUE(applet.start(0));
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const std::string document = parameterInfoXml(applet, port);
        ASSERT_FALSE(document.empty());
        // There is no device behind the document, so the checks below use what the XML itself
        // holds.
        ArvGc* gc = arv_gc_new(nullptr, document.data(), document.size());
        ASSERT_NE(gc, nullptr);
        EXPECT_NE(arv_gc_get_node(gc, "Root"), nullptr);
        // The five gray formats. A colour or Bayer entry left in the document would raise the
        // count.
        EXPECT_EQ(entryNames(gc, "FG_PIXELFORMAT").size(), 5u);
        EXPECT_EQ(entryNames(gc, "FG_FORMAT").size(), 5u);
        EXPECT_EQ(arv_gc_get_node(gc, "FG_SCALINGFACTOR_RED"), nullptr);
        EXPECT_EQ(document.find("White Balance"), std::string::npos);
        ArvGcNode* width = arv_gc_get_node(gc, "FG_WIDTH");
        // The type is tested before the casts below, which need an integer node.
        ASSERT_TRUE(width != nullptr && ARV_IS_GC_INTEGER(width));
        // Both bound reads share this error, and a set error is freed before the next port.
        GError* error = nullptr;
        EXPECT_EQ(arv_gc_integer_get_inc(ARV_GC_INTEGER(width), &error), 8);
        EXPECT_EQ(arv_gc_integer_get_max(ARV_GC_INTEGER(width), &error), 65536);
        if (error != nullptr) g_clear_error(&error);
        // The nodes belong to gc, so width must not be used after this.
        g_object_unref(gc);
    }
}

}  // namespace
