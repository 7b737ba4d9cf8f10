// A camera frame buffer spread over four DRAM banks, DRAM_A_0 to DRAM_A_3,
// of the same size: the layout's four banks (camera/common/dram_banks.h),
// which the buffer's line capacity multiplies and of which FG_FILLLEVEL
// answers the fullest.
#pragma once

#include "camera/camera_design.h"

namespace brix { namespace wrapper {

// A traits class Base whose frame buffer spreads over the four banks.
template <class Base>
struct FourBankBuffer : Base {
    static constexpr CameraLayout layout = [] {
        CameraLayout c = Base::layout;
        c.dramBanks = 4;
        return c;
    }();
};

}}  // namespace brix::wrapper
