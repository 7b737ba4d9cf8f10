// The Kavra05 design (four cameras with one link each, line scan, gray) as a
// row of data: its RGB sibling with one gray lookup table and no white
// balance, and a tree that shows regions in steps of 8. The common code makes
// its traits class D of Camera<D> from the row; feature code never names
// Kavra05 itself, it names D.
#pragma once

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra05 {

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
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
            // The setters take width and x offset in steps of 4 pixels, as in the RGB
            // sibling; the tree shows them in the gray buffer's steps of 8.
            .geometry =
                [](GeometryConstants& c) {
                    c.treeWidthStep = 8;
                },
        },
    .information =
        {
            .name = "Kavra05",
            .version = "2.1.2.5",
            .build = "20180718.124343",
            .identifier1 = "2b8f5e17-a40c-4c9d-b365-e71d08f4a2c3",
            .identifier2 = "f05c3a82-6d1e-4b70-9a4f-c2e85b3d6019",
            .description =
                "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for four CoaXPress Gray line scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=quad,sensortype=line,color=gray,interface=cxp,lag=1",
            .answer848 = 0,
            .answer4704 = 9,
        },
};

}}}  // namespace brix::wrapper::kavra05

#include "designs/common/design_applet.h"
