// The built Kavra01 library makes exactly the 32 documented C functions
// visible, under their plain names. Read from the library's dynamic symbol
// table with a small ELF reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "applet_exports.h"

namespace {

// 64-bit little-endian ELF, the layout of the development platform.
struct ElfHeader {
    // These structs are filled by a plain byte copy, so field order and widths must match the file
    // exactly. The fields fall on their natural alignment without padding: 64 bytes for the
    // header, 64 for a section and 24 for a symbol.
    unsigned char ident[16];
    std::uint16_t type, machine;
    std::uint32_t version;
    std::uint64_t entry, phoff, shoff;
    std::uint32_t flags;
    std::uint16_t ehsize, phentsize, phnum, shentsize, shnum, shstrndx;
};
struct ElfSection {
    std::uint32_t name, type;
    std::uint64_t flags, addr, offset, size;
    std::uint32_t link, info;
    std::uint64_t addralign, entsize;
};
struct ElfSymbol {
    std::uint32_t name;
    unsigned char info, other;
    std::uint16_t shndx;
    std::uint64_t value, size;
};
constexpr std::uint32_t kDynamicSymbols = 11;  // SHT_DYNSYM

// Copies the bytes instead of casting the pointer, because an offset in the file need not be
// aligned for T. Reading past the end throws.
template <class T>
T readAt(const std::vector<char>& file, std::uint64_t offset) {
    T value;
    if (offset + sizeof(T) > file.size()) throw std::runtime_error("truncated ELF file");
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Names of the symbols that the library defines and makes visible to others.
std::set<std::string> definedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto header = readAt<ElfHeader>(file, 0);
    // The literal is split because E is a hex digit and would otherwise join the \x7f escape. The
    // value 2 in byte 4 marks a 64-bit file.
    if (std::memcmp(header.ident, "\x7f" "ELF", 4) != 0 || header.ident[4] != 2) {
        throw std::runtime_error("not a 64-bit ELF file");
    }
    std::set<std::string> names;
    for (std::uint16_t i = 0; i < header.shnum; ++i) {
        const auto section = readAt<ElfSection>(file, header.shoff + std::uint64_t(i) * header.shentsize);
        if (section.type != kDynamicSymbols) continue;
        // For a symbol table, link is the index of the section that holds its names.
        const auto strings = readAt<ElfSection>(file, header.shoff + std::uint64_t(section.link) * header.shentsize);
        // Starts at the second entry, since entry 0 of a symbol table is the reserved null symbol.
        for (std::uint64_t at = section.entsize; at + section.entsize <= section.size; at += section.entsize) {
            const auto symbol = readAt<ElfSymbol>(file, section.offset + at);
            // The upper four bits hold the binding: an info of 0x12 gives 1, a global symbol,
            // while 0 is local. A section index of 0 marks a symbol that the library imports.
            const unsigned binding = symbol.info >> 4;
            const bool local = binding == 0;
            const bool defined = symbol.shndx != 0;
            if (!defined || local) continue;
            const char* name = file.data() + strings.offset + symbol.name;
            names.insert(name);
        }
    }
    return names;
}

TEST(ExportedSymbols, Kavra01ExportsExactlyTheDocumentedFunctions) {
    const char* build = std::getenv("BRIX_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::set<std::string> exported = definedDynamicSymbols(std::string(build) + "/lib/Kavra01.so");

    std::set<std::string> documented;
#define BRIX_EXPORT_NAME(name, result, params) documented.insert(#name);
    APPLET_EXPORT_LIST(BRIX_EXPORT_NAME)
#undef BRIX_EXPORT_NAME
    ASSERT_EQ(documented.size(), 32u);
    // Comparing whole sets catches a missing function as well as an extra one, and a C++-mangled
    // name would count as both.
    EXPECT_EQ(exported, documented);
}

}  // namespace
