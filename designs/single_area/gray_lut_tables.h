// The one gray lookup table of the one-camera gray designs (area and line
// scan): 2^lutInBits entries in one memory, without an enable, so the table
// is always in use. Only the common lookup-table feature is named here.
#pragma once

#include "camera/common/lut.h"

namespace brix { namespace wrapper { namespace lut {

// One gray table of 2^lutInBits entries in one memory, without an enable:
// the table is always in use.
struct OneCameraGrayTables {
    static constexpr LutRegisters registers = {
        1,
        {
            {RegisterName{"Device1_Process{c}_LookupTable_LookupTable_LUTcontent"}, kNoRegister, kNoRegister},
            {kNoRegister, kNoRegister, kNoRegister},
        },
        kNoRegister,
        LutTableSet::Gray,
    };
};

}}}  // namespace brix::wrapper::lut
