#include <gtest/gtest.h>

#include <string>

#include "description/xml_text.h"

namespace {

using brix::description::escapeXml;
using brix::description::toXmlName;
using brix::description::toXmlUtf8;

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(XmlText, EscapeXml)
{
    const TextCase cases[] = {
        {"plain FG_WIDTH 123", "plain FG_WIDTH 123"},
        {"A & B", "A &amp; B"},
        {"<Height>", "&lt;Height&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it&apos;s"},
        {"&amp;", "&amp;amp;"},
        {"", ""},
        {"\xB5s & \xC2", "\xC2\xB5s &amp; \xC3\x82"},  // Windows-1252 text, converted, then escaped
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeXml(c.input), c.expected) << c.input;
    EXPECT_EQ(escapeXml(nullptr), "");
}

TEST(XmlText, Utf8TextStaysAndWindows1252IsConverted)
{
    const TextCase cases[] = {
        {"ascii", "ascii"},
        {"\xB5s", "\xC2\xB5s"},                     // µs in Windows-1252
        {"\xC2\xB5s", "\xC2\xB5s"},                 // µs already in UTF-8
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},       // € in UTF-8
        {"\x80 5", "\xE2\x82\xAC 5"},               // € in Windows-1252
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // four-byte UTF-8
        {"\xB0" "C \xC2\xB0", "\xC2\xB0" "C \xC3\x82\xC2\xB0"},  // one stray byte: the whole text is Windows-1252
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},           // overlong form is no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // surrogate is no UTF-8
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},       // cut sequence is no UTF-8
        {"\x81\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\x01" "b\tc\n", "a\xEF\xBF\xBD" "b\tc\n"},  // control character replaced, tab and line feed kept
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},           // U+FFFE is no XML character
    };
    for (const auto& c : cases)
        EXPECT_EQ(toXmlUtf8(c.input), c.expected) << c.input;
}

TEST(XmlText, ToXmlName)
{
    const TextCase cases[] = {
        {"Sensor Geometry", "SensorGeometry"},
        {"Pulse Form Generator 0", "PulseFormGenerator0"},
        {"Direct QX Access", "DirectQXAccess"},
        {"FG_WIDTH", "FG_WIDTH"},
        {"1_A", "_A"},  // position 0 dropped, later positions keep digits and "_"
        {"_A", "A"},
        {"A-B.C", "ABC"},
        {"\xB5s", "s"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toXmlName(c.input), c.expected) << c.input;
    EXPECT_EQ(toXmlName(toXmlName("1_A").c_str()), "A");
    EXPECT_EQ(toXmlName(nullptr), "");
}

}  // namespace
