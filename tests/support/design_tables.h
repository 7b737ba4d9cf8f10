// The compiled tables of the design under test, for the suites that read a
// design's tables as its library builds them (configuration sections, routes,
// parameter trees, Info constants) yet are compiled once for a family: their
// objects are linked once per design with that design's library and
// design_tables.cpp, which fills this record from it
// (brix_family_tables_tests, tests/families/CMakeLists.txt). The deliverable
// under test is named by BRIX_FAMILY_DESIGN as for the family's other suites
// (family_design.h).
//
//   const brix::test::DesignTables& design = brix::test::designTables();
//   for (const std::string& problem : design.configuration().problems()) ADD_FAILURE() << problem;
#pragma once

#include <cstdint>
#include <vector>

#include "description/parameter_info_list.h"
#include "description/parameter_tree_builder.h"
#include "registry/applet_information.h"
#include "tree_builder.h"

namespace brix { namespace wrapper {
class DesignConfiguration;
class ParameterRouteTable;
}}  // namespace brix::wrapper

namespace brix { namespace test {

struct DesignTables {
    // The design's namespace (brix::wrapper::<design>), as a text.
    const char* design;
    // Its configuration-file port sections and start-up defaults.
    const wrapper::DesignConfiguration& (*configuration)();
    // The camera features' routes of every SDK parameter.
    const wrapper::ParameterRouteTable& (*parameterRoutes)();
    // The fixed tree of one camera process, and the builder of every port's tree.
    const description::ParameterTreeTable& (*parameterTreeTable)();
    treetest::TreeBuilder buildParameterTrees;
    // What Info answers (icon and design image as given).
    wrapper::AppletInformation (*appletInformation)(wrapper::InfoDataBlock, wrapper::InfoDataBlock);
    // The rows of its parameters.def (name and SDK identifier), as its registry holds them.
    std::vector<treetest::RegisteredParameter> registered;
};

// The tables of the design library the program is linked with.
const DesignTables& designTables();

}}  // namespace brix::test
