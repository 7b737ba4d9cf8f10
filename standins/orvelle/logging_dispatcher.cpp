// Stand-in logging dispatcher: records every line it receives and, when
// ORVELLE_LOG_FILE is set, appends it to that file.
#define ORVELLE_BUILD 1
#include "orvelle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string logger;
    uint32_t level;
    std::string text;
};

// The mutex guards the other fields. The service pointer and its two callbacks are set and cleared
// together, while lines, handles and preset levels outlive a detach, so a service that attaches
// again finds the same handles.
struct Dispatcher {
    std::mutex mutex;
    std::vector<Line> lines;
    std::map<std::string, uint32_t> handles;          // logger name -> handle
    std::map<uint32_t, std::string> names;            // handle -> logger name
    std::map<std::string, uint32_t> presetLevels;     // levels named before the logger exists
    void* service = nullptr;
    OrvelleDetachedCallback detached = nullptr;
    OrvelleSetLevelCallback setLevel = nullptr;
};

Dispatcher& dispatcher() {
    static Dispatcher* instance = new Dispatcher;  // lives as long as the process
    return *instance;
}

// Cuts the text to fit and ends it with a zero byte: with size 4, "hello" becomes "hel". Refusing
// size 0 first also keeps size - 1 from wrapping round.
void copyText(const std::string& source, char* target, size_t size) {
    if (target == nullptr || size == 0) return;
    const size_t n = source.size() < size - 1 ? source.size() : size - 1;
    std::memcpy(target, source.data(), n);
    target[n] = '\0';
}

// Reads the variable and opens and closes the file for each line, so a changed path counts from
// the next line on. If the file can't be opened, the line is still kept in memory by logLine.
void appendToFile(const std::string& logger, uint32_t level, const char* text) {
    const char* path = std::getenv("ORVELLE_LOG_FILE");
    if (path == nullptr || path[0] == '\0') return;
    if (std::FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\t%u\t%s\n", logger.c_str(), static_cast<unsigned>(level), text);
        std::fclose(file);
    }
}

int ORVELLE_CALL getLogger(const char* name, uint32_t* handle, uint32_t* minimumLevel) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    const std::string key = name != nullptr ? name : "";
    auto found = d.handles.find(key);
    uint32_t h;
    if (found == d.handles.end()) {
        // Handles count up from 1 and entries are never removed, so size + 1 is unused: the third
        // new name gets 3. Removing entries would let two loggers share a handle.
        h = static_cast<uint32_t>(d.handles.size() + 1);
        d.handles[key] = h;
        d.names[h] = key;
    } else {
        h = found->second;
    }
    // A level set before the logger existed reaches the service here; without one the minimum is
    // 0.
    auto preset = d.presetLevels.find(key);
    if (handle != nullptr) *handle = h;
    if (minimumLevel != nullptr) *minimumLevel = preset != d.presetLevels.end() ? preset->second : 0u;
    return 0;
}

int ORVELLE_CALL logLine(uint32_t handle, uint32_t level, const char* text, int32_t, int32_t) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto name = d.names.find(handle);
    Line line{name != d.names.end() ? name->second : std::string(), level, text != nullptr ? text : ""};
    // Must come before the push_back, which moves the strings out of line. Writing under the lock
    // keeps the file in the same order as the stored lines.
    appendToFile(line.logger, level, line.text.c_str());
    d.lines.push_back(std::move(line));
    return 0;
}

int ORVELLE_CALL attach(void* service, OrvelleDetachedCallback detached, OrvelleSetLevelCallback setLevel,
                        OrvelleGetLoggerFunction* getLoggerSlot, OrvelleLogFunction* logSlot) {
    Dispatcher& d = dispatcher();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.service = service;
        d.detached = detached;
        d.setLevel = setLevel;
    }
    if (getLoggerSlot != nullptr) *getLoggerSlot = &getLogger;
    if (logSlot != nullptr) *logSlot = &logLine;
    return 0;
}

int ORVELLE_CALL detach(void* service) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Only the service attached now clears the slots, so a late detach from one already replaced
    // leaves its successor connected.
    if (d.service == service) {
        d.service = nullptr;
        d.detached = nullptr;
        d.setLevel = nullptr;
    }
    return 0;
}

}  // namespace

extern "C" {

const LoggingDispatcherDescriptor logging_dispatcher_descriptor = {&attach, &detach};

ORVELLE_API int orvelle_lineCount(void) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    return static_cast<int>(d.lines.size());
}

// Returns the full text length even when the copy was cut, so a result of textSize or more tells
// the caller that the buffer was too small; -1 means no such index.
ORVELLE_API int orvelle_line(int index, char* loggerName, size_t loggerNameSize, uint32_t* level, char* text,
                             size_t textSize) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (index < 0 || static_cast<size_t>(index) >= d.lines.size()) return -1;
    const Line& line = d.lines[static_cast<size_t>(index)];
    copyText(line.logger, loggerName, loggerNameSize);
    copyText(line.text, text, textSize);
    if (level != nullptr) *level = line.level;
    return static_cast<int>(line.text.size());
}

ORVELLE_API void orvelle_clear(void) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.lines.clear();
}

ORVELLE_API void orvelle_setMinimumLevel(const char* loggerName, uint32_t level) {
    Dispatcher& d = dispatcher();
    OrvelleSetLevelCallback callback = nullptr;
    uint32_t handle = 0;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        const std::string key = loggerName != nullptr ? loggerName : "";
        // Stored even when the logger exists, so a later getLogger for the name reports this level
        // too.
        d.presetLevels[key] = level;
        auto found = d.handles.find(key);
        if (found != d.handles.end() && d.setLevel != nullptr) {
            callback = d.setLevel;
            handle = found->second;
        }
    }
    // Called without our lock: the service takes its own locks.
    if (callback != nullptr) callback(handle, level);
}

ORVELLE_API int orvelle_isAttached(void) {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.service != nullptr ? 1 : 0;
}

ORVELLE_API void orvelle_withdraw(void) {
    Dispatcher& d = dispatcher();
    OrvelleDetachedCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // The callback is copied and the slots cleared under the lock, but the call waits until it
        // is released: a callback that calls detach would otherwise block on the mutex held here.
        // A second withdraw finds null and calls nothing.
        callback = d.detached;
        d.service = nullptr;
        d.detached = nullptr;
        d.setLevel = nullptr;
    }
    if (callback != nullptr) callback();
}

}  // extern "C"
