// What the simulator and lookup-table tests share: the value types of their
// sets and gets. The tests run on the started applet of each design with the
// feature (AppletTest, started_applet.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "started_applet.h"

namespace simlut {

using namespace brix::test;

constexpr int kTypeInt = 2, kTypeDouble = 5, kTypeText = 6, kTypeField = 4096, kTypeEntry = 4098;

}  // namespace simlut
