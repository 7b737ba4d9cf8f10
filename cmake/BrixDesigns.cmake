# Designs and deliverables.
#
# brix_add_design(<design> MEMBER <member> [DIR <folder>] [TABLES_DIR <folder>] [SOURCES <files>...])
#   A design: its folder designs/<family>/<design>/ (the family area or line)
#   holds design_traits.h and its tables (registers.def, parameters.def,
#   events.def, cache.def, config_keys.def, tree.def, tree_enums.def); a table
#   it does not have is taken from its family's base tables in
#   designs/<family>/. MEMBER names the member of its family the design is
#   (four_cameras, two_cameras, one_camera; its row's .member), whose event
#   table the design takes unless it has its own: events/<member>.def of its
#   family's base tables (kept in BRIX_DESIGN_MEMBER_<design>). What Info answers is
#   the common designs/common/info.def over the design's traits
#   (CameraDesign::information), its symbolic constants the names of its
#   enumeration entries (tree_enums.def). The common design code (designs/common/) is compiled
#   over these tables, with the design's own SOURCES, into one static library
#   brix_design_<design>, linked into its deliverable; its namespace is
#   brix::wrapper::<design>.
#   DIR: the design's folder when it is not the current source folder (a
#   design the tests make). TABLES_DIR: a folder holding every table of the
#   design, for tables made at configure time (in the build folder) instead of
#   written in the design's folder (no MEMBER then).
#
# brix_add_applet(<Name> DESIGN <design> ICON <png> [SOURCES <files>...] [IMAGE_DIR <dir>] [TEST_ONLY])
#   One deliverable: the applet library <Name> (Name.so / Name.dll) from the
#   common applet code, the design's library and its description
#   (designs/common/design_entry.cpp), with its design image made from the
#   design's registers.def and events.def and the files in IMAGE_DIR (default:
#   image/), and its icon embedded. The names of all deliverables are kept in
#   the global property BRIX_APPLETS, in the order they were added; each one's
#   design in BRIX_APPLET_DESIGN_<Name>, its icon in BRIX_APPLET_ICON_<Name> and
#   its image folder in BRIX_APPLET_IMAGE_DIR_<Name> (the design's folder is
#   BRIX_DESIGN_DIR_<design>, its tables brix_design_table()), for the tests
#   that drive a deliverable without naming it. A TEST_ONLY applet (a design
#   only the tests drive) is built the same way but is no deliverable and
#   stays out of BRIX_APPLETS.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/BrixDesignFamily.cmake)

set(BRIX_DESIGN_TABLES registers parameters events cache config_keys tree tree_enums)
set(BRIX_DESIGN_COMMON_SOURCES
  design_cache.cpp
  design_config_keys.cpp
  design_information.cpp
  design_parameter_tree.cpp
  design_registers.cpp
  design_registry.cpp
  design_routes.cpp)

# The framework headers that every design's common sources parse (through its
# traits, before its family's and design's own headers): precompiled once per
# build, in brix_design_headers, and reused by every design compiled with the
# same options. None of them reads a design's macros, and none is a family's
# (camera/area, camera/line stay with the designs that include them).
set(BRIX_DESIGN_PRECOMPILED_HEADERS
  camera/camera.h camera/camera_design.h camera/colour.h camera/enumerations.h camera/family_policy.h
  camera/field_records.h camera/parameter_contract.h camera/parameter_handlers.h camera/pixel_format.h
  camera/common/debug_injection.h camera/common/design_texts.h camera/common/dram_banks.h
  camera/common/geometry.h camera/common/lut.h camera/common/output_format.h camera/common/simulator.h
  camera/common/status.h camera/common/white_balance.h
  core/platform/platform.h core/services/key_value_config.h core/templates/generic_lock.h
  core/templates/locks.h core/templates/precise_sleep.h
  description/lut_file.h description/parameter_info_list.h description/parameter_tree_builder.h
  dispatch/design_configuration.h dispatch/dispatching_applet.h
  registers/qx_id_table.h registers/register_accessors.h registers/register_catalogue.h
  registers/register_check.h registers/register_names.h
  registry/applet_information.h registry/camera_derived_state.h registry/camera_parameter_cache_fields.h
  registry/parameter_registry.h registry/sdk_parameter_ids.h
  wrapper/design_description.h wrapper/fg_qx_wrapper.h wrapper/fg_qx_wrapper_impl.h
  wrapper/field_operations.h wrapper/last_error_holder.h wrapper/sdk_context.h
  wrapper/sdk_function_table.h wrapper/startup_failure.h)

# brix_design_headers: the precompiled headers' owner, compiled as the designs'
# libraries are (same usage requirements, visibility and folder options).
function(brix_design_precompiled_headers target)
  if(NOT TARGET brix_design_headers)
    set(source ${CMAKE_BINARY_DIR}/brix_design_headers.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the designs' precompiled headers.\n")
    brix_hidden_library(brix_design_headers OBJECT ${source})
    target_link_libraries(brix_design_headers PUBLIC brix_applet_core brix_registry_info brix_parameter_tree_builder)
    list(TRANSFORM BRIX_DESIGN_PRECOMPILED_HEADERS PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE headers)
    target_precompile_headers(brix_design_headers PRIVATE ${headers})
    get_directory_property(options COMPILE_OPTIONS)
    set_property(GLOBAL PROPERTY BRIX_DESIGN_HEADERS_OPTIONS "${options}")
  endif()
  # A folder that adds options of its own (tests at -O0) compiles the headers itself.
  get_directory_property(options COMPILE_OPTIONS)
  get_property(owner_options GLOBAL PROPERTY BRIX_DESIGN_HEADERS_OPTIONS)
  if("${options}" STREQUAL "${owner_options}")
    target_precompile_headers(${target} REUSE_FROM brix_design_headers)
  endif()
endfunction()

function(brix_add_design design)
  cmake_parse_arguments(D "" "DIR;TABLES_DIR;MEMBER" "SOURCES" ${ARGN})
  set(design_dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/brix_design)
  if(D_DIR)
    get_filename_component(design_dir ${D_DIR} ABSOLUTE)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/brix_design_${design})
  endif()
  get_filename_component(family_dir ${design_dir} DIRECTORY)
  get_filename_component(family ${family_dir} NAME)
  set(base_dir "")
  if(family MATCHES "^(area|line)$")
    set(base_dir ${family_dir})
  endif()
  file(RELATIVE_PATH design_rel ${PROJECT_SOURCE_DIR} ${design_dir})
  if(NOT EXISTS ${design_dir}/design_traits.h)
    message(FATAL_ERROR "brix_add_design(${design}): ${design_rel}/design_traits.h is missing")
  endif()
  brix_check_design_family(${design} ${design_dir})
  set(lines
    "// Generated by brix_add_design(${design}): the design's namespace and tables."
    "#pragma once"
    "#define BRIX_DESIGN_NAMESPACE ${design}"
    "#define BRIX_DESIGN_TRAITS_H \"${design_rel}/design_traits.h\"")
  if(D_MEMBER)
    list(APPEND lines "#define BRIX_DESIGN_MEMBER ${D_MEMBER}")
  endif()
  foreach(table ${BRIX_DESIGN_TABLES})
    if(D_TABLES_DIR)
      set(file ${D_TABLES_DIR}/${table}.def)
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "brix_add_design(${design}): no ${table}.def in ${D_TABLES_DIR}")
      endif()
    elseif(EXISTS ${design_dir}/${table}.def)
      set(file ${design_dir}/${table}.def)
    elseif(table STREQUAL "events")
      if(NOT D_MEMBER OR NOT base_dir OR NOT EXISTS ${base_dir}/events/${D_MEMBER}.def)
        message(FATAL_ERROR "brix_add_design(${design}): MEMBER '${D_MEMBER}' names no event table of its scan (events/<member>.def)")
      endif()
      set(file ${base_dir}/events/${D_MEMBER}.def)
    elseif(base_dir AND EXISTS ${base_dir}/${table}.def)
      set(file ${base_dir}/${table}.def)
    else()
      message(FATAL_ERROR "brix_add_design(${design}): no ${table}.def in ${design_rel}, or its family's base tables")
    endif()
    file(RELATIVE_PATH file_rel ${PROJECT_SOURCE_DIR} ${file})
    if(file_rel MATCHES "^\\.\\./")
      set(file_rel ${file})  # outside the sources (made at configure time): by its full path
    endif()
    string(TOUPPER ${table} macro)
    list(APPEND lines "#define BRIX_DESIGN_${macro}_DEF \"${file_rel}\"")
    set_property(GLOBAL PROPERTY BRIX_DESIGN_${macro}_DEF_${design} ${file})
  endforeach()
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${generated}/brix_design_tables.h CONTENT "${text}\n")

  list(TRANSFORM BRIX_DESIGN_COMMON_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/designs/common/ OUTPUT_VARIABLE common)
  brix_hidden_library(brix_design_${design} STATIC ${common} ${D_SOURCES})
  # One translation unit: the sources share most of their instantiations over
  # the design's traits, which are then compiled once instead of in each.
  set_target_properties(brix_design_${design} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_include_directories(brix_design_${design} PUBLIC ${generated})
  target_link_libraries(brix_design_${design} PUBLIC brix_applet_core brix_registry_info brix_parameter_tree_builder)
  brix_design_precompiled_headers(brix_design_${design})
  set_property(GLOBAL PROPERTY BRIX_DESIGN_DIR_${design} ${design_dir})
  set_property(GLOBAL PROPERTY BRIX_DESIGN_MEMBER_${design} "${D_MEMBER}")
endfunction()

# The path of one of a design's tables (registers, events, ...): its own or
# its family's.
function(brix_design_table out design table)
  string(TOUPPER ${table} macro)
  get_property(file GLOBAL PROPERTY BRIX_DESIGN_${macro}_DEF_${design})
  if(NOT file)
    message(FATAL_ERROR "brix_design_table: no design '${design}' (brix_add_design)")
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()

function(brix_add_applet name)
  cmake_parse_arguments(A "TEST_ONLY" "DESIGN;ICON;IMAGE_DIR" "SOURCES" ${ARGN})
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

  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/designs/common/design_entry.cpp ${A_SOURCES})
  brix_applet_library_options(${name})
  brix_link_applet_core(${name})
  target_link_libraries(${name} PRIVATE brix_design_${A_DESIGN})
  brix_design_table(catalogue ${A_DESIGN} registers)
  brix_design_table(events ${A_DESIGN} events)
  brix_design_image(TARGET ${name} DESIGN ${name}
    CATALOGUE ${catalogue}
    EVENTS ${events}
    IMAGE_DIR ${A_IMAGE_DIR})
  brix_embed_file(TARGET ${name} FILE ${A_ICON} SYMBOL brix_applet_icon)
  set_property(GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name} ${A_DESIGN})
  get_filename_component(icon ${A_ICON} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(image_dir ${A_IMAGE_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY BRIX_APPLET_ICON_${name} ${icon})
  set_property(GLOBAL PROPERTY BRIX_APPLET_IMAGE_DIR_${name} ${image_dir})
  if(NOT A_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY BRIX_APPLETS ${name})
  endif()
endfunction()
