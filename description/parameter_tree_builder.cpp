/*
 * Fills each port's tree from up to three sources: the static row table, the direct registers, and
 * selected parameters copied from an inner tree. buildParameterTrees runs them in that order for
 * every port, and all nodes are created through ParameterInfoList, which owns them. Table and
 * register nodes are also reported to the optional sink, while copied ones are not. InnerTreeIndex
 * walks the inner tree once, so that each port can look up its copies and their category paths
 * without another walk. Rows or targets that cannot be placed are skipped and the rest of the
 * build goes on.
 */
#include "description/parameter_tree_builder.h"

#include <cstring>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "registry/parameter_kinds.h"

namespace brix { namespace description {

namespace {

bool isEmpty(const char* text)
{
    return !text || !*text;
}

// The low 32 bits of a row value, as the signed field of an integer node.
int32_t pattern32(int64_t value)
{
    // The detour through unsigned types keeps the low bits without a range check: 4294967295
    // becomes -1, which carries the same 32-bit pattern.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

bool presentOnPort(const TreeEnumRow& entry, int32_t port)
{
    // Bit n of the mask stands for port n, so a mask of 5 means ports 0 and 2. The range test
    // comes first because a shift by a negative or too large count is undefined; ports from 32 up
    // therefore get no entries.
    return port >= 0 && port < 32 && ((entry.portMask >> port) & 1u) != 0;
}

// The table's enumeration entries by list name, each list in table order.
using EnumLists = std::unordered_map<std::string_view, std::vector<const TreeEnumRow*>>;

// Keys and row pointers refer into the table's own memory, so the result must not outlive the
// table.
EnumLists enumLists(const ParameterTreeTable& table)
{
    EnumLists lists;
    for (std::size_t i = 0; i < table.entryCount; ++i)
        if (table.entries[i].list)
            lists[table.entries[i].list].push_back(&table.entries[i]);
    return lists;
}

// The entries are filtered before the node is made because addEnumeration fixes the entry count.
// Indexes are therefore compact: if a list holds A, B and C and B is absent on this port, A gets
// index 0 and C index 1. An unknown or empty list name still gives a node, with no entries.
ParameterInfoNode* addEnumerationRow(ParameterInfoList& list, ParameterInfoNode* parent, const TreeNodeRow& row,
                                     const EnumLists& lists, int32_t port)
{
    std::vector<const TreeEnumRow*> entries;
    if (!isEmpty(row.enumList)) {
        const auto it = lists.find(row.enumList);
        if (it != lists.end()) {
            entries.reserve(it->second.size());
            for (const TreeEnumRow* entry : it->second)
                if (presentOnPort(*entry, port))
                    entries.push_back(entry);
        }
    }

    ParameterInfoNode* node =
        list.addEnumeration(parent, row.displayName, row.sdkName, static_cast<int32_t>(entries.size()), row.access,
                            row.rangeMode, row.visible, row.unit, row.id, port);
    if (!node)
        return nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TreeEnumRow& e = *entries[i];
        // An empty symbol is passed as null, since the list would otherwise store it as an empty
        // text.
        list.setEnumEntry(node, static_cast<int32_t>(i), e.displayName, e.value, isEmpty(e.symbol) ? nullptr : e.symbol);
    }
    return node;
}

ParameterInfoNode* addParameterRow(ParameterInfoList& list, ParameterInfoNode* parent, const TreeNodeRow& row,
                                   const EnumLists& lists, int32_t port)
{
    const TreeNodeRow& r = row;
    // The kind decides which member of min, max and inc is read: integer or real. The 32-bit kinds
    // cut the integer down, the 64-bit kinds take it whole. An unlisted kind yields null and so no
    // node.
    switch (r.kind) {
    case PINODE_INTEGER:
        return list.addInteger(parent, r.displayName, r.sdkName, pattern32(r.min.integer), pattern32(r.max.integer),
                               pattern32(r.inc.integer), r.access, r.rangeMode, r.visible, r.unit, r.id, port);
    case PINODE_INTEGER_KIND11:
        return list.addInteger32Kind11(parent, r.displayName, r.sdkName, pattern32(r.min.integer),
                                       pattern32(r.max.integer), pattern32(r.inc.integer), r.access, r.rangeMode,
                                       r.visible, r.unit, r.id, port);
    case PINODE_INTEGER64:
        return list.addInteger64(parent, r.displayName, r.sdkName, r.min.integer, r.max.integer, r.inc.integer,
                                 r.access, r.rangeMode, r.visible, r.unit, r.id, port);
    case PINODE_INTEGER64_KIND12:
        return list.addInteger64Kind12(parent, r.displayName, r.sdkName, r.min.integer, r.max.integer, r.inc.integer,
                                       r.access, r.rangeMode, r.visible, r.unit, r.id, port);
    case PINODE_DOUBLE:
        return list.addDouble(parent, r.displayName, r.sdkName, r.min.real, r.max.real, r.inc.real, r.access,
                              r.rangeMode, r.visible, r.unit, r.id, port);
    case PINODE_STRING:
        return list.addString(parent, r.displayName, r.sdkName, r.fileFilter, r.access, r.rangeMode, r.visible,
                              r.unit, r.id, port);
    case PINODE_ENUMERATION:
        return addEnumerationRow(list, parent, r, lists, port);
    case PINODE_INTEGER_ARRAY:
        return list.addIntegerArray(parent, r.displayName, r.sdkName, r.count, pattern32(r.min.integer),
                                    pattern32(r.max.integer), pattern32(r.inc.integer), r.access, r.rangeMode,
                                    r.visible, r.unit, r.id, port);
    case PINODE_DOUBLE_ARRAY:
        return list.addDoubleArray(parent, r.displayName, r.sdkName, r.count, r.min.real, r.max.real, r.inc.real,
                                   r.access, r.rangeMode, r.visible, r.unit, r.id, port);
    default:
        return nullptr;
    }
}

}  // namespace

// A single pass in table order, so a category's row must come before the rows that name it as
// parent. If row 3 names parent 2 and row 2 only follows later, row 3 is left out, and so are the
// rows below it.
void addTableTree(ParameterInfoList& list, int32_t port, const ParameterTreeTable& table, const NodeSink& sink)
{
    // Categories created so far, by their row's `no`.
    std::unordered_map<int32_t, ParameterInfoNode*> categories;
    const EnumLists lists = enumLists(table);
    for (std::size_t i = 0; i < table.nodeCount; ++i) {
        const TreeNodeRow& row = table.nodes[i];
        ParameterInfoNode* parent = nullptr;
        if (row.parent != 0) {
            const auto it = categories.find(row.parent);
            if (it == categories.end())
                continue;  // its category is missing: leave it out
            parent = it->second;
        }
        if (row.kind == PINODE_CATEGORY) {
            ParameterInfoNode* category =
                list.addCategory(port, parent, row.displayName, isEmpty(row.sdkName) ? nullptr : row.sdkName);
            // A refused category is not recorded, which makes the rows under it drop out at the
            // parent lookup.
            if (category)
                categories[row.no] = category;
            continue;
        }
        // Parent 0 means top level, which only categories may occupy; a parameter row with parent
        // 0 creates nothing.
        ParameterInfoNode* node = parent ? addParameterRow(list, parent, row, lists, port) : nullptr;
        if (node && sink)
            sink(port, node->id, node);
    }
}

// Adds one root category with a node per register. The category is created even for an empty
// register list; null comes back only when the list refuses it, for example on a locked port.
ParameterInfoNode* addDirectRegisterAccess(ParameterInfoList& list, int32_t port, const DirectRegisterList& registers,
                                           const NodeSink& sink, bool maximumSigned64)
{
    ParameterInfoNode* category = list.addCategory(port, nullptr, kDirectRegisterAccessCategory);
    if (!category)
        return nullptr;
    for (const DirectRegister& reg : registers) {
        // Added in 64 bits so that a large register id cannot overflow. Accepted ids lie above
        // kDirectRegisterIdOffset and up to kDirectQxIdOffset inclusive, so a register id of 0 or
        // below is skipped.
        const int64_t id = static_cast<int64_t>(reg.id) + kDirectRegisterIdOffset;
        if (id <= kDirectRegisterIdOffset || id > kDirectQxIdOffset)
            continue;
        const std::string sdkName = kDirectRegisterPrefix + reg.name;
        const std::string displayName = reg.name + " (" + std::to_string(reg.width) + ")";
        const int32_t access = reg.writable ? (PIACCESS_READ | PIACCESS_WRITE | PIACCESS_THIRD) : PIACCESS_READ;
        ParameterInfoNode* node = nullptr;
        if (reg.width > 32) {
            // Width 40 gives 2^40 - 1. From 64 up the shift would be undefined, so a limit is
            // taken instead: 2^63 - 1 when maximumSigned64 is set, otherwise all 64 bits set,
            // which the signed field holds as -1.
            const uint64_t max = reg.width < 64 ? (uint64_t{1} << reg.width) - 1u
                                 : maximumSigned64 ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                                   : std::numeric_limits<uint64_t>::max();
            node = list.addInteger64(category, displayName.c_str(), sdkName.c_str(), 0, static_cast<int64_t>(max), 1,
                                     access, 1, 1, nullptr, static_cast<int32_t>(id), port);
        } else {
            // Width 8 gives 255. Width 32 is handled apart because shifting a 32-bit value by 32
            // is undefined; its maximum lands in the signed field as -1. A width of 0 or less
            // gives 0.
            const uint32_t max = reg.width <= 0 ? 0u
                                 : reg.width == 32 ? std::numeric_limits<uint32_t>::max()
                                                   : (uint32_t{1} << reg.width) - 1u;
            node = list.addInteger(category, displayName.c_str(), sdkName.c_str(), 0, static_cast<int32_t>(max), 1,
                                   access, 1, 1, nullptr, static_cast<int32_t>(id), port);
        }
        if (node && sink)
            sink(port, node->id, node);
    }
    return category;
}

// Walks the inner tree breadth first, recording a parent for each category and each indexed
// parameter. A null root leaves the index empty.
InnerTreeIndex::InnerTreeIndex(const ParameterInfoNode* innerRoot) : root_(innerRoot)
{
    if (!root_)
        return;
    std::deque<const ParameterInfoNode*> queue;
    std::unordered_set<const ParameterInfoNode*> seen;
    const auto enqueue = [&](const ParameterInfoNode* category, const ParameterInfoNode* parent) {
        // A category is queued only the first time it is reached, so shared children or a cycle
        // cannot make the walk endless, and its first parent stays.
        if (seen.insert(category).second) {
            parents_.emplace(category, parent);
            queue.push_back(category);
        }
    };
    enqueue(root_, nullptr);
    while (!queue.empty()) {
        const ParameterInfoNode* c = queue.front();
        queue.pop_front();
        if (c->kind != PINODE_CATEGORY)
            continue;
        const auto& cat = c->u.category;
        if (cat.children) {
            for (int32_t i = 0; i < cat.childCount; ++i) {
                const ParameterInfoNode* child = cat.children[i];
                if (!child)
                    continue;
                if (child->kind == PINODE_CATEGORY) {
                    enqueue(child, c);
                } else {
                    const int64_t id = static_cast<int64_t>(child->id) + kDirectQxIdOffset;
                    // Keyed by the inner id plus kDirectQxIdOffset, the form match is asked for:
                    // inner id 5 is found under kDirectQxIdOffset + 5. With duplicate ids the
                    // first one reached wins, and the later ones get no parent entry.
                    if (matches_.emplace(id, child).second)
                        parents_.emplace(child, c);
                }
            }
        }
        // The next root is a sibling, so it takes over this category's parent, which is null for
        // the top level. Longer chains are followed as each root leaves the queue.
        if (c->nextRoot && c->nextRoot->kind == PINODE_CATEGORY)
            enqueue(c->nextRoot, parentOf(c));
    }
}

const ParameterInfoNode* InnerTreeIndex::match(int32_t directQxId) const
{
    const auto it = matches_.find(directQxId);
    return it == matches_.end() ? nullptr : it->second;
}

// Null stands both for a top-level category and for a node the walk did not record.
const ParameterInfoNode* InnerTreeIndex::parentOf(const ParameterInfoNode* node) const
{
    const auto it = parents_.find(node);
    return it == parents_.end() ? nullptr : it->second;
}

// Inserting at the front turns the upward walk into a path from the outermost category inwards,
// without the parameter itself. Callers can thus create each parent before its child.
std::vector<const ParameterInfoNode*> InnerTreeIndex::pathOf(const ParameterInfoNode* parameter) const
{
    std::vector<const ParameterInfoNode*> path;
    // Parents were recorded when a node was first reached, always from a node
    // reached before it, so the chain ends.
    for (const ParameterInfoNode* c = parentOf(parameter); c; c = parentOf(c))
        path.insert(path.begin(), c);
    return path;
}

// Copies each requested parameter together with the categories above it. The map of copies spans
// all targets: for two parameters under A/B, the first creates A and B and the second reuses both.
ParameterInfoNode* addDirectQxAccess(ParameterInfoList& list, int32_t port, const InnerTreeIndex& inner,
                                     const std::vector<int32_t>& directQxIds)
{
    ParameterInfoNode* category = list.addCategory(port, nullptr, kDirectQxAccessCategory);
    if (!category || !inner.hasTree())
        return category;
    // Inner categories already copied into this tree.
    std::unordered_map<const ParameterInfoNode*, ParameterInfoNode*> copies;
    for (const int32_t target : directQxIds) {
        const ParameterInfoNode* source = inner.match(target);
        // Tested before the path is copied, so a target skipped here leaves no empty categories
        // behind.
        if (!source || !wrapper::isScalarParameterKind(source->kind))
            continue;
        ParameterInfoNode* parent = category;
        for (const ParameterInfoNode* innerCategory : inner.pathOf(source)) {
            const auto it = copies.find(innerCategory);
            if (it != copies.end()) {
                parent = it->second;
                continue;
            }
            ParameterInfoNode* copy = list.addCategory(
                port, parent, innerCategory->displayName ? innerCategory->displayName : "", innerCategory->sdkName);
            if (!copy) {
                // Null marks the path as broken and the target is skipped; categories copied up to
                // this point stay in the map for later targets.
                parent = nullptr;
                break;
            }
            copies.emplace(innerCategory, copy);
            parent = copy;
        }
        if (!parent)
            continue;
        const std::string sdkName = std::string(kDirectQxPrefix) + (source->sdkName ? source->sdkName : "");
        // The copy carries the requested id, not the inner node's own, so it is found in this list
        // under target.
        list.copyNode(parent, *source, sdkName.c_str(), target, port);
    }
    return category;
}

// The order matters, since every new root becomes the port's first root: a reader meets the copied
// parameters first, then the registers, then the table's roots from last to first. A null
// directRegisters or an empty directQxIds leaves out that category altogether.
void buildParameterTrees(ParameterInfoList& list, int32_t processCount, const ParameterTreeTable& table,
                         const DirectRegisterList* directRegisters, const ParameterInfoNode* innerTreeRoot,
                         const std::vector<int32_t>& directQxIds, const NodeSink& sink)
{
    // Built once for all ports; with no ids requested the inner tree is not walked at all.
    const InnerTreeIndex inner(directQxIds.empty() ? nullptr : innerTreeRoot);
    for (int32_t port = 0; port < processCount; ++port) {
        addTableTree(list, port, table, sink);
        if (directRegisters)
            addDirectRegisterAccess(list, port, *directRegisters, sink, table.directRegister64BitMaximumSigned);
        if (!directQxIds.empty())
            addDirectQxAccess(list, port, inner, directQxIds);
    }
}

}}  // namespace brix::description
