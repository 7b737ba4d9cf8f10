// What the debug tests share: Kavra01 on simulated board 0, design texts
// preset before Std_entry, SDK parameters set and read through its exports,
// the register accesses since a mark, and the parameter-information nodes of
// a port.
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
#include "varnlib5.h"

namespace debugtest {

constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);

// SDK identifiers.
constexpr int kDebugFile = 900000;
constexpr int kDebugSource = 900001;
constexpr int kDebugInEnable = 900002;
constexpr int kDebugInsert = 900003;
constexpr int kDebugOutEnable = 900004;
constexpr int kDebugSourceName = 900006;
constexpr int kDebugOutXPos = 900007;
constexpr int kDebugOutYPos = 900008;
constexpr int kDebugOutPixel = 900009;
constexpr int kDebugWritePixel = 900010;
constexpr int kDebugWriteFlag = 900011;
constexpr int kDebugReady = 900012;
constexpr int kDebugSaveConfig = 900013;
constexpr int kPixelFrequency = 30106;

// "Device1_Process<n>_" + rest.
inline std::string processRegister(int n, const std::string& rest) {
    return "Device1_Process" + std::to_string(n) + "_" + rest;
}

class Kavra01 {
public:
    Kavra01() = default;

    // Presets a design text; call before start().
    void preset(const std::string& name, const std::string& text) {
        EXPECT_EQ(simboard_presetText(kBoard, name.c_str(), text.c_str()), 0) << name;
    }
    void presetInt(const std::string& name, std::uint64_t value) {
        EXPECT_EQ(simboard_presetInt(kBoard, name.c_str(), value), 0) << name;
    }
    // Std_entry on board 0 (flags 1: without the start-up defaults); the mark
    // is set after it.
    bool start(int flags = 1) {
        int error = -1;
        const bool started = applet_.host().start(kBoard, flags, &error);
        EXPECT_TRUE(started) << "Std_entry: " << error;
        mark();
        return started;
    }

    brix::test::AppletHost& host() { return applet_.host(); }
    Fg_Struct* record() { return applet_.host().record(); }

    int set(int camera, int id, std::int32_t value) {
        return host().Fg_setParameterWithType(record(), id, &value, camera, FG_PARAM_TYPE_INT32_T);
    }
    int set64(int camera, int id, std::uint64_t value) {
        return host().Fg_setParameterWithType(record(), id, &value, camera, FG_PARAM_TYPE_UINT64_T);
    }
    int setText(int camera, int id, const std::string& text) {
        return host().Fg_setParameterWithType(record(), id, text.c_str(), camera, FG_PARAM_TYPE_CHAR_PTR);
    }
    // A 32-bit answer; rc receives the result.
    std::int32_t get(int camera, int id, int* rc = nullptr) {
        std::int32_t value = -777;
        const int result = host().Fg_getParameterWithType(record(), id, &value, camera, FG_PARAM_TYPE_INT32_T);
        if (rc != nullptr) *rc = result;
        else EXPECT_EQ(result, 0) << "get " << id << " camera " << camera;
        return value;
    }
    std::uint64_t get64(int camera, int id) {
        std::uint64_t value = 0;
        EXPECT_EQ(host().Fg_getParameterWithType(record(), id, &value, camera, FG_PARAM_TYPE_UINT64_T), 0) << id;
        return value;
    }
    // A text answer into a buffer of 1024 characters; rc receives the result.
    std::string getText(int camera, int id, int* rc = nullptr) {
        std::vector<char> buffer(1024, '\0');
        const int result = host().Fg_getParameterWithType(record(), id, buffer.data(), camera, FG_PARAM_TYPE_CHAR_PTR);
        if (rc != nullptr) *rc = result;
        else EXPECT_EQ(result, 0) << "get " << id << " camera " << camera;
        return result == 0 ? std::string(buffer.data()) : std::string("<failed>");
    }

    // Journal position from which the accesses below count.
    void mark() { from_ = simboard_journalCount(); }
    // Count from the first entry: everything since the board was reset, Std_entry included.
    void markBeginning() { from_ = 0; }
    // Design register writes since the mark: "Name[index]=value", with
    // ":t<type>" before the "=" when the value type is not 2.
    std::vector<std::string> writes() const {
        std::vector<std::string> out;
        for (const brix::test::JournalEntry& e : brix::test::registerWrites(from_)) {
            if (e.name.compare(0, 8, "Device1_") != 0) continue;
            std::string text = e.name + "[" + std::to_string(e.index) + "]";
            if (e.valueType != FG_PARAM_TYPE_UINT32_T) text += ":t" + std::to_string(e.valueType);
            text += "=" + e.value;
            if (e.result != 0) text += "!" + std::to_string(e.result);
            out.push_back(text);
        }
        return out;
    }
    // Design register reads through the inner handle since the mark: "Name[index]".
    std::vector<std::string> reads() const {
        std::vector<std::string> out;
        for (const brix::test::JournalEntry& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_GET, from_))
            out.push_back(e.name + "[" + std::to_string(e.index) + "]");
        return out;
    }
    // Names looked up through the inner handle since the mark.
    std::vector<std::string> lookups() const {
        std::vector<std::string> out;
        for (const brix::test::JournalEntry& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_CALL, from_)) {
            if (e.name == "Fg_getParameterIdByName") out.push_back(e.value);
        }
        return out;
    }
    // Every journal entry since the mark.
    std::size_t accesses() const { return brix::test::readJournal(from_).size(); }

    // The node of an SDK identifier in the port's tree (the applet's own record).
    ParameterInfoNode* node(int port, int id) {
        std::set<const ParameterInfoNode*> seen;
        for (ParameterInfoNode* root = host().Fg_getParameterInfo(record(), port);
             root != nullptr && seen.insert(root).second; root = root->nextRoot) {
            if (ParameterInfoNode* found = find(root, id, seen)) return found;
        }
        return nullptr;
    }

private:
    static ParameterInfoNode* find(ParameterInfoNode* n, int id, std::set<const ParameterInfoNode*>& seen) {
        if (n->kind != PINODE_CATEGORY) return n->id == id ? n : nullptr;
        for (int i = 0; n->u.category.children != nullptr && i < n->u.category.childCount; ++i) {
            ParameterInfoNode* child = n->u.category.children[i];
            if (child == nullptr || !seen.insert(child).second) continue;
            if (ParameterInfoNode* found = find(child, id, seen)) return found;
        }
        return nullptr;
    }

    brix::test::InstalledKavra01 applet_;  // resets the simulated board
    std::uint32_t from_ = 0;
};

// The start-up stop of camera n's trigger generators, as register writes.
inline std::vector<std::string> triggerStop(int n) {
    const std::string cam = "Device1_Process4_Trigger_TriggerCam" + std::to_string(n) + "_";
    const std::string index = "[" + std::to_string(n) + "]";
    return {cam + "PulseFormGenerators_Clear_Mode" + index + "=1",
            cam + "Generators_ClearQueuePulse_Mode" + index + "=1",
            cam + "PulseFormGenerators_Clear_Mode" + index + "=0"};
}

// The trigger stops of cameras 0 .. count-1.
inline std::vector<std::string> triggerStops(int count) {
    std::vector<std::string> all;
    for (int n = 0; n < count; ++n) {
        const std::vector<std::string> one = triggerStop(n);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

}  // namespace debugtest
