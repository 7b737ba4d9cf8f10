// The design a family's test program runs over. A family's suites
// (tests/families/<family>/) are compiled once into one program; CTest runs
// it once for each design of the family, naming the design in
// BRIX_FAMILY_DESIGN and what the suites need of it in other variables
// (brix_family_tests, tests/families/CMakeLists.txt).
//
//   StartedApplet applet(brix::test::familyDesign());
//   const std::string icon = brix::test::familyValue("BRIX_FAMILY_DESIGN_ICON");
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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

}}  // namespace brix::test
