// Debug injection: the camera setters and getters of FG_DEBUG*.
//
// A camera process has a few debug points (its derived state's debugEntries,
// read from the design at start-up): an "Inject" point takes image data from
// a file or pixel by pixel, an "InjectMonitor" point can also be watched.
// FG_DEBUGSOURCE selects one; every other parameter works on the selected
// point's registers, whose names are built on each access from the camera's
// prefix, the point's path and a suffix ("Device1_Process2_" "DebugCameraIn"
// "_OperationMode") and looked up again, so no identifier outlives a call.
//
// Design texts are read as handed-out copies of the inner handle and cut to
// their fields, so no text of the design can overrun a buffer here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "parameter_info_node.h"
#include "registry/camera_derived_state.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// Debug injection.
struct DebugConstants {
    std::uint32_t debugWritePixelBits;  // width of a debug point's pixel-injection register
    // 1: a selected point at or beyond those the design's texts described at
    // start-up is no point (-2031); 0: it is an unnamed point of the table.
    std::uint32_t describedPointsOnly;
};

namespace debug_injection {

// The largest pixel a debug point injects: debugWritePixelBits bits set.
constexpr std::uint64_t pixelMax(const DebugConstants& c) {
    if (c.debugWritePixelBits == 0 || c.debugWritePixelBits >= 64) throw "a debug pixel is 1 to 63 bits wide";
    return (std::uint64_t{1} << c.debugWritePixelBits) - 1;
}

// Register suffixes of a debug point.
constexpr const char* kOperationMode = "_OperationMode";  // bit 0 input mode, bit 1 output mode
constexpr const char* kDebugFile = "_DebugFile";
constexpr const char* kInsert = "_Insert";
constexpr const char* kWritePixel = "_Inject_WritePixel";
constexpr const char* kWriteFlag = "_Inject_WriteFlag";
constexpr const char* kReadyForInjection = "_Inject_ReadyForInjection";
constexpr const char* kXPosition = "_XPosition";
constexpr const char* kYPosition = "_YPosition";
constexpr const char* kPixelValue = "_PixelValue";
// The camera's count of debug points, a text register named from the prefix alone.
constexpr const char* kDebugEntries = "Debug_Entries";

// Longest text the debug file name read back from the design answers.
constexpr std::size_t kDebugFileTextMax = 255;

// ---- design texts (non-template, camera/common/debug_injection.cpp) ---------------------

// The text of the design register `id`, read through the inner handle with
// `index` as a handed-out copy that is given back at once, cut to maxLength
// characters. False (text empty) when the register cannot be read.
bool readDesignText(FgQxWrapper& applet, std::int32_t id, std::uint32_t index, std::string& text,
                    std::size_t maxLength);
// The same for a register named at run time; a name that does not resolve fails.
bool readDesignText(FgQxWrapper& applet, const std::string& name, std::uint32_t index, std::string& text,
                    std::size_t maxLength);

// A count or width written as decimal digits at the start of a design text:
// the number its first maxDigits characters give while they are digits, 0
// when the text does not start with one, at most limit.
constexpr std::size_t kAllDigits = static_cast<std::size_t>(-1);
std::int32_t leadingNumber(const std::string& text, std::size_t maxDigits, std::int32_t limit);

// Copies text into a fixed field, cut to the field's size, NUL-terminated.
template <std::size_t N>
void copyToField(char (&field)[N], const std::string& text) {
    static_assert(N > 0, "field with room for the NUL");
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

// The text of a fixed field (up to its first NUL, never past its end).
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return std::string(field, length);
}

// Depth first through a parameter-information tree and the roots after it:
// the first node that is not a category and carries the identifier; null
// when there is none.
const ParameterInfoNode* findParameterInfoById(const ParameterInfoNode* root, std::int32_t id);
// The integer maximum of a node (integer, 64-bit integer or integer-array
// node, cut to the 32-bit range); 0 for other kinds.
std::int32_t integerMaximumOf(const ParameterInfoNode& node);

// ---- the selected debug point of camera n -----------------------------------------------

// The entry FG_DEBUGSOURCE selects; a cached selection outside the table, or
// where the design says so (D::debug.describedPointsOnly) at or beyond the
// points its texts described at start-up: -2031.
template <class D>
const DebugEntry& selectedEntry(Camera<D>& cam) {
    const std::int32_t source = cam.cache().FG_DEBUGSOURCE;
    if (source < 0 || static_cast<std::size_t>(source) >= CameraDerivedState::kMaxDebugEntries)
        throw codes::kNamedRegisterFailed;
    if (D::debug.describedPointsOnly != 0 && source >= cam.derived().debugEntryCount)
        throw codes::kNamedRegisterFailed;
    return cam.derived().debugEntries[source];
}

template <class D>
bool selectedIsMonitor(Camera<D>& cam) {
    return selectedEntry(cam).type == DebugEntry::kInjectMonitor;
}

// path + suffix: the part of a register name after the camera's prefix.
template <class D>
std::string pointRegister(Camera<D>& cam, const char* suffix) {
    return fieldText(selectedEntry(cam).path) + suffix;
}

template <class D>
void writePointRegister(Camera<D>& cam, const char* suffix, const void* value, std::int32_t type) {
    cam.writeNamedRegister(pointRegister(cam, suffix).c_str(), value, type);
}

template <class D>
std::uint32_t readPointValue(Camera<D>& cam, const char* suffix) {
    std::uint32_t value = 0;
    cam.readNamedRegister(pointRegister(cam, suffix).c_str(), &value, 2);
    return value;
}

// The FG_DEBUGOUTPIXEL maximum of camera n from the selected point: the
// maximum that the inner handle's description (port 0) gives its pixel-value
// register for an "InjectMonitor" point, else 0. Never fails.
template <class D>
void linkDebugPixelMaximum(Camera<D>& cam) noexcept {
    std::int32_t maximum = 0;
    contract::followUp([&] {
        const DebugEntry& entry = selectedEntry(cam);
        if (entry.type != DebugEntry::kInjectMonitor) return;
        const std::string name = cam.registerName(pointRegister(cam, kPixelValue).c_str());
        FgQxWrapperImpl& applet = cam.appletObject();
        const std::int32_t id = applet.getQxIdByName(name.c_str());
        if (id <= 0) return;
        const ParameterInfoNode* node = findParameterInfoById(applet.sdkGetParameterInfo(), id);
        if (node != nullptr && integerMaximumOf(*node) != 0) maximum = integerMaximumOf(*node);
    });
    cam.nodes().setIntegerMax(sdk::FG_DEBUGOUTPIXEL, maximum);
}

}  // namespace debug_injection

// ---- setters and getters ------------------------------------------------------------------

template <class D>
void getParam_FG_DEBUGSOURCE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_DEBUGSOURCE;
}

template <class D>
void setParam_FG_DEBUGSOURCE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    using namespace debug_injection;
    if (!contract::check(throwOnError, [&] {
            // The design's count of points, read again; unreadable counts as none.
            std::string text;
            const std::string name = cam.registerName(kDebugEntries);
            readDesignText(cam.appletObject(), name, cam.index(), text, kDebugFileTextMax);
            const std::int32_t count = leadingNumber(
                text, kAllDigits, static_cast<std::int32_t>(CameraDerivedState::kMaxDebugEntries));
            contract::requireRange(value, 0, static_cast<std::int64_t>(count) - 1);
        }))
        return;
    if (!contract::storeAndAct(cam.cache().FG_DEBUGSOURCE, value, throwOnError, [&] {
            const DebugEntry& entry = selectedEntry(cam);
            if (entry.type == DebugEntry::kInjectMonitor) {
                cam.nodes().setAccess(sdk::FG_DEBUGOUTENABLE, CameraNodes::kReadWrite);
            } else if (entry.type == DebugEntry::kInject) {
                cam.nodes().setAccess(sdk::FG_DEBUGOUTENABLE, CameraNodes::kReadOnly);
            } else {
                throw codes::kNamedRegisterFailed;
            }
        }))
        return;
    linkDebugPixelMaximum(cam);
}

template <class D>
void getParam_FG_DEBUGSOURCENAME(Camera<D>& cam, std::string& out) {
    out = debug_injection::fieldText(debug_injection::selectedEntry(cam).name);
}

template <class D>
void getParam_FG_DEBUGFILE(Camera<D>& cam, std::string& out) {
    using namespace debug_injection;
    const std::string name = cam.registerName(pointRegister(cam, kDebugFile).c_str());
    std::string text;
    if (!readDesignText(cam.appletObject(), name, cam.index(), text, kDebugFileTextMax))
        throw codes::kNamedRegisterFailed;
    out = text;
}

template <class D>
void setParam_FG_DEBUGFILE(Camera<D>& cam, const char* value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requireText(value); })) return;
    contract::storeAndAct(cam.cache().FG_DEBUGFILE, value, throwOnError, [&] {
        debug_injection::writePointRegister(cam, debug_injection::kDebugFile, value, 6);
    });
}

template <class D>
void getParam_FG_DEBUGINENABLE(Camera<D>& cam, std::int32_t* out) {
    *out = static_cast<std::int32_t>(debug_injection::readPointValue(cam, debug_injection::kOperationMode) & 1u);
}

template <class D>
void getParam_FG_DEBUGOUTENABLE(Camera<D>& cam, std::int32_t* out) {
    using namespace debug_injection;
    *out = selectedIsMonitor(cam) ? static_cast<std::int32_t>((readPointValue(cam, kOperationMode) >> 1) & 1u) : 0;
}

template <class D>
void setParam_FG_DEBUGINENABLE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("OnOff"), value, cam.index()); }))
        return;
    contract::storeAndAct(cam.cache().FG_DEBUGINENABLE, value, throwOnError, [&] {
        std::int32_t out = 0;
        getParam_FG_DEBUGOUTENABLE(cam, &out);
        const std::uint32_t mode = static_cast<std::uint32_t>(value) + 2u * static_cast<std::uint32_t>(out);
        debug_injection::writePointRegister(cam, debug_injection::kOperationMode, &mode, 2);
    });
}

template <class D>
void setParam_FG_DEBUGOUTENABLE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("OnOff"), value, cam.index()); }))
        return;
    contract::storeAndAct(cam.cache().FG_DEBUGOUTENABLE, value, throwOnError, [&] {
        // An "Inject" point cannot be watched: the value is only kept.
        if (!debug_injection::selectedIsMonitor(cam)) return;
        std::int32_t in = 0;
        getParam_FG_DEBUGINENABLE(cam, &in);
        const std::uint32_t mode = 2u * static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(in);
        debug_injection::writePointRegister(cam, debug_injection::kOperationMode, &mode, 2);
    });
}

template <class D>
void getParam_FG_DEBUGINSERT(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_DEBUGINSERT;
}

template <class D>
void setParam_FG_DEBUGINSERT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("Apply"), value, cam.index()); }))
        return;
    contract::storeAndAct(cam.cache().FG_DEBUGINSERT, value, throwOnError, [&] {
        const std::uint32_t apply = static_cast<std::uint32_t>(value);
        debug_injection::writePointRegister(cam, debug_injection::kInsert, &apply, 2);
    });
}

template <class D>
void getParam_FG_DEBUGWRITEPIXEL(Camera<D>& cam, std::uint64_t* out) {
    *out = cam.cache().FG_DEBUGWRITEPIXEL;
}

template <class D>
void setParam_FG_DEBUGWRITEPIXEL(Camera<D>& cam, std::uint64_t value, bool throwOnError) {
    constexpr std::uint64_t largest = debug_injection::pixelMax(D::debug);
    if (!contract::check(throwOnError, [&] {
            if (value > largest) throw codes::kInvalidValue;
        }))
        return;
    contract::storeAndAct(cam.cache().FG_DEBUGWRITEPIXEL, value, throwOnError, [&] {
        debug_injection::writePointRegister(cam, debug_injection::kWritePixel, &value, 4);
    });
}

template <class D>
void getParam_FG_DEBUGWRITEFLAG(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_DEBUGWRITEFLAG;
}

template <class D>
void setParam_FG_DEBUGWRITEFLAG(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError,
                         [&] { requireEnumValue(D::enumeration("DebugWriteFlag"), value, cam.index()); }))
        return;
    contract::storeAndAct(cam.cache().FG_DEBUGWRITEFLAG, value, throwOnError, [&] {
        const std::uint32_t flag = static_cast<std::uint32_t>(value);
        debug_injection::writePointRegister(cam, debug_injection::kWriteFlag, &flag, 2);
    });
}

template <class D>
void getParam_FG_DEBUGREADY(Camera<D>& cam, std::uint32_t* out) {
    *out = debug_injection::readPointValue(cam, debug_injection::kReadyForInjection);
}

// The watched pixel's position and value: read from an "InjectMonitor" point, 0 for an "Inject" point.
template <class D>
void getParam_FG_DEBUGOUTXPOS(Camera<D>& cam, std::uint32_t* out) {
    *out = debug_injection::selectedIsMonitor(cam) ? debug_injection::readPointValue(cam, debug_injection::kXPosition)
                                                   : 0u;
}

template <class D>
void getParam_FG_DEBUGOUTYPOS(Camera<D>& cam, std::uint32_t* out) {
    *out = debug_injection::selectedIsMonitor(cam) ? debug_injection::readPointValue(cam, debug_injection::kYPosition)
                                                   : 0u;
}

template <class D>
void getParam_FG_DEBUGOUTPIXEL(Camera<D>& cam, std::uint32_t* out) {
    *out = debug_injection::selectedIsMonitor(cam) ? debug_injection::readPointValue(cam, debug_injection::kPixelValue)
                                                   : 0u;
}

template <class D>
void getParam_FG_DEBUGSAVECONFIG(Camera<D>& cam, std::string& out) {
    out = cam.cache().FG_DEBUGSAVECONFIG;
}

// Asks the inner handle to save its own configuration; whatever it answers,
// the set succeeds and the name stays cached.
template <class D>
void setParam_FG_DEBUGSAVECONFIG(Camera<D>& cam, const char* value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requireText(value); })) return;
    contract::storeAndAct(cam.cache().FG_DEBUGSAVECONFIG, value, throwOnError, [&] {
        FgQxWrapperImpl& applet = cam.appletObject();
        const auto save = applet.getSdkFunctionTable().Fg_saveConfigEntry();
        if (save != nullptr) (void)save(applet.getSdkHandle(), value);
    });
}

template <class D>
HandlerList debugInjectionHandlers() {
    using namespace debug_injection;
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_DEBUGFILE<D>, &getParam_FG_DEBUGFILE<D>>(sdk::FG_DEBUGFILE),
        settable<&setParam_FG_DEBUGSOURCE<D>, &getParam_FG_DEBUGSOURCE<D>>(sdk::FG_DEBUGSOURCE),
        settable<&setParam_FG_DEBUGINENABLE<D>, &getParam_FG_DEBUGINENABLE<D>>(sdk::FG_DEBUGINENABLE),
        settable<&setParam_FG_DEBUGINSERT<D>, &getParam_FG_DEBUGINSERT<D>>(sdk::FG_DEBUGINSERT),
        settable<&setParam_FG_DEBUGOUTENABLE<D>, &getParam_FG_DEBUGOUTENABLE<D>>(sdk::FG_DEBUGOUTENABLE),
        readOnly<&getParam_FG_DEBUGSOURCENAME<D>>(sdk::FG_DEBUGSOURCENAME),
        readOnly<&getParam_FG_DEBUGOUTXPOS<D>>(sdk::FG_DEBUGOUTXPOS),
        readOnly<&getParam_FG_DEBUGOUTYPOS<D>>(sdk::FG_DEBUGOUTYPOS),
        readOnly<&getParam_FG_DEBUGOUTPIXEL<D>>(sdk::FG_DEBUGOUTPIXEL),
        settable<&setParam_FG_DEBUGWRITEPIXEL<D>, &getParam_FG_DEBUGWRITEPIXEL<D>>(sdk::FG_DEBUGWRITEPIXEL),
        settable<&setParam_FG_DEBUGWRITEFLAG<D>, &getParam_FG_DEBUGWRITEFLAG<D>>(sdk::FG_DEBUGWRITEFLAG),
        readOnly<&getParam_FG_DEBUGREADY<D>>(sdk::FG_DEBUGREADY),
        settable<&setParam_FG_DEBUGSAVECONFIG<D>, &getParam_FG_DEBUGSAVECONFIG<D>>(sdk::FG_DEBUGSAVECONFIG),
    };
    return rows;
}

}}  // namespace brix::wrapper
