// The design's parameter-information tree: tree.def and the enumeration rows
// of tree_enums.def (kEnumerationRows).
#include <array>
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

// The rows as written: each names its category by path; numberTreeRows
// computes the positions and parent numbers of the rows the design keeps. A node's identifier is its SDK
// name's (0 for a category, whose name is empty).
constexpr templates::WrittenRow<TreeNodeRow> kWrittenNodes[] = {
#define KAVRA_TREE_NODE_IF(when, parentPath, kind, displayName, sdkName, enumList, access, rangeMode, visible,     \
                           count, min, max, inc, unit, fileFilter)                                                \
    {(when),                                                                                                      \
     {0, 0, PINODE_##kind, displayName, #sdkName, sdk::idOf(#sdkName), #enumList, access, rangeMode, visible,     \
      count, KAVRA_TREE_VALUE(min), KAVRA_TREE_VALUE(max), KAVRA_TREE_VALUE(inc), unit, fileFilter, parentPath}},
#include BRIX_DESIGN_TREE_DEF
#undef KAVRA_TREE_NODE_IF
};
constexpr auto kNodes = description::numberTreeRows(BRIX_KEEP_ROWS(kWrittenNodes));
static_assert(description::treeParentsResolve(kNodes),
              "tree.def: every node's parent path names exactly one category row before it");
static_assert(description::nodeNamesFitKinds(kNodes.data(), kNodes.size()),
              "tree.def: categories name no SDK parameter, every other node one of sdk_parameter_ids.def");

// The entry lists, from the design's enumeration rows (kEnumerationRows).
constexpr auto kEntries = [] {
    std::array<TreeEnumRow, std::size(kEnumerationRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EnumRow& row = kEnumerationRows[i];
        entries[i] = TreeEnumRow{row.list, row.displayName, row.value, row.symbol, row.cameraMask};
    }
    return entries;
}();

#undef KAVRA_TREE_VALUE

// The family says where its direct-access nodes of 64-bit registers end.
const description::ParameterTreeTable kTable = {
    kNodes.data(), kNodes.size(), kEntries.data(), kEntries.size(),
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
