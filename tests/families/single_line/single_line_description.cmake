# The parameter-information trees, configuration files and start-up defaults
# of the one-camera line designs, in the family's test program
# (single_line_tests): single_line_description_tests.cpp (the trees and the
# port section "[Port A]" from outside) and, where aravis is found,
# single_line_genapi_tests.cpp (the GenApi documents in a consumer).
target_sources(single_line_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/single_line_description_tests.cpp)
if(BRIX_ARAVIS_FOUND)
  target_sources(single_line_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/single_line_genapi_tests.cpp)
  target_link_libraries(single_line_tests PRIVATE brix::aravis)
endif()
