// The line family's tables as the two-camera member's designs take them (the
// member itself is quad_line::kTwoCameras, designs/quad_line/line_members.h;
// where a design has them, its row names a frame buffer over two DRAM banks
// and a camera simulator of 12 pixels a clock).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header.
#pragma once

#include "designs/quad_line/quad_line_family.h"
