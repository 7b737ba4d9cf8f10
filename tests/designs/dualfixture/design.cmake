# DualFixture: a fixture of the tests, no deliverable. A two-camera member of
# the four-camera area family (cameras at Device1_Process0 and 1, the trigger
# process at Device1_Process2), its tables made at configure time from
# Kavra01's (derive_tables.cmake); the shared feature suites run over it.
if(TARGET brix_design_kavra01 AND TARGET Kavra01)
  include(${CMAKE_CURRENT_LIST_DIR}/derive_tables.cmake)
  # Its tables, derived from Kavra01's (its board outputs starting at its own
  # start routing: VCC where Kavra01's name the generators of cameras C and D).
  set(dualfixture_tables ${CMAKE_BINARY_DIR}/tests/designs/dualfixture/tables)
  brix_dualfixture_tables(${dualfixture_tables} ${dualfixture_tables}/image)
  brix_add_design(dualfixture DIR ${CMAKE_CURRENT_LIST_DIR} TABLES_DIR ${dualfixture_tables})
  get_property(dualfixture_icon GLOBAL PROPERTY BRIX_APPLET_ICON_Kavra01)
  brix_add_applet(DualFixture TEST_ONLY DESIGN dualfixture ICON ${dualfixture_icon}
                  IMAGE_DIR ${dualfixture_tables}/image)
endif()
# Its figures are the family's base (Kavra01's). The trigger_io suites go over
# its two cameras and refuse the output codes of the generators of cameras C
# and D, which it lacks.
brix_test_design(DualFixture FEATURES debug dispatch geometry bayer white_balance simulator lut trigger trigger_io)
