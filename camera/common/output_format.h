// Output format of every design: FG_FORMAT, FG_BITALIGNMENT,
// FG_CUSTOM_BIT_SHIFT_RIGHT and the read-only FG_PIXELDEPTH.
//
// The output stage offers the formats of the design's output-format inputs
// (read at start-up into the camera's derived state): FG_FORMAT selects the
// input that carries the requested format, switches every other converting
// input to trash, and programs the output shift that places the processed
// bits inside the output's MaxBits as FG_BITALIGNMENT and
// FG_CUSTOM_BIT_SHIFT_RIGHT say. The alignment setter re-applies the format,
// the custom-shift setter re-applies the alignment. The pixel format, which
// each family programs with its buffer, is camera/common/pixel_format_parameter.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "camera/camera.h"
#include "camera/colour.h"
#include "camera/common/geometry.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// Pixel and output format.
struct FormatConstants {
    std::uint32_t processingBits;  // bits per component inside the processing
    // The index that the converters' trash enables are written with (and
    // their flags read at start-up): 1 the camera's own, 0 index 0 on every
    // camera.
    std::uint32_t convertersOnOwnIndex;
};

namespace formats {

// FG_BITALIGNMENT values.
constexpr std::int32_t kRightAligned = 0;
constexpr std::int32_t kLeftAligned = 1;
constexpr std::int32_t kCustomBitShift = 2;

struct Registers {
    enum Id : std::size_t { Shift, SelectSource, kCount };
    static constexpr const char* patterns[kCount] = {
        "Device1_Process{c}_OutputFormat_DynamicShift_Shift_Value",
        "Device1_Process{c}_OutputFormat_FG_FORMAT_SelectSource",
    };
};

// Bits per component of the SDK output formats (FG_FORMAT codes).
struct OutputFormatWidth {
    std::int32_t code;
    std::int32_t bits;
};
constexpr OutputFormatWidth kOutputFormatWidths[] = {
#define BRIX_OUTPUT_FORMAT_WIDTH(c, shown, value, symbol, bits) {value, bits},
    BRIX_OUTPUT_FORMATS_WITH_WIDTH(BRIX_OUTPUT_FORMAT_WIDTH, )
#undef BRIX_OUTPUT_FORMAT_WIDTH
};

// The bit width of an output format; 0 for a code the table does not list.
constexpr std::int32_t outputFormatWidth(std::int32_t code) {
    for (const OutputFormatWidth& row : kOutputFormatWidths) {
        if (row.code == code) return row.bits;
    }
    return 0;
}

template <class D>
void writeRegister(Camera<D>& cam, Registers::Id id, std::int32_t value) {
    cam.writeRegister(designRegister<Registers>(id), &value, 2);
}

// The output stage's registers (registers/register_check.h).
template <class Visit>
constexpr void forEachRegister(Visit& visit) {
    for (const char* pattern : Registers::patterns) visit(RegisterName{pattern});
}

}  // namespace formats

// The output shift for the custom shift c, the alignment a and the selected
// input's bit width w, with M the output stage's MaxBits: right aligned
// M - w (M - processing depth for inputs wider than it), left aligned M - w,
// custom M - w + c, which must lie in 0 .. M - 1 (else -6000); another
// alignment: -2031.
template <class D>
std::int32_t outputShift(Camera<D>& cam, std::int32_t customShift, std::int32_t alignment, std::int32_t width) {
    const std::int64_t maxBits = cam.derived().outputFormatMaxBits;
    const std::int64_t depth = D::formats.processingBits;
    std::int64_t shift = 0;
    switch (alignment) {
    case formats::kRightAligned:
        shift = maxBits - (width <= depth ? width : depth);
        break;
    case formats::kLeftAligned:
        shift = maxBits - width;
        break;
    case formats::kCustomBitShift:
        shift = maxBits - width + customShift;
        if (shift < 0 || shift > maxBits - 1) throw codes::kInvalidValue;
        break;
    default:
        throw codes::kNamedRegisterFailed;
    }
    return static_cast<std::int32_t>(shift);
}

// The maximum of the FG_CUSTOM_BIT_SHIFT_RIGHT node: the bit width of the
// cached output format - 1. A format without a width leaves the node as it is.
template <class D>
void updateBitShiftMax(const Camera<D>& cam) noexcept {
    contract::followUp([&] {
        const std::int32_t width = formats::outputFormatWidth(cam.cache().FG_FORMAT);
        if (width > 0) cam.nodes().setIntegerMax(sdk::FG_CUSTOM_BIT_SHIFT_RIGHT, width - 1);
    });
}

// ---- setters and getters ----------------------------------------------------------------------

template <class D>
void setParam_FG_FORMAT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("OutputFormat"), value, cam.index());
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_FORMAT, value, throwOnError, [&] {
            const auto& derived = cam.derived();
            const std::int32_t count =
                std::clamp<std::int32_t>(derived.outputFormatInputCount, 0,
                                         static_cast<std::int32_t>(std::size(derived.outputFormatInputs)));
            // The input the format selects and the shift it takes first, so
            // that a format refused writes nothing.
            bool found = false;
            std::int32_t selection = 0;
            std::int32_t width = 0;
            for (std::int32_t j = 0; j < count; ++j) {
                if (derived.outputFormatInputs[j].formatCode != value) continue;
                found = true;
                selection = j;
                width = derived.outputFormatInputs[j].bits;
            }
            if (!found) throw codes::kInvalidValue;
            const std::int32_t alignment = cam.cache().FG_BITALIGNMENT;
            const std::int32_t custom = alignment == formats::kCustomBitShift ? cam.cache().FG_CUSTOM_BIT_SHIFT_RIGHT : 0;
            const std::int32_t shift = outputShift(cam, custom, alignment, width);
            for (std::int32_t j = 0; j < count; ++j) {
                const OutputFormatInput& input = derived.outputFormatInputs[j];
                const std::uint32_t trash = input.formatCode == value ? 0 : 1;
                // Trash enables go with the camera's index, or index 0 on
                // every camera (D::formats.convertersOnOwnIndex).
                const std::uint32_t index = D::formats.convertersOnOwnIndex != 0 ? cam.index() : 0;
                if (input.converted &&
                    cam.appletObject().sdkSetParameterWithType(input.trashEnableId, &trash, index, 2) != 0) {
                    throw codes::kNamedRegisterFailed;
                }
            }
            formats::writeRegister(cam, formats::Registers::Shift, shift);
            formats::writeRegister(cam, formats::Registers::SelectSource, selection);
        })) {
        return;
    }
    updateBitShiftMax(cam);
}

template <class D>
void setParam_FG_BITALIGNMENT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("BitAlignment"), value, cam.index());
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_BITALIGNMENT, value, throwOnError,
                          [&] { setParam_FG_FORMAT(cam, cam.cache().FG_FORMAT, true); });
}

template <class D>
void setParam_FG_CUSTOM_BIT_SHIFT_RIGHT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            const std::int32_t width = formats::outputFormatWidth(cam.cache().FG_FORMAT);
            if (width <= 0) throw codes::kNamedRegisterFailed;
            contract::requireRangeUnsigned(static_cast<std::uint32_t>(value), 0,
                                           static_cast<std::uint32_t>(width - 1));
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CUSTOM_BIT_SHIFT_RIGHT, value, throwOnError,
                          [&] { setParam_FG_BITALIGNMENT(cam, cam.cache().FG_BITALIGNMENT, true); });
}

template <class D>
void getParam_FG_FORMAT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_FORMAT; }
template <class D>
void getParam_FG_BITALIGNMENT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_BITALIGNMENT; }
template <class D>
void getParam_FG_CUSTOM_BIT_SHIFT_RIGHT(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_CUSTOM_BIT_SHIFT_RIGHT;
}
// The design's processing depth.
template <class D>
void getParam_FG_PIXELDEPTH(Camera<D>&, std::int32_t* out) {
    *out = static_cast<std::int32_t>(D::formats.processingBits);
}

template <class D>
HandlerList outputFormatHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { formats::forEachRegister(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_FORMAT<D>, &getParam_FG_FORMAT<D>>(sdk::FG_FORMAT),
        settable<&setParam_FG_BITALIGNMENT<D>, &getParam_FG_BITALIGNMENT<D>>(sdk::FG_BITALIGNMENT),
        settable<&setParam_FG_CUSTOM_BIT_SHIFT_RIGHT<D>, &getParam_FG_CUSTOM_BIT_SHIFT_RIGHT<D>>(
            sdk::FG_CUSTOM_BIT_SHIFT_RIGHT),
        readOnly<&getParam_FG_PIXELDEPTH<D>>(sdk::FG_PIXELDEPTH),
    };
    return rows;
}

}}  // namespace brix::wrapper
