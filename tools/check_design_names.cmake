# Checks that common code names no design: outside the design, applet,
# design-test and family-test folders, no source file (.h .hpp .cpp .c .def .cmake
# CMakeLists.txt) or script (.sh) contains a deliverable's name (KavraNN, any
# case) or includes a header of a design folder. Tests of the common code and
# the scripts take the deliverables from the build (the global property
# BRIX_APPLETS, <build>/deliverables.txt).
#
#   cmake -DSOURCE_DIR=<tree> -P tools/check_design_names.cmake
#
# Prints every offending line and fails when there is one.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is required")
endif()

set(allowed "^(designs|applets|tests/designs|tests/families|build[^/]*|out|\\.git)/")
include(${CMAKE_CURRENT_LIST_DIR}/source_files.cmake)
brix_source_files(files ${SOURCE_DIR} *.h *.hpp *.cpp *.c *.def *.cmake *CMakeLists.txt *.sh)
set(found 0)
foreach(file ${files})
  if(file MATCHES "${allowed}")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "[Kk][Aa][Vv][Rr][Aa][0-9][0-9]|#[ \t]*include[ \t]*[\"<]designs/")
  foreach(line ${lines})
    message("${file}: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} line(s) of common code name a design; a design's code and data belong in "
                      "designs/<family>/<design>/, its deliverable in applets/<Name>/, its tests in tests/designs/ or tests/families/")
endif()
message(STATUS "no design named in common code (${SOURCE_DIR})")
