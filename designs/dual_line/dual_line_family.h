// The line family's tables as the two-camera member's designs take them (the
// member itself is quad_line::kTwoCameras, designs/quad_line/line_members.h;
// where a design has them, its row names a frame buffer over two DRAM banks
// and a camera simulator of 12 pixels a clock).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header,
// which sets those that every two-camera design shares: the signals of two
// cameras.
#pragma once

// The board routes the signals of cameras 0 and 1.
#ifndef QUAD_LINE_SIGNAL_CAMERAS
#define QUAD_LINE_SIGNAL_CAMERAS 2
#endif
// The trees show each design's own width step (4 RGB, 16 gray) and smallest
// width (12 RGB, 16 gray), also as the debug output's x position minimum.
#ifndef QUAD_LINE_TREE_DESIGN_GEOMETRY
#define QUAD_LINE_TREE_DESIGN_GEOMETRY 1
#endif

#include "designs/quad_line/quad_line_family.h"
