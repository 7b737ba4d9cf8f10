// The Kavra07 design (two cameras with two links each, area scan, RGB) as the
// common code and the camera features see it: the family's member without
// Bayer stage, with RGB pixels, one 16,384-entry
// lookup-table memory of 16 bits per colour with its enable, a white-balance
// stage of its own, a frame buffer in one DRAM bank, a camera simulator of
// 8 pixels a clock, and regions from 12 pixels wide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra07 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kTwoCameras,
    .layout =
        {
            .cameraCount = 2,  // Device1_Process0 and Device1_Process1
            .triggerProcess = 2,  // Device1_Process2
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 8.0,
            .boardOutputStart = area::kTwoCamerasOutputStart.codes,
        },
    .colour = colour::kRgb,
    .lut = {.memoriesPerTable = 1, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra07

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra07 {

static_assert(catalogueSize() == 261 && accessorCount(true) == 220 && accessorCount(false) == 64,
              "Kavra07 has 261 catalogue registers with 220 write and 64 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra07",
        .version = "2.1.2.5",
        .build = "20180718.121530",
        .identifier1 = "b2c85e3f-19a7-4d60-9f2b-84e0d7c3a615",
        .identifier2 = "0f6d4a98-e3b1-4c27-a5f9-6b1c28e0d473",
        .description =
            "Tessarine with support of Vandex technology, 16 bit image processing (per color component), white balancing and lookup table for two CoaXPress RGB area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=rgb,interface=cxp,lag=2",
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

}}}  // namespace brix::wrapper::kavra07
