// The one-camera line family (one camera with four links, line scan): what
// its designs share beyond their own tables. Its camera is Device1_Process0
// (DMA 0, configuration section "[Port A]"), its trigger system
// Device1_Process1, which is no SDK process and also holds the board-wide
// signal routing, inputs and analyzers. It is a member of the line family
// the way the two-camera line family is (designs/dual_line/): the same
// camera features and base tables (designs/quad_line/), instantiated for one
// camera and the trigger process 1 (quad_line::Traits over a design row),
// whose board routes the signals of that camera only, with the line family's
// 8 ns clock and a frame buffer over four DRAM banks (its rows' dramBanks).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header.
//
// Start-up: a design text that cannot be read or is not understood ends
// Std_entry with its code (-2031) and no object, as in the one-camera area
// family (design_information::failingStartup); no exception leaves
// Std_entry. A configuration load reads every key of "[Port A]" before it
// changes anything (kMember.loadChecksEveryKeyFirst).
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/dual_line/dual_line_family.h"

namespace brix { namespace wrapper { namespace single_line {

// The one-camera member (camera/design_row.h) of the line family: the
// two-camera member's switches (its events' own names, converters' index and
// simulator start values), with the one-camera start-up, where a design text
// not understood ends Std_entry with its code, and a load that checks the
// whole "[Port A]" section first.
inline constexpr FamilyMember kMember = {
    .cameraCount = 1,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = true,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The board outputs after construction, that a member's row names: the
// four-camera member's, camera 0's signals on GPO 0 to 2 and the front
// outputs, every GPO from 3 to 7 at VCC (there is no second camera).
inline constexpr BoardOutputStart kBoardOutputStart = quad_line::kBoardOutputStart;

// The line family's traits class for a design row of this member.
template <class Cache, const DesignRow& Row>
using Traits = quad_line::Traits<Cache, Row>;

}}}  // namespace brix::wrapper::single_line
