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

// Where its family's tables differ (designs/quad_area/quad_area_family.h).
#define QUAD_AREA_GAINS(X) X(GREEN, Green, 0) X(RED, Red, 1) X(BLUE, Blue, 2)
#define QUAD_AREA_WHITE_BALANCE_KIND "Bayer"
#define QUAD_AREA_PIXEL_FORMATS(X)                                                               \
    X("BayerGR8", 785) X("BayerGR10", 786) X("BayerGR12", 787) X("BayerGR14", 788)               \
    X("BayerRG8", 801) X("BayerRG10", 802) X("BayerRG12", 803) X("BayerRG14", 804)               \
    X("BayerGB8", 817) X("BayerGB10", 818) X("BayerGB12", 819) X("BayerGB14", 820)               \
    X("BayerBG8", 833) X("BayerBG10", 834) X("BayerBG12", 835) X("BayerBG14", 836)
#define QUAD_AREA_PIXELFORMAT_DEFAULT 785  // BayerGR8
#define QUAD_AREA_SIMULATOR_PARTS_MIN 4
#define QUAD_AREA_WHITE_BALANCE 1
#define QUAD_AREA_LUT_VALUES QUAD_AREA_COLOUR_LUT_VALUES
#define QUAD_AREA_OUTPUT_FORMATS QUAD_AREA_COLOUR_OUTPUT_FORMATS
#define QUAD_AREA_FORMAT_DEFAULT 2  // FG_COL24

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

struct CameraDesign : DesignAccess, quad_area::BaseTraits<CameraParameterCache> {
    using Family = quad_area::Family;
};

static_assert(CameraDesign::layout.cameraCount == kCameraCount, "camera processes of the layout and the applet");

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra01
