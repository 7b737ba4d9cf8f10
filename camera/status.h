// Camera status and board monitor: the camera setters and getters of FG_TIMEOUT, FG_CAMSTATUS*, FG_APPLET_*, FG_QDL_FILE, FG_DMASTATUS, FG_IMG_SELECT*, FG_FILLLEVEL, FG_OVERFLOW, FG_CXP_TRIGGER_PACKET_MODE, FG_SYSTEMMONITOR_*, FG_ALTERNATIVE_BOARD_DETECTION.
//
// Not built yet: every parameter of this feature is served by the placeholder
// (-2130). Add the setters and getters here as templates over the design D
// and list them in statusHandlers() (see camera/parameter_handlers.h).
#pragma once

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper {

template <class D>
HandlerList statusHandlers() {
    return {};
}

}}  // namespace brix::wrapper
