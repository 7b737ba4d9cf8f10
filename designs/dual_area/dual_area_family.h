// The two-camera area family (two cameras with two links each, area scan):
// what its designs share beyond their own tables. Its cameras are
// Device1_Process0 and Device1_Process1 (DMA 0 and 1), its trigger system
// Device1_Process2. It is a member of the area family: the same camera
// features and base tables (designs/quad_area/), instantiated for two
// cameras, with the area family's 8 ns timing, and where a design has them
// a frame buffer over two DRAM banks and a camera simulator of 12 pixels a
// clock (TwoBankBuffer).
//
// A design's design_traits.h defines the area family's macros where it
// differs (the list is in designs/quad_area/quad_area_family.h) before it
// includes this header, which sets those that every two-camera member
// shares: the board outputs' start, the output sources of two cameras and
// the gains' start-up order.
#pragma once

// The board outputs after construction: GPO 0 and 1 the inverted pulse-form
// generators 0 and 1 of camera A, GPO 4 and 5 the camera's own inverted
// generators 0 and 1, the front outputs the inverted generator 0 of cameras
// A and B, the others VCC.
#ifndef QUAD_AREA_TRIGGEROUT_STARTS
#define QUAD_AREA_TRIGGEROUT_STARTS(X)                                                      \
    X(GPO_0, 60) X(GPO_1, 61) X(GPO_2, 5) X(GPO_3, 5) X(GPO_4, 6) X(GPO_5, 7) X(GPO_6, 5) \
    X(GPO_7, 5) X(FRONT_GPO_0, 60) X(FRONT_GPO_1, 64)
#endif
// Start-up writes the white-balance gains in the design's own order of them
// (the RGB member: red, blue, green).
#ifndef QUAD_AREA_GAIN_FIELDS
#define QUAD_AREA_GAIN_FIELDS(X) QUAD_AREA_GAINS(X)
#endif
// Output sources of cameras A and B only.
#ifndef QUAD_AREA_FOUR_CAMERA_SOURCES
#define QUAD_AREA_FOUR_CAMERA_SOURCES 0
#endif

#include <cstddef>
#include <cstdint>

#include "camera/common/two_bank_buffer.h"
#include "designs/dual_area/dual_area_tables.h"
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

// Cameras of a member.
inline constexpr std::size_t kCameraCount = 2;

// The board's start routing, the board outputs' values after construction
// (QUAD_AREA_TRIGGEROUT_STARTS).
inline constexpr quad_area::BoardOutputStart kBoardOutputStart = {{
#define DUAL_AREA_START_CODE(OUTPUT, start) start,
    QUAD_AREA_TRIGGEROUT_STARTS(DUAL_AREA_START_CODE)
#undef DUAL_AREA_START_CODE
}};

// An area family's traits class Base for a board of `Cameras` cameras with
// the trigger process `TriggerProcess`, the board outputs' start `Start` and
// its frame buffer over `DramBanks` DRAM banks (Base's unless named), started
// as this family starts its cameras (MemberFamily: this family, or one
// derived from it that adds to it).
template <class Base, std::size_t Cameras, std::uint32_t TriggerProcess, const quad_area::BoardOutputStart& Start,
          class MemberFamily = dual_area::Family, std::uint32_t DramBanks = Base::layout.dramBanks>
struct CameraLayoutMember : Base {
    using Family = MemberFamily;
    static constexpr CameraLayout layout = {
        .cameraCount = Cameras,
        .triggerProcess = TriggerProcess,
        .cameraRegisterPrefix = "Device1_Process",
        .dramBanks = DramBanks,
    };
    static constexpr OutputRoutingConstants outputRouting = {.boardOutputStart = Start.codes};
};

// An area family's traits class Base for two cameras and the trigger process 2.
template <class Base>
using TwoCameraMember = CameraLayoutMember<Base, kCameraCount, 2, kBoardOutputStart>;  // Device1_Process2

// A member whose frame buffer spreads over two DRAM banks and whose camera
// simulator produces 12 pixels a clock (camera/common/two_bank_buffer.h).
template <class Base>
using TwoBankBuffer = wrapper::TwoBankBuffer<Base>;

// The Bayer member: the area family's Bayer design with the 8 ns trigger and
// simulator clocks, lookup tables of one 16,384-entry memory per colour
// (14 bits in and out) without an enable, regions up to 16,384 pixels wide
// in steps of 8, a two-bank buffer and a 12-pixel simulator.
template <class Cache>
struct BayerBase : TwoCameraMember<quad_area::BaseTraits<Cache>> {
    using Base = quad_area::BaseTraits<Cache>;
    using Clock8ns = quad_area::NoBayerTraits<Cache>;

    using LutTables = lut::DualAreaBayerTables;
    static constexpr TriggerGeneratorConstants triggerGenerators = Clock8ns::triggerGenerators;
    static constexpr TriggerInputConstants triggerInputs = Clock8ns::triggerInputs;
    static constexpr SimulatorConstants simulator = Clock8ns::simulator;
    static constexpr LutConstants lut = [] {
        LutConstants c = Base::lut;
        c.lutInBits = 14;
        c.processingGainMax = 16384.0;
        return c;
    }();
    static constexpr GeometryConstants geometry = [] {
        GeometryConstants c = Base::geometry;
        c.widthStep = 8;
        c.horizontalCap = 16384;
        c.mirroredSensorWidthMax = 16384;
        return c;
    }();
};
template <class Cache>
using BayerTraits = TwoBankBuffer<BayerBase<Cache>>;

// The members without Bayer stage: the area family's (8 ns, 16-bit
// processing, lookup tables from 14 to 16 bits) for two cameras.
template <class Cache>
using NoBayerTraits = TwoCameraMember<quad_area::NoBayerTraits<Cache>>;

}}}  // namespace brix::wrapper::dual_area
