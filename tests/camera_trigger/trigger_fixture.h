// What the trigger tests share: Kavra01 started on simulated board 0 without
// the start-up defaults, SDK parameters set and read through its exports, the
// register writes since a mark, and the parameter-information nodes of a port.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "applet_fixture.h"
#include "journal.h"
#include "parameter_info_node.h"
#include "simboard.h"
#include "varnlib5.h"

namespace triggertest {

constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);

// SDK identifiers.
constexpr int kFramesPerSecond = 90;
constexpr int kExceeded = 300202;
constexpr int kExceededClear = 300203;
constexpr int kMultiplyPulses = 300213;
constexpr int kAreaTriggerMode = 300200;
constexpr int kTriggerState = 300201;
constexpr int kSendSoftwareTrigger = 8800;
inline int downscaleId(int k) { return 300216 + 4 * k; }
inline int phaseId(int k) { return 300217 + 4 * k; }
inline int delayId(int k) { return 300218 + 4 * k; }
inline int widthId(int k) { return 300219 + 4 * k; }

// Register names of camera n.
inline std::string triggerCam(int n, const std::string& suffix) {
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(n) + "_" + suffix;
}
inline std::string pulseForm(int n, int k, const std::string& suffix) {
    return triggerCam(n, "PulseFormGenerators_PulseFormGenerator" + std::to_string(k) + "_" + suffix);
}

// One value handed to a setter: a double (value type 5) or a 32-bit integer (type 2).
struct Value {
    int camera;
    int id;
    double value;
    bool isDouble;
};
inline Value real(int camera, int id, double value) { return {camera, id, value, true}; }
inline Value integer(int camera, int id, std::int64_t value) { return {camera, id, static_cast<double>(value), false}; }

class Kavra01 {
public:
    Kavra01() {
        int error = -1;
        started_ = applet_.host().start(kBoard, 1, &error);
        EXPECT_TRUE(started_) << "Std_entry: " << error;
        mark();
    }
    bool started() const { return started_; }
    brix::test::AppletHost& host() { return applet_.host(); }
    Fg_Struct* record() { return applet_.host().record(); }

    int set(const Value& v) {
        if (v.isDouble) {
            double d = v.value;
            return host().Fg_setParameterWithType(record(), v.id, &d, v.camera, FG_PARAM_TYPE_DOUBLE);
        }
        std::uint32_t u = static_cast<std::uint32_t>(static_cast<std::int64_t>(v.value));
        return host().Fg_setParameterWithType(record(), v.id, &u, v.camera, FG_PARAM_TYPE_UINT32_T);
    }
    // The value of a double parameter; NaN when the get fails.
    double getDouble(int camera, int id) {
        double d = 0.0;
        const int rc = host().Fg_getParameterWithType(record(), id, &d, camera, FG_PARAM_TYPE_DOUBLE);
        EXPECT_EQ(rc, 0) << "get " << id;
        return rc == 0 ? d : std::nan("");
    }
    std::int64_t getInt(int camera, int id) {
        std::int32_t v = 0;
        const int rc = host().Fg_getParameterWithType(record(), id, &v, camera, FG_PARAM_TYPE_INT32_T);
        EXPECT_EQ(rc, 0) << "get " << id;
        return rc == 0 ? v : -999999;
    }
    // A parameter as a double, whatever its kind.
    double get(int camera, int id, bool isDouble) {
        return isDouble ? getDouble(camera, id) : static_cast<double>(static_cast<std::uint32_t>(getInt(camera, id)));
    }

    // Journal position from which writes() and accesses() count.
    void mark() { from_ = simboard_journalCount(); }
    // Register writes since the mark: "Name[index]=value", ":t<type>" before
    // the "=" when the value type is not 2, "!<result>" after a failed write.
    std::vector<std::string> writes() const {
        std::vector<std::string> out;
        for (const brix::test::JournalEntry& e : brix::test::registerWrites(from_)) {
            std::string text = e.name + "[" + std::to_string(e.index) + "]";
            if (e.valueType != FG_PARAM_TYPE_UINT32_T) text += ":t" + std::to_string(e.valueType);
            text += "=" + e.value;
            if (e.result != 0) text += "!" + std::to_string(e.result);
            out.push_back(text);
        }
        return out;
    }
    // Every journal entry since the mark.
    std::size_t accesses() const { return brix::test::readJournal(from_).size(); }

    std::uint64_t peek(const std::string& name) {
        std::uint64_t v = 0;
        EXPECT_EQ(simboard_peekInt(kBoard, name.c_str(), &v), 0) << name;
        return v;
    }

    // The node of an SDK identifier in the port's tree (the applet's own record).
    ParameterInfoNode* node(int port, int id) {
        std::set<const ParameterInfoNode*> seen;
        for (ParameterInfoNode* root = host().Fg_getParameterInfo(record(), port); root != nullptr && seen.insert(root).second;
             root = root->nextRoot) {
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

    brix::test::InstalledKavra01 applet_;
    bool started_ = false;
    std::uint32_t from_ = 0;
};

}  // namespace triggertest
