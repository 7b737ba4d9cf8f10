// The Kavra08 design (two cameras with two links each, area scan, gray) as
// the common code and the camera features see it: the family's member
// without Bayer stage and white balance, one gray
// lookup table per camera (one 16,384-entry memory of 16 bits, with its
// enable), a frame buffer over two DRAM banks, a camera simulator of 12
// pixels a clock, and regions from 16 pixels wide
// in steps of 16.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra08 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kTwoCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,
            .simulatorPixelsPerClock = 12,
            .clockNs = 8.0,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // Regions and sensors from 16 pixels wide, in steps of 16.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 16;
                    c.widthMin = 16;
                    c.sensorWidthMin = 16;
                },
        },
    .information =
        {
            .name = "Kavra08",
            .version = "2.1.2.6",
            .build = "20180718.121259",
            .identifier1 = "c47e19b0-8a5d-4e31-b6c8-f2093d5a7e14",
            .identifier2 = "3a8f62d1-0b9e-47c4-8d15-e96a4c0b2f78",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for two CoaXPress Gray area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2",
            .answer848 = 0,
            .answer4704 = 9,
        },
};

}}}  // namespace brix::wrapper::kavra08

#include "designs/common/design_applet.h"
