# The configuration files, start-up defaults and parameter-information trees
# of the one-camera area designs, added to the family's test program
# (single_area_tests): single_area_configuration_tests.cpp (port section
# "[Port A]", loads and the flags' bit 0), single_area_tree_tests.cpp (the
# trees from outside; direct register access over an edited copy of the Bayer
# design's image with an 8-bit read-only and a 40-bit register, opened by its
# bare name from a folder of its own under __BRIX_FORCE_EXTERNAL_QDL) and,
# where aravis is found, single_area_genapi_tests.cpp (the GenApi documents in
# a consumer).
get_property(single_area_image_dir GLOBAL PROPERTY BRIX_APPLET_IMAGE_DIR_Kavra11)
brix_design_table(single_area_registers kavra11 registers)
brix_design_table(single_area_event_table kavra11 events)
set(single_area_edited_dir ${CMAKE_CURRENT_BINARY_DIR}/edited_registers)
set(single_area_image_defs "")
foreach(def register_overrides.def runtime_registers.def texts.def values.def)
  if(EXISTS ${single_area_image_dir}/${def})
    configure_file(${single_area_image_dir}/${def} ${single_area_edited_dir}/image/${def} COPYONLY)
    list(APPEND single_area_image_defs ${single_area_edited_dir}/image/${def})
  endif()
endforeach()
file(READ ${single_area_image_dir}/runtime_registers.def single_area_runtime)
string(REPLACE "#undef IMAGE_REGISTER"
  "IMAGE_REGISTER(Test_Register_Status8, 8, 0, INT32, 0)\nIMAGE_REGISTER(Test_Register_Count40, 40, 1, INT64, 0)\n\n#undef IMAGE_REGISTER"
  single_area_runtime "${single_area_runtime}")
file(CONFIGURE OUTPUT ${single_area_edited_dir}/image/runtime_registers.def CONTENT "${single_area_runtime}" @ONLY)
brix_test_design_image(${single_area_edited_dir}/Kavra11.qdl DESIGN Kavra11
  CATALOGUE ${single_area_registers} EVENTS ${single_area_event_table}
  IMAGE_DIR ${single_area_edited_dir}/image DEPENDS ${single_area_image_defs}
  COMMENT "Generating the Kavra11 design image with test registers")
add_custom_target(brix_single_area_edited_image DEPENDS ${single_area_edited_dir}/Kavra11.qdl)

target_sources(single_area_tests PRIVATE single_area_configuration_tests.cpp single_area_tree_tests.cpp)
target_compile_definitions(single_area_tests PRIVATE BRIX_SINGLE_AREA_EDITED_IMAGE_DIR="${single_area_edited_dir}")
add_dependencies(single_area_tests brix_single_area_edited_image)
if(BRIX_ARAVIS_FOUND)
  target_sources(single_area_tests PRIVATE single_area_genapi_tests.cpp)
  target_link_libraries(single_area_tests PRIVATE brix::aravis)
endif()
