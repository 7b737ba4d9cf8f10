#include "camera/pixel_format.h"

#include <iterator>

namespace brix { namespace wrapper {

namespace {

// Bayer order of each pattern nibble: GR, RG, GB, BG.
constexpr std::int32_t kGR = 3, kRG = 2, kGB = 0, kBG = 1;

constexpr PixelFormatCode kCodes[] = {
    // mono
    {257, 8, false, -1}, {258, 10, false, -1}, {259, 12, false, -1}, {260, 14, false, -1}, {261, 16, false, -1},
    // Bayer GR, RG, GB, BG
    {785, 8, false, kGR}, {786, 10, false, kGR}, {787, 12, false, kGR}, {788, 14, false, kGR},
    {801, 8, false, kRG}, {802, 10, false, kRG}, {803, 12, false, kRG}, {804, 14, false, kRG},
    {817, 8, false, kGB}, {818, 10, false, kGB}, {819, 12, false, kGB}, {820, 14, false, kGB},
    {833, 8, false, kBG}, {834, 10, false, kBG}, {835, 12, false, kBG}, {836, 14, false, kBG},
    // three components
    {1025, 8, true, -1}, {1026, 10, true, -1}, {1027, 12, true, -1}, {1028, 14, true, -1}, {1029, 16, true, -1},
};

}  // namespace

const PixelFormatCode* pixelFormatCodes(std::size_t& count) {
    count = std::size(kCodes);
    return kCodes;
}

const PixelFormatCode* findPixelFormat(std::int32_t code) {
    for (const PixelFormatCode& row : kCodes) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

void pixelFormatBitDepth(std::int32_t code, std::int32_t& bitsPerComponent, bool& threeComponents) {
    const PixelFormatCode* row = findPixelFormat(code);
    if (row == nullptr) return;
    bitsPerComponent = row->bitsPerComponent;
    threeComponents = row->threeComponents;
}

std::int32_t pixelFormatBitsPerPixel(std::int32_t code) {
    const PixelFormatCode* row = findPixelFormat(code);
    if (row == nullptr) return 0;
    return row->threeComponents ? 3 * row->bitsPerComponent : row->bitsPerComponent;
}

std::int32_t pixelFormatBayerOrder(std::int32_t code) {
    const PixelFormatCode* row = findPixelFormat(code);
    return row != nullptr ? row->bayerOrder : -1;
}

}}  // namespace brix::wrapper
