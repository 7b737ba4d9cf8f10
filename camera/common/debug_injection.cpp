/*
 * Reads texts and limits out of a design for the debug-point setters and getters. A text is
 * fetched through the inner handle, copied into a std::string and given back, and leadingNumber
 * can then turn it into a bounded count. Separately, findParameterInfoById walks the
 * parameter-information tree to a node whose maximum integerMaximumOf reduces to 32 bits. Failures
 * come back as false, null or 0.
 */
#include "camera/common/debug_injection.h"

#include <limits>

#include "varnlib5.h"

namespace brix { namespace wrapper { namespace debug_injection {

namespace {

// Bound of the categories followed below one root: deeper trees are not searched.
constexpr int kMaxTreeDepth = 64;

bool isCategory(const ParameterInfoNode& node) { return node.kind == PINODE_CATEGORY; }

const ParameterInfoNode* findBelow(const ParameterInfoNode& category, std::int32_t id, int depth) {
    // Roots start at depth 0, so the bound also ends the recursion if a category contains itself.
    if (depth > kMaxTreeDepth || category.u.category.children == nullptr) return nullptr;
    for (std::int32_t i = 0; i < category.u.category.childCount; ++i) {
        const ParameterInfoNode* child = category.u.category.children[i];
        if (child == nullptr) continue;
        // A category's own identifier is not compared; it is only descended into.
        if (!isCategory(*child)) {
            if (child->id == id) return child;
            continue;
        }
        if (const ParameterInfoNode* found = findBelow(*child, id, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

bool readDesignText(FgQxWrapper& applet, std::int32_t id, std::uint32_t index, std::string& text,
                    std::size_t maxLength) {
    // Cleared before anything can fail: setParam_FG_DEBUGSOURCE ignores the result and relies on
    // an empty text counting as 0 points.
    text.clear();
    char* copy = nullptr;
    if (applet.sdkGetParameterWithType(id, &copy, index, FG_PARAM_TYPE_CHAR_PTR_PTR) != 0) return false;
    if (copy == nullptr) return false;
    std::size_t length = 0;
    while (length < maxLength && copy[length] != '\0') ++length;
    // The characters must be copied before the next call gives the buffer back.
    text.assign(copy, length);
    (void)applet.sdkFreeParameterStringWithType(id, copy, index, FG_PARAM_TYPE_CHAR_PTR_PTR);
    return true;
}

bool readDesignText(FgQxWrapper& applet, const std::string& name, std::uint32_t index, std::string& text,
                    std::size_t maxLength) {
    text.clear();
    const std::int32_t id = applet.getQxIdByName(name.c_str());
    if (id <= 0) return false;
    return readDesignText(applet, id, index, text, maxLength);
}

// With limit 8, "3 points" gives 3, "12" gives 8 and "x3" gives 0. A limit of 0 or less gives 0.
std::int32_t leadingNumber(const std::string& text, std::size_t maxDigits, std::int32_t limit) {
    if (limit <= 0) return 0;
    std::int64_t number = 0;
    for (std::size_t i = 0; i < text.size() && i < maxDigits; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') break;
        if (number > limit) continue;  // already past the limit: the rest changes nothing
        // Here number is at most limit, a 32-bit value, so ten times it plus a digit fits in 64
        // bits however long the text is.
        number = number * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(number < limit ? number : limit);
}

const ParameterInfoNode* findParameterInfoById(const ParameterInfoNode* root, std::int32_t id) {
    for (const ParameterInfoNode* node = root; node != nullptr; node = node->nextRoot) {
        if (!isCategory(*node)) {
            if (node->id == id) return node;
            continue;
        }
        if (const ParameterInfoNode* found = findBelow(*node, id, 0)) return found;
        if (node->nextRoot == root) break;  // a circular list of roots
    }
    return nullptr;
}

std::int32_t integerMaximumOf(const ParameterInfoNode& node) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    switch (node.kind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        return node.u.integer.max;
    case PINODE_INTEGER_ARRAY:
        return node.u.integerArray.max;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: {
        const std::int64_t max = node.u.integer64.max;
        // A maximum of 5,000,000,000 becomes 2,147,483,647; a plain cast would not keep it at the
        // nearest bound.
        return static_cast<std::int32_t>(max < kLow ? kLow : (max > kHigh ? kHigh : max));
    }
    default:
        return 0;
    }
}

}}}  // namespace brix::wrapper::debug_injection
