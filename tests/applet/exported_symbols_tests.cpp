// The built library of the deliverable under test makes exactly the 32
// documented C functions visible, under their plain names. Read from the
// library's dynamic symbol table (ELF) or export table (PE, Windows DLL) with
// small readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "applet_exports.h"
#include "applet_under_test.h"

namespace {

// 64-bit little-endian ELF, the layout of the development platform.
struct ElfHeader {
    // The magic bytes are at index 0 to 3 and the class byte at index 4. The fields fall on their
    // natural alignment, so the struct is 64 bytes without padding (16 + 4 + 4 + 24 + 4 + 12) and
    // can be copied straight out of the file.
    unsigned char ident[16];
    std::uint16_t type, machine;
    std::uint32_t version;
    std::uint64_t entry, phoff, shoff;
    std::uint32_t flags;
    std::uint16_t ehsize, phentsize, phnum, shentsize, shnum, shstrndx;
};
struct ElfSection {
    // `name` is an offset into a string table, not text. Only `type`, `link`, `offset`, `size` and
    // `entsize` are read here.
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

// Copies the bytes instead of casting a pointer, because `offset` need not be aligned for T. The
// byte order is taken as it stands, which fits a little-endian host. Reading beyond the end throws
// and so fails the test.
template <class T>
T readAt(const std::vector<char>& file, std::uint64_t offset) {
    T value;
    if (offset + sizeof(T) > file.size()) throw std::runtime_error("truncated ELF file");
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Names of the symbols that the library defines and makes visible to others.
std::set<std::string> definedDynamicSymbols(const std::vector<char>& file) {
    const auto header = readAt<ElfHeader>(file, 0);
    // The literal is split after \x7f because the E of "ELF" would otherwise be read as another
    // hex digit. Class byte 2 means 64 bit.
    if (std::memcmp(header.ident, "\x7f" "ELF", 4) != 0 || header.ident[4] != 2) {
        throw std::runtime_error("not a 64-bit ELF file");
    }
    std::set<std::string> names;
    for (std::uint16_t i = 0; i < header.shnum; ++i) {
        // The step between section headers comes from the file header, not from
        // sizeof(ElfSection).
        const auto section = readAt<ElfSection>(file, header.shoff + std::uint64_t(i) * header.shentsize);
        if (section.type != kDynamicSymbols) continue;
        // The `link` field of a dynamic symbol table is the index of the section with its strings.
        const auto strings = readAt<ElfSection>(file, header.shoff + std::uint64_t(section.link) * header.shentsize);
        // Starts at the second entry, since entry 0 of a symbol table is reserved. With 24-byte
        // entries and a size of 72, the entries at 24 and 48 are read.
        for (std::uint64_t at = section.entsize; at + section.entsize <= section.size; at += section.entsize) {
            const auto symbol = readAt<ElfSymbol>(file, section.offset + at);
            // The upper four bits of `info` are the binding: 0x12 gives 1, a global symbol, and
            // 0x02 gives 0, a local one. Weak symbols (2) count as visible too.
            const unsigned binding = symbol.info >> 4;
            const bool local = binding == 0;
            // Section index 0 marks a symbol the library imports. Without this test, the functions
            // it uses from other libraries would be listed as its own.
            const bool defined = symbol.shndx != 0;
            if (!defined || local) continue;
            const char* name = file.data() + strings.offset + symbol.name;
            names.insert(name);
        }
    }
    return names;
}

// PE (32 or 64 bit): the names in the export directory.
struct PeSection {
    // The fields add up to 40 bytes, the size of a PE section header, so sizeof(PeSection) serves
    // as the step through the section table.
    char name[8];
    std::uint32_t virtualSize, virtualAddress, rawSize, rawOffset;
    std::uint32_t relocations, lineNumbers;
    std::uint16_t relocationCount, lineNumberCount;
    std::uint32_t characteristics;
};
struct PeExportDirectory {
    std::uint32_t characteristics, timeStamp;
    std::uint16_t majorVersion, minorVersion;
    std::uint32_t name, base, functionCount, nameCount;
    std::uint32_t functions, names, ordinals;
};

// Follows the headers from the DOS stub to the PE signature, the COFF header, the optional header
// and its first data directory, which locates the exports. Addresses in the export data are
// relative to the loaded image, so each goes through offsetOf before it is read.
std::set<std::string> peExportNames(const std::vector<char>& file) {
    const auto peOffset = readAt<std::uint32_t>(file, 0x3C);
    if (readAt<std::uint32_t>(file, peOffset) != 0x00004550u) throw std::runtime_error("no PE signature");
    const std::uint64_t coff = peOffset + 4;
    const auto sectionCount = readAt<std::uint16_t>(file, coff + 2);
    const auto optionalSize = readAt<std::uint16_t>(file, coff + 16);
    const std::uint64_t optional = coff + 20;
    const auto magic = readAt<std::uint16_t>(file, optional);
    if (magic != 0x10B && magic != 0x20B) throw std::runtime_error("unknown PE optional header");
    // The data directories start later in the 64-bit optional header (magic 0x20B) because some of
    // its fields are wider. The export table is the first directory.
    const std::uint64_t directories = optional + (magic == 0x20B ? 112 : 96);
    const auto exportRva = readAt<std::uint32_t>(file, directories);
    const std::uint64_t sections = optional + optionalSize;
    // File offset of a relative virtual address.
    auto offsetOf = [&](std::uint32_t rva) -> std::uint64_t {
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            const auto s = readAt<PeSection>(file, sections + std::uint64_t(i) * sizeof(PeSection));
            // The two sizes differ when a section is padded in the file or zero-filled in memory,
            // so the larger one bounds the search. For example, with virtualAddress 0x2000 and
            // rawOffset 0x600, address 0x2010 maps to offset 0x610.
            const std::uint32_t size = std::max(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < size) {
                return std::uint64_t(s.rawOffset) + (rva - s.virtualAddress);
            }
        }
        throw std::runtime_error("address outside the sections");
    };
    std::set<std::string> names;
    // A zero address means that the file has no export directory. The empty set then fails the
    // comparison in the test.
    if (exportRva == 0) return names;
    const auto directory = readAt<PeExportDirectory>(file, offsetOf(exportRva));
    for (std::uint32_t i = 0; i < directory.nameCount; ++i) {
        const auto nameRva = readAt<std::uint32_t>(file, offsetOf(directory.names) + 4ull * i);
        const std::uint64_t at = offsetOf(nameRva);
        std::string name;
        for (std::uint64_t k = at; k < file.size() && file[k] != '\0'; ++k) name += file[k];
        names.insert(name);
    }
    return names;
}

// Names that the library makes visible to others, from whichever format it has.
std::set<std::string> exportedNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z') return peExportNames(file);
    return definedDynamicSymbols(file);
}

TEST(ExportedSymbols, DeliverableExportsExactlyTheDocumentedFunctions) {
    // The build directory has to be given in the environment; without it the test fails and is not
    // skipped.
    const char* build = std::getenv("BRIX_BUILD_DIR");
    ASSERT_NE(build, nullptr);
#if defined(_WIN32)
    const std::string file = "/lib/" + brix::test::kAppletUnderTest + ".dll";
#else
    const std::string file = "/lib/" + brix::test::kAppletUnderTest + ".so";
#endif
    const std::set<std::string> exported = exportedNames(std::string(build) + file);

    std::set<std::string> documented;
#define BRIX_EXPORT_NAME(name, result, params) documented.insert(#name);
    // Expands to one insert for each list entry, using only its name. The count check below
    // catches a list that has grown, shrunk or repeats a name, since the set drops duplicates.
    APPLET_EXPORT_LIST(BRIX_EXPORT_NAME)
#undef BRIX_EXPORT_NAME
    ASSERT_EQ(documented.size(), 32u);
    // Set equality works both ways: a missing function fails, and so does an extra or decorated
    // name.
    EXPECT_EQ(exported, documented);
}

}  // namespace
