// What the dispatch tests of the designs share: the result codes and value
// types of the set and get paths, the rows of their identifier tables, and a
// fixture over a started design that reads any identifier in its kind and
// the error lines the dispatcher logged, and the checks the families' dispatch
// suites make alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "error_codes.h"
#include "journal.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace brix { namespace test { namespace dispatch {

constexpr int kTypeInt = 2;
constexpr int kTypeInt64 = 4;
constexpr int kTypeDouble = 5;
constexpr int kTypeText = 6;
constexpr int kTypeTextPointer = 22;
constexpr int kTypeField = 4096;

struct Named {
    std::int32_t id;
    const char* name;
};

// The value read and written for a settable identifier.
enum class Kind { Int, Double, Int64, Text, Lut };

// {value, index} and {element type, first, count, values}.
struct LutEntry {
    std::uint32_t value;
    std::uint32_t index;
};
struct LutRange {
    std::uint32_t elementType;
    std::uint32_t first;
    std::uint32_t count;
    void* values;
};

// What was written since journal entry `from`: every register write and
// every inner-handle parameter set, in order.
inline std::vector<std::string> setsSince(std::uint32_t from) {
    std::vector<std::string> sets;
    for (const JournalEntry& e : readJournal(from)) {
        if (e.operation != SIM_OP_SET) continue;
        sets.push_back(std::to_string(e.source) + " " + std::to_string(e.id) + " " + e.name + "[" +
                       std::to_string(e.index) + "]:t" + std::to_string(e.valueType) + "=" + e.value + "!" +
                       std::to_string(e.result));
    }
    return sets;
}

// The level-4 lines of an applet's logger, oldest first.
inline std::vector<std::string> loggedMessages(StartedApplet& applet) {
    std::vector<std::string> texts;
    for (const LogLine& line : applet.installed().lines(4)) texts.push_back(line.message);
    return texts;
}

// A design started by each test.
class DispatchTest : public ::testing::Test {
protected:
    explicit DispatchTest(const char* design) : applet{design} {}

    StartedApplet applet;
    AppletHost& host() { return applet.host(); }
    // The error lines the dispatcher received.
    std::vector<std::string> messages() { return loggedMessages(applet); }
    // The answer of a getter in the identifier's kind; the result code.
    int getAny(std::int32_t id, Kind kind, std::uint32_t camera) {
        switch (kind) {
        case Kind::Int: {
            std::int32_t value = 0;
            return applet.getRaw(id, &value, camera, kTypeInt);
        }
        case Kind::Double: {
            double value = 0.0;
            return applet.getRaw(id, &value, camera, kTypeDouble);
        }
        case Kind::Int64: {
            std::uint64_t value = 0;
            return applet.getRaw(id, &value, camera, kTypeInt64);
        }
        case Kind::Text: {
            std::vector<char> buffer(1024, '\0');
            return applet.getRaw(id, buffer.data(), camera, kTypeText);
        }
        case Kind::Lut: {
            LutEntry entry{0, 1};
            return applet.getRaw(id, &entry, camera, kTypeInt);
        }
        }
        return -1;
    }
};

// One set of a read-only identifier on DMA index `camera` as value type
// `type`: refused (-12) with one line naming it and the process.
inline void expectReadOnlyRefusal(StartedApplet& applet, const Named& r, std::uint32_t camera, int type) {
    const std::uint64_t zeros[4] = {0, 0, 0, 0};
    const std::size_t before = loggedMessages(applet).size();
    EXPECT_EQ(applet.setRaw(r.id, zeros, camera, type), kReadOnly) << r.name;
    const std::vector<std::string> now = loggedMessages(applet);
    ASSERT_EQ(now.size(), before + 1) << r.name;
    EXPECT_EQ(now.back(), "trying to set read-only SDK parameter '" + std::string(r.name) + "' on process " +
                              std::to_string(camera) + "!");
}

// No journal entry from `from` on is a set: nothing reached the board.
inline void expectNoBoardSetSince(std::uint32_t from) {
    for (const JournalEntry& e : readJournal(from)) EXPECT_NE(e.operation, SIM_OP_SET) << describe(e);
}

// Each identifier set on DMA index 0 is refused as read-only (-12) with one
// line naming it; nothing is written.
template <class Rows>
void expectReadOnlyRefusals(StartedApplet& applet, const Rows& rows) {
    const std::uint32_t from = simboard_journalCount();
    for (const Named& r : rows) expectReadOnlyRefusal(applet, r, 0, kTypeInt);
    EXPECT_EQ(applet.lastError(), kReadOnly);
    expectNoBoardSetSince(from);
}

// Each identifier set and got on DMA index 0 is unknown (-2070): answers the
// lines the dispatcher logs for them, in order.
inline std::vector<std::string> expectUnknownIdentifiers(StartedApplet& applet, const std::vector<std::int32_t>& ids) {
    std::vector<std::string> lines;
    for (std::int32_t id : ids) {
        std::int32_t value = 1;
        EXPECT_EQ(applet.setRaw(id, &value, 0, kTypeInt), kInvalidParameter) << id;
        EXPECT_EQ(applet.getRaw(id, &value, 0, kTypeInt), kInvalidParameter) << id;
        lines.push_back("trying to set unknown SDK parameter '" + std::to_string(id) + "' on process 0!");
        lines.push_back("trying to get unknown SDK parameter '" + std::to_string(id) + "' on process 0!");
    }
    return lines;
}

// An identifier the dispatcher forwards to the inner handle keeps the
// caller's DMA index, value type and result: FG_DMA_PORT got on each of
// `dmas` with the value types 1 and 2 answers that index and is asked of the
// inner handle once with both; an inner failure (-77) is handed back.
inline void expectForwardingKeepsIndexTypeAndResult(StartedApplet& applet,
                                                    std::initializer_list<std::uint32_t> dmas) {
    for (std::uint32_t dma : dmas) {
        for (int type : {1, kTypeInt}) {
            applet.mark();
            std::int32_t port = -1;
            EXPECT_EQ(applet.getRaw(wrapper::sdk::FG_DMA_PORT, &port, dma, type), 0);
            EXPECT_EQ(port, static_cast<std::int32_t>(dma));
            const std::vector<JournalEntry> asked = readJournal(applet.markPosition());
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].id, wrapper::sdk::FG_DMA_PORT);
            EXPECT_EQ(asked[0].index, dma);
            EXPECT_EQ(asked[0].valueType, type);
        }
    }
    simboard_failCall("Fg_getParameterWithType", -77, -77);
    std::int32_t cams = 0;
    EXPECT_EQ(applet.getRaw(wrapper::sdk::FG_NR_OF_CAMS, &cams, 1, kTypeInt), -77);
    simboard_clearFaults();
}

}}}  // namespace brix::test::dispatch
