# The camera-feature framework common to every design (camera parameter
# contract, handler and route tables, camera register map, node changes, pixel
# format codes), part of the applet core. The design-specific route tables
# come with the designs' camera targets (camera/kavra01.cmake).
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_format.cpp)
