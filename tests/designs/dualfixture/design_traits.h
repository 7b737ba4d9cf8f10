// A fixture design of the tests, no deliverable: a two-camera member of the
// four-camera area family, made from Kavra01's tables with cameras 2 and 3
// left out and the trigger registers under Device1_Process2
// (derive_tables.cmake). The shared feature tests run over it to show that
// they, and the features, follow the design's cameras, register positions
// and trigger process. Its feature constants are the family's.
#pragma once

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace dualfixture {

// The design as data (camera/design_row.h): Kavra01's with two cameras, the
// trigger registers under Device1_Process2 and the board outputs' start of
// the family for two cameras (CAM_A and CAM_B_NOT_PULSEGEN0, six times VCC,
// CAM_A and CAM_B_NOT_PULSEGEN0), its Info under the fixture's name.
inline constexpr DesignRow kDesign = {
    // the four-camera member's switches over two cameras
    .member =
        [] {
            FamilyMember m = area::kFourCameras;
            m.cameraCount = 2;     // Device1_Process0 and Device1_Process1
            m.triggerProcess = 2;  // Device1_Process2
            m.boardOutputStart = area::boardOutputStart(2);
            return m;
        }(),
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
            .name = "DualFixture",
            .version = "2.1.2.6",
            .build = "20180718.122449",
            .identifier1 = "5a1c7e20-3b94-4f0d-8e62-b7d94c18a305",
            .identifier2 = "c3e8b1f6-0d27-4a9e-9f51-2e6a7d40b9c8",
            .description =
                "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for two CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=1",
            .answer848 = 0,
            .answer4704 = 10,
        },
};
static_assert(kDesign.member.boardOutputStart == BoardOutputStart{{60, 64, 5, 5, 5, 5, 5, 5, 60, 64}});

}}}  // namespace brix::wrapper::dualfixture

#include "designs/common/design_applet.h"
