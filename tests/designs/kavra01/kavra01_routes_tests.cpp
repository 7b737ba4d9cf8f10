// The Kavra01 route table: every SDK parameter of the design has exactly one
// route, the settable ones a setter of their cache cell's kind, and every
// feature row fits the registry (a row that does not is reported here).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "designs/area/kavra01/design_traits.h"
#include "camera/parameter_handlers.h"

namespace {

using namespace brix::wrapper;

// The read-only identifiers of the design, refused by the set path with -12.
constexpr std::int32_t kReadOnly[] = {
    601,    2000,   2050,   3050,   3060,   3070,   3080,   3090,   4000,   5210,   8802,   24010,  24011,  24020,
    24030,  24092,  24108,  24114,  30100,  30101,  110075, 110086, 110087, 140100, 200341, 200342, 200343, 200349,
    200350, 200351, 200353, 200372, 200373, 200374, 200375, 200376, 200377, 200378, 200381, 200382, 300006, 300007,
    300008, 300202, 300207, 300209, 300210, 300211, 300215, 300237, 300248, 900006, 900007, 900008, 900009, 900012};
static_assert(std::size(kReadOnly) == 56, "56 read-only identifiers");

TEST(Kavra01Routes, EveryParameterHasOneRouteAndEveryFeatureRowFits) {
    const ParameterRouteTable& table = kavra01::parameterRoutes();
    for (const std::string& problem : table.problems()) ADD_FAILURE() << problem;
    ASSERT_EQ(table.routes().size(), 163u);

    const std::set<std::int32_t> readOnly(std::begin(kReadOnly), std::end(kReadOnly));
    std::map<ValueKind, int> settableKinds;
    std::set<std::string> names;
    for (const ParameterRoute& route : table.routes()) {
        EXPECT_EQ(route.settable, readOnly.count(route.id) == 0) << route.name;
        EXPECT_EQ(route.handler.set != nullptr, route.settable) << route.name;
        EXPECT_TRUE(route.handler.get != nullptr || route.handler.getText != nullptr) << route.name;
        EXPECT_EQ(route.handler.kind == ValueKind::Record, route.handler.getField != nullptr) << route.name;
        EXPECT_TRUE(names.insert(route.name).second) << route.name;
        if (route.settable) ++settableKinds[route.handler.kind];
    }
    EXPECT_EQ(settableKinds[ValueKind::Int32], 80);
    EXPECT_EQ(settableKinds[ValueKind::Double], 19);
    EXPECT_EQ(settableKinds[ValueKind::Int64], 1);
    EXPECT_EQ(settableKinds[ValueKind::Text], 4);
    EXPECT_EQ(settableKinds[ValueKind::Record], 3);

    EXPECT_EQ(table.find(3070)->route, Route::ProcessCount);
    EXPECT_EQ(table.find(24114)->route, Route::Description);
    for (std::int32_t id : kInnerHandleParameters) EXPECT_EQ(table.find(id)->route, Route::InnerHandle) << id;
    EXPECT_STREQ(table.find(2000)->name, "FG_CAMSTATUS");
    EXPECT_EQ(table.find(13020), nullptr);
}

// find answers each route for its own identifier and nothing for any other:
// the neighbours of every identifier, and identifiers at the ends of the range.
TEST(Kavra01Routes, FindAnswersEachRouteByItsIdentifierAndNothingElse) {
    const ParameterRouteTable& table = kavra01::parameterRoutes();
    std::set<std::int32_t> ids;
    for (const ParameterRoute& route : table.routes()) {
        EXPECT_EQ(table.find(route.id), &route) << route.name;
        ids.insert(route.id);
    }
    std::set<std::int32_t> others = {0, -1, 1, INT32_MIN, INT32_MAX};
    for (std::int32_t id : ids) {
        if (id > INT32_MIN) others.insert(id - 1);
        if (id < INT32_MAX) others.insert(id + 1);
        others.insert(id + 0x10000);  // the same low bits
    }
    for (std::int32_t id : others) {
        if (ids.count(id) == 0) {
            EXPECT_EQ(table.find(id), nullptr) << id;
        }
    }
    for (std::int32_t id : ids) EXPECT_EQ(ParameterRouteTable::empty().find(id), nullptr) << id;
}

TEST(Kavra01Routes, DesignTraitsAnswerTheDesignsTablesAndRegisters) {
    using D = kavra01::CameraDesign;
    static_assert(D::enumeration("PixelFormat").size() == 16, "pixel formats");
    static_assert(D::enumeration("VantagePoint").size() == 4, "vantage points");
    static_assert(D::enumeration("OutputFormat").size() == 5, "output formats");
    static_assert(D::enumeration("BitAlignment").size() == 3, "bit alignments");
    EXPECT_EQ(D::lut.lutEntries(), 4096u);
    EXPECT_EQ(D::lut.lutMaxValue(), 16383u);
    EXPECT_EQ(D::registers().positionFor(RegisterName{"Device1_Process{c}_Buffer_0_XLength"}, 3),
              static_cast<std::size_t>(kavra01::Device1_Process3_Buffer_0_XLength));
}

}  // namespace
