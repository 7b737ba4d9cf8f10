// The Kavra06 design (two cameras with two links each, area scan, Bayer) as
// the common code and the camera features see it: the area family's Bayer
// design with lookup tables of one 16,384-entry memory per colour without an
// enable, regions up to 16,384 pixels wide in steps of 8, a frame buffer over
// two DRAM banks, a camera simulator of 12 pixels a clock, and trigger and
// simulator clocks of 8 ns.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra06 {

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
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
    .changes =
        {
            // Regions up to 16,384 pixels wide in steps of 8, also under horizontal mirroring.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 8;
                    c.horizontalCap = 16384;
                    c.mirroredSensorWidthMax = 16384;
                },
            // Tables of one 16,384-entry memory per colour, 14 bits in and out.
            .lut =
                [](LutConstants& c) {
                    c.lutInBits = 14;
                },
        },
    .information =
        {
            .name = "Kavra06",
            .version = "2.1.2.6",
            .build = "20180718.121027",
            .identifier1 = "7e41c9d2-58b0-4f6a-b3d7-0c2e95a14f86",
            .identifier2 = "d93f0a17-c26e-4b85-8e0d-3a7b61f4c529",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=2",
            .answer848 = 0,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra06

#include "designs/common/design_applet.h"
