# Parameter-information trees, their GenApi XML rendering and the XML entry.
add_library(brix_description STATIC
  ${CMAKE_CURRENT_LIST_DIR}/parameter_info_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_info_builder_xml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_info_xml_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_text.cpp)
set_target_properties(brix_description PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(brix_description PUBLIC
  ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/interfaces)

# The table-driven tree builder that every design uses with its own tables.
brix_hidden_library(brix_parameter_tree_builder STATIC
  ${CMAKE_CURRENT_LIST_DIR}/parameter_tree_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_tree_builder.h)
target_link_libraries(brix_parameter_tree_builder PUBLIC brix_description)
