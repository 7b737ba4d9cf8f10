// Kavra01: its configuration-file port sections and start-up defaults
// (kavra01_config_keys.def, kavra01_cache.def), answered by
// Kavra01Applet::configuration().
#pragma once

namespace brix { namespace wrapper {

class DesignConfiguration;

namespace kavra01 {

const DesignConfiguration& configuration();

}  // namespace kavra01

}}  // namespace brix::wrapper
