// A two-camera area design's set and get paths, its start-up defaults and
// the reading of its design texts at start-up, from outside through the
// exports on the simulated board: every identifier of a camera's table,
// settable or read-only, is served on both cameras; read-only and unknown
// identifiers are refused with their log lines; DMA indices without a camera
// are refused silently; texts are handed out and freed once; start-up writes
// the defaults of both cameras, in their order, exactly as the setters write
// them one by one; and a design text that is not understood gives no object.
// Compiled once, run once per design of the family (familyDesign() names it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "area_identifiers.h"
#include "design_expectations.h"
#include "dispatch_support.h"
#include "error_codes.h"
#include "family_design.h"
#include "journal.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::test::dispatch;
namespace sdk = brix::wrapper::sdk;

using area_ids::Kind;
using area_ids::kReadOnlyIds;
using area_ids::Named;
using area_ids::Settable;

// A design's colour, as bits of a start-up step's `colours`.
constexpr int kBayer = 1;
constexpr int kRgb = 2;
constexpr int kGray = 4;
constexpr int kAll = kBayer | kRgb | kGray;

// What sets the family's designs apart in their set and get paths.
struct DispatchDesign {
    const char* name;
    int colour;                 // kBayer, kRgb or kGray: its pixel and output formats and the order of its gains
    int parts;                  // area_ids::Needs: what of the area table it has
    std::size_t identifiers;    // of its camera table, FG_PARAM_DESCR included
    std::int32_t foreignId;     // an identifier of another design of the family, unknown here
    std::size_t defaultSteps;   // each camera's start-up defaults
};

constexpr DispatchDesign kDesigns[] = {
    {.name = "Kavra06", .colour = kBayer, .parts = area_ids::kGains | area_ids::kColourLut, .identifiers = 162,
     .foreignId = sdk::FG_LUT_ENABLE, .defaultSteps = 78},
    {.name = "Kavra07", .colour = kRgb, .parts = area_ids::kLutEnable | area_ids::kGains | area_ids::kColourLut,
     .identifiers = 163, .foreignId = sdk::FG_LUT_VALUE, .defaultSteps = 79},
    {.name = "Kavra08", .colour = kGray, .parts = area_ids::kLutEnable | area_ids::kGrayLut, .identifiers = 158,
     .foreignId = sdk::FG_SCALINGFACTOR_RED, .defaultSteps = 76},
};

const DispatchDesign& design() { return expectationsFor(kDesigns, familyDesign()); }

// ---- the identifiers of a camera's table -------------------------------------------------------

std::vector<Settable> settableIds() {
    std::vector<Settable> rows;
    for (const Settable& s : area_ids::kSettable) {
        if (area_ids::has(design().parts, s)) rows.push_back(s);
    }
    return rows;
}

class DualAreaDispatch : public DispatchTest {
protected:
    DualAreaDispatch() : DispatchTest(familyDesign()) {}
    void TearDown() override { simboard_clearFaults(); }
    // The description of a name through FG_PARAM_DESCR, into the caller's buffer.
    std::string description(const std::string& name, std::uint32_t camera) {
        std::vector<char> buffer(1024, '\0');
        std::strcpy(buffer.data(), name.c_str());
        EXPECT_EQ(applet.getRaw(24114, buffer.data(), camera, kTypeText), 0) << name;
        return buffer.data();
    }
};

// ---- every identifier of the table -------------------------------------------------------------

TEST_F(DualAreaDispatch, TheTablesAreTheDesignsRegistry) {
    ASSERT_TRUE(applet.start(1));
    std::set<std::string> expected;
    for (const Named& r : kReadOnlyIds) expected.insert(r.name);
    for (const Settable& s : settableIds()) expected.insert(s.name);
    EXPECT_EQ(expected.size(), design().identifiers);
    expected.erase("FG_PARAM_DESCR");  // answered, not registered
    std::set<std::string> registered;
    const int count = host().Fg_getNrOfParameter(applet.record());
    for (int i = 0; i < count; ++i) registered.insert(host().Fg_getParameterName(applet.record(), i));
    EXPECT_EQ(registered, expected);
    for (const Named& r : kReadOnlyIds) {
        if (r.id != 24114) {
            EXPECT_EQ(host().Fg_getParameterIdByName(applet.record(), r.name), r.id) << r.name;
        }
    }
}

TEST_F(DualAreaDispatch, ReadOnlyIdentifiersAreRefusedByNameAndChangeNothing) {
    ASSERT_TRUE(applet.start(0));
    const std::uint32_t journal = simboard_journalCount();
    for (std::size_t i = 0; i < std::size(kReadOnlyIds); ++i) {
        for (std::uint32_t camera : {0u, 1u}) {
            expectReadOnlyRefusal(applet, kReadOnlyIds[i], camera, i % 2 == 0 ? kTypeInt : kTypeField);
            EXPECT_EQ(applet.lastError(), kReadOnly) << kReadOnlyIds[i].name;
        }
    }
    expectNoBoardSetSince(journal);
}

TEST_F(DualAreaDispatch, EveryIdentifierIsServedOnBothCameras) {
    ASSERT_TRUE(applet.start(0));
    for (std::uint32_t camera : {0u, 1u}) {
        for (const Settable& s : settableIds()) {
            EXPECT_EQ(getAny(s.id, s.kind, camera), 0) << s.name << " camera " << camera;
            // Its setter is reached: whatever it answers, it is no refusal of the dispatcher.
            std::uint64_t block[4] = {0, 0, 0, 0};
            LutRange range{1, 0, 0, block};
            const void* value = s.kind == Kind::Lut ? static_cast<const void*>(&range) : block;
            const int set = applet.setRaw(s.id, value, camera, s.kind == Kind::Lut ? kTypeField : kTypeInt);
            EXPECT_NE(set, kReadOnly) << s.name;
            EXPECT_NE(set, kInvalidParameter) << s.name;
        }
        for (const Named& r : kReadOnlyIds) {
            if (r.id == 24114) continue;  // its key is the caller's text (below)
            std::uint64_t block[128] = {};  // a channel record's port 0, any scalar or text
            EXPECT_EQ(applet.getRaw(r.id, block, camera, kTypeInt), 0) << r.name << " camera " << camera;
        }
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// ---- refusals ----------------------------------------------------------------------------------

TEST_F(DualAreaDispatch, IdentifiersOutsideTheTableAreLoggedWithTheirNumber) {
    ASSERT_TRUE(applet.start(1));
    // Another design's own identifier: the Bayer design has no LUT enable, the
    // gray design neither gains nor colour tables.
    const std::int32_t other = design().foreignId;
    std::int32_t value = 1;
    EXPECT_EQ(applet.setRaw(other, &value, 0, kTypeInt), kInvalidParameter);
    EXPECT_EQ(applet.getRaw(other, &value, 1, kTypeInt), kInvalidParameter);
    EXPECT_EQ(applet.setRaw(-5, &value, 1, kTypeInt), kInvalidParameter);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "trying to set unknown SDK parameter '" + std::to_string(other) + "' on process 0!",
                              "trying to get unknown SDK parameter '" + std::to_string(other) + "' on process 1!",
                              "trying to set unknown SDK parameter '-5' on process 1!",
                          }));
    EXPECT_EQ(applet.lastError(), kInvalidParameter);
}

TEST_F(DualAreaDispatch, DmaIndicesWithoutACameraAreRefusedSilentlyButTheProcessCountAnswers) {
    ASSERT_TRUE(applet.start(1));
    const std::uint32_t journal = simboard_journalCount();
    for (std::uint32_t dma : {2u, 7u, 0xFFFFFFFFu}) {
        std::int32_t value = 1;
        EXPECT_EQ(applet.setRaw(sdk::FG_WIDTH, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(sdk::FG_CAMSTATUS, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.setRaw(12345, &value, dma, kTypeInt), kInvalidParameter) << dma;
        EXPECT_EQ(applet.getRaw(sdk::FG_DMA_PORT, &value, dma, kTypeInt), kInvalidParameter) << dma;
        // The process count, whatever the index and the type: a 32-bit 2.
        for (int type : {kTypeInt, kTypeTextPointer}) {
            std::uint64_t processes = 0xFFFFFFFFFFFFFFFFull;
            EXPECT_EQ(applet.getRaw(sdk::FG_NR_OF_PROCESSES, &processes, dma, type), 0) << dma;
            EXPECT_EQ(processes, 0xFFFFFFFF00000002ull) << dma;
        }
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_TRUE(readJournal(journal).empty());  // not even the inner handle was asked
}

// ---- answers -----------------------------------------------------------------------------------

TEST_F(DualAreaDispatch, ATextIsHandedOutAsANewCopyAndFreedOnce) {
    ASSERT_TRUE(applet.start(1));
    const std::string id = applet.getText(sdk::FG_APPLET_ID, 1);
    EXPECT_EQ(id, applet.values().appletId);
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(applet.getRaw(sdk::FG_APPLET_ID, &first, 1, kTypeTextPointer), 0);
    ASSERT_EQ(applet.getRaw(sdk::FG_APPLET_ID, &second, 0, kTypeTextPointer), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(first), id);
    EXPECT_EQ(std::string(second), id);
    const auto release = [&](char* text) {
        return host().Fg_freeParameterStringWithType(applet.record(), sdk::FG_APPLET_ID, text, 1, kTypeTextPointer);
    };
    EXPECT_EQ(release(first), 0);
    EXPECT_EQ(std::string(second), id);  // the other copy stays valid
    EXPECT_EQ(release(first), kInvalidParameter);
    EXPECT_EQ(release(second), 0);
    // The image's name, the same way.
    char* qdl = nullptr;
    ASSERT_EQ(applet.getRaw(sdk::FG_QDL_FILE, &qdl, 1, kTypeTextPointer), 0);
    EXPECT_EQ(std::string(qdl), std::string(familyDesign()) + ".qdl");
    EXPECT_EQ(host().Fg_freeParameterStringWithType(applet.record(), sdk::FG_QDL_FILE, qdl, 1, kTypeTextPointer), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);
    // A number answered with type 22 is written as the number: nothing is handed out.
    std::uint64_t width = 0;
    ASSERT_EQ(applet.getRaw(sdk::FG_WIDTH, &width, 0, kTypeTextPointer), 0);
    EXPECT_EQ(width, 1024u);
}

TEST_F(DualAreaDispatch, DescriptionsAreLookedUpByExactName) {
    ASSERT_TRUE(applet.start(1));
    for (std::uint32_t camera : {0u, 1u}) {
        EXPECT_EQ(description("FG_TRANSFER_LEN", camera), "");
        EXPECT_EQ(description("DRA_x", camera), "-");
        EXPECT_EQ(description("FG_PARAM_DESCR", camera), "-");
        EXPECT_EQ(description("fg_width", camera), "-");
        EXPECT_EQ(description("100", camera), "-");
        const std::string width = description("FG_WIDTH", camera);
        EXPECT_EQ(width.rfind("Image width of the acquisition ROI.", 0), 0u) << width;
        // Type 22: the same text as a handed-out copy.
        union {
            char key[16];
            char* copy;
        } request = {};
        std::strcpy(request.key, "FG_WIDTH");
        ASSERT_EQ(applet.getRaw(24114, &request, camera, kTypeTextPointer), 0);
        ASSERT_NE(request.copy, nullptr);
        EXPECT_EQ(std::string(request.copy), width);
        EXPECT_EQ(host().Fg_freeParameterStringWithType(applet.record(), 24114, request.copy, camera,
                                                        kTypeTextPointer),
                  0);
    }
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);
}

TEST_F(DualAreaDispatch, ConstantsOfTheTable) {
    ASSERT_TRUE(applet.start(1));
    const std::int32_t depth = applet.values().processingBits;
    const struct {
        std::int32_t id;
        std::int32_t value;
    } constants[] = {{sdk::FG_PIXELDEPTH, depth},          {sdk::FG_APPLET_VERSION, 2}, {sdk::FG_APPLET_REVISION, 1},
                     {sdk::FG_LUT_IMPLEMENTATION_TYPE, 0}, {sdk::FG_LUT_IN_BITS, 14},   {sdk::FG_LUT_OUT_BITS, depth}};
    for (const auto& c : constants) {
        for (std::uint32_t camera : {0u, 1u}) EXPECT_EQ(applet.get(c.id, camera), c.value) << c.id;
    }
    EXPECT_EQ(applet.writes(), std::vector<std::string>{});
}

TEST_F(DualAreaDispatch, ForwardedIdentifiersKeepTheCallersIndexAndTypeAndResult) {
    ASSERT_TRUE(applet.start(1));
    expectForwardingKeepsIndexTypeAndResult(applet, {0u, 1u});
}

TEST_F(DualAreaDispatch, ValuesAreReadInTheParametersKindWhateverTheValueType) {
    ASSERT_TRUE(applet.start(0));
    const double rate = 5.5;
    EXPECT_EQ(applet.setRaw(sdk::FG_TRIGGER_FRAMESPERSECOND, &rate, 1, kTypeInt), 0);
    EXPECT_EQ(applet.getDouble(sdk::FG_TRIGGER_FRAMESPERSECOND, 1), 5.5);
    const std::uint32_t words[2] = {0x89ABCDEFu, 0x1u};  // low word first
    EXPECT_EQ(applet.setRaw(sdk::FG_DEBUGWRITEPIXEL, words, 1, kTypeInt), 0);
    EXPECT_EQ(applet.get64(sdk::FG_DEBUGWRITEPIXEL, 1), 0x189ABCDEFull);
    // Only the first four bytes of a 32-bit parameter are read.
    const std::uint32_t width[2] = {512, 0xFFFFFFFFu};
    EXPECT_EQ(applet.setRaw(sdk::FG_WIDTH, width, 0, kTypeInt64), 0);
    EXPECT_EQ(applet.get(sdk::FG_WIDTH, 0), 512);
    // The setter's refusals come back unchanged and keep the width in force.
    const std::int32_t step = 1026;  // not a multiple of the width step (4, 8 or 16)
    EXPECT_EQ(applet.setRaw(sdk::FG_WIDTH, &step, 0, kTypeInt), -7080);
    const std::int32_t tiny = 4;
    EXPECT_EQ(applet.setRaw(sdk::FG_WIDTH, &tiny, 0, kTypeInt), -6000);
    EXPECT_EQ(applet.get(sdk::FG_WIDTH, 0), 512);
}

// ---- start-up defaults --------------------------------------------------------------------------

// One step of each camera's start-up defaults, in order: of the designs of
// the given colours that have the given parts.
struct Default {
    std::int32_t id;
    const char* name;
    Kind kind;
    double value;  // integers as doubles; texts empty
    int colours;
    int needs;     // area_ids::Needs
};

#define STEP(name, kind, value) {sdk::name, #name, Kind::kind, value, kAll, 0}
#define STEP_OF(colours, name, kind, value) {sdk::name, #name, Kind::kind, value, colours, 0}
#define STEP_WITH(needs, name, kind, value) {sdk::name, #name, Kind::kind, value, kAll, needs}
constexpr Default kDefaults[] = {
    STEP(FG_TIMEOUT, Int, 1000000),
    STEP_OF(kBayer, FG_PIXELFORMAT, Int, 785),  // BayerGR8
    STEP_OF(kRgb, FG_PIXELFORMAT, Int, 1025),   // RGB8
    STEP_OF(kGray, FG_PIXELFORMAT, Int, 257),   // Mono8
    STEP(FG_CXP_TRIGGER_PACKET_MODE, Int, 0),
    STEP(FG_DEBUGFILE, Text, 0),
    STEP(FG_VANTAGEPOINT, Int, 0),
    STEP(FG_SENSORWIDTH, Int, 1024),
    STEP(FG_SENSORHEIGHT, Int, 1024),
    STEP(FG_WIDTH, Int, 1024),
    STEP(FG_HEIGHT, Int, 1024),
    STEP(FG_XOFFSET, Int, 0),
    STEP(FG_YOFFSET, Int, 0),
    STEP_OF(kBayer | kRgb, FG_FORMAT, Int, 2),  // FG_COL24
    STEP_OF(kGray, FG_FORMAT, Int, 3),          // FG_GRAY
    STEP(FG_BITALIGNMENT, Int, 1),
    STEP(FG_CUSTOM_BIT_SHIFT_RIGHT, Int, 0),
    STEP(FG_CAMERASIMULATOR_ENABLE, Int, 0),
    STEP(FG_CAMERASIMULATOR_PATTERN, Int, 3),
    STEP(FG_CAMERASIMULATOR_PATTERN_OFFSET, Int, 0),
    STEP(FG_CAMERASIMULATOR_ROLL, Int, 1),
    STEP(FG_CAMERASIMULATOR_SELECT_MODE, Int, 2),
    STEP(FG_CAMERASIMULATOR_TRIGGER_MODE, Int, 0),
    STEP(FG_IMG_SELECT_PERIOD, Int, 1),
    STEP(FG_IMG_SELECT, Int, 0),
    STEP_WITH(area_ids::kLutEnable, FG_LUT_ENABLE, Int, 0),
    STEP(FG_LUT_TYPE, Int, 3),
    STEP_OF(kBayer, FG_SCALINGFACTOR_GREEN, Double, 1.0),
    STEP_OF(kBayer | kRgb, FG_SCALINGFACTOR_RED, Double, 1.0),
    STEP_OF(kBayer | kRgb, FG_SCALINGFACTOR_BLUE, Double, 1.0),
    STEP_OF(kRgb, FG_SCALINGFACTOR_GREEN, Double, 1.0),
    STEP(FG_AREATRIGGERMODE, Int, 1),
    STEP(FG_TRIGGERSTATE, Int, 2),
    STEP(FG_TRIGGER_FRAMESPERSECOND, Double, 8.0),
    STEP(FG_TRIGGERIN_DEBOUNCE, Double, 1.0),
    STEP(FG_TRIGGERIN_SRC, Int, 0),
    STEP(FG_TRIGGERIN_POLARITY, Int, 0),
    STEP(FG_TRIGGERIN_DOWNSCALE, Int, 1),
    STEP(FG_TRIGGERIN_DOWNSCALE_PHASE, Int, 0),
    STEP(FG_TRIGGERIN_STATS_SOURCE, Int, 0),
    STEP(FG_TRIGGERIN_STATS_POLARITY, Int, 0),
    STEP(FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, Int, 1),
    STEP(FG_TRIGGER_MULTIPLY_PULSES, Int, 1),
    STEP(FG_TRIGGERQUEUE_MODE, Int, 0),
    STEP(FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, Int, 2047),
    STEP(FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, Int, 2),
    STEP(FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, Int, 1),
    STEP(FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE, Int, 0),
    STEP(FG_TRIGGER_PULSEFORMGEN0_DELAY, Double, 0.0),
    STEP(FG_TRIGGER_PULSEFORMGEN0_WIDTH, Double, 4.0),
    STEP(FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, Int, 1),
    STEP(FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE, Int, 0),
    STEP(FG_TRIGGER_PULSEFORMGEN1_DELAY, Double, 0.0),
    STEP(FG_TRIGGER_PULSEFORMGEN1_WIDTH, Double, 4.0),
    STEP(FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, Int, 1),
    STEP(FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE, Int, 0),
    STEP(FG_TRIGGER_PULSEFORMGEN2_DELAY, Double, 0.0),
    STEP(FG_TRIGGER_PULSEFORMGEN2_WIDTH, Double, 4.0),
    STEP(FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, Int, 1),
    STEP(FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, Int, 0),
    STEP(FG_TRIGGER_PULSEFORMGEN3_DELAY, Double, 0.0),
    STEP(FG_TRIGGER_PULSEFORMGEN3_WIDTH, Double, 4.0),
    STEP(FG_TRIGGERCAMERA_OUT_SELECT, Int, 0),
    STEP(FG_TRIGGERCAMERA_GPO0, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO1, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO2, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO3, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO4, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO5, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO6, Int, 4),
    STEP(FG_TRIGGERCAMERA_GPO7, Int, 4),
    STEP(FG_TRIGGEROUT_SELECT_GPO_0, Int, 60),
    STEP(FG_TRIGGEROUT_SELECT_GPO_1, Int, 61),
    STEP(FG_TRIGGEROUT_SELECT_GPO_2, Int, 5),
    STEP(FG_TRIGGEROUT_SELECT_GPO_3, Int, 5),
    STEP(FG_TRIGGEROUT_SELECT_GPO_4, Int, 6),
    STEP(FG_TRIGGEROUT_SELECT_GPO_5, Int, 7),
    STEP(FG_TRIGGEROUT_SELECT_GPO_6, Int, 5),
    STEP(FG_TRIGGEROUT_SELECT_GPO_7, Int, 5),
    STEP(FG_TRIGGEROUT_SELECT_FRONT_GPO_0, Int, 60),
    STEP(FG_TRIGGEROUT_SELECT_FRONT_GPO_1, Int, 64),
    STEP(FG_TRIGGEROUT_STATS_SOURCE, Int, 0),
    STEP(FG_TRIGGER_OUTPUT_EVENT_SELECT, Int, 0),
};
#undef STEP
#undef STEP_OF
#undef STEP_WITH

std::vector<Default> defaultSteps() {
    std::vector<Default> steps;
    for (const Default& d : kDefaults) {
        if ((d.colours & design().colour) != 0 && (d.needs & ~design().parts) == 0) steps.push_back(d);
    }
    return steps;
}

TEST(DualAreaDefaults, StartupDefaultsAreBothCamerasStepsInOrder) {
    EXPECT_EQ(defaultSteps().size(), design().defaultSteps);
    std::vector<std::string> startup;
    {
        StartedApplet started(familyDesign());
        ASSERT_TRUE(started.start(0));
        startup = setsSince(0);
    }
    // The same steps one by one through the set path, camera 0 first, on a
    // board started without them: after the same rest of the trigger
    // generators, the same writes in the same order.
    StartedApplet replay(familyDesign());
    ASSERT_TRUE(replay.start(1));
    std::vector<std::string> stepped = setsSince(0);
    EXPECT_EQ(stepped.size(), 6u);  // three writes a camera
    const std::uint32_t from = simboard_journalCount();
    for (std::uint32_t camera : {0u, 1u}) {
        for (const Default& d : defaultSteps()) {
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
    const std::vector<std::string> defaults = setsSince(from);
    EXPECT_GT(defaults.size(), 2 * defaultSteps().size());
    stepped.insert(stepped.end(), defaults.begin(), defaults.end());
    EXPECT_EQ(startup, stepped);
}

TEST_F(DualAreaDispatch, AfterStartupBothCamerasAnswerTheirDefaults) {
    ASSERT_TRUE(applet.start(0));
    for (std::uint32_t camera : {0u, 1u}) {
        for (const Default& d : defaultSteps()) {
            // The board outputs answer the absolute code of the camera written last (below).
            if (d.id == sdk::FG_TRIGGEROUT_SELECT_GPO_4 || d.id == sdk::FG_TRIGGEROUT_SELECT_GPO_5) continue;
            switch (d.kind) {
            case Kind::Int: EXPECT_EQ(applet.getSigned(d.id, camera), static_cast<std::int32_t>(d.value)) << d.name; break;
            // Debounce and pulse-form times are read back from their registers, in 8 ns steps.
            case Kind::Double: EXPECT_NEAR(applet.getDouble(d.id, camera), d.value, 0.025) << d.name; break;
            case Kind::Text: EXPECT_EQ(applet.getText(d.id, camera), "") << d.name; break;
            case Kind::Int64:
            case Kind::Lut: break;
            }
        }
        EXPECT_EQ(applet.get(sdk::FG_TRIGGEROUT_SELECT_GPO_1, camera), 61);
        // The simulator programmed by the select mode: 1024 pixels, up to a
        // whole clock of the 12-pixel simulator (the two-bank designs').
        EXPECT_EQ(applet.get(sdk::FG_CAMERASIMULATOR_WIDTH, camera), applet.values().bufferBanks == 2 ? 1032 : 1024);
        // "The camera's own" inverted generators 0 and 1, set through camera 1 last: camera B's.
        EXPECT_EQ(applet.get(sdk::FG_TRIGGEROUT_SELECT_GPO_4, camera), 64);
        EXPECT_EQ(applet.get(sdk::FG_TRIGGEROUT_SELECT_GPO_5, camera), 65);
    }
    // Each camera's timeout went to the inner handle with the camera's DMA index.
    std::vector<std::uint32_t> timeouts;
    for (const JournalEntry& e : readJournal(0)) {
        if (e.operation == SIM_OP_SET && e.id == sdk::FG_TIMEOUT && e.value == "1000000") timeouts.push_back(e.index);
    }
    EXPECT_EQ(timeouts, (std::vector<std::uint32_t>{0, 1}));
}

// ---- the design's texts at start-up -------------------------------------------------------------

std::string triggerRegister(std::uint32_t camera, const std::string& rest) {
    return "Device1_Process2_Trigger_TriggerCam" + std::to_string(camera) + "_" + rest;
}

TEST_F(DualAreaDispatch, WithoutTheDefaultsStartupOnlyBringsTheTriggerGeneratorsToRest) {
    ASSERT_TRUE(applet.start(1));
    applet.markBeginning();
    std::vector<std::string> expected;
    for (std::uint32_t camera : {0u, 1u}) {
        const std::string at = "[" + std::to_string(camera) + "]";
        expected.push_back(triggerRegister(camera, "PulseFormGenerators_Clear_Mode") + at + "=1");
        expected.push_back(triggerRegister(camera, "Generators_ClearQueuePulse_Mode") + at + "=1");
        expected.push_back(triggerRegister(camera, "PulseFormGenerators_Clear_Mode") + at + "=0");
    }
    EXPECT_EQ(applet.writes(), expected);
    // The design reading's start state: the programmed simulator, the board
    // outputs' start codes as the design gives them, the simulator's rate.
    const std::int32_t start[] = {60, 61, 5, 5, 6, 7, 5, 5, 60, 64};
    for (std::uint32_t camera : {0u, 1u}) {
        EXPECT_EQ(applet.get(sdk::FG_CAMERASIMULATOR_WIDTH, camera), 1024);
        EXPECT_EQ(applet.get(sdk::FG_CAMERASIMULATOR_LINE_GAP, camera), 0);
        EXPECT_EQ(applet.get(sdk::FG_CAMERASIMULATOR_FRAME_GAP, camera), 0);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(applet.get(sdk::FG_TRIGGEROUT_SELECT_GPO_0 + k, camera), start[k]) << k;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(applet.get(sdk::FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, camera), start[8 + k]) << k;
        }
        EXPECT_EQ(applet.doubleMax(static_cast<int>(camera), sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY),
                  applet.values().simulatorMaxPixelRateMHz);
    }
}

// A debug type or an output format the design should not have written, or a
// text that cannot be read, ends the start-up with -2031: no object.
TEST(DualAreaDesignTexts, ATextThatIsNotUnderstoodGivesNoObject) {
    const struct {
        const char* what;
        const char* reg;
        const char* text;  // null: the read fails
    } cases[] = {
        {"type in lower case", "Device1_Process0_Debug_Type1", "injectmonitor"},
        {"type with more after it", "Device1_Process1_Debug_Type0", "InjectMonitor "},
        {"unknown output format", "Device1_Process1_OutputFormat_FG_FORMAT_Input0", "FG_COL24 "},
        {"unreadable path", "Device1_Process1_Debug_Path1", nullptr},
        {"unreadable input flag", "Device1_Process0_OutputFormat_FG_FORMAT_InputFlag2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartedApplet applet(familyDesign());
        if (c.text != nullptr) {
            StartedApplet::preset(c.reg, c.text);
        } else {
            simboard_failRegister(c.reg, SIM_OP_GET, -2070);
        }
        int error = 0;
        EXPECT_FALSE(applet.host().start(kBoard, 0, &error));
        EXPECT_EQ(error, kDesignAccess);
        EXPECT_FALSE(applet.host().started());
        // No default reached the board.
        for (const JournalEntry& e : readJournal(0)) {
            EXPECT_FALSE(e.operation == SIM_OP_SET && e.id == sdk::FG_TIMEOUT) << describe(e);
        }
        simboard_clearFaults();
    }
    // The exact words start.
    StartedApplet applet(familyDesign());
    StartedApplet::preset("Device1_Process1_Debug_Type0", "InjectMonitor");
    ASSERT_TRUE(applet.start(0));
}

}  // namespace
