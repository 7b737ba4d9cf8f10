# The Kavra01 route table (every SDK parameter with its camera handlers) and
# camera register map: the camera features instantiated for Kavra01.
if(EXISTS ${PROJECT_SOURCE_DIR}/designs/quad_area/kavra01_applet.h)
  add_library(brix_camera_kavra01 STATIC
    ${CMAKE_CURRENT_LIST_DIR}/kavra01_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kavra01_design.h)
  set_target_properties(brix_camera_kavra01 PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # brix_kavra01_applet (designs/) holds the applet class whose parameterRoutes()
  # answers this table; the two link each other.
  target_link_libraries(brix_camera_kavra01 PUBLIC brix_applet_core brix_registers_kavra01 brix_kavra01_registry
    brix_kavra01_applet)
endif()
