// Tables of what sets a family's designs apart in a test: one row a design,
// its member `name`. A row by the design's name (of an array or a vector),
// and the names in row order (the values of a test parameterised over the
// family).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace brix { namespace test {

template <class Rows>
const auto& designRow(const Rows& rows, const std::string& name) {
    for (const auto& row : rows) {
        if (name == row.name) return row;
    }
    throw std::logic_error("no expectations for " + name);
}

template <class Row, std::size_t N>
std::vector<std::string> designRowNames(const Row (&rows)[N]) {
    std::vector<std::string> names;
    for (const Row& row : rows) names.push_back(row.name);
    return names;
}

}}  // namespace brix::test
