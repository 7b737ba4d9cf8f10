// Output format of a design through the exports on the simulated board, on the
// output-format inputs the design describes (five inputs of 8, 10, 12, 14 and
// 16 bits: FG_COL24, FG_COL30, FG_COL36, FG_COL42 and FG_COL48 of a colour
// design, FG_GRAY, FG_GRAY10, FG_GRAY12, FG_GRAY14 and FG_GRAY16 of a gray one,
// the design's outputFormats; all but one behind a converter: the design's
// unconvertedInput, FG_COL42 in the family's base; 16 bits at most): the trash enables, the shift for every alignment, the selection, the bound of the custom shift and its node, the processing depth
// (the design's processingBits: right alignment of inputs wider than it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry_names.h"

namespace {

using namespace brix::test;

// The output formats of a design's kind (DesignValues::outputFormats): the
// code and name of each input's format, and codes that are none of them.
struct OutputFormatKind {
    const char* kind;
    std::int32_t codes[5];
    const char* names[5];
    std::int32_t foreign[5];
};
const OutputFormatKind kOutputFormatKinds[] = {
    {"colour", {2, 5, 7, 9, 6}, {"FG_COL24", "FG_COL30", "FG_COL36", "FG_COL42", "FG_COL48"}, {3, 1, 0, 8, 408}},
    {"gray", {3, 21, 22, 23, 1}, {"FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14", "FG_GRAY16"}, {2, 6, 0, 8, 408}},
};

std::string trash(std::uint32_t camera, int input) {
    return reg(camera, "OutputFormat_Convert" + std::to_string(input) + "_VirtualTrash_EnableTrash_Value");
}

class Formats : public AppletTest {
protected:
    void SetUp() override {
        for (const OutputFormatKind& k : kOutputFormatKinds) {
            if (std::string(k.kind) == values().outputFormats) kind = &k;
        }
        ASSERT_NE(kind, nullptr) << "no cases for the output formats " << values().outputFormats;
        AppletTest::SetUp();
    }
    // The code of input k's format (k: 0 .. 4 for 8 .. 16 bits).
    std::int32_t format(int k) const { return kind->codes[k]; }

    const OutputFormatKind* kind = nullptr;
    // The index camera n's converters are written with.
    std::uint32_t trashIndex(std::uint32_t n) const { return values().convertersOnOwnIndex != 0 ? n : 0; }
    // The trash-enable writes of camera n's converters in input order, input k
    // getting enables[k]; the input without a converter has none.
    std::vector<std::string> trashWrites(std::uint32_t n, const std::vector<int>& enables) const {
        std::vector<std::string> out;
        for (int k = 0; k < static_cast<int>(enables.size()); ++k) {
            if (k != values().unconvertedInput) {
                out.push_back(trash(n, k) + "[" + std::to_string(trashIndex(n)) + "]=" + std::to_string(enables[k]));
            }
        }
        return out;
    }
};

TEST_P(Formats, FormatSelectsItsInputAndTrashesTheOtherConverters) {
    BRIX_SKIP_ON_ONE_CAMERA();
    for (std::uint32_t n : {0u, camera(2)}) {
        mark();
        ASSERT_EQ(set(FG_FORMAT, format(1), n), 0);  // FG_COL30: input 1, 10 bits, left aligned
        const std::string i = "[" + std::to_string(n) + "]=";
        std::vector<std::string> expected = trashWrites(n, {1, 0, 1, 1, 1});
        expected.push_back(reg(n, "OutputFormat_DynamicShift_Shift_Value") + i + "6");
        expected.push_back(reg(n, "OutputFormat_FG_FORMAT_SelectSource") + i + "1");
        EXPECT_EQ(writes(), expected) << n;
        EXPECT_EQ(get(FG_FORMAT, n), format(1));
        EXPECT_EQ(integerMax(static_cast<int>(n), FG_CUSTOM_BIT_SHIFT_RIGHT), 9);
    }
    if (camera(2) != 1) {  // a design with cameras beyond 1 keeps camera 1 out of the loop
        EXPECT_EQ(integerMax(1, FG_CUSTOM_BIT_SHIFT_RIGHT), 15);  // the tree's until camera 1's format is set
    }
}

TEST_P(Formats, FormatsOutsideTheEnumerationAreRefused) {
    for (std::int32_t code : kind->foreign) {  // 3, 1, 0, 8, 408
        EXPECT_EQ(set(FG_FORMAT, code), -6000) << code;
        EXPECT_EQ(get(FG_FORMAT), format(0));
    }
    EXPECT_EQ(set(FG_BITALIGNMENT, 3), -6000);
    EXPECT_EQ(set(FG_BITALIGNMENT, -1), -6000);
    EXPECT_EQ(get(FG_BITALIGNMENT), 1);
    EXPECT_TRUE(writes().empty());
}

TEST_P(Formats, ShiftPlacesTheBitsAsTheAlignmentSays) {
    const std::int32_t beyondDepth = 16 - values().processingBits;  // FG_COL48 right aligned: 2 (the family's base)
    const std::int32_t f8 = format(0), f10 = format(1), f12 = format(2), f14 = format(3), f16 = format(4);
    const struct {
        std::int32_t format;
        std::int32_t alignment;
        std::int32_t custom;  // -1: not set
        std::int32_t shift;
        std::int32_t input;
    } cases[] = {
        {f8, 1, -1, 8, 0},  {f8, 0, -1, 8, 0},  {f10, 0, -1, 6, 1},   {f12, 1, -1, 4, 2},
        {f14, 0, -1, 2, 3},  {f14, 1, -1, 2, 3},  // up to the processing depth right and left agree
        {f16, 0, -1, beyondDepth, 4},  {f16, 1, -1, 0, 4},  // beyond it they differ
        {f8, 2, 3, 11, 0},  {f8, 2, 7, 15, 0},  {f8, 2, 0, 8, 0},    {f16, 2, 15, 15, 4}, {f16, 2, 0, 0, 4},
    };
    for (const auto& c : cases) {
        setAll({{FG_BITALIGNMENT, 1}, {FG_CUSTOM_BIT_SHIFT_RIGHT, 0}, {FG_FORMAT, c.format}, {FG_BITALIGNMENT, c.alignment}});
        if (c.custom >= 0) {
            ASSERT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, c.custom), 0);
        }
        EXPECT_EQ(peek(reg(0, "OutputFormat_DynamicShift_Shift_Value")), static_cast<std::uint64_t>(c.shift))
            << c.format << "/" << c.alignment << "/" << c.custom;
        EXPECT_EQ(peek(reg(0, "OutputFormat_FG_FORMAT_SelectSource")), static_cast<std::uint64_t>(c.input));
    }
}

TEST_P(Formats, CustomShiftIsBoundedByTheSelectedFormat) {
    const struct {
        std::int32_t format;
        std::int32_t largest;
    } cases[] = {{format(0), 7}, {format(4), 15}, {format(3), 13}, {format(1), 9}, {format(2), 11}};
    for (const auto& c : cases) {
        ASSERT_EQ(set(FG_FORMAT, c.format), 0);
        EXPECT_EQ(integerMax(0, FG_CUSTOM_BIT_SHIFT_RIGHT), c.largest) << c.format;
        mark();
        EXPECT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, c.largest + 1), -6000) << c.format;
        EXPECT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, -1), -6000);
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, c.largest), 0) << c.format;
        EXPECT_EQ(get(FG_CUSTOM_BIT_SHIFT_RIGHT), c.largest);
        ASSERT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, 0), 0);
    }
}

TEST_P(Formats, CustomShiftActsOnlyInCustomMode) {
    mark();
    ASSERT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, 3), 0);  // left aligned: kept, everything written again unchanged
    EXPECT_EQ(writes().size(), 6u);
    EXPECT_EQ(peek(reg(0, "OutputFormat_DynamicShift_Shift_Value")), 8u);
    ASSERT_EQ(set(FG_BITALIGNMENT, 2), 0);  // the cached custom shift takes effect at once
    EXPECT_EQ(peek(reg(0, "OutputFormat_DynamicShift_Shift_Value")), 11u);
    // In custom mode a format whose shift would leave 0 .. MaxBits - 1 is refused
    // and restored; the alignment keeps working on the old format.
    ASSERT_EQ(set(FG_FORMAT, format(4)), 0);
    ASSERT_EQ(set(FG_CUSTOM_BIT_SHIFT_RIGHT, 15), 0);
    EXPECT_EQ(set(FG_FORMAT, format(0)), -6000);  // 16 - 8 + 15 = 23
    EXPECT_EQ(get(FG_FORMAT), format(4));
    EXPECT_EQ(peek(reg(0, "OutputFormat_DynamicShift_Shift_Value")), 15u);
}

TEST_P(Formats, RefusedTrashWriteRestoresTheFormat) {
    simboard_failRegister(trash(0, 1).c_str(), SIM_OP_SET, -9);
    mark();
    EXPECT_EQ(set(FG_FORMAT, format(2)), -2031);
    EXPECT_EQ(get(FG_FORMAT), format(0));
    const std::vector<std::string> done = writes();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0], trash(0, 0) + "[0]=1");
    // Through the alignment the nested failure reaches the caller too.
    EXPECT_EQ(set(FG_BITALIGNMENT, 0), -2031);
    EXPECT_EQ(get(FG_BITALIGNMENT), 1);
}

TEST_P(Formats, FormatThatNoInputCarriesIsRefusedAndWritesNothing) {
    ASSERT_EQ(host().freeGrabber(), 0);
    // input 4 carries the 12-bit format (FG_COL36) instead of the 16-bit one
    ASSERT_EQ(simboard_presetText(kBoard, reg(0, "OutputFormat_FG_FORMAT_Input4").c_str(), kind->names[2]), 0);
    ASSERT_TRUE(host().start(kBoard, 1, nullptr));
    mark();
    EXPECT_EQ(set(FG_FORMAT, format(4)), -6000);
    EXPECT_EQ(get(FG_FORMAT), format(0));
    EXPECT_EQ(writes(), std::vector<std::string>{});
    // Two inputs with one format: both pass, the last is selected.
    mark();
    ASSERT_EQ(set(FG_FORMAT, format(2)), 0);
    std::vector<std::string> expected = trashWrites(0, {1, 1, 0, 1, 0});
    expected.push_back(reg(0, "OutputFormat_DynamicShift_Shift_Value") + "[0]=4");
    expected.push_back(reg(0, "OutputFormat_FG_FORMAT_SelectSource") + "[0]=4");
    EXPECT_EQ(writes(), expected);
}

TEST_P(Formats, PixelDepthIsTheProcessingDepthAndReadOnly) {
    for (std::uint32_t n = 0; n < cameraCount(); ++n) EXPECT_EQ(get(FG_PIXELDEPTH, n), values().processingBits);
    EXPECT_EQ(set(FG_PIXELDEPTH, 8), -12);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(geometry, Formats);
// The designs whose output formats are these colour formats without the
// area geometry (the line designs).
INSTANTIATE_TEST_SUITE_P(ColourFormats, Formats, ::testing::ValuesIn(designsWith("colour_formats")), designName);

}  // namespace
