# Kavra01: the start-up of its camera processes from the design's texts
# (Kavra01Applet::startCameraProcess), with the camera features for Kavra01.
if(TARGET brix_camera_kavra01)
  target_sources(brix_camera_kavra01 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/kavra01_design_information.cpp)
endif()
