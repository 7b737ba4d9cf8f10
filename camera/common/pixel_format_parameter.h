// FG_PIXELFORMAT of every design: the pixel format the camera sends. A new
// format writes its bits per component to the buffer, then the family's
// step (D::GeometryRules::programPixelFormat: the area designs' Bayer order
// and buffer geometry, the line designs' buffer), then every geometry
// maximum, which the pixel size bounds. The output format is every design's
// (camera/common/output_format.h).
#pragma once

#include <cstdint>

#include "camera/camera.h"
#include "camera/common/geometry.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/pixel_format.h"
#include "registers/register_check.h"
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
            cam.writeRegisterValue(designRegister<geometry::Registers>(geometry::Registers::PixelFormat),
                                   static_cast<std::uint32_t>(bits));
            geometry::Rules<D>::programPixelFormat(cam, value, bits);
        })) {
        return;
    }
    geometry::refreshAll(cam);
}

template <class D>
void getParam_FG_PIXELFORMAT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_PIXELFORMAT; }

template <class D>
HandlerList pixelFormatHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { geometry::forEachRegister<D>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_PIXELFORMAT<D>, &getParam_FG_PIXELFORMAT<D>>(sdk::FG_PIXELFORMAT),
    };
    return rows;
}

}}  // namespace brix::wrapper
