// Pixel format of the area-scan designs: FG_PIXELFORMAT. The camera sends
// pixels in its pixel format; a new pixel format writes its bit depth, its
// Bayer order (camera/area/bayer.h) and the buffer geometry
// (camera/area/geometry.h) again. The output format is every design's
// (camera/common/output_format.h).
#pragma once

#include <cstdint>

#include "camera/area/bayer.h"
#include "camera/area/geometry.h"
#include "camera/camera.h"
#include "camera/common/output_format.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/pixel_format.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

template <class D>
void setParam_FG_PIXELFORMAT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("PixelFormat"), value, cam.index());
        })) {
        return;
    }
    if (!contract::storeAndAct(cam.cache().FG_PIXELFORMAT, value, throwOnError, [&] {
            std::int32_t bits = 0;
            bool threeComponents = false;
            pixelFormatBitDepth(value, bits, threeComponents);
            const geometry::Region r = geometry::cachedRegion(cam);
            cam.writeRegisterValue(designRegister<geometry::Registers>(geometry::Registers::PixelFormat),
                                   static_cast<std::uint32_t>(bits));
            // Only a mosaic has a Bayer order; other formats leave the stored one.
            const std::int32_t order = pixelFormatBayerOrder(value);
            if (order >= 0) programBayerPhase(cam, order, r.vantage);
            programBufferGeometry(cam, r.sensorWidth, r.sensorHeight, r.vantage, r.vantage, r.xOffset, r.width,
                                  r.yOffset, r.height, bits);
        })) {
        return;
    }
    geometry::refreshAll(cam);
}

template <class D>
void getParam_FG_PIXELFORMAT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_PIXELFORMAT; }

template <class D>
HandlerList formatHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { geometry::forEachRegister<D>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_PIXELFORMAT<D>, &getParam_FG_PIXELFORMAT<D>>(sdk::FG_PIXELFORMAT),
    };
    return rows;
}

}}  // namespace brix::wrapper
