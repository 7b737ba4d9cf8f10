// The anchor of the tests' precompiled header (tests/CMakeLists.txt,
// brix_test_pch): the header is built with this target's flags.
