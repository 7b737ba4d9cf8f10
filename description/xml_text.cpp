/*
 * Turns text of unknown encoding into UTF-8 for XML, and on top of that into escaped text; a
 * separate filter reduces text to name characters. The input is first checked as a whole: either
 * all of it is decoded as UTF-8 or every byte is read as Windows-1252, never a mixture. Both ways
 * end in the same encoder, which replaces characters XML does not allow.
 */
#include "description/xml_text.h"

#include <cstdint>
#include <cstring>

namespace brix { namespace description {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80 .. 0x9F; 0 marks the undefined ones. Bytes 0xA0 and
// above are the code points of the same value.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Encodes one code point in one to four bytes. The check comes first, so a disallowed character is
// written as the three bytes of U+FFFD; U+00B5 becomes C2 B5.
void appendUtf8(std::string& out, char32_t c)
{
    if (!isXmlChar(c))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at s (no overlong forms, no
// surrogates, nothing above U+10FFFF). Returns its length, 0 when malformed.
std::size_t decodeUtf8(const unsigned char* s, char32_t& c)
{
    const unsigned char b = s[0];
    std::size_t length;
    // The smallest code point that needs this length. It exposes overlong forms: E0 80 80 decodes
    // to 0, below 0x800, and is refused.
    char32_t min;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2, min = 0x80, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, min = 0x800, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, min = 0x10000, c = b & 0x07;
    } else {
        // Continuation bytes, C0 and C1 (which could only start overlong forms) and bytes above F4
        // cannot start a sequence.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)  // also stops at the terminating NUL
            return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// One malformed sequence rejects the whole text. Control characters pass here, as they are
// well-formed UTF-8; appendUtf8 replaces them later.
bool isUtf8(const unsigned char* s)
{
    char32_t c;
    while (*s) {
        const std::size_t length = decodeUtf8(s, c);
        if (length == 0)
            return false;
        s += length;
    }
    return true;
}

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string toXmlUtf8(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    out.reserve(std::strlen(text));
    if (isUtf8(s)) {
        char32_t c;
        while (*s) {
            // The length is never 0 here because isUtf8 accepted the whole text; without that
            // check a malformed byte would keep the loop in place.
            s += decodeUtf8(s, c);
            appendUtf8(out, c);
        }
    } else {
        for (; *s; ++s) {
            char32_t c = *s;
            // Byte 0x80 takes entry 0, U+20AC; 0x81 finds a 0 entry and becomes U+FFFD.
            if (c >= 0x80 && c < 0xA0)
                c = kWindows1252High[c - 0x80] ? kWindows1252High[c - 0x80] : kReplacement;
            appendUtf8(out, c);
        }
    }
    return out;
}

std::string escapeXml(const char* text)
{
    // Escaping follows the conversion and can go byte by byte, since every byte of a multi-byte
    // UTF-8 sequence is 0x80 or above and matches no case.
    const std::string utf8 = toXmlUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string toXmlName(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; s[i]; ++i) {
        const unsigned char c = s[i];
        // Tests the input index, not the length of out, so a dropped first byte does not make the
        // next one subject to the letter-only rule.
        if (isAsciiLetter(c) || (i > 0 && (isAsciiDigit(c) || c == '_')))
            out += static_cast<char>(c);
    }
    return out;
}

}}  // namespace brix::description
