// The camera simulator's pixel frequency of a started applet: what a
// frequency programs into camera n's speed pattern (its active clocks in a
// sequence of 2000, the pattern's divisor) and what it reads back, and the
// frequencies it refuses without writing anything.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace brix { namespace test {

struct PixelFrequencyCase {
    double mhz;
    std::uint64_t active;   // PixelFrequency_ActivePixel_Number
    std::uint64_t divisor;  // PixelFrequency_RepeatPat_Divisor
    double readBack;
};

// Camera 0 in pixel-frequency mode (FG_CAMERASIMULATOR_SELECT_MODE 0).
inline void expectPixelFrequencies(StartedApplet& applet, const std::vector<PixelFrequencyCase>& cases) {
    using brix::wrapper::sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY;
    const std::string sim = "Device1_Process0_CameraSimulator_PixelFrequency_";
    for (const PixelFrequencyCase& c : cases) {
        applet.mark();
        ASSERT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, c.mhz), 0) << c.mhz;
        EXPECT_EQ(applet.writes(), (std::vector<std::string>{
                                       sim + "ActivePixel_Number[0]=" + std::to_string(c.active),
                                       sim + "RepeatPat_Divisor[0]=" + std::to_string(c.divisor),
                                       sim + "SequenceLength_ImageWidth[0]=2000",
                                   }))
            << c.mhz;
        EXPECT_DOUBLE_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), c.readBack) << c.mhz;
    }
}

// Each refused with -6000, nothing written, the frequency in force kept.
inline void expectPixelFrequenciesRefused(StartedApplet& applet, const std::vector<double>& refused) {
    using brix::wrapper::sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY;
    const double before = applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY);
    for (double mhz : refused) {
        applet.mark();
        EXPECT_EQ(applet.setDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, mhz), -6000) << mhz;
        EXPECT_TRUE(applet.writes().empty()) << mhz;
        EXPECT_DOUBLE_EQ(applet.getDouble(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), before) << mhz;
    }
}

}}  // namespace brix::test
