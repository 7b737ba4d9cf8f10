/*
 * Pins the exact text the number formatters produce and the values the parsers read back. The
 * parsers come in two kinds: prefix parsers take the number at the front of a text and ignore what
 * follows, while exact parsers refuse a text that holds anything but blanks around the number.
 * Both kinds are tried beyond their range, where the prefix parsers saturate and the exact ones
 * fail.
 */
#include "description/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace brix::files;

// Twelve significant digits, trailing zeros dropped, and an exponent of at least three digits.
// 1234567890123 has thirteen digits, so it turns to exponent form and loses its last 3:
// 1.23456789012e+012.
TEST(NumberText, DoublesInTheWindowsRunTimeForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {2.5, "2.5"},
        {1e-5, "1e-005"},
        {-2.25e-7, "-2.25e-007"},
        {0.0001, "0.0001"},
        {1.0 / 3.0, "0.333333333333"},
        {123456789012.0, "123456789012"},
        {1234567890123.0, "1.23456789012e+012"},
        {1e100, "1e+100"},
        {1.5e-300, "1.5e-300"},
        {100.0, "100"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, formatDouble(c.value));
    }
    EXPECT_EQ("nan", formatDouble(std::numeric_limits<double>::quiet_NaN()));
}

TEST(NumberText, FixedTwelveDecimalsAndIntegers) {
    EXPECT_EQ("0.500000000000", formatFixed12(0.5));
    // The value is -(3 + 2^-12), which a double holds exactly and which needs just twelve
    // decimals, so no rounding takes part.
    EXPECT_EQ("-3.000244140625", formatFixed12(-3.000244140625));
    EXPECT_EQ("0.000000000000", formatFixed12(1e-20));
    EXPECT_EQ("-9223372036854775808", formatInt(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ("18446744073709551615", formatUInt(std::numeric_limits<std::uint64_t>::max()));
}

// Leading blanks and one sign are accepted, then digits up to the first other character. In "- 5"
// the blank after the sign ends the number, giving 0; 2147483648 clamps to 2147483647 instead of
// wrapping.
TEST(NumberText, IntegerPrefixLikeAtoi) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},           {"  -17;", -17},       {"+8abc", 8},       {"", 0},
        {"abc", 0},           {"- 5", 0},            {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {"3.9", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, parseIntPrefix(c.text));
    }
    EXPECT_EQ(0, parseIntPrefix(nullptr));
}

// A comma is no decimal point, so "1,5" gives 1, and an exponent without digits is left unread, so
// "7e" gives 7.
TEST(NumberText, DoublePrefixLikeAtofInTheCLocale) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.5", 2.5},       {" -1e-005;", -1e-5}, {"+.5", 0.5},  {"1,5", 1.0}, {"", 0.0},
        {"abc", 0.0},       {"--1", 0.0},         {"7e", 7.0},   {"1e-400", 0.0},
        {"0.000", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, parseDoublePrefix(c.text));
    }
    EXPECT_EQ(std::numeric_limits<double>::infinity(), parseDoublePrefix("1e400"));
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), parseDoublePrefix("-123456e999"));
    EXPECT_TRUE(std::isnan(parseDoublePrefix("nan")));
}

TEST(NumberText, SixtyFourBitScanning) {
    // The start value differs from the parsed ones, so finding 5 after the failed call shows the
    // output was left alone.
    std::int64_t i = 5;
    EXPECT_FALSE(parseInt64Prefix("x1", i));
    EXPECT_EQ(5, i);
    EXPECT_TRUE(parseInt64Prefix(" -9223372036854775808;", i));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), i);
    // Digits were found, so an overflowing number still counts as success and clamps to the limit.
    EXPECT_TRUE(parseInt64Prefix("99999999999999999999", i));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), i);
    std::uint64_t u = 5;
    EXPECT_FALSE(parseUInt64Prefix("-1", u));
    EXPECT_EQ(5u, u);
    EXPECT_TRUE(parseUInt64Prefix("18446744073709551615", u));
    EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), u);
}

TEST(NumberText, ExactNumbersForLutEntries) {
    const struct {
        const char* text;
        bool ok;
        std::int64_t value;
    } ints[] = {
        {"12", true, 12},  {" -3 ", true, -3},  {"+4", true, 4},  {"", false, 0},    {"1x", false, 0},
        {"+-4", false, 0}, {"--4", false, 0},   {"1 2", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 0;
        EXPECT_EQ(c.ok, parseIntExact(c.text, value));
        if (c.ok) {
            EXPECT_EQ(c.value, value);
        }
    }
    double d = 0.0;
    EXPECT_TRUE(parseDoubleExact(" 0.250000000000 ", d));
    EXPECT_EQ(0.25, d);
    // Values that are not finite are failures here, although the prefix parser accepts "nan" and
    // turns 1e400 into infinity.
    EXPECT_FALSE(parseDoubleExact("nan", d));
    EXPECT_FALSE(parseDoubleExact("inf", d));
    EXPECT_FALSE(parseDoubleExact("1e999", d));
    EXPECT_FALSE(parseDoubleExact("0,5", d));
}

}  // namespace
