// Line trigger of the line-scan designs: the camera setters and getters of
// the line trigger input. So far FG_LINETRIGGERDEBOUNCING: the camera's
// debounce time in microseconds, and the board-wide debounce prescaler of the
// trigger process, which every camera's setter writes (the camera set last
// decides it for the board).
//
// The design names the registers in its traits (D::LineTriggerTables) and
// gives its clock (D::lineTrigger).
#pragma once

#include <cmath>
#include <cstdint>

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

struct LineTriggerConstants {
    double lineClockTickNs;               // trigger clock period
    std::uint32_t debounceTicksPerStep;   // prescaler step in clock ticks
    double debounceMinUs;                 // FG_LINETRIGGERDEBOUNCING range
    double debounceMaxUs;
};

namespace line_trigger {

// What a design gives (D::LineTriggerTables):
//   debounceTime       camera n's debounce time (double, microseconds)
//   debouncePrescale   the board's debounce prescaler
template <class D>
struct Tables : D::LineTriggerTables {};

// The prescaler of a debounce time: the time in prescaler steps, rounded half
// up (0.112 us in steps of 24 ns: 5). The accepted range keeps it far inside
// 32 bits.
constexpr std::uint32_t debouncePrescaler(double us, const LineTriggerConstants& c) {
    const double steps = us * (1000.0 / c.lineClockTickNs) / c.debounceTicksPerStep + 0.5;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(steps));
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
void getParam_FG_LINETRIGGERDEBOUNCING(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_LINETRIGGERDEBOUNCING;
}

}  // namespace line_trigger

template <class D>
HandlerList lineTriggerHandlers() {
    using namespace line_trigger;
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_LINETRIGGERDEBOUNCING<D>, &getParam_FG_LINETRIGGERDEBOUNCING<D>>(
            sdk::FG_LINETRIGGERDEBOUNCING),
    };
    return rows;
}

}}  // namespace brix::wrapper
