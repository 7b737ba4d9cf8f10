// The SDK parameter names and identifiers of every design, from the one table
// registry/sdk_parameter_ids.def:
//   - sdk::FG_... : the identifier of each parameter (std::int32_t constants);
//   - sdk::kParameters : the rows, in the table's order;
//   - sdk::idOf(name), sdk::nameOf(id) : the lookups in both directions, usable
//     in constant expressions (a design table's static_asserts).
// Feature and common code names an SDK parameter's identifier only as
// sdk::FG_...; the design tables name their parameters by these names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brix { namespace wrapper { namespace sdk {

#define BRIX_SDK_PARAMETER(name, id) constexpr std::int32_t name = (id);
#include "registry/sdk_parameter_ids.def"

// One row of the table.
struct NamedParameter {
    const char* name;
    std::int32_t id;
};

constexpr NamedParameter kParameters[] = {
#define BRIX_SDK_PARAMETER(name, id) {#name, (id)},
#include "registry/sdk_parameter_ids.def"
};
constexpr std::size_t kParameterCount = sizeof kParameters / sizeof kParameters[0];

// What idOf answers for a name the table does not have (no SDK identifier is 0).
constexpr std::int32_t kNoParameter = 0;

constexpr bool sameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The identifier of an SDK parameter name; kNoParameter for null, "" and any
// name the table does not have.
constexpr std::int32_t idOf(const char* name) {
    if (name == nullptr) return kNoParameter;
    for (const NamedParameter& row : kParameters) {
        if (sameName(row.name, name)) return row.id;
    }
    return kNoParameter;
}

// The name of an SDK identifier; null for an identifier the table does not have.
constexpr const char* nameOf(std::int32_t id) {
    for (const NamedParameter& row : kParameters) {
        if (row.id == id) return row.name;
    }
    return nullptr;
}

// Whether every identifier is above 0 and no identifier has more than two
// names. The SDK gives some identifiers a second name in the line-scan designs
// (8116 is FG_TRIGGERIN_POLARITY of the area designs and
// FG_IMGTRIGGERINPOLARITY of the line designs; 200338 FG_TRIGGERCAMERA_OUT_SELECT
// and FG_TRIGGERCAMERA_SOURCE, ...); a design registers one of them, which
// its registry checks (parameterIdentifiersAreUnique). nameOf answers the
// first row of an identifier.
constexpr bool identifiersArePositiveAndPaired() {
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (kParameters[i].id <= kNoParameter) return false;
        std::size_t names = 0;
        for (std::size_t j = 0; j < kParameterCount; ++j) {
            if (kParameters[i].id == kParameters[j].id) ++names;
        }
        if (names > 2) return false;
    }
    return true;
}
static_assert(identifiersArePositiveAndPaired(), "sdk_parameter_ids.def: every identifier above 0, at most two names each");

}}}  // namespace brix::wrapper::sdk
