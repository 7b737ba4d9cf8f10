// The line family's signal mapping (camera/line/signal_routing.h) on a board
// of a given number of cameras, checked against a table of cases: each code
// and polarity with the select index and invert flag it maps to, and the
// codes that are no signal there (-2031).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "camera/line/signal_routing.h"

namespace brix { namespace test {

struct SignalMappingCase {
    std::int32_t code;
    std::int32_t polarity;
    std::uint32_t select;
    std::uint32_t invert;
};

inline void expectSignalMapping(std::int32_t cameras, const std::vector<SignalMappingCase>& cases,
                                const std::vector<std::int32_t>& noSignals) {
    using brix::wrapper::signal_routing::mapSignalSource;
    for (const SignalMappingCase& c : cases) {
        const auto input = mapSignalSource(c.code, c.polarity, cameras);
        EXPECT_EQ(input.select, c.select) << c.code << "/" << c.polarity;
        EXPECT_EQ(input.invert, c.invert) << c.code << "/" << c.polarity;
    }
    for (std::int32_t code : noSignals) {
        try {
            mapSignalSource(code, 1, cameras);
            ADD_FAILURE() << code << " was mapped";
        } catch (int error) {
            EXPECT_EQ(error, -2031) << code;
        }
    }
}

}}  // namespace brix::test
