// The configuration file (.zcf) and the start-up defaults of the one-camera
// area designs from outside, through Fg_saveConfig, Fg_loadConfig and
// Std_entry on the simulated board, over the family's three designs: the one
// port section "[Port A]" with the design's keys in order and the start-up
// values; a saved file loads back into a fresh applet and saves again byte
// for byte; a load reads every key first, so a file that lacks one (or a
// section of another member) answers -5000 and changes nothing, neither
// cache nor registers; a value that its setter refuses leaves the value in
// force; bit 0 of the start-up flags leaves every default unwritten.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "area_configuration_keys.h"
#include "design_expectations.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using areaconfig::Gains;
using areaconfig::KeyRow;
using areaconfig::Load;
using exporttest::readFile;
using exporttest::writeFile;


// What sets the family's designs apart in their port section.
struct SectionDesign {
    const char* name;
    areaconfig::SectionShape shape;
    std::size_t keys;     // written
    std::size_t cached;   // read in the first pass
    std::size_t applied;  // read in the second pass
    const char* pixelFormat;
    const char* format;
};

const SectionDesign kDesigns[] = {
    {"Kavra11", {false, Gains::GreenRedBlue}, 94, 87, 77, "785", "2"},
    {"Kavra12", {true, Gains::RedBlueGreen}, 95, 88, 78, "1025", "2"},
    {"Kavra14", {false, Gains::None}, 91, 84, 74, "257", "3"},
};

const SectionDesign& sectionDesign(const std::string& name) {
    return brix::test::expectationsFor(kDesigns, name);
}

// ---- file text ---------------------------------------------------------------------------------

const std::string kSection = "\r\n[Port A]\r\n";

// (key, text between "=" and ";") of each line of "[Port A]", in file order.
std::vector<std::pair<std::string, std::string>> portLines(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> lines;
    const std::string::size_type start = text.find(kSection);
    if (start == std::string::npos) return lines;
    for (std::string::size_type at = start + kSection.size(); at < text.size();) {
        const std::string::size_type end = text.find("\r\n", at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos || line.back() != ';') break;
        lines.emplace_back(line.substr(0, equals), line.substr(equals + 1, line.size() - equals - 2));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::string portValue(const std::string& text, const std::string& key) {
    for (const auto& [name, value] : portLines(text)) {
        if (name == key) return value;
    }
    return "<missing>";
}

// The text with the key's line replaced by `line` (empty: removed); a
// failure when the section lacks the key.
std::string replaceLine(std::string text, const std::string& key, const std::string& line) {
    const std::string::size_type at = text.find("\r\n" + key + "=", text.find(kSection));
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    const std::string::size_type end = text.find("\r\n", at + 2);
    text.replace(at + 2, end - at, line.empty() ? "" : line + "\r\n");
    return text;
}
std::string withoutKey(const std::string& text, const std::string& key) { return replaceLine(text, key, ""); }

// The header of one file with the port section of another.
std::string headerWithSection(const std::string& header, const std::string& section) {
    return header.substr(0, header.find(kSection)) + section.substr(section.find(kSection));
}

// ---- the applet --------------------------------------------------------------------------------

class SingleAreaConfiguration : public DesignTest {
protected:
    void TearDown() override { simboard_clearFaults(); }

    // A fresh applet of `design` (the test's by default) on a fresh board,
    // by default with its start-up defaults.
    void startApplet(int flags = 0, const std::string& design = "") {
        applet_.reset();
        applet_ = std::make_unique<StartedApplet>(design.empty() ? GetParam() : design);
        ASSERT_TRUE(applet_->start(flags));
    }
    StartedApplet& applet() { return *applet_; }
    const SectionDesign& expected() const { return sectionDesign(GetParam()); }

    std::string saved() {
        const std::string file = folder_.path("now.zcf");
        EXPECT_EQ(applet_->host().Fg_saveConfig(applet_->record(), file.c_str()), 0);
        return readFile(file);
    }
    int loadText(const std::string& text) {
        const std::string file = folder_.path("loaded.zcf");
        writeFile(file, text);
        return applet_->host().Fg_loadConfig(applet_->record(), file.c_str());
    }

    // Settings away from the start-up values, in every part of the section.
    void applySettings() {
        StartedApplet& a = applet();
        ASSERT_EQ(a.set(FG_TIMEOUT, 5000), 0);
        ASSERT_EQ(a.set(FG_WIDTH, 512), 0);
        ASSERT_EQ(a.set(FG_XOFFSET, 32), 0);
        ASSERT_EQ(a.set(FG_HEIGHT, 100), 0);
        ASSERT_EQ(a.set(FG_YOFFSET, 2), 0);
        ASSERT_EQ(a.setText(FG_DEBUGFILE, "debug.raw"), 0);
        ASSERT_EQ(a.set(FG_IMG_SELECT_PERIOD, 3), 0);
        ASSERT_EQ(a.setDouble(FG_PROCESSING_GAIN, 1.5), 0);
        ASSERT_EQ(a.set(FG_CAMERASIMULATOR_HEIGHT, 600), 0);
        ASSERT_EQ(a.set(FG_AREATRIGGERMODE, 2), 0);  // ATM_EXTERNAL
        ASSERT_EQ(a.set(FG_TRIGGERSTATE, 0), 0);     // TS_ACTIVE
        ASSERT_EQ(a.setDouble(FG_TRIGGER_FRAMESPERSECOND, 12.5), 0);
        ASSERT_EQ(a.set(FG_TRIGGERIN_SRC, 2), 0);
        ASSERT_EQ(a.setDouble(FG_TRIGGER_PULSEFORMGEN1_WIDTH, 2.4), 0);
        ASSERT_EQ(a.set(FG_TRIGGERCAMERA_GPO2, 5), 0);
        ASSERT_EQ(a.set(FG_TRIGGEROUT_SELECT_GPO_2, 4), 0);  // GND
    }

    std::unique_ptr<StartedApplet> applet_;
    exporttest::TempFolder folder_;
};

// ---- save --------------------------------------------------------------------------------------

TEST_P(SingleAreaConfiguration, SaveWritesPortAWithTheDesignsKeysInOrderAndTheStartupValues) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string text = saved();
    const std::vector<KeyRow> keys = areaconfig::sectionKeys(expected().shape);
    ASSERT_EQ(keys.size(), expected().keys);
    EXPECT_EQ(areaconfig::cachedCount(keys), expected().cached);
    EXPECT_EQ(areaconfig::appliedCount(keys), expected().applied);
    const auto lines = portLines(text);
    ASSERT_EQ(lines.size(), expected().keys);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(lines[i].first, keys[i].key) << "line " << i + 1;
    EXPECT_EQ(text.find("[Port B]"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    const std::vector<std::pair<std::string, std::string>> startup = {
        {"FG_TIMEOUT", "1000000"},
        {"FG_PIXELFORMAT", expected().pixelFormat},
        {"FG_FORMAT", expected().format},
        {"FG_WIDTH", "1024"},
        {"FG_BITALIGNMENT", "1"},
        {"FG_CAMERASIMULATOR_PATTERN", "3"},
        {"FG_CAMERASIMULATOR_SELECT_MODE", "2"},
        {"FG_LUT_TYPE", "3"},
        {"FG_AREATRIGGERMODE", "1"},
        {"FG_TRIGGERSTATE", "2"},
        {"FG_TRIGGER_FRAMESPERSECOND", "8"},
        {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", "2047"},
        {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", "4"},
        {"FG_TRIGGERCAMERA_GPO7", "4"},
        // The board outputs: camera A's inverted generators 0 and 1, else VCC.
        {"FG_TRIGGEROUT_SELECT_GPO_0", "60"},
        {"FG_TRIGGEROUT_SELECT_GPO_1", "61"},
        {"FG_TRIGGEROUT_SELECT_GPO_2", "5"},
        {"FG_TRIGGEROUT_SELECT_GPO_7", "5"},
        {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "60"},
        {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "61"},
    };
    for (const auto& [key, value] : startup) EXPECT_EQ(portValue(text, key), value) << key;
}

// ---- load --------------------------------------------------------------------------------------

TEST_P(SingleAreaConfiguration, ASavedFileLoadsBackIntoAFreshAppletAndSavesTheSame) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string text = saved();
    EXPECT_EQ(portValue(text, "FG_WIDTH"), "512");
    EXPECT_EQ(portValue(text, "FG_DEBUGFILE"), "'debug.raw'");
    EXPECT_EQ(portValue(text, "FG_TRIGGERSTATE"), "0");
    EXPECT_EQ(portValue(text, "FG_TRIGGER_PULSEFORMGEN1_WIDTH"), "2.4");

    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NE(saved(), text);
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(applet().lastError(), 0);
    EXPECT_EQ(saved(), text);
    EXPECT_EQ(applet().get(FG_WIDTH), 512);
    EXPECT_EQ(applet().get(FG_AREATRIGGERMODE), 2);
    EXPECT_EQ(applet().get(FG_TRIGGEROUT_SELECT_GPO_2), 4);
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XLength"), 512u);
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XOffset"), 32u);
}

// FG_TRIGGERSTATE is read in the second pass only, after the setters of the
// keys before it would have run: the load reads every key first, so its
// absence leaves cache and registers untouched.
TEST_P(SingleAreaConfiguration, AFileWithoutTriggerStateChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string settings = saved();
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string before = saved();
    applet().mark();
    EXPECT_EQ(loadText(withoutKey(settings, "FG_TRIGGERSTATE")), kFileContent);
    EXPECT_EQ(applet().lastError(), kFileContent);
    EXPECT_EQ(applet().writes(), std::vector<std::string>{});
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(applet().get(FG_WIDTH), 1024);
    EXPECT_EQ(applet().get(FG_AREATRIGGERMODE), 1);
    EXPECT_EQ(applet().getText(FG_DEBUGFILE), "");
}

// Every key the load reads (both passes) is required; the five records of
// the moment that the save writes are not read.
TEST_P(SingleAreaConfiguration, EveryKeyTheLoadReadsIsRequiredAndItsAbsenceChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string settings = saved();
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string before = saved();
    std::size_t required = 0;
    std::vector<std::string> notRead;
    applet().mark();
    for (const KeyRow& row : areaconfig::sectionKeys(expected().shape)) {
        if (row.load == Load::NotRead) {
            notRead.push_back(row.key);
            continue;
        }
        EXPECT_EQ(loadText(withoutKey(settings, row.key)), kFileContent) << row.key << " missing";
        ++required;
    }
    EXPECT_EQ(required, expected().keys - 5);
    EXPECT_EQ(applet().writes(), std::vector<std::string>{});
    EXPECT_EQ(saved(), before);
    for (const std::string& key : notRead) {
        SCOPED_TRACE(key + " missing");
        ASSERT_NO_FATAL_FAILURE(startApplet());
        EXPECT_EQ(loadText(withoutKey(settings, key)), 0);
        EXPECT_EQ(applet().get(FG_WIDTH), 512);
    }
}

TEST_P(SingleAreaConfiguration, ARefusedFileValueLeavesTheValueInForce) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string before = saved();
    std::string text = replaceLine(before, "FG_WIDTH", "FG_WIDTH=70000;");  // above every design's cap
    text = replaceLine(text, "FG_TRIGGER_FRAMESPERSECOND", "FG_TRIGGER_FRAMESPERSECOND=-3;");
    text = replaceLine(text, "FG_CAMERASIMULATOR_SELECT_MODE", "FG_CAMERASIMULATOR_SELECT_MODE=7;");
    text = replaceLine(text, "FG_CAMERASIMULATOR_HEIGHT", "FG_CAMERASIMULATOR_HEIGHT=500;");  // through mode 7
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(applet().get(FG_WIDTH), 1024);
    EXPECT_NEAR(applet().getDouble(FG_TRIGGER_FRAMESPERSECOND), 8.0, 1e-9);
    EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_SELECT_MODE), 2);
    EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_HEIGHT), 1024);
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XLength"), 1024u);
    EXPECT_EQ(saved(), before);
}

// ---- start-up ----------------------------------------------------------------------------------

// Bit 0 of the flags skips the defaults: start-up writes only what it needs
// to stop the trigger generators, and the cache keeps the constructor's
// values. The other bits change nothing.
TEST_P(SingleAreaConfiguration, FlagsBit0LeavesEveryDefaultUnwritten) {
    const auto startupWrites = [this](int flags) {
        startApplet(flags);
        applet().markBeginning();
        return applet().writes();
    };
    const std::vector<std::string> withDefaults = startupWrites(0);
    const std::vector<std::string> without = startupWrites(1);
    ASSERT_FALSE(without.empty());
    ASSERT_GT(withDefaults.size(), without.size() + 70);
    EXPECT_EQ(std::vector<std::string>(withDefaults.begin(), withDefaults.begin() + without.size()), without);
    for (const std::string& write : without) {
        EXPECT_EQ(write.rfind("Device1_Process1_Trigger_TriggerCam0_", 0), 0u) << write;
    }
    EXPECT_EQ(applet().get(FG_WIDTH), 1024);
    EXPECT_EQ(applet().get(FG_TRIGGERSTATE), 2);
    EXPECT_EQ(startupWrites(3), without);
}

INSTANTIATE_TEST_SUITE_P(Designs, SingleAreaConfiguration, ::testing::ValuesIn(familyDesigns()),
                         designName);

// ---- sections of other members -----------------------------------------------------------------

// A section is read by the keys of the design that loads it: the Bayer
// design's section lacks FG_LUT_ENABLE, which the RGB design reads, and so
// changes nothing there until the line is added; the RGB design's section
// holds every key of the gray design, whose load passes over the rest.
TEST(SingleAreaSections, ABayerSectionLoadsIntoTheRgbDesignOnlyWithItsLutEnable) {
    exporttest::TempFolder folder;
    const auto saveOf = [&folder](const std::string& design, bool narrow) {
        StartedApplet applet(design);
        EXPECT_TRUE(applet.start(0));
        if (narrow) {
            EXPECT_EQ(applet.set(FG_WIDTH, 512), 0);
        }
        const std::string file = folder.path(design + ".zcf");
        EXPECT_EQ(applet.host().Fg_saveConfig(applet.record(), file.c_str()), 0);
        return readFile(file);
    };
    const std::string bayer = saveOf("Kavra11", true);
    const std::string rgb = saveOf("Kavra12", true);
    const std::string rgbHeader = saveOf("Kavra12", false);
    const std::string grayHeader = saveOf("Kavra14", false);

    const auto load = [&folder](StartedApplet& applet, const std::string& text) {
        const std::string file = folder.path("loaded.zcf");
        writeFile(file, text);
        return applet.host().Fg_loadConfig(applet.record(), file.c_str());
    };
    {  // one applet at a time: each starts on a fresh board
        StartedApplet applet("Kavra12");
        ASSERT_TRUE(applet.start(0));
        applet.mark();
        const std::string bayerSection = headerWithSection(rgbHeader, bayer);
        EXPECT_EQ(load(applet, bayerSection), kFileContent);
        EXPECT_EQ(applet.writes(), std::vector<std::string>{});
        EXPECT_EQ(applet.get(FG_WIDTH), 1024);
        EXPECT_EQ(load(applet, replaceLine(bayerSection, "FG_LUT_TYPE", "FG_LUT_ENABLE=1;\r\nFG_LUT_TYPE=3;")), 0);
        EXPECT_EQ(applet.get(FG_WIDTH), 512);
        EXPECT_EQ(applet.get(FG_LUT_ENABLE), 1);
    }
    StartedApplet gray("Kavra14");
    ASSERT_TRUE(gray.start(0));
    EXPECT_EQ(load(gray, headerWithSection(grayHeader, rgb)), 0);
    EXPECT_EQ(gray.get(FG_WIDTH), 512);
    // A file keeps its own design's name: another member's header is refused.
    EXPECT_EQ(load(gray, rgb), kFileContent);
}

}  // namespace
