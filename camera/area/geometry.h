// Sensor geometry and region of interest of the area-scan designs: the
// setters of camera/common/geometry.h with the area rules. The region's y
// offset is a register of the camera's buffer, written last in the buffer
// program, and y offset + height is bounded together (by the sensor height
// when mirrored vertically, else by the vertical cap). After every buffer
// program the stored Bayer phase is applied again (camera/area/bayer.h).
#pragma once

#include <cstdint>

#include "camera/area/bayer.h"
#include "camera/camera.h"
#include "camera/common/geometry.h"
#include "camera/parameter_contract.h"
#include "camera/pixel_format.h"

namespace brix { namespace wrapper {

namespace geometry {

// Bound of y offset + height.
template <class D>
std::uint32_t verticalLimit(const Camera<D>&, const Region& r) {
    return yMirrored(r.vantage) ? r.sensorHeight : D::geometry.verticalCap;
}

}  // namespace geometry

// The region fits vertically: y offset + height within the sensor height
// when mirrored vertically, else within the vertical cap. -6000 otherwise.
template <class D>
void checkRoiYFit(const Camera<D>&, std::uint32_t vantage, std::uint32_t sensorHeight, std::uint32_t yOffset,
                  std::uint32_t height) {
    const std::uint64_t end = std::uint64_t{yOffset} + height;
    const std::uint32_t bound = geometry::yMirrored(vantage) ? sensorHeight : D::geometry.verticalCap;
    if (end > bound) throw codes::kInvalidValue;
}

// Writes the nine buffer registers: the eight of every design
// (programBufferWindow), then the y offset. The first refused write throws
// its code.
template <class D>
void programBufferGeometry(Camera<D>& cam, std::uint32_t sensorWidth, std::uint32_t sensorHeight,
                           std::uint32_t previousVantage, std::uint32_t vantage, std::uint32_t xOffset,
                           std::uint32_t width, std::uint32_t yOffset, std::uint32_t height,
                           std::int32_t bitsPerComponent) {
    programBufferWindow(cam, sensorWidth, sensorHeight, previousVantage, vantage, xOffset, width, height,
                        bitsPerComponent);
    cam.writeRegister(designRegister<geometry::Registers>(geometry::Registers::YOffset), &yOffset, 2);
}

namespace geometry {

// Stage 2 after the fit checks: the buffer program with the cached geometry
// and pixel format, then the Bayer phase with the stored base order.
template <class D>
void programCachedGeometry(Camera<D>& cam, std::uint32_t previousVantage) {
    const Region r = cachedRegion(cam);
    programBufferGeometry(cam, r.sensorWidth, r.sensorHeight, previousVantage, r.vantage, r.xOffset, r.width,
                          r.yOffset, r.height, cachedBitsPerComponent(cam));
    programBayerPhase(cam, cam.derived().bayerPhase, r.vantage);
}

// The area designs' rules of the common geometry setters.
struct AreaRules {
    template <class D>
    static std::uint32_t heightLimit(const Camera<D>& cam, const Region& r) {
        return room(verticalLimit(cam, r), r.yOffset);
    }
    template <class D>
    static std::uint32_t yOffsetLimit(const Camera<D>& cam, const Region& r) {
        return room(verticalLimit(cam, r), r.height);
    }
    template <class D>
    static void checkYFit(const Camera<D>& cam, const Region& r) {
        checkRoiYFit(cam, r.vantage, r.sensorHeight, r.yOffset, r.height);
    }
    template <class D>
    static void program(Camera<D>& cam, std::uint32_t previousVantage) {
        programCachedGeometry(cam, previousVantage);
    }
    // A new pixel format (its bits per component written): a mosaic's Bayer
    // order (other formats leave the stored one), then the buffer geometry.
    template <class D>
    static void programPixelFormat(Camera<D>& cam, std::int32_t pixelFormat, std::int32_t bitsPerComponent) {
        const Region r = cachedRegion(cam);
        const std::int32_t order = pixelFormatBayerOrder(pixelFormat);
        if (order >= 0) programBayerPhase(cam, order, r.vantage);
        programBufferGeometry(cam, r.sensorWidth, r.sensorHeight, r.vantage, r.vantage, r.xOffset, r.width,
                              r.yOffset, r.height, bitsPerComponent);
    }
    template <class D>
    static void afterVerticalChange(Camera<D>&) {}
    // The buffer's y offset and the Bayer phase's registers.
    template <class D, class Visit>
    static constexpr void forEachRegister(Visit& visit) {
        visit(designRegister<Registers>(Registers::YOffset));
        bayer::forEachPhaseRegister<D>(visit);
    }
};

}  // namespace geometry

}}  // namespace brix::wrapper
