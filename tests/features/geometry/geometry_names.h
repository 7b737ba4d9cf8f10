// What the geometry, format and Bayer tests name: the SDK identifiers of the
// feature and the registers of a camera. The tests run on the started applet
// of each design with the feature (AppletTest, started_applet.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "started_applet.h"

namespace brix { namespace test {

constexpr int kTypeInt = 2, kTypeDouble = 5;

// SDK identifiers used by the tests.
constexpr std::int32_t FG_WIDTH = 100, FG_HEIGHT = 200, FG_XOFFSET = 300, FG_YOFFSET = 400,
                       FG_SENSORWIDTH = 200220, FG_SENSORHEIGHT = 200221, FG_VANTAGEPOINT = 300112,
                       FG_PIXELFORMAT = 200368, FG_FORMAT = 700, FG_BITALIGNMENT = 4010, FG_PIXELDEPTH = 4000,
                       FG_CUSTOM_BIT_SHIFT_RIGHT = 200396, FG_SCALINGFACTOR_RED = 13000,
                       FG_SCALINGFACTOR_BLUE = 13010, FG_SCALINGFACTOR_GREEN = 13030;

// "Device1_Process<camera>_" + suffix.
inline std::string reg(std::uint32_t camera, const std::string& suffix) {
    return "Device1_Process" + std::to_string(camera) + "_" + suffix;
}

}}  // namespace brix::test
