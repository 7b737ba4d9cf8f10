// Debug injection through the exports: the selection of a debug point and
// what it opens, the registers of the selected point named at run time, the
// read-modify-write of the operation mode, injection values and their
// ranges, and points whose registers the design does not have.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "debug_names.h"

namespace {

using namespace debugtest;
using namespace brix::test;

class DebugInjection : public DesignTest {};

const std::string kInject = "Device1_Process0_DebugCameraIn";          // point 0 of camera 0, "Inject"
const std::string kMonitor = "Device1_Process0_DebugProcessingOut";    // point 1 of camera 0, "InjectMonitor"
constexpr std::uint64_t kPixelLimit = std::uint64_t{1} << 57;

TEST_P(DebugInjection, SourceIsAcceptedBelowTheDesignsCountOfPoints) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    // The setter reads the count again on every set.
    const struct {
        const char* count;
        std::int32_t value;
        int rc;
    } cases[] = {
        {"3", 2, 0},       {"3", 3, -6000},  {"3", -1, -6000}, {"0", 0, -6000},
        {"x", 0, -6000},   {"16", 15, 0},    {"17", 16, -6000}, {"99", 16, -6000},
        {"1", 0, 0},       {"1", 1, -6000},
    };
    // Where the design says so, only the two points its texts described at
    // start-up can be selected.
    constexpr std::int32_t kDescribed = 2;
    const bool describedOnly = k.values().describedDebugPointsOnly != 0;
    std::int32_t selected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " points, source " + std::to_string(c.value));
        const int rc = describedOnly && c.rc == 0 && c.value >= kDescribed ? -2031 : c.rc;
        k.preset(processRegister(0, "Debug_Entries"), c.count);
        k.mark();
        EXPECT_EQ(k.setSigned(kDebugSource, c.value, 0), rc);
        if (rc == 0) selected = c.value;
        EXPECT_EQ(k.getSigned(kDebugSource, 0), selected);
        EXPECT_TRUE(k.writes().empty());  // selecting writes no register
    }
    // A point beyond the two the design described at start-up has no name,
    // or, where the design says so, is no point.
    k.preset(processRegister(0, "Debug_Entries"), "3");
    if (describedOnly) {
        EXPECT_EQ(k.setSigned(kDebugSource, 2, 0), -2031);
        EXPECT_EQ(k.getSigned(kDebugSource, 0), selected);
        return;
    }
    ASSERT_EQ(k.setSigned(kDebugSource, 2, 0), 0);
    EXPECT_EQ(k.getText(kDebugSourceName, 0), "");
}

TEST_P(DebugInjection, MonitorSourceOpensOutputEnableAndTakesThePixelMaximumOfTheInnerTree) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    for (int n : {0, static_cast<int>(k.lastCamera())}) {
        SCOPED_TRACE(n);
        ParameterInfoNode* outEnable = k.node(n, kDebugOutEnable);
        ParameterInfoNode* outPixel = k.node(n, kDebugOutPixel);
        ASSERT_NE(outEnable, nullptr);
        ASSERT_NE(outPixel, nullptr);
        // As the tree was built, until a source is selected.
        EXPECT_EQ(outEnable->access, 7);
        EXPECT_EQ(static_cast<std::uint32_t>(outPixel->u.integer.max), 0xFFFFFFFFu);

        ASSERT_EQ(k.setSigned(kDebugSource, 1, n), 0);
        EXPECT_EQ(outEnable->access, 7);
        EXPECT_EQ(outPixel->u.integer.max, 65535);  // the 16-bit "_PixelValue" register of the point

        ASSERT_EQ(k.setSigned(kDebugSource, 0, n), 0);
        EXPECT_EQ(outEnable->access, 1);
        EXPECT_EQ(outPixel->u.integer.max, 0);
    }
}

TEST_P(DebugInjection, OperationModeOfAMonitorSourceKeepsTheOtherBit) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    ASSERT_EQ(k.setSigned(kDebugSource, 1, 0), 0);
    k.presetInt(kMonitor + "_OperationMode", 1);
    k.mark();
    EXPECT_EQ(k.setSigned(kDebugOutEnable, 1, 0), 0);
    EXPECT_EQ(k.writes(), std::vector<std::string>{kMonitor + "_OperationMode[0]=3"});
    EXPECT_EQ(k.getSigned(kDebugInEnable, 0), 1);
    EXPECT_EQ(k.getSigned(kDebugOutEnable, 0), 1);
    k.mark();
    EXPECT_EQ(k.setSigned(kDebugInEnable, 0, 0), 0);
    EXPECT_EQ(k.writes(), std::vector<std::string>{kMonitor + "_OperationMode[0]=2"});
    EXPECT_EQ(k.getSigned(kDebugInEnable, 0), 0);
    EXPECT_EQ(k.getSigned(kDebugOutEnable, 0), 1);
    k.mark();
    for (int id : {kDebugInEnable, kDebugOutEnable}) EXPECT_EQ(k.setSigned(id, 2, 0), -6000) << id;
    EXPECT_TRUE(k.writes().empty());
}

TEST_P(DebugInjection, InjectSourceHasNoOutputSide) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    k.presetInt(kInject + "_OperationMode", 2);
    k.mark();
    EXPECT_EQ(k.setSigned(kDebugInEnable, 1, 0), 0);  // bit 1 of the register is not kept: the point has no output
    EXPECT_EQ(k.writes(), std::vector<std::string>{kInject + "_OperationMode[0]=1"});
    k.mark();
    EXPECT_EQ(k.setSigned(kDebugOutEnable, 1, 0), 0);
    EXPECT_TRUE(k.writes().empty());
    k.mark();
    for (int id : {kDebugOutEnable, kDebugOutXPos, kDebugOutYPos, kDebugOutPixel}) EXPECT_EQ(k.getSigned(id, 0), 0) << id;
    EXPECT_EQ(k.accesses(), 0u);  // answered without touching the design
}

TEST_P(DebugInjection, MonitorSourceAnswersWhatItWatches) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    k.presetInt(kMonitor + "_XPosition", 17);
    k.presetInt(kMonitor + "_YPosition", 5);
    k.presetInt(kMonitor + "_PixelValue", 4095);
    k.presetInt(kMonitor + "_Inject_ReadyForInjection", 1);
    EXPECT_EQ(k.getSigned(kDebugReady, 0), 0);  // the "Inject" point's register
    ASSERT_EQ(k.setSigned(kDebugSource, 1, 0), 0);
    EXPECT_EQ(k.getSigned(kDebugOutXPos, 0), 17);
    EXPECT_EQ(k.getSigned(kDebugOutYPos, 0), 5);
    EXPECT_EQ(k.getSigned(kDebugOutPixel, 0), 4095);
    EXPECT_EQ(k.getSigned(kDebugReady, 0), 1);
}

TEST_P(DebugInjection, InjectionValuesAreCheckedAndWritten) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    const struct {
        int id;
        std::uint64_t value;
        int rc;
        std::vector<std::string> writes;
    } cases[] = {
        {kDebugInsert, 0, -6000, {}},
        {kDebugInsert, 1, 0, {kInject + "_Insert[0]=1"}},
        {kDebugInsert, 1, 0, {kInject + "_Insert[0]=1"}},  // every set inserts again
        {kDebugWriteFlag, 2, -6000, {}},
        {kDebugWriteFlag, 1, 0, {kInject + "_Inject_WriteFlag[0]=1"}},
        {kDebugWriteFlag, 0, 0, {kInject + "_Inject_WriteFlag[0]=0"}},
        {kDebugWritePixel, kPixelLimit - 1, 0, {kInject + "_Inject_WritePixel[0]:t4=144115188075855871"}},
        {kDebugWritePixel, kPixelLimit, -6000, {}},
        {kDebugWritePixel, ~std::uint64_t{0}, -6000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        k.mark();
        const int rc = c.id == kDebugWritePixel ? k.set64(c.id, c.value, 0)
                                                : k.setSigned(c.id, static_cast<std::int32_t>(c.value), 0);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(k.writes(), c.writes);
    }
    EXPECT_EQ(k.getSigned(kDebugInsert, 0), 1);
    EXPECT_EQ(k.getSigned(kDebugWriteFlag, 0), 0);
    EXPECT_EQ(k.get64(kDebugWritePixel, 0), kPixelLimit - 1);
}

TEST_P(DebugInjection, EachCameraWorksItsOwnPointsWithItsIndex) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    k.mark();
    // a camera other than 0: camera 2, or the last of a design with fewer
    const std::uint32_t n = k.camera(2);
    const std::string at = "[" + std::to_string(n) + "]";
    EXPECT_EQ(k.setSigned(kDebugInEnable, 1, n), 0);
    EXPECT_EQ(k.set64(kDebugWritePixel, 5, n), 0);
    EXPECT_EQ(k.writes(), (std::vector<std::string>{processRegister(n, "DebugCameraIn_OperationMode") + at + "=1",
                                                     processRegister(n, "DebugCameraIn_Inject_WritePixel") + at + ":t4=5"}));
    EXPECT_EQ(k.get64(kDebugWritePixel, n), 5u);
    EXPECT_EQ(k.get64(kDebugWritePixel, 0), 0u);
}

TEST_P(DebugInjection, DebugFileIsTheSelectedPointsRegister) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    ASSERT_EQ(k.setSigned(kDebugSource, 1, 0), 0);
    k.mark();
    EXPECT_EQ(k.setText(kDebugFile, "frames.raw", 0), 0);
    EXPECT_EQ(k.writes(), std::vector<std::string>{kMonitor + "_DebugFile[0]:t6=frames.raw"});
    EXPECT_EQ(k.getText(kDebugFile, 0), "frames.raw");
    ASSERT_EQ(k.setSigned(kDebugSource, 0, 0), 0);
    EXPECT_EQ(k.getText(kDebugFile, 0), "");  // the register of point 0, not the cached name
    k.preset(kInject + "_DebugFile", "in.raw");
    EXPECT_EQ(k.getText(kDebugFile, 0), "in.raw");
    // A name that would add lines to a configuration file is refused.
    k.mark();
    for (const char* text : {"a\nb", "a\rb"}) EXPECT_EQ(k.setText(kDebugFile, text, 0), -6000);
    EXPECT_TRUE(k.writes().empty());
    // A longer text in the design is answered cut to 255 characters.
    k.preset(kInject + "_DebugFile", std::string(400, 'f'));
    EXPECT_EQ(k.getText(kDebugFile, 0), std::string(255, 'f'));
}

TEST_P(DebugInjection, SaveConfigSucceedsWhateverTheInnerSaveAnswers) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    const std::string path = "/nonexistent-folder-of-brix/inner.zcf";
    k.mark();
    EXPECT_EQ(k.setText(kDebugSaveConfig, path, 0), 0);
    EXPECT_EQ(k.getText(kDebugSaveConfig, 0), path);
    bool called = false;
    for (const brix::test::JournalEntry& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_CALL)) {
        if (e.name == "Fg_saveConfig" && e.value == path) {
            called = true;
            EXPECT_NE(e.result, 0);  // the inner handle could not write it
        }
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(k.setText(kDebugSaveConfig, "x\r\n", 0), -6000);
    EXPECT_EQ(k.getText(kDebugSaveConfig, 0), path);
}

// A point whose path names no registers of the design: it can be selected,
// and every access of its registers answers -2031, restoring the cached value.
TEST_P(DebugInjection, PointWithoutRegistersAnswers2031) {
    StartedApplet k(GetParam());
    k.preset(processRegister(0, "Debug_Path1"), "NoSuchPoint");
    ASSERT_TRUE(k.start());
    ASSERT_EQ(k.setSigned(kDebugSource, 1, 0), 0);
    EXPECT_EQ(k.node(0, kDebugOutEnable)->access, 7);
    EXPECT_EQ(k.node(0, kDebugOutPixel)->u.integer.max, 0);  // nothing found for its pixel value
    k.mark();
    int rc = 0;
    for (int id : {kDebugInEnable, kDebugOutEnable, kDebugOutXPos, kDebugOutYPos, kDebugOutPixel, kDebugReady}) {
        k.getSigned(id, 0, &rc);
        EXPECT_EQ(rc, -2031) << id;
    }
    k.getText(kDebugFile, 0, &rc);
    EXPECT_EQ(rc, -2031);
    for (int id : {kDebugInEnable, kDebugOutEnable, kDebugInsert, kDebugWriteFlag})
        EXPECT_EQ(k.setSigned(id, 1, 0), -2031) << id;
    EXPECT_EQ(k.set64(kDebugWritePixel, 5, 0), -2031);
    EXPECT_EQ(k.setText(kDebugFile, "x.raw", 0), -2031);
    EXPECT_TRUE(k.writes().empty());
    // the cached values are back
    EXPECT_EQ(k.getSigned(kDebugWriteFlag, 0), 0);
    EXPECT_EQ(k.get64(kDebugWritePixel, 0), 0u);
    EXPECT_EQ(k.getSigned(kDebugSource, 0), 1);
}

TEST_P(DebugInjection, OverlongPathIsCutToItsField) {
    StartedApplet k(GetParam());
    const std::string path = "DebugCameraIn" + std::string(200, 'x');
    k.preset(processRegister(0, "Debug_Path0"), path);
    ASSERT_TRUE(k.start());
    k.mark();
    int rc = 0;
    k.getSigned(kDebugInEnable, 0, &rc);
    EXPECT_EQ(rc, -2031);
    EXPECT_EQ(k.lookups(), std::vector<std::string>{"Device1_Process0_" + path.substr(0, 127) + "_OperationMode"});
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(debug, DebugInjection);
// The designs with debug injection whose start-up the area's description
// suite does not fit (the line designs).
INSTANTIATE_TEST_SUITE_P(DebugInjectionOnly, DebugInjection, ::testing::ValuesIn(designsWith("debug_injection")),
                         designName);

}  // namespace
