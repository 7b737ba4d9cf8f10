// brix_hw stand-in: raw register access of the simulated board by board
// handle and qdlrt register identifier. The board's design is the image of the
// inner handle opened last on that board. A register up to 32 bits wide takes
// the low word (the high word must be 0); a wider one takes both. Double
// registers hold the IEEE bits of their value; text and memory registers are
// refused with SIM_ERR_INVALID_TYPE. Every call is journaled.
#include "brix_hw.h"

#include "simboard_internal.h"

extern "C" {

BRIX_HW_API int brixhw_writeRegister(uint32_t boardHandle, int registerId, uint32_t low, uint32_t high) {
    try {
        return brix::sim::rawWrite(boardHandle, registerId, (static_cast<uint64_t>(high) << 32) | low);
    } catch (...) {
        return SIM_ERR_INVALID_PARAMETER;
    }
}

BRIX_HW_API int brixhw_readRegister(uint32_t boardHandle, int registerId, uint64_t* value) {
    try {
        return brix::sim::rawRead(boardHandle, registerId, value);
    } catch (...) {
        return SIM_ERR_INVALID_PARAMETER;
    }
}

}  // extern "C"
