/*
 * Expands the format list of colour.h into one constant table. The bit-depth, bits-per-pixel and
 * Bayer queries share one linear lookup by exact code, so a format added to that list reaches them
 * without further edits here.
 */
#include "camera/pixel_format.h"

#include <iterator>

#include "camera/colour.h"

namespace brix { namespace wrapper {

namespace {

// Every pixel format of camera/colour.h, in code order.
constexpr PixelFormatCode kCodes[] = {
#define BRIX_PIXEL_FORMAT_CODE(c, name, code, bits, components, bayerOrder) {code, bits, (components) == 3, bayerOrder},
    BRIX_PIXEL_FORMATS_ALL(BRIX_PIXEL_FORMAT_CODE, )
#undef BRIX_PIXEL_FORMAT_CODE
};

}  // namespace

const PixelFormatCode* pixelFormatCodes(std::size_t& count) {
    count = std::size(kCodes);
    return kCodes;
}

const PixelFormatCode* findPixelFormat(std::int32_t code) {
    for (const PixelFormatCode& row : kCodes) {
        // Points into the constant table, so the caller must not free it.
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
    // With 8 bits per component, a three-component row gives 3 x 8 = 24 and any other row gives 8.
    return row->threeComponents ? 3 * row->bitsPerComponent : row->bitsPerComponent;
}

std::int32_t pixelFormatBayerOrder(std::int32_t code) {
    const PixelFormatCode* row = findPixelFormat(code);
    return row != nullptr ? row->bayerOrder : -1;
}

}}  // namespace brix::wrapper
