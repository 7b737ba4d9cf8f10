// Trigger inputs, queue and statistics: the camera setters and getters of FG_TRIGGERIN_*, FG_SENDSOFTWARETRIGGER, FG_SOFTWARETRIGGER_*, FG_TRIGGERQUEUE_*, FG_TRIGGEROUT_STATS_*, FG_GPI, FG_FRONT_GPI, FG_MISSING_CAMERA_FRAME_RESPONSE*.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in triggerInputHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList triggerInputHandlers() {
    return {};
}

}}  // namespace brix::wrapper
