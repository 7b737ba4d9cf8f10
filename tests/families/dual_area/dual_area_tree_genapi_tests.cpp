// The GenApi documents that a two-camera area design hands out through
// Fg_getParameterInfoXML, loaded by a GenApi consumer (aravis): both camera
// processes' documents load, list their categories in the order the document
// walks the tree, carry the design's geometry limits and format entries, the
// 50 output sources of two cameras, and "Synchronized" on process 1 alone;
// with direct register access switched on they still leave that branch out.
// Compiled once, run once per design of the family (familyDesign() names it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "family_design.h"
#include "genapi_document.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using brix::test::GenApiDocument;
using brix::test::StartedApplet;
using Document = brix::test::GenApiDocument;
using namespace brix::wrapper::sdk;

struct AreaDocument {
    const char* name;
    bool whiteBalance;
    std::int64_t widthMin;
    std::int64_t widthMax;
    std::int64_t widthStep;
    std::vector<std::string> formats;  // FG_FORMAT entries, by increasing value
};

const std::vector<AreaDocument> kDesigns = {
    {"Kavra06", true, 8, 16384, 8, {"FG_COL24", "FG_COL30", "FG_COL48", "FG_COL36", "FG_COL42"}},
    {"Kavra07", true, 12, 65536, 4, {"FG_COL24", "FG_COL30", "FG_COL48", "FG_COL36", "FG_COL42"}},
    {"Kavra08", false, 16, 65536, 16, {"FG_GRAY16", "FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14"}},
};

const AreaDocument& areaDocument() {
    return brix::test::expectationsFor(kDesigns, brix::test::familyDesign());
}

// The categories that hold rendered parameters, in the order the document
// reaches them: roots newest first, each depth first; a category is listed
// after its sub-categories when its own parameters come after them, and the
// two "Statistics" categories are one.
std::vector<std::string> categoriesInDocumentOrder() {
    std::vector<std::string> names = {"Input",     "Output",       "Debug",      "Miscellaneous", "CameraSimulator",
                                      "OutputFormat", "Processing", "AppletProperties", "LookupTable"};
    if (areaDocument().whiteBalance) names.push_back("WhiteBalance");
    for (const char* n : {"ImageSelector", "Overflow", "External", "SoftwareTrigger", "Statistics", "Sequencer",
                          "Queue", "PulseFormGenerator0", "PulseFormGenerator1", "PulseFormGenerator2",
                          "PulseFormGenerator3", "CameraOutSignalMapping", "DigitalOutput",
                          "OutputEvent", "Trigger", "ROI", "SensorGeometry", "CoaXPress"}) {
        names.push_back(n);
    }
    return names;
}

void checkDocuments(StartedApplet& applet) {
    for (int port = 0; port < 2; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const GenApiDocument document(applet, port);
        ASSERT_TRUE(document.loaded());
        EXPECT_EQ(document.features("Root"), categoriesInDocumentOrder());
        EXPECT_EQ(document.node("DirectRegisterAccess"), nullptr);
        EXPECT_EQ(document.integerMin("FG_WIDTH"), areaDocument().widthMin);
        EXPECT_EQ(document.integerMax("FG_WIDTH"), areaDocument().widthMax);
        EXPECT_EQ(document.integerInc("FG_WIDTH"), areaDocument().widthStep);
        EXPECT_EQ(document.integerInc("FG_XOFFSET"), areaDocument().widthStep);
        EXPECT_EQ(document.entries("FG_FORMAT"), areaDocument().formats);
        EXPECT_EQ(document.entries("FG_AREATRIGGERMODE"),
                  port == 0 ? (std::vector<std::string>{"ATM_GENERATOR", "ATM_EXTERNAL", "ATM_SOFTWARE"})
                            : (std::vector<std::string>{"ATM_GENERATOR", "ATM_EXTERNAL", "ATM_SYNCHRONIZED",
                                                        "ATM_SOFTWARE"}));
        const std::vector<std::string> sources = document.entries("FG_TRIGGEROUT_SELECT_GPO_1");
        ASSERT_EQ(sources.size(), 50u);
        EXPECT_EQ(sources.front(), "PULSEGEN0");            // 0, the smallest value
        EXPECT_EQ(sources.back(), "CAM_B_NOT_PULSEGEN3");   // 67, the largest
        EXPECT_EQ(document.node("FG_SCALINGFACTOR_BLUE") != nullptr, areaDocument().whiteBalance);
        EXPECT_DOUBLE_EQ(document.floatMax("FG_TRIGGER_FRAMESPERSECOND"), 12500000.0);
    }
}

TEST(DualAreaGenApi, BothProcessesDocumentsDescribeTheAreaTree) {
    StartedApplet applet{areaDocument().name};
    ASSERT_TRUE(applet.start(1));
    checkDocuments(applet);
}

// With direct register access switched on at start, the trees carry the
// branch but the documents do not.
TEST(DualAreaGenApi, DocumentsLeaveDirectRegisterAccessOut) {
    ASSERT_EQ(setenv("BRIX_ENABLE_DRA", "1", 1), 0);
    StartedApplet applet{areaDocument().name};
    const bool started = applet.start(1);
    unsetenv("BRIX_ENABLE_DRA");
    ASSERT_TRUE(started);
    for (int port = 0; port < 2; ++port) {
        const ParameterInfoNode* head = applet.host().Fg_getParameterInfo(applet.record(), port);
        ASSERT_NE(head, nullptr);
        EXPECT_STREQ(head->displayName, "Direct Register Access") << port;
    }
    checkDocuments(applet);
}

}  // namespace
