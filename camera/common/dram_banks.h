// The DRAM banks a camera's frame buffer may spread over, DRAM_A_0 to
// DRAM_A_3, every bank of the same size (the widths read from the first). How
// many a design's buffer takes is its layout's dramBanks (camera_design.h);
// a buffer of one bank is the buffer's own memory, no DRAM_A_ register.
#pragma once

#include <cstdint>

#include "registers/register_names.h"

namespace brix { namespace wrapper { namespace dram_banks {

inline constexpr RegisterName kAddressWidth{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"};
inline constexpr RegisterName kDataWidth{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"};
inline constexpr RegisterName kFillLevels[] = {
    RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_FillLevel"},
    RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_1_FillLevel"},
    RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_2_FillLevel"},
    RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_3_FillLevel"},
};
inline constexpr std::uint32_t kMaxBanks = sizeof kFillLevels / sizeof kFillLevels[0];

}}}  // namespace brix::wrapper::dram_banks
