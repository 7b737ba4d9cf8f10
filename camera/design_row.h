// A design as one row of data: its scan, the member of its scan's family it
// is (FamilyMember), where its cameras are and what they run on
// (CameraLayout) and its colour (a preset of camera/colour.h). A design
// writes its row first in its design_traits.h, with designated initialisers:
//
//   inline constexpr DesignRow kDesign = {
//       .scan = Scan::Area,
//       .member = area::kTwoCameras,  // designs/area/area_members.h
//       .layout = {.cameraCount = 2, .triggerProcess = 2, ...},
//       .colour = colour::kGray,
//       .lut = {.memoriesPerTable = 1, .enable = true},
//   };
//
// and its family's traits class reads it (the member's switches, D::layout is the row's layout; the
// colour chooses the family's colour registers and the constants that follow
// from a Bayer stage; the colour's table set and the row's lookup-table
// memories give the lookup-table registers, lut::processRegisters).
#pragma once

#include "camera/camera_design.h"
#include "camera/colour.h"

namespace brix { namespace wrapper {

// A design's lookup-table memories: the memories one table spreads over,
// and whether FG_LUT_ENABLE switches the tables (false: always in use).
struct LutMemories {
    std::uint32_t memoriesPerTable;
    bool enable;
};

// The scan of a design's cameras: its family (designs/<family>/, camera/area
// or camera/line features).
enum class Scan { Area, Line };

// What sets a member of a scan's family apart from the others of its scan,
// beyond its layout: the member's cameras and its switches of the common
// code. Each member is one constexpr value, written with designated
// initialisers beside its scan's family; a design's row names it.
struct FamilyMember {
    // The member's cameras (the row's layout.cameraCount, which the traits
    // class checks against it).
    std::uint32_t cameraCount;
    // A design text that cannot be read or is not understood at a camera's
    // start-up ends Std_entry with its code (no object); false: start-up
    // stops reading the texts and goes on.
    bool startupFailureEndsEntry;
    // A failed write of the trigger generators' stop at start-up is skipped;
    // false: it ends the start-up with its code.
    bool triggerStopSkipped;
    // A configuration load reads every key of its port sections before it
    // applies any (FamilyPolicy).
    bool loadChecksEveryKeyFirst;
    // Direct-access nodes of 64-bit registers end at 2^63 - 1 (FamilyPolicy).
    bool directRegister64BitMaximumSigned;
    // The event registry registers the design events' own names again before
    // each camera's block of rows (FamilyPolicy).
    bool eventOwnNamesPerCamera;
    // Each camera's converters are reached with its own index; false: with
    // index 0 (FormatConstants::convertersOnOwnIndex).
    bool convertersOnOwnIndex;
    // Each camera's simulator state holds its start values from construction,
    // before the design's texts are read (FamilyPolicy::setDerivedDefaults).
    bool simulatorStateAtConstruction;
    // The white-balance gains' cache fields, and so start-up's writes of
    // them, follow the colour preset's order of the gains; false: green,
    // red, blue whatever the preset.
    bool gainsInPresetOrder;
};

struct DesignRow {
    Scan scan;
    FamilyMember member;
    CameraLayout layout;
    colour::Preset colour;
    LutMemories lut;
};

}}  // namespace brix::wrapper
