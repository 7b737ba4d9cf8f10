// The design's register resolver, the routes of its SDK parameters (each
// feature of its family contributes its handler list, instantiated for the
// design) and each camera's start-up.
#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

const RegisterResolver& DesignAccess::registers() {
    static const RegisterResolver resolver(registerCatalogue, CameraDesign::layout.cameraCount,
                                           CameraDesign::layout.triggerProcess);
    return resolver;
}

const ParameterRouteTable& parameterRoutes() {
    static const ParameterRouteTable table =
        CameraDesign::Family::routes<CameraDesign>(registeredParameters(registryTables(), cameraCacheFields()));
    return table;
}

const ParameterRouteTable& Applet::parameterRoutes() const { return BRIX_DESIGN_NAMESPACE::parameterRoutes(); }

void Applet::startCameraProcess(std::int32_t process) {
    if (process < 0 || static_cast<std::size_t>(process) >= kCameraCount) return;
    Camera<CameraDesign> cam(*this, static_cast<std::uint32_t>(process));
    CameraDesign::Family::startCamera(cam);
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
