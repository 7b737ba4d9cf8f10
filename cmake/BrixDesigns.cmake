# Designs and deliverables.
#
# brix_add_design(<design> SOURCES <files>...)
#   A design's own code and tables (its folder under designs/<family>/<design>)
#   as one static library brix_design_<design>, linked into its deliverable.
#
# brix_add_applet(<Name> DESIGN <design> SOURCES <files>... ICON <png> [IMAGE_DIR <dir>])
#   One deliverable: the applet library <Name> (Name.so / Name.dll) from the
#   common applet code, the design's library and the deliverable's own
#   description (SOURCES), with its design image made from the design's
#   registers.def and events.def and the files in IMAGE_DIR (default: image/),
#   and its icon embedded. The names of all deliverables are kept in the global
#   property BRIX_APPLETS, in the order they were added; each one's design in
#   BRIX_APPLET_DESIGN_<Name> and its image folder in BRIX_APPLET_IMAGE_DIR_<Name>
#   (the design's folder is BRIX_DESIGN_DIR_<design>), for the tests that drive
#   a deliverable without naming it.
include_guard(GLOBAL)

function(brix_add_design design)
  cmake_parse_arguments(D "" "" "SOURCES" ${ARGN})
  brix_hidden_library(brix_design_${design} STATIC ${D_SOURCES})
  target_link_libraries(brix_design_${design} PUBLIC brix_applet_core brix_registry_info brix_parameter_tree_builder)
  set_property(GLOBAL PROPERTY BRIX_DESIGN_DIR_${design} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(brix_add_applet name)
  cmake_parse_arguments(A "" "DESIGN;ICON;IMAGE_DIR" "SOURCES" ${ARGN})
  if(NOT COMMAND brix_design_image OR NOT COMMAND brix_embed_file OR NOT TARGET qdlrt OR NOT TARGET brix_hw)
    message(STATUS "${name} skipped: the design-image tools or the stand-ins qdlrt and brix_hw are missing")
    return()
  endif()
  get_property(design_dir GLOBAL PROPERTY BRIX_DESIGN_DIR_${A_DESIGN})
  if(NOT design_dir OR NOT TARGET brix_design_${A_DESIGN})
    message(FATAL_ERROR "brix_add_applet(${name}): no design '${A_DESIGN}' (brix_add_design)")
  endif()
  if(NOT A_IMAGE_DIR)
    set(A_IMAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/image)
  endif()

  add_library(${name} SHARED ${A_SOURCES})
  brix_applet_library_options(${name})
  brix_link_applet_core(${name})
  target_link_libraries(${name} PRIVATE brix_design_${A_DESIGN})
  brix_design_image(TARGET ${name} DESIGN ${name}
    CATALOGUE ${design_dir}/registers.def
    EVENTS ${design_dir}/events.def
    IMAGE_DIR ${A_IMAGE_DIR})
  brix_embed_file(TARGET ${name} FILE ${A_ICON} SYMBOL brix_applet_icon)
  set_property(GLOBAL APPEND PROPERTY BRIX_APPLETS ${name})
  set_property(GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name} ${A_DESIGN})
  get_filename_component(image_dir "${A_IMAGE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL PROPERTY BRIX_APPLET_IMAGE_DIR_${name} ${image_dir})
endfunction()
