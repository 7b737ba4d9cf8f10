// Number texts of the configuration and LUT files.
//
// Every number that goes into or comes out of a .zcf or .lut file passes
// through these functions. They never look at the process locale: the
// decimal separator is always ".", whatever locale the host application
// has set, and the process locale is never changed.
#pragma once

#include <cstdint>
#include <string>

namespace brix { namespace files {

// "%.*g" with precision 12 in the form of the Windows C run time: at most 12
// significant digits, exponent notation when the decimal exponent is below -4
// or at least 12, trailing zeros dropped, and an exponent of at least three
// digits ("1e-005", "1.5e+012"). Infinities and not-a-number give "inf",
// "-inf" and "nan".
std::string formatDouble(double value);

// "%0.12lf": fixed notation with 12 decimals ("0.500000000000").
std::string formatFixed12(double value);

// Plain decimal ("%d", "%I64i", "%I64u").
std::string formatInt(std::int64_t value);
std::string formatUInt(std::uint64_t value);

// atoi: optional blanks, optional sign, leading decimal digits; 0 when there
// are none. A number beyond the 32-bit range gives the nearest limit.
std::int32_t parseIntPrefix(const char* text);

// atof: optional blanks, then the longest decimal number (or "inf", "nan")
// at the start, with "." as the decimal separator; 0.0 when there is none.
// Overflow gives an infinity of the number's sign, underflow zero.
double parseDoublePrefix(const char* text);

// "%I64i" / "%I64u" scanning: optional blanks, optional sign, digits.
// False (value untouched) when no number can be scanned. Beyond the range of
// the type the nearest limit is stored; the unsigned form takes no "-".
bool parseInt64Prefix(const char* text, std::int64_t& value);
bool parseUInt64Prefix(const char* text, std::uint64_t& value);

// Strict forms: the whole text (blanks around it allowed) must be one
// number. False when it is not, or when it is beyond the range of the type
// or, for doubles, not finite.
bool parseIntExact(const std::string& text, std::int64_t& value);
bool parseDoubleExact(const std::string& text, double& value);

// ASCII blank test that does not depend on the locale (space, tab, VT, FF, CR, LF).
inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

}}  // namespace brix::files
