// Readers of built parameter-information trees for the tree tests of the
// designs and of the tree builder: names, children, root chains, outlines,
// enumeration entries and limits of nodes; the trees of a design's ports
// built as its applet object builds them, with the node map; and the
// parameters registered without a node.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "description/parameter_info_list.h"
#include "description/parameter_tree_builder.h"
#include "tree_builder.h"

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

inline std::vector<int32_t> values(const ParameterInfoNode* node)
{
    std::vector<int32_t> result;
    for (const Entry& e : entries(node))
        result.push_back(e.value);
    return result;
}

// A limit as the node kind holds it (32-bit integers unsigned, kind 11 signed).
inline double minOf(const ParameterInfoNode& n)
{
    switch (n.kind) {
    case PINODE_INTEGER: return static_cast<uint32_t>(n.u.integer.min);
    case PINODE_INTEGER_KIND11: return n.u.integer.min;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: return static_cast<double>(n.u.integer64.min);
    case PINODE_DOUBLE: return n.u.real.min;
    case PINODE_INTEGER_ARRAY: return n.u.integerArray.min;
    case PINODE_DOUBLE_ARRAY: return n.u.doubleArray.min;
    default: return 0;
    }
}

inline double maxOf(const ParameterInfoNode& n)
{
    switch (n.kind) {
    case PINODE_INTEGER: return static_cast<uint32_t>(n.u.integer.max);
    case PINODE_INTEGER_KIND11: return n.u.integer.max;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: return static_cast<double>(n.u.integer64.max);
    case PINODE_DOUBLE: return n.u.real.max;
    case PINODE_INTEGER_ARRAY: return n.u.integerArray.max;
    case PINODE_DOUBLE_ARRAY: return n.u.doubleArray.max;
    default: return 0;
    }
}

inline double incOf(const ParameterInfoNode& n)
{
    switch (n.kind) {
    case PINODE_INTEGER: return static_cast<uint32_t>(n.u.integer.inc);
    case PINODE_INTEGER_KIND11: return n.u.integer.inc;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: return static_cast<double>(n.u.integer64.inc);
    case PINODE_DOUBLE: return n.u.real.inc;
    default: return 0;
    }
}

// The trees of a design's ports as its applet object builds them, with the
// node map that the builder's sink fills (port, identifier, node).
struct BuiltTrees {
    BuiltTrees(TreeBuilder build, int32_t ports, const brix::description::DirectRegisterList* dra,
               const ParameterInfoNode* innerRoot, const std::vector<int32_t>& dqxa)
        : list{ports}
    {
        build(list, ports, dra, innerRoot, dqxa, [this](int32_t port, int32_t id, ParameterInfoNode* node) {
            ++sinkCalls;
            map[port][id] = node;
        });
    }
    BuiltTrees(const BuiltTrees&) = delete;
    BuiltTrees& operator=(const BuiltTrees&) = delete;

    ParameterInfoNode* node(int32_t port, int32_t id) const { return list.findNode(port, id); }
    // The port's root category of that display name, or null.
    const ParameterInfoNode* root(int32_t port, const char* name) const
    {
        for (const ParameterInfoNode* r = list.getTree(port); r != nullptr; r = r->nextRoot) {
            if (std::strcmp(r->displayName, name) == 0)
                return r;
        }
        return nullptr;
    }
    // The display names of a root category's children.
    std::vector<std::string> childNames(int32_t port, const char* rootName) const
    {
        std::vector<std::string> names;
        const ParameterInfoNode* r = root(port, rootName);
        if (r == nullptr)
            return names;
        for (const ParameterInfoNode* c : children(r))
            names.push_back(text(c->displayName));
        return names;
    }

    // How many of a port's nodes are categories and how many parameters.
    struct KindCounts {
        int categories = 0;
        int parameters = 0;
    };
    KindCounts kindCounts(int32_t port) const
    {
        KindCounts counts;
        for (const ParameterInfoNode* n : list.nodesOfPort(port))
            (n->kind == PINODE_CATEGORY ? counts.categories : counts.parameters) += 1;
        return counts;
    }

    ParameterInfoList list;
    std::map<int32_t, std::map<int32_t, ParameterInfoNode*>> map;
    int sinkCalls = 0;
};

// The registered parameters that no tree holds a node of.
inline const std::set<std::string> kRegisteredWithoutNode = {"FG_TRANSFER_LEN", "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS",
                                                             "FG_NR_OF_CAMS",   "FG_DMA_PORT",        "FG_CAM_PORT",
                                                             "FG_APC_STOP_TIMEOUT"};

// Every registered parameter but those has a node in each of the ports, under
// its registered name, and those have none; `withNode` counts the parameters
// with a node. A parameter without its node ends the test (call it under
// ASSERT_NO_FATAL_FAILURE); `portWord` names a port in the failure messages.
inline void expectNodesOfRegistered(const BuiltTrees& trees, int32_t ports,
                                    const std::vector<RegisteredParameter>& registered, const char* portWord,
                                    int& withNode)
{
    withNode = 0;
    for (const RegisteredParameter& p : registered) {
        const bool expected = kRegisteredWithoutNode.count(p.name) == 0;
        withNode += expected ? 1 : 0;
        for (int32_t port = 0; port < ports; ++port) {
            const ParameterInfoNode* node = trees.node(port, p.id);
            if (!expected) {
                EXPECT_EQ(node, nullptr) << p.name;
                continue;
            }
            ASSERT_NE(node, nullptr) << p.name << " " << portWord << " " << port;
            EXPECT_STREQ(node->sdkName, p.name);
        }
    }
}

// What a node of every port carries: its kind, access, range mode, limits
// and unit.
struct NodeLimits {
    int32_t id;
    int kind;
    int32_t access;
    int32_t rangeMode;
    double min, max, inc;
    const char* unit;
};

// Every port of `trees` holds a visible node of each case with its values.
inline void expectNodeLimits(const BuiltTrees& trees, int32_t ports, const std::vector<NodeLimits>& cases)
{
    for (int32_t port = 0; port < ports; ++port) {
        for (const NodeLimits& c : cases) {
            SCOPED_TRACE(std::to_string(port) + " " + std::to_string(c.id));
            const ParameterInfoNode* n = trees.node(port, c.id);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->kind, c.kind);
            EXPECT_EQ(n->access, c.access);
            EXPECT_EQ(n->rangeMode, c.rangeMode);
            EXPECT_EQ(n->visible, 1);
            EXPECT_EQ(minOf(*n), c.min);
            EXPECT_EQ(maxOf(*n), c.max);
            EXPECT_EQ(incOf(*n), c.inc);
            ASSERT_NE(n->unit, nullptr);
            EXPECT_STREQ(n->unit, c.unit);
        }
    }
}

// The builder handed each of the `parameters` parameter nodes of every port
// to the sink once: the node map holds them under their port and identifier,
// no category and no identifier twice in a port.
inline void expectNodeMapOfEveryParameter(const BuiltTrees& trees, int32_t ports, int parameters)
{
    EXPECT_EQ(trees.sinkCalls, ports * parameters);
    ASSERT_EQ(trees.map.size(), static_cast<std::size_t>(ports));
    for (int32_t port = 0; port < ports; ++port) {
        SCOPED_TRACE(port);
        const auto& entries = trees.map.at(port);
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(parameters));
        for (const auto& [id, node] : entries) {
            ASSERT_NE(node, nullptr);
            EXPECT_NE(node->kind, PINODE_CATEGORY);
            EXPECT_EQ(node->id, id);
            EXPECT_EQ(node->port, port);
            EXPECT_EQ(node, trees.node(port, id));
        }
    }
}

}  // namespace treetest
