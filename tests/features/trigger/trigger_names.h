// What the trigger tests name: the SDK identifiers of trigger rate, pulse
// forms and trigger mode, the registers of a camera's trigger, and values
// handed to the applet's setter as doubles or integers. The tests drive a
// StartedApplet (started_applet.h) of each design with the feature.
//
// Cameras are named by role (DesignShape::camera: camera n, or the design's
// last when it has fewer) and registers by pattern ("{t}" the design's
// trigger process, "{c<n>}" the camera of role n), expanded once the design
// is known.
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

// Register names of the camera of role n, as patterns.
inline std::string triggerCam(int n, const std::string& suffix) {
    return brix::test::triggerPattern("TriggerCam" + brix::test::cameraPattern(static_cast<std::uint32_t>(n)) + "_" +
                                      suffix);
}
// "[<camera of role n>]", the index of a camera's register write, as a pattern.
inline std::string at(int n) { return "[" + brix::test::cameraPattern(static_cast<std::uint32_t>(n)) + "]"; }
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

// A Value handed to the applet's setter (on the camera of its role); its answer.
inline int setValue(brix::test::StartedApplet& applet, const Value& v) {
    const std::uint32_t camera = applet.camera(static_cast<std::uint32_t>(v.camera));
    if (v.isDouble) return applet.setDouble(v.id, v.value, camera);
    return applet.set(v.id, static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(v.value))),
                      camera);
}
// A parameter of the camera of a role as a double, whatever its kind (an
// integer read as FG_PARAM_TYPE_INT32_T).
inline double getValue(brix::test::StartedApplet& applet, int role, int id, bool isDouble) {
    const std::uint32_t camera = applet.camera(static_cast<std::uint32_t>(role));
    return isDouble ? applet.getDouble(id, camera)
                    : static_cast<double>(static_cast<std::uint32_t>(applet.getSigned(id, camera)));
}

// FG_TRIGGER_FRAMESPERSECOND as read back after f was set: 1 / (period x
// tick) with the period 1 / (f x tick), each product in ns x 1e-9. At 6.25 ns
// every rate of the tests reads back as set; at 8 ns 8 Hz reads
// 8.000000000000002, 1 Hz 1.0000000000000002 and the lowest rate one step lower.
inline double rateReadBack(double f, double clockNs) {
    if (clockNs == 8.0 && f == 0.0291038304567337) return 0.029103830456733697;
    if (clockNs == 8.0 && f == 8.0) return 8.000000000000002;
    if (clockNs == 8.0 && f == 1.0) return 1.0000000000000002;
    return f;
}

// The period register of the trigger generator at 8 Hz, trunc(1 / (8 Hz x
// tick)) - 9, at the design's trigger clock (DesignValues::triggerClockNs).
inline std::string period8Hz(double clockNs) {
    if (clockNs == 6.25) return "19999991";
    if (clockNs == 8.0) return "15624990";
    ADD_FAILURE() << "no 8 Hz period written for a trigger clock of " << clockNs << " ns";
    return "?";
}
}  // namespace triggertest
