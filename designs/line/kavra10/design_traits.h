// The Kavra10 design (two cameras with two links each, line scan, gray) as
// the common code and the camera features see it: its RGB sibling with one
// gray lookup table (one 16,384-entry memory of 16 bits) and no white
// balance, a frame buffer over two DRAM banks and a camera simulator of 12
// pixels a clock, and regions from 16 pixels wide
// in steps of 16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra10 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Line,
    .member = line::kTwoCameras,
    .layout =
        {
            .cameraCount = 2,  // Device1_Process0 and Device1_Process1
            .triggerProcess = 2,  // Device1_Process2
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,  // DRAM_A_0 and DRAM_A_1
            .simulatorPixelsPerClock = 12,
            .clockNs = 8.0,
            .boardOutputStart = line::kTwoCamerasOutputStart.codes,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = line::Family::BoardState;

}}}  // namespace brix::wrapper::kavra10

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra10 {

static_assert(catalogueSize() == 200 && accessorCount(true) == 162 && accessorCount(false) == 44,
              "Kavra10 has 200 catalogue registers with 162 write and 44 read accessors");

struct CameraDesign : DesignAccess, line::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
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
    };

    // Regions and sensors from 16 pixels wide, in steps of 16.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthStep = 16;
        c.widthMin = 16;
        c.sensorWidthMin = 16;
        return c;
    }();
};
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra10
