// A library loaded at run time, with the error of its last failed load.
#pragma once

#include <cstdint>
#include <string>

#include "core/platform/platform.h"

namespace brix { namespace tools {

class DynamicLibrary {
public:
    // Loads at once when loadNow is set. The library is unloaded by the
    // destructor only when unloadOnDestroy is set.
    DynamicLibrary(const std::string& path, bool unloadOnDestroy, bool loadNow);
    virtual ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library unless it is loaded already; on failure the error code
    // and text are kept.
    void load();
    // Address of an exported symbol, or null (also while not loaded).
    void* resolve(const char* name) const;
    bool isLoaded() const { return module != nullptr; }
    // 0 when the library is not loaded afterwards, -1 when the system refused
    // (the library then stays loaded).
    int unload();
    // The system's text for the stored error code.
    std::string formatError() const;

    const std::string& path() const { return libraryPath; }
    std::uint32_t lastErrorCode() const { return errorCode; }
    const std::string& lastErrorText() const { return errorText; }

private:
    templates::platform::ModuleHandle module = nullptr;
    bool unloadOnDestroy;
    std::string libraryPath;
    std::uint32_t errorCode = 0;
    std::string errorText;
};

}}  // namespace brix::tools
