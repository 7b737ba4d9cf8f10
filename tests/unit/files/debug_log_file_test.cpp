/*
 * Drives DebugLogFile through its calls and compares the resulting file, as text, with the lines
 * expected. The tests that read the log close it first, so that buffered output has reached the
 * disk. Names come from a TempDir declared before the log, so the log is destroyed before its
 * folder is removed. The last test hands the log to an Fg_ConfigFileParser by pointer, which means
 * the log has to outlive the parser.
 */
#include "description/debug_log_file.h"

#include "description/config_file_parser.h"
#include "file_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using filetest::readBytes;
using filetest::TempDir;

// The log as its text: a text file, whose lines Windows' C run time ends with CR LF.
std::string logText(const std::string& name) {
    std::string text = readBytes(name);
#if defined(_WIN32)
    // Erasing the CR leaves `at` on the LF behind it, so the search goes on from there. Just one
    // CR goes for each line end: of CR CR LF the first CR stays and would fail the comparison.
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
#endif
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline yields no extra empty line after a final LF, so the size of the result is the
    // number of LF-ended lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "Www Mmm dd hh:mm:ss yyyy": A upper case, a lower case, d digit, ' ' blank or digit.
bool isAsctimeText(const std::string& text) {
    // The '_' stands for the tens digit of the day, which asctime pads with a blank: "Jan  5" and
    // "Jan 15" both match.
    const std::string form = "Aaa Aaa _d dd:dd:dd dddd";
    // Equal lengths keep text[i] in range in the loop below.
    if (text.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const char c = text[i];
        bool ok = false;
        switch (form[i]) {
        case 'A': ok = c >= 'A' && c <= 'Z'; break;
        case 'a': ok = c >= 'a' && c <= 'z'; break;
        case 'd': ok = c >= '0' && c <= '9'; break;
        case '_': ok = c == ' ' || (c >= '0' && c <= '9'); break;
        default: ok = c == form[i]; break;
        }
        if (!ok) return false;
    }
    return true;
}

TEST(DebugLogFile, WithoutFileAcceptsEveryCallAndWritesNothing) {
    DebugLogFile log;
    EXPECT_FALSE(log.isOpen());
    log.writeHeader();
    log.error("a");
    log.info("b", 1);
    log.error("c", "d", 2);
    log.error("e", "f", 0.5);
    log.write("%d", 3);
    log.trace("g");
    log.note("h");
    // Closing a log that was never opened counts as success, and the file name is then an empty
    // string, not null.
    EXPECT_EQ(0, log.close());
    EXPECT_STREQ("", log.fileName());
}

TEST(DebugLogFile, WritesTheLineForms) {
    TempDir dir;
    const std::string name = dir.file("debug.log");
    DebugLogFile log;
    ASSERT_TRUE(log.open(name.c_str()));
    EXPECT_EQ(name, log.fileName());
    log.error("Config File is Invalid");
    log.info("width", -5);
    log.error("setWidth", "FG_WIDTH", 7);
    // The exponent is expected with three digits, "1e-005", on whatever platform the test runs.
    log.error("setRate", "FG_TRIGGER_FRAMESPERSECOND", 0.00001);
    // Null texts are written as empty ones with their separators kept, and 1/3 shows the limit of
    // 12 significant digits.
    log.error(nullptr, nullptr, 1.0 / 3.0);
    // write() adds neither prefix nor ";" nor line end, so the format has to bring its own "\n".
    log.write("%s=%d\n", "raw", 9);
    log.trace("not written");
    log.note("not written either");
    EXPECT_EQ(0, log.close());
    EXPECT_EQ("velmarIV::Error >> Config File is Invalid;\n"
              "velmarIV::Info >> width >> -5;\n"
              "velmarIV::Error >> setWidth >> FG_WIDTH >> 7;\n"
              "velmarIV::Error >> setRate >> FG_TRIGGER_FRAMESPERSECOND >> 1e-005;\n"
              "velmarIV::Error >>  >>  >> 0.333333333333;\n"
              "raw=9\n",
              logText(name));
}

TEST(DebugLogFile, HeaderBlock) {
    TempDir dir;
    const std::string name = dir.file("debug.log");
    DebugLogFile log;
    ASSERT_TRUE(log.open(name.c_str()));
    log.writeHeader();
    log.close();
    const std::vector<std::string> lines = linesOf(logText(name));
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(std::string(73, '-'), lines[0]);
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ("Contents: Log details for velmar Dll", lines[2]);
    // The time differs from run to run, so its shape is checked instead of its value.
    EXPECT_TRUE(isAsctimeText(lines[3])) << lines[3];
    EXPECT_EQ(std::string(73, '-'), lines[4]);
}

TEST(DebugLogFile, RefusesNamesThatDoNotFitItsBuffer) {
    TempDir dir;
    DebugLogFile log;
    // The last part of the path alone has the maximum length, so with the folder in front the
    // whole name surely exceeds it.
    const std::string tooLong = dir.file(std::string(DebugLogFile::kMaxFileNameLength, 'x'));
    EXPECT_FALSE(log.open(tooLong.c_str()));
    EXPECT_FALSE(log.isOpen());
    EXPECT_STREQ("", log.fileName());
    EXPECT_FALSE(log.open(nullptr));
    EXPECT_FALSE(log.open(""));
    EXPECT_FALSE(log.open(dir.file("missing/debug.log").c_str()));
}

TEST(DebugLogFile, ReceivesTheErrorsOfAConfigurationParser) {
    TempDir dir;
    const std::string name = dir.file("debug.log");
    DebugLogFile log;
    ASSERT_TRUE(log.open(name.c_str()));
    {
        // The block ends the parser while the log is still open. The first two calls each log one
        // line, for the wrong extension and for the missing folder; the two that succeed must add
        // none.
        Fg_ConfigFileParser parser(&log, nullptr, false);
        EXPECT_FALSE(parser.setSaveFile(dir.file("camera.txt").c_str()));
        EXPECT_FALSE(parser.setSaveFile(dir.file("missing/camera.zcf").c_str()));
        EXPECT_TRUE(parser.setSaveFile(dir.file("camera.zcf").c_str()));
        EXPECT_TRUE(parser.checkFileExist(dir.file("camera.zcf").c_str()));
    }
    log.close();
    EXPECT_EQ("velmarIV::Error >> Config File is Invalid;\n"
              "velmarIV::Error >> Config File: fopen failed;\n",
              logText(name));
}

}  // namespace
