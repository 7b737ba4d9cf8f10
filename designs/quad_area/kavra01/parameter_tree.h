// Kavra01: the parameter-information trees of the four camera processes.
#pragma once

#include <cstdint>
#include <vector>

#include "description/parameter_info_list.h"
#include "description/parameter_tree_builder.h"

namespace brix { namespace wrapper { namespace kavra01 {

// The fixed tree of one camera process: the 185 rows of tree.def (30
// categories, 155 parameters) with the entry lists of tree_enums.def.
const description::ParameterTreeTable& parameterTreeTable();

// Fills ports 0 .. processCount-1 of the list (four in Kavra01), each port
// completely before the next: the fixed tree; then "Direct Register Access"
// with one node per register of `directRegisters` when it is not null (direct
// register access switched on; an empty list gives an empty category); then
// "Direct QX Access" when `directQxIds` is not empty, with copies of the nodes
// of the inner handle's tree (`innerTreeRoot`: its tree of port 0, or null).
// `directQxIds` are the SDK identifiers (inner identifier + 2,000,000) of the
// registry's DQXA_ parameters in ascending order of their names. Every node of
// the fixed tree and of "Direct Register Access" is handed to `sink` as
// (port, SDK identifier, node) right after its creation.
// Call once, on a fresh list; out of memory: std::bad_alloc.
void buildKavra01ParameterTrees(ParameterInfoList& list, std::int32_t processCount,
                                const description::DirectRegisterList* directRegisters,
                                const ParameterInfoNode* innerTreeRoot, const std::vector<std::int32_t>& directQxIds,
                                const description::NodeSink& sink);

}}}  // namespace brix::wrapper::kavra01
