/*
 * Routes log lines from named loggers to a dispatcher library loaded at run time. Attaching yields
 * two functions: getLogger uses the first to turn a name into a handle and a level, and
 * Logger::log sends that handle back through the second by way of dispatchLog. The atomic
 * descriptor switches both paths: while it is null, names resolve to the shared default logger and
 * lines are dropped.
 */
#include "core/logging/logging.h"

#include <atomic>
#include <map>
#include <set>

#include "core/services/install_directory.h"
#include "core/templates/locks.h"

namespace brix { namespace tools { namespace logging {

namespace platform = templates::platform;
using platform::ReadWriteLockGuard;
using platform::RecursiveMutexGuard;

struct LoggerState {
    std::uint32_t dispatcherHandle = 0;
    mutable platform::RecursiveMutex lock;  // guards mutedThreads
    std::set<std::uint32_t> mutedThreads;
    // Atomic, so isEnabled can reject a line by level without taking the lock.
    std::atomic<std::uint32_t> minimumLevel{kDefaultMinimumLevel};
};

struct LoggingState {
    // Built together with the state, so getLogger has a logger to return even when no dispatcher
    // gets attached.
    std::unique_ptr<Logger> defaultLogger{Logger::create(0, kDefaultMinimumLevel)};
    // Filled by the dispatcher's attach().
    OrvelleGetLoggerFunction dispatcherGetLogger = nullptr;
    OrvelleLogFunction dispatcherLog = nullptr;
    // Null while no dispatcher is attached (never bound, missing, or withdrawn).
    std::atomic<const LoggingDispatcherDescriptor*> descriptor{nullptr};
    std::map<std::uint32_t, std::unique_ptr<Logger>> loggers;  // by dispatcher handle
    std::unique_ptr<DynamicLibrary> dispatcherLibrary;          // never unloads
    platform::ReadWriteLock mapLock;                            // guards loggers
};

// ---- Logger ----

Logger::Logger() : state(new LoggerState) {}

Logger::~Logger() {}

// The caller owns the result; both uses in this file hand it to a unique_ptr.
Logger* Logger::create(std::uint32_t dispatcherHandle, std::uint32_t minimumLevel) {
    Logger* logger = new Logger;
    logger->state->dispatcherHandle = dispatcherHandle;
    logger->state->minimumLevel = minimumLevel;
    return logger;
}

bool Logger::isEnabled(std::uint32_t level) const {
    // Tested first because it is cheap: with minimum level 7, a line of level 6 returns here
    // before any locking.
    if (level < state->minimumLevel.load(std::memory_order_relaxed)) return false;
    RecursiveMutexGuard guard(&state->lock);
    return state->mutedThreads.count(platform::currentThreadId()) == 0;
}

void Logger::log(std::uint32_t level, const char* text, std::int32_t reserved1, std::int32_t reserved2) const {
    Logging::dispatchLog(state->dispatcherHandle, level, text, reserved1, reserved2);
}

void Logger::setLevel(std::uint32_t level) { state->minimumLevel.store(level, std::memory_order_relaxed); }

bool Logger::setThreadEnabled(bool enabled) {
    RecursiveMutexGuard guard(&state->lock);
    const std::uint32_t thread = platform::currentThreadId();
    // Read before the set changes, so a caller can restore the earlier state by passing the
    // returned value back in.
    const bool wasEnabled = state->mutedThreads.count(thread) == 0;
    if (enabled)
        state->mutedThreads.erase(thread);
    else
        state->mutedThreads.insert(thread);
    return wasEnabled;
}

std::uint32_t Logger::minimumLevel() const { return state->minimumLevel.load(std::memory_order_relaxed); }

std::uint32_t Logger::dispatcherHandle() const { return state->dispatcherHandle; }

// ---- Logging ----

Logging::Logging() : state(new LoggingState) {}

Logging::~Logging() {
    {
        // The inner block releases the map lock before the dispatcher's detach runs.
        ReadWriteLockGuard guard(&state->mapLock, ReadWriteLockGuard::Write);
        state->loggers.clear();
    }
    // The exchange reads and clears in one step; after a withdrawal through dispatcherDetached it
    // yields null and detach is not called.
    if (const LoggingDispatcherDescriptor* descriptor = state->descriptor.exchange(nullptr)) {
        if (descriptor->detach != nullptr) descriptor->detach(this);
    }
    state->dispatcherLibrary.reset();  // the record goes, the library stays loaded
}

// Each early return leaves the descriptor null, so logging carries on with the default logger.
void Logging::afterCreate() {
    std::unique_ptr<DynamicLibrary> library = openInstalledLibrary("Orvelle", nullptr);
    if (!library) return;
    const auto* descriptor =
        static_cast<const LoggingDispatcherDescriptor*>(library->resolve(ORVELLE_DESCRIPTOR_SYMBOL));
    if (descriptor == nullptr || descriptor->attach == nullptr) return;  // record goes, library stays
    state->dispatcherLibrary = std::move(library);
    state->descriptor = descriptor;
    descriptor->attach(this, &Logging::dispatcherDetached, &Logging::dispatcherSetLevel,
                       &state->dispatcherGetLogger, &state->dispatcherLog);
    // A dispatcher that did not hand over both functions cannot be used.
    if (state->dispatcherGetLogger == nullptr || state->dispatcherLog == nullptr) state->descriptor = nullptr;
}

bool Logging::hasDispatcher() const { return state->descriptor.load() != nullptr; }

Logger* Logging::getLogger(const char* name) {
    LoggingState& s = *getInstance()->state;
    const OrvelleGetLoggerFunction getDispatcherLogger = s.dispatcherGetLogger;
    if (s.descriptor.load() == nullptr || getDispatcherLogger == nullptr) return s.defaultLogger.get();

    std::uint32_t handle = 0;
    std::uint32_t level = 0;
    // Called before the map lock is taken, so the dispatcher's code does not run under it.
    getDispatcherLogger(name != nullptr ? name : "", &handle, &level);

    ReadWriteLockGuard guard(&s.mapLock, ReadWriteLockGuard::Write);
    // A new handle gets an empty entry, filled on the next line. Names with the same handle share
    // one Logger: if handle 5 first arrives with level 4 and later with level 6, the existing
    // logger keeps 4.
    std::unique_ptr<Logger>& logger = s.loggers[handle];
    if (!logger) logger.reset(Logger::create(handle, level));
    return logger.get();
}

void Logging::dispatchLog(std::uint32_t handle, std::uint32_t level, const char* text, std::int32_t reserved1,
                          std::int32_t reserved2) {
    LoggingState& s = *getInstance()->state;
    const OrvelleLogFunction dispatcherLog = s.dispatcherLog;
    if (s.descriptor.load() == nullptr || dispatcherLog == nullptr) return;
    dispatcherLog(handle, level, text != nullptr ? text : "", reserved1, reserved2);
}

// Clears only the switch. Loggers already handed out remain usable, but dispatchLog drops their
// lines from then on.
void ORVELLE_CALL Logging::dispatcherDetached() { getInstance()->state->descriptor = nullptr; }

void ORVELLE_CALL Logging::dispatcherSetLevel(std::uint32_t handle, std::uint32_t level) {
    LoggingState& s = *getInstance()->state;
    // A read lock is enough: the map itself does not change, and the level is atomic.
    ReadWriteLockGuard guard(&s.mapLock, ReadWriteLockGuard::Read);
    auto entry = s.loggers.find(handle);
    // A handle without a logger is ignored. The default logger is not in the map, so handle 0 does
    // not reach it.
    if (entry != s.loggers.end()) entry->second->setLevel(level);
}

std::string linePrefix() { return "thread-id=" + std::to_string(platform::currentThreadId()) + "|"; }

}}}  // namespace brix::tools::logging
