/* brix_hw: raw register access of the board, by board handle and qdlrt
 * register identifier. On Windows imported by ordinal. */
#ifndef BRIX_HW_H
#define BRIX_HW_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(BRIX_HW_BUILD)
#    define BRIX_HW_API __declspec(dllexport)
#  else
#    define BRIX_HW_API __declspec(dllimport)
#  endif
#else
#  define BRIX_HW_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Writes a register: low and high 32-bit words. 0 on success, negative on failure. */
BRIX_HW_API int brixhw_writeRegister(uint32_t boardHandle, int registerId, uint32_t low, uint32_t high);
/* Reads a register into a 64-bit value. 0 on success, negative on failure. */
BRIX_HW_API int brixhw_readRegister(uint32_t boardHandle, int registerId, uint64_t* value);

#ifdef __cplusplus
}
#endif

#endif
