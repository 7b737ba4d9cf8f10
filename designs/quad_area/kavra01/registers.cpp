/*
 * Expands one register list repeatedly under different macro definitions, into the runtime
 * catalogue and into compile-time checks of its order and accessor counts. The build stops when
 * the list and the expected numbers disagree.
 */
#include "designs/quad_area/kavra01/registers.h"

namespace brix { namespace wrapper { namespace kavra01 {

namespace {

const RegisterCatalogueEntry entries[] = {
#define KAVRA_REGISTER BRIX_REGISTER_CATALOGUE_ENTRY
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
};

constexpr std::size_t positions[] = {
#define KAVRA_REGISTER BRIX_REGISTER_POSITION_ENTRY
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
};

// Rows numbered 0, 1, 3 fail at i = 2; with such a list a register's position would select the
// wrong catalogue entry.
constexpr bool positionsRunWithoutGaps() {
    for (std::size_t i = 0; i < sizeof positions / sizeof positions[0]; ++i) {
        if (positions[i] != i) return false;
    }
    return true;
}

constexpr std::size_t countAccessors(bool write) {
    std::size_t count = 0;
#define KAVRA_REGISTER(index, Name, w, r, ...) count += (write ? (w) : (r));
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
    return count;
}

static_assert(sizeof positions / sizeof positions[0] == 505, "Kavra01 has 505 catalogue registers");
static_assert(positionsRunWithoutGaps(), "catalogue rows run 0, 1, 2 ... in order");
static_assert(countAccessors(true) == 440 && countAccessors(false) == 110, "440 write and 110 read accessors");

}  // namespace

// The header's extern declaration gives this const object external linkage, while the array behind
// it stays private to this file.
const RegisterCatalogue registerCatalogue = {entries, sizeof entries / sizeof entries[0]};

}}}  // namespace brix::wrapper::kavra01
