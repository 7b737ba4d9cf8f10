// Small helpers for the text files of the applet (configuration files, LUT
// files): line reading that accepts CR LF and LF, and bounded text copies.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace brix { namespace files {

// The line end written into .zcf and .lut files on every platform.
constexpr const char* kLineEnd = "\r\n";

// The lines of a text in memory, each without its LF and without a CR
// directly before the LF. A last line without LF counts as a line.
class LineCursor {
public:
    explicit LineCursor(const std::string& text) : text_(text) {}
    // False after the last line.
    bool next(std::string& line);

private:
    const std::string& text_;
    std::string::size_type position_ = 0;
};

// Reads the rest of the stream into 'text'. False when it cannot be read or is
// longer than maxSize bytes ('text' is then empty).
bool readAll(std::FILE* stream, std::string& text, std::size_t maxSize = static_cast<std::size_t>(-1));

// The text with every LF that has no CR before it written as CR LF.
std::string withCrLf(const std::string& text);

// True when the file can be opened for reading; it is closed again at once.
bool fileCanBeRead(const char* fileName);

// True when the text holds a CR or an LF.
bool containsLineBreak(const char* text);

// Copies at most size - 1 characters of 'text' and a terminating zero into
// 'buffer'. Nothing happens for a null buffer or a size of 0.
void copyBounded(const std::string& text, char* buffer, std::size_t size);

}}  // namespace brix::files
