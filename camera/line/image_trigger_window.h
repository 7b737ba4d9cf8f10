// The image trigger window of a line camera: which lines of the line trigger
// unit form an image. Programmed from the region's y offset and height and
// the image trigger mode, by the image trigger mode setter, the asynchronous
// height of the multi-buffer mode and the region setters FG_HEIGHT and
// FG_YOFFSET (camera/line/line_geometry.h).
#pragma once

#include <cstdint>

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "registers/register_names.h"

namespace brix { namespace wrapper {

namespace image_trigger {

// FG_IMGTRIGGERMODE values.
constexpr std::int32_t kFreeRun = 0;
constexpr std::int32_t kAsyncTrigger = 2;
constexpr std::int32_t kAsyncGated = 5;
constexpr std::int32_t kAsyncGatedMultiFrame = 6;
constexpr std::int32_t kAsyncTriggerMultiFrame = 8;

// The window's length in gated multi-buffer mode: the largest image.
constexpr std::uint32_t kGatedMultiFrameLength = 0x7fffff;

constexpr RegisterName kWindowOffset{"Device1_Process{c}_Trigger_Trigger_YOffset"};
constexpr RegisterName kWindowLength{"Device1_Process{c}_Trigger_Trigger_YLength"};
constexpr RegisterName kImageHeight{"Device1_Process{c}_ImageHeight_ImageHeight"};

// The window's registers (registers/register_check.h).
template <class Visit>
constexpr void forEachWindowRegister(Visit& visit) {
    visit(kWindowOffset);
    visit(kWindowLength);
    visit(kImageHeight);
}

// The offset of the window set to 0, then its length, then the offset (so
// the window never reaches beyond the lines while it changes).
template <class D>
void programWindow(Camera<D>& cam, std::uint32_t yOffset, std::uint32_t length) {
    cam.writeRegisterValue(kWindowOffset, 0);
    cam.writeRegisterValue(kWindowLength, length);
    cam.writeRegisterValue(kWindowOffset, yOffset);
}

}  // namespace image_trigger

// The window of mode `mode` with the region's y offset and height: its length
// the height (free run, triggered, gated), the largest image (gated
// multi-buffer) or the cached asynchronous height (triggered multi-buffer);
// then the image height. Another mode: -6000 before anything is written. The
// first refused write throws its code.
template <class D>
void updateImageTriggerWindow(Camera<D>& cam, std::uint32_t yOffset, std::uint32_t height, std::int32_t mode) {
    using namespace image_trigger;
    std::uint32_t length = 0;
    switch (mode) {
    case kFreeRun:
    case kAsyncTrigger:
    case kAsyncGated: length = height; break;
    case kAsyncGatedMultiFrame: length = kGatedMultiFrameLength; break;
    case kAsyncTriggerMultiFrame: length = static_cast<std::uint32_t>(cam.cache().FG_IMGTRIGGER_ASYNC_HEIGHT); break;
    default: throw codes::kInvalidValue;
    }
    programWindow(cam, yOffset, length);
    cam.writeRegisterValue(kImageHeight, height);
}

}}  // namespace brix::wrapper
