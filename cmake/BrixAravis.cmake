# brix_find_aravis(<variable>): sets <variable> to a link target for aravis-0.8
# (the GenApi consumer the GenApi tests load documents with), or to "" when it
# is not installed. May be called from any directory, any number of times.
#
# Debian's aravis-0.8.pc names libusb-1.0 as a private requirement whose .pc
# file may be missing, so the library is also looked up directly.
function(brix_find_aravis out)
  if(NOT TARGET brix_genapi_aravis)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(BRIX_GENAPI_ARAVIS QUIET IMPORTED_TARGET GLOBAL aravis-0.8)
      if(BRIX_GENAPI_ARAVIS_FOUND)
        add_library(brix_genapi_aravis INTERFACE IMPORTED GLOBAL)
        target_link_libraries(brix_genapi_aravis INTERFACE PkgConfig::BRIX_GENAPI_ARAVIS)
      else()
        find_path(BRIX_GENAPI_ARAVIS_INCLUDE_DIR arv.h PATH_SUFFIXES aravis-0.8)
        find_library(BRIX_GENAPI_ARAVIS_LIBRARY NAMES aravis-0.8)
        pkg_check_modules(BRIX_GENAPI_GOBJECT QUIET IMPORTED_TARGET GLOBAL glib-2.0 gobject-2.0 gio-2.0)
        if(BRIX_GENAPI_ARAVIS_INCLUDE_DIR AND BRIX_GENAPI_ARAVIS_LIBRARY AND BRIX_GENAPI_GOBJECT_FOUND)
          add_library(brix_genapi_aravis INTERFACE IMPORTED GLOBAL)
          target_include_directories(brix_genapi_aravis INTERFACE ${BRIX_GENAPI_ARAVIS_INCLUDE_DIR})
          target_link_libraries(brix_genapi_aravis INTERFACE
            ${BRIX_GENAPI_ARAVIS_LIBRARY} PkgConfig::BRIX_GENAPI_GOBJECT)
        endif()
      endif()
    endif()
  endif()
  if(TARGET brix_genapi_aravis)
    set(${out} brix_genapi_aravis PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
