// The Kavra01 design (four cameras with one link each, area scan, Bayer) as
// the common code and the camera features see it: the shape of its applet
// object, then its traits class D of Camera<D> with its family, feature
// tables, constants, camera registers and enumeration rows. Feature code
// never names Kavra01 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designs/quad_area/quad_area_family.h"

namespace brix { namespace wrapper { namespace kavra01 {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = 4;  // Device1_Process0 to Device1_Process3
inline constexpr std::size_t kLutEntries = 4096;  // one output value per 12-bit input value
using BoardState = quad_area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra01

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra01 {

static_assert(catalogueSize() == 505 && accessorCount(true) == 440 && accessorCount(false) == 110,
              "Kavra01 has 505 catalogue registers with 440 write and 110 read accessors");

struct CameraDesign : DesignAccess, quad_area::BaseTraits<CameraParameterCache> {};

static_assert(CameraDesign::layout.cameraCount == kCameraCount, "camera processes of the layout and the applet");

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra01
