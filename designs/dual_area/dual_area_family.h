// The two-camera area family (two cameras with two links each, area scan):
// what its designs share beyond their own tables. Its cameras are
// Device1_Process0 and Device1_Process1 (DMA 0 and 1), its trigger system
// Device1_Process2. It is a member of the area family: the same camera
// features and base tables (designs/quad_area/) and the area family's traits
// class (quad_area::Traits) over a design row with two cameras, the trigger
// process 2, the 8 ns clock and this family's board outputs' start; where a
// design has them, its row names a frame buffer over two DRAM banks and a
// camera simulator of 12 pixels a clock.
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets the one that every two-camera member
// shares: the gains' start-up order. The output-signal entries of the tree
// follow the row's cameras (tree_enums.def): the generators of cameras A and
// B.
#pragma once

// Start-up writes the white-balance gains in the design's own order of them
// (the RGB member: red, blue, green).
#ifndef QUAD_AREA_GAIN_FIELDS
#define QUAD_AREA_GAIN_FIELDS(X) BRIX_COLOUR_GAINS(QUAD_AREA_COLOUR)(X)
#endif

#include <cstddef>
#include <cstdint>

#include "designs/quad_area/quad_area_family.h"

namespace brix { namespace wrapper { namespace dual_area {

// The two-camera member (camera/design_row.h) of the area family, whose
// features, camera start-up and board state its designs have: a design text
// that cannot be read or is not understood, or a failed stop of a camera's
// trigger generators, ends Std_entry with its code (-2031 or the write's), so
// the board is not handed out half described; 64-bit direct-access nodes end
// at 2^63 - 1, the largest value their signed maximum holds; start-up writes
// the white-balance gains in the preset's order (the RGB design: red, blue,
// green).
inline constexpr FamilyMember kMember = {
    .cameraCount = 2,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = true,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The board outputs after construction, that a member's row names: GPO 0 and
// 1 the inverted pulse-form generators 0 and 1 of camera A, GPO 4 and 5 the
// camera's own inverted generators 0 and 1, the front outputs the inverted
// generator 0 of cameras A and B, the others VCC.
inline constexpr BoardOutputStart kBoardOutputStart = {{60, 61, 5, 5, 6, 7, 5, 5, 60, 64}};

// The area family's traits class for a design row of this member.
template <class Cache, const DesignRow& Row>
using Traits = quad_area::Traits<Cache, Row>;

}}}  // namespace brix::wrapper::dual_area
