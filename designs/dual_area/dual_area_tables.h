// Tables of the two-camera area family where they differ from the area
// family's (designs/quad_area/quad_area_tables.h): the frame buffer over two
// DRAM banks with its fill levels, and the Bayer design's lookup tables of
// one memory per colour without an enable. A design names these in its
// traits, or takes them through the family's traits classes.
#pragma once

#include "camera/common/geometry.h"
#include "camera/common/lut.h"
#include "camera/common/status.h"
#include "designs/quad_area/quad_area_tables.h"

namespace brix { namespace wrapper {

namespace geometry {

// A frame buffer over two banks, DRAM_A_0 and DRAM_A_1, of the same size;
// the widths are read from the first.
struct DualAreaTwoBankTables {
    static constexpr BufferMemory memory = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"},
        2,
    };
};

}  // namespace geometry

namespace camera_status {

// The area family's status registers with the fill level of each bank.
struct DualAreaTwoBankTables : QuadAreaTables {
    static constexpr RegisterName bankFillLevels[] = {
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_0_FillLevel"},
        RegisterName{"Device1_Process{c}_Buffer_0_DRAM_DRAM_A_1_FillLevel"},
    };
};

}  // namespace camera_status

namespace lut {

// One memory of 16,384 entries per colour and no enable: the tables are
// always in use.
struct DualAreaBayerTables {
    static constexpr LutRegisters registers = {
        1,
        {
            {RegisterName{"Device1_Process{c}_LookupTable_R_LUTcontent"}, RegisterName{"Device1_Process{c}_LookupTable_G_LUTcontent"},
             RegisterName{"Device1_Process{c}_LookupTable_B_LUTcontent"}},
            {RegisterName{""}, RegisterName{""}, RegisterName{""}},
        },
        RegisterName{""},
    };
};

}  // namespace lut

}}  // namespace brix::wrapper
