// What the debug tests name: the SDK identifiers of debug injection, the
// registers of a camera's process and the start-up stop of its trigger
// generators. The tests drive a StartedApplet (started_applet.h) of each
// design with the feature.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "started_applet.h"

namespace debugtest {

// SDK identifiers.
constexpr int kDebugFile = 900000;
constexpr int kDebugSource = 900001;
constexpr int kDebugInEnable = 900002;
constexpr int kDebugInsert = 900003;
constexpr int kDebugOutEnable = 900004;
constexpr int kDebugSourceName = 900006;
constexpr int kDebugOutXPos = 900007;
constexpr int kDebugOutYPos = 900008;
constexpr int kDebugOutPixel = 900009;
constexpr int kDebugWritePixel = 900010;
constexpr int kDebugWriteFlag = 900011;
constexpr int kDebugReady = 900012;
constexpr int kDebugSaveConfig = 900013;
constexpr int kPixelFrequency = 30106;

// "Device1_Process<n>_" + rest.
inline std::string processRegister(int n, const std::string& rest) {
    return "Device1_Process" + std::to_string(n) + "_" + rest;
}

// The start-up stop of camera n's trigger generators, as register writes (in
// the trigger process of the design installed last).
inline std::vector<std::string> triggerStop(int n) {
    const std::string cam = "Device1_Process" + std::to_string(brix::test::currentDesign().triggerProcess) +
                            "_Trigger_TriggerCam" + std::to_string(n) + "_";
    const std::string index = "[" + std::to_string(n) + "]";
    return {cam + "PulseFormGenerators_Clear_Mode" + index + "=1",
            cam + "Generators_ClearQueuePulse_Mode" + index + "=1",
            cam + "PulseFormGenerators_Clear_Mode" + index + "=0"};
}

// The trigger stops of cameras 0 .. count-1.
inline std::vector<std::string> triggerStops(int count) {
    std::vector<std::string> all;
    for (int n = 0; n < count; ++n) {
        const std::vector<std::string> one = triggerStop(n);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

}  // namespace debugtest
