// Colour as data: the pixel formats a camera may deliver, the output formats
// the board may write, and the three colour presets a design names (Bayer,
// RGB, gray), each with its pixel formats, output formats, the two formats
// FG_PIXELFORMAT and FG_FORMAT hold after construction, its white balance
// (gains or none) and its lookup tables (three colour tables or one gray).
//
// The lists are written once here, in one column order, each row with the
// list's context c first (what its user passes through, such as a row
// condition):
//   pixel formats  X(c, name, code, bitsPerComponent, components, bayerOrder)
//                  (Bayer order GB 0, BG 1, RG 2, GR 3; -1 not a Bayer format)
//   output formats X(c, shownName, value, symbol, bitsPerComponent)
//                  (FG_FORMAT's value; the symbol a design's texts name an
//                  output-format input by; the bits a component takes, which
//                  bound the custom bit shift)
// camera/pixel_format.cpp takes its codes from them, the design's texts
// their output-format inputs (camera/common/design_texts.cpp), the output
// format its widths (camera/common/output_format.h), and the camera link's
// and output format's rows (camera/common/rows/) their PixelFormat and
// OutputFormat entries from the lists of every preset, each with the
// condition that the design's row has that preset:
// BRIX_COLOUR_PIXEL_FORMATS(Gray)(X, c) expands the gray preset's pixel
// formats, BRIX_COLOUR_FOR_EACH_PRESET(M) is M(Bayer) M(Rgb) M(Gray), and
// BRIX_COLOUR_IS(Gray) whether kDesign's colour is gray.
#pragma once

#include <cstddef>
#include <cstdint>

#define BRIX_PIXEL_FORMATS_MONO(X, c)                                                                        \
    X(c, "Mono8", 257, 8, 1, -1) X(c, "Mono10", 258, 10, 1, -1) X(c, "Mono12", 259, 12, 1, -1)               \
    X(c, "Mono14", 260, 14, 1, -1) X(c, "Mono16", 261, 16, 1, -1)
#define BRIX_PIXEL_FORMATS_BAYER(X, c)                                                                       \
    X(c, "BayerGR8", 785, 8, 1, 3) X(c, "BayerGR10", 786, 10, 1, 3) X(c, "BayerGR12", 787, 12, 1, 3)         \
    X(c, "BayerGR14", 788, 14, 1, 3)                                                                         \
    X(c, "BayerRG8", 801, 8, 1, 2) X(c, "BayerRG10", 802, 10, 1, 2) X(c, "BayerRG12", 803, 12, 1, 2)         \
    X(c, "BayerRG14", 804, 14, 1, 2)                                                                         \
    X(c, "BayerGB8", 817, 8, 1, 0) X(c, "BayerGB10", 818, 10, 1, 0) X(c, "BayerGB12", 819, 12, 1, 0)         \
    X(c, "BayerGB14", 820, 14, 1, 0)                                                                         \
    X(c, "BayerBG8", 833, 8, 1, 1) X(c, "BayerBG10", 834, 10, 1, 1) X(c, "BayerBG12", 835, 12, 1, 1)         \
    X(c, "BayerBG14", 836, 14, 1, 1)
#define BRIX_PIXEL_FORMATS_RGB(X, c)                                                                         \
    X(c, "RGB8", 1025, 8, 3, -1) X(c, "RGB10", 1026, 10, 3, -1) X(c, "RGB12", 1027, 12, 3, -1)               \
    X(c, "RGB14", 1028, 14, 3, -1) X(c, "RGB16", 1029, 16, 3, -1)
// Every pixel format, in code order.
#define BRIX_PIXEL_FORMATS_ALL(X, c)                                                                         \
    BRIX_PIXEL_FORMATS_MONO(X, c) BRIX_PIXEL_FORMATS_BAYER(X, c) BRIX_PIXEL_FORMATS_RGB(X, c)

#define BRIX_OUTPUT_FORMATS_COLOUR(X, c)                                                                     \
    X(c, "Color 24bit", 2, "FG_COL24", 8) X(c, "Color 30bit", 5, "FG_COL30", 10)                            \
    X(c, "Color 36bit", 7, "FG_COL36", 12) X(c, "Color 42bit", 9, "FG_COL42", 14)                           \
    X(c, "Color 48bit", 6, "FG_COL48", 16)
#define BRIX_OUTPUT_FORMATS_GRAY(X, c)                                                                       \
    X(c, "Gray 8bit", 3, "FG_GRAY", 8) X(c, "Gray 10bit", 21, "FG_GRAY10", 10)                              \
    X(c, "Gray 12bit", 22, "FG_GRAY12", 12) X(c, "Gray 14bit", 23, "FG_GRAY14", 14)                         \
    X(c, "Gray 16bit", 1, "FG_GRAY16", 16)
// Formats that no preset offers as FG_FORMAT: the RGBX formats a design's
// texts may name an output-format input by (their width bounds no shift),
// and codes with a width but no name.
#define BRIX_OUTPUT_FORMATS_RGBX(X, c)                                                                       \
    X(c, "", 408, "FG_RGBX32", 8) X(c, "", 410, "FG_RGBX40", 10) X(c, "", 412, "FG_RGBX48", 12)              \
    X(c, "", 414, "FG_RGBX56", 14) X(c, "", 416, "FG_RGBX64", 16)
#define BRIX_OUTPUT_FORMATS_UNNAMED(X, c) X(c, "", 50, "", 8) X(c, "", 4, "", 32) X(c, "", 20, "", 32) X(c, "", 8, "", 1)
// What a design's texts name output-format inputs by, and the widths of the
// FG_FORMAT codes.
#define BRIX_OUTPUT_FORMATS_NAMED(X, c)                                                                      \
    BRIX_OUTPUT_FORMATS_GRAY(X, c) BRIX_OUTPUT_FORMATS_COLOUR(X, c) BRIX_OUTPUT_FORMATS_RGBX(X, c)
#define BRIX_OUTPUT_FORMATS_WITH_WIDTH(X, c)                                                                 \
    BRIX_OUTPUT_FORMATS_GRAY(X, c) BRIX_OUTPUT_FORMATS_COLOUR(X, c) BRIX_OUTPUT_FORMATS_UNNAMED(X, c)

// The lists of each preset.
#define BRIX_COLOUR_Bayer_PIXEL_FORMATS BRIX_PIXEL_FORMATS_BAYER
#define BRIX_COLOUR_Bayer_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_COLOUR
#define BRIX_COLOUR_Rgb_PIXEL_FORMATS BRIX_PIXEL_FORMATS_RGB
#define BRIX_COLOUR_Rgb_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_COLOUR
#define BRIX_COLOUR_Gray_PIXEL_FORMATS BRIX_PIXEL_FORMATS_MONO
#define BRIX_COLOUR_Gray_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_GRAY

// The white-balance gains of each preset, in the order their parameters are
// listed, X(c, COLOUR, Colour, k) (k their position from 0; the gray preset
// has none), and the stage's name in their descriptions.
#define BRIX_COLOUR_Bayer_GAINS(X, c) X(c, GREEN, Green, 0) X(c, RED, Red, 1) X(c, BLUE, Blue, 2)
#define BRIX_COLOUR_Bayer_WHITE_BALANCE_KIND "Bayer"
#define BRIX_COLOUR_Rgb_GAINS(X, c) X(c, RED, Red, 0) X(c, BLUE, Blue, 1) X(c, GREEN, Green, 2)
#define BRIX_COLOUR_Rgb_WHITE_BALANCE_KIND "Rgb"
#define BRIX_COLOUR_Gray_GAINS(X, c)
#define BRIX_COLOUR_Gray_WHITE_BALANCE_KIND ""

#define BRIX_COLOUR_CAT_(a, b, c) a##b##c
#define BRIX_COLOUR_CAT(a, b, c) BRIX_COLOUR_CAT_(a, b, c)
// Each preset, and whether the design's row (kDesign) has it.
#define BRIX_COLOUR_FOR_EACH_PRESET(M) M(Bayer) M(Rgb) M(Gray)
#define BRIX_COLOUR_IS(preset) (kDesign.colour.kind == ::brix::wrapper::colour::Kind::preset)
// The pixel-format and output-format lists of a preset (Bayer, Rgb, Gray).
#define BRIX_COLOUR_PIXEL_FORMATS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _PIXEL_FORMATS)
#define BRIX_COLOUR_OUTPUT_FORMATS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _OUTPUT_FORMATS)
// A preset's white balance, as above.
#define BRIX_COLOUR_GAINS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _GAINS)
#define BRIX_COLOUR_WHITE_BALANCE_KIND(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _WHITE_BALANCE_KIND)

namespace brix { namespace wrapper { namespace colour {

// What a camera delivers: a Bayer mosaic, RGB pixels or gray values.
enum class Kind { Bayer, Rgb, Gray };

struct Preset {
    Kind kind;
    std::int32_t pixelFormatDefault;   // FG_PIXELFORMAT after construction
    std::int32_t outputFormatDefault;  // FG_FORMAT after construction
    bool whiteBalance;                 // white-balance gains (BRIX_COLOUR_<kind>_GAINS)
    bool colourTables;                 // three colour lookup tables; false: one gray table
};

// A preset from its lists: FG_PIXELFORMAT and FG_FORMAT start at the first
// entry of its pixel and output formats, it has white balance where it has
// gains, and three colour lookup tables unless it is gray.
#define BRIX_COLOUR_CODE_OF(c, name, code, ...) code,
#define BRIX_COLOUR_ONE_GAIN(c, COLOUR, Colour, k) +1
#define BRIX_COLOUR_PRESET(preset)                                                                           \
    Preset {                                                                                                 \
        .kind = Kind::preset,                                                                                \
        .pixelFormatDefault = firstOf({BRIX_COLOUR_PIXEL_FORMATS(preset)(BRIX_COLOUR_CODE_OF, _)}),          \
        .outputFormatDefault = firstOf({BRIX_COLOUR_OUTPUT_FORMATS(preset)(BRIX_COLOUR_CODE_OF, _)}),        \
        .whiteBalance = (0 BRIX_COLOUR_GAINS(preset)(BRIX_COLOUR_ONE_GAIN, _)) > 0,                          \
        .colourTables = Kind::preset != Kind::Gray,                                                          \
    }

template <std::size_t N>
constexpr std::int32_t firstOf(const std::int32_t (&codes)[N]) {
    return codes[0];
}

inline constexpr Preset kBayer = BRIX_COLOUR_PRESET(Bayer);  // BayerGR8, FG_COL24, gains
inline constexpr Preset kRgb = BRIX_COLOUR_PRESET(Rgb);      // RGB8, FG_COL24, gains
inline constexpr Preset kGray = BRIX_COLOUR_PRESET(Gray);    // Mono8, FG_GRAY, no gains

#undef BRIX_COLOUR_PRESET
#undef BRIX_COLOUR_ONE_GAIN
#undef BRIX_COLOUR_CODE_OF

// The gains of the white balance.
enum class Gain { RED, GREEN, BLUE };

// A gain's position in its preset's list of gains (1 = first); 0 where the
// preset has no such gain.
constexpr int gainPosition(Kind kind, Gain gain) {
    int position = 0;
#define BRIX_COLOUR_GAIN_AT(preset, COLOUR, Colour, k) \
    if (kind == Kind::preset && gain == Gain::COLOUR) position = (k) + 1;
#define BRIX_COLOUR_GAINS_AT(preset) BRIX_COLOUR_GAINS(preset)(BRIX_COLOUR_GAIN_AT, preset)
    BRIX_COLOUR_FOR_EACH_PRESET(BRIX_COLOUR_GAINS_AT)
#undef BRIX_COLOUR_GAINS_AT
#undef BRIX_COLOUR_GAIN_AT
    return position;
}

}}}  // namespace brix::wrapper::colour
