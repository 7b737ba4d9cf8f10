// Pixel format and output format: the camera setters and getters of FG_FORMAT, FG_PIXELDEPTH, FG_BITALIGNMENT, FG_PIXELFORMAT, FG_CUSTOM_BIT_SHIFT_RIGHT.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in formatHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList formatHandlers() {
    return {};
}

}}  // namespace brix::wrapper
