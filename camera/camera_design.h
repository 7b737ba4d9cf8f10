// What a camera feature knows of the design it runs in.
//
// Every feature is written once, as templates over a design traits class D,
// and reaches everything design-specific through D:
//
//   struct D {
//       using Applet  = <the design's applet class, derived from FgQxWrapperImpl>;
//       using Cache   = <its per-camera CameraParameterCache>;
//       using Derived = <its per-camera CameraDerivedState>;
//       static constexpr CameraLayout layout = {...};   // the design row's (camera/design_row.h)
//       static constexpr LutConstants lut = {...};     // one group per feature the design has
//       static Cache& cache(Applet&, std::uint32_t camera);
//       static Derived& derived(Applet&, std::uint32_t camera);
//       static const RegisterResolver& registers();                  // its catalogue, by name pattern
//       static constexpr EnumTable enumeration(std::string_view list);  // enumeration rows by list name
//   };
//
// A feature declares the struct of the constants it needs (GeometryConstants
// in the geometry feature, LutConstants in the lookup-table feature, ...) and
// reads them as D::geometry, D::lut, ...; a design gives each group of the
// features it has with every field named, so a forgotten constant does not
// compile (missing initialisers are errors in this project).
#pragma once

#include <cstddef>
#include <cstdint>

namespace brix { namespace wrapper {

// The source codes a board's outputs start at, GPO 0 to 7 then front GPO 0
// and 1: the cache defaults of their source selectors, and in the area family
// what camera 0's start-up applies to the board. Each member of a family has its
// own (FamilyMember::boardOutputStart, camera/design_row.h).
struct BoardOutputStart {
    static constexpr std::size_t kCount = 10;
    std::int32_t codes[kCount];
    friend constexpr bool operator==(const BoardOutputStart&, const BoardOutputStart&) = default;
};

// Where a design's cameras are and what they run on: their number, the
// process of the trigger registers, the prefix of a camera process's register
// names, the DRAM banks each camera's frame buffer spreads over, the pixels
// its camera simulator produces a clock, the period of the trigger and
// simulator clock, and the source codes the board outputs start at.
struct CameraLayout {
    std::uint32_t cameraCount;               // camera processes 0 .. cameraCount-1
    std::uint32_t triggerProcess;            // process of the trigger registers
    const char* cameraRegisterPrefix;        // "Device1_Process": + camera digit + "_" names a camera's registers
    std::uint32_t dramBanks;                 // 1: the buffer's own memory; 2 to 4: DRAM_A_0 .. (camera/common/dram_banks.h)
    std::uint32_t simulatorPixelsPerClock;   // camera simulator (camera/common/simulator.h)
    double clockNs;                          // trigger and simulator clock period
    const std::int32_t* boardOutputStart;    // start-up source codes of the board outputs (BoardOutputStart::codes)
};

}}  // namespace brix::wrapper
