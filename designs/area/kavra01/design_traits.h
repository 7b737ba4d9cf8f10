// The Kavra01 design (four cameras with one link each, area scan, Bayer) as
// the common code and the camera features see it: the shape of its applet
// object, then its traits class D of Camera<D> with its family, feature
// tables, constants, camera registers and enumeration rows. Feature code
// never names Kavra01 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace kavra01 {

// The design as data (camera/design_row.h): where its cameras are and its colour.
inline constexpr DesignRow kDesign = {
    .scan = Scan::Area,
    .member = area::kFourCameras,
    .layout =
        {
            .cameraCount = 4,  // Device1_Process0 to Device1_Process3
            .triggerProcess = 4,  // Device1_Process4
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 1,
            .simulatorPixelsPerClock = 8,
            .clockNs = 6.25,
            .boardOutputStart = area::kFourCamerasOutputStart.codes,
        },
    .colour = colour::kBayer,
    .lut = {.memoriesPerTable = 2, .enable = true},
};

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = kDesign.layout.cameraCount;
inline constexpr std::size_t kLutEntries = 4096;  // one output value per 12-bit input value
using BoardState = area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra01

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra01 {

static_assert(catalogueSize() == 505 && accessorCount(true) == 440 && accessorCount(false) == 110,
              "Kavra01 has 505 catalogue registers with 440 write and 110 read accessors");

struct CameraDesign : DesignAccess, area::Traits<CameraParameterCache, kDesign> {
    // What Info answers of the design's own.
    static constexpr DesignInformation information = {
        .name = "Kavra01",
        .version = "2.1.2.6",
        .build = "20180718.122449",
        .identifier1 = "5a1c7e20-3b94-4f0d-8e62-b7d94c18a305",
        .identifier2 = "c3e8b1f6-0d27-4a9e-9f51-2e6a7d40b9c8",
        .description =
            "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white balancing and lookup table for four CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .properties = "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1",
        .answer848 = 0,
        .answer4704 = 10,
    };
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra01
