// A fixture design of the tests, no deliverable: a two-camera member of the
// four-camera area family, made from Kavra01's tables with cameras 2 and 3
// left out and the trigger registers under Device1_Process2
// (derive_tables.cmake). The shared feature tests run over it to show that
// they, and the features, follow the design's cameras, register positions
// and trigger process. Its feature constants are the family's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designs/quad_area/quad_area_family.h"

// Where its family's tables differ: as Kavra01.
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

namespace brix { namespace wrapper { namespace dualfixture {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = 2;    // Device1_Process0 and Device1_Process1
inline constexpr std::size_t kLutEntries = 4096;  // one output value per 12-bit input value
using BoardState = quad_area::Family::BoardState;

}}}  // namespace brix::wrapper::dualfixture

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace dualfixture {

// Start-up codes of the board outputs, the family's for two cameras:
// CAM_A and CAM_B_NOT_PULSEGEN0, six times VCC, CAM_A and CAM_B_NOT_PULSEGEN0.
inline constexpr quad_area::BoardOutputStart kBoardOutputStart = quad_area::boardOutputStart(kCameraCount);
static_assert(kBoardOutputStart == quad_area::BoardOutputStart{{60, 64, 5, 5, 5, 5, 5, 5, 60, 64}});

struct CameraDesign : DesignAccess, quad_area::BaseTraits<CameraParameterCache> {
    using Family = quad_area::Family;

    // the family's feature tables, unchanged: they name registers by pattern,
    // and the routing keeps to the design's cameras
    static constexpr CameraLayout layout = {
        .cameraCount = kCameraCount,
        .triggerProcess = 2,  // Device1_Process2
        .cameraRegisterPrefix = "Device1_Process",
    };
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = kBoardOutputStart.codes};
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::dualfixture
