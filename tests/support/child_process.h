// Child runs: a test that needs another library search path than the test
// program's (a varnlib5 variant, or a folder where varnlib5 cannot be loaded)
// runs its own body again in a child process. The library search path is read
// when a process starts (LD_LIBRARY_PATH on Linux), and a bare load of
// varnlib5 answers with a varnlib5 already loaded, so the choice must be made
// before the process starts and the test program must not link varnlib5.
//
// Pattern for an "entry point missing" test (the test program links
// brix_testsupport, not varnlib5; the applet loads varnlib5 by its bare name,
// and the variant's folder is put at the head of the search path: before the
// applet's own RUNPATH on Linux, before the build's lib folder in PATH on
// Windows, where the test program's own folder holds no varnlib5):
//
//   TEST(StartUp, FailsWithoutHandleOpeners) {
//       BRIX_RUN_WITH_VARNLIB5_VARIANT("no-init-handles");
//       // from here on this runs in the child, with the variant
//       brix::test::AppletHost host(brix::test::appletLibraryPath(design));
//       int error = 0;
//       EXPECT_FALSE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error));
//       EXPECT_EQ(-2031, error);
//   }
//
// Variants (standins/varnlib5/CMakeLists.txt, brix_add_varnlib5_variant adds
// more): no-init-slave-aware, no-init-handles, no-last-error, no-acquire,
// no-param-info, no-set-get, no-free-grabber, no-id-by-name, no-free-string,
// no-save-config, and "missing" (varnlib5 cannot be loaded at all).
//
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brix { namespace test {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs a program with the arguments (each passed as one word) and the given
// environment variables added, and waits for it. With an output file, its
// standard output goes there, and so does its standard error unless an error
// file is given for that. Answers 0 when it exited with status 0, another
// value when it failed or could not be started (exitCode tells which).
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const Environment& environment = {}, const std::string& outputFile = {},
               const std::string& errorFile = {});

// The exit status a program passed to exit() from what runProgram answered
// for it; -1 when it did not end through exit() (a signal, on POSIX).
int exitCode(int runProgramResult);

// True inside a child run.
bool isChildRun();
// Runs the current test again in a child process (this program with
// --gtest_filter naming the current test) with BRIX_TEST_CHILD=1 and the given
// environment variables added. Answers the child's exit status: 0 when the
// test passed there.
int runCurrentTestInChild(const Environment& environment);
// <build>/standins/varnlib5/variants/<variant>
std::string varnlib5VariantDirectory(const std::string& variant);
// runCurrentTestInChild with the variant's folder at the head of the library
// search path (LD_LIBRARY_PATH; PATH on Windows).
int runCurrentTestWithVariant(const std::string& variant);

}}  // namespace brix::test

// In the parent: runs the test's body in a child with the variant, expects it
// to pass, and returns. In the child: does nothing, the body goes on.
#define BRIX_RUN_WITH_VARNLIB5_VARIANT(variant)                                      \
    do {                                                                             \
        if (!::brix::test::isChildRun()) {                                           \
            EXPECT_EQ(0, ::brix::test::runCurrentTestWithVariant(variant))           \
                << "the test failed in its child run with varnlib5 variant " << variant; \
            return;                                                                  \
        }                                                                            \
    } while (0)
