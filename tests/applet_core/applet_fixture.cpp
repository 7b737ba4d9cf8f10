/*
 * Builds a throw-away installation with the logging dispatcher in bin and the applet in lib, loads
 * both and hands the applet to an AppletHost. The dispatcher must be loaded before the applet,
 * because log lines are read back through two functions taken from that copy. Filtering by level
 * works on the full list, which is fetched anew from the dispatcher on each call. The destructor
 * drops the host first and then deletes the tree.
 */
#include "applet_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "core/platform/platform.h"

namespace brix { namespace test {

namespace platform = templates::platform;
namespace fs = std::filesystem;

namespace {

// The random number keeps parallel test processes apart, and the counter separates fixtures within
// one process.
std::string uniqueFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const fs::path path = fs::temp_directory_path() /
                          ("brix-applet-core-" + std::to_string(random()) + "-" + std::to_string(++counter));
    fs::create_directories(path);
    return path.string();
}

std::string copyInto(const std::string& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to.string();
}

}  // namespace

InstalledKavra01::InstalledKavra01() : root_(uniqueFolder()) {
    const fs::path install = fs::path(root_) / "install";
    const std::string dispatcher =
        copyInto(BRIX_ORVELLE, install / "bin" / platform::sharedLibraryFileName("Orvelle"));
    // Loaded first by its path: the applet's logging service then gets this very copy.
    platform::ModuleHandle module = platform::loadLibrary(dispatcher.c_str());
    EXPECT_NE(module, nullptr) << platform::lastLoadErrorText();
    // If loading failed, both function pointers stay null and lines() returns an empty list.
    if (module != nullptr) {
        lineCount_ = reinterpret_cast<int (*)()>(platform::getSymbol(module, "orvelle_lineCount"));
        line_ = reinterpret_cast<int (*)(int, char*, size_t, uint32_t*, char*, size_t)>(
            platform::getSymbol(module, "orvelle_line"));
    }
    const std::string library = copyInto(appletLibraryPath("Kavra01"), install / "lib" / platform::appletLibraryFileName("Kavra01"));
    host_ = std::make_unique<AppletHost>(library);
    EXPECT_TRUE(host_->loaded()) << host_->loadError();
    // The applet library and varnlib5 (the one the applet will find, a variant
    // in a child run) stay loaded until the process ends: the platform layer
    // and the stand-in keep process-lifetime allocations in them, which the
    // leak checker would report once they are unloaded.
    platform::loadLibrary(library.c_str());
    platform::loadLibrary(platform::sharedLibraryFileName("varnlib5").c_str());
    // Comes last, so the test starts with a board state that loading the libraries has not
    // touched.
    simboard_reset();
}

InstalledKavra01::~InstalledKavra01() {
    host_.reset();
    // With an error code remove_all reports a failure instead of throwing, so a file still in use
    // cannot end the process from this destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::vector<LogLine> InstalledKavra01::lines() const {
    std::vector<LogLine> result;
    if (lineCount_ == nullptr || line_ == nullptr) return result;
    for (int i = 0; i < lineCount_(); ++i) {
        char logger[256] = {};
        char text[2048] = {};
        LogLine entry;
        if (line_(i, logger, sizeof logger, &entry.level, text, sizeof text) < 0) continue;
        entry.logger = logger;
        entry.text = text;
        const std::string prefix = "thread-id=" + std::to_string(platform::currentThreadId()) + "|";
        // For thread 7, "thread-id=7|text" gives the message "text". A line with another thread's
        // id keeps its full text but gets an empty message.
        entry.message = entry.text.compare(0, prefix.size(), prefix) == 0 ? entry.text.substr(prefix.size()) : "";
        result.push_back(entry);
    }
    return result;
}

std::vector<LogLine> InstalledKavra01::lines(std::uint32_t level) const {
    std::vector<LogLine> result;
    for (const LogLine& line : lines()) {
        if (line.level == level) result.push_back(line);
    }
    return result;
}

const std::vector<std::string>& kavra01RegisterNames() {
    static const std::vector<std::string> names = {
#define KAVRA_REGISTER(index, Name, ...) #Name,
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
    };
    return names;
}

}}  // namespace brix::test
