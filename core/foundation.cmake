# Foundation services shared by every applet library and stand-in: the platform
# layer, the lock classes, precise sleep, the key-value configuration store, the
# installation directory and dynamic libraries, and logging.
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)

set(BRIX_FOUNDATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/templates/generic_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/locks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/precise_sleep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services/key_value_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services/dynamic_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services/install_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logging/logging.cpp
)
if(WIN32)
  list(APPEND BRIX_FOUNDATION_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/platform_win32.cpp)
else()
  list(APPEND BRIX_FOUNDATION_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/platform_posix.cpp)
endif()

add_library(brix_foundation STATIC ${BRIX_FOUNDATION_SOURCES})
# Hidden visibility: linked into an applet library, nothing of it is exported and
# each library keeps its own process-wide state (logging, installation directory).
brix_hidden_visibility(brix_foundation)
target_include_directories(brix_foundation PUBLIC
  ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/interfaces)
if(TARGET Boost::headers)
  target_link_libraries(brix_foundation PUBLIC Boost::headers)
else()
  target_include_directories(brix_foundation SYSTEM PUBLIC ${Boost_INCLUDE_DIRS})
endif()
target_link_libraries(brix_foundation PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
