// The Kavra04 design (four cameras with one link each, line scan, RGB) as a
// row of data: the line family's four-camera member with its RGB preset and
// lookup tables with their enable. The common code makes its traits class D
// of Camera<D> from the row; feature code never names Kavra04 itself, it
// names D.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra04 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = line::kFourCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .information =
        {
            .name = "Kavra04",
            .version = "2.1.2.6",
            .build = "20180718.124842",
            .identifier1 = "7d2e4b90-c13a-4e58-a6f2-3b8190ce5d47",
            .identifier2 = "e64a0c35-9b7f-4d12-8e03-5fa9c2b71d86",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for four CoaXPress RGB line scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=quad,sensortype=line,color=rgb,interface=cxp,lag=1",
            .answer848 = 1,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra04

#include "designs/common/design_applet.h"
