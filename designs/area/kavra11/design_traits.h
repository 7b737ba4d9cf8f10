// The Kavra11 design (one camera with four links, area scan, Bayer) as the
// common code and the camera features see it: the family's Bayer member,
// with lookup tables of one 16,384-entry memory per
// colour without an enable, a frame buffer over two DRAM banks, a camera
// simulator of 20 pixels a clock, trigger and simulator clocks of 8 ns,
// regions up to 49,152 pixels wide in steps of 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra11 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kOneCamera,
    .layout =
        {
            .cameraCount = 1,  // Device1_Process0
            .triggerProcess = 1,  // Device1_Process1
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,
            .simulatorPixelsPerClock = 20,
            .clockNs = 8.0,
            .boardOutputStart = area::kOneCameraOutputStart.codes,
        },
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra11

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra11 {

static_assert(catalogueSize() == 151 && accessorCount(true) == 121 && accessorCount(false) == 42,
              "Kavra11 has 151 catalogue registers with 121 write and 42 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra11",
        .version = "2.1.2.5",
        .build = "20180718.010316",
        .identifier1 = "7b2e4a90-6c15-4d83-9f26-0a8c3e5d71b4",
        .identifier2 = "d3906f1c-2a7e-4b58-b1c4-95e02f6d8a37",
        .description =
            "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress Bayer area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,interface=cxp,lag=4",
        .answer848 = 0,
        .answer4704 = 10,
    };

    // Tables of one 16,384-entry memory per colour, 14 bits in and out.
    static constexpr LutConstants lut = [] {
        LutConstants c = Traits::lut;
        c.lutInBits = 14;
        c.processingGainMax = 16384.0;
        return c;
    }();
    // Regions up to 49,152 pixels wide in steps of 8, also under horizontal mirroring.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthStep = 8;
        c.horizontalCap = 49152;
        c.mirroredSensorWidthMax = 49152;
        return c;
    }();
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra11
