// A failure of a family whose start-up ends when its design cannot be read
// (thrown from its camera start-up, design_information::failingStartup):
// FgQxWrapperImpl::readDesignDebugInfo hands the code on to Std_entry, which
// then gives no object. Other failures end the reading silently, and
// start-up goes on with what was read.
#pragma once

namespace brix { namespace wrapper {

struct StartupFailure {
    int code;
};

}}  // namespace brix::wrapper
