// The design's register catalogue from its registers.def.
#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

const RegisterCatalogueEntry entries[] = {
#define KAVRA_REGISTER BRIX_REGISTER_CATALOGUE_ENTRY
#include BRIX_DESIGN_REGISTERS_DEF
#undef KAVRA_REGISTER
};

// Expands the same rows as entries a second time, as compile-time constants, so the order can be
// checked while building.
constexpr std::size_t positions[] = {
#define KAVRA_REGISTER BRIX_REGISTER_POSITION_ENTRY
#include BRIX_DESIGN_REGISTERS_DEF
#undef KAVRA_REGISTER
};

constexpr bool positionsRunWithoutGaps() {
    for (std::size_t i = 0; i < sizeof positions / sizeof positions[0]; ++i) {
        // Positions 0, 1, 3 stop at i = 2, where 3 != 2; a duplicated or swapped row fails
        // likewise.
        if (positions[i] != i) return false;
    }
    return true;
}

static_assert(positionsRunWithoutGaps(), "catalogue rows run 0, 1, 2 ... in order");

}  // namespace

// DesignAccess::registers() builds its resolver from this on first use.
const RegisterCatalogue registerCatalogue = {entries, sizeof entries / sizeof entries[0]};

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
