// Signal routing of the line-scan designs: the selectors of the trigger
// process that route a board signal to each camera's trigger, to the
// general-purpose and front outputs, to the two signal analyzers and to the
// two custom signal events; the legacy two-bit output FG_DIGIO_OUTPUT; the
// input levels; the analyzers' read-outs and their clear.
//
// A signal is named by its signal code (GND 4, VCC 5, FG_SIGNAL_CAMn_EXSYNC
// 2000 + 10n, ...; the design's "OutputSignalSource" and
// "AnalyzerSignalSource" lists). A selector is a register pair of the trigger
// process, a select index (0 to 48) and an invert flag; mapSignalSource turns
// a code and a polarity into the pair, knowing the signals of the board's
// cameras only.
//
// The camera-trigger selector of camera n belongs to camera n. Every other
// selector exists once on the board: a setter of any camera programs it, and
// the getters of every camera answer the source and polarity last applied to
// it, kept in the applet object's BoardSignalRouting (D::board). A board
// selector's entry there changes only once both of its registers were
// written; a failed set leaves it, and puts back the calling camera's cache
// cell.
//
// The design names its selectors and registers in its traits
// (D::SignalRoutingTables, see signal_routing::Tables below).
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

// The last source and polarity applied to each board-wide selector. The
// applet object's constructor fills it from the cache defaults of camera 0
// (signal_routing::startBoardRouting).
struct SignalSelectorState {
    std::int32_t source = 0;
    std::int32_t polarity = 0;
};

template <std::size_t Count>
struct BoardSignalRouting {
    static constexpr std::size_t kCount = Count;
    SignalSelectorState selector[Count] = {};
};

namespace signal_routing {

// Signal codes.
constexpr std::int32_t kGnd = 4;
constexpr std::int32_t kVcc = 5;
constexpr std::int32_t kLow = 0;   // FG_LOW
constexpr std::int32_t kHigh = 1;  // FG_HIGH

// A code that is no signal (only reachable through a cell that a
// configuration load filled).
constexpr std::int32_t kNotASignal = codes::kNamedRegisterFailed;  // -2031

struct SelectorInput {
    std::uint32_t select;
    std::uint32_t invert;
};

// The select index of a signal code on a board of cameras cameras, -1 for a
// code that is no signal there: GND and VCC input 0; camera n's EXSYNC,
// EXSYNC2, FLASH, LVAL, FVAL 1 + 5n to 5 + 5n; GPI k 21 + k; front GPI k
// 29 + k; camera n's LINE_START, LINE_END, FRAME_START, FRAME_END 33 + 4n to
// 36 + 4n. The signals of a camera the board lacks (n >= cameras) are none.
constexpr std::int32_t kMaxSignalCameras = 4;
constexpr std::int32_t selectIndexOf(std::int32_t code, std::int32_t cameras = kMaxSignalCameras) {
    if (cameras > kMaxSignalCameras) cameras = kMaxSignalCameras;
    if (code == kGnd || code == kVcc) return 0;
    if (code >= 2000 && code < 2000 + 10 * cameras) {
        const std::int32_t camera = (code - 2000) / 10;
        constexpr std::int32_t kSignalOffsets[] = {0, 1, 2, -1, -1, -1, -1, 3, 4, -1};
        const std::int32_t offset = kSignalOffsets[(code - 2000) % 10];
        return offset < 0 ? -1 : 1 + 5 * camera + offset;
    }
    if (code >= 2100 && code < 2100 + 10 * cameras) {
        const std::int32_t camera = (code - 2100) / 10;
        const std::int32_t offset = (code - 2100) % 10;
        return offset > 3 ? -1 : 33 + 4 * camera + offset;
    }
    if (code >= 1001 && code <= 1111 && (code - 1001) % 10 == 0) {
        const std::int32_t input = (code - 1001) / 10;  // GPI 0..7, then front GPI 0..3
        return input < 8 ? 21 + input : 29 + (input - 8);
    }
    return -1;
}

// The selector input of a code and a polarity: GND (0, 0) and VCC (0, 1)
// whatever the polarity; any other signal its select index, inverted for
// FG_LOW (0) only. A code that is no signal on a board of cameras cameras:
// -2031.
constexpr SelectorInput mapSignalSource(std::int32_t code, std::int32_t polarity,
                                        std::int32_t cameras = kMaxSignalCameras) {
    const std::int32_t select = selectIndexOf(code, cameras);
    if (select < 0) throw kNotASignal;
    if (code == kGnd) return {0, 0};
    if (code == kVcc) return {0, 1};
    return {static_cast<std::uint32_t>(select), polarity == kLow ? 1u : 0u};
}

// Where a selector's state lives: camera n's cache (its trigger), or an entry
// of BoardSignalRouting.
constexpr std::int32_t kCameraSelector = -1;

// One selector: its two parameters and cache cells, its register pair, its
// board entry, and the list its sources come from.
template <class Cache>
struct Selector {
    std::int32_t sourceId;
    std::int32_t polarityId;
    std::int32_t Cache::*source;
    std::int32_t Cache::*polarity;
    RegisterName select;
    RegisterName invert;
    std::int32_t boardEntry;   // kCameraSelector or the entry in BoardSignalRouting
    const char* sourceList;    // "OutputSignalSource" or "AnalyzerSignalSource"
};

// A read-only value of the trigger process: its parameter and register.
struct ReadOut {
    std::int32_t id;
    RegisterName reg;
};

// What a design gives (D::SignalRoutingTables):
//   selectors[]          the selectors, the camera trigger first
//   legacyOutputs[2]     board entries of the outputs behind FG_DIGIO_OUTPUT bits 0 and 1
//   inputStatus          the input levels (FG_DIGIO_INPUT)
//   periods[]            the analyzers' period read-outs (doubles)
//   pulseCounts[]        the analyzers' pulse counts (32 bits)
//   difference           the pulse-count difference (33-bit two's complement)
//   clear                the analyzers' clear (1 then 0)
template <class D>
struct Tables : D::SignalRoutingTables {};

// The selectors' and read-outs' registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    for (const auto& selector : Tables<D>::selectors) {
        visit(selector.select);
        visit(selector.invert);
    }
    visit(Tables<D>::inputStatus);
    for (const ReadOut& period : Tables<D>::periods) visit(period.reg);
    for (const ReadOut& count : Tables<D>::pulseCounts) visit(count.reg);
    visit(Tables<D>::difference);
    visit(Tables<D>::clear);
}

template <class D>
using CacheOf = typename D::Cache;

// ---- selectors ------------------------------------------------------------------------------

// Writes the selector's pair for camera n: select index, then invert flag.
template <class D>
void programSelector(Camera<D>& cam, const Selector<CacheOf<D>>& selector, std::int32_t source,
                     std::int32_t polarity) {
    const SelectorInput input = mapSignalSource(source, polarity, static_cast<std::int32_t>(D::layout.cameraCount));
    cam.writeRegisterValue(selector.select, input.select);
    cam.writeRegisterValue(selector.invert, input.invert);
}

template <class D, std::size_t Row>
void setSelectorSource(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const auto& selector = Tables<D>::selectors[Row];
    if (!contract::check(throwOnError,
                         [&] { requireEnumValue(D::enumeration(selector.sourceList), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().*selector.source, value, throwOnError, [&] {
        if (selector.boardEntry == kCameraSelector) {
            programSelector(cam, selector, value, cam.cache().*selector.polarity);
            return;
        }
        SignalSelectorState& board = D::board(cam.applet()).selector[selector.boardEntry];
        programSelector(cam, selector, value, board.polarity);
        board.source = value;
    });
}

template <class D, std::size_t Row>
void setSelectorPolarity(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const auto& selector = Tables<D>::selectors[Row];
    if (!contract::check(throwOnError,
                         [&] { requireEnumValue(D::enumeration("SignalPolarity"), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().*selector.polarity, value, throwOnError, [&] {
        if (selector.boardEntry == kCameraSelector) {
            programSelector(cam, selector, cam.cache().*selector.source, value);
            return;
        }
        SignalSelectorState& board = D::board(cam.applet()).selector[selector.boardEntry];
        programSelector(cam, selector, board.source, value);
        board.polarity = value;
    });
}

template <class D, std::size_t Row>
void getSelectorSource(Camera<D>& cam, std::int32_t* out) {
    const auto& selector = Tables<D>::selectors[Row];
    *out = selector.boardEntry == kCameraSelector ? cam.cache().*selector.source
                                                  : D::board(cam.applet()).selector[selector.boardEntry].source;
}

template <class D, std::size_t Row>
void getSelectorPolarity(Camera<D>& cam, std::int32_t* out) {
    const auto& selector = Tables<D>::selectors[Row];
    *out = selector.boardEntry == kCameraSelector ? cam.cache().*selector.polarity
                                                  : D::board(cam.applet()).selector[selector.boardEntry].polarity;
}

// The board entries start at the cache defaults (the constructor's camera 0).
template <class D, class Board>
void startBoardRouting(Board& board, const CacheOf<D>& defaults) {
    for (const auto& selector : Tables<D>::selectors) {
        if (selector.boardEntry == kCameraSelector) continue;
        board.selector[selector.boardEntry] = {defaults.*selector.source, defaults.*selector.polarity};
    }
}

// The selector row of a board entry (a design table error does not compile).
template <class D>
constexpr std::size_t selectorOfBoardEntry(std::int32_t entry) {
    std::size_t row = 0;
    for (const auto& selector : Tables<D>::selectors) {
        if (selector.boardEntry == entry) return row;
        ++row;
    }
    throw "no selector has this board entry";
}

// ---- legacy output bits ---------------------------------------------------------------------

// FG_DIGIO_OUTPUT's values: the two bits, or -1 for no change.
constexpr std::int32_t kLegacyOutputMin = -1;
constexpr std::int32_t kLegacyOutputMax = 3;

// Bit 0 drives the first legacy output, bit 1 the second, each to VCC (set)
// or GND (clear) through its source setter; -1 changes nothing. When the
// second output fails, the first keeps its new source.
template <class D>
void setParam_FG_DIGIO_OUTPUT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requireRange(value, kLegacyOutputMin, kLegacyOutputMax); })) return;
    constexpr std::size_t kFirst = selectorOfBoardEntry<D>(Tables<D>::legacyOutputs[0]);
    constexpr std::size_t kSecond = selectorOfBoardEntry<D>(Tables<D>::legacyOutputs[1]);
    contract::storeAndAct(cam.cache().FG_DIGIO_OUTPUT, value, throwOnError, [&] {
        if (value < 0) return;
        setSelectorSource<D, kFirst>(cam, (value & 1) != 0 ? kVcc : kGnd, true);
        setSelectorSource<D, kSecond>(cam, (value & 2) != 0 ? kVcc : kGnd, true);
    });
}

// From the board: VCC sets the output's bit, GND clears it, any other source
// of either output gives -1.
template <class D>
void getParam_FG_DIGIO_OUTPUT(Camera<D>& cam, std::int32_t* out) {
    std::int32_t bits = 0;
    for (std::size_t bit = 0; bit < 2; ++bit) {
        const std::int32_t source = D::board(cam.applet()).selector[Tables<D>::legacyOutputs[bit]].source;
        if (source == kVcc) {
            bits |= 1 << bit;
        } else if (source != kGnd) {
            *out = -1;
            return;
        }
    }
    *out = bits;
}

// ---- analyzers ------------------------------------------------------------------------------

template <class D>
void setParam_FG_SIGNAL_ANALYZER_CLEAR(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("Apply"), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_SIGNAL_ANALYZER_CLEAR, value, throwOnError, [&] {
        cam.writeRegisterValue(Tables<D>::clear, 1);
        cam.writeRegisterValue(Tables<D>::clear, 0);
    });
}

template <class D>
void getParam_FG_SIGNAL_ANALYZER_CLEAR(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_SIGNAL_ANALYZER_CLEAR;
}

template <class D>
void getParam_FG_DIGIO_INPUT(Camera<D>& cam, std::int32_t* out) {
    cam.readRegister(Tables<D>::inputStatus, out, 2);
}

template <class D, std::size_t Row>
void getAnalyzerPeriod(Camera<D>& cam, double* out) {
    cam.readRegister(Tables<D>::periods[Row].reg, out, 5);
}

template <class D, std::size_t Row>
void getAnalyzerPulseCount(Camera<D>& cam, std::uint32_t* out) {
    cam.readRegister(Tables<D>::pulseCounts[Row].reg, out, 2);
}

// The 33-bit difference register as a signed 64-bit count: bit 32 set fills
// the upper word with ones.
constexpr std::int64_t signExtend33(std::uint64_t raw) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 32;
    const std::uint64_t value = (raw & kSign) != 0 ? (raw | 0xFFFFFFFF00000000ull) : raw;
    return static_cast<std::int64_t>(value);
}

template <class D>
void getParam_FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE(Camera<D>& cam, std::int64_t* out) {
    std::uint64_t raw = 0;
    cam.readRegister(Tables<D>::difference, &raw, 3);
    *out = signExtend33(raw);
}

// ---- handler rows ---------------------------------------------------------------------------

template <class D, std::size_t... S, std::size_t... P, std::size_t... C>
HandlerList handlerRows(std::index_sequence<S...>, std::index_sequence<P...>, std::index_sequence<C...>) {
    static constexpr ParameterHandler rows[] = {
        settable<&setSelectorSource<D, S>, &getSelectorSource<D, S>>(Tables<D>::selectors[S].sourceId)...,
        settable<&setSelectorPolarity<D, S>, &getSelectorPolarity<D, S>>(Tables<D>::selectors[S].polarityId)...,
        readOnly<&getAnalyzerPeriod<D, P>>(Tables<D>::periods[P].id)...,
        readOnly<&getAnalyzerPulseCount<D, C>>(Tables<D>::pulseCounts[C].id)...,
        settable<&setParam_FG_DIGIO_OUTPUT<D>, &getParam_FG_DIGIO_OUTPUT<D>>(sdk::FG_DIGIO_OUTPUT),
        readOnly<&getParam_FG_DIGIO_INPUT<D>>(sdk::FG_DIGIO_INPUT),
        settable<&setParam_FG_SIGNAL_ANALYZER_CLEAR<D>, &getParam_FG_SIGNAL_ANALYZER_CLEAR<D>>(
            sdk::FG_SIGNAL_ANALYZER_CLEAR),
        readOnly<&getParam_FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE<D>>(sdk::FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE),
    };
    return rows;
}

// Every board entry of the selectors lies inside the design's board state.
template <class D>
constexpr bool boardEntriesFit(std::size_t boardCount) {
    for (const auto& selector : Tables<D>::selectors) {
        if (selector.boardEntry != kCameraSelector &&
            (selector.boardEntry < 0 || static_cast<std::size_t>(selector.boardEntry) >= boardCount)) {
            return false;
        }
    }
    return true;
}

}  // namespace signal_routing

template <class D>
HandlerList signalRoutingHandlers() {
    using Tables = signal_routing::Tables<D>;
    using Board = std::remove_reference_t<decltype(D::board(std::declval<typename D::Applet&>()))>;
    static_assert(signal_routing::boardEntriesFit<D>(Board::kCount), "board selectors inside the board state");
    static_assert(designHasRegisters<D>([](auto& visit) { signal_routing::forEachRegister<D>(visit); }));
    return signal_routing::handlerRows<D>(std::make_index_sequence<std::size(Tables::selectors)>(),
                                          std::make_index_sequence<std::size(Tables::periods)>(),
                                          std::make_index_sequence<std::size(Tables::pulseCounts)>());
}

}}  // namespace brix::wrapper
