// The Kavra03 design (four cameras with one link each, area scan, gray) as the
// common code and the camera features see it: the family's design without
// Bayer stage and white balance, one gray lookup table per camera (one
// 16,384-entry memory of 16 bits), 16-bit processing, regions up to 65,536
// pixels wide in steps of 8 and heights from one line, and trigger and
// simulator clocks of 8 ns.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra03 {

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
            .clockNs = 8.0,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // Regions in steps of 8 pixels; under horizontal mirroring a sensor up to 32,768 pixels wide.
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 8;
                    c.mirroredSensorWidthMax = 32768;
                },
        },
    .information =
        {
            .name = "Kavra03",
            .version = "2.1.2.6",
            .build = "20180718.123129",
            .identifier1 = "9e4c1a7b-3d60-4f25-b8e9-06c2d7a51f34",
            .identifier2 = "41d7f0c2-8b3e-4a96-9c15-e7b20a6d3f58",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for four CoaXPress Gray area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
            .answer848 = 0,
            .answer4704 = 10,
        },
};

}}}  // namespace brix::wrapper::kavra03

#include "designs/common/design_applet.h"
