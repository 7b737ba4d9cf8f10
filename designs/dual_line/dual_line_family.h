// The two-camera line family (two cameras with two links each, line scan):
// what its designs share beyond their own tables. Its cameras are
// Device1_Process0 and Device1_Process1 (DMA 0 and 1), its trigger system
// Device1_Process2. It is a member of the line family: the same camera
// features and base tables (designs/quad_line/) and the line family's traits
// class (quad_line::Traits) over a design row with two cameras and the
// trigger process 2, whose board routes the signals of those two cameras
// only; where a design has them, its row names a frame buffer over two DRAM
// banks and a camera simulator of 12 pixels a clock.
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header,
// which sets those that every two-camera member shares: the signals of two
// cameras and the board outputs' start.
#pragma once

// The board routes the signals of cameras 0 and 1.
#ifndef QUAD_LINE_SIGNAL_CAMERAS
#define QUAD_LINE_SIGNAL_CAMERAS 2
#endif
// GPO 4 to 6 start on camera 1's flash, second ExSync and ExSync, as GPO 0
// to 2 on camera 0's.
#ifndef QUAD_LINE_GPO_4_START
#define QUAD_LINE_GPO_4_START 2012  // FG_SIGNAL_CAM1_FLASH
#endif
#ifndef QUAD_LINE_GPO_5_START
#define QUAD_LINE_GPO_5_START 2011  // FG_SIGNAL_CAM1_EXSYNC2
#endif
#ifndef QUAD_LINE_GPO_6_START
#define QUAD_LINE_GPO_6_START 2010  // FG_SIGNAL_CAM1_EXSYNC
#endif

#include <cstdint>

#include "designs/quad_line/quad_line_family.h"

namespace brix { namespace wrapper { namespace dual_line {

// The line family's features, routes and camera start-up. The events' own
// names are registered once, before the camera blocks, so every mapped event
// answers its SDK name, of camera 0 and camera 1 alike; and each camera's
// simulator state holds its start values from construction, also when the
// design's texts cannot be read.
struct Family : quad_line::Family {
    // Each camera's converters are reached with its own index.
    static constexpr std::uint32_t kConvertersOnOwnIndex = 1;

    template <class D>
    static void setDerivedDefaults(CameraDerivedState& state) {
        startSimulatorState<D>(state);
    }

    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = false,
        .loadChecksEveryKeyFirst = false,
        .directRegister64BitMaximumSigned = false,
        .setCameraDefaults = setCameraDefaults<D>,
        .setBoardDefaults = setBoardDefaults<D>,
        .setDerivedDefaults = setDerivedDefaults<D>,
    };
};

// The two-camera member (camera/design_row.h): the events' own names once,
// before the camera blocks; each camera's converters on its own index; the
// simulator state's start values from construction; the trees with the
// design's own width step and smallest width.
inline constexpr FamilyMember kMember = {
    .cameraCount = 2,
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The line family's traits class for a design row of this family.
template <class Cache, const DesignRow& Row>
using Traits = quad_line::Traits<Cache, Row, dual_line::Family>;

}}}  // namespace brix::wrapper::dual_line
