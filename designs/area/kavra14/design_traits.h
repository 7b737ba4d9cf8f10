// The Kavra14 design (one camera with four links, area scan, gray) as the
// common code and the camera features see it: the family's member without
// Bayer stage and white balance, one gray
// lookup table of 65,536 entries of 16 bits without an enable, a frame buffer
// over four DRAM banks, a camera simulator of 20 pixels a clock, and regions
// from 16 pixels wide in steps of 16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra14 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kOneCamera,
    .layout =
        {
            .cameraCount = 1,  // Device1_Process0
            .triggerProcess = 1,  // Device1_Process1
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 4,
            .simulatorPixelsPerClock = 20,
            .clockNs = 8.0,
            .boardOutputStart = area::kOneCameraOutputStart.codes,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 65536;  // one output value per 16-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra14

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra14 {

static_assert(catalogueSize() == 146 && accessorCount(true) == 114 && accessorCount(false) == 44,
              "Kavra14 has 146 catalogue registers with 114 write and 44 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra14",
        .version = "2.1.2.5",
        .build = "20180718.010450",
        .identifier1 = "c9047e2a-1b6d-4e83-95fa-7e31b0c3f514",
        .identifier2 = "2f7a93c5-e04b-4d19-a6c8-b51e7d0f3926",
        .description =
            "Tessarine with support of Vandex technology, 16 bit image processing, lookup table for one CoaXPress Gray area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
        .answer848 = 0,
        .answer4704 = 9,
    };

    // Tables of 16 bits in and out.
    static constexpr LutConstants lut = [] {
        LutConstants c = Traits::lut;
        c.lutInBits = 16;
        c.processingGainMax = 65536.0;
        return c;
    }();
    // Regions and sensors from 16 pixels wide in steps of 16; a sensor
    // mirrored horizontally up to 49,152 pixels wide.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthStep = 16;
        c.widthMin = 16;
        c.sensorWidthMin = 16;
        c.mirroredSensorWidthMax = 49152;
        return c;
    }();
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra14
