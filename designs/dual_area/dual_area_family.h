// The two-camera area family (two cameras with two links each, area scan):
// what its designs share beyond their own tables. Its cameras are
// Device1_Process0 and Device1_Process1 (DMA 0 and 1), its trigger system
// Device1_Process2. It is a member of the area family: the same camera
// features and base tables (designs/quad_area/) and the area family's traits
// class (quad_area::Traits) over a design row with two cameras, the trigger
// process 2, the 8 ns clock and this family's board outputs' start; where a
// design has them, its row names a frame buffer over two DRAM banks and a
// camera simulator of 12 pixels a clock.
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets those that every two-camera member
// shares: the output sources of two cameras.
#pragma once

// Output sources of cameras A and B only.
#ifndef QUAD_AREA_FOUR_CAMERA_SOURCES
#define QUAD_AREA_FOUR_CAMERA_SOURCES 0
#endif

#include <cstddef>
#include <cstdint>

#include "designs/quad_area/quad_area_family.h"

namespace brix { namespace wrapper { namespace dual_area {

// The features, camera start-up and board state of the area family; a
// design text that cannot be read or is not understood, or a failed stop of
// a camera's trigger generators, ends the start-up with its code (-2031 or
// the write's), so the board is not handed out half described.
struct Family : quad_area::Family {
    // Direct-access nodes of 64-bit registers end at 2^63 - 1, the largest
    // value their signed maximum holds.
    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = false,
        .loadChecksEveryKeyFirst = false,
        .directRegister64BitMaximumSigned = true,
        .setCameraDefaults = noCameraDefaults<D>,
        .setBoardDefaults = noBoardDefaults<D>,
        .setDerivedDefaults = noDerivedDefaults<D>,
    };

    template <class D>
    static void startCamera(Camera<D>& cam) {
        design_information::failingStartup([&cam] { quad_area::Family::startCamera(cam); });
    }
};

// The two-camera member (camera/design_row.h): a design text not understood
// or a failed stop of the trigger generators ends Std_entry; 64-bit
// direct-access nodes end at 2^63 - 1; start-up writes the white-balance
// gains in the preset's order (the RGB design: red, blue, green).
inline constexpr FamilyMember kMember = {
    .cameraCount = 2,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = true,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .treeShowsDesignGeometry = true,
    .gainsInPresetOrder = true,
};

// The board outputs after construction, that a member's row names: GPO 0 and
// 1 the inverted pulse-form generators 0 and 1 of camera A, GPO 4 and 5 the
// camera's own inverted generators 0 and 1, the front outputs the inverted
// generator 0 of cameras A and B, the others VCC.
inline constexpr quad_area::BoardOutputStart kBoardOutputStart = {{60, 61, 5, 5, 6, 7, 5, 5, 60, 64}};

// The area family's traits class for a design row of this family.
template <class Cache, const DesignRow& Row>
using Traits = quad_area::Traits<Cache, Row, dual_area::Family>;

}}}  // namespace brix::wrapper::dual_area
