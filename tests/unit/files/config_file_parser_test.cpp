/*
 * Checks Fg_ConfigFileParser in both directions: the bytes it writes to a .zcf file, and the keys
 * it finds in files with LF or CR LF line ends. Writer tests pick the file with setSaveFile, call
 * the write methods in the order of the lines, and close before reading the bytes back. Reader
 * tests prepare a file, open it through the constructor and compare both the result code and what
 * is left in the output variable. The codes recur: 0 is success, -5001 no file or a failed write,
 * -6000 a refused argument, -8000 a missing text, -1 a missing number.
 */
#include "description/config_file_parser.h"

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using filetest::crlf;
using filetest::readBytes;
using filetest::TempDir;
using filetest::writeBytes;

// ---- writing ----------------------------------------------------------------------------

TEST(ConfigFileWriter, WritesHeaderAndPortSectionsByteForByteWithCrLf) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    {
        // No file is attached yet; setSaveFile does that. The last argument is true for reading
        // only, so a writer passes false.
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(name.c_str()));
        // One call writes the section line, the blank line and ConfigFileVersion.
        EXPECT_EQ(0, parser.writeConfigFileHeader());
        EXPECT_EQ(0, parser.writeConfigFile("Hersteller", "Valdorn"));
        EXPECT_EQ(0, parser.writeConfigFile("Typ", "KavraNN"));
        EXPECT_EQ(0, parser.writeConfigFile("Version", "2.6"));
        EXPECT_EQ(0, parser.writeConfigFileIntKey("LoadAppletId", 0));
        EXPECT_EQ(0, parser.writeConfigFileIntKey("AktivePort", 0));
        // Port numbers become letters, 0 to A and 3 to D, and a blank line is put before the
        // section.
        EXPECT_EQ(0, parser.writePortSection(0));
        EXPECT_EQ(0, parser.writeConfigFileIntKey("FG_WIDTH", -1024));
        // The exponent has three digits, 1e-005, where a C library on Linux would print 1e-05.
        // Twelve significant digits are kept, as the 1/3 below shows.
        EXPECT_EQ(0, parser.wrtiteConfigFileDoubleKey("FG_TRIGGER_FRAMESPERSECOND", 0.00001));
        EXPECT_EQ(0, parser.wrtiteConfigFileDoubleKey("FG_PROCESSING_GAIN", 1.0 / 3.0));
        // The smallest 64-bit value has no positive counterpart, so it breaks any conversion that
        // negates first and prints then.
        EXPECT_EQ(0, parser.writeConfigFileInt64Key("FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE",
                                                    std::numeric_limits<std::int64_t>::min()));
        EXPECT_EQ(0, parser.writeConfigFileUInt64Key("FG_U64", std::numeric_limits<std::uint64_t>::max()));
        EXPECT_EQ(0, parser.writeConfigFile("FG_LUT_CUSTOM_FILE", ""));
        // Writes the value as given, while writeConfigFile puts it between apostrophes, even when
        // it is empty.
        EXPECT_EQ(0, parser.writeConfigFileValue("FG_RAW", "7"));
        EXPECT_EQ(0, parser.writePortSection(3));
        EXPECT_EQ(0, parser.writeConfigFileIntKey("FG_HEIGHT", 1));
        // Has to come before readBytes below, so that the whole text is in the file.
        EXPECT_EQ(0, parser.close());
    }
    EXPECT_EQ("[Kamerasektion]\r\n"
              "\r\n"
              "ConfigFileVersion=2.0;\r\n"
              "Hersteller='Valdorn';\r\n"
              "Typ='KavraNN';\r\n"
              "Version='2.6';\r\n"
              "LoadAppletId=0;\r\n"
              "AktivePort=0;\r\n"
              "\r\n"
              "[Port A]\r\n"
              "FG_WIDTH=-1024;\r\n"
              "FG_TRIGGER_FRAMESPERSECOND=1e-005;\r\n"
              "FG_PROCESSING_GAIN=0.333333333333;\r\n"
              "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE=-9223372036854775808;\r\n"
              "FG_U64=18446744073709551615;\r\n"
              "FG_LUT_CUSTOM_FILE='';\r\n"
              "FG_RAW=7;\r\n"
              "\r\n"
              "[Port D]\r\n"
              "FG_HEIGHT=1;\r\n",
              readBytes(name));
}

TEST(ConfigFileWriter, RefusesLineBreaksInKeysAndTexts) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(name.c_str()));
    // Written out, this text would end its own line and leave FG_WIDTH=5; as a key line of its
    // own, which a later lookup would take for a setting.
    EXPECT_EQ(-6000, parser.writeConfigFile("FG_DEBUGFILE", "a.txt';\r\nFG_WIDTH=5;"));
    EXPECT_EQ(-6000, parser.writeConfigFile("FG_DEBUGFILE", "a\nb"));
    EXPECT_EQ(-6000, parser.writeConfigFileValue("FG_X", "1\r"));
    EXPECT_EQ(-6000, parser.writeConfigFileIntKey("FG_X\n[Port B]", 1));
    EXPECT_EQ(-6000, parser.writeConfigFile("FG_X", nullptr));
    EXPECT_EQ(-6000, parser.writePortSection(-1));
    // Sections are lettered A to Z, so 25 is the last valid port.
    EXPECT_EQ(-6000, parser.writePortSection(26));
    // A refused argument is not a write error: the parser stays usable, close reports success, and
    // no part of the refused lines reaches the file.
    EXPECT_FALSE(parser.writeFailed());
    EXPECT_EQ(0, parser.close());
    EXPECT_EQ("", readBytes(name));
}

TEST(ConfigFileWriter, ReportsWriteErrorAfterOpening) {
    TempDir dir;
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. The helper
    // gives an empty name where the device is missing.
    const std::string name = filetest::fullDeviceLink(dir, "full.zcf");
    if (name.empty()) GTEST_SKIP() << "no /dev/full";
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(name.c_str()));
    // The very first write already reports the error, so in this mode the text may not wait in a
    // buffer until close.
    EXPECT_EQ(-5001, parser.writeConfigFileHeader());
    EXPECT_EQ(-5001, parser.writeConfigFileIntKey("AktivePort", 0));
    EXPECT_TRUE(parser.writeFailed());
    EXPECT_EQ(-5001, parser.close());
    EXPECT_EQ(-5001, parser.close());  // remembered
}

TEST(ConfigFileWriter, WithoutFileWritesNothingAndFindsNothing) {
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    EXPECT_FALSE(parser.isOpen());
    EXPECT_EQ(-5001, parser.writeConfigFileHeader());
    EXPECT_EQ(-5001, parser.writeConfigFileIntKey("FG_WIDTH", 1));
    char value[Fg_ConfigFileParser::kValueBufferSize];
    EXPECT_EQ(-8000, parser.parseKeyFromLine("Typ", value));
    // A failed text lookup overwrites the buffer with "Error", whereas a failed number lookup
    // leaves the variable alone, here at 77. Callers can preset a default for numbers, but not for
    // texts.
    EXPECT_STREQ("Error", value);
    std::int32_t number = 77;
    EXPECT_EQ(-1, parser.parsePortIntKey(0, "FG_WIDTH", number));
    EXPECT_EQ(77, number);
    // Having nothing to close counts as success, although the writes before it failed.
    EXPECT_EQ(0, parser.close());
}

struct SaveNameCase {
    const char* name;  // inside the test folder; null for no name
    bool accepted;
};

// The name must contain ".zcf" in lower case, at any place, so camera.zcf.bak passes and
// CAMERA.ZCF does not. The last case has a valid name in a folder that does not exist, so creating
// the file fails.
TEST(ConfigFileWriter, SaveFileNeedsZcfInTheNameAndACreatableFile) {
    const SaveNameCase cases[] = {
        {"camera.zcf", true},      {"camera.zcf.bak", true}, {"CAMERA.ZCF", false},
        {"camera.txt", false},     {nullptr, false},         {"missing/camera.zcf", false},
    };
    for (const SaveNameCase& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // A new folder for each case, so that a file made by an earlier case cannot satisfy the
        // existence check.
        TempDir dir;
        const std::string name = c.name != nullptr ? dir.file(c.name) : std::string();
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        EXPECT_EQ(c.accepted, parser.setSaveFile(c.name != nullptr ? name.c_str() : nullptr));
        EXPECT_EQ(c.accepted, parser.isOpen());
        if (c.name != nullptr) {
            // A refused name must not leave an empty file behind.
            EXPECT_EQ(c.accepted, filetest::exists(name));
        }
    }
}

TEST(ConfigFileWriter, SaveFileEmptiesAnExistingFile) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    // Longer than the six bytes written later, so any part of the old text that survived would
    // show at the end.
    writeBytes(name, "old content that is longer than the new one\r\n");
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(name.c_str()));
    parser.writeConfigFileIntKey("A", 1);
    EXPECT_EQ(0, parser.close());
    EXPECT_EQ("A=1;\r\n", readBytes(name));
}

TEST(ConfigFileWriter, DeferredWritesReplaceALongerFileWhole) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    writeBytes(name, std::string(5000, 'x') + "\r\nFG_WIDTH=5;\r\n");
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    // With true, the lines are collected and go to the file at close.
    ASSERT_TRUE(parser.setSaveFile(name.c_str(), true));
    EXPECT_EQ(0, parser.writeConfigFileHeader());
    EXPECT_EQ(0, parser.writeConfigFileIntKey("AktivePort", 0));
    EXPECT_EQ(0, parser.writePortSection(0));
    EXPECT_EQ(0, parser.writeConfigFileIntKey("FG_WIDTH", 1024));
    // Arguments are checked at the call even when writing is deferred, and the refused line is
    // missing from the result below.
    EXPECT_EQ(-6000, parser.writeConfigFile("FG_X", "a\nb"));
    EXPECT_EQ(0, parser.close());
    EXPECT_EQ("[Kamerasektion]\r\n\r\nConfigFileVersion=2.0;\r\nAktivePort=0;\r\n\r\n[Port A]\r\nFG_WIDTH=1024;\r\n",
              readBytes(name));
}

TEST(ConfigFileWriter, DeferredWritesCreateTheFileAndEmptyItWhenNothingIsWritten) {
    TempDir dir;
    const std::string created = dir.file("new.zcf");
    Fg_ConfigFileParser first(nullptr, nullptr, false);
    ASSERT_TRUE(first.setSaveFile(created.c_str(), true));
    // The file is created by setSaveFile, before anything is written, so a name that cannot be
    // created is noticed early.
    EXPECT_TRUE(filetest::exists(created));
    EXPECT_EQ(0, first.writeConfigFileIntKey("A", 1));
    EXPECT_EQ(0, first.close());
    EXPECT_EQ("A=1;\r\n", readBytes(created));

    Fg_ConfigFileParser second(nullptr, nullptr, false);
    ASSERT_TRUE(second.setSaveFile(created.c_str(), true));
    // Closing without a single write still replaces the content, so the line left by the first
    // parser is gone.
    EXPECT_EQ(0, second.close());
    EXPECT_EQ("", readBytes(created));
}

TEST(ConfigFileWriter, DeferredWritesReportAFailedWriteAtClose) {
    TempDir dir;
    const std::string name = filetest::fullDeviceLink(dir, "full.zcf");
    if (name.empty()) GTEST_SKIP() << "no /dev/full";
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(name.c_str(), true));
    // Reports 0 although the device is full, because nothing has been sent to it yet. In this mode
    // only close tells whether the file was written.
    EXPECT_EQ(0, parser.writeConfigFileHeader());
    EXPECT_EQ(0, parser.writeConfigFileIntKey("AktivePort", 0));
    EXPECT_EQ(-5001, parser.close());
    EXPECT_TRUE(parser.writeFailed());
    EXPECT_EQ(-5001, parser.close());  // remembered
}

// ---- opening for reading ------------------------------------------------------------------

TEST(ConfigFileReader, OpensOnlyExistingZcfFiles) {
    TempDir dir;
    writeBytes(dir.file("a.zcf"), "[Kamerasektion]\r\n");
    writeBytes(dir.file("a.txt"), "[Kamerasektion]\r\n");
    Fg_ConfigFileParser probe(nullptr, nullptr, true);
    // checkFileExist ignores the ending, and checkFileType looks at the name alone without needing
    // a file. The constructor requires both, as the three lines with isOpen show.
    EXPECT_TRUE(probe.checkFileExist(dir.file("a.txt").c_str()));
    EXPECT_FALSE(probe.checkFileExist(dir.file("b.zcf").c_str()));
    EXPECT_FALSE(probe.checkFileExist(nullptr));
    EXPECT_TRUE(probe.checkFileType("x.zcf.bak"));
    EXPECT_FALSE(probe.checkFileType("x.ZCF"));
    EXPECT_FALSE(probe.checkFileType(nullptr));

    EXPECT_TRUE(Fg_ConfigFileParser(nullptr, dir.file("a.zcf").c_str(), true).isOpen());
    EXPECT_FALSE(Fg_ConfigFileParser(nullptr, dir.file("a.txt").c_str(), true).isOpen());
    EXPECT_FALSE(Fg_ConfigFileParser(nullptr, dir.file("b.zcf").c_str(), true).isOpen());
    // Opened for reading and writing, the file is not truncated.
    {
        Fg_ConfigFileParser update(nullptr, dir.file("a.zcf").c_str(), false);
        EXPECT_TRUE(update.isOpen());
        // The line is added after the existing content, and the lookup below finds it through the
        // same parser before anything is closed.
        EXPECT_EQ(0, update.writeConfigFileIntKey("AktivePort", 2));
        std::int32_t port = -1;
        EXPECT_EQ(0, update.parseIntKeyFromHeader("AktivePort", port));
        EXPECT_EQ(2, port);
    }
    // The parser has been destroyed at the end of the block, which puts the line into the file
    // without a call to close.
    EXPECT_EQ("[Kamerasektion]\r\nAktivePort=2;\r\n", readBytes(dir.file("a.zcf")));
}

// ---- key lookups ----------------------------------------------------------------------------

// Written with LF; the CR LF variant is made from it.
const char* const kFile =
    "[Kamerasektion]\n"
    "\n"
    "ConfigFileVersion=2.0;\n"
    "Hersteller='Valdorn Typ-Werk';\n"
    "Typ='KavraNN';\n"
    "Version='2.6';\n"
    "LoadAppletId=0;\n"
    "AktivePort=3;\n"
    "\n"
    "[Port A]\n"
    "FG_BRACKET='[Port B]';\n"
    "FG_WIDTH=1024;\n"
    "FG_NEGATIVE=-17;\n"
    "FG_TRIGGERIN_DOWNSCALE_PHASE=3;\n"
    "FG_TRIGGERIN_DOWNSCALE=5;\n"
    "FG_FPS=1e-005;\n"
    "FG_GAIN=2.5;\n"
    "FG_BIG=-9223372036854775808;\n"
    "FG_UBIG=18446744073709551615;\n"
    "FG_DEBUGFILE='C:\\data\\a b.txt';\n"
    "FG_EMPTY='';\n"
    "FG_PADDED='abc  ';\n"
    "FG_TRAILING=42  ;\n"
    "FG_AFTER=43;   \n"
    "FG_NOSEMI=44\n"
    "FG_EMPTYINT=;\n"
    "FG_ERRTEXT='no Error here';\n"
    " FG_INDENTED=7;\n"
    "FG_SEMITEXT='a;b';\n"
    "FG_QUOTETEXT='it's';\n"
    "FG_UNCLOSED='abc;\n"
    "FG_CR_INSIDE='a.txt'x\r;b';\n"
    "FG_DOUBLE_BLANKS=  -0.5e3  ;\n"
    "\n"
    "[Port B]\n"
    "FG_TRIGGERIN_DOWNSCALE=6;\n"
    "FG_TRIGGERIN_DOWNSCALE_PHASE=4;\n"
    "FG_ONLY_B=9;\n"
    "\n"
    "xx[Port C] yy\n"
    "FG_WIDTH=3000;\n"
    "FG_C_ONLY=11;\n";

// Selects which of the five parsePort methods a case goes through.
enum class Kind { Text, Int, Int64, UInt64, Double };

struct KeyCase {
    int port;
    const char* key;
    Kind kind;
    int result;
    const char* expected;  // text, or the number in decimal; ignored when the result is not 0
};

// DOWNSCALE_PHASE stands before DOWNSCALE in port A and after it in port B, so a lookup that
// accepts the start of a key fails in one of them. "[Port B]" inside a value opens no section,
// while "xx[Port C] yy" does. A number may have blanks before the semicolon or lack the semicolon;
// an empty one reads as 0, and text that is no number gives -1.
const KeyCase kKeyCases[] = {
    {0, "FG_WIDTH", Kind::Int, 0, "1024"},
    {0, "FG_NEGATIVE", Kind::Int, 0, "-17"},
    {0, "FG_TRIGGERIN_DOWNSCALE", Kind::Int, 0, "5"},
    {0, "FG_TRIGGERIN_DOWNSCALE_PHASE", Kind::Int, 0, "3"},
    {1, "FG_TRIGGERIN_DOWNSCALE", Kind::Int, 0, "6"},
    {1, "FG_TRIGGERIN_DOWNSCALE_PHASE", Kind::Int, 0, "4"},
    {0, "FG_WIDT", Kind::Int, -1, nullptr},
    {0, "FG_FPS", Kind::Double, 0, "0.00001"},
    {0, "FG_GAIN", Kind::Double, 0, "2.5"},
    {0, "FG_DOUBLE_BLANKS", Kind::Double, 0, "-500"},
    {0, "FG_BIG", Kind::Int64, 0, "-9223372036854775808"},
    {0, "FG_UBIG", Kind::UInt64, 0, "18446744073709551615"},
    {0, "FG_DEBUGFILE", Kind::Text, 0, "C:\\data\\a b.txt"},
    {0, "FG_EMPTY", Kind::Text, 0, ""},
    {0, "FG_PADDED", Kind::Text, 0, "abc  "},
    {0, "FG_TRAILING", Kind::Text, 0, "42  "},
    {0, "FG_TRAILING", Kind::Int, 0, "42"},
    {0, "FG_AFTER", Kind::Text, 0, "43"},
    {0, "FG_NOSEMI", Kind::Int, 0, "44"},
    {0, "FG_EMPTYINT", Kind::Int, 0, "0"},
    {0, "FG_ERRTEXT", Kind::Text, 0, "no Error here"},
    {0, "FG_ERRTEXT", Kind::Int, -1, nullptr},
    {0, "FG_INDENTED", Kind::Int, -1, nullptr},
    // A quoted text runs to the line's last quote.
    {0, "FG_SEMITEXT", Kind::Text, 0, "a;b"},
    {0, "FG_QUOTETEXT", Kind::Text, 0, "it's"},
    {0, "FG_UNCLOSED", Kind::Text, 0, "abc"},
    // A carriage return inside the line ends the text: no quote after it counts.
    {0, "FG_CR_INSIDE", Kind::Text, 0, "a.txt"},
    {0, "FG_BRACKET", Kind::Text, 0, "[Port B]"},
    {0, "FG_UNKNOWN", Kind::Double, -1, nullptr},
    // Missing from its own section, present in the next: not found.
    {1, "FG_WIDTH", Kind::Text, -8000, nullptr},
    {1, "FG_WIDTH", Kind::Int, -1, nullptr},
    {1, "FG_WIDTH", Kind::Int64, -1, nullptr},
    {1, "FG_WIDTH", Kind::Double, -1, nullptr},
    {2, "FG_ONLY_B", Kind::Int, -1, nullptr},
    {1, "FG_ONLY_B", Kind::Int, 0, "9"},
    {2, "FG_WIDTH", Kind::Int, 0, "3000"},
    {2, "FG_C_ONLY", Kind::UInt64, 0, "11"},
    {3, "FG_WIDTH", Kind::Text, -8000, nullptr},
    {0, nullptr, Kind::Int, -1, nullptr},
    {26, "FG_WIDTH", Kind::Int, -1, nullptr},
};

// The parameter chooses the line ends: true converts kFile to CR LF, false writes it as it stands.
class KeyLookup : public ::testing::TestWithParam<bool> {};

TEST_P(KeyLookup, ReadsEachKeyFromItsOwnSection) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    writeBytes(name, GetParam() ? crlf(kFile) : std::string(kFile));
    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
    ASSERT_TRUE(parser.isOpen());
    // One parser serves the whole table, and the cases jump between ports, so a lookup may not
    // depend on where the one before it stopped reading.
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string("port ") + std::to_string(c.port) + " " + (c.key != nullptr ? c.key : "(null)"));
        switch (c.kind) {
        case Kind::Text: {
            char value[Fg_ConfigFileParser::kValueBufferSize];
            EXPECT_EQ(c.result, parser.parsePortKey(c.port, c.key, value));
            EXPECT_STREQ(c.result == 0 ? c.expected : "Error", value);
            break;
        }
        case Kind::Int: {
            // A value that no case expects, so an output touched by a failed lookup is noticed.
            std::int32_t value = 12345;
            EXPECT_EQ(c.result, parser.parsePortIntKey(c.port, c.key, value));
            // The expected text is null in failing cases; the condition keeps std::stoi from being
            // called on it.
            EXPECT_EQ(c.result == 0 ? std::stoi(c.expected) : 12345, value);
            break;
        }
        case Kind::Int64: {
            std::int64_t value = 12345;
            EXPECT_EQ(c.result, parser.parsePortInt64Key(c.port, c.key, value));
            EXPECT_EQ(c.result == 0 ? std::stoll(c.expected) : 12345, value);
            break;
        }
        case Kind::UInt64: {
            std::uint64_t value = 12345;
            EXPECT_EQ(c.result, parser.parsePortUInt64Key(c.port, c.key, value));
            EXPECT_EQ(c.result == 0 ? std::stoull(c.expected) : 12345u, value);
            break;
        }
        case Kind::Double: {
            double value = 12345.0;
            EXPECT_EQ(c.result, parser.parsePortDoubleKey(c.port, c.key, value));
            // Compared exactly: 1e-005 in the file and 0.00001 in the table must give the same
            // double.
            EXPECT_EQ(c.result == 0 ? std::stod(c.expected) : 12345.0, value);
            break;
        }
        }
    }
}

TEST_P(KeyLookup, ReadsHeaderKeysFromTheirKeyLines) {
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    writeBytes(name, GetParam() ? crlf(kFile) : std::string(kFile));
    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
    char value[Fg_ConfigFileParser::kValueBufferSize];
    EXPECT_EQ(0, parser.parseKeyFromLine("Hersteller", value));
    EXPECT_STREQ("Valdorn Typ-Werk", value);
    // The Hersteller line holds "Typ" too: only the Typ line gives its value.
    EXPECT_EQ(0, parser.parseKeyFromLine("Typ", value));
    EXPECT_STREQ("KavraNN", value);
    EXPECT_EQ(0, parser.parseKeyFromLine("Version", value));
    EXPECT_STREQ("2.6", value);
    EXPECT_EQ(-8000, parser.parseKeyFromLine("Werk", value));  // inside a value only
    EXPECT_STREQ("Error", value);
    // The whole file is searched: a port key's line is a key line too.
    EXPECT_EQ(0, parser.parseKeyFromLine("FG_WIDTH", value));
    // This method removes apostrophes but not the semicolon of an unquoted value; parsePortKey
    // drops it, as FG_AFTER shows. The first FG_WIDTH line in the file counts, so port A's 1024 is
    // returned and not port C's 3000.
    EXPECT_STREQ("1024;", value);
    std::int32_t port = -1;
    EXPECT_EQ(0, parser.parseIntKeyFromHeader("AktivePort", port));
    EXPECT_EQ(3, port);
}

// Runs both KeyLookup tests once per kind of line end and names the runs after it.
INSTANTIATE_TEST_SUITE_P(LineEnds, KeyLookup, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CrLf" : "LfOnly"; });

struct HeaderCase {
    const char* name;
    const char* text;
    int typResult;
    const char* typ;
    int portResult;
};

// The two lookups differ in reach. Typ is taken from the first line in the whole file that starts
// with the key, even above the header or in a port section. AktivePort counts only between the
// header line and the next section, and blanks after "[Kamerasektion]" are enough to make that
// header unrecognised.
TEST(ConfigFileReader, HeaderVariants) {
    const HeaderCase cases[] = {
        {"plain", "[Kamerasektion]\nTyp='KavraNN';\nAktivePort=0;\n", 0, "KavraNN", 0},
        {"typ without apostrophes", "[Kamerasektion]\nTyp=KavraNN;\nAktivePort=0;\n", 0, "KavraNN;", 0},
        {"blanks after the header", "[Kamerasektion]  \nTyp='K';\nAktivePort=0;\n", 0, "K", -1},
        {"AktivePort above the header", "AktivePort=0;\n[Kamerasektion]\nTyp='K';\n", 0, "K", -1},
        {"AktivePort in a port section", "[Kamerasektion]\nTyp='K';\n[Port A]\nAktivePort=0;\n", 0, "K", -1},
        {"Typ in a port section", "[Kamerasektion]\nAktivePort=0;\n[Port A]\nTyp='K';\n", 0, "K", 0},
        {"Typ after the last port section", "[Kamerasektion]\nAktivePort=0;\n[Port A]\nFG_WIDTH=8;\n[Port B]\n"
                                            "FG_WIDTH=8;\nTyp='K';\n", 0, "K", 0},
        {"Typ above the header", "Typ='K';\n[Kamerasektion]\nAktivePort=0;\n", 0, "K", 0},
        {"the first Typ line in the file", "[Kamerasektion]\nTyp='K';\nAktivePort=0;\n[Port A]\nTyp='L';\n", 0, "K",
         0},
        {"Typ only inside a port key's value", "[Kamerasektion]\nAktivePort=0;\n[Port A]\nFG_DEBUGFILE='Typ=K';\n",
         -8000, "Error", 0},
        {"Typ only in a note after a port section", "[Kamerasektion]\nAktivePort=0;\n[Port A]\n# Typ='K';\n", -8000,
         "Error", 0},
        {"Typ with a blank before the key", "[Kamerasektion]\n Typ='K';\nAktivePort=0;\n", -8000, "Error", 0},
        {"empty file", "", -8000, "Error", -1},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.file("h.zcf");
        writeBytes(name, c.text);
        Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
        // The std::string form also receives "Error" when the key is missing, so one comparison
        // serves every case.
        std::string typ;
        EXPECT_EQ(c.typResult, parser.parseKeyFromLine("Typ", typ));
        EXPECT_EQ(c.typ, typ);
        std::int32_t port = 9;
        EXPECT_EQ(c.portResult, parser.parseIntKeyFromHeader("AktivePort", port));
        // Each AktivePort line in the table holds 0, and 9 shows that a failed lookup left the
        // variable alone.
        EXPECT_EQ(c.portResult == 0 ? 0 : 9, port);
    }
}

TEST(ConfigFileReader, LongLinesAreReadWholeAndNeverSplitIntoKeyLines) {
    TempDir dir;
    const std::string name = dir.file("long.zcf");
    // A text whose part after the 255th character of its line looks like a key line.
    const std::string injected = std::string(241, 'a') + "FG_WIDTH=999";
    const std::string longText(300, 'b');
    {
        // The block ends this parser, and with it the writing, before the second one opens the
        // file.
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(name.c_str()));
        parser.writePortSection(0);
        EXPECT_EQ(0, parser.writeConfigFile("FG_DEBUGFILE", injected.c_str()));
        EXPECT_EQ(0, parser.writeConfigFile("FG_LUT_CUSTOM_FILE", longText.c_str()));
    }
    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
    std::int32_t width = -1;
    EXPECT_EQ(-1, parser.parsePortIntKey(0, "FG_WIDTH", width));
    std::string text;
    EXPECT_EQ(0, parser.parsePortKey(0, "FG_LUT_CUSTOM_FILE", text));
    EXPECT_EQ(longText, text);
    char buffer[Fg_ConfigFileParser::kValueBufferSize];
    EXPECT_EQ(0, parser.parsePortKey(0, "FG_LUT_CUSTOM_FILE", buffer));
    // The fixed buffer holds 255 characters and the terminator. A longer text is cut and the
    // result is still 0, so only the std::string form gives the whole value.
    EXPECT_EQ(std::string(255, 'b'), buffer);
    char small[4];
    // An explicit size works the same way: 4 bytes leave room for three characters.
    EXPECT_EQ(0, parser.parsePortKey(0, "FG_LUT_CUSTOM_FILE", small, sizeof small));
    EXPECT_STREQ("bbb", small);
}

TEST(ConfigFileReader, WrittenValuesReadBackUnchanged) {
    TempDir dir;
    const std::string name = dir.file("round.zcf");
    // Two values for each of the four ports, at port * 2 and port * 2 + 1. None needs more than
    // the twelve significant digits the writer keeps; 1.0 / 3.0 would not come back unchanged.
    const double doubles[] = {0.0, -1.5, 1e-5, 123456.789012, 1e300, -2.5e-300, 0.1, 1.23456789012e15};
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(name.c_str()));
        for (int port = 0; port < 4; ++port) {
            parser.writePortSection(port);
            parser.writeConfigFileIntKey("FG_INT", port == 0 ? std::numeric_limits<std::int32_t>::min() : port * 1000);
            // From -1099511627776 for port 0 to four times that for port 3, beyond what 32 bits
            // can hold.
            parser.writeConfigFileInt64Key("FG_I64", -(std::int64_t(1) << 40) * (port + 1));
            parser.writeConfigFileUInt64Key("FG_U64", std::numeric_limits<std::uint64_t>::max() - port);
            parser.wrtiteConfigFileDoubleKey("FG_DOUBLE", doubles[port * 2]);
            parser.wrtiteConfigFileDoubleKey("FG_DOUBLE2", doubles[port * 2 + 1]);
            // Backslashes and blanks are written without any escaping and must come back the same.
            parser.writeConfigFile("FG_TEXT", port == 0 ? "" : "C:\\lut files\\table 1.lut");
        }
        // Without a complete file the lookups below would say nothing, so the test stops here.
        ASSERT_EQ(0, parser.close());
    }
    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
    // The four sections repeat the same keys with different numbers, so a lookup that strays into
    // another port's section returns a wrong value.
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE(port);
        std::int32_t i = 0;
        std::int64_t i64 = 0;
        std::uint64_t u64 = 0;
        double d = 0.0, d2 = 0.0;
        std::string text;
        EXPECT_EQ(0, parser.parsePortIntKey(port, "FG_INT", i));
        EXPECT_EQ(port == 0 ? std::numeric_limits<std::int32_t>::min() : port * 1000, i);
        EXPECT_EQ(0, parser.parsePortInt64Key(port, "FG_I64", i64));
        EXPECT_EQ(-(std::int64_t(1) << 40) * (port + 1), i64);
        EXPECT_EQ(0, parser.parsePortUInt64Key(port, "FG_U64", u64));
        EXPECT_EQ(std::numeric_limits<std::uint64_t>::max() - port, u64);
        EXPECT_EQ(0, parser.parsePortDoubleKey(port, "FG_DOUBLE", d));
        EXPECT_DOUBLE_EQ(doubles[port * 2], d);
        EXPECT_EQ(0, parser.parsePortDoubleKey(port, "FG_DOUBLE2", d2));
        EXPECT_DOUBLE_EQ(doubles[port * 2 + 1], d2);
        EXPECT_EQ(0, parser.parsePortKey(port, "FG_TEXT", text));
        EXPECT_EQ(port == 0 ? "" : "C:\\lut files\\table 1.lut", text);
    }
}

}  // namespace
