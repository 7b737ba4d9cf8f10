// The Kavra06 design (two cameras with two links each, area scan, Bayer) as
// the common code and the camera features see it: the area family's Bayer
// design with lookup tables of one 16,384-entry memory per colour without an
// enable, regions up to 16,384 pixels wide in steps of 8, a frame buffer over
// two DRAM banks, a camera simulator of 12 pixels a clock, and trigger and
// simulator clocks of 8 ns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra06 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kTwoCameras,
    .layout =
        {
            .cameraCount = 2,  // Device1_Process0 and Device1_Process1
            .triggerProcess = 2,  // Device1_Process2
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,
            .simulatorPixelsPerClock = 12,
            .clockNs = 8.0,
            .boardOutputStart = area::kTwoCamerasOutputStart.codes,
        },
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 1, .enable = false},  // the tables always in use
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 16384;  // one output value per 14-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra06

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra06 {

static_assert(catalogueSize() == 265 && accessorCount(true) == 222 && accessorCount(false) == 66,
              "Kavra06 has 265 catalogue registers with 222 write and 66 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra06",
        .version = "2.1.2.6",
        .build = "20180718.121027",
        .identifier1 = "7e41c9d2-58b0-4f6a-b3d7-0c2e95a14f86",
        .identifier2 = "d93f0a17-c26e-4b85-8e0d-3a7b61f4c529",
        .description =
            "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=2",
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
    // Regions up to 16,384 pixels wide in steps of 8, also under horizontal mirroring.
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Traits::geometry;
        c.widthStep = 8;
        c.horizontalCap = 16384;
        c.mirroredSensorWidthMax = 16384;
        return c;
    }();
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra06
