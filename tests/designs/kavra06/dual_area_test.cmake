# brix_dual_area_test(<Name>): the tests of a two-camera area design
# (dual_area_tests.cpp and dual_area_dispatch_tests.cpp, built for the design
# with its event table and icon), and its configuration files: from outside
# through its exports (dual_area_configuration_tests.cpp) and its key tables
# over the design's library (dual_area_configuration_tables_tests.cpp).
function(brix_dual_area_test name)
  if(NOT TARGET ${name})
    message(STATUS "${name} tests skipped: ${name} is not built")
    return()
  endif()
  get_property(design GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name})
  get_property(icon GLOBAL PROPERTY BRIX_APPLET_ICON_${name})
  brix_design_table(events ${design} events)
  brix_family_design_tests(${name} DEFINE BRIX_DUAL_AREA_DESIGN
    SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tests.cpp
            ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_dispatch_tests.cpp
    DEFINITIONS BRIX_DUAL_AREA_EVENTS="${events}" BRIX_DUAL_AREA_ICON="${icon}"
    CONFIGURATION_SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_configuration_tests.cpp
                          ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_configuration_tables_tests.cpp)
endfunction()
