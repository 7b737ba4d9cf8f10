# aravis-0.8, the GenApi consumer that the GenApi consumer tests (and anything
# else that wants to load a rendered document as a camera application would)
# use. Included once by the top-level CMakeLists.txt; any CMakeLists.txt below
# may then use:
#
#   BRIX_ARAVIS_FOUND   TRUE when the imported target brix::aravis exists
#   brix::aravis        aravis-0.8 with glib and gobject, to link against
#
# aravis is used on Linux only. For any other target (the Windows cross builds)
# it is never looked up: pkg-config answers for the build machine, and its glib
# headers are no use to a Windows program. There BRIX_ARAVIS_FOUND is FALSE and
# brix::aravis does not exist.
#
# On Linux the lookup goes through pkg-config alone, and is required when the
# test suite is built (BRIX_BUILD_TESTS): the GenApi consumer tests are part of
# it there, so a missing aravis stops the configure step instead of leaving
# them out. scripts/run.sh --packages-only installs what the lookup needs:
# libaravis-dev, and libusb-1.0-0-dev for the libusb-1.0 that aravis-0.8.pc
# names as a private requirement.
include_guard(GLOBAL)

set(BRIX_ARAVIS_FOUND FALSE)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(BRIX_ARAVIS_PC QUIET IMPORTED_TARGET GLOBAL aravis-0.8)
  endif()
  if(BRIX_ARAVIS_PC_FOUND)
    add_library(brix::aravis INTERFACE IMPORTED GLOBAL)
    target_link_libraries(brix::aravis INTERFACE PkgConfig::BRIX_ARAVIS_PC)
    set(BRIX_ARAVIS_FOUND TRUE)
  elseif(BRIX_BUILD_TESTS)
    message(FATAL_ERROR
      "aravis-0.8 not found through pkg-config (\"pkg-config --print-errors aravis-0.8\" tells why); "
      "the GenApi consumer tests of the Linux test suite need it. Install libaravis-dev and "
      "libusb-1.0-0-dev (bash scripts/run.sh --packages-only), or configure with -DBRIX_BUILD_TESTS=OFF.")
  endif()
elseif(BRIX_BUILD_TESTS)
  message(STATUS "GenApi consumer tests (aravis) are Linux-only: not built for ${CMAKE_SYSTEM_NAME}")
endif()
