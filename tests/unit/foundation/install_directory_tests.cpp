/*
 * Checks how the installation directory is derived from a module path and two optional override
 * values, then how library paths are built from it and how failed loads are reported. The lookup
 * table shows the order: the folders above the module are walked first, and the overrides count
 * when the walk finds nothing. The later tests use the real program location and paths that do not
 * exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/services/install_directory.h"

using brix::tools::findInstallDirectory;

namespace {

using Value = std::optional<std::string>;

// An empty optional means "not set" for the inputs and "not found" for the expected result; both
// differ from an empty string, which is a valid value in either place.
struct InstallCase {
    const char* name;
    std::string modulePath;
    Value brixDir5_32;
    Value brixDir5;
    Value expected;
};

// The cut to 1023 characters removes one trailing slash and the trimming removes the other,
// leaving "/" and 1021 letters.
const std::string kLongValue = "/" + std::string(1021, 'a') + "//";  // 1024 characters
// This path has 7 + 1020 + 3 = 1030 characters. A walk would find its bin folder and answer "/X",
// so getting "/E" shows that the walk was skipped.
const std::string kLongModulePath = "/X/bin/" + std::string(1020, 'm') + ".so";

const std::vector<InstallCase>& installCases() {
    // The walk goes upwards from the module and answers the parent of the first matching folder:
    // /X/lib64/bin gives /X/lib64, not /X. A match directly below the root gives "", which is
    // still a find.
    static const std::vector<InstallCase> cases = {
        {"Bin", "/X/bin/KavraNN.so", {}, {}, "/X"},
        {"BinAnyCase", "/X/BIN/KavraNN.so", {}, {}, "/X"},
        {"BinBelowRoot", "/bin/KavraNN.so", {}, {}, ""},
        {"Dll", "/X/Dll/KavraNN.so", {}, {}, "/X"},
        {"Lib", "/opt/X/lib/KavraNN.so", {}, {}, "/opt/X"},
        {"Lib64", "/X/LIB64/KavraNN.so", {}, {}, "/X"},
        {"HardwareApplets", "/X/Hardware Applets/Board/KavraNN.so", {}, {}, "/X"},
        {"HardwareAppletsAnyCase", "/X/hardware APPLETS/KavraNN.so", {}, {}, "/X"},
        {"NearestMatchWins", "/X/lib64/bin/KavraNN.so", {}, {}, "/X/lib64"},
        {"WholeNamesOnly", "/X/binaries/mylib/KavraNN.so", {}, {}, {}},
        {"DoubledSeparators", "/X//bin//KavraNN.so", {}, {}, "/X"},
        {"NetworkPath", "//server/share/bin/KavraNN.so", {}, {}, "//server/share"},
        {"WalkBeatsVariables", "/X/bin/KavraNN.so", "/D", "/E", "/X"},
        {"NoMatchNoVariables", "/X/KavraNN.so", {}, {}, {}},
        {"FileAtRoot", "/KavraNN.so", {}, "/E", "/E"},
        {"NoFolderAtAll", "KavraNN.so", {}, "/E", "/E"},
        {"RelativeStartIsNoCandidate", "bin/KavraNN.so", {}, {}, {}},
        {"EmptyModulePath", "", {}, "/E", "/E"},
        {"TooLongModulePathIsNotWalked", kLongModulePath, {}, "/E", "/E"},
        {"Brixdir5", "/X/KavraNN.so", {}, "/opt/frame", "/opt/frame"},
        {"Brixdir5_32Wins", "/X/KavraNN.so", "/D/Frame/", "/E", "/D/Frame"},
        {"EmptyBrixdir5_32Wins", "/X/KavraNN.so", "", "/E", ""},
        {"TrailingSeparatorsRemoved", "/X/KavraNN.so", {}, "/E///", "/E"},
        {"OnlySeparatorsKeepOne", "/X/KavraNN.so", "///", {}, "/"},
        {"LongValueCut", "/X/KavraNN.so", {}, std::string(2000, 'a'), std::string(1023, 'a')},
        {"LongValueCutThenTrimmed", "/X/KavraNN.so", kLongValue, {}, "/" + std::string(1021, 'a')},
    };
    return cases;
}

// GoogleTest finds this through the namespace of InstallCase and so shows a case by its name in
// failure messages.
void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class InstallDirectoryTable : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstallDirectoryTable, FindsTheDirectory) {
    const InstallCase& c = GetParam();
    EXPECT_EQ(c.expected, findInstallDirectory(c.modulePath, c.brixDir5_32, c.brixDir5));
}

// The case names become test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lookup, InstallDirectoryTable, ::testing::ValuesIn(installCases()),
                         [](const ::testing::TestParamInfo<InstallCase>& info) { return info.param.name; });

// The test program lies in <build>/bin, so its installation directory is the build folder.
TEST(InstallDirectory, ProgramInBuildBinFindsBuildFolder) {
    const char* build = std::getenv("BRIX_BUILD_DIR");
    if (build == nullptr) GTEST_SKIP() << "BRIX_BUILD_DIR not set";
    const char* directory = brix::tools::getInstallDirectory();
    // A fatal check, because the path built from the pointer below must not be given null.
    ASSERT_NE(nullptr, directory);
    // Compares the folders themselves, so a different spelling or a symbolic link does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(build, directory)) << directory;
    // Both sides are char pointers, so this compares addresses, not text.
    EXPECT_EQ(directory, brix::tools::getInstallDirectory());  // the same kept buffer
}

TEST(InstallDirectory, LibraryPathFollowsPlatformNaming) {
#if defined(_WIN32)
    EXPECT_EQ("/X\\bin\\Orvelle.dll", brix::tools::installedLibraryPath("/X", "Orvelle"));
    EXPECT_EQ("\\bin\\Orvelle.dll", brix::tools::installedLibraryPath("", "Orvelle"));
#else
    EXPECT_EQ("/X/bin/libOrvelle.so", brix::tools::installedLibraryPath("/X", "Orvelle"));
    EXPECT_EQ("/bin/libOrvelle.so", brix::tools::installedLibraryPath("", "Orvelle"));
#endif
}

TEST(InstallDirectory, OpenInstalledLibraryWithoutFileGivesNothing) {
    EXPECT_EQ(nullptr, brix::tools::openInstalledLibrary("Orvelle", "/nonexistent/brix"));
    // An over-long directory also ends in null.
    EXPECT_EQ(nullptr, brix::tools::openInstalledLibrary("Orvelle", std::string(1100, 'x').c_str()));
}

TEST(DynamicLibrary, FailedLoadKeepsErrorAndResolvesNothing) {
    brix::tools::DynamicLibrary library("/nonexistent/libnothing.so", true, true);
    EXPECT_FALSE(library.isLoaded());
    // The constructor reports no failure by itself; the error code and text stay readable on the
    // object afterwards.
    EXPECT_NE(0u, library.lastErrorCode());
    EXPECT_FALSE(library.lastErrorText().empty());
    EXPECT_EQ(nullptr, library.resolve("anything"));
    EXPECT_EQ(0, library.unload());
}

}  // namespace
