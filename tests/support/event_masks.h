// A design's event table against a started applet: each SDK event name has
// one mask of one bit, the same as its design event's name, and the mask
// answers the SDK name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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

}}  // namespace brix::test
