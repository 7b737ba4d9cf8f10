// The camera simulator's rate limits of a started applet, alike in every
// design whatever pixels its simulator produces a clock: with R its largest
// pixel rate (the design's simulatorMaxPixelRateMHz), W the programmed width
// and H the height, the line rate goes up to R / (W + 8) and the frame rate
// up to R / ((W + 8) x H); from the rate in force (r_L, r_F: what the getters
// answer) follow the width maximum R / r_L - 8 and the line-gap maximum
// R / r_L - W - 8 of the line-rate mode, and the width maximum
// R / (H x r_F) - 8 and the height maximum R / ((W + 8) x r_F) of the
// frame-rate mode.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace brix { namespace test {

// Camera `camera` with the simulator width `width` (taken up to the
// simulator's pixels a clock), in the line-rate and then the frame-rate mode.
inline void expectSimulatorRateLimits(StartedApplet& applet, std::uint32_t camera, std::int32_t width) {
    using namespace brix::wrapper::sdk;
    const int port = static_cast<int>(camera);
    const double r = applet.values().simulatorMaxPixelRateMHz * 1e6;
    const double above = std::numeric_limits<double>::infinity();

    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 1, camera), 0);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_WIDTH, width, camera), 0);
    const double w = applet.get(FG_CAMERASIMULATOR_WIDTH, camera);
    const double h = applet.get(FG_CAMERASIMULATOR_HEIGHT, camera);

    // Line rate: up to R / (W + 8), the node's maximum; a bit more is refused.
    const double lineLimit = applet.doubleMax(port, FG_CAMERASIMULATOR_LINERATE);
    EXPECT_DOUBLE_EQ(lineLimit, r / (w + 8)) << "width " << w;
    EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_LINERATE, std::nextafter(lineLimit, above), camera), -6000);
    ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_LINERATE, lineLimit, camera), 0);
    const double lineRate = applet.getDouble(FG_CAMERASIMULATOR_LINERATE, camera);
    EXPECT_NEAR(applet.integerMax(port, FG_CAMERASIMULATOR_WIDTH), r / lineRate - 8, 1.0);
    EXPECT_NEAR(applet.integerMax(port, FG_CAMERASIMULATOR_LINE_GAP), std::max(r / lineRate - w - 8, 0.0), 1.0);

    // Frame rate: up to R / ((W + 8) x H); at a rate of whole line periods
    // (1000 clock ticks a line) the height and the width follow from it.
    const double frameLimit = applet.doubleMax(port, FG_CAMERASIMULATOR_FRAMERATE);
    EXPECT_DOUBLE_EQ(frameLimit, r / ((w + 8) * h)) << "width " << w;
    // The frame rate that mode 2 takes over is the one running, which a line
    // period rounded down from the limit's puts above the frame-rate limit.
    ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_LINERATE, 10240.0, camera), 0);
    ASSERT_EQ(applet.set(FG_CAMERASIMULATOR_SELECT_MODE, 2, camera), 0);
    EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_FRAMERATE, std::nextafter(frameLimit, above), camera), -6000);
    EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_FRAMERATE, frameLimit, camera), 0);
    const double wholePeriods = 1.0 / (1000 * h * applet.values().simulatorClockNs * 1e-9);
    ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_FRAMERATE, wholePeriods, camera), 0);
    const double frameRate = applet.getDouble(FG_CAMERASIMULATOR_FRAMERATE, camera);
    EXPECT_NEAR(applet.integerMax(port, FG_CAMERASIMULATOR_WIDTH), r / (h * frameRate) - 8, 1.0);
    const std::int32_t heightMax = applet.integerMax(port, FG_CAMERASIMULATOR_HEIGHT);
    EXPECT_NEAR(heightMax, r / ((w + 8) * frameRate), 1.0);
    EXPECT_EQ(applet.set(FG_CAMERASIMULATOR_HEIGHT, heightMax + 1, camera), -6000);
    EXPECT_EQ(applet.set(FG_CAMERASIMULATOR_HEIGHT, heightMax, camera), 0);
}

}}  // namespace brix::test
