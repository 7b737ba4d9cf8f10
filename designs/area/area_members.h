// The members of the area family: for each, its cameras and trigger
// process, the source codes its board outputs start at and its switches of
// the common code (a FamilyMember, camera/design_row.h). A design's row names
// its member (`.member = area::kTwoCameras`), and everything else of the
// member follows from it.
//
// Every member has the family's camera features, base tables and traits
// class (area::Traits) but its event table (events/<member>.def); the camera
// start-up and the family policy read the row's member.
#pragma once

#include <cstddef>
#include <cstdint>

#include "camera/camera_design.h"
#include "camera/design_row.h"
#include "designs/area/area_tables.h"

namespace brix { namespace wrapper { namespace area {

// The start-up output-source codes of the board outputs (GPO 0 to 7, front
// GPO 0 and 1) of a board with `cameras` cameras: GPO n of camera n and
// front GPO n of camera n each the inverted pulse-form generator 0 of that
// camera (CAM_A_NOT_PULSEGEN0 ...), every other output VCC.
constexpr BoardOutputStart boardOutputStart(std::size_t cameras) {
    using Sources = output_routing::AreaSources;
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

// Four cameras with one link each (Device1_Process0 to 3, the trigger system
// Device1_Process4): a design text that cannot be read or is not understood
// stops the reading of the texts and start-up goes on; start-up writes the
// white-balance gains green, red, blue whatever the preset.
inline constexpr FamilyMember kFourCameras = {
    .name = "four_cameras",
    .scan = Scan::Area,
    .cameraCount = 4,
    .triggerProcess = 4,  // Device1_Process4
    // CAM_A..D_NOT_PULSEGEN0, four times VCC, CAM_A and CAM_B_NOT_PULSEGEN0.
    .boardOutputStart = boardOutputStart(4),
    .startupFailureEndsEntry = false,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = false,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .gainsInPresetOrder = false,
};
static_assert(kFourCameras.boardOutputStart == BoardOutputStart{{60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
              "four cameras start at CAM_A..D_NOT_PULSEGEN0, VCC, CAM_A and CAM_B_NOT_PULSEGEN0");

// Two cameras with two links each (Device1_Process0 and 1, DMA 0 and 1; the
// trigger system Device1_Process2): a design text that cannot be read or is
// not understood, or a failed stop of a camera's trigger generators, ends
// Std_entry with its code (-2031 or the write's), so the board is not handed
// out half described; 64-bit direct-access nodes end at 2^63 - 1, the largest
// value their signed maximum holds; start-up writes the white-balance gains
// in the preset's order (the RGB design: red, blue, green).
inline constexpr FamilyMember kTwoCameras = {
    .name = "two_cameras",
    .scan = Scan::Area,
    .cameraCount = 2,
    .triggerProcess = 2,  // Device1_Process2
    // GPO 0 and 1 the inverted pulse-form generators 0 and 1 of camera A, GPO 4
    // and 5 the camera's own inverted generators 0 and 1, the front outputs the
    // inverted generator 0 of cameras A and B, the others VCC.
    .boardOutputStart = {{60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = false,
    .loadChecksEveryKeyFirst = false,
    .directRegister64BitMaximumSigned = true,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .gainsInPresetOrder = true,
};

// One camera with four links (Device1_Process0, DMA 0, configuration section
// "[Port A]"; the trigger system Device1_Process1, which is no SDK process):
// the two-camera member's switches, but a register name the inner handle does
// not know is no failure of start-up (the name is logged) and a failed write
// of the trigger generators' stop is skipped; and a configuration load reads
// every key of "[Port A]" before it changes anything: a file that lacks one (a
// section of another member, say) is refused with -5000 and leaves the camera
// as it was.
inline constexpr FamilyMember kOneCamera = {
    .name = "one_camera",
    .scan = Scan::Area,
    .cameraCount = 1,
    .triggerProcess = 1,  // Device1_Process1
    // GPO 0 and 1 and the front outputs the inverted pulse-form generators 0 and
    // 1 of camera A, the others VCC.
    .boardOutputStart = {{60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    .startupFailureEndsEntry = true,
    .triggerStopSkipped = true,
    .loadChecksEveryKeyFirst = true,
    .directRegister64BitMaximumSigned = true,
    .eventOwnNamesPerCamera = false,
    .convertersOnOwnIndex = false,
    .simulatorStateAtConstruction = false,
    .gainsInPresetOrder = true,
};

}}}  // namespace brix::wrapper::area
