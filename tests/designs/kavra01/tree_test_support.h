// Small readers of built trees for the tree tests.
#ifndef BRIX_TESTS_KAVRA01_TREE_TREE_TEST_SUPPORT_H
#define BRIX_TESTS_KAVRA01_TREE_TREE_TEST_SUPPORT_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "description/parameter_info_list.h"

namespace treetest {

inline std::string text(const char* s)
{
    return s ? std::string(s) : std::string("<null>");
}

inline std::vector<ParameterInfoNode*> children(const ParameterInfoNode* category)
{
    if (!category || category->kind != PINODE_CATEGORY || !category->u.category.children)
        return {};
    return {category->u.category.children, category->u.category.children + category->u.category.childCount};
}

// Display names of the port's root categories, following nextRoot from the
// first root (newest first).
inline std::vector<std::string> rootChain(const ParameterInfoList& list, int32_t port)
{
    std::vector<std::string> names;
    for (const ParameterInfoNode* r = list.getTree(port); r; r = r->nextRoot)
        names.push_back(text(r->displayName));
    return names;
}

// The category that holds each node of the port (null for root categories).
inline std::map<const ParameterInfoNode*, const ParameterInfoNode*> parents(const ParameterInfoList& list,
                                                                            int32_t port)
{
    std::map<const ParameterInfoNode*, const ParameterInfoNode*> result;
    for (const ParameterInfoNode* node : list.nodesOfPort(port))
        for (const ParameterInfoNode* child : children(node))
            result[child] = node;
    return result;
}

// One line per node below `category`, indented by depth:
// "display name|SDK name|kind|id".
inline void outline(const ParameterInfoNode* category, std::string& out, int depth = 0)
{
    for (const ParameterInfoNode* child : children(category)) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + text(child->displayName) + "|" +
               text(child->sdkName) + "|" + std::to_string(child->kind) + "|" + std::to_string(child->id) + "\n";
        outline(child, out, depth + 1);
    }
}

inline std::string outline(const ParameterInfoNode* category)
{
    std::string out;
    outline(category, out);
    return out;
}

struct Entry {
    std::string name;
    int32_t value;
    std::string symbol;
    bool operator==(const Entry& o) const { return name == o.name && value == o.value && symbol == o.symbol; }
};

inline std::vector<Entry> entries(const ParameterInfoNode* node)
{
    std::vector<Entry> result;
    if (!node || node->kind != PINODE_ENUMERATION)
        return result;
    const auto& e = node->u.enumeration;
    for (int32_t i = 0; i < e.entryCount; ++i)
        result.push_back({text(e.entryNames[i]), e.entryValues[i], text(e.entrySymbols[i])});
    return result;
}

}  // namespace treetest

#endif
