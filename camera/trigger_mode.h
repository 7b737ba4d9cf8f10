// Area trigger mode and trigger state: the camera setters and getters of FG_AREATRIGGERMODE, FG_TRIGGERSTATE.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in triggerModeHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList triggerModeHandlers() {
    return {};
}

}}  // namespace brix::wrapper
