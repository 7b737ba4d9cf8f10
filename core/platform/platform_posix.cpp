// POSIX implementation of the operating-system layer (Linux).
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1
#endif

#include "core/platform/platform.h"

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <link.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <new>

namespace brix { namespace templates { namespace platform {

namespace {

// Last failed load per thread. Kept in a map rather than in thread-local
// storage: dynamic TLS in libraries that are loaded at run time trips up the
// leak checker of the sanitizer builds.
struct LoadError {
    std::uint32_t code;
    std::string text;
};

// The mutex is a function-local static, so it is constructed on first use and works even when a
// load happens during static initialisation.
std::mutex& loadErrorMutex() {
    static std::mutex mutex;  // destroyed when the library that holds it is unloaded
    return mutex;
}

// The map is shared by all threads, so callers hold loadErrorMutex for as long as they use the
// returned reference.
std::map<std::uint32_t, LoadError>& loadErrors() {
    static std::map<std::uint32_t, LoadError> errors;
    return errors;
}

// Code 0 means success and erases the thread's entry, so the map holds only threads whose latest
// recorded load failed. A null text is stored as an empty string.
void storeLoadError(std::uint32_t code, const char* text) {
    std::lock_guard<std::mutex> lock(loadErrorMutex());
    if (code == 0)
        loadErrors().erase(currentThreadId());
    else
        loadErrors()[currentThreadId()] = LoadError{code, text != nullptr ? text : ""};
}

// Returns a copy made under the lock, because another thread may change the map as soon as the
// lock is gone. A thread without an entry reads as code 0 with no text.
LoadError loadErrorOfThisThread() {
    std::lock_guard<std::mutex> lock(loadErrorMutex());
    auto found = loadErrors().find(currentThreadId());
    return found != loadErrors().end() ? found->second : LoadError{0, std::string()};
}

// This clock does not jump when the wall clock is set. The performance counter, the tick count and
// the deadline in NativeEvent::wait all rest on it.
std::int64_t monotonicNanoseconds() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The seconds are widened before the multiplication so that the product is computed in 64
    // bits: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Text of an errno value through either flavour of strerror_r.
[[maybe_unused]] const char* strerrorResult(const char* result, const char*) { return result; }
// Overload resolution picks this one when strerror_r returns int: zero means the text was written
// to the buffer. The pointer overload serves the GNU form, whose result need not point into the
// buffer at all.
[[maybe_unused]] const char* strerrorResult(int rc, const char* buffer) { return rc == 0 ? buffer : ""; }

}  // namespace

// ---- dynamic libraries -------------------------------------------------------

ModuleHandle loadLibrary(const char* name) {
    if (name == nullptr) {
        storeLoadError(EINVAL, "no library name");
        return nullptr;
    }
    // dlopen reports through dlerror and need not set errno, so a value left by an earlier call
    // must not pass for the reason of this failure.
    errno = 0;
    // RTLD_NOW binds every undefined function here, so a missing one fails the load instead of a
    // later call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
    // afterwards.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Saved first, since the calls that follow may change errno.
        const int err = errno;
        // Code 1 stands in when errno stayed 0, because 0 would be recorded as success. dlerror is
        // called just once, as reading the message also clears it.
        storeLoadError(err != 0 ? static_cast<std::uint32_t>(err) : 1u, dlerror());
        return nullptr;
    }
    storeLoadError(0, nullptr);
    return handle;
}

int freeLibrary(ModuleHandle handle) {
    if (handle == nullptr) return -1;
    // dlclose gives back one reference. The library stays mapped while other references remain, so
    // 0 does not prove that it is gone.
    return dlclose(handle) == 0 ? 0 : -1;
}

void* getSymbol(ModuleHandle handle, const char* name) {
    // dlsym with a null handle would search the global scope; a null module has no symbols.
    if (handle == nullptr || name == nullptr) return nullptr;
    return dlsym(handle, name);
}

std::uint32_t lastLoadError() { return loadErrorOfThisThread().code; }

std::string lastLoadErrorText() { return loadErrorOfThisThread().text; }

// Finds the loaded object whose mapping contains the address and returns its file path, or an
// empty string when no object contains it.
std::string modulePathOfAddress(const void* address, bool addReference) {
    Dl_info info;
    struct link_map* map = nullptr;
    if (address == nullptr ||
        dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) {
        return std::string();
    }
    // The loader's link map gives the main program an empty name, which tells it apart from a
    // shared library.
    const bool mainProgram = map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0';
    if (mainProgram) {
        // The program itself: its loader name may be relative, /proc knows the real one.
        char buffer[PATH_MAX + 1];
        // readlink writes no terminating zero, so the string is built from the returned length.
        const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        // Without a readable /proc the loader's own name is the best answer left, even if it is
        // relative.
        return info.dli_fname != nullptr ? std::string(info.dli_fname) : std::string();
    }
    const char* loadedName = map->l_name;
    if (addReference) {
        // Take a reference that is never released: the library stays until the process ends.
        (void)dlopen(loadedName, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    if (loadedName[0] == '/') return std::string(loadedName);
    // A relative loader name is resolved against the current directory, so the result depends on
    // that directory at the time of the call. realpath allocates the result, which is freed below
    // once it is copied; if it fails, the relative name is returned unchanged.
    char* absolute = realpath(loadedName, nullptr);
    if (absolute == nullptr) return std::string(loadedName);
    std::string result(absolute);
    free(absolute);
    return result;
}

std::string sharedLibraryFileName(const std::string& baseName) { return "lib" + baseName + ".so"; }

std::string appletLibraryFileName(const std::string& baseName) { return baseName + ".so"; }

char pathSeparator() { return '/'; }

bool isPathSeparator(char c) { return c == '/'; }

// ---- environment ---------------------------------------------------------------

bool getEnvironment(const char* name, std::string& value) {
    // A variable that is set but empty returns true with an empty value; only an unset variable or
    // a null name returns false.
    const char* text = name != nullptr ? getenv(name) : nullptr;
    if (text == nullptr) {
        value.clear();
        return false;
    }
    value = text;
    return true;
}

// A null value removes the variable, while an empty string sets it to an empty value. An existing
// value is overwritten.
void setEnvironment(const char* name, const char* value) {
    if (name == nullptr) return;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// ---- threads, time ---------------------------------------------------------------

std::uint32_t currentThreadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

std::int64_t performanceCounter() { return monotonicNanoseconds(); }

// The counter runs in nanoseconds, so a counter difference divided by this frequency gives
// seconds.
std::int64_t performanceFrequency() { return 1000000000LL; }

void sleepMilliseconds(std::uint32_t milliseconds) {
    // The time is split because tv_nsec must stay below one second: 1500 ms become 1 s and
    // 500000000 ns.
    struct timespec request;
    request.tv_sec = static_cast<time_t>(milliseconds / 1000u);
    request.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
    // When a signal interrupts the sleep, nanosleep stores the unslept time here and the loop
    // sleeps for just that rest, so signals do not shorten the wait.
    struct timespec remaining;
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

void yieldThread() { sched_yield(); }

// A hint to the processor for spin loops. It does not give up the time slice as yieldThread does,
// and on other architectures it compiles to nothing.
void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

// The value wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction of two readings still
// gives the right distance across one wrap.
std::uint32_t tickCountMilliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(monotonicNanoseconds()) / 1000000u);
}

// ---- interlocked operations on a 32-bit word --------------------------------------

std::int32_t interlockedExchange(volatile std::int32_t* target, std::int32_t value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

std::int32_t interlockedCompareExchange(volatile std::int32_t* target, std::int32_t value,
                                        std::int32_t comparand) {
    std::int32_t expected = comparand;
    // On failure the builtin stores the value it found in expected; on success expected still
    // equals the comparand, which was the old value. With 5 in the target, comparand 5 and value 9
    // return 5 and store 9, while comparand 4 returns 5 and stores nothing. The false asks for the
    // strong form, which cannot fail spuriously, so a result equal to the comparand proves the
    // exchange.
    __atomic_compare_exchange_n(target, &expected, value, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return expected;  // the value found, whether or not it was exchanged
}

// ---- synchronisation primitives ---------------------------------------------------

namespace {

// The primitives are built by placement new in raw storage_ bytes, so a type that outgrows the
// limit has to stop the build.
static_assert(sizeof(pthread_mutex_t) <= 64, "mutex storage too small");

// An event that stays set until it is reset. The flag is the real state and is read and written
// under the mutex once construction is done; the condition only wakes threads to look at it again.
struct EventState {
    pthread_mutex_t mutex;
    pthread_cond_t condition;
    bool set;
};
static_assert(sizeof(EventState) <= 128, "event storage too small");

// The owner may lock again, and must unlock as often as it locked before another thread can enter.
// The attributes are needed only during initialisation and can be destroyed at once.
void initRecursiveMutex(pthread_mutex_t* mutex) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

}  // namespace

// A critical section admits its owner again, like the Windows object.
NativeCriticalSection::NativeCriticalSection() {
    initRecursiveMutex(new (storage_) pthread_mutex_t);
}
NativeCriticalSection::~NativeCriticalSection() {
    pthread_mutex_destroy(reinterpret_cast<pthread_mutex_t*>(storage_));
}
void NativeCriticalSection::enter() { pthread_mutex_lock(reinterpret_cast<pthread_mutex_t*>(storage_)); }
// Does not block. It also succeeds for the thread that already owns the section, and that entry
// needs its own leave.
bool NativeCriticalSection::tryEnter() {
    return pthread_mutex_trylock(reinterpret_cast<pthread_mutex_t*>(storage_)) == 0;
}
void NativeCriticalSection::leave() { pthread_mutex_unlock(reinterpret_cast<pthread_mutex_t*>(storage_)); }

NativeMutex::NativeMutex() { initRecursiveMutex(new (storage_) pthread_mutex_t); }
NativeMutex::~NativeMutex() { pthread_mutex_destroy(reinterpret_cast<pthread_mutex_t*>(storage_)); }
void NativeMutex::lock() { pthread_mutex_lock(reinterpret_cast<pthread_mutex_t*>(storage_)); }
void NativeMutex::unlock() { pthread_mutex_unlock(reinterpret_cast<pthread_mutex_t*>(storage_)); }

NativeEvent::NativeEvent(bool initiallySet) {
    EventState* state = new (storage_) EventState;
    pthread_mutex_init(&state->mutex, nullptr);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // wait computes its deadline from the monotonic clock, so the condition must measure by the
    // same one. Against the default real-time clock the deadline would mean a different moment.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&state->condition, &attributes);
    pthread_condattr_destroy(&attributes);
    state->set = initiallySet;
}
NativeEvent::~NativeEvent() {
    EventState* state = reinterpret_cast<EventState*>(storage_);
    pthread_cond_destroy(&state->condition);
    pthread_mutex_destroy(&state->mutex);
}
// The flag changes under the mutex, so a waiter cannot miss it between testing the flag and going
// to sleep. All waiters are woken because the event stays set and lets each of them through.
void NativeEvent::set() {
    EventState* state = reinterpret_cast<EventState*>(storage_);
    pthread_mutex_lock(&state->mutex);
    state->set = true;
    pthread_cond_broadcast(&state->condition);
    pthread_mutex_unlock(&state->mutex);
}
void NativeEvent::reset() {
    EventState* state = reinterpret_cast<EventState*>(storage_);
    pthread_mutex_lock(&state->mutex);
    state->set = false;
    pthread_mutex_unlock(&state->mutex);
}
// A negative timeout waits without limit, and 0 reports the present state without a real wait.
// Waiting leaves the event set.
bool NativeEvent::wait(std::int32_t timeoutMs) {
    EventState* state = reinterpret_cast<EventState*>(storage_);
    pthread_mutex_lock(&state->mutex);
    if (timeoutMs < 0) {
        while (!state->set) pthread_cond_wait(&state->condition, &state->mutex);
    } else {
        const std::int64_t deadline = monotonicNanoseconds() + static_cast<std::int64_t>(timeoutMs) * 1000000LL;
        struct timespec until;
        until.tv_sec = static_cast<time_t>(deadline / 1000000000LL);
        until.tv_nsec = static_cast<long>(deadline % 1000000000LL);
        // The deadline is absolute, so a spurious wakeup goes back to sleep for the time that is
        // left rather than for the whole timeout again.
        while (!state->set) {
            if (pthread_cond_timedwait(&state->condition, &state->mutex, &until) == ETIMEDOUT) break;
        }
    }
    // The flag decides, not the reason the loop ended: an event set just as the time ran out still
    // counts as signalled.
    const bool signalled = state->set;
    pthread_mutex_unlock(&state->mutex);
    return signalled;
}

// ---- files and errors -------------------------------------------------------------

std::string temporaryFolder() {
    const char* folder = getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the result has at least one character and back() is
    // valid below. The folder is not checked for existence.
    std::string result = (folder != nullptr && folder[0] != '\0') ? folder : "/tmp";
    if (result.back() != '/') result += '/';
    return result;
}

std::string errorText(std::uint32_t code) {
    char buffer[512];
    buffer[0] = '\0';
    const char* text = strerrorResult(strerror_r(static_cast<int>(code), buffer, sizeof buffer), buffer);
    return text != nullptr ? std::string(text) : std::string();
}

}}}  // namespace brix::templates::platform
