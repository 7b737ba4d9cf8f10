// The lookup through which a family's suites take what they expect of the
// design under test (design_expectations.h): each design its own row, and a
// design without one a fatal failure that names it and ends the test, never
// another design's row nor a crash.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "design_expectations.h"

namespace {

using brix::test::expectationsFor;

struct Expected {
    const char* name;
    int parameters;
};

constexpr Expected kExpected[] = {
    {.name = "First", .parameters = 161},
    {.name = "Second", .parameters = 162},
};

// Set when a lookup without a row went on to the next statement.
bool wentOn = false;

// A lookup of a design without a row, as a suite's test makes it; the
// exception that ends the test is caught here instead of by gtest.
void lookUp(const std::string& design) {
    try {
        expectationsFor(kExpected, design);
        wentOn = true;
    } catch (const ::testing::AssertionException&) {
    }
}

void lookUpANewDesign() { lookUp("Third"); }

TEST(DesignExpectations, EachDesignGetsItsOwnRow) {
    EXPECT_EQ(expectationsFor(kExpected, "First").parameters, 161);
    EXPECT_EQ(expectationsFor(kExpected, "Second").parameters, 162);
    const std::vector<Expected> rows(std::begin(kExpected), std::end(kExpected));
    EXPECT_EQ(&expectationsFor(rows, "Second"), &rows[1]);
}

// The probe: a design the table lacks fails the test that looks it up.
TEST(DesignExpectations, ADesignWithoutARowFailsTheTestNamingIt) {
    wentOn = false;
    EXPECT_FATAL_FAILURE(lookUpANewDesign(), "no expectations for Third");
    EXPECT_FALSE(wentOn) << "the test went on with no row";
}

// Only the whole name finds a row; the failure is that one line, fatal.
TEST(DesignExpectations, ANameThatIsNoRowsWholeNameFailsWithExactlyThatName) {
    // (No SCOPED_TRACE around the lookup: it would add its text to the message.)
    for (const std::string design : {"Third", "Firs", "First ", "first", "SecondFirst", ""}) {
        wentOn = false;
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            lookUp(design);
        }
        ASSERT_EQ(failures.size(), 1) << "'" << design << "'";
        EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed()) << "'" << design << "'";
        EXPECT_EQ(std::string(failures.GetTestPartResult(0).message()), "no expectations for " + design);
        EXPECT_FALSE(wentOn) << "'" << design << "'";
    }
}

}  // namespace
