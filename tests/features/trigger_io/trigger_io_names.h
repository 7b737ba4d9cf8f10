// What the trigger input, output routing and status tests name: value types,
// register names of a camera, register accesses as text, and the trigger mode
// a test enters first. The tests run on the started applet of each design
// with the feature (AppletTest, started_applet.h).
//
// Cameras are the design's: a test goes over cameras() or names a camera by
// its role (StartedApplet::camera: camera n, or the design's last when it has
// fewer), and register names take the design's trigger process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "error_codes.h"
#include "started_applet.h"

namespace triggerio {

using namespace brix::test;

constexpr int kTypeInt = 2, kTypeUInt64 = 4, kTypeDouble = 5, kTypeText = 6, kTypeTextPointer = 22,
              kTypeField = 4096;

// "Device1_Process<t>_Trigger_" + rest, t the trigger process of the design
// installed last (the test's own).
inline std::string trig(const std::string& rest) {
    return "Device1_Process" + std::to_string(currentDesign().triggerProcess) + "_Trigger_" + rest;
}
// "Device1_Process<t>_Trigger_TriggerCam<n>_" + rest.
inline std::string triggerCam(std::uint32_t camera, const std::string& rest) {
    return trig("TriggerCam" + std::to_string(camera) + "_" + rest);
}
// "Device1_Process<n>_" + rest.
inline std::string process(std::uint32_t camera, const std::string& rest) {
    return "Device1_Process" + std::to_string(camera) + "_" + rest;
}

// The design's cameras, 0 .. cameraCount - 1.
inline std::vector<std::uint32_t> cameras(const StartedApplet& applet) {
    std::vector<std::uint32_t> all;
    for (std::uint32_t camera = 0; camera < applet.cameraCount(); ++camera) all.push_back(camera);
    return all;
}
// Another camera of the design than this one: the one before it, or camera 1
// beside camera 0 (the designs with the feature have two cameras or more).
inline std::uint32_t anotherCamera(std::uint32_t camera) { return camera > 0 ? camera - 1 : 1; }

// One register access as the tests compare it: "name[index]=value".
inline std::string access(const std::string& name, std::uint32_t index, const std::string& value) {
    return name + "[" + std::to_string(index) + "]=" + value;
}

// "name[index]=value" of each register read through the inner handle since the mark.
inline std::vector<std::string> readNames(const StartedApplet& applet) {
    std::vector<std::string> out;
    for (const JournalEntry& e : applet.readEntries()) out.push_back(access(e.name, e.index, e.value));
    return out;
}

// Sets the camera's area trigger mode and trigger state through the set path
// and empties the journal. False, with a failure recorded, when either is refused.
inline bool enterTriggerMode(StartedApplet& applet, std::uint32_t camera, std::int32_t mode, std::int32_t state) {
    for (const auto& step : {std::make_pair(300200, mode), std::make_pair(300201, state)}) {
        const int result = applet.set(step.first, step.second, camera);
        EXPECT_EQ(result, 0) << "trigger parameter " << step.first << " = " << step.second;
        if (result != 0) return false;
    }
    applet.clearJournal();
    return true;
}

// Trigger modes and states of the SDK.
constexpr std::int32_t ATM_GENERATOR = 1, ATM_EXTERNAL = 2, ATM_SOFTWARE = 4;
constexpr std::int32_t TS_ACTIVE = 0, TS_ASYNC_STOP = 1, TS_SYNC_STOP = 2;

#define TRIGGERIO_REQUIRE_MODE(camera, mode, state)                                                   \
    do {                                                                                              \
        if (!enterTriggerMode(*this, (camera), (mode), (state))) return;                                     \
    } while (0)

}  // namespace triggerio
