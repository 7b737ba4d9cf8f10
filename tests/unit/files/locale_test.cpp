// The file formats under a host locale whose decimal separator is ",".
#include "description/config_file_parser.h"
#include "description/lut_file.h"
#include "description/number_text.h"

#include "core/platform/platform.h"
#include "file_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>
#include <vector>

// glibc keeps the search path that LOCPATH gives; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

using filetest::readBytes;
using filetest::TempDir;
using filetest::writeBytes;

// Sets a comma locale for the whole test, C and C++, and restores "C" afterwards.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef BRIX_TEST_LOCALE_DIR
        // A locale generated into the build folder is found there first.
        brix::templates::platform::setEnvironment("LOCPATH", BRIX_TEST_LOCALE_DIR);
#endif
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "German"}) {
            if (std::setlocale(LC_ALL, name) == nullptr) continue;
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            if (std::string(text) == "1,5") {
                name_ = name;
                break;
            }
            std::setlocale(LC_ALL, "C");
        }
        if (name_.empty()) GTEST_SKIP() << "no locale with a decimal comma is available";
        try {
            std::locale::global(std::locale(name_.c_str()));
        } catch (const std::exception&) {
            // The C locale alone still tests the C run time's number functions.
        }
        // std::locale::global sets the C locale again; keep the comma one.
        std::setlocale(LC_ALL, name_.c_str());
    }
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    std::string currentLocale() const {
        const char* name = std::setlocale(LC_ALL, nullptr);
        return name != nullptr ? name : "";
    }
    std::string name_;
};

TEST_F(CommaLocale, ConfigFileNumbersUseAPointAndTheLocaleStays) {
    const std::string before = currentLocale();
    TempDir dir;
    const std::string name = dir.file("camera.zcf");
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(name.c_str()));
        parser.writePortSection(0);
        parser.wrtiteConfigFileDoubleKey("FG_GAIN", 1.5);
        parser.wrtiteConfigFileDoubleKey("FG_RATE", 0.00001);
        parser.writeConfigFileIntKey("FG_WIDTH", 1234567);
        parser.writeConfigFileInt64Key("FG_BIG", 1234567890123LL);
        EXPECT_EQ(0, parser.close());
    }
    EXPECT_EQ("\r\n[Port A]\r\nFG_GAIN=1.5;\r\nFG_RATE=1e-005;\r\nFG_WIDTH=1234567;\r\nFG_BIG=1234567890123;\r\n",
              readBytes(name));
    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
    double gain = 0.0, rate = 0.0;
    EXPECT_EQ(0, parser.parsePortDoubleKey(0, "FG_GAIN", gain));
    EXPECT_EQ(0, parser.parsePortDoubleKey(0, "FG_RATE", rate));
    EXPECT_EQ(1.5, gain);
    EXPECT_EQ(0.00001, rate);
    EXPECT_EQ(before, currentLocale());
}

TEST_F(CommaLocale, NumberTextIgnoresTheLocale) {
    EXPECT_EQ("2.25", brix::files::formatDouble(2.25));
    EXPECT_EQ("0.250000000000", brix::files::formatFixed12(0.25));
    EXPECT_EQ(2.25, brix::files::parseDoublePrefix("2.25"));
    EXPECT_EQ(2.0, brix::files::parseDoublePrefix("2,25"));
}

TEST_F(CommaLocale, KneeLutRoundTrip) {
    TempDir dir;
    const std::string name = dir.file("k.lut");
    std::vector<double> table = {0.5, 1.25, -3.000244140625};
    KneeLutRecord record;
    record.values = table.data();
    record.nrOfElements = 3;
    LutFile file;
    ASSERT_EQ(0, file.writeKneeLut(name.c_str(), record, "[gray]"));
    EXPECT_NE(std::string::npos, readBytes(name).find("1,1.250000000000;\r\n"));
    std::vector<double> back(3, 0.0);
    record.values = back.data();
    ASSERT_EQ(0, file.readKneeLutSection(name.c_str(), record, "[gray]")) << file.lastErrorText();
    EXPECT_EQ(table, back);
}

}  // namespace
