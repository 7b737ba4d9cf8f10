#include "child_process.h"

#include "applet_host.h"

#include <cctype>
#include <cstdlib>

namespace brix { namespace test {

namespace platform = templates::platform;

namespace {

// A shell word in single quotes.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

}  // namespace

bool isChildRun() {
    std::string value;
    return platform::getEnvironment("BRIX_TEST_CHILD", value) && value == "1";
}

int runCurrentTestInChild(const std::vector<std::pair<std::string, std::string>>& environment) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return -1;
    static int anchor = 0;
    const std::string self = platform::modulePathOfAddress(&anchor, false);
    if (self.empty()) return -1;
    std::string command = "BRIX_TEST_CHILD=1";
    for (const auto& variable : environment) {
        if (!validName(variable.first)) return -1;
        command += " " + variable.first + "=" + quoted(variable.second);
    }
    command += " " + quoted(self) + " " +
               quoted(std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name());
    return std::system(command.c_str());
}

std::string varnlib5VariantDirectory(const std::string& variant) {
    const char sep = platform::pathSeparator();
    return buildDirectory() + "standins" + sep + "varnlib5" + sep + "variants" + sep + variant;
}

int runCurrentTestWithVariant(const std::string& variant) {
    return runCurrentTestInChild({{"LD_LIBRARY_PATH", varnlib5VariantDirectory(variant)}});
}

}}  // namespace brix::test
