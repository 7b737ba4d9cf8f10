// A started Kavra01 (start-up defaults skipped, flags 1) on the simulated
// board, with what the simulator and lookup-table tests do through the
// exports: typed sets and gets per camera, the register writes since the
// last mark, register and memory values, and the nodes of a port's
// parameter-information tree.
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

namespace simlut {

using namespace brix::test;

// Every test runs against its own started applet. SetUp starts it, keeps the record pointer that
// the typed helpers pass on, and empties the journal, so writes() at first reports only what the
// test body causes. Setters hand back the export's result code unchecked, while value getters
// record a non-fatal failure and still return. The peek helpers bypass the exports and read the
// board by register name, which lets a test compare both views.
constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);
// These tags tell the exports what the untyped pointer refers to, so each must match the object
// passed; the last two also choose the text form in writes().
constexpr int kTypeInt = 2, kTypeDouble = 5, kTypeText = 6, kTypeField = 4096, kTypeEntry = 4098;

class StartedKavra01 : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs with a null fg;
        // TearDown still runs.
        ASSERT_TRUE(applet.host().start(kBoard, 1, nullptr));
        fg = applet.host().record();
        simboard_journalClear();
        // Must follow the clear, so that the stored position is the count after it and not one
        // from start-up.
        mark();
    }
    // Runs even when a fatal assertion ends the body early, so injected faults are cleared on that
    // path too.
    void TearDown() override { simboard_clearFaults(); }

    AppletHost& host() { return applet.host(); }

    int set(std::int32_t id, std::int32_t value, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, &value, camera, kTypeInt);
    }
    int setDouble(std::int32_t id, double value, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, &value, camera, kTypeDouble);
    }
    int setText(std::int32_t id, const std::string& value, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, value.c_str(), camera, kTypeText);
    }
    // No size is passed along, so the type tag alone describes the record's layout.
    int setRecord(std::int32_t id, const void* record, int type, std::uint32_t camera = 0) {
        return host().Fg_setParameterWithType(fg, id, record, camera, type);
    }
    int getRecord(std::int32_t id, void* record, int type, std::uint32_t camera = 0) {
        return host().Fg_getParameterWithType(fg, id, record, camera, type);
    }
    std::int32_t get(std::int32_t id, std::uint32_t camera = 0) {
        // Stays the answer when a failed get writes nothing, as the test continues after the
        // recorded failure.
        std::int32_t value = -1;
        EXPECT_EQ(host().Fg_getParameterWithType(fg, id, &value, camera, kTypeInt), 0) << id;
        return value;
    }
    double getDouble(std::int32_t id, std::uint32_t camera = 0) {
        double value = -1.0;
        EXPECT_EQ(host().Fg_getParameterWithType(fg, id, &value, camera, kTypeDouble), 0) << id;
        return value;
    }
    std::string getText(std::int32_t id, std::uint32_t camera = 0) {
        // Zero-filled, so a get that writes nothing yields an empty string; the text and its
        // terminator must fit in 1024 characters.
        char buffer[1024] = {};
        EXPECT_EQ(host().Fg_getParameterWithType(fg, id, buffer, camera, kTypeText), 0) << id;
        return buffer;
    }
    int lastError() { return host().Fg_getLastErrorNumber(fg); }

    // Register writes from the last mark() on: "Name[index]=value" for
    // registers, "Name[index] first+count" for runs of memory entries,
    // "Name[index] #index=value" for single entries; " -> code" when refused.
    void mark() { mark_ = simboard_journalCount(); }
    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        for (const JournalEntry& e : registerWrites(mark_)) {
            std::string text = e.name + "[" + std::to_string(e.index) + "]";
            if (e.valueType == kTypeField) {
                // 256 entries from entry 0 at index 0 give "Name[0] 0+256"; the values are left
                // out, and peekMemory can check them.
                text += " " + std::to_string(e.firstElement) + "+" + std::to_string(e.elementCount);
            } else if (e.valueType == kTypeEntry) {
                // Entry 5 set to 77 at index 0 gives "Name[0] #5=77".
                text += " #" + std::to_string(e.firstElement) + "=" + e.value;
            } else {
                // The value type is not shown here, so writes of different types can read alike.
                text += "=" + e.value;
            }
            // Refused writes stay in the list, so expected sequences must include them.
            if (e.result != 0) text += " -> " + std::to_string(e.result);
            result.push_back(text);
        }
        return result;
    }

    static std::uint64_t peek(const std::string& name) {
        std::uint64_t value = 0;
        EXPECT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0) << name;
        return value;
    }
    static std::vector<std::uint64_t> peekMemory(const std::string& name, std::uint32_t first, std::uint32_t count) {
        std::vector<std::uint64_t> values(count);
        EXPECT_EQ(simboard_peekMemory(kBoard, name.c_str(), first, count, values.data()), 0) << name;
        return values;
    }

    // The value node of an SDK identifier in a port's tree; null when none.
    const ParameterInfoNode* node(int port, std::int32_t id) {
        std::set<const ParameterInfoNode*> seen;
        // A failed insert means the root was already visited, which ends a circular nextRoot
        // chain.
        for (const ParameterInfoNode* root = host().Fg_getParameterInfo(fg, port); root != nullptr && seen.insert(root).second;
             root = root->nextRoot) {
            if (const ParameterInfoNode* found = search(root, id)) return found;
        }
        return nullptr;
    }
    std::int32_t access(int port, std::int32_t id) {
        const ParameterInfoNode* n = node(port, id);
        EXPECT_NE(n, nullptr) << id;
        // EXPECT_NE does not stop the function, so null still needs handling.
        return n != nullptr ? n->access : -1;
    }
    std::int32_t integerMax(int port, std::int32_t id) {
        const ParameterInfoNode* n = node(port, id);
        EXPECT_TRUE(n != nullptr && n->kind == PINODE_INTEGER) << id;
        return n != nullptr ? n->u.integer.max : -1;
    }
    double doubleMax(int port, std::int32_t id) {
        const ParameterInfoNode* n = node(port, id);
        EXPECT_TRUE(n != nullptr && n->kind == PINODE_DOUBLE) << id;
        return n != nullptr ? n->u.real.max : -1.0;
    }

    InstalledKavra01 applet;
    Fg_Struct* fg = nullptr;

private:
    static const ParameterInfoNode* search(const ParameterInfoNode* n, std::int32_t id) {
        if (n == nullptr) return nullptr;
        // A category's own id is never compared; only its descendants can match, depth first, and
        // the first match wins.
        if (n->kind != PINODE_CATEGORY) return n->id == id ? n : nullptr;
        for (std::int32_t i = 0; i < n->u.category.childCount; ++i) {
            if (const ParameterInfoNode* found = search(n->u.category.children[i], id)) return found;
        }
        return nullptr;
    }

    std::uint32_t mark_ = 0;
};

}  // namespace simlut
