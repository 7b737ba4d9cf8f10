// The Kavra06 design (two cameras with two links each, area scan, Bayer) as
// the common code and the camera features see it: the family's Bayer member
// (dual_area::BayerTraits): lookup tables of one 16,384-entry memory per
// colour without an enable, a frame buffer over two DRAM banks and a camera
// simulator of 12 pixels a clock, trigger and simulator clocks of 8 ns.
#pragma once

#include <cstddef>
#include <cstdint>

// Where its family's tables differ (designs/quad_area/quad_area_family.h).
#define QUAD_AREA_COLOUR Bayer  // camera/colour.h
#define QUAD_AREA_LUT_ENABLE 0

#include "designs/dual_area/dual_area_family.h"

namespace brix { namespace wrapper { namespace kavra06 {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = dual_area::kCameraCount;  // Device1_Process0 and Device1_Process1
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = dual_area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra06

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra06 {

static_assert(catalogueSize() == 265 && accessorCount(true) == 222 && accessorCount(false) == 66,
              "Kavra06 has 265 catalogue registers with 222 write and 66 read accessors");

struct CameraDesign : DesignAccess, dual_area::BayerTraits<CameraParameterCache> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra06",
        .version = "2.1.2.6",
        .build = "20180718.121027",
        .identifier1 = "7e41c9d2-58b0-4f6a-b3d7-0c2e95a14f86",
        .identifier2 = "d93f0a17-c26e-4b85-8e0d-3a7b61f4c529",
        .description =
            "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=2",
        .answer848 = 0,
        .answer4704 = 10,
    };
};

static_assert(CameraDesign::layout.cameraCount == kCameraCount, "camera processes of the layout and the applet");
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra06
