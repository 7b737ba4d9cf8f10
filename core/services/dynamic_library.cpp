/*
 * Wraps one library handle of the platform layer and copies the layer's error after a failed load.
 * The copy is needed because the layer keeps one error per thread, which the next load on that
 * thread replaces. A successful load clears the copy, while unloading leaves it alone.
 */
#include "core/services/dynamic_library.h"

namespace brix { namespace tools {

namespace platform = templates::platform;

DynamicLibrary::DynamicLibrary(const std::string& path, bool unload, bool loadNow)
    : unloadOnDestroy(unload), libraryPath(path) {
    if (loadNow) load();
}

DynamicLibrary::~DynamicLibrary() {
    if (unloadOnDestroy && module != nullptr && platform::freeLibrary(module) == 0) module = nullptr;
}

void DynamicLibrary::load() {
    if (module != nullptr) return;
    module = platform::loadLibrary(libraryPath.c_str());
    if (module != nullptr) {
        errorCode = 0;
        errorText.clear();
    } else {
        errorCode = platform::lastLoadError();
        errorText = platform::lastLoadErrorText();
    }
}

// Before a load the handle is null, and getSymbol answers that with null.
void* DynamicLibrary::resolve(const char* name) const { return platform::getSymbol(module, name); }

int DynamicLibrary::unload() {
    if (module == nullptr) return 0;
    if (platform::freeLibrary(module) != 0) return -1;
    module = nullptr;
    return 0;
}

std::string DynamicLibrary::formatError() const { return platform::errorText(errorCode); }

}}  // namespace brix::tools
