# Four-camera area designs: the Kavra01 applet object (registry tables, camera
# caches and derived state on top of the generated register accessors), with
# the camera features' route table (camera/kavra01.cmake).
add_library(brix_kavra01_applet STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_applet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_applet.h)
set_target_properties(brix_kavra01_applet PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(brix_kavra01_applet PUBLIC brix_registers_kavra01 brix_kavra01_registry brix_camera_kavra01)
