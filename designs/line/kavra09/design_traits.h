// The Kavra09 design (two cameras with two links each, line scan, RGB) as the
// common code and the camera features see it: the two-camera member of the
// line family with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour, a white-balance stage of its
// own, a frame buffer in one DRAM bank, a camera simulator of 8 pixels a
// clock, and regions from 12 pixels wide in steps of 4.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/line/line_family.h"

namespace brix { namespace wrapper { namespace kavra09 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Line,
    .member = line::kTwoCameras,
    .layout =
        {
            .cameraCount = 2,  // Device1_Process0 and Device1_Process1
            .triggerProcess = 2,  // Device1_Process2
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = line::kTwoCamerasOutputStart.codes,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value, per colour
using BoardState = line::Family::BoardState;

}}}  // namespace brix::wrapper::kavra09

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra09 {

static_assert(catalogueSize() == 208 && accessorCount(true) == 172 && accessorCount(false) == 42,
              "Kavra09 has 208 catalogue registers with 172 write and 42 read accessors");

struct CameraDesign : DesignAccess, line::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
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
    };

    // Regions and sensors from 12 pixels wide.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthMin = 12;
        c.sensorWidthMin = 12;
        return c;
    }();
};
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra09
