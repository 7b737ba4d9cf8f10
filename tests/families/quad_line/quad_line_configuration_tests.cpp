// The configuration file (.zcf) of a four-camera line design from outside,
// through Fg_saveConfig and Fg_loadConfig on the simulated board: the four
// port sections of the save with their keys in order and their defaults; a
// saved file loads back and saves again byte for byte; every key that the
// load reads is required in its own section (never taken from another);
// the board-wide keys end as the last section gives them; a value that its
// setter refuses leaves the value in force. Compiled once, run once per design of the
// family (familyDesign() names it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "error_codes.h"
#include "family_design.h"
#include "file_support.h"
#include "line_configuration_keys.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using namespace brix::test::zcf;
using namespace brix::wrapper::sdk;
using exporttest::readFile;
using exporttest::writeFile;

constexpr int kCameras = 4;

struct LineDesign {
    const char* name;
    const char* version;
    bool rgb;               // white-balance gains
    const char* pixelFormat;
    const char* format;
};

constexpr LineDesign kDesigns[] = {
    {"Kavra04", "2.6", true, "1025", "2"},
    {"Kavra05", "2.5", false, "257", "3"},
};

const LineDesign& design() {
    return brix::test::expectationsFor(kDesigns, familyDesign());
}

// ---- the port section after start-up ------------------------------------------------------------

// Keys of the board's selectors: every section carries the board's value.
bool boardWide(const std::string& key) {
    return key.rfind("FG_TRIGGEROUT_", 0) == 0 || key == "FG_DIGIO_OUTPUT" ||
           (key.rfind("FG_SIGNAL_ANALYZER_", 0) == 0 &&
            (key.find("_SOURCE") != std::string::npos || key.find("_POLARITY") != std::string::npos)) ||
           key.rfind("FG_CUSTOM_SIGNAL_EVENT_", 0) == 0;
}

// Port n's section of a save right after start-up with the start-up defaults.
std::vector<KeyLine> defaultSection(int camera) {
    return lineDefaultSection({design().pixelFormat, design().format, design().rgb, true,
                               2000 + 10 * camera,  // the camera's own ExSync
                               "1024", "1000", "10240.0262145", "10.0000256001"});
}

// ---- file text ---------------------------------------------------------------------------------------

std::string header() { return fileHeader(design().name, design().version); }

std::string sectionText(const std::vector<KeyLine>& lines, int camera) {
    std::string text = sectionLine(camera);
    for (const KeyLine& line : lines) text += line.key + "=" + line.value + ";\r\n";
    return text;
}

// ---- the applet --------------------------------------------------------------------------------------

class QuadLineConfiguration : public ConfigurationTest {
protected:
    QuadLineConfiguration() : ConfigurationTest(familyDesign()) {}
    // Settings away from the defaults that differ per camera, through the
    // line features; the board's selectors set through other cameras.
    void applySettings() {
        StartedApplet& a = applet();
        for (std::uint32_t n = 0; n < kCameras; ++n) {
            SCOPED_TRACE("camera " + std::to_string(n));
            ASSERT_EQ(a.set(FG_WIDTH, 512 + 8 * n, n), 0);
            ASSERT_EQ(a.set(FG_XOFFSET, 16 * n, n), 0);
            ASSERT_EQ(a.set(FG_HEIGHT, 100 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_LINEPERIODE, 100.0 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_LINEEXPOSURE, 50.0 + n, n), 0);
            ASSERT_EQ(a.setDouble(FG_LINETRIGGERDEBOUNCING, 0.024 * (n + 1), n), 0);
            ASSERT_EQ(a.set(FG_TRIGGERCAMERA_SOURCE, 2001 + 10 * n, n), 0);  // the camera's ExSync2
            ASSERT_EQ(a.set(FG_LINE_DOWNSCALE, 2 + n, n), 0);
            ASSERT_EQ(a.setText(FG_DEBUGFILE, "debug_" + std::to_string(n) + ".raw", n), 0);
        }
        ASSERT_EQ(a.set(FG_LINETRIGGERMODE, 2, 1), 0);  // ASYNC_TRIGGER
        ASSERT_EQ(a.set(FG_SHAFTENCODERMODE, 2, 1), 0);
        ASSERT_EQ(a.set(FG_SHAFTENCODERON, 1, 1), 0);
        ASSERT_EQ(a.set(FG_IMGTRIGGER_ASYNC_HEIGHT, 500, 2), 0);
        ASSERT_EQ(a.set(FG_IMGTRIGGERMODE, 8, 2), 0);  // ASYNC_TRIGGER_MULTIFRAME
        ASSERT_EQ(a.set(FG_FLASHON, 0, 3), 0);
        ASSERT_EQ(a.set(FG_TRIGGEROUT_GPO_0_SOURCE, 1091, 1), 0);
        ASSERT_EQ(a.set(FG_TRIGGEROUT_GPO_0_POLARITY, 0, 2), 0);
        ASSERT_EQ(a.set(FG_SIGNAL_ANALYZER_0_SOURCE, 2121, 3), 0);
        ASSERT_EQ(a.set(FG_DIGIO_OUTPUT, 1, 0), 0);  // GPO 7 at GND
    }
};

// ---- save ----------------------------------------------------------------------------------------------

TEST_F(QuadLineConfiguration, SaveWritesFourPortSectionsOfTheDesignsKeysWithTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string text = saved();
    std::string expected = header();
    for (int camera = 0; camera < kCameras; ++camera) expected += sectionText(defaultSection(camera), camera);
    EXPECT_EQ(text, expected);
    for (int camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(section(text, camera), defaultSection(camera)) << "port " << static_cast<char>('A' + camera);
        EXPECT_EQ(section(text, camera).size(), design().rgb ? 114u : 111u);
    }
    for (std::string::size_type i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
        ASSERT_EQ(text[i - 1], '\r') << "bare LF at byte " << i;
    }
}

TEST_F(QuadLineConfiguration, SaveWritesTheBoardsStateInEverySection) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const struct {
        std::uint64_t raw;
        const char* written;
    } differences[] = {{0x1FFFFFFFFull, "-1"}, {0x100000000ull, "-4294967296"}, {0xFFFFFFFFull, "4294967295"}};
    ASSERT_EQ(applet().set(FG_TRIGGEROUT_GPO_3_SOURCE, 2000, 2), 0);  // a signal the output bits cannot show
    ASSERT_EQ(applet().set(FG_TRIGGEROUT_GPO_5_SOURCE, 1011, 3), 0);
    StartedApplet::presetInt("Device1_Process4_Trigger_Inputs_InputStatus_Status", 0x905);
    for (const auto& d : differences) {
        StartedApplet::presetInt("Device1_Process4_Trigger_Analyzer_Difference_Status", d.raw);
        const std::string text = saved();
        for (int camera = 0; camera < kCameras; ++camera) {
            SCOPED_TRACE("port " + std::string(1, static_cast<char>('A' + camera)));
            const std::vector<KeyLine> lines = section(text, camera);
            EXPECT_EQ(valueOf(lines, "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"), d.written);
            EXPECT_EQ(valueOf(lines, "FG_DIGIO_OUTPUT"), "-1");
            EXPECT_EQ(valueOf(lines, "FG_TRIGGEROUT_GPO_3_SOURCE"), "2000");
            EXPECT_EQ(valueOf(lines, "FG_TRIGGEROUT_GPO_5_SOURCE"), "1011");
            EXPECT_EQ(valueOf(lines, "FG_DIGIO_INPUT"), "2309");
        }
    }
}

// A register that cannot be read at the save: a key with a cached value is
// written with it, so the file still loads back; a read-only key without one
// (the input levels, which the load never reads) is left out and the save
// answers 0, the file loading back all the same.
TEST_F(QuadLineConfiguration, AKeyThatCannotBeReadIsSavedWithItsCachedValue) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    simboard_failRegister("Device1_Process1_Trigger_Trigger_EncoderCompensationCount", SIM_OP_GET, -9917);
    const std::string file = folder_.path("cached.zcf");
    EXPECT_EQ(save(file), 0);
    simboard_clearFaults();
    const std::string text = readFile(file);
    for (int camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(section(text, camera), defaultSection(camera)) << "port " << static_cast<char>('A' + camera);
    }
    EXPECT_EQ(load(file), 0);
}

TEST_F(QuadLineConfiguration, AReadOutThatCannotBeReadIsLeftOutAndTheSaveAnswers0) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    simboard_failRegister("Device1_Process4_Trigger_Inputs_InputStatus_Status", SIM_OP_GET, -9917);
    const std::string file = folder_.path("partial.zcf");
    EXPECT_EQ(save(file), 0);
    EXPECT_EQ(applet().lastError(), 0);
    simboard_clearFaults();
    const std::string text = readFile(file);
    for (int camera = 0; camera < kCameras; ++camera) {
        std::vector<KeyLine> expected = defaultSection(camera);
        std::erase_if(expected, [](const KeyLine& l) { return l.key == "FG_DIGIO_INPUT"; });
        EXPECT_EQ(section(text, camera), expected) << "port " << static_cast<char>('A' + camera);
    }
    // The load never reads the input levels: such a file still loads.
    EXPECT_EQ(load(file), 0);
    EXPECT_EQ(save(file), 0);
}

// ---- load ----------------------------------------------------------------------------------------------

TEST_F(QuadLineConfiguration, SaveLoadSaveGivesTheSameFile) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string first = folder_.path("settings.zcf");
    ASSERT_EQ(save(first), 0);
    const std::string text = readFile(first);
    // Each camera's own values in its own section; the board's in every one.
    for (int camera = 0; camera < kCameras; ++camera) {
        const std::vector<KeyLine> lines = section(text, camera);
        EXPECT_EQ(valueOf(lines, "FG_WIDTH"), std::to_string(512 + 8 * camera));
        EXPECT_EQ(valueOf(lines, "FG_LINEPERIODE"), std::to_string(100 + camera));
        EXPECT_EQ(valueOf(lines, "FG_TRIGGERCAMERA_SOURCE"), std::to_string(2001 + 10 * camera));
        EXPECT_EQ(valueOf(lines, "FG_TRIGGEROUT_GPO_0_SOURCE"), "1091");
        EXPECT_EQ(valueOf(lines, "FG_DIGIO_OUTPUT"), "1");
        EXPECT_EQ(valueOf(lines, "FG_DEBUGFILE"), "'debug_" + std::to_string(camera) + ".raw'");
    }
    EXPECT_EQ(valueOf(section(text, 1), "FG_SHAFTENCODERON"), "1");
    EXPECT_EQ(valueOf(section(text, 2), "FG_IMGTRIGGERMODE"), "8");

    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NE(saved(), text);
    ASSERT_EQ(load(first), 0);
    EXPECT_EQ(applet().lastError(), 0);
    const std::string again = saved();
    EXPECT_EQ(again, text);
    for (int camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(section(again, camera), section(text, camera)) << "port " << static_cast<char>('A' + camera);
    }
    // The registers follow: camera 2's trigger, the board's GPO 0 and GPO 7.
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_CamTrigger2_SelectTrigger_SelectSignal_Select"),
              12u);
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select0_SelectSignal_Select"), 30u);
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_SelectGPO_Select7_Polarity_Invert"), 0u);
}

// The parameters whose line features come last: the file keeps their values
// as well once their setters take them.
TEST_F(QuadLineConfiguration, SaveLoadSaveKeepsTheImageSelectorTimeoutPacketModeAndGains) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    struct Setting {
        std::int32_t id;
        const char* name;
        double value;  // camera n sets value + step * n
        double step;
        bool real;
    };
    std::vector<Setting> settings = {
        {FG_TIMEOUT, "FG_TIMEOUT", 5000, 1, false},
        {FG_CXP_TRIGGER_PACKET_MODE, "FG_CXP_TRIGGER_PACKET_MODE", 1, 0, false},
        {FG_IMG_SELECT_PERIOD, "FG_IMG_SELECT_PERIOD", 4, 1, false},
        {FG_IMG_SELECT, "FG_IMG_SELECT", 1, 1, false},
    };
    if (design().rgb) {
        settings.push_back({FG_SCALINGFACTOR_RED, "FG_SCALINGFACTOR_RED", 1.5, 0.25, true});
        settings.push_back({FG_SCALINGFACTOR_BLUE, "FG_SCALINGFACTOR_BLUE", 0.5, 0.25, true});
        settings.push_back({FG_SCALINGFACTOR_GREEN, "FG_SCALINGFACTOR_GREEN", 2.0, 0.25, true});
    }
    for (const Setting& s : settings) {
        for (std::uint32_t n = 0; n < kCameras; ++n) {
            const double value = s.value + s.step * n;
            const int rc = s.real ? applet().setDouble(s.id, value, n)
                                  : applet().set(s.id, static_cast<std::int32_t>(value), n);
            ASSERT_EQ(rc, 0) << s.name << " camera " << n;
        }
    }
    const std::string file = folder_.path("features.zcf");
    ASSERT_EQ(save(file), 0);
    const std::string text = readFile(file);
    EXPECT_EQ(valueOf(section(text, 3), "FG_TIMEOUT"), "5003");
    EXPECT_EQ(valueOf(section(text, 2), "FG_IMG_SELECT"), "3");

    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(saved(), text);
}

// The period must stay greater than the select. From 8 / 5 to the file's
// 2 / 1, period first in the section: the period's setter takes 2 only
// because the first pass already put the file's select (1) into the cache;
// set one by one in the file's order the period would be refused against
// the select in force (5) and the board would end at 8 / 1.
TEST_F(QuadLineConfiguration, TheSettersSeeTheSectionsLaterValuesInTheCache) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string prefix = "Device1_Process1_ImageSelector_FG_IMG_SELECT_";
    ASSERT_EQ(applet().set(FG_IMG_SELECT_PERIOD, 8, 1), 0);
    ASSERT_EQ(applet().set(FG_IMG_SELECT, 5, 1), 0);
    const std::string before = saved();
    std::string text = withValue(before, 1, "FG_IMG_SELECT_PERIOD", "2");
    text = withValue(text, 1, "FG_IMG_SELECT", "1");
    const std::string port = text.substr(text.find(sectionLine(1)));
    ASSERT_LT(port.find("\r\nFG_IMG_SELECT_PERIOD="), port.find("\r\nFG_IMG_SELECT="));
    const std::string file = folder_.path("image_select.zcf");
    writeFile(file, text);

    // One by one in the file's order: the period is refused.
    EXPECT_NE(applet().set(FG_IMG_SELECT_PERIOD, 2, 1), 0);
    EXPECT_EQ(applet().get(FG_IMG_SELECT_PERIOD, 1), 8);

    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(applet().lastError(), 0);
    EXPECT_EQ(applet().get(FG_IMG_SELECT_PERIOD, 1), 2);
    EXPECT_EQ(applet().get(FG_IMG_SELECT, 1), 1);
    EXPECT_EQ(StartedApplet::peek(prefix + "PERIOD_Divisor"), 2u);
    EXPECT_EQ(StartedApplet::peek(prefix + "PHASE_Number"), 1u);
    const std::string now = saved();
    for (int camera = 0; camera < kCameras; ++camera) {
        EXPECT_EQ(section(now, camera), section(text, camera)) << "port " << static_cast<char>('A' + camera);
    }
    // The other cameras keep theirs.
    EXPECT_EQ(applet().get(FG_IMG_SELECT_PERIOD, 0), 1);
    EXPECT_EQ(StartedApplet::peek("Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"), 1u);
}

TEST_F(QuadLineConfiguration, EveryKeyTheLoadReadsIsRequiredInItsOwnSection) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string file = folder_.path("defaults.zcf");
    ASSERT_EQ(save(file), 0);
    const std::string text = readFile(file);
    int required = 0;
    for (int camera : {0, 3}) {
        for (const KeyLine& line : defaultSection(camera)) {
            SCOPED_TRACE(line.key + " missing from port " + std::string(1, static_cast<char>('A' + camera)));
            // Sections B to D (or A to C) still hold the key.
            writeFile(file, withValue(text, camera, line.key, nullptr));
            const bool read = kWrittenNotRead.count(line.key) == 0;
            EXPECT_EQ(load(file), read ? kFileContent : 0);
            required += read && camera == 0;
        }
    }
    EXPECT_EQ(required, design().rgb ? 99 : 96);
}

TEST_F(QuadLineConfiguration, ASectionWithoutTheLinePeriodStopsTheLoadThere) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_NO_FATAL_FAILURE(applySettings());
    const std::string complete = saved();
    const std::string file = folder_.path("no_period_c.zcf");
    writeFile(file, withValue(complete, 2, "FG_LINEPERIODE", nullptr));  // port D keeps its line

    ASSERT_NO_FATAL_FAILURE(startApplet());
    EXPECT_EQ(load(file), kFileContent);
    EXPECT_EQ(applet().lastError(), kFileContent);
    const std::string now = saved();
    // Ports A and B applied; C and D as before the load, but for the board's
    // selectors, which port B set.
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE("port " + std::string(1, static_cast<char>('A' + camera)));
        if (camera < 2) {
            EXPECT_EQ(section(now, camera), section(complete, camera));
            continue;
        }
        std::vector<KeyLine> expected = defaultSection(camera);
        for (KeyLine& line : expected) {
            if (boardWide(line.key)) line.value = valueOf(section(complete, camera), line.key);
        }
        EXPECT_EQ(section(now, camera), expected);
    }
    EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_CamTrigger2_SelectTrigger_SelectSignal_Select"),
              11u);  // camera 2's own ExSync, as start-up set it
}

TEST_F(QuadLineConfiguration, TheBoardEndsAsTheLastSectionGivesIt) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string defaults = saved();
    const std::string gpo = "Device1_Process4_Trigger_OutputMapping_SelectGPO_Select";
    const struct {
        const char* digio;  // port D's FG_DIGIO_OUTPUT
        std::uint64_t gpo3Select, gpo3Invert, gpo7Select, gpo7Invert;
        std::int32_t gpo3, gpo7;
    } cases[] = {
        {"3", 0, 1, 0, 1, 5, 5},    // both at VCC, whatever port D's own rows give
        {"2", 0, 0, 0, 1, 4, 5},    // GPO 3 at GND, GPO 7 at VCC
        {"-1", 1, 0, 6, 0, 2000, 2010},  // the rows' sources
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("FG_DIGIO_OUTPUT=") + c.digio);
        std::string text = withValue(defaults, 0, "FG_TRIGGEROUT_GPO_0_SOURCE", "1001");
        text = withValue(text, 3, "FG_TRIGGEROUT_GPO_0_SOURCE", "2031");
        text = withValue(text, 3, "FG_TRIGGEROUT_GPO_3_SOURCE", "2000");
        text = withValue(text, 3, "FG_TRIGGEROUT_GPO_7_SOURCE", "2010");
        text = withValue(text, 3, "FG_DIGIO_OUTPUT", c.digio);
        const std::string file = folder_.path("board.zcf");
        writeFile(file, text);
        ASSERT_NO_FATAL_FAILURE(startApplet());
        ASSERT_EQ(load(file), 0);
        EXPECT_EQ(StartedApplet::peek(gpo + "0_SelectSignal_Select"), 17u);  // port D: camera 3 ExSync2
        EXPECT_EQ(StartedApplet::peek(gpo + "3_SelectSignal_Select"), c.gpo3Select);
        EXPECT_EQ(StartedApplet::peek(gpo + "3_Polarity_Invert"), c.gpo3Invert);
        EXPECT_EQ(StartedApplet::peek(gpo + "7_SelectSignal_Select"), c.gpo7Select);
        EXPECT_EQ(StartedApplet::peek(gpo + "7_Polarity_Invert"), c.gpo7Invert);
        for (std::uint32_t camera = 0; camera < kCameras; ++camera) {
            EXPECT_EQ(applet().get(FG_TRIGGEROUT_GPO_0_SOURCE, camera), 2031);
            EXPECT_EQ(applet().get(FG_TRIGGEROUT_GPO_3_SOURCE, camera), c.gpo3);
            EXPECT_EQ(applet().get(FG_TRIGGEROUT_GPO_7_SOURCE, camera), c.gpo7);
        }
    }
}

TEST_F(QuadLineConfiguration, EverySectionsAnalyzerClearClearsTheAnalyzersOnce) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    const std::string file = folder_.path("clear.zcf");
    ASSERT_EQ(save(file), 0);
    applet().mark();
    ASSERT_EQ(load(file), 0);
    std::vector<std::string> clears;
    for (const std::string& write : applet().writes()) {
        if (write.rfind("Device1_Process4_Trigger_Analyzer_Clear_Value", 0) == 0) clears.push_back(write);
    }
    std::vector<std::string> expected;
    for (int camera = 0; camera < kCameras; ++camera) {
        for (int value : {1, 0}) {
            expected.push_back("Device1_Process4_Trigger_Analyzer_Clear_Value[" + std::to_string(camera) +
                               "]=" + std::to_string(value));
        }
    }
    EXPECT_EQ(clears, expected);
}

TEST_F(QuadLineConfiguration, ARefusedValueLeavesTheValueInForce) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    ASSERT_EQ(applet().setDouble(FG_LINEPERIODE, 150.0, 1), 0);
    const std::string before = saved();
    std::string text = withValue(before, 0, "FG_WIDTH", "abc");            // read as 0: below the minimum
    text = withValue(text, 1, "FG_LINEPERIODE", "5000");                   // above 2097.144 us
    text = withValue(text, 1, "FG_LINEEXPOSURE", "120");                   // within the period in force
    text = withValue(text, 2, "FG_TRIGGERCAMERA_SOURCE", "2100");          // a transfer event is no output source
    text = withValue(text, 2, "FG_CAMERASIMULATOR_SELECT_MODE", "7");      // no mode: the height it would bring
    text = withValue(text, 2, "FG_CAMERASIMULATOR_HEIGHT", "500");         // into force stays out of the cache
    text = withValue(text, 3, "FG_LUT_TYPE", "0");                         // a LUT file that does not open
    text = withValue(text, 3, "FG_LUT_CUSTOM_FILE", ("'" + folder_.path("none.lut") + "'").c_str());
    text = withValue(text, 3, "FG_TRIGGEROUT_GPO_1_POLARITY", "7");        // no polarity; port C's stays
    const std::string file = folder_.path("refused.zcf");
    writeFile(file, text);
    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(saved(), withValue(before, 1, "FG_LINEEXPOSURE", "120"));
    EXPECT_EQ(applet().get(FG_WIDTH, 0), 1024);
    EXPECT_EQ(applet().getDouble(FG_LINEPERIODE, 1), 150.0);
    EXPECT_EQ(applet().get(FG_TRIGGERCAMERA_SOURCE, 2), 2020);
    EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_SELECT_MODE, 2), 1);
    EXPECT_EQ(applet().get(FG_LUT_TYPE, 3), 3);
    EXPECT_EQ(applet().getText(FG_LUT_CUSTOM_FILE, 3), "");
}

TEST_F(QuadLineConfiguration, LinesOfKeysTheDesignHasNotAreNeverRead) {
    ASSERT_NO_FATAL_FAILURE(startApplet());
    std::string text = saved();
    // The gray design has no white-balance gains: their lines change nothing.
    // Both designs: the unread lines may hold anything.
    for (int camera = 0; camera < kCameras; ++camera) {
        const std::string at = "\r\nFG_LUT_ENABLE=";
        const std::string::size_type start = text.find(sectionLine(camera));
        const std::string::size_type lut = text.find(at, start);
        if (!design().rgb) text.insert(lut + 2, "FG_SCALINGFACTOR_RED=x;\r\nFG_SCALINGFACTOR_BLUE=;\r\n");
        text = withValue(text, camera, "FG_DIGIO_INPUT", "'not a number'");
        text = withValue(text, camera, "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", nullptr);
        text = withValue(text, camera, "FG_DEBUGSOURCE", "99");
    }
    const std::string file = folder_.path("extra.zcf");
    writeFile(file, text);
    const std::string before = saved();
    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(saved(), before);
}

}  // namespace
