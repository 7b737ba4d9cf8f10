#include "description/lut_file.h"

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using filetest::crlf;
using filetest::readBytes;
using filetest::TempDir;
using filetest::writeBytes;

LutFileRecord recordOf(std::vector<std::int32_t>& table, std::int32_t id) {
    LutFileRecord record;
    record.values = table.data();
    record.id = id;
    record.nrOfElements = static_cast<std::int32_t>(table.size());
    return record;
}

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
    EXPECT_EQ(crlf("# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=1;\nformat=0;\nnumber=0;\n0,3;\n"),
              readBytes(dir.file("g.lut")));

    std::vector<double> knee = {0.5, -1.25};
    KneeLutRecord k = kneeRecordOf(knee);
    ASSERT_EQ(0, file.writeKneeLut(dir.file("k.lut").c_str(), k, "[gray]"));
    EXPECT_EQ(crlf("# KneeLut data file v1.0\n\n[gray]\n\n0,0.500000000000;\n1,-1.250000000000;\n"),
              readBytes(dir.file("k.lut")));

    std::vector<double> one = {1.0}, two = {2.0}, three = {0.000244140625};
    KneeLutRecord kr = kneeRecordOf(one), kg = kneeRecordOf(two), kb = kneeRecordOf(three);
    ASSERT_EQ(0, file.writeKneeLutColor(dir.file("kc.lut").c_str(), kr, kg, kb));
    EXPECT_EQ(crlf("# KneeLut data file v1.1\n\n[red]\n\n0,1.000000000000;\n\n\n[green]\n\n0,2.000000000000;\n"
                   "\n\n[blue]\n\n0,0.000244140625;\n"),
              readBytes(dir.file("kc.lut")));

    std::vector<std::int32_t> table = {4, 5};
    ASSERT_EQ(0, file.writeIntTable(dir.file("t.lut").c_str(), "# table\n", table.data(), 2));
    EXPECT_EQ(crlf("# table\nnrOfElements=2;\n0,4;\n1,5;\n"), readBytes(dir.file("t.lut")));
}

// ---- round trips -------------------------------------------------------------------------------

std::vector<std::int32_t> pattern(std::size_t n, std::int32_t seed) {
    std::vector<std::int32_t> table(n);
    for (std::size_t i = 0; i < n; ++i) table[i] = static_cast<std::int32_t>((i * 2654435761u + seed) % 65536);
    return table;
}

TEST(LutFileRoundTrip, ColourTablesReadBackUnchangedWithTheirOwnIds) {
    TempDir dir;
    const std::string name = dir.file("colour.lut");
    std::vector<std::int32_t> red = pattern(4096, 1), green = pattern(4096, 2), blue = pattern(4096, 3);
    red[17] = -5;
    LutFileRecord r = recordOf(red, 0), g = recordOf(green, 1), b = recordOf(blue, 2);
    r.format = 7;
    b.number = -9;
    LutFile file;
    ASSERT_EQ(0, file.writeColorLut(name.c_str(), r, g, b));

    std::vector<std::int32_t> red2(4096, 99), green2(4096, 99), blue2(4096, 99);
    LutFileRecord r2 = recordOf(red2, 55), g2 = recordOf(green2, 55), b2 = recordOf(blue2, 55);
    ASSERT_EQ(0, file.readColorLut(name.c_str(), r2, g2, b2)) << file.lastErrorText();
    EXPECT_EQ(red, red2);
    EXPECT_EQ(green, green2);
    EXPECT_EQ(blue, blue2);
    EXPECT_EQ(0, r2.id);
    EXPECT_EQ(1, g2.id);
    EXPECT_EQ(2, b2.id);
    EXPECT_EQ(7, r2.format);
    EXPECT_EQ(-9, b2.number);
    EXPECT_EQ(4096, g2.nrOfElements);
}

TEST(LutFileRoundTrip, GrayTableAlsoFromAnLfOnlyFile) {
    TempDir dir;
    const std::string name = dir.file("gray.lut");
    std::vector<std::int32_t> gray = pattern(16384, 4);
    LutFileRecord g = recordOf(gray, 3);
    LutFile file;
    ASSERT_EQ(0, file.writeGrayLut(name.c_str(), g));
    for (bool lfOnly : {false, true}) {
        SCOPED_TRACE(lfOnly ? "LF" : "CR LF");
        if (lfOnly) {
            std::string bytes = readBytes(name), lf;
            for (char c : bytes) if (c != '\r') lf += c;
            writeBytes(name, lf);
        }
        std::vector<std::int32_t> back(16384, -1);
        LutFileRecord b = recordOf(back, 0);
        ASSERT_EQ(0, file.readLutSection(name.c_str(), b, "[gray]", LutValueRange{0, 65535})) << file.lastErrorText();
        EXPECT_EQ(gray, back);
        EXPECT_EQ(3, b.id);
    }
}

TEST(LutFileRoundTrip, KneeLutFilesReadBackUnchanged) {
    TempDir dir;
    LutFile file;
    std::vector<double> one(256), two(256), three(256);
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

// ---- refused files ----------------------------------------------------------------------------

// A valid colour file of four entries per table, LF only; the cases change one piece.
std::string colourFile(const std::string& red, const std::string& green, const std::string& blue,
                       const std::string& greenCount = "4") {
    return "# Lut data file v1.1\n\n[red]\n\nid=0;\nnrOfElements=4;\nformat=0;\nnumber=0;\n" + red +
           "\n\n[green]\n\nid=1;\nnrOfElements=" + greenCount + ";\nformat=0;\nnumber=0;\n" + green +
           "\n\n[blue]\n\nid=2;\nnrOfElements=4;\nformat=0;\nnumber=0;\n" + blue;
}

const std::string kEntries = "0,1;\n1,2;\n2,3;\n3,4;\n";

struct RefusedCase {
    const char* name;
    std::string text;  // empty: no file at all
    int result;
};

TEST(LutFileReader, RefusesBadFilesAndLeavesTheTablesAlone) {
    const RefusedCase cases[] = {
        {"missing file", "", -2076},
        {"negative count", colourFile(kEntries, kEntries, kEntries, "-4"), -5001},
        {"huge count", colourFile(kEntries, kEntries, kEntries, "1000000000"), -5001},
        {"count beyond 32 bits", colourFile(kEntries, kEntries, kEntries, "99999999999"), -5001},
        {"count one above the table", colourFile(kEntries, kEntries, kEntries, "5"), -5001},
        {"count not a number", colourFile(kEntries, kEntries, kEntries, "four"), -5001},
        {"value out of range", colourFile(kEntries, "0,1;\n1,4096;\n2,3;\n3,4;\n", kEntries), -5001},
        {"negative value", colourFile(kEntries, kEntries, "0,1;\n1,-1;\n2,3;\n3,4;\n"), -5001},
        {"value not a number", colourFile(kEntries, "0,1;\n1,x;\n2,3;\n3,4;\n", kEntries), -5001},
        {"value missing", colourFile(kEntries, "0,1;\n1,;\n2,3;\n3,4;\n", kEntries), -5001},
        {"text after the entry", colourFile(kEntries, "0,1;\n1,2; 5\n2,3;\n3,4;\n", kEntries), -5001},
        {"truncated file", colourFile(kEntries, kEntries, "0,1;\n1,2;\n2,"), -5001},
        {"last entry missing", colourFile(kEntries, kEntries, "0,1;\n1,2;\n2,3;\n"), -5001},
        // Index 5 missing: the line of index 15 must not stand in for it.
        {"index missing in the middle", colourFile(kEntries, "0,1;\n1,2;\n13,3;\n3,4;\n", kEntries), -5001},
        {"index outside the table", colourFile(kEntries, "0,1;\n1,2;\n4,5;\n3,4;\n", kEntries), -5001},
        {"index twice", colourFile(kEntries, "0,1;\n1,2;\n1,3;\n3,4;\n", kEntries), -5001},
        {"garbage line", colourFile(kEntries, "0,1;\n1,2;\nhello\n2,3;\n3,4;\n", kEntries), -5001},
        {"section missing", "# Lut data file v1.1\n\n[red]\n\nnrOfElements=4;\n" + kEntries, -5001},
        {"count line missing", "# Lut data file v1.1\n\n[red]\n\n" + kEntries + "[green]\nnrOfElements=4;\n" +
                                   kEntries + "[blue]\nnrOfElements=4;\n" + kEntries,
         -5001},
        {"section twice", colourFile(kEntries, kEntries, kEntries) + "[red]\nnrOfElements=4;\n" + kEntries, -5001},
        {"a KneeLut file", "# KneeLut data file v1.1\n\n[red]\n\n0,1.0;\n\n\n[green]\n\n0,1.0;\n\n\n[blue]\n\n0,1.0;\n",
         -5001},
        {"a line far too long",
         colourFile(kEntries, "0,1;\n" + std::string(10000, '1') + "\n1,2;\n2,3;\n3,4;\n", kEntries), -5001},
        {"a line far too long outside the sections", std::string(10000, '#') + "\n" + colourFile(kEntries, kEntries, kEntries),
         -5001},
        {"a header line far too long", colourFile(kEntries, kEntries, kEntries) + "number=" + std::string(10000, '0') + ";\n",
         -5001},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.file("bad.lut");
        if (!c.text.empty()) writeBytes(name, c.text);
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 5), g = recordOf(green, 6), b = recordOf(blue, 7);
        LutFile file;
        EXPECT_EQ(c.result, file.readColorLut(name.c_str(), r, g, b, LutValueRange{0, 4095}));
        EXPECT_FALSE(file.lastErrorText().empty());
        EXPECT_EQ(std::vector<std::int32_t>(4, 11), red);
        EXPECT_EQ(std::vector<std::int32_t>(4, 22), green);
        EXPECT_EQ(std::vector<std::int32_t>(4, 33), blue);
        EXPECT_EQ(5, r.id);
        EXPECT_EQ(6, g.id);
        EXPECT_EQ(7, b.id);
        EXPECT_EQ(4, g.nrOfElements);
    }
}

TEST(LutFileReader, AcceptsTheValidBaseOfTheRefusedCases) {
    TempDir dir;
    const std::string name = dir.file("good.lut");
    writeBytes(name, colourFile(kEntries, "3,40;\n0,10;\n2,30;\n1,20;\n", kEntries));
    std::vector<std::int32_t> red(4), green(4), blue(4);
    LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
    LutFile file;
    ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b, LutValueRange{0, 4095})) << file.lastErrorText();
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), red);
    EXPECT_EQ((std::vector<std::int32_t>{10, 20, 30, 40}), green);
    EXPECT_EQ(1, g.id);
    EXPECT_TRUE(file.lastErrorText().empty());
}

// A section with fewer elements than the table fills the start of its table
// and says how many it filled; the other sections and the rest stay as read
// or as they were.
TEST(LutFileReader, SmallerCountsFillTheStartOfTheTable) {
    const struct {
        const char* greenCount;
        std::string green;
        std::vector<std::int32_t> table;
    } cases[] = {
        {"2", "1,20;\n0,10;\n", {10, 20, 22, 22}},
        {"1", "0,10;\n", {10, 22, 22, 22}},
        {"0", "", {22, 22, 22, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.greenCount);
        TempDir dir;
        const std::string name = dir.file("short.lut");
        writeBytes(name, colourFile(kEntries, c.green, kEntries, c.greenCount));
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
        LutFile file;
        ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b, LutValueRange{0, 4095})) << file.lastErrorText();
        EXPECT_EQ(c.table, green);
        EXPECT_EQ(std::atoi(c.greenCount), g.nrOfElements);
        EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), red);
        EXPECT_EQ(4, r.nrOfElements);
        EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), blue);
    }
}

// A count smaller than a section's lines: the section's first values, as many
// as the count, are read and the section's reading stops there. The lines
// after its last value, other than header lines, are not read: further
// indices (5 among them), an index given again, a value that is no number or
// out of range, a line that is no entry or far too long cannot fail the read.
// Header lines are read wherever they stand in the section.
TEST(LutFileReader, LinesAfterASectionsCountAreNotRead) {
    const std::string longLine = std::string(10000, '9') + "\n";
    const struct {
        const char* name;
        const char* greenCount;
        std::string green;  // green's lines after its header
        std::vector<std::int32_t> table;
    } cases[] = {
        {"further indices", "3", "0,10;\n1,20;\n2,30;\n3,40;\n5,50;\n7,70;\n", {10, 20, 30, 22}},
        {"indices out of order", "2", "1,20;\n0,10;\n5,50;\n3,40;\n", {10, 20, 22, 22}},
        {"an index given again", "2", "0,10;\n1,20;\n0,99;\n", {10, 20, 22, 22}},
        {"a value that is no number", "1", "0,10;\n1,x;\n", {10, 22, 22, 22}},
        {"a value out of range", "1", "0,10;\n1,4096;\n", {10, 22, 22, 22}},
        {"a line that is no entry", "3", "0,10;\n1,20;\n2,30;\nhello\n", {10, 20, 30, 22}},
        {"a line far too long", "3", "0,10;\n1,20;\n2,30;\n" + longLine, {10, 20, 30, 22}},
        {"a count of 0", "0", "0,10;\n5,50;\nhello\n" + longLine, {22, 22, 22, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.file("after.lut");
        writeBytes(name, colourFile(kEntries, c.green, kEntries, c.greenCount));
        std::vector<std::int32_t> red(4, 11), green(4, 22), blue(4, 33);
        LutFileRecord r = recordOf(red, 0), g = recordOf(green, 0), b = recordOf(blue, 0);
        LutFile file;
        ASSERT_EQ(0, file.readColorLut(name.c_str(), r, g, b, LutValueRange{0, 4095})) << file.lastErrorText();
        EXPECT_EQ(c.table, green);
        EXPECT_EQ(std::atoi(c.greenCount), g.nrOfElements);
        EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), red);
        EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), blue);
    }
    TempDir dir;
    {
        // A header line after the values is read all the same.
        const std::string name = dir.file("g.lut");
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
        std::vector<double> table(2, 0.75);
        KneeLutRecord k = kneeRecordOf(table);
        LutFile file;
        ASSERT_EQ(0, file.readKneeLutSection(name.c_str(), k, "[k]", KneeLutValueRange{-2.0, 2.0}))
            << file.lastErrorText();
        EXPECT_EQ((std::vector<double>{1.0, 0.5}), table);
    }
}

TEST(LutFileReader, RefusesBadKneeLutFilesAndLeavesTheTableAlone) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not a number", "# KneeLut data file v1.0\n\n[k]\n\n0,nan;\n1,1.0;\n"},
        {"infinite", "# KneeLut data file v1.0\n\n[k]\n\n0,1e999;\n1,1.0;\n"},
        {"truncated", "# KneeLut data file v1.0\n\n[k]\n\n0,1.0;\n"},
        {"out of range", "# KneeLut data file v1.0\n\n[k]\n\n0,1.0;\n1,2.5;\n"},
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
        EXPECT_EQ(-5001, file.readKneeLutSection(name.c_str(), k, "[k]", KneeLutValueRange{-2.0, 2.0}));
        EXPECT_EQ(std::vector<double>(2, 0.75), table);
    }
}

TEST(LutFileReader, RefusesTablesItCannotFill) {
    TempDir dir;
    const std::string name = dir.file("g.lut");
    writeBytes(name, "[gray]\nnrOfElements=0;\n");
    LutFile file;
    LutFileRecord noTable;
    noTable.nrOfElements = 4;  // but no values
    EXPECT_EQ(-5001, file.readLutSection(name.c_str(), noTable, "[gray]"));
    LutFileRecord negative;
    negative.nrOfElements = -1;
    EXPECT_EQ(-5001, file.readLutSection(name.c_str(), negative, "[gray]"));
    LutFileRecord empty;  // an empty table and a count of 0 fit
    EXPECT_EQ(0, file.readLutSection(name.c_str(), empty, "[gray]"));
    EXPECT_EQ(-5001, file.readLutSection(name.c_str(), empty, "[gray]", LutValueRange{5, 4}));
}

// ---- write failures --------------------------------------------------------------------------

TEST(LutFileWriter, ReportsFilesThatCannotBeWritten) {
    TempDir dir;
    std::vector<std::int32_t> table(16, 1);
    LutFileRecord r = recordOf(table, 0);
    LutFile file;
    EXPECT_EQ(-5001, file.writeColorLut(dir.file("missing/x.lut").c_str(), r, r, r));
    EXPECT_EQ(-5001, file.writeGrayLut(nullptr, r));

    const std::string full = filetest::fullDeviceLink(dir, "full.lut");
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
    EXPECT_EQ(-5001, file.writeColorLut(untouched.c_str(), r, noValues, r));
    LutFileRecord negative = r;
    negative.nrOfElements = -2;
    EXPECT_EQ(-5001, file.writeGrayLut(untouched.c_str(), negative));
    std::vector<double> knee(2, 1.0);
    KneeLutRecord k = kneeRecordOf(knee);
    EXPECT_EQ(-5001, file.writeKneeLut(untouched.c_str(), k, "[gray]\r\n0,5;"));
    EXPECT_EQ("keep", readBytes(untouched));
}

TEST(LutFileReader, FileExists) {
    TempDir dir;
    writeBytes(dir.file("a.lut"), "");
    EXPECT_TRUE(LutFile::fileExists(dir.file("a.lut").c_str()));
    EXPECT_FALSE(LutFile::fileExists(dir.file("b.lut").c_str()));
    EXPECT_FALSE(LutFile::fileExists(nullptr));
}

}  // namespace
