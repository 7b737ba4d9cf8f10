# Registers named by pattern, part of the applet core (the applet object's
# resolution and access by catalogue position are in wrapper/).
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_names.cpp)
