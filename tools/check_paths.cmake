# Checks that the words name what is there: every path of the tree that a
# comment of a source file (.h .hpp .cpp .c .def .cmake CMakeLists.txt .sh)
# or a page (.md, the whole text) names exists, a path ending in "/" as a
# folder. A path of the tree is a run of path characters that begins with one
# of the tree's top folders (those directly under it, build folders, out/ and
# hidden ones aside) and "/": camera/common/geometry.h, designs/area/. One that
# holds a placeholder (<design>, {c}, *, NN, ...) stands for many and is not
# checked; nor is what the build writes (<build>/deliverables.txt,
# brix_design_tables.h), which names no top folder; nor, in a page, what a
# worked example of it makes, listed in the page as
# "<!-- paths to be made: designs/area/kavraNN/ ... -->" (the folders or files,
# each with what lies under it). In C and C++ sources only
# the comments count (string literals and includes are code; the includes
# are tools/check_layers.cmake's), in CMake files and scripts only what
# follows a "#" outside a quoted string.
#
#   cmake -DSOURCE_DIR=<tree> -P tools/check_paths.cmake
#
# Prints every path named that is not there (file, line, path) and fails when
# there is one.
cmake_minimum_required(VERSION 3.18)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is required")
endif()

# The top folders, skipped as the walk of the sources skips them.
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(tops "")
foreach(entry ${top_entries})
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(build[^/]*|out|\\..*)$")
    string(REGEX REPLACE "([.+-])" "\\\\\\1" entry "${entry}")
    list(APPEND tops "${entry}")
  endif()
endforeach()
if(NOT tops)
  message(STATUS "no folder, no path to check (${SOURCE_DIR})")
  return()
endif()
list(JOIN tops "|" tops)
# A path begins a word; the runs of path characters, placeholders included so
# that a path holding one is seen whole.
set(candidate "(^|[^A-Za-z0-9_./<>{}*+-])(${tops})/")
set(token "([A-Za-z0-9_./*+-]|<[A-Za-z0-9_.-]*>|{[A-Za-z0-9_.-]*})+")

# The comments of a C or C++ source, after its string and character literals
# (skipped whole, so that a "//" inside one starts nothing), of a CMake file
# after its quoted strings, of a script after its quoted strings and the words
# a "#" does not begin ("${#list[@]}"). Escapes are gone by then (below).
set(c_pieces "R\"\\([^)]*(\\)[^\"][^)]*)*\\)\"|\"[^\"\n]*\"|'[^'\n]'|'%%[^'\n]*'|//[^\n]*|/\\*[^*]*\\*+([^*/][^*]*\\*+)*/")
set(cmake_pieces "\"[^\"]*\"|#[^\n]*")
set(script_pieces "\"[^\"]*\"|'[^']*'|#[^\n]*|[^\"' \t\n#][^\"' \t\n]*")

include(${CMAKE_CURRENT_LIST_DIR}/source_files.cmake)
brix_source_files(files ${SOURCE_DIR} *.h *.hpp *.cpp *.c *.def *.cmake *CMakeLists.txt *.sh *.md)
set(found 0)
foreach(file ${files})
  # Most files name no path outside their includes: those are done at once.
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${candidate}")
  list(FILTER lines EXCLUDE REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  if(NOT lines)
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${file} content)
  # What would split or join the lists below (";", "[", "]" and "\"), none
  # of it in a path: an escaped character is "%%", so that an escaped quote
  # ends no string.
  string(REGEX REPLACE "\\\\." "%%" text "${content}")
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  set(to_be_made "")
  if(file MATCHES "\\.md$")
    string(REGEX MATCHALL "<!-- paths to be made:[^>]*-->" lists "${text}")
    foreach(made_list ${lists})
      string(REGEX MATCHALL "${token}" made "${made_list}")
      list(FILTER made INCLUDE REGEX "^(${tops})/")
      list(TRANSFORM made REPLACE "([^/])$" "\\1/")
      list(APPEND to_be_made ${made})
    endforeach()
  else()
    if(file MATCHES "\\.(h|hpp|cpp|c|def)$")
      set(pieces_regex "${c_pieces}")
      set(comment "^/")
    elseif(file MATCHES "\\.sh$")
      set(pieces_regex "${script_pieces}")
      set(comment "^#")
    else()
      set(pieces_regex "${cmake_pieces}")
      set(comment "^#")
    endif()
    string(REGEX MATCHALL "${pieces_regex}" pieces "${text}")
    list(FILTER pieces INCLUDE REGEX "${comment}")
    list(JOIN pieces "\n" text)
  endif()
  string(REGEX MATCHALL "${token}" words "${text}")
  list(FILTER words INCLUDE REGEX "^(${tops})/")
  list(REMOVE_DUPLICATES words)
  foreach(word ${words})
    if(word MATCHES "[<{*]|NN|\\.\\.\\.")
      continue()
    endif()
    # A sentence may end on a path.
    string(REGEX REPLACE "\\.+$" "" path "${word}")
    set(made FALSE)
    foreach(prefix ${to_be_made})
      string(FIND "${path}/" "${prefix}" at)
      if(at EQUAL 0)
        set(made TRUE)
        break()
      endif()
    endforeach()
    if(made)
      continue()
    endif()
    if(path MATCHES "/$")
      if(IS_DIRECTORY ${SOURCE_DIR}/${path})
        continue()
      endif()
      set(what "no such folder")
    elseif(EXISTS ${SOURCE_DIR}/${path})
      continue()
    else()
      set(what "no such file or folder")
    endif()
    # The line of its first mention.
    string(FIND "${content}" "${path}" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    message("${file}:${line}: names ${path}: ${what}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} path(s) named that the tree does not have; name the file or folder that "
                      "holds the thing now, or say it without a path")
endif()
message(STATUS "every path named is there (${SOURCE_DIR})")
