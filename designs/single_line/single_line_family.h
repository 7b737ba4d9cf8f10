// The line family's tables as the one-camera member's designs take them (the
// member itself is quad_line::kOneCamera, designs/quad_line/line_members.h;
// its designs' rows name a frame buffer over four DRAM banks).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header,
// which sets those that every one-camera design shares: the signals of one
// camera, and the two-camera designs' trees' geometry limits.
#pragma once

// The board routes the signals of camera 0.
#ifndef QUAD_LINE_SIGNAL_CAMERAS
#define QUAD_LINE_SIGNAL_CAMERAS 1
#endif

#include "designs/dual_line/dual_line_family.h"
