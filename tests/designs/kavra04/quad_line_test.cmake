# brix_quad_line_test(<Name>): the tests of a four-camera line design
# (quad_line_tests.cpp and quad_line_configuration_tests.cpp, built for the
# design), with an edited copy of its design image for the event tests, opened
# by its bare name from a folder of its own (start-up under
# __BRIX_FORCE_EXTERNAL_QDL): five events before the design's (Test_Event_0
# to 4) and without the second custom signal event.
function(brix_quad_line_test name)
  if(NOT TARGET ${name})
    message(STATUS "${name} tests skipped: ${name} is not built")
    return()
  endif()
  string(TOLOWER ${name} lower)
  get_property(design GLOBAL PROPERTY BRIX_APPLET_DESIGN_${name})
  get_property(image_dir GLOBAL PROPERTY BRIX_APPLET_IMAGE_DIR_${name})
  brix_design_table(registers ${design} registers)
  brix_design_table(events ${design} events)

  set(edited_dir ${CMAKE_CURRENT_BINARY_DIR}/edited_events)
  file(READ ${events} events_text)
  string(REGEX REPLACE "[^\n]*_CustomSignalEvent1,[^\n]*\n" "" events_text "${events_text}")
  set(leading "")
  foreach(i RANGE 4)
    string(APPEND leading "KAVRA_EVENT(TEST_EVENT_${i}, Test_Event_${i}, 0, 1)\n")
  endforeach()
  file(CONFIGURE OUTPUT ${edited_dir}/events_table.def CONTENT "${leading}${events_text}" @ONLY)
  set(image_defs "")
  foreach(def register_overrides.def runtime_registers.def texts.def values.def)
    if(EXISTS ${image_dir}/${def})
      configure_file(${image_dir}/${def} ${edited_dir}/image/${def} COPYONLY)
      list(APPEND image_defs ${edited_dir}/image/${def})
    endif()
  endforeach()
  brix_edited_design_image(brix_${lower}_edited_image DESIGN ${name} DIR ${edited_dir}
    CATALOGUE ${registers} DEPENDS ${image_defs})

  # The tests from outside, and the configuration file of the design from
  # outside and its tables over the design's library.
  brix_family_design_tests(${name} DEFINE BRIX_QUAD_LINE_DESIGN
    SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_tests.cpp
            ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_dispatch_tests.cpp
    DEFINITIONS BRIX_EDITED_EVENTS_DIR="${edited_dir}"
    CONFIGURATION_SOURCES ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_configuration_tests.cpp
                          ${PROJECT_SOURCE_DIR}/tests/designs/kavra04/quad_line_configuration_tables_tests.cpp)
  add_dependencies(${lower}_tests brix_${lower}_edited_image)
endfunction()
