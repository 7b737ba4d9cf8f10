// The GenApi documents that a four-camera line design hands out through
// Fg_getParameterInfoXML, loaded by a GenApi consumer (aravis): every port's
// document lists its categories in the order the document walks the tree,
// the design's format entries, the signed legacy output, the 34 output
// sources, and follows the exposure maximum that a line period moves. Compiled once, run
// once per design of the family (familyDesign() names it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "family_design.h"
#include "genapi_document.h"
#include "line_trees.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using brix::test::Document;
using brix::test::StartedApplet;
using brix::test::lineDocumentCategories;
using Document = brix::test::GenApiDocument;
using namespace brix::wrapper::sdk;

struct LineDocument {
    const char* name;
    bool rgb;
    std::int64_t widthStep;
    std::vector<std::string> formats;  // FG_FORMAT entries, by increasing value
};

const std::vector<LineDocument> kDesigns = {
    {"Kavra04", true, 4, {"FG_COL24", "FG_COL30", "FG_COL48", "FG_COL36", "FG_COL42"}},
    {"Kavra05", false, 8, {"FG_GRAY16", "FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14"}},
};

const LineDocument& lineDocument() {
    return brix::test::expectationsFor(kDesigns, brix::test::familyDesign());
}

TEST(QuadLineGenApi, EveryPortsDocumentDescribesTheLineTree) {
    StartedApplet applet{lineDocument().name};
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const Document document(applet, port);
        ASSERT_TRUE(document.loaded());
        EXPECT_EQ(document.features("Root"), lineDocumentCategories(lineDocument().rgb));
        EXPECT_EQ(document.features("ExSyncOutput"),
                  (std::vector<std::string>{"FG_LINEPERIODE", "FG_LINEEXPOSURE", "FG_EXSYNCPOLARITY",
                                            "FG_LINETRIGGERDELAY"}));
        EXPECT_EQ(document.features("Downscale"),
                  (std::vector<std::string>{"FG_LINE_DOWNSCALE", "FG_LINE_DOWNSCALEINIT"}));
        EXPECT_EQ(document.entries("FG_FORMAT"), lineDocument().formats);
        const std::vector<std::string> sources = document.entries("FG_TRIGGEROUT_GPO_5_SOURCE");
        ASSERT_EQ(sources.size(), 34u);
        EXPECT_EQ(sources.front(), "GND");                    // 4, the smallest value
        EXPECT_EQ(sources.back(), "FG_SIGNAL_CAM3_FVAL");     // 2038, the largest
        EXPECT_EQ(document.entries("FG_SIGNAL_ANALYZER_1_SOURCE").size(), 50u);
        EXPECT_EQ(document.entries("FG_IMGTRIGGERINSRC").front(), "TRGINSOFTWARE");  // -1
        EXPECT_EQ(document.integerMin("FG_DIGIO_OUTPUT"), -1);
        EXPECT_EQ(document.integerMax("FG_DIGIO_OUTPUT"), 3);
        EXPECT_EQ(document.integerMax("FG_SIGNAL_ANALYZER_0_PULSE_COUNT"), 4294967295);
        EXPECT_EQ(document.integerInc("FG_WIDTH"), lineDocument().widthStep);
        EXPECT_EQ(document.integerInc("FG_XOFFSET"), lineDocument().widthStep);
        EXPECT_EQ(document.node("FG_SCALINGFACTOR_RED") != nullptr, lineDocument().rgb);
        EXPECT_EQ(document.node("FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"), nullptr);
        EXPECT_DOUBLE_EQ(document.floatMax("FG_LINEEXPOSURE"), 1048.0);
    }
}

// A period set through one camera moves the exposure maximum of that port's
// next document only.
TEST(QuadLineGenApi, DocumentFollowsTheExposureBoundOfItsOwnCamera) {
    StartedApplet applet{lineDocument().name};
    ASSERT_TRUE(applet.start(1));
    ASSERT_EQ(applet.set(FG_LINETRIGGERMODE, 1, 1), 0);  // GRABBER_CONTROLLED
    ASSERT_EQ(applet.setDouble(FG_LINEPERIODE, 200.0, 1), 0);
    EXPECT_DOUBLE_EQ(Document(applet, 1).floatMax("FG_LINEEXPOSURE"), 200.0);
    EXPECT_DOUBLE_EQ(Document(applet, 1).floatMax("FG_LINETRIGGERDELAY"), 200.0);
    EXPECT_DOUBLE_EQ(Document(applet, 0).floatMax("FG_LINEEXPOSURE"), 1048.0);
}

}  // namespace
