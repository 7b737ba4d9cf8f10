// The Kavra01 design (four cameras with one link each, area scan, Bayer) as
// a row of data: the area family's four-camera member with its Bayer preset,
// lookup tables of two memories per colour with their enable, and trigger and
// simulator clocks of 6.25 ns. The common code makes its traits class D of
// Camera<D> from the row; feature code never names Kavra01 itself, it names D.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra01 {

// The design as data (camera/design_row.h): its member, where its cameras'
// registers are, its colour, where its constants differ from its
// family's, and what Info answers of its own.
inline constexpr DesignRow kDesign = {
    .member = area::kFourCameras,
    .layout =
        {
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 6.25,
        },
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 2, .enable = true},
    .information =
        {
            .name = "Kavra01",
            .version = "2.1.2.6",
            .build = "20180718.122449",
            .identifier1 = "5a1c7e20-3b94-4f0d-8e62-b7d94c18a305",
            .identifier2 = "c3e8b1f6-0d27-4a9e-9f51-2e6a7d40b9c8",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for four CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1",
            .answer848 = 0,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra01

#include "designs/common/design_applet.h"
