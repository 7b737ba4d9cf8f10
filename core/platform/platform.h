// Operating-system layer. Every call into the operating system goes through
// these functions; no other file of the project includes an OS header.
// Implementations: platform_posix.cpp (Linux) and platform_win32.cpp (Windows).
#pragma once

#include <cstdint>
#include <string>

namespace brix { namespace templates { namespace platform {

// ---- dynamic libraries -------------------------------------------------------
using ModuleHandle = void*;

// Loads a library by name or path (ordinary OS search for a bare name).
// Returns null on failure; lastLoadError() then holds the OS error code.
ModuleHandle loadLibrary(const char* name);
// 0 when the library was released, -1 when the OS refused.
int freeLibrary(ModuleHandle handle);
// Address of an exported symbol, or null.
void* getSymbol(ModuleHandle handle, const char* name);
// Error code of the last failed loadLibrary on this thread (0 when none).
std::uint32_t lastLoadError();
// Text of the last failed loadLibrary on this thread, as the OS gives it.
std::string lastLoadErrorText();

// The full path of the library (or program) that contains the given address.
// Empty on failure. When addReference is true, the library gets a reference
// that is never released, so it stays loaded until the process ends.
std::string modulePathOfAddress(const void* address, bool addReference);

// Platform naming of a shared library: "varnlib5" -> "libvarnlib5.so" on Linux,
// "varnlib5.dll" on Windows.
std::string sharedLibraryFileName(const std::string& baseName);
// File name of an applet library: "KavraNN" -> "KavraNN.so" / "KavraNN.dll".
std::string appletLibraryFileName(const std::string& baseName);
// The path separator of the platform ('/' or '\\').
char pathSeparator();
bool isPathSeparator(char c);

// ---- environment ---------------------------------------------------------------
// Reads an environment variable. Returns false when it is not set; an empty
// value that is set returns true with an empty string.
bool getEnvironment(const char* name, std::string& value);
// For tests and tools: set (value != null) or remove (value == null) a variable.
void setEnvironment(const char* name, const char* value);

// ---- threads, time ---------------------------------------------------------------
std::uint32_t currentThreadId();
std::int64_t performanceCounter();
std::int64_t performanceFrequency();
void sleepMilliseconds(std::uint32_t milliseconds);
void yieldThread();
// The processor's pause hint for spin-wait loops (no yield, no sleep).
void cpuRelax();
std::uint32_t tickCountMilliseconds();

// ---- interlocked operations on a 32-bit word --------------------------------------
std::int32_t interlockedExchange(volatile std::int32_t* target, std::int32_t value);
// Stores value when *target == comparand; returns the previous value.
std::int32_t interlockedCompareExchange(volatile std::int32_t* target, std::int32_t value,
                                        std::int32_t comparand);

// ---- synchronisation primitives ---------------------------------------------------
// Non-copyable wrappers around OS objects.
class NativeCriticalSection {
public:
    NativeCriticalSection();
    ~NativeCriticalSection();
    NativeCriticalSection(const NativeCriticalSection&) = delete;
    NativeCriticalSection& operator=(const NativeCriticalSection&) = delete;
    void enter();
    bool tryEnter();
    void leave();
private:
    alignas(16) unsigned char storage_[64];
};

class NativeMutex {  // recursive, unnamed
public:
    NativeMutex();
    ~NativeMutex();
    NativeMutex(const NativeMutex&) = delete;
    NativeMutex& operator=(const NativeMutex&) = delete;
    void lock();
    void unlock();
private:
    alignas(16) unsigned char storage_[64];
};

class NativeEvent {  // manual-reset event
public:
    explicit NativeEvent(bool initiallySet = false);
    ~NativeEvent();
    NativeEvent(const NativeEvent&) = delete;
    NativeEvent& operator=(const NativeEvent&) = delete;
    void set();
    void reset();
    // Waits until the event is set; false on timeout. timeoutMs < 0 waits forever.
    bool wait(std::int32_t timeoutMs);
private:
    alignas(16) unsigned char storage_[128];
};

// ---- files and errors -------------------------------------------------------------
// The temporary folder of the user, with a trailing separator.
std::string temporaryFolder();
// The system's text for an OS error code.
std::string errorText(std::uint32_t code);

}}}  // namespace brix::templates::platform
