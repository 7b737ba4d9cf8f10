// Bayer phase and white balance of a design through the exports on the
// simulated board: the phase written by the pixel format and re-applied by
// the geometry setters for every mirroring and offset parity, the base order
// kept after a refused pixel format (feature `bayer`), and the three gains
// with their range, written to the design's white-balance stage (feature
// `white_balance`, its registers Device1_Process<n>_<whiteBalanceStage>_*).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "geometry_names.h"

namespace {

using namespace brix::test;

class Bayer : public AppletTest {};

// One row of the phase table: the pixel format fixes the base order, then the steps run in the
// order listed. The last step has to be a geometry setter, because the test expects the two phase
// writes at the very end of the log.
struct PhaseCase {
    const char* what;
    std::int32_t pixelFormat;
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
    int phase;
};

TEST_P(Bayer, PhaseFollowsPatternMirroringAndOffsets) {
    const std::int32_t step = static_cast<std::int32_t>(values().widthStep);  // an even x step: 4 (the family's base)
    // The expected phases follow two rules. A horizontal change of parity flips bit 0 and a
    // vertical one flips bit 1, starting from GB 0, BG 1, RG 2 and GR 3. Mirroring counts as one
    // change and an odd distance from the edge where reading starts as another, so the two cancel.
    // For RG top-right, 1024 - 1016 = 8 is even and only the mirror counts, giving 3; with sensor
    // width 1025 the distance is 9 and the phase is 2 again. Sensor width supplies the odd
    // distance because widths and x offsets move in whole steps.
    const PhaseCase cases[] = {
        {"RG, top-left, even offsets", 801, {}, 2},
        {"RG, x offset of a step, y offset 1", 801, {{FG_XOFFSET, step}, {FG_YOFFSET, 1}}, 0},
        {"RG, top-right, flush with the right edge", 801, {{FG_VANTAGEPOINT, 1}}, 3},
        {"RG, bottom-right, a step from the right, 1 from the bottom", 801,
         {{FG_WIDTH, 1024 - step}, {FG_HEIGHT, 767}, {FG_SENSORHEIGHT, 768}, {FG_VANTAGEPOINT, 3}}, 3},
        {"RG, bottom-left, 1 from the bottom", 801, {{FG_HEIGHT, 1023}, {FG_VANTAGEPOINT, 2}}, 2},
        {"GB, top-left", 817, {}, 0},
        {"GB, even x offset", 817, {{FG_XOFFSET, step}}, 0},
        {"GB, odd y offset", 817, {{FG_YOFFSET, 1}}, 2},
        {"BG, top-left", 833, {}, 1},
        {"GR, bottom-right, flush", 785, {{FG_VANTAGEPOINT, 3}}, 0},
        {"RG, top-right, 8 from the right", 801, {{FG_WIDTH, 1016}, {FG_VANTAGEPOINT, 1}}, 3},
        {"RG, top-right, 9 from the right", 801, {{FG_WIDTH, 1016}, {FG_VANTAGEPOINT, 1}, {FG_SENSORWIDTH, 1025}}, 2},
    };
    for (std::uint32_t n : {0u, lastCamera()}) {
        for (const PhaseCase& c : cases) {
            // Back to the constructor's region, top-left (every step fits unmirrored).
            setAll({{FG_VANTAGEPOINT, 0}, {FG_XOFFSET, 0}, {FG_YOFFSET, 0}, {FG_WIDTH, 1024}, {FG_HEIGHT, 1024},
                    {FG_SENSORWIDTH, 1024}, {FG_SENSORHEIGHT, 1024}, {FG_PIXELFORMAT, c.pixelFormat}},
                   n);
            // Drops the writes of the reset above, so that the log checked below holds only those
            // of the case's own steps.
            mark();
            setAll(c.steps, n);
            if (!c.steps.empty()) {
                // Every geometry setter re-applies the phase after its buffer writes.
                const std::vector<std::string> done = writes();
                // Must stop the test here: with fewer than two entries the unsigned size() - 2
                // below would wrap around.
                ASSERT_GE(done.size(), 2u);
                const std::string tail = "[" + std::to_string(n) + "]:t1=" + std::to_string(c.phase);
                EXPECT_EQ(done[done.size() - 2], reg(n, "Bayer_White_BayerInit") + tail) << c.what;
                EXPECT_EQ(done[done.size() - 1], reg(n, "Bayer_Bayer_BayerInit") + tail) << c.what;
            }
            // The register values are checked for the cases without steps too, where the phase
            // comes from the pixel format alone.
            EXPECT_EQ(peek(reg(n, "Bayer_White_BayerInit")), static_cast<std::uint64_t>(c.phase)) << c.what;
            EXPECT_EQ(peek(reg(n, "Bayer_Bayer_BayerInit")), static_cast<std::uint64_t>(c.phase)) << c.what;
        }
    }
}

TEST_P(Bayer, PixelFormatWritesItsDepthAndPhaseBeforeTheBuffer) {
    BRIX_SKIP_ON_ONE_CAMERA();
    ASSERT_EQ(set(FG_PIXELFORMAT, 801), 0);
    // Unlike the geometry setters, the pixel format writes the phase ahead of the buffer program
    // and not again after it. The depth appears twice, once on its own and once within the
    // program. The sensor height is 1 because the vantage point does not mirror vertically.
    const std::vector<std::string> expected = {
        reg(0, "Buffer_0_PixelFormat") + "[0]=8",   reg(0, "Bayer_White_BayerInit") + "[0]:t1=2",
        reg(0, "Bayer_Bayer_BayerInit") + "[0]:t1=2",  reg(0, "Buffer_0_SensorWidth") + "[0]=1024",
        reg(0, "Buffer_0_SensorHeight") + "[0]=1",  reg(0, "Buffer_0_XMirror") + "[0]=0",
        reg(0, "Buffer_0_YMirror") + "[0]:t1=0",       reg(0, "Buffer_0_PixelFormat") + "[0]=8",
        reg(0, "Buffer_0_XLength") + "[0]=1024",    reg(0, "Buffer_0_XOffset") + "[0]=0",
        reg(0, "Buffer_0_YLength") + "[0]=1024",    reg(0, "Buffer_0_YOffset") + "[0]=0",
    };
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(get(FG_PIXELFORMAT), 801);
    // all six maxima refreshed (the tree says 8184 where the cap is 8192)
    EXPECT_EQ(integerMax(0, FG_XOFFSET), static_cast<std::int32_t>(values().horizontalCap) - 1024);
    // 65535 - 1024: the largest y offset that still leaves room for the current height.
    EXPECT_EQ(integerMax(0, FG_YOFFSET), 64511);

    mark();
    ASSERT_EQ(set(FG_PIXELFORMAT, 820, 1), 0);  // BayerGB14 on camera 1
    const std::vector<std::string> done = writes();
    ASSERT_EQ(done.size(), 12u);
    // Entries 0 and 7 are the two depth writes, and entry 2 is the second phase write, with GB's
    // order 0.
    EXPECT_EQ(done[0], reg(1, "Buffer_0_PixelFormat") + "[1]=14");
    EXPECT_EQ(done[2], reg(1, "Bayer_Bayer_BayerInit") + "[1]:t1=0");
    EXPECT_EQ(done[7], reg(1, "Buffer_0_PixelFormat") + "[1]=14");
}

TEST_P(Bayer, PixelFormatsOutsideTheDesignsListAreRefused) {
    for (std::int32_t code : {261, 1025, 789, 0, 784}) {
        EXPECT_EQ(set(FG_PIXELFORMAT, code), -6000) << code;
        EXPECT_EQ(get(FG_PIXELFORMAT), 785);
    }
    // The log is never marked between the codes, so this one check covers all the refusals.
    EXPECT_TRUE(writes().empty());
}

TEST_P(Bayer, RefusedPixelFormatKeepsItsBaseOrderForLaterGeometrySetters) {
    // The fault sits in the middle of the buffer program, after the depth and both phase registers
    // have been written. The parameter goes back to 785, but the base order behind it does not.
    simboard_failRegister(reg(0, "Buffer_0_XLength").c_str(), SIM_OP_SET, -55);
    EXPECT_EQ(set(FG_PIXELFORMAT, 817), -55);  // the phase was written before the buffer failed
    EXPECT_EQ(get(FG_PIXELFORMAT), 785);
    // Without this the next setter would fail at the same register and never reach its phase
    // writes.
    simboard_clearFaults();
    mark();
    // Setting the offset it already has still runs the whole program. At offset 0 and top-left
    // nothing flips, so the phase written is the bare base order.
    ASSERT_EQ(set(FG_YOFFSET, 0), 0);
    EXPECT_EQ(writes().back(), reg(0, "Bayer_Bayer_BayerInit") + "[0]:t1=0");  // GB's order, not GR's 3
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(bayer, Bayer);

// The stage that holds the gains differs between designs, so the tests build register names
// through gain() and pass them to reg() for the camera.
class WhiteBalance : public AppletTest {
protected:
    // "<stage>_<Colour>Coefficient": Bayer_White_RedCoefficient, WhiteBalance_White_RedCoefficient ...
    std::string gain(const char* colour) const {
        return std::string(values().whiteBalanceStage) + "_" + colour + "Coefficient";
    }
};

TEST_P(WhiteBalance, GainsAcceptTheirRangeOnly) {
    // NaN needs its own case because each ordered comparison with it is false: a check that only
    // asks whether the value is below the minimum or above the maximum would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::int32_t id;
        const char* colour;
        // The upper bound 3.9990234375 is 4 - 1/1024. The accepted values are all exact in binary,
        // so they can be compared for equality after the round trip.
        double value;
        int code;
    } cases[] = {
        {FG_SCALINGFACTOR_RED, "Red", 0.0, 0},
        {FG_SCALINGFACTOR_RED, "Red", 3.9990234375, 0},
        {FG_SCALINGFACTOR_RED, "Red", 3.9990234376, -6000},
        {FG_SCALINGFACTOR_GREEN, "Green", -0.0001, -6000},
        {FG_SCALINGFACTOR_GREEN, "Green", 2.25, 0},
        {FG_SCALINGFACTOR_GREEN, "Green", nan, -6000},
        {FG_SCALINGFACTOR_BLUE, "Blue", inf, -6000},
        {FG_SCALINGFACTOR_BLUE, "Blue", -inf, -6000},
        {FG_SCALINGFACTOR_BLUE, "Blue", 0.5, 0},
    };
    for (const auto& c : cases) {
        const std::string suffix = gain(c.colour);
        // Read afresh for each case, since accepted gains carry over: the refused red value must
        // leave 3.9990234375 in place, and NaN must leave green at 2.25.
        const double before = getDouble(c.id);
        mark();
        EXPECT_EQ(setDouble(c.id, c.value), c.code) << suffix << " " << c.value;
        const std::vector<std::string> done = writes();
        if (c.code == 0) {
            EXPECT_EQ(getDouble(c.id), c.value);
            ASSERT_EQ(done.size(), 1u);
            // rfind from position 0 can match only at the start, so this compares the register,
            // index and type tag but not how the log prints a double. The value itself is checked
            // through the register below.
            EXPECT_EQ(done[0].rfind(reg(0, suffix) + "[0]:t5=", 0), 0u) << done[0];
            EXPECT_EQ(peekDouble(reg(0, suffix)), c.value);
        } else {
            EXPECT_EQ(getDouble(c.id), before);
            EXPECT_TRUE(done.empty()) << suffix;
        }
    }
}

TEST_P(WhiteBalance, GainGoesToItsOwnCamera) {
    // With one camera the last camera is camera 0, and the final check, that camera 0 still has
    // its gain of 1.0, would contradict the 1.5 just set.
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t n = camera(2);  // camera 2, or the last of a design with fewer
    ASSERT_EQ(setDouble(FG_SCALINGFACTOR_RED, 1.5, n), 0);
    const std::vector<std::string> done = writes();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rfind(reg(n, gain("Red")) + "[" + std::to_string(n) + "]:t5=", 0), 0u) << done[0];
    EXPECT_EQ(peekDouble(reg(n, gain("Red"))), 1.5);
    EXPECT_EQ(getDouble(FG_SCALINGFACTOR_RED, n), 1.5);
    EXPECT_EQ(getDouble(FG_SCALINGFACTOR_RED, 0), 1.0);
}

TEST_P(WhiteBalance, RefusedGainWriteRestoresTheGain) {
    // The value 2.0 is in range, so the refusal comes from the register write: its code must reach
    // the caller unchanged and the gain must return to the 1.0 it started with.
    simboard_failRegister(reg(0, gain("Green")).c_str(), SIM_OP_SET, -33);
    EXPECT_EQ(setDouble(FG_SCALINGFACTOR_GREEN, 2.0), -33);
    EXPECT_EQ(getDouble(FG_SCALINGFACTOR_GREEN), 1.0);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(white_balance, WhiteBalance);

}  // namespace
