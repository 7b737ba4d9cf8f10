// What the trigger tests name: the SDK identifiers of trigger rate, pulse
// forms and trigger mode, the registers of a camera's trigger, and values
// handed to the applet's setter as doubles or integers. The tests drive a
// StartedApplet (started_applet.h) of each design with the feature.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "started_applet.h"

namespace triggertest {

// SDK identifiers.
constexpr int kFramesPerSecond = 90;
constexpr int kExceeded = 300202;
constexpr int kExceededClear = 300203;
constexpr int kMultiplyPulses = 300213;
constexpr int kAreaTriggerMode = 300200;
constexpr int kTriggerState = 300201;
constexpr int kSendSoftwareTrigger = 8800;
inline int downscaleId(int k) { return 300216 + 4 * k; }
inline int phaseId(int k) { return 300217 + 4 * k; }
inline int delayId(int k) { return 300218 + 4 * k; }
inline int widthId(int k) { return 300219 + 4 * k; }

// Register names of camera n.
inline std::string triggerCam(int n, const std::string& suffix) {
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(n) + "_" + suffix;
}
inline std::string pulseForm(int n, int k, const std::string& suffix) {
    return triggerCam(n, "PulseFormGenerators_PulseFormGenerator" + std::to_string(k) + "_" + suffix);
}

// One value handed to a setter: a double (value type 5) or a 32-bit integer (type 2).
struct Value {
    int camera;
    int id;
    double value;
    bool isDouble;
};
inline Value real(int camera, int id, double value) { return {camera, id, value, true}; }
inline Value integer(int camera, int id, std::int64_t value) { return {camera, id, static_cast<double>(value), false}; }

// A Value handed to the applet's setter; its answer.
inline int setValue(brix::test::StartedApplet& applet, const Value& v) {
    if (v.isDouble) return applet.setDouble(v.id, v.value, v.camera);
    return applet.set(v.id, static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(v.value))),
                      v.camera);
}
// A parameter as a double, whatever its kind (an integer read as FG_PARAM_TYPE_INT32_T).
inline double getValue(brix::test::StartedApplet& applet, int camera, int id, bool isDouble) {
    return isDouble ? applet.getDouble(id, camera)
                    : static_cast<double>(static_cast<std::uint32_t>(applet.getSigned(id, camera)));
}
}  // namespace triggertest
