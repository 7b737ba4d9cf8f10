// The elements of a field record (FieldArrayRecord, value type 4096) in the
// type that the record itself declares: 32-bit for the element types 1 and 2,
// 64-bit for 3 and 4, a double for 5. A parameter names the element kinds it
// serves; a record of any other element type is refused (with -6000 unless
// the parameter names its own code for it) before a byte of the caller's
// elements is read or written, so nothing is ever written beyond what the
// record's type and count cover.
//
//   constexpr ElementKinds kServed = kInt32Elements | kDoubleElements;
//   field_records::requireServed(*record, kServed);          // -6000 otherwise
//   for (std::uint32_t i = 0; i < record->count; ++i)
//       field_records::storeElement(*record, i, value[i]);    // converted to the record's type
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "camera/parameter_contract.h"
#include "varnlib5.h"

namespace brix { namespace wrapper { namespace field_records {

// Element kinds as a set of bits.
using ElementKinds = std::uint8_t;
constexpr ElementKinds kNoElements = 0;
constexpr ElementKinds kInt32Elements = 1;   // element types 1 and 2
constexpr ElementKinds kInt64Elements = 2;   // element types 3 and 4
constexpr ElementKinds kDoubleElements = 4;  // element type 5

// The kind of a record's element type; kNoElements for a type that names no element.
constexpr ElementKinds kindOf(std::int32_t type) {
    switch (type) {
    case FG_PARAM_TYPE_INT32_T:
    case FG_PARAM_TYPE_UINT32_T:
        return kInt32Elements;
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T:
        return kInt64Elements;
    case FG_PARAM_TYPE_DOUBLE:
        return kDoubleElements;
    default:
        return kNoElements;
    }
}

// Bytes of one element of the type; 0 for a type that names no element.
constexpr std::size_t elementSize(std::int32_t type) {
    switch (kindOf(type)) {
    case kInt32Elements: return 4;
    case kInt64Elements: return 8;
    case kDoubleElements: return 8;
    default: return 0;
    }
}

// Whether a parameter that serves `served` can read and write the record's elements.
constexpr bool serves(ElementKinds served, std::int32_t type) {
    const ElementKinds kind = kindOf(type);
    return kind != kNoElements && (served & kind) != 0;
}

// `refused` (-6000 unless the parameter names another code) unless the
// parameter serves the record's element type.
inline void requireServed(const FieldArrayRecord& record, ElementKinds served,
                          std::int32_t refused = codes::kInvalidValue) {
    if (!serves(served, record.type)) throw refused;
}

// Writes element i of the caller's elements as the record's type: an integer
// value as a 32-bit or 64-bit integer or a double, a double as a double only.
// Only for element types that requireServed() let through; a parameter of
// doubles serves no integer elements, so nothing is written for them.
template <class T>
void storeElement(const FieldArrayRecord& record, std::uint32_t i, T value) {
    static_assert(std::is_arithmetic<T>::value, "elements are numbers");
    unsigned char* at = static_cast<unsigned char*>(record.values) + elementSize(record.type) * i;
    const ElementKinds kind = kindOf(record.type);
    if (kind == kDoubleElements) {
        const double element = static_cast<double>(value);
        std::memcpy(at, &element, sizeof element);
    } else if constexpr (std::is_integral<T>::value) {
        if (kind == kInt32Elements) {
            const std::uint32_t element = static_cast<std::uint32_t>(value);
            std::memcpy(at, &element, sizeof element);
        } else if (kind == kInt64Elements) {
            const std::uint64_t element = static_cast<std::uint64_t>(value);
            std::memcpy(at, &element, sizeof element);
        }
    }
}

// Element i of the caller's 32-bit elements (element types 1 and 2).
inline std::uint32_t loadInt32Element(const FieldArrayRecord& record, std::uint32_t i) {
    std::uint32_t element = 0;
    std::memcpy(&element, static_cast<const unsigned char*>(record.values) + sizeof element * i, sizeof element);
    return element;
}

}}}  // namespace brix::wrapper::field_records
