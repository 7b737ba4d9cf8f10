// The check of the camera features' registers by pattern against a design's
// catalogue when the design is built (registers/register_check.h), on the
// camera status tables of the first deliverable's design. The tests build
// one variant each:
//
//   BRIX_PROBE_TABLES           the design's own tables: compiles
//   BRIX_PROBE_MISSPELT         the overflow flag's pattern misspelt: stops in
//                               RegisterPatternCheck, naming it (NoSuchRegister)
//   BRIX_PROBE_LEFT_OUT_CAMERA  the overflow flag said to be missing on camera
//                               0, which has it: stops likewise (LeftOutCameraHasOne)
#include "applet_under_test.h"

#include BRIX_APPLET_TRAITS_H

#include "camera/common/status.h"

namespace brix { namespace wrapper { namespace register_check_probe {

using Design = BRIX_DESIGN_NAMESPACE::CameraDesign;

struct Status : Design::CameraStatusTables {
#if defined(BRIX_PROBE_MISSPELT)
    static constexpr RegisterName overflow{"Device1_Process{c}_Overflow_OverflowOcurred"};
#elif defined(BRIX_PROBE_LEFT_OUT_CAMERA)
    static constexpr RegisterName overflow{"Device1_Process{c}_Overflow_OverflowOccurred", RegisterCameras::allBut(0)};
#elif !defined(BRIX_PROBE_TABLES)
#error "one of BRIX_PROBE_TABLES, BRIX_PROBE_MISSPELT, BRIX_PROBE_LEFT_OUT_CAMERA"
#endif
};

struct ProbeDesign : Design {
    using CameraStatusTables = Status;
};

static_assert(designHasRegisters<ProbeDesign>([](auto& visit) { camera_status::forEachRegister<ProbeDesign>(visit); }));

}}}  // namespace brix::wrapper::register_check_probe
