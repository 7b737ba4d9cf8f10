// The result codes the tests expect from the exports, the stand-in SDK and
// the board, once for every test: each as the SDK's callers see it, written
// as a number here so that a test never takes a code from the code under test.
#pragma once

namespace brix { namespace test {

constexpr int kReadOnly = -12;             // a set of a read-only parameter; an export the library lacks
constexpr int kNoImage = -100;             // an inner handle on an image handle that is not open
constexpr int kDesignAccess = -2031;       // a register named at run time missing or failing; a design text refused
constexpr int kInvalidParameter = -2070;   // an unknown identifier, name, process or index; a null pointer
constexpr int kFileOpen = -2076;           // a file that cannot be opened
constexpr int kPeriodConflict = -2079;     // a rate, delay or width that does not fit the trigger period
constexpr int kNotAvailable = -2130;       // an identifier the design does not serve or list
constexpr int kFileContent = -5000;        // a configuration file line that cannot be applied
constexpr int kFileWrite = -5001;          // a file refused as a whole, or a write that failed
constexpr int kInvalidValue = -6000;       // a value outside the parameter's range or table
constexpr int kWidthStep = -7080;          // a width or x offset off the step

}}  // namespace brix::test
