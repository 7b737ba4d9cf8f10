// Colour as data: the pixel formats a camera may deliver, the output formats
// the board may write, and the three colour presets a design names (Bayer,
// RGB, gray), each with its pixel formats, output formats, the two formats
// FG_PIXELFORMAT and FG_FORMAT hold after construction, its white balance
// (gains or none) and its lookup tables (three colour tables or one gray).
//
// The lists are written once here, in one column order:
//   pixel formats  X(name, code, bitsPerComponent, components, bayerOrder)
//                  (Bayer order GB 0, BG 1, RG 2, GR 3; -1 not a Bayer format)
//   output formats X(shownName, value, symbol)
// camera/pixel_format.cpp takes its codes from them, and a family's
// tree_enums.def its PixelFormat and OutputFormat entries from the lists of
// the preset its design names: BRIX_COLOUR_PIXEL_FORMATS(Gray)(X) expands
// the gray preset's pixel formats, BRIX_COLOUR_PRESET(Gray) is colour::kGray.
#pragma once

#include <cstdint>

#define BRIX_PIXEL_FORMATS_MONO(X)                                                                     \
    X("Mono8", 257, 8, 1, -1) X("Mono10", 258, 10, 1, -1) X("Mono12", 259, 12, 1, -1)                 \
    X("Mono14", 260, 14, 1, -1) X("Mono16", 261, 16, 1, -1)
#define BRIX_PIXEL_FORMATS_BAYER(X)                                                                    \
    X("BayerGR8", 785, 8, 1, 3) X("BayerGR10", 786, 10, 1, 3) X("BayerGR12", 787, 12, 1, 3)           \
    X("BayerGR14", 788, 14, 1, 3)                                                                      \
    X("BayerRG8", 801, 8, 1, 2) X("BayerRG10", 802, 10, 1, 2) X("BayerRG12", 803, 12, 1, 2)           \
    X("BayerRG14", 804, 14, 1, 2)                                                                      \
    X("BayerGB8", 817, 8, 1, 0) X("BayerGB10", 818, 10, 1, 0) X("BayerGB12", 819, 12, 1, 0)           \
    X("BayerGB14", 820, 14, 1, 0)                                                                      \
    X("BayerBG8", 833, 8, 1, 1) X("BayerBG10", 834, 10, 1, 1) X("BayerBG12", 835, 12, 1, 1)           \
    X("BayerBG14", 836, 14, 1, 1)
#define BRIX_PIXEL_FORMATS_RGB(X)                                                                      \
    X("RGB8", 1025, 8, 3, -1) X("RGB10", 1026, 10, 3, -1) X("RGB12", 1027, 12, 3, -1)                 \
    X("RGB14", 1028, 14, 3, -1) X("RGB16", 1029, 16, 3, -1)
// Every pixel format, in code order.
#define BRIX_PIXEL_FORMATS_ALL(X) BRIX_PIXEL_FORMATS_MONO(X) BRIX_PIXEL_FORMATS_BAYER(X) BRIX_PIXEL_FORMATS_RGB(X)

#define BRIX_OUTPUT_FORMATS_COLOUR(X)                                                                  \
    X("Color 24bit", 2, "FG_COL24") X("Color 30bit", 5, "FG_COL30") X("Color 36bit", 7, "FG_COL36")  \
    X("Color 42bit", 9, "FG_COL42") X("Color 48bit", 6, "FG_COL48")
#define BRIX_OUTPUT_FORMATS_GRAY(X)                                                                    \
    X("Gray 8bit", 3, "FG_GRAY") X("Gray 10bit", 21, "FG_GRAY10") X("Gray 12bit", 22, "FG_GRAY12")   \
    X("Gray 14bit", 23, "FG_GRAY14") X("Gray 16bit", 1, "FG_GRAY16")

// The lists of each preset.
#define BRIX_COLOUR_Bayer_PIXEL_FORMATS BRIX_PIXEL_FORMATS_BAYER
#define BRIX_COLOUR_Bayer_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_COLOUR
#define BRIX_COLOUR_Rgb_PIXEL_FORMATS BRIX_PIXEL_FORMATS_RGB
#define BRIX_COLOUR_Rgb_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_COLOUR
#define BRIX_COLOUR_Gray_PIXEL_FORMATS BRIX_PIXEL_FORMATS_MONO
#define BRIX_COLOUR_Gray_OUTPUT_FORMATS BRIX_OUTPUT_FORMATS_GRAY

// The white balance of each preset: WHITE_BALANCE 1 where its cameras have
// white-balance gains, GAINS(X) the gains in the order their parameters are
// listed, X(COLOUR, Colour, k), WHITE_BALANCE_KIND the stage's name in their
// descriptions.

#define BRIX_COLOUR_Bayer_WHITE_BALANCE 1
#define BRIX_COLOUR_Bayer_GAINS(X) X(GREEN, Green, 0) X(RED, Red, 1) X(BLUE, Blue, 2)
#define BRIX_COLOUR_Bayer_WHITE_BALANCE_KIND "Bayer"
#define BRIX_COLOUR_Rgb_WHITE_BALANCE 1
#define BRIX_COLOUR_Rgb_GAINS(X) X(RED, Red, 0) X(BLUE, Blue, 1) X(GREEN, Green, 2)
#define BRIX_COLOUR_Rgb_WHITE_BALANCE_KIND "Rgb"
#define BRIX_COLOUR_Gray_WHITE_BALANCE 0
#define BRIX_COLOUR_Gray_GAINS(X)
#define BRIX_COLOUR_Gray_WHITE_BALANCE_KIND ""

#define BRIX_COLOUR_CAT_(a, b, c) a##b##c
#define BRIX_COLOUR_CAT(a, b, c) BRIX_COLOUR_CAT_(a, b, c)
// The pixel-format and output-format lists of a preset (Bayer, Rgb, Gray).
#define BRIX_COLOUR_PIXEL_FORMATS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _PIXEL_FORMATS)
#define BRIX_COLOUR_OUTPUT_FORMATS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _OUTPUT_FORMATS)
// A preset's white balance, as above.
#define BRIX_COLOUR_WHITE_BALANCE(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _WHITE_BALANCE)
#define BRIX_COLOUR_GAINS(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _GAINS)
#define BRIX_COLOUR_WHITE_BALANCE_KIND(preset) BRIX_COLOUR_CAT(BRIX_COLOUR_, preset, _WHITE_BALANCE_KIND)
// The preset's row, ::brix::wrapper::colour::k<preset>.
#define BRIX_COLOUR_PRESET(preset) ::brix::wrapper::colour::BRIX_COLOUR_CAT(k, preset, )

namespace brix { namespace wrapper { namespace colour {

// What a camera delivers: a Bayer mosaic, RGB pixels or gray values.
enum class Kind { Bayer, Rgb, Gray };

struct Preset {
    Kind kind;
    std::int32_t pixelFormatDefault;   // FG_PIXELFORMAT after construction
    std::int32_t outputFormatDefault;  // FG_FORMAT after construction
    bool whiteBalance;                 // white-balance gains (BRIX_COLOUR_GAINS)
    bool colourTables;                 // three colour lookup tables; false: one gray table
};

inline constexpr Preset kBayer{
    .kind = Kind::Bayer,
    .pixelFormatDefault = 785,  // BayerGR8
    .outputFormatDefault = 2,   // FG_COL24
    .whiteBalance = BRIX_COLOUR_Bayer_WHITE_BALANCE != 0,
    .colourTables = true,
};
inline constexpr Preset kRgb{
    .kind = Kind::Rgb,
    .pixelFormatDefault = 1025,  // RGB8
    .outputFormatDefault = 2,    // FG_COL24
    .whiteBalance = BRIX_COLOUR_Rgb_WHITE_BALANCE != 0,
    .colourTables = true,
};
inline constexpr Preset kGray{
    .kind = Kind::Gray,
    .pixelFormatDefault = 257,  // Mono8
    .outputFormatDefault = 3,   // FG_GRAY
    .whiteBalance = BRIX_COLOUR_Gray_WHITE_BALANCE != 0,
    .colourTables = false,
};

}}}  // namespace brix::wrapper::colour
