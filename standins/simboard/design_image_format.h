// The design-image file format of the simulated board: what qdlgen writes and
// what qdlrt reads. A design image holds the design's registers (name, qdlrt
// identifier, width in bits, writability, value kind, element count of a
// memory, optional initial value as text), its events (contiguous indices from
// 0, name, kind) and the design's name.
//
// Layout (every number little-endian):
//   8 bytes   magic "BRIXQDL\x1A"
//   u32       format version (1)
//   u32       payload size in bytes
//   u32       FNV-1a checksum of the payload
//   payload:  text design name
//             u32 register count, then per register:
//               text name, i32 qdlrt identifier, u32 width in bits,
//               u8 writable, u8 kind, u32 element count (memory only, else 0),
//               u8 has-initial, text initial value
//             u32 event count, then per event: text name, i32 kind
//   A text is a u32 byte count followed by the bytes (no terminator).
// A reader refuses any image whose header, checksum, counts, kinds, names or
// identifiers are not sound; it never reads past the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brix { namespace sim {

enum class ValueKind : std::uint8_t { Int32 = 1, Int64 = 2, Double = 3, Text = 4, Memory = 5 };

// "INT32", "INT64", "DOUBLE", "TEXT", "MEMORY".
const char* valueKindName(ValueKind kind);
bool valueKindFromName(const std::string& name, ValueKind& kind);

struct ImageRegister {
    std::string name;
    std::int32_t qdlId = 0;
    std::uint32_t width = 32;
    bool writable = true;
    ValueKind kind = ValueKind::Int32;
    std::uint32_t length = 0;  // elements of a memory
    bool hasInitial = false;
    std::string initial;       // initial value as text (text registers: the text)
};

struct ImageEvent {
    std::string name;
    std::int32_t kind = 1;
};

struct DesignImageData {
    std::string design;
    std::vector<ImageRegister> registers;
    std::vector<ImageEvent> events;  // index = position
};

// Limits that every image keeps.
constexpr std::uint32_t kMaxRegisters = 99999;
constexpr std::uint32_t kMaxEvents = 64;
constexpr std::uint32_t kMaxNameLength = 1024;
constexpr std::uint32_t kMaxTextLength = 65536;
constexpr std::uint32_t kMaxMemoryLength = 1u << 24;
constexpr std::int32_t kQdlIdBase = 400000;  // qdlgen gives register i the identifier 400001 + i

std::vector<std::uint8_t> serializeDesignImage(const DesignImageData& image);
// Parses and validates; false with a reason on any fault.
bool parseDesignImage(const void* data, std::size_t size, DesignImageData& image, std::string& error);
// Checks the rules that every image keeps (also used by the writer).
bool validateDesignImage(const DesignImageData& image, std::string& error);

// A whole integer in decimal or 0x hexadecimal, optionally negative (then as
// its two's complement in 64 bits). False for anything else.
bool parseWholeInteger(const std::string& text, std::uint64_t& value);

}}  // namespace brix::sim
