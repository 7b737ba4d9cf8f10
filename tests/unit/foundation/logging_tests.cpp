/*
 * Exercises the logging service at two levels: a bare Logger created in this process, and the
 * whole service inside copies of a small probe library loaded from a temporary installation tree.
 * The library tests go through function pointers resolved by name, so the code under test is the
 * copy in the tree, not the one linked into the test. Where a dispatcher is wanted it is placed in
 * the tree and loaded before the probe, and what the probe sends is read back through the
 * dispatcher's own functions. Environment variables belong to the process, so tests that set them
 * clear them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/logging.h"
#include "core/services/install_directory.h"
#include "core/platform/platform.h"
#include "orvelle.h"
#include "temporary_folder.h"

namespace platform = brix::templates::platform;
using brix::tools::logging::Logger;

// ---- Logger on its own ----

TEST(Logger, LevelsAtOrAboveTheMinimumAreEnabled) {
    // The first argument is the dispatcher handle and the second the minimum level, so 4 is
    // refused and 5 is the lowest level let through.
    std::unique_ptr<Logger> logger(Logger::create(3, 5));
    EXPECT_EQ(3u, logger->dispatcherHandle());
    EXPECT_FALSE(logger->isEnabled(4));
    EXPECT_TRUE(logger->isEnabled(5));
    EXPECT_TRUE(logger->isEnabled(static_cast<std::uint32_t>(-1)));  // unsigned: the largest level
    logger->setLevel(0);
    EXPECT_TRUE(logger->isEnabled(0));
}

TEST(Logger, ThreadCanBeMutedAlone) {
    std::unique_ptr<Logger> logger(Logger::create(1, 0));
    // The call returns the state before it, not the new one: true on the first mute, false on the
    // second. Unmuting below shows the same, false and then true.
    EXPECT_TRUE(logger->setThreadEnabled(false));
    EXPECT_FALSE(logger->setThreadEnabled(false));
    EXPECT_FALSE(logger->isEnabled(0));
    EXPECT_FALSE(logger->isEnabled(100));
    bool otherEnabled = false;
    // The switch is kept per thread, so a new thread starts enabled and level 4 passes the minimum
    // of 0. The join comes before the result is read, which keeps the plain bool free of a race.
    std::thread([&] { otherEnabled = logger->isEnabled(4); }).join();
    EXPECT_TRUE(otherEnabled);
    EXPECT_FALSE(logger->setThreadEnabled(true));
    EXPECT_TRUE(logger->setThreadEnabled(true));
    EXPECT_TRUE(logger->isEnabled(4));
}

TEST(Logger, MessageIsComposedOnlyForEnabledLevels) {
    std::unique_ptr<Logger> logger(Logger::create(1, 7));
    int composed = 0;
    // Level 6 is below the minimum of 7, so the callback that would build the text must not run at
    // all; callers rely on this to avoid the cost of composing dropped messages.
    brix::tools::logging::logMessage(logger.get(), 6, [&](std::ostream&) { ++composed; });
    EXPECT_EQ(0, composed);
    EXPECT_EQ("thread-id=" + std::to_string(platform::currentThreadId()) + "|", brix::tools::logging::linePrefix());
}

// ---- The logging service inside a library of an installation tree ----

namespace {

// Entry points of one loaded probe copy. They are all null when the library could not be loaded,
// so a test asserts on one of them before calling any.
struct Probe {
    const char* (*installDirectory)();
    int (*hasDispatcher)();
    void* (*logger)(const char*);
    unsigned (*minimumLevel)(const char*);
    int (*isEnabled)(const char*, unsigned);
    int (*log)(const char*, unsigned, const char*);
    int (*logWith)(void*, unsigned, const char*);
};

// F is deduced from the member passed in, so the cast follows the declared signature; nothing
// checks that it matches the exported function. The function returns void because ASSERT_NE needs
// that, and the assertion leaves only this function: the caller goes on binding the remaining
// symbols.
template <class F>
void bind(platform::ModuleHandle module, const char* name, F& function) {
    function = reinterpret_cast<F>(platform::getSymbol(module, name));
    ASSERT_NE(nullptr, reinterpret_cast<void*>(function)) << name;
}

// Copies the probe library to <root>/<folder>/ and loads that copy: each copy
// has its own logging service and installation-directory lookup.
Probe loadProbe(const TemporaryFolder& root, const std::string& folder) {
    // The folder decides what the lookup finds, since the library searches upwards from its own
    // place. The temporary root differs for each test, so the loader sees a new path and does not
    // hand back a copy whose service is already set up.
    const std::string path = root.copy(BRIX_LOGGING_PROBE, folder + "/" + "logging_probe.so");
    platform::ModuleHandle module = platform::loadLibrary(path.c_str());
    EXPECT_NE(nullptr, module) << platform::lastLoadErrorText();
    Probe probe{};
    if (module == nullptr) return probe;
    bind(module, "probe_installDirectory", probe.installDirectory);
    bind(module, "probe_hasDispatcher", probe.hasDispatcher);
    bind(module, "probe_logger", probe.logger);
    bind(module, "probe_minimumLevel", probe.minimumLevel);
    bind(module, "probe_isEnabled", probe.isEnabled);
    bind(module, "probe_log", probe.log);
    bind(module, "probe_logWith", probe.logWith);
    return probe;
}

struct Dispatcher {
    int (*lineCount)();
    int (*line)(int, char*, size_t, uint32_t*, char*, size_t);
    void (*setMinimumLevel)(const char*, uint32_t);
    int (*isAttached)();
    void (*withdraw)();
};

// Places the stand-in dispatcher in <root>/install/bin.
Dispatcher installDispatcher(const TemporaryFolder& root) {
    // The test loads the same file that the probe finds in install/bin, so both work on one module
    // and the lines the probe sends are visible here.
    const std::string path = root.copy(BRIX_ORVELLE, "install/bin/" + platform::sharedLibraryFileName("Orvelle"));
    platform::ModuleHandle module = platform::loadLibrary(path.c_str());
    EXPECT_NE(nullptr, module) << platform::lastLoadErrorText();
    Dispatcher d{};
    if (module == nullptr) return d;
    bind(module, "orvelle_lineCount", d.lineCount);
    bind(module, "orvelle_line", d.line);
    bind(module, "orvelle_setMinimumLevel", d.setMinimumLevel);
    bind(module, "orvelle_isAttached", d.isAttached);
    bind(module, "orvelle_withdraw", d.withdraw);
    return d;
}

// Owns copies of the text, so it stays valid whatever the dispatcher does afterwards.
struct Line {
    std::string logger;
    std::uint32_t level;
    std::string text;
};

std::vector<Line> linesOf(const Dispatcher& d) {
    std::vector<Line> lines;
    for (int i = 0; i < d.lineCount(); ++i) {
        // The buffers start zeroed, so an entry the dispatcher does not fill reads as empty text.
        // The strings built from them below end at the first zero byte.
        std::vector<char> logger(256), text(4096);
        std::uint32_t level = 0;
        d.line(i, logger.data(), logger.size(), &level, text.data(), text.size());
        lines.push_back({logger.data(), level, text.data()});
    }
    return lines;
}

// Uses the id of the calling thread, so it matches only messages logged on the thread that calls
// it.
std::string expectedText(const std::string& message) {
    return "thread-id=" + std::to_string(platform::currentThreadId()) + "|" + message;
}

const char kAppletLogger[] = "brix.wrapper.KavraNN";

}  // namespace

// The layouts vary the case of the folder name and the depth below it. From b/install/LIB64/x the
// search passes x, recognises LIB64 and yields its parent, b/install.
TEST(LoggingService, FindsItsInstallationDirectoryByWalkingUp) {
    TemporaryFolder root;
    const struct {
        const char* folder;
        const char* installation;
    } layouts[] = {
        {"a/install/lib", "a/install"},
        {"b/install/LIB64/x", "b/install"},
        {"c/install/Hardware Applets/Board", "c/install"},
        {"d/install/Bin", "d/install"},
    };
    for (const auto& layout : layouts) {
        Probe probe = loadProbe(root, layout.folder);
        ASSERT_NE(nullptr, probe.installDirectory);
        const char* found = probe.installDirectory();
        ASSERT_NE(nullptr, found) << layout.folder;
        // Compares the folders on disk rather than their spelling, as separators or links may make
        // two paths to one folder differ as text.
        EXPECT_TRUE(std::filesystem::equivalent(root.path(layout.installation), found)) << found;
    }
}

TEST(LoggingService, InstallationDirectoryFromVariablesIsKeptOnceFound) {
    TemporaryFolder root;
    const std::string folder = "plain/x";
    // Passing no variables leaves only the upward search. If that already finds something above
    // the temporary folder, the variables would not decide the result and the test could prove
    // nothing.
    if (brix::tools::findInstallDirectory(root.path(folder) + "/probe.so", std::nullopt, std::nullopt))
        GTEST_SKIP() << "the temporary folder lies below a folder with a well-known name";
    platform::setEnvironment("BRIXDIR5_32", nullptr);
    platform::setEnvironment("BRIXDIR5", nullptr);
    Probe probe = loadProbe(root, folder);
    ASSERT_NE(nullptr, probe.installDirectory);
    EXPECT_EQ(nullptr, probe.installDirectory());  // nothing found, nothing kept
    // The trailing slashes are there to be stripped: the result expected below is /opt/frame.
    platform::setEnvironment("BRIXDIR5", "/opt/frame//");
    const char* found = probe.installDirectory();
    // Changed before the result is examined, to show that neither the returned text nor a later
    // call follows the variable.
    platform::setEnvironment("BRIXDIR5", "/elsewhere");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(std::string("/opt/frame"), found);
    EXPECT_EQ(std::string("/opt/frame"), probe.installDirectory());  // kept until the process ends
    platform::setEnvironment("BRIXDIR5", nullptr);
}

// The shared default has a minimum of 7, so levels 4 to 6 are refused and two different names
// yield the same pointer.
TEST(LoggingService, WithoutDispatcherEveryLoggerIsTheSharedDefault) {
    TemporaryFolder root;
    Probe probe = loadProbe(root, "install/lib");
    ASSERT_NE(nullptr, probe.log);
    EXPECT_EQ(probe.logger(kAppletLogger), probe.logger("brix.wrapper.FgQxWrapper"));
    EXPECT_EQ(7u, probe.minimumLevel(kAppletLogger));
    for (unsigned level : {4u, 5u, 6u}) EXPECT_FALSE(probe.isEnabled(kAppletLogger, level)) << level;
    EXPECT_TRUE(probe.isEnabled(kAppletLogger, 7));
    EXPECT_EQ(0, probe.log(kAppletLogger, 4, "not written"));
    EXPECT_EQ(0, probe.hasDispatcher());
}

TEST(LoggingService, LibraryWithoutDescriptorIsNoDispatcher) {
    TemporaryFolder root;
    // The probe library itself is placed under the dispatcher's name. It loads, but exports no
    // descriptor, so the service must fall back to the default logger with its minimum of 7.
    root.copy(BRIX_LOGGING_PROBE, "install/bin/" + platform::sharedLibraryFileName("Orvelle"));
    Probe probe = loadProbe(root, "install/lib");
    ASSERT_NE(nullptr, probe.hasDispatcher);
    EXPECT_EQ(0, probe.hasDispatcher());
    EXPECT_EQ(7u, probe.minimumLevel(kAppletLogger));
}

TEST(LoggingService, LevelFourLineReachesTheDispatcher) {
    TemporaryFolder root;
    const std::string logFile = root.path("orvelle.log");
    // Set before the dispatcher is loaded and cleared only after the line is logged, so the file
    // is in force for that line and not for later tests.
    platform::setEnvironment("ORVELLE_LOG_FILE", logFile.c_str());
    Dispatcher dispatcher = installDispatcher(root);
    Probe probe = loadProbe(root, "install/lib");
    ASSERT_NE(nullptr, probe.log);
    ASSERT_NE(nullptr, dispatcher.lineCount);

    // A result of 1 says only that the text was composed; whether it arrived is checked through
    // the dispatcher's record and the log file.
    EXPECT_EQ(1, probe.log(kAppletLogger, 4, "cannot retrieve QX id for QX parameter: 'X'"));
    platform::setEnvironment("ORVELLE_LOG_FILE", nullptr);

    EXPECT_EQ(1, dispatcher.isAttached());
    const std::vector<Line> lines = linesOf(dispatcher);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(kAppletLogger, lines[0].logger);
    EXPECT_EQ(4u, lines[0].level);
    EXPECT_EQ(expectedText("cannot retrieve QX id for QX parameter: 'X'"), lines[0].text);

    // Binary mode keeps line ends untranslated, so the comparison covers the exact bytes: logger,
    // tab, level, tab, text, newline.
    std::ifstream file(logFile, std::ios::binary);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(std::string(kAppletLogger) + "\t4\t" + expectedText("cannot retrieve QX id for QX parameter: 'X'") + "\n",
              written.str());
}

TEST(LoggingService, DispatcherSetsMinimumLevels) {
    TemporaryFolder root;
    Dispatcher dispatcher = installDispatcher(root);
    Probe probe = loadProbe(root, "install/lib");
    ASSERT_NE(nullptr, probe.log);
    ASSERT_NE(nullptr, dispatcher.lineCount);

    // Must come before the first request for this logger, as it tests the level handed over at
    // creation.
    dispatcher.setMinimumLevel(kAppletLogger, 5);  // given when the logger is created
    EXPECT_EQ(5u, probe.minimumLevel(kAppletLogger));
    EXPECT_EQ(0, probe.log(kAppletLogger, 4, "dropped"));
    EXPECT_EQ(1, probe.log(kAppletLogger, 5, "kept"));
    // With a dispatcher each of these names has its own logger, unlike the shared default.
    EXPECT_NE(probe.logger(kAppletLogger), probe.logger("brix.wrapper.FgQxWrapper"));

    dispatcher.setMinimumLevel(kAppletLogger, 6);  // changed later through the callback
    // The logger already exists and accepted level 5 a moment ago, so the new minimum has to reach
    // it without a fresh lookup.
    EXPECT_FALSE(probe.isEnabled(kAppletLogger, 5));
    EXPECT_TRUE(probe.isEnabled(kAppletLogger, 6));

    const std::vector<Line> lines = linesOf(dispatcher);
    // Only the level 5 message was recorded; the one at level 4 never got this far.
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(expectedText("kept"), lines[0].text);
    EXPECT_EQ(5u, lines[0].level);
}

TEST(LoggingService, AfterTheDispatcherWithdrawsNothingIsWritten) {
    TemporaryFolder root;
    Dispatcher dispatcher = installDispatcher(root);
    Probe probe = loadProbe(root, "install/lib");
    ASSERT_NE(nullptr, probe.log);
    ASSERT_NE(nullptr, dispatcher.lineCount);

    // Taken before the withdrawal and used after it: a logger pointer held by a caller has to stay
    // usable once the dispatcher is gone.
    void* before = probe.logger(kAppletLogger);
    ASSERT_EQ(1, probe.hasDispatcher());
    dispatcher.withdraw();
    EXPECT_EQ(0, probe.hasDispatcher());
    // The logger handed out before keeps its level, but its lines are dropped.
    EXPECT_EQ(1, probe.logWith(before, 4, "dropped"));
    EXPECT_NE(before, probe.logger(kAppletLogger));  // new requests get the default logger
    EXPECT_EQ(7u, probe.minimumLevel(kAppletLogger));
    // Nothing was logged before the withdrawal, so a count of zero shows that the composed line
    // was not delivered.
    EXPECT_EQ(0, dispatcher.lineCount());
}
