// Region of interest and pixel format of the line-scan designs: the setters
// of camera/common/geometry.h with the line rules, and FG_PIXELFORMAT.
//
// A line camera's buffer has no y offset: the y offset and the height of an
// image reach the design through the image trigger window
// (camera/line/image_trigger_window.h), programmed after the buffer whenever
// FG_HEIGHT or FG_YOFFSET changes. Only a vertically mirrored image binds y
// offset and height to the sensor height; otherwise each may reach the
// vertical cap on its own.
#pragma once

#include <cstdint>

#include "camera/camera.h"
#include "camera/common/geometry.h"
#include "camera/common/output_format.h"
#include "camera/enumerations.h"
#include "camera/line/image_trigger_window.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/pixel_format.h"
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

// The line designs' rules of the common geometry setters.
struct LineRules {
    template <class D>
    static std::uint32_t heightLimit(const Camera<D>&, const Region& r) {
        return yMirrored(r.vantage) ? room(r.sensorHeight, r.yOffset) : D::geometry.verticalCap;
    }
    template <class D>
    static std::uint32_t yOffsetLimit(const Camera<D>&, const Region& r) {
        return yMirrored(r.vantage) ? room(r.sensorHeight, r.height) : D::geometry.verticalCap;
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

// The pixel format: its bits per component to the buffer, then the buffer
// program (which writes them once more), then every geometry maximum.
template <class D>
void setParam_FG_PIXELFORMAT_line(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("PixelFormat"), value, cam.index());
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_PIXELFORMAT, value, throwOnError, [&] {
            std::int32_t bits = 0;
            bool threeComponents = false;
            pixelFormatBitDepth(value, bits, threeComponents);
            cam.writeRegisterValue(designRegister<geometry::Registers>(geometry::Registers::PixelFormat),
                                   static_cast<std::uint32_t>(bits));
            geometry::LineRules::program(cam, static_cast<std::uint32_t>(cam.cache().FG_VANTAGEPOINT));
        })) {
        return;
    }
    geometry::refreshAll(cam);
}

template <class D>
void getParam_FG_PIXELFORMAT_line(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_PIXELFORMAT; }

template <class D>
HandlerList linePixelFormatHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { geometry::forEachRegister<D>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_PIXELFORMAT_line<D>, &getParam_FG_PIXELFORMAT_line<D>>(sdk::FG_PIXELFORMAT),
    };
    return rows;
}

}}  // namespace brix::wrapper
