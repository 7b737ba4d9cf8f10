# The camera-feature framework common to every design (camera parameter
# contract, handler and route tables, node changes, pixel format codes) and
# the compiled part of the features, part of the applet core. The features
# themselves are templates in camera/common and camera/area, instantiated by
# each design's route table (designs/<family>/<design>/routes.cpp).
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/debug_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/design_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_format.cpp)
