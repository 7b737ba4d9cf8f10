// The area family's tables as the two-camera member's designs take them (the
// member itself is quad_area::kTwoCameras, designs/quad_area/area_members.h;
// its designs' rows have the 8 ns clock and, where a design has them, a frame
// buffer over two DRAM banks and a camera simulator of 12 pixels a clock).
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets the one that every two-camera design
// shares: the gains' start-up order. The output-signal entries of the tree
// follow the row's cameras (tree_enums.def): the generators of cameras A and
// B.
#pragma once

// Start-up writes the white-balance gains in the design's own order of them
// (the RGB member: red, blue, green).
#ifndef QUAD_AREA_GAIN_FIELDS
#define QUAD_AREA_GAIN_FIELDS(X) BRIX_COLOUR_GAINS(QUAD_AREA_COLOUR)(X)
#endif

#include "designs/quad_area/quad_area_family.h"
