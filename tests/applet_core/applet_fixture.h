// Kavra01 installed in a temporary installation tree with the stand-in
// logging dispatcher, loaded by an AppletHost: what a test needs to drive the
// built library from outside and read its log lines.
//
//   InstalledKavra01 applet;               // <tmp>/install/lib/Kavra01.so, <tmp>/install/bin/<Orvelle>
//   int error = 0;
//   ASSERT_TRUE(applet.host().start(SIMBOARD_BOARD_HANDLE(0), 0, &error));
//   EXPECT_EQ(1u, applet.lines(4).size());
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "applet_host.h"
#include "journal.h"
#include "simboard.h"

namespace brix { namespace test {

struct LogLine {
    std::string logger;
    std::uint32_t level = 0;
    std::string text;     // the whole line
    std::string message;  // the text after "thread-id=<id>|"
};

class InstalledKavra01 {
public:
    InstalledKavra01();
    ~InstalledKavra01();

    AppletHost& host() { return *host_; }
    // The lines the dispatcher received, all or of one level.
    std::vector<LogLine> lines() const;
    std::vector<LogLine> lines(std::uint32_t level) const;

private:
    std::string root_;
    std::unique_ptr<AppletHost> host_;
    int (*lineCount_)() = nullptr;
    int (*line_)(int, char*, size_t, uint32_t*, char*, size_t) = nullptr;
};

// The Kavra01 catalogue names in catalogue order.
const std::vector<std::string>& kavra01RegisterNames();

}}  // namespace brix::test
