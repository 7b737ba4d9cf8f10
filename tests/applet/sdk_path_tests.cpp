// The deliverable under test opened the way an application opens it: through
// varnlib5's loader (Fg_InitEx), with every later call forwarded by varnlib5
// to the exports.
#include <gtest/gtest.h>

#include "applet_host.h"
#include "applet_under_test.h"
#include "core/platform/platform.h"
#include "simboard.h"
#include "varnlib5.h"

namespace {

TEST(SdkPath, OpensTheDeliverableAndFreesItThroughVarnlib) {
    const std::string& applet = brix::test::kAppletUnderTest;
    simboard_reset();
    // The applet library stays loaded until the process ends (the platform
    // layer keeps process-lifetime allocations in it, which the leak checker
    // would report once varnlib5 unloads it).
    ASSERT_NE(brix::templates::platform::loadLibrary(brix::test::appletLibraryPath(applet).c_str()), nullptr);
    Fg_Struct* fg = Fg_InitEx(applet.c_str(), 0, 0);
    ASSERT_NE(fg, nullptr) << Fg_getLastErrorNumber(nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 1);
    EXPECT_EQ(Fg_AcquireEx(fg, 1, 5, 0, nullptr), 0);
    EXPECT_GT(Fg_getLastPicNumberEx(fg, 1, nullptr), 0);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);

    EXPECT_EQ(Fg_FreeGrabber(fg), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_APPLET_FREE), 1);
}

}  // namespace
