// The members of the line family: for each, its cameras and trigger
// process, the source codes its board outputs start at (the selectors' cache
// defaults) and its switches of the common code (a FamilyMember,
// camera/design_row.h). A design's row names its member
// (`.member = line::kTwoCameras`), and everything else of the member follows
// from it.
//
// Every member has the family's camera features, base tables and traits
// class (line::Traits), its event table aside (events/<member>.def); the
// camera start-up and the family policy read the row's member. The clock is
// no member's: each design's row gives it in its layout (`clockNs`, 8 ns on
// every line board: line::lineTriggerOn takes no other).
#pragma once

#include "camera/camera_design.h"
#include "camera/design_row.h"

namespace brix { namespace wrapper { namespace line {

// Four cameras with one link each (Device1_Process0 to 3, the trigger system
// Device1_Process4): each camera's block of event rows registers the events'
// own names first and the converters of every camera are reached with
// index 0.
inline constexpr FamilyMember kFourCameras = {
    .name = "four_cameras",
    .scan = Scan::Line,
    .cameraCount = 4,
    .triggerProcess = 4,  // Device1_Process4
    // GPO 0 to 2 camera 0's flash, second ExSync and ExSync
    // (FG_SIGNAL_CAM0_FLASH, 2002 ...), the front outputs its flash and second
    // ExSync, the others VCC (5).
    .boardOutputStart = {{2002, 2001, 2000, 5, 5, 5, 5, 5, 2002, 2001}},
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = true,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .gainsInPresetOrder = true,
};

// Two cameras with two links each (Device1_Process0 and 1, DMA 0 and 1; the
// trigger system Device1_Process2), the board routing the signals of those
// two cameras only: the events' own names are registered once, before the
// camera blocks, so every mapped event answers its SDK name, of camera 0 and
// camera 1 alike; each camera's converters are reached with its own index;
// each camera's simulator state holds its start values from construction,
// also when the design's texts cannot be read.
inline constexpr FamilyMember kTwoCameras = {
    .name = "two_cameras",
    .scan = Scan::Line,
    .cameraCount = 2,
    .triggerProcess = 2,  // Device1_Process2
    // The four cameras' start, with GPO 4 to 6 on camera 1's flash, second ExSync
    // and ExSync (FG_SIGNAL_CAM1_FLASH, 2012 ...) as GPO 0 to 2 on camera 0's.
    .boardOutputStart = {{2002, 2001, 2000, 5, 2012, 2011, 2010, 5, 2002, 2001}},
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .gainsInPresetOrder = true,
};

// One camera with four links (Device1_Process0, DMA 0, configuration section
// "[Port A]"; the trigger system Device1_Process1, which is no SDK process and
// also holds the board-wide signal routing, inputs and analyzers), the board
// routing the signals of that camera only: the two-camera member's switches,
// but a design text that cannot be read or is not understood ends Std_entry
// with its code (-2031) and no object (design_information::failingStartup; no
// exception leaves Std_entry), and a configuration load reads every key of
// "[Port A]" before it changes anything.
inline constexpr FamilyMember kOneCamera = {
    .name = "one_camera",
    .scan = Scan::Line,
    .cameraCount = 1,
    .triggerProcess = 1,  // Device1_Process1
    // The four cameras' start: camera 0's signals on GPO 0 to 2 and the front
    // outputs, every GPO from 3 to 7 at VCC (there is no second camera).
    .boardOutputStart = kFourCameras.boardOutputStart,
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = true,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = true,
    .simulatorStateAtConstruction = true,
    .gainsInPresetOrder = true,
};

}}}  // namespace brix::wrapper::line
