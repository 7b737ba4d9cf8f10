/*
 * Checks the XML text that the builder makes from a parameter list, once against a stored golden
 * file and otherwise by cutting single elements out of the text. Each test fills its own list,
 * renders one port and compares strings, so no XML parser is involved. The small lists matter:
 * with one feature per list, the first match after a marker is certain to belong to that feature.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "description/parameter_info_builder_xml.h"
#include "fixture_tree.h"

namespace {

std::string render(const ParameterInfoList& list, int32_t port, const char* modelName = "KavraNN")
{
    ParameterInfoBuilderXML builder(list, modelName, port);
    std::string text;
    builder.build(text);
    return text;
}

// Binary mode keeps line ends as stored, so the comparison is byte for byte. A file that can't be
// opened yields an empty string, which the caller has to check.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The text between the first `open` after `from` and the next `close`.
std::string between(const std::string& text, const std::string& from, const std::string& open,
                    const std::string& close)
{
    // The marker only sets where the search begins, not where it ends, so an element absent from
    // the wanted node could be taken from a later one. Failures return a "<missing" text that
    // shows up in the assertion message and differs from a present but empty element.
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return "<missing " + from + ">";
    const std::size_t start = text.find(open, at);
    const std::size_t end = text.find(close, start);
    if (start == std::string::npos || end == std::string::npos)
        return "<missing " + open + ">";
    // For "<Min>64</Min>" the length is 7 - 0 - 5 = 2, which gives "64".
    return text.substr(start + open.size(), end - start - open.size());
}

TEST(ParameterInfoBuilderXML, FixtureDocumentMatchesTheGoldenFile)
{
    ParameterInfoList list(2);
    fixture::buildTree(list, 0);
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    const std::string expected = readFile(BRIX_DESCRIPTION_GOLDEN_DIR "/fixture_port0.xml");
    // Stops here when the golden file is missing or empty, instead of reporting the whole document
    // as a difference.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(render(list, 0, fixture::kModelName), expected);
}

// Each feature here is of a sort that is skipped: hidden, array, 64-bit or under direct register
// access. Their categories must vanish too, leaving an empty Root.
TEST(ParameterInfoBuilderXML, TreeWithNothingRenderedHasOnlyTheFrame)
{
    ParameterInfoList list(1);
    ParameterInfoNode* c = list.addCategory(0, nullptr, "Things");
    list.addInteger(c, "Hidden", "FG_HIDDEN", 0, 1, 1, 7, 1, 0, nullptr, 1, 0);
    list.addIntegerArray(c, "Lut", "FG_LUT", 4, 0, 1, 1, 7, 1, 1, nullptr, 2, 0);
    list.addInteger64(c, "Long", "FG_LONG", 0, 1, 1, 7, 1, 1, nullptr, 3, 0);
    ParameterInfoNode* dra = list.addCategory(0, nullptr, "Direct Register Access");
    list.addInteger(dra, "R (8)", "DRA_R", 0, 255, 1, 7, 1, 1, nullptr, 1000001, 0);

    const std::string text = render(list, 0);
    const std::size_t header = text.find("GenApiSchema_Version_1_0.xsd\">\n");
    ASSERT_NE(header, std::string::npos);
    // 31 is the length of the searched header text including its newline, so the comparison starts
    // right after it and must change along with that text.
    EXPECT_EQ(text.substr(header + 31),
              "<Category Name='Root' NameSpace='Standard' >\n"
              "</Category>\n"
              "<Port Name=\"DevicePort\"></Port>\n"
              "</RegisterDescription>\n");
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<RegisterDescription\nModelName=\"KavraNN\"\n", 0),
              0u);
}

// Limits are unsigned so that bit patterns such as 0xFFFFFFF8 can be written directly; the test
// casts them to the signed type the list takes.
struct IntegerLimitCase {
    int32_t kind;
    uint32_t min, max, inc;  // as stored
    const char* expectedMin;
    const char* expectedMax;
    const char* expectedInc;  // null: no Inc element
};

TEST(ParameterInfoBuilderXML, IntegerLimitsNeverPutTheMinimumAboveTheMaximum)
{
    // The same bits read differently depending on the minimum: 0xFFFFFFFF is -1 beside a minimum
    // of -1, but 4294967295 beside 0. Where the maximum is still too small, as with 100 and 50, it
    // is raised to the minimum. An increment of 0 gives no Inc element.
    const IntegerLimitCase cases[] = {
        {PINODE_INTEGER, 0, 0xFFFFFFFE, 1, "0", "4294967294", "1"},
        {PINODE_INTEGER, 0, 0xFFFFFFFF, 16, "0", "4294967295", "16"},
        {PINODE_INTEGER, 0xFFFFFFF8, 8, 0, "-8", "8", nullptr},
        {PINODE_INTEGER, 0x80000000, 0, 1, "-2147483648", "0", "1"},
        {PINODE_INTEGER, 100, 50, 1, "100", "100", "1"},
        {PINODE_INTEGER_KIND11, 0xFFFFFFFF, 100, 1, "-1", "100", "1"},
        {PINODE_INTEGER_KIND11, 0xFFFFFFFF, 0xFFFFFFFF, 1, "-1", "-1", "1"},
        {PINODE_INTEGER_KIND11, 0, 0xFFFFFFFF, 1, "0", "4294967295", "1"},
        {PINODE_INTEGER_KIND11, 5, 3, 0, "5", "5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.min << " " << c.max);
        ParameterInfoList list(1);
        ParameterInfoNode* cat = list.addCategory(0, nullptr, "C");
        const auto min = static_cast<int32_t>(c.min);
        const auto max = static_cast<int32_t>(c.max);
        const auto inc = static_cast<int32_t>(c.inc);
        if (c.kind == PINODE_INTEGER)
            list.addInteger(cat, "I", "FG_I", min, max, inc, 7, 1, 1, nullptr, 1, 0);
        else
            list.addInteger32Kind11(cat, "I", "FG_I", min, max, inc, 7, 1, 1, nullptr, 1, 0);
        const std::string text = render(list, 0);
        EXPECT_EQ(between(text, "<Integer Name='FG_I'>", "<Min>", "</Min>"), c.expectedMin);
        EXPECT_EQ(between(text, "<Integer Name='FG_I'>", "<Max>", "</Max>"), c.expectedMax);
        if (c.expectedInc)
            EXPECT_EQ(between(text, "<Integer Name='FG_I'>", "<Inc>", "</Inc>"), c.expectedInc);
        else
            EXPECT_EQ(text.find("<Inc>"), std::string::npos);
    }
}

struct FloatCase {
    double min, max;
    const char* expectedMin;
    const char* expectedMax;
};

// A global locale whose decimal point is a comma, as a host application may set.
struct CommaDecimal : std::numpunct<char> {
    // With these overrides a stream using the global locale would print 12345 as 12.345 and 0.5 as
    // 0,5.
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(ParameterInfoBuilderXML, FloatLimitsInTwelveDigitsWhateverTheGlobalLocale)
{
    // Twelve significant digits turn 1234567.891234567 into 1234567.89123, and a maximum below the
    // minimum is raised to it.
    const FloatCase cases[] = {
        {0.5, 100000.0, "0.5", "100000"},
        {1e-7, 1234567.891234567, "1e-07", "1234567.89123"},
        {10.0, 5.0, "10", "10"},
        {-2.5, 2.5, "-2.5", "2.5"},
    };
    // The locale takes ownership of the facet, so it needs no delete. The checks in the loop are
    // EXPECT, not ASSERT, because an early return would leave the comma locale set for later
    // tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedMin);
        ParameterInfoList list(1);
        ParameterInfoNode* cat = list.addCategory(0, nullptr, "C");
        list.addDouble(cat, "D", "FG_D", c.min, c.max, 0.5, 7, 1, 1, nullptr, 12345, 0);
        const std::string text = render(list, 0);
        EXPECT_EQ(between(text, "<Float Name=\"FG_D\">", "<Min>", "</Min>"), c.expectedMin);
        EXPECT_EQ(between(text, "<Float Name=\"FG_D\">", "<Max>", "</Max>"), c.expectedMax);
        EXPECT_EQ(between(text, "<FloatReg Name=\"FG_D_Reg\">", "<Address>", "</Address>"), "12345");
        // An increment of 0.5 was passed, but floats are rendered without one.
        EXPECT_EQ(text.find("<Inc>"), std::string::npos);
    }
    std::locale::global(previous);
}

// Bit 1 means read and bit 2 means write, while bit 4 has no effect: 5 gives RO just as 1 does.
// With neither bit set the element is present but empty.
TEST(ParameterInfoBuilderXML, AccessModeUsesTheReadAndWriteBits)
{
    const struct {
        int32_t access;
        const char* mode;
    } cases[] = {{7, "RW"}, {3, "RW"}, {1, "RO"}, {5, "RO"}, {2, "WO"}, {6, "WO"}, {4, ""}, {0, ""}};
    for (const auto& c : cases) {
        ParameterInfoList list(1);
        ParameterInfoNode* cat = list.addCategory(0, nullptr, "C");
        list.addString(cat, "S", "FG_S", nullptr, c.access, 1, 1, nullptr, 1, 0);
        EXPECT_EQ(between(render(list, 0), "<StringReg", "<AccessMode>", "</AccessMode>"), c.mode) << c.access;
    }
}

TEST(ParameterInfoBuilderXML, RendersTheCurrentLimitsAndAccess)
{
    // Setters change nodes between two renderings; nothing is cached.
    ParameterInfoList list(1);
    ParameterInfoNode* cat = list.addCategory(0, nullptr, "C");
    ParameterInfoNode* i = list.addInteger(cat, "I", "FG_I", 0, 100, 1, 7, 1, 1, nullptr, 1, 0);
    // One builder serves both renderings, so values kept from the first would show up in the
    // second.
    ParameterInfoBuilderXML builder(list, "KavraNN", 0);
    std::string before;
    builder.build(before);
    ParameterInfoList::setIntegerMax(i, 4096);
    ParameterInfoList::setAccess(i, 1);
    std::string after;
    builder.build(after);
    EXPECT_EQ(between(before, "<Integer", "<Max>", "</Max>"), "100");
    EXPECT_EQ(between(after, "<Integer", "<Max>", "</Max>"), "4096");
    EXPECT_EQ(between(after, "<IntReg", "<AccessMode>", "</AccessMode>"), "RO");
    EXPECT_EQ(after.find("<pFeature>FG_I</pFeature>"), after.rfind("<pFeature>FG_I</pFeature>"));  // listed once
}

// Both ports are filled, so a builder that ignored its port number would let FG_WIDTH from port 0
// into the text.
TEST(ParameterInfoBuilderXML, PortsRenderTheirOwnTrees)
{
    ParameterInfoList list(2);
    fixture::buildTree(list, 0);
    ParameterInfoNode* c = list.addCategory(1, nullptr, "Only");
    list.addInteger(c, "One", "FG_ONE", 0, 1, 1, 7, 1, 1, nullptr, 1, 1);
    const std::string text = render(list, 1);
    EXPECT_NE(text.find("<Integer Name='FG_ONE'>"), std::string::npos);
    EXPECT_EQ(text.find("FG_WIDTH"), std::string::npos);
}

}  // namespace
