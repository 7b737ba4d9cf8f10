// The applet object's last error: one signed 32-bit number, 0 at construction,
// written and read without a lock (the last writer wins).
#pragma once

#include <cstdint>

namespace brix { namespace wrapper {

class LastErrorHolder {
public:
    void set(std::int32_t value) { value_ = value; }
    std::int32_t read() const { return value_; }

private:
    std::int32_t value_ = 0;
};

}}  // namespace brix::wrapper
