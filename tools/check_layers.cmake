# Checks that no include climbs: every #include "..." of a source file (.h .hpp
# .cpp .c .def) names a file of its own folder or of a folder that the table
# below lets its folder include. The table is the layering of the folders,
# bottom up; docs/ARCHITECTURE.md ("Folders, bottom up") says it in words.
#
#   cmake -DSOURCE_DIR=<tree> -P tools/check_layers.cmake
#
# Prints every offending include (file, line, what it names, and which folder
# may not include which) and fails when there is one.
cmake_minimum_required(VERSION 3.18)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is required")
endif()

# The folders, bottom up, each with the folders it may include besides itself.
# A folder is a path of the tree; "*" in it stands for any one folder name, and
# each folder it matches is a folder of its own (designs/area/*: each design of
# the area family, which may include its family but never another design). A
# file belongs to the longest folder that holds it (camera/common/rows/lut/ to
# camera/common, camera/common to itself rather than to camera); of two as
# long, to the one written out (designs/area/events, not designs/area/*).
# <build> names the headers the build writes (found nowhere in the tree); "*"
# alone, any folder. A file in a folder that the table does not name is an
# error too.
set(brix_layers
  # The C headers of the libraries the applets use and serve (the SDK, the
  # design runtime, the hardware access, the logging dispatcher).
  "interfaces:"
  # The ground: the platform layer (the only place with OS headers), locks and
  # timing, services, logging (over the logging dispatcher's header).
  "core/platform:"
  "core/templates:    core/platform"
  "core/services:     core/platform core/templates"
  "core/logging:      core/platform core/templates core/services interfaces"
  # The applet's lower layers.
  "registers:         interfaces core/platform core/templates core/services core/logging"
  "registry:          interfaces core/platform core/templates core/services core/logging registers"
  "description:       interfaces core/platform core/templates core/services core/logging registers registry"
  # The applet object, over the layers it builds its registry, registers and
  # description from.
  "wrapper:           interfaces core/platform core/templates core/services core/logging registers registry
                      description"
  # The feature framework; over it, side by side, the applet object's dispatch
  # part (no feature) and the features (no dispatch).
  "camera:            interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper"
  "dispatch:          interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera"
  "camera/common:     interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera"
  "camera/area:       interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common"
  "camera/line:       interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common"
  # The designs: the code every design is compiled from (over the framework,
  # dispatch and the design's generated headers), the families (over their
  # features; their members' event tables are rows only), each design (over
  # its family and the common design code).
  "designs/common:    interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera dispatch <build>"
  "designs/area:      interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common camera/area"
  "designs/line:      interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common camera/line"
  "designs/area/events:"
  "designs/line/events:"
  "designs/area/*:    interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common camera/area designs/area designs/common"
  "designs/line/*:    interfaces core/platform core/templates core/services core/logging registers registry
                      description wrapper camera camera/common camera/line designs/line designs/common"
  # The deliverables: data only.
  "applets/*:"
  # The stand-ins of those libraries and the simulated board behind them: their
  # headers and the platform layer.
  "standins:          interfaces core/platform"
  "tests:             *"
  "bench:             *"
  "tools:             *"
)

# The table's folders as patterns, and what each may include.
set(patterns "")
foreach(row ${brix_layers})
  if(NOT row MATCHES "^([^:]+):(.*)$")
    message(FATAL_ERROR "check_layers: a row is 'folder: folders it may include', not '${row}'")
  endif()
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  string(REGEX REPLACE "[ \t\n]+" ";" allowed "${allowed}")
  list(APPEND patterns "${folder}")
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(may_include_${key} "${allowed}")
endforeach()

# brix_layer_of(<pattern out> <folder out> <path>): the table's folder that
# holds the file at <path> (its pattern, and the folder it matches), or "" for
# neither.
function(brix_layer_of pattern_out folder_out path)
  set(best "")
  set(best_folder "")
  set(best_depth 0)
  foreach(pattern ${patterns})
    string(REPLACE "*" "[^/]+" regex "${pattern}")
    if(path MATCHES "^(${regex})/")
      set(matched "${CMAKE_MATCH_1}")
      string(REGEX MATCHALL "/" slashes "${pattern}")
      list(LENGTH slashes depth)
      if(best STREQUAL "" OR depth GREATER best_depth
         OR (depth EQUAL best_depth AND best MATCHES "[*]" AND NOT pattern MATCHES "[*]"))
        set(best "${pattern}")
        set(best_folder "${matched}")
        set(best_depth ${depth})
      endif()
    endif()
  endforeach()
  set(${pattern_out} "${best}" PARENT_SCOPE)
  set(${folder_out} "${best_folder}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/source_files.cmake)
brix_source_files(files ${SOURCE_DIR} *.h *.hpp *.cpp *.c *.def)
set(found 0)
foreach(file ${files})
  brix_layer_of(pattern folder "${file}")
  if(pattern STREQUAL "")
    message("${file}: in no folder of the layering table (tools/check_layers.cmake)")
    math(EXPR found "${found} + 1")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${pattern}" key)
  set(allowed "${may_include_${key}}")
  if("*" IN_LIST allowed)
    continue()
  endif()
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" name "${line}")
    # The file it names, as the compiler finds it: beside the including file,
    # then from the tree's top; a bare name from one of the include folders
    # (the stand-ins' headers, the simulated board's) is the one file of the
    # tree with that name; a name found nowhere is a header the build writes.
    set(target "")
    if(EXISTS ${SOURCE_DIR}/${here}/${name} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${here}/${name})
      file(RELATIVE_PATH target ${SOURCE_DIR} ${SOURCE_DIR}/${here}/${name})
    elseif(EXISTS ${SOURCE_DIR}/${name} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${name})
      set(target "${name}")
    elseif(NOT name MATCHES "/")
      string(REPLACE "." "\\." escaped "${name}")
      set(candidates ${files})
      list(FILTER candidates INCLUDE REGEX "(^|/)${escaped}$")
      list(LENGTH candidates count)
      if(count GREATER 1)
        message("${file}: #include \"${name}\": names ${count} files of the tree (${candidates}); include it by its path")
        math(EXPR found "${found} + 1")
        continue()
      elseif(count EQUAL 1)
        set(target "${candidates}")
      endif()
    endif()
    if(target STREQUAL "")
      set(target_pattern "<build>")
      set(target_folder "<build>")
    else()
      brix_layer_of(target_pattern target_folder "${target}")
      if(target_pattern STREQUAL "")
        message("${file}: #include \"${name}\": ${target} is in no folder of the layering table")
        math(EXPR found "${found} + 1")
        continue()
      endif()
    endif()
    if(target_folder STREQUAL folder OR target_pattern IN_LIST allowed)
      continue()
    endif()
    message("${file}: #include \"${name}\": ${folder} may not include ${target_folder}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) climb or cross the layering; move the code to the layer that may "
                      "reach what it needs, or change the table in tools/check_layers.cmake and "
                      "docs/ARCHITECTURE.md together")
endif()
message(STATUS "no include climbs (${SOURCE_DIR})")
