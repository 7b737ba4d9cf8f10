// The Kavra10 design (two cameras with two links each, line scan, gray) as
// the common code and the camera features see it: its RGB sibling with one
// gray lookup table (one 16,384-entry memory of 16 bits) and no white
// balance, a frame buffer over two DRAM banks and a camera simulator of 12
// pixels a clock, and regions from 16 pixels wide
// in steps of 16.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra10 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = line::kTwoCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,  // DRAM_A_0 and DRAM_A_1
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
            .name = "Kavra10",
            .version = "2.1.2.5",
            .build = "20180718.121753",
            .identifier1 = "c06d9e38-1b7f-4a25-9e43-d8f2b5a16c07",
            .identifier2 = "3a8f6c1d-07e2-4b9d-8c51-f4e07a2d93b6",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for two CoaXPress Gray line scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=line,color=gray,interface=cxp,lag=2",
            .answer848 = 0,
            .answer4704 = 9,
        },
};

}}}  // namespace brix::wrapper::kavra10

#include "designs/common/design_applet.h"
