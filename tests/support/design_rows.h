// The names of a table's rows in row order (its member `name`: the values of
// a test parameterised over the family).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brix { namespace test {

template <class Row, std::size_t N>
std::vector<std::string> designRowNames(const Row (&rows)[N]) {
    std::vector<std::string> names;
    for (const Row& row : rows) names.push_back(row.name);
    return names;
}

}}  // namespace brix::test
