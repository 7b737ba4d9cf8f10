# brix_dual_area_tree_test(<Name>): the parameter-information trees of a
# two-camera area design (dual_area_tree_tests.cpp, built against the design's
# library and driving its deliverable), and, where aravis is found, the GenApi
# documents of both its camera processes in a consumer
# (dual_area_tree_genapi_tests.cpp).
function(brix_dual_area_tree_test name)
  brix_family_tree_test(${name} DEFINE BRIX_DUAL_AREA_DESIGN
    SOURCE ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tree_tests.cpp
    GENAPI_SOURCE ${PROJECT_SOURCE_DIR}/tests/designs/kavra06/dual_area_tree_genapi_tests.cpp)
endfunction()
