// Kavra01: its configuration-file port sections and start-up defaults
// (config_keys.def, cache.def), answered by
// Kavra01Applet::configuration().
#pragma once

namespace brix { namespace wrapper {

class DesignConfiguration;

namespace kavra01 {

const DesignConfiguration& configuration();

}  // namespace kavra01

}}  // namespace brix::wrapper
