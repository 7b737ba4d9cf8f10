// Fg_saveConfig and Fg_loadConfig of the deliverable under test from outside:
// the header of a camera configuration file, the names and files they refuse,
// a save that cannot write, and loads of headers of another applet, which
// change nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "export_support.h"
#include "journal.h"

namespace {

using namespace exporttest;
namespace fs = std::filesystem;

const std::string& kApplet = brix::test::kAppletUnderTest;

// The header's Typ line names the deliverable.
std::string typ(const std::string& name) { return "Typ='" + name + "';"; }

// Another deliverable of the family: the name with its last digit changed.
std::string anotherApplet() {
    std::string name = kApplet;
    name.back() = name.back() == '2' ? '1' : '2';
    return name;
}

std::string lowerCase(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

const std::string kHeader =
    "[Kamerasektion]\r\n"
    "\r\n"
    "ConfigFileVersion=2.0;\r\n"
    "Hersteller='Valdorn GmbH';\r\n" +
    typ(kApplet) + "\r\n"
    "Version='2.6';\r\n"
    "LoadAppletId=0;\r\n"
    "AktivePort=0;\r\n";

// Replaces the first occurrence of `from` (which must be there) by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ConfigFileExport : public ::testing::Test {
protected:
    int save(const char* name) { return applet.host().Fg_saveConfig(applet.record(), name); }
    int load(const char* name) { return applet.host().Fg_loadConfig(applet.record(), name); }
    int save(const std::string& name) { return save(name.c_str()); }
    int load(const std::string& name) { return load(name.c_str()); }
    // The applet's own file, as it saves it now.
    std::string savedFile() {
        const std::string name = folder.path("own.zcf");
        EXPECT_EQ(save(name), 0);
        return readFile(name);
    }

    StartedAppletUnderTest applet;
    TempFolder folder;
};

TEST_F(ConfigFileExport, SaveWritesTheHeaderWithCrLfAndLeavesTheLocale) {
    ASSERT_TRUE(applet.started());
    const char* locale = std::setlocale(LC_ALL, "C.UTF-8");
    if (locale == nullptr) locale = std::setlocale(LC_ALL, "C.utf8");
    const std::string before = std::setlocale(LC_ALL, nullptr);

    const std::string name = folder.path("camera.zcf");
    ASSERT_EQ(save(name), 0);
    EXPECT_EQ(applet.lastError(), 0);
    const std::string file = readFile(name);
    ASSERT_EQ(file.substr(0, kHeader.size()), kHeader);
    // The port sections follow at once, each opened by an empty line.
    const std::string rest = file.substr(kHeader.size());
    EXPECT_TRUE(rest.empty() || rest.rfind("\r\n[Port A]\r\n", 0) == 0) << rest.substr(0, 40);
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\n') {
            ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
    // A second save replaces the file; a load leaves the locale as well.
    ASSERT_EQ(save(name), 0);
    EXPECT_EQ(readFile(name), file);
    load(name);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    std::setlocale(LC_ALL, "C");
}

TEST_F(ConfigFileExport, SaveNeedsZcfInTheName) {
    ASSERT_TRUE(applet.started());
    for (const char* file : {"camera.txt", "camera.ZCF", "camera.zc", "no-folder/camera.zcf"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(load(folder.path("missing.zcf")), -2076);  // some other last error first
        EXPECT_EQ(save(folder.path(file)), -5001);
        EXPECT_EQ(applet.lastError(), -5001);
        EXPECT_FALSE(fs::exists(folder.path(file)));
    }
    EXPECT_EQ(save(nullptr), -5001);
    EXPECT_EQ(applet.lastError(), -5001);
    // ".zcf" anywhere in the name is enough.
    EXPECT_EQ(save(folder.path("camera.zcf.bak")), 0);
    EXPECT_EQ(readFile(folder.path("camera.zcf.bak")).substr(0, kHeader.size()), kHeader);
}

TEST_F(ConfigFileExport, SaveThatCannotWriteFails) {
    ASSERT_TRUE(applet.started());
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string name = folder.path("full.zcf");
    fs::create_symlink("/dev/full", name);
    EXPECT_EQ(save(name), -5001);
    EXPECT_EQ(applet.lastError(), -5001);
}

TEST_F(ConfigFileExport, LoadNeedsAReadableZcfFile) {
    ASSERT_TRUE(applet.started());
    const std::string text = folder.path("camera.txt");
    writeFile(text, kHeader);
    for (const std::string& name : {folder.path("missing.zcf"), text, folder.path("camera.ZCF")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name), -2076);
        EXPECT_EQ(applet.lastError(), -2076);
    }
    EXPECT_EQ(load(nullptr), -2076);
}

TEST_F(ConfigFileExport, HeaderOfAnotherAppletChangesNothing) {
    ASSERT_TRUE(applet.started());
    const std::string own = savedFile();
    ASSERT_EQ(own.substr(0, kHeader.size()), kHeader);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"no Hersteller", replaced(own, "Hersteller='Valdorn GmbH';\r\n", "")},
        {"no Typ", replaced(own, typ(kApplet) + "\r\n", "")},
        {"no AktivePort", replaced(own, "AktivePort=0;\r\n", "")},
        {"another applet", replaced(own, typ(kApplet), typ(anotherApplet()))},
        {"other letter case", replaced(own, typ(kApplet), typ(lowerCase(kApplet)))},
        {"longer name", replaced(own, typ(kApplet), typ(kApplet + "1"))},
        {"Typ without apostrophes", replaced(own, typ(kApplet), "Typ=" + kApplet + ";")},
        {"AktivePort above the header line", "AktivePort=0;\r\n" + replaced(own, "AktivePort=0;\r\n", "")},
        {"AktivePort without a number", replaced(own, "AktivePort=0;", "AktivePort='Error';")},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = folder.path("foreign.zcf");
        writeFile(name, c.file);
        const std::uint32_t from = simboard_journalCount();
        EXPECT_EQ(load(name), -5000);
        EXPECT_EQ(applet.lastError(), -5000);
        EXPECT_TRUE(brix::test::registerWrites(from).empty());
    }
}

// Header keys are keys at the start of their own line: "Typ" inside the
// Hersteller value neither fails a valid file nor stands in for its Typ line.
TEST_F(ConfigFileExport, TypInsideTheHerstellerValueIsNotTheTypLine) {
    ASSERT_TRUE(applet.started());
    const std::string own = savedFile();
    ASSERT_NE(own.find("[Port A]"), std::string::npos);
    const struct {
        const char* what;
        std::string file;
        int result;
    } cases[] = {
        {"Typ in the vendor's name", replaced(own, "Hersteller='Valdorn GmbH';", "Hersteller='Valdorn Typ-Werk';"), 0},
        {"Typ line in the vendor's name",
         replaced(replaced(own, "Hersteller='Valdorn GmbH';", "Hersteller='Typ=" + kApplet + ";';"), typ(kApplet),
                  typ(anotherApplet())),
         -5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = folder.path("vendor.zcf");
        writeFile(name, c.file);
        EXPECT_EQ(load(name), c.result);
        EXPECT_EQ(applet.lastError(), c.result);
    }
}

// A header that passes and no port sections: a load that finds none of its
// keys does not succeed.
TEST_F(ConfigFileExport, HeaderWithoutPortSectionsIsNotLoaded) {
    ASSERT_TRUE(applet.started());
    const std::string name = folder.path("header-only.zcf");
    writeFile(name, kHeader);
    const std::uint32_t from = simboard_journalCount();
    EXPECT_EQ(load(name), -5000);
    EXPECT_EQ(applet.lastError(), -5000);
    EXPECT_TRUE(brix::test::registerWrites(from).empty());
}

TEST_F(ConfigFileExport, SavedFileLoadsBack) {
    ASSERT_TRUE(applet.started());
    const std::string name = folder.path("round-trip.zcf");
    ASSERT_EQ(save(name), 0);
    const std::string file = readFile(name);
    if (file.find("[Port A]") == std::string::npos) {
        // The port sections are not written yet: the file holds the header
        // alone, which loads as a file without port sections.
        EXPECT_EQ(load(name), -5000);
    } else {
        EXPECT_EQ(load(name), 0);
        EXPECT_EQ(applet.lastError(), 0);
    }
}

}  // namespace
