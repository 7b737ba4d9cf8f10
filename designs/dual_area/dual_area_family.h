// The area family's tables as the two-camera member's designs take them (the
// member itself is quad_area::kTwoCameras, designs/quad_area/area_members.h;
// its designs' rows have the 8 ns clock and, where a design has them, a frame
// buffer over two DRAM banks and a camera simulator of 12 pixels a clock).
//
// The output-signal entries of the tree follow the row's cameras
// (tree_enums.def): the generators of cameras A and B; the gains' start-up
// order follows the row's member (gainsInPresetOrder).
#pragma once

#include "designs/quad_area/quad_area_family.h"
