// A design as one row of data: where its cameras are and what they run on
// (CameraLayout) and its colour (a preset of camera/colour.h). A design
// writes its row first in its design_traits.h, with designated initialisers:
//
//   inline constexpr DesignRow kDesign = {
//       .layout = {.cameraCount = 2, .triggerProcess = 2, ...},
//       .colour = colour::kGray,
//   };
//
// and its family's traits class reads it (D::layout is the row's layout; the
// colour chooses the family's colour and lookup-table registers and the
// constants that follow from a Bayer stage).
#pragma once

#include "camera/camera_design.h"
#include "camera/colour.h"

namespace brix { namespace wrapper {

struct DesignRow {
    CameraLayout layout;
    colour::Preset colour;
};

}}  // namespace brix::wrapper
