// The SDK parameters of an opened applet as an application finds them:
// the registry (Fg_getNrOfParameter, Fg_getParameterName, Fg_getParameterId)
// and the nodes of a port's parameter-information tree, with typed values
// that can be read, written and compared, and the values worth trying for a
// parameter. Shared by the fault sweep and the stress program, which run on
// any design without a list of its parameters.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "parameter_info_node.h"
#include "varnlib5.h"

namespace brix { namespace sweep {

// A parameter and how its value travels.
struct Parameter {
    int id = 0;
    std::string name;
    int kind = -1;  // node kind (PINODE_*), -1 without a node
    const ParameterInfoNode* node = nullptr;
    // How the value travels, read off the node once when the parameter is
    // collected: the applet may change a node's bounds while another thread
    // sets a parameter, so calls made from several threads never read it.
    int type = 0;                   // FG_PARAM_TYPE_*, 0 when the node does not tell
    std::uint32_t elementCount = 0;  // elements of an integer-array value
};

struct Value {
    int type = 0;  // FG_PARAM_TYPE_*; FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS for arrays
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
    std::vector<std::uint32_t> elements;

    bool operator==(const Value& o) const {
        return type == o.type && integer == o.integer && text == o.text && elements == o.elements &&
               (real == o.real || (real != real && o.real != o.real));
    }
    bool operator!=(const Value& o) const { return !(*this == o); }
    std::string describe() const {
        switch (type) {
        case FG_PARAM_TYPE_DOUBLE: return std::to_string(real);
        case FG_PARAM_TYPE_CHAR_PTR:
        case FG_PARAM_TYPE_CHAR_PTR_PTR: return "\"" + text + "\"";
        case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS:
            return "[" + std::to_string(elements.size()) + " elements, first " +
                   (elements.empty() ? std::string("-") : std::to_string(elements[0])) + "]";
        default: return std::to_string(integer);
        }
    }
};

// The value type in which a node's value travels.
inline int valueType(const Parameter& p) {
    switch (p.kind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11: return p.node->u.integer.min < 0 ? FG_PARAM_TYPE_INT32_T : FG_PARAM_TYPE_UINT32_T;
    case PINODE_ENUMERATION: return FG_PARAM_TYPE_INT32_T;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: return p.node->u.integer64.min < 0 ? FG_PARAM_TYPE_INT64_T : FG_PARAM_TYPE_UINT64_T;
    case PINODE_DOUBLE: return FG_PARAM_TYPE_DOUBLE;
    case PINODE_STRING: return FG_PARAM_TYPE_CHAR_PTR_PTR;
    case PINODE_INTEGER_ARRAY: return FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS;
    default: return 0;  // unknown: read as 32-bit
    }
}

inline std::uint32_t arrayLength(const Parameter& p) {
    return p.kind == PINODE_INTEGER_ARRAY && p.node->u.integerArray.elementCount > 0
               ? static_cast<std::uint32_t>(p.node->u.integerArray.elementCount)
               : 0u;
}

inline const ParameterInfoNode* findBelow(const ParameterInfoNode* n, int id, int depth = 0) {
    if (n == nullptr || depth > 64) return nullptr;
    if (n->kind != PINODE_CATEGORY) return n->id == id ? n : nullptr;
    for (std::int32_t i = 0; i < n->u.category.childCount; ++i) {
        if (const ParameterInfoNode* found = findBelow(n->u.category.children[i], id, depth + 1)) return found;
    }
    return nullptr;
}

inline const ParameterInfoNode* findNode(Fg_Struct* fg, int port, int id) {
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* root = Fg_getParameterInfo(fg, port); root != nullptr && seen.insert(root).second;
         root = root->nextRoot) {
        if (const ParameterInfoNode* found = findBelow(root, id)) return found;
    }
    return nullptr;
}

// The design's own SDK parameters (identifiers below the direct-access bands;
// with directRegisters the DRA_ parameters too), in registry order, with their
// nodes in the tree of `port`.
inline std::vector<Parameter> registryParameters(Fg_Struct* fg, int port, bool directRegisters = false) {
    const int limit = directRegisters ? 2000000 : 1000000;
    std::vector<Parameter> result;
    const int count = Fg_getNrOfParameter(fg);
    for (int i = 0; i < count; ++i) {
        const char* name = Fg_getParameterName(fg, i);
        const int id = Fg_getParameterId(fg, i);
        if (name == nullptr || id <= 0 || id >= limit) continue;
        Parameter p;
        p.id = id;
        p.name = name;
        p.node = findNode(fg, port, id);
        p.kind = p.node != nullptr ? p.node->kind : -1;
        p.type = valueType(p);
        p.elementCount = arrayLength(p);
        result.push_back(p);
    }
    return result;
}

// Reads the parameter's value; the SDK's result.
inline int getValue(Fg_Struct* fg, const Parameter& p, unsigned dma, Value& out) {
    out = Value();
    out.type = p.type;
    if (out.type == 0) out.type = FG_PARAM_TYPE_UINT32_T;
    // Scalars are read into a zeroed block wider than any of them: parameters
    // whose nodes do not tell their form find room for the whole record (one
    // element, index 0) or text (written into the caller's memory with any
    // type but 22: the design's identity, file names and debug texts of at
    // most 1,024 characters).
    alignas(8) unsigned char block[2048] = {};
    switch (out.type) {
    case FG_PARAM_TYPE_INT32_T: {
        const int rc = Fg_getParameterWithType(fg, p.id, block, dma, out.type);
        std::int32_t v = 0;
        std::memcpy(&v, block, sizeof v);
        out.integer = v;
        return rc;
    }
    case FG_PARAM_TYPE_UINT32_T: {
        const int rc = Fg_getParameterWithType(fg, p.id, block, dma, out.type);
        std::uint32_t v = 0;
        std::memcpy(&v, block, sizeof v);
        out.integer = v;
        return rc;
    }
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T: {
        const int rc = Fg_getParameterWithType(fg, p.id, block, dma, out.type);
        std::memcpy(&out.integer, block, sizeof out.integer);
        return rc;
    }
    case FG_PARAM_TYPE_DOUBLE: {
        const int rc = Fg_getParameterWithType(fg, p.id, block, dma, out.type);
        std::memcpy(&out.real, block, sizeof out.real);
        return rc;
    }
    case FG_PARAM_TYPE_CHAR_PTR_PTR: {
        char* text = nullptr;
        const int rc = Fg_getParameterWithType(fg, p.id, &text, dma, out.type);
        if (rc == 0 && text != nullptr) {
            out.text = text;
            Fg_freeParameterStringWithType(fg, p.id, text, dma, out.type);
        }
        out.type = FG_PARAM_TYPE_CHAR_PTR;  // written as a plain text
        return rc;
    }
    case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: {
        out.elements.assign(p.elementCount, 0u);
        FieldArrayRecord record{FG_PARAM_TYPE_UINT32_T, 0, static_cast<std::uint32_t>(out.elements.size()),
                                out.elements.data()};
        return Fg_getParameterWithType(fg, p.id, &record, dma, out.type);
    }
    }
    return -2070;
}

inline int setValue(Fg_Struct* fg, const Parameter& p, unsigned dma, const Value& v) {
    switch (v.type) {
    case FG_PARAM_TYPE_INT32_T:
    case FG_PARAM_TYPE_UINT32_T: {
        // A parameter is read in its own form whatever the type code says; one
        // the tree does not describe may be wider than 32 bits, so the value
        // lies in a zeroed block wide enough for any scalar.
        std::int32_t block[2] = {static_cast<std::int32_t>(v.integer), 0};
        return Fg_setParameterWithType(fg, p.id, block, dma, v.type);
    }
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T: return Fg_setParameterWithType(fg, p.id, &v.integer, dma, v.type);
    case FG_PARAM_TYPE_DOUBLE: return Fg_setParameterWithType(fg, p.id, &v.real, dma, v.type);
    case FG_PARAM_TYPE_CHAR_PTR: return Fg_setParameterWithType(fg, p.id, v.text.c_str(), dma, v.type);
    case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: {
        std::vector<std::uint32_t> elements = v.elements;
        FieldArrayRecord record{FG_PARAM_TYPE_UINT32_T, 0, static_cast<std::uint32_t>(elements.size()),
                                elements.data()};
        return Fg_setParameterWithType(fg, p.id, &record, dma, v.type);
    }
    }
    return -2070;
}

// Values worth setting, those that differ from `current` first (from the
// node: enumeration entries, bounds and neighbours of the current value),
// then the current value itself.
inline std::vector<Value> candidates(const Parameter& p, const Value& current) {
    std::vector<Value> result;
    auto add = [&](Value v) {
        for (const Value& seen : result) {
            if (seen == v) return;
        }
        if (v != current) result.push_back(v);
    };
    auto integer = [&](std::int64_t n) {
        Value v = current;
        v.integer = n;
        add(v);
    };
    switch (p.kind) {
    case PINODE_ENUMERATION:
        for (std::int32_t i = 0; i < p.node->u.enumeration.entryCount; ++i) integer(p.node->u.enumeration.entryValues[i]);
        break;
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11: {
        const auto& r = p.node->u.integer;
        const std::int64_t step = r.inc > 0 ? r.inc : 1;
        if (current.integer + step <= r.max) integer(current.integer + step);
        if (current.integer - step >= r.min) integer(current.integer - step);
        integer(r.min);
        integer(r.max);
        break;
    }
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: {
        const auto& r = p.node->u.integer64;
        const std::int64_t step = r.inc > 0 ? r.inc : 1;
        if (current.integer < r.max) integer(current.integer + step);
        if (current.integer > r.min) integer(current.integer - step);
        integer(r.min);
        integer(r.max);
        break;
    }
    case PINODE_DOUBLE: {
        const auto& r = p.node->u.real;
        for (double d : {r.min, r.max, (r.min + r.max) / 2.0, current.real + (r.inc > 0.0 ? r.inc : 1.0)}) {
            if (d == d && d >= r.min && d <= r.max) {
                Value v = current;
                v.real = d;
                add(v);
            }
        }
        break;
    }
    case PINODE_INTEGER_ARRAY:
        if (!current.elements.empty()) {
            const auto& r = p.node->u.integerArray;
            for (std::int64_t first : {static_cast<std::int64_t>(r.max), static_cast<std::int64_t>(r.min)}) {
                if (first < 0) continue;
                Value v = current;
                v.elements[0] = static_cast<std::uint32_t>(first);
                add(v);
            }
        }
        break;
    default:
        break;
    }
    result.push_back(current);
    return result;
}

}}  // namespace brix::sweep
