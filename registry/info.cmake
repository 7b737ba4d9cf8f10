# Applet information (the answers of the exported Info) and the generic field
# layer of the per-camera parameter caches, and the SDK parameter names and
# identifiers of every design (sdk_parameter_ids.def). Design data comes from
# the designs.
add_library(brix_registry_info STATIC
  ${CMAKE_CURRENT_LIST_DIR}/applet_information.cpp
  ${CMAKE_CURRENT_LIST_DIR}/applet_information.h
  ${CMAKE_CURRENT_LIST_DIR}/camera_parameter_cache_fields.h
  ${CMAKE_CURRENT_LIST_DIR}/sdk_parameter_ids.h)
# Hidden visibility: linked into an applet library, nothing of it is exported.
brix_hidden_visibility(brix_registry_info)
target_include_directories(brix_registry_info PUBLIC
  ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/interfaces)
