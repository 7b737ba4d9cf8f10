# Warnings and sanitizers shared by every target of the project.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # A table row or a design constant left out is an error, not a silent 0;
  # a preprocessor condition on a macro nobody defined is reported.
  add_compile_options(-Wall -Wextra -Werror=missing-field-initializers -Wundef)
endif()

if(BRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer (scripts/tsan.sh): the libraries and the stress program only.
if(BRIX_TSAN)
  if(BRIX_SANITIZE)
    message(FATAL_ERROR "BRIX_TSAN and BRIX_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# brix_hidden_library(<target> STATIC|OBJECT <sources>...): a library that is
# linked into applet libraries: position-independent, hidden visibility.
function(brix_hidden_library target kind)
  add_library(${target} ${kind} ${ARGN})
  brix_hidden_visibility(${target})
endfunction()

function(brix_hidden_visibility target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Applet libraries: hidden visibility, only the documented C exports are visible.
function(brix_applet_library_options target)
  brix_hidden_visibility(${target})
  set_target_properties(${target} PROPERTIES PREFIX "")
  if(NOT WIN32)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  endif()
endfunction()

# brix_targets_below(<out> <directory>): the targets that the directory and
# every directory below it define.
function(brix_targets_below out directory)
  get_property(result DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    brix_targets_below(below ${child})
    list(APPEND result ${below})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Windows: libraries carry the names the design gives them ("varnlib5.dll",
# "qdlrt.dll"), without MinGW's "lib" prefix, and each DLL goes where its .so
# goes on Linux (lib/ unless the target says otherwise), not to the programs'
# folder: DLLs count as run-time files there. Programs find them through PATH.
if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_SHARED_MODULE_PREFIX "")

  function(brix_windows_library_folders directory)
    brix_targets_below(targets ${directory})
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
        if(folder)
          set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
        endif()
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brix_windows_library_folders ${CMAKE_SOURCE_DIR})
endif()
