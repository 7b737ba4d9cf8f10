// The line family's choices in the rows of the common features
// (camera/common/rows/<feature>/<table>.def), which the family's base tables
// list; the choices and their meaning as in designs/quad_area/feature_rows.h.
// Their values come from the design's configuration
// (designs/quad_line/quad_line_family.h) or from the design's constants.
#pragma once

#define FAMILY_SIMULATOR_SELECT_MODE 1  // line rate
