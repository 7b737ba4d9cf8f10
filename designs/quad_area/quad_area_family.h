// The four-camera area family: what its designs share beyond their own
// tables. A design of the family names it in its traits (using Family =
// quad_area::Family) and takes its feature tables from quad_area_tables.h.
#pragma once

#include <cstddef>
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

// The start-up output-source codes of the board outputs (GPO 0 to 7, front
// GPO 0 and 1) of a member with `cameras` cameras: GPO n of camera n and
// front GPO n of camera n each the inverted pulse-form generator 0 of that
// camera (CAM_A_NOT_PULSEGEN0 ...), every other output VCC.
struct BoardOutputStart {
    std::int32_t codes[Family::BoardState::kCount];
    friend constexpr bool operator==(const BoardOutputStart&, const BoardOutputStart&) = default;
};

constexpr BoardOutputStart boardOutputStart(std::size_t cameras) {
    using Sources = output_routing::QuadAreaSources;
    const auto invertedGenerator0 = [cameras](std::size_t camera) {
        for (const output_routing::OutputSourceRange& range : Sources::sources) {
            if (range.owner >= 0 && static_cast<std::size_t>(range.owner) == camera && range.inverted == 1 &&
                camera < cameras) {
                return range.firstCode;
            }
        }
        return Sources::vcc;
    };
    BoardOutputStart start{};
    for (std::size_t n = 0; n < 8; ++n) start.codes[n] = invertedGenerator0(n);
    for (std::size_t n = 0; n < 2; ++n) start.codes[8 + n] = invertedGenerator0(n);
    return start;
}

}}}  // namespace brix::wrapper::quad_area
