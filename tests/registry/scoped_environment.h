// Sets an environment variable for one scope (null: unset) and restores it.
#pragma once

#include <optional>
#include <string>

#include "core/platform/platform.h"

namespace brix { namespace test {

// The old value is read before the new one is set and put back by the destructor, so scopes on the
// same name must end in reverse order.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        std::string old;
        // Stays empty when no value was read; the destructor then passes null.
        if (templates::platform::getEnvironment(name, old)) old_ = old;
        templates::platform::setEnvironment(name, value);
    }
    ~ScopedEnvironment() { templates::platform::setEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}}  // namespace brix::test
