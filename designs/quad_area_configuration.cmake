# Four-camera area designs: the Kavra01 configuration-file port sections and
# start-up defaults (the keys of kavra01_config_keys.def over the camera
# cache), part of the Kavra01 applet object.
if(TARGET brix_kavra01_applet)
  target_sources(brix_kavra01_applet PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_configuration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quad_area/kavra01_configuration.h)
endif()
