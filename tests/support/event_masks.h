// A design's event table against a started applet: each SDK event name has
// one mask of one bit, the same as its design event's name, and the mask
// answers the SDK name. And the start-up of a design whose image has no
// events.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "started_applet.h"

namespace brix { namespace test {

// One row of a design's events.def.
struct EventRow {
    const char* sdk;
    const char* internal;
};

// Checks every row; answers the distinct masks found.
inline std::set<std::uint64_t> expectEventMasks(StartedApplet& applet, const std::vector<EventRow>& rows) {
    AppletHost& host = applet.host();
    std::set<std::uint64_t> masks;
    for (const EventRow& row : rows) {
        const std::uint64_t mask = host.Fg_getEventMask(applet.record(), row.sdk);
        EXPECT_NE(mask, 0u) << row.sdk;
        if (mask == 0) continue;
        EXPECT_EQ(mask & (mask - 1), 0u) << row.sdk;  // one bit: the design event's number
        EXPECT_EQ(host.Fg_getEventMask(applet.record(), row.internal), mask) << row.sdk;
        const char* name = host.Fg_getEventName(applet.record(), mask);
        EXPECT_EQ(std::string(name != nullptr ? name : "<none>"), row.sdk);
        masks.insert(mask);
    }
    return masks;
}

// Starts the design (flags 1) from the copy of its image without events in
// `folder`, opened by its bare name, and answers the level-4 lines that
// start-up logged; the FG_OVERFLOW_CAM0 event has no mask then.
inline std::vector<std::string> eventlessStartupLog(const std::string& design, const std::filesystem::path& folder) {
    ScopedCurrentFolder current(folder);
    ScopedEnvironment external("__BRIX_FORCE_EXTERNAL_QDL", "1");
    StartedApplet applet(design);
    std::vector<std::string> messages;
    EXPECT_TRUE(applet.start(1)) << design;
    if (!applet.started()) return messages;
    EXPECT_EQ(applet.host().Fg_getEventMask(applet.record(), "FG_OVERFLOW_CAM0"), 0u) << design;
    for (const LogLine& line : applet.installed().lines(4)) messages.push_back(line.message);
    return messages;
}

}}  // namespace brix::test
