// Trigger inputs, queue and statistics: the camera setters and getters of
// FG_TRIGGERIN_*, FG_SENDSOFTWARETRIGGER, FG_SOFTWARETRIGGER_*,
// FG_TRIGGERQUEUE_*, FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_*, FG_TRIGGEROUT_STATS_*,
// FG_GPI, FG_FRONT_GPI and FG_MISSING_CAMERA_FRAME_RESPONSE*.
//
// Each camera's trigger input (source, polarity, downscale and phase), the
// queue in front of its pulse generator, the software trigger, the statistics
// of one board input and one pulse-form generator output, the missing-frame
// flag, and the board-wide debounce and input levels. The registers a design
// offers for this are listed once per design in TriggerInputRegisters<D>; the
// parameters that are one check and one register write are rows of
// SimpleTriggerSettings<D>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "core/templates/precise_sleep.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// Trigger inputs, queue and statistics.
struct TriggerInputConstants {
    std::uint32_t triggerDebounceClockTicks;     // the debounce unit in trigger clock ticks
    double triggerDebounceMinUs;                 // shortest debounce time in microseconds
    double triggerDebounceMaxUs;                 // longest debounce time in microseconds
    double triggerStatisticsTickNs;              // period unit of the input statistics
    std::uint32_t triggerQueueFullValue;         // pulses the trigger queue holds
    std::uint32_t triggerQueueThresholdMin;      // lowest fill-level event threshold
    std::uint32_t triggerQueueThresholdMax;      // highest fill-level event threshold
    std::uint32_t triggerQueueOffMinimumPeriod;  // generator minimum period with the queue off
    std::int32_t softwareTriggerPulseGapNs;      // wait after each software trigger pulse
};

namespace trigger_inputs {

// Codes of the software trigger.
namespace code {
constexpr std::int32_t kNotSoftwareMode = -2140;  // the camera's trigger mode is not Software
constexpr std::int32_t kNotActive = -2141;        // the camera's trigger state is not Active
constexpr std::int32_t kBusy = -60;               // queue off and the generator still busy
}  // namespace code

// What a mode register is written with to fire it once (clear a counter, send a pulse).
constexpr std::uint32_t kFireCommand = 2;

// The largest count the input and output pulse counters show (16 bits).
constexpr std::uint32_t kPulseCountMax = 65535;

// The step of the debounce time the parameter tree shows, in microseconds:
// 24 ns in every member, whatever the unit the setter rounds to
// (TriggerInputConstants::triggerDebounceClockTicks ticks of the trigger clock).
constexpr double kDebounceTreeStepUs = 0.024;

// A run of trigger input source values and the select codes they are written as.
struct InputSourceSelect {
    std::int32_t firstValue;
    std::uint32_t count;
    std::uint32_t firstSelect;
};

// The registers of a design's trigger inputs: catalogue positions of camera 0's
// copies (camera n reaches its own through the camera register map) and of the
// board-wide registers, the layout of the shared queue status word, and the
// select codes of the input sources.
template <class D>
struct TriggerInputRegisters : D::TriggerInputTables {};

// The trigger inputs' registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    using R = TriggerInputRegisters<D>;
    for (const RegisterName& name : {
             // input
             R::inputSelect, R::inputPolarity, R::downscale, R::downscalePhase,
             // input statistics
             R::statisticsSelect, R::statisticsPolarity, R::inputClearPulses, R::inputPulses, R::inputPeriod,
             R::inputPeriodMax, R::inputPeriodMin, R::inputClearMinMax,
             // queue and generator
             R::queueOnLevel, R::queueOffLevel, R::minimumPeriod, R::queueFullValue, R::queueEnabled, R::queueValue,
             R::maximumReached, R::softwareTrigger,
             // output statistics
             R::outputStatisticsSelect, R::outputPulses, R::outputClearPulses,
             // monitoring
             R::clearMissingFrame,
             // board-wide
             R::debounce, R::inputLevels, R::frontInputLevels, R::queueStatus}) {
        visit(name);
    }
}


// ---- values of other features' enumerations, by their symbols ----------------------------

// The value of the row with this symbol; the lowest int32 when the list has none.
constexpr std::int32_t symbolValue(const EnumTable& table, std::string_view symbol) {
    for (const EnumRow& row : table) {
        if (symbol == row.symbol) return row.value;
    }
    return std::numeric_limits<std::int32_t>::min();
}

template <class D>
struct TriggerSymbols {
    static constexpr std::int32_t generatorMode = symbolValue(D::enumeration("AreaTriggerMode"), "ATM_GENERATOR");
    static constexpr std::int32_t softwareMode = symbolValue(D::enumeration("AreaTriggerMode"), "ATM_SOFTWARE");
    static constexpr std::int32_t synchronizedMode = symbolValue(D::enumeration("AreaTriggerMode"), "ATM_SYNCHRONIZED");
    static constexpr std::int32_t activeState = symbolValue(D::enumeration("TriggerState"), "TS_ACTIVE");
    static constexpr std::int32_t asyncStopState = symbolValue(D::enumeration("TriggerState"), "TS_ASYNC_STOP");
    static constexpr std::int32_t queueOn = symbolValue(D::enumeration("OnOff"), "FG_ON");
    static constexpr std::int32_t queueOff = symbolValue(D::enumeration("OnOff"), "FG_OFF");
    static_assert(generatorMode != std::numeric_limits<std::int32_t>::min() &&
                      softwareMode != std::numeric_limits<std::int32_t>::min() &&
                      activeState != std::numeric_limits<std::int32_t>::min() &&
                      asyncStopState != std::numeric_limits<std::int32_t>::min() &&
                      queueOn != std::numeric_limits<std::int32_t>::min() &&
                      queueOff != std::numeric_limits<std::int32_t>::min(),
                  "the design's trigger enumerations name the modes, states and on/off values");
};

// ---- helpers ------------------------------------------------------------------------------

// The select code of a trigger input source value; -6000 for a value without one.
template <class D>
std::uint32_t inputSourceSelectCode(std::int32_t value) {
    for (const InputSourceSelect& run : TriggerInputRegisters<D>::inputSources) {
        const std::int64_t offset = static_cast<std::int64_t>(value) - run.firstValue;
        if (offset >= 0 && offset < static_cast<std::int64_t>(run.count)) {
            return run.firstSelect + static_cast<std::uint32_t>(offset);
        }
    }
    throw codes::kInvalidValue;
}

// Whether flag `bit` of camera n is set in the shared queue status word
// (read into a zeroed 64-bit buffer, as a 32-bit value).
template <class D>
bool queueStatusFlag(Camera<D>& cam, std::uint32_t bit) {
    using R = TriggerInputRegisters<D>;
    std::uint64_t status = 0;
    cam.readBoardRegister(R::queueStatus, &status, FG_PARAM_TYPE_UINT32_T, cam.index());
    const std::uint64_t position = static_cast<std::uint64_t>(R::statusBitsPerCamera) * cam.index() + bit;
    return position < 64 && ((status >> position) & 1u) != 0;
}

// A camera register read as 32 bits into a zeroed 64-bit buffer.
template <class D>
std::uint64_t readStatus(Camera<D>& cam, RegisterName position) {
    std::uint64_t value = 0;
    cam.readRegister(position, &value, FG_PARAM_TYPE_UINT32_T);
    return value;
}

// Another feature's setter or getter of this camera, reached through the
// design's route table (the features are built independently of each other).
inline const ParameterHandler& routedHandler(CameraAccess& cam, std::int32_t parameter, ValueKind kind) {
    const ParameterRoute* route = cam.appletObject().parameterRoutes().find(parameter);
    if (route == nullptr || route->route != Route::Camera || route->handler.kind != kind ||
        route->handler.get == nullptr || route->handler.set == nullptr) {
        throw codes::kNotAvailable;
    }
    return route->handler;
}

// ---- simple settings: one check, one register write ---------------------------------------

enum class SettingCheck : std::uint8_t {
    Enumeration,     // the row's enumeration list
    QueueThreshold,  // triggerQueueThresholdMin .. triggerQueueThresholdMax, unsigned
};

enum class SettingWrite : std::uint8_t {
    Value,       // the value itself
    SelectCode,  // the select code of a trigger input source
    Fire,        // kFireCommand (the value is the one-row apply table's)
};

template <class Cache>
struct SimpleTriggerSetting {
    std::int32_t id;
    std::int32_t Cache::*field;
    SettingCheck check;
    const char* list;      // enumeration list of SettingCheck::Enumeration ("" otherwise)
    RegisterName position;  // the register written
    SettingWrite write;
};

template <class D>
struct SimpleTriggerSettings {
    using C = typename D::Cache;
    using R = TriggerInputRegisters<D>;
    static constexpr SimpleTriggerSetting<C> rows[] = {
        {sdk::FG_TRIGGERIN_SRC, &C::FG_TRIGGERIN_SRC, SettingCheck::Enumeration, "TriggerInputSource", R::inputSelect,
         SettingWrite::SelectCode},
        {sdk::FG_TRIGGERIN_POLARITY, &C::FG_TRIGGERIN_POLARITY, SettingCheck::Enumeration, "Polarity", R::inputPolarity,
         SettingWrite::Value},
        {sdk::FG_TRIGGERIN_STATS_SOURCE, &C::FG_TRIGGERIN_STATS_SOURCE, SettingCheck::Enumeration, "TriggerInputSource",
         R::statisticsSelect, SettingWrite::SelectCode},
        {sdk::FG_TRIGGERIN_STATS_POLARITY, &C::FG_TRIGGERIN_STATS_POLARITY, SettingCheck::Enumeration, "Polarity",
         R::statisticsPolarity, SettingWrite::Value},
        {sdk::FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, &C::FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, SettingCheck::Enumeration,
         "Apply", R::inputClearPulses, SettingWrite::Fire},
        {sdk::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, &C::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD,
         SettingCheck::QueueThreshold, "", R::queueOnLevel, SettingWrite::Value},
        {sdk::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, &C::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD,
         SettingCheck::QueueThreshold, "", R::queueOffLevel, SettingWrite::Value},
        {sdk::FG_TRIGGEROUT_STATS_SOURCE, &C::FG_TRIGGEROUT_STATS_SOURCE, SettingCheck::Enumeration, "PulseGenerator",
         R::outputStatisticsSelect, SettingWrite::Value},
        {sdk::FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR, &C::FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR, SettingCheck::Enumeration,
         "Apply", R::outputClearPulses, SettingWrite::Fire},
        {sdk::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR, &C::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
         SettingCheck::Enumeration, "Apply", R::clearMissingFrame, SettingWrite::Fire},
    };
};

template <class D, std::size_t Row>
void setSimpleTriggerSetting(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    const auto& row = SimpleTriggerSettings<D>::rows[Row];
    std::uint32_t written = 0;
    if (!contract::check(throwOnError, [&] {
            if (row.check == SettingCheck::Enumeration) {
                requireEnumValue(D::enumeration(row.list), value, cam.index());
            } else {
                contract::requireRangeUnsigned(static_cast<std::uint32_t>(value), D::triggerInputs.triggerQueueThresholdMin,
                                               D::triggerInputs.triggerQueueThresholdMax);
            }
            switch (row.write) {
            case SettingWrite::Value: written = static_cast<std::uint32_t>(value); break;
            case SettingWrite::SelectCode: written = inputSourceSelectCode<D>(value); break;
            case SettingWrite::Fire: written = kFireCommand; break;
            }
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().*row.field, value, throwOnError,
                          [&] { cam.writeRegisterValue(row.position, written); });
}

template <class D, std::size_t Row>
void getSimpleTriggerSetting(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().*(SimpleTriggerSettings<D>::rows[Row].field);
}

// The camera's cached value of an integer parameter.
template <class D, auto Field>
void getCachedInt(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().*Field;
}

// ---- debounce (board-wide) --------------------------------------------------------------

// One debounce register step in nanoseconds (trigger clock tick x debounce ticks).
template <class D>
constexpr double debounceUnitNs() {
    return D::triggerGenerators.triggerClockTickNs * D::triggerInputs.triggerDebounceClockTicks;
}

template <class D>
void setParam_FG_TRIGGERIN_DEBOUNCE(Camera<D>& cam, double value, bool throwOnError) {
    std::uint32_t periods = 0;
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(value, D::triggerInputs.triggerDebounceMinUs, D::triggerInputs.triggerDebounceMaxUs);
            periods = contract::toInteger<std::uint32_t>(contract::divide(value * 1000.0, debounceUnitNs<D>()) + 0.5);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_TRIGGERIN_DEBOUNCE, value, throwOnError, [&] {
        cam.writeBoardRegister(TriggerInputRegisters<D>::debounce, &periods, FG_PARAM_TYPE_UINT32_T, cam.index());
    });
}

// The debounce in force on the board, whichever camera wrote it last.
template <class D>
void getParam_FG_TRIGGERIN_DEBOUNCE(Camera<D>& cam, double* out) {
    std::uint32_t periods = 0;
    cam.readBoardRegister(TriggerInputRegisters<D>::debounce, &periods, FG_PARAM_TYPE_UINT32_T, cam.index());
    *out = periods * D::triggerGenerators.triggerClockTickNs * D::triggerInputs.triggerDebounceClockTicks / 1000.0;
}

// ---- downscale and phase: one pulse in every d, the (p + 1)-th --------------------------

template <class D>
void setParam_FG_TRIGGERIN_DOWNSCALE(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            const std::uint64_t phase = static_cast<std::uint32_t>(cam.cache().FG_TRIGGERIN_DOWNSCALE_PHASE);
            if (value < phase + 1) throw codes::kInvalidValue;
            if (value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
                throw codes::kInvalidValue;
            }
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_TRIGGERIN_DOWNSCALE, static_cast<std::int32_t>(value), throwOnError,
                               [&] { cam.writeRegisterValue(TriggerInputRegisters<D>::downscale, value); })) {
        return;
    }
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_TRIGGERIN_DOWNSCALE_PHASE, static_cast<std::int32_t>(value - 1));
    });
}

template <class D>
void setParam_FG_TRIGGERIN_DOWNSCALE_PHASE(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            // p must be below the cached downscale d; a downscale of 0 admits no phase.
            const std::uint64_t downscale = static_cast<std::uint32_t>(cam.cache().FG_TRIGGERIN_DOWNSCALE);
            if (static_cast<std::uint64_t>(value) + 1 > downscale) throw codes::kInvalidValue;
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_TRIGGERIN_DOWNSCALE_PHASE, static_cast<std::int32_t>(value),
                               throwOnError,
                               [&] { cam.writeRegisterValue(TriggerInputRegisters<D>::downscalePhase, value + 1); })) {
        return;
    }
    contract::followUp(
        [&] { cam.nodes().setIntegerMin(sdk::FG_TRIGGERIN_DOWNSCALE, static_cast<std::int32_t>(value + 1)); });
}

// ---- trigger queue ------------------------------------------------------------------------

template <class D>
bool queueIsOn(Camera<D>& cam) {
    return cam.cache().FG_TRIGGERQUEUE_MODE == TriggerSymbols<D>::queueOn;
}

// Pulses one software trigger call may send: the queue's size with the queue on, else one.
template <class D>
std::uint32_t softwarePulseLimit(Camera<D>& cam) {
    return queueIsOn(cam) ? D::triggerInputs.triggerQueueFullValue : 1u;
}

template <class D>
void setParam_FG_TRIGGERQUEUE_MODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    using R = TriggerInputRegisters<D>;
    using S = TriggerSymbols<D>;
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("OnOff"), value, cam.index()); })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_TRIGGERQUEUE_MODE, value, throwOnError, [&] {
            // In Generator mode the queue is not in use: only the value is kept.
            if (cam.cache().FG_AREATRIGGERMODE == S::generatorMode) return;
            std::uint32_t fullValue = 1;
            std::uint32_t enabled = 0;
            if (value == S::queueOn) {
                // The generator releases queued pulses no faster than the trigger rate.
                const ParameterHandler& rate = routedHandler(cam, sdk::FG_TRIGGER_FRAMESPERSECOND, ValueKind::Double);
                double framesPerSecond = 0.0;
                rate.get(cam.appletObject(), cam.index(), &framesPerSecond);
                rate.set(cam.appletObject(), cam.index(), &framesPerSecond, true);
                fullValue = D::triggerInputs.triggerQueueFullValue;
                enabled = 1;
            } else {
                cam.writeRegisterValue(R::minimumPeriod, D::triggerInputs.triggerQueueOffMinimumPeriod);
            }
            cam.writeRegisterValue(R::queueFullValue, fullValue);
            cam.writeRegisterValue(R::queueEnabled, enabled);
        })) {
        return;
    }
    contract::followUp([&] {
        cam.nodes().setIntegerMax(sdk::FG_SENDSOFTWARETRIGGER, static_cast<std::int32_t>(softwarePulseLimit(cam)));
    });
}

// Pulses waiting in the camera's trigger queue.
template <class D>
std::uint32_t triggerQueueFillLevel(Camera<D>& cam) {
    using R = TriggerInputRegisters<D>;
    using S = TriggerSymbols<D>;
    const std::int32_t mode = cam.cache().FG_AREATRIGGERMODE;
    if (mode == S::generatorMode || mode == S::synchronizedMode || cam.cache().FG_TRIGGERSTATE == S::asyncStopState) {
        return 0;
    }
    if (queueStatusFlag(cam, R::queueFullBit)) return D::triggerInputs.triggerQueueFullValue;
    const std::uint64_t queued = readStatus(cam, R::queueValue);
    if (queued != 0) return static_cast<std::uint32_t>(queued);
    return readStatus(cam, R::maximumReached) == 0 ? 1u : 0u;
}

template <class D>
void getParam_FG_TRIGGERQUEUE_FILLLEVEL(Camera<D>& cam, std::uint32_t* out) {
    *out = triggerQueueFillLevel(cam);
}

// ---- software trigger -------------------------------------------------------------------

template <class D>
bool softwareTriggerBusy(Camera<D>& cam) {
    using R = TriggerInputRegisters<D>;
    if (cam.cache().FG_AREATRIGGERMODE != TriggerSymbols<D>::softwareMode) return false;
    const std::uint64_t maximumReached = readStatus(cam, R::maximumReached);
    const std::uint64_t queued = readStatus(cam, R::queueValue);
    return maximumReached == 0 || queued != 0;
}

template <class D>
void getParam_FG_SOFTWARETRIGGER_IS_BUSY(Camera<D>& cam, std::uint32_t* out) {
    *out = softwareTriggerBusy(cam) ? 1u : 0u;
}

template <class D>
void getParam_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL(Camera<D>& cam, std::uint32_t* out) {
    if (cam.cache().FG_AREATRIGGERMODE != TriggerSymbols<D>::softwareMode) {
        *out = 0;
        return;
    }
    *out = triggerQueueFillLevel(cam) * static_cast<std::uint32_t>(cam.cache().FG_TRIGGER_MULTIPLY_PULSES);
}

// Sends `value` pulses: only in Software mode and Active state; with the queue
// off one pulse at a time, and only while the generator is idle.
template <class D>
void setParam_FG_SENDSOFTWARETRIGGER(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using S = TriggerSymbols<D>;
    if (!contract::check(throwOnError, [&] {
            if (value < 1 || value > softwarePulseLimit(cam)) throw codes::kInvalidValue;
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_SENDSOFTWARETRIGGER, static_cast<std::int32_t>(value), throwOnError, [&] {
        if (cam.cache().FG_AREATRIGGERMODE != S::softwareMode) throw code::kNotSoftwareMode;
        if (cam.cache().FG_TRIGGERSTATE != S::activeState) throw code::kNotActive;
        if (!queueIsOn(cam) && softwareTriggerBusy(cam)) throw code::kBusy;
        const templates::SleepDuration gap{0, D::triggerInputs.softwareTriggerPulseGapNs};
        for (std::uint32_t pulse = 0; pulse < value; ++pulse) {
            cam.writeRegisterValue(TriggerInputRegisters<D>::softwareTrigger, kFireCommand);
            templates::preciseSleep(&gap, nullptr);
        }
    });
}

// ---- statistics and flags -----------------------------------------------------------------

// Toggles the min/max clear register: 1 after a 0, 0 after anything else.
template <class D>
void setParam_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("Apply"), value, cam.index()); })) return;
    contract::storeAndAct(cam.cache().FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, value, throwOnError, [&] {
        const RegisterName position = TriggerInputRegisters<D>::inputClearMinMax;
        cam.writeRegisterValue(position, readStatus(cam, position) == 0 ? 1u : 0u);
    });
}

// A count register of the camera (BoardWide: the board's register, with the
// camera's number as index), answered as read.
template <class D, const RegisterName& Position, bool BoardWide>
void getRegisterCount(Camera<D>& cam, std::uint32_t* out) {
    std::uint32_t value = 0;
    if (BoardWide) {
        cam.readBoardRegister(Position, &value, FG_PARAM_TYPE_UINT32_T, cam.index());
    } else {
        cam.readRegister(Position, &value, FG_PARAM_TYPE_UINT32_T);
    }
    *out = value;
}

// A frequency in Hz from a period register counting statistics ticks; a
// period of 0 (nothing measured) answers 0.
template <class D, const RegisterName& Position>
void getPeriodFrequency(Camera<D>& cam, double* out) {
    const std::uint64_t periods = readStatus(cam, Position);
    const double seconds = static_cast<double>(periods) * D::triggerInputs.triggerStatisticsTickNs * 1e-9;
    *out = seconds > 0.0 ? 1.0 / seconds : 0.0;
}

template <class D>
void getParam_FG_MISSING_CAMERA_FRAME_RESPONSE(Camera<D>& cam, std::uint32_t* out) {
    *out = queueStatusFlag(cam, TriggerInputRegisters<D>::missingFrameBit) ? 1u : 0u;
}

// ---- handler rows ----------------------------------------------------------------------

template <class D, std::size_t... Simple>
HandlerList handlerRows(std::index_sequence<Simple...>) {
    using C = typename D::Cache;
    using R = TriggerInputRegisters<D>;
    static constexpr ParameterHandler rows[] = {
        settable<&setSimpleTriggerSetting<D, Simple>, &getSimpleTriggerSetting<D, Simple>>(
            SimpleTriggerSettings<D>::rows[Simple].id)...,
        settable<&setParam_FG_TRIGGERIN_DEBOUNCE<D>, &getParam_FG_TRIGGERIN_DEBOUNCE<D>>(sdk::FG_TRIGGERIN_DEBOUNCE),
        settable<&setParam_FG_TRIGGERIN_DOWNSCALE<D>, &getCachedInt<D, &C::FG_TRIGGERIN_DOWNSCALE>>(
            sdk::FG_TRIGGERIN_DOWNSCALE),
        settable<&setParam_FG_TRIGGERIN_DOWNSCALE_PHASE<D>, &getCachedInt<D, &C::FG_TRIGGERIN_DOWNSCALE_PHASE>>(
            sdk::FG_TRIGGERIN_DOWNSCALE_PHASE),
        settable<&setParam_FG_TRIGGERQUEUE_MODE<D>, &getCachedInt<D, &C::FG_TRIGGERQUEUE_MODE>>(
            sdk::FG_TRIGGERQUEUE_MODE),
        settable<&setParam_FG_SENDSOFTWARETRIGGER<D>, &getCachedInt<D, &C::FG_SENDSOFTWARETRIGGER>>(
            sdk::FG_SENDSOFTWARETRIGGER),
        settable<&setParam_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR<D>,
                 &getCachedInt<D, &C::FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR>>(
            sdk::FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR),
        readOnly<&getParam_FG_TRIGGERQUEUE_FILLLEVEL<D>>(sdk::FG_TRIGGERQUEUE_FILLLEVEL),
        readOnly<&getParam_FG_SOFTWARETRIGGER_IS_BUSY<D>>(sdk::FG_SOFTWARETRIGGER_IS_BUSY),
        readOnly<&getParam_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL<D>>(sdk::FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL),
        readOnly<&getParam_FG_MISSING_CAMERA_FRAME_RESPONSE<D>>(sdk::FG_MISSING_CAMERA_FRAME_RESPONSE),
        readOnly<&getRegisterCount<D, R::inputPulses, false>>(sdk::FG_TRIGGERIN_STATS_PULSECOUNT),
        readOnly<&getRegisterCount<D, R::outputPulses, false>>(sdk::FG_TRIGGEROUT_STATS_PULSECOUNT),
        readOnly<&getRegisterCount<D, R::inputLevels, true>>(sdk::FG_GPI),
        readOnly<&getRegisterCount<D, R::frontInputLevels, true>>(sdk::FG_FRONT_GPI),
        readOnly<&getPeriodFrequency<D, R::inputPeriod>>(sdk::FG_TRIGGERIN_STATS_FREQUENCY),
        // the longest period is the lowest frequency
        readOnly<&getPeriodFrequency<D, R::inputPeriodMax>>(sdk::FG_TRIGGERIN_STATS_MINFREQUENCY),
        readOnly<&getPeriodFrequency<D, R::inputPeriodMin>>(sdk::FG_TRIGGERIN_STATS_MAXFREQUENCY),
    };
    return rows;
}

}  // namespace trigger_inputs

template <class D>
HandlerList triggerInputHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { trigger_inputs::forEachRegister<D>(visit); }));
    return trigger_inputs::handlerRows<D>(
        std::make_index_sequence<std::size(trigger_inputs::SimpleTriggerSettings<D>::rows)>());
}

}}  // namespace brix::wrapper
