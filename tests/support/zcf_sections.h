// Reading and editing the text of a configuration file (.zcf) as the design
// tests see it: the header a save writes, and the key lines of the port
// sections ("[Port A]" for camera 0, "[Port B]" for camera 1, ...), each
// "KEY=value;" with CR LF line ends; and a fixture that saves and loads the
// files of a started design.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "file_support.h"
#include "simboard.h"
#include "started_applet.h"

namespace brix { namespace test { namespace zcf {

// The header a save writes for the design, up to its first port section.
inline std::string fileHeader(const std::string& design, const std::string& version) {
    return "[Kamerasektion]\r\n\r\nConfigFileVersion=2.0;\r\nHersteller='Valdorn GmbH';\r\nTyp='" + design +
           "';\r\nVersion='" + version + "';\r\nLoadAppletId=0;\r\nAktivePort=0;\r\n";
}

// One key line of a port section.
struct KeyLine {
    std::string key;
    std::string value;  // the text between "=" and ";"
};

inline bool operator==(const KeyLine& a, const KeyLine& b) { return a.key == b.key && a.value == b.value; }
inline void PrintTo(const KeyLine& line, std::ostream* os) { *os << line.key << "=" << line.value; }

// The line that opens port n's section, with the line ends around it.
inline std::string sectionLine(int camera) {
    return std::string("\r\n[Port ") + static_cast<char>('A' + camera) + "]\r\n";
}

// The key lines of port n's section, in file order.
inline std::vector<KeyLine> section(const std::string& text, int camera) {
    std::vector<KeyLine> lines;
    std::string::size_type at = text.find(sectionLine(camera));
    if (at == std::string::npos) return lines;
    at += sectionLine(camera).size();
    while (at < text.size() && text[at] != '\r' && text[at] != '[') {
        const std::string::size_type end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        const std::string::size_type equals = line.find('=');
        if (equals != std::string::npos && !line.empty() && line.back() == ';') {
            lines.push_back({line.substr(0, equals), line.substr(equals + 1, line.size() - equals - 2)});
        }
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Two sections line by line (a whole section is too long for one message).
inline void expectLines(const std::vector<KeyLine>& got, const std::vector<KeyLine>& want) {
    EXPECT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

// The key's value in the lines, or "<missing>".
inline std::string valueOf(const std::vector<KeyLine>& lines, const std::string& key) {
    for (const KeyLine& line : lines) {
        if (line.key == key) return line.value;
    }
    return "<missing>";
}

// The text with the key's line in port n's section replaced by "key=value;"
// (or removed when value is null); a failure when the section lacks it.
inline std::string withValue(std::string text, int camera, const std::string& key, const char* value) {
    const std::string::size_type start = text.find(sectionLine(camera));
    std::string::size_type next = text.find("\r\n[Port ", start + 2);
    if (next == std::string::npos) next = text.size();
    const std::string::size_type at = text.find("\r\n" + key + "=", start);
    EXPECT_TRUE(start != std::string::npos && at != std::string::npos && at < next)
        << key << " in port " << static_cast<char>('A' + camera);
    if (start == std::string::npos || at == std::string::npos || at >= next) return text;
    const std::string::size_type end = text.find("\r\n", at + 2);
    text.replace(at + 2, end - at, value == nullptr ? "" : key + "=" + value + ";\r\n");
    return text;
}

// The applet's configuration saved into the folder's file `name`, as text.
inline std::string savedConfiguration(StartedApplet& applet, const exporttest::TempFolder& folder,
                                      const std::string& name = "now.zcf") {
    const std::string file = folder.path(name);
    EXPECT_EQ(applet.host().Fg_saveConfig(applet.record(), file.c_str()), 0);
    return exporttest::readFile(file);
}

// The text written into the folder's file `name` and loaded into the applet:
// the load's result.
inline int loadConfiguration(StartedApplet& applet, const exporttest::TempFolder& folder, const std::string& text,
                             const std::string& name = "loaded.zcf") {
    const std::string file = folder.path(name);
    exporttest::writeFile(file, text);
    return applet.host().Fg_loadConfig(applet.record(), file.c_str());
}

// A design's configuration files saved and loaded through its exports, in a
// temporary folder of the test's own.
class ConfigurationTest : public ::testing::Test {
protected:
    explicit ConfigurationTest(std::string design) : design_(std::move(design)) {}

    // A fresh applet on a fresh board, by default with its start-up defaults.
    void startApplet(int flags = 0) {
        applet_.reset();
        applet_ = std::make_unique<StartedApplet>(design_);
        ASSERT_TRUE(applet_->start(flags));
    }
    void TearDown() override { simboard_clearFaults(); }

    StartedApplet& applet() { return *applet_; }
    int save(const std::string& file) { return applet_->host().Fg_saveConfig(applet_->record(), file.c_str()); }
    int load(const std::string& file) { return applet_->host().Fg_loadConfig(applet_->record(), file.c_str()); }
    // What the applet saves now.
    std::string saved() {
        const std::string file = folder_.path("now.zcf");
        EXPECT_EQ(save(file), 0);
        return exporttest::readFile(file);
    }

    std::unique_ptr<StartedApplet> applet_;
    exporttest::TempFolder folder_;

private:
    std::string design_;
};

}}}  // namespace brix::test::zcf
