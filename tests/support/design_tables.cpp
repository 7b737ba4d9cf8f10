// The record of design_tables.h for the design library this program is linked
// with (its brix_design_tables.h names the namespace): the only source of a
// family's table suites compiled once per design. It declares what the
// library defines (designs/common/design_applet.h) without the design's traits.
#include "design_tables.h"

#include <cstddef>
#include <cstdint>

#include "brix_design_tables.h"
#include "registry/parameter_registry.h"

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

const ParameterRegistryTables& registryTables();
const ParameterRouteTable& parameterRoutes();
const DesignConfiguration& configuration();
AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage);
const description::ParameterTreeTable& parameterTreeTable();
void buildParameterTrees(ParameterInfoList& list, std::int32_t processCount,
                         const description::DirectRegisterList* directRegisters,
                         const ParameterInfoNode* innerTreeRoot, const std::vector<std::int32_t>& directQxIds,
                         const description::NodeSink& sink);

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE

namespace brix { namespace test {

namespace {

#define BRIX_DESIGN_TABLES_TEXT2(name) #name
#define BRIX_DESIGN_TABLES_TEXT(name) BRIX_DESIGN_TABLES_TEXT2(name)

namespace design = wrapper::BRIX_DESIGN_NAMESPACE;

// The rows of parameters.def, as the design's registry holds them.
std::vector<treetest::RegisteredParameter> registeredParameters() {
    const wrapper::ParameterRegistryTables& registry = design::registryTables();
    std::vector<treetest::RegisteredParameter> rows;
    for (std::size_t i = 0; i < registry.parameterCount; ++i) {
        rows.push_back({registry.parameters[i].name, registry.parameters[i].id});
    }
    return rows;
}

}  // namespace

const DesignTables& designTables() {
    static const DesignTables tables = {
        BRIX_DESIGN_TABLES_TEXT(BRIX_DESIGN_NAMESPACE),
        design::configuration,
        design::parameterRoutes,
        design::parameterTreeTable,
        design::buildParameterTrees,
        design::appletInformation,
        registeredParameters(),
    };
    return tables;
}

}}  // namespace brix::test
