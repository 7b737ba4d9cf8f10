// The Kavra13 design (one camera with four links, line scan, RGB) as the
// common code and the camera features see it: the one-camera member of the
// line family with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour with its enable, a white-balance
// stage of its own, a frame buffer over four DRAM banks, a camera simulator
// of 8 pixels a clock, and regions from 16 pixels wide in steps of 8.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra13 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = line::kOneCamera,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,  // DRAM_A_0 to DRAM_A_3
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // Regions and sensors from 16 pixels wide, regions in steps of 8; a
            // sensor mirrored horizontally up to 32,768 pixels wide.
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
            .name = "Kavra13",
            .version = "2.1.2.5",
            .build = "20180718.010922",
            .identifier1 = "6e91d0a7-24bc-4f5e-9a3d-07c58e2b1f46",
            .identifier2 = "d2f7c4e9-8b16-4a03-b5e8-3c9a71d06f25",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress RGB line scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=single,sensortype=line,color=rgb,interface=cxp,lag=4",
            .answer848 = 1,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra13

#include "designs/common/design_applet.h"
