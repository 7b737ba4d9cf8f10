// A camera process's debug points and output-format inputs, read from the
// design's texts at start-up.
#include "camera/common/design_texts.h"

#include <iterator>

#include "camera/colour.h"
#include "camera/common/debug_injection.h"
#include "camera/parameter_contract.h"

namespace brix { namespace wrapper {

namespace design_information {

namespace {

// The formats the design's texts name output-format inputs by (camera/colour.h).
constexpr OutputFormatName kOutputFormats[] = {
#define BRIX_OUTPUT_FORMAT_NAME(c, shown, value, symbol, bits) {symbol, value, bits},
    BRIX_OUTPUT_FORMATS_NAMED(BRIX_OUTPUT_FORMAT_NAME, )
#undef BRIX_OUTPUT_FORMAT_NAME
};

// Longest design text kept: a name or path field without its NUL.
constexpr std::size_t kTextMax = DebugEntry::kTextSize - 1;
// The max-bits text: its first two characters as decimal digits.
constexpr std::size_t kMaxBitsDigits = 2;
constexpr std::int32_t kMaxBitsLimit = 99;

class DesignTexts {
public:
    explicit DesignTexts(const CameraAccess& cam) : cam_(cam) {}

    // The text of "<prefix><n>_" + name with the index, read with index; empty when unreadable.
    bool read(const std::string& name, std::uint32_t index, std::string& text) const {
        return debug_injection::readDesignText(cam_.appletObject(), cam_.registerName(name.c_str()), index, text,
                                               kTextMax);
    }
    // The same; unreadable: -2031.
    std::string require(const std::string& name, std::uint32_t index) const {
        std::string text;
        if (!read(name, index, text)) throw codes::kNamedRegisterFailed;
        return text;
    }
    // A count: its leading digits, at most limit; unreadable: 0; a text that
    // does not begin with a digit is not understood: -2031.
    std::int32_t count(const char* name, std::size_t limit) const {
        std::string text;
        if (!read(name, cam_.index(), text)) return 0;
        if (text.empty() || text[0] < '0' || text[0] > '9') throw codes::kNamedRegisterFailed;
        return debug_injection::leadingNumber(text, debug_injection::kAllDigits, static_cast<std::int32_t>(limit));
    }

private:
    const CameraAccess& cam_;
};

}  // namespace

const OutputFormatName* findOutputFormat(const std::string& name) {
    for (const OutputFormatName& row : kOutputFormats) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

void readCameraDesignTexts(const CameraAccess& cam, CameraDerivedState& state, bool flagsOnOwnIndex) {
    const DesignTexts texts(cam);
    const std::uint32_t n = cam.index();

    state.debugEntryCount = texts.count(debug_injection::kDebugEntries, CameraDerivedState::kMaxDebugEntries);
    for (std::int32_t i = 0; i < state.debugEntryCount; ++i) {
        DebugEntry& entry = state.debugEntries[i];
        const std::string point = std::to_string(i);
        debug_injection::copyToField(entry.name, texts.require(kDebugName + point, n));
        const std::string type = texts.require(kDebugType + point, n);
        if (type == kInjectText) {
            entry.type = DebugEntry::kInject;
        } else if (type == kInjectMonitorText) {
            entry.type = DebugEntry::kInjectMonitor;
        } else {
            throw codes::kNamedRegisterFailed;
        }
        debug_injection::copyToField(entry.path, texts.require(kDebugPath + point, n));
    }

    state.outputFormatInputCount = texts.count(kInputCount, CameraDerivedState::kMaxOutputFormatInputs);
    std::string maxBits;
    texts.read(kMaxBits, n, maxBits);
    state.outputFormatMaxBits = debug_injection::leadingNumber(maxBits, kMaxBitsDigits, kMaxBitsLimit);
    for (std::int32_t j = 0; j < state.outputFormatInputCount; ++j) {
        OutputFormatInput& input = state.outputFormatInputs[j];
        const std::string index = std::to_string(j);
        const OutputFormatName* format = findOutputFormat(texts.require(kInputName + index, n));
        if (format == nullptr) throw codes::kNamedRegisterFailed;
        input.formatCode = format->formatCode;
        input.bits = format->bits;
        // The flags are read with the camera's index, or index 0 on every camera.
        const std::string flag = texts.require(kInputFlag + index, flagsOnOwnIndex ? n : 0);
        input.converted = !flag.empty() && flag[0] == '1';
        input.trashEnableId =
            input.converted
                ? cam.appletObject().getQxIdByName(
                      cam.registerName((std::string(kConvertPrefix) + index + kConvertSuffix).c_str()).c_str())
                : 0;
    }
}

}  // namespace design_information

}}  // namespace brix::wrapper
