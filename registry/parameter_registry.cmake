# The applet object's settings (switches, its library file, inspect.conf) and
# the SDK parameter and event registry: part of the applet core, which builds
# its registry from the tables that a design's applet class hands it
# (wrapper/register_parameters.cpp).
target_sources(brix_applet_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/applet_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_registry.cpp)
