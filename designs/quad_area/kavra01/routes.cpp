// The Kavra01 route table and register resolver: each feature it has
// contributes its handler list, instantiated for the Kavra01 design.
#include <vector>

#include "designs/quad_area/kavra01/design_traits.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper { namespace kavra01 {

const RegisterResolver& CameraDesign::registers() {
    static const RegisterResolver resolver(registerCatalogue, layout.cameraCount, layout.triggerProcess);
    return resolver;
}

const ParameterRouteTable& parameterRoutes() {
    using D = CameraDesign;
    static const ParameterRouteTable table(registeredParameters(registryTables(), cameraCacheFields()), {
        geometryHandlers<D>(),
        formatHandlers<D>(),
        bayerHandlers<D>(),
        simulatorHandlers<D>(),
        triggerGeneratorHandlers<D>(),
        triggerModeHandlers<D>(),
        triggerInputHandlers<D>(),
        outputRoutingHandlers<D>(),
        statusHandlers<D>(),
        lutHandlers<D>(),
        debugInjectionHandlers<D>(),
    });
    return table;
}

}}}  // namespace brix::wrapper::kavra01

namespace brix { namespace wrapper {

const ParameterRouteTable& Kavra01Applet::parameterRoutes() const { return kavra01::parameterRoutes(); }

}}  // namespace brix::wrapper
