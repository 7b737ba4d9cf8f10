// The Kavra09 design (two cameras with two links each, line scan, RGB) as the
// common code and the camera features see it: the two-camera member of the
// line family with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour, a white-balance stage of its
// own, a frame buffer in one DRAM bank, a camera simulator of 8 pixels a
// clock, and regions from 12 pixels wide in steps of 4.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra09 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = line::kTwoCameras,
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
            .name = "Kavra09",
            .version = "2.1.2.6",
            .build = "20180718.122009",
            .identifier1 = "8d41b0c2-6e3a-4f57-b9d8-0a2c5e7f1b36",
            .identifier2 = "e7b3a925-4d16-4c0e-a2f9-6b18d3c07e54",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for two CoaXPress RGB line scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2",
            .answer848 = 1,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra09

#include "designs/common/design_applet.h"
