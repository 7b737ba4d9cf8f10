// Sensor geometry and region of interest of a design through the exports on the
// simulated board: the buffer program and its order, the limits and step
// checks, the fit checks under mirroring, the buffer capacity from the
// design's memory size, the node maxima, and failures of reads and writes.
// The design's horizontal cap, smallest height, width step, pixel formats and
// white-balance stage are its values (design_values.h); a design with the
// feature `bayer` re-applies its Bayer phase after every buffer program, one
// with `white_balance` starts its gains at 1.0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry_names.h"

namespace {

using namespace brix::test;

class Geometry : public AppletTest {
protected:
    // The buffer writes of camera n in the order of the buffer program when the
    // previous vantage point did not mirror vertically, then (a Bayer design)
    // the Bayer phase.
    std::vector<std::string> bufferProgram(std::uint32_t n, std::uint32_t sensorWidth, std::uint32_t sensorHeight,
                                           int xMirror, int yMirror, std::uint32_t bits, std::uint32_t width,
                                           std::uint32_t xOffset, std::uint32_t height, std::uint32_t yOffset,
                                           int phase) const {
        const std::string i = "[" + std::to_string(n) + "]";
        auto w = [&](const char* suffix, int type, std::uint64_t value) {
            return reg(n, suffix) + i + (type == 2 ? "" : ":t" + std::to_string(type)) + "=" + std::to_string(value);
        };
        std::vector<std::string> program = {
            w("Buffer_0_SensorWidth", 2, sensorWidth), w("Buffer_0_SensorHeight", 2, sensorHeight),
            w("Buffer_0_XMirror", 2, xMirror),        w("Buffer_0_YMirror", 1, yMirror),
            w("Buffer_0_PixelFormat", 2, bits),       w("Buffer_0_XLength", 2, width),
            w("Buffer_0_XOffset", 2, xOffset),        w("Buffer_0_YLength", 2, height),
            w("Buffer_0_YOffset", 2, yOffset)};
        if (has("bayer")) {
            program.push_back(w("Bayer_White_BayerInit", 1, phase));
            program.push_back(w("Bayer_Bayer_BayerInit", 1, phase));
        }
        return program;
    }
    // Pixels (or lines) of the camera's buffer beside `other` lines (or
    // pixels) for `bits` a component: the design's memory of 2^20 words of 64
    // bits in each bank, half of it usable, in pixels of its components,
    // divided by 64 + other - 1.
    std::uint32_t capacity(std::uint32_t bits, std::uint32_t other) const {
        const std::uint64_t pixels =
            (std::uint64_t{1} << 19) * 64 * values().bufferBanks / (bits * values().componentsPerPixel);
        return static_cast<std::uint32_t>(pixels / (64 + other - 1));
    }
};

TEST_P(Geometry, WidthWritesTheBufferRegistersThenTheBayerPhaseOfItsCamera) {
    // cameras 0 and 2 (on a design with fewer, its last); the others keep their width
    const std::uint32_t other = camera(2);
    for (std::uint32_t n : {0u, other}) {
        ASSERT_EQ(set(FG_PIXELFORMAT, values().pixelFormat, n), 0);  // BayerGR8: base order 3
        mark();
        ASSERT_EQ(set(FG_WIDTH, 1000, n), 0);
        // Sensor width of the buffer: x offset + width when not mirrored; height 1.
        EXPECT_EQ(writes(), bufferProgram(n, 1000, 1, 0, 0, 8, 1000, 0, 1024, 0, 3)) << n;
        EXPECT_EQ(get(FG_WIDTH, n), 1000);
    }
    for (std::uint32_t n = 1; n < cameraCount(); ++n) {
        if (n != other) {
            EXPECT_EQ(get(FG_WIDTH, n), 1024) << n;
        }
    }
}

TEST_P(Geometry, StartUpBayerOrderIsReappliedByTheGeometrySetters) {
    // The design information read at start-up gives every camera the order RG (2).
    for (std::uint32_t n : {0u, lastCamera()}) {
        mark();
        ASSERT_EQ(set(FG_YOFFSET, 0, n), 0);
        EXPECT_EQ(writes(), bufferProgram(n, 1024, 1, 0, 0, 8, 1024, 0, 1024, 0, 2)) << n;
    }
}

TEST_P(Geometry, RefusedValuesChangeNothing) {
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);  // 8192 (the family's base)
    const std::int32_t step = static_cast<std::int32_t>(values().widthStep);    // 4
    const std::int32_t lowest = static_cast<std::int32_t>(values().heightMin);  // 4
    const struct {
        std::int32_t id;
        std::int32_t value;
        int code;
    } cases[] = {
        {FG_XOFFSET, cap - 1024 - 2, -7080},  // within 8192 - 1024, not a multiple of 4
        {FG_XOFFSET, cap - 1024 + 2, -6000},  // above the limit: tested before the step
        {FG_XOFFSET, cap - 1024 + 4, -6000},
        {FG_XOFFSET, -4, -6000},    // unsigned
        {FG_XOFFSET, step / 2, -7080},  // 2: half the design's step
        {FG_WIDTH, 6, -6000},       // below the minimum
        {FG_WIDTH, 1026, -7080},
        {FG_WIDTH, 1024 - step / 2, -7080},  // 1022
        {FG_WIDTH, cap + 4, -6000},
        {FG_WIDTH, -8, -6000},
        {FG_HEIGHT, lowest - 1, -6000},
        {FG_YOFFSET, 64512, -6000}, // 64512 + 1024 > 65535
        {FG_SENSORWIDTH, 7, -6000},
        {FG_SENSORWIDTH, cap + 1, -6000},
        {FG_SENSORHEIGHT, lowest - 1, -6000},
        {FG_SENSORHEIGHT, 65536, -6000},
        {FG_VANTAGEPOINT, 4, -6000},
        {FG_VANTAGEPOINT, -1, -6000},
    };
    for (const auto& c : cases) {
        const std::int32_t before = get(c.id);
        mark();
        EXPECT_EQ(set(c.id, c.value), c.code) << c.id << "=" << c.value;
        EXPECT_EQ(lastError(), c.code);
        EXPECT_EQ(get(c.id), before) << c.id;
        EXPECT_TRUE(writes().empty()) << c.id << "=" << c.value;
    }
}

TEST_P(Geometry, RegionReachesTheCapsButNotBeyond) {
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);  // 8192 (the family's base)
    const std::int32_t lowest = static_cast<std::int32_t>(values().heightMin);  // 4
    EXPECT_EQ(set(FG_XOFFSET, cap - 1024), 0);  // 8192 - 1024
    EXPECT_EQ(set(FG_XOFFSET, 0), 0);
    mark();
    EXPECT_EQ(set(FG_WIDTH, cap), 0);
    ASSERT_FALSE(writes().empty());
    EXPECT_EQ(writes().front(), reg(0, "Buffer_0_SensorWidth") + "[0]=" + std::to_string(cap));  // x offset + width, not the sensor width
    EXPECT_EQ(set(FG_WIDTH, 1024), 0);

    EXPECT_EQ(set(FG_YOFFSET, 64511), 0);  // y offset + height = 65535
    EXPECT_EQ(set(FG_HEIGHT, 1025), -6000);
    EXPECT_EQ(set(FG_YOFFSET, 0), 0);
    EXPECT_EQ(set(FG_HEIGHT, 65535), 0);
    EXPECT_EQ(set(FG_HEIGHT, lowest), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, lowest), 0);  // ignored for the buffer under vantage 0
    EXPECT_EQ(set(FG_SENSORWIDTH, static_cast<std::int32_t>(values().widthMin)), 0);
    EXPECT_EQ(peek(reg(0, "Buffer_0_SensorHeight")), 1u);
}

TEST_P(Geometry, VantagePointChangesOrderTheSensorHeightAroundTheVerticalMirror) {
    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    // From an unmirrored vantage point: the full height first, then the mirrors.
    // Phase: RG (2) mirrored vertically, at distance 0 from the bottom: 0.
    EXPECT_EQ(writes(), bufferProgram(0, 1024, 1024, 0, 1, 8, 1024, 0, 1024, 0, 0));

    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 0), 0);
    // From a vertically mirrored one: the mirrors off first, then the height drops to 1.
    std::vector<std::string> expected = bufferProgram(0, 1024, 1, 0, 0, 8, 1024, 0, 1024, 0, 2);
    std::swap(expected[1], expected[2]);  // XMirror
    std::swap(expected[2], expected[3]);  // YMirror, then SensorHeight
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(expected[3], reg(0, "Buffer_0_SensorHeight") + "[0]=1");

    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 3), 0);
    EXPECT_EQ(writes(), bufferProgram(0, 1024, 1024, 1, 1, 8, 1024, 0, 1024, 0, 1));
    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 1), 0);  // from 3: mirrors first
    expected = bufferProgram(0, 1024, 1, 1, 0, 8, 1024, 0, 1024, 0, 3);
    std::swap(expected[1], expected[2]);
    std::swap(expected[2], expected[3]);
    EXPECT_EQ(writes(), expected);
}

TEST_P(Geometry, MirroringBindsTheRegionToTheSensor) {
    const std::int32_t step = static_cast<std::int32_t>(values().widthStep);  // 4 (the family's base)
    // Top-right with x offset 4: 4 + 1024 exceeds the sensor width; refused
    // after the store, with the old vantage point back and nothing written.
    ASSERT_EQ(set(FG_XOFFSET, step), 0);
    mark();
    EXPECT_EQ(set(FG_VANTAGEPOINT, 1), -6000);
    EXPECT_EQ(get(FG_VANTAGEPOINT), 0);
    EXPECT_TRUE(writes().empty());
    // Reducing the sensor width below x offset + width: fine unmirrored ...
    EXPECT_EQ(set(FG_SENSORWIDTH, 1000), 0);
    EXPECT_EQ(set(FG_SENSORWIDTH, 1024 + step), 0);  // 1028
    // ... but not under a horizontally mirroring vantage point.
    ASSERT_EQ(set(FG_VANTAGEPOINT, 1), 0);
    EXPECT_EQ(peek(reg(0, "Buffer_0_SensorWidth")), static_cast<std::uint64_t>(1024 + step));  // the sensor width when mirrored
    EXPECT_EQ(set(FG_SENSORWIDTH, 1024), -6000);
    EXPECT_EQ(get(FG_SENSORWIDTH), 1024 + step);
    EXPECT_EQ(set(FG_XOFFSET, 0), 0);
    EXPECT_EQ(set(FG_WIDTH, 1024 + 2 * step), -6000);  // 1032: the horizontal limit is the sensor width
    EXPECT_EQ(set(FG_WIDTH, 1024 + step), 0);

    // Bottom-left: y offset + height up to the sensor height.
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, 1000), -6000);  // below height 1024 + y offset 0
    EXPECT_EQ(set(FG_HEIGHT, 1000), 0);
    EXPECT_EQ(set(FG_YOFFSET, 24), 0);
    EXPECT_EQ(set(FG_YOFFSET, 25), -6000);
    EXPECT_EQ(set(FG_HEIGHT, 1001), -6000);
}

TEST_P(Geometry, NodeMaximaFollowTheCachedRegion) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);  // 8192 (the family's base)
    const std::int32_t step = static_cast<std::int32_t>(values().widthStep);    // 4: the buffer's pixels a clock
    ASSERT_EQ(set(FG_WIDTH, 1000), 0);
    struct Expected {
        std::int32_t id;
        std::int32_t max;
    };
    auto check = [&](const std::vector<Expected>& rows, const char* when) {
        for (const Expected& row : rows) EXPECT_EQ(integerMax(0, row.id), row.max) << row.id << " " << when;
    };
    // FG_WIDTH does not refresh its own node: the tree's 8192 stays.
    check({{FG_SENSORWIDTH, cap}, {FG_SENSORHEIGHT, 65535}, {FG_WIDTH, cap}, {FG_HEIGHT, 65535},
           {FG_XOFFSET, cap - 1000}, {FG_YOFFSET, 64511}},
          "vantage 0");
    // other cameras keep the tree's values (8184: the cap less the smallest width)
    EXPECT_EQ(integerMax(1, FG_XOFFSET), cap - static_cast<std::int32_t>(values().widthMin));

    // Bottom-left: the buffer holds the whole sensor height. The design's memory
    // (2^20 words of 64 bits, half of it usable) gives 8-bit pixels a capacity of
    // 4194304 / (64 + 1024 - 1) = 3858 beside 1024 lines (and pixels), 3856 in
    // whole clocks of 4 pixels (RGB pixels of three components: 1286 and 1284;
    // clocks of 8 pixels: 3856).
    const std::int32_t c8 = static_cast<std::int32_t>(capacity(8, 1024));
    const std::int32_t whole8 = c8 / step * step;
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    check({{FG_SENSORWIDTH, whole8}, {FG_SENSORHEIGHT, c8}, {FG_WIDTH, c8}, {FG_HEIGHT, 1024},
           {FG_XOFFSET, c8 - 1000}, {FG_YOFFSET, 0}},
          "vantage 2");
    EXPECT_EQ(set(FG_WIDTH, whole8 + step), -6000);
    EXPECT_EQ(set(FG_SENSORWIDTH, whole8 + step), -6000);
    EXPECT_EQ(set(FG_WIDTH, whole8), 0);

    // 14-bit pixels: 2396745 / 1087 = 2204 (RGB: 734; in clocks of 8: 2200). The pixel format checks
    // no region; the maxima follow, and a region beyond the limit leaves no room.
    const std::int32_t c14 = static_cast<std::int32_t>(capacity(14, 1024));
    ASSERT_EQ(set(FG_PIXELFORMAT, values().pixelFormat14), 0);
    check({{FG_SENSORWIDTH, c14 / step * step}, {FG_SENSORHEIGHT, c14}, {FG_WIDTH, c14}, {FG_XOFFSET, 0}}, "14 bits");
    EXPECT_EQ(set(FG_XOFFSET, step), -6000);
    EXPECT_EQ(set(FG_WIDTH, c14 / step * step + step), -6000);
    EXPECT_EQ(set(FG_WIDTH, c14 / step * step), 0);
    EXPECT_EQ(integerMax(0, FG_XOFFSET), c14 % step);

    // A larger sensor height lowers the horizontal capacity: 2396745 / (64 +
    // 2048 - 1) = 1135. RGB pixels of 14 bits leave room for 734 lines beside
    // the sensor width of 1024: a sensor height of 2048 is refused.
    if (c14 < 2048) {
        EXPECT_EQ(set(FG_SENSORHEIGHT, 2048), -6000);
        EXPECT_EQ(get(FG_SENSORHEIGHT), 1024);
        return;
    }
    ASSERT_EQ(set(FG_SENSORHEIGHT, 2048), 0);
    const std::int32_t c2048 = static_cast<std::int32_t>(capacity(14, 2048));
    check({{FG_SENSORWIDTH, c2048 / step * step}, {FG_WIDTH, c2048}, {FG_HEIGHT, 2048}, {FG_YOFFSET, 1024}}, "height 2048");
}

// Under vertical mirroring (vantage points 2 and 3) the buffer holds the whole
// sensor: the largest sensor width is the capacity beside the sensor height in
// whole clocks of the buffer's pixels, the largest sensor height the capacity
// beside the sensor width, for every pixel size and sensor height; the setters
// take sizes up to the maxima and refuse one more. (The heights keep the widths
// below every design's horizontal cap.)
TEST_P(Geometry, SensorMaximaUnderVerticalMirroringAreTheCapacities) {
    const std::uint32_t step = values().widthStep;
    ASSERT_EQ(set(FG_WIDTH, 64), 0);
    ASSERT_EQ(set(FG_HEIGHT, 64), 0);
    const auto tallest = [&](std::uint32_t bits, std::uint32_t width) {
        return static_cast<std::int32_t>(std::min<std::uint32_t>(capacity(bits, width), 65535));
    };
    for (const std::int32_t format : {values().pixelFormat, values().pixelFormat14}) {
        const std::uint32_t bits = format == values().pixelFormat ? 8 : 14;
        for (const std::uint32_t height : {2100u, 4000u}) {
            for (const std::int32_t vantage : {2, 3}) {
                SCOPED_TRACE(std::to_string(bits) + " bits, height " + std::to_string(height) + ", vantage " +
                             std::to_string(vantage));
                ASSERT_EQ(set(FG_VANTAGEPOINT, 0), 0);
                ASSERT_EQ(set(FG_PIXELFORMAT, format), 0);
                ASSERT_EQ(set(FG_SENSORWIDTH, 256), 0);
                ASSERT_EQ(set(FG_SENSORHEIGHT, static_cast<std::int32_t>(height)), 0);
                ASSERT_EQ(set(FG_VANTAGEPOINT, vantage), 0);
                const std::int32_t widest = static_cast<std::int32_t>(capacity(bits, height) / step * step);
                EXPECT_EQ(integerMax(0, FG_SENSORWIDTH), widest);
                EXPECT_EQ(integerMax(0, FG_SENSORHEIGHT), tallest(bits, 256));
                EXPECT_EQ(set(FG_SENSORWIDTH, widest + 1), -6000);
                ASSERT_EQ(set(FG_SENSORWIDTH, widest), 0);
                const std::int32_t highest = tallest(bits, static_cast<std::uint32_t>(widest));
                EXPECT_EQ(integerMax(0, FG_SENSORHEIGHT), highest);
                EXPECT_EQ(set(FG_SENSORHEIGHT, highest + 1), -6000);
                EXPECT_EQ(get(FG_SENSORHEIGHT), static_cast<std::int32_t>(height));
            }
        }
    }
}

TEST_P(Geometry, RefusedCapacityReadFailsTheLimitButNotTheUpdaters) {
    const std::string address = reg(0, std::string(values().bufferMemory) + "RamAddressWidth");
    simboard_failRegister(address.c_str(), SIM_OP_GET, -77);
    // Vantage 0 reads no capacity for the width; the sensor-width updater's read
    // fails and is swallowed: the node keeps the tree's maximum.
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);  // 8192 (the family's base)
    EXPECT_EQ(set(FG_WIDTH, 1000), 0);
    EXPECT_EQ(integerMax(0, FG_SENSORWIDTH), cap);
    EXPECT_EQ(integerMax(0, FG_XOFFSET), cap - 1000);
    // The sensor-width limit reads the capacity under every vantage point.
    mark();
    EXPECT_EQ(set(FG_SENSORWIDTH, 2000), -77);
    EXPECT_TRUE(writes().empty());
    simboard_clearFaults();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    simboard_failRegister(address.c_str(), SIM_OP_GET, -77);
    mark();
    EXPECT_EQ(set(FG_WIDTH, 996), -77);
    EXPECT_EQ(get(FG_WIDTH), 1000);
    EXPECT_TRUE(writes().empty());
}

TEST_P(Geometry, RefusedWriteKeepsEarlierWritesAndRestoresTheValue) {
    BRIX_SKIP_ON_ONE_CAMERA();
    simboard_failRegister(reg(1, "Buffer_0_XLength").c_str(), SIM_OP_SET, -55);
    mark();
    EXPECT_EQ(set(FG_WIDTH, 1000, 1), -55);
    EXPECT_EQ(get(FG_WIDTH, 1), 1024);
    const std::vector<std::string> done = writes();
    ASSERT_EQ(done.size(), 6u);  // four buffer writes, the pixel depth, the refused one
    EXPECT_EQ(done[0], reg(1, "Buffer_0_SensorWidth") + "[1]=1000");
    EXPECT_EQ(done[5].rfind(reg(1, "Buffer_0_XLength") + "[1]=", 0), 0u) << done[5];
    EXPECT_EQ(peek(reg(1, "Buffer_0_SensorWidth")), 1000u);

    simboard_clearFaults();
    // The program's last write: the Bayer phase, or the y offset of a design without one.
    simboard_failRegister(reg(1, has("bayer") ? "Bayer_Bayer_BayerInit" : "Buffer_0_YOffset").c_str(), SIM_OP_SET, -56);
    EXPECT_EQ(set(FG_HEIGHT, 1000, 1), -56);
    EXPECT_EQ(get(FG_HEIGHT, 1), 1024);
    EXPECT_EQ(peek(reg(1, "Buffer_0_YLength")), 1000u);
}

}  // namespace

namespace {

using namespace brix::test;

class GeometryStartUp : public AppletTest {
protected:
    int startFlags() const override { return 0; }
};

// With the start-up defaults: the design's 8-bit pixel format (BayerGR8), the
// constructor's region top-left, its 8-bit output format (FG_COL24) left
// aligned, gains 1.0 (a design with white balance), on every camera.
TEST_P(GeometryStartUp, DefaultsProgramEveryCamera) {
    struct Register {
        std::string suffix;
        std::uint64_t value;
    };
    std::vector<Register> registers = {
        {"Buffer_0_SensorWidth", 1024}, {"Buffer_0_SensorHeight", 1}, {"Buffer_0_XMirror", 0},
        {"Buffer_0_YMirror", 0},        {"Buffer_0_PixelFormat", 8},  {"Buffer_0_XLength", 1024},
        {"Buffer_0_YLength", 1024},
        {"OutputFormat_DynamicShift_Shift_Value", 8}, {"OutputFormat_FG_FORMAT_SelectSource", 0},
    };
    if (has("bayer")) registers.insert(registers.end(), {{"Bayer_White_BayerInit", 3}, {"Bayer_Bayer_BayerInit", 3}});
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);  // 8192 (the family's base)
    for (std::uint32_t n = 0; n < cameraCount(); ++n) {
        for (const auto& r : registers) {
            EXPECT_EQ(simboard_wasWritten(kBoard, reg(n, r.suffix).c_str()), 1) << n << " " << r.suffix;
            EXPECT_EQ(peek(reg(n, r.suffix)), r.value) << n << " " << r.suffix;
        }
        for (const char* colour : {"Green", "Red", "Blue"}) {
            if (has("white_balance")) {
                EXPECT_EQ(peekDouble(reg(n, std::string(values().whiteBalanceStage) + "_" + colour + "Coefficient")),
                          1.0)
                    << colour;
            }
        }
        const int port = static_cast<int>(n);
        EXPECT_EQ(integerMax(port, FG_XOFFSET), cap - 1024);
        EXPECT_EQ(integerMax(port, FG_WIDTH), cap);
        EXPECT_EQ(integerMax(port, FG_YOFFSET), 64511);
        EXPECT_EQ(integerMax(port, FG_CUSTOM_BIT_SHIFT_RIGHT), 7);
        EXPECT_EQ(get(FG_PIXELFORMAT, n), values().pixelFormat);
    }
}

// Every width the tree publishes is one its setter takes: for FG_WIDTH,
// FG_XOFFSET and FG_SENSORWIDTH, the node's minimum and the minimum plus its
// increment, each from the start-up state, on the first and the last camera.
// Every design, area and line, and the fixture.
using PublishedWidths = DesignTest;

TEST_P(PublishedWidths, TheSettersTakeTheNodesMinimumAndOneIncrementMore) {
    for (const std::int32_t id : {FG_WIDTH, FG_XOFFSET, FG_SENSORWIDTH}) {
        StartedApplet applet(GetParam());
        ASSERT_TRUE(applet.start(0));
        for (const std::uint32_t camera : {0u, applet.lastCamera()}) {
            const ParameterInfoNode* node = applet.node(static_cast<int>(camera), id);
            ASSERT_TRUE(node != nullptr && node->kind == PINODE_INTEGER) << id;
            const std::int32_t min = node->u.integer.min;
            const std::int32_t inc = node->u.integer.inc;
            SCOPED_TRACE(std::to_string(id) + " on camera " + std::to_string(camera) + ": minimum " +
                         std::to_string(min) + ", increment " + std::to_string(inc));
            EXPECT_EQ(applet.set(id, min, camera), 0);
            EXPECT_EQ(applet.set(id, min + inc, camera), 0);
        }
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(geometry, Geometry);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(geometry, GeometryStartUp);
INSTANTIATE_TEST_SUITE_P(Designs, PublishedWidths, ::testing::ValuesIn(everyDesign()), designName);

}  // namespace
