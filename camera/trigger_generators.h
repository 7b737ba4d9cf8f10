// Trigger rate and pulse-form generators: the camera setters and getters of FG_TRIGGER_FRAMESPERSECOND, FG_TRIGGER_PULSEFORMGEN*, FG_TRIGGER_MULTIPLY_PULSES, FG_TRIGGER_EXCEEDED_PERIOD_LIMITS*.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in triggerGeneratorHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList triggerGeneratorHandlers() {
    return {};
}

}}  // namespace brix::wrapper
