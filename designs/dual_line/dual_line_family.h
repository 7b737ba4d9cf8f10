// The two-camera line family (two cameras with two links each, line scan):
// what its designs share beyond their own tables. Its cameras are
// Device1_Process0 and Device1_Process1 (DMA 0 and 1), its trigger system
// Device1_Process2. It is a member of the line family: the same camera
// features and base tables (designs/quad_line/) and the line family's traits
// class (quad_line::Traits) over a design row with two cameras and the
// trigger process 2, whose board routes the signals of those two cameras
// only; where a design has them, its row names a frame buffer over two DRAM
// banks and a camera simulator of 12 pixels a clock.
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header.
#pragma once

#include <cstdint>

#include "designs/quad_line/quad_line_family.h"

namespace brix { namespace wrapper { namespace dual_line {

// The two-camera member (camera/design_row.h) of the line family, whose
// features, routes and camera start-up its designs have: the events' own
// names are registered once, before the camera blocks, so every mapped event
// answers its SDK name, of camera 0 and camera 1 alike; each camera's
// converters are reached with its own index; each camera's simulator state
// holds its start values from construction, also when the design's texts
// cannot be read; the trees show the design's own width step and smallest
// width.
inline constexpr FamilyMember kMember = {
    .cameraCount = 2,
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The board outputs after construction, that a member's row names: the
// four-camera member's, with GPO 4 to 6 on camera 1's flash, second ExSync and
// ExSync (FG_SIGNAL_CAM1_FLASH, 2012 ...) as GPO 0 to 2 on camera 0's.
inline constexpr BoardOutputStart kBoardOutputStart = {{2002, 2001, 2000, 5, 2012, 2011, 2010, 5, 2002, 2001}};

// The line family's traits class for a design row of this member.
template <class Cache, const DesignRow& Row>
using Traits = quad_line::Traits<Cache, Row>;

}}}  // namespace brix::wrapper::dual_line
