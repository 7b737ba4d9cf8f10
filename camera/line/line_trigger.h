// Line trigger of the line-scan designs: each camera's line trigger unit.
//
//   FG_LINETRIGGERMODE      grabber controlled (1), external (2), gated grabber
//                           controlled (6) or gated external (5); switches the
//                           access of the line-input and encoder nodes and
//                           bounds the exposure by the period in the grabber
//                           controlled modes
//   FG_EXSYNCON, FG_LINEPERIODE, FG_LINEEXPOSURE, FG_EXSYNCPOLARITY,
//   FG_LINETRIGGERDELAY     the ExSync generator (times in microseconds,
//                           written as doubles; the delay is ExSync2's)
//   FG_LINETRIGGERINSRC, FG_LINETRIGGERINPOLARITY, FG_LINETRIGGERDEBOUNCING,
//   FG_LINE_DOWNSCALE, FG_LINE_DOWNSCALEINIT
//                           the external line trigger (source A); the
//                           debounce time also sets the board-wide debounce
//                           prescaler of the trigger process, which every
//                           camera's setter writes (the camera set last
//                           decides it for the board)
//   FG_SHAFTENCODERON, FG_SHAFTENCODERMODE, FG_SHAFTENCODERINSRC,
//   FG_SHAFTENCODERLEADING, FG_SHAFTENCODER_COMPENSATION_ENABLE,
//   FG_SHAFTENCODER_COMPENSATION_COUNT
//                           the shaft encoder's A/B filter (its second track
//                           from source B); the filter mode reaches the
//                           register only while the encoder is on, and the
//                           compensation count reads back from the design
//
// Node access is advisory: every value can be set in every mode.
//
// The design names the registers in its traits (D::LineTriggerTables) and
// gives its clock and limits (D::lineTrigger).
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registers/register_names.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

struct LineTriggerConstants {
    double lineClockTickNs;               // trigger clock period
    std::uint32_t debounceTicksPerStep;   // prescaler step in clock ticks
    double debounceMinUs;                 // FG_LINETRIGGERDEBOUNCING and FG_IMGTRIGGERDEBOUNCING range
    double debounceMaxUs;
    double periodMinUs;                   // FG_LINEPERIODE range
    double periodMaxUs;
    double exposureMinUs;                 // smallest FG_LINEEXPOSURE
    double exposureMaxUs;                 // largest FG_LINEEXPOSURE (in the grabber-controlled modes also the period)
    std::uint32_t downscaleMax;           // FG_LINE_DOWNSCALE and FG_LINE_DOWNSCALEINIT: 1 .. this
    std::uint32_t compensationCountMax;   // FG_SHAFTENCODER_COMPENSATION_COUNT: 0 .. this
};

namespace line_trigger {

// What a design gives (D::LineTriggerTables), camera n's registers unless
// said otherwise:
//   debounceTime, debouncePrescale (the board's), mode, exsyncEnable,
//   exsyncPeriod, exsyncExposure, exsyncPolarity, exsync2Delay, sourceA,
//   selectA, inputPolarity, downscaler, phase, encoderMode, sourceB, selectB,
//   encoderLead, encoderCompensation, encoderCompensationCount
template <class D>
struct Tables : D::LineTriggerTables {};

// The line trigger unit's registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    using T = Tables<D>;
    for (const RegisterName& name :
         {T::debounceTime, T::debouncePrescale, T::mode, T::exsyncEnable, T::exsyncPeriod, T::exsyncExposure,
          T::exsyncPolarity, T::exsync2Delay, T::sourceA, T::selectA, T::inputPolarity, T::downscaler, T::phase,
          T::encoderMode, T::sourceB, T::selectB, T::encoderLead, T::encoderCompensation,
          T::encoderCompensationCount}) {
        visit(name);
    }
}

// FG_LINETRIGGERMODE values.
constexpr std::int32_t kGrabberControlled = 1;
constexpr std::int32_t kAsyncTrigger = 2;
constexpr std::int32_t kAsyncGated = 5;
constexpr std::int32_t kGrabberControlledGated = 6;

// The source codes of the unit's two input paths.
constexpr std::uint32_t kSourceA = 0;
constexpr std::uint32_t kSourceB = 1;

// The line-input nodes, and the encoder nodes, whose access the modes switch.
constexpr std::int32_t kLineInputNodes[] = {sdk::FG_LINETRIGGERINSRC, sdk::FG_LINETRIGGERINPOLARITY,
                                            sdk::FG_LINETRIGGERDEBOUNCING, sdk::FG_LINE_DOWNSCALE,
                                            sdk::FG_LINE_DOWNSCALEINIT, sdk::FG_SHAFTENCODERON};
constexpr std::int32_t kEncoderNodes[] = {sdk::FG_SHAFTENCODERMODE, sdk::FG_SHAFTENCODERINSRC,
                                          sdk::FG_SHAFTENCODERLEADING, sdk::FG_SHAFTENCODER_COMPENSATION_ENABLE,
                                          sdk::FG_SHAFTENCODER_COMPENSATION_COUNT};

template <class D, std::size_t N>
void setAccess(const Camera<D>& cam, const std::int32_t (&nodes)[N], std::int32_t access) noexcept {
    for (std::int32_t id : nodes) cam.nodes().setAccess(id, access);
}

// The input select of a trigger input source: GPI 0 to 7 select 0 to 7,
// front GPI 0 to 3 (16 to 19) select 8 to 11. Another value: -2075.
constexpr std::uint32_t inputSelect(std::int32_t source) {
    if (source >= 0 && source <= 7) return static_cast<std::uint32_t>(source);
    if (source >= 16 && source <= 19) return static_cast<std::uint32_t>(source - 8);
    throw codes::kUnknownEnumValue;
}

// Output polarity code of FG_LOW (0) and FG_HIGH (1): the register inverts.
constexpr std::uint32_t invertedPolarity(std::int32_t polarity) { return polarity == 0 ? 1u : 0u; }

constexpr bool grabberControlled(std::int32_t mode) {
    return mode == kGrabberControlled || mode == kGrabberControlledGated;
}

// The largest exposure: in the grabber-controlled modes the period, at most
// the design's largest exposure; else the largest exposure.
template <class D>
double exposureBound(const Camera<D>& cam) {
    const double largest = D::lineTrigger.exposureMaxUs;
    const double period = cam.cache().FG_LINEPERIODE;
    return grabberControlled(cam.cache().FG_LINETRIGGERMODE) && period <= largest ? period : largest;
}

// The period as a node maximum: at least the smallest positive double.
inline double positivePeriod(double period) { return period > DBL_MIN ? period : DBL_MIN; }

template <class D>
void updateExposureMax(const Camera<D>& cam) noexcept {
    contract::followUp([&] {
        const double largest = D::lineTrigger.exposureMaxUs;
        const double period = cam.cache().FG_LINEPERIODE;
        const double max = grabberControlled(cam.cache().FG_LINETRIGGERMODE) && period <= largest
                               ? positivePeriod(period)
                               : largest;
        cam.nodes().setDoubleMax(sdk::FG_LINEEXPOSURE, max);
    });
}

template <class D>
void updateDelayMax(const Camera<D>& cam) noexcept {
    contract::followUp([&] { cam.nodes().setDoubleMax(sdk::FG_LINETRIGGERDELAY, positivePeriod(cam.cache().FG_LINEPERIODE)); });
}

// The prescaler of a debounce time: the time in prescaler steps, rounded half
// up (0.112 us in steps of 24 ns: 5). The accepted range keeps it far inside
// 32 bits.
constexpr std::uint32_t debouncePrescaler(double us, const LineTriggerConstants& c) {
    const double steps = us * (1000.0 / c.lineClockTickNs) / c.debounceTicksPerStep + 0.5;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(steps));
}

// ---- the common forms of the unit's setters ----

// A value of one of the design's enumerations, stored, then `act` (its register writes).
template <class D, class Act>
void setListed(Camera<D>& cam, std::int32_t& cell, std::int32_t value, bool throwOnError, const char* list, Act&& act) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration(list), value, cam.index()); })) return;
    contract::storeAndAct(cell, value, throwOnError, [&] { act(); });
}

// An unsigned value in min .. max written to one register.
template <class D>
bool setUnsignedRegister(Camera<D>& cam, std::int32_t& cell, std::int32_t value, bool throwOnError, std::uint32_t min,
                         std::uint32_t max, RegisterName name) {
    if (!contract::check(throwOnError, [&] {
            contract::requireRangeUnsigned(static_cast<std::uint32_t>(value), min, max);
        })) {
        return false;
    }
    return contract::storeAndAct(cell, value, throwOnError,
                                 [&] { cam.writeRegisterValue(name, static_cast<std::uint32_t>(value)); });
}

// A time in min .. max microseconds written as a double.
template <class D>
bool setTimeRegister(Camera<D>& cam, double& cell, double value, bool throwOnError, double min, double max,
                     RegisterName name) {
    if (!contract::check(throwOnError, [&] { contract::requireFiniteRange(value, min, max); })) return false;
    return contract::storeAndAct(cell, value, throwOnError, [&] { cam.writeRegister(name, &value, 5); });
}

// ---- setters ----

template <class D>
void setParam_FG_LINETRIGGERMODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("LineTriggerMode"), value, cam.index());
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_LINETRIGGERMODE, value, throwOnError, [&] {
            std::uint32_t code = 0;
            switch (value) {
            case kGrabberControlled: code = 0; break;
            case kAsyncTrigger: code = 1; break;
            case kGrabberControlledGated: code = 2; break;
            case kAsyncGated: code = 3; break;
            default: throw codes::kUnknownEnumValue;
            }
            const std::int32_t access = grabberControlled(value) ? CameraNodes::kReadOnly : CameraNodes::kReadWrite;
            setAccess(cam, kLineInputNodes, access);
            if (cam.cache().FG_SHAFTENCODERON == 1) setAccess(cam, kEncoderNodes, access);
            cam.writeRegisterValue(Tables<D>::mode, code);
        })) {
        return;
    }
    updateExposureMax(cam);
}

template <class D>
void setParam_FG_EXSYNCON(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_EXSYNCON, value, throwOnError, "OnOff",
              [&] { cam.writeRegisterValue(Tables<D>::exsyncEnable, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_LINEPERIODE(Camera<D>& cam, double value, bool throwOnError) {
    if (!setTimeRegister(cam, cam.cache().FG_LINEPERIODE, value, throwOnError, D::lineTrigger.periodMinUs,
                         D::lineTrigger.periodMaxUs, Tables<D>::exsyncPeriod)) {
        return;
    }
    updateExposureMax(cam);
    updateDelayMax(cam);
}

template <class D>
void setParam_FG_LINEEXPOSURE(Camera<D>& cam, double value, bool throwOnError) {
    if (!setTimeRegister(cam, cam.cache().FG_LINEEXPOSURE, value, throwOnError, D::lineTrigger.exposureMinUs,
                         exposureBound(cam), Tables<D>::exsyncExposure)) {
        return;
    }
    updateExposureMax(cam);
}

template <class D>
void setParam_FG_EXSYNCPOLARITY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_EXSYNCPOLARITY, value, throwOnError, "SignalPolarity",
              [&] { cam.writeRegisterValue(Tables<D>::exsyncPolarity, invertedPolarity(value)); });
}

template <class D>
void setParam_FG_LINETRIGGERDELAY(Camera<D>& cam, double value, bool throwOnError) {
    setTimeRegister(cam, cam.cache().FG_LINETRIGGERDELAY, value, throwOnError, 0.0, cam.cache().FG_LINEPERIODE,
                    Tables<D>::exsync2Delay);
}

template <class D>
void setParam_FG_LINETRIGGERINSRC(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_LINETRIGGERINSRC, value, throwOnError, "TriggerInputSource", [&] {
        cam.writeRegisterValue(Tables<D>::sourceA, kSourceA);
        cam.writeRegisterValue(Tables<D>::selectA, inputSelect(value));
    });
}

template <class D>
void setParam_FG_LINETRIGGERINPOLARITY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_LINETRIGGERINPOLARITY, value, throwOnError, "InputPolarity",
              [&] { cam.writeRegisterValue(Tables<D>::inputPolarity, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_LINETRIGGERDEBOUNCING(Camera<D>& cam, double value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(value, D::lineTrigger.debounceMinUs, D::lineTrigger.debounceMaxUs);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_LINETRIGGERDEBOUNCING, value, throwOnError, [&] {
        cam.writeRegister(Tables<D>::debounceTime, &value, 5);
        cam.writeRegisterValue(Tables<D>::debouncePrescale, debouncePrescaler(value, D::lineTrigger));
    });
}

template <class D>
void setParam_FG_LINE_DOWNSCALE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setUnsignedRegister(cam, cam.cache().FG_LINE_DOWNSCALE, value, throwOnError, 1, D::lineTrigger.downscaleMax,
                        Tables<D>::downscaler);
}

template <class D>
void setParam_FG_LINE_DOWNSCALEINIT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setUnsignedRegister(cam, cam.cache().FG_LINE_DOWNSCALEINIT, value, throwOnError, 1, D::lineTrigger.downscaleMax,
                        Tables<D>::phase);
}

template <class D>
void setParam_FG_SHAFTENCODERINSRC(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_SHAFTENCODERINSRC, value, throwOnError, "TriggerInputSource", [&] {
        cam.writeRegisterValue(Tables<D>::sourceB, kSourceB);
        cam.writeRegisterValue(Tables<D>::selectB, inputSelect(value));
    });
}

// On: the cached filter mode to the register, and the encoder nodes take the
// access that the line trigger mode gave the FG_SHAFTENCODERON node. Off: 0,
// and the encoder nodes read only.
template <class D>
void setParam_FG_SHAFTENCODERON(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_SHAFTENCODERON, value, throwOnError, "OnOff", [&] {
        std::uint32_t mode = 0;
        std::int32_t access = CameraNodes::kReadOnly;
        if (value == 1) {
            mode = static_cast<std::uint32_t>(cam.cache().FG_SHAFTENCODERMODE);
            const ParameterInfoNode* node = cam.nodes().find(sdk::FG_SHAFTENCODERON);
            if (node != nullptr) access = node->access;
        }
        cam.writeRegisterValue(Tables<D>::encoderMode, mode);
        setAccess(cam, kEncoderNodes, access);
    });
}

template <class D>
void setParam_FG_SHAFTENCODERMODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_SHAFTENCODERMODE, value, throwOnError, "EncoderFilterMode", [&] {
        if (cam.cache().FG_SHAFTENCODERON != 0) {
            cam.writeRegisterValue(Tables<D>::encoderMode, static_cast<std::uint32_t>(value));
        }
    });
}

template <class D>
void setParam_FG_SHAFTENCODERLEADING(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_SHAFTENCODERLEADING, value, throwOnError, "EncoderLeadingSignal",
              [&] { cam.writeRegisterValue(Tables<D>::encoderLead, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_SHAFTENCODER_COMPENSATION_ENABLE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setListed(cam, cam.cache().FG_SHAFTENCODER_COMPENSATION_ENABLE, value, throwOnError, "OnOff",
              [&] { cam.writeRegisterValue(Tables<D>::encoderCompensation, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_SHAFTENCODER_COMPENSATION_COUNT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    setUnsignedRegister(cam, cam.cache().FG_SHAFTENCODER_COMPENSATION_COUNT, value, throwOnError, 0,
                        D::lineTrigger.compensationCountMax, Tables<D>::encoderCompensationCount);
}

// ---- getters: the cached value, but the compensation count from the design ----

template <class D, class T, T D::Cache::*Field>
void getCached(Camera<D>& cam, T* out) {
    *out = cam.cache().*Field;
}

template <class D>
void getParam_FG_SHAFTENCODER_COMPENSATION_COUNT(Camera<D>& cam, std::int32_t* out) {
    cam.readRegister(Tables<D>::encoderCompensationCount, out, 2);
}

}  // namespace line_trigger

template <class D>
HandlerList lineTriggerHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { line_trigger::forEachRegister<D>(visit); }));
    using namespace line_trigger;
    using C = typename D::Cache;
#define LINE_TRIGGER_ROW(name, type) settable<&setParam_##name<D>, &getCached<D, type, &C::name>>(sdk::name)
    static constexpr ParameterHandler rows[] = {
        LINE_TRIGGER_ROW(FG_LINETRIGGERMODE, std::int32_t),
        LINE_TRIGGER_ROW(FG_EXSYNCON, std::int32_t),
        LINE_TRIGGER_ROW(FG_LINEPERIODE, double),
        LINE_TRIGGER_ROW(FG_LINEEXPOSURE, double),
        LINE_TRIGGER_ROW(FG_EXSYNCPOLARITY, std::int32_t),
        LINE_TRIGGER_ROW(FG_LINETRIGGERDELAY, double),
        LINE_TRIGGER_ROW(FG_LINETRIGGERINSRC, std::int32_t),
        LINE_TRIGGER_ROW(FG_LINETRIGGERINPOLARITY, std::int32_t),
        LINE_TRIGGER_ROW(FG_LINETRIGGERDEBOUNCING, double),
        LINE_TRIGGER_ROW(FG_LINE_DOWNSCALE, std::int32_t),
        LINE_TRIGGER_ROW(FG_LINE_DOWNSCALEINIT, std::int32_t),
        LINE_TRIGGER_ROW(FG_SHAFTENCODERINSRC, std::int32_t),
        LINE_TRIGGER_ROW(FG_SHAFTENCODERON, std::int32_t),
        LINE_TRIGGER_ROW(FG_SHAFTENCODERMODE, std::int32_t),
        LINE_TRIGGER_ROW(FG_SHAFTENCODERLEADING, std::int32_t),
        LINE_TRIGGER_ROW(FG_SHAFTENCODER_COMPENSATION_ENABLE, std::int32_t),
        settable<&setParam_FG_SHAFTENCODER_COMPENSATION_COUNT<D>, &getParam_FG_SHAFTENCODER_COMPENSATION_COUNT<D>>(
            sdk::FG_SHAFTENCODER_COMPENSATION_COUNT),
    };
#undef LINE_TRIGGER_ROW
    return rows;
}

}}  // namespace brix::wrapper
