/*
 * Turns numbers into text and back through std::to_chars, std::from_chars and a digit loop of its
 * own. The prefix parsers skip blanks, take the sign themselves and read what follows as a
 * magnitude, ignoring the rest of the text; the integer ones share a digit loop that saturates and
 * then fit its result into their type. The exact parsers trim first and accept a number only if it
 * uses up the whole remaining text. No state is kept between calls.
 */
#include "description/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace brix { namespace files {

namespace {

const char* skipBlanks(const char* p) {
    while (*p != '\0' && isBlank(*p)) ++p;
    return p;
}

// Plain comparison instead of std::isdigit, which is undefined for negative char values.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at p into a magnitude that stops growing at 'limit'.
// Returns the position after the digits; 'any' tells whether there was one.
const char* readMagnitude(const char* p, std::uint64_t limit, std::uint64_t& magnitude, bool& any) {
    magnitude = 0;
    any = false;
    for (; isDigit(*p); ++p) {
        any = true;
        const std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
        // Tests before multiplying, so the arithmetic cannot wrap. With limit 4294967296,
        // magnitude 429496729 and digit 7 the bound is 429496728, so the result becomes the limit;
        // digit 6 still fits exactly. Once at the limit, further digits keep it there but are
        // still consumed.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    return p;
}

// Rough decimal exponent of a decimal number text (digits, point, exponent):
// positive when the number is at least 1. Used only to tell an overflow from
// an underflow.
long long decimalMagnitude(const char* first, const char* last) {
    long long leading = 0;      // digits before the point, without leading zeros
    long long zerosAfter = 0;   // zeros after the point before the first other digit
    bool seenNonZero = false;
    bool afterPoint = false;
    const char* p = first;
    for (; p != last && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') { afterPoint = true; continue; }
        if (!afterPoint) {
            // Zeros count only after another digit: "00120" gives 3.
            if (*p != '0' || seenNonZero) { seenNonZero = true; ++leading; }
        } else if (!seenNonZero) {
            if (*p == '0') ++zerosAfter; else seenNonZero = true;
        }
    }
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-')) { negative = *p == '-'; ++p; }
        for (; p != last && isDigit(*p); ++p) {
            // The cap keeps a very long exponent from overflowing long long.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    // "1e400" gives 1 + 400 = 401, an overflow; "0.001e-400" gives -2 - 400 = -402, an underflow.
    return (leading > 0 ? leading : -zerosAfter) + exponent;
}

}  // namespace

std::string formatDouble(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
    std::string out(text, result.ptr);
    const std::string::size_type e = out.find('e');
    if (e != std::string::npos && e + 1 < out.size()) {
        // to_chars writes at least two exponent digits, always after a sign: "1e-05" has two
        // digits here, so one zero is inserted to give "1e-005". "inf" and "nan" hold no 'e' and
        // pass unchanged.
        const std::string::size_type digits = e + 2;  // after the exponent's sign
        const std::string::size_type count = out.size() - digits;
        if (count < 3) out.insert(digits, 3 - count, '0');
    }
    return out;
}

std::string formatFixed12(double value) {
    // The largest double has 309 digits before the point; with sign, point and 12 decimals that is
    // 323 characters.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 12);
    if (result.ec != std::errc()) return formatDouble(value);
    return std::string(text, result.ptr);
}

std::string formatInt(std::int64_t value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatUInt(std::uint64_t value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::int32_t parseIntPrefix(const char* text) {
    if (text == nullptr) return 0;
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') { negative = *p == '-'; ++p; }
    std::uint64_t magnitude = 0;
    bool any = false;
    // The limit 2^32 lies above both 2147483647 and 2147483648, so a saturated magnitude still
    // tests as out of range for either sign.
    readMagnitude(p, std::uint64_t(1) << 32, magnitude, any);
    if (negative) {
        if (magnitude > 2147483648ULL) return std::numeric_limits<std::int32_t>::min();
        // Negated in 64 bits because 2147483648 does not fit in a positive 32-bit integer.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647ULL) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(magnitude);
}

double parseDoublePrefix(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') { negative = *p == '-'; ++p; }
    // Without this test "--5" would come out as 5, the second minus being read by from_chars and
    // then negated.
    if (*p == '+' || *p == '-') return 0.0;  // from_chars would take a second sign
    const char* last = p + std::strlen(p);
    double value = 0.0;
    const auto result = std::from_chars(p, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    // from_chars reports overflow and underflow with the same code and leaves value unmodified, so
    // the text itself has to decide between infinity and zero.
    if (result.ec == std::errc::result_out_of_range) {
        value = decimalMagnitude(p, result.ptr) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // The sign also applies to infinity and zero: "-1e400" gives minus infinity.
    return negative ? -value : value;
}

bool parseInt64Prefix(const char* text, std::int64_t& value) {
    if (text == nullptr) return false;
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') { negative = *p == '-'; ++p; }
    std::uint64_t magnitude = 0;
    bool any = false;
    readMagnitude(p, std::numeric_limits<std::uint64_t>::max(), magnitude, any);
    // Returning before any assignment keeps the caller's value when there are no digits, as in "-"
    // or "abc".
    if (!any) return false;
    const std::uint64_t minMagnitude = std::uint64_t(1) << 63;
    if (negative) {
        // A magnitude of exactly 2^63 is the minimum itself, but has no positive int64 form to
        // negate, hence >= and not >.
        value = magnitude >= minMagnitude ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
    } else {
        value = magnitude >= minMagnitude ? std::numeric_limits<std::int64_t>::max()
                                          : static_cast<std::int64_t>(magnitude);
    }
    return true;
}

bool parseUInt64Prefix(const char* text, std::uint64_t& value) {
    if (text == nullptr) return false;
    const char* p = skipBlanks(text);
    // A "-" is left in place, is no digit, and so makes the scan fail.
    if (*p == '+') ++p;
    std::uint64_t magnitude = 0;
    bool any = false;
    readMagnitude(p, std::numeric_limits<std::uint64_t>::max(), magnitude, any);
    if (!any) return false;
    value = magnitude;
    return true;
}

namespace {

// The text without blanks at either end.
std::string trimmed(const std::string& text) {
    std::string::size_type first = 0;
    std::string::size_type last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    // A text of blanks only gives an empty string, which both exact parsers refuse.
    return text.substr(first, last - first);
}

}  // namespace

bool parseIntExact(const std::string& text, std::int64_t& value) {
    const std::string t = trimmed(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts no leading "+", so it is skipped here; the inner test then stops "+-5"
    // from being read as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    if (first == last) return false;
    std::int64_t parsed = 0;
    const auto result = std::from_chars(first, last, parsed, 10);
    // Unlike the prefix form, a value out of range is refused, not clamped, and "12abc" fails
    // because parsing stops before the end. Parsing into a local leaves the caller's value
    // untouched on failure.
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = parsed;
    return true;
}

bool parseDoubleExact(const std::string& text, double& value) {
    const std::string t = trimmed(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    if (first == last) return false;
    double parsed = 0.0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    // from_chars reads "inf" and "nan" successfully, so isfinite has to turn them away; "1e400"
    // already fails through the error code.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}}  // namespace brix::files
