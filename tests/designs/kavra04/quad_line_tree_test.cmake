# brix_quad_line_tree_test(<Name>): the parameter-information trees of a
# four-camera line design (quad_line_tree_tests.cpp, built against the design's
# library and driving its deliverable), and, where aravis is found, the GenApi
# documents of its ports in a consumer (quad_line_tree_genapi_tests.cpp).
function(brix_quad_line_tree_test name)
  brix_family_tree_test(${name} DEFINE BRIX_QUAD_LINE_DESIGN
    SOURCE ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_tree_tests.cpp
    GENAPI_SOURCE ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_tree_genapi_tests.cpp)
endfunction()
