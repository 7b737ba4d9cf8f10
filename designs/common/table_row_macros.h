// The row macros of a design's tables. Every row has a twin with a condition
// first, `when`, a constant expression over the design's row (kDesign, never
// its traits class): the table has the row where `when` is true. A row
// without a condition is its twin with `when` true, so the code that expands
// a table defines only the conditional form:
//
//   KAVRA_PARAMETER_IF(when, name, description)                  parameters.def
//   KAVRA_TREE_NODE_IF(when, parentPath, kind, ...)              tree.def
//   KAVRA_ENUM_ENTRY_IF(when, list, displayName, value, symbol, portMask)
//                                                                tree_enums.def
//   KAVRA_CACHE_FIELD_ORDERED_IF(when, order, name, type, default, appliedAtStartup)
//                                                                cache.def
//   KAVRA_SAVE_KEY_IF(when, name)                                config_keys.def
//   KAVRA_LOAD_KEY_IF(when, name, firstPass, secondPass, appliedThrough)
//   KAVRA_LOAD_CHECK_READS_IF(when, name, other)
//
// and keeps the rows whose condition holds (BRIX_KEEP_ROWS,
// core/templates/table_rows.h), in the order written: a row's position among
// the kept rows is its index, its tree number, its place in the start-up.
#pragma once

#include "core/templates/table_rows.h"

#define KAVRA_PARAMETER(name, description) KAVRA_PARAMETER_IF(true, name, description)
#define KAVRA_TREE_NODE(...) KAVRA_TREE_NODE_IF(true, __VA_ARGS__)
#define KAVRA_ENUM_ENTRY(...) KAVRA_ENUM_ENTRY_IF(true, __VA_ARGS__)
#define KAVRA_CACHE_FIELD(...) KAVRA_CACHE_FIELD_IF(true, __VA_ARGS__)
// A cache field of a run whose order is data (WrittenRow::order: a run of
// consecutive fields of orders above 0 is sorted by them; 0 keeps its place).
#define KAVRA_CACHE_FIELD_IF(when, ...) KAVRA_CACHE_FIELD_ORDERED_IF(when, 0, __VA_ARGS__)
#define KAVRA_SAVE_KEY(name) KAVRA_SAVE_KEY_IF(true, name)
#define KAVRA_LOAD_KEY(...) KAVRA_LOAD_KEY_IF(true, __VA_ARGS__)
#define KAVRA_LOAD_CHECK_READS(name, other) KAVRA_LOAD_CHECK_READS_IF(true, name, other)
