// The Kavra02 design (four cameras with one link each, area scan, RGB) as the
// common code and the camera features see it: the family's Bayer design with
// RGB pixels, one 16,384-entry lookup-table memory of 16 bits per colour, a
// white-balance stage of its own, 16-bit processing, regions up to 65,536
// pixels wide and heights from one line, and trigger and simulator clocks of
// 8 ns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra02 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kFourCameras,
    .layout =
        {
            .cameraCount = 4,  // Device1_Process0 to Device1_Process3
            .triggerProcess = 4,  // Device1_Process4
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = area::kFourCamerasOutputStart.codes,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra02

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra02 {

static_assert(catalogueSize() == 485 && accessorCount(true) == 420 && accessorCount(false) == 110,
              "Kavra02 has 485 catalogue registers with 420 write and 110 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra02",
        .version = "2.1.2.5",
        .build = "20180718.123758",
        .identifier1 = "b7e3d915-2f4a-4c8e-a601-9d5b3e7f2c40",
        .identifier2 = "6c0a9f38-e25d-47b1-8f94-a3d6c1e0b275",
        .description =
            "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for four CoaXPress RGB area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=quad,sensortype=area,color=rgb,interface=cxp,lag=1",
        .answer848 = 1,
        .answer4704 = 10,
    };

};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra02
