// The GenApi documents that the two-camera line designs hand out through
// Fg_getParameterInfoXML, loaded by a GenApi consumer (aravis): both ports'
// documents load and list the line tree's categories, the design's width
// limits, the signed legacy output and the read-only input; with direct
// register access switched on they still leave that branch out. Part of the
// family's one program where aravis is found.
#include <gtest/gtest.h>

#include <cstdint>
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

struct LineDocument {
    const char* name;
    bool rgb;
    std::int64_t widthMin;
    std::int64_t widthStep;
};

constexpr LineDocument kDocuments[] = {{"Kavra09", true, 12, 4}, {"Kavra10", false, 16, 16}};

const LineDocument& lineDocument(const std::string& name) { return expectationsFor(kDocuments, name); }

// The access mode of a node's register in the document's text.
std::string accessMode(const std::string& xml, const std::string& name) {
    const std::string::size_type at = xml.find("Name=\"" + name + "_Reg\"");
    if (at == std::string::npos) return "<none>";
    const std::string::size_type open = xml.find("<AccessMode>", at);
    const std::string::size_type close = xml.find("</AccessMode>", open);
    if (open == std::string::npos || close == std::string::npos) return "<none>";
    return xml.substr(open + 12, close - open - 12);
}

using DualLineGenApi = ::testing::TestWithParam<std::string>;

void checkDocuments(StartedApplet& applet, const LineDocument& d) {
    for (int port = 0; port < 2; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const Document document(applet, port);
        ASSERT_TRUE(document.loaded());
        const std::vector<std::string> roots = document.features("Root");
        ASSERT_FALSE(roots.empty());
        EXPECT_EQ(roots.back(), "CoaXPress");
        EXPECT_EQ(document.node("WhiteBalance") != nullptr, d.rgb);
        EXPECT_EQ(document.integerMin("FG_WIDTH"), d.widthMin);
        EXPECT_EQ(document.integerMax("FG_WIDTH"), 65536);
        EXPECT_EQ(document.integerInc("FG_WIDTH"), d.widthStep);
        EXPECT_EQ(document.integerInc("FG_XOFFSET"), d.widthStep);
        EXPECT_EQ(document.integerMin("FG_DIGIO_OUTPUT"), -1);
        EXPECT_EQ(accessMode(document.xml(), "FG_DIGIO_INPUT"), "RO");
        EXPECT_EQ(accessMode(document.xml(), "FG_DIGIO_OUTPUT"), "RW");
        EXPECT_EQ(document.entries("FG_TRIGGEROUT_GPO_0_SOURCE").size(), 24u);
        EXPECT_EQ(document.entries("FG_SIGNAL_ANALYZER_0_SOURCE").size(), 32u);
        EXPECT_EQ(document.node("DirectRegisterAccess"), nullptr);
        EXPECT_EQ(document.xml().find("DRA_"), std::string::npos);
    }
}

TEST_P(DualLineGenApi, BothPortsDocumentsLoad) {
    StartedApplet applet{GetParam()};
    ASSERT_TRUE(applet.start(0));
    checkDocuments(applet, lineDocument(GetParam()));
}

TEST_P(DualLineGenApi, DocumentsLeaveDirectRegisterAccessOut) {
    ScopedEnvironment dra("BRIX_ENABLE_DRA", "1");
    StartedApplet applet{GetParam()};
    ASSERT_TRUE(applet.start(1));
    ASSERT_NE(applet.host().Fg_getParameterInfo(applet.record(), 0), nullptr);
    EXPECT_STREQ(applet.host().Fg_getParameterInfo(applet.record(), 0)->displayName, "Direct Register Access");
    checkDocuments(applet, lineDocument(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Family, DualLineGenApi, ::testing::ValuesIn(familyDesigns()), designName);

}  // namespace
