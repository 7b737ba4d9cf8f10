// The GenApi document that a one-camera area design hands out for port 0
// through Fg_getParameterInfoXML, loaded by a GenApi consumer (aravis), over
// the family's three designs: it loads, lists its categories in the order the
// document walks the tree, carries the design's geometry limits and format
// entries, camera A's 42 output sources and three area trigger modes; with
// direct register access switched on it still loads without that branch.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "family_design.h"
#include "genapi_document.h"
#include "registry/sdk_parameter_ids.h"
#include "scoped_environment.h"
#include "started_applet.h"

namespace {

using namespace brix::test;

struct SingleDocument {
    const char* name;
    bool whiteBalance;
    bool lutEnable;
    std::int64_t widthMin;
    std::int64_t widthMax;
    std::int64_t widthStep;
    std::vector<std::string> formats;  // FG_FORMAT entries, by increasing value
};

const std::vector<SingleDocument> kDocuments = {
    {"Kavra11", true, false, 8, 49152, 8, {"FG_COL24", "FG_COL30", "FG_COL48", "FG_COL36", "FG_COL42"}},
    {"Kavra12", true, true, 16, 65536, 8, {"FG_COL24", "FG_COL30", "FG_COL48", "FG_COL36", "FG_COL42"}},
    {"Kavra14", false, false, 16, 65536, 16, {"FG_GRAY16", "FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14"}},
};

const SingleDocument& singleDocument(const std::string& name) {
    return brix::test::expectationsFor(kDocuments, name);
}

// The categories that hold rendered parameters, in the order the document
// reaches them: roots newest first, each depth first.
std::vector<std::string> categoriesInDocumentOrder(const SingleDocument& d) {
    std::vector<std::string> names = {"Input",        "Output",     "Debug",           "Miscellaneous",
                                      "CameraSimulator", "OutputFormat", "Processing", "AppletProperties",
                                      "LookupTable"};
    if (d.whiteBalance) names.push_back("WhiteBalance");
    for (const char* n : {"ImageSelector", "Overflow", "External", "SoftwareTrigger", "Statistics", "Sequencer",
                          "Queue", "PulseFormGenerator0", "PulseFormGenerator1", "PulseFormGenerator2",
                          "PulseFormGenerator3", "CameraOutSignalMapping", "DigitalOutput", "OutputEvent", "Trigger",
                          "ROI", "SensorGeometry", "CoaXPress"}) {
        names.push_back(n);
    }
    return names;
}

void checkDocument(StartedApplet& applet) {
    const SingleDocument& d = singleDocument(applet.design());
    const GenApiDocument document(applet, 0);
    ASSERT_TRUE(document.loaded());
    EXPECT_EQ(document.features("Root"), categoriesInDocumentOrder(d));
    EXPECT_EQ(document.node("DirectRegisterAccess"), nullptr);
    EXPECT_EQ(document.integerMin("FG_WIDTH"), d.widthMin);
    EXPECT_EQ(document.integerMax("FG_WIDTH"), d.widthMax);
    EXPECT_EQ(document.integerInc("FG_WIDTH"), d.widthStep);
    EXPECT_EQ(document.integerMax("FG_XOFFSET"), d.widthMax - d.widthMin);
    EXPECT_EQ(document.entries("FG_FORMAT"), d.formats);
    EXPECT_EQ(document.entries("FG_AREATRIGGERMODE"),
              (std::vector<std::string>{"ATM_GENERATOR", "ATM_EXTERNAL", "ATM_SOFTWARE"}));
    const std::vector<std::string> sources = document.entries("FG_TRIGGEROUT_SELECT_GPO_1");
    ASSERT_EQ(sources.size(), 42u);
    EXPECT_EQ(sources.front(), "PULSEGEN0");            // 0, the smallest value
    EXPECT_EQ(sources.back(), "CAM_A_NOT_PULSEGEN3");  // 63, the largest
    EXPECT_EQ(document.node("FG_SCALINGFACTOR_BLUE") != nullptr, d.whiteBalance);
    EXPECT_EQ(document.node("FG_LUT_ENABLE") != nullptr, d.lutEnable);
    EXPECT_DOUBLE_EQ(document.floatMax("FG_TRIGGER_FRAMESPERSECOND"), 12500000.0);
}

using SingleAreaGenApi = DesignTest;

TEST_P(SingleAreaGenApi, ThePortsDocumentLoadsAndDescribesTheTree) {
    StartedApplet applet(GetParam());
    ASSERT_TRUE(applet.start(1));
    checkDocument(applet);
}

TEST_P(SingleAreaGenApi, DocumentLeavesDirectRegisterAccessOut) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "1");
    StartedApplet applet(GetParam());
    ASSERT_TRUE(applet.start(1));
    const ParameterInfoNode* head = applet.host().Fg_getParameterInfo(applet.record(), 0);
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->displayName, "Direct Register Access");
    checkDocument(applet);
}

INSTANTIATE_TEST_SUITE_P(Designs, SingleAreaGenApi, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
