// The Kavra11 design (one camera with four links, area scan, Bayer) as the
// common code and the camera features see it: the family's Bayer member
// (single_area::BayerTraits): lookup tables of one 16,384-entry memory per
// colour without an enable, a frame buffer over two DRAM banks, a camera
// simulator of 20 pixels a clock, trigger and simulator clocks of 8 ns,
// regions up to 49,152 pixels wide in steps of 8.
#pragma once

#include <cstddef>
#include <cstdint>

// Where its family's tables differ (designs/quad_area/quad_area_family.h).
#define QUAD_AREA_LUT_ENABLE 0

#include "designs/single_area/single_area_family.h"

namespace brix { namespace wrapper { namespace kavra11 {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = single_area::kCameraCount;  // Device1_Process0
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = single_area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra11

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra11 {

static_assert(catalogueSize() == 151 && accessorCount(true) == 121 && accessorCount(false) == 42,
              "Kavra11 has 151 catalogue registers with 121 write and 42 read accessors");

struct CameraDesign : DesignAccess, single_area::BayerTraits<CameraParameterCache> {};

static_assert(CameraDesign::layout.cameraCount == kCameraCount, "camera processes of the layout and the applet");
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra11
