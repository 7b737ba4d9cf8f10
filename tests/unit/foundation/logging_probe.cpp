// A small library that uses the logging service as an applet library does.
// Tests copy it into a temporary installation tree and drive it from outside.
#include <ostream>

#include "core/logging/logging.h"
#include "core/services/install_directory.h"

#if defined(_WIN32)
#define PROBE_API extern "C" __declspec(dllexport)
#else
#define PROBE_API extern "C" __attribute__((visibility("default")))
#endif

using brix::tools::logging::Logging;

PROBE_API const char* probe_installDirectory() { return brix::tools::getInstallDirectory(); }

PROBE_API int probe_hasDispatcher() { return Logging::getInstance()->hasDispatcher() ? 1 : 0; }

PROBE_API void* probe_logger(const char* name) { return Logging::getLogger(name); }

PROBE_API unsigned probe_minimumLevel(const char* name) { return Logging::getLogger(name)->minimumLevel(); }

PROBE_API int probe_isEnabled(const char* name, unsigned level) {
    return Logging::getLogger(name)->isEnabled(level) ? 1 : 0;
}

// Reports a message through a logger the way the applet code does; 1 when the
// line was composed (the level was enabled).
PROBE_API int probe_logWith(void* logger, unsigned level, const char* message) {
    int composed = 0;
    brix::tools::logging::logMessage(static_cast<brix::tools::logging::Logger*>(logger), level,
                                     [&](std::ostream& line) {
                                         line << message;
                                         composed = 1;
                                     });
    return composed;
}

PROBE_API int probe_log(const char* name, unsigned level, const char* message) {
    return probe_logWith(Logging::getLogger(name), level, message);
}
