// The line family's tables as the one-camera member's designs take them (the
// member itself is quad_line::kOneCamera, designs/quad_line/line_members.h;
// its designs' rows name a frame buffer over four DRAM banks).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header.
#pragma once

#include "designs/dual_line/dual_line_family.h"
