// The Kavra04 design (four cameras with one link each, line scan, RGB) as the
// common code and the camera features see it: the shape of its applet object,
// then its traits class D of Camera<D> with its family, feature tables and
// constants. Feature code never names Kavra04 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra04 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Line,
    .member = line::kFourCameras,
    .layout =
        {
            .cameraCount = 4,  // Device1_Process0 to Device1_Process3
            .triggerProcess = 4,  // Device1_Process4
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = line::kFourCamerasOutputStart.codes,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value, per colour
using BoardState = line::Family::BoardState;

}}}  // namespace brix::wrapper::kavra04

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra04 {

static_assert(catalogueSize() == 362 && accessorCount(true) == 314 && accessorCount(false) == 60,
              "Kavra04 has 362 catalogue registers with 314 write and 60 read accessors");

struct CameraDesign : DesignAccess, line::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra04",
        .version = "2.1.2.6",
        .build = "20180718.124842",
        .identifier1 = "7d2e4b90-c13a-4e58-a6f2-3b8190ce5d47",
        .identifier2 = "e64a0c35-9b7f-4d12-8e03-5fa9c2b71d86",
        .description =
            "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for four CoaXPress RGB line scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=quad,sensortype=line,color=rgb,interface=cxp,lag=1",
        .answer848 = 1,
        .answer4704 = 10,
    };

};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra04
