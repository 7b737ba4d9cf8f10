// The anchor of the tests' precompiled header (tests/CMakeLists.txt,
// brix_test_pch_program and _library): each builds the header with its flags.
