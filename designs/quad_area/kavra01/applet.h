// Kavra01Applet: the applet object of Kavra01, created by the design's factory.
// On top of the common applet object and the generated register accessors it
// holds the state that depends on the design: one parameter cache and one
// derived state per camera process, and the board-wide output selections.
// The per-camera setters and getters of the camera features are members of
// this class and read and write these members directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "designs/quad_area/kavra01/camera_cache.h"
#include "designs/quad_area/kavra01/information.h"
#include "designs/quad_area/kavra01/registers.h"
#include "registry/camera_derived_state.h"
#include "registry/parameter_registry.h"

namespace brix { namespace wrapper {

class ParameterRouteTable;

namespace kavra01 {

// The design as the camera features see it, and the routes of its SDK
// parameters (design_traits.h, routes.cpp).
struct CameraDesign;
const ParameterRouteTable& parameterRoutes();

// The SDK parameters (parameters.def) and events (events.def).
const ParameterRegistryTables& registryTables();

}  // namespace kavra01

class Kavra01Applet : public Kavra01RegisterAccess {
public:
    static constexpr std::size_t kCameraCount = kavra01::kCameraProcessCount;
    // The eight trigger outputs GPO 0 to 7 and the two front outputs GPO 0 and 1.
    static constexpr std::size_t kBoardOutputCount = 10;

    // The design must have kCameraCount camera processes (std::logic_error otherwise).
    explicit Kavra01Applet(const DesignDescription& design);

    const ParameterRegistryTables& registryTables() const override;
    CameraDerivedState* cameraDerivedState(std::int32_t process) override;
    // The camera features' routes of every SDK parameter (routes.cpp).
    const ParameterRouteTable& parameterRoutes() const override;
    // Its configuration-file port sections and start-up defaults (configuration.cpp).
    const DesignConfiguration& configuration() const override;
    // Its camera's start-up from the design's texts (camera_start.cpp).
    void startCameraProcess(std::int32_t process) override;

protected:
    // The camera features reach the caches and board outputs through the design traits.
    friend struct kavra01::CameraDesign;

    // Per camera process: the last accepted value of every settable parameter,
    // at its default after construction.
    kavra01::CameraParameterCache cameraCache[kCameraCount];
    // Per camera process: design information and programmed values, filled at
    // start-up by readDesignDebugInfo.
    CameraDerivedState derivedState[kCameraCount];
    // Board-wide output-source codes, shared by every camera: the
    // FG_TRIGGEROUT_SELECT_GPO_0 ... _FRONT_GPO_1 setters of any camera write
    // their entry, the getters of every camera answer from it. Set at start-up.
    std::int32_t boardOutputSelect[kBoardOutputCount] = {};
};

}}  // namespace brix::wrapper
