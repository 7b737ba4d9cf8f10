// The Kavra02 design (four cameras with one link each, area scan, RGB) as the
// common code and the camera features see it: the family's Bayer design with
// RGB pixels, one 16,384-entry lookup-table memory of 16 bits per colour, a
// white-balance stage of its own, 16-bit processing, regions up to 65,536
// pixels wide and heights from one line, and trigger and simulator clocks of
// 8 ns.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra02 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kFourCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .information =
        {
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
        },
};

}}}  // namespace brix::wrapper::kavra02

#include "designs/common/design_applet.h"
