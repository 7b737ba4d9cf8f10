// Start-up defaults: the last step of Std_entry (skipped with bit 0 of its
// flags). Every camera, camera 0 first, gets the design's default list
// (configuration().defaults(n), in setter order) through its setters with the
// throw flag clear: a refused default leaves that parameter's cached value as
// the constructor set it, and the next row follows. No lock, no last error,
// nothing logged.
#include <cstdint>

#include "camera/parameter_handlers.h"
#include "dispatch/dispatching_applet.h"
#include "dispatch/design_configuration.h"

namespace brix { namespace wrapper {

void DispatchingApplet::applyDefaults() {
    const DesignConfiguration& config = configuration();
    const ParameterRouteTable& routes = parameterRoutes();
    for (std::int32_t process = 0; process < numberOfProcesses(); ++process) {
        for (const StartupDefault& row : config.defaults(static_cast<std::uint32_t>(process))) {
            const ParameterRoute* route = routes.find(row.id);
            if (route == nullptr || route->handler.set == nullptr) continue;
            route->handler.set(*this, static_cast<std::uint32_t>(process), row.value.setterArgument(), false);
        }
    }
}

}}  // namespace brix::wrapper
