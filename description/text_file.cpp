#include "description/text_file.h"

#include <cstring>

namespace brix { namespace files {

bool readLine(std::FILE* stream, std::string& line, bool* hadLineEnd, std::size_t maxLength, bool* tooLong) {
    line.clear();
    if (hadLineEnd != nullptr) *hadLineEnd = false;
    if (tooLong != nullptr) *tooLong = false;
    bool longer = false;
    if (stream == nullptr) return false;
    bool any = false;
    for (;;) {
        const int c = std::getc(stream);
        if (c == EOF) break;
        any = true;
        if (c == '\n') {
            if (!longer && !line.empty() && line.back() == '\r') line.pop_back();
            if (hadLineEnd != nullptr) *hadLineEnd = true;
            break;
        }
        if (line.size() < maxLength) {
            line.push_back(static_cast<char>(c));
        } else {
            longer = true;
        }
    }
    if (tooLong != nullptr) *tooLong = longer;
    return any && !std::ferror(stream);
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
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}}  // namespace brix::files
