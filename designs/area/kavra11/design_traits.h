// The Kavra11 design (one camera with four links, area scan, Bayer) as the
// common code and the camera features see it: the family's Bayer member,
// with lookup tables of one 16,384-entry memory per
// colour without an enable, a frame buffer over two DRAM banks, a camera
// simulator of 20 pixels a clock, trigger and simulator clocks of 8 ns,
// regions up to 49,152 pixels wide in steps of 8.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra11 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kOneCamera,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,
            .simulatorPixelsPerClock = 20,
            .clockNs = 8.0,
        },
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
    .changes =
        {
            // Regions up to 49,152 pixels wide in steps of 8, also under horizontal mirroring.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 8;
                    c.horizontalCap = 49152;
                    c.mirroredSensorWidthMax = 49152;
                },
            // Tables of one 16,384-entry memory per colour, 14 bits in and out.
            .lut =
                [](LutConstants& c) {
                    c.lutInBits = 14;
                },
        },
    .information =
        {
            .name = "Kavra11",
            .version = "2.1.2.5",
            .build = "20180718.010316",
            .identifier1 = "7b2e4a90-6c15-4d83-9f26-0a8c3e5d71b4",
            .identifier2 = "d3906f1c-2a7e-4b58-b1c4-95e02f6d8a37",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress Bayer area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,interface=cxp,lag=4",
            .answer848 = 0,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra11

#include "designs/common/design_applet.h"
