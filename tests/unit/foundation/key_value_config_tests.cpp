/*
 * Loads small configuration files into a key-value store and compares what can be read back. With
 * sections on, a key is composed as "section::key"; with sections off it stands alone. Each file
 * is written to a temporary folder, loaded with two switches (keep existing entries, overwrite
 * existing values) and then queried by key and by section. The remaining tests cover damaged
 * files, the effect of the switches and direct setting of keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/key_value_config.h"
#include "temporary_folder.h"

using brix::tools::KeyValueConfig;

namespace {

struct ConfigCase {
    const char* name;
    std::string content;
    bool useSections;
    bool caseSensitive;
    // Complete contents of the sections named here, by composed key.
    std::map<std::string, std::map<std::string, std::string>> sections;
    // Composed keys that must be reported as not found, which an empty value alone would not tell.
    std::vector<std::string> absentKeys;
};

const std::vector<ConfigCase>& configCases() {
    // In KeysOutsideASectionIgnored, "[" and "[]" leave section S in force, so n=3 lands there,
    // whereas "[ ]" trims to an empty name and m=2 is dropped. In CommentInsideHeaderBrackets the
    // comment is cut first: "[T#x]" becomes "[T" and opens no section, and "[U=v # c]" becomes the
    // pair "[U" and "v".
    static const std::vector<ConfigCase> cases = {
        {"CommentsAnywhere", "# whole line\n[S] # after a header\nk = v # after a value\nx=y#z\n#k2=no\n", true, true,
         {{"S", {{"k", "v"}, {"x", "y"}}}}, {"S::k2"}},
        {"Trimming", "  [ S ]  \r\n \t key \t=\t value with  blanks \r\n\x0b\x0c\n", true, true,
         {{"S", {{"key", "value with  blanks"}}}}, {}},
        {"Sections", "[A]\nk=1\n[B]\nk=2\n[A]\nj=3\n", true, true,
         {{"A", {{"k", "1"}, {"j", "3"}}}, {"B", {{"k", "2"}}}}, {}},
        {"KeysOutsideASectionIgnored", "k=0\n[S]\nk=1\n[\n[]\nn=3\n[ ]\nm=2\n", true, true,
         {{"S", {{"k", "1"}, {"n", "3"}}}, {"", {}}}, {"k", "::k", "::m", "m"}},
        {"CaseSensitiveKeys", "[Sec]\nKey=1\nkey=2\n", true, true,
         {{"Sec", {{"Key", "1"}, {"key", "2"}}}, {"SEC", {}}}, {"SEC::KEY", "sec::key", "Sec::KEY"}},
        {"CaseInsensitiveKeys", "[Sec]\nKey=1\nkey=2\n", true, false, {{"sec", {{"KEY", "2"}}}}, {}},
        {"EqualsSignsAndEmptyParts", "[S]\na=b=c\n=x\nk=\n", true, true,
         {{"S", {{"a", "b=c"}, {"", "x"}, {"k", ""}}}}, {}},
        {"CommentInsideHeaderBrackets", "[S]\n[T#x]\nk=1\n[U=v # c]\n", true, true,
         {{"S", {{"k", "1"}, {"[U", "v"}}}, {"T", {}}}, {}},
        {"LaterValueWins", "[S]\nk=1\nk=2\n", true, true, {{"S", {{"k", "2"}}}}, {}},
    };
    return cases;
}

// Lets GoogleTest print the case name rather than the contents of the structure.
void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

class ConfigTable : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTable, LoadsAsExpected) {
    const ConfigCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.write("inspect.conf", c.content);
    KeyValueConfig config(c.useSections, c.caseSensitive);
    // Fatal, since the comparisons below mean nothing without a loaded file.
    ASSERT_TRUE(config.load(path, true, true));
    for (const auto& section : c.sections) {
        std::set<std::string> expectedKeys;
        for (const auto& entry : section.second) {
            expectedKeys.insert(entry.first);
            // Starts as the opposite of the expected answer, so a call that leaves the flag
            // untouched is noticed.
            bool found = false;
            EXPECT_EQ(entry.second, config.get(section.first + "::" + entry.first, &found)) << entry.first;
            EXPECT_TRUE(found) << section.first << "::" << entry.first;
        }
        // Comparing whole sets also catches surplus keys, and it checks sections listed with no
        // entries, which must be empty.
        EXPECT_EQ(expectedKeys, config.keysOfSection(section.first)) << "section " << section.first;
    }
    for (const auto& key : c.absentKeys) {
        bool found = true;
        EXPECT_EQ("", config.get(key, &found));
        EXPECT_FALSE(found) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(InspectConf, ConfigTable, ::testing::ValuesIn(configCases()),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST(KeyValueConfig, WithoutSectionsKeysStandAlone) {
    TemporaryFolder folder;
    KeyValueConfig config(false, true);
    // Headers have no meaning in this mode: "[S]" has no equals sign and is passed over, while
    // "[x=1]" splits into the key "[x" and the value "1]".
    ASSERT_TRUE(config.load(folder.write("c.conf", "[S]\nk=v\n[x=1]\n"), true, true));
    EXPECT_EQ("v", config.get("k"));
    EXPECT_EQ("1]", config.get("[x"));
    EXPECT_TRUE(config.keysOfSection("S").empty());
}

TEST(KeyValueConfig, MalformedFileKeepsEveryWellFormedPair) {
    std::string content = "[S]\nfirst=1\n";
    // Built by count, because a string literal holding just a NUL would be read as empty.
    std::string binary(1, '\0');
    // The counter is an int so that it can reach 256. Line feed, '=' and '#' are left out so that
    // the bytes stay one line without a pair or a comment.
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '=' && b != '#') binary += static_cast<char>(b);
    content += binary + "\n";
    // The NUL inside the value must survive, so the value read back is five bytes long.
    content += "bin=\x01\x02\xff" + std::string(1, '\0') + "z\n";
    content += std::string(100000, 'q') + "\n";                  // long line without '='
    content += "big=" + std::string(100000, 'v') + "\n";         // long well-formed pair
    // This opens no section, so the two pairs after it still belong to S.
    content += "[Broken\n";                                      // unterminated header
    content += "second=2\n";
    content += "last=4";                                         // no final line feed
    TemporaryFolder folder;
    KeyValueConfig config(true, true);
    ASSERT_TRUE(config.load(folder.write("inspect.conf", content), true, true));
    EXPECT_EQ("1", config.get("S::first"));
    EXPECT_EQ(std::string("\x01\x02\xff") + std::string(1, '\0') + "z", config.get("S::bin"));
    EXPECT_EQ(std::string(100000, 'v'), config.get("S::big"));
    EXPECT_EQ("2", config.get("S::second"));
    EXPECT_EQ("4", config.get("S::last"));
    // The exact set shows that the binary line, the long line and the broken header left no keys
    // behind.
    EXPECT_EQ((std::set<std::string>{"big", "bin", "first", "last", "second"}), config.keysOfSection("S"));
}

TEST(KeyValueConfig, OverwriteOffKeepsFirstAndEarlierValues) {
    TemporaryFolder folder;
    KeyValueConfig config(true, true);
    ASSERT_TRUE(config.set("S::old", "before"));
    // With overwriting off, the first value wins inside the file as well: k stays 1 although k=2
    // follows.
    ASSERT_TRUE(config.load(folder.write("c.conf", "[S]\nold=file\nk=1\nk=2\n"), true, false));
    EXPECT_EQ("before", config.get("S::old"));
    EXPECT_EQ("1", config.get("S::k"));
}

TEST(KeyValueConfig, MissingFileLeavesStoreAlone) {
    TemporaryFolder folder;
    KeyValueConfig config(true, true);
    ASSERT_TRUE(config.set("S::k", "v"));
    // Keeping existing entries is switched off here, yet a file that cannot be opened must not
    // empty the store.
    EXPECT_FALSE(config.load(folder.path("missing.conf"), false, true));
    EXPECT_EQ("v", config.get("S::k"));
}

TEST(KeyValueConfig, KeepExistingOffEmptiesStoreBeforeLoading) {
    TemporaryFolder folder;
    KeyValueConfig config(true, true);
    ASSERT_TRUE(config.set("S::k", "v"));
    ASSERT_TRUE(config.load(folder.write("c.conf", "[S]\nn=1\n"), false, true));
    bool found = true;
    config.get("S::k", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ("1", config.get("S::n"));
}

TEST(KeyValueConfig, SetChecksTheSectionSeparator) {
    KeyValueConfig config(true, true);
    // With sections on, both the section and the key must be non-empty around the separator.
    for (const char* refused : {"", "k", "::k", "s::"}) EXPECT_FALSE(config.set(refused, "x")) << refused;
    EXPECT_TRUE(config.set("s::a::b", "x"));
    EXPECT_EQ(std::set<std::string>{"a::b"}, config.keysOfSection("s"));
    EXPECT_TRUE(config.keysOfSection("s::a").empty());  // keys split at their first "::"
    KeyValueConfig plain(false, true);
    EXPECT_TRUE(plain.set("k", "x"));
    EXPECT_FALSE(plain.set("", "x"));
}

TEST(KeyValueConfig, MissingKeyAnswersEmptyText) {
    KeyValueConfig config(true, false);
    bool found = true;
    EXPECT_EQ("", config.get("S::nothing", &found));
    EXPECT_FALSE(found);
    // The found flag is optional.
    EXPECT_EQ("", config.get("S::nothing"));
}

}  // namespace
