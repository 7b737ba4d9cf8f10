// The applet object's last error: one signed 32-bit number, 0 at construction.
// Safe to write and read from any thread at once (the last writer wins); the
// set and get paths store it while they still hold the object lock, so a
// reader never sees a half-finished call's result.
#pragma once

#include <atomic>
#include <cstdint>

namespace brix { namespace wrapper {

class LastErrorHolder {
public:
    void set(std::int32_t value) { value_.store(value, std::memory_order_release); }
    std::int32_t read() const { return value_.load(std::memory_order_acquire); }

private:
    std::atomic<std::int32_t> value_{0};
};

}}  // namespace brix::wrapper
