// A frame buffer over two DRAM banks with a camera simulator of 12 pixels a
// clock, as the two-camera designs of every family may have it: the banks
// DRAM_A_0 and DRAM_A_1 of the same size (the widths read from the first),
// FG_FILLLEVEL the fuller bank's, and the simulator's line moved 12 pixels a
// clock. A family's traits class Base becomes such a member through
// TwoBankBuffer<Base>, which keeps Base's status registers and replaces only
// the fill level by the two banks'.
#pragma once

#include <cstdint>

#include "camera/common/geometry.h"
#include "camera/common/simulator.h"
#include "camera/common/status.h"
#include "registers/register_names.h"

namespace brix { namespace wrapper {

namespace geometry {

struct TwoBankTables {
    static constexpr BufferMemory memory = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"},
        2,
    };
};

}  // namespace geometry

namespace camera_status {

// A family's status registers with the fill level of each bank.
template <class Base>
struct TwoBankTables : Base {
    static constexpr RegisterName bankFillLevels[] = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_FillLevel"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_1_FillLevel"},
    };
};

}  // namespace camera_status

// Pixels the camera simulator of a two-bank member produces a clock.
inline constexpr std::uint32_t kTwoBankSimulatorPixelsPerClock = 12;

template <class Base>
struct TwoBankBuffer : Base {
    using BufferMemoryTables = geometry::TwoBankTables;
    using CameraStatusTables = camera_status::TwoBankTables<typename Base::CameraStatusTables>;
    static constexpr SimulatorConstants simulator = [] {
        SimulatorConstants c = Base::simulator;
        c.simulatorPixelsPerClock = kTwoBankSimulatorPixelsPerClock;
        return c;
    }();
};

}}  // namespace brix::wrapper
