// Trigger rate and pulse-form generators: the camera setters and getters of
// FG_TRIGGER_FRAMESPERSECOND, FG_TRIGGER_MULTIPLY_PULSES,
// FG_TRIGGER_EXCEEDED_PERIOD_LIMITS(_CLEAR) and the downscale, phase, delay
// and width of pulse-form generators 0 to 3.
//
// Every count of the trigger process is in ticks of the trigger clock
// (D::triggerGenerators.triggerClockTickNs). The generator's minimum period is
// written as the period count less triggerPeriodOffsetTicks; delays and
// widths are rounded to whole ticks. A rate, delay, width or downscale is
// accepted only when every pulse form of the camera still ends inside one
// trigger period: period > max(width / downscale, delay / downscale), with the
// other values of the generator as the registers hold them.
//
// A value whose register count would not fit its register (a delay beyond
// 2^32 ticks, say) is refused with -6000; the wide width registers take
// counts beyond 32 bits as 64-bit values.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// The trigger clock and the limits of the trigger rate and pulse-form generators.
struct TriggerGeneratorConstants {
    double triggerClockTickNs;                // trigger clock tick
    double triggerRateMinHz;                  // lowest trigger rate, inclusive: a period of 2^bits ticks
    double triggerRateMaxHz;                  // highest trigger rate, inclusive
    std::uint32_t triggerPeriodOffsetTicks;   // subtracted from the period count before it is written
    std::uint32_t triggerPeriodRegisterBits;  // width of the minimum-period register
    double pulseFormDelayMaxUs;               // pulse-form generator delay range 0 .. this
    double pulseFormWidthMinUs;               // pulse-form generator width range
    double pulseFormWidthMaxUs;
    std::uint32_t pulseFormDelayRegisterBits;  // width of the delay registers
    std::uint32_t pulseFormWidthRegisterBits;  // width of the signal-width registers
    std::uint32_t pulseFormDownscaleMax;       // largest pulse-form generator downscale
    std::uint32_t triggerMultiplyPulsesMax;    // largest pulse repetition
};

namespace trigger_timing {

// Error codes of the timing checks.
constexpr std::int32_t kPeriodConflict = -2079;     // rate, delay or width does not fit the trigger period
constexpr std::int32_t kDownscaleConflict = -2078;  // pulse-form downscale does not fit the trigger period

// FG_AREATRIGGERMODE values.
constexpr std::int32_t kModeGenerator = 1;
constexpr std::int32_t kModeExternal = 2;
constexpr std::int32_t kModeSynchronized = 3;
constexpr std::int32_t kModeSoftware = 4;

constexpr std::int32_t kPulseFormGeneratorCount = 4;
// SDK identifiers of generator k: downscale, phase, delay, width.
constexpr std::int32_t kPulseFormIds[kPulseFormGeneratorCount][4] = {
    {sdk::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, sdk::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
     sdk::FG_TRIGGER_PULSEFORMGEN0_DELAY, sdk::FG_TRIGGER_PULSEFORMGEN0_WIDTH},
    {sdk::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, sdk::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
     sdk::FG_TRIGGER_PULSEFORMGEN1_DELAY, sdk::FG_TRIGGER_PULSEFORMGEN1_WIDTH},
    {sdk::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, sdk::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
     sdk::FG_TRIGGER_PULSEFORMGEN2_DELAY, sdk::FG_TRIGGER_PULSEFORMGEN2_WIDTH},
    {sdk::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, sdk::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
     sdk::FG_TRIGGER_PULSEFORMGEN3_DELAY, sdk::FG_TRIGGER_PULSEFORMGEN3_WIDTH},
};
constexpr std::int32_t pulseFormDownscaleId(std::uint32_t k) { return kPulseFormIds[k][0]; }
constexpr std::int32_t pulseFormPhaseId(std::uint32_t k) { return kPulseFormIds[k][1]; }
constexpr std::int32_t pulseFormDelayId(std::uint32_t k) { return kPulseFormIds[k][2]; }
constexpr std::int32_t pulseFormWidthId(std::uint32_t k) { return kPulseFormIds[k][3]; }

// Register positions (any camera's copy) of one pulse-form generator.
struct PulseFormGeneratorRegisters {
    RegisterName downscale;      // downscale d
    RegisterName selectedPulse;  // phase + 1
    RegisterName delay;          // delay count, never 0
    RegisterName width;          // width count
};

// Register positions of the trigger timing of a camera.
struct TriggerGeneratorRegisters {
    RegisterName minimumPeriod;          // period count - offset
    RegisterName sequenceDownscale;      // pulse repetition
    RegisterName sequenceSelectedPulse;  // pulse repetition
    RegisterName clearDownscale;         // 2: clears the generator's downscale counter
    RegisterName clearOverride;          // 2: clears the camera's monitor bit
    RegisterName queueStatus;            // read only, all cameras: bit 3n is camera n's monitor bit
    PulseFormGeneratorRegisters pulseForm[kPulseFormGeneratorCount];
};

// A design's trigger timing registers: static constexpr TriggerGeneratorRegisters registers.
template <class D>
struct TriggerGeneratorDesign : D::TriggerGeneratorTables {};

// ---- conversions (all in double precision; counts never leave their register) ----

// true when value fits an unsigned register of `bits` bits.
inline bool fitsRegister(std::uint64_t value, std::uint32_t bits) { return bits >= 64 || (value >> bits) == 0; }

// The rate as the generator runs it: 1 / (period x tick), with the period
// 1 / (f x tick) not truncated. 0 when a divisor is zero or f is not finite.
inline double readBackRate(double f, double tickNs) {
    const double tickTimesRate = (f * tickNs) * 1e-9;
    if (!std::isfinite(tickTimesRate) || tickTimesRate == 0.0) return 0.0;
    const double period = 1.0 / tickTimesRate;
    const double periodTime = (period * tickNs) * 1e-9;
    if (!std::isfinite(periodTime) || periodTime == 0.0) return 0.0;
    return 1.0 / periodTime;
}

// The minimum-period register value of rate f: the period count
// 1 / (f x tick) truncated, less the offset. -6000 when it would be zero,
// negative or wider than the register.
inline std::uint64_t minimumPeriodValue(double f, const TriggerGeneratorConstants& c) {
    const double tickTimesRate = contract::divide(1.0, (f * c.triggerClockTickNs) * 1e-9);
    const std::uint64_t count = contract::toInteger<std::uint64_t>(tickTimesRate);
    if (count <= c.triggerPeriodOffsetTicks) throw codes::kInvalidValue;
    const std::uint64_t value = count - c.triggerPeriodOffsetTicks;
    if (!fitsRegister(value, c.triggerPeriodRegisterBits)) throw codes::kInvalidValue;
    return value;
}

// A time in microseconds as ticks, halves rounded up; -6000 when it does not
// fit a register of `bits` bits.
inline std::uint64_t microsecondsToTicks(double microseconds, double tickNs, std::uint32_t bits) {
    const double ticks = contract::divide(microseconds * 1000.0, tickNs) + 0.5;
    const std::uint64_t count = contract::toInteger<std::uint64_t>(ticks);
    if (!fitsRegister(count, bits)) throw codes::kInvalidValue;
    return count;
}

inline double ticksToMicroseconds(std::uint64_t ticks, double tickNs) {
    return static_cast<double>(ticks) * tickNs / 1000.0;
}

// How long a pulse form lasts within one trigger period: the larger of
// width / downscale and delay / downscale, never below 0. A downscale of 0
// has no meaning: such a form never fits (infinite span).
inline double pulseFormSpan(double delayUs, double widthUs, std::uint32_t downscale) {
    if (downscale == 0) return std::numeric_limits<double>::infinity();
    const double d = static_cast<double>(downscale);
    return std::max({0.0, widthUs / d, delayUs / d});
}

// A trigger period in microseconds fits a span when it is strictly longer.
// A rate of 0 (or not finite) has no period and fits nothing.
inline bool periodFits(double rate, double span) {
    if (!std::isfinite(rate) || rate <= 0.0) return false;
    return 1000000.0 / rate > span;
}

// Reads an unsigned register of `bits` bits (index n) as a 64-bit value.
template <class D>
std::uint64_t readCount(Camera<D>& cam, RegisterName position, std::uint32_t bits) {
    std::uint64_t buffer = 0;
    cam.readRegister(position, &buffer, bits > 32 ? FG_PARAM_TYPE_UINT64_T : FG_PARAM_TYPE_UINT32_T);
    if (bits <= 32) buffer &= 0xFFFFFFFFull;
    return buffer;
}

// Writes an unsigned count (index n): 32-bit type when it fits 32 bits.
template <class D>
void writeCount(Camera<D>& cam, RegisterName position, std::uint64_t value) {
    if ((value >> 32) == 0) {
        cam.writeRegisterValue(position, static_cast<std::uint32_t>(value));
    } else {
        cam.writeRegister(position, &value, FG_PARAM_TYPE_UINT64_T);
    }
}

// The cache cells of pulse-form generator k.
template <class Cache>
struct PulseFormCells {
    std::int32_t Cache::*downscale;
    std::int32_t Cache::*phase;
    double Cache::*delay;
    double Cache::*width;
};

template <class Cache>
constexpr PulseFormCells<Cache> pulseFormCells(std::uint32_t k) {
    constexpr PulseFormCells<Cache> cells[kPulseFormGeneratorCount] = {
        {&Cache::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, &Cache::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
         &Cache::FG_TRIGGER_PULSEFORMGEN0_DELAY, &Cache::FG_TRIGGER_PULSEFORMGEN0_WIDTH},
        {&Cache::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, &Cache::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
         &Cache::FG_TRIGGER_PULSEFORMGEN1_DELAY, &Cache::FG_TRIGGER_PULSEFORMGEN1_WIDTH},
        {&Cache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, &Cache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
         &Cache::FG_TRIGGER_PULSEFORMGEN2_DELAY, &Cache::FG_TRIGGER_PULSEFORMGEN2_WIDTH},
        {&Cache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, &Cache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
         &Cache::FG_TRIGGER_PULSEFORMGEN3_DELAY, &Cache::FG_TRIGGER_PULSEFORMGEN3_WIDTH},
    };
    return cells[k];
}

template <class D>
const TriggerGeneratorRegisters& generatorRegisters() {
    return TriggerGeneratorDesign<D>::registers;
}

// The trigger timing's registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    const TriggerGeneratorRegisters& r = TriggerGeneratorDesign<D>::registers;
    static_assert(sizeof r == (6 + 4 * kPulseFormGeneratorCount) * sizeof(RegisterName),
                  "every trigger timing register is visited");
    for (const RegisterName& name : {r.minimumPeriod, r.sequenceDownscale, r.sequenceSelectedPulse, r.clearDownscale,
                                     r.clearOverride, r.queueStatus}) {
        visit(name);
    }
    for (const PulseFormGeneratorRegisters& p : r.pulseForm) {
        for (const RegisterName& name : {p.downscale, p.selectedPulse, p.delay, p.width}) visit(name);
    }
}

}  // namespace trigger_timing

// ---- getters -----------------------------------------------------------------------------

// The cached rate as the generator runs it (no register read).
template <class D>
void getParam_FG_TRIGGER_FRAMESPERSECOND(Camera<D>& cam, double* out) {
    *out = trigger_timing::readBackRate(cam.cache().FG_TRIGGER_FRAMESPERSECOND, D::triggerGenerators.triggerClockTickNs);
}

// Delay of generator K as programmed: register count x tick.
template <class D, std::uint32_t K>
void getParam_FG_TRIGGER_PULSEFORMGENk_DELAY(Camera<D>& cam, double* out) {
    const std::uint64_t count = trigger_timing::readCount(cam, trigger_timing::generatorRegisters<D>().pulseForm[K].delay,
                                                   D::triggerGenerators.pulseFormDelayRegisterBits);
    *out = trigger_timing::ticksToMicroseconds(count, D::triggerGenerators.triggerClockTickNs);
}

// Width of generator K as programmed.
template <class D, std::uint32_t K>
void getParam_FG_TRIGGER_PULSEFORMGENk_WIDTH(Camera<D>& cam, double* out) {
    const std::uint64_t count = trigger_timing::readCount(cam, trigger_timing::generatorRegisters<D>().pulseForm[K].width,
                                                   D::triggerGenerators.pulseFormWidthRegisterBits);
    *out = trigger_timing::ticksToMicroseconds(count, D::triggerGenerators.triggerClockTickNs);
}

template <class D, std::uint32_t K>
void getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).downscale);
}

template <class D, std::uint32_t K>
void getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).phase);
}

template <class D>
void getParam_FG_TRIGGER_MULTIPLY_PULSES(Camera<D>& cam, std::uint32_t* out) {
    *out = static_cast<std::uint32_t>(cam.cache().FG_TRIGGER_MULTIPLY_PULSES);
}

template <class D>
void getParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR;
}

// The camera's monitor bit: 0 without any register access while the camera
// runs its own generator or follows another camera; else bit 3n of the
// shared status register.
template <class D>
void getParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS(Camera<D>& cam, std::int32_t* out) {
    const std::int32_t mode = cam.cache().FG_AREATRIGGERMODE;
    const bool synchronized = mode == trigger_timing::kModeSynchronized &&
                              D::enumeration("AreaTriggerMode").find(mode, cam.index()) != nullptr;
    if (mode == trigger_timing::kModeGenerator || synchronized) {
        *out = 0;
        return;
    }
    std::uint64_t status = 0;
    cam.readBoardRegister(trigger_timing::generatorRegisters<D>().queueStatus, &status, FG_PARAM_TYPE_UINT32_T, cam.index());
    const std::uint32_t bit = 3u * cam.index();
    *out = bit < 64 && ((status >> bit) & 1u) != 0 ? 1 : 0;
}

// ---- timing checks (the other values of a generator as the registers hold them) ----

// Rate f fits every pulse-form generator of the camera.
template <class D>
bool checkTriggerPeriodFits(Camera<D>& cam, double f) {
    double longest = 0.0;
    const auto check = [&](auto k) {
        constexpr std::uint32_t K = decltype(k)::value;
        double delay = 0.0;
        double width = 0.0;
        getParam_FG_TRIGGER_PULSEFORMGENk_DELAY<D, K>(cam, &delay);
        getParam_FG_TRIGGER_PULSEFORMGENk_WIDTH<D, K>(cam, &width);
        std::uint32_t downscale = 0;
        getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, K>(cam, &downscale);
        longest = std::max(longest, trigger_timing::pulseFormSpan(delay, width, downscale));
    };
    check(std::integral_constant<std::uint32_t, 0>());
    check(std::integral_constant<std::uint32_t, 1>());
    check(std::integral_constant<std::uint32_t, 2>());
    check(std::integral_constant<std::uint32_t, 3>());
    return trigger_timing::periodFits(f, longest);
}

// Downscale d fits generator K at the cached rate.
template <class D, std::uint32_t K>
bool checkPulseFormGenDownscaleFits(Camera<D>& cam, std::uint32_t d) {
    double delay = 0.0;
    double width = 0.0;
    double rate = 0.0;
    getParam_FG_TRIGGER_PULSEFORMGENk_DELAY<D, K>(cam, &delay);
    getParam_FG_TRIGGER_PULSEFORMGENk_WIDTH<D, K>(cam, &width);
    getParam_FG_TRIGGER_FRAMESPERSECOND(cam, &rate);
    return trigger_timing::periodFits(rate, trigger_timing::pulseFormSpan(delay, width, d));
}

// Delay t fits generator K at the cached rate.
template <class D, std::uint32_t K>
bool checkPulseFormGenDelayFits(Camera<D>& cam, double t) {
    double width = 0.0;
    double rate = 0.0;
    std::uint32_t downscale = 0;
    getParam_FG_TRIGGER_PULSEFORMGENk_WIDTH<D, K>(cam, &width);
    getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, K>(cam, &downscale);
    getParam_FG_TRIGGER_FRAMESPERSECOND(cam, &rate);
    return trigger_timing::periodFits(rate, trigger_timing::pulseFormSpan(t, width, downscale));
}

// Width t fits generator K at the cached rate.
template <class D, std::uint32_t K>
bool checkPulseFormGenWidthFits(Camera<D>& cam, double t) {
    double delay = 0.0;
    double rate = 0.0;
    std::uint32_t downscale = 0;
    getParam_FG_TRIGGER_PULSEFORMGENk_DELAY<D, K>(cam, &delay);
    getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, K>(cam, &downscale);
    getParam_FG_TRIGGER_FRAMESPERSECOND(cam, &rate);
    return trigger_timing::periodFits(rate, trigger_timing::pulseFormSpan(delay, t, downscale));
}

// ---- node follow-ups ------------------------------------------------------------------------

// The phase node of generator K allows phases below the cached downscale.
template <class D, std::uint32_t K>
void updatePulseFormGenPhaseMax(Camera<D>& cam) {
    contract::followUp([&] {
        std::uint32_t downscale = 0;
        getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, K>(cam, &downscale);
        cam.nodes().setIntegerMax(trigger_timing::pulseFormPhaseId(K), static_cast<std::int32_t>(downscale - 1u));
    });
}

// The downscale node of generator K allows downscales above the cached phase.
template <class D, std::uint32_t K>
void updatePulseFormGenDownscaleMin(Camera<D>& cam) {
    contract::followUp([&] {
        std::uint32_t phase = 0;
        getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE<D, K>(cam, &phase);
        cam.nodes().setIntegerMin(trigger_timing::pulseFormDownscaleId(K), static_cast<std::int32_t>(phase + 1u));
    });
}

// ---- setters ---------------------------------------------------------------------------------

template <class D>
void setParam_FG_TRIGGER_FRAMESPERSECOND(Camera<D>& cam, double f, bool throwOnError) {
    std::uint64_t period = 0;
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(f, D::triggerGenerators.triggerRateMinHz, D::triggerGenerators.triggerRateMaxHz);
            period = trigger_timing::minimumPeriodValue(f, D::triggerGenerators);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_TRIGGER_FRAMESPERSECOND, f, throwOnError, [&] {
        if (!checkTriggerPeriodFits(cam, f)) throw trigger_timing::kPeriodConflict;
        trigger_timing::writeCount(cam, trigger_timing::generatorRegisters<D>().minimumPeriod, period);
    });
}

template <class D, std::uint32_t K>
void setParam_FG_TRIGGER_PULSEFORMGENk_DELAY(Camera<D>& cam, double t, bool throwOnError) {
    std::uint64_t count = 0;
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(t, 0.0, D::triggerGenerators.pulseFormDelayMaxUs);
            count = trigger_timing::microsecondsToTicks(t, D::triggerGenerators.triggerClockTickNs, D::triggerGenerators.pulseFormDelayRegisterBits);
        })) {
        return;
    }
    // The register never holds 0: a delay of 0 is one tick.
    if (count == 0) count = 1;
    contract::storeAndAct(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).delay, t, throwOnError, [&] {
        if (!checkPulseFormGenDelayFits<D, K>(cam, t)) throw trigger_timing::kPeriodConflict;
        trigger_timing::writeCount(cam, trigger_timing::generatorRegisters<D>().pulseForm[K].delay, count);
    });
}

template <class D, std::uint32_t K>
void setParam_FG_TRIGGER_PULSEFORMGENk_WIDTH(Camera<D>& cam, double t, bool throwOnError) {
    std::uint64_t count = 0;
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(t, D::triggerGenerators.pulseFormWidthMinUs, D::triggerGenerators.pulseFormWidthMaxUs);
            count = trigger_timing::microsecondsToTicks(t, D::triggerGenerators.triggerClockTickNs, D::triggerGenerators.pulseFormWidthRegisterBits);
            if (count == 0) throw codes::kInvalidValue;
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).width, t, throwOnError, [&] {
        if (!checkPulseFormGenWidthFits<D, K>(cam, t)) throw trigger_timing::kPeriodConflict;
        trigger_timing::writeCount(cam, trigger_timing::generatorRegisters<D>().pulseForm[K].width, count);
    });
}

template <class D, std::uint32_t K>
void setParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE(Camera<D>& cam, std::uint32_t d, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            std::uint32_t phase = 0;
            getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE<D, K>(cam, &phase);
            if (d <= phase || d > D::triggerGenerators.pulseFormDownscaleMax) throw codes::kInvalidValue;
        })) {
        return;
    }
    const bool done = contract::storeAndAct(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).downscale,
                                            static_cast<std::int32_t>(d), throwOnError, [&] {
        if (!checkPulseFormGenDownscaleFits<D, K>(cam, d)) throw trigger_timing::kDownscaleConflict;
        cam.writeRegisterValue(trigger_timing::generatorRegisters<D>().pulseForm[K].downscale, d);
    });
    if (done) updatePulseFormGenPhaseMax<D, K>(cam);
}

template <class D, std::uint32_t K>
void setParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE(Camera<D>& cam, std::uint32_t p, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            std::uint32_t downscale = 0;
            getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, K>(cam, &downscale);
            // p <= downscale - 1, and nothing fits a downscale of 0.
            if (p >= downscale) throw codes::kInvalidValue;
        })) {
        return;
    }
    const bool done = contract::storeAndAct(cam.cache().*trigger_timing::pulseFormCells<typename D::Cache>(K).phase,
                                            static_cast<std::int32_t>(p), throwOnError, [&] {
        cam.writeRegisterValue(trigger_timing::generatorRegisters<D>().pulseForm[K].selectedPulse, p + 1u);
    });
    if (done) updatePulseFormGenDownscaleMin<D, K>(cam);
}

// The sequencer repeats every pulse N times. Growing, the downscale is
// written before the selected pulse; otherwise the selected pulse first, so
// the selected pulse never lies beyond the downscale.
template <class D>
void setParam_FG_TRIGGER_MULTIPLY_PULSES(Camera<D>& cam, std::uint32_t n, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            contract::requireRangeUnsigned(n, 1u, D::triggerGenerators.triggerMultiplyPulsesMax);
        })) {
        return;
    }
    std::uint32_t old = 0;
    getParam_FG_TRIGGER_MULTIPLY_PULSES(cam, &old);
    const trigger_timing::TriggerGeneratorRegisters& r = trigger_timing::generatorRegisters<D>();
    contract::storeAndAct(cam.cache().FG_TRIGGER_MULTIPLY_PULSES, static_cast<std::int32_t>(n), throwOnError, [&] {
        if (old < n) {
            cam.writeRegisterValue(r.sequenceDownscale, n);
            cam.writeRegisterValue(r.sequenceSelectedPulse, n);
        } else {
            cam.writeRegisterValue(r.sequenceSelectedPulse, n);
            cam.writeRegisterValue(r.sequenceDownscale, n);
        }
        cam.writeRegisterValue(r.clearDownscale, 2);
    });
}

template <class D>
void setParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR(Camera<D>& cam, std::int32_t v, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("Apply"), v, cam.index()); })) return;
    contract::storeAndAct(cam.cache().FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR, v, throwOnError, [&] {
        cam.writeRegisterValue(trigger_timing::generatorRegisters<D>().clearOverride, 2);
    });
}

// ---- handler list ----------------------------------------------------------------------------

template <class D>
HandlerList triggerGeneratorHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { trigger_timing::forEachRegister<D>(visit); }));
#define BRIX_PULSEFORM_ROWS(k)                                                                              \
    settable<&setParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, k>, &getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE<D, k>>( \
        trigger_timing::pulseFormDownscaleId(k)),                                                                  \
        settable<&setParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE<D, k>,                                  \
                 &getParam_FG_TRIGGER_PULSEFORMGENk_DOWNSCALE_PHASE<D, k>>(trigger_timing::pulseFormPhaseId(k)),   \
        settable<&setParam_FG_TRIGGER_PULSEFORMGENk_DELAY<D, k>, &getParam_FG_TRIGGER_PULSEFORMGENk_DELAY<D, k>>( \
            trigger_timing::pulseFormDelayId(k)),                                                                  \
        settable<&setParam_FG_TRIGGER_PULSEFORMGENk_WIDTH<D, k>, &getParam_FG_TRIGGER_PULSEFORMGENk_WIDTH<D, k>>( \
            trigger_timing::pulseFormWidthId(k))
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_TRIGGER_FRAMESPERSECOND<D>, &getParam_FG_TRIGGER_FRAMESPERSECOND<D>>(
            sdk::FG_TRIGGER_FRAMESPERSECOND),
        readOnly<&getParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS<D>>(sdk::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS),
        settable<&setParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR<D>,
                 &getParam_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR<D>>(sdk::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR),
        settable<&setParam_FG_TRIGGER_MULTIPLY_PULSES<D>, &getParam_FG_TRIGGER_MULTIPLY_PULSES<D>>(
            sdk::FG_TRIGGER_MULTIPLY_PULSES),
        BRIX_PULSEFORM_ROWS(0),
        BRIX_PULSEFORM_ROWS(1),
        BRIX_PULSEFORM_ROWS(2),
        BRIX_PULSEFORM_ROWS(3),
    };
#undef BRIX_PULSEFORM_ROWS
    return rows;
}

}}  // namespace brix::wrapper
