/*
 * Builds applet library paths from the build folder and drives one loaded applet through function
 * pointers. The constructor loads the library and fills the pointers, start stores the object from
 * Std_entry in the record, and the destructor frees that object before unloading.
 */
#include "applet_host.h"

namespace brix { namespace test {

namespace platform = templates::platform;

std::string buildDirectory() {
    std::string dir;
    // Unset and empty both give an empty string, which leaves the paths built on it relative; it
    // also makes dir.back() valid below.
    if (!platform::getEnvironment("BRIX_BUILD_DIR", dir) || dir.empty()) return std::string();
    if (!platform::isPathSeparator(dir.back())) dir += platform::pathSeparator();
    return dir;
}

std::string appletLibraryPath(const std::string& deliverable) {
    return buildDirectory() + "lib" + platform::pathSeparator() + platform::appletLibraryFileName(deliverable);
}

std::filesystem::path appletLibraryFolder(const AppletHost& host) {
    return std::filesystem::path(
               templates::platform::modulePathOfAddress(reinterpret_cast<const void*>(host.Info), false))
        .parent_path();
}

AppletHost::AppletHost(const std::string& libraryPath) {
    module_ = platform::loadLibrary(libraryPath.c_str());
    if (module_ == nullptr) {
        loadError_ = platform::lastLoadErrorText();
        return;
    }
// An export that is not found leaves its pointer null, which missingExports later reports.
#define BRIX_APPLET_HOST_RESOLVE(name, result, params) \
    name = reinterpret_cast<AppletFn_##name>(platform::getSymbol(module_, #name));
    APPLET_EXPORT_LIST(BRIX_APPLET_HOST_RESOLVE)
#undef BRIX_APPLET_HOST_RESOLVE
}

AppletHost::~AppletHost() {
    // Fg_FreeGrabber is code inside the library, so it has to run before the unload.
    if (started()) freeGrabber();
    if (module_ != nullptr) platform::freeLibrary(module_);
}

std::vector<std::string> AppletHost::missingExports() const {
    std::vector<std::string> missing;
#define BRIX_APPLET_HOST_MISSING(name, result, params) \
    if (name == nullptr) missing.push_back(#name);
    APPLET_EXPORT_LIST(BRIX_APPLET_HOST_MISSING)
#undef BRIX_APPLET_HOST_MISSING
    return missing;
}

bool AppletHost::start(std::uint32_t boardHandle, int flags, int* error) {
    // Also covers a failed load, where the pointers keep their null defaults; error is then left
    // untouched.
    if (Std_entry == nullptr) return false;
    record_.appletObject = Std_entry(boardHandle, error, flags);
    return record_.appletObject != nullptr;
}

int AppletHost::freeGrabber() {
    if (Fg_FreeGrabber == nullptr) return -12;
    return Fg_FreeGrabber(&record_);
}

}}  // namespace brix::test
