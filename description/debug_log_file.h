// Legacy debug log: fixed-form log lines under a header block, written to a
// text file. It is the report sink that Fg_ConfigFileParser accepts. While no
// file is open every operation accepts its call and writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class DebugLogFile {
public:
    // Longest file name that open() accepts (characters, without the terminating zero).
    static constexpr std::size_t kMaxFileNameLength = 259;

    DebugLogFile();
    ~DebugLogFile();
    DebugLogFile(const DebugLogFile&) = delete;
    DebugLogFile& operator=(const DebugLogFile&) = delete;

    // Opens (appends to) the log file. A null or empty name, a name longer than
    // kMaxFileNameLength, or a file that cannot be opened gives false; a file
    // already open is closed first.
    bool open(const char* fileName);
    bool isOpen() const { return stream_ != nullptr; }
    // The name of the open file ("" when none).
    const char* fileName() const { return fileName_; }

    // Flushes and closes the file; 0, or -1 when the close failed. 0 when none was open.
    int close();

    // The header block: separator line, rights notice, contents line, local time, separator.
    void writeHeader();
    // The current local time in the C asctime form ("Wed Jun 30 21:49:08 1993\n").
    static std::string timeText();

    // "velmarIV::Error >> %s;\n"
    void error(const char* text);
    // "velmarIV::Info >> %s >> %d;\n"
    void info(const char* text, std::int32_t value);
    // "velmarIV::Error >> %s >> %s >> %d;\n"
    void error(const char* text, const char* text2, std::int32_t value);
    // "velmarIV::Error >> %s >> %s >> %s;\n" with the double as "%.*g", precision 12.
    void error(const char* text, const char* text2, double value);

    // A format text and its arguments, printed without a flush.
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    void write(const char* format, ...);

    // No effect.
    void trace(const char* text);
    void note(const char* text);

private:
    void writeLine(const std::string& line);

    std::FILE* stream_ = nullptr;
    char fileName_[kMaxFileNameLength + 1] = {};
};
