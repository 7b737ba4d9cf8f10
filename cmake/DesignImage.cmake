# Design images of the simulated board.
#
# brix_design_image(TARGET <applet target> DESIGN <name>
#                   [CATALOGUE <register catalogue .def>] [EVENTS <event table .def>]
#                   [IMAGE_DIR <folder with the image .def files>])
#
# Runs qdlgen at build time to make <build>/lib/<name>.qdl from the design's
# tables (see tools/qdlgen/qdlgen.cpp for the rows it reads) and embeds the
# image in <target> with brix_embed_file, as
#
#   namespace brix {
#   extern const unsigned char brix_design_image[];
#   extern const unsigned int brix_design_image_size;
#   }
#
# declared in the generated header "brix_design_image.h". The image file in
# <build>/lib is also what qdlrt finds by its bare name beside itself (the
# external image that start-up opens under __BRIX_FORCE_EXTERNAL_QDL).
# Several targets may embed the same design; the image is made once.
#
# qdlgen is a host program. In a cross build, set QDLGEN_EXECUTABLE to a qdlgen
# built for the build machine (for example from a native build folder).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/EmbedFiles.cmake)

set(QDLGEN_EXECUTABLE "" CACHE FILEPATH "An existing qdlgen to use instead of building one (cross builds)")

if(NOT QDLGEN_EXECUTABLE AND NOT CMAKE_CROSSCOMPILING)
  add_executable(qdlgen
    ${CMAKE_CURRENT_LIST_DIR}/../tools/qdlgen/qdlgen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/qdlgen/def_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../standins/simboard/design_image_format.cpp)
  target_include_directories(qdlgen PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()

function(brix_design_image)
  cmake_parse_arguments(D "" "TARGET;DESIGN;CATALOGUE;EVENTS;IMAGE_DIR" "" ${ARGN})
  if(NOT D_TARGET OR NOT D_DESIGN)
    message(FATAL_ERROR "brix_design_image: TARGET and DESIGN are required")
  endif()
  if(QDLGEN_EXECUTABLE)
    set(tool ${QDLGEN_EXECUTABLE})
    set(tool_dependency ${QDLGEN_EXECUTABLE})
  elseif(TARGET qdlgen)
    set(tool $<TARGET_FILE:qdlgen>)
    set(tool_dependency qdlgen)
  else()
    message(FATAL_ERROR "brix_design_image: cross build without QDLGEN_EXECUTABLE; "
                        "build qdlgen natively and pass -DQDLGEN_EXECUTABLE=<path>")
  endif()
  set(image ${CMAKE_BINARY_DIR}/lib/${D_DESIGN}.qdl)
  set(image_target brix_qdl_${D_DESIGN})
  if(NOT TARGET ${image_target})
    set(arguments --design ${D_DESIGN} --output ${image})
    set(inputs)
    foreach(option CATALOGUE EVENTS)
      if(D_${option})
        get_filename_component(file "${D_${option}}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        string(TOLOWER ${option} flag)
        list(APPEND arguments --${flag} ${file})
        list(APPEND inputs ${file})
      endif()
    endforeach()
    if(D_IMAGE_DIR)
      get_filename_component(dir "${D_IMAGE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND arguments --image-dir ${dir})
      file(GLOB defs CONFIGURE_DEPENDS ${dir}/*.def)
      list(APPEND inputs ${defs})
    endif()
    add_custom_command(
      OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
      COMMAND ${tool} ${arguments}
      DEPENDS ${tool_dependency} ${inputs}
      COMMENT "Generating design image ${D_DESIGN}.qdl"
      VERBATIM)
    add_custom_target(${image_target} DEPENDS ${image})
  endif()
  brix_embed_file(TARGET ${D_TARGET} FILE ${image} SYMBOL brix_design_image)
  add_dependencies(${D_TARGET} ${image_target})
endfunction()
