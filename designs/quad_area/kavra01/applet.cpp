/*
 * Builds the design's parameter and event tables at compile time from its .def lists, and gives
 * callers these tables and the derived state of each camera. The constructor turns away a design
 * whose process count is not that of the fixed per-camera arrays.
 */
#include "designs/quad_area/kavra01/applet.h"

#include <iterator>
#include <stdexcept>

namespace brix { namespace wrapper {

namespace kavra01 {

namespace {

constexpr SdkParameterRow kParameters[] = {
#define KAVRA_PARAMETER BRIX_SDK_PARAMETER_ROW
#include "designs/quad_area/kavra01/parameters.def"
};
// A row inserted in the middle needs every later index raised by one, or the build stops here.
static_assert(parameterIndicesAreDense(kParameters, std::size(kParameters)),
              "parameters.def: every index must equal its row position");

constexpr SdkEventRow kEvents[] = {
#define KAVRA_EVENT BRIX_SDK_EVENT_ROW
#include "designs/quad_area/kavra01/events.def"
};

constexpr ParameterRegistryTables kTables = {kParameters, std::size(kParameters), kEvents, std::size(kEvents)};

}  // namespace

const ParameterRegistryTables& registryTables() { return kTables; }

}  // namespace kavra01

Kavra01Applet::Kavra01Applet(const DesignDescription& design) : Kavra01RegisterAccess(design) {
    if (design.numberOfProcesses != static_cast<std::int32_t>(kCameraCount))
        throw std::logic_error("Kavra01Applet needs a design with four camera processes");
}

const ParameterRegistryTables& Kavra01Applet::registryTables() const { return kavra01::registryTables(); }

// Null outside 0 to 3; otherwise a pointer into this object, which stays its owner.
CameraDerivedState* Kavra01Applet::cameraDerivedState(std::int32_t process) {
    if (process < 0 || static_cast<std::size_t>(process) >= kCameraCount) return nullptr;
    return &derivedState[process];
}

}}  // namespace brix::wrapper
