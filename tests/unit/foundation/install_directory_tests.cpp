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

struct InstallCase {
    const char* name;
    std::string modulePath;
    Value brixDir5_32;
    Value brixDir5;
    Value expected;
};

const std::string kLongValue = "/" + std::string(1021, 'a') + "//";  // 1024 characters
const std::string kLongModulePath = "/X/bin/" + std::string(1020, 'm') + ".so";

const std::vector<InstallCase>& installCases() {
    static const std::vector<InstallCase> cases = {
        {"Bin", "/X/bin/Kavra01.so", {}, {}, "/X"},
        {"BinAnyCase", "/X/BIN/Kavra01.so", {}, {}, "/X"},
        {"BinBelowRoot", "/bin/Kavra01.so", {}, {}, ""},
        {"Dll", "/X/Dll/Kavra01.so", {}, {}, "/X"},
        {"Lib", "/opt/X/lib/Kavra01.so", {}, {}, "/opt/X"},
        {"Lib64", "/X/LIB64/Kavra01.so", {}, {}, "/X"},
        {"HardwareApplets", "/X/Hardware Applets/Board/Kavra01.so", {}, {}, "/X"},
        {"HardwareAppletsAnyCase", "/X/hardware APPLETS/Kavra01.so", {}, {}, "/X"},
        {"NearestMatchWins", "/X/lib64/bin/Kavra01.so", {}, {}, "/X/lib64"},
        {"WholeNamesOnly", "/X/binaries/mylib/Kavra01.so", {}, {}, {}},
        {"DoubledSeparators", "/X//bin//Kavra01.so", {}, {}, "/X"},
        {"NetworkPath", "//server/share/bin/Kavra01.so", {}, {}, "//server/share"},
        {"WalkBeatsVariables", "/X/bin/Kavra01.so", "/D", "/E", "/X"},
        {"NoMatchNoVariables", "/X/Kavra01.so", {}, {}, {}},
        {"FileAtRoot", "/Kavra01.so", {}, "/E", "/E"},
        {"NoFolderAtAll", "Kavra01.so", {}, "/E", "/E"},
        {"RelativeStartIsNoCandidate", "bin/Kavra01.so", {}, {}, {}},
        {"EmptyModulePath", "", {}, "/E", "/E"},
        {"TooLongModulePathIsNotWalked", kLongModulePath, {}, "/E", "/E"},
        {"Brixdir5", "/X/Kavra01.so", {}, "/opt/frame", "/opt/frame"},
        {"Brixdir5_32Wins", "/X/Kavra01.so", "/D/Frame/", "/E", "/D/Frame"},
        {"EmptyBrixdir5_32Wins", "/X/Kavra01.so", "", "/E", ""},
        {"TrailingSeparatorsRemoved", "/X/Kavra01.so", {}, "/E///", "/E"},
        {"OnlySeparatorsKeepOne", "/X/Kavra01.so", "///", {}, "/"},
        {"LongValueCut", "/X/Kavra01.so", {}, std::string(2000, 'a'), std::string(1023, 'a')},
        {"LongValueCutThenTrimmed", "/X/Kavra01.so", kLongValue, {}, "/" + std::string(1021, 'a')},
    };
    return cases;
}

void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class InstallDirectoryTable : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstallDirectoryTable, FindsTheDirectory) {
    const InstallCase& c = GetParam();
    EXPECT_EQ(c.expected, findInstallDirectory(c.modulePath, c.brixDir5_32, c.brixDir5));
}

INSTANTIATE_TEST_SUITE_P(Lookup, InstallDirectoryTable, ::testing::ValuesIn(installCases()),
                         [](const ::testing::TestParamInfo<InstallCase>& info) { return info.param.name; });

// The test program lies in <build>/bin, so its installation directory is the build folder.
TEST(InstallDirectory, ProgramInBuildBinFindsBuildFolder) {
    const char* build = std::getenv("BRIX_BUILD_DIR");
    if (build == nullptr) GTEST_SKIP() << "BRIX_BUILD_DIR not set";
    const char* directory = brix::tools::getInstallDirectory();
    ASSERT_NE(nullptr, directory);
    EXPECT_TRUE(std::filesystem::equivalent(build, directory)) << directory;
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
    EXPECT_EQ(nullptr, brix::tools::openInstalledLibrary("Orvelle", std::string(1100, 'x').c_str()));
}

TEST(DynamicLibrary, FailedLoadKeepsErrorAndResolvesNothing) {
    brix::tools::DynamicLibrary library("/nonexistent/libnothing.so", true, true);
    EXPECT_FALSE(library.isLoaded());
    EXPECT_NE(0u, library.lastErrorCode());
    EXPECT_FALSE(library.lastErrorText().empty());
    EXPECT_EQ(nullptr, library.resolve("anything"));
    EXPECT_EQ(0, library.unload());
}

}  // namespace
