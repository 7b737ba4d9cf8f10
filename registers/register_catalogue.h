// A design's register catalogue: the fixed, ordered list of design registers
// that the applet reaches by index. Position i of the catalogue is entry i of
// the applet object's QxIdTable and the index of the register's accessors.
//
// Catalogues are data: each design lists its registers once in an X-macro file
//   KAVRA_REGISTER(index, Name, write, read, valueType)
// from which the name table (BRIX_REGISTER_CATALOGUE_ENTRY), the index
// constants and the accessors (register_accessors.h) are generated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brix { namespace wrapper {

struct RegisterCatalogueEntry {
    const char* name;       // full register name as the design image knows it
    bool hasWriteAccessor;
    bool hasReadAccessor;
};

struct RegisterCatalogue {
    const RegisterCatalogueEntry* entries;
    std::size_t count;
};

}}  // namespace brix::wrapper

// One initialiser of a RegisterCatalogueEntry array per catalogue row.
#define BRIX_REGISTER_CATALOGUE_ENTRY(index, Name, write, read, ...) {#Name, (write) != 0, (read) != 0},
// One enumerator Name = index per catalogue row.
#define BRIX_REGISTER_INDEX_ENTRY(index, Name, write, read, ...) Name = (index),
// The row indices in file order, to check that they run 0, 1, 2 ... without gaps.
#define BRIX_REGISTER_POSITION_ENTRY(index, Name, write, read, ...) (index),
