// Region of interest of the line-scan designs: the setters of
// camera/common/geometry.h (and its FG_PIXELFORMAT,
// camera/common/pixel_format_parameter.h) with the line rules.
//
// A line camera's buffer has no y offset: the y offset and the height of an
// image reach the design through the image trigger window
// (camera/line/image_trigger_window.h), programmed after the buffer whenever
// FG_HEIGHT or FG_YOFFSET changes. Only a vertically mirrored image binds y
// offset and height to the sensor height; otherwise each may reach the
// vertical cap on its own. A buffer over four DRAM banks also bounds each of
// them, while the image is mirrored vertically, by the lines it holds beside
// the sensor width.
#pragma once

#include <algorithm>
#include <cstdint>

#include "camera/camera.h"
#include "camera/common/geometry.h"
#include "camera/line/image_trigger_window.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

namespace geometry {

// The region fits vertically: when mirrored vertically, y offset + height
// within the sensor height (-6000 otherwise); unmirrored, nothing to check.
template <class D>
void checkRoiYFitLine(const Camera<D>&, std::uint32_t vantage, std::uint32_t sensorHeight, std::uint32_t yOffset,
                      std::uint32_t height) {
    if (!yMirrored(vantage)) return;
    if (std::uint64_t{yOffset} + height > sensorHeight) throw codes::kInvalidValue;
}

// Whether design D's buffer bounds a vertically mirrored image's height and
// y offset by its line capacity: a buffer over four DRAM banks does.
template <class D>
inline constexpr bool kMirroredLinesInCapacity = D::layout.dramBanks == 4;

// Largest height or y offset beside `other` (the y offset or the height):
// mirrored vertically, the sensor height less `other`, and in a buffer that
// bounds mirrored lines at most its line capacity beside the sensor width (a
// refused read of the buffer's size throws its code); unmirrored, the
// vertical cap.
template <class D>
std::uint32_t mirroredLineLimit(const Camera<D>& cam, const Region& r, std::uint32_t other) {
    if (!yMirrored(r.vantage)) return D::geometry.verticalCap;
    const std::uint32_t limit = room(r.sensorHeight, other);
    if constexpr (kMirroredLinesInCapacity<D>) {
        return std::min(limit, computeBufferLineCapacity(cam, r.sensorWidth, cachedBitsPerPixel(cam)));
    }
    return limit;
}

// The line designs' rules of the common geometry setters.
struct LineRules {
    template <class D>
    static std::uint32_t heightLimit(const Camera<D>& cam, const Region& r) {
        return mirroredLineLimit(cam, r, r.yOffset);
    }
    template <class D>
    static std::uint32_t yOffsetLimit(const Camera<D>& cam, const Region& r) {
        return mirroredLineLimit(cam, r, r.height);
    }
    template <class D>
    static void checkYFit(const Camera<D>& cam, const Region& r) {
        checkRoiYFitLine(cam, r.vantage, r.sensorHeight, r.yOffset, r.height);
    }
    // The buffer with the cached geometry and pixel format.
    template <class D>
    static void program(Camera<D>& cam, std::uint32_t previousVantage) {
        const Region r = cachedRegion(cam);
        programBufferWindow(cam, r.sensorWidth, r.sensorHeight, previousVantage, r.vantage, r.xOffset, r.width,
                            r.height, cachedBitsPerComponent(cam));
    }
    // A new pixel format (its bits per component written): the buffer.
    template <class D>
    static void programPixelFormat(Camera<D>& cam, std::int32_t, std::int32_t) {
        program(cam, static_cast<std::uint32_t>(cam.cache().FG_VANTAGEPOINT));
    }
    // The image trigger window of the cached region and image trigger mode.
    template <class D>
    static void afterVerticalChange(Camera<D>& cam) {
        const Region r = cachedRegion(cam);
        updateImageTriggerWindow(cam, r.yOffset, r.height, cam.cache().FG_IMGTRIGGERMODE);
    }
    // The image trigger window's registers.
    template <class D, class Visit>
    static constexpr void forEachRegister(Visit& visit) {
        image_trigger::forEachWindowRegister(visit);
    }
};

}  // namespace geometry

}}  // namespace brix::wrapper
