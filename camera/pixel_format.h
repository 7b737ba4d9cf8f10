// Pixel format codes: 0x300 + 16 x pattern + depth for the Bayer formats,
// 0x100 + depth for mono and 0x400 + depth for three-component formats. The
// depth nibble gives the bits per component, the pattern nibble the Bayer
// order. Which codes a design accepts is its FG_PIXELFORMAT enumeration
// (enumeration list "PixelFormat"); this table knows more codes than that.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brix { namespace wrapper {

struct PixelFormatCode {
    std::int32_t code;
    std::int32_t bitsPerComponent;
    bool threeComponents;
    std::int32_t bayerOrder;  // -1: not a Bayer format
};

// Every code the bit-depth rule knows, in code order.
const PixelFormatCode* pixelFormatCodes(std::size_t& count);
// The row of a code; null for a code the rule does not know.
const PixelFormatCode* findPixelFormat(std::int32_t code);

// Fills the two outputs for a known code and leaves them untouched for any
// other code (callers start from 0 bits and a clear flag). Never fails.
void pixelFormatBitDepth(std::int32_t code, std::int32_t& bitsPerComponent, bool& threeComponents);
// Bits per pixel of a known code (3 x bits per component for three-component
// formats); 0 for an unknown code.
std::int32_t pixelFormatBitsPerPixel(std::int32_t code);
// Bayer order of a Bayer code (GB 0, BG 1, RG 2, GR 3); -1 otherwise.
std::int32_t pixelFormatBayerOrder(std::int32_t code);

}}  // namespace brix::wrapper
