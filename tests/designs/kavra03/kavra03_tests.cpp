// Kavra03 from outside.
#include <gtest/gtest.h>

#include "started_applet.h"

namespace {

TEST(Kavra03, Starts) {
    brix::test::StartedApplet applet{"Kavra03"};
    ASSERT_TRUE(applet.start(0));
}

}  // namespace
