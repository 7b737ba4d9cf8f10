// The one-camera area family (one camera with four links, area scan): what
// its designs share beyond their own tables. Its camera is Device1_Process0
// (DMA 0, configuration section "[Port A]"), its trigger system
// Device1_Process1, which is no SDK process. It is a member of the area
// family: the same camera features and base tables (designs/quad_area/),
// and the area family's traits class (quad_area::Traits) over a design row
// with one camera, the trigger process 1, the 8 ns clock and this family's
// board outputs' start, and the area family's camera start-up with this
// member's switches (kMember). Its designs' rows name frame buffers over two (the
// Bayer design) or four DRAM banks, and camera simulators of 20 pixels a
// clock (the Bayer and gray designs) or 8.
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header. The output-signal entries of the tree follow the
// row's cameras (tree_enums.def): camera A's pulse-form generators only (42
// entries).
//
// Start-up: a design text that cannot be read or is not understood ends
// Std_entry with its code (-2031) and no object, as in the two-camera family
// (design_information::failingStartup); no exception leaves Std_entry. A
// register name the inner handle does not know is no failure of start-up: the
// name is logged, and a write of the trigger generators' stop that fails (its
// register unresolved, say) is skipped, where the two-camera family ends the
// start-up with the write's code.
//
// Configuration files: one port section, "[Port A]", with the area family's
// keys (designs/quad_area/config_keys.def): 94 in the Bayer member, 95 with
// the LUT enable in the RGB member, 91 without gains in the gray member. A
// load checks the whole section first (kMember.loadChecksEveryKeyFirst).
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/dual_area/dual_area_family.h"

namespace brix { namespace wrapper { namespace single_area {

// The one-camera member (camera/design_row.h) of the area family: the
// two-camera member's switches, but a failed write of the trigger
// generators' stop is skipped (above), and a configuration load reads every
// key of "[Port A]" before it changes anything: a file that lacks one (a
// section of another member, say) is refused with -5000 and leaves the
// camera as it was.
inline constexpr FamilyMember kMember = {
    .cameraCount = 1,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = true,
    .loadChecksEveryKeyFirst = true,
    .directRegister64BitMaximumSigned = true,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The board outputs after construction, that a member's row names: GPO 0 and
// 1 and the front outputs the inverted pulse-form generators 0 and 1 of
// camera A, the others VCC.
inline constexpr BoardOutputStart kBoardOutputStart = {{60, 61, 5, 5, 5, 5, 5, 5, 60, 61}};

// The area family's traits class for a design row of this member.
template <class Cache, const DesignRow& Row>
using Traits = quad_area::Traits<Cache, Row>;

}}}  // namespace brix::wrapper::single_area
