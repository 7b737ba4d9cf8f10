/*
 * Appends report lines to a text file through one stdio stream, which also serves as the state:
 * while stream_ is null, the output methods return before formatting anything. open sets the
 * stream and the name together, and close clears both. The fixed-form error and info lines pass
 * through writeLine, which flushes after each one. writeHeader and write do not flush; their text
 * waits for the next flushed line, a full buffer or close.
 */
#include "description/debug_log_file.h"

#include "description/number_text.h"

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

const std::string& separatorLine() {
    static const std::string line = std::string(73, '-') + "\n";
    return line;
}

}  // namespace

DebugLogFile::DebugLogFile() = default;

DebugLogFile::~DebugLogFile() { close(); }

// The old file is closed before the name is checked, so a refused name also leaves the log closed.
// For the same reason the argument must not be this object's own fileName(), which close empties.
bool DebugLogFile::open(const char* fileName) {
    close();
    if (fileName == nullptr || *fileName == '\0') return false;
    const std::size_t length = std::strlen(fileName);
    if (length > kMaxFileNameLength) return false;
    std::FILE* f = std::fopen(fileName, "a");
    if (f == nullptr) return false;
    // The longest accepted name, 259 characters, leaves exactly one byte of fileName_ for the
    // terminating zero. The name is stored only after fopen succeeded, so it stays "" while no
    // file is open.
    std::memcpy(fileName_, fileName, length);
    fileName_[length] = '\0';
    stream_ = f;
    return true;
}

int DebugLogFile::close() {
    if (stream_ == nullptr) return 0;
    const int flushed = std::fflush(stream_);
    // fclose runs even after a failed flush, because the stream must be released in either case.
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    fileName_[0] = '\0';
    return (flushed == 0 && closed == 0) ? 0 : -1;
}

std::string DebugLogFile::timeText() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static std::mutex timeLock;  // std::localtime shares one result record
    std::tm t{};
    {
        // The shared record is copied into t before the lock is released; afterwards another
        // thread's timeText call may overwrite it.
        std::lock_guard<std::mutex> guard(timeLock);
        const std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        if (local != nullptr) t = *local;
    }
    // When localtime gives null, t stays zeroed and the text becomes "Sun Jan  0 00:00:00 1900".
    // The range checks keep both name lookups inside their arrays.
    const int day = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", days[day], months[month],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
    return text;
}

void DebugLogFile::writeHeader() {
    if (stream_ == nullptr) return;
    std::fputs(separatorLine().c_str(), stream_);
    std::fputs("Copyright (c) Valdorn. All rights reserved.\n", stream_);
    std::fputs("Contents: Log details for velmar Dll\n", stream_);
    std::fputs(timeText().c_str(), stream_);
    std::fputs(separatorLine().c_str(), stream_);
}

void DebugLogFile::writeLine(const std::string& line) {
    if (stream_ == nullptr) return;
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}

void DebugLogFile::error(const char* text) {
    if (stream_ == nullptr) return;
    writeLine(std::string("velmarIV::Error >> ") + orEmpty(text) + ";\n");
}

void DebugLogFile::info(const char* text, std::int32_t value) {
    if (stream_ == nullptr) return;
    writeLine(std::string("velmarIV::Info >> ") + orEmpty(text) + " >> " + brix::files::formatInt(value) + ";\n");
}

void DebugLogFile::error(const char* text, const char* text2, std::int32_t value) {
    if (stream_ == nullptr) return;
    writeLine(std::string("velmarIV::Error >> ") + orEmpty(text) + " >> " + orEmpty(text2) + " >> " +
              brix::files::formatInt(value) + ";\n");
}

void DebugLogFile::error(const char* text, const char* text2, double value) {
    if (stream_ == nullptr) return;
    // The number goes through a text of at most 31 characters.
    char number[32];
    const std::string formatted = brix::files::formatDouble(value);
    const std::size_t n = formatted.size() < sizeof number - 1 ? formatted.size() : sizeof number - 1;
    std::memcpy(number, formatted.data(), n);
    number[n] = '\0';
    writeLine(std::string("velmarIV::Error >> ") + orEmpty(text) + " >> " + orEmpty(text2) + " >> " + number +
              ";\n");
}

void DebugLogFile::write(const char* format, ...) {
    if (stream_ == nullptr || format == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stream_, format, args);
    va_end(args);
}

void DebugLogFile::trace(const char*) {}

void DebugLogFile::note(const char*) {}
