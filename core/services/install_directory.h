// The installation directory of the frame-grabber software, and libraries
// opened from its bin folder.
//
// The directory is found from where the library holding this code lies: the
// walk goes up from the library's folder to the nearest folder named "bin",
// "dll", "Hardware Applets", "lib" or "lib64" (in any case) and takes its
// parent. When the walk finds nothing, BRIXDIR5_32 (read first, wins even when
// empty) or BRIXDIR5 gives it, cut to 1023 characters and without trailing
// separators.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/services/dynamic_library.h"

namespace brix { namespace tools {

// Longest installation directory, in characters.
constexpr std::size_t kInstallDirectoryMaxLength = 1023;

// The lookup as a pure function: the module path of the library and the values
// of BRIXDIR5_32 and BRIXDIR5 (nullopt: not set). nullopt when there is no
// directory. A module path longer than kInstallDirectoryMaxLength is not walked.
std::optional<std::string> findInstallDirectory(const std::string& modulePath,
                                                const std::optional<std::string>& brixDir5_32,
                                                const std::optional<std::string>& brixDir5);

// The installation directory of this process, or null when there is none.
// Computed once, then kept until the process ends; a lookup that finds nothing
// is repeated by the next call. Looking it up takes a reference to the library
// holding this code that is never released.
const char* getInstallDirectory();

// Opens <directory>/bin/<platform library file of name>; a null directory means
// the installation directory. Null when there is no directory, the path would
// exceed kInstallDirectoryMaxLength characters, or the library cannot be loaded.
// The record never unloads its library.
std::unique_ptr<DynamicLibrary> openInstalledLibrary(const char* name, const char* directory);

// Path of that library file (no length check).
std::string installedLibraryPath(const std::string& directory, const std::string& name);

}}  // namespace brix::tools
