// The one-camera area family (one camera with four links, area scan): what
// its designs share beyond their own tables. Its camera is Device1_Process0
// (DMA 0, configuration section "[Port A]"), its trigger system
// Device1_Process1, which is no SDK process. It is a member of the area
// family: the same camera features and base tables (designs/quad_area/),
// instantiated for one camera, with the area family's 8 ns timing, and the
// two-camera family's camera start-up and Bayer member (designs/dual_area/).
// Its designs' frame buffers spread over two (the Bayer design,
// dual_area::TwoBankBuffer) or four DRAM banks (the layout of NoBayerTraits);
// the Bayer and gray designs' camera simulators produce 20 pixels a clock
// (kSimulatorPixelsPerClock).
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets those that every one-camera member
// shares: the board outputs' start and the output sources of camera A.
//
// Start-up: a design text that cannot be read or is not understood ends
// Std_entry with its code (-2031) and no object, as in the two-camera family
// (design_information::failingStartup); no exception leaves Std_entry. A
// register name the inner handle does not know is no failure of start-up: the
// name is logged, and a write of the trigger generators' stop that fails (its
// register unresolved, say) is skipped, where the two-camera family ends the
// start-up with the write's code.
//
// Configuration files: one port section, "[Port A]", with the area family's
// keys (designs/quad_area/config_keys.def): 94 in the Bayer member, 95 with
// the LUT enable in the RGB member, 91 without gains in the gray member. A
// load checks the whole section first (Family::policy, .loadChecksEveryKeyFirst).
#pragma once

// The board outputs after construction: GPO 0 and 1 and the front outputs
// the inverted pulse-form generators 0 and 1 of camera A, the others VCC.
#ifndef QUAD_AREA_TRIGGEROUT_STARTS
#define QUAD_AREA_TRIGGEROUT_STARTS(X)                                                      \
    X(GPO_0, 60) X(GPO_1, 61) X(GPO_2, 5) X(GPO_3, 5) X(GPO_4, 5) X(GPO_5, 5) X(GPO_6, 5) \
    X(GPO_7, 5) X(FRONT_GPO_0, 60) X(FRONT_GPO_1, 61)
#endif

// The output-signal entries of the tree offer camera A's pulse-form
// generators only (42 entries).
#ifndef QUAD_AREA_FOUR_CAMERA_SOURCES
#define QUAD_AREA_FOUR_CAMERA_SOURCES 0
#endif
#ifndef QUAD_AREA_CAMERA_B_SOURCES
#define QUAD_AREA_CAMERA_B_SOURCES 0
#endif

#include <cstddef>
#include <cstdint>

#include "designs/dual_area/dual_area_family.h"
#include "designs/single_area/gray_lut_tables.h"

namespace brix { namespace wrapper { namespace single_area {

// The features and board state of the two-camera family, and its camera
// start-up but for the trigger generators' stop (above). A configuration
// load reads every key of "[Port A]" before it changes anything: a file that
// lacks one (a section of another member, say) is refused with -5000 and
// leaves the camera as it was.
struct Family : dual_area::Family {
    template <class D>
    static constexpr FamilyPolicy<D> policy = {
        .eventOwnNamesPerCamera = false,
        .loadChecksEveryKeyFirst = true,
        .directRegister64BitMaximumSigned = true,
        .setCameraDefaults = noCameraDefaults<D>,
        .setBoardDefaults = noBoardDefaults<D>,
        .setDerivedDefaults = noDerivedDefaults<D>,
    };

    // The design's texts as the two-camera family reads them; a failed write
    // of the trigger generators' stop is skipped.
    template <class D>
    static void startCamera(Camera<D>& cam) {
        design_information::failingStartup(
            [&cam] { startCameraFromDesign(cam, TriggerStopFailure::Skipped); });
    }
};

// Cameras of a member.
inline constexpr std::size_t kCameraCount = 1;
// Pixels the camera simulator of the Bayer and gray members produces a clock.
inline constexpr std::uint32_t kSimulatorPixelsPerClock = 20;

// The board's start routing (QUAD_AREA_TRIGGEROUT_STARTS).
inline constexpr quad_area::BoardOutputStart kBoardOutputStart = {{
#define SINGLE_AREA_START_CODE(OUTPUT, start) start,
    QUAD_AREA_TRIGGEROUT_STARTS(SINGLE_AREA_START_CODE)
#undef SINGLE_AREA_START_CODE
}};

// An area family's traits class Base for one camera and the trigger process 1,
// of this family (its whole-section load), its frame buffer over `DramBanks`
// DRAM banks (Base's unless named).
template <class Base, std::uint32_t DramBanks = Base::layout.dramBanks>
using OneCameraMember =
    dual_area::CameraLayoutMember<Base, kCameraCount, 1, kBoardOutputStart, Family, DramBanks>;  // Device1_Process1

// The Bayer member: the two-camera family's Bayer member (8 ns clocks,
// lookup tables of one 16,384-entry memory per colour without an enable,
// widths in steps of 8, a two-bank buffer) for one camera, with a 20-pixel
// simulator and regions up to 49,152 pixels wide.
template <class Cache>
struct BayerTraits : OneCameraMember<dual_area::BayerTraits<Cache>> {
    static constexpr SimulatorConstants simulator =
        simulatorOfPixelsPerClock(dual_area::BayerTraits<Cache>::simulator, kSimulatorPixelsPerClock);
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = dual_area::BayerTraits<Cache>::geometry;
        c.horizontalCap = 49152;
        c.mirroredSensorWidthMax = 49152;
        return c;
    }();
};

// The members without Bayer stage: the area family's (8 ns, 16-bit
// processing, lookup tables from 14 to 16 bits, regions up to 65,536 pixels
// wide from one line high) for one camera, with a frame buffer over four
// DRAM banks.
template <class Cache>
using NoBayerTraits = OneCameraMember<quad_area::NoBayerTraits<Cache>, 4>;

}}}  // namespace brix::wrapper::single_area
