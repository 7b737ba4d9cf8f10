// Trigger output routing: the camera setters and getters of
// FG_TRIGGERCAMERA_GPO0..7, FG_TRIGGERCAMERA_OUT_SELECT,
// FG_TRIGGEROUT_SELECT_GPO_0..7, FG_TRIGGEROUT_SELECT_FRONT_GPO_0..1 and
// FG_TRIGGER_OUTPUT_EVENT_SELECT.
//
// Every output of the trigger process's routing matrix is a pair of registers
// (select code, polarity invert) fed from one output-source code of the
// design's "OutputSignal" list. Two tables per design say how: the source
// ranges (which codes select which signal, inverted or not) and the outputs
// (parameter, cache field, register pair, and for the board's own outputs
// their entry in the board-wide BoardOutputs).
//
// Codes of the camera's own pulse-form generators (PULSEGEN0, NOT_PULSEGEN0,
// ...) are relative: they name the generators of the camera through which
// they are set. Camera outputs use them as they are; the board outputs, which
// every camera shares, keep them as the absolute code of that camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// Board outputs.
struct OutputRoutingConstants {
    const std::int32_t* boardOutputStart;  // start-up output-source codes of the board outputs
};

// The board-wide output-source codes of the board's own outputs, shared by
// every camera: the setters of any camera write their entry, the getters of
// every camera answer from it. Kept in the applet object
// (D::board), set at start-up.
template <std::size_t Count>
struct BoardOutputs {
    static constexpr std::size_t kCount = Count;
    std::int32_t select[Count] = {};
};

namespace output_routing {

// Who a range of source codes belongs to.
namespace owner {
constexpr std::int32_t kSignal = -1;     // a fixed signal: GPI, front GPI, the constant level
constexpr std::int32_t kOwnCamera = -2;  // relative: the generators of the camera the code is set through
// 0 .. cameras - 1: the generators of that camera (absolute codes)
}  // namespace owner

// count consecutive source codes from firstCode select firstSelect onward
// (relative codes: the select codes of their camera's absolute range).
struct OutputSourceRange {
    std::int32_t firstCode;
    std::int32_t count;
    std::int32_t owner;
    std::uint32_t firstSelect;
    std::uint32_t inverted;  // polarity invert written with these codes
};

// One routed output. boardEntry: the output's entry in BoardOutputs for
// the board's own outputs, kCameraOutput for the camera's.
constexpr std::int32_t kCameraOutput = -1;

template <class Cache>
struct RoutedOutput {
    std::int32_t id;
    std::int32_t Cache::*field;
    RegisterName select;  // catalogue position of the select register (camera 0's copy)
    RegisterName invert;  // and of its polarity-invert register
    std::int32_t boardEntry;
};

template <class D>
struct OutputRoutingTables : D::OutputRoutingTables {};

// The routed outputs' registers of design D and the output event's select
// (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    for (const auto& output : OutputRoutingTables<D>::outputs) {
        visit(output.select);
        visit(output.invert);
    }
    visit(OutputRoutingTables<D>::outputEventSelect);
}


// ---- source codes ---------------------------------------------------------------------

// Whether the design has the range: a family's table may list the generators
// of more cameras than a member of it has.
template <class D>
constexpr bool designHasSource(const OutputSourceRange& range) {
    return range.owner < 0 || static_cast<std::uint32_t>(range.owner) < D::layout.cameraCount;
}

// The range holding a code; null for a value that is no source code of the design.
template <class D>
constexpr const OutputSourceRange* findSource(std::int32_t code) {
    for (const OutputSourceRange& range : OutputRoutingTables<D>::sources) {
        if (!designHasSource<D>(range)) continue;
        if (code >= range.firstCode && static_cast<std::int64_t>(code) - range.firstCode < range.count) return &range;
    }
    return nullptr;
}

// The absolute range of a camera's generators, plain or inverted; null when none.
template <class D>
constexpr const OutputSourceRange* cameraGenerators(std::uint32_t camera, std::uint32_t inverted) {
    for (const OutputSourceRange& range : OutputRoutingTables<D>::sources) {
        if (range.owner >= 0 && designHasSource<D>(range) && static_cast<std::uint32_t>(range.owner) == camera &&
            range.inverted == inverted) {
            return &range;
        }
    }
    return nullptr;
}

// The range a code selects through on a camera: a relative code's camera range,
// else the code's own; null when either is missing.
template <class D>
constexpr const OutputSourceRange* effectiveSource(std::uint32_t camera, std::int32_t code) {
    const OutputSourceRange* range = findSource<D>(code);
    if (range == nullptr || range->owner != owner::kOwnCamera) return range;
    return cameraGenerators<D>(camera, range->inverted);
}

// A relative code as the camera's absolute code; every other code unchanged.
template <class D>
constexpr std::int32_t triggerSourceToAbsolute(std::uint32_t camera, std::int32_t code) {
    const OutputSourceRange* range = findSource<D>(code);
    if (range == nullptr || range->owner != owner::kOwnCamera) return code;
    const OutputSourceRange* absolute = cameraGenerators<D>(camera, range->inverted);
    return absolute == nullptr ? code : absolute->firstCode + (code - range->firstCode);
}

// The select code of a source code set through a camera; 0 for a value that is no code.
template <class D>
constexpr std::uint32_t triggerSourceSelectCode(std::uint32_t camera, std::int32_t code) {
    const OutputSourceRange* range = findSource<D>(code);
    const OutputSourceRange* through = effectiveSource<D>(camera, code);
    if (range == nullptr || through == nullptr) return 0;
    return through->firstSelect + static_cast<std::uint32_t>(code - range->firstCode);
}

// 1 for the inverted codes (NOT codes and VCC), else 0; the same on every camera.
template <class D>
constexpr std::uint32_t triggerSourceIsInverted(std::int32_t code) {
    const OutputSourceRange* range = findSource<D>(code);
    return range == nullptr ? 0u : range->inverted;
}

// ---- setters and getters --------------------------------------------------------------

template <class D, std::size_t Row>
void setRoutedOutput(Camera<D>& cam, std::int32_t code, bool throwOnError) {
    const auto& output = OutputRoutingTables<D>::outputs[Row];
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("OutputSignal"), code, cam.index());
            // A code of the list that the routing cannot select on this camera.
            if (effectiveSource<D>(cam.index(), code) == nullptr) throw codes::kInvalidValue;
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().*output.field, code, throwOnError, [&] {
        std::int32_t routed = code;
        if (output.boardEntry != kCameraOutput) {
            // Shared by every camera: kept as the absolute code, not rolled back.
            routed = triggerSourceToAbsolute<D>(cam.index(), code);
            D::board(cam.applet()).select[output.boardEntry] = routed;
        }
        cam.writeRegisterValue(output.select, triggerSourceSelectCode<D>(cam.index(), routed));
        cam.writeRegisterValue(output.invert, triggerSourceIsInverted<D>(routed));
    });
}

// Camera outputs answer the camera's code as it was given; board outputs the
// board-wide absolute code, the same through every camera.
template <class D, std::size_t Row>
void getRoutedOutput(Camera<D>& cam, std::int32_t* out) {
    const auto& output = OutputRoutingTables<D>::outputs[Row];
    if (output.boardEntry == kCameraOutput) {
        *out = cam.cache().*output.field;
    } else {
        *out = D::board(cam.applet()).select[output.boardEntry];
    }
}

template <class D>
void setParam_FG_TRIGGER_OUTPUT_EVENT_SELECT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError,
                         [&] { requireEnumValue(D::enumeration("PulseGenerator"), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_TRIGGER_OUTPUT_EVENT_SELECT, value, throwOnError, [&] {
        cam.writeRegisterValue(OutputRoutingTables<D>::outputEventSelect, static_cast<std::uint32_t>(value));
    });
}

template <class D>
void getParam_FG_TRIGGER_OUTPUT_EVENT_SELECT(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_TRIGGER_OUTPUT_EVENT_SELECT;
}

template <class D, std::size_t... Row>
HandlerList handlerRows(std::index_sequence<Row...>) {
    static constexpr ParameterHandler rows[] = {
        settable<&setRoutedOutput<D, Row>, &getRoutedOutput<D, Row>>(OutputRoutingTables<D>::outputs[Row].id)...,
        settable<&setParam_FG_TRIGGER_OUTPUT_EVENT_SELECT<D>, &getParam_FG_TRIGGER_OUTPUT_EVENT_SELECT<D>>(
            sdk::FG_TRIGGER_OUTPUT_EVENT_SELECT),
    };
    return rows;
}

// Entries of the design's BoardOutputs.
template <class D>
constexpr std::size_t boardOutputCount() {
    return std::remove_reference_t<decltype(D::board(std::declval<typename D::Applet&>()))>::kCount;
}

// Every board entry of the outputs table lies inside the design's BoardOutputs.
template <class D>
constexpr bool boardEntriesFit() {
    for (const auto& output : OutputRoutingTables<D>::outputs) {
        if (output.boardEntry != kCameraOutput &&
            (output.boardEntry < 0 || static_cast<std::size_t>(output.boardEntry) >= boardOutputCount<D>())) {
            return false;
        }
    }
    return true;
}

}  // namespace output_routing

template <class D>
HandlerList outputRoutingHandlers() {
    static_assert(output_routing::boardEntriesFit<D>(), "board outputs inside the board state");
    static_assert(designHasRegisters<D>([](auto& visit) { output_routing::forEachRegister<D>(visit); }));
    return output_routing::handlerRows<D>(
        std::make_index_sequence<std::size(output_routing::OutputRoutingTables<D>::outputs)>());
}

}}  // namespace brix::wrapper
