// Building blocks of a design's per-camera parameter cache (CameraParameterCache).
//
// A design generates its cache from its cache.def list
//     KAVRA_CACHE_FIELD_IF(when, name, type, defaultValue, appliedAtStartup)
// (KAVRA_CACHE_FIELD(...) is the row with `when` true) twice:
//   - the record itself, one member per row named after the SDK parameter, with
//     the row macro defined as BRIX_CACHE_MEMBER_IF(when, name, type, defaultValue)
//     inside
//         struct CameraParameterCache {
//             using Lut = LutTable<4096>;   // the design's lookup-table type
//             #include "cache.def"
//         };
//     (a row whose `when` is false gives an empty AbsentCell member);
//   - its field table, one descriptor per row in field order, with the macro
//     defined as {when, BRIX_CACHE_DESCRIPTOR(CameraParameterCache, name, startup)}
//     inside an array of WrittenRow (core/templates/table_rows.h), whose kept
//     rows are the table; a field's SDK identifier is its name's in
//     registry/sdk_parameter_ids.def.
// The field table gives access by SDK identifier or name (configuration load,
// get path, start-up defaults) without a hand-written switch per design.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// One lookup table: entry i is the output value for input i.
template <std::size_t Entries>
using LutTable = std::array<std::uint32_t, Entries>;

// A lookup table with every entry set to Fill.
template <std::size_t Entries, std::uint32_t Fill>
constexpr LutTable<Entries> filledLut() {
    LutTable<Entries> table{};
    for (std::size_t i = 0; i < Entries; ++i) {
        table[i] = Fill;
    }
    return table;
}

// The member of a cache field a design does not have (its row's condition
// false): empty, taking no room ([[no_unique_address]]), and in no field table.
struct AbsentCell {};

// A cache member of type T where the design has the field, an AbsentCell
// where not.
template <bool Present, class T>
using CacheCell = std::conditional_t<Present, T, AbsentCell>;

// A member's default: what make() answers where the design has the field
// (make is only called then, so an absent lookup table is never filled).
template <bool Present, class T, class Make>
constexpr CacheCell<Present, T> cacheDefault(Make make) {
    if constexpr (Present) {
        return make();
    } else {
        return AbsentCell{};
    }
}

enum class CacheFieldKind : std::uint8_t { Int32, UInt64, Double, Text, Lut };

// One field of Cache. Exactly the member pointer of the field's kind is set.
// The typed accessors answer false, and change nothing, when the field is of
// another kind (or, for setText, when the text is null).
template <class Cache>
struct CacheFieldDescriptor {
    using Lut = typename Cache::Lut;

    const char* name;  // the SDK parameter's name
    std::int32_t id;   // its SDK identifier
    CacheFieldKind kind;
    bool appliedAtStartup;  // start-up writes the default through the setter
    std::int32_t Cache::*int32Field;
    std::uint64_t Cache::*uint64Field;
    double Cache::*doubleField;
    std::string Cache::*textField;
    Lut Cache::*lutField;

    bool getInt32(const Cache& cache, std::int32_t& out) const { return read(int32Field, cache, out); }
    bool setInt32(Cache& cache, std::int32_t value) const { return write(int32Field, cache, value); }
    bool getUInt64(const Cache& cache, std::uint64_t& out) const { return read(uint64Field, cache, out); }
    bool setUInt64(Cache& cache, std::uint64_t value) const { return write(uint64Field, cache, value); }
    bool getDouble(const Cache& cache, double& out) const { return read(doubleField, cache, out); }
    bool setDouble(Cache& cache, double value) const { return write(doubleField, cache, value); }
    bool getText(const Cache& cache, std::string& out) const { return read(textField, cache, out); }
    bool setText(Cache& cache, const char* value) const {
        return value != nullptr && write(textField, cache, std::string(value));
    }
    // The field's lookup table, or null for a field of another kind.
    Lut* lut(Cache& cache) const { return lutField != nullptr ? &(cache.*lutField) : nullptr; }
    const Lut* lut(const Cache& cache) const { return lutField != nullptr ? &(cache.*lutField) : nullptr; }

private:
    template <class T>
    static bool read(T Cache::*field, const Cache& cache, T& out) {
        if (field == nullptr) {
            return false;
        }
        out = cache.*field;
        return true;
    }
    template <class T>
    static bool write(T Cache::*field, Cache& cache, T value) {
        if (field == nullptr) {
            return false;
        }
        cache.*field = std::move(value);
        return true;
    }
};

// Descriptor makers, one per member type; the kind follows from the member.
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 std::int32_t Cache::*field) {
    return {name, id, CacheFieldKind::Int32, startup, field, nullptr, nullptr, nullptr, nullptr};
}
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 std::uint64_t Cache::*field) {
    return {name, id, CacheFieldKind::UInt64, startup, nullptr, field, nullptr, nullptr, nullptr};
}
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 double Cache::*field) {
    return {name, id, CacheFieldKind::Double, startup, nullptr, nullptr, field, nullptr, nullptr};
}
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 std::string Cache::*field) {
    return {name, id, CacheFieldKind::Text, startup, nullptr, nullptr, nullptr, field, nullptr};
}
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 typename Cache::Lut Cache::*field) {
    return {name, id, CacheFieldKind::Lut, startup, nullptr, nullptr, nullptr, nullptr, field};
}

// An absent field's descriptor: of no kind's member; its row's condition
// leaves it out of the field table.
template <class Cache>
constexpr CacheFieldDescriptor<Cache> cacheField(const char* name, std::int32_t id, bool startup,
                                                 AbsentCell Cache::*) {
    return {name, id, CacheFieldKind::Int32, startup, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// The fields of a cache in field order, found by SDK identifier or name.
template <class Cache>
class CacheFieldTable {
public:
    using Descriptor = CacheFieldDescriptor<Cache>;

    constexpr CacheFieldTable(const Descriptor* rows, std::size_t count) : rows_(rows), count_(count) {}

    // The field of an SDK identifier or parameter name; null when the cache has none.
    const Descriptor* find(std::int32_t id) const {
        for (const Descriptor& row : *this) {
            if (row.id == id) {
                return &row;
            }
        }
        return nullptr;
    }
    const Descriptor* findByName(const char* name) const {
        if (name == nullptr) {
            return nullptr;
        }
        for (const Descriptor& row : *this) {
            if (std::strcmp(row.name, name) == 0) {
                return &row;
            }
        }
        return nullptr;
    }

    const Descriptor* begin() const { return rows_; }
    const Descriptor* end() const { return rows_ + count_; }
    std::size_t size() const { return count_; }
    const Descriptor& operator[](std::size_t position) const { return rows_[position]; }

private:
    const Descriptor* rows_;
    std::size_t count_;
};

}}  // namespace brix::wrapper

// ---- generation from the design tables -------------------------------------------
// Member types of the table's type tokens.
#define BRIX_CACHE_TYPE_INT32 std::int32_t
#define BRIX_CACHE_TYPE_UINT64 std::uint64_t
#define BRIX_CACHE_TYPE_DOUBLE double
#define BRIX_CACHE_TYPE_TEXT std::string
// LUT: the record's own lookup-table type (its member type Lut).
#define BRIX_CACHE_TYPE_LUT Lut

// Member initialisers; a default that does not fit the member's type does not
// compile (list initialisation, constant template argument).
#define BRIX_CACHE_INIT_INT32(v) std::int32_t{v}
#define BRIX_CACHE_INIT_UINT64(v) std::uint64_t{v}
#define BRIX_CACHE_INIT_DOUBLE(v) double{v}
#define BRIX_CACHE_INIT_TEXT(v) std::string{v}
#define BRIX_CACHE_INIT_LUT(v) ::brix::wrapper::filledLut<std::tuple_size<Lut>::value, (v)>()

// One member of the cache record, set to its default; where `when` is false
// an empty AbsentCell.
#define BRIX_CACHE_MEMBER_IF(when, name, type, defaultValue)                                             \
    [[no_unique_address]] ::brix::wrapper::CacheCell<(when), BRIX_CACHE_TYPE_##type> name =               \
        ::brix::wrapper::cacheDefault<(when), BRIX_CACHE_TYPE_##type>(                                   \
            [] { return BRIX_CACHE_INIT_##type(defaultValue); });

// One CacheFieldDescriptor of the cache record Cache; a name that
// sdk_parameter_ids.def does not have does not compile.
#define BRIX_CACHE_DESCRIPTOR(Cache, name, appliedAtStartup) \
    ::brix::wrapper::cacheField<Cache>(#name, ::brix::wrapper::sdk::name, (appliedAtStartup) != 0, &Cache::name)
