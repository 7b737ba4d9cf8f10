// A design as one row of data: where its cameras are and what they run on
// (CameraLayout) and its colour (a preset of camera/colour.h). A design
// writes its row first in its design_traits.h, with designated initialisers:
//
//   inline constexpr DesignRow kDesign = {
//       .layout = {.cameraCount = 2, .triggerProcess = 2, ...},
//       .colour = colour::kGray,
//       .lut = {.memoriesPerTable = 1, .enable = true},
//   };
//
// and its family's traits class reads it (D::layout is the row's layout; the
// colour chooses the family's colour registers and the constants that follow
// from a Bayer stage; the colour's table set and the row's lookup-table
// memories give the lookup-table registers, lut::processRegisters).
#pragma once

#include "camera/camera_design.h"
#include "camera/colour.h"

namespace brix { namespace wrapper {

// A design's lookup-table memories: the memories one table spreads over,
// and whether FG_LUT_ENABLE switches the tables (false: always in use).
struct LutMemories {
    std::uint32_t memoriesPerTable;
    bool enable;
};

struct DesignRow {
    CameraLayout layout;
    colour::Preset colour;
    LutMemories lut;
};

}}  // namespace brix::wrapper
