// AppletHost: loads an applet library directly by path with the platform
// layer and resolves its 32 exports, so a test can call Std_entry and the
// other exports the way varnlib5 does, with a grabber record of its own,
// without loading varnlib5 itself. The applet then loads varnlib5 by its bare
// name through the OS search: in a child run with a varnlib5 variant
// (child_process.h) it gets the variant.
//
//   brix::test::AppletHost host(brix::test::appletLibraryPath(design));
//   ASSERT_TRUE(host.loaded()) << host.loadError();
//   int error = 0;
//   ASSERT_TRUE(host.start(SIMBOARD_BOARD_HANDLE(0), 0, &error)) << error;
//   int width = 0;
//   EXPECT_EQ(0, host.Fg_getParameterWithType(host.record(), 100, &width, 0, 2));
//   // the destructor frees the object (Fg_FreeGrabber) and unloads the library
#pragma once

#include "applet_exports.h"
#include "core/platform/platform.h"
#include "varnlib5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brix { namespace test {

// The build folder (environment variable BRIX_BUILD_DIR that CTest sets), with
// a trailing separator; empty when unset.
std::string buildDirectory();
// <build>/lib/ + the platform's applet file name ("KavraNN" -> KavraNN.so).
std::string appletLibraryPath(const std::string& deliverable);

class AppletHost;
// The folder of the library a host loaded (where its inspect.conf belongs).
std::filesystem::path appletLibraryFolder(const AppletHost& host);

class AppletHost {
public:
    explicit AppletHost(const std::string& libraryPath);
    ~AppletHost();
    AppletHost(const AppletHost&) = delete;
    AppletHost& operator=(const AppletHost&) = delete;

    bool loaded() const { return module_ != nullptr; }
    const std::string& loadError() const { return loadError_; }
    // Names of the exports the library lacks.
    std::vector<std::string> missingExports() const;

    // Calls Std_entry(boardHandle, error, flags) and keeps the object in the
    // host's grabber record. False when the library is not loaded or
    // Std_entry answered no object. error may be null (then not passed on).
    bool start(std::uint32_t boardHandle, int flags, int* error);
    // The host's grabber record (first word: the applet object or null).
    Fg_Struct* record() { return &record_; }
    bool started() const { return record_.appletObject != nullptr; }
    // Fg_FreeGrabber on the record; -12 when the export is missing.
    int freeGrabber();

#define BRIX_APPLET_HOST_EXPORT(name, result, params) AppletFn_##name name = nullptr;
    APPLET_EXPORT_LIST(BRIX_APPLET_HOST_EXPORT)
#undef BRIX_APPLET_HOST_EXPORT

private:
    templates::platform::ModuleHandle module_ = nullptr;
    std::string loadError_;
    Fg_Struct record_{};
};

// One Info query of an integer (id, index, argument) and the result it answers.
struct InfoCase {
    std::int32_t id;
    std::uint32_t index;
    std::int32_t argument;
    int result;
};

// Asks the library's Info for each case, into an integer.
inline void expectInfoAnswers(AppletHost& host, const std::vector<InfoCase>& cases) {
    for (const InfoCase& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(host.Info(c.id, c.index, c.argument, &value, nullptr), c.result) << c.id << "[" << c.index << "]";
    }
}

}}  // namespace brix::test
