// The Kavra12 design (one camera with four links, area scan, RGB) as the
// common code and the camera features see it: the family's member without
// Bayer stage, with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour with its enable, a white-balance
// stage of its own, a frame buffer over four DRAM banks, a camera simulator
// of 8 pixels a clock, and regions from 16 pixels wide in steps of 8.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra12 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kOneCamera,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // Regions and sensors from 16 pixels wide in steps of 8; a sensor mirrored
            // horizontally up to 32,768 pixels wide.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 8;
                    c.widthMin = 16;
                    c.sensorWidthMin = 16;
                    c.mirroredSensorWidthMax = 32768;
                },
        },
    .information =
        {
            .name = "Kavra12",
            .version = "2.1.2.4",
            .build = "20180718.010624",
            .identifier1 = "a61f0c3d-8e52-4f97-a20b-3d7c91e4b658",
            .identifier2 = "5e8d2b71-c096-4a3e-8d45-f1b26a09c7e3",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress RGB area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=single,sensortype=area,color=rgb,interface=cxp,lag=4",
            .answer848 = 1,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra12

#include "designs/common/design_applet.h"
