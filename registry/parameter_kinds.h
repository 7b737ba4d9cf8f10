// Which kinds of parameter-information node are scalar parameters. The
// registry's direct QX switch-on turns these on, and the tree builder copies
// them into a port's direct QX access category (description/).
#pragma once

#include <cstdint>

#include "parameter_info_node.h"

namespace brix { namespace wrapper {

// The scalar parameter kinds: integers of every width, enumerations, strings
// and doubles; not categories, not arrays.
constexpr bool isScalarParameterKind(std::int32_t kind) {
    switch (kind) {
    case PINODE_INTEGER:
    case PINODE_ENUMERATION:
    case PINODE_STRING:
    case PINODE_DOUBLE:
    case PINODE_INTEGER64:
    case PINODE_INTEGER_KIND11:
    case PINODE_INTEGER64_KIND12:
        return true;
    default:
        return false;
    }
}

}}  // namespace brix::wrapper
