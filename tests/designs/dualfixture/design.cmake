# DualFixture: a fixture of the tests, no deliverable. A two-camera member of
# the four-camera area family (cameras at Device1_Process0 and 1, the trigger
# process at Device1_Process2), its tables made at configure time from
# Kavra01's (derive_tables.cmake); the shared feature suites run over it.
if(TARGET brix_design_kavra01 AND TARGET Kavra01)
  include(${CMAKE_CURRENT_LIST_DIR}/derive_tables.cmake)
  set(dualfixture_tables ${CMAKE_BINARY_DIR}/tests/designs/dualfixture/tables)
  set(dualfixture_derived ${CMAKE_BINARY_DIR}/tests/designs/dualfixture/derived)
  brix_dualfixture_tables(${dualfixture_derived} ${dualfixture_tables}/image)
  # The derived tables, but for the start-up defaults of the board outputs:
  # Kavra01's start GPO 2 and 3 at the inverted generator 0 of cameras C and D
  # (76, 80), codes a two-camera member cannot route, so start-up would leave
  # those outputs unwritten while every camera answers VCC. Its defaults are
  # its board's start routing (quad_area::boardOutputStart(2)): VCC (5) for
  # every board output of a camera it lacks.
  foreach(table ${BRIX_DESIGN_TABLES})
    file(READ ${dualfixture_derived}/${table}.def text)
    if(table STREQUAL "cache")
      string(REGEX REPLACE
             "(KAVRA_CACHE_FIELD\\(FG_TRIGGEROUT_SELECT_[A-Z_]*GPO_[0-9],[ ]+INT32,[ ]+)(6[89]|7[0-9]|8[0-3]),"
             "\\15, " text "${text}")
    endif()
    file(WRITE ${dualfixture_tables}/${table}.def.new "${text}")
    file(COPY_FILE ${dualfixture_tables}/${table}.def.new ${dualfixture_tables}/${table}.def ONLY_IF_DIFFERENT)
    file(REMOVE ${dualfixture_tables}/${table}.def.new)
  endforeach()
  brix_add_design(dualfixture DIR ${CMAKE_CURRENT_LIST_DIR} TABLES_DIR ${dualfixture_tables})
  get_property(dualfixture_icon GLOBAL PROPERTY BRIX_APPLET_ICON_Kavra01)
  brix_add_applet(DualFixture TEST_ONLY DESIGN dualfixture ICON ${dualfixture_icon}
                  IMAGE_DIR ${dualfixture_tables}/image)
endif()
# Its figures are the family's base (Kavra01's). The trigger_io suites go over
# its two cameras and refuse the output codes of the generators of cameras C
# and D, which it lacks.
brix_test_design(DualFixture FEATURES debug dispatch geometry bayer white_balance simulator lut trigger trigger_io)
