# Parameter-information trees: the table-driven tree builder that every design
# uses with its own tables, and the Kavra01 trees.
if(NOT TARGET brix_parameter_tree_builder)
  add_library(brix_parameter_tree_builder STATIC
    ${PROJECT_SOURCE_DIR}/description/parameter_tree_builder.cpp
    ${PROJECT_SOURCE_DIR}/description/parameter_tree_builder.h)
  set_target_properties(brix_parameter_tree_builder PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(brix_parameter_tree_builder PUBLIC brix_description)
endif()

add_library(brix_kavra01_tree STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_parameter_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_parameter_tree.h)
set_target_properties(brix_kavra01_tree PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(brix_kavra01_tree PUBLIC brix_parameter_tree_builder)
