#include "child_process.h"

#include "applet_host.h"
#include "scoped_environment.h"

#include <cctype>
#include <cstdlib>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace brix { namespace test {

namespace platform = templates::platform;

namespace {

// One word of a command line for std::system: the shell on POSIX, cmd.exe on
// Windows (double quotes; a word holding one cannot be passed).
bool quoteWord(const std::string& text, std::string& out) {
#if defined(_WIN32)
    if (text.find('"') != std::string::npos) return false;
    out += '"' + text + '"';
#else
    out += '\'';
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += '\'';
#endif
    return true;
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const Environment& environment, const std::string& outputFile,
               const std::string& errorFile) {
    for (const auto& variable : environment) {
        if (!validName(variable.first)) return -1;
    }
    std::string command;
    if (!quoteWord(program, command)) return -1;
    for (const std::string& argument : arguments) {
        command += ' ';
        if (!quoteWord(argument, command)) return -1;
    }
    if (!outputFile.empty()) {
        command += " > ";
        if (!quoteWord(outputFile, command)) return -1;
    }
    if (!errorFile.empty()) {
        command += " 2> ";
        if (!quoteWord(errorFile, command)) return -1;
    } else if (!outputFile.empty()) {
        command += " 2>&1";
    }
#if defined(_WIN32)
    // cmd.exe /c drops the first and the last quote of a line that starts
    // with one: an extra pair keeps the words' own quotes.
    command = '"' + command + '"';
#endif
    // A child inherits this process's environment.
    ScopedEnvironment scoped(environment);
    return std::system(command.c_str());
}

int exitCode(int runProgramResult) {
#if defined(_WIN32)
    // std::system answers cmd.exe's exit code: the program's own.
    return runProgramResult;
#else
    // std::system answers the shell's wait status; the shell exits with the
    // program's exit status, or with 128 + N when signal N ended the program.
    if (runProgramResult == -1 || !WIFEXITED(runProgramResult)) return -1;
    const int code = WEXITSTATUS(runProgramResult);
    return code > 128 ? -1 : code;
#endif
}

bool isChildRun() {
    std::string value;
    return platform::getEnvironment("BRIX_TEST_CHILD", value) && value == "1";
}

int runCurrentTestInChild(const Environment& environment) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return -1;
    static int anchor = 0;
    const std::string self = platform::modulePathOfAddress(&anchor, false);
    if (self.empty()) return -1;
    Environment all = environment;
    // The child runs exactly the named test: not only the part of it that a
    // shard of the parent's run (GTEST_TOTAL_SHARDS) would pick.
    all.insert(all.begin(), {{"BRIX_TEST_CHILD", "1"}, {"GTEST_TOTAL_SHARDS", "1"}, {"GTEST_SHARD_INDEX", "0"}});
    return runProgram(self, {std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()}, all);
}

std::string varnlib5VariantDirectory(const std::string& variant) {
    const char sep = platform::pathSeparator();
    return buildDirectory() + "standins" + sep + "varnlib5" + sep + "variants" + sep + variant;
}

int runCurrentTestWithVariant(const std::string& variant) {
#if defined(_WIN32)
    // DLLs are searched in the program's folder (bin/, no varnlib5 there),
    // the system folders, then PATH: the variant's folder goes first there.
    std::string path;
    platform::getEnvironment("PATH", path);
    return runCurrentTestInChild({{"PATH", varnlib5VariantDirectory(variant) + (path.empty() ? "" : ";" + path)}});
#else
    return runCurrentTestInChild({{"LD_LIBRARY_PATH", varnlib5VariantDirectory(variant)}});
#endif
}

}}  // namespace brix::test
