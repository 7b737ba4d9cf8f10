// Region of interest and pixel format of the line-scan designs through the
// exports on the simulated board: the buffer program without a y offset and
// its order after each vantage point, the image trigger window that follows
// every height and y offset, the limits (y offset and height bound only
// under vertical mirroring), the step, the fit checks, the node maxima, the
// start-up defaults and failures of reads and writes. The design's largest
// width, smallest height, pixel format and components a pixel are its values
// (design_values.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry_names.h"

namespace {

using namespace brix::test;

constexpr std::int32_t kVerticalCap = 0x7fffff;

std::string write(std::uint32_t n, const std::string& suffix, std::uint64_t value, int type = 2) {
    return reg(n, suffix) + "[" + std::to_string(n) + "]" + (type == 2 ? "" : ":t" + std::to_string(type)) + "=" +
           std::to_string(value);
}

// The buffer writes of camera n: the sensor width, the sensor height and the
// mirror switches (the height first unless the previous vantage point
// mirrored vertically), the bits, the region.
std::vector<std::string> bufferProgram(std::uint32_t n, std::uint32_t sensorWidth, std::uint32_t sensorHeight,
                                       int xMirror, int yMirror, std::uint32_t bits, std::uint32_t width,
                                       std::uint32_t xOffset, std::uint32_t height, bool previousYMirrored = false) {
    std::vector<std::string> program = {write(n, "Buffer_0_SensorWidth", sensorWidth)};
    const std::vector<std::string> heightAndMirrors =
        previousYMirrored
            ? std::vector<std::string>{write(n, "Buffer_0_XMirror", xMirror), write(n, "Buffer_0_YMirror", yMirror, 1),
                                       write(n, "Buffer_0_SensorHeight", sensorHeight)}
            : std::vector<std::string>{write(n, "Buffer_0_SensorHeight", sensorHeight),
                                       write(n, "Buffer_0_XMirror", xMirror), write(n, "Buffer_0_YMirror", yMirror, 1)};
    program.insert(program.end(), heightAndMirrors.begin(), heightAndMirrors.end());
    for (const std::string& w : {write(n, "Buffer_0_PixelFormat", bits), write(n, "Buffer_0_XLength", width),
                                 write(n, "Buffer_0_XOffset", xOffset), write(n, "Buffer_0_YLength", height)}) {
        program.push_back(w);
    }
    return program;
}

// The image trigger window of camera n in free run: offset 0, length, offset, image height.
std::vector<std::string> window(std::uint32_t n, std::uint32_t yOffset, std::uint32_t height) {
    return {write(n, "Trigger_Trigger_YOffset", 0), write(n, "Trigger_Trigger_YLength", height),
            write(n, "Trigger_Trigger_YOffset", yOffset), write(n, "ImageHeight_ImageHeight", height)};
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using LineGeometry = AppletTest;

TEST_P(LineGeometry, HeightAndYOffsetProgramTheBufferThenTheImageTriggerWindow) {
    for (std::uint32_t n : {0u, lastCamera()}) {
        mark();
        ASSERT_EQ(set(FG_HEIGHT, 500, n), 0);
        EXPECT_EQ(writes(), joined(bufferProgram(n, 1024, 1, 0, 0, 8, 1024, 0, 500), window(n, 0, 500))) << n;
        mark();
        // Without vertical mirroring the y offset is bounded on its own.
        ASSERT_EQ(set(FG_YOFFSET, kVerticalCap, n), 0);
        EXPECT_EQ(writes(), joined(bufferProgram(n, 1024, 1, 0, 0, 8, 1024, 0, 500), window(n, kVerticalCap, 500)))
            << n;
        EXPECT_EQ(get(FG_YOFFSET, n), kVerticalCap);
        ASSERT_EQ(set(FG_HEIGHT, kVerticalCap, n), 0);
    }
    // The other cameras keep theirs.
    EXPECT_EQ(get(FG_HEIGHT, 1), 1024);
}

TEST_P(LineGeometry, WidthAndOffsetProgramOnlyTheBuffer) {
    mark();
    ASSERT_EQ(set(FG_WIDTH, 1000), 0);
    EXPECT_EQ(writes(), bufferProgram(0, 1000, 1, 0, 0, 8, 1000, 0, 1024));
    mark();
    ASSERT_EQ(set(FG_XOFFSET, 24), 0);
    EXPECT_EQ(writes(), bufferProgram(0, 1024, 1, 0, 0, 8, 1000, 24, 1024));
}

TEST_P(LineGeometry, RefusedValuesChangeNothing) {
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);
    const struct {
        std::int32_t id;
        std::int32_t value;
        int code;
    } cases[] = {
        {FG_WIDTH, 7, -6000},          {FG_WIDTH, 10, -7080},         {FG_WIDTH, cap + 4, -6000},
        {FG_WIDTH, -8, -6000},         {FG_XOFFSET, 2, -7080},        {FG_XOFFSET, cap - 1024 + 4, -6000},
        {FG_XOFFSET, -4, -6000},       {FG_HEIGHT, 0, -6000},         {FG_HEIGHT, kVerticalCap + 1, -6000},
        {FG_HEIGHT, -1, -6000},        {FG_YOFFSET, kVerticalCap + 1, -6000}, {FG_YOFFSET, -1, -6000},
        {FG_SENSORWIDTH, 7, -6000},    {FG_SENSORWIDTH, cap + 1, -6000}, {FG_SENSORWIDTH, -1, -6000},
        {FG_SENSORHEIGHT, 0, -6000},   {FG_SENSORHEIGHT, kVerticalCap + 1, -6000},
        {FG_VANTAGEPOINT, 4, -6000},   {FG_VANTAGEPOINT, -1, -6000},
        {FG_PIXELFORMAT, 0, -6000},    {FG_PIXELFORMAT, 785, -6000},  {FG_PIXELFORMAT, values().pixelFormat + 5, -6000},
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

TEST_P(LineGeometry, RegionReachesItsBoundsButNotBeyond) {
    const std::int32_t cap = static_cast<std::int32_t>(values().horizontalCap);
    EXPECT_EQ(set(FG_WIDTH, 8), 0);
    EXPECT_EQ(set(FG_WIDTH, cap), 0);
    EXPECT_EQ(set(FG_XOFFSET, 4), -6000);
    EXPECT_EQ(set(FG_WIDTH, 1024), 0);
    EXPECT_EQ(set(FG_XOFFSET, cap - 1024), 0);
    EXPECT_EQ(set(FG_WIDTH, 1028), -6000);
    EXPECT_EQ(set(FG_HEIGHT, static_cast<std::int32_t>(values().heightMin)), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, kVerticalCap), 0);  // unmirrored: whatever the buffer holds
    EXPECT_EQ(set(FG_SENSORWIDTH, cap), 0);
    // Mirrored in x: the sensor width to 8192, the region within it.
    setAll({{FG_XOFFSET, 0}, {FG_SENSORWIDTH, 2048}, {FG_VANTAGEPOINT, 1}});
    EXPECT_EQ(set(FG_SENSORWIDTH, 8193), -6000);
    EXPECT_EQ(set(FG_SENSORWIDTH, 8192), 0);
    EXPECT_EQ(set(FG_SENSORWIDTH, 1024), 0);
    EXPECT_EQ(set(FG_XOFFSET, 4), -6000);
    EXPECT_EQ(set(FG_WIDTH, 1020), 0);
    EXPECT_EQ(set(FG_XOFFSET, 4), 0);
}

TEST_P(LineGeometry, VantagePointOrdersTheMirrorAndHeightWrites) {
    const std::uint32_t n = lastCamera();
    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 3, n), 0);  // from 0: the full sensor height before the mirrors
    EXPECT_EQ(writes(), bufferProgram(n, 1024, 1024, 1, 1, 8, 1024, 0, 1024));
    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 0, n), 0);  // from 3: the mirrors off before the height drops to 1
    EXPECT_EQ(writes(), bufferProgram(n, 1024, 1, 0, 0, 8, 1024, 0, 1024, true));
    mark();
    ASSERT_EQ(set(FG_VANTAGEPOINT, 1, n), 0);  // x only: the sensor width, height 1
    EXPECT_EQ(writes(), bufferProgram(n, 1024, 1, 1, 0, 8, 1024, 0, 1024));
}

TEST_P(LineGeometry, MirroringThatTheRegionDoesNotFitIsRefused) {
    const struct {
        std::int32_t id;
        std::int32_t value;
        std::int32_t vantage;
    } cases[] = {
        {FG_SENSORWIDTH, 1020, 1}, {FG_SENSORWIDTH, 1020, 3}, {FG_SENSORHEIGHT, 1000, 2}, {FG_SENSORHEIGHT, 1000, 3},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(set(c.id, c.value), 0);  // unmirrored the sensor does not bound the region
        mark();
        EXPECT_EQ(set(FG_VANTAGEPOINT, c.vantage), -6000) << c.vantage;
        EXPECT_EQ(get(FG_VANTAGEPOINT), 0);
        EXPECT_TRUE(writes().empty());
        ASSERT_EQ(set(c.id, 1024), 0);
    }
}

TEST_P(LineGeometry, VerticalMirroringBindsHeightAndOffsetToTheSensor) {
    EXPECT_EQ(integerMax(0, FG_SENSORHEIGHT), kVerticalCap);
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    EXPECT_EQ(integerMax(0, FG_HEIGHT), 1024);
    // The sensor height is bound by the lines the buffer holds at this sensor width.
    const std::int32_t sensorHeightMax = integerMax(0, FG_SENSORHEIGHT);
    EXPECT_LT(sensorHeightMax, kVerticalCap);
    EXPECT_EQ(set(FG_SENSORHEIGHT, sensorHeightMax + 1), -6000);
    EXPECT_EQ(set(FG_SENSORHEIGHT, sensorHeightMax), 0);
    ASSERT_EQ(set(FG_SENSORHEIGHT, 1024), 0);
    EXPECT_EQ(set(FG_YOFFSET, 24), -6000);
    ASSERT_EQ(set(FG_HEIGHT, 1000), 0);
    ASSERT_EQ(set(FG_YOFFSET, 24), 0);
    EXPECT_EQ(set(FG_YOFFSET, 28), -6000);
    EXPECT_EQ(set(FG_HEIGHT, 1004), -6000);
    EXPECT_EQ(integerMax(0, FG_HEIGHT), 1000);
    EXPECT_EQ(integerMax(0, FG_YOFFSET), 24);
    ASSERT_EQ(set(FG_VANTAGEPOINT, 0), 0);
    EXPECT_EQ(integerMax(0, FG_HEIGHT), kVerticalCap);
    EXPECT_EQ(integerMax(0, FG_YOFFSET), kVerticalCap);
    EXPECT_EQ(integerMax(0, FG_SENSORHEIGHT), kVerticalCap);
    ASSERT_EQ(set(FG_VANTAGEPOINT, 1), 0);
    EXPECT_EQ(integerMax(0, FG_SENSORWIDTH), 8192);
    EXPECT_EQ(integerMax(0, FG_WIDTH), 1024);  // the sensor width less the x offset
    EXPECT_EQ(integerMax(0, FG_XOFFSET), 0);   // the sensor width less the width
    ASSERT_EQ(set(FG_WIDTH, 1000), 0);
    EXPECT_EQ(integerMax(0, FG_XOFFSET), 24);
    EXPECT_EQ(set(FG_XOFFSET, 28), -6000);
}

TEST_P(LineGeometry, PixelFormatWritesItsBitsThenTheBuffer) {
    const std::int32_t twelveBits = values().pixelFormat + 2;  // RGB12 / Mono12
    mark();
    ASSERT_EQ(set(FG_PIXELFORMAT, twelveBits, 1), 0);
    EXPECT_EQ(writes(), joined({write(1, "Buffer_0_PixelFormat", 12)}, bufferProgram(1, 1024, 1, 0, 0, 12, 1024, 0, 1024)));
    EXPECT_EQ(get(FG_PIXELFORMAT, 1), twelveBits);
    EXPECT_EQ(get(FG_PIXELFORMAT, 0), values().pixelFormat);
    // The depth answers the processing whatever the camera sends.
    EXPECT_EQ(get(FG_PIXELDEPTH, 1), values().processingBits);
}

TEST_P(LineGeometry, FailedReadsAndWritesPassTheirCodeAndRestoreTheValue) {
    // The buffer's size is read for the sensor height even unmirrored.
    simboard_failRegister(reg(0, "Buffer_0_DRAM_RamAddressWidth").c_str(), SIM_OP_GET, -77);
    mark();
    EXPECT_EQ(set(FG_SENSORHEIGHT, 2000), -77);
    EXPECT_EQ(get(FG_SENSORHEIGHT), 1024);
    EXPECT_TRUE(writes().empty());
    simboard_clearFaults();
    // A refused window write: the buffer stays written, the height goes back.
    simboard_failRegister(reg(1, "ImageHeight_ImageHeight").c_str(), SIM_OP_SET, -55);
    mark();
    EXPECT_EQ(set(FG_HEIGHT, 1000, 1), -55);
    EXPECT_EQ(get(FG_HEIGHT, 1), 1024);
    EXPECT_EQ(peek(reg(1, "Buffer_0_YLength")), 1000u);
    EXPECT_EQ(peek(reg(1, "Trigger_Trigger_YLength")), 1000u);
}

TEST_P(LineGeometry, OutputFormatsSelectTheirInputTrashTheOthersAndShift) {
    // The design's five inputs: colour or gray formats of 8 to 16 bits, the
    // last (16 bits, the processing depth) without a converter.
    const bool colour = values().componentsPerPixel == 3;
    const struct {
        std::int32_t colourCode, grayCode;
        std::uint32_t bits;
    } inputs[] = {{2, 3, 8}, {5, 21, 10}, {7, 22, 12}, {9, 23, 14}, {6, 1, 16}};
    const std::uint32_t n = lastCamera();
    for (std::uint32_t k = 0; k < 5; ++k) {
        const std::int32_t code = colour ? inputs[k].colourCode : inputs[k].grayCode;
        std::vector<std::string> expected;
        for (std::uint32_t j = 0; j < 4; ++j) {  // the converters go with index 0 on every camera
            expected.push_back(reg(n, "OutputFormat_Convert" + std::to_string(j) + "_VirtualTrash_EnableTrash_Value") +
                               "[0]=" + (j == k ? "0" : "1"));
        }
        expected.push_back(write(n, "OutputFormat_DynamicShift_Shift_Value", 16 - inputs[k].bits));  // left aligned
        expected.push_back(write(n, "OutputFormat_FG_FORMAT_SelectSource", k));
        mark();
        ASSERT_EQ(set(FG_FORMAT, code, n), 0) << code;
        EXPECT_EQ(writes(), expected) << code;
        EXPECT_EQ(integerMax(static_cast<int>(n), FG_CUSTOM_BIT_SHIFT_RIGHT), static_cast<std::int32_t>(inputs[k].bits) - 1);
        // The other kind's format of the same depth is none of this design's.
        mark();
        EXPECT_EQ(set(FG_FORMAT, colour ? inputs[k].grayCode : inputs[k].colourCode, n), -6000);
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(get(FG_FORMAT, n), code);
    }
}

TEST_P(LineGeometry, BufferFiguresOfZeroRefuseInsteadOfDividing) {
    // No parallelism: under vertical mirroring no sensor width fits.
    presetInt(reg(0, "Buffer_0_LinkPixelSpace_Parallelism"), 0);
    ASSERT_EQ(set(FG_VANTAGEPOINT, 2), 0);
    mark();
    EXPECT_EQ(set(FG_SENSORWIDTH, 1024), -6000);
    EXPECT_TRUE(writes().empty());
    // No memory: no line fits, so neither a sensor height nor a width beside it.
    presetInt(reg(0, "Buffer_0_DRAM_RamAddressWidth"), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, 1000), -6000);
    EXPECT_EQ(set(FG_WIDTH, 8), -6000);
    presetInt(reg(0, "Buffer_0_DRAM_RamAddressWidth"), 20);
    presetInt(reg(0, "Buffer_0_DRAM_RamDataWidth"), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, 1000), -6000);
    // Unmirrored the caps hold whatever the buffer reports.
    ASSERT_EQ(set(FG_VANTAGEPOINT, 0), 0);
    EXPECT_EQ(set(FG_SENSORHEIGHT, 1000), 0);
    EXPECT_EQ(set(FG_SENSORWIDTH, 2048), 0);
    EXPECT_EQ(get(FG_WIDTH), 1024);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(line_geometry, LineGeometry);

// Started with the defaults, the journal kept from the start.
class LineGeometryDefaults : public AppletTest {
protected:
    void SetUp() override { ASSERT_TRUE(start(0)); }
};

TEST_P(LineGeometryDefaults, StartUpProgramsEveryCamerasBufferAndWindow) {
    markBeginning();
    const std::vector<std::string> all = writes();
    for (std::uint32_t n = 0; n < cameraCount(); ++n) {
        std::vector<std::string> buffer, trigger;
        for (const std::string& w : all) {
            if (w.rfind(reg(n, "Buffer_0_"), 0) == 0) buffer.push_back(w);
            if (w.rfind(reg(n, "Trigger_Trigger_Y"), 0) == 0 || w.rfind(reg(n, "ImageHeight_"), 0) == 0) {
                trigger.push_back(w);
            }
        }
        // The pixel format first: its bits, then the whole buffer.
        const std::vector<std::string> first =
            joined({write(n, "Buffer_0_PixelFormat", 8)}, bufferProgram(n, 1024, 1, 0, 0, 8, 1024, 0, 1024));
        ASSERT_GE(buffer.size(), first.size()) << n;
        EXPECT_EQ(std::vector<std::string>(buffer.begin(), buffer.begin() + first.size()), first) << n;
        ASSERT_GE(trigger.size(), 4u) << n;
        EXPECT_EQ(std::vector<std::string>(trigger.begin(), trigger.begin() + 4), window(n, 0, 1024)) << n;
        EXPECT_EQ(peek(reg(n, "OutputFormat_FG_FORMAT_SelectSource")), 0u) << n;
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(line_geometry, LineGeometryDefaults);

// The design's texts read at start-up: the first text that cannot be read or
// is not understood ends the reading; that camera keeps what was read before
// it, the later cameras keep no output-format input, and start-up goes on
// with every camera's defaults.
using LineDesignTexts = DesignTest;

TEST_P(LineDesignTexts, ABadTextStopsTheReadingAndStartUpGoesOn) {
    constexpr int kEveryCamera = 4;
    const struct {
        const char* what;
        std::string name;  // preset before Std_entry, camera n's
        std::uint32_t camera;
        const char* text;
        int firstWithoutInputs;  // this camera and the later ones find no input for FG_FORMAT
    } cases[] = {
        {"a debug type in lower case", "Debug_Type0", 1, "inject", 1},
        {"a debug type that is no word", "Debug_Type1", 0, "", 0},
        {"an output format the table does not know", "OutputFormat_FG_FORMAT_Input2", 2, "FG_FOO", 3},
        {"an input count beyond the design's inputs", "OutputFormat_FG_FORMAT_NoOfInputs", 3, "99", kEveryCamera},
        {"a debug count that is no digit", "Debug_Entries", 0, "x", 0},
        {"an input count that does not begin with a digit", "OutputFormat_FG_FORMAT_NoOfInputs", 1, "+5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartedApplet k(GetParam());
        k.preset(reg(c.camera, c.name), c.text);
        ASSERT_TRUE(k.start(0));  // start-up hands out its object, with the defaults
        const std::int32_t format = k.get(FG_FORMAT, 0);
        for (std::uint32_t n = 0; n < k.cameraCount(); ++n) {
            // The defaults reached every camera's buffer and window.
            EXPECT_EQ(StartedApplet::peek(reg(n, "Buffer_0_XLength")), 1024u) << n;
            EXPECT_EQ(StartedApplet::peek(reg(n, "ImageHeight_ImageHeight")), 1024u) << n;
            k.mark();
            const bool hasInputs = static_cast<int>(n) < c.firstWithoutInputs;
            EXPECT_EQ(k.set(FG_FORMAT, format, n), hasInputs ? 0 : -6000) << n;
            if (!hasInputs) {
                EXPECT_TRUE(k.writes().empty()) << n;
            }
        }
    }
}

TEST_P(LineDesignTexts, EveryCamerasInputsAreReadWithItsIndexAndTheirFlagsWithIndexZero) {
    StartedApplet k(GetParam());
    ASSERT_TRUE(k.start(1));
    k.markBeginning();
    std::vector<std::string> expected;
    for (std::uint32_t n = 0; n < k.cameraCount(); ++n) {
        for (int j = 0; j < 5; ++j) {
            const std::string input = reg(n, "OutputFormat_FG_FORMAT_Input") + std::to_string(j);
            expected.push_back(input + "[" + std::to_string(n) + "]");
            expected.push_back(reg(n, "OutputFormat_FG_FORMAT_InputFlag") + std::to_string(j) + "[0]");
        }
    }
    std::vector<std::string> inputs;
    for (const std::string& r : k.reads()) {
        if (r.find("_OutputFormat_FG_FORMAT_Input") != std::string::npos) inputs.push_back(r);
    }
    EXPECT_EQ(inputs, expected);
}

TEST_P(LineDesignTexts, EveryStartedCamerasPixelFrequencyEndsAtTheSimulatorsRate) {
    constexpr std::int32_t FG_CAMERASIMULATOR_PIXEL_FREQUENCY = 30106;
    constexpr double kTreeMax = 4000.0;  // the tree's maximum before start-up changes it
    for (const std::uint32_t stopsAt : {4u, 2u}) {
        SCOPED_TRACE(stopsAt);
        StartedApplet k(GetParam());
        if (stopsAt < k.cameraCount()) k.preset(reg(stopsAt, "Debug_Type0"), "Monitor");
        ASSERT_TRUE(k.start());
        for (std::uint32_t n = 0; n < k.cameraCount(); ++n) {
            EXPECT_EQ(k.doubleMax(static_cast<int>(n), FG_CAMERASIMULATOR_PIXEL_FREQUENCY),
                      n < stopsAt ? 999.9999999999999 : kTreeMax)
                << n;
        }
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(line_geometry, LineDesignTexts);

}  // namespace
