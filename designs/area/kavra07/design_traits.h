// The Kavra07 design (two cameras with two links each, area scan, RGB) as the
// common code and the camera features see it: the family's member without
// Bayer stage, with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour with its enable, a white-balance
// stage of its own, a frame buffer in one DRAM bank, a camera simulator of
// 8 pixels a clock, and regions from 12 pixels wide.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra07 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kTwoCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // Regions and sensors from 12 pixels wide.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthMin = 12;
                    c.sensorWidthMin = 12;
                },
        },
    .information =
        {
            .name = "Kavra07",
            .version = "2.1.2.5",
            .build = "20180718.121530",
            .identifier1 = "b2c85e3f-19a7-4d60-9f2b-84e0d7c3a615",
            .identifier2 = "0f6d4a98-e3b1-4c27-a5f9-6b1c28e0d473",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for two CoaXPress RGB area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=rgb,interface=cxp,lag=2",
            .answer848 = 1,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra07

#include "designs/common/design_applet.h"
