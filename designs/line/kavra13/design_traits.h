// The Kavra13 design (one camera with four links, line scan, RGB) as the
// common code and the camera features see it: the one-camera member of the
// line family with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour with its enable, a white-balance
// stage of its own, a frame buffer over four DRAM banks, a camera simulator
// of 8 pixels a clock, and regions from 16 pixels wide in steps of 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra13 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Line,
    .member = line::kOneCamera,
    .layout =
        {
            .cameraCount = 1,  // Device1_Process0
            .triggerProcess = 1,  // Device1_Process1
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,  // DRAM_A_0 to DRAM_A_3
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = line::kOneCameraOutputStart.codes,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value, per colour
using BoardState = line::Family::BoardState;

}}}  // namespace brix::wrapper::kavra13

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra13 {

static_assert(catalogueSize() == 134 && accessorCount(true) == 101 && accessorCount(false) == 36,
              "Kavra13 has 134 catalogue registers with 101 write and 36 read accessors");

struct CameraDesign : DesignAccess, line::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra13",
        .version = "2.1.2.5",
        .build = "20180718.010922",
        .identifier1 = "6e91d0a7-24bc-4f5e-9a3d-07c58e2b1f46",
        .identifier2 = "d2f7c4e9-8b16-4a03-b5e8-3c9a71d06f25",
        .description =
            "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress RGB line scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=single,sensortype=line,color=rgb,interface=cxp,lag=4",
        .answer848 = 1,
        .answer4704 = 10,
    };

    // Regions and sensors from 16 pixels wide, regions in steps of 8; a
    // sensor mirrored horizontally up to 32,768 pixels wide.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthStep = 8;
        c.widthMin = 16;
        c.sensorWidthMin = 16;
        c.mirroredSensorWidthMax = 32768;
        return c;
    }();
};
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra13
