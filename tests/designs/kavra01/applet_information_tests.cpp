// Info answers of Kavra01 and the symbolic constant table.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "designs/area/kavra01/design_traits.h"

namespace {

using namespace brix::wrapper;

// What an applet embeds: an icon that begins with the PNG signature and a design image.
const unsigned char kIcon[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0,    0,   0,   32,  0,    0,    0,    32,   8, 6, 0, 0,  0};
// Only the first six bytes are given and the language fills the rest with zeros, so sizeof is
// 1531. As an answer that is 0x5FB, whose four bytes all differ from ValueSlot's fill byte, so a
// written size counts as exactly four changed bytes.
const unsigned char kImage[1531] = {'Q', 'D', 'L', 'I', 'M', 'G'};

// The board handle has its top bit set: it travels as the same 32 bits, nothing wider.
constexpr std::uint32_t kBoardHandle = 0x80000011u;
// Differs from the board handle, so an answer that mixed the two up would fail the comparison.
constexpr std::uint32_t kImageHandle = 0x00012345u;

// The blocks go in as pointer and size. The tests later compare the returned address with these
// same arrays, so both must stay at namespace scope and outlive each description.
AppletInformation kavra01() {
    return kavra01::appletInformation({kIcon, sizeof kIcon}, {kImage, sizeof kImage});
}

// Supplies the two fixed handles, so a test varies only identifier, camera, argument and outputs.
// The test of the handles themselves calls answerAppletInfo directly to pass other values.
std::int32_t info(const AppletInformation& information, std::int32_t id, std::uint32_t camera, std::int32_t argument,
                  void* value, const char** text) {
    return answerAppletInfo(information, id, camera, argument, value, text, kBoardHandle, kImageHandle);
}

// The output slot behind value: wider than any answer, so a write past the
// answer's width shows up as changed bytes.
struct ValueSlot {
    // The counting below works only while no byte of an expected answer equals this value. A new
    // expected number that contains 0xA5 would look partly unwritten.
    static constexpr unsigned char kFill = 0xA5;
    // The alignment lets the code under test store an integer through the void pointer.
    alignas(16) unsigned char bytes[16];
    ValueSlot() { std::memset(bytes, kFill, sizeof bytes); }
    // Number of leading bytes changed; -1 when a byte after an unchanged one changed.
    int changedPrefix() const {
        // A clean four-byte answer gives 4 and an untouched slot gives 0. If bytes 0 to 3 and byte
        // 6 changed, the prefix ends at 4, the second loop meets byte 6 and the result is -1.
        int prefix = 0;
        while (prefix < 16 && bytes[prefix] != kFill) ++prefix;
        for (int i = prefix; i < 16; ++i) {
            if (bytes[i] != kFill) return -1;
        }
        return prefix;
    }
    std::int32_t int32() const {
        std::int32_t v;
        // Copying the bytes reads the first four as an integer in the machine's own byte order,
        // without an aliased pointer access.
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
};

// Tests compare this by address, not by content: a text pointer that still points here was not
// written by the call.
const char kTextSentinel[] = "untouched";

// ---- the identifiers of Kavra01 -----------------------------------------------------
enum class Out { Nothing, Int32, Text, Icon, DesignImage, BoardHandle, ImageHandle };
// Which inputs decide the result: Fixed ignores camera and argument, PerCamera looks at the camera
// alone, and CameraIndex needs a valid camera together with argument 0.
enum class Rule { Fixed, PerCamera, CameraIndex };

// result is the return value of the call, while out names what the call leaves in its two output
// parameters. number and text are read only for Int32 and Text rows.
struct Expected {
    std::int32_t id;
    std::int32_t result;
    Rule rule;
    Out out;
    std::int32_t number;  // Int32 output
    const char* text;     // Text output
};

// Identifier 4352 has no row here because its result depends on the name passed in through value.
// The tests that need it add it or ask for it on their own.
const Expected kExpected[] = {
    {848, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {1040, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {1041, 0, Rule::Fixed, Out::Icon, 0, nullptr},
    {1042, 0, Rule::Fixed, Out::DesignImage, 0, nullptr},
    {1043, 0, Rule::Fixed, Out::Text, 0, "5a1c7e20-3b94-4f0d-8e62-b7d94c18a305"},
    {1044, 0, Rule::Fixed, Out::Text, 0, "c3e8b1f6-0d27-4a9e-9f51-2e6a7d40b9c8"},
    {1045, 1, Rule::Fixed, Out::Nothing, 0, nullptr},
    {1792, 4, Rule::Fixed, Out::Nothing, 0, nullptr},
    {1872, 4, Rule::Fixed, Out::Nothing, 0, nullptr},
    {1888, 4, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2048, 131073, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2160, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2176, 1879, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2192, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2304, 0, Rule::Fixed, Out::Int32, 0, nullptr},
    {2560, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {2816, 1, Rule::Fixed, Out::Nothing, 0, nullptr},
    {3072, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {3328, 0, Rule::Fixed, Out::Nothing, 0, nullptr},
    {4096, 0, Rule::Fixed, Out::Text, 0,
     "Tessarine with support of Vandex technology, 14 bit image processing (per color component), white "
     "balancing and lookup table for four CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) and "
     "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps)."},
    {4112, 0, Rule::Fixed, Out::Text, 0, "Tessarine:Area"},
    {4128, 0, Rule::Fixed, Out::Text, 0,
     "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1"},
    {4144, 0, Rule::Fixed, Out::BoardHandle, 0, nullptr},
    {4160, 0, Rule::Fixed, Out::ImageHandle, 0, nullptr},
    {4176, 0, Rule::Fixed, Out::Text, 0, "Kavra01"},
    {4192, 0, Rule::Fixed, Out::Text, 0, "2.1.2.6"},
    {4208, 0, Rule::Fixed, Out::Text, 0, "2.1.2.6.20180718.122449"},
    {4608, 4, Rule::Fixed, Out::Nothing, 0, nullptr},
    {4624, 1, Rule::PerCamera, Out::Nothing, 0, nullptr},
    {4640, 1, Rule::PerCamera, Out::Nothing, 0, nullptr},
    {4656, 0, Rule::CameraIndex, Out::Nothing, 0, nullptr},
    {4672, 0, Rule::CameraIndex, Out::Nothing, 0, nullptr},
    {4688, 1, Rule::PerCamera, Out::Nothing, 0, nullptr},
    {4704, 10, Rule::PerCamera, Out::Nothing, 0, nullptr},
};

// For identifier 4656, camera 3 with argument 0 gives 3, camera 3 with argument 1 gives -2070 and
// camera 4 gives -2070. The camera is unsigned, so 0xFFFFFFFF is simply too large and needs no
// check for negative numbers.
std::int32_t expectedResult(const Expected& e, std::uint32_t camera, std::int32_t argument) {
    switch (e.rule) {
    case Rule::Fixed: return e.result;
    case Rule::PerCamera: return camera < 4 ? e.result : -2070;
    case Rule::CameraIndex: return (camera < 4 && argument == 0) ? static_cast<std::int32_t>(camera) : -2070;
    }
    // Not reached for the three rules above. It gives the function a value on the path after the
    // switch, so a new rule needs its own case or its rows will silently expect 0.
    return 0;
}

TEST(AppletInformation, ListsExactlyTheIdentifiersOfTheDesign) {
    const AppletInformation information = kavra01();
    // Seeded with the constant lookup, the one identifier of the design that kExpected leaves out.
    std::set<std::int32_t> expectedIds{4352};
    for (const Expected& e : kExpected) expectedIds.insert(e.id);
    std::set<std::int32_t> rowIds;
    for (std::size_t i = 0; i < information.rowCount; ++i) {
        // The insertion reports a repeated identifier. The set comparison below could not, because
        // a set drops duplicates.
        EXPECT_TRUE(rowIds.insert(information.rows[i].id).second) << "identifier listed twice: " << information.rows[i].id;
    }
    EXPECT_EQ(rowIds, expectedIds);
}

TEST(AppletInformation, AnswersEveryIdentifierForCamerasInsideAndOutsideTheDesign) {
    const AppletInformation information = kavra01();
    for (const Expected& e : kExpected) {
        // Cameras 0 and 3 are the two ends of the design's range, 4 is the first one outside and
        // 0xFFFFFFFF is the largest possible number.
        for (std::uint32_t camera : {0u, 3u, 4u, 0xFFFFFFFFu}) {
            for (std::int32_t argument : {0, 1}) {
                SCOPED_TRACE("id " + std::to_string(e.id) + " camera " + std::to_string(camera) + " argument " +
                             std::to_string(argument));
                // Slot and text start afresh for each combination, otherwise a write by an earlier
                // call would be counted for this one.
                ValueSlot slot;
                const char* text = kTextSentinel;
                const std::int32_t result = info(information, e.id, camera, argument, slot.bytes, &text);
                const std::int32_t expected = expectedResult(e, camera, argument);
                // Stops the test on a mismatch, since the output checks below assume the expected
                // result.
                ASSERT_EQ(result, expected);
                // A refused call must leave both outputs alone, whatever the row says. In the
                // present table the rows that can be refused have no output anyway, so this
                // matters once a per-camera row with an output is added.
                const Out out = expected < 0 ? Out::Nothing : e.out;

                // This switch checks what arrived behind value, the next one what arrived in text.
                // Icon and image use both: size in the first, address in the second.
                switch (out) {
                case Out::Nothing:
                // Texts travel only through the text pointer, so value must stay untouched here
                // too.
                case Out::Text: EXPECT_EQ(slot.changedPrefix(), 0); break;
                case Out::Int32:
                    EXPECT_EQ(slot.int32(), e.number);
                    EXPECT_EQ(slot.changedPrefix(), 4);  // no byte of e.number is the fill byte
                    break;
                case Out::Icon:
                    EXPECT_EQ(slot.int32(), static_cast<std::int32_t>(sizeof kIcon));
                    EXPECT_EQ(slot.changedPrefix(), 4);
                    break;
                case Out::DesignImage:
                    EXPECT_EQ(slot.int32(), static_cast<std::int32_t>(sizeof kImage));
                    EXPECT_EQ(slot.changedPrefix(), 4);
                    break;
                case Out::BoardHandle:
                case Out::ImageHandle: {
                    const std::uint32_t handle = out == Out::BoardHandle ? kBoardHandle : kImageHandle;
                    // Compared as unsigned because the board handle 0x80000011 reads as a negative
                    // number in a signed 32-bit integer.
                    EXPECT_EQ(static_cast<std::uint32_t>(slot.int32()), handle);
                    EXPECT_EQ(slot.changedPrefix(), 4);
                    break;
                }
                }

                switch (out) {
                case Out::Text:
                    ASSERT_NE(text, nullptr);
                    EXPECT_STREQ(text, e.text);
                    break;
                // Comparing addresses shows that the caller gets the embedded block itself and not
                // a copy of it.
                case Out::Icon: EXPECT_EQ(text, reinterpret_cast<const char*>(kIcon)); break;
                case Out::DesignImage: EXPECT_EQ(text, reinterpret_cast<const char*>(kImage)); break;
                default: EXPECT_EQ(text, kTextSentinel); break;
                }
            }
        }
    }
}

TEST(AppletInformation, IconAndDesignImageAreTheBlocksPassedIn) {
    const AppletInformation information = kavra01();
    std::int32_t size = -1;
    const char* data = nullptr;
    ASSERT_EQ(info(information, 1041, 0, 0, &size, &data), 0);
    EXPECT_EQ(size, static_cast<std::int32_t>(sizeof kIcon));
    ASSERT_NE(data, nullptr);
    // The length is explicit because the block is binary data, not a terminated string. Eight
    // bytes cover the whole PNG signature.
    EXPECT_EQ(std::memcmp(data, "\x89PNG\r\n\x1a\n", 8), 0);

    // Each output is filled independently of the other.
    size = -1;
    // Passing null for one output must not suppress the other: here only the size is wanted, and
    // three lines below only the address.
    EXPECT_EQ(info(information, 1042, 0, 0, &size, nullptr), 0);
    EXPECT_EQ(size, static_cast<std::int32_t>(sizeof kImage));
    data = nullptr;
    EXPECT_EQ(info(information, 1042, 0, 0, nullptr, &data), 0);
    EXPECT_EQ(data, reinterpret_cast<const char*>(kImage));
}

TEST(AppletInformation, HandlesAreThoseOfTheCallerWithZeroBeforeAnyOpening) {
    const AppletInformation information = kavra01();
    std::int32_t handle = 99;
    // A zero handle is a normal answer with result 0, and it has to overwrite the 99.
    EXPECT_EQ(answerAppletInfo(information, 4144, 0, 0, &handle, nullptr, 0, 0), 0);
    EXPECT_EQ(handle, 0);
    // Camera 7 and argument 5 lie outside what per-camera identifiers accept, yet handles ignore
    // both. The two handles differ by one, so returning the board's would be noticed.
    EXPECT_EQ(answerAppletInfo(information, 4160, 7, 5, &handle, nullptr, 0xFFFFFFFFu, 0xFFFFFFFEu), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(handle), 0xFFFFFFFEu);
}

TEST(AppletInformation, NullOutputsAreSafeAndDoNotChangeTheResult) {
    const AppletInformation information = kavra01();
    for (const Expected& e : kExpected) {
        for (std::uint32_t camera : {0u, 3u, 4u}) {
            SCOPED_TRACE("id " + std::to_string(e.id) + " camera " + std::to_string(camera));
            EXPECT_EQ(info(information, e.id, camera, 0, nullptr, nullptr), expectedResult(e, camera, 0));
        }
    }
    // For this identifier value is the input name, so null is a missing name and is refused
    // instead of being skipped like an absent output.
    EXPECT_EQ(info(information, 4352, 0, 0, nullptr, nullptr), -2070);
}

TEST(AppletInformation, UnknownIdentifiersAnswer2130AndWriteNothing) {
    const AppletInformation information = kavra01();
    // Several of these sit close to listed identifiers: 1046 follows 1045, 4100 lies between 4096
    // and 4112, 4353 follows 4352 and 4720 lies beyond 4704. A lookup by range or by nearest match
    // would answer them wrongly.
    for (std::int32_t id : {0, 1, 1046, 4100, 4353, 4720, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        ValueSlot slot;
        const char* text = kTextSentinel;
        EXPECT_EQ(info(information, id, 0, 0, slot.bytes, &text), -2130);
        EXPECT_EQ(slot.changedPrefix(), 0);
        EXPECT_EQ(text, kTextSentinel);
        EXPECT_EQ(info(information, id, 0, 0, nullptr, nullptr), -2130);
    }
}

TEST(AppletInformation, TextsCanBeReadByIdentifier) {
    const AppletInformation information = kavra01();
    EXPECT_STREQ(appletInformationText(information, info_id::AppletName), "Kavra01");
    EXPECT_STREQ(appletInformationText(information, info_id::Version), "2.1.2.6");
    EXPECT_STREQ(appletInformationText(information, info_id::VersionWithBuildStamp), "2.1.2.6.20180718.122449");
    // Only text rows yield a string. A listed identifier of another kind and an unlisted one both
    // give null, so callers can't tell the two apart by this function.
    EXPECT_EQ(appletInformationText(information, info_id::Icon), nullptr);
    EXPECT_EQ(appletInformationText(information, 4100), nullptr);
}

// ---- symbolic constants ---------------------------------------------------------------
TEST(AppletInformationConstants, EveryConstantOfTheDesignAnswersItsValue) {
    const AppletInformation information = kavra01();
    // Must stop the test when null, because the next statement dereferences the pointer.
    ASSERT_NE(information.constants, nullptr);
    const SymbolicConstantTable& table = *information.constants;
    ASSERT_EQ(table.size(), 141u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SymbolicConstant& constant = table.rows()[i];
        SCOPED_TRACE(constant.name);
        EXPECT_TRUE(names.insert(constant.name).second) << "name listed twice";
        const char* text = kTextSentinel;
        // The name goes in through value, which is a pointer to non-const, hence the cast. The
        // constant's value comes back as the result itself, not through an output.
        EXPECT_EQ(info(information, 4352, 0, 0, const_cast<char*>(constant.name), &text), constant.value);
        EXPECT_EQ(text, kTextSentinel);
    }
}

TEST(AppletInformationConstants, KnownNamesAnswerTheirValues) {
    const AppletInformation information = kavra01();
    const struct {
        const char* name;
        std::int32_t value;
    } cases[] = {{"BayerGR8", 785},
                 {"FG_NO", 0},
                 {"FG_YES", 1},
                 {"BayerBG14", 836},
                 {"FG_COL48", 6},
                 {"FG_CUSTOM_BIT_SHIFT_MODE", 2},
                 {"ATM_SYNCHRONIZED", 3},
                 {"TRGINSRC_FRONT_GPI_3", 19},
                 {"RISING_EDGE_TRIGGERS_FRAME", 9},
                 {"CAM_D_NOT_PULSEGEN3", 83},
                 {"NOT_BYPASS_FRONT_GPI_3", 43},
                 {"NOT_PULSEGEN3", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;  // the caller's own copy, not the table's string
        EXPECT_EQ(info(information, 4352, 0, 0, name.data(), nullptr), c.value);
        // Asked twice so that a lookup in the table once it is built gives the same answer as the
        // one before.
        EXPECT_EQ(info(information, 4352, 0, 0, name.data(), nullptr), c.value);
    }
}

TEST(AppletInformationConstants, RefusesNullAndUnknownNamesWith2070) {
    const AppletInformation information = kavra01();
    // Names match exactly: a change of case, a space at either end, a missing last character or an
    // added one turns a known name into an unknown one.
    for (const char* name : {"bayergr8", "BAYERGR8", "BayerGR8 ", " BayerGR8", "", "BayerGR", "BayerGR80", "FG_WIDTH"}) {
        SCOPED_TRACE(name);
        std::string copy = name;
        const char* text = kTextSentinel;
        EXPECT_EQ(info(information, 4352, 0, 0, copy.data(), &text), -2070);
        EXPECT_EQ(text, kTextSentinel);
    }
    EXPECT_EQ(info(information, 4352, 0, 0, nullptr, nullptr), -2070);
}

// Chosen for the edge cases: a repeated name with two values, a negative value and a zero.
const SymbolicConstant kSmallConstants[] = {{"A", 1}, {"B", -5}, {"A", 2}, {"ZERO", 0}};

TEST(SymbolicConstantTable, IsBuiltByTheFirstLookupWithAName) {
    SymbolicConstantTable table(kSmallConstants, 4);
    std::int32_t value = 77;
    // A null name fails without triggering the build and without touching the output, so isBuilt
    // is still false afterwards.
    EXPECT_FALSE(table.lookup(nullptr, &value));
    EXPECT_FALSE(table.isBuilt());
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(table.lookup("B", &value));
    EXPECT_TRUE(table.isBuilt());
    EXPECT_EQ(value, -5);
    EXPECT_TRUE(table.lookup("B", &value));
    EXPECT_EQ(value, -5);
    // Found with value 0: success is told by the returned bool, so a zero value isn't taken for a
    // miss.
    EXPECT_TRUE(table.lookup("ZERO", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(table.lookup("A", &value));
    EXPECT_EQ(value, 1) << "a repeated name keeps its first value";
    // Reset to a value that no row holds, so the check after the miss shows that the output was
    // not written.
    value = 77;
    EXPECT_FALSE(table.lookup("C", &value));
    EXPECT_EQ(value, 77);
}

TEST(SymbolicConstantTable, ConcurrentFirstLookupsAllSucceed) {
    // The temporary description ends with this statement. The reference stays usable only as long
    // as the table behind its pointer lives on independently.
    const SymbolicConstantTable& design = *kavra01().constants;
    SymbolicConstantTable table(design.rows(), design.size());  // fresh, not yet built
    std::vector<std::thread> threads;
    // One counter per thread: each thread writes only its own element, so the counting needs no
    // lock.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < design.size(); ++i) {
                // Each thread walks all rows from a different start, thread 1 from row 17 and
                // thread 7 from row 119, so the first lookups race with different names. The
                // modulo wraps the walk back to row 0.
                const std::size_t row = (i + static_cast<std::size_t>(t) * 17) % design.size();
                std::int32_t value = INT_MIN;
                if (!table.lookup(design.rows()[row].name, &value) || value != design.rows()[row].value) {
                    ++failures[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    // All threads must have ended before the counters are read and before the table they share
    // goes out of scope.
    for (std::thread& thread : threads) thread.join();
    for (int f : failures) EXPECT_EQ(f, 0);
    EXPECT_TRUE(table.isBuilt());
}

// ---- the description is data: another design answers from its own rows ------------------
TEST(AppletInformation, AnotherDesignAnswersFromItsOwnRowsAndProcessCount) {
    // The rows are not in ascending order, 4176 comes after 4704, so answers must not depend on
    // sorted identifiers.
    const InfoRow rows[] = {
        {1792, InfoAnswer::ProcessCount, 0, nullptr},  {4624, InfoAnswer::PerCamera, 1, nullptr},
        {4656, InfoAnswer::CameraIndex, 0, nullptr},   {4704, InfoAnswer::PerCamera, 9, nullptr},
        {4176, InfoAnswer::Text, 0, "Kavra06"},        {4352, InfoAnswer::ConstantLookup, 0, nullptr},
        {2304, InfoAnswer::Value, -7, nullptr},
    };
    // The description points at the local rows, which must outlive it. The last member, 2, is both
    // the answer to 1792 and the limit for cameras: camera 1 is accepted and camera 2 refused.
    const AppletInformation dual{rows, std::size(rows), nullptr, {nullptr, 0}, {nullptr, 0}, 2};
    // The number in this row is 0 and is not used, since the answer comes from the process count
    // of the description.
    EXPECT_EQ(info(dual, 1792, 0, 0, nullptr, nullptr), 2);
    EXPECT_EQ(info(dual, 4624, 1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(info(dual, 4624, 2, 0, nullptr, nullptr), -2070);
    EXPECT_EQ(info(dual, 4656, 1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(info(dual, 4656, 2, 0, nullptr, nullptr), -2070);
    EXPECT_EQ(info(dual, 4704, 0, 3, nullptr, nullptr), 9);
    std::int32_t value = 0;
    // A plain value row returns 0 for success and delivers its number through value, unlike the
    // per-camera rows, which return theirs directly.
    EXPECT_EQ(info(dual, 2304, 0, 0, &value, nullptr), 0);
    EXPECT_EQ(value, -7);
    const char* text = nullptr;
    EXPECT_EQ(info(dual, 4176, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, "Kavra06");
    char name[] = "FG_YES";
    EXPECT_EQ(info(dual, 4352, 0, 0, name, nullptr), -2070);  // no constant table
    EXPECT_EQ(info(dual, 1041, 0, 0, nullptr, nullptr), -2130);  // not listed by this design
}

}  // namespace
