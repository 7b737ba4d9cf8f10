/*
 * Collects parameter names from a linked tree of category nodes without recursion, using an
 * explicit stack for pending categories and a set of those already expanded.
 */
#include "registry/parameter_registry.h"

#include <set>

namespace brix { namespace wrapper {

std::vector<std::string> scalarLeafNames(const ParameterInfoNode* root) {
    std::vector<std::string> names;
    if (root == nullptr) return names;
    std::vector<const ParameterInfoNode*> stack{root};
    std::set<const ParameterInfoNode*> walked;  // a malformed tree never loops
    while (!stack.empty()) {
        const ParameterInfoNode* node = stack.back();
        stack.pop_back();
        // The kind test runs first, so a root that is not a category yields an empty list.
        if (node->kind != PINODE_CATEGORY || !walked.insert(node).second) continue;
        const std::int32_t count = node->u.category.childCount;
        ParameterInfoNode* const* children = node->u.category.children;
        for (std::int32_t i = 0; children != nullptr && i < count; ++i) {
            const ParameterInfoNode* child = children[i];
            if (child == nullptr) continue;
            if (child->kind == PINODE_CATEGORY) {
                stack.push_back(child);
            } else if (isScalarParameterKind(child->kind) && child->sdkName != nullptr) {
                names.emplace_back(child->sdkName);
            }
        }
        // Pushed last, so popped first: with children a, C1, b, C2 and next root R, the names run
        // a, b, then those under R, C2, C1.
        if (node->nextRoot != nullptr && node->nextRoot->kind == PINODE_CATEGORY) stack.push_back(node->nextRoot);
    }
    return names;
}

}}  // namespace brix::wrapper
