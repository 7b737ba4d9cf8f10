# Configuration files (.zcf), LUT files (.lut) and the legacy debug log.
add_library(brix_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_log_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_file_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lut_file.cpp)
target_include_directories(brix_files PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(brix_files PROPERTIES POSITION_INDEPENDENT_CODE ON)
