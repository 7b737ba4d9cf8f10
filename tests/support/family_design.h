// The design a family's test program runs over. A family's suites
// (tests/families/<family>/) are compiled once into one program; CTest runs
// it once for each design of the family, naming the design in
// BRIX_FAMILY_DESIGN and what the suites need of it in other variables
// (brix_family_tests, tests/families/CMakeLists.txt).
//
//   StartedApplet applet(brix::test::familyDesign());
//   const std::string icon = brix::test::familyValue("BRIX_FAMILY_DESIGN_ICON");
//
// A program that runs over every design of its family in one process instead
// is compiled with their names (brix_family_design_names) and instantiates
// its suites over them:
//
//   INSTANTIATE_TEST_SUITE_P(Family, Suite, ::testing::ValuesIn(brix::test::familyDesigns()), designName);
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace brix { namespace test {

// The value of a variable CTest sets for the run; a run without it stops
// at once, naming the variable.
inline std::string familyValue(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        std::fprintf(stderr, "%s is not set: run this program through CTest (one run per design)\n", variable);
        std::exit(2);
    }
    return value;
}

// The deliverable's name of the design under test.
inline const char* familyDesign() {
    static const std::string name = familyValue("BRIX_FAMILY_DESIGN");
    return name.c_str();
}

#ifdef BRIX_FAMILY_DESIGNS
// The deliverables' names of the family's designs that the build has, in the
// order they were added (BRIX_FAMILY_DESIGNS, comma-separated).
inline std::vector<std::string> familyDesigns() {
    std::vector<std::string> names;
    const std::string list = BRIX_FAMILY_DESIGNS;
    for (std::string::size_type at = 0; at <= list.size();) {
        const std::string::size_type comma = std::min(list.find(',', at), list.size());
        if (comma > at) names.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return names;
}
#endif

}}  // namespace brix::test
