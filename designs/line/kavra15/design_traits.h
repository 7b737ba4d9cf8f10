// The Kavra15 design (one camera with four links, line scan, gray) as the
// common code and the camera features see it: its RGB sibling with one gray
// lookup table of 65,536 entries of 16 bits without an enable and no white
// balance, a camera simulator of 20 pixels a clock, and regions from 16
// pixels wide in steps of 16.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra15 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = line::kOneCamera,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,  // DRAM_A_0 to DRAM_A_3
            .simulatorPixelsPerClock = 20,
            .clockNs = 8.0,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
    .changes =
        {
            // Regions and sensors from 16 pixels wide, regions in steps of 16; a
            // sensor mirrored horizontally up to 49,152 pixels wide.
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
            .name = "Kavra15",
            .version = "2.1.2.4",
            .build = "20180718.010754",
            .identifier1 = "0b6e3a95-c7d2-4e81-a94f-62d1f8c9e7a3",
            .identifier2 = "8c2d5f10-e6a9-4b37-b0c4-95e7a2d38f61",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for one CoaXPress Gray line scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=single,sensortype=line,color=gray,interface=cxp,lag=4",
            .answer848 = 0,
            .answer4704 = 9,
        },
};

}}}  // namespace brix::wrapper::kavra15

#include "designs/common/design_applet.h"
