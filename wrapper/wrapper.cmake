# The applet core: the exports, Std_entry and the start-up sequence, the applet
# base class and the common applet object, the binding to varnlib5, the lookups.
# brix_applet_core: one static library, defined here before the folders that
# add their compiled parts to it (registers/, registry/, camera/, dispatch/;
# the top CMakeLists.txt adds this folder first for that reason alone).
# brix_applet_exports: the C exports and Std_entry as object files, linked into
# every applet library as they are, so all of them are in it although the
# library's own sources call none.
add_library(brix_applet_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fg_qx_wrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fg_qx_wrapper_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_operations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_description_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_parameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resolve_qx_ids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_file_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk_binding.cpp)
brix_hidden_visibility(brix_applet_core)
target_include_directories(brix_applet_core PUBLIC
  ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/interfaces)
# qdlrt and brix_hw are imported; varnlib5 is loaded at run time by name.
target_link_libraries(brix_applet_core PUBLIC brix_foundation brix_description brix_files qdlrt brix_hw)

add_library(brix_applet_exports OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/exports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/std_entry.cpp)
brix_hidden_visibility(brix_applet_exports)
target_link_libraries(brix_applet_exports PUBLIC brix_applet_core)

# The names of the exports, read from their X-list, for the linker: an applet
# library makes exactly these visible. Hidden visibility alone leaves the C++
# run time's template instances of the library visible; the version script hides
# everything else.
file(READ ${PROJECT_SOURCE_DIR}/interfaces/applet_exports.h brix_exports_header)
string(REGEX MATCHALL "\n *X\\([A-Za-z_]+," brix_export_items "${brix_exports_header}")
set(brix_export_names "")
foreach(item ${brix_export_items})
  string(REGEX REPLACE "[^(]*\\(([A-Za-z_]+),$" "\\1" name "${item}")
  string(APPEND brix_export_names "    ${name};\n")
endforeach()
set(BRIX_APPLET_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/brix_applet_exports.map CACHE INTERNAL
    "Linker version script of the applet libraries")
file(CONFIGURE OUTPUT ${BRIX_APPLET_VERSION_SCRIPT}
  CONTENT "{\n  global:\n${brix_export_names}  local:\n    *;\n};\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/interfaces/applet_exports.h)

# brix_link_applet_core(<target>): the exports and the common applet code.
function(brix_link_applet_core target)
  target_link_libraries(${target} PRIVATE brix_applet_exports brix_applet_core)
  if(NOT WIN32 AND NOT APPLE)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${BRIX_APPLET_VERSION_SCRIPT}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BRIX_APPLET_VERSION_SCRIPT})
  endif()
endfunction()
