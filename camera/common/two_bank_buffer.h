// A frame buffer over two DRAM banks with a camera simulator of 12 pixels a
// clock, as the two-camera designs of every family may have it: the layout's
// two banks (camera/common/dram_banks.h: FG_FILLLEVEL the fuller bank's) and
// the simulator's line moved 12 pixels a clock.
#pragma once

#include <cstdint>

#include "camera/camera_design.h"
#include "camera/common/simulator.h"

namespace brix { namespace wrapper {

// Pixels the camera simulator of a two-bank member produces a clock.
inline constexpr std::uint32_t kTwoBankSimulatorPixelsPerClock = 12;

template <class Base>
struct TwoBankBuffer : Base {
    static constexpr CameraLayout layout = [] {
        CameraLayout c = Base::layout;
        c.dramBanks = 2;
        c.simulatorPixelsPerClock = kTwoBankSimulatorPixelsPerClock;
        return c;
    }();
    static constexpr SimulatorConstants simulator =
        simulatorOfPixelsPerClock(Base::simulator, kTwoBankSimulatorPixelsPerClock);
};

}}  // namespace brix::wrapper
