// Kavra01: each camera process's start-up from the design's texts.
#include "designs/quad_area/kavra01/design_traits.h"
#include "camera/area/camera_start.h"

namespace brix { namespace wrapper {

void Kavra01Applet::startCameraProcess(std::int32_t process) {
    if (process < 0 || static_cast<std::size_t>(process) >= kCameraCount) return;
    Camera<kavra01::CameraDesign> cam(*this, static_cast<std::uint32_t>(process));
    startCameraFromDesign(cam);
}

}}  // namespace brix::wrapper
