// The configuration tables of a two-camera area design as the generic section
// code sees them: every row resolves; the keys written are the design's
// list in its order, each in the kind its line takes; the keys read back are
// those less the five records of the moment, with their passes (the twelve
// keys only cached are brought into force by the simulator's select mode or
// the LUT type; the trigger mode and state are read in the second pass only).
// Compiled once for the family, linked once per design with its library
// (design_tables.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "design_tables.h"
#include "dispatch/design_configuration.h"
#include "dual_area_configuration_keys.h"
#include "family_design.h"

namespace {

using namespace brix::wrapper;
using dualconfig::KeyRow;
using dualconfig::Kind;
using dualconfig::Load;

const DesignConfiguration& config() { return brix::test::designTables().configuration(); }

// What sets the family's designs apart in a port section: its keys, by the
// kind of their lines, and those the load reads into the cache and hands to
// setters.
struct SectionCounts {
    const char* name;
    std::size_t keys;
    int ints;
    int doubles;
    int cached;
    int applied;
};

// The Bayer design: 73 integers, 19 doubles (and 2 texts, as each design);
// the RGB design one more integer (the LUT enable), the gray design without
// the 3 gains.
constexpr SectionCounts kSections[] = {
    {.name = "Kavra06", .keys = 94, .ints = 73, .doubles = 19, .cached = 87, .applied = 77},
    {.name = "Kavra07", .keys = 95, .ints = 74, .doubles = 19, .cached = 88, .applied = 78},
    {.name = "Kavra08", .keys = 92, .ints = 74, .doubles = 16, .cached = 85, .applied = 75},
};

const SectionCounts& counts() { return brix::test::expectationsFor(kSections, brix::test::familyDesign()); }

std::int32_t idOf(const std::vector<SectionKey>& keys, const std::string& name) {
    for (const SectionKey& key : keys) {
        if (name == key.name) return key.id;
    }
    return 0;
}

ValueKind valueKindOf(Kind kind) {
    switch (kind) {
    case Kind::Int: return ValueKind::Int32;
    case Kind::Double: return ValueKind::Double;
    case Kind::Text: return ValueKind::Text;
    }
    return ValueKind::None;
}

TEST(DualAreaConfigurationTables, EveryRowResolves) {
    for (const std::string& problem : config().problems()) ADD_FAILURE() << problem;
}

TEST(DualAreaConfigurationTables, SaveWritesTheDesignsKeysInOrderEachInItsKind) {
    const std::vector<KeyRow> expected = dualconfig::sectionKeys(brix::test::familyDesign());
    const std::vector<SectionKey>& saved = config().saveKeys();
    std::vector<std::string> names;
    for (const SectionKey& key : saved) names.push_back(key.name);
    std::vector<std::string> expectedNames;
    for (const KeyRow& row : expected) expectedNames.push_back(row.key);
    ASSERT_EQ(names, expectedNames);
    EXPECT_EQ(saved.size(), counts().keys);

    const ParameterRouteTable& routes = brix::test::designTables().parameterRoutes();
    int ints = 0, doubles = 0, texts = 0;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const ParameterRoute* route = routes.find(saved[i].id);
        ASSERT_NE(route, nullptr) << saved[i].name;
        EXPECT_EQ(route->route, Route::Camera) << saved[i].name;
        EXPECT_EQ(route->handler.kind, valueKindOf(expected[i].kind)) << saved[i].name;
        ints += expected[i].kind == Kind::Int;
        doubles += expected[i].kind == Kind::Double;
        texts += expected[i].kind == Kind::Text;
    }
    EXPECT_EQ(ints, counts().ints);
    EXPECT_EQ(doubles, counts().doubles);
    EXPECT_EQ(texts, 2);
}

TEST(DualAreaConfigurationTables, LoadReadsTheWrittenKeysInTheirOrderWithTheirPasses) {
    const std::vector<KeyRow> expected = dualconfig::sectionKeys(brix::test::familyDesign());
    const std::vector<SectionKey>& saved = config().saveKeys();
    const std::vector<LoadKey>& loaded = config().loadKeys();
    std::vector<KeyRow> read;
    for (const KeyRow& row : expected) {
        if (row.load != Load::NotRead) read.push_back(row);
    }
    ASSERT_EQ(loaded.size(), read.size());
    EXPECT_EQ(loaded.size(), expected.size() - 5);
    int cached = 0, applied = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const LoadKey& key = loaded[i];
        const KeyRow& row = read[i];
        ASSERT_EQ(key.name, row.key) << "row " << i + 1;
        EXPECT_EQ(key.id, idOf(saved, row.key)) << row.key;
        EXPECT_EQ(key.cached, row.load == Load::Both || row.load == Load::CacheOnly) << row.key;
        EXPECT_EQ(key.applied, row.load == Load::Both || row.load == Load::SetterOnly) << row.key;
        EXPECT_EQ(key.appliedThrough, row.through.empty() ? 0 : idOf(saved, row.through)) << row.key;
        cached += key.cached;
        applied += key.applied;
    }
    EXPECT_EQ(cached, counts().cached);
    EXPECT_EQ(applied, counts().applied);
}

}  // namespace
