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
    const std::string design = brix::test::familyDesign();
    EXPECT_EQ(saved.size(), design == "Kavra06" ? 94u : design == "Kavra07" ? 95u : 92u);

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
    // The Bayer design: 73 integers, 19 doubles, 2 texts; the RGB design one
    // more integer (the LUT enable), the gray design without the 3 gains.
    if (design == "Kavra06") {
        EXPECT_EQ(ints, 73);
        EXPECT_EQ(doubles, 19);
    } else {
        EXPECT_EQ(ints, 74);
        EXPECT_EQ(doubles, design == "Kavra07" ? 19 : 16);
    }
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
    // Per section: the Bayer design reads 87 keys into the cache and hands 77
    // to setters, the RGB design 88 and 78, the gray design 85 and 75.
    const std::string design = brix::test::familyDesign();
    EXPECT_EQ(cached, design == "Kavra06" ? 87 : design == "Kavra07" ? 88 : 85);
    EXPECT_EQ(applied, design == "Kavra06" ? 77 : design == "Kavra07" ? 78 : 75);
}

}  // namespace
