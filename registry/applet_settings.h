// Settings the applet object takes from its surroundings when it is built:
// the on/off switches (environment variables and inspect.conf values) and the
// location of the applet library's own file, beside which inspect.conf lies.
#pragma once

#include <optional>
#include <string>

namespace brix { namespace wrapper {

// A switch value is on when, with its letters lower-cased, it is exactly
// "yes", "true", "on" or "1". Nothing is trimmed: " yes", "yes ", "01" and the
// empty text are off.
bool isSwitchOn(const std::string& value);

// Whether the environment variable is set to a value that isSwitchOn accepts.
bool environmentSwitchOn(const char* variable);

// The applet library's file split into its folder and its base name (file
// name without the text from its last '.').
struct LibraryFile {
    std::string folder;    // everything before the last '\' or '/'
    std::string baseName;  // "KavraNN" for .../KavraNN.so
};

// Splits a full library path. Nothing when the path has no separator, or when
// the folder or the base name would be empty (a file named ".so", say).
std::optional<LibraryFile> splitLibraryPath(const std::string& path);

// The inspect.conf beside the library: folder + platform separator + "inspect.conf".
std::string inspectConfigPath(const std::string& folder);

// Name of the settings file beside the applet library.
constexpr const char* kInspectConfigFileName = "inspect.conf";
// Environment switches.
constexpr const char* kDirectRegisterAccessVariable = "BRIX_ENABLE_DRA";
constexpr const char* kDirectQxAccessVariable = "BRIX_ENABLE_DQXA";

}}  // namespace brix::wrapper
