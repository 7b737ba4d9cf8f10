// Kavra02 complete, driven from outside through the exports on the simulated
// board, against Kavra01's completeness tables with Kavra02's differences:
// the 79 start-up defaults per camera, the board state they leave and the
// order of their writes (the gains still GREEN, RED, BLUE, as the family's
// start-up sets them; the lookup tables in one field write per colour; no
// Bayer stage), the configuration file that Fg_saveConfig writes (the gains
// RED, BLUE, GREEN), a saved file that loads back and reproduces every
// parameter, and a Kavra01 file that is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designs/area/kavra02/design_traits.h"
#include "dispatch/design_configuration.h"
#include "file_support.h"
#include "journal.h"
#include "named_parameters.h"
#include "simboard.h"
#include "started_applet.h"
#include "tests/families/quad_area/quad_area_complete_tables.h"
#include "tests/families/quad_area/quad_area_startup_defaults.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using exporttest::readFile;
using exporttest::writeFile;
using quadareatest::Kind;
using quadareatest::StartupDefaultRow;

constexpr int kCameras = 4;
constexpr std::uint32_t kEntries = 16384;

#define P "Device1_Process{n}_"
#define TC "Device1_Process4_Trigger_TriggerCam{n}_"
#define PFG(k) TC "PulseFormGenerators_PulseFormGenerator" #k "_"

// ---- Kavra02's differences from Kavra01's tables -----------------------------------------------------

// The start-up defaults: the same 79 calls in the same order; RGB8, and the
// registers that the lookup table and the gains reach.
struct DefaultDifference {
    const char* parameter;
    double value;
    const char* marker;
};
const DefaultDifference kDefaultDifferences[] = {
    {"FG_PIXELFORMAT", 1025, P "Buffer_0_PixelFormat"},
    {"FG_LUT_TYPE", 3, P "LookupTable_R_LUTcontent"},
    {"FG_SCALINGFACTOR_GREEN", 1.0, P "WhiteBalance_White_GreenCoefficient"},
    {"FG_SCALINGFACTOR_RED", 1.0, P "WhiteBalance_White_RedCoefficient"},
    {"FG_SCALINGFACTOR_BLUE", 1.0, P "WhiteBalance_White_BlueCoefficient"},
};

std::vector<StartupDefaultRow> startupDefaults() {
    std::vector<StartupDefaultRow> rows(std::begin(quadareatest::kStartupDefaults), std::end(quadareatest::kStartupDefaults));
    for (const DefaultDifference& d : kDefaultDifferences) {
        bool found = false;
        for (StartupDefaultRow& row : rows) {
            if (std::strcmp(row.parameter, d.parameter) != 0) continue;
            row.value = d.value;
            row.marker = d.marker;
            found = true;
        }
        EXPECT_TRUE(found) << d.parameter;
    }
    return rows;
}

// The board state: a Kavra01 register replaced (another name or value) or
// dropped (name null: Kavra02 has no such register).
struct RegisterDifference {
    const char* kavra01Name;
    const char* name;
    double value;
};
const RegisterDifference kRegisterDifferences[] = {
    // no Bayer stage: the white balance of its own, as doubles
    {P "Bayer_White_BayerInit", nullptr, 0},
    {P "Bayer_Bayer_BayerInit", nullptr, 0},
    {P "Bayer_White_RedCoefficient", P "WhiteBalance_White_RedCoefficient", 1.0},
    {P "Bayer_White_GreenCoefficient", P "WhiteBalance_White_GreenCoefficient", 1.0},
    {P "Bayer_White_BlueCoefficient", P "WhiteBalance_White_BlueCoefficient", 1.0},
    // FG_COL48 is the unconverted input; FG_COL42 goes through converter 3
    {P "OutputFormat_Convert4_VirtualTrash_EnableTrash_Value", P "OutputFormat_Convert3_VirtualTrash_EnableTrash_Value", 1},
    // simulator at 10 frames of 1024 lines per second with an 8 ns clock: round(1 / (10 x 8e-9) / 1024)
    {P "CameraSimulator_PixelFrequency_SequenceLength_ImageWidth", P "CameraSimulator_PixelFrequency_SequenceLength_ImageWidth", 12207},
    // 8 Hz in 8 ns ticks: trunc(1 / (8 x 8 x 1e-9)) - 9
    {TC "Generators_Generator_MinimumPeriod_Number", TC "Generators_Generator_MinimumPeriod_Number", 15624990},
    // widths of 4 us: 500 ticks
    {PFG(0) "Width_Width", PFG(0) "Width_Width", 500},
    {PFG(1) "Width_Width", PFG(1) "Width_Width", 500},
    {PFG(2) "Width_Width", PFG(2) "Width_Width", 500},
    {PFG(3) "Width_Width", PFG(3) "Width_Width", 500},
    // debounce 1 us in steps of 24 ns: trunc(1000 / 24 + 0.5)
    {"Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period",
     "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period", 42},
};

template <class Rows>
std::vector<RegisterValue> withDifferences(const Rows& kavra01Rows) {
    std::vector<RegisterValue> rows;
    for (RegisterValue r : kavra01Rows) {
        bool keep = true;
        for (const RegisterDifference& d : kRegisterDifferences) {
            if (std::strcmp(r.name, d.kavra01Name) != 0) continue;
            keep = d.name != nullptr;
            if (keep) {
                r.name = d.name;
                r.value = d.value;
            }
        }
        if (keep) rows.push_back(r);
    }
    return rows;
}

#undef P
#undef TC
#undef PFG

// The port section after the defaults: RGB8, the gains RED, BLUE, GREEN, and
// what the 8 ns clocks read back (a delay of one tick, 42 debounce steps, the
// simulator's full rate of 8 pixels per 8 ns and its 10 frames/s rounded to
// whole ticks).
const std::map<std::string, std::string> kSectionDifferences = {
    {"FG_PIXELFORMAT", "1025"},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "1000"},
    {"FG_CAMERASIMULATOR_LINERATE", "976562.5"},
    {"FG_CAMERASIMULATOR_FRAMERATE", "10.0000256001"},
    {"FG_TRIGGERIN_DEBOUNCE", "1.008"},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", "0.008"},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", "0.008"},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", "0.008"},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", "0.008"},
};

std::vector<KeyLine> defaultSection() {
    std::vector<KeyLine> lines;
    for (KeyLine line : quadareatest::kDefaultSection) {
        const std::string key = line.key;
        if (key == "FG_SCALINGFACTOR_GREEN" || key == "FG_SCALINGFACTOR_BLUE") continue;
        const auto changed = kSectionDifferences.find(key);
        if (changed != kSectionDifferences.end()) line.value = changed->second.c_str();
        lines.push_back(line);
        if (key == "FG_SCALINGFACTOR_RED") {
            lines.push_back({"FG_SCALINGFACTOR_BLUE", "1"});
            lines.push_back({"FG_SCALINGFACTOR_GREEN", "1"});
        }
    }
    return lines;
}
const std::vector<KeyLine> kDefaultSection = defaultSection();

// Kavra01's settings with an RGB pixel format, and the three gains apart.
std::vector<Setting> settings() {
    std::vector<Setting> rows;
    for (Setting s : quadareatest::kSettings) {
        if (std::strcmp(s.name, "FG_PIXELFORMAT") == 0) s.value = 1027;  // RGB12
        rows.push_back(s);
    }
    return rows;
}
const std::vector<Setting> kSettings = settings();

// ---- the applet --------------------------------------------------------------------------------------

class Kavra02Complete : public ::testing::Test {
protected:
    // A fresh applet on a fresh board.
    void startApplet(int flags, const char* design = "Kavra02") {
        applet_.reset();
        applet_ = std::make_unique<InstalledApplet>(design);
        int error = 0;
        ASSERT_TRUE(host().start(kBoard, flags, &error)) << error;
        fg_ = host().record();
        parameters_.attach(host(), fg_);
    }
    AppletHost& host() { return applet_->host(); }
    std::string get(const std::string& name, int camera) { return parameters_.get(name, camera); }
    std::vector<std::string> snapshot(int camera) { return parameters_.snapshot(kDefaultSection, camera); }

    std::unique_ptr<InstalledApplet> applet_;
    Fg_Struct* fg_ = nullptr;
    NamedParameters parameters_{brix::wrapper::kavra02::parameterRoutes().routes()};
    exporttest::TempFolder folder_;
};

// ---- start-up defaults ---------------------------------------------------------------------------------

TEST(Kavra02Configuration, StartupDefaultsAreTheFamilysSeventyNineRowsWithRgb8) {
    using brix::wrapper::StartupDefault;
    using brix::wrapper::ValueKind;
    const std::vector<StartupDefault>& defaults = brix::wrapper::kavra02::configuration().defaults();
    const std::vector<StartupDefaultRow> expected = startupDefaults();
    ASSERT_EQ(defaults.size(), 79u);
    ASSERT_EQ(expected.size(), 79u);
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        const StartupDefault& row = defaults[i];
        EXPECT_STREQ(row.name, expected[i].parameter) << "row " << i + 1;
        switch (expected[i].kind) {
        case Kind::Int:
            EXPECT_EQ(row.value.kind, ValueKind::Int32) << row.name;
            EXPECT_EQ(row.value.int32, static_cast<std::int32_t>(expected[i].value)) << row.name;
            break;
        case Kind::Double:
            EXPECT_EQ(row.value.kind, ValueKind::Double) << row.name;
            EXPECT_EQ(row.value.real, expected[i].value) << row.name;
            break;
        case Kind::Text:
            EXPECT_EQ(row.value.kind, ValueKind::Text) << row.name;
            EXPECT_EQ(row.value.text, "") << row.name;
            break;
        }
    }
}

TEST_F(Kavra02Complete, StartupLeavesEveryCameraAsTheDefaultsDescribe) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::vector<RegisterValue> cameraRegisters = withDifferences(quadareatest::kCameraRegisters);
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        for (const RegisterValue& r : cameraRegisters) expectRegister(r, forCamera(r.name, camera));
        // the lookup tables: the processing curve of gain 1, gamma 1, offset 0 from 14 to 16 bits
        for (const char* colour : {"R", "G", "B"}) {
            const std::string name = "Device1_Process" + std::to_string(camera) + "_LookupTable_" + colour + "_LUTcontent";
            SCOPED_TRACE(name);
            const std::vector<std::uint64_t> entries = StartedApplet::peekMemory(name, 0, kEntries);
            ASSERT_EQ(entries.size(), kEntries);
            for (std::uint64_t i = 0; i < kEntries; ++i) {
                ASSERT_EQ(entries[i], (i * 65535 * 2 + 16383) / (2 * 16383)) << "entry " << i;
            }
            EXPECT_EQ(entries[4095], 16381u);
            EXPECT_EQ(entries[8192], 32770u);
        }
    }
    for (const RegisterValue& r : withDifferences(quadareatest::kFixedRegisters)) expectRegister(r, r.name);
}

TEST_F(Kavra02Complete, StartupWritesCameraAfterCameraInTheOrderOfTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    std::vector<std::string> writes;
    for (const JournalEntry& e : readJournal()) {
        if (e.operation != SIM_OP_SET || (e.source != SIM_SOURCE_INNER && e.source != SIM_SOURCE_BRIXHW)) continue;
        writes.push_back((e.id == 600 ? std::string("inner:600") : e.name) + "[" + std::to_string(e.index) + "]");
    }
    // Each row's marker, camera 0's 79 rows first, in this order: the gains GREEN, RED, BLUE among them.
    std::size_t at = 0;
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const StartupDefaultRow& row : startupDefaults()) {
            if (row.marker[0] == '\0') continue;
            const std::string expected = forCamera(row.marker, camera) + "[" + std::to_string(camera) + "]";
            while (at < writes.size() && writes[at] != expected) ++at;
            ASSERT_LT(at, writes.size()) << expected << " (" << row.parameter << ", camera " << camera
                                         << ") missing or out of order";
            ++at;
        }
    }
}

TEST_F(Kavra02Complete, StartupWritesEachTableInOneFieldWritePerColourAndNoBayerStage) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    std::vector<std::string> tables, gains;
    for (const JournalEntry& e : registerWrites()) {
        EXPECT_EQ(e.name.find("Bayer"), std::string::npos) << describe(e);
        EXPECT_EQ(e.result, 0) << describe(e);
        if (e.name.find("_LUTcontent") != std::string::npos) {
            EXPECT_EQ(e.valueType, 4096) << describe(e);
            tables.push_back(e.name + "[" + std::to_string(e.index) + "] " + std::to_string(e.firstElement) + "+" +
                             std::to_string(e.elementCount));
        }
        if (e.name.find("_WhiteBalance_") != std::string::npos) {
            EXPECT_EQ(e.valueType, 5) << describe(e);
            gains.push_back(e.name);
        }
    }
    std::vector<std::string> expectedTables, expectedGains;
    for (int camera = 0; camera < kCameras; ++camera) {
        const std::string process = "Device1_Process" + std::to_string(camera);
        for (const char* colour : {"R", "G", "B"}) {
            expectedTables.push_back(process + "_LookupTable_" + colour + "_LUTcontent[" + std::to_string(camera) +
                                     "] 0+16384");
        }
        for (const char* colour : {"Green", "Red", "Blue"}) {
            expectedGains.push_back(process + "_WhiteBalance_White_" + colour + "Coefficient");
        }
    }
    EXPECT_EQ(tables, expectedTables);
    EXPECT_EQ(gains, expectedGains);
}

// ---- save ----------------------------------------------------------------------------------------------

std::string header(const char* design, const char* version) { return brix::test::zcf::fileHeader(design, version); }

TEST_F(Kavra02Complete, SaveWritesItsHeaderAndFourSectionsWithTheGainsRedBlueGreen) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    ASSERT_EQ(kDefaultSection.size(), 95u);
    const std::string file = folder_.path("defaults.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);

    std::string expected = header("Kavra02", "2.5");
    for (char port : {'A', 'B', 'C', 'D'}) {
        expected += std::string("\r\n[Port ") + port + "]\r\n";
        for (const KeyLine& line : kDefaultSection) expected += std::string(line.key) + "=" + line.value + ";\r\n";
    }
    EXPECT_EQ(readFile(file), expected);
}

// ---- load ----------------------------------------------------------------------------------------------

TEST_F(Kavra02Complete, SaveThenLoadReproducesEveryParameterOnEveryCamera) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    parameters_.apply(kSettings, kCameras);
    std::vector<std::vector<std::string>> saved;
    for (int camera = 0; camera < kCameras; ++camera) saved.push_back(snapshot(camera));
    EXPECT_NE(saved[0], saved[1]);
    const std::string first = folder_.path("settings.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, first.c_str()), 0);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    EXPECT_NE(snapshot(0), saved[0]);
    simboard_journalClear();
    ASSERT_EQ(host().Fg_loadConfig(fg_, first.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);
    for (int camera = 0; camera < kCameras; ++camera) EXPECT_EQ(snapshot(camera), saved[camera]) << "camera " << camera;

    // Each section's gains reach their registers in the file's order, RED, BLUE, GREEN.
    std::vector<std::string> gains;
    for (const JournalEntry& e : registerWrites()) {
        if (e.name.find("_WhiteBalance_") != std::string::npos) gains.push_back(e.name + "=" + e.value);
    }
    std::vector<std::string> expectedGains;
    for (int camera = 0; camera < kCameras; ++camera) {
        const std::string stage = "Device1_Process" + std::to_string(camera) + "_WhiteBalance_White_";
        expectedGains.push_back(stage + "RedCoefficient=1.25");
        expectedGains.push_back(stage + "BlueCoefficient=2");
        expectedGains.push_back(stage + "GreenCoefficient=0.5");
    }
    EXPECT_EQ(gains, expectedGains);

    // Saving the loaded applet gives the same file.
    const std::string second = folder_.path("again.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, second.c_str()), 0);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(Kavra02Complete, AFileOfKavra01IsRefusedAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0, "Kavra01"));
    const std::string file = folder_.path("kavra01.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    ASSERT_EQ(readFile(file).rfind(header("Kavra01", "2.6"), 0), 0u);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    std::vector<std::vector<std::string>> before;
    for (int camera = 0; camera < kCameras; ++camera) before.push_back(snapshot(camera));
    simboard_journalClear();
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), -5000);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), -5000);
    EXPECT_TRUE(registerWrites().empty());
    for (int camera = 0; camera < kCameras; ++camera) EXPECT_EQ(snapshot(camera), before[camera]) << "camera " << camera;

    // The same file under Kavra02's name loads (every key is one of Kavra02's),
    // so the name alone refused it.
    std::string text = readFile(file);
    text.replace(text.find("Typ='Kavra01'"), 13, "Typ='Kavra02'");
    writeFile(file, text);
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), 0);
}

}  // namespace
