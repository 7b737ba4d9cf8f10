// The area family's tables as the one-camera member's designs take them (the
// member itself is quad_area::kOneCamera, designs/quad_area/area_members.h;
// its designs' rows have the 8 ns clock, frame buffers over two (the Bayer
// design) or four DRAM banks, and camera simulators of 20 pixels a clock (the
// Bayer and gray designs) or 8). Its configuration files have one port
// section, "[Port A]", with the area family's keys
// (designs/quad_area/config_keys.def): 94 in the Bayer design, 95 with the
// LUT enable in the RGB design, 91 without gains in the gray design.
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets the one that every one-camera design
// shares: the two-camera designs' gains' start-up order. The output-signal
// entries of the tree follow the row's cameras (tree_enums.def): camera A's
// pulse-form generators only (42 entries).
#pragma once

#include "designs/dual_area/dual_area_family.h"
