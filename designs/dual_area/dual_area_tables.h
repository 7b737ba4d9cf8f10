// Tables of the two-camera area family where they differ from the area
// family's (designs/quad_area/quad_area_tables.h): the Bayer design's lookup
// tables of one memory per colour without an enable. A design names these in
// its traits.
#pragma once

#include "camera/common/lut.h"
#include "designs/quad_area/quad_area_tables.h"

namespace brix { namespace wrapper {

namespace lut {

// One memory of 16,384 entries per colour and no enable: the tables are
// always in use.
struct DualAreaBayerTables {
    static constexpr LutRegisters registers = {
        1,
        {
            {RegisterName{"Device1_Process{c}_LookupTable_R_LUTcontent"}, RegisterName{"Device1_Process{c}_LookupTable_G_LUTcontent"},
             RegisterName{"Device1_Process{c}_LookupTable_B_LUTcontent"}},
            {kNoRegister, kNoRegister, kNoRegister},
        },
        kNoRegister,
    };
};

}  // namespace lut

}}  // namespace brix::wrapper
