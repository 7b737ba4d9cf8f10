// The Kavra01 configuration tables as the generic section code and the
// start-up defaults see them: every row resolves, the 95 keys written and the
// 90 keys read with their passes, and the 79 start-up defaults in setter order
// with their values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "designs/area/kavra01/design_traits.h"
#include "dispatch/design_configuration.h"
#include "tests/families/quad_area/quad_area_startup_defaults.h"

namespace {

using namespace brix::wrapper;
using quadareatest::Kind;

// Gives the tests the one configuration object whose three tables they walk: keys to save, keys to
// load and start-up defaults. The name sets below sort the load keys into groups, and the load
// test derives each row's flags from the group its name is in, so a key that changes its pass must
// move between sets. The last two tests look at ParameterValue, the type in which the defaults
// hold their values.
const DesignConfiguration& config() { return kavra01::configuration(); }

const std::set<std::string> kWrittenNotRead = {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE",
                                               "FG_CAMERASIMULATOR_ACTIVE", "FG_CAMERASIMULATOR_PASSIVE"};
// Applied but not cached, which leaves 90 - 2 = 88 cached keys.
const std::set<std::string> kSecondPassOnly = {"FG_AREATRIGGERMODE", "FG_TRIGGERSTATE"};
// Cached but not applied themselves: the load row gives the id of the key through which they take
// effect. With the five LUT keys below, that leaves 90 - 12 = 78 applied keys.
const std::set<std::string> kThroughSelectMode = {
    "FG_CAMERASIMULATOR_WIDTH",           "FG_CAMERASIMULATOR_LINE_GAP",  "FG_CAMERASIMULATOR_HEIGHT",
    "FG_CAMERASIMULATOR_FRAME_GAP",       "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
    "FG_CAMERASIMULATOR_LINERATE",        "FG_CAMERASIMULATOR_FRAMERATE"};
const std::set<std::string> kThroughLutType = {"FG_LUT_CUSTOM_FILE", "FG_PROCESSING_OFFSET", "FG_PROCESSING_GAIN",
                                               "FG_PROCESSING_GAMMA", "FG_PROCESSING_INVERT"};

TEST(Kavra01Configuration, EveryRowResolves) {
    // Each problem becomes a failure of its own, so one run names every row that does not resolve.
    for (const std::string& problem : config().problems()) ADD_FAILURE() << problem;
    EXPECT_TRUE(DesignConfiguration::none().saveKeys().empty());
    EXPECT_TRUE(DesignConfiguration::none().loadKeys().empty());
    EXPECT_TRUE(DesignConfiguration::none().defaults().empty());
}

TEST(Kavra01Configuration, LoadReadsTheWrittenKeysInTheirOrderWithTheirPasses) {
    const std::vector<SectionKey>& saved = config().saveKeys();
    const std::vector<LoadKey>& loaded = config().loadKeys();
    ASSERT_EQ(saved.size(), 95u);
    ASSERT_EQ(loaded.size(), 90u);

    // The keys read are the keys written less five, in the same order.
    std::vector<std::string> readBack;
    for (const SectionKey& key : saved) {
        // Dropping five of the 95 saved keys leaves the 90 expected load keys, still in saved
        // order.
        if (kWrittenNotRead.count(key.name) == 0) readBack.push_back(key.name);
    }
    // Has to stop the test, since the loop indexes both lists with the same i.
    ASSERT_EQ(readBack.size(), loaded.size());
    int cached = 0, applied = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const LoadKey& key = loaded[i];
        EXPECT_EQ(readBack[i], key.name) << "row " << i + 1;
        cached += key.cached;
        applied += key.applied;
        const std::string name = key.name;
        EXPECT_EQ(key.cached, kSecondPassOnly.count(name) == 0) << name;
        const bool cacheOnly = kThroughSelectMode.count(name) + kThroughLutType.count(name) != 0;
        EXPECT_EQ(key.applied, !cacheOnly) << name;
        const char* through = kThroughSelectMode.count(name) ? "FG_CAMERASIMULATOR_SELECT_MODE"
                              : kThroughLutType.count(name)  ? "FG_LUT_TYPE"
                                                             : nullptr;
        if (through == nullptr) {
            // 0 means the key has no other key to go through.
            EXPECT_EQ(key.appliedThrough, 0) << name;
        } else {
            // appliedThrough holds an id, so the expected one is looked up by name in the load
            // keys. found catches a setter key that the load itself never reads.
            bool found = false;
            for (const LoadKey& other : loaded) {
                if (std::strcmp(other.name, through) == 0) {
                    found = true;
                    EXPECT_EQ(key.appliedThrough, other.id) << name;
                }
            }
            EXPECT_TRUE(found) << through;
        }
    }
    EXPECT_EQ(cached, 88);
    EXPECT_EQ(applied, 78);
}

TEST(Kavra01Configuration, StartupDefaultsAreTheSeventyNineRowsInSetterOrder) {
    const std::vector<StartupDefault>& defaults = config().defaults();
    // Must match before the loop, which indexes the expected rows by the position of the actual
    // ones; a match at each position also fixes the setter order.
    ASSERT_EQ(defaults.size(), std::size(quadareatest::kStartupDefaults));
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        const quadareatest::StartupDefaultRow& expected = quadareatest::kStartupDefaults[i];
        const StartupDefault& row = defaults[i];
        EXPECT_STREQ(row.name, expected.parameter) << "row " << i + 1;
        switch (expected.kind) {
        case Kind::Int:
            EXPECT_EQ(row.value.kind, ValueKind::Int32) << row.name;
            EXPECT_EQ(row.value.int32, static_cast<std::int32_t>(expected.value)) << row.name;
            break;
        case Kind::Double:
            EXPECT_EQ(row.value.kind, ValueKind::Double) << row.name;
            EXPECT_EQ(row.value.real, expected.value) << row.name;
            break;
        case Kind::Text:
            EXPECT_EQ(row.value.kind, ValueKind::Text) << row.name;
            EXPECT_EQ(row.value.text, "") << row.name;
            break;
        }
    }
}

TEST(ParameterValue, SetterArgumentsAreTheCallersMemoryForms) {
    ParameterValue integer = ParameterValue::ofKind(ValueKind::Int32);
    integer.int32 = -7;
    EXPECT_EQ(*static_cast<const std::int32_t*>(integer.setterArgument()), -7);

    ParameterValue real = ParameterValue::ofKind(ValueKind::Double);
    real.real = 2.5;
    EXPECT_EQ(*static_cast<const double*>(real.setterArgument()), 2.5);

    ParameterValue wide = ParameterValue::ofKind(ValueKind::Int64);
    wide.int64 = 0x0123456789abcdefULL;
    // Unequal halves make a swapped word order visible.
    const auto* words = static_cast<const std::uint32_t*>(wide.setterArgument());
    EXPECT_EQ(words[0], 0x89abcdefu);  // low word first
    EXPECT_EQ(words[1], 0x01234567u);

    ParameterValue text = ParameterValue::ofKind(ValueKind::Text);
    text.text = "a.lut";
    // The argument is the characters themselves, not the std::string object.
    EXPECT_STREQ(static_cast<const char*>(text.setterArgument()), "a.lut");

    // The one kind here without a setter argument; a caller has to expect null.
    EXPECT_EQ(ParameterValue::ofKind(ValueKind::Record).setterArgument(), nullptr);
}

TEST(ParameterValue, SameAsComparesKindAndValue) {
    ParameterValue a = ParameterValue::ofKind(ValueKind::Double), b = a;
    a.real = b.real = std::numeric_limits<double>::quiet_NaN();
    // NaN never equals itself under ==, so sameAs needs a rule of its own for two NaNs.
    EXPECT_TRUE(a.sameAs(b));  // a refused NaN is told from an accepted value
    b.real = 0.0;
    EXPECT_FALSE(a.sameAs(b));
    ParameterValue i = ParameterValue::ofKind(ValueKind::Int32);
    EXPECT_FALSE(i.sameAs(b));  // 0 and 0.0 are of different kinds
    ParameterValue t = ParameterValue::ofKind(ValueKind::Text), u = t;
    t.text = "x";
    // Text is compared by content: the empty u differs from x until it gets the same characters.
    EXPECT_FALSE(t.sameAs(u));
    u.text = "x";
    EXPECT_TRUE(t.sameAs(u));
}

}  // namespace
