// A four-camera line design's set and get paths and its start-up defaults,
// from outside through the exports on the simulated board: every identifier
// of a camera process's block, settable or read-only, is served; read-only
// and unknown identifiers are refused with their log lines; DMA indices
// without a camera are refused silently; texts are handed out and freed once;
// and start-up writes the defaults of every camera, in their order, exactly as
// the setters write them one by one. Compiled once, run once per design of the family
// (familyDesign() names it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dispatch_support.h"
#include "error_codes.h"
#include "family_design.h"
#include "journal.h"
#include "line_parameters.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::test::dispatch;
namespace sdk = brix::wrapper::sdk;

// An RGB design (its lookup tables of three colours) has the white-balance
// gains and a table per colour, a gray design one table.
bool rgb() { return std::strcmp(designValues(familyDesign()).lutTables, "colour") == 0; }

// ---- the identifiers of a camera process's block ---------------------------------------------

struct Settable {
    std::int32_t id;
    const char* name;
    Kind kind;
    int designs;  // 3: every design, 1: the RGB designs only, 2: the gray designs only
};

#define ROW(name, kind) {sdk::name, #name, Kind::kind, 3}
#define RGB_ROW(name, kind) {sdk::name, #name, Kind::kind, 1}
#define GRAY_ROW(name, kind) {sdk::name, #name, Kind::kind, 2}
constexpr Settable kSettable[] = {
    ROW(FG_LINEPERIODE, Double), ROW(FG_WIDTH, Int), ROW(FG_HEIGHT, Int), ROW(FG_XOFFSET, Int),
    ROW(FG_YOFFSET, Int), ROW(FG_TIMEOUT, Int), ROW(FG_FORMAT, Int), ROW(FG_BITALIGNMENT, Int),
    ROW(FG_LINETRIGGERMODE, Int), ROW(FG_IMGTRIGGERMODE, Int), ROW(FG_IMGTRIGGERON, Int),
    ROW(FG_LINETRIGGERINSRC, Int), ROW(FG_IMGTRIGGERINSRC, Int), ROW(FG_LINETRIGGERINPOLARITY, Int),
    ROW(FG_IMGTRIGGERINPOLARITY, Int), ROW(FG_IMGTRIGGERGATEDELAY, Int), ROW(FG_EXSYNCON, Int),
    ROW(FG_EXSYNCPOLARITY, Int), ROW(FG_FLASHON, Int), ROW(FG_STROBEPULSEDELAY, Int),
    ROW(FG_SENDSOFTWARETRIGGER, Int), ROW(FG_SETSOFTWARETRIGGER, Int), ROW(FG_LINETRIGGERDELAY, Double),
    ROW(FG_SHAFTENCODERINSRC, Int), ROW(FG_SHAFTENCODERON, Int), ROW(FG_SHAFTENCODERLEADING, Int),
    ROW(FG_LINEEXPOSURE, Double), ROW(FG_LUT_ENABLE, Int), RGB_ROW(FG_SCALINGFACTOR_RED, Double),
    RGB_ROW(FG_SCALINGFACTOR_BLUE, Double), RGB_ROW(FG_SCALINGFACTOR_GREEN, Double), ROW(FG_DIGIO_OUTPUT, Int),
    ROW(FG_LINE_DOWNSCALE, Int), ROW(FG_LINE_DOWNSCALEINIT, Int), ROW(FG_FLASH_POLARITY, Int),
    ROW(FG_IMG_SELECT_PERIOD, Int), ROW(FG_IMG_SELECT, Int), ROW(FG_CAMERASIMULATOR_ENABLE, Int),
    ROW(FG_CAMERASIMULATOR_WIDTH, Int), ROW(FG_CAMERASIMULATOR_LINE_GAP, Int),
    ROW(FG_CAMERASIMULATOR_PIXEL_FREQUENCY, Double), ROW(FG_LUT_TYPE, Int), ROW(FG_LUT_SAVE_FILE, Text),
    ROW(FG_LINETRIGGERDEBOUNCING, Double), ROW(FG_IMGTRIGGERDEBOUNCING, Double), ROW(FG_SHAFTENCODERMODE, Int),
    ROW(FG_IMGTRIGGER_ASYNC_HEIGHT, Int), ROW(FG_SENSORWIDTH, Int), ROW(FG_SENSORHEIGHT, Int),
    ROW(FG_CAMERASIMULATOR_HEIGHT, Int), ROW(FG_CAMERASIMULATOR_FRAME_GAP, Int),
    ROW(FG_CAMERASIMULATOR_PATTERN, Int), ROW(FG_CAMERASIMULATOR_ROLL, Int),
    ROW(FG_CAMERASIMULATOR_SELECT_MODE, Int), ROW(FG_CAMERASIMULATOR_LINERATE, Double),
    ROW(FG_TRIGGERCAMERA_SOURCE, Int), ROW(FG_CAMERASIMULATOR_FRAMERATE, Double),
    ROW(FG_TRIGGERCAMERA_POLARITY, Int), ROW(FG_CAMERASIMULATOR_TRIGGER_MODE, Int),
    ROW(FG_CAMERASIMULATOR_PATTERN_OFFSET, Int), ROW(FG_PIXELFORMAT, Int), ROW(FG_CXP_TRIGGER_PACKET_MODE, Int),
    ROW(FG_SHAFTENCODER_COMPENSATION_ENABLE, Int), ROW(FG_SHAFTENCODER_COMPENSATION_COUNT, Int),
    ROW(FG_TRIGGEROUT_GPO_0_SOURCE, Int), ROW(FG_TRIGGEROUT_GPO_1_SOURCE, Int), ROW(FG_TRIGGEROUT_GPO_2_SOURCE, Int),
    ROW(FG_TRIGGEROUT_GPO_3_SOURCE, Int), ROW(FG_TRIGGEROUT_GPO_4_SOURCE, Int), ROW(FG_TRIGGEROUT_GPO_5_SOURCE, Int),
    ROW(FG_TRIGGEROUT_GPO_6_SOURCE, Int), ROW(FG_TRIGGEROUT_GPO_7_SOURCE, Int),
    ROW(FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, Int), ROW(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, Int),
    ROW(FG_CUSTOM_BIT_SHIFT_RIGHT, Int), ROW(FG_TRIGGEROUT_GPO_0_POLARITY, Int),
    ROW(FG_TRIGGEROUT_GPO_1_POLARITY, Int), ROW(FG_TRIGGEROUT_GPO_2_POLARITY, Int),
    ROW(FG_TRIGGEROUT_GPO_3_POLARITY, Int), ROW(FG_TRIGGEROUT_GPO_4_POLARITY, Int),
    ROW(FG_TRIGGEROUT_GPO_5_POLARITY, Int), ROW(FG_TRIGGEROUT_GPO_6_POLARITY, Int),
    ROW(FG_TRIGGEROUT_GPO_7_POLARITY, Int), ROW(FG_TRIGGEROUT_FRONT_GPO_0_POLARITY, Int),
    ROW(FG_TRIGGEROUT_FRONT_GPO_1_POLARITY, Int), ROW(FG_SIGNAL_ANALYZER_0_SOURCE, Int),
    ROW(FG_SIGNAL_ANALYZER_0_POLARITY, Int), ROW(FG_SIGNAL_ANALYZER_1_SOURCE, Int),
    ROW(FG_SIGNAL_ANALYZER_1_POLARITY, Int), ROW(FG_SIGNAL_ANALYZER_CLEAR, Int),
    ROW(FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, Int), ROW(FG_CUSTOM_SIGNAL_EVENT_0_POLARITY, Int),
    ROW(FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, Int), ROW(FG_CUSTOM_SIGNAL_EVENT_1_POLARITY, Int),
    ROW(FG_LUT_CUSTOM_FILE, Text), ROW(FG_PROCESSING_GAIN, Double), ROW(FG_PROCESSING_GAMMA, Double),
    ROW(FG_PROCESSING_OFFSET, Double), ROW(FG_PROCESSING_INVERT, Int), GRAY_ROW(FG_LUT_VALUE, Lut),
    RGB_ROW(FG_LUT_VALUE_RED, Lut), RGB_ROW(FG_LUT_VALUE_GREEN, Lut), RGB_ROW(FG_LUT_VALUE_BLUE, Lut),
    ROW(FG_VANTAGEPOINT, Int), ROW(FG_DEBUGFILE, Text), ROW(FG_DEBUGSOURCE, Int), ROW(FG_DEBUGINENABLE, Int),
    ROW(FG_DEBUGINSERT, Int), ROW(FG_DEBUGOUTENABLE, Int), ROW(FG_DEBUGWRITEPIXEL, Int64),
    ROW(FG_DEBUGWRITEFLAG, Int), ROW(FG_DEBUGSAVECONFIG, Text),
};
#undef ROW
#undef RGB_ROW
#undef GRAY_ROW
static_assert(std::size(kSettable) == 112, "111 settable identifiers in the RGB design, 106 in the gray design");

std::vector<Settable> settableIds() {
    std::vector<Settable> rows;
    for (const Settable& s : kSettable) {
        if ((s.designs & (rgb() ? 1 : 2)) != 0) rows.push_back(s);
    }
    return rows;
}

class QuadLineDispatch : public DispatchTest {
protected:
    QuadLineDispatch() : DispatchTest(familyDesign()) {}
};

// ---- every identifier of the block -----------------------------------------------------------

TEST_F(QuadLineDispatch, TheTablesAreTheDesignsRegistry) {
    ASSERT_TRUE(applet.start(1));
    std::set<std::string> expected;
    for (const Named& r : kLineReadOnlyIds) expected.insert(r.name);
    for (const Settable& s : settableIds()) expected.insert(s.name);
    EXPECT_EQ(expected.size(), rgb() ? 166u : 161u);
    expected.erase("FG_PARAM_DESCR");  // answered, not registered
    std::set<std::string> registered;
    const int count = host().Fg_getNrOfParameter(applet.record());
    for (int i = 0; i < count; ++i) {
        const std::string name = host().Fg_getParameterName(applet.record(), i);
        registered.insert(name);
        EXPECT_EQ(expected.count(name), 1u) << name << " is no identifier of the block";
    }
    EXPECT_EQ(registered, expected);
    for (const Named& r : kLineReadOnlyIds) {
        if (r.id != 24114) {
            EXPECT_EQ(host().Fg_getParameterIdByName(applet.record(), r.name), r.id) << r.name;
        }
    }
}

TEST_F(QuadLineDispatch, ReadOnlyIdentifiersAreRefusedByNameAndChangeNothing) {
    ASSERT_TRUE(applet.start(0));
    const std::uint32_t journal = simboard_journalCount();
    for (std::size_t i = 0; i < std::size(kLineReadOnlyIds); ++i) {
        expectReadOnlyRefusal(applet, kLineReadOnlyIds[i], static_cast<std::uint32_t>(i % 4), kTypeInt);
        EXPECT_EQ(applet.lastError(), kReadOnly) << kLineReadOnlyIds[i].name;
    }
    expectNoBoardSetSince(journal);
}

TEST_F(QuadLineDispatch, EveryIdentifierIsServedOnEveryCamera) {
    ASSERT_TRUE(applet.start(0));
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        for (const Settable& s : settableIds()) {
            const int got = getAny(s.id, s.kind, camera);
            EXPECT_EQ(got, 0) << s.name << " camera " << camera;
            // Its setter is reached: whatever it answers, it is no refusal of the dispatcher.
            std::uint64_t block[4] = {0, 0, 0, 0};
            const std::int32_t field = s.kind == Kind::Lut ? kTypeField : kTypeInt;
            LutRange range{1, 0, 0, block};
            const void* value = s.kind == Kind::Lut ? static_cast<const void*>(&range) : block;
            const int set = applet.setRaw(s.id, value, camera, field);
            EXPECT_NE(set, kReadOnly) << s.name;
            EXPECT_NE(set, kInvalidParameter) << s.name;
            EXPECT_NE(set, kNotAvailable) << s.name;
        }
        for (const Named& r : kLineReadOnlyIds) {
            if (r.id == 24114) continue;  // its key is the caller's text (below)
            std::uint64_t block[128] = {};  // a channel record's port 0, any scalar or text
            EXPECT_EQ(applet.getRaw(r.id, block, camera, kTypeInt), 0)
                << r.name << " camera " << camera;
        }
    }
    EXPECT_TRUE(messages().empty());
}

// ---- refusals ----------------------------------------------------------------------------------

TEST_F(QuadLineDispatch, UnknownIdentifiersAreLoggedWithTheirNumber) {
    ASSERT_TRUE(applet.start(1));
    std::int32_t value = 1;
    EXPECT_EQ(applet.setRaw(12345, &value, 0, kTypeInt), kInvalidParameter);
    EXPECT_EQ(applet.getRaw(12345, &value, 1, kTypeInt), kInvalidParameter);
    // The other design's own identifiers are unknown here.
    const std::int32_t other = rgb() ? sdk::FG_LUT_VALUE : sdk::FG_SCALINGFACTOR_RED;
    EXPECT_EQ(applet.setRaw(other, &value, 3, kTypeInt), kInvalidParameter);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "trying to set unknown SDK parameter '12345' on process 0!",
                              "trying to get unknown SDK parameter '12345' on process 1!",
                              "trying to set unknown SDK parameter '" + std::to_string(other) + "' on process 3!",
                          }));
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
}

TEST_F(QuadLineDispatch, DmaIndicesWithoutACameraAreRefusedSilentlyButTheProcessCountAnswers) {
    ASSERT_TRUE(applet.start(1));
    const std::uint32_t journal = simboard_journalCount();
    for (std::uint32_t dma : {4u, 9u, 0xFFFFFFFFu}) {
        std::int32_t value = 1;
        EXPECT_EQ(applet.setRaw(sdk::FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(sdk::FG_NR_OF_PROCESSES, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(12345, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.getRaw(sdk::FG_DMA_PORT, &value, dma, kTypeInt), kInvalidParameter) << dma;
        std::int32_t processes = 0;
        EXPECT_EQ(applet.getRaw(sdk::FG_NR_OF_PROCESSES, &processes, dma, kTypeInt), 0) << dma;
        EXPECT_EQ(processes, 4) << dma;
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(readJournal(journal).empty());  // not even the inner handle was asked
}

// ---- answers -----------------------------------------------------------------------------------

TEST_F(QuadLineDispatch, TheImageFileNameIsHandedOutAndFreedOnce) {
    ASSERT_TRUE(applet.start(1));
    const std::string expected = std::string(familyDesign()) + ".qdl";
    for (std::uint32_t camera : {0u, 3u}) {
        char* text = nullptr;
        ASSERT_EQ(applet.getRaw(sdk::FG_QDL_FILE, &text, camera, kTypeTextPointer), 0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), expected);
        EXPECT_EQ(host().Fg_freeParameterStringWithType(applet.record(), sdk::FG_QDL_FILE, text, camera,
                                                        kTypeTextPointer),
                  0);
        EXPECT_EQ(host().Fg_freeParameterStringWithType(applet.record(), sdk::FG_QDL_FILE, text, camera,
                                                        kTypeTextPointer),
                  kInvalidParameter);
        EXPECT_EQ(applet.getText(sdk::FG_QDL_FILE, camera), expected);
    }
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);
}

TEST_F(QuadLineDispatch, EveryTextIsHandedOutAsTheCopyOfWhatTheBufferReceives) {
    ASSERT_TRUE(applet.start(0));
    ASSERT_EQ(applet.setText(sdk::FG_LUT_SAVE_FILE, "", 2), 0);
    ASSERT_EQ(applet.setText(sdk::FG_LUT_CUSTOM_FILE, "unused.lut", 2), 0);  // kept: the type is not a file
    const Named texts[] = {
        {24010, "FG_APPLET_ID"},     {24011, "FG_APPLET_BUILD_TIME"}, {24108, "FG_QDL_FILE"},
        {24114, "FG_PARAM_DESCR"},   {110021, "FG_LUT_SAVE_FILE"},    {300000, "FG_LUT_CUSTOM_FILE"},
        {900000, "FG_DEBUGFILE"},    {900006, "FG_DEBUGSOURCENAME"},  {900013, "FG_DEBUGSAVECONFIG"},
    };
    for (const Named& t : texts) {
        std::vector<char> buffer(1024, '\0');
        std::strcpy(buffer.data(), "FG_WIDTH");  // FG_PARAM_DESCR's key
        ASSERT_EQ(applet.getRaw(t.id, buffer.data(), 2, kTypeText), 0) << t.name;
        union {
            char key[16];
            char* copy;
        } request = {};
        std::strcpy(request.key, "FG_WIDTH");
        ASSERT_EQ(applet.getRaw(t.id, &request, 2, kTypeTextPointer), 0) << t.name;
        ASSERT_NE(request.copy, nullptr) << t.name;
        EXPECT_EQ(std::string(request.copy), std::string(buffer.data())) << t.name;
        EXPECT_EQ(host().Fg_freeParameterStringWithType(applet.record(), t.id, request.copy, 2, kTypeTextPointer), 0)
            << t.name;
    }
    EXPECT_EQ(applet.getText(sdk::FG_LUT_CUSTOM_FILE, 2), "unused.lut");
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);
}

TEST_F(QuadLineDispatch, ConstantsOfTheBlock) {
    ASSERT_TRUE(applet.start(1));
    const struct {
        std::int32_t id;
        std::int32_t value;
    } constants[] = {{sdk::FG_PIXELDEPTH, 16},         {sdk::FG_APPLET_VERSION, 2}, {sdk::FG_APPLET_REVISION, 1},
                     {sdk::FG_LUT_IMPLEMENTATION_TYPE, 0}, {sdk::FG_LUT_IN_BITS, 14},   {sdk::FG_LUT_OUT_BITS, 16}};
    for (const auto& c : constants) {
        for (std::uint32_t camera = 0; camera < 4; ++camera) EXPECT_EQ(applet.get(c.id, camera), c.value) << c.id;
    }
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
}

TEST_F(QuadLineDispatch, ForwardedIdentifiersKeepTheCallersIndexAndTypeAndResult) {
    ASSERT_TRUE(applet.start(1));
    expectForwardingKeepsIndexTypeAndResult(applet, {0u, 2u});
}

TEST_F(QuadLineDispatch, ValuesAreReadInTheParametersKindWhateverTheValueType) {
    ASSERT_TRUE(applet.start(0));
    const double period = 150.0;
    EXPECT_EQ(applet.setRaw(sdk::FG_LINEPERIODE, &period, 1, kTypeInt), 0);
    EXPECT_EQ(applet.getDouble(sdk::FG_LINEPERIODE, 1), 150.0);
    double answer = 0.0;
    EXPECT_EQ(applet.getRaw(sdk::FG_LINEPERIODE, &answer, 1, kTypeInt), 0);
    EXPECT_EQ(answer, 150.0);
    const std::uint32_t words[2] = {0x89ABCDEFu, 0x1u};  // low word first
    EXPECT_EQ(applet.setRaw(sdk::FG_DEBUGWRITEPIXEL, words, 2, kTypeInt), 0);
    EXPECT_EQ(applet.get64(sdk::FG_DEBUGWRITEPIXEL, 2), 0x189ABCDEFull);
}

TEST_F(QuadLineDispatch, LutValuesTakeTheFieldFormOnlyWithType4096) {
    ASSERT_TRUE(applet.start(1));
    const std::int32_t id = rgb() ? sdk::FG_LUT_VALUE_GREEN : sdk::FG_LUT_VALUE;
    // Type 4096 + 1: the plain form {value, index}.
    const LutEntry entry{777, 5};
    EXPECT_EQ(applet.setRaw(id, &entry, 1, kTypeField + 1), 0);
    // Type 4096: the field form.
    std::uint32_t values[3] = {11, 12, 13};
    const LutRange range{1, 16381, 3, values};
    EXPECT_EQ(applet.setRaw(id, &range, 1, kTypeField), 0);

    LutEntry read{0, 5};
    EXPECT_EQ(applet.getRaw(id, &read, 1, kTypeInt), 0);
    EXPECT_EQ(read.value, 777u);
    read = {0, 16383};
    EXPECT_EQ(applet.getRaw(id, &read, 1, kTypeInt), 0);
    EXPECT_EQ(read.value, 13u);
    read = {0, 16384};
    EXPECT_EQ(applet.getRaw(id, &read, 1, kTypeInt), kInvalidParameter);
    std::uint32_t back[3] = {};
    LutRange readRange{1, 16381, 3, back};
    EXPECT_EQ(applet.getRaw(id, &readRange, 1, kTypeField), 0);
    EXPECT_EQ(back[0], 11u);
    EXPECT_EQ(back[2], 13u);
    read = {0, 5};
    EXPECT_EQ(applet.getRaw(id, &read, 0, kTypeInt), 0);
    EXPECT_EQ(read.value, 0u);  // another camera's table
}

// ---- start-up defaults --------------------------------------------------------------------------

// One step of every camera's start-up defaults, in order.
struct Default {
    std::int32_t id;
    const char* name;
    Kind kind;
    double value;  // integers as doubles; texts empty
    int designs;   // as Settable::designs
};

#define STEP(name, kind, value) {sdk::name, #name, Kind::kind, value, 3}
constexpr Default kDefaults[] = {
    STEP(FG_TIMEOUT, Int, 1000000),
    {sdk::FG_PIXELFORMAT, "FG_PIXELFORMAT", Kind::Int, 1025, 1},  // RGB8
    {sdk::FG_PIXELFORMAT, "FG_PIXELFORMAT", Kind::Int, 257, 2},   // Mono8
    STEP(FG_CXP_TRIGGER_PACKET_MODE, Int, 0),
    STEP(FG_DEBUGFILE, Text, 0),
    STEP(FG_VANTAGEPOINT, Int, 0),
    STEP(FG_SENSORWIDTH, Int, 1024),
    STEP(FG_SENSORHEIGHT, Int, 1024),
    STEP(FG_WIDTH, Int, 1024),
    STEP(FG_HEIGHT, Int, 1024),
    STEP(FG_XOFFSET, Int, 0),
    STEP(FG_YOFFSET, Int, 0),
    {sdk::FG_FORMAT, "FG_FORMAT", Kind::Int, 2, 1},  // FG_COL24
    {sdk::FG_FORMAT, "FG_FORMAT", Kind::Int, 3, 2},  // FG_GRAY
    STEP(FG_BITALIGNMENT, Int, 1),
    STEP(FG_CUSTOM_BIT_SHIFT_RIGHT, Int, 0),
    STEP(FG_CAMERASIMULATOR_ENABLE, Int, 0),
    STEP(FG_CAMERASIMULATOR_PATTERN, Int, 3),
    STEP(FG_CAMERASIMULATOR_PATTERN_OFFSET, Int, 0),
    STEP(FG_CAMERASIMULATOR_ROLL, Int, 1),
    STEP(FG_CAMERASIMULATOR_SELECT_MODE, Int, 1),
    STEP(FG_CAMERASIMULATOR_TRIGGER_MODE, Int, 0),
    STEP(FG_IMG_SELECT_PERIOD, Int, 1),
    STEP(FG_IMG_SELECT, Int, 0),
    {sdk::FG_SCALINGFACTOR_RED, "FG_SCALINGFACTOR_RED", Kind::Double, 1.0, 1},
    {sdk::FG_SCALINGFACTOR_BLUE, "FG_SCALINGFACTOR_BLUE", Kind::Double, 1.0, 1},
    {sdk::FG_SCALINGFACTOR_GREEN, "FG_SCALINGFACTOR_GREEN", Kind::Double, 1.0, 1},
    STEP(FG_LUT_ENABLE, Int, 0),
    STEP(FG_LUT_TYPE, Int, 3),
    STEP(FG_LINETRIGGERMODE, Int, 1),
    STEP(FG_EXSYNCON, Int, 1),
    STEP(FG_LINETRIGGERINSRC, Int, 1),
    STEP(FG_LINETRIGGERINPOLARITY, Int, 0),
    STEP(FG_LINETRIGGERDEBOUNCING, Double, 0.112),
    STEP(FG_LINE_DOWNSCALE, Int, 1),
    STEP(FG_LINE_DOWNSCALEINIT, Int, 1),
    STEP(FG_SHAFTENCODERON, Int, 0),
    STEP(FG_SHAFTENCODERMODE, Int, 1),
    STEP(FG_SHAFTENCODERINSRC, Int, 2),
    STEP(FG_SHAFTENCODERLEADING, Int, 0),
    STEP(FG_SHAFTENCODER_COMPENSATION_ENABLE, Int, 1),
    STEP(FG_SHAFTENCODER_COMPENSATION_COUNT, Int, 0),
    STEP(FG_LINEPERIODE, Double, 200.0),
    STEP(FG_LINEEXPOSURE, Double, 19.0),
    STEP(FG_EXSYNCPOLARITY, Int, 1),
    STEP(FG_LINETRIGGERDELAY, Double, 0.0),
    STEP(FG_IMGTRIGGERMODE, Int, 0),
    STEP(FG_IMGTRIGGERON, Int, 1),
    STEP(FG_FLASHON, Int, 1),
    STEP(FG_IMGTRIGGER_ASYNC_HEIGHT, Int, 1024),
    STEP(FG_IMGTRIGGERINSRC, Int, 0),
    STEP(FG_IMGTRIGGERINPOLARITY, Int, 0),
    STEP(FG_IMGTRIGGERGATEDELAY, Int, 0),
    STEP(FG_IMGTRIGGERDEBOUNCING, Double, 0.112),
    STEP(FG_FLASH_POLARITY, Int, 1),
    STEP(FG_STROBEPULSEDELAY, Int, 0),
    STEP(FG_SETSOFTWARETRIGGER, Int, 0),
    STEP(FG_TRIGGERCAMERA_SOURCE, Int, 2000),  // camera n: 2000 + 10 n
    STEP(FG_TRIGGERCAMERA_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_0_SOURCE, Int, 2002),
    STEP(FG_TRIGGEROUT_GPO_0_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_1_SOURCE, Int, 2001),
    STEP(FG_TRIGGEROUT_GPO_1_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_2_SOURCE, Int, 2000),
    STEP(FG_TRIGGEROUT_GPO_2_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_3_SOURCE, Int, 5),
    STEP(FG_TRIGGEROUT_GPO_3_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_4_SOURCE, Int, 5),
    STEP(FG_TRIGGEROUT_GPO_4_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_5_SOURCE, Int, 5),
    STEP(FG_TRIGGEROUT_GPO_5_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_6_SOURCE, Int, 5),
    STEP(FG_TRIGGEROUT_GPO_6_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_GPO_7_SOURCE, Int, 5),
    STEP(FG_TRIGGEROUT_GPO_7_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, Int, 2002),
    STEP(FG_TRIGGEROUT_FRONT_GPO_0_POLARITY, Int, 1),
    STEP(FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, Int, 2001),
    STEP(FG_TRIGGEROUT_FRONT_GPO_1_POLARITY, Int, 1),
    STEP(FG_DIGIO_OUTPUT, Int, 3),
    STEP(FG_SIGNAL_ANALYZER_0_SOURCE, Int, 2000),
    STEP(FG_SIGNAL_ANALYZER_0_POLARITY, Int, 1),
    STEP(FG_SIGNAL_ANALYZER_1_SOURCE, Int, 2100),
    STEP(FG_SIGNAL_ANALYZER_1_POLARITY, Int, 1),
    STEP(FG_SIGNAL_ANALYZER_CLEAR, Int, 1),
    STEP(FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, Int, 2000),
    STEP(FG_CUSTOM_SIGNAL_EVENT_0_POLARITY, Int, 1),
    STEP(FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, Int, 2002),
    STEP(FG_CUSTOM_SIGNAL_EVENT_1_POLARITY, Int, 1),
};
#undef STEP

// The design's steps; the camera trigger's source names the camera's own ExSync.
std::vector<Default> defaultsOf(std::uint32_t camera) {
    std::vector<Default> steps;
    for (Default d : kDefaults) {
        if ((d.designs & (rgb() ? 1 : 2)) == 0) continue;
        if (d.id == sdk::FG_TRIGGERCAMERA_SOURCE) d.value += 10 * camera;
        steps.push_back(d);
    }
    return steps;
}

TEST(QuadLineDefaults, StartupDefaultsAreEveryCamerasStepsInOrder) {
    EXPECT_EQ(defaultsOf(0).size(), rgb() ? 87u : 84u);
    std::vector<std::string> startup;
    {
        StartedApplet started(familyDesign());
        ASSERT_TRUE(started.start(0));
        startup = setsSince(0);
    }
    // The same steps one by one through the set path, camera 0 first, on a
    // board started without them: the same writes in the same order.
    StartedApplet replay(familyDesign());
    ASSERT_TRUE(replay.start(1));
    const std::uint32_t from = simboard_journalCount();
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        for (const Default& d : defaultsOf(camera)) {
            int rc = -1;
            switch (d.kind) {
            case Kind::Int: rc = replay.set(d.id, static_cast<std::int32_t>(d.value), camera); break;
            case Kind::Double: rc = replay.setDouble(d.id, d.value, camera); break;
            case Kind::Text: rc = replay.setText(d.id, "", camera); break;
            case Kind::Int64:
            case Kind::Lut: break;
            }
            EXPECT_EQ(rc, 0) << d.name << " camera " << camera;
        }
    }
    const std::vector<std::string> stepped = setsSince(from);
    EXPECT_FALSE(stepped.empty());
    EXPECT_EQ(startup, stepped);
}

TEST_F(QuadLineDispatch, AfterStartupEveryCameraAnswersItsDefaults) {
    ASSERT_TRUE(applet.start(0));
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        for (const Default& d : defaultsOf(camera)) {
            switch (d.kind) {
            case Kind::Int: EXPECT_EQ(applet.getSigned(d.id, camera), static_cast<std::int32_t>(d.value)) << d.name; break;
            case Kind::Double: EXPECT_EQ(applet.getDouble(d.id, camera), d.value) << d.name; break;
            case Kind::Text: EXPECT_EQ(applet.getText(d.id, camera), "") << d.name; break;
            case Kind::Int64:
            case Kind::Lut: break;
            }
        }
    }
    // The board's registers hold them: the camera triggers' own ExSync, the
    // gains, the image selector, the packet mode; the analyzers cleared once
    // through each camera, 1 then 0.
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        const std::string p = "Device1_Process" + std::to_string(camera) + "_";
        EXPECT_EQ(StartedApplet::peek("Device1_Process4_Trigger_OutputMapping_CamTrigger" + std::to_string(camera) +
                                      "_SelectTrigger_SelectSignal_Select"),
                  1 + 5 * camera);
        EXPECT_EQ(simboard_wasWritten(kBoard, (p + "Camera_Camera_TxTriggerPacketMode").c_str()), 1) << camera;
        EXPECT_EQ(StartedApplet::peek(p + "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"), 1u);
        EXPECT_EQ(simboard_wasWritten(kBoard, (p + "ImageSelector_FG_IMG_SELECT_PHASE_Number").c_str()), 1);
        if (rgb()) {
            for (const char* colour : {"Red", "Green", "Blue"}) {
                EXPECT_EQ(StartedApplet::peekDouble(p + "WhiteBalance_White_" + colour + "Coefficient"), 1.0) << colour;
            }
        }
    }
    std::vector<std::string> clears;
    std::int32_t timeouts = 0;
    for (const JournalEntry& e : readJournal(0)) {
        if (e.operation != SIM_OP_SET) continue;
        if (e.name == "Device1_Process4_Trigger_Analyzer_Clear_Value") {
            clears.push_back(std::to_string(e.index) + "=" + e.value);
        }
        if (e.id == sdk::FG_TIMEOUT && e.value == "1000000") ++timeouts;
    }
    EXPECT_EQ(clears, (std::vector<std::string>{"0=1", "0=0", "1=1", "1=0", "2=1", "2=0", "3=1", "3=0"}));
    EXPECT_EQ(timeouts, 4);  // each camera's timeout passed to the inner handle
}

TEST_F(QuadLineDispatch, WithoutTheDefaultsStartupWritesNothing) {
    ASSERT_TRUE(applet.start(1));
    EXPECT_EQ(setsSince(0), std::vector<std::string>{});
}

}  // namespace
