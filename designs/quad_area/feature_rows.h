// The area family's choices in the rows of the common features
// (camera/common/rows/<feature>/<table>.def), which the family's base tables
// list. Each choice is a parameter of the rows that name it; its value comes
// from the design's configuration (designs/quad_area/quad_area_family.h) or
// from the design's constants.
//
//   FAMILY_SIMULATOR_SELECT_MODE  the simulator's speed mode at start-up
#pragma once

#define FAMILY_SIMULATOR_SELECT_MODE 2  // frame rate
