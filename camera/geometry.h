// Sensor geometry and region of interest: the camera setters and getters of FG_WIDTH, FG_HEIGHT, FG_XOFFSET, FG_YOFFSET, FG_SENSORWIDTH, FG_SENSORHEIGHT, FG_VANTAGEPOINT.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in geometryHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList geometryHandlers() {
    return {};
}

}}  // namespace brix::wrapper
