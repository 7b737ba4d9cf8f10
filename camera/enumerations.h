// Enumeration tables of the camera parameters: constant rows {display text,
// value, symbolic name, cameras}. A setter searches its parameter's table
// row by row from the first row for a row whose value equals the given value
// exactly (first match wins). The rows are the design's enumeration list
// (its tree_enums.def), the same rows that
// the parameter-information tree publishes, so both always agree.
//
//   const EnumTable& table = D::enumeration("PixelFormat");
//   contract::check(throwOnError, [&] { requireEnumValue(table, value, cam.index()); });
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "camera/parameter_contract.h"

namespace brix { namespace wrapper {

struct EnumRow {
    const char* list;         // name of the list the row belongs to
    const char* displayName;
    std::int32_t value;
    const char* symbol;
    std::uint32_t cameraMask;  // bit n set: the row exists for camera n
};

class EnumTable {
public:
    constexpr EnumTable() = default;
    constexpr EnumTable(const EnumRow* rows, std::size_t count) : rows_(rows), count_(count) {}

    constexpr const EnumRow* begin() const { return rows_; }
    constexpr const EnumRow* end() const { return rows_ + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }

    // The first row with exactly this value that exists for the camera; null if none.
    const EnumRow* find(std::int32_t value, std::uint32_t camera) const {
        for (const EnumRow& row : *this) {
            if (row.value == value && camera < 32 && (row.cameraMask & (1u << camera)) != 0) return &row;
        }
        return nullptr;
    }
    // The same for any camera.
    const EnumRow* find(std::int32_t value) const {
        for (const EnumRow& row : *this) {
            if (row.value == value) return &row;
        }
        return nullptr;
    }

private:
    const EnumRow* rows_ = nullptr;
    std::size_t count_ = 0;
};

// The row of value in the table for the camera; throws code (-6000) when there is none.
inline const EnumRow& requireEnumValue(const EnumTable& table, std::int32_t value, std::uint32_t camera,
                                       std::int32_t code = codes::kInvalidValue) {
    const EnumRow* row = table.find(value, camera);
    if (row == nullptr) throw code;
    return *row;
}

// The contiguous run of rows of one list in a design's row array; an empty
// table when the list does not exist. Usable in constant expressions.
constexpr EnumTable enumerationList(const EnumRow* rows, std::size_t size, std::string_view list) {
    std::size_t first = size;
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (std::string_view(rows[i].list) == list) {
            if (first == size) first = i;
            ++count;
        } else if (first != size) {
            break;
        }
    }
    return first == size ? EnumTable() : EnumTable(rows + first, count);
}
template <std::size_t N>
constexpr EnumTable enumerationList(const EnumRow (&rows)[N], std::string_view list) {
    return enumerationList(rows, N, list);
}
template <std::size_t N>
constexpr EnumTable enumerationList(const std::array<EnumRow, N>& rows, std::string_view list) {
    return enumerationList(rows.data(), N, list);
}

// The lists of a design's row array, each the contiguous run of its rows, for
// finding a list by its name among the lists instead of among every row.
struct EnumListRun {
    const char* list = "";
    std::size_t first = 0;
    std::size_t count = 0;
};

// The number of runs of rows of one list.
template <std::size_t N>
constexpr std::size_t enumerationRunCount(const std::array<EnumRow, N>& rows) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i == 0 || std::string_view(rows[i].list) != rows[i - 1].list) ++runs;
    }
    return runs;
}

template <std::size_t Runs, std::size_t N>
constexpr std::array<EnumListRun, Runs> enumerationRuns(const std::array<EnumRow, N>& rows) {
    std::array<EnumListRun, Runs> runs{};
    std::size_t run = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i == 0 || std::string_view(rows[i].list) != rows[i - 1].list) runs[run++] = {rows[i].list, i, 0};
        ++runs[run - 1].count;
    }
    return runs;
}

// The rows of a list, found among the runs (the first run of that name, as
// enumerationList finds it).
template <std::size_t Runs, std::size_t N>
constexpr EnumTable enumerationOfRuns(const std::array<EnumListRun, Runs>& runs, const std::array<EnumRow, N>& rows,
                                      std::string_view list) {
    for (const EnumListRun& run : runs) {
        std::size_t i = 0;
        while (i < list.size() && run.list[i] == list[i]) ++i;
        if (i == list.size() && run.list[i] == '\0') return EnumTable(rows.data() + run.first, run.count);
    }
    return EnumTable();
}

}}  // namespace brix::wrapper

// One EnumRow initialiser per row of a design's enumeration list
//   KAVRA_ENUM_ENTRY(list, displayName, value, symbol, portMask)
#define BRIX_ENUM_ROW(list, displayName, value, symbol, portMask) \
    {#list, displayName, (value), symbol, static_cast<std::uint32_t>(portMask)},
