/*
 * Interprets on/off switch texts and derives the library's folder, base name and settings path
 * from strings; only the environment is read, no file is opened.
 */
#include "registry/applet_settings.h"

#include "core/platform/platform.h"

namespace brix { namespace wrapper {

namespace platform = templates::platform;

namespace {

// Letters A to Z only: the result must not depend on any locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool isSwitchOn(const std::string& value) {
    std::string lower;
    lower.reserve(value.size());
    for (char c : value) lower.push_back(lowerAscii(c));
    return lower == "yes" || lower == "true" || lower == "on" || lower == "1";
}

bool environmentSwitchOn(const char* variable) {
    std::string value;
    // A variable that getEnvironment does not deliver counts as off, without its value being
    // examined.
    return platform::getEnvironment(variable, value) && isSwitchOn(value);
}

std::optional<LibraryFile> splitLibraryPath(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return std::nullopt;
    LibraryFile file;
    file.folder = path.substr(0, separator);
    const std::string fileName = path.substr(separator + 1);
    // The last dot counts: "/opt/a.b.so" gives folder "/opt" and base name "a.b".
    const std::size_t dot = fileName.rfind('.');
    file.baseName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    // Rejects "/x.so", whose folder is empty, and "/opt/.so", whose base name is.
    if (file.folder.empty() || file.baseName.empty()) return std::nullopt;
    return file;
}

std::string inspectConfigPath(const std::string& folder) {
    return folder + platform::pathSeparator() + kInspectConfigFileName;
}

}}  // namespace brix::wrapper
