# Checks that the design tables configure nothing by macro: no table file
# (.def) tests a condition with the preprocessor (a row a design has only
# under a condition is an _IF row over its design row,
# designs/common/table_row_macros.h), and no source names one of the old
# family configuration macros, in any spelling: a name that begins with the
# four-camera families' prefix (QUAD and then AREA or LINE) or with
# the family prefix, each followed by an underscore.
#
#   cmake -DSOURCE_DIR=<tree> -P tools/check_table_rows.cmake
#
# Prints every offending line and fails when there is one.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is required")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/source_files.cmake)
brix_source_files(files ${SOURCE_DIR} *.h *.cpp *.def *.cmake *CMakeLists.txt)
set(found 0)
foreach(file ${files})
  set(pattern "(^|[^A-Za-z0-9_])(QUAD_(AREA|LINE)|FAMILY)_")
  if(file MATCHES "\\.def$")
    set(pattern "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)([ \t(]|$)|${pattern}")
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${pattern}")
  foreach(line ${lines})
    message("${file}: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} line(s) configure a table by macro; write the row with its condition over "
                      "the design row instead (KAVRA_..._IF, designs/common/table_row_macros.h)")
endif()
message(STATUS "no table configured by macro (${SOURCE_DIR})")
