// The area family's choices in the rows of the common features
// (camera/common/rows/<feature>/<table>.def), which the family's base tables
// list. Each choice is a parameter of the rows that name it; its value comes
// from the design's configuration (designs/quad_area/quad_area_family.h) or
// from the design's constants.
//
//   FAMILY_COLOUR                 the colour preset (camera/colour.h): pixel-
//                                 and output-format defaults
//   FAMILY_LUT_VALUES(X)          the lookup tables, X(NAME, Shown, text, k)
//   FAMILY_WHITE_BALANCE          1: the design has the white-balance category
//                                 and cache fields
//   FAMILY_GAINS(X)               the white-balance gains in parameter, node
//                                 and key order, X(COLOUR, Colour, k)
//   FAMILY_GAIN_FIELDS(X)         the same in cache-field order
//   FAMILY_WHITE_BALANCE_KIND     the gains' description ("Bayer", "Rgb")
//   FAMILY_WHITE_BALANCE_RANGE    the constants holding the gains' range
#pragma once

#define FAMILY_COLOUR QUAD_AREA_COLOUR
#define FAMILY_LUT_VALUES(X) BRIX_COLOUR_LUT_VALUES(QUAD_AREA_COLOUR)(X)
#define FAMILY_WHITE_BALANCE BRIX_COLOUR_WHITE_BALANCE(QUAD_AREA_COLOUR)
#define FAMILY_GAINS(X) BRIX_COLOUR_GAINS(QUAD_AREA_COLOUR)(X)
#define FAMILY_GAIN_FIELDS QUAD_AREA_GAIN_FIELDS
#define FAMILY_WHITE_BALANCE_KIND BRIX_COLOUR_WHITE_BALANCE_KIND(QUAD_AREA_COLOUR)
#define FAMILY_WHITE_BALANCE_RANGE CameraDesign::bayer
