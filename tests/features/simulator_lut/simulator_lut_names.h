// What the simulator and lookup-table tests share: the value types of their
// sets and gets. The tests run on the started applet of each design with the
// feature (AppletTest, started_applet.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "started_applet.h"

namespace simlut {

using namespace brix::test;

constexpr int kTypeInt = 2, kTypeDouble = 5, kTypeText = 6, kTypeField = 4096, kTypeEntry = 4098;

// One lookup table of a design: its value parameter, its part of its
// memories' names (Device1_Process<n>_LookupTable_<part>[_<k>]_LUTcontent)
// and its LUT file section with the section's id.
struct LutTable {
    std::int32_t id;
    const char* part;
    const char* section;
    int fileId;
};

// The tables of a kind of design (DesignValues::lutTables: "colour" red,
// green and blue; "gray" the one table), in the order they are written; none
// for another kind.
inline std::vector<LutTable> lutTablesOf(const std::string& kind) {
    constexpr std::int32_t kLutValue = 300001, kLutValueRed = 300009, kLutValueGreen = 300010, kLutValueBlue = 300011;
    if (kind == "colour") {
        return {{kLutValueRed, "R", "[red]", 0}, {kLutValueGreen, "G", "[green]", 1}, {kLutValueBlue, "B", "[blue]", 2}};
    }
    if (kind == "gray") return {{kLutValue, "LookupTable", "[gray]", 3}};
    return {};
}

}  // namespace simlut
