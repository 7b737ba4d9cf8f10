// Image trigger, flash and software trigger of the line-scan designs: the
// rest of each camera's line trigger unit (camera/line/line_trigger.h).
//
//   FG_IMGTRIGGERMODE       free run (0), triggered (2), triggered multi-buffer
//                           (8), gated (5), gated multi-buffer (6): the unit's
//                           mode code, the gated multi-buffer switch and the
//                           image trigger window; the image-input nodes are
//                           read only in free run, the asynchronous height
//                           writable only in triggered multi-buffer mode
//   FG_IMGTRIGGERON, FG_IMGTRIGGERINSRC (an input or the software trigger),
//   FG_IMGTRIGGERINPOLARITY, FG_IMGTRIGGERDEBOUNCING (the camera's own; the
//   board's prescaler stays), FG_IMGTRIGGERGATEDELAY
//   FG_IMGTRIGGER_ASYNC_HEIGHT  the window's length in triggered multi-buffer
//                           mode, programmed at once in that mode, else kept
//   FG_IMGTRIGGER_IS_BUSY   read from the design
//   FG_FLASHON, FG_FLASH_POLARITY, FG_STROBEPULSEDELAY
//   FG_SENDSOFTWARETRIGGER  a command: each call pulses the software trigger
//   FG_SETSOFTWARETRIGGER   the software trigger's level
//
// The design names the registers in its traits (D::ImageTriggerTables) and
// gives its limits (D::imageTrigger).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/line/image_trigger_window.h"
#include "camera/line/line_trigger.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registers/register_names.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

struct ImageTriggerConstants {
    std::uint32_t delayMax;        // FG_IMGTRIGGERGATEDELAY and FG_STROBEPULSEDELAY: 0 .. this (lines)
    std::uint32_t asyncHeightMax;  // FG_IMGTRIGGER_ASYNC_HEIGHT: 1 .. this (lines)
};

namespace image_trigger {

// What a design gives (D::ImageTriggerTables), camera n's registers:
//   mode, maxGatedHeight, enable, source, select, inputPolarity,
//   debounceTime, delay, busy, flashEnable, flashPolarity, flashDelay,
//   softwarePulse, softwareLevel
template <class D>
struct Tables : D::ImageTriggerTables {};

// The image trigger's registers of design D and its window's
// (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    using T = Tables<D>;
    for (const RegisterName& name :
         {T::mode, T::maxGatedHeight, T::enable, T::source, T::select, T::inputPolarity, T::debounceTime, T::delay,
          T::busy, T::flashEnable, T::flashPolarity, T::flashDelay, T::softwarePulse, T::softwareLevel}) {
        visit(name);
    }
    forEachWindowRegister(visit);
}

// The source codes of the unit's image trigger: an input or the software trigger.
constexpr std::int32_t kSoftwareTrigger = -1;
constexpr std::uint32_t kInputPath = 2;
constexpr std::uint32_t kSoftwarePath = 4;

constexpr std::int32_t kImageInputNodes[] = {sdk::FG_IMGTRIGGERINSRC, sdk::FG_IMGTRIGGERINPOLARITY,
                                             sdk::FG_IMGTRIGGERGATEDELAY, sdk::FG_IMGTRIGGERDEBOUNCING};

template <class D>
void setParam_FG_IMGTRIGGERMODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("ImageTriggerMode"), value, cam.index());
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_IMGTRIGGERMODE, value, throwOnError, [&] {
        line_trigger::setAccess(cam, kImageInputNodes, value == kFreeRun ? CameraNodes::kReadOnly : CameraNodes::kReadWrite);
        cam.nodes().setAccess(sdk::FG_IMGTRIGGER_ASYNC_HEIGHT,
                              value == kAsyncTriggerMultiFrame ? CameraNodes::kReadWrite : CameraNodes::kReadOnly);
        std::uint32_t code = 0;
        switch (value) {
        case kFreeRun: code = 0; break;
        case kAsyncTrigger:
        case kAsyncTriggerMultiFrame: code = 1; break;
        case kAsyncGated:
        case kAsyncGatedMultiFrame: code = 2; break;
        default: throw codes::kUnknownEnumValue;
        }
        cam.writeRegisterValue(Tables<D>::mode, code);
        cam.writeRegisterValue(Tables<D>::maxGatedHeight, value == kAsyncGatedMultiFrame ? 1u : 0u);
        updateImageTriggerWindow(cam, static_cast<std::uint32_t>(cam.cache().FG_YOFFSET),
                                 static_cast<std::uint32_t>(cam.cache().FG_HEIGHT), value);
    });
}

template <class D>
void setParam_FG_IMGTRIGGERON(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_IMGTRIGGERON, value, throwOnError, "OnOff",
                            [&] { cam.writeRegisterValue(Tables<D>::enable, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_IMGTRIGGERINSRC(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_IMGTRIGGERINSRC, value, throwOnError, "ImageTriggerInputSource", [&] {
        const bool software = value == kSoftwareTrigger;
        cam.writeRegisterValue(Tables<D>::source, software ? kSoftwarePath : kInputPath);
        cam.writeRegisterValue(Tables<D>::select, software ? 0u : line_trigger::inputSelect(value));
    });
}

template <class D>
void setParam_FG_IMGTRIGGERINPOLARITY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_IMGTRIGGERINPOLARITY, value, throwOnError, "InputPolarity", [&] {
        cam.writeRegisterValue(Tables<D>::inputPolarity, static_cast<std::uint32_t>(value));
    });
}

template <class D>
void setParam_FG_IMGTRIGGERDEBOUNCING(Camera<D>& cam, double value, bool throwOnError) {
    line_trigger::setTimeRegister(cam, cam.cache().FG_IMGTRIGGERDEBOUNCING, value, throwOnError,
                                  D::lineTrigger.debounceMinUs, D::lineTrigger.debounceMaxUs, Tables<D>::debounceTime);
}

template <class D>
void setParam_FG_IMGTRIGGERGATEDELAY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setUnsignedRegister(cam, cam.cache().FG_IMGTRIGGERGATEDELAY, value, throwOnError, 0,
                                      D::imageTrigger.delayMax, Tables<D>::delay);
}

template <class D>
void setParam_FG_IMGTRIGGER_ASYNC_HEIGHT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            contract::requireRangeUnsigned(static_cast<std::uint32_t>(value), 1, D::imageTrigger.asyncHeightMax);
        })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_IMGTRIGGER_ASYNC_HEIGHT, value, throwOnError, [&] {
        if (cam.cache().FG_IMGTRIGGERMODE == kAsyncTriggerMultiFrame) {
            programWindow(cam, static_cast<std::uint32_t>(cam.cache().FG_YOFFSET), static_cast<std::uint32_t>(value));
        }
    });
}

template <class D>
void setParam_FG_FLASHON(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_FLASHON, value, throwOnError, "OnOff",
                            [&] { cam.writeRegisterValue(Tables<D>::flashEnable, static_cast<std::uint32_t>(value)); });
}

template <class D>
void setParam_FG_FLASH_POLARITY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_FLASH_POLARITY, value, throwOnError, "SignalPolarity", [&] {
        cam.writeRegisterValue(Tables<D>::flashPolarity, line_trigger::invertedPolarity(value));
    });
}

template <class D>
void setParam_FG_STROBEPULSEDELAY(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setUnsignedRegister(cam, cam.cache().FG_STROBEPULSEDELAY, value, throwOnError, 0,
                                      D::imageTrigger.delayMax, Tables<D>::flashDelay);
}

template <class D>
void setParam_FG_SENDSOFTWARETRIGGER(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_SENDSOFTWARETRIGGER, value, throwOnError, "Apply",
                            [&] { cam.writeRegisterValue(Tables<D>::softwarePulse, 1); });
}

template <class D>
void setParam_FG_SETSOFTWARETRIGGER(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    line_trigger::setListed(cam, cam.cache().FG_SETSOFTWARETRIGGER, value, throwOnError, "SignalPolarity", [&] {
        cam.writeRegisterValue(Tables<D>::softwareLevel, static_cast<std::uint32_t>(value));
    });
}

template <class D>
void getParam_FG_IMGTRIGGER_IS_BUSY(Camera<D>& cam, std::int32_t* out) {
    cam.readRegister(Tables<D>::busy, out, 2);
}

}  // namespace image_trigger

template <class D>
HandlerList imageTriggerHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { image_trigger::forEachRegister<D>(visit); }));
    using namespace image_trigger;
    using line_trigger::getCached;
    using C = typename D::Cache;
#define IMAGE_TRIGGER_ROW(name, type) settable<&setParam_##name<D>, &getCached<D, type, &C::name>>(sdk::name)
    static constexpr ParameterHandler rows[] = {
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERMODE, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERON, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERINSRC, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERINPOLARITY, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERDEBOUNCING, double),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGERGATEDELAY, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_IMGTRIGGER_ASYNC_HEIGHT, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_FLASHON, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_FLASH_POLARITY, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_STROBEPULSEDELAY, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_SENDSOFTWARETRIGGER, std::int32_t),
        IMAGE_TRIGGER_ROW(FG_SETSOFTWARETRIGGER, std::int32_t),
        readOnly<&getParam_FG_IMGTRIGGER_IS_BUSY<D>>(sdk::FG_IMGTRIGGER_IS_BUSY),
    };
#undef IMAGE_TRIGGER_ROW
    return rows;
}

}}  // namespace brix::wrapper
