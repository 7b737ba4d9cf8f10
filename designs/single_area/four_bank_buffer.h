// A camera frame buffer spread over four DRAM banks, DRAM_A_0 to DRAM_A_3,
// of the same size (the widths are read from the first): its memory for the
// buffer's line capacity, which the bank count multiplies, and the fill
// level of each bank, of which FG_FILLLEVEL answers the fullest. Only the
// common camera features are named here, so that every one-camera design
// with such a buffer takes these tables through FourBankBuffer.
#pragma once

#include <iterator>

#include "camera/common/geometry.h"
#include "camera/common/status.h"

namespace brix { namespace wrapper {

namespace geometry {

struct FourBankTables {
    static constexpr BufferMemory memory = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"},
        4,
    };
};

}  // namespace geometry

namespace camera_status {

// The design's status registers (Status) with the fill level of each bank.
template <class Status>
struct FourBankTables : Status {
    static constexpr RegisterName bankFillLevels[] = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_FillLevel"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_1_FillLevel"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_2_FillLevel"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_3_FillLevel"},
    };
    static_assert(std::size(bankFillLevels) == geometry::FourBankTables::memory.banks,
                  "one fill level per bank of the buffer");
};

}  // namespace camera_status

// A traits class Base whose frame buffer spreads over the four banks.
template <class Base>
struct FourBankBuffer : Base {
    using BufferMemoryTables = geometry::FourBankTables;
    using CameraStatusTables = camera_status::FourBankTables<typename Base::CameraStatusTables>;
};

}}  // namespace brix::wrapper
