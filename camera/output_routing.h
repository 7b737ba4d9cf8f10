// Trigger output routing: the camera setters and getters of FG_TRIGGERCAMERA_GPO0..7, FG_TRIGGERCAMERA_OUT_SELECT, FG_TRIGGEROUT_SELECT_GPO_*, FG_TRIGGEROUT_SELECT_FRONT_GPO_*, FG_TRIGGER_OUTPUT_EVENT_SELECT.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in outputRoutingHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList outputRoutingHandlers() {
    return {};
}

}}  // namespace brix::wrapper
