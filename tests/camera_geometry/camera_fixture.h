// A started Kavra01 (start-up defaults skipped unless a test asks) on the simulated board, with
// the calls the geometry, format and Bayer tests make through the exports:
// typed sets and gets per camera, the register writes since the last mark,
// register values and the parameter-information nodes of a port.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "applet_fixture.h"
#include "journal.h"
#include "parameter_info_node.h"
#include "simboard.h"

namespace brix { namespace test {

constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);
constexpr int kTypeInt = 2, kTypeDouble = 5;

// SDK identifiers used by the tests.
constexpr std::int32_t FG_WIDTH = 100, FG_HEIGHT = 200, FG_XOFFSET = 300, FG_YOFFSET = 400,
                       FG_SENSORWIDTH = 200220, FG_SENSORHEIGHT = 200221, FG_VANTAGEPOINT = 300112,
                       FG_PIXELFORMAT = 200368, FG_FORMAT = 700, FG_BITALIGNMENT = 4010, FG_PIXELDEPTH = 4000,
                       FG_CUSTOM_BIT_SHIFT_RIGHT = 200396, FG_SCALINGFACTOR_RED = 13000,
                       FG_SCALINGFACTOR_BLUE = 13010, FG_SCALINGFACTOR_GREEN = 13030;

class CameraFeature : public ::testing::Test {
protected:
    // Std_entry flags: 1 skips the start-up defaults.
    virtual int startFlags() const { return 1; }

    void SetUp() override {
        ASSERT_TRUE(applet.host().start(kBoard, startFlags(), nullptr));
        fg = applet.host().record();
        simboard_journalClear();
    }

    AppletHost& host() { return applet.host(); }

    int set(std::int32_t id, std::int32_t value, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, &value, camera, kTypeInt);
    }
    int setDouble(std::int32_t id, double value, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, &value, camera, kTypeDouble);
    }
    std::int32_t get(std::int32_t id, std::uint32_t camera = 0) {
        std::int32_t value = -1;
        EXPECT_EQ(host().Fg_getParameterWithType(fg, id, &value, camera, kTypeInt), 0) << id;
        return value;
    }
    double getDouble(std::int32_t id, std::uint32_t camera = 0) {
        double value = -1.0;
        EXPECT_EQ(host().Fg_getParameterWithType(fg, id, &value, camera, kTypeDouble), 0) << id;
        return value;
    }
    // A sequence of sets that must all succeed.
    void setAll(const std::vector<std::pair<std::int32_t, std::int32_t>>& steps, std::uint32_t camera = 0) {
        for (const auto& step : steps) ASSERT_EQ(set(step.first, step.second, camera), 0) << step.first << "=" << step.second;
    }

    // Register writes from the last mark() on, as "Name[index]:type=value".
    void mark() { mark_ = simboard_journalCount(); }
    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        for (const JournalEntry& e : registerWrites(mark_)) {
            result.push_back(e.name + "[" + std::to_string(e.index) + "]:" + std::to_string(e.valueType) + "=" + e.value);
        }
        return result;
    }
    static std::uint64_t peek(const std::string& name) {
        std::uint64_t value = 0;
        EXPECT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0) << name;
        return value;
    }
    static double peekDouble(const std::string& name) {
        double value = 0;
        EXPECT_EQ(simboard_peekDouble(kBoard, name.c_str(), &value), 0) << name;
        return value;
    }

    // The node of an SDK identifier in the tree of a port; null when none.
    const ParameterInfoNode* node(std::int32_t id, int port = 0) {
        std::set<const ParameterInfoNode*> seen;
        for (const ParameterInfoNode* root = host().Fg_getParameterInfo(fg, port); root != nullptr && !seen.count(root);
             root = root->nextRoot) {
            if (const ParameterInfoNode* found = find(root, id, seen)) return found;
        }
        return nullptr;
    }
    std::int32_t maxOf(std::int32_t id, int port = 0) {
        const ParameterInfoNode* n = node(id, port);
        EXPECT_NE(n, nullptr) << id;
        return n != nullptr ? n->u.integer.max : -1;
    }

    InstalledKavra01 applet;
    Fg_Struct* fg = nullptr;

private:
    static const ParameterInfoNode* find(const ParameterInfoNode* n, std::int32_t id,
                                         std::set<const ParameterInfoNode*>& seen) {
        if (n == nullptr || !seen.insert(n).second) return nullptr;
        if (n->kind != PINODE_CATEGORY) return n->id == id ? n : nullptr;
        for (int i = 0; i < n->u.category.childCount; ++i) {
            if (const ParameterInfoNode* found = find(n->u.category.children[i], id, seen)) return found;
        }
        return nullptr;
    }

    std::uint32_t mark_ = 0;
};

// "Device1_Process<camera>_" + suffix.
inline std::string reg(std::uint32_t camera, const std::string& suffix) {
    return "Device1_Process" + std::to_string(camera) + "_" + suffix;
}

}}  // namespace brix::test
