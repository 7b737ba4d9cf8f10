// The configuration file (.zcf) of a two-camera area design from outside,
// through Fg_saveConfig and Fg_loadConfig on the simulated board: the two
// port sections of the save with the design's keys in order and the start-up
// values; a saved file with different settings on the two cameras loads back
// and saves again byte for byte; every key that the load reads is required
// in its own section, and a section that lacks one leaves its camera as it
// was; the board-wide output selects end as section B gives them; a value
// that its setter refuses leaves the value in force. Compiled once, run once per design
// of the family (familyDesign() names it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "dual_area_configuration_keys.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using namespace brix::test::zcf;
using namespace brix::wrapper::sdk;
using dualconfig::KeyRow;
using dualconfig::Load;
using exporttest::readFile;
using exporttest::writeFile;

constexpr int kCameras = 2;

struct DualDesign {
    const char* name;
    const char* pixelFormat;  // FG_PIXELFORMAT after start-up
    const char* format;       // FG_FORMAT after start-up
    const char* simulatorWidth;  // programmed: 1024 pixels rounded up to the simulator's pixels a clock
    std::size_t keys;         // keys per section
    std::size_t read;         // keys the load reads per section
};

constexpr DualDesign kDesigns[] = {
    {"Kavra06", "785", "2", "1032", 94, 89},
    {"Kavra07", "1025", "2", "1024", 95, 90},
    {"Kavra08", "257", "3", "1032", 92, 87},
};

const DualDesign& design() {
    return brix::test::expectationsFor(kDesigns, familyDesign());
}

// ---- file text ---------------------------------------------------------------------------------

// Port n's section of a save right after start-up with the start-up defaults:
// both cameras alike, the board's output selects in both.
std::vector<KeyLine> defaultSection() {
    std::vector<KeyLine> lines = {
        {"FG_TIMEOUT", "1000000"},
        {"FG_PIXELFORMAT", design().pixelFormat},
        {"FG_CXP_TRIGGER_PACKET_MODE", "0"},
        {"FG_DEBUGSOURCE", "0"},
        {"FG_DEBUGINENABLE", "0"},
        {"FG_DEBUGFILE", "''"},
        {"FG_DEBUGOUTENABLE", "0"},
        {"FG_VANTAGEPOINT", "0"},
        {"FG_SENSORWIDTH", "1024"},
        {"FG_SENSORHEIGHT", "1024"},
        {"FG_WIDTH", "1024"},
        {"FG_HEIGHT", "1024"},
        {"FG_XOFFSET", "0"},
        {"FG_YOFFSET", "0"},
        {"FG_FORMAT", design().format},
        {"FG_BITALIGNMENT", "1"},
        {"FG_CUSTOM_BIT_SHIFT_RIGHT", "0"},
        {"FG_CAMERASIMULATOR_ENABLE", "0"},
        {"FG_CAMERASIMULATOR_WIDTH", design().simulatorWidth},
        {"FG_CAMERASIMULATOR_LINE_GAP", "0"},  // 0 unless the select mode is 0
        {"FG_CAMERASIMULATOR_HEIGHT", "1024"},
        {"FG_CAMERASIMULATOR_FRAME_GAP", "0"},  // 0 in select mode 2
        {"FG_CAMERASIMULATOR_PATTERN", "3"},
        {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "0"},
        {"FG_CAMERASIMULATOR_ROLL", "1"},
        {"FG_CAMERASIMULATOR_SELECT_MODE", "2"},
        {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "@"},  // computed for the select mode: checked apart
        {"FG_CAMERASIMULATOR_LINERATE", "@"},
        {"FG_CAMERASIMULATOR_FRAMERATE", "10.0000256001"},  // the nearest the clock gives to 10
        {"FG_CAMERASIMULATOR_TRIGGER_MODE", "0"},
        {"FG_CAMERASIMULATOR_ACTIVE", "0"},  // 0 unless the select mode is 0
        {"FG_CAMERASIMULATOR_PASSIVE", "0"},
        {"FG_IMG_SELECT_PERIOD", "1"},
        {"FG_IMG_SELECT", "0"},
        {"FG_LUT_ENABLE", "0"},
        {"FG_LUT_TYPE", "3"},
        {"FG_LUT_CUSTOM_FILE", "''"},
        {"FG_PROCESSING_OFFSET", "0"},
        {"FG_PROCESSING_GAIN", "1"},
        {"FG_PROCESSING_GAMMA", "1"},
        {"FG_PROCESSING_INVERT", "0"},
        {"FG_SCALINGFACTOR_GREEN", "1"},
        {"FG_SCALINGFACTOR_RED", "1"},
        {"FG_SCALINGFACTOR_BLUE", "1"},
        {"FG_AREATRIGGERMODE", "1"},
        {"FG_TRIGGERSTATE", "2"},
        {"FG_TRIGGER_FRAMESPERSECOND", "8"},
        {"FG_TRIGGERIN_DEBOUNCE", "1.008"},  // read back from the register: whole periods of the clock
        {"FG_TRIGGERIN_SRC", "0"},
        {"FG_TRIGGERIN_POLARITY", "0"},
        {"FG_TRIGGERIN_DOWNSCALE", "1"},
        {"FG_TRIGGERIN_DOWNSCALE_PHASE", "0"},
        {"FG_TRIGGERIN_STATS_SOURCE", "0"},
        {"FG_TRIGGERIN_STATS_POLARITY", "0"},
        {"FG_TRIGGER_MULTIPLY_PULSES", "1"},
        {"FG_TRIGGERQUEUE_MODE", "0"},
        {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", "2047"},
        {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", "2"},
    };
    for (int k = 0; k < 4; ++k) {
        const std::string gen = "FG_TRIGGER_PULSEFORMGEN" + std::to_string(k);
        lines.push_back({gen + "_DOWNSCALE", "1"});
        lines.push_back({gen + "_DOWNSCALE_PHASE", "0"});
        lines.push_back({gen + "_DELAY", "0.008"});  // read back from the register: at least one tick
        lines.push_back({gen + "_WIDTH", "4"});
    }
    lines.push_back({"FG_TRIGGERCAMERA_OUT_SELECT", "0"});
    for (int k = 0; k < 8; ++k) lines.push_back({"FG_TRIGGERCAMERA_GPO" + std::to_string(k), "4"});
    // GPO 4 and 5: the camera's own inverted generators 0 and 1 (checked apart).
    const char* outputs[] = {"60", "61", "5", "5", "@", "@", "5", "5"};
    for (int k = 0; k < 8; ++k) lines.push_back({"FG_TRIGGEROUT_SELECT_GPO_" + std::to_string(k), outputs[k]});
    lines.push_back({"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "60"});
    lines.push_back({"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "64"});
    lines.push_back({"FG_TRIGGEROUT_STATS_SOURCE", "0"});
    lines.push_back({"FG_TRIGGER_OUTPUT_EVENT_SELECT", "0"});
    // In the design's order, only the design's keys.
    std::vector<KeyLine> ordered;
    for (const KeyRow& row : dualconfig::sectionKeys(design().name)) ordered.push_back({row.key, valueOf(lines, row.key)});
    return ordered;
}

// ---- the applet --------------------------------------------------------------------------------

class DualAreaConfiguration : public ConfigurationTest {
protected:
    DualAreaConfiguration() : ConfigurationTest(familyDesign()) {}
    int loadText(const std::string& text) {
        const std::string file = folder_.path("edited.zcf");
        writeFile(file, text);
        return load(file);
    }

    // Settings away from the start-up values that differ per camera; the
    // board's output selects set through both cameras.
    void applySettings() {
        StartedApplet& a = applet();
        for (std::uint32_t n = 0; n < kCameras; ++n) {
            SCOPED_TRACE("camera " + std::to_string(n));
            ASSERT_EQ(a.set(FG_TIMEOUT, 5000 + static_cast<std::int32_t>(n), n), 0);
            ASSERT_EQ(a.set(FG_WIDTH, 512 + 32 * n, n), 0);
            ASSERT_EQ(a.set(FG_XOFFSET, 16 * n, n), 0);
            ASSERT_EQ(a.set(FG_HEIGHT, 100 + n, n), 0);
            ASSERT_EQ(a.set(FG_YOFFSET, 2 * n, n), 0);
            ASSERT_EQ(a.set(FG_IMG_SELECT_PERIOD, 3 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_TRIGGER_FRAMESPERSECOND, 12.5 + n, n), 0);
            ASSERT_EQ(a.set(FG_TRIGGERIN_SRC, 1 + n, n), 0);
            ASSERT_EQ(a.set(FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, 2 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_TRIGGER_PULSEFORMGEN1_WIDTH, 2.4 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_TRIGGER_PULSEFORMGEN2_DELAY, 0.8 * (n + 1), n), 0);
            ASSERT_EQ(a.set(FG_TRIGGERCAMERA_GPO2, 5 - static_cast<std::int32_t>(n), n), 0);
            ASSERT_EQ(a.setText(FG_DEBUGFILE, "debug_" + std::to_string(n) + ".raw", n), 0);
            ASSERT_EQ(a.setDouble(FG_PROCESSING_GAIN, 1.5 + n, n), 0);
            ASSERT_EQ(a.set(FG_LUT_TYPE, 3, n), 0);
            ASSERT_EQ(a.set(FG_CAMERASIMULATOR_HEIGHT, 600 + n, n), 0);
        }
        ASSERT_EQ(a.set(FG_AREATRIGGERMODE, 2, 1), 0);  // ATM_EXTERNAL
        ASSERT_EQ(a.set(FG_TRIGGERSTATE, 0, 0), 0);     // TS_ACTIVE
        ASSERT_EQ(a.set(FG_CAMERASIMULATOR_SELECT_MODE, 1, 1), 0);  // by line rate
        ASSERT_EQ(a.setDouble(FG_CAMERASIMULATOR_LINERATE, 5000.0, 1), 0);
        ASSERT_EQ(a.set(FG_TRIGGEROUT_SELECT_GPO_2, 4, 1), 0);        // GND, through camera B
        ASSERT_EQ(a.set(FG_TRIGGEROUT_SELECT_FRONT_GPO_1, 5, 0), 0);  // VCC, through camera A
    }
};

// ---- save --------------------------------------------------------------------------------------

TEST_F(DualAreaConfiguration, SaveWritesTwoPortSectionsOfTheDesignsKeysWithTheStartupValues) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string text = saved();
    const std::vector<KeyLine> expected = defaultSection();
    ASSERT_EQ(expected.size(), design().keys);
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE("port " + std::string(1, static_cast<char>('A' + camera)));
        std::vector<KeyLine> lines = section(text, camera);
        ASSERT_EQ(lines.size(), design().keys);
        // The simulator's computed rates: a positive number, the same in both.
        for (KeyLine& line : lines) {
            // GPO 4 and 5 as the start-up defaults set them (NOT_PULSEGEN0 and
            // 1), or as the absolute codes of the camera that set them last
            // (CAM_B_NOT_PULSEGEN0 and 1): which of the two the board keeps
            // belongs to the output routing, not to the file.
            if (line.key == "FG_TRIGGEROUT_SELECT_GPO_4" || line.key == "FG_TRIGGEROUT_SELECT_GPO_5") {
                const bool four = line.key.back() == '4';
                EXPECT_TRUE(line.value == (four ? "6" : "7") || line.value == (four ? "64" : "65")) << line.value;
                EXPECT_EQ(line.value, valueOf(section(text, 0), line.key)) << line.key;
                line.value = "@";
            }
            if (line.key == "FG_CAMERASIMULATOR_PIXEL_FREQUENCY" || line.key == "FG_CAMERASIMULATOR_LINERATE") {
                EXPECT_GT(std::stod(line.value), 0.0) << line.key;
                EXPECT_EQ(line.value, valueOf(section(text, 0), line.key)) << line.key;
                line.value = "@";
            }
        }
        expectLines(lines, expected);
    }
    EXPECT_NE(text.find("\r\nFG_TRIGGER_FRAMESPERSECOND=8;\r\n"), std::string::npos);
    // The header, then an empty line before each section; nothing after B.
    const std::string::size_type a = text.find(sectionLine(0));
    const std::string::size_type b = text.find(sectionLine(1));
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(text.rfind("[Kamerasektion]\r\n", 0), 0u);
    EXPECT_EQ(text.substr(a - 3, 5), ";\r\n\r\n");
    EXPECT_EQ(text.substr(b - 3, 5), ";\r\n\r\n");
    EXPECT_EQ(text.find("[Port C]"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::string::size_type i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
        ASSERT_EQ(text[i - 1], '\r') << "bare LF at byte " << i;
    }
}

// A register that cannot be read at the save: the key is written with the
// camera's cached value (the debounce time as set, 1, not as the register's
// whole clock periods give it back), so the file is complete and loads back.
TEST_F(DualAreaConfiguration, AKeyWhoseRegisterCannotBeReadIsSavedWithItsCachedValue) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string before = saved();
    simboard_failRegister("Device1_Process2_Trigger_TriggerInput_Debounce8_Prescale_Period", SIM_OP_GET, -9917);
    const std::string file = folder_.path("unreadable.zcf");
    const int rc = save(file);
    simboard_clearFaults();
    EXPECT_EQ(rc, 0);
    const std::string text = readFile(file);
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE(camera);
        expectLines(section(text, camera), section(withValue(before, camera, "FG_TRIGGERIN_DEBOUNCE", "1"), camera));
    }
    ASSERT_NO_FATAL_FAILURE(startApplet());
    EXPECT_EQ(load(file), 0);
    EXPECT_EQ(saved(), before);
}

// ---- load --------------------------------------------------------------------------------------

TEST_F(DualAreaConfiguration, SaveLoadSaveGivesTheSameFileWithEachCamerasOwnValues) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string first = folder_.path("settings.zcf");
    ASSERT_EQ(save(first), 0);
    const std::string text = readFile(first);
    const std::vector<KeyLine> a = section(text, 0), b = section(text, 1);
    EXPECT_EQ(valueOf(a, "FG_WIDTH"), "512");
    EXPECT_EQ(valueOf(b, "FG_WIDTH"), "544");
    EXPECT_EQ(valueOf(a, "FG_TIMEOUT"), "5000");
    EXPECT_EQ(valueOf(b, "FG_TIMEOUT"), "5001");
    EXPECT_EQ(valueOf(a, "FG_TRIGGER_FRAMESPERSECOND"), "12.5");
    EXPECT_EQ(valueOf(b, "FG_TRIGGER_FRAMESPERSECOND"), "13.5");
    EXPECT_EQ(valueOf(b, "FG_TRIGGER_PULSEFORMGEN1_WIDTH"), "3.4");
    EXPECT_EQ(valueOf(a, "FG_DEBUGFILE"), "'debug_0.raw'");
    EXPECT_EQ(valueOf(b, "FG_AREATRIGGERMODE"), "2");
    EXPECT_EQ(valueOf(a, "FG_TRIGGERSTATE"), "0");
    EXPECT_EQ(valueOf(b, "FG_CAMERASIMULATOR_SELECT_MODE"), "1");
    EXPECT_EQ(valueOf(b, "FG_CAMERASIMULATOR_LINERATE"), "5000");
    for (const std::vector<KeyLine>* lines : {&a, &b}) {
        EXPECT_EQ(valueOf(*lines, "FG_TRIGGEROUT_SELECT_GPO_2"), "4");
        EXPECT_EQ(valueOf(*lines, "FG_TRIGGEROUT_SELECT_FRONT_GPO_1"), "5");
    }

    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NE(saved(), text);
    applet().clearJournal();
    ASSERT_EQ(load(first), 0);
    EXPECT_EQ(applet().lastError(), 0);
    EXPECT_EQ(saved(), text);
    EXPECT_EQ(applet().get(FG_WIDTH, 1), 544);
    EXPECT_NEAR(applet().getDouble(FG_TRIGGER_FRAMESPERSECOND, 1), 13.5, 1e-6);
    EXPECT_EQ(applet().get(FG_AREATRIGGERMODE, 0), 1);
    EXPECT_EQ(applet().get(FG_AREATRIGGERMODE, 1), 2);
    // The registers follow: each camera's width in its own process.
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XLength"), 512u);
    EXPECT_EQ(StartedApplet::peek("Device1_Process1_Buffer_0_XLength"), 544u);
}

TEST_F(DualAreaConfiguration, EveryKeyTheLoadReadsIsRequiredInItsOwnSection) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string text = saved();
    std::size_t required = 0;
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const KeyRow& row : dualconfig::sectionKeys(design().name)) {
            SCOPED_TRACE(row.key + " missing from port " + std::string(1, static_cast<char>('A' + camera)));
            // The other section still holds the key.
            const bool read = row.load != Load::NotRead;
            EXPECT_EQ(loadText(withValue(text, camera, row.key, nullptr)), read ? kFileContent : 0);
            required += read && camera == 1;
        }
    }
    EXPECT_EQ(required, design().read);
}

// Section B lacks a key: the load answers -5000 with camera A applied and
// camera B's values as they were in force, in its cache and on the board.
TEST_F(DualAreaConfiguration, AKeyMissingFromSectionBLeavesCameraBAsItWas) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string complete = saved();
    // Read in the first pass (the last key of the section), or only in the
    // second, after the setters of the keys before it have run.
    for (const char* key : {"FG_TRIGGER_OUTPUT_EVENT_SELECT", "FG_AREATRIGGERMODE"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(startApplet());
        const std::string before = saved();
        EXPECT_EQ(loadText(withValue(complete, 1, key, nullptr)), kFileContent);
        EXPECT_EQ(applet().lastError(), kFileContent);
        const std::string now = saved();
        expectLines(section(now, 0), section(complete, 0));
        EXPECT_EQ(StartedApplet::peek("Device1_Process0_Buffer_0_XLength"), 512u);
        EXPECT_NEAR(applet().getDouble(FG_TRIGGER_FRAMESPERSECOND, 0), 12.5, 1e-6);
        // Camera B: what ran of its second pass is in force; the keys after
        // the missing one (or all, when the first pass stopped) as before.
        const bool secondPass = std::string(key) == "FG_AREATRIGGERMODE";
        std::vector<KeyLine> expected = section(before, 1);
        bool reached = false;
        for (KeyLine& line : expected) {
            reached = reached || line.key == key;
            const bool board = line.key.rfind("FG_TRIGGEROUT_SELECT_", 0) == 0;
            if (board) line.value = valueOf(section(complete, 0), line.key);  // section A's, in force
            else if (secondPass && !reached) line.value = valueOf(section(complete, 1), line.key);
        }
        expectLines(section(now, 1), expected);
        EXPECT_EQ(applet().get(FG_WIDTH, 1), secondPass ? 544 : 1024);
        EXPECT_EQ(StartedApplet::peek("Device1_Process1_Buffer_0_XLength"), secondPass ? 544u : 1024u);
        EXPECT_NEAR(applet().getDouble(FG_TRIGGER_FRAMESPERSECOND, 1), 8.0, 1e-6);
        EXPECT_EQ(applet().get(FG_AREATRIGGERMODE, 1), 1);
    }
}

TEST_F(DualAreaConfiguration, TheBoardsOutputSelectsEndAsSectionBGivesThem) {
    // The registers of a select as camera A's setter writes them for B's value.
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string defaults = saved();
    const std::string out = "Device1_Process2_Trigger_TriggerOutput_SelectOutput_Select";
    ASSERT_EQ(applet().set(FG_TRIGGEROUT_SELECT_GPO_3, 4, 0), 0);        // GND
    ASSERT_EQ(applet().set(FG_TRIGGEROUT_SELECT_GPO_6, 61, 0), 0);       // CAM_A_NOT_PULSEGEN1
    const std::uint64_t gpo3 = StartedApplet::peek(out + "3_Select_Select_Value");
    const std::uint64_t gpo6 = StartedApplet::peek(out + "6_Select_Select_Value");
    const std::uint64_t gpo6Invert = StartedApplet::peek(out + "6_Polarity_Invert");

    std::string text = withValue(defaults, 0, "FG_TRIGGEROUT_SELECT_GPO_3", "5");
    text = withValue(text, 1, "FG_TRIGGEROUT_SELECT_GPO_3", "4");
    text = withValue(text, 0, "FG_TRIGGEROUT_SELECT_GPO_6", "4");
    text = withValue(text, 1, "FG_TRIGGEROUT_SELECT_GPO_6", "61");
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_EQ(loadText(text), 0);
    for (std::uint32_t camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(applet().get(FG_TRIGGEROUT_SELECT_GPO_3, camera), 4);
        EXPECT_EQ(applet().get(FG_TRIGGEROUT_SELECT_GPO_6, camera), 61);
    }
    EXPECT_EQ(StartedApplet::peek(out + "3_Select_Select_Value"), gpo3);
    EXPECT_EQ(StartedApplet::peek(out + "6_Select_Select_Value"), gpo6);
    EXPECT_EQ(StartedApplet::peek(out + "6_Polarity_Invert"), gpo6Invert);
    const std::string now = saved();
    for (int camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(valueOf(section(now, camera), "FG_TRIGGEROUT_SELECT_GPO_3"), "4");
        EXPECT_EQ(valueOf(section(now, camera), "FG_TRIGGEROUT_SELECT_GPO_6"), "61");
    }
}

TEST_F(DualAreaConfiguration, ARefusedValueLeavesTheValueInForce) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string before = saved();
    std::string text = withValue(before, 0, "FG_WIDTH", "abc");                    // read as 0: below the minimum
    text = withValue(text, 1, "FG_WIDTH", "1021");                                 // not a multiple of the step
    text = withValue(text, 1, "FG_TRIGGER_FRAMESPERSECOND", "-3");                 // no rate
    text = withValue(text, 1, "FG_CAMERASIMULATOR_SELECT_MODE", "7");              // no mode: the height it
    text = withValue(text, 1, "FG_CAMERASIMULATOR_HEIGHT", "500");                 // would bring stays out
    text = withValue(text, 0, "FG_LUT_TYPE", "0");                                 // a LUT file that does not open
    text = withValue(text, 0, "FG_LUT_CUSTOM_FILE", ("'" + folder_.path("none.lut") + "'").c_str());
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(applet().get(FG_WIDTH, 0), 1024);
    EXPECT_EQ(applet().get(FG_WIDTH, 1), 1024);
    EXPECT_NEAR(applet().getDouble(FG_TRIGGER_FRAMESPERSECOND, 1), 8.0, 1e-6);
    EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_HEIGHT, 1), 1024);
    EXPECT_EQ(applet().get(FG_LUT_TYPE, 0), 3);
    EXPECT_EQ(applet().getText(FG_LUT_CUSTOM_FILE, 0), "");
}

// Lines the load does not read change nothing, whatever they hold: the
// records of the moment, and keys of the family's other designs.
TEST_F(DualAreaConfiguration, LinesTheLoadDoesNotReadChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    std::string text = saved();
    const std::vector<KeyRow> keys = dualconfig::sectionKeys(design().name);
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const KeyRow& row : keys) {
            if (row.load == Load::NotRead) text = withValue(text, camera, row.key, "'not a number'");
        }
        const std::string::size_type start = text.find(sectionLine(camera));
        const std::string::size_type type = text.find("\r\nFG_LUT_TYPE=", start);
        // The keys a design without a LUT enable or without gains lacks (the
        // Bayer design the one, the gray design the other).
        const areaconfig::SectionShape shape = dualconfig::sectionShape(design().name);
        if (!shape.lutEnable) text.insert(type + 2, "FG_LUT_ENABLE=1;\r\n");
        if (shape.gains == dualconfig::Gains::None) text.insert(type + 2, "FG_SCALINGFACTOR_RED=0.5;\r\n");
    }
    const std::string before = saved();
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(saved(), before);
}

}  // namespace
