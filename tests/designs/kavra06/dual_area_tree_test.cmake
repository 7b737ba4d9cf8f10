# brix_dual_area_tree_test(<Name>): the parameter-information trees of a
# two-camera area design (dual_area_tree_tests.cpp, built against the design's
# library and driving its deliverable), and, where aravis is found, the GenApi
# documents of both its camera processes in a consumer
# (dual_area_tree_genapi_tests.cpp).
function(brix_dual_area_tree_test name)
  get_property(design GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name})
  if(NOT TARGET ${name} OR NOT TARGET brix_design_${design})
    message(STATUS "${name} tree tests skipped: ${name} or its design library is not built")
    return()
  endif()
  string(TOLOWER ${name} lower)
  brix_applet_test(${lower}_tree_tests
    SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tree_tests.cpp
    LIBS brix_design_${design})
  target_compile_definitions(${lower}_tree_tests PRIVATE BRIX_DUAL_AREA_DESIGN="${name}")
  if(BRIX_ARAVIS_FOUND)
    brix_applet_test(${lower}_tree_genapi_tests
      SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tree_genapi_tests.cpp
      LIBS brix::aravis)
    target_compile_definitions(${lower}_tree_genapi_tests PRIVATE BRIX_DUAL_AREA_DESIGN="${name}")
  endif()
endfunction()
