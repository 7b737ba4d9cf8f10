// The design's SDK parameters and events, and its applet object.
#include <iterator>
#include <stdexcept>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

constexpr SdkParameterRow kParameters[] = {
#define KAVRA_PARAMETER BRIX_SDK_PARAMETER_ROW
#include BRIX_DESIGN_PARAMETERS_DEF
};
static_assert(parameterIdentifiersAreUnique(kParameters, std::size(kParameters)),
              "parameters.def: no two parameters with one SDK identifier");

constexpr SdkEventRow kEvents[] = {
#define KAVRA_EVENT BRIX_SDK_EVENT_ROW
#include BRIX_DESIGN_EVENTS_DEF
};

// A family that registers its events' own names before each camera's block
// says so (Family::kEventOwnNamesPerCamera).
template <class Family>
constexpr bool ownEventNamesPerCamera() {
    if constexpr (requires { Family::kEventOwnNamesPerCamera; }) {
        return Family::kEventOwnNamesPerCamera;
    } else {
        return false;
    }
}

constexpr ParameterRegistryTables kTables = {kParameters, std::size(kParameters), kEvents, std::size(kEvents),
                                             ownEventNamesPerCamera<CameraDesign::Family>()};

// A family whose defaults name their camera, whose board state starts from
// the cache defaults, or whose cameras' derived state has start values before
// the design is read, says so (Family::setCameraDefaults, setBoardDefaults,
// setDerivedDefaults).
template <class Design>
void setFamilyDefaults(CameraParameterCache (&caches)[kCameraCount], CameraDerivedState (&derived)[kCameraCount],
                       BoardState& board) {
    using Family = typename Design::Family;
    if constexpr (requires(CameraDerivedState& state) { Family::template setDerivedDefaults<Design>(state); }) {
        for (CameraDerivedState& state : derived) Family::template setDerivedDefaults<Design>(state);
    }
    if constexpr (requires(CameraParameterCache& cache) { Family::template setCameraDefaults<Design>(cache, 0u); }) {
        for (std::size_t camera = 0; camera < kCameraCount; ++camera) {
            Family::template setCameraDefaults<Design>(caches[camera], static_cast<std::uint32_t>(camera));
        }
    }
    if constexpr (requires { Family::template setBoardDefaults<Design>(board, caches[0]); }) {
        Family::template setBoardDefaults<Design>(board, caches[0]);
    }
}

}  // namespace

const ParameterRegistryTables& registryTables() { return kTables; }

Applet::Applet(const DesignDescription& design) : RegisterAccess(design) {
    if (design.numberOfProcesses != static_cast<std::int32_t>(kCameraCount))
        throw std::logic_error("the applet object needs a design with its own number of camera processes");
    setFamilyDefaults<CameraDesign>(cameraCache, derivedState, board);
}

const ParameterRegistryTables& Applet::registryTables() const { return BRIX_DESIGN_NAMESPACE::registryTables(); }

CameraDerivedState* Applet::cameraDerivedState(std::int32_t process) {
    if (process < 0 || static_cast<std::size_t>(process) >= kCameraCount) return nullptr;
    return &derivedState[process];
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
