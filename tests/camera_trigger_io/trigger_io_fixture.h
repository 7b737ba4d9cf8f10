// A started Kavra01 (start-up defaults skipped unless asked) on simulated
// board 0, driven through its exports: typed set and get, the register writes
// and reads of the journal, presets, and the parameter-information nodes of a
// port.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "applet_fixture.h"
#include "journal.h"
#include "parameter_info_node.h"
#include "simboard.h"

namespace triggerio {

using brix::test::AppletHost;
using brix::test::InstalledKavra01;
using brix::test::JournalEntry;

constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);
constexpr int kTypeInt = 2, kTypeUInt64 = 4, kTypeDouble = 5, kTypeText = 6, kTypeTextPointer = 22,
              kTypeField = 4096;
constexpr int kInvalidValue = -6000;

// "Device1_Process4_Trigger_TriggerCam<n>_" + rest.
inline std::string triggerCam(std::uint32_t camera, const std::string& rest) {
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(camera) + "_" + rest;
}
// "Device1_Process<n>_" + rest.
inline std::string process(std::uint32_t camera, const std::string& rest) {
    return "Device1_Process" + std::to_string(camera) + "_" + rest;
}

// One register access as the tests compare it: "name[index]=value".
inline std::string access(const std::string& name, std::uint32_t index, const std::string& value) {
    return name + "[" + std::to_string(index) + "]=" + value;
}

class StartedKavra01 : public ::testing::Test {
protected:
    // flags 1: start-up defaults skipped (the start values of the cache stay unwritten).
    void start(int flags = 1) {
        ASSERT_TRUE(applet.host().start(kBoard, flags, nullptr));
        fg = applet.host().record();
        simboard_journalClear();
    }
    void SetUp() override { start(); }

    AppletHost& host() { return applet.host(); }

    int set(std::int32_t id, const void* value, std::uint32_t camera, int type) {
        return host().Fg_setParameterWithType(fg, id, value, camera, type);
    }
    int setInt(std::int32_t id, std::int32_t value, std::uint32_t camera) {
        return set(id, &value, camera, kTypeInt);
    }
    int setDouble(std::int32_t id, double value, std::uint32_t camera) {
        return set(id, &value, camera, kTypeDouble);
    }
    int get(std::int32_t id, void* out, std::uint32_t camera, int type) {
        return host().Fg_getParameterWithType(fg, id, out, camera, type);
    }
    // The getter's answer; a failing get fails the test and answers -1.
    std::int32_t getInt(std::int32_t id, std::uint32_t camera) {
        std::int32_t out = -1;
        const int result = get(id, &out, camera, kTypeInt);
        EXPECT_EQ(result, 0) << "get " << id << " camera " << camera;
        return result == 0 ? out : -1;
    }
    double getDouble(std::int32_t id, std::uint32_t camera) {
        double out = -1.0;
        const int result = get(id, &out, camera, kTypeDouble);
        EXPECT_EQ(result, 0) << "get " << id << " camera " << camera;
        return out;
    }

    // Register writes (inner handle) since the last clear, "name[index]=value";
    // every one with value type 2 and result 0 unless the test made it fail.
    std::vector<std::string> writes() const {
        std::vector<std::string> out;
        for (const JournalEntry& e : brix::test::registerWrites()) out.push_back(access(e.name, e.index, e.value));
        return out;
    }
    std::vector<JournalEntry> reads() const {
        return brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_GET);
    }
    std::vector<std::string> readNames() const {
        std::vector<std::string> out;
        for (const JournalEntry& e : reads()) out.push_back(access(e.name, e.index, e.value));
        return out;
    }
    static void clearJournal() { simboard_journalClear(); }

    static void presetInt(const std::string& name, std::uint64_t value) {
        ASSERT_EQ(simboard_presetInt(kBoard, name.c_str(), value), 0) << name;
    }
    static void presetDouble(const std::string& name, double value) {
        ASSERT_EQ(simboard_presetDouble(kBoard, name.c_str(), value), 0) << name;
    }
    static std::uint64_t peekInt(const std::string& name) {
        std::uint64_t value = 0;
        EXPECT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0) << name;
        return value;
    }

    // The node of an SDK identifier in a port's tree; null when none.
    const ParameterInfoNode* node(std::uint32_t port, std::int32_t id) {
        std::vector<const ParameterInfoNode*> pending;
        std::set<const ParameterInfoNode*> seen;
        for (const ParameterInfoNode* root = host().Fg_getParameterInfo(fg, static_cast<int>(port));
             root != nullptr && seen.insert(root).second; root = root->nextRoot) {
            pending.push_back(root);
        }
        while (!pending.empty()) {
            const ParameterInfoNode* n = pending.back();
            pending.pop_back();
            if (n->kind != PINODE_CATEGORY) {
                if (n->id == id) return n;
                continue;
            }
            for (int i = 0; i < n->u.category.childCount; ++i) {
                const ParameterInfoNode* child = n->u.category.children[i];
                if (child != nullptr && seen.insert(child).second) pending.push_back(child);
            }
        }
        return nullptr;
    }

    // Sets the camera's area trigger mode and trigger state through the set
    // path. False, with a failure recorded, when either is refused.
    bool enterTriggerMode(std::uint32_t camera, std::int32_t mode, std::int32_t state) {
        for (const auto& step : {std::make_pair(300200, mode), std::make_pair(300201, state)}) {
            const int result = setInt(step.first, step.second, camera);
            EXPECT_EQ(result, 0) << "trigger parameter " << step.first << " = " << step.second;
            if (result != 0) return false;
        }
        clearJournal();
        return true;
    }

    InstalledKavra01 applet;
    Fg_Struct* fg = nullptr;
};

// Trigger modes and states of the SDK.
constexpr std::int32_t ATM_GENERATOR = 1, ATM_EXTERNAL = 2, ATM_SOFTWARE = 4;
constexpr std::int32_t TS_ACTIVE = 0, TS_ASYNC_STOP = 1, TS_SYNC_STOP = 2;

#define TRIGGERIO_REQUIRE_MODE(camera, mode, state)                                                   \
    do {                                                                                              \
        if (!enterTriggerMode((camera), (mode), (state))) return;                                     \
    } while (0)

}  // namespace triggerio
