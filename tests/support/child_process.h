// Child runs: a test that needs another library search path than the test
// program's (a varnlib5 variant, or a folder where varnlib5 cannot be loaded)
// runs its own body again in a child process. glibc reads LD_LIBRARY_PATH only
// when a process starts, and answers a bare dlopen("libvarnlib5.so") with a
// varnlib5 already loaded, so the choice must be made before the process
// starts and the test program must not link varnlib5.
//
// Pattern for an "entry point missing" test (the test program links
// brix_testsupport, not varnlib5; the applet loads varnlib5 by its bare name
// and LD_LIBRARY_PATH is searched before the applet's own RUNPATH):
//
//   TEST(StartUp, FailsWithoutHandleOpeners) {
//       BRIX_RUN_WITH_VARNLIB5_VARIANT("no-init-handles");
//       // from here on this runs in the child, with the variant
//       brix::test::AppletHost host(brix::test::appletLibraryPath("Kavra01"));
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
// Alternative without a child: register the whole test program with
//   brix_varnlib5_variant_dir(no-acquire dir)
//   brix_add_test(my_tests SOURCES ... LIBS brix_testsupport ENVIRONMENT "LD_LIBRARY_PATH=${dir}")
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brix { namespace test {

// True inside a child run.
bool isChildRun();
// Runs the current test again in a child process (this program with
// --gtest_filter naming the current test) with BRIX_TEST_CHILD=1 and the given
// environment variables added. Answers the child's exit status: 0 when the
// test passed there.
int runCurrentTestInChild(const std::vector<std::pair<std::string, std::string>>& environment);
// <build>/standins/varnlib5/variants/<variant>
std::string varnlib5VariantDirectory(const std::string& variant);
// runCurrentTestInChild with LD_LIBRARY_PATH set to the variant's folder.
int runCurrentTestWithVariant(const std::string& variant);

}}  // namespace brix::test

#if defined(_WIN32)
// Windows: the variants are built on Linux only (linker version scripts) and
// the child runs choose them through LD_LIBRARY_PATH, so these tests skip.
#define BRIX_RUN_WITH_VARNLIB5_VARIANT(variant) \
    GTEST_SKIP() << "varnlib5 variant " << (variant) << ": child runs with varnlib5 variants are Linux-only"
#else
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
#endif
