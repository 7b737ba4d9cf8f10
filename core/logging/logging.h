// Named loggers. Lines go to the optional logging dispatcher library Orvelle,
// found in the bin folder of the installation directory; the dispatcher gives
// each logger its minimum level. Without it every logger is one shared default
// logger with minimum level 7, so the levels in use (4 to 6) write nothing.
//
// Reporting code keeps the Logger* it got from Logging::getLogger, tests the
// level with isEnabled and only then builds its line (see logMessage below).
#pragma once

#include <cstdint>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

#include "core/platform/platform.h"
#include "core/templates/guarded_singleton.h"
#include "orvelle.h"

namespace brix { namespace tools { namespace logging {

struct LoggerState;
struct LoggingState;

// Minimum level of the default logger and of a logger before the dispatcher
// sets its own.
constexpr std::uint32_t kDefaultMinimumLevel = 7;

class Logger {
public:
    // A new logger with the dispatcher's handle and a minimum level.
    static Logger* create(std::uint32_t dispatcherHandle, std::uint32_t minimumLevel);
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // True when a line of this level would be passed on: the level is at least
    // the minimum level (unsigned comparison) and the calling thread is not muted.
    bool isEnabled(std::uint32_t level) const;
    // Hands the line to the dispatcher (dropped without one). Does not test the level.
    void log(std::uint32_t level, const char* text, std::int32_t reserved1, std::int32_t reserved2) const;
    void setLevel(std::uint32_t level);
    // Switches the logger off (false) or on (true) for the calling thread.
    // Returns true when the thread was switched on before the call.
    bool setThreadEnabled(bool enabled);

    std::uint32_t minimumLevel() const;
    std::uint32_t dispatcherHandle() const;

private:
    Logger();
    std::unique_ptr<LoggerState> state;
};

// The process-wide logging service, shared by every applet object of the library.
class Logging : public templates::patterns::GuardedSingleton<Logging> {
public:
    ~Logging() override;

    // The logger for a name; never null, owned by the service, valid until the
    // process ends. Without dispatcher: the shared default logger.
    static Logger* getLogger(const char* name);
    // Passes one line to the dispatcher, when one is attached.
    static void dispatchLog(std::uint32_t handle, std::uint32_t level, const char* text, std::int32_t reserved1,
                            std::int32_t reserved2);

    // Callbacks handed to the dispatcher.
    static void ORVELLE_CALL dispatcherDetached();
    static void ORVELLE_CALL dispatcherSetLevel(std::uint32_t handle, std::uint32_t level);

    // True while a dispatcher is attached.
    bool hasDispatcher() const;

protected:
    // Loads Orvelle from the installation directory and attaches to it.
    void afterCreate() override;

private:
    friend class templates::patterns::GuardedSingleton<Logging>;
    Logging();
    std::unique_ptr<LoggingState> state;
};

// "thread-id=" + the calling thread's identifier + "|": the start of every line.
std::string linePrefix();

// Logs one line "thread-id=<id>|<message>" when the level is enabled; the
// message is composed only then, by compose(std::ostream&).
template <class Compose>
void logMessage(Logger* logger, std::uint32_t level, Compose&& compose) {
    if (logger == nullptr || !logger->isEnabled(level)) return;
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << linePrefix();
    compose(static_cast<std::ostream&>(line));
    logger->log(level, line.str().c_str(), 0, 0);
}

}}}  // namespace brix::tools::logging
