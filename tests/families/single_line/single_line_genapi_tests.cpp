// The GenApi document that a one-camera line design hands out for port 0
// through Fg_getParameterInfoXML, loaded by a GenApi consumer (aravis), over
// the family's two designs: it loads, lists its categories in the order the
// document walks the tree, carries the design's geometry limits, the signed
// legacy output, camera 0's signal sources, the software trigger among the
// image trigger sources and the microsecond unit as UTF-8; with direct
// register access switched on it still loads without that branch. Part of
// the family's one program where aravis is found.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "family_design.h"
#include "genapi_document.h"
#include "line_trees.h"
#include "scoped_environment.h"
#include "started_applet.h"

namespace {

using namespace brix::test;

struct LineDocument {
    const char* name;
    bool rgb;
    std::int64_t widthStep;
    double pixelFrequencyMax;
};

constexpr LineDocument kDocuments[] = {{"Kavra13", true, 8, 999.9999999999999}, {"Kavra15", false, 16, 2500.0}};

// The document's bytes hold the micro sign only as UTF-8 (C2 B5): the tree's
// units are the one byte 0xB5.
bool microSignsAreUtf8(const std::string& xml) {
    for (std::string::size_type i = xml.find('\xB5'); i != std::string::npos; i = xml.find('\xB5', i + 1)) {
        if (i == 0 || xml[i - 1] != '\xC2') return false;
    }
    return true;
}

void checkDocument(StartedApplet& applet, const LineDocument& d) {
    const Document document(applet, 0);
    ASSERT_TRUE(document.loaded());
    EXPECT_EQ(document.features("Root"), lineDocumentCategories(d.rgb));
    EXPECT_EQ(document.integerMin("FG_WIDTH"), 16);
    EXPECT_EQ(document.integerMax("FG_WIDTH"), 65536);
    EXPECT_EQ(document.integerInc("FG_WIDTH"), d.widthStep);
    EXPECT_EQ(document.integerMax("FG_XOFFSET"), 65520);
    EXPECT_EQ(document.integerInc("FG_XOFFSET"), d.widthStep);
    EXPECT_EQ(document.integerMax("FG_HEIGHT"), 8388607);
    EXPECT_EQ(document.integerMin("FG_DIGIO_OUTPUT"), -1);
    EXPECT_EQ(document.integerMax("FG_DIGIO_OUTPUT"), 3);
    EXPECT_DOUBLE_EQ(document.floatMax("FG_LINEEXPOSURE"), 1048.0);
    EXPECT_DOUBLE_EQ(document.floatMax("FG_CAMERASIMULATOR_PIXEL_FREQUENCY"), d.pixelFrequencyMax);
    const std::vector<std::string> imageSources = document.entries("FG_IMGTRIGGERINSRC");
    ASSERT_EQ(imageSources.size(), 13u);
    EXPECT_EQ(imageSources.front(), "TRGINSOFTWARE");  // -1, the smallest value
    EXPECT_EQ(document.entries("FG_LINETRIGGERINSRC").size(), 12u);
    const std::vector<std::string> outputs = document.entries("FG_TRIGGEROUT_FRONT_GPO_1_SOURCE");
    ASSERT_EQ(outputs.size(), 19u);
    EXPECT_EQ(outputs.front(), "GND");                     // 4
    EXPECT_EQ(outputs.back(), "FG_SIGNAL_CAM0_FVAL");      // 2008
    const std::vector<std::string> analyzed = document.entries("FG_CUSTOM_SIGNAL_EVENT_1_SOURCE");
    ASSERT_EQ(analyzed.size(), 23u);
    EXPECT_EQ(analyzed.back(), "FG_SIGNAL_CAM0_FRAME_END");  // 2103
    EXPECT_EQ(document.node("FG_LUT_ENABLE") != nullptr, d.rgb);
    EXPECT_EQ(document.node("FG_SCALINGFACTOR_GREEN") != nullptr, d.rgb);
    EXPECT_TRUE(microSignsAreUtf8(document.xml()));
    EXPECT_EQ(document.node("DirectRegisterAccess"), nullptr);
    EXPECT_EQ(document.xml().find("DRA_"), std::string::npos);
}

using SingleLineGenApi = ::testing::TestWithParam<std::string>;

TEST_P(SingleLineGenApi, ThePortsDocumentLoadsAndDescribesTheTree) {
    StartedApplet applet{GetParam()};
    ASSERT_TRUE(applet.start(1));
    checkDocument(applet, expectationsFor(kDocuments, GetParam()));
}

TEST_P(SingleLineGenApi, DocumentLeavesDirectRegisterAccessOut) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "1");
    StartedApplet applet{GetParam()};
    ASSERT_TRUE(applet.start(1));
    const ParameterInfoNode* head = applet.host().Fg_getParameterInfo(applet.record(), 0);
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->displayName, "Direct Register Access");
    checkDocument(applet, expectationsFor(kDocuments, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Family, SingleLineGenApi, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
