// varnlib5 variants: each lacks exactly the exports it hides, and an applet
// that runs with one sees those entry points missing. This program links no
// varnlib5; the child runs take theirs from LD_LIBRARY_PATH.
#include "applet_host.h"
#include "child_process.h"
#include "journal.h"
#include "simboard.h"
#include "varnlib5_variants.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

namespace platform = brix::templates::platform;

// Splits on whitespace. The set drops duplicates, so its size counts distinct names.
std::set<std::string> words(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

TEST(Varnlib5Variant, EachLacksExactlyTheExportsItHides) {
    const std::set<std::string> exports = words(VARNLIB5_EXPORT_NAMES);
    // A name repeated or dropped in the export list changes this count, so the loop below is known
    // to check 39 different symbols.
    ASSERT_EQ(39u, exports.size());
    struct Variant { const char* name; const char* hidden; };
    // Each VARNLIB5_VARIANT entry of the included list expands to one initializer here, so a
    // variant added there is tested without touching this table.
    const Variant variants[] = {
#define VARNLIB5_VARIANT(name, hidden) {name, hidden},
#include "varnlib5_variants.inc"
    };
    // Keeps the test from passing on a list that has shrunk.
    ASSERT_GE(sizeof variants / sizeof variants[0], 10u);
    for (const Variant& v : variants) {
        const std::string path = brix::test::varnlib5VariantDirectory(v.name) + "/" + platform::sharedLibraryFileName("varnlib5");
        // Loaded by full path into this very process, so no child run or search path is involved.
        platform::ModuleHandle module = platform::loadLibrary(path.c_str());
        ASSERT_NE(nullptr, module) << v.name << ": " << platform::lastLoadErrorText();
        const std::set<std::string> hidden = words(v.hidden);
        EXPECT_FALSE(hidden.empty()) << v.name;
        for (const std::string& name : exports) {
            const bool present = platform::getSymbol(module, name.c_str()) != nullptr;
            // Checks both directions: a hidden name that still resolves fails, and so does a
            // missing name that the variant does not hide.
            EXPECT_EQ(hidden.count(name) == 0, present) << v.name << ": " << name;
        }
        platform::freeLibrary(module);
    }
}

TEST(Varnlib5Variant, NoHandleOpenersFailsStartUpAndClosesTheImageOnce) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-init-handles");
    // The bare name goes through the OS search, as the applet's own load does, so the two symbol
    // checks confirm which variant is in force before the applet starts.
    platform::ModuleHandle sdk = platform::loadLibrary(platform::sharedLibraryFileName("varnlib5").c_str());
    ASSERT_NE(nullptr, sdk);
    EXPECT_EQ(nullptr, platform::getSymbol(sdk, "Fg_InitHandle"));
    EXPECT_NE(nullptr, platform::getSymbol(sdk, "Fg_getLastErrorNumber"));
    platform::freeLibrary(sdk);

    brix::test::AppletHost host(brix::test::appletLibraryPath("TestApplet"));
    ASSERT_TRUE(host.loaded()) << host.loadError();
    int error = 0;
    EXPECT_FALSE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error));
    // An unloadable varnlib5 gives -2031 as well; the counters tell the cases apart. Here the
    // image was opened once and closed once, there it is never opened.
    EXPECT_EQ(-2031, error);
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_IMAGE_OPEN));
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_IMAGE_CLOSE));
}

TEST(Varnlib5Variant, WithoutSlaveAwareOpenerTheAppletUsesTheOtherOne) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-init-slave-aware");
    brix::test::AppletHost host(brix::test::appletLibraryPath("TestApplet"));
    int error = 0;
    ASSERT_TRUE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error)) << error;
    std::vector<std::string> opens;
    // The prefix match collects every opener whose name begins with Fg_InitHandle, so the
    // comparison proves both which one ran and that it ran once.
    for (const auto& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_CALL))
        if (e.name.rfind("Fg_InitHandle", 0) == 0) opens.push_back(e.name);
    EXPECT_EQ(std::vector<std::string>{"Fg_InitHandle"}, opens);
}

TEST(Varnlib5Variant, MissingAcquisitionEntryPointsAnswerMinus12) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-acquire");
    brix::test::AppletHost host(brix::test::appletLibraryPath("TestApplet"));
    ASSERT_TRUE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, nullptr));
    // The start succeeded, so these calls enter exports the applet does have; -12 is its answer
    // for an entry point that varnlib5 lacks.
    EXPECT_EQ(-12, host.Fg_AcquireEx(host.record(), 0, 1, 0, nullptr));
    EXPECT_EQ(-12, host.Fg_getLastErrorNumber(host.record()));
    EXPECT_EQ(-12, host.Fg_getAppletId(host.record(), nullptr));
}

TEST(Varnlib5Variant, WithoutLastErrorAFailedOpenGivesMinus100) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-last-error");
    // Must be set before the start. The -55 differs from the expected -100, so the result shows
    // that the open's own error did not get through.
    simboard_failInnerOpen(1, -55);
    brix::test::AppletHost host(brix::test::appletLibraryPath("TestApplet"));
    int error = 0;
    EXPECT_FALSE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error));
    EXPECT_EQ(-100, error);
}

TEST(Varnlib5Variant, Varnlib5ThatCannotBeLoaded) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("missing");
    EXPECT_EQ(nullptr, platform::loadLibrary(platform::sharedLibraryFileName("varnlib5").c_str()));
    brix::test::AppletHost host(brix::test::appletLibraryPath("TestApplet"));
    // The applet library itself loads with all its exports even without varnlib5; the failure only
    // appears once Std_entry runs.
    ASSERT_TRUE(host.loaded()) << host.loadError();
    EXPECT_TRUE(host.missingExports().empty());
    int error = 0;
    EXPECT_FALSE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error));
    EXPECT_EQ(-2031, error);
    EXPECT_EQ(0, simboard_counter(SIM_COUNT_IMAGE_OPEN));
}

}  // namespace
