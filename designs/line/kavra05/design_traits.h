// The Kavra05 design (four cameras with one link each, line scan, gray) as the
// common code and the camera features see it: the shape of its applet object,
// then its traits class D of Camera<D> with its family, feature tables and
// constants: its RGB sibling with one gray lookup table and no white
// balance. Feature code never names Kavra05 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra05 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Line,
    .member = line::kFourCameras,
    .layout =
        {
            .cameraCount = 4,  // Device1_Process0 to Device1_Process3
            .triggerProcess = 4,  // Device1_Process4
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = line::kFourCamerasOutputStart.codes,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = line::Family::BoardState;

}}}  // namespace brix::wrapper::kavra05

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra05 {

static_assert(catalogueSize() == 342 && accessorCount(true) == 294 && accessorCount(false) == 60,
              "Kavra05 has 342 catalogue registers with 294 write and 60 read accessors");

struct CameraDesign : DesignAccess, line::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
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
    };

    // The setters take width and x offset in steps of 4 pixels, as in the RGB
    // sibling; the tree shows them in the gray buffer's steps of 8.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.treeWidthStep = 8;
        return c;
    }();
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra05
