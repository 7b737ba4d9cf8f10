// The varnlib5 entry points that an applet object fetches by name at start-up.
// 117 positions; bindSdkLibrary fills the 27 listed below, in the listed
// (fetch) order, each with the address that varnlib5 exports under its name or
// empty when it does not. An empty entry is tested where it is used: an
// operation that needs it answers -12 (none for a pointer result).
#pragma once

#include <cstddef>

#include "varnlib5.h"

// X(position, name), in fetch order.
#define BRIX_SDK_FUNCTION_LIST(X) \
    X(4, Fg_getAppletId) \
    X(5, Fg_setParameter) \
    X(6, Fg_setParameterWithType) \
    X(7, Fg_getParameter) \
    X(8, Fg_getParameterWithType) \
    X(9, Fg_freeParameterStringWithType) \
    X(11, Fg_saveConfig) \
    X(12, Fg_loadConfig) \
    X(13, Fg_Acquire) \
    X(14, Fg_stopAcquire) \
    X(16, Fg_getLastPicNumberBlockingEx) \
    X(15, Fg_getLastPicNumberEx) \
    X(19, Fg_FreeGrabber) \
    X(20, Fg_getLastErrorNumber) \
    X(29, Fg_getStatusEx) \
    X(30, Fg_AcquireEx) \
    X(31, Fg_stopAcquireEx) \
    X(32, Fg_getParameterInfo) \
    X(33, Fg_AllocShading) \
    X(34, Fg_FreeShading) \
    X(36, Shad_SetSubValueLine) \
    X(37, Shad_SetMultValueLine) \
    X(38, Shad_SetFixedPatternNoiseLine) \
    X(35, Shad_GetMaxLine) \
    X(39, Shad_GetAccess) \
    X(40, Shad_FreeAccess) \
    X(41, Shad_WriteActLine)

namespace brix { namespace wrapper {

struct SdkFunctionTable {
    static constexpr std::size_t kPositionCount = 117;

    void* entries[kPositionCount] = {};

    // For each entry point: its position (Fg_AcquireExPosition) and a typed
    // reader (Fg_AcquireExEntry()), null when varnlib5 does not export it.
#define BRIX_SDK_TABLE_MEMBERS(position, name) \
    static constexpr std::size_t name##Position = (position); \
    decltype(&::name) name##Entry() const { return reinterpret_cast<decltype(&::name)>(entries[position]); }
    BRIX_SDK_FUNCTION_LIST(BRIX_SDK_TABLE_MEMBERS)
#undef BRIX_SDK_TABLE_MEMBERS
};

}}  // namespace brix::wrapper
