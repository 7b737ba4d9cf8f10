# The register catalogue of Kavra01 (designs/quad_area/kavra01_registers.def):
# the name table; the accessors are generated inline in kavra01_registers.h.
add_library(brix_registers_kavra01 STATIC ${CMAKE_CURRENT_LIST_DIR}/kavra01_registers.cpp)
set_target_properties(brix_registers_kavra01 PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(brix_registers_kavra01 PUBLIC brix_applet_core)
