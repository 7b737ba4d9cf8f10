// Busy wait on the performance counter for short, precise delays.
#pragma once

#include <cstdint>

namespace brix { namespace templates {

// The time to wait. Not normalised: nanoseconds of a second or more, and
// negative values, are used as they are.
struct SleepDuration {
    std::int64_t seconds;
    std::int32_t nanoseconds;
};

// Waits at least the given time by polling the performance counter (the thread
// stays busy); without a counter it sleeps whole milliseconds instead.
// The second argument is not used. Always returns 0.
std::int32_t preciseSleep(const SleepDuration* duration, SleepDuration* unused);

namespace detail {
// Counts to wait: seconds * frequency + (whole microseconds * frequency) / 1,000,000,
// limited to the range of a signed 64-bit count.
std::int64_t sleepTargetCounts(const SleepDuration& duration, std::int64_t frequency);
// Milliseconds to sleep when there is no counter: seconds * 1000 + nanoseconds / 1,000,000,
// 0 for a negative total, at most 0xFFFFFFFF.
std::uint32_t sleepFallbackMilliseconds(const SleepDuration& duration);
}  // namespace detail

}}  // namespace brix::templates
