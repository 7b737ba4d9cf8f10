# Register access common to every design: identifier resolution at start-up and
# access by catalogue position, part of the applet core.
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/resolve_qx_ids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_names.cpp)
