// Kavra03 from outside, through its exports on the simulated board: what sets
// it apart from the family's Bayer design (identity, gray formats, no white
// balance, one gray lookup table per camera and its "[gray]" LUT files,
// regions in steps of 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "error_codes.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;

// These two access types go with different records: kTypeField with a FieldArrayRecord for a run
// of entries, kTypeEntry with a FieldValueRecord for a single one.
constexpr int kTypeField = 4096, kTypeEntry = 4098;
// 2^14, one entry for each 14-bit input.
constexpr std::uint32_t kEntries = 16384;

std::string lutMemory(std::uint32_t camera) {
    // Each camera has its table under its own process number, so one camera's writes can be told
    // from another's by the name alone.
    return "Device1_Process" + std::to_string(camera) + "_LookupTable_LookupTable_LUTcontent";
}
// The whole table written to a camera's memory in one field write.
std::string wholeTableWrite(std::uint32_t camera) {
    // The journal notes a run as first+count after the camera index. For camera 2 this gives
    // Device1_Process2_LookupTable_LookupTable_LUTcontent[2] 0+16384.
    return lutMemory(camera) + "[" + std::to_string(camera) + "] 0+16384";
}

std::string readFile(const std::string& name) {
    // Binary mode keeps the \r\n line ends that the tests compare. A file that cannot be opened
    // gives an empty text.
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& name, const std::string& text) {
    // Replaces the file if it exists. Binary mode writes the \r\n of the test texts unchanged on
    // every platform.
    std::ofstream out(name, std::ios::binary);
    out << text;
}

// A gray LUT file: the header with the count line as given, then entry lines
// i,value(i); for i = 0 .. lines - 1.
template <class Value>
std::string grayFile(const std::string& countLine, std::uint32_t lines, Value value) {
    // The count line is a text of its own and not derived from the number of entry lines, so a
    // test can build a file whose count is negative, too large or not filled.
    std::string text = "# Lut data file v1.1\r\n\r\n\r\n\r\n[gray]\r\n\r\nid=3;\r\n" + countLine + "\r\nformat=0;\r\nnumber=0;\r\n";
    for (std::uint32_t i = 0; i < lines; ++i) text += std::to_string(i) + "," + std::to_string(value(i)) + ";\r\n";
    return text;
}

class Kavra03 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(applet.start(0));
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("brix-kavra03-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Faults are not tied to the fixture, so they are cleared here even when an ASSERT ended
        // the test early.
        simboard_clearFaults();
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::uint32_t entry(std::uint32_t index, std::uint32_t camera = 0, int* rc = nullptr) {
        // The record holds the value first and the index second. The filler value shows up in the
        // result if the getter writes nothing.
        FieldValueRecord record{0xdeadbeefu, index};
        const int result = applet.getRaw(FG_LUT_VALUE, &record, camera, kTypeEntry);
        // Without rc a read has to succeed. A caller that passes rc expects a failure and judges
        // the code itself.
        if (rc != nullptr) *rc = result;
        else EXPECT_EQ(result, 0) << "entry " << index;
        return record.value;
    }
    std::vector<std::uint32_t> table(std::uint32_t camera = 0) {
        // Filled with a marker that no 16-bit table holds, so entries the getter skips stand out.
        std::vector<std::uint32_t> values(kEntries, 0xdeadbeefu);
        // In order: element type, first entry, number of entries and the caller's buffer. The
        // getter fills that buffer, so it must be sized beforehand.
        FieldArrayRecord record{2, 0, kEntries, values.data()};
        EXPECT_EQ(applet.getRaw(FG_LUT_VALUE, &record, camera, kTypeField), 0);
        return values;
    }
    int setEntry(std::uint32_t index, std::uint32_t value, std::uint32_t camera = 0) {
        FieldValueRecord record{value, index};
        return applet.setRaw(FG_LUT_VALUE, &record, camera, kTypeEntry);
    }
    // The vector is taken by value because the record needs a pointer to writable elements. The
    // count comes from its size, so an empty vector makes a run of 0 entries.
    int setRun(std::uint32_t first, std::vector<std::uint32_t> values, std::uint32_t camera = 0, std::int32_t type = 2) {
        FieldArrayRecord record{type, first, static_cast<std::uint32_t>(values.size()), values.data()};
        return applet.setRaw(FG_LUT_VALUE, &record, camera, kTypeField);
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> texts;
        // Collects the level 4 messages logged so far, so back() is the newest one. Read it
        // directly after the call under test.
        for (const LogLine& line : applet.installed().lines(4)) texts.push_back(line.message);
        return texts;
    }

    StartedApplet applet{"Kavra03"};
    std::filesystem::path dir;
};

// ---- identity and parameter set -----------------------------------------------------------------

TEST_F(Kavra03, IdentityAndGraySymbolicConstants) {
    AppletHost& host = applet.host();
    const char* text = nullptr;
    ASSERT_EQ(host.Info(4176, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, "Kavra03");
    ASSERT_EQ(host.Info(4128, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1");
    ASSERT_EQ(host.Info(4208, 0, 0, nullptr, &text), 0);
    EXPECT_STREQ(text, "2.1.2.6.20180718.123129");
    std::int32_t size = 0;
    const char* icon = nullptr;
    ASSERT_EQ(host.Info(1041, 0, 0, &size, &icon), 0);
    EXPECT_EQ(size, 2980);
    // The icon is binary data with a length of its own, so its first four bytes are compared by
    // count and not as a C string.
    EXPECT_EQ(std::string(icon, 4), "\x89PNG");
    EXPECT_EQ(host.Info(848, 0, 0, nullptr, nullptr), 0);
    // The names of Bayer and colour formats must be unknown here and not map to a number the gray
    // design would then refuse later.
    const struct {
        const char* name;
        int value;
    } constants[] = {{"Mono8", 257},   {"Mono16", 261},   {"FG_GRAY", 3},     {"FG_GRAY10", 21},
                     {"FG_GRAY16", 1}, {"BayerGR8", kInvalidParameter}, {"FG_COL24", kInvalidParameter}, {"RGB8", kInvalidParameter}};
    for (const auto& c : constants) EXPECT_EQ(host.Info(4352, 0, 0, const_cast<char*>(c.name), nullptr), c.value) << c.name;
}

TEST_F(Kavra03, ParameterListHasOneLutValueParameterAndNoGains) {
    AppletHost& host = applet.host();
    // 157 parameters have the indices 0 to 156, so the last row below is the end of the list.
    EXPECT_EQ(host.Fg_getNrOfParameter(host.record()), 157);
    // FG_LUT_VALUE at 81 lies directly between its neighbours at 80 and 82, which leaves no room
    // for one parameter per colour. The later rows show that nothing after it has shifted.
    const struct {
        int index;
        const char* name;
    } rows[] = {{80, "FG_LUT_OUT_BITS"},   {81, "FG_LUT_VALUE"},       {82, "FG_LUT_CUSTOM_FILE"},
                {87, "FG_PROCESSING_INVERT"}, {88, "FG_AREATRIGGERMODE"}, {156, "FG_TRIGGER_OUTPUT_EVENT_SELECT"}};
    for (const auto& r : rows) EXPECT_STREQ(host.Fg_getParameterName(host.record(), r.index), r.name) << r.index;
    EXPECT_EQ(host.Fg_getParameterIdByName(host.record(), "FG_LUT_VALUE"), 300001);
    EXPECT_LT(host.Fg_getParameterIdByName(host.record(), "FG_LUT_VALUE_RED"), 0);
}

TEST_F(Kavra03, RemovedColourParametersAreUnknownIdentifiers) {
    const std::int32_t value = 1;
    for (std::int32_t id : {13000, 13010, 13030, 300009, 300010, 300011}) {
        // The first and the last camera, since the message names the process.
        for (std::uint32_t camera : {0u, 3u}) {
            EXPECT_EQ(applet.setRaw(id, &value, camera, 2), kInvalidParameter) << id;
            // Checked before the get below, which logs a warning of its own and would then be the
            // last line.
            EXPECT_EQ(warnings().back(), "trying to set unknown SDK parameter '" + std::to_string(id) + "' on process " +
                                             std::to_string(camera) + "!");
            std::int32_t out = 0;
            EXPECT_EQ(applet.getRaw(id, &out, camera, 2), kInvalidParameter) << id;
            EXPECT_EQ(warnings().back(), "trying to get unknown SDK parameter '" + std::to_string(id) + "' on process " +
                                             std::to_string(camera) + "!");
        }
    }
}

TEST_F(Kavra03, FreshAppletAnswersTheGrayDesignsFigures) {
    EXPECT_EQ(applet.get(FG_PIXELFORMAT), 257);
    EXPECT_EQ(applet.get(FG_FORMAT), 3);
    EXPECT_EQ(applet.get(FG_LUT_IN_BITS), 14);
    EXPECT_EQ(applet.get(FG_LUT_OUT_BITS), 16);
    EXPECT_EQ(applet.get(FG_PIXELDEPTH), 16);
    EXPECT_EQ(applet.doubleMax(0, FG_PROCESSING_GAIN), 16384.0);
    EXPECT_EQ(applet.doubleMax(0, FG_CAMERASIMULATOR_PIXEL_FREQUENCY), 999.9999999999999);
    EXPECT_EQ(applet.doubleMax(0, FG_TRIGGER_FRAMESPERSECOND), 12500000.0);
    EXPECT_EQ(applet.integerMax(3, FG_WIDTH), 65536);
    // The tree: one LUT value node of 16,384 entries up to 65535, no gains.
    for (int port = 0; port < 4; ++port) {
        const ParameterInfoNode* values = applet.node(port, FG_LUT_VALUE);
        ASSERT_NE(values, nullptr) << port;
        EXPECT_STREQ(values->displayName, "LUT Values");
        // The kind is compared along with the fields of u.integerArray, which are those of an
        // array node.
        EXPECT_EQ(values->kind, PINODE_INTEGER_ARRAY);
        EXPECT_EQ(values->access, 7);
        EXPECT_EQ(values->u.integerArray.elementCount, 16384);
        EXPECT_EQ(values->u.integerArray.max, 65535);
        EXPECT_EQ(applet.node(port, FG_SCALINGFACTOR_RED), nullptr);
        EXPECT_EQ(applet.node(port, FG_LUT_VALUE_GREEN), nullptr);
        // The step is in the tree too, so a caller can round to 8 pixels before setting a width or
        // an offset.
        EXPECT_EQ(applet.node(port, FG_WIDTH)->u.integer.inc, 8);
        EXPECT_EQ(applet.node(port, FG_XOFFSET)->u.integer.inc, 8);
    }
}

// ---- formats and geometry ---------------------------------------------------------------------

TEST_F(Kavra03, GrayFormatsAndRegionsInStepsOf8) {
    // The rows run in order on camera 2. Width 1028 is 128 x 8 + 4 and misses the step, 1032 is
    // 129 x 8 and passes. The x offset goes back to 0 before width 65,536, because offset and
    // width together must stay within 65,536.
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
    } cases[] = {
        {FG_PIXELFORMAT, 785, kInvalidValue}, {FG_PIXELFORMAT, 1025, kInvalidValue}, {FG_PIXELFORMAT, 261, 0},
        {FG_FORMAT, 2, kInvalidValue},        {FG_FORMAT, 1, 0},                {FG_FORMAT, 23, 0},
        {FG_WIDTH, 1028, kWidthStep},         {FG_WIDTH, 1032, 0},              {FG_XOFFSET, 4, kWidthStep},
        {FG_XOFFSET, 8, 0},              {FG_XOFFSET, 0, 0},               {FG_WIDTH, 65536, 0},
        {FG_HEIGHT, 1, 0},
        {FG_HEIGHT, 0, kInvalidValue},        {FG_SENSORHEIGHT, 1, 0},
    };
    for (const auto& c : cases) {
        applet.mark();
        EXPECT_EQ(applet.set(c.id, c.value, 2), c.result) << c.id << " = " << c.value;
        if (c.result != 0) {
            // A refused value must not leave a half-done change in the design.
            EXPECT_TRUE(applet.writes().empty()) << c.id << " = " << c.value;
        }
        for (const std::string& write : applet.writes()) EXPECT_EQ(write.find("Bayer"), std::string::npos) << write;
    }
    EXPECT_EQ(applet.get(FG_WIDTH, 2), 65536);
    // The buffer has a code of its own for the format: 261 at the interface becomes 16 in the
    // register.
    EXPECT_EQ(StartedApplet::peek("Device1_Process2_Buffer_0_PixelFormat"), 16u);  // Mono16
    // The sensor width reaches 65,536 unmirrored and 32,768 mirrored in X.
    ASSERT_EQ(applet.set(FG_WIDTH, 1024, 1), 0);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 40000, 1), 0);
    // The width goes back to 4096 before mirroring, since 40,000 lies above the mirrored limit of
    // 32,768.
    ASSERT_EQ(applet.set(FG_SENSORWIDTH, 4096, 1), 0);
    ASSERT_EQ(applet.set(FG_VANTAGEPOINT, 1, 1), 0);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 40000, 1), kInvalidValue);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 32768, 1), 0);
    EXPECT_EQ(applet.set(FG_SENSORWIDTH, 32769, 1), kInvalidValue);
}

// ---- the gray lookup table --------------------------------------------------------------------

TEST_F(Kavra03, StartUpWritesTheStraightRampToEveryCamerasTable) {
    // Start-up wrote each camera's table once, and nothing of a Bayer or white-balance stage.
    applet.markBeginning();
    // SetUp has already started the applet, so the journal is read from its beginning and not from
    // the mark set after start-up.
    const std::vector<std::string> startUp = applet.writes();
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        // Exactly one whole-table write per camera. Zero would leave the memory unset, and two
        // would mean the table was built twice.
        EXPECT_EQ(std::count(startUp.begin(), startUp.end(), wholeTableWrite(camera)), 1) << camera;
    }
    for (const std::string& write : startUp) {
        EXPECT_EQ(write.find("Bayer"), std::string::npos) << write;
        EXPECT_EQ(write.find("WhiteBalance"), std::string::npos) << write;
    }
    // Index and value of the ramp i x 65535 / 16383, rounded. The two middle entries tell rounding
    // from truncation: 8191 gives about 32765.4999 and so 32765, 8192 gives about 32769.5001 and
    // so 32770.
    const std::uint32_t spots[][2] = {{0, 0},         {1, 4},         {2, 8},         {3, 12},
                                      {8191, 32765}, {8192, 32770}, {16382, 65531}, {16383, 65535}};
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        const std::vector<std::uint64_t> memory = StartedApplet::peekMemory(lutMemory(camera), 0, kEntries);
        ASSERT_EQ(memory.size(), kEntries);
        // The same entries are read in three ways, from the memory, as a run and one by one, and
        // have to agree.
        const std::vector<std::uint32_t> cached = table(camera);
        for (const auto& s : spots) {
            EXPECT_EQ(memory[s[0]], s[1]) << camera << "[" << s[0] << "]";
            EXPECT_EQ(cached[s[0]], s[1]) << camera << "[" << s[0] << "]";
            EXPECT_EQ(entry(s[0], camera), s[1]);
        }
    }
}

TEST_F(Kavra03, ProcessingValuesShapeTheCurveInOneWrite) {
    // Gamma works as the exponent 1 / gamma on the input scaled to 0..1. With gamma 2, entry 1 is
    // the square root of 1 / 16383 times 65535, about 512. With gamma 0.5, entry 8191 is squared,
    // about 0.24997 x 65535 = 16382. Results outside 0..1 are clamped, and invert gives 65535
    // minus the value.
    const struct {
        double offset, gain, gamma;
        std::int32_t invert;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    } cases[] = {
        {0.0, 1.0, 2.0, 0, {{1, 512}, {8191, 46339}, {16383, 65535}}},
        {0.0, 1.0, 0.5, 0, {{8191, 16382}}},
        {0.0, 2.0, 1.0, 0, {{8191, 65531}, {8192, 65535}, {16383, 65535}}},
        {-0.5, 1.0, 1.0, 0, {{0, 0}, {8191, 0}, {16383, 32768}}},
        {0.0, 1.0, 1.0, 1, {{0, 65535}, {1, 65531}, {16383, 0}}},
        {0.0, 0.0, 1.0, 1, {{0, 65535}, {16383, 65535}}},
        {-1.0, 1.0, 1.0, 0, {{0, 0}, {16383, 0}}},
        {0.0, 1.0, -1.0, 0, {{0, 65535}, {1, 65535}, {16383, 65535}}},
    };
    const std::uint32_t camera = 2;
    for (const auto& c : cases) {
        // Each row sets all four values, so nothing of the row before shapes its curve.
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_OFFSET, c.offset, camera), 0);
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, c.gain, camera), 0);
        ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, c.gamma, camera), 0);
        // The three setters above each rebuild the table as well. Marking after them leaves the
        // write of the invert setter, which is expected even when invert already has that value.
        applet.mark();
        ASSERT_EQ(applet.set(FG_PROCESSING_INVERT, c.invert, camera), 0);
        EXPECT_EQ(applet.writes(), std::vector<std::string>{wholeTableWrite(camera)});
        // Offset -0.5 takes entry 8191 below 0, so it is clamped, and leaves half of 65535,
        // rounded to 32768, at the top. Gain 2 doubles entry 8191 to 65531 and clamps 8192.
        for (const auto& e : c.entries) {
            EXPECT_EQ(entry(e.first, camera), e.second) << c.offset << " " << c.gain << " " << c.gamma << " " << c.invert;
            EXPECT_EQ(StartedApplet::peekMemory(lutMemory(camera), e.first, 1)[0], e.second);
        }
    }
    EXPECT_EQ(entry(1, 0), 4u) << "camera 0 keeps its ramp";
    // The largest gain is itself allowed, and 16384.5 below is refused.
    EXPECT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 16384.0, camera), 0);
    // Values out of range or not numbers are refused before the table is touched.
    const std::vector<std::uint32_t> before = table(camera);
    // NaN compares false with every number, so a range test that only looks for values below the
    // minimum or above the maximum would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c : {std::pair<std::int32_t, double>{FG_PROCESSING_GAIN, 16384.5}, {FG_PROCESSING_GAIN, nan},
                          {FG_PROCESSING_GAMMA, nan}, {FG_PROCESSING_OFFSET, nan}, {FG_PROCESSING_OFFSET, -1.5}}) {
        applet.mark();
        EXPECT_EQ(applet.setDouble(c.first, c.second, camera), kInvalidValue) << c.first << " " << c.second;
        EXPECT_TRUE(applet.writes().empty());
    }
    // The whole table is compared, since the cached copy could change without a write to the
    // design.
    EXPECT_EQ(table(camera), before);
}

TEST_F(Kavra03, CustomTypeKeepsProcessingValuesUntilTypeProcessing) {
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 1), 0);
    // This mark holds for the rest of the test, so the single write expected at the end covers the
    // gain and the type change together.
    applet.mark();
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAIN, 2.0, 1), 0);
    // With type 0 the gain is stored but not applied, so the ramp stays in force.
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(entry(16383, 1), 65535u);
    EXPECT_EQ(entry(8192, 1), 32770u);
    // Type 3 builds the table from the stored values. With gain 2 entry 8192 goes past full scale
    // and is clamped to 65535.
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3, 1), 0);
    EXPECT_EQ(applet.writes(), std::vector<std::string>{wholeTableWrite(1)});
    EXPECT_EQ(entry(8192, 1), 65535u);
}

TEST_F(Kavra03, EntriesAndRunsThroughLutValue) {
    applet.mark();
    ASSERT_EQ(setEntry(16383, 65535, 3), 0);
    // A single entry goes out by itself, noted with # and its index, and does not rewrite the
    // table.
    EXPECT_EQ(applet.writes(), std::vector<std::string>{lutMemory(3) + "[3] #16383=65535"});
    ASSERT_EQ(setEntry(7, 1234, 3), 0);
    EXPECT_EQ(entry(7, 3), 1234u);
    EXPECT_EQ(StartedApplet::peekMemory(lutMemory(3), 7, 1)[0], 1234u);
    // The first index past the end, the first value past 16 bits, and the largest unsigned value,
    // which would be -1 if it were taken as signed.
    const struct {
        std::uint32_t index, value;
        int result;
    } entries[] = {{16384, 1, kInvalidValue}, {0, 65536, kInvalidValue}, {0, 0xFFFFFFFFu, kInvalidValue}};
    for (const auto& e : entries) {
        applet.mark();
        EXPECT_EQ(setEntry(e.index, e.value, 3), e.result) << e.index << " " << e.value;
        EXPECT_TRUE(applet.writes().empty());
    }
    int rc = 0;
    // Passing rc turns off the success check in entry(). Reading past the end gives
    // kInvalidParameter, while writing there gives kInvalidValue.
    entry(16384, 3, &rc);
    EXPECT_EQ(rc, kInvalidParameter);

    // 16000 + 384 = 16384 ends exactly at the table's end, and 385 is one too many. Element type 5
    // is not accepted, 1 and 2 are. One value of 65536 refuses the whole run, even as its last
    // element. An empty run is refused as well when it starts at 16384.
    const struct {
        std::uint32_t first, count;
        std::int32_t type;
        std::uint32_t last;
        int result;
    } runs[] = {{16000, 384, 2, 9, 0},        {16000, 385, 2, 9, kInvalidValue}, {0, 4, 5, 9, kInvalidParameter},
                {100, 3, 2, 65536, kInvalidValue}, {100, 3, 1, 65535, 0},         {16384, 0, 2, 0, kInvalidValue}};
    for (const auto& r : runs) {
        const std::vector<std::uint32_t> before = table(3);
        std::vector<std::uint32_t> values(r.count, 9);
        // back() on an empty vector is undefined, and the last row has no elements.
        if (r.count > 0) values.back() = r.last;
        applet.mark();
        EXPECT_EQ(setRun(r.first, values, 3, r.type), r.result) << r.first << "+" << r.count;
        if (r.result == 0) {
            EXPECT_EQ(applet.writes(), std::vector<std::string>{lutMemory(3) + "[3] " + std::to_string(r.first) + "+" +
                                                                 std::to_string(r.count)});
            // The last element differs from the filler 9 in the run of type 1, which shows that
            // the run was taken to its end.
            EXPECT_EQ(entry(r.first + r.count - 1, 3), r.last);
        } else {
            EXPECT_TRUE(applet.writes().empty());
            EXPECT_EQ(table(3), before) << "a refused run changes nothing";
        }
    }
}

// After a failed table write the parameter goes back, but the cached table does not. Cache and
// design then differ until a later write of the table succeeds.
TEST_F(Kavra03, FailedMemoryWriteKeepsTheComputedTableAndRestoresTheValue) {
    const std::string memory = lutMemory(0);
    simboard_failRegister(memory.c_str(), SIM_OP_SET, -7);
    EXPECT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, 2.0, 0), -7);
    EXPECT_EQ(applet.getDouble(FG_PROCESSING_GAMMA, 0), 1.0);
    EXPECT_EQ(entry(1, 0), 512u) << "the cached table holds the new curve";
    EXPECT_EQ(StartedApplet::peekMemory(memory, 1, 1)[0], 4u) << "the design keeps the old one";
    // A failed single entry is put back.
    EXPECT_EQ(setEntry(5, 77, 0), -7);
    EXPECT_NE(entry(5, 0), 77u);
}

// ---- LUT files -----------------------------------------------------------------------------------

TEST_F(Kavra03, SavedFileHasTheGraySectionAndLoadsBackIdentically) {
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, 2.0, 1), 0);
    const std::vector<std::uint32_t> curve = table(1);
    const std::string file = path("camera1.lut");
    ASSERT_EQ(applet.setText(FG_LUT_SAVE_FILE, file, 1), 0);
    const std::string saved = readFile(file);
    const std::string head =
        "# Lut data file v1.1\r\n\r\n\r\n\r\n[gray]\r\n\r\nid=3;\r\nnrOfElements=16384;\r\nformat=0;\r\nnumber=0;\r\n0,0;\r\n1,512;\r\n";
    // The start is compared byte for byte, as the header and its blank lines belong to the format.
    // Entry 1 = 512 shows that the gamma curve was saved and not the ramp.
    EXPECT_EQ(saved.substr(0, head.size()), head);
    // The line end in front ties the match to a whole line, and the one behind shows that the last
    // entry is closed like the others.
    EXPECT_NE(saved.find("\r\n16383,65535;\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("[red]"), std::string::npos);

    // Loaded into camera 2 with the custom type: the same table, one write.
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 2), 0);
    applet.mark();
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file, 2), 0);
    EXPECT_EQ(applet.writes(), std::vector<std::string>{wholeTableWrite(2)});
    EXPECT_EQ(table(2), curve);
    const std::vector<std::uint64_t> memory = StartedApplet::peekMemory(lutMemory(2), 0, kEntries);
    // The memory is read as 64-bit values, so the curve is widened before the two are compared.
    EXPECT_EQ(std::vector<std::uint64_t>(curve.begin(), curve.end()), memory);
    // An empty save name is kept and writes nothing.
    EXPECT_EQ(applet.setText(FG_LUT_SAVE_FILE, "", 1), 0);
    EXPECT_EQ(applet.getText(FG_LUT_SAVE_FILE, 1), "");
}

TEST_F(Kavra03, ShortFileChangesOnlyItsEntriesAndTheWholeTableIsWritten) {
    const std::string file = path("short.lut");
    // The values fall while the ramp rises, so an entry from the file cannot be mistaken for one
    // of the ramp: entry 255 is 60000 - 255 = 59745.
    writeFile(file, grayFile("nrOfElements=256;", 256, [](std::uint32_t i) { return 60000 - i; }));
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0), 0);
    applet.mark();
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file), 0);
    // The file's 256 entries go into the cached table, and that goes out as a whole, in one write.
    EXPECT_EQ(applet.writes(), std::vector<std::string>{wholeTableWrite(0)});
    EXPECT_EQ(entry(0), 60000u);
    EXPECT_EQ(entry(255), 59745u);
    // 256 x 65535 / 16383 is about 1024.05, so this is still the ramp value.
    EXPECT_EQ(entry(256), 1024u) << "the ramp from entry 256 on";
    EXPECT_EQ(entry(16383), 65535u);
    EXPECT_EQ(StartedApplet::peekMemory(lutMemory(0), 255, 2), (std::vector<std::uint64_t>{59745, 1024}));
}

TEST_F(Kavra03, UnusableFilesAreRefusedAndChangeNothing) {
    const std::string good = path("good.lut");
    // A good file is loaded first, so that there is a name and a table which the failed loads have
    // to leave alone.
    writeFile(good, grayFile("nrOfElements=4;", 4, [](std::uint32_t) { return 7; }));
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0), 0);
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, good), 0);
    const std::vector<std::uint32_t> before = table();
    // A count above 16,384, a negative one and the largest 32-bit one are refused. So is a file
    // with fewer lines than its count or without a [gray] section. A file that can be read but not
    // used gives kFileWrite, one that cannot be opened gives kFileOpen.
    const struct {
        const char* name;
        std::string text;
        int result;
    } cases[] = {
        {"too_many.lut", grayFile("nrOfElements=20000;", 20000, [](std::uint32_t) { return 1; }), kFileWrite},
        {"negative.lut", grayFile("nrOfElements=-1;", 0, [](std::uint32_t) { return 1; }), kFileWrite},
        {"huge.lut", grayFile("nrOfElements=2147483647;", 1, [](std::uint32_t) { return 1; }), kFileWrite},
        // a count that the lines do not fill: refused, the rest is not zeroed
        {"truncated.lut", grayFile("nrOfElements=16384;", 100, [](std::uint32_t) { return 1; }), kFileWrite},
        {"colour.lut",
         "# Lut data file v1.1\r\n\r\n[red]\r\n\r\nid=0;\r\nnrOfElements=1;\r\nformat=0;\r\nnumber=0;\r\n0,5;\r\n",
         kFileWrite},
        {"missing.lut", "", kFileOpen},
    };
    for (const auto& c : cases) {
        const std::string file = path(c.name);
        // The row for the missing file must not create it.
        if (c.result != kFileOpen) writeFile(file, c.text);
        applet.mark();
        EXPECT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file), c.result) << c.name;
        EXPECT_EQ(applet.lastError(), c.result) << c.name;
        EXPECT_TRUE(applet.writes().empty()) << c.name;
        // The name is taken back along with the table, so the getter names the file whose values
        // are in force.
        EXPECT_EQ(applet.getText(FG_LUT_CUSTOM_FILE), good) << c.name << ": the old name stays";
        EXPECT_EQ(table(), before) << c.name;
    }
    // With the processing type a missing name is only kept; switching to the
    // custom type then fails and the type stays.
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 3), 0);
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, path("missing.lut")), 0);
    // The file is read at the moment the type changes, so the missing name kept above shows up
    // here.
    EXPECT_EQ(applet.set(FG_LUT_TYPE, 0), kFileOpen);
    EXPECT_EQ(applet.get(FG_LUT_TYPE), 3);
}

// As in the colour designs, file values are taken as the file gives them.
TEST_F(Kavra03, FileValuesGoToTheDesignAsTheFileGivesThem) {
    const std::string file = path("wide.lut");
    // One value just past 16 bits at entry 5. setEntry would refuse it, but values from a file are
    // not range-checked.
    writeFile(file, grayFile("nrOfElements=6;", 6, [](std::uint32_t i) { return i == 5 ? 65536 : 0; }));
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0, 3), 0);
    ASSERT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file, 3), 0);
    // The cached table keeps the value with all its bits, so it differs from the memory, where the
    // low 16 bits of 65536 are 0.
    EXPECT_EQ(entry(5, 3), 65536u);
    // The record carries 65536; the 16-bit memory keeps its low 16 bits.
    EXPECT_EQ(StartedApplet::peekMemory(lutMemory(3), 5, 1)[0], 0u);
    EXPECT_EQ(StartedApplet::peekMemory(lutMemory(3), 4, 1)[0], 0u);
}

TEST_F(Kavra03, FailedMemoryWriteAfterALoadKeepsTheFileValues) {
    const std::string file = path("values.lut");
    writeFile(file, grayFile("nrOfElements=2;", 2, [](std::uint32_t i) { return 100 + i; }));
    ASSERT_EQ(applet.set(FG_LUT_TYPE, 0), 0);
    // Set after the type change, so that the fault meets the write of the file's table and nothing
    // before it.
    simboard_failRegister(lutMemory(0).c_str(), SIM_OP_SET, -7);
    // The file was read without trouble, so the error is that of the register and not a file code.
    EXPECT_EQ(applet.setText(FG_LUT_CUSTOM_FILE, file), -7);
    EXPECT_EQ(applet.getText(FG_LUT_CUSTOM_FILE), "");
    // As with a failed gamma, the cached table is not rolled back: entry 1 is 100 + 1 from the
    // file, where the ramp has 4.
    EXPECT_EQ(entry(1), 101u);
}

// ---- configuration files ---------------------------------------------------------------------

TEST_F(Kavra03, ConfigurationHas92KeysPerPortAndLoadsBack) {
    AppletHost& host = applet.host();
    // Width and gamma are moved off their defaults, so the load at the end has something to bring
    // back.
    ASSERT_EQ(applet.set(FG_WIDTH, 2048, 1), 0);
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, 2.0, 1), 0);
    const std::string file = path("kavra03.zcf");
    ASSERT_EQ(host.Fg_saveConfig(host.record(), file.c_str()), 0);
    const std::string saved = readFile(file);
    EXPECT_NE(saved.find("Typ='Kavra03';"), std::string::npos);
    EXPECT_EQ(saved.find("FG_SCALINGFACTOR"), std::string::npos);
    // The table itself is not saved. After a load it has to be rebuilt from the saved processing
    // values.
    EXPECT_EQ(saved.find("FG_LUT_VALUE"), std::string::npos);
    // The keys of each port section: from its header to the next one.
    for (const char* port : {"[Port A]", "[Port B]", "[Port C]", "[Port D]"}) {
        const std::size_t start = saved.find(port);
        ASSERT_NE(start, std::string::npos) << port;
        // The last port has no header after it, so end is npos there and the section runs to the
        // end of the file.
        const std::size_t end = saved.find("[Port", start + 1);
        const std::string section = saved.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t keys = 0;
        // After the first key the search asks for a line end in front, so an FG_ within a value is
        // not counted as a key.
        for (std::size_t at = section.find("FG_"); at != std::string::npos; at = section.find("\nFG_", at + 1)) ++keys;
        EXPECT_EQ(keys, 92u) << port;
    }
    // Loaded back after other changes: the type setter builds camera 1's
    // table again from the file's gamma.
    ASSERT_EQ(applet.set(FG_WIDTH, 1024, 1), 0);
    ASSERT_EQ(applet.setDouble(FG_PROCESSING_GAMMA, 1.0, 1), 0);
    ASSERT_EQ(host.Fg_loadConfig(host.record(), file.c_str()), 0);
    EXPECT_EQ(applet.get(FG_WIDTH, 1), 2048);
    EXPECT_EQ(applet.getDouble(FG_PROCESSING_GAMMA, 1), 2.0);
    // 512 is entry 1 of the gamma 2 curve, so the table was rebuilt in the design and not just the
    // parameter restored.
    EXPECT_EQ(StartedApplet::peekMemory(lutMemory(1), 1, 1)[0], 512u);
    // A file of the Bayer design is refused.
    std::string bayer = saved;
    // 14 is the length of the type entry with its quotes and semicolon. The rest of the file stays
    // valid, so the type name alone causes the refusal.
    bayer.replace(bayer.find("Typ='Kavra03';"), 14, "Typ='Kavra01';");
    const std::string bayerFile = path("kavra01.zcf");
    writeFile(bayerFile, bayer);
    EXPECT_EQ(host.Fg_loadConfig(host.record(), bayerFile.c_str()), -5000);
}

}  // namespace
