// The design's debug points and output formats, read once at start-up, and
// the start state that every camera gets from it: the texts of the design
// image, the order in which they are read, the stop of every camera's trigger
// generators, and design texts that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "debug_names.h"

namespace {

using namespace debugtest;
using namespace brix::test;

class DesignInformation : public DesignTest {};

constexpr double kTreePixelFrequencyMax = 4000.0;  // the published tree's maximum before start-up changes it
// After start-up: the design's largest simulator rate (1280 MHz in the family's base).
double startPixelFrequencyMax(const std::string& design) { return designValues(design).simulatorMaxPixelRateMHz; }

std::vector<std::string> only(const std::vector<std::string>& all, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& s : all) {
        if (s.find(part) != std::string::npos) out.push_back(s);
    }
    return out;
}

TEST_P(DesignInformation, EveryCameraKnowsTheTwoDebugPointsOfTheDesign) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    for (int n = 0; n < static_cast<int>(k.cameraCount()); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(k.getText(kDebugSourceName, n), "Camera Input");
        EXPECT_EQ(k.setSigned(kDebugSource, 1, n), 0);
        EXPECT_EQ(k.getText(kDebugSourceName, n), "Processing Output");
        ASSERT_NE(k.node(n, kDebugOutEnable), nullptr);
        EXPECT_EQ(k.node(n, kDebugOutEnable)->access, 7);  // "InjectMonitor"
        EXPECT_EQ(k.setSigned(kDebugSource, 0, n), 0);
        EXPECT_EQ(k.node(n, kDebugOutEnable)->access, 1);  // "Inject"
        EXPECT_EQ(k.setSigned(kDebugSource, 2, n), -6000);
        EXPECT_EQ(k.getSigned(kDebugSource, n), 0);
    }
}

TEST_P(DesignInformation, StartUpReadsEveryCamerasDescriptionInOrder) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    k.markBeginning();
    std::vector<std::string> expected;
    std::vector<std::string> converters;
    for (int n = 0; n < static_cast<int>(k.cameraCount()); ++n) {
        const std::string at = "[" + std::to_string(n) + "]";
        expected.push_back(processRegister(n, "Debug_Entries") + at);
        for (int i = 0; i < 2; ++i) {
            for (const char* what : {"Debug_Name", "Debug_Type", "Debug_Path"})
                expected.push_back(processRegister(n, what + std::to_string(i)) + at);
        }
        expected.push_back(processRegister(n, "OutputFormat_FG_FORMAT_NoOfInputs") + at);
        expected.push_back(processRegister(n, "OutputFormat_FG_FORMAT_MaxBits") + at);
        for (int j = 0; j < 5; ++j) {
            expected.push_back(processRegister(n, "OutputFormat_FG_FORMAT_Input" + std::to_string(j)) + at);
            // the input flags are read with index 0 on every camera
            expected.push_back(processRegister(n, "OutputFormat_FG_FORMAT_InputFlag" + std::to_string(j)) + "[0]");
            // the design's input without a converter (3, FG_COL42, in the family's base): its register is not looked up
            if (j != k.values().unconvertedInput)
                converters.push_back(processRegister(n, "OutputFormat_Convert" + std::to_string(j) +
                                                            "_VirtualTrash_EnableTrash_Value"));
        }
    }
    std::vector<std::string> texts;
    for (const std::string& r : k.reads()) {
        if (r.find("_Debug_") != std::string::npos || r.find("_FG_FORMAT_") != std::string::npos) texts.push_back(r);
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(only(k.lookups(), "_Convert"), converters);
}

TEST_P(DesignInformation, StartUpStopsEveryCamerasTriggerGenerators) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start(1));
    k.markBeginning();
    // Without the defaults these are the only design writes of the start-up.
    EXPECT_EQ(k.writes(), triggerStops(static_cast<int>(k.cameraCount())));
}

TEST_P(DesignInformation, TriggerGeneratorsStopBeforeTheDefaultsAreWritten) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start(0));
    k.markBeginning();
    const std::vector<std::string> writes = k.writes();
    const std::size_t stops = 3 * k.cameraCount();  // three writes per camera
    ASSERT_GE(writes.size(), stops);
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(stops)),
              triggerStops(static_cast<int>(k.cameraCount())));
}

TEST_P(DesignInformation, PixelFrequencyNodeOfEveryProcessEndsAtTheSimulatorsRate) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start());
    for (int n = 0; n < static_cast<int>(k.cameraCount()); ++n) {
        const ParameterInfoNode* node = k.node(n, kPixelFrequency);
        ASSERT_NE(node, nullptr) << n;
        EXPECT_EQ(node->u.real.max, startPixelFrequencyMax(GetParam())) << n;
    }
}

// Design texts are trusted for nothing: what start-up makes of texts that are
// not what the design promises. A text that is missing or not understood ends
// the reading at that camera (its start state and the later cameras stay
// unwritten); so does a count that does not begin with a digit, one that
// cannot be read is 0, one that is too large is held to the table's 16
// entries, a name is cut to its field.
// Cameras are named by role (DesignShape::camera): on a design with fewer
// than four, camera 2 and 3 are its last.
TEST_P(DesignInformation, UntrustedTextsAreReadSafely) {
    const DesignShape shape = designShape(GetParam());
    const auto at = [&shape](int role, const std::string& rest) { return processRegister(shape.camera(role), rest); };
    constexpr int kEveryCamera = -1;
    const std::string longName(300, 'N');
    const struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> texts;  // preset before Std_entry
        std::string unreadable;                                  // a text register whose read fails, or empty
        int stopsAt;                                             // the camera whose start state is not written
                                                                 // (nor of the later ones), or kEveryCamera
        int camera;                                              // the camera looked at afterwards
        std::string sourceName;                                  // its FG_DEBUGSOURCENAME with source 0
        int largestSource;                                       // the largest FG_DEBUGSOURCE it accepts (-1: none)
    } cases[] = {
        {"count not a digit", {{at(1, "Debug_Entries"), "x"}}, "", 1, 1, "", -1},
        {"empty count", {{at(3, "Debug_Entries"), ""}}, "", 3, 3, "", -1},
        {"input count not a digit", {{at(0, "OutputFormat_FG_FORMAT_NoOfInputs"), " 5"}}, "", 0, 0, "Camera Input",
         1},
        {"count followed by text", {{at(0, "Debug_Entries"), "2 points"}}, "", kEveryCamera, 0, "Camera Input", 1},
        {"count beyond the table", {{at(2, "Debug_Entries"), "99"}}, "", 2, 2, "Camera Input", 15},
        {"count unreadable", {}, at(1, "Debug_Entries"), kEveryCamera, 1, "", -1},
        {"type in lower case", {{at(0, "Debug_Type1"), "inject"}}, "", 0, 0, "Camera Input", 1},
        {"later cameras stay as constructed", {{at(0, "Debug_Type1"), "inject"}}, "", 0, 2, "", 1},
        {"unknown output format", {{at(1, "OutputFormat_FG_FORMAT_Input2"), "FG_FOO"}}, "", 1, 1, "Camera Input", 1},
        {"input count beyond the table", {{at(0, "OutputFormat_FG_FORMAT_NoOfInputs"), "99"}}, "", 0, 0,
         "Camera Input", 1},
        {"no inputs, max bits not a number",
         {{at(3, "OutputFormat_FG_FORMAT_NoOfInputs"), "0"}, {at(3, "OutputFormat_FG_FORMAT_MaxBits"), "x"}}, "",
         kEveryCamera, 3, "Camera Input", 1},
        {"overlong name", {{at(0, "Debug_Name0"), longName}}, "", kEveryCamera, 0, longName.substr(0, 127), 1},
    };
    const bool failureEndsStartup = designValues(GetParam()).designTextFailureEndsStartup != 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int camerasStarted =
            c.stopsAt == kEveryCamera ? static_cast<int>(shape.cameraCount) : static_cast<int>(shape.camera(c.stopsAt));
        const std::uint32_t camera = shape.camera(c.camera);
        StartedApplet k(GetParam());
        for (const auto& text : c.texts) k.preset(text.first, text.second);
        if (!c.unreadable.empty()) simboard_failRegister(c.unreadable.c_str(), SIM_OP_GET, -2070);
        if (failureEndsStartup && c.stopsAt != kEveryCamera) {
            // The design's start-up fails with the reading: no object.
            int error = 0;
            EXPECT_FALSE(k.host().start(kBoard, 1, &error));
            EXPECT_EQ(error, -2031);
            simboard_clearFaults();
            continue;
        }
        ASSERT_TRUE(k.start());  // whatever else the texts say, start-up hands out its object
        k.markBeginning();
        EXPECT_EQ(k.writes(), triggerStops(camerasStarted));
        for (int n = 0; n < static_cast<int>(shape.cameraCount); ++n) {
            EXPECT_EQ(k.node(n, kPixelFrequency)->u.real.max,
                      n < camerasStarted ? startPixelFrequencyMax(GetParam()) : kTreePixelFrequencyMax)
                << n;
        }
        EXPECT_EQ(k.getText(kDebugSourceName, camera), c.sourceName);
        if (c.largestSource >= 0) {
            EXPECT_EQ(k.setSigned(kDebugSource, c.largestSource, camera), 0);
        }
        EXPECT_EQ(k.setSigned(kDebugSource, c.largestSource + 1, camera), -6000);
        simboard_clearFaults();
    }
}

TEST_P(DesignInformation, ReadingStopsAtTheFirstTextThatIsNotThere) {
    StartedApplet k(GetParam());
    const int n = static_cast<int>(k.camera(2));  // camera 2, or the last of a design with fewer
    k.preset(processRegister(n, "Debug_Entries"), "99");
    if (k.values().designTextFailureEndsStartup != 0) {
        int error = 0;
        EXPECT_FALSE(k.host().start(kBoard, 1, &error));
        EXPECT_EQ(error, -2031);
    } else {
        ASSERT_TRUE(k.start());
    }
    k.markBeginning();
    // The names looked up from the first text on (the catalogue's are resolved before).
    std::vector<std::string> names = k.lookups();
    const auto first = std::find(names.begin(), names.end(), "Device1_Process0_Debug_Entries");
    ASSERT_NE(first, names.end());
    names.erase(names.begin(), first);
    // The design has two points: the third of camera n is missing, and nothing is looked up after it.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), processRegister(n, "Debug_Name2"));
    EXPECT_EQ(only(names, processRegister(n, "Debug_Name")).size(), 3u);
    EXPECT_TRUE(only(names, processRegister(n + 1, "")).empty());
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(debug, DesignInformation);

}  // namespace
