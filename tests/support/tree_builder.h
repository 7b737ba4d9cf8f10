// What a design library hands the tree tests, without the readers of
// parameter_trees.h: its tree builder's type and its registered parameters'
// rows.
#pragma once

#include <cstdint>
#include <vector>

#include "description/parameter_info_list.h"
#include "description/parameter_tree_builder.h"

namespace treetest {

// A design's buildParameterTrees.
using TreeBuilder = void (*)(ParameterInfoList&, std::int32_t, const brix::description::DirectRegisterList*,
                             const ParameterInfoNode*, const std::vector<std::int32_t>&,
                             const brix::description::NodeSink&);

// A registered SDK parameter: its name and identifier (a design's
// parameters.def, read by the test).
struct RegisteredParameter {
    const char* name;
    std::int32_t id;
};

}  // namespace treetest
