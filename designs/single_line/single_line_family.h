// The one-camera line family (one camera with four links, line scan): what
// its designs share beyond their own tables. Its camera is Device1_Process0
// (DMA 0, configuration section "[Port A]"), its trigger system
// Device1_Process1, which is no SDK process and also holds the board-wide
// signal routing, inputs and analyzers. It is a member of the line family
// the way the two-camera line family is (designs/dual_line/): the same
// camera features and base tables (designs/quad_line/), instantiated for one
// camera and the trigger process 1 (quad_line::Traits over a design row),
// whose board routes the signals of that camera only, with the line family's
// 8 ns clock and a frame buffer over four DRAM banks (its rows' dramBanks).
//
// A design's design_traits.h defines the line family's macros (the list is
// in designs/quad_line/quad_line_family.h) before it includes this header,
// which sets those that every one-camera member shares: the signals of one
// camera and every GPO from 3 to 7 at VCC.
//
// Start-up: a design text that cannot be read or is not understood ends
// Std_entry with its code (-2031) and no object, as in the one-camera area
// family (design_information::failingStartup); no exception leaves
// Std_entry. A configuration load reads every key of "[Port A]" before it
// changes anything (Family::policy, .loadChecksEveryKeyFirst).
#pragma once

// The board routes the signals of camera 0.
#ifndef QUAD_LINE_SIGNAL_CAMERAS
#define QUAD_LINE_SIGNAL_CAMERAS 1
#endif
// GPO 4 to 6 start at VCC, as GPO 3 and 7: there is no second camera.
#ifndef QUAD_LINE_GPO_4_START
#define QUAD_LINE_GPO_4_START 5  // VCC
#endif
#ifndef QUAD_LINE_GPO_5_START
#define QUAD_LINE_GPO_5_START 5  // VCC
#endif
#ifndef QUAD_LINE_GPO_6_START
#define QUAD_LINE_GPO_6_START 5  // VCC
#endif

#include <cstddef>
#include <cstdint>

#include "designs/dual_line/dual_line_family.h"

namespace brix { namespace wrapper { namespace single_line {

// The two-camera line family's features, routes and simulator start values,
// with the one-camera start-up: a design text not understood ends Std_entry
// with its code; and a load that checks the whole section first.
struct Family : dual_line::Family {
    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = false,
        .loadChecksEveryKeyFirst = true,
        .directRegister64BitMaximumSigned = false,
        .setCameraDefaults = setCameraDefaults<D>,
        .setBoardDefaults = setBoardDefaults<D>,
        .setDerivedDefaults = setDerivedDefaults<D>,
    };

    template <class D>
    static void startCamera(Camera<D>& cam) {
        design_information::failingStartup([&cam] { quad_line::Family::startCamera(cam); });
    }
};

// The one-camera member (camera/design_row.h): the two-camera member's, with
// the one-camera start-up (a design text not understood ends Std_entry) and a
// load that checks the whole "[Port A]" section first.
inline constexpr FamilyMember kMember = {
    .cameraCount = 1,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = true,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The line family's traits class for a design row of this family (each
// camera's converters on its own index, as in the two-camera line family).
template <class Cache, const DesignRow& Row>
using Traits = quad_line::Traits<Cache, Row, single_line::Family>;

}}}  // namespace brix::wrapper::single_line
