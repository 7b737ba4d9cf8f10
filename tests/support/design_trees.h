// The trees of the ports of the design under test (design_tables.h) as its
// applet object builds them, for the family's tree suites.
#pragma once

#include <cstdint>
#include <vector>

#include "design_tables.h"
#include "parameter_trees.h"

namespace brix { namespace test {

// The trees of the design's `Ports` ports as its applet object builds them,
// with the node map (treetest::BuiltTrees).
template <std::int32_t Ports>
struct DesignTrees : treetest::BuiltTrees {
    explicit DesignTrees(const description::DirectRegisterList* dra = nullptr,
                         const ParameterInfoNode* innerRoot = nullptr, const std::vector<std::int32_t>& dqxa = {})
        : BuiltTrees(designTables().buildParameterTrees, Ports, dra, innerRoot, dqxa) {}
};

}}  // namespace brix::test
