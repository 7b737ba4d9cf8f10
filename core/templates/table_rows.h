// Table rows with a condition: a table is written as an array of
// WrittenRow, each row with the condition under which the table has it, and
// compiled into a std::array of the rows it keeps, in the order written.
// A kept row's position in the result is its position in the table (an index,
// a tree number), so a row left out moves the later ones up.
//
//   constexpr WrittenRow<Row> kWritten[] = {{true, rowA}, {hasB, rowB}, {true, rowC}};
//   constexpr auto kRows = BRIX_KEEP_ROWS(kWritten);  // {rowA, rowB, rowC} or {rowA, rowC}
//
// A row may also carry an order above 0: a run of consecutive kept rows with
// orders above 0 is stably sorted by their orders, so a table can
// state a group of rows once and take their order from data (rows of order 0
// keep their places and end a run).
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace brix { namespace templates {

template <class Row>
struct WrittenRow {
    bool when;      // whether the table has the row
    Row row;
    int order = 0;  // 0: its written place; above 0: its rank in its run
};

// How many rows a table keeps (an array of WrittenRow, C or std::array).
template <class Written>
constexpr std::size_t keptRows(const Written& rows) {
    std::size_t count = 0;
    for (const auto& written : rows) count += written.when ? 1 : 0;
    return count;
}

// The rows a table keeps, in written order with each run of ordered rows
// sorted by order; K must be keptRows(rows).
template <std::size_t K, class Written>
constexpr auto keepRows(const Written& rows) {
    using Kept = std::remove_cv_t<std::remove_reference_t<decltype(*std::begin(rows))>>;
    using Row = decltype(Kept::row);
    std::array<Kept, K> kept{};
    std::size_t next = 0;
    for (const Kept& written : rows) {
        if (!written.when) continue;
        // an ordered row goes into the current run of ordered rows, after
        // those of an order not above its own (stable)
        std::size_t at = next;
        if (written.order > 0) {
            while (at > 0 && kept[at - 1].order > written.order) {
                kept[at] = kept[at - 1];
                --at;
            }
        }
        kept[at] = written;
        ++next;
    }
    std::array<Row, K> out{};
    for (std::size_t i = 0; i < K; ++i) out[i] = kept[i].row;
    return out;
}

}}  // namespace brix::templates

// The kept rows of a constexpr array of WrittenRow, as a std::array.
#define BRIX_KEEP_ROWS(written) ::brix::templates::keepRows<::brix::templates::keptRows(written)>(written)
