/*
 * Turns a duration into performance counter ticks and polls until that many have passed. When the
 * reported frequency is not positive, it sleeps for milliseconds instead. Both conversions
 * saturate, so a huge duration becomes a very long wait rather than wrapping into a negative one
 * that ends at once.
 */
#include "core/templates/precise_sleep.h"

#include <limits>

#include "core/platform/platform.h"

namespace brix { namespace templates {

namespace {

// a * b, clamped to the signed 64-bit range instead of overflowing.
std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

namespace detail {

std::int64_t sleepTargetCounts(const SleepDuration& duration, std::int64_t frequency) {
    const std::int64_t microseconds = duration.nanoseconds / 1000;  // truncates toward zero
    // With 1 s, 1500 ns and a frequency of 10,000,000, the 1 whole microsecond gives 10 counts and
    // the target is 10,000,010.
    return saturatingAdd(saturatingMultiply(duration.seconds, frequency),
                         saturatingMultiply(microseconds, frequency) / 1000000);
}

std::uint32_t sleepFallbackMilliseconds(const SleepDuration& duration) {
    const std::int64_t total =
        saturatingAdd(saturatingMultiply(duration.seconds, 1000), duration.nanoseconds / 1000000);
    if (total <= 0) return 0;
    if (total > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(total);
}

}  // namespace detail

std::int32_t preciseSleep(const SleepDuration* duration, SleepDuration*) {
    if (duration == nullptr) return 0;
    const std::int64_t frequency = platform::performanceFrequency();
    if (frequency <= 0) {
        platform::sleepMilliseconds(detail::sleepFallbackMilliseconds(*duration));
        return 0;
    }
    // Taken before the target is computed, so the time spent on that counts as part of the wait.
    const std::int64_t start = platform::performanceCounter();
    const std::int64_t target = detail::sleepTargetCounts(*duration, frequency);
    while (platform::performanceCounter() - start < target) {
    }
    return 0;
}

}}  // namespace brix::templates
