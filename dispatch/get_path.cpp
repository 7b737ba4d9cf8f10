// The get dispatcher: the number of processes, DMA index -> camera process,
// then the parameter's route: the inner handle, the description map or the
// camera's getter. Text answers go into the caller's buffer, or with value
// type 22 as a new copy that the caller gives back through
// Fg_freeParameterStringWithType. Called by getParameterWithType under the
// object lock; failures are thrown as int codes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "camera/parameter_handlers.h"
#include "dispatch/dispatching_applet.h"
#include "core/logging/logging.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

namespace {
constexpr std::uint32_t kRefusalLogLevel = 4;
constexpr int kInfoNumberOfProcesses = 4608;
constexpr const char* kNoDescription = "-";
}  // namespace

void DispatchingApplet::getSdkParameter(std::int32_t id, void* out, std::int32_t dmaIndex, std::int32_t type) {
    if (id == sdk::FG_NR_OF_PROCESSES) {
        const DesignDescription& d = design();
        const std::int32_t count = d.answerInfo != nullptr
                                       ? d.answerInfo(d, kInfoNumberOfProcesses, 0, 0, nullptr, nullptr)
                                       : numberOfProcesses();
        std::memcpy(out, &count, sizeof count);
        return;
    }
    const std::int32_t process = processOfDmaIndex(dmaIndex);
    if (static_cast<std::uint32_t>(process) >= static_cast<std::uint32_t>(numberOfProcesses())) {
        tools::logging::logMessage(getLogger(), kRefusalLogLevel, [&](std::ostream& line) {
            line << "trying to get SDK parameter '" << id << "' on unknown process " << process << "!";
        });
        throw codes::kInvalidParameter;
    }
    const ParameterRoute* route = parameterRoutes().find(id);
    if (route == nullptr) {
        tools::logging::logMessage(getLogger(), kRefusalLogLevel, [&](std::ostream& line) {
            line << "trying to get unknown SDK parameter '" << id << "' on process " << process << "!";
        });
        throw codes::kInvalidParameter;
    }
    const std::uint32_t camera = static_cast<std::uint32_t>(process);
    switch (route->route) {
    case Route::InnerHandle: {
        const std::int32_t status = sdkGetParameterWithType(id, out, static_cast<std::uint32_t>(dmaIndex), type);
        if (status != 0) throw status;
        return;
    }
    case Route::Description: {
        const std::string name = static_cast<const char*>(out);
        const auto& descriptions = parameterDescriptions[camera];
        const auto found = descriptions.find(name);
        deliverText(found != descriptions.end() ? found->second : std::string(kNoDescription), out, type);
        return;
    }
    case Route::ProcessCount:  // answered above, before the process
    case Route::Camera:
        break;
    }
    const ParameterHandler& handler = route->handler;
    if (handler.kind == ValueKind::Record) {
        (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS ? handler.getField : handler.get)(*this, camera, out);
    } else if (handler.getText != nullptr) {
        std::string text;
        handler.getText(*this, camera, text);
        deliverText(text, out, type);
    } else {
        handler.get(*this, camera, out);
    }
}

}}  // namespace brix::wrapper
