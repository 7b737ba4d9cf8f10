# brix_check_design_family(<design> <folder>)
#   A design's folder lies in its family's folder (designs/area/<design>,
#   designs/line/<design>), and its row names a member of that family
#   (`.member = area::kTwoCameras` in its design_traits.h). A row that names
#   a member of the other family would be compiled over this family's base
#   tables, with hundreds of errors that never say why: the configuration
#   stops here instead, with one message. A folder outside designs/area and
#   designs/line (a design the tests make) is not checked.
#
# As a script, for its tests:
#   cmake -DDESIGN=<design> -DDESIGN_DIR=<folder> -P cmake/BrixDesignFamily.cmake
function(brix_check_design_family design design_dir)
  get_filename_component(family_dir ${design_dir} DIRECTORY)
  get_filename_component(family ${family_dir} NAME)
  if(NOT family MATCHES "^(area|line)$" OR NOT EXISTS ${design_dir}/design_traits.h)
    return()
  endif()
  file(STRINGS ${design_dir}/design_traits.h members REGEX "\\.member *= *[A-Za-z_]+::")
  foreach(line IN LISTS members)
    string(REGEX MATCH "\\.member *= *([A-Za-z_]+)::([A-Za-z_0-9]*)" found "${line}")
    set(member_family ${CMAKE_MATCH_1})
    set(member ${CMAKE_MATCH_1}::${CMAKE_MATCH_2})
    if(NOT member_family STREQUAL family)
      message(FATAL_ERROR "brix_add_design(${design}): its folder lies in designs/${family}/, the ${family} "
                          "family's, but its row names ${member}, a member of the ${member_family} family: "
                          "move the design to designs/${member_family}/ or name a member of the ${family} family")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DESIGN_DIR)
  brix_check_design_family(${DESIGN} ${DESIGN_DIR})
endif()
