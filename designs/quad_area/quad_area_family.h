// The four-camera area family: what its designs share beyond their own
// tables. A design of the family names it in its traits (using Family =
// quad_area::Family) and takes its feature tables from quad_area_tables.h.
//
// The family's base tables (parameters.def, cache.def, tree.def,
// tree_enums.def, config_keys.def, events.def in this folder) serve every
// design that has none of its own. Their limits come from the design's
// constants (CameraDesign::geometry.horizontalCap, ...); what differs in
// other ways the design's design_traits.h defines as macros before it
// includes designs/common/design_applet.h:
//
//   QUAD_AREA_GAINS(X)               the white-balance gains in their order:
//                                    X(GREEN, Green, 0) X(RED, Red, 1) X(BLUE, Blue, 2)
//   QUAD_AREA_WHITE_BALANCE_KIND     "Bayer" or "Rgb", in the gains' descriptions
//   QUAD_AREA_PIXEL_FORMATS(X)       the pixel-format list: X("BayerGR8", 785) ...
//   QUAD_AREA_PIXELFORMAT_DEFAULT    FG_PIXELFORMAT after construction
//   QUAD_AREA_SIMULATOR_PARTS_MIN    smallest active and passive parts shown in the tree
#pragma once

#include <cstdint>
#include <vector>

#include "camera/area/bayer.h"
#include "camera/area/camera_start.h"
#include "camera/area/formats.h"
#include "camera/area/geometry.h"
#include "camera/camera.h"
#include "camera/camera_design.h"
#include "camera/common/debug_injection.h"
#include "camera/enumerations.h"
#include "camera/parameter_handlers.h"
#include "designs/quad_area/quad_area_tables.h"
#include "registers/register_names.h"

namespace brix { namespace wrapper { namespace quad_area {

struct Family {
    // What the cameras share on the board: the output-source codes of the
    // eight trigger outputs GPO 0 to 7 and the two front outputs GPO 0 and 1.
    using BoardState = BoardOutputs<10>;

    // The routes of every SDK parameter of design D: its registry rows joined
    // with the handler lists of the family's camera features.
    template <class D>
    static ParameterRouteTable routes(const std::vector<RegisteredParameter>& registry) {
        return ParameterRouteTable(registry, {
            geometryHandlers<D>(),
            formatHandlers<D>(),
            bayerHandlers<D>(),
            simulatorHandlers<D>(),
            triggerGeneratorHandlers<D>(),
            triggerModeHandlers<D>(),
            triggerInputHandlers<D>(),
            outputRoutingHandlers<D>(),
            statusHandlers<D>(),
            lutHandlers<D>(),
            debugInjectionHandlers<D>(),
        });
    }

    // One camera process's start-up from the design's texts.
    template <class D>
    static void startCamera(Camera<D>& cam) {
        startCameraFromDesign(cam);
    }
};

}}}  // namespace brix::wrapper::quad_area
