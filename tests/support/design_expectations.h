// What a family's suites expect of each of its designs where the designs
// differ: one table per suite, a row per design, its member `name` the
// deliverable's name, looked up by the design under test.
//
//   struct Expected { const char* name; int parameters; };
//   constexpr Expected kExpected[] = {{.name = "...", .parameters = 161}, ...};
//   EXPECT_EQ(count, expectationsFor(kExpected, familyDesign()).parameters);
//
// A design without a row fails the test that asks for it, with the message
// "no expectations for <name>", and ends it: a design added to a family
// fails its family's suites until their tables say what to expect of it,
// rather than being measured against another design's values.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace brix { namespace test {

// Records the fatal failure "no expectations for <design>" and ends the
// test: gtest takes an AssertionException as a failure already reported,
// from a test body, SetUp, TearDown or a fixture's constructor alike.
[[noreturn]] inline void failWithoutExpectations(const std::string& design) {
    const std::string message = "no expectations for " + design;
    const ::testing::TestPartResult failure(::testing::TestPartResult::kFatalFailure, __FILE__, __LINE__,
                                            message.c_str());
    GTEST_MESSAGE_AT_(failure.file_name(), failure.line_number(), failure.message(), failure.type());
    throw ::testing::AssertionException(failure);
}

// The row of `rows` (an array or a vector) whose name is `design`.
template <class Rows>
const auto& expectationsFor(const Rows& rows, const std::string& design) {
    for (const auto& row : rows) {
        if (design == row.name) return row;
    }
    failWithoutExpectations(design);
}

}}  // namespace brix::test
