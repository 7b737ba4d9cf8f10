// The Kavra01 route table and camera register map. Each feature contributes
// its handler list here, instantiated for the Kavra01 design.
#include <vector>

#include "designs/quad_area/kavra01/design_traits.h"
#include "camera/parameter_handlers.h"

namespace brix { namespace wrapper { namespace kavra01 {

namespace {

ValueKind kindOfCacheField(CacheFieldKind kind) {
    switch (kind) {
    case CacheFieldKind::Int32: return ValueKind::Int32;
    case CacheFieldKind::UInt64: return ValueKind::Int64;
    case CacheFieldKind::Double: return ValueKind::Double;
    case CacheFieldKind::Text: return ValueKind::Text;
    case CacheFieldKind::Lut: return ValueKind::Record;
    }
    return ValueKind::None;
}

// Every registered parameter; settable exactly when the cache has a cell for it.
std::vector<RegisteredParameter> registeredParameters() {
    std::vector<RegisteredParameter> rows;
    const ParameterRegistryTables& tables = registryTables();
    for (std::size_t i = 0; i < tables.parameterCount; ++i) {
        const SdkParameterRow& parameter = tables.parameters[i];
        const CameraCacheField* field = cameraCacheFields().find(parameter.id);
        rows.push_back({parameter.id, parameter.name, field != nullptr,
                        field != nullptr ? kindOfCacheField(field->kind) : ValueKind::None});
    }
    return rows;
}

}  // namespace

const RegisterResolver& CameraDesign::registers() {
    static const RegisterResolver resolver(registerCatalogue, layout.cameraCount, layout.triggerProcess);
    return resolver;
}

const ParameterRouteTable& parameterRoutes() {
    using D = CameraDesign;
    static const ParameterRouteTable table(registeredParameters(), {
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
