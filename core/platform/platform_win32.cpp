// Win32 implementation of the operating-system layer.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN 1
#endif
#include <windows.h>

#include <stdlib.h>

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "core/platform/platform.h"

namespace brix { namespace templates { namespace platform {

namespace {

// Last failed load per thread. Kept in a map rather than in thread-local
// storage: MinGW's thread-local variables live in blocks whose destructors run
// from the library's own code at thread exit, after a library that was loaded
// at run time may already be gone.
struct LoadError {
    std::uint32_t code;
    std::string text;
};

// Constructed on first use, so it does not depend on the order of static initialisation.
std::mutex& loadErrorMutex() {
    static std::mutex mutex;
    return mutex;
}

// To be used only while loadErrorMutex is held, for as long as the reference is in use.
std::map<std::uint32_t, LoadError>& loadErrors() {
    static std::map<std::uint32_t, LoadError> errors;
    return errors;
}

// The message is fetched before the lock is taken, so other threads do not wait while the system
// formats it. Code 0 erases the thread's entry, which is how a successful load clears an earlier
// failure.
void storeLoadError(std::uint32_t code) {
    std::string text = code != 0 ? errorText(code) : std::string();
    std::lock_guard<std::mutex> lock(loadErrorMutex());
    if (code == 0)
        loadErrors().erase(currentThreadId());
    else
        loadErrors()[currentThreadId()] = LoadError{code, std::move(text)};
}

// Hands out a copy, so the caller needs no lock afterwards. No entry means code 0 and an empty
// text.
LoadError loadErrorOfThisThread() {
    std::lock_guard<std::mutex> lock(loadErrorMutex());
    auto found = loadErrors().find(currentThreadId());
    return found != loadErrors().end() ? found->second : LoadError{0, std::string()};
}

// Both kinds of object live in raw storage_ bytes, so their sizes are checked when compiling.
static_assert(sizeof(CRITICAL_SECTION) <= 64, "critical section storage too small");
static_assert(sizeof(HANDLE) <= 64, "handle storage too small");

// Views the raw storage as the handle kept there. The constructors of NativeMutex and NativeEvent
// write it before any other method reads it.
HANDLE& handleIn(unsigned char* storage) { return *reinterpret_cast<HANDLE*>(storage); }

}  // namespace

// ---- dynamic libraries -------------------------------------------------------

ModuleHandle loadLibrary(const char* name) {
    if (name == nullptr) {
        storeLoadError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // No "cannot find the module" message box of the system for a missing library.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // SetErrorMode returns the old mode but replaces it entirely. The second call therefore sets
    // the old flags together with the new ones, so that flags already in force stay on during the
    // load.
    SetErrorMode(previousMode | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(name);
    // Read before the error mode is restored, since a later system call may overwrite the thread's
    // last error.
    const DWORD error = module != nullptr ? 0 : GetLastError();
    SetErrorMode(previousMode);
    // A failure without a system code is stored as 1, because 0 would clear the entry and read as
    // success.
    storeLoadError(module != nullptr ? 0u : (error != 0 ? static_cast<std::uint32_t>(error) : 1u));
    return reinterpret_cast<ModuleHandle>(module);
}

int freeLibrary(ModuleHandle handle) {
    if (handle == nullptr) return -1;
    // FreeLibrary gives back one reference and returns nonzero on success, the reverse of the 0
    // and -1 used here. The module stays loaded while other references remain.
    return FreeLibrary(reinterpret_cast<HMODULE>(handle)) ? 0 : -1;
}

void* getSymbol(ModuleHandle handle, const char* name) {
    if (handle == nullptr || name == nullptr) return nullptr;
    FARPROC address = GetProcAddress(reinterpret_cast<HMODULE>(handle), name);
    void* result = nullptr;
    static_assert(sizeof(result) == sizeof(address), "function and data pointers differ");
    // The bytes are copied because a function pointer is not portably convertible to a data
    // pointer by a cast; the assertion above makes sure that nothing is cut off.
    std::memcpy(&result, &address, sizeof result);
    return result;
}

std::uint32_t lastLoadError() { return loadErrorOfThisThread().code; }

std::string lastLoadErrorText() { return loadErrorOfThisThread().text; }

std::string modulePathOfAddress(const void* address, bool addReference) {
    HMODULE module = nullptr;
    // With this flag the second argument of GetModuleHandleExA is an address inside the module
    // rather than a name, hence the cast to LPCSTR below.
    DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    if (!addReference) flags |= GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    // Without the unchanged-refcount flag the module keeps a reference that is never released.
    if (address == nullptr || !GetModuleHandleExA(flags, static_cast<LPCSTR>(address), &module)) return std::string();
    std::vector<char> buffer(1024);
    // GetModuleFileNameA does not tell the size it needs: a cut path returns the full buffer size.
    // Only a length below the size is therefore complete; otherwise the buffer doubles from 1024
    // up to 32768 characters, after which the lookup gives up with an empty string.
    for (;;) {
        const DWORD length = GetModuleFileNameA(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::string();
        if (length < buffer.size()) return std::string(buffer.data(), length);
        if (buffer.size() >= 32768) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string sharedLibraryFileName(const std::string& baseName) { return baseName + ".dll"; }

std::string appletLibraryFileName(const std::string& baseName) { return baseName + ".dll"; }

char pathSeparator() { return '\\'; }

// Windows accepts both characters in paths, so both are recognised although pathSeparator yields
// only the backslash.
bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

// ---- environment ---------------------------------------------------------------

// The process environment of the system (which also knows variables with an
// empty value); setEnvironment keeps the C run time's copy in step.
bool getEnvironment(const char* name, std::string& value) {
    value.clear();
    if (name == nullptr || name[0] == '\0') return false;
    std::vector<char> buffer(256);
    // Repeated because another thread may lengthen the variable between the call that reports the
    // size and the one that reads it.
    for (;;) {
        // A length of 0 means either an empty value or a failure. Clearing the last error first
        // keeps an old ERROR_ENVVAR_NOT_FOUND from making an empty variable look unset.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        // On success the length leaves out the terminating zero, while for a buffer that is too
        // small it includes it. A length below the size is thus a complete value.
        if (length < buffer.size()) {
            value.assign(buffer.data(), length);
            return true;
        }
        buffer.resize(length + 1);  // too small: length is the size needed
    }
}

void setEnvironment(const char* name, const char* value) {
    if (name == nullptr || name[0] == '\0') return;
    // The order matters for an empty value: _putenv_s with "" also removes the variable from the
    // system's environment, and the call after it puts it back there as an empty one. In the
    // reverse order the variable would end up unset.
    _putenv_s(name, value != nullptr ? value : "");  // the run time's copy; "" removes it there
    SetEnvironmentVariableA(name, value);             // null removes, "" is an empty value
}

// ---- threads, time ---------------------------------------------------------------

std::uint32_t currentThreadId() { return static_cast<std::uint32_t>(GetCurrentThreadId()); }

// Counts in ticks whose length only performanceFrequency tells; differences have to be divided by
// it to give seconds.
std::int64_t performanceCounter() {
    LARGE_INTEGER counter;
    return QueryPerformanceCounter(&counter) ? static_cast<std::int64_t>(counter.QuadPart) : 0;
}

// 0 reports a failed query and is no usable divisor.
std::int64_t performanceFrequency() {
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? static_cast<std::int64_t>(frequency.QuadPart) : 0;
}

void sleepMilliseconds(std::uint32_t milliseconds) { Sleep(milliseconds); }

void yieldThread() { SwitchToThread(); }

void cpuRelax() { YieldProcessor(); }

// Wraps to 0 after about 49.7 days, so readings are to be compared by unsigned subtraction.
std::uint32_t tickCountMilliseconds() { return static_cast<std::uint32_t>(GetTickCount()); }

// ---- interlocked operations on a 32-bit word --------------------------------------

std::int32_t interlockedExchange(volatile std::int32_t* target, std::int32_t value) {
    // LONG has 32 bits on Windows, so the cast keeps the width of the word. The result is the
    // value held before the exchange.
    return static_cast<std::int32_t>(InterlockedExchange(reinterpret_cast<volatile LONG*>(target), value));
}

std::int32_t interlockedCompareExchange(volatile std::int32_t* target, std::int32_t value,
                                        std::int32_t comparand) {
    // Returns the value found in the target; it equals the comparand exactly when the exchange
    // took place.
    return static_cast<std::int32_t>(
        InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(target), value, comparand));
}

// ---- synchronisation primitives ---------------------------------------------------

NativeCriticalSection::NativeCriticalSection() {
    InitializeCriticalSection(new (storage_) CRITICAL_SECTION);
}
NativeCriticalSection::~NativeCriticalSection() {
    DeleteCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(storage_));
}
void NativeCriticalSection::enter() { EnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(storage_)); }
// Never blocks, and succeeds again for the owning thread; each success needs a matching leave.
bool NativeCriticalSection::tryEnter() {
    return TryEnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(storage_)) != FALSE;
}
void NativeCriticalSection::leave() { LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(storage_)); }

// The mutex has no name and starts without an owner. The owning thread may lock it again, and each
// lock needs its own unlock.
NativeMutex::NativeMutex() { handleIn(storage_) = CreateMutexA(nullptr, FALSE, nullptr); }
NativeMutex::~NativeMutex() {
    if (handleIn(storage_) != nullptr) CloseHandle(handleIn(storage_));
}
void NativeMutex::lock() { WaitForSingleObject(handleIn(storage_), INFINITE); }
void NativeMutex::unlock() { ReleaseMutex(handleIn(storage_)); }

NativeEvent::NativeEvent(bool initiallySet) {
    // TRUE asks for manual reset: the event stays signalled and lets every waiter through until
    // reset is called.
    handleIn(storage_) = CreateEventA(nullptr, TRUE, initiallySet ? TRUE : FALSE, nullptr);
}
NativeEvent::~NativeEvent() {
    if (handleIn(storage_) != nullptr) CloseHandle(handleIn(storage_));
}
void NativeEvent::set() { SetEvent(handleIn(storage_)); }
void NativeEvent::reset() { ResetEvent(handleIn(storage_)); }
bool NativeEvent::wait(std::int32_t timeoutMs) {
    // Any negative timeout waits without limit; 0 tests the state and returns at once.
    const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    // A timeout and a failed wait both give false.
    return WaitForSingleObject(handleIn(storage_), timeout) == WAIT_OBJECT_0;
}

// ---- files and errors -------------------------------------------------------------

std::string temporaryFolder() {
    char buffer[MAX_PATH + 2];
    const DWORD length = GetTempPathA(sizeof buffer, buffer);
    // When the buffer is too small GetTempPathA returns the size it needs, so a length at or above
    // the buffer size means there is no usable text. The current folder then takes its place.
    std::string result = (length > 0 && length < sizeof buffer) ? std::string(buffer, length) : std::string(".\\");
    if (!isPathSeparator(result.back())) result += '\\';
    return result;
}

std::string errorText(std::uint32_t code) {
    // The system allocates the message and stores its address here, which is why the address of
    // this pointer is passed below, cast to a string pointer. The text is copied before LocalFree
    // releases it.
    char* text = nullptr;
    // Language 0: the user's language with the system's fallbacks.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
        0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string result = (length > 0 && text != nullptr) ? std::string(text, length) : std::string();
    if (text != nullptr) LocalFree(text);
    // The system's texts end with a line break (and sometimes a blank).
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' '))
        result.pop_back();
    // Codes unknown to the system still give a readable text: 123456 becomes "error 123456".
    if (result.empty()) result = "error " + std::to_string(code);
    return result;
}

}}}  // namespace brix::templates::platform
