// The lookup table of a design through the exports: the processing curve in
// its memories (two per colour in a Bayer design, one in an RGB design: the design's
// lutMemoriesPerColour, with lutInBits and lutOutBits), LUT files saved and loaded, single entries and runs of
// entries with their checks, the access of the processing nodes, and
// failures that leave the tables and the cached values as they were. The
// design's tables are its lutTables: red, green and blue of a colour design,
// the one table of a gray design (FG_LUT_VALUE, section "[gray]"), which
// stands in wherever a case names a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "simulator_lut_names.h"

namespace simlut {
namespace {

constexpr std::int32_t LUT_ENABLE = 12030, LUT_TYPE = 110017, LUT_SAVE_FILE = 110021, LUT_CUSTOM_FILE = 300000,
                       PROCESSING_GAIN = 300002, PROCESSING_GAMMA = 300003, PROCESSING_OFFSET = 300004,
                       PROCESSING_INVERT = 300005, LUT_IMPLEMENTATION_TYPE = 300006, LUT_IN_BITS = 300007,
                       LUT_OUT_BITS = 300008;
constexpr std::int32_t kProcessingNodes[] = {PROCESSING_GAIN, PROCESSING_GAMMA, PROCESSING_OFFSET, PROCESSING_INVERT};

class Lut : public AppletTest {
protected:
    // The design's table: 4096 entries up to 16383 in the family's base.
    std::uint32_t kEntries = 0, kLargest = 0;
    int kMemories = 0;  // per table
    std::vector<LutTable> tables;  // red, green, blue in the family's base

    // The table a case names by its colour's role: red 0, green 1, blue 2; a
    // design with fewer tables its last (a gray design its one table).
    const LutTable& table(std::size_t role) const { return tables[std::min(role, tables.size() - 1)]; }
    std::int32_t tableId(std::size_t role) const { return table(role).id; }

    // "Device1_Process<n>_LookupTable_<c>_<k>_LUTcontent", of a design with
    // one memory per table "Device1_Process<n>_LookupTable_<c>_LUTcontent".
    std::string memory(std::uint32_t camera, const LutTable& t, int k) const {
        return "Device1_Process" + std::to_string(camera) + "_LookupTable_" + t.part +
               (kMemories == 1 ? std::string() : "_" + std::to_string(k)) + "_LUTcontent";
    }
    // A whole memory written as one run.
    std::string fullWrite(std::uint32_t camera, const LutTable& t, int k) const {
        return memory(camera, t, k) + "[" + std::to_string(camera) + "] 0+" + std::to_string(kEntries);
    }
    // The memories in the order they are written: red, green, blue of the first, then of the second.
    std::vector<std::string> memories(std::uint32_t camera) const {
        std::vector<std::string> m;
        for (int k = 0; k < kMemories; ++k) {
            for (const LutTable& t : tables) m.push_back(memory(camera, t, k));
        }
        return m;
    }
    std::vector<std::string> allMemoryWrites(std::uint32_t camera) const {
        std::vector<std::string> w;
        for (int k = 0; k < kMemories; ++k) {
            for (const LutTable& t : tables) w.push_back(fullWrite(camera, t, k));
        }
        return w;
    }
    // The default processing curve: entry i = round(i x 16383 / 4095), halves up.
    std::uint32_t linearEntry(std::uint32_t i) const {
        return static_cast<std::uint32_t>((2 * std::uint64_t{i} * kLargest + kEntries - 1) / (2 * (kEntries - 1)));
    }
    bool is12To14() const { return kEntries == 4096 && kLargest == 16383; }
    bool is14To14() const { return kEntries == 16384 && kLargest == 16383; }

    void SetUp() override {
        kEntries = values().lutEntries();
        kLargest = values().lutLargestValue();
        kMemories = static_cast<int>(values().lutMemoriesPerColour);
        ASSERT_TRUE(is12To14() || is14To14() || (kEntries == 16384 && kLargest == 65535)) << "no cases for this table";
        tables = lutTablesOf(values().lutTables);
        ASSERT_FALSE(tables.empty()) << "no cases for the tables " << values().lutTables;
        AppletTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("brix-lut-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        AppletTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::uint32_t entry(std::int32_t colourId, std::uint32_t index, std::uint32_t camera = 0) {
        FieldValueRecord record{0xdeadbeefu, index};
        EXPECT_EQ(getRaw(colourId, &record, camera, kTypeEntry), 0) << colourId << "[" << index << "]";
        return record.value;
    }
    std::vector<std::uint32_t> run(std::int32_t colourId, std::uint32_t first, std::uint32_t count,
                                   std::uint32_t camera = 0) {
        std::vector<std::uint32_t> values(count, 0xdeadbeefu);
        FieldArrayRecord record{2, first, count, values.data()};
        EXPECT_EQ(getRaw(colourId, &record, camera, kTypeField), 0) << colourId;
        return values;
    }
    int setRun(std::int32_t colourId, std::uint32_t first, std::vector<std::uint32_t> values, std::uint32_t camera = 0,
               std::int32_t type = 2) {
        FieldArrayRecord record{type, first, static_cast<std::uint32_t>(values.size()), values.data()};
        return setRaw(colourId, &record, camera, kTypeField);
    }

    std::filesystem::path dir;
};

// ---- the processing curve ----------------------------------------------------------------------

TEST_P(Lut, ProcessingTypeWritesTheCurveIntoEveryMemory) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = 1;
    ASSERT_EQ(set(LUT_TYPE, 3, camera), 0);
    EXPECT_EQ(writes(), allMemoryWrites(camera));
    std::vector<std::uint64_t> expected(kEntries);
    for (std::uint32_t i = 0; i < kEntries; ++i) expected[i] = linearEntry(i);
    for (int k = 0; k < kMemories; ++k) {
        for (const LutTable& t : tables) EXPECT_EQ(peekMemory(memory(camera, t, k), 0, kEntries), expected) << t.part << k;
    }
    const std::vector<std::array<std::uint32_t, 2>> spots =
        is12To14()   ? std::vector<std::array<std::uint32_t, 2>>{{0, 0}, {1, 4}, {2, 8}, {3, 12}, {2047, 8189}, {2048, 8194}, {4095, 16383}}
        : is14To14() ? std::vector<std::array<std::uint32_t, 2>>{{0, 0}, {1, 1}, {4095, 4095}, {8192, 8192}, {16383, 16383}}
                     : std::vector<std::array<std::uint32_t, 2>>{{0, 0}, {1, 4}, {4095, 16381}, {8192, 32770}, {16383, 65535}};
    for (const auto& s : spots) {
        for (const LutTable& t : tables) EXPECT_EQ(entry(t.id, s[0], camera), s[1]) << t.id << "[" << s[0] << "]";
        EXPECT_EQ(entry(tableId(0), s[0], 0), 0u) << "camera 0 is untouched";
    }
}

struct CurveCase {
    double offset, gain, gamma;
    std::int32_t invert;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
};
// 16384 entries of 16 bits: entry i = trunc((gain x (offset + i / 16383))^(1 / gamma) x 65535 + 0.5), within 0 .. 65535.
const CurveCase kCurves14To16[] = {
    {0.0, 1.0, 2.2, 0, {{1, 796}, {2, 1091}, {10, 2267}, {8192, 47825}, {16383, 65535}}},
    {0.0, 1.0, 2.0, 0, {{1, 512}, {16383, 65535}}},
    {0.0, 1.0, 1.0, 1, {{0, 65535}, {1, 65531}, {8191, 32770}, {8192, 32765}, {16383, 0}}},
    {0.0, 2.0, 1.0, 0, {{8191, 65531}, {8192, 65535}, {16383, 65535}}},
    {0.0, 2.0, 1.0, 1, {{8191, 4}, {8192, 0}, {16383, 0}}},
    {-0.5, 1.0, 1.0, 0, {{0, 0}, {8191, 0}, {8192, 2}, {8193, 6}, {16383, 32768}}},
    {0.0, 16384.0, 0.01, 0, {{0, 0}, {1, 65535}, {16383, 65535}}},
    {0.0, 16384.0, 0.01, 1, {{0, 65535}, {1, 0}, {16383, 0}}},
    {0.0, 1.0, 0.0, 0, {{0, 0}, {16382, 0}, {16383, 65535}}},  // exponent +infinity
    {0.0, 1.0, -1.0, 0, {{0, 65535}, {1, 65535}, {16383, 65535}}},
};

// 16384 entries of 14 bits: the same curves within 0 .. 16383.
const CurveCase kCurves14To14[] = {
    {0.0, 1.0, 2.2, 0, {{1, 199}, {2, 273}, {10, 567}, {8192, 11956}, {16383, 16383}}},
    {0.0, 1.0, 2.0, 0, {{1, 128}, {16383, 16383}}},
    {0.0, 1.0, 1.0, 1, {{0, 16383}, {1, 16382}, {8191, 8192}, {8192, 8191}, {16383, 0}}},
    {0.0, 2.0, 1.0, 0, {{8191, 16382}, {8192, 16383}, {16383, 16383}}},
    {0.0, 2.0, 1.0, 1, {{8191, 1}, {8192, 0}, {16383, 0}}},
    {-0.5, 1.0, 1.0, 0, {{0, 0}, {8191, 0}, {8192, 0}, {8193, 1}, {16383, 8192}}},
    {0.0, 16384.0, 0.01, 0, {{0, 0}, {1, 16383}, {16383, 16383}}},
    {0.0, 16384.0, 0.01, 1, {{0, 16383}, {1, 0}, {16383, 0}}},
    {0.0, 1.0, 0.0, 0, {{0, 0}, {16382, 0}, {16383, 16383}}},  // exponent +infinity
    {0.0, 1.0, -1.0, 0, {{0, 16383}, {1, 16383}, {16383, 16383}}},
};

TEST_P(Lut, ProcessingValuesShapeTheCurve) {
    const CurveCase cases12To14[] = {
        {0.0, 1.0, 2.2, 0, {{1, 374}, {2, 512}, {10, 1064}, {2048, 11957}, {4095, 16383}}},
        {0.0, 1.0, 1.0, 1, {{0, 16383}, {1, 16379}, {2047, 8194}, {2048, 8189}, {4095, 0}}},
        {0.0, 2.0, 1.0, 0, {{2047, 16379}, {2048, 16383}, {4095, 16383}}},
        {0.0, 2.0, 1.0, 1, {{2047, 4}, {2048, 0}, {4095, 0}}},
        {-0.5, 1.0, 1.0, 0, {{0, 0}, {2047, 0}, {2048, 2}, {2049, 6}, {4095, 8192}}},
        {0.0, 4096.0, 0.01, 0, {{0, 0}, {1, 16383}, {4095, 16383}}},
        {0.0, 4096.0, 0.01, 1, {{0, 16383}, {1, 0}, {4095, 0}}},
        {0.0, 1.0, 0.0, 0, {{0, 0}, {4094, 0}, {4095, 16383}}},  // exponent +infinity
        {0.0, 1.0, -1.0, 0, {{0, 16383}, {1, 16383}, {4095, 16383}}},
    };
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    const std::vector<CurveCase> cases =
        is12To14()   ? std::vector<CurveCase>(std::begin(cases12To14), std::end(cases12To14))
        : is14To14() ? std::vector<CurveCase>(std::begin(kCurves14To14), std::end(kCurves14To14))
                     : std::vector<CurveCase>(std::begin(kCurves14To16), std::end(kCurves14To16));
    for (const auto& c : cases) {
        ASSERT_EQ(setDouble(PROCESSING_OFFSET, c.offset), 0);
        ASSERT_EQ(setDouble(PROCESSING_GAIN, c.gain), 0);
        ASSERT_EQ(setDouble(PROCESSING_GAMMA, c.gamma), 0);
        mark();
        ASSERT_EQ(set(PROCESSING_INVERT, c.invert), 0);
        EXPECT_EQ(writes(), allMemoryWrites(0));
        for (const auto& e : c.entries) {
            const std::string what = "offset " + std::to_string(c.offset) + " gain " + std::to_string(c.gain) +
                                     " gamma " + std::to_string(c.gamma) + " invert " + std::to_string(c.invert) +
                                     " entry " + std::to_string(e.first);
            for (const LutTable& t : tables) EXPECT_EQ(entry(t.id, e.first), e.second) << what;
            EXPECT_EQ(peekMemory(memory(0, table(2), kMemories - 1), e.first, 1)[0], e.second) << what;
        }
    }
}

TEST_P(Lut, ProcessingValuesOutsideTheirRangesChangeNothing) {
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double gainMax = values().processingGainMax;  // 4096 (the family's base)
    const struct {
        std::int32_t id;
        double value;
        int result;
    } cases[] = {
        {PROCESSING_OFFSET, 1.0, 0},        {PROCESSING_OFFSET, -1.0, 0},       {PROCESSING_OFFSET, 1.0000001, -6000},
        {PROCESSING_OFFSET, nan, -6000},    {PROCESSING_GAIN, gainMax, 0},       {PROCESSING_GAIN, 0.0, 0},
        {PROCESSING_GAIN, -0.1, -6000},     {PROCESSING_GAIN, gainMax + 0.5, -6000},   {PROCESSING_GAMMA, 1000.0, 0},
        {PROCESSING_GAMMA, -1000.0, 0},     {PROCESSING_GAMMA, 1000.1, -6000},  {PROCESSING_GAMMA, inf, -6000},
        {PROCESSING_GAMMA, nan, -6000},
    };
    for (const auto& c : cases) {
        const double before = getDouble(c.id);
        mark();
        EXPECT_EQ(setDouble(c.id, c.value), c.result) << c.id << " " << c.value;
        if (c.result == 0) {
            EXPECT_EQ(getDouble(c.id), c.value);
            EXPECT_EQ(writes().size(), tables.size() * kMemories);  // 6
        } else {
            EXPECT_EQ(getDouble(c.id), before);
            EXPECT_TRUE(writes().empty());
        }
    }
    for (const auto& c : {std::pair<std::int32_t, std::int32_t>{PROCESSING_INVERT, 2}, {LUT_TYPE, 1}, {LUT_ENABLE, 2}}) {
        if (c.first == LUT_ENABLE && values().lutEnable == 0) continue;
        const std::int32_t before = get(c.first);
        EXPECT_EQ(set(c.first, c.second), -6000) << c.first;
        EXPECT_EQ(get(c.first), before);
    }
}

// ---- LUT files --------------------------------------------------------------------------------

TEST_P(Lut, AMissingCustomFileChangesNothing) {
    const std::string missing = path("missing.lut");
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    const std::uint32_t before = entry(tableId(0), 5);
    // While the type is processing the name is only kept.
    mark();
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, missing), 0);
    EXPECT_TRUE(writes().empty());
    const std::int32_t customAccess = nodeAccess(0, LUT_CUSTOM_FILE);
    const std::int32_t gainAccess = nodeAccess(0, PROCESSING_GAIN);
    EXPECT_EQ(set(LUT_TYPE, 0), -2076);
    EXPECT_EQ(lastError(), -2076);
    EXPECT_EQ(get(LUT_TYPE), 3);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(nodeAccess(0, LUT_CUSTOM_FILE), customAccess);
    EXPECT_EQ(nodeAccess(0, PROCESSING_GAIN), gainAccess);
    EXPECT_EQ(entry(tableId(0), 5), before);
    EXPECT_EQ(getText(LUT_CUSTOM_FILE), missing);

    // With the custom type and no name nothing is read; the file node becomes usable.
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, ""), 0);
    mark();
    ASSERT_EQ(set(LUT_TYPE, 0), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(nodeAccess(0, LUT_CUSTOM_FILE), 7);
    for (std::int32_t id : kProcessingNodes) EXPECT_EQ(nodeAccess(0, id), 1) << id;
    // A missing file named now is refused and the earlier name stays.
    EXPECT_EQ(setText(LUT_CUSTOM_FILE, missing), -2076);
    EXPECT_EQ(getText(LUT_CUSTOM_FILE), "");
    EXPECT_TRUE(writes().empty());
}

TEST_P(Lut, SavedFilesLoadBackWithEachColourInItsOwnMemories) {
    const std::uint32_t camera = lastCamera();
    // red i, green 2i (wrapped into the entries' range), blue largest - i
    std::vector<std::vector<std::uint32_t>> content(tables.size());
    for (std::size_t c = 0; c < tables.size(); ++c) {
        for (std::uint32_t i = 0; i < kEntries; ++i) {
            content[c].push_back(c == 0 ? i : c == 1 ? 2 * i % (kLargest + 1) : kLargest - i);
        }
    }
    for (std::size_t c = 0; c < tables.size(); ++c) ASSERT_EQ(setRun(tables[c].id, 0, content[c], camera), 0);
    const std::string file = path("colours.lut");
    ASSERT_EQ(setText(LUT_SAVE_FILE, file, camera), 0);
    EXPECT_EQ(getText(LUT_SAVE_FILE, camera), file);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("# Lut data file v1.1\r\n", 0), 0u);
    for (const LutTable& t : tables) {
        const std::string section = std::string("\r\n") + t.section + "\r\n";  // "\r\n[red]\r\n"
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }

    // Overwrite the tables with the curve, then load the file back.
    ASSERT_EQ(set(LUT_TYPE, 3, camera), 0);
    EXPECT_EQ(run(tableId(1), 100, 1, camera)[0], linearEntry(100));
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, file, camera), 0);
    mark();
    ASSERT_EQ(set(LUT_TYPE, 0, camera), 0);
    EXPECT_EQ(writes(), allMemoryWrites(camera));
    for (std::size_t c = 0; c < tables.size(); ++c) {
        const std::vector<std::uint64_t> expected(content[c].begin(), content[c].end());
        for (int k = 0; k < kMemories; ++k) {
            EXPECT_EQ(peekMemory(memory(camera, tables[c], k), 0, kEntries), expected) << tables[c].part << k;
        }
        EXPECT_EQ(run(tables[c].id, 0, kEntries, camera), content[c]);
    }
    EXPECT_EQ(nodeAccess(camera, LUT_CUSTOM_FILE), 7);
    for (std::int32_t id : kProcessingNodes) EXPECT_EQ(nodeAccess(camera, id), 1) << id;
}

TEST_P(Lut, SaveFileNamesThatCannotBeWrittenAreRefused) {
    const std::string good = path("good.lut");
    ASSERT_EQ(setText(LUT_SAVE_FILE, good), 0);
    EXPECT_TRUE(std::filesystem::exists(good));
    const struct {
        std::string name;
        int result;
    } cases[] = {
        {path("no/such/folder/x.lut"), -5001},
        {path("two\nlines.lut"), -6000},
        {"", 0},  // kept, nothing written
    };
    std::string kept = good;
    for (const auto& c : cases) {
        EXPECT_EQ(setText(LUT_SAVE_FILE, c.name), c.result) << c.name;
        if (c.result == 0) kept = c.name;
        EXPECT_EQ(getText(LUT_SAVE_FILE), kept) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(path("no")));
}

// A LUT file whose sections, one for each of the tables, hold the given
// counts and entries.
struct LutSection {
    std::string count;                  // the nrOfElements text
    std::vector<std::uint32_t> values;  // entries 0 .. size - 1
};
// `after`: lines written after each section's entries.
void writeLutFile(const std::string& name, const std::vector<LutTable>& tables, const std::vector<LutSection>& sections,
                  const std::string& after = std::string()) {
    ASSERT_EQ(sections.size(), tables.size());
    std::ofstream out(name, std::ios::binary);
    out << "# Lut data file v1.1\r\n";
    for (std::size_t c = 0; c < tables.size(); ++c) {
        out << "\r\n" << tables[c].section << "\r\n\r\nid=" << tables[c].fileId << ";\r\nnrOfElements=" << sections[c].count
            << ";\r\nformat=0;\r\nnumber=0;\r\n";
        for (std::size_t i = 0; i < sections[c].values.size(); ++i) out << i << "," << sections[c].values[i] << ";\r\n";
        out << after;
    }
}

// A file with fewer elements changes the start of each table; every memory
// still receives its whole table. Every section reads with the file's first
// count line ("[red]"'s, a gray design's one section's), whatever its own says.
TEST_P(Lut, ShortFilesChangeTheStartOfEachTableAndWriteWholeMemories) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = 1;
    ASSERT_EQ(set(LUT_TYPE, 3, camera), 0);  // tables and memories hold the curve
    const std::string file = path("short.lut");
    // red, green, blue; the gray table the first
    const LutSection byRole[3] = {{"100", std::vector<std::uint32_t>(100, 11)},
                                  {"4096", std::vector<std::uint32_t>(100, 22)},
                                  {"1", std::vector<std::uint32_t>(100, 33)}};
    const std::vector<LutSection> sections(byRole, byRole + tables.size());
    writeLutFile(file, tables, sections);
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, file, camera), 0);
    mark();
    ASSERT_EQ(set(LUT_TYPE, 0, camera), 0);
    EXPECT_EQ(writes(), allMemoryWrites(camera));
    for (std::size_t c = 0; c < tables.size(); ++c) {
        std::vector<std::uint32_t> expected(kEntries);
        for (std::uint32_t i = 0; i < kEntries; ++i) {
            expected[i] = i < sections[c].values.size() ? sections[c].values[i] : linearEntry(i);
        }
        EXPECT_EQ(run(tables[c].id, 0, kEntries, camera), expected) << tables[c].part;
        const std::vector<std::uint64_t> memoryContent(expected.begin(), expected.end());
        for (int k = 0; k < kMemories; ++k) {
            EXPECT_EQ(peekMemory(memory(camera, tables[c], k), 0, kEntries), memoryContent)
                << tables[c].part << k;
        }
    }
}

// A count smaller than a section's lines: the section's first values, as many
// as its count, are read and the reading of the section stops there. The
// lines after them, whatever they hold (further indices, 5 among them, an
// index given again, a line that is no entry, a line far too long), are not
// read and cannot fail the load; the rest of each table keeps its values.
TEST_P(Lut, LinesAfterASectionsCountAreNotRead) {
    ASSERT_EQ(set(LUT_TYPE, 3), 0);  // tables and memories hold the curve
    const std::string file = path("after.lut");
    const std::string after = "3,40;\r\n4,50;\r\n5,60;\r\n0,70;\r\nno entry\r\n" + std::string(10000, '7') + "\r\n";
    writeLutFile(file, tables, std::vector<LutSection>(tables.size(), LutSection{"3", {1, 2, 3}}), after);
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, file), 0);
    mark();
    ASSERT_EQ(set(LUT_TYPE, 0), 0);
    EXPECT_EQ(writes(), allMemoryWrites(0));
    for (const LutTable& t : tables) {
        EXPECT_EQ(run(t.id, 0, 7),
                  (std::vector<std::uint32_t>{1, 2, 3, linearEntry(3), linearEntry(4), linearEntry(5), linearEntry(6)}))
            << t.part;
    }
}

// A count above the table or below 0 is refused before anything is read: the
// type stays, no memory is written, the tables are as they were. The count is
// the file's first, that of every section.
TEST_P(Lut, FilesWithCountsOutsideTheTableAreRefused) {
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    const std::string oneTooMany = std::to_string(kEntries + 1);  // 4097
    for (const char* count : {oneTooMany.c_str(), "-1", "2147483647"}) {
        SCOPED_TRACE(count);
        const std::string file = path(std::string("count") + count + ".lut");
        // the count in the first section
        std::vector<LutSection> sections(tables.size(), LutSection{"4", {1, 2, 3, 4}});
        sections[0].count = count;
        writeLutFile(file, tables, sections);
        ASSERT_EQ(setText(LUT_CUSTOM_FILE, file), 0);
        mark();
        EXPECT_EQ(set(LUT_TYPE, 0), -5001);
        EXPECT_EQ(get(LUT_TYPE), 3);
        EXPECT_TRUE(writes().empty());
        for (const LutTable& t : tables) EXPECT_EQ(entry(t.id, 0, 0), 0u);
        EXPECT_EQ(entry(tableId(0), 1), linearEntry(1));
    }
}

// A saved file edited in its first section ("[red]", a gray design's
// "[gray]") loads as its reader reads each line: an entry's value is the
// number after its index's comma, whatever follows the number, 0 when there
// is none; a line that is not the entry sought (a note that begins with the
// index, an index out of order, a line far too long, an index given again) is
// passed over, and the first line of an index gives its entry. Every other
// entry, and the other sections, keep what was saved. A section whose lines
// do not fill its count is refused: the type stays, no memory is written, the
// tables hold the curve they held.
TEST_P(Lut, EditedSavedFilesLoadAsTheirLinesRead) {
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();  // the section's last entry
    struct LineEdit {
        std::uint32_t index;  // the saved line "index,value;" (kLast: the section's last)
        std::string before;   // lines written before it, each with its CR LF
        const char* line;     // what stands for it: nullptr keeps it, "" drops it
    };
    const struct {
        const char* name;
        std::vector<LineEdit> edits;                                   // in rising index order
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;  // what they change in the first table
        int result;
    } cases[] = {
        {"values after the index's comma",
         {{1, "", "1,;"}, {2, "", "2,12,99;"}, {3, "", "3,11; note"}, {7, "", "7,abc;"}},
         {{1, 0}, {2, 12}, {3, 11}, {7, 0}},
         0},
        {"a note, an index out of order, a line of 5,000 characters",
         {{5, "5 marks the knee, 77;\r\n15,99;\r\n", nullptr}, {6, std::string(5000, '7') + "\r\n", nullptr}},
         {},
         0},
        {"an index given twice", {{4, "4,13;\r\n", nullptr}, {5, "4,99;\r\n", nullptr}}, {{4, 13}}, 0},
        {"a count one above its lines", {{kLast, "", ""}}, {}, -5001},
    };

    const std::uint32_t camera = lastCamera();
    // Falling runs, each table's 1000 above the one before (wrapped into the entries' range).
    std::vector<std::vector<std::uint32_t>> saved(tables.size());
    for (std::size_t c = 0; c < tables.size(); ++c) {
        for (std::uint32_t i = 0; i < kEntries; ++i) saved[c].push_back((kLargest - i + 1000 * c) % (kLargest + 1));
        ASSERT_EQ(setRun(tables[c].id, 0, saved[c], camera), 0);
    }
    std::vector<std::uint32_t> curve(kEntries);
    for (std::uint32_t i = 0; i < kEntries; ++i) curve[i] = linearEntry(i);
    const std::string file = path("saved.lut");
    ASSERT_EQ(setText(LUT_SAVE_FILE, file, camera), 0);
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    const std::string text = bytes.str();
    const std::size_t section = text.find(std::string(tables[0].section) + "\r\n");
    ASSERT_NE(section, std::string::npos) << tables[0].section;

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        std::string edited = text;
        for (auto e = c.edits.rbegin(); e != c.edits.rend(); ++e) {
            const std::uint32_t index = e->index == kLast ? kEntries - 1 : e->index;
            const std::size_t found = edited.find("\r\n" + std::to_string(index) + ",", section);
            ASSERT_NE(found, std::string::npos) << index;
            const std::size_t start = found + 2, end = edited.find("\r\n", start) + 2;
            const std::string line =
                e->line == nullptr ? edited.substr(start, end - start) : *e->line ? e->line + std::string("\r\n") : "";
            edited.replace(start, end - start, e->before + line);
        }
        const std::string name = path("edited" + std::to_string(n) + ".lut");
        std::ofstream(name, std::ios::binary) << edited;

        ASSERT_EQ(set(LUT_TYPE, 3, camera), 0);  // tables and memories hold the curve
        ASSERT_EQ(setText(LUT_CUSTOM_FILE, name, camera), 0);
        mark();
        EXPECT_EQ(set(LUT_TYPE, 0, camera), c.result);
        std::vector<std::vector<std::uint32_t>> expected(tables.size(), curve);
        if (c.result == 0) {
            expected = saved;
            for (const auto& e : c.entries) expected[0][e.first] = e.second;
            EXPECT_EQ(peekMemory(memory(camera, tables[0], 0), 0, 8),
                      std::vector<std::uint64_t>(expected[0].begin(), expected[0].begin() + 8));
        } else {
            EXPECT_EQ(get(LUT_TYPE, camera), 3);
            EXPECT_TRUE(writes().empty());
        }
        for (std::size_t t = 0; t < tables.size(); ++t) {
            EXPECT_EQ(run(tables[t].id, 0, kEntries, camera), expected[t]) << tables[t].section;
        }
    }
}

// Values above the largest entry (16383) in a file are not tested: the tables
// answer them as the file gives them and they travel to the memories
// unchanged (a 14-bit memory keeps their low 14 bits).
TEST_P(Lut, FileValuesAboveTheLargestEntryGoToTablesAndMemoriesUnchanged) {
    const std::uint32_t camera = this->camera(2);  // camera 2, or the last of a design with fewer
    const std::string file = path("wide.lut");
    const std::vector<std::uint32_t> values = {kLargest, kLargest + 1, kLargest + 8, 70000, 2147483647u};
    writeLutFile(file, tables, std::vector<LutSection>(tables.size(), LutSection{"5", values}));
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, file, camera), 0);
    mark();
    ASSERT_EQ(set(LUT_TYPE, 0, camera), 0);
    EXPECT_EQ(writes(), allMemoryWrites(camera));
    std::string sent;
    for (std::uint32_t v : values) sent += (sent.empty() ? "" : ",") + std::to_string(v);
    for (const JournalEntry& e : registerWrites()) {
        if (e.valueType == kTypeField) {
            EXPECT_EQ(e.value.substr(0, sent.size() + 1), sent + ",") << e.name;
        }
    }
    for (const LutTable& t : tables) {
        EXPECT_EQ(run(t.id, 0, 5, camera), values) << t.part;
        for (int k = 0; k < kMemories; ++k) {
            std::vector<std::uint64_t> low;
            for (std::uint32_t v : values) low.push_back(v & kLargest);
            EXPECT_EQ(peekMemory(memory(camera, t, k), 0, 5), low) << t.part << k;
        }
    }
}

// ---- single entries and runs -------------------------------------------------------------------

TEST_P(Lut, SingleEntriesAreCheckedAndSentToEveryMemoryOfTheColour) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const struct {
        std::uint32_t value, index;
        int result;
    } cases[] = {
        {kLargest, kEntries - 1, 0}, {kLargest + 1, 0, -6000}, {0, kEntries, -6000}, {0xffffffffu, 1, -6000}, {5, 0, 0},
    };
    const std::uint32_t n = camera(2);  // camera 2, or the last of a design with fewer
    for (const auto& c : cases) {
        const std::uint32_t before = c.index < kEntries ? entry(tableId(1), c.index, n) : 0;
        mark();
        const FieldValueRecord record{c.value, c.index};
        EXPECT_EQ(setRaw(tableId(1), &record, n, kTypeEntry), c.result) << c.value << "@" << c.index;
        if (c.result == 0) {
            const std::string suffix =
                "[" + std::to_string(n) + "] #" + std::to_string(c.index) + "=" + std::to_string(c.value);
            std::vector<std::string> expected;
            for (int k = 0; k < kMemories; ++k) expected.push_back(memory(n, table(1), k) + suffix);
            EXPECT_EQ(writes(), expected);
            EXPECT_EQ(entry(tableId(1), c.index, n), c.value);
        } else {
            EXPECT_TRUE(writes().empty());
            if (c.index < kEntries) {
                EXPECT_EQ(entry(tableId(1), c.index, n), before);
            }
        }
    }
    FieldValueRecord outside{0, kEntries};
    EXPECT_EQ(getRaw(tableId(1), &outside, n, kTypeEntry), -2070);
    if (tables.size() > 1) {
        EXPECT_EQ(entry(tableId(0), kEntries - 1, n), 0u);  // other colours untouched
    }
    EXPECT_EQ(entry(tableId(1), kEntries - 1, 0), 0u);  // other cameras untouched
}

TEST_P(Lut, RunsAreCheckedBeforeAnythingIsCopied) {
    const std::uint32_t e = kEntries;  // 4096 in the family's base
    const std::int32_t blue = tableId(2);
    ASSERT_EQ(setRun(blue, e - 106, std::vector<std::uint32_t>(10, 9)), 0);
    const std::vector<std::uint32_t> before = run(blue, e - 106, 106);
    const std::vector<std::uint32_t> sevens(97, 7);
    const std::vector<std::uint32_t> oneTooLarge = {1, 2, kLargest + 1, 4};
    const struct {
        const char* what;
        std::int32_t type;
        std::uint32_t first, count;
        const std::uint32_t* values;
        int result;
    } refused[] = {
        {"run past the end", 2, e - 96, 97, sevens.data(), -6000},
        {"count above the table", 2, 0, e + 1, sevens.data(), -6000},
        {"first index at the end", 2, e, 0, sevens.data(), -6000},
        {"first + count wraps", 2, 0xfffffff0u, 0x20, sevens.data(), -6000},
        {"double elements", 5, e - 96, 1, sevens.data(), -2070},
        {"64-bit elements", 4, e - 96, 1, sevens.data(), -2070},
        {"entry records", 4098, e - 96, 1, sevens.data(), -2070},
        {"no elements", 2, e - 96, 5, nullptr, -2070},
        {"an element above the largest", 1, e - 96, 4, oneTooLarge.data(), -6000},
    };
    for (const auto& r : refused) {
        mark();
        FieldArrayRecord record{r.type, r.first, r.count, const_cast<std::uint32_t*>(r.values)};
        EXPECT_EQ(setRaw(blue, &record, 0, kTypeField), r.result) << r.what;
        EXPECT_TRUE(writes().empty()) << r.what;
        EXPECT_EQ(run(blue, e - 106, 106), before) << r.what;
    }

    // The last 96 entries, and an empty run, are taken and sent to both memories.
    mark();
    ASSERT_EQ(setRun(blue, e - 96, std::vector<std::uint32_t>(96, 7)), 0);
    ASSERT_EQ(setRun(blue, 17, {}), 0);
    const std::string last96 = "[0] " + std::to_string(e - 96) + "+96";
    std::vector<std::string> expected;
    for (int k = 0; k < kMemories; ++k) expected.push_back(memory(0, table(2), k) + last96);
    for (int k = 0; k < kMemories; ++k) expected.push_back(memory(0, table(2), k) + "[0] 17+0");
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(run(blue, e - 96, 96), std::vector<std::uint32_t>(96, 7));
    EXPECT_EQ(peekMemory(memory(0, table(2), kMemories - 1), e - 2, 2), (std::vector<std::uint64_t>{7, 7}));
}

TEST_P(Lut, RunsAreReadInTheElementTypeAskedFor) {
    const std::uint32_t e = kEntries;  // 4096 in the family's base
    const std::int32_t red = tableId(0);
    ASSERT_EQ(setRun(red, e - 3, {11, 12, 13}), 0);
    std::uint64_t wide[3] = {0, 0, 0};
    FieldArrayRecord record{4, e - 3, 3, wide};
    ASSERT_EQ(getRaw(red, &record, 0, kTypeField), 0);
    EXPECT_EQ(std::vector<std::uint64_t>(wide, wide + 3), (std::vector<std::uint64_t>{11, 12, 13}));
    double reals[3] = {0, 0, 0};
    record = {5, e - 3, 3, reals};
    ASSERT_EQ(getRaw(red, &record, 0, kTypeField), 0);
    EXPECT_EQ(std::vector<double>(reals, reals + 3), (std::vector<double>{11.0, 12.0, 13.0}));
    std::uint32_t untouched[1] = {99};
    record = {9, e - 1, 1, untouched};
    EXPECT_EQ(getRaw(red, &record, 0, kTypeField), -6000);  // an element type the table cannot serve
    EXPECT_EQ(untouched[0], 99u);
    const struct {
        std::uint32_t first, count;
        void* values;
    } refused[] = {{e - 96, 97, wide}, {e, 0, wide}, {0, e + 1, wide}, {0, 1, nullptr}};
    for (const auto& r : refused) {
        record = {2, r.first, r.count, r.values};
        EXPECT_EQ(getRaw(red, &record, 0, kTypeField), -2070) << r.first << "+" << r.count;
    }
}

// ---- failing memories --------------------------------------------------------------------------

// A computation or a file load whose memory refuses: the setter's own value
// goes back, the tables keep the new content, the memories before the failing
// one hold it, the failing one and those after it the old content.
TEST_P(Lut, AMemoryThatRefusesLeavesTheNewTablesAndTheMemoriesBeforeIt) {
    const std::vector<std::string> order = memories(0);  // R_0, G_0, B_0, R_1, G_1, B_1 (the family's base)
    const auto position = [&order](const std::string& name) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
    };
    const std::uint32_t gamma22 = is12To14() ? 374u : is14To14() ? 199u : 796u;  // entry 1 of the curve of gamma 2.2
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    // blue's first memory refuses (the third, B_0, in the family's base; a gray design's first)
    const std::string firstBlue = memory(0, table(2), 0);
    const std::size_t refusing = position(firstBlue);
    simboard_failRegister(firstBlue.c_str(), SIM_OP_SET, -2075);
    mark();
    EXPECT_EQ(setDouble(PROCESSING_GAMMA, 2.2), -2075);
    EXPECT_EQ(lastError(), -2075);
    EXPECT_EQ(getDouble(PROCESSING_GAMMA), 1.0);
    const std::vector<std::string> tried = writes();
    ASSERT_EQ(tried.size(), refusing + 1);  // 3
    for (std::size_t i = 0; i < refusing; ++i) EXPECT_EQ(tried[i], fullWrite(0, tables[i], 0));  // R_0, G_0
    EXPECT_EQ(tried[refusing].rfind(firstBlue + "[0]", 0), 0u) << tried[refusing];
    EXPECT_NE(tried[refusing].find("!-2075"), std::string::npos) << tried[refusing];
    for (const LutTable& t : tables) EXPECT_EQ(entry(t.id, 1), gamma22) << t.id;  // the curve of gamma 2.2
    for (std::size_t i = 0; i < order.size(); ++i) {
        // written before the failure: the curve of gamma 2.2; the refusing one and those after it: of gamma 1
        EXPECT_EQ(peekMemory(order[i], 1, 1)[0], i < refusing ? gamma22 : linearEntry(1)) << order[i];
    }

    // Single entries and runs: green's last memory refuses, the entries go back.
    simboard_clearFaults();
    ASSERT_EQ(set(LUT_TYPE, 3), 0);  // every memory holds the gamma 1 curve again
    const std::string lastGreen = memory(0, table(1), kMemories - 1);
    simboard_failRegister(lastGreen.c_str(), SIM_OP_SET, -2075);
    const FieldValueRecord single{100, 7};
    EXPECT_EQ(setRaw(tableId(1), &single, 0, kTypeEntry), -2075);
    EXPECT_EQ(entry(tableId(1), 7), linearEntry(7));
    if (kMemories == 2) {
        EXPECT_EQ(peekMemory(memory(0, table(1), 0), 7, 1)[0], 100u);
    }
    EXPECT_EQ(setRun(tableId(1), 8, {1, 2, 3}), -2075);
    EXPECT_EQ(run(tableId(1), 8, 3), (std::vector<std::uint32_t>{linearEntry(8), linearEntry(9), linearEntry(10)}));

    // A file load whose memory of green refuses (the fifth, G_1, in the family's base):
    // the type goes back to processing, the tables hold the file, the
    // memories before it the file, it and those after it the curve.
    simboard_clearFaults();
    const std::string file = path("ones.lut");
    for (const LutTable& t : tables) ASSERT_EQ(setRun(t.id, 0, std::vector<std::uint32_t>(kEntries, 1)), 0);
    ASSERT_EQ(setText(LUT_SAVE_FILE, file), 0);
    ASSERT_EQ(set(LUT_TYPE, 3), 0);
    ASSERT_EQ(setText(LUT_CUSTOM_FILE, file), 0);
    simboard_failRegister(lastGreen.c_str(), SIM_OP_SET, -2075);
    mark();
    EXPECT_EQ(set(LUT_TYPE, 0), -2075);
    EXPECT_EQ(get(LUT_TYPE), 3);
    const std::size_t failing = position(lastGreen);
    EXPECT_EQ(writes().size(), failing + 1);  // 5
    for (const LutTable& t : tables) EXPECT_EQ(entry(t.id, kEntries - 1), 1u) << t.id;
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(peekMemory(order[i], kEntries - 1, 1)[0], i < failing ? 1u : kLargest) << order[i];
    }
}

// ---- switches ---------------------------------------------------------------------------------

TEST_P(Lut, EnableSwitchesTheRegisterAndTheProcessingNodes) {
    BRIX_SKIP_ON_ONE_CAMERA();
    if (values().lutEnable == 0) {
        // Tables always on: no enable to set or read, the type alone decides.
        mark();
        EXPECT_EQ(set(LUT_ENABLE, 1, 1), -2070);
        int rc = 0;
        get(LUT_ENABLE, 1, &rc);
        EXPECT_EQ(rc, -2070);
        EXPECT_TRUE(writes().empty());
        for (std::int32_t type : {3, 0, 3}) {
            ASSERT_EQ(set(LUT_TYPE, type, 1), 0);
            for (std::int32_t id : kProcessingNodes) EXPECT_EQ(nodeAccess(1, id), type == 3 ? 7 : 1) << type << " " << id;
            EXPECT_EQ(nodeAccess(1, LUT_CUSTOM_FILE), type == 0 ? 7 : 1);
        }
        return;
    }
    const struct {
        std::int32_t type, enable;
        std::int32_t processingAccess;
    } cases[] = {{3, 1, 7}, {3, 0, 1}, {0, 1, 1}, {3, 1, 7}};
    for (const auto& c : cases) {
        ASSERT_EQ(set(LUT_TYPE, c.type, 1), 0);
        mark();
        ASSERT_EQ(set(LUT_ENABLE, c.enable, 1), 0);
        EXPECT_EQ(writes(), (std::vector<std::string>{"Device1_Process1_LookupTable_EnableLUT_Value[1]=" +
                                                      std::to_string(c.enable)}));
        for (std::int32_t id : kProcessingNodes) {
            EXPECT_EQ(nodeAccess(1, id), c.processingAccess) << "type " << c.type << " enable " << c.enable << " node " << id;
            EXPECT_EQ(nodeAccess(0, id), 7) << id;
        }
        EXPECT_EQ(nodeAccess(1, LUT_CUSTOM_FILE), c.type == 0 ? 7 : 1);
    }
}

TEST_P(Lut, DescriptionOfTheTable) {
    EXPECT_EQ(get(LUT_IMPLEMENTATION_TYPE), 0);
    EXPECT_EQ(get(LUT_IN_BITS, lastCamera()), static_cast<std::int32_t>(values().lutInBits));   // 12 (the family's base)
    EXPECT_EQ(get(LUT_OUT_BITS, camera(2)), static_cast<std::int32_t>(values().lutOutBits));    // 14
    for (std::int32_t id : {LUT_IMPLEMENTATION_TYPE, LUT_IN_BITS, LUT_OUT_BITS}) EXPECT_EQ(set(id, 1), -12) << id;
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(lut, Lut);

}  // namespace
}  // namespace simlut
