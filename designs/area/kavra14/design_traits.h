// The Kavra14 design (one camera with four links, area scan, gray) as the
// common code and the camera features see it: the family's member without
// Bayer stage and white balance, one gray
// lookup table of 65,536 entries of 16 bits without an enable, a frame buffer
// over four DRAM banks, a camera simulator of 20 pixels a clock, and regions
// from 16 pixels wide in steps of 16.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra14 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kOneCamera,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,
            .simulatorPixelsPerClock = 20,
            .clockNs = 8.0,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
    .changes =
        {
            // Regions and sensors from 16 pixels wide in steps of 16; a sensor
            // mirrored horizontally up to 49,152 pixels wide.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 16;
                    c.widthMin = 16;
                    c.sensorWidthMin = 16;
                    c.mirroredSensorWidthMax = 49152;
                },
            // Tables of 16 bits in and out.
            .lut =
                [](LutConstants& c) {
                    c.lutInBits = 16;
                },
        },
    .information =
        {
            .name = "Kavra14",
            .version = "2.1.2.5",
            .build = "20180718.010450",
            .identifier1 = "c9047e2a-1b6d-4e83-95fa-7e31b0c3f514",
            .identifier2 = "2f7a93c5-e04b-4d19-a6c8-b51e7d0f3926",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for one CoaXPress Gray area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
            .answer848 = 0,
            .answer4704 = 9,
        },
};

}}}  // namespace brix::wrapper::kavra14

#include "designs/common/design_applet.h"
