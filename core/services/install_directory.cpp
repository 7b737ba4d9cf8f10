/*
 * Works out the installation directory from a module path or the environment, caches it for the
 * process and opens libraries below it. getInstallDirectory gathers the inputs and
 * findInstallDirectory decides on them without touching global state. The cache, its flag and the
 * lookup share one spin lock, and only a successful lookup fills the cache. openInstalledLibrary
 * uses that directory when its caller names none.
 */
#include "core/services/install_directory.h"

#include <cstring>
#include <locale>

#include <boost/algorithm/string/predicate.hpp>

#include "core/platform/platform.h"
#include "core/templates/locks.h"

namespace brix { namespace tools {

namespace platform = templates::platform;

namespace {

const char* const kWellKnownFolders[] = {"bin", "dll", "Hardware Applets", "lib", "lib64"};

// The classic locale keeps the comparison independent of the global locale, so "LIB" and "lib"
// match everywhere.
bool isWellKnownFolder(const std::string& name) {
    for (const char* known : kWellKnownFolders) {
        if (boost::algorithm::iequals(name, known, std::locale::classic())) return true;
    }
    return false;
}

// Position of the last separator before end, or npos.
std::string::size_type lastSeparatorBefore(const std::string& path, std::string::size_type end) {
    while (end > 0) {
        --end;
        if (platform::isPathSeparator(path[end])) return end;
    }
    return std::string::npos;
}

// Start of the run of separators that ends just before end.
std::string::size_type startOfSeparatorRun(const std::string& path, std::string::size_type end) {
    while (end > 0 && platform::isPathSeparator(path[end - 1])) --end;
    return end;
}

// Each round tests one folder name, from the innermost outwards. For "/opt/brix/lib/libx.so" end
// starts at 13 and the separator before it is at 9; the name between them is "lib", so the first 9
// characters, "/opt/brix", are returned. The file name itself is never tested.
std::optional<std::string> walkUp(const std::string& modulePath) {
    std::string::size_type end = lastSeparatorBefore(modulePath, modulePath.size());
    if (end == std::string::npos || end == 0) return std::nullopt;
    for (;;) {
        end = startOfSeparatorRun(modulePath, end);  // drop the file name or the folder just tested
        if (end == 0) return std::nullopt;
        const std::string::size_type separator = lastSeparatorBefore(modulePath, end);
        if (separator == std::string::npos) return std::nullopt;  // a drive or a relative start
        if (isWellKnownFolder(modulePath.substr(separator + 1, end - separator - 1)))
            return modulePath.substr(0, startOfSeparatorRun(modulePath, separator));
        // The next round starts at the separator in front of the rejected folder, so end shrinks
        // each time and the loop terminates.
        end = separator;
    }
}

// Installation-directory cache of the process.
char gDirectory[kInstallDirectoryMaxLength + 1];
// Set only after the directory has been copied completely; both are accessed under gLookupLock.
bool gComputed = false;
volatile std::int32_t gLookupLock = 0;

}  // namespace

std::optional<std::string> findInstallDirectory(const std::string& modulePath,
                                                const std::optional<std::string>& brixDir5_32,
                                                const std::optional<std::string>& brixDir5) {
    if (!modulePath.empty() && modulePath.size() <= kInstallDirectoryMaxLength) {
        if (auto found = walkUp(modulePath)) return found;
    }
    const std::optional<std::string>& variable = brixDir5_32 ? brixDir5_32 : brixDir5;
    if (!variable) return std::nullopt;
    // The cut comes before the stripping, so a separator exposed by the cut goes too. One
    // character is always kept, which preserves a plain "/".
    std::string directory = variable->substr(0, kInstallDirectoryMaxLength);
    while (directory.size() > 1 && platform::isPathSeparator(directory.back())) directory.pop_back();
    return directory;
}

const char* getInstallDirectory() {
    platform::SpinLockVariableGuard guard(&gLookupLock, nullptr);
    if (gComputed) return gDirectory;

    // The address of the cache buffer lies inside the module holding this code, so it identifies
    // that module. The reference keeps the module loaded, and with it the buffer whose address
    // callers receive.
    const std::string modulePath = platform::modulePathOfAddress(gDirectory, true);
    std::optional<std::string> brixDir5_32;
    std::optional<std::string> brixDir5;
    std::string value;
    if (platform::getEnvironment("BRIXDIR5_32", value))
        brixDir5_32 = value;
    else if (platform::getEnvironment("BRIXDIR5", value))
        brixDir5 = value;

    const std::optional<std::string> directory = findInstallDirectory(modulePath, brixDir5_32, brixDir5);
    if (!directory) return nullptr;
    // Both sources limit the directory to 1023 characters, so it fits the 1024-byte buffer with
    // its terminating zero.
    std::memcpy(gDirectory, directory->c_str(), directory->size() + 1);
    gComputed = true;
    return gDirectory;
}

std::string installedLibraryPath(const std::string& directory, const std::string& name) {
    const char separator = platform::pathSeparator();
    return directory + separator + "bin" + separator + platform::sharedLibraryFileName(name);
}

std::unique_ptr<DynamicLibrary> openInstalledLibrary(const char* name, const char* directory) {
    if (name == nullptr) return nullptr;
    if (directory == nullptr) directory = getInstallDirectory();
    if (directory == nullptr) return nullptr;
    const std::string path = installedLibraryPath(directory, name);
    if (path.size() > kInstallDirectoryMaxLength) return nullptr;
    // The first false leaves the library loaded when the object is destroyed, so resolved
    // addresses outlive it. The second postpones loading to the explicit call below.
    auto library = std::make_unique<DynamicLibrary>(path, false, false);
    library->load();
    // The object and its copy of the error are dropped here, but the platform layer still holds
    // the error for this thread.
    if (!library->isLoaded()) return nullptr;
    return library;
}

}}  // namespace brix::tools

