# Four-camera area designs: the Kavra01 design data of the parameter registry
# (Info description, per-camera parameter cache).
add_library(brix_kavra01_registry STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_information.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_information.h
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_camera_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_camera_cache.h)
set_target_properties(brix_kavra01_registry PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(brix_kavra01_registry PUBLIC brix_registry_info)
