// The design's parameter-information tree: tree.def and tree_enums.def.
#include <iterator>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

using description::TreeEnumRow;
using description::TreeNodeRow;
using description::TreeValue;

// Every limit is kept as an integer and as a double; the node kind picks one.
#define KAVRA_TREE_VALUE(v) TreeValue{static_cast<std::int64_t>(v), static_cast<double>(v)}

constexpr TreeNodeRow kNodes[] = {
// A node's identifier is its SDK name's (0 for a category, whose name is empty).
#define KAVRA_TREE_NODE(no, parent, kind, displayName, sdkName, enumList, access, rangeMode, visible, count, \
                        min, max, inc, unit, fileFilter)                                                      \
    {no,       parent,   PINODE_##kind, displayName, #sdkName, sdk::idOf(#sdkName), #enumList, access,       \
     rangeMode, visible, count, KAVRA_TREE_VALUE(min), KAVRA_TREE_VALUE(max), KAVRA_TREE_VALUE(inc), unit, fileFilter},
#include BRIX_DESIGN_TREE_DEF
};
static_assert(description::nodeNamesFitKinds(kNodes, std::size(kNodes)),
              "tree.def: categories name no SDK parameter, every other node one of sdk_parameter_ids.def");

constexpr TreeEnumRow kEntries[] = {
#define KAVRA_ENUM_ENTRY(list, displayName, value, symbol, portMask) {#list, displayName, value, symbol, portMask},
#include BRIX_DESIGN_TREE_ENUMS_DEF
};

#undef KAVRA_TREE_VALUE

// The family says where its direct-access nodes of 64-bit registers end.
const description::ParameterTreeTable kTable = {
    kNodes, std::size(kNodes), kEntries, std::size(kEntries),
    CameraDesign::Family::policy<CameraDesign>.directRegister64BitMaximumSigned};

}  // namespace

const description::ParameterTreeTable& parameterTreeTable() { return kTable; }

void buildParameterTrees(ParameterInfoList& list, std::int32_t processCount,
                         const description::DirectRegisterList* directRegisters,
                         const ParameterInfoNode* innerTreeRoot, const std::vector<std::int32_t>& directQxIds,
                         const description::NodeSink& sink) {
    description::buildParameterTrees(list, processCount, kTable, directRegisters, innerTreeRoot, directQxIds, sink);
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
