// What the tests of the description and configuration exports share: the
// deliverable under test (applet_under_test.h) started, optionally with
// environment switches set while it starts, and walks over the node records
// that Fg_getParameterInfo hands out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_support.h"
#include "core/platform/platform.h"
#include "parameter_info_node.h"
#include "scoped_environment.h"
#include "applet_under_test.h"
#include "started_applet.h"

namespace exporttest {

using Environment = std::map<std::string, std::string>;

// The deliverable under test from its installation tree, started on
// simulated board 0 without the start-up defaults (flags 1); the environment
// switches are set while the object is built.
class StartedAppletUnderTest : public brix::test::StartedApplet {
public:
    explicit StartedAppletUnderTest(const Environment& environment = Environment())
        : StartedApplet(brix::test::kAppletUnderTest) {
        brix::test::ScopedEnvironment switches(environment);
        start();
    }
    const ParameterInfoNode* tree(int port) { return host().Fg_getParameterInfo(record(), port); }
};

// ---- node records ------------------------------------------------------------------------

inline std::string text(const char* t) { return t != nullptr ? t : "<null>"; }

// The root categories from the first root along nextRoot.
inline std::vector<const ParameterInfoNode*> roots(const ParameterInfoNode* first) {
    std::vector<const ParameterInfoNode*> result;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* n = first; n != nullptr && seen.insert(n).second; n = n->nextRoot) {
        result.push_back(n);
    }
    return result;
}

inline std::vector<std::string> rootNames(const ParameterInfoNode* first) {
    std::vector<std::string> names;
    for (const ParameterInfoNode* r : roots(first)) names.push_back(text(r->displayName));
    return names;
}

inline std::vector<const ParameterInfoNode*> children(const ParameterInfoNode* category) {
    std::vector<const ParameterInfoNode*> result;
    if (category == nullptr || category->kind != PINODE_CATEGORY || category->u.category.children == nullptr) {
        return result;
    }
    for (int i = 0; i < category->u.category.childCount; ++i) result.push_back(category->u.category.children[i]);
    return result;
}

// Every node below (and with) `node`, depth first in child order.
inline void collect(const ParameterInfoNode* node, std::vector<const ParameterInfoNode*>& out,
                    std::set<const ParameterInfoNode*>& seen) {
    if (node == nullptr || !seen.insert(node).second) return;
    out.push_back(node);
    for (const ParameterInfoNode* child : children(node)) collect(child, out, seen);
}

inline std::vector<const ParameterInfoNode*> subtree(const ParameterInfoNode* node) {
    std::vector<const ParameterInfoNode*> out;
    std::set<const ParameterInfoNode*> seen;
    collect(node, out, seen);
    return out;
}

// Every node of a tree: each root with everything below it.
inline std::vector<const ParameterInfoNode*> allNodes(const ParameterInfoNode* first) {
    std::vector<const ParameterInfoNode*> out;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* r : roots(first)) collect(r, out, seen);
    return out;
}

inline const ParameterInfoNode* rootNamed(const ParameterInfoNode* first, const std::string& name) {
    for (const ParameterInfoNode* r : roots(first)) {
        if (text(r->displayName) == name) return r;
    }
    return nullptr;
}

inline const ParameterInfoNode* nodeWithId(const ParameterInfoNode* first, std::int32_t id) {
    for (const ParameterInfoNode* n : allNodes(first)) {
        if (n->kind != PINODE_CATEGORY && n->id == id) return n;
    }
    return nullptr;
}

}  // namespace exporttest
