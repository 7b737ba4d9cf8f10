/*
 * Checks LutFile's writers and readers for integer colour and gray tables and for KneeLut tables
 * of doubles. The writers are compared byte for byte, round trips feed their output back to the
 * readers, and the remaining reader cases are texts with one piece changed. Records only point
 * into vectors that the tests own, so a vector must outlive its record and keep its size. Tables
 * are filled with marks such as 11, 22 and 33 before a read, which tells entries that were stored
 * from those left alone. A result of 0 is success, -5001 a refusal and -2076 a missing file.
 */
#include "description/lut_file.h"

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using filetest::crlf;
using filetest::readBytes;
using filetest::TempDir;
using filetest::writeBytes;

// The record borrows the vector's storage, and its count tells a reader how many entries fit. A
// successful read replaces that count with the file's, so build a new record before the next read.
// The fields not set here keep the record's defaults.
LutFileRecord recordOf(std::vector<std::int32_t>& table, std::int32_t id) {
    LutFileRecord record;
    record.values = table.data();
    record.id = id;
    record.nrOfElements = static_cast<std::int32_t>(table.size());
    return record;
}

// A KneeLut file has no count line, so the size set here also decides how many values a read must
// find.
KneeLutRecord kneeRecordOf(std::vector<double>& table) {
    KneeLutRecord record;
    record.values = table.data();
    record.nrOfElements = static_cast<std::uint32_t>(table.size());
    return record;
}

// ---- byte-exact files --------------------------------------------------------------------

TEST(LutFileWriter, ColourFileByteForByte) {
    TempDir dir;
    std::vector<std::int32_t> red = {5, 812}, green = {0, -1}, blue = {7, 9};
    LutFileRecord r = recordOf(red, 0), g = recordOf(green, 1), b = recordOf(blue, 2);
    LutFile file;
    ASSERT_EQ(0, file.writeColorLut(dir.file("c.lut").c_str(), r, g, b));
    EXPECT_EQ(0, file.close());
    // One blank line stands before "[red]" but two before each later section. The expected text is
    // spelled with LF and crlf() turns it into what the writer puts on disk. The -1 in green shows
    // that values are written signed.
    EXPECT_EQ(crlf("# Lut data file v1.1\n\n[red]\n\nid=0;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,812;\n"
                   "\n\n[green]\n\nid=1;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,0;\n1,-1;\n"
                   "\n\n[blue]\n\nid=2;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,7;\n1,9;\n"),
              readBytes(dir.file("c.lut")));
}

TEST(LutFileWriter, GrayAndKneeLutFilesByteForByte) {
    TempDir dir;
    LutFile file;
    std::vector<std::int32_t> gray = {3};
    LutFileRecord g = recordOf(gray, 3);
    ASSERT_EQ(0, file.writeGrayLut(dir.file("g.lut").c_str(), g));
    // Three blank lines precede "[gray]" here, unlike the single one before "[red]" in a colour
    // file.
    EXPECT_EQ(crlf("# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=1;\nformat=0;\nnumber=0;\n0,3;\n"),
              readBytes(dir.file("g.lut")));

    std::vector<double> knee = {0.5, -1.25};
    KneeLutRecord k = kneeRecordOf(knee);
    ASSERT_EQ(0, file.writeKneeLut(dir.file("k.lut").c_str(), k, "[gray]"));
    EXPECT_EQ(crlf("# KneeLut data file v1.0\n\n[gray]\n\n0,0.500000000000;\n1,-1.250000000000;\n"),
              readBytes(dir.file("k.lut")));

    // 0.000244140625 is 1/4096 and needs exactly twelve decimals, so it uses the full width of the
    // format without rounding.
    std::vector<double> one = {1.0}, two = {2.0}, three = {0.000244140625};
    KneeLutRecord kr = kneeRecordOf(one), kg = kneeRecordOf(two), kb = kneeRecordOf(three);
    ASSERT_EQ(0, file.writeKneeLutColor(dir.file("kc.lut").c_str(), kr, kg, kb));
    EXPECT_EQ(crlf("# KneeLut data file v1.1\n\n[red]\n\n0,1.000000000000;\n\n\n[green]\n\n0,2.000000000000;\n"
                   "\n\n[blue]\n\n0,0.000244140625;\n"),
              readBytes(dir.file("kc.lut")));

    std::vector<std::int32_t> table = {4, 5};
    // The heading is written just as given, so it carries its own line end. The count follows at
    // once, with no section line and no id, format or number.
    ASSERT_EQ(0, file.writeIntTable(dir.file("t.lut").c_str(), "# table\n", table.data(), 2));
    EXPECT_EQ(crlf("# table\nnrOfElements=2;\n0,4;\n1,5;\n"), readBytes(dir.file("t.lut")));
}

// ---- round trips -------------------------------------------------------------------------------

std::vector<std::int32_t> pattern(std::size_t n, std::int32_t seed) {
    std::vector<std::int32_t> table(n);
    // The multiplier is odd, so up to 65536 entries no value occurs twice and an entry stored at
    // the wrong index shows. Tables with different small seeds differ at each index. With seed 1
    // the values start 1, 31154. None is negative, as the sum is unsigned.
    for (std::size_t i = 0; i < n; ++i) table[i] = static_cast<std::int32_t>((i * 2654435761u + seed) % 65536);
    return table;
}

// Every table of a colour file takes the header values of "[red]", whose
// lines come first: the ids read back as 0.
TEST(LutFileRoundTrip, ColourTablesReadBackUnchangedWithTheFirstSectionsHeader) {
    TempDir dir;
    const std::string name = dir.file("colour.lut");
    std::vector<std::int32_t> red = pattern(4096, 1), green = pattern(4096, 2), blue = pattern(4096, 3);
    // pattern() gives no negative values, so one is put in by hand.
    red[17] = -5;
    LutFileRecord r = recordOf(red, 0), g = recordOf(green, 1), b = recordOf(blue, 2);
    // Red's format and blue's number are set apart from the defaults to show whose header wins:
    // blue must come back with format 7, which is red's, and with number 0, not its own -9.
    r.format = 7;
    b.number = -9;
    LutFile file;
    ASSERT_EQ(0, file.writeColorLut(name.c_str(), r, g, b));

    std::vector<std::int32_t> red2(4096, 99), green2(4096, 99), blue2(4096, 99);
    // The ids start at 55, which is in no header of the file, so the 0 read back was really
    // stored.
    LutFileRecord r2 = recordOf(red2, 55), g2 = recordOf(green2, 55), b2 = recordOf(blue2, 55);
    ASSERT_EQ(0, file.readColorLut(name.c_str(), r2, g2, b2)) << file.lastErrorText();
    EXPECT_EQ(red, red2);
    EXPECT_EQ(green, green2);
    EXPECT_EQ(blue, blue2);
    EXPECT_EQ(0, r2.id);
    EXPECT_EQ(0, g2.id);
    EXPECT_EQ(0, b2.id);
    EXPECT_EQ(7, r2.format);
    EXPECT_EQ(7, b2.format);
    EXPECT_EQ(0, b2.number);
    EXPECT_EQ(4096, g2.nrOfElements);
}

TEST(LutFileRoundTrip, GrayTableAlsoFromAnLfOnlyFile) {
    TempDir dir;
    const std::string name = dir.file("gray.lut");
    std::vector<std::int32_t> gray = pattern(16384, 4);
    LutFileRecord g = recordOf(gray, 3);
    LutFile file;
    ASSERT_EQ(0, file.writeGrayLut(name.c_str(), g));
    // The order matters: the first pass reads the file as written, the second strips the CRs from
    // those same bytes, writes them back and reads again.
    for (bool lfOnly : {false, true}) {
        SCOPED_TRACE(lfOnly ? "LF" : "CR LF");
        if (lfOnly) {
            std::string bytes = readBytes(name), lf;
            for (char c : bytes) if (c != '\r') lf += c;
            writeBytes(name, lf);
        }
        // pattern() never yields -1, so an entry that was skipped cannot pass for one that was
        // read.
        std::vector<std::int32_t> back(16384, -1);
        LutFileRecord b = recordOf(back, 0);
        ASSERT_EQ(0, file.readLutSection(name.c_str(), b, "[gray]")) << file.lastErrorText();
        EXPECT_EQ(gray, back);
        EXPECT_EQ(3, b.id);
    }
}

TEST(LutFileRoundTrip, KneeLutFilesReadBackUnchanged) {
    TempDir dir;
    LutFile file;
    std::vector<double> one(256), two(256), three(256);
    // The values are binary fractions of at most twelve decimals (1/4096 needs all twelve, 1/1024
    // ten), so the text holds them exactly and the tables can be compared with == instead of a
    // tolerance.
    for (int i = 0; i < 256; ++i) {
        one[i] = i / 4096.0;
        two[i] = -i * 0.5;
        three[i] = 1000.0 + i / 1024.0;
    }
    KneeLutRecord k1 = kneeRecordOf(one), k2 = kneeRecordOf(two), k3 = kneeRecordOf(three);
    ASSERT_EQ(0, file.writeKneeLut(dir.file("k.lut").c_str(), k1, "[knee]"));
    std::vector<double> back(256, 7.0);
    KneeLutRecord kb = kneeRecordOf(back);
    ASSERT_EQ(0, file.readKneeLutSection(dir.file("k.lut").c_str(), kb, "[knee]")) << file.lastErrorText();
    EXPECT_EQ(one, back);

    ASSERT_EQ(0, file.writeKneeLutColor(dir.file("kc.lut").c_str(), k1, k2, k3));
    std::vector<double> r(256), g(256), b(256);
    KneeLutRecord rr = kneeRecordOf(r), rg = kneeRecordOf(g), rb = kneeRecordOf(b);
    ASSERT_EQ(0, file.readKneeLutColor(dir.file("kc.lut").c_str(), rr, rg, rb)) << file.lastErrorText();
    EXPECT_EQ(one, r);
    EXPECT_EQ(two, g);
    EXPECT_EQ(three, b);
}

// ---- reading ---------------------------------------------------------------------------------

// A valid colour file of four entries per table, LF only; the cases change one piece.
std::string colourFile(const std::string& red, const std::string& green, const std::string& blue,
                       const std::string& greenCount = "4", const std::string& redCount = "4") {
    // The count of green comes before that of red in the parameters, so a case that changes red's
    // must pass green's as well. Blue's count is fixed at 4.
    return "# Lut data file v1.1\n\n[red]\n\nid=0;\nnrOfElements=" + redCount + ";\nformat=0;\nnumber=0;\n" + red +
           "\n\n[green]\n\nid=1;\nnrOfElements=" + greenCount + ";\nformat=0;\nnumber=0;\n" + green +
           "\n\n[blue]\n\nid=2;\nnrOfElements=4;\nformat=0;\nnumber=0;\n" + blue;
}

// Each value is its index plus one, so a section of these lines reads as {1, 2, 3, 4}.
const std::string kEntries = "0,1;\n1,2;\n2,3;\n3,4;\n";

// The four readers, each over a file whose section under test ("[gray]", or
// "[green]" between a "[red]" and a "[blue]" of kEntries) holds the given
// lines after its header (a KneeLut file: after its section line).
enum class Reader { Gray, Colour, KneeLut, KneeLutColour };
const Reader kReaders[] = {Reader::Gray, Reader::Colour, Reader::KneeLut, Reader::KneeLutColour};

const char* sectionOf(Reader reader) {
    // The single-section readers are tested on "[gray]". The colour readers are tested on the
    // middle section, so that lines running over from red or into blue would be noticed.
    return reader == Reader::Gray || reader == Reader::KneeLut ? "[gray]" : "[green]";
}

std::string readerFile(Reader reader, const std::string& lines) {
    // Only the Lut texts carry id and count lines. The KneeLut texts go straight from the section
    // line to the entries, and there the four-entry table sets the count.
    switch (reader) {
    case Reader::Gray:
        return "# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=4;\nformat=0;\nnumber=0;\n" + lines;
    case Reader::Colour: return colourFile(kEntries, lines, kEntries);
    case Reader::KneeLut: return "# KneeLut data file v1.0\n\n[gray]\n\n" + lines;
    case Reader::KneeLutColour:
        return "# KneeLut data file v1.1\n\n[red]\n\n" + kEntries + "\n\n[green]\n\n" + lines + "\n\n[blue]\n\n" + kEntries;
    }
    return std::string();
}

// "[this]" in a case's text stands for the section under test.
std::string withSection(std::string text, Reader reader) {
    const std::string mark = "[this]";
    // The search resumes at the place just replaced. It ends because neither "[gray]" nor
    // "[green]" contains the mark.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), sectionOf(reader));
    }
    return text;
}

// Reads the file into tables of four entries that hold 11 (red), 22 (the
// section under test), 33 (blue) before. Returns the result and, as doubles,
// the table under test; checks the other tables and the record here: read
// as kEntries and the count and id of the file's first header lines after
// a read, untouched after a refusal.
int readWith(Reader reader, const std::string& name, std::vector<double>& table) {
    // A new LutFile for each read, so the error text checked at the end cannot stem from an
    // earlier case.
    LutFile file;
    int result = 0;
    if (reader == Reader::Gray || reader == Reader::Colour) {
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 5), g = recordOf(green, 6), b = recordOf(blue, 7);
        // The gray reader gets only the green record. Red and blue are then bystanders that must
        // keep 11 and 33 even when the read succeeds.
        result = reader == Reader::Gray ? file.readLutSection(name.c_str(), g, "[gray]")
                                        : file.readColorLut(name.c_str(), r, g, b);
        table.assign(green.begin(), green.end());
        const bool read = result == 0 && reader == Reader::Colour;
        const std::vector<std::int32_t> entries = {1, 2, 3, 4};
        EXPECT_EQ(read ? entries : std::vector<std::int32_t>(4, 11), red);
        EXPECT_EQ(read ? entries : std::vector<std::int32_t>(4, 33), blue);
        // The id is 3 from the gray file's own header, 0 from red's header in a colour file, and
        // still the 6 set above after a refusal.
        EXPECT_EQ(result == 0 ? (reader == Reader::Gray ? 3 : 0) : 6, g.id);
        // This holds either way: the count is 4 in the file's header and 4 as the size of the
        // table.
        EXPECT_EQ(4, g.nrOfElements);
    } else {
        std::vector<double> red(4, 11), green(4, 22), blue(4, 33);
        KneeLutRecord r = kneeRecordOf(red), g = kneeRecordOf(green), b = kneeRecordOf(blue);
        result = reader == Reader::KneeLut ? file.readKneeLutSection(name.c_str(), g, "[gray]")
                                           : file.readKneeLutColor(name.c_str(), r, g, b);
        // The KneeLut branch has no id or count to check, as its files hold neither.
        table = green;
        const bool read = result == 0 && reader == Reader::KneeLutColour;
        const std::vector<double> entries = {1, 2, 3, 4};
        EXPECT_EQ(read ? entries : std::vector<double>(4, 11), red);
        EXPECT_EQ(read ? entries : std::vector<double>(4, 33), blue);
    }
    // The error text must be empty exactly when the result is 0.
    EXPECT_EQ(result == 0, file.lastErrorText().empty()) << file.lastErrorText();
    return result;
}

const std::int32_t kMax32 = 2147483647;
// Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that literal
// would not be an int expression.
const std::int32_t kMin32 = -kMax32 - 1;

// Each case differs from a valid section ("0,10;" .. "3,40;") in the lines
// shown; every reader must leave the table given (a KneeLut reader `knee`
// where it reads otherwise), or refuse the file and leave the tables alone.
TEST(LutFileReader, ReadsEachLineAsTheFilesReaderDoes) {
    // These values differ from the 1 to 4 of kEntries, so an entry taken from red or blue by
    // mistake is visible.
    const std::string base = "0,10;\n1,20;\n2,30;\n3,40;\n";
    const std::vector<std::int32_t> read = {10, 20, 30, 40};
    // The indices are sought in turn, 0 first, and the reading only moves forward. With "0,10;
    // 3,99; 1,20; 2,30; 3,40;" the 3,99 goes by while 1 is sought and the later 3,40 is stored.
    // With the lines in reverse order 3, 2 and 1 go by while 0 is sought; nothing is left for 1,
    // so the file is refused.
    const struct {
        const char* name;
        // The pieces of 255 characters explain two cases. After 255 x's the second piece is
        // "1,77;" and counts as entry 1, so the later "1,20;" is passed over. After 254 x's the
        // digit 1 ends the first piece and the second begins with ",77;", which is no entry, so 20
        // is stored.
        std::string lines;   // the section's lines after its header
        std::string before;  // before the file's first line
        // In a colour file this text follows blue's entries, not those of the section under test.
        // A repeated section there must change nothing: its count is already filled, and its id
        // and count lines are not the file's first.
        std::string after;   // after the file's last line
        std::vector<std::int32_t> table;  // empty: refused with -5001
        // Needed where an int table loses something: 2.5 is cut to 2 and 99999999999 is held at
        // the 32-bit maximum, while a double keeps both. When empty, the KneeLut readers must give
        // the same values as `table`.
        std::vector<double> knee = {};
    } cases[] = {
        {"the valid file", base, "", "", read},
        {"a second comma", "0,10;\n1,20;\n2,12,99;\n3,40;\n", "", "", {10, 20, 12, 40}},
        {"no value", "0,10;\n1,;\n2,30;\n3,40;\n", "", "", {10, 0, 30, 40}},
        {"a value that is no number", "0,10;\n1,abc;\n2,30;\n3,40;\n", "", "", {10, 0, 30, 40}},
        {"text after the semicolon", "0,10;\n1,11; note\n2,30;\n3,40;\n", "", "", {10, 11, 30, 40}},
        {"a fraction", "0,10;\n1,2.5;\n2,30;\n3,40;\n", "", "", {10, 2, 30, 40}, {10, 2.5, 30, 40}},
        {"values beyond 32 bits", "0,10;\n1,99999999999;\n2,-99999999999;\n3,40;\n", "", "", {10, kMax32, kMin32, 40},
         {10, 99999999999.0, -99999999999.0, 40}},
        {"values any table takes as given", "0,-1;\n1,70000;\n2,30;\n3,40;\n", "", "", {-1, 70000, 30, 40}},
        {"blanks and leading zeros", "0,10;\n  1, 21 ;\n002,31;\n3,40;\n", "", "", {10, 21, 31, 40}},
        {"a line of other text", "0,10;\nsome note\n1,20;\n2,30;\n3,40;\n", "", "", read},
        {"a note that mentions a key", "nrOfElements is 2\n# id=9;\n" + base, "", "", read},
        {"an index not sought", "0,10;\n9,99;\n1,20;\n2,30;\n3,40;\n", "", "", read},
        {"an index given twice", "0,10;\n1,20;\n1,99;\n2,30;\n3,40;\n", "", "", read},
        {"an index before its turn", "0,10;\n3,99;\n1,20;\n2,30;\n3,40;\n", "", "", read},
        // "21," holds "1," and "12," holds "2,": neither stands in for its part.
        {"indices that hold the sought one", "0,10;\n21,99;\n1,20;\n12,99;\n2,30;\n3,40;\n", "", "", read},
        {"a line of 5,000 characters", "0,10;\n" + std::string(5000, '7') + "\n1,20;\n2,30;\n3,40;\n", "", "", read},
        {"a line of 5,000 characters first", base, std::string(5000, '#') + "\n", "", read},
        {"a long header line after the file", base, "", "number=" + std::string(5000, '0') + ";\n", read},
        // A line is read in pieces of 255 characters: a piece may be an entry.
        {"an entry in the second piece of a line", "0,10;\n" + std::string(255, 'x') + "1,77;\n1,20;\n2,30;\n3,40;\n", "",
         "", {10, 77, 30, 40}},
        {"an entry cut by the piece's end", "0,10;\n" + std::string(254, 'x') + "1,77;\n1,20;\n2,30;\n3,40;\n", "", "",
         read},
        {"the section line again", "0,10;\n[this]\n1,20;\n2,30;\n3,40;\n", "", "", read},
        {"the section going on after another one", "0,10;\n1,20;\n[other]\n2,99;\n[this]\n2,30;\n3,40;\n", "", "", read},
        {"the section again after the file", base, "", "\n[this]\nid=8;\nnrOfElements=9;\n0,99;\n", read},
        // Refused: the section's own lines do not fill its count.
        {"the last entry missing", "0,10;\n1,20;\n2,30;\n", "", "", {}},
        {"a truncated last line", "0,10;\n1,20;\n2,30;\n3", "", "", {}},
        {"the line of 12 for a missing 2", "0,10;\n1,20;\n12,30;\n3,40;\n", "", "", {}},
        {"an index outside the count for a missing one", "0,10;\n1,20;\n4,30;\n3,40;\n", "", "", {}},
        {"every index before its turn", "3,40;\n2,30;\n1,20;\n0,10;\n", "", "", {}},
        {"the entry beyond a section line", "0,10;\n1,20;\n2,30;\n[other]\n3,40;\n", "", "", {}},
        {"the entry only after a later section's line", "0,10;\n1,20;\n2,30;\n", "", "\n[other]\n3,40;\n", {}},
    };
    TempDir dir;
    // All cases share this one file; writeBytes truncates it, so nothing of the previous case
    // remains.
    const std::string name = dir.file("case.lut");
    for (const auto& c : cases) {
        for (Reader reader : kReaders) {
            const bool knee = reader == Reader::KneeLut || reader == Reader::KneeLutColour;
            SCOPED_TRACE(std::string(c.name) + ", " + (knee ? "KneeLut " : "") + sectionOf(reader));
            // The mark is replaced in `lines` and `after` only, so `before` must not use it.
            writeBytes(name, c.before + readerFile(reader, withSection(c.lines, reader)) + withSection(c.after, reader));
            std::vector<double> table;
            const int result = readWith(reader, name, table);
            if (c.table.empty()) {
                EXPECT_EQ(-5001, result);
                // A refusal leaves the whole table at 22, including the entries whose lines were
                // found before the failure.
                EXPECT_EQ(std::vector<double>(4, 22), table);
            } else {
                EXPECT_EQ(0, result);
                // Widened to double, since readWith returns both kinds of table as doubles.
                const std::vector<double> ints(c.table.begin(), c.table.end());
                EXPECT_EQ(knee && !c.knee.empty() ? c.knee : ints, table);
            }
        }
    }
}

TEST(LutFileReader, KneeLutValuesAreReadAsAtofReadsThem) {
    TempDir dir;
    const std::string name = dir.file("k.lut");
    // The four entries cover what atof accepts beyond plain numbers: "nan", an overflow (1e999
    // becomes infinity), a signed "inf", and trailing text, where reading stops at the x and gives
    // 0.0015.
    writeBytes(name, "# KneeLut data file v1.0\n\n[k]\n\n0,nan;\n1,1e999;\n2,-inf;\n3,1.5e-3xyz;\n");
    std::vector<double> table(4, 0.75);
    KneeLutRecord k = kneeRecordOf(table);
    LutFile file;
    ASSERT_EQ(0, file.readKneeLutSection(name.c_str(), k, "[k]")) << file.lastErrorText();
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(table[0]));
    EXPECT_EQ(std::numeric_limits<double>::infinity(), table[1]);
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), table[2]);
    EXPECT_EQ(0.0015, table[3]);
}

// The text with its first line that is 'section' turned into a note.
std::string withNote(std::string text, const std::string& section) {
    // The section line must be present between two LFs: otherwise find returns npos and replace
    // throws. The length includes both LFs, 9 characters for "[green]", and the new text puts them
    // back. The name stays in the file but no longer begins its line.
    return text.replace(text.find("\n" + section + "\n"), section.size() + 2, "\n# " + section + "\n");
}

// One file for the colour reader and the result it must give. A case with empty text writes no
// file, so an empty file cannot be expressed here.
struct RefusedCase {
    const char* name;
    std::string text;  // empty: no file at all
    int result;
};

// The refusals of the count and the sections; the entries' own are in the
// table above.
TEST(LutFileReader, RefusesBadFilesAndLeavesTheTablesAlone) {
    // A missing file has its own result, -2076, while bad content gives -5001. The count cases
    // change red's count, the file's first, because green's own has no effect. That is why green
    // with two entries and "nrOfElements=2;" is still refused: red's 4 applies, and entries 2 and
    // 3 are missing.
    const RefusedCase cases[] = {
        {"missing file", "", -2076},
        {"negative count", colourFile(kEntries, kEntries, kEntries, "4", "-4"), -5001},
        {"huge count", colourFile(kEntries, kEntries, kEntries, "4", "1000000000"), -5001},
        {"count beyond 32 bits", colourFile(kEntries, kEntries, kEntries, "4", "99999999999"), -5001},
        {"count one above the table", colourFile(kEntries, kEntries, kEntries, "4", "5"), -5001},
        {"truncated file", colourFile(kEntries, kEntries, "0,1;\n1,2;\n2,"), -5001},
        {"last entry missing", colourFile(kEntries, kEntries, "0,1;\n1,2;\n2,3;\n"), -5001},
        // Index 3 missing: the line of index 13 must not stand in for it.
        {"index missing in the middle", colourFile(kEntries, "0,1;\n1,2;\n13,3;\n3,4;\n", kEntries), -5001},
        {"index outside the table", colourFile(kEntries, "0,1;\n1,2;\n4,5;\n3,4;\n", kEntries), -5001},
        {"index twice", colourFile(kEntries, "0,1;\n1,2;\n1,3;\n3,4;\n", kEntries), -5001},
        // Green is short: blue's line of index 3 must not fill it.
        {"a short section before a full one", colourFile(kEntries, "0,1;\n1,2;\n2,3;\n", kEntries), -5001},
        // Green's own count is not its count: red's is.
        {"a short section with a count of its own that it fills", colourFile(kEntries, "0,1;\n1,2;\n", kEntries, "2"),
         -5001},
        {"section missing", "# Lut data file v1.1\n\n[red]\n\nnrOfElements=4;\n" + kEntries, -5001},
        {"section named in a note only", withNote(colourFile(kEntries, kEntries, kEntries), "[green]"), -5001},
        // (A section without one takes the file's first.)
        {"count line missing", "# Lut data file v1.1\n\n[red]\n\n" + kEntries + "[green]\nid=1;\n" + kEntries +
                                   "[blue]\nid=2;\n" + kEntries,
         -5001},
        {"a count line without \"=\"", "[red]\nnrOfElements 4;\n" + kEntries + "[green]\n" + kEntries + "[blue]\n" + kEntries,
         -5001},
        {"a KneeLut file", "# KneeLut data file v1.1\n\n[red]\n\n0,1.0;\n\n\n[green]\n\n0,1.0;\n\n\n[blue]\n\n0,1.0;\n",
         -5001},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the case without text finds no file left by another one.
        TempDir dir;
        const std::string name = dir.file("bad.lut");
        if (!c.text.empty()) writeBytes(name, c.text);
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 5), g = recordOf(green, 6), b = recordOf(blue, 7);
        LutFile file;
        EXPECT_EQ(c.result, file.readColorLut(name.c_str(), r, g, b));
        EXPECT_FALSE(file.lastErrorText().empty());
        // In the truncated case red and green are complete and only blue fails, yet all three
        // tables must keep their marks. Values may therefore reach the caller's tables only after
        // the whole file has been accepted.
        EXPECT_EQ(std::vector<std::int32_t>(4, 11), red);
        EXPECT_EQ(std::vector<std::int32_t>(4, 22), green);
        EXPECT_EQ(std::vector<std::int32_t>(4, 33), blue);
        EXPECT_EQ(5, r.id);
        EXPECT_EQ(6, g.id);
        EXPECT_EQ(7, b.id);
        // The count must still be the size of the table, not the value from the refused file.
        EXPECT_EQ(4, g.nrOfElements);
    }
}

// A refused file says what was wrong and on which line.
TEST(LutFileReader, RefusalsNameTheLine) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {colourFile(kEntries, kEntries, kEntries, "4", "5"), "[red], line 6: nrOfElements is 5, the table holds 4"},
        {colourFile(kEntries, "0,1;\n1,2;\n", kEntries), "[green], line 24: entry 2 not found, nrOfElements is 4"},
        {"[red]\nnrOfElements=4;\n" + kEntries, "[green] not found"},
    };
    TempDir dir;
    const std::string name = dir.file("bad.lut");
    for (const auto& c : cases) {
        writeBytes(name, c.text);
        std::vector<std::int32_t> red(4), green(4), blue(4);
        LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
        LutFile file;
        EXPECT_EQ(-5001, file.readColorLut(name.c_str(), r, g, b));
        EXPECT_EQ(c.message, file.lastErrorText());
    }
}

// A header value comes from the file's first line of its key, for every
// section; a line counts only when it begins with the key and "=" or "'".
TEST(LutFileReader, HeaderValuesComeFromLinesThatBeginWithTheirKey) {
    // The first count line wins even if it stands before any section: "nrOfElements=2;" at the top
    // beats the 3 under "[red]". "identifier=7;" begins with "id" but has no "=" or "'" after it,
    // so it is not an id line. Blanks before the key and before "=" are accepted, while a blank
    // between "=" and the quote makes the value read as 0.
    const struct {
        const char* name;
        std::string text;
        std::int32_t count, id;
        std::vector<std::int32_t> table;
    } cases[] = {
        {"the file's first count line", "nrOfElements=2;\nid=9;\n[red]\nnrOfElements=3;\n[gray]\n0,10;\n1,20;\n", 2, 9,
         {10, 20, 44, 44}},
        {"the file's count line before the section's own",
         "nrOfElements=3;\n[gray]\n0,10;\n1,20;\n2,30;\nnrOfElements=1;\n", 3, 0, {10, 20, 30, 44}},
        {"a note that mentions the key", "[gray]\n# nrOfElements=3;\nidentifier=7;\nnrOfElements=1;\n0,10;\n", 1, 0,
         {10, 44, 44, 44}},
        {"quoted values and blanks", "[gray]\nnrOfElements ='2';\n id='5'\n0,10;\n1,20;\n", 2, 5, {10, 20, 44, 44}},
        {"a blank after the \"=\"", "[gray]\nnrOfElements= '2';\n", 0, 0, {44, 44, 44, 44}},
        {"a count that is no number", "[gray]\nnrOfElements=four;\nid=;\n0,10;\n", 0, 0, {44, 44, 44, 44}},
    };
    TempDir dir;
    const std::string name = dir.file("g.lut");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(name, c.text);
        std::vector<std::int32_t> gray(4, 44);
        // The id starts at 6, yet files without an id line expect 0: a key that is not found sets
        // the field to 0 and does not leave it as it was.
        LutFileRecord record = recordOf(gray, 6);
        LutFile file;
        // A count that reads as 0 is no error: the read succeeds and stores nothing.
        ASSERT_EQ(0, file.readLutSection(name.c_str(), record, "[gray]")) << file.lastErrorText();
        EXPECT_EQ(c.count, record.nrOfElements);
        EXPECT_EQ(c.id, record.id);
        EXPECT_EQ(c.table, gray);
    }
    // Every colour section reads with the header values of the file's first
    // lines ("[red]"'s), each from its own entry lines; the tables held 11,
    // 22 and 33.
    const std::string two = "0,1;\n1,2;\n";
    // What kEntries gives when all four of its lines are read.
    const std::vector<std::int32_t> read = {1, 2, 3, 4};
    // The second case would fail if green used its own count, since it says 4 and has two entries.
    // In the third green says 2 but must be filled to 4, as red says. In the first, green's
    // "id=1;" is ignored in favour of red's 5.
    const struct {
        const char* name;
        std::string text;
        std::int32_t count, id, number;
        std::vector<std::int32_t> red, green, blue;
    } colourCases[] = {
        {"sections without header lines", "[red]\nid=5;\nnrOfElements=4;\nnumber=2;\n" + kEntries + "[green]\nid=1;\n" +
                                              kEntries + "[blue]\n" + kEntries,
         4, 5, 2, read, read, read},
        {"green's own count above the first", colourFile(two, two, two, "4", "2"), 2, 0, 0, {1, 2, 11, 11},
         {1, 2, 22, 22}, {1, 2, 33, 33}},
        {"green's own count below the first", colourFile(kEntries, kEntries, kEntries, "2"), 4, 0, 0, read, read, read},
        {"a note that mentions the count first", "# nrOfElements=2;\n" + colourFile(kEntries, kEntries, kEntries), 4, 0,
         0, read, read, read},
    };
    for (const auto& c : colourCases) {
        SCOPED_TRACE(c.name);
        writeBytes(name, c.text);
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 9), g = recordOf(green, 9), b = recordOf(blue, 9);
        LutFile file;
        ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b)) << file.lastErrorText();
        EXPECT_EQ(c.red, red);
        EXPECT_EQ(c.green, green);
        EXPECT_EQ(c.blue, blue);
        // The three records must agree, because one set of header values serves the whole file.
        for (const LutFileRecord* record : {&r, &g, &b}) {
            EXPECT_EQ(c.count, record->nrOfElements);
            EXPECT_EQ(c.id, record->id);
            EXPECT_EQ(c.number, record->number);
        }
    }
}

// The first n entries of kEntries, then 'before'.
std::vector<std::int32_t> readUpTo(std::size_t n, std::int32_t before) {
    std::vector<std::int32_t> table(4, before);
    // Stops at the end of the table, so an n above four adds nothing. readUpTo(2, 11) gives {1, 2,
    // 11, 11}.
    for (std::size_t i = 0; i < n && i < table.size(); ++i) table[i] = static_cast<std::int32_t>(i + 1);
    return table;
}

// A count (the file's first) smaller than the table fills the start of each
// table and says how many it filled; the rest stays as it was. Green's own
// count line says 4 and is not its count.
TEST(LutFileReader, SmallerCountsFillTheStartOfTheTable) {
    // The count goes into red's header as text, which allows a case that is no number. For "2"
    // green supplies just its two entries, while red and blue keep all four lines and must still
    // be read only up to the count.
    const struct {
        const char* count;
        std::string green;
        std::vector<std::int32_t> table;
    } cases[] = {
        {"2", "0,10;\n1,20;\n", {10, 20, 22, 22}},
        {"1", "0,10;\n", {10, 22, 22, 22}},
        {"0", "", {22, 22, 22, 22}},
        {"four", "0,10;\n", {22, 22, 22, 22}},  // read as atoi reads it: 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        TempDir dir;
        const std::string name = dir.file("short.lut");
        writeBytes(name, colourFile(kEntries, c.green, kEntries, "4", c.count));
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
        LutFile file;
        ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b)) << file.lastErrorText();
        // Converted with atoi so that "four" becomes 0, the count the reader is expected to find.
        const std::size_t count = static_cast<std::size_t>(std::atoi(c.count));
        EXPECT_EQ(c.table, green);
        EXPECT_EQ(std::atoi(c.count), g.nrOfElements);
        EXPECT_EQ(readUpTo(count, 11), red);
        EXPECT_EQ(std::atoi(c.count), r.nrOfElements);
        EXPECT_EQ(readUpTo(count, 33), blue);
    }
}

// A count smaller than a section's lines: the section's first values, as many
// as the count, are read and the section's reading stops there; the entry
// lines after its last value are not read (further indices, 5 among them, an
// index given again). Header lines are read wherever they stand in the file.
TEST(LutFileReader, LinesAfterASectionsCountAreNotRead) {
    // Much longer than the 255-character pieces in which a line is read.
    const std::string longLine = std::string(10000, '9') + "\n";
    // Green's lines go beyond its count, and the surplus ones would spoil the table or fail if
    // they were taken. With count 2 and "1,99; 0,10; 1,20; 0,99; 3,40;" the first line goes by
    // while 0 is sought, then 10 and 20 are stored and the section is done, so the later 0,99
    // cannot overwrite the 10.
    const struct {
        const char* name;
        const char* count;
        std::string green;  // green's lines after its header
        std::vector<std::int32_t> table;
    } cases[] = {
        {"further indices", "3", "0,10;\n1,20;\n2,30;\n3,40;\n5,50;\n7,70;\n", {10, 20, 30, 22}},
        {"indices out of order", "2", "1,99;\n0,10;\n1,20;\n0,99;\n3,40;\n", {10, 20, 22, 22}},
        {"an index given again", "2", "0,10;\n1,20;\n0,99;\n", {10, 20, 22, 22}},
        {"a value that is no number", "1", "0,10;\n1,x;\n", {10, 22, 22, 22}},
        {"a large value", "1", "0,10;\n1,4096;\n", {10, 22, 22, 22}},
        {"a line that is no entry", "3", "0,10;\n1,20;\n2,30;\nhello\n", {10, 20, 30, 22}},
        {"a line far too long", "3", "0,10;\n1,20;\n2,30;\n" + longLine, {10, 20, 30, 22}},
        {"a count of 0", "0", "0,10;\n5,50;\nhello\n" + longLine, {22, 22, 22, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.file("after.lut");
        writeBytes(name, colourFile(kEntries, c.green, kEntries, "4", c.count));
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
        LutFile file;
        ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b)) << file.lastErrorText();
        const std::size_t count = static_cast<std::size_t>(std::atoi(c.count));
        EXPECT_EQ(c.table, green);
        EXPECT_EQ(std::atoi(c.count), g.nrOfElements);
        EXPECT_EQ(readUpTo(count, 11), red);
        // Blue stands behind green's surplus lines. Ending green early must not keep the reader
        // from finding "[blue]" and filling its table.
        EXPECT_EQ(readUpTo(count, 33), blue);
    }
    TempDir dir;
    {
        // A header line after the values is read all the same.
        const std::string name = dir.file("g.lut");
        // The "number" line stands behind the last value taken and behind an entry that is not
        // read, so the search for header lines must go on after the section's values are complete.
        writeBytes(name, "[gray]\nnrOfElements=1;\n0,10;\n1,x;\nnumber=7;\n");
        std::vector<std::int32_t> gray(4, 44);
        LutFileRecord record = recordOf(gray, 3);
        LutFile file;
        ASSERT_EQ(0, file.readLutSection(name.c_str(), record, "[gray]")) << file.lastErrorText();
        EXPECT_EQ((std::vector<std::int32_t>{10, 44, 44, 44}), gray);
        EXPECT_EQ(7, record.number);
    }
    {
        // A KneeLut section reads the caller's table size of values.
        const std::string name = dir.file("k.lut");
        writeBytes(name, "# KneeLut data file v1.0\n\n[k]\n\n0,1.0;\n1,0.5;\n2,1.0;\n3,nan;\n" + longLine);
        // Two entries of room against four in the file: 1.0 and 0.5 are taken, and the nan and the
        // long line after them do no harm.
        std::vector<double> table(2, 0.75);
        KneeLutRecord k = kneeRecordOf(table);
        LutFile file;
        ASSERT_EQ(0, file.readKneeLutSection(name.c_str(), k, "[k]")) << file.lastErrorText();
        EXPECT_EQ((std::vector<double>{1.0, 0.5}), table);
    }
}

TEST(LutFileReader, RefusesBadKneeLutFilesAndLeavesTheTableAlone) {
    // The table takes two values. The first file has only entry 0; the second has both entries,
    // but under "[j]" while "[k]" is asked for.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"truncated", "# KneeLut data file v1.0\n\n[k]\n\n0,1.0;\n"},
        {"other section", "# KneeLut data file v1.0\n\n[j]\n\n0,1.0;\n1,1.0;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.file("k.lut");
        writeBytes(name, c.text);
        std::vector<double> table(2, 0.75);
        KneeLutRecord k = kneeRecordOf(table);
        LutFile file;
        EXPECT_EQ(-5001, file.readKneeLutSection(name.c_str(), k, "[k]"));
        EXPECT_EQ(std::vector<double>(2, 0.75), table);
    }
}

TEST(LutFileReader, RefusesTablesItCannotFill) {
    TempDir dir;
    const std::string name = dir.file("g.lut");
    // The file is valid and asks for no entries, so the refusals below can only come from the
    // records.
    writeBytes(name, "[gray]\nnrOfElements=0;\n");
    LutFile file;
    LutFileRecord noTable;
    noTable.nrOfElements = 4;  // but no values
    // Refused although the count of 0 in the file would store nothing: a record that claims room
    // for entries must point to a table.
    EXPECT_EQ(-5001, file.readLutSection(name.c_str(), noTable, "[gray]"));
    LutFileRecord negative;
    negative.nrOfElements = -1;
    EXPECT_EQ(-5001, file.readLutSection(name.c_str(), negative, "[gray]"));
    LutFileRecord empty;  // an empty table and a count of 0 fit
    EXPECT_EQ(0, file.readLutSection(name.c_str(), empty, "[gray]"));
}

// ---- write failures --------------------------------------------------------------------------

TEST(LutFileWriter, ReportsFilesThatCannotBeWritten) {
    TempDir dir;
    // The same valid record serves all three colours, so the failures below are due to the file
    // name.
    std::vector<std::int32_t> table(16, 1);
    LutFileRecord r = recordOf(table, 0);
    LutFile file;
    EXPECT_EQ(-5001, file.writeColorLut(dir.file("missing/x.lut").c_str(), r, r, r));
    EXPECT_EQ(-5001, file.writeGrayLut(nullptr, r));

    const std::string full = filetest::fullDeviceLink(dir, "full.lut");
    // The link is empty where /dev/full or symbolic links are not available, and this part is then
    // left out. The device opens normally but fails its writes for lack of space. A text this
    // short may leave the buffer only on flush or close, so a failure at that point has to be
    // reported too.
    if (!full.empty()) {
        EXPECT_EQ(-5001, file.writeColorLut(full.c_str(), r, r, r));
        EXPECT_EQ(-5001, file.writeGrayLut(full.c_str(), r));
        std::vector<double> knee(4, 1.0);
        KneeLutRecord k = kneeRecordOf(knee);
        EXPECT_EQ(-5001, file.writeKneeLut(full.c_str(), k, "[gray]"));
        EXPECT_EQ(-5001, file.writeKneeLutColor(full.c_str(), k, k, k));
    }

    // Records that cannot be written touch no file.
    const std::string untouched = dir.file("keep.lut");
    writeBytes(untouched, "keep");
    LutFileRecord noValues;
    noValues.nrOfElements = 4;
    // Red is valid and comes first, yet the file must stay as it is. All records therefore have to
    // be checked before the file is opened for writing, which would empty it.
    EXPECT_EQ(-5001, file.writeColorLut(untouched.c_str(), r, noValues, r));
    LutFileRecord negative = r;
    negative.nrOfElements = -2;
    EXPECT_EQ(-5001, file.writeGrayLut(untouched.c_str(), negative));
    std::vector<double> knee(2, 1.0);
    KneeLutRecord k = kneeRecordOf(knee);
    // A section name with a line break would put "0,5;" on a line of its own, where a reader would
    // take it for an entry, so the name is refused.
    EXPECT_EQ(-5001, file.writeKneeLut(untouched.c_str(), k, "[gray]\r\n0,5;"));
    EXPECT_EQ("keep", readBytes(untouched));
}

TEST(LutFileReader, FileExists) {
    TempDir dir;
    // An empty file still counts as existing; its content plays no part.
    writeBytes(dir.file("a.lut"), "");
    EXPECT_TRUE(LutFile::fileExists(dir.file("a.lut").c_str()));
    EXPECT_FALSE(LutFile::fileExists(dir.file("b.lut").c_str()));
    // A null name is answered with false.
    EXPECT_FALSE(LutFile::fileExists(nullptr));
}

}  // namespace
