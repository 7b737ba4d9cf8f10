// The configuration tables of a four-camera line design as the generic
// section code sees them: every row resolves; the keys read back are the
// keys written less the fifteen records of the moment, in the same order;
// every key read is cached first; the twelve keys only cached are brought
// into force by the simulator's select mode or the LUT type. Compiled once
// for the family, linked once per design with its library (design_tables.h);
// an RGB design (its tables of three colours) has the white-balance gains.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "design_tables.h"
#include "dispatch/design_configuration.h"
#include "family_design.h"
#include "line_configuration_keys.h"
#include "started_applet.h"

namespace {

using namespace brix::wrapper;

const DesignConfiguration& config() { return brix::test::designTables().configuration(); }

const std::set<std::string> kThroughSelectMode = {
    "FG_CAMERASIMULATOR_WIDTH",           "FG_CAMERASIMULATOR_LINE_GAP", "FG_CAMERASIMULATOR_HEIGHT",
    "FG_CAMERASIMULATOR_FRAME_GAP",       "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
    "FG_CAMERASIMULATOR_LINERATE",        "FG_CAMERASIMULATOR_FRAMERATE"};
const std::set<std::string> kThroughLutType = {"FG_LUT_CUSTOM_FILE", "FG_PROCESSING_OFFSET", "FG_PROCESSING_GAIN",
                                               "FG_PROCESSING_GAMMA", "FG_PROCESSING_INVERT"};

std::int32_t idOf(const std::vector<LoadKey>& keys, const char* name) {
    for (const LoadKey& key : keys) {
        if (std::strcmp(key.name, name) == 0) return key.id;
    }
    return 0;
}

TEST(QuadLineConfigurationTables, EveryRowResolves) {
    for (const std::string& problem : config().problems()) ADD_FAILURE() << problem;
}

TEST(QuadLineConfigurationTables, LoadReadsTheWrittenKeysInTheirOrderWithTheirPasses) {
    const bool rgb = std::strcmp(brix::test::designValues(brix::test::familyDesign()).lutTables, "colour") == 0;
    const std::vector<SectionKey>& saved = config().saveKeys();
    const std::vector<LoadKey>& loaded = config().loadKeys();
    ASSERT_EQ(saved.size(), rgb ? 114u : 111u);
    ASSERT_EQ(loaded.size(), rgb ? 99u : 96u);
    std::set<std::string> distinct;
    for (const SectionKey& key : saved) distinct.insert(key.name);
    EXPECT_EQ(distinct.size(), saved.size());
    EXPECT_EQ(distinct.count("FG_SCALINGFACTOR_GREEN"), rgb ? 1u : 0u);

    std::vector<std::string> readBack;
    for (const SectionKey& key : saved) {
        if (kWrittenNotRead.count(key.name) == 0) readBack.push_back(key.name);
    }
    ASSERT_EQ(readBack.size(), loaded.size());
    const std::int32_t selectMode = idOf(loaded, "FG_CAMERASIMULATOR_SELECT_MODE");
    const std::int32_t lutType = idOf(loaded, "FG_LUT_TYPE");
    ASSERT_NE(selectMode, 0);
    ASSERT_NE(lutType, 0);
    int applied = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const LoadKey& key = loaded[i];
        const std::string name = key.name;
        EXPECT_EQ(readBack[i], name) << "row " << i + 1;
        EXPECT_TRUE(key.cached) << name;
        const std::int32_t through = kThroughSelectMode.count(name) ? selectMode
                                     : kThroughLutType.count(name) ? lutType
                                                                   : 0;
        EXPECT_EQ(key.applied, through == 0) << name;
        EXPECT_EQ(key.appliedThrough, through) << name;
        applied += key.applied;
    }
    EXPECT_EQ(applied, rgb ? 87 : 84);
}

}  // namespace
