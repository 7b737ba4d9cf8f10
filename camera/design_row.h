// A design as one row of data: the member of its scan's family it is
// (FamilyMember: its scan, cameras, trigger process, board outputs' start and
// switches), where its cameras' registers and memories are and what they run
// on (DesignLayout), its colour (a preset of camera/colour.h), its
// lookup-table memories, where its constants differ from its family's
// (DesignChanges) and what Info answers of its own. A design writes its row in
// its design_traits.h, with designated initialisers, and nothing else:
//
//   inline constexpr DesignRow kDesign = {
//       .member = area::kTwoCameras,  // designs/area/area_members.h
//       .layout = {.cameraRegisterPrefix = "Device1_Process", .dramBanks = 2, ...},
//       .colour = colour::kGray,
//       .lut = {.memoriesPerTable = 1, .enable = true},
//       .changes = {.geometry = [](GeometryConstants& c) { c.widthStep = 16; c.widthMin = 16; ... }},
//       .information = {.name = ..., .version = ..., ...},
//   };
//
// Its family's traits class reads it (designs/common/design_applet.h makes
// the design's traits class from the family its member's scan names): the
// member's switches, the camera layout (cameraLayout), the colour's registers
// and the constants that follow from it, the lookup-table registers from the
// colour's table set and the row's memories (lut::processRegisters), and each
// group of constants as the family gives it with the row's changes.
#pragma once

#include <cstdint>

#include "camera/camera_design.h"
#include "camera/colour.h"
#include "registry/applet_information.h"

namespace brix { namespace wrapper {

struct GeometryConstants;
struct LutConstants;

// A design's lookup-table memories: the memories one table spreads over,
// and whether FG_LUT_ENABLE switches the tables (false: always in use).
struct LutMemories {
    std::uint32_t memoriesPerTable;
    bool enable;
};

// The scan of a design's cameras: its family (designs/<family>/, camera/area
// or camera/line features).
enum class Scan { Area, Line };

// What sets a member of a scan's family apart from the others: its scan,
// cameras and trigger process, the source codes its board outputs start at,
// and its switches of the common code. Each member is one constexpr value,
// written with designated initialisers beside its scan's family; a design's
// row names it.
struct FamilyMember {
    // Its name: its event table (events/<name>.def of its family's base
    // tables), which the design's brix_add_design names as its MEMBER.
    const char* name;
    Scan scan;
    // Its camera processes 0 .. cameraCount-1, and the process of the
    // trigger registers.
    std::uint32_t cameraCount;
    std::uint32_t triggerProcess;
    // The source codes its board outputs start at (the cache defaults of
    // their source selectors).
    BoardOutputStart boardOutputStart;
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

// Where a design's cameras' registers and memories are and what they run on,
// beyond its member's: the prefix of a camera process's register names, the
// DRAM banks each camera's frame buffer spreads over, the pixels its camera
// simulator produces a clock, and the period of the trigger and simulator
// clock.
struct DesignLayout {
    const char* cameraRegisterPrefix;
    std::uint32_t dramBanks;
    std::uint32_t simulatorPixelsPerClock;
    double clockNs;
};

// A group of constants as its family gives it.
template <class Group>
constexpr void unchanged(Group&) {}

// Where a design's constants differ from its family's: for a group, a change
// of the family's group (a function that sets the fields that differ), the
// family's group as it is where the design has no change. A group or field
// that does not exist does not build.
struct DesignChanges {
    void (*geometry)(GeometryConstants&) = unchanged<GeometryConstants>;
    void (*lut)(LutConstants&) = unchanged<LutConstants>;
};

// A family's group of constants with a design's change.
template <class Group>
constexpr Group withChange(Group group, void (*change)(Group&)) {
    change(group);
    return group;
}

struct DesignRow {
    FamilyMember member;
    DesignLayout layout;
    colour::Preset colour;
    LutMemories lut;
    DesignChanges changes = {};
    // What Info answers of the design's own.
    DesignInformation information;
};

// The layout of a design's cameras, as the features read it (D::layout).
constexpr CameraLayout cameraLayout(const DesignRow& row) {
    return {
        .cameraCount = row.member.cameraCount,
        .triggerProcess = row.member.triggerProcess,
        .cameraRegisterPrefix = row.layout.cameraRegisterPrefix,
        .dramBanks = row.layout.dramBanks,
        .simulatorPixelsPerClock = row.layout.simulatorPixelsPerClock,
        .clockNs = row.layout.clockNs,
        .boardOutputStart = row.member.boardOutputStart.codes,
    };
}

// The family of a scan: each family's header gives the specialisation of its
// scan, with its family (`Family`), its traits class over a design row
// (`Traits`) and the constants a design's applet object is shaped by before
// its traits class (`lut(row)`):
//   template <> struct FamilyOfScan<Scan::Area> : FamilyOf<area::Family, area::Traits, area::lutConstants> {};
template <Scan>
struct FamilyOfScan;

template <class F, template <class, const DesignRow&> class T, LutConstants (*Lut)(const DesignRow&)>
struct FamilyOf {
    using Family = F;
    template <class Cache, const DesignRow& Row>
    using Traits = T<Cache, Row>;
    static constexpr LutConstants (*lut)(const DesignRow&) = Lut;
};

}}  // namespace brix::wrapper
