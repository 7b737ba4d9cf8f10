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
  string(TOLOWER ${name} lower)
  get_property(design GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name})
  get_property(icon GLOBAL PROPERTY BRIX_APPLET_ICON_${name})
  brix_design_table(events ${design} events)
  brix_applet_test(${lower}_tests SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tests.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_dispatch_tests.cpp)
  target_compile_definitions(${lower}_tests PRIVATE BRIX_DUAL_AREA_DESIGN="${name}"
                                                    BRIX_DUAL_AREA_EVENTS="${events}"
                                                    BRIX_DUAL_AREA_ICON="${icon}")
  target_include_directories(${lower}_tests PRIVATE ${PROJECT_SOURCE_DIR})

  brix_applet_test(${lower}_configuration_tests
    SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_configuration_tests.cpp
            ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_configuration_tables_tests.cpp
    LIBS brix_design_${design})
  target_compile_definitions(${lower}_configuration_tests PRIVATE BRIX_DUAL_AREA_DESIGN="${name}")
  target_include_directories(${lower}_configuration_tests PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
