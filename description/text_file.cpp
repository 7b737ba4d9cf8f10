/*
 * Splits text held in memory into lines, reads whole streams, and prepares text for output or
 * fixed-size buffers. A line cursor refers to the caller's string without copying it, so that
 * string must outlive the cursor and stay unchanged.
 */
#include "description/text_file.h"

#include <cstring>

namespace brix { namespace files {

bool LineCursor::next(std::string& line) {
    if (position_ >= text_.size()) return false;
    std::string::size_type end = text_.find('\n', position_);
    // Set before end steps back over a CR, so the next call starts after the LF: "a\r\nb" gives
    // "a" and position 3.
    const std::string::size_type following = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos) {
        end = text_.size();
    } else if (end > position_ && text_[end - 1] == '\r') {
        --end;
    }
    line.assign(text_, position_, end - position_);
    position_ = following;
    return true;
}

bool readAll(std::FILE* stream, std::string& text, std::size_t maxSize) {
    text.clear();
    if (stream == nullptr) return false;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Comparing with the room left cannot wrap, since text never grows past maxSize; exactly
        // maxSize bytes still pass.
        if (n > maxSize - text.size()) {
            text.clear();
            return false;
        }
        text.append(buffer, n);
    }
    if (std::ferror(stream)) {
        text.clear();
        return false;
    }
    return true;
}

std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

bool fileCanBeRead(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') return false;
    std::FILE* f = std::fopen(fileName, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

bool containsLineBreak(const char* text) {
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

void copyBounded(const std::string& text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    // size - 1 cannot wrap because 0 has returned above; a size of 4 keeps at most three bytes.
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}}  // namespace brix::files
