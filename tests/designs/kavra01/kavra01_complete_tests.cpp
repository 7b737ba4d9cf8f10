// Kavra01 complete, driven from outside through the exports on the simulated
// board: the board state that the start-up defaults leave on all four cameras
// and the order of their writes; the configuration file that Fg_saveConfig
// writes (header, four port sections of 95 keys, CR LF); a saved file loads
// back and reproduces every parameter; a file without its last section; a
// value that its setter refuses; a key that cannot be saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "designs/area/kavra01/design_traits.h"
#include "camera/parameter_handlers.h"
#include "tests/families/quad_area/quad_area_complete_tables.h"
#include "file_support.h"
#include "journal.h"
#include "named_parameters.h"
#include "simboard.h"
#include "started_applet.h"
#include "tests/families/quad_area/quad_area_startup_defaults.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using namespace quadareatest;
using exporttest::readFile;
using exporttest::writeFile;

constexpr int kCameras = 4;

// ---- the applet --------------------------------------------------------------------------------------

class Kavra01Complete : public ::testing::Test {
protected:
    // A fresh applet on a fresh board.
    void startApplet(int flags) {
        applet_.reset();
        applet_ = std::make_unique<InstalledApplet>("Kavra01");
        int error = 0;
        ASSERT_TRUE(host().start(kBoard, flags, &error)) << error;
        fg_ = host().record();
        parameters_.attach(host(), fg_);
    }
    AppletHost& host() { return applet_->host(); }

    int set(const std::string& name, double value, int camera) { return parameters_.set(name, value, camera); }
    // "KEY=value" as the getter answers, or "KEY error <code>".
    std::string get(const std::string& name, int camera) { return parameters_.get(name, camera); }
    // Every saved key's value on one camera.
    std::vector<std::string> snapshot(int camera) { return parameters_.snapshot(kDefaultSection, camera); }
    void applySettings() { parameters_.apply(kSettings, kCameras); }

    std::unique_ptr<InstalledApplet> applet_;
    Fg_Struct* fg_ = nullptr;
    NamedParameters parameters_{brix::wrapper::kavra01::parameterRoutes().routes()};
    exporttest::TempFolder folder_;
};

// ---- start-up defaults ---------------------------------------------------------------------------------

TEST_F(Kavra01Complete, StartupLeavesEveryCameraAsTheDefaultsDescribe) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        for (const RegisterValue& r : kCameraRegisters) {
            expectRegister(r, forCamera(r.name, camera));
        }
        // the lookup tables: the processing curve of gain 1, gamma 1, offset 0, in all six memories
        {
            for (const char* colour : {"R", "G", "B"}) {
                for (int k = 0; k < 2; ++k) {
                    const std::string name = "Device1_Process" + std::to_string(camera) + "_LookupTable_" + colour +
                                             "_" + std::to_string(k) + "_LUTcontent";
                    SCOPED_TRACE(name);
                    EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str()));
                    std::vector<std::uint64_t> entries(4096, ~0ull);
                    ASSERT_EQ(simboard_peekMemory(kBoard, name.c_str(), 0, 4096, entries.data()), 0);
                    for (std::uint64_t i = 0; i < 4096; ++i) {
                        ASSERT_EQ(entries[i], (i * 16383 * 2 + 4095) / (2 * 4095)) << "entry " << i;
                    }
                    EXPECT_EQ(entries[2047], 8189u);
                    EXPECT_EQ(entries[2048], 8194u);
                }
            }
        }
        // the inner handle's image timeout, with the camera's DMA index
        {
            bool forwarded = false;
            for (const JournalEntry& e : readJournal()) {
                if (e.source == SIM_SOURCE_INNER && e.operation == SIM_OP_SET && e.id == 600 &&
                    e.index == static_cast<std::uint32_t>(camera) && e.value == "1000000" && e.result == 0)
                    forwarded = true;
            }
            EXPECT_TRUE(forwarded) << "FG_TIMEOUT 1000000 not set on the inner handle";
        }
        // no debug file on debug point 0
        {
            const std::string name = forCamera("Device1_Process{n}_DebugCameraIn_DebugFile", camera);
            EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str())) << name;
            char text[64] = "x";
            EXPECT_EQ(simboard_peekText(kBoard, name.c_str(), text, sizeof text), 0);
            EXPECT_STREQ(text, "");
        }
    }
    for (const RegisterValue& r : kFixedRegisters) {
        expectRegister(r, r.name);
    }
}

TEST_F(Kavra01Complete, StartupWritesCameraAfterCameraInTheOrderOfTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));

    // The writes of the start-up, as "name[index]" (the inner handle's FG_TIMEOUT as "inner:600[index]").
    std::vector<std::string> writes;
    for (const JournalEntry& e : readJournal()) {
        if (e.operation != SIM_OP_SET || (e.source != SIM_SOURCE_INNER && e.source != SIM_SOURCE_BRIXHW)) continue;
        writes.push_back((e.id == 600 ? std::string("inner:600") : e.name) + "[" + std::to_string(e.index) + "]");
    }
    // Each row's marker, camera 0's 79 rows first, must come in this order.
    std::size_t at = 0;
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const auto& row : quadareatest::kStartupDefaults) {
            if (row.marker[0] == '\0') continue;
            const std::string expected = forCamera(row.marker, camera) + "[" + std::to_string(camera) + "]";
            while (at < writes.size() && writes[at] != expected) ++at;
            ASSERT_LT(at, writes.size()) << expected << " (" << row.parameter << ", camera " << camera
                                         << ") missing or out of order";
            ++at;
        }
    }
}

TEST_F(Kavra01Complete, StartupWithFlagBitZeroWritesNoDefault) {
    ASSERT_NO_FATAL_FAILURE(startApplet(1));
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const auto& row : quadareatest::kStartupDefaults) {
            const std::string marker = forCamera(row.marker, camera);
            if (marker.empty() || marker == "inner:600") continue;
            EXPECT_FALSE(simboard_wasWritten(kBoard, marker.c_str())) << marker;
        }
    }
    for (const JournalEntry& e : readJournal()) {
        EXPECT_FALSE(e.source == SIM_SOURCE_INNER && e.operation == SIM_OP_SET && e.id == 600) << describe(e);
    }
    // The caches keep the constructor's values.
    EXPECT_EQ(get("FG_WIDTH", 2), "FG_WIDTH=1024");
}

// ---- save ----------------------------------------------------------------------------------------------

std::string header() { return brix::test::zcf::fileHeader("Kavra01", "2.6"); }

TEST_F(Kavra01Complete, SaveWritesTheHeaderAndFourSectionsOfNinetyFiveKeysWithCrLf) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.path("defaults.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);

    std::string expected = header();
    for (char port : {'A', 'B', 'C', 'D'}) {
        expected += std::string("\r\n[Port ") + port + "]\r\n";
        for (const KeyLine& line : kDefaultSection) expected += std::string(line.key) + "=" + line.value + ";\r\n";
    }
    const std::string text = readFile(file);
    EXPECT_EQ(text, expected);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    EXPECT_EQ(lines, 396u);
}

// A register that cannot be read at the save: the key is written with the
// camera's cached value (the delay as last given, 0, where the register
// holds the smallest delay the generator makes), so the file loads back.
TEST_F(Kavra01Complete, AKeyThatCannotBeReadIsSavedWithItsCachedValue) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const char* delay = "Device1_Process4_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width";
    simboard_failRegister(delay, SIM_OP_GET, -2070);
    const std::string file = folder_.path("cached.zcf");
    EXPECT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);
    simboard_clearFaults();

    std::string expected = header();
    for (char port : {'A', 'B', 'C', 'D'}) {
        expected += std::string("\r\n[Port ") + port + "]\r\n";
        for (const KeyLine& line : kDefaultSection) {
            const bool failed = port == 'C' && std::strcmp(line.key, "FG_TRIGGER_PULSEFORMGEN0_DELAY") == 0;
            expected += std::string(line.key) + "=" + (failed ? "0" : line.value) + ";\r\n";
        }
    }
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), 0);
}

// ---- load ----------------------------------------------------------------------------------------------

TEST_F(Kavra01Complete, SaveThenLoadReproducesEveryParameterOnEveryCamera) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    applySettings();
    std::vector<std::vector<std::string>> saved;
    for (int camera = 0; camera < kCameras; ++camera) saved.push_back(snapshot(camera));
    // The cameras differ, so each section must reach its own camera.
    EXPECT_NE(saved[0], saved[1]);
    const std::string first = folder_.path("settings.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, first.c_str()), 0);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    EXPECT_NE(snapshot(0), saved[0]);
    ASSERT_EQ(host().Fg_loadConfig(fg_, first.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);
    for (int camera = 0; camera < kCameras; ++camera) EXPECT_EQ(snapshot(camera), saved[camera]) << "camera " << camera;

    // Saving the loaded applet gives the same file.
    const std::string second = folder_.path("again.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, second.c_str()), 0);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(Kavra01Complete, FileWithoutPortDAppliesPortsAToCAndAnswers5000) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::vector<std::string> defaults = snapshot(3);
    applySettings();
    std::vector<std::vector<std::string>> saved;
    for (int camera = 0; camera < kCameras; ++camera) saved.push_back(snapshot(camera));
    const std::string file = folder_.path("three.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    const std::string::size_type portD = text.find("\r\n[Port D]\r\n");
    ASSERT_NE(portD, std::string::npos);
    text.erase(portD + 2);
    writeFile(file, text);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), -5000);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), -5000);
    for (int camera = 0; camera < 3; ++camera) EXPECT_EQ(snapshot(camera), saved[camera]) << "camera " << camera;
    // Camera 3 keeps its defaults; the board-wide outputs and debounce are those ports A to C set.
    const std::vector<std::string> now = snapshot(3);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool boardWide = kBoardWideKeys.count(kDefaultSection[i].key) != 0;
        EXPECT_EQ(now[i], boardWide ? saved[3][i] : defaults[i]);
    }
}

TEST_F(Kavra01Complete, ARefusedValueDoesNotStayInTheCache) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.path("refused.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    // Port B: a pattern outside its table, a LUT type outside its table with a
    // gain that only that setter would bring into force, a timeout that is fine.
    text = withLine(text, 'B', "FG_CAMERASIMULATOR_PATTERN", "FG_CAMERASIMULATOR_PATTERN=7;");
    text = withLine(text, 'B', "FG_LUT_TYPE", "FG_LUT_TYPE=1;");
    text = withLine(text, 'B', "FG_PROCESSING_GAIN", "FG_PROCESSING_GAIN=2;");
    text = withLine(text, 'B', "FG_TIMEOUT", "FG_TIMEOUT=5000;");
    writeFile(file, text);

    simboard_journalClear();
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(get("FG_CAMERASIMULATOR_PATTERN", 1), "FG_CAMERASIMULATOR_PATTERN=3");
    EXPECT_EQ(get("FG_LUT_TYPE", 1), "FG_LUT_TYPE=3");
    EXPECT_EQ(get("FG_PROCESSING_GAIN", 1), "FG_PROCESSING_GAIN=1");
    EXPECT_EQ(get("FG_TIMEOUT", 1), "FG_TIMEOUT=5000");
    // What was refused left the hardware alone.
    for (const JournalEntry& e : registerWrites()) {
        EXPECT_NE(e.name, "Device1_Process1_CameraSimulator_Y_Divisor");
        EXPECT_NE(e.name, "Device1_Process1_LookupTable_R_0_LUTcontent");
    }
    std::uint64_t divisor = 0;
    ASSERT_EQ(simboard_peekInt(kBoard, "Device1_Process1_CameraSimulator_Y_Divisor", &divisor), 0);
    EXPECT_EQ(divisor, 256u);
    // The other cameras took the file as it was.
    EXPECT_EQ(get("FG_CAMERASIMULATOR_PATTERN", 0), "FG_CAMERASIMULATOR_PATTERN=3");
    EXPECT_EQ(get("FG_TIMEOUT", 2), "FG_TIMEOUT=1000000");
}

TEST_F(Kavra01Complete, ALoadThatStopsLeavesNoUnappliedValueInTheCache) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.path("stops.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    // Port A: a new timeout and trigger rate, but no trigger state: the second
    // pass stops at it, after the timeout and before the trigger rate.
    text = withLine(text, 'A', "FG_TIMEOUT", "FG_TIMEOUT=5000;");
    text = withLine(text, 'A', "FG_TRIGGER_FRAMESPERSECOND", "FG_TRIGGER_FRAMESPERSECOND=20;");
    text = withLine(text, 'A', "FG_TRIGGERSTATE", "");
    writeFile(file, text);

    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), -5000);
    EXPECT_EQ(get("FG_TIMEOUT", 0), "FG_TIMEOUT=5000");
    EXPECT_EQ(get("FG_TRIGGER_FRAMESPERSECOND", 0), "FG_TRIGGER_FRAMESPERSECOND=8");
    std::uint64_t period = 0;
    ASSERT_EQ(simboard_peekInt(kBoard,
                               "Device1_Process4_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number",
                               &period),
              0);
    EXPECT_EQ(period, 19999991u);
}

}  // namespace
