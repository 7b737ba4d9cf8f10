# The set and get dispatchers of the applet object, part of the applet core.
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/set_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/get_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/section_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_defaults.cpp)
