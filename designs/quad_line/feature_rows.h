// The line family's choices in the rows of the common features
// (camera/common/rows/<feature>/<table>.def), which the family's base tables
// list; the choices and their meaning as in designs/quad_area/feature_rows.h.
// Their values come from the design's configuration
// (designs/quad_line/quad_line_family.h) or from the design's constants.
#pragma once

#define FAMILY_COLOUR QUAD_LINE_COLOUR
// The colour preset's lookup tables and white balance: the RGB designs'
// three colour tables and gains red, blue, green; the gray designs' one table
// and no white balance.
#define FAMILY_LUT_VALUES(X) BRIX_COLOUR_LUT_VALUES(QUAD_LINE_COLOUR)(X)
#define FAMILY_GAINS(X) BRIX_COLOUR_GAINS(QUAD_LINE_COLOUR)(X)
#define FAMILY_WHITE_BALANCE BRIX_COLOUR_WHITE_BALANCE(QUAD_LINE_COLOUR)
#define FAMILY_GAIN_FIELDS FAMILY_GAINS
#define FAMILY_WHITE_BALANCE_KIND BRIX_COLOUR_WHITE_BALANCE_KIND(QUAD_LINE_COLOUR)
#define FAMILY_WHITE_BALANCE_RANGE CameraDesign::whiteBalance
