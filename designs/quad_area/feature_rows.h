// The area family's choices in the rows of the common features
// (camera/common/rows/<feature>/<table>.def), which the family's base tables
// list. None is left: the rows' differences are conditions over the
// design's row (designs/common/table_row_macros.h).
#pragma once
