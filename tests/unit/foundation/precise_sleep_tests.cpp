/*
 * Checks the arithmetic behind a precise sleep apart from the sleep itself. Two helpers are tested
 * with tables of exact results, one turning a duration into clock counts at a given frequency and
 * one into whole milliseconds for a fallback. The sleep is then run for real, where only a lower
 * bound on the elapsed time can be asserted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/templates/precise_sleep.h"

using brix::templates::preciseSleep;
using brix::templates::SleepDuration;
namespace detail = brix::templates::detail;

namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

struct TargetCase {
    SleepDuration duration;
    std::int64_t frequency;
    std::int64_t counts;
};

TEST(PreciseSleep, TargetCounts) {
    // Nanoseconds count only in whole microseconds: 999 ns gives 0 even at 1 GHz, where it would
    // be 999 counts. At 10 MHz, 1 s and 1500000 ns give 10000000 + 15000 = 10015000. Results
    // beyond 64 bits stop at the limits instead of wrapping.
    const std::vector<TargetCase> cases = {
        {{0, 60}, 1000000000, 0},            // below a microsecond: nothing to wait
        {{0, 999}, 1000000000, 0},
        {{0, 1000}, 1000000000, 1000},
        {{0, 1000}, 10000000, 10},
        {{0, 1000}, 3, 0},                   // rounded down
        {{2, 0}, 10000000, 20000000},
        {{1, 1500000}, 10000000, 10015000},
        {{0, -5000}, 1000000000, -5000},     // nothing to wait
        {{kMax64, 0}, 1000000000, kMax64},   // no overflow
        {{-kMax64, 0}, 1000000000, std::numeric_limits<std::int64_t>::min()},
    };
    for (const TargetCase& c : cases) {
        EXPECT_EQ(c.counts, detail::sleepTargetCounts(c.duration, c.frequency))
            << c.duration.seconds << " s " << c.duration.nanoseconds << " ns at " << c.frequency;
    }
}

TEST(PreciseSleep, FallbackMilliseconds) {
    const struct {
        SleepDuration duration;
        std::uint32_t milliseconds;
    } cases[] = {
        {{0, 60}, 0},
        {{1, 1500000}, 1001},
        {{-1, 0}, 0},
        {{kMax64, 0}, std::numeric_limits<std::uint32_t>::max()},
    };
    // Part milliseconds are dropped, so 1001.5 ms becomes 1001. Negative durations give 0 and huge
    // ones stop at the 32-bit maximum.
    for (const auto& c : cases) EXPECT_EQ(c.milliseconds, detail::sleepFallbackMilliseconds(c.duration));
}

TEST(PreciseSleep, WaitsAtLeastTheTimeAsked) {
    for (const SleepDuration duration : {SleepDuration{0, 2000000}, SleepDuration{0, 60}, SleepDuration{0, 1500}}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0, preciseSleep(&duration, nullptr));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // The bound is rounded down to whole microseconds as the sleep does: 1500 ns must take at
        // least 1000, and 60 ns may take none. There is no upper bound, since the scheduler may
        // delay the thread.
        EXPECT_GE(elapsed, std::chrono::nanoseconds(duration.nanoseconds / 1000 * 1000));
    }
}

TEST(PreciseSleep, NegativeOrMissingDurationReturnsAtOnce) {
    const SleepDuration negative{-1, -5};
    EXPECT_EQ(0, preciseSleep(&negative, nullptr));
    EXPECT_EQ(0, preciseSleep(nullptr, nullptr));
}

}  // namespace
