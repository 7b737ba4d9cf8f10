// Text helpers of the GenApi XML rendering.
#ifndef BRIX_DESCRIPTION_XML_TEXT_H
#define BRIX_DESCRIPTION_XML_TEXT_H

#include <string>

namespace brix { namespace description {

// The text as UTF-8 that an XML document may carry. A text that is already
// well-formed UTF-8 is kept as it is; any other text is read as Windows-1252
// (the character set of the applet's own texts, so the 0xB5 of "µs" becomes
// U+00B5), with U+FFFD for the five bytes that Windows-1252 leaves undefined.
// A character that XML 1.0 does not allow (control characters other than tab,
// line feed and carriage return, U+FFFE, U+FFFF) becomes U+FFFD.
// A null text gives the empty text.
std::string toXmlUtf8(const char* text);

// toXmlUtf8, then "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;",
// '"' -> "&quot;", "'" -> "&apos;".
std::string escapeXml(const char* text);

// Keeps the byte at position 0 only when it is an ASCII letter, and a byte at
// a later position only when it is an ASCII letter, digit or "_"; every other
// byte is dropped. Positions count in the input ("1_A" gives "_A").
// A null text gives the empty text.
std::string toXmlName(const char* text);

}}  // namespace brix::description

#endif
