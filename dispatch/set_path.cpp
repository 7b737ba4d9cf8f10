// The set dispatcher: DMA index -> camera process -> the parameter's route.
// Called by setParameterWithType under the object lock; failures are thrown
// as int codes and become the result and the last error there.
#include <cstdint>

#include "camera/parameter_handlers.h"
#include "dispatch/dispatching_applet.h"
#include "core/logging/logging.h"

namespace brix { namespace wrapper {

namespace {
constexpr std::uint32_t kRefusalLogLevel = 4;
}  // namespace

// With this empty table a lookup finds no route, so setSdkParameter refuses an id as unknown and
// applyDefaults skips its row.
const ParameterRouteTable& DispatchingApplet::parameterRoutes() const { return ParameterRouteTable::empty(); }

void DispatchingApplet::setSdkParameter(std::int32_t id, const void* value, std::int32_t dmaIndex, std::int32_t type) {
    const std::int32_t process = processOfDmaIndex(dmaIndex);
    // The unsigned cast lets one comparison refuse negative processes too: -1 becomes 4294967295,
    // which is above any process count. With two processes, only 0 and 1 pass.
    if (static_cast<std::uint32_t>(process) >= static_cast<std::uint32_t>(numberOfProcesses())) {
        tools::logging::logMessage(getLogger(), kRefusalLogLevel, [&](std::ostream& line) {
            line << "trying to set SDK parameter '" << id << "' on unknown process " << process << "!";
        });
        throw codes::kInvalidParameter;
    }
    const ParameterRoute* route = parameterRoutes().find(id);
    // Tested before the unknown case, so that a parameter that is known but not settable answers
    // kReadOnly; a null route falls through to the next test.
    if (route != nullptr && !route->settable) {
        tools::logging::logMessage(getLogger(), kRefusalLogLevel, [&](std::ostream& line) {
            line << "trying to set read-only SDK parameter '" << route->name << "' on process " << process << "!";
        });
        throw codes::kReadOnly;
    }
    // A parameter routed elsewhere, or one without a setter, is reported as unknown. Past this
    // point route is not null.
    if (route == nullptr || route->route != Route::Camera || route->handler.set == nullptr) {
        tools::logging::logMessage(getLogger(), kRefusalLogLevel, [&](std::ostream& line) {
            line << "trying to set unknown SDK parameter '" << id << "' on process " << process << "!";
        });
        throw codes::kInvalidParameter;
    }
    const ParameterHandler& handler = route->handler;
    // The type matters only for a record, where it picks the setter of a single field.
    const SetThunk set = handler.kind == ValueKind::Record && type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS
                             ? handler.setField
                             : handler.set;
    set(*this, static_cast<std::uint32_t>(process), value, true);
}

}}  // namespace brix::wrapper
