// The output-format names a design's texts give its inputs: each name's
// FG_FORMAT code and bits per component, matched exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "camera/common/design_texts.h"

namespace {

using brix::wrapper::design_information::findOutputFormat;
using brix::wrapper::design_information::OutputFormatName;

// The digits of a color name count the whole pixel: FG_COL48 has three components of 16 bits,
// FG_RGBX64 four. The FG_RGBX codes are 400 plus the bits; the other codes follow no such rule.
TEST(OutputFormatNames, EveryNameHasItsCodeAndBits) {
    const struct {
        const char* name;
        std::int32_t code;
        std::int32_t bits;
    } cases[] = {
        {"FG_GRAY", 3, 8},       {"FG_GRAY10", 21, 10},   {"FG_GRAY12", 22, 12},   {"FG_GRAY14", 23, 14},
        {"FG_GRAY16", 1, 16},    {"FG_COL24", 2, 8},      {"FG_COL30", 5, 10},     {"FG_COL36", 7, 12},
        {"FG_COL42", 9, 14},     {"FG_COL48", 6, 16},     {"FG_RGBX32", 408, 8},   {"FG_RGBX40", 410, 10},
        {"FG_RGBX48", 412, 12},  {"FG_RGBX56", 414, 14},  {"FG_RGBX64", 416, 16},
    };
    for (const auto& c : cases) {
        const OutputFormatName* row = findOutputFormat(c.name);
        // Stops here on a missing name, as the next lines read through row.
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->formatCode, c.code) << c.name;
        EXPECT_EQ(row->bits, c.bits) << c.name;
    }
}

TEST(OutputFormatNames, OnlyTheExactNameMatches) {
    // Plain FG_GRAY is the 8-bit name, so FG_GRAY8 is unknown; FG_COL4 is only the start of
    // FG_COL42 and FG_COL48.
    for (const char* name : {"", "fg_rgbx64", "FG_RGBX64 ", "FG_RGBX", "FG_GRAY8", "FG_COL4"})
        EXPECT_EQ(findOutputFormat(name), nullptr) << '"' << name << '"';
    // The length 9 keeps the NUL and the "x" in the string.
    EXPECT_EQ(findOutputFormat(std::string("FG_GRAY\0x", 9)), nullptr);  // no match up to an embedded NUL
}

}  // namespace
