#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/templates/table_rows.h"

using brix::templates::WrittenRow;

namespace {

// Each row is its written position, so a result shows which rows were kept
// and in what order.
using Row = int;

constexpr WrittenRow<Row> kAllKept[] = {{true, 0}, {true, 1}, {true, 2}};
static_assert(BRIX_KEEP_ROWS(kAllKept) == std::array<Row, 3>{0, 1, 2}, "every row kept, in written order");

constexpr WrittenRow<Row> kNoneKept[] = {{false, 0}, {false, 1}};
static_assert(BRIX_KEEP_ROWS(kNoneKept).empty(), "a table that keeps no row is empty");

struct Case {
    const char* what;
    std::array<bool, 7> when;
    std::array<int, 7> order;
    std::array<Row, 7> expected;  // -1: no further row
};

constexpr bool T = true;
constexpr bool F = false;

// Rows left out move the later ones up; a run of ordered rows is sorted among
// itself, equal orders in written order; rows of order 0 keep their places
// and separate runs; rows left out are in no run.
constexpr Case kCases[] = {
    {"one row left out", {T, T, F, T, T, T, T}, {}, {0, 1, 3, 4, 5, 6, -1}},
    {"the first and the last left out", {F, T, T, T, T, T, F}, {}, {1, 2, 3, 4, 5, -1, -1}},
    {"a run sorted by order", {T, T, T, T, T, T, T}, {0, 3, 1, 2, 0, 0, 0}, {0, 2, 3, 1, 4, 5, 6}},
    {"equal orders in written order", {T, T, T, T, T, T, T}, {0, 2, 1, 2, 1, 0, 0}, {0, 2, 4, 1, 3, 5, 6}},
    {"a row of order 0 ends a run", {T, T, T, T, T, T, T}, {2, 1, 0, 2, 1, 0, 0}, {1, 0, 2, 4, 3, 5, 6}},
    {"a run over a row left out", {T, T, T, F, T, T, T}, {0, 3, 2, 1, 1, 0, 0}, {0, 4, 2, 1, 5, 6, -1}},
    {"a run at the end", {T, T, T, T, T, T, T}, {0, 0, 0, 0, 3, 2, 1}, {0, 1, 2, 3, 6, 5, 4}},
    {"the ordered rows all left out", {T, F, F, F, T, T, T}, {0, 3, 2, 1, 0, 0, 0}, {0, 4, 5, 6, -1, -1, -1}},
    {"ordered rows already in order", {T, T, T, T, T, T, T}, {1, 2, 3, 0, 1, 1, 2}, {0, 1, 2, 3, 4, 5, 6}},
};

// Case C as a table whose rows are their positions.
template <std::size_t C>
constexpr std::array<WrittenRow<Row>, 7> writtenOf() {
    std::array<WrittenRow<Row>, 7> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = WrittenRow<Row>{kCases[C].when[i], static_cast<Row>(i), kCases[C].order[i]};
    return rows;
}

// Its kept rows, compiled as a design's table is.
template <std::size_t C>
std::vector<Row> keptOf() {
    static constexpr std::array<WrittenRow<Row>, 7> kWritten = writtenOf<C>();
    constexpr auto kept = BRIX_KEEP_ROWS(kWritten);
    return std::vector<Row>(kept.begin(), kept.end());
}

template <std::size_t... C>
std::vector<std::vector<Row>> keptOfEachCase(std::index_sequence<C...>) {
    return {keptOf<C>()...};
}

TEST(TableRows, KeptRowsInWrittenOrderWithRunsSortedByOrder) {
    const std::vector<std::vector<Row>> kept = keptOfEachCase(std::make_index_sequence<std::size(kCases)>());
    for (std::size_t c = 0; c < std::size(kCases); ++c) {
        std::vector<Row> expected;
        for (Row row : kCases[c].expected)
            if (row >= 0) expected.push_back(row);
        EXPECT_EQ(kept[c], expected) << kCases[c].what;
    }
}

// A row is any literal type; its other columns come along unchanged.
struct Named {
    const char* name;
    double value;
};
constexpr WrittenRow<Named> kNamed[] = {{true, {"a", 1.5}}, {false, {"b", 2.5}}, {true, {"c", 3.5}, 2}, {true, {"d", 4.5}, 1}};
constexpr auto kNamedKept = BRIX_KEEP_ROWS(kNamed);
static_assert(kNamedKept.size() == 3 && kNamedKept[0].value == 1.5 && kNamedKept[1].value == 4.5 &&
                  kNamedKept[2].value == 3.5,
              "rows of a struct kept, the ordered two sorted");

TEST(TableRows, RowsKeepTheirColumns) {
    ASSERT_EQ(kNamedKept.size(), 3u);
    EXPECT_STREQ(kNamedKept[0].name, "a");
    EXPECT_STREQ(kNamedKept[1].name, "d");
    EXPECT_STREQ(kNamedKept[2].name, "c");
}

}  // namespace
