// The Kavra01 design (four cameras with one link each, area scan, Bayer) as
// the common code and the camera features see it: the shape of its applet
// object, then its traits class D of Camera<D> with its family, feature
// tables, constants (feature_constants.h), camera registers and enumeration rows. Feature code
// never names Kavra01 itself; it names D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designs/quad_area/kavra01/feature_constants.h"
#include "designs/quad_area/quad_area_family.h"

namespace brix { namespace wrapper { namespace kavra01 {

// The shape of the applet object (designs/common/design_applet.h).
inline constexpr std::size_t kCameraCount = 4;  // Device1_Process0 to Device1_Process3
inline constexpr std::size_t kLutEntries = 4096;  // one output value per 12-bit input value
using BoardState = quad_area::Family::BoardState;

}}}  // namespace brix::wrapper::kavra01

#include "designs/common/design_applet.h"

namespace brix { namespace wrapper { namespace kavra01 {

static_assert(catalogueSize() == 505 && accessorCount(true) == 440 && accessorCount(false) == 110,
              "Kavra01 has 505 catalogue registers with 440 write and 110 read accessors");

// design debug information: the output-source codes of GPO 0 to 7 and front
// GPO 0 and 1 at start-up, the family's for four cameras: CAM_A..D_NOT_PULSEGEN0,
// four times VCC, CAM_A and CAM_B_NOT_PULSEGEN0.
inline constexpr quad_area::BoardOutputStart kBoardOutputStart = quad_area::boardOutputStart(kCameraCount);
static_assert(kBoardOutputStart == quad_area::BoardOutputStart{{60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
              "Kavra01's board outputs start at CAM_A..D_NOT_PULSEGEN0, VCC, CAM_A and CAM_B_NOT_PULSEGEN0");

struct CameraDesign : DesignAccess, FeatureConstants {
    using Family = quad_area::Family;

    // the feature tables of the four-camera area family
    using CameraStatusTables = camera_status::QuadAreaTables;
    using SimulatorTables = simulator::QuadAreaTables;
    using LutTables = lut::QuadAreaTables;
    using TriggerGeneratorTables = trigger_timing::QuadAreaTables;
    using TriggerModeTables = trigger_chain::QuadAreaTables;
    using TriggerInputTables = trigger_inputs::QuadAreaTables;
    using OutputRoutingTables = output_routing::QuadAreaTables<CameraParameterCache>;

    static constexpr CameraLayout layout = {
        .cameraCount = kCameraCount,
        .triggerProcess = 4,  // Device1_Process4
        .cameraRegisterPrefix = "Device1_Process",
    };
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = kBoardOutputStart.codes};
};

static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "LUT size of the cache and the constants");

}}}  // namespace brix::wrapper::kavra01
