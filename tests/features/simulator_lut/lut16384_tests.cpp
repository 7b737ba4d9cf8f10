// Lookup tables of 16,384 entries of 14 to 16 bits in one memory per table,
// on the designs that have them (feature lut16384: the RGB area design, the
// RGB and the gray line design), started with their defaults: the processing
// curve of every table, a processing value that waits for the processing
// type, a file of 4,096 entries and one above the table, single entries and
// runs at the end of the table, the save's sections of the linear table. The
// design's tables are its lutTables (red, green and blue, or the one gray
// table, which stands in wherever a case names a colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "error_codes.h"
#include "file_support.h"
#include "registry/sdk_parameter_ids.h"
#include "simulator_lut_names.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;
using exporttest::writeFile;
using simlut::LutTable;

// These numbers go to getRaw and setRaw as the value type and must match the record passed with
// them: kTypeField with a FieldArrayRecord, kTypeEntry with a FieldValueRecord.
constexpr int kTypeField = 4096, kTypeEntry = 4098;
// The expected numbers in the cases are worked out for this size, so SetUp stops a design whose
// tables differ.
constexpr std::uint32_t kEntries = 16384;

// The name carries no memory number because these designs have one memory per table. The same
// string serves as the start of an expected write and as the register that peekMemory reads.
std::string memory(std::uint32_t camera, const LutTable& t) {
    return "Device1_Process" + std::to_string(camera) + "_LookupTable_" + t.part + "_LUTcontent";
}
// The start-up curve: round(i x 65535 / 16383), never a tie.
std::uint32_t linearEntry(std::uint32_t i) { return (2 * i * 65535 + 16383) / (2 * 16383); }

class Lut16384 : public AppletTest {
protected:
    // The cases rely on the linear curve being in the tables straight after the start: camera 0
    // answers 4 for entry 1 although no case has set its type. The Lut suite, which does not
    // override this, finds 0 there until it sets type 3.
    int startFlags() const override { return 0; }
    void SetUp() override {
        AppletTest::SetUp();
        ASSERT_EQ(values().lutEntries(), kEntries) << "a design of this suite has tables of 16,384 entries";
        ASSERT_EQ(values().lutLargestValue(), 65535u);
        tables = simlut::lutTablesOf(values().lutTables);
        // An empty list would make size() - 1 in table() wrap round and index past the end; a
        // fatal failure here keeps the test body from running.
        ASSERT_FALSE(tables.empty()) << "no cases for the tables " << values().lutTables;
    }
    // The table a case names by its colour's role: red 0, green 1, blue 2; a
    // gray design's one table for each.
    const LutTable& table(std::size_t role) const { return tables[std::min(role, tables.size() - 1)]; }
    // Every memory written whole, in the order of the tables.
    std::vector<std::string> allMemoryWrites(std::uint32_t camera) const {
        std::vector<std::string> w;
        // The text has the form in which writes() reports a run, first index + count: for camera 1
        // the name is followed by "[1] 0+16384".
        for (const LutTable& t : tables) w.push_back(memory(camera, t) + "[" + std::to_string(camera) + "] 0+16384");
        return w;
    }
    // The index travels in the record and the value comes back in it. The preset 0xdeadbeef lies
    // above 65535, so a read that answers 0 without filling the record cannot pass for an entry.
    std::uint32_t entry(std::int32_t colourId, std::uint32_t index, std::uint32_t camera = 0) {
        FieldValueRecord record{0xdeadbeefu, index};
        EXPECT_EQ(getRaw(colourId, &record, camera, kTypeEntry), 0) << colourId << "[" << index << "]";
        return record.value;
    }
    // Element type 2 stands for unsigned 32-bit elements, matching the vector. As in entry(), the
    // preset value shows up elements that were not filled.
    std::vector<std::uint32_t> run(std::int32_t colourId, std::uint32_t first, std::uint32_t count, std::uint32_t camera = 0) {
        std::vector<std::uint32_t> values(count, 0xdeadbeefu);
        FieldArrayRecord record{2, first, count, values.data()};
        EXPECT_EQ(getRaw(colourId, &record, camera, kTypeField), 0) << colourId;
        return values;
    }
    // Returns the result instead of checking it, so refusals can be tested. The type is only what
    // the record claims; the elements stay 32-bit, so a wider type belongs only in a case that is
    // refused before an element is read.
    int setRun(std::int32_t colourId, std::int32_t type, std::uint32_t first, std::vector<std::uint32_t> values,
               std::uint32_t camera = 0) {
        FieldArrayRecord record{type, first, static_cast<std::uint32_t>(values.size()), values.data()};
        return setRaw(colourId, &record, camera, kTypeField);
    }
    // "# Lut data file v1.1" with one section of the given values per table
    // (a gray file with the three empty lines that its save writes).
    void writeLutFile(const std::string& path, const std::vector<std::vector<std::uint32_t>>& sections, std::uint32_t count) {
        ASSERT_EQ(sections.size(), tables.size());
        std::string text = tables.size() == 1 ? "# Lut data file v1.1\r\n\r\n\r\n" : "# Lut data file v1.1\r\n";
        for (std::size_t c = 0; c < tables.size(); ++c) {
            // The count is the caller's and is not taken from the values, so a section can state
            // 16385 above 4,096 entry lines.
            text += std::string("\r\n") + tables[c].section + "\r\n\r\nid=" + std::to_string(tables[c].fileId) +
                    ";\r\nnrOfElements=" + std::to_string(count) + ";\r\nformat=0;\r\nnumber=0;\r\n";
            for (std::size_t i = 0; i < sections[c].size(); ++i) {
                text += std::to_string(i) + "," + std::to_string(sections[c][i]) + ";\r\n";
            }
        }
        writeFile(path, text);
    }

    // Filled once in SetUp. The order matters: table() picks by position, allMemoryWrites()
    // expects the writes in it, and the file sections follow it.
    std::vector<LutTable> tables;
};

TEST_P(Lut16384, ProcessingValuesShapeTheCurveOfEveryTable) {
    // The curve is changed on camera 1, and camera 0 is the witness that must stay as it was.
    BRIX_SKIP_ON_ONE_CAMERA();
    // Entry i is gain x (offset + i / 16383), raised to 1 / gamma, limited to 0 .. 1, scaled to
    // 65535 and rounded. Gain 2 at 8191 gives 16382 / 16383, thus 65531, while 8192 passes 1 and
    // gives 65535. Gamma 2 at 1 gives 65535 / 127.996, thus 512. Gamma -1000 turns entry 0 into
    // infinity, limited to 65535. Invert mirrors the result: 65535 - 32770 = 32765 at 8192.
    const struct {
        double offset, gain, gamma;
        std::int32_t invert;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    } cases[] = {
        {0.0, 1.0, 1.0, 0, {{0, 0}, {1, 4}, {4095, 16381}, {8192, 32770}, {16383, 65535}}},
        {0.0, 1.0, 1.0, 1, {{0, 65535}, {1, 65531}, {8192, 32765}, {16383, 0}}},
        {0.0, 2.0, 1.0, 0, {{8190, 65523}, {8191, 65531}, {8192, 65535}, {16383, 65535}}},
        {0.0, 1.0, 2.0, 0, {{1, 512}, {2, 724}, {16383, 65535}}},
        {-0.5, 1.0, 1.0, 0, {{0, 0}, {8191, 0}, {8192, 2}, {16383, 32768}}},
        {0.0, 16384.0, 1.0, 0, {{0, 0}, {1, 65535}, {16383, 65535}}},
        {0.0, 1.0, -1000.0, 0, {{0, 65535}, {1, 65535}, {16383, 65535}}},
        {0.0, 1.0, 1000.0, 0, {{0, 0}, {1, 64902}, {16383, 65535}}},
    };
    for (const auto& c : cases) {
        const std::string what = "offset " + std::to_string(c.offset) + " gain " + std::to_string(c.gain) + " gamma " +
                                 std::to_string(c.gamma) + " invert " + std::to_string(c.invert);
        SCOPED_TRACE(what);
        ASSERT_EQ(setDouble(FG_PROCESSING_OFFSET, c.offset, 1), 0);
        ASSERT_EQ(setDouble(FG_PROCESSING_GAIN, c.gain, 1), 0);
        ASSERT_EQ(setDouble(FG_PROCESSING_GAMMA, c.gamma, 1), 0);
        mark();
        // The mark is set after the other three values, so the writes checked below belong to this
        // call alone. Most rows set the invert value that is already there, and the memories are
        // still expected to be written again.
        ASSERT_EQ(set(FG_PROCESSING_INVERT, c.invert, 1), 0);
        EXPECT_EQ(writes(), allMemoryWrites(1));
        for (const auto& e : c.entries) {
            for (const LutTable& t : tables) {
                // The table's answer and the memory's content are compared separately, as one
                // could be right while the other is stale.
                EXPECT_EQ(entry(t.id, e.first, 1), e.second) << t.part << " entry " << e.first;
                EXPECT_EQ(StartedApplet::peekMemory(memory(1, t), e.first, 1)[0], e.second) << t.part << e.first;
            }
        }
    }
    // 16384 is the largest gain taken; half a step above it is refused and the accepted value
    // stays readable.
    ASSERT_EQ(setDouble(FG_PROCESSING_GAIN, 16384.0, 1), 0);
    EXPECT_EQ(setDouble(FG_PROCESSING_GAIN, 16384.5, 1), kInvalidValue);
    EXPECT_EQ(getDouble(FG_PROCESSING_GAIN, 1), 16384.0);
    EXPECT_EQ(entry(table(0).id, 1, 0), 4u) << "camera 0 keeps its curve";
}

TEST_P(Lut16384, AGainSetWhileTheTypeIsCustomWaitsForTheProcessingType) {
    const std::uint32_t c2 = camera(2);
    ASSERT_EQ(set(FG_LUT_TYPE, 0, c2), 0);  // no custom file: tables and memories stay
    mark();
    ASSERT_EQ(setDouble(FG_PROCESSING_GAIN, 2.0, c2), 0);
    EXPECT_TRUE(writes().empty());
    // 32770 is the entry for gain 1: the new gain is stored but has not shaped the table yet.
    EXPECT_EQ(entry(table(1).id, 8192, c2), 32770u);
    // Going back to type 3 computes the curve with the stored gain: 2 x 8192 / 16383 is above 1,
    // so the entry becomes 65535.
    ASSERT_EQ(set(FG_LUT_TYPE, 3, c2), 0);
    EXPECT_EQ(writes(), allMemoryWrites(c2));
    EXPECT_EQ(entry(table(1).id, 8192, c2), 65535u);
}

TEST_P(Lut16384, AFileOf4096EntriesReplacesTheStartOfEachTable) {
    const std::uint32_t c3 = camera(3);
    exporttest::TempFolder folder;
    const std::string file = folder.path("short.lut");
    std::vector<std::vector<std::uint32_t>> sections;  // 11, 22, 33 for red, green, blue; the gray table 11
    for (std::size_t c = 0; c < tables.size(); ++c) sections.emplace_back(4096, static_cast<std::uint32_t>(11 * (c + 1)));
    writeLutFile(file, sections, 4096);
    // With the processing type active the name is only kept; the load happens when the type
    // changes to 0, after the mark.
    ASSERT_EQ(setText(FG_LUT_CUSTOM_FILE, file, c3), 0);
    mark();
    ASSERT_EQ(set(FG_LUT_TYPE, 0, c3), 0);
    // The file covers a quarter of each table, yet each memory receives all 16,384 entries.
    EXPECT_EQ(writes(), allMemoryWrites(c3));
    for (std::size_t c = 0; c < tables.size(); ++c) {
        std::vector<std::uint32_t> expected(kEntries);
        // The step lies between index 4095, which holds the file's value, and 4096, which keeps
        // the start-up curve's 16385.
        for (std::uint32_t i = 0; i < kEntries; ++i) expected[i] = i < 4096 ? sections[c][0] : linearEntry(i);
        EXPECT_EQ(run(tables[c].id, 0, kEntries, c3), expected) << tables[c].part;
        EXPECT_EQ(StartedApplet::peekMemory(memory(c3, tables[c]), 0, kEntries),
                  std::vector<std::uint64_t>(expected.begin(), expected.end()))
            << tables[c].part;
    }

    // A section above the table is refused before anything is read.
    const std::string wide = folder.path("wide.lut");
    writeLutFile(wide, sections, 16385);
    // This must come before the new name: with the custom type still active, naming a file would
    // load it at once. It also computes the curve again in place of 11, 22 and 33, which is why
    // entry 1 is 4 at the end.
    ASSERT_EQ(set(FG_LUT_TYPE, 3, c3), 0);
    ASSERT_EQ(setText(FG_LUT_CUSTOM_FILE, wide, c3), 0);
    mark();
    // The section has just 4,096 lines, so the stated count of 16385 is what the load is refused
    // for. The type stays 3 and the curve stays in the tables.
    EXPECT_EQ(set(FG_LUT_TYPE, 0, c3), kFileWrite);
    EXPECT_EQ(get(FG_LUT_TYPE, c3), 3);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(entry(table(2).id, 1, c3), 4u);
}

TEST_P(Lut16384, SingleEntriesReachTheLastIndexAndTheLargestValue) {
    const std::uint32_t c2 = camera(2);
    // Both limits are taken, 65535 as a value and 16383 as an index; one above either is refused,
    // and so is 0xffffffff, which would be -1 as a signed number.
    const struct {
        std::uint32_t value, index;
        int result;
    } cases[] = {
        {65535, 16383, 0}, {7, 16384, kInvalidValue}, {65536, 0, kInvalidValue}, {0xffffffffu, 1, kInvalidValue}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "@" + std::to_string(c.index));
        // Index 16384 has no earlier value to compare, and reading it would fail the check inside
        // entry().
        const std::uint32_t before = c.index < kEntries ? entry(table(0).id, c.index, c2) : 0;
        mark();
        const FieldValueRecord record{c.value, c.index};
        EXPECT_EQ(setRaw(table(0).id, &record, c2, kTypeEntry), c.result);
        if (c.result == 0) {
            EXPECT_EQ(writes(), (std::vector<std::string>{memory(c2, table(0)) + "[" + std::to_string(c2) + "] #" + std::to_string(c.index) + "=" +
                                                                 std::to_string(c.value)}));
            // A single entry must reach the memory as one entry write, not as a whole table sent
            // again.
            ASSERT_EQ(writeEntries().size(), 1u);
            EXPECT_EQ(writeEntries()[0].valueType, kTypeEntry);
            EXPECT_EQ(entry(table(0).id, c.index, c2), c.value);
            EXPECT_EQ(StartedApplet::peekMemory(memory(c2, table(0)), c.index, 1)[0], c.value);
        } else {
            EXPECT_TRUE(writes().empty());
            if (c.index < kEntries) {
                EXPECT_EQ(entry(table(0).id, c.index, c2), before);
            }
        }
    }
    FieldValueRecord outside{0, 16384};
    // An index outside the table answers kInvalidParameter when read, but kInvalidValue when
    // written.
    EXPECT_EQ(getRaw(table(0).id, &outside, c2, kTypeEntry), kInvalidParameter);
    // In a gray design table(1) is the very table written above, so there is no other one to
    // compare.
    if (tables.size() > 1) {
        EXPECT_EQ(entry(table(1).id, 16383, c2), 65535u) << "the other tables keep the start-up curve";
    }
}

TEST_P(Lut16384, RunsReachTheEndOfTheTable) {
    const std::vector<std::uint32_t> before = run(table(2).id, 16000, 384);
    // Only the final element is too large, so an implementation that copied elements while
    // checking them would already have changed 383 entries.
    std::vector<std::uint32_t> lastTooLarge(384, 65535);
    lastTooLarge.back() = 65536;
    // Indices 16000 to 16383 are 384 entries; 385 values therefore pass the end by one. After each
    // refusal the same stretch is read back against the content from before.
    const struct {
        const char* what;
        std::int32_t type;
        std::uint32_t first;
        std::vector<std::uint32_t> values;
        int result;
    } refused[] = {
        {"one past the end", 2, 16000, std::vector<std::uint32_t>(385, 1), kInvalidValue},
        {"first index at the end", 2, 16384, {1}, kInvalidValue},
        {"double elements", 5, 16000, {1}, kInvalidParameter},
        {"the last value above 65535", 2, 16000, lastTooLarge, kInvalidValue},
    };
    for (const auto& r : refused) {
        mark();
        EXPECT_EQ(setRun(table(2).id, r.type, r.first, r.values), r.result) << r.what;
        EXPECT_TRUE(writes().empty()) << r.what;
        EXPECT_EQ(run(table(2).id, 16000, 384), before) << r.what;
    }
    mark();
    ASSERT_EQ(setRun(table(2).id, 2, 16000, std::vector<std::uint32_t>(384, 65535)), 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{memory(0, table(2)) + "[0] 16000+384"}));
    EXPECT_EQ(run(table(2).id, 16000, 384), std::vector<std::uint32_t>(384, 65535));
    EXPECT_EQ(StartedApplet::peekMemory(memory(0, table(2)), 16383, 1)[0], 65535u);
    FieldArrayRecord outside{2, 16000, 385, nullptr};
    std::vector<std::uint32_t> values(385);
    // A real buffer of 385 elements makes the range the reason for the refusal; a record without
    // elements would be refused as well.
    outside.values = values.data();
    EXPECT_EQ(getRaw(table(2).id, &outside, 0, kTypeField), kInvalidParameter);
}

TEST_P(Lut16384, ASaveAfterStartUpWritesASectionOfTheLinearTablePerTable) {
    exporttest::TempFolder folder;
    const std::string file = folder.path("saved.lut");
    // Setting the name is what saves the file, so it can be read back directly afterwards.
    ASSERT_EQ(setText(FG_LUT_SAVE_FILE, file, lastCamera()), 0);
    const std::string text = exporttest::readFile(file);
    // Colour: the header and an empty line; per colour its name, an empty
    // line, four header lines and 16,384 entry lines, the later colours after
    // two empty lines: 8 + 16,384 line ends for red, 16,392 more each for
    // green and blue. Gray: the header and three empty lines, "[gray]", an
    // empty line, four header lines and 16,384 entry lines: 10 + 16,384.
    const bool gray = tables.size() == 1;
    std::size_t lines = 0;
    // The search continues two characters on, past the CR LF just found, so each pair counts once.
    // A colour file has 3 x 16,392 = 49,176 of them, a gray one 16,394.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, gray ? 10 + kEntries : 3u * (8 + kEntries)) << "line ends";

    std::string expected = gray ? "# Lut data file v1.1\r\n\r\n\r\n\r\n" : "# Lut data file v1.1\r\n\r\n";
    for (std::size_t c = 0; c < tables.size(); ++c) {
        // The section before has ended its last entry line itself, so these two line ends are two
        // empty lines.
        if (c > 0) expected += "\r\n\r\n";
        expected += std::string(tables[c].section) + "\r\n\r\nid=" + std::to_string(tables[c].fileId) +
                    ";\r\nnrOfElements=16384;\r\nformat=0;\r\nnumber=0;\r\n";
        // The largest product in linearEntry, 2 x 16383 x 65535 plus 16383, is 2,147,336,193 and
        // fits its 32 bits.
        for (std::uint32_t i = 0; i < kEntries; ++i) expected += std::to_string(i) + "," + std::to_string(linearEntry(i)) + ";\r\n";
    }
    // The files are far too long to print on a failure, so the message gives the first differing
    // byte. The form with both ends also stops correctly when one text is shorter.
    const auto differ = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
    EXPECT_TRUE(text == expected) << "first difference at byte " << (differ.first - text.begin()) << " of "
                                  << text.size() << " (expected " << expected.size() << ")";
    // These lines are written out by hand, so they do not depend on linearEntry, from which the
    // expected text is built.
    EXPECT_NE(text.find("\r\n1,4;\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n8192,32770;\r\n"), std::string::npos);
    const std::string last = "16383,65535;\r\n";
    // Without this check the subtraction below would wrap for a text shorter than the last line.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(lut16384, Lut16384);

}  // namespace
