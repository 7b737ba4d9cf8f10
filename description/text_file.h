// Small helpers for the text files of the applet (configuration files, LUT
// files): line reading that accepts CR LF and LF, and bounded text copies.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace brix { namespace files {

// The line end written into .zcf and .lut files on every platform.
constexpr const char* kLineEnd = "\r\n";

// Reads the next line of a stream opened in binary mode into 'line', without
// its LF and without a CR directly before the LF. Returns false when the
// stream is at its end (nothing read) or cannot be read. 'hadLineEnd' (when
// given) tells whether the line ended with an LF. At most maxLength
// characters are kept; 'tooLong' (when given) tells whether the line was longer.
bool readLine(std::FILE* stream, std::string& line, bool* hadLineEnd = nullptr,
              std::size_t maxLength = static_cast<std::size_t>(-1), bool* tooLong = nullptr);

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
