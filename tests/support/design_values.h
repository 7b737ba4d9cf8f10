// What the feature tests expect of a design where designs differ: its
// figures, named as its features define them. Each member starts at the area
// family's base (its Bayer design's figures); a design's tests/designs/<design>/
// design.cmake gives the ones in which it differs,
//
//   brix_test_design(<Name> FEATURES ... VALUES horizontalCap=65536 heightMin=1 ...)
//
// and the generated designs.h holds them beside its features (designValues()).
#pragma once

#include <cstdint>

namespace brix { namespace test {

struct DesignValues {
    // ---- geometry and formats ----
    std::uint32_t horizontalCap = 8192;     // largest x offset + width, largest (sensor) width
    std::uint32_t heightMin = 4;            // smallest height and sensor height
    std::uint32_t widthStep = 4;            // step of width and x offset, the buffer's pixels a clock
    std::uint32_t widthMin = 8;             // smallest width and sensor width
    const char* bufferMemory = "Buffer_0_DRAM_";  // Device1_Process<n>_<memory>RamAddressWidth, _RamDataWidth
    std::uint32_t bufferBanks = 1;          // DRAM banks of the frame buffer, each of the memory's size
    // the fill-level register of each bank, comma-separated (Device1_Process<n>_<register>)
    const char* fillLevelRegisters = "Buffer_0_DRAM_FillLevel";
    std::int32_t pixelFormat = 785;         // FG_PIXELFORMAT after construction, 8 bits a component
    std::int32_t pixelFormat14 = 788;       // a pixel format of 14 bits a component
    std::uint32_t componentsPerPixel = 1;   // of its pixel formats (3: RGB)
    const char* whiteBalanceStage = "Bayer_White";  // Device1_Process<n>_<stage>_<Colour>Coefficient
    std::int32_t processingBits = 14;       // FG_PIXELDEPTH
    std::int32_t unconvertedInput = 3;      // the output-format input without a converter (3: FG_COL42)
    std::uint32_t convertersOnOwnIndex = 0; // 1: trash enables written with the camera's index; 0: with index 0
    // Its output formats: "colour" (FG_COL24, FG_COL30, FG_COL36, FG_COL42 and
    // FG_COL48 on its five inputs) or "gray" (FG_GRAY, FG_GRAY10, FG_GRAY12,
    // FG_GRAY14 and FG_GRAY16).
    const char* outputFormats = "colour";

    // ---- lookup table ----
    // Its tables: "colour" (red, green and blue: FG_LUT_VALUE_RED, _GREEN and
    // _BLUE, memories _LookupTable_<R|G|B>..., file sections "[red]" ...) or
    // "gray" (one: FG_LUT_VALUE, memory _LookupTable_LookupTable..., "[gray]").
    const char* lutTables = "colour";
    std::uint32_t lutInBits = 12;           // 2^lutInBits entries a table
    std::uint32_t lutOutBits = 14;          // largest entry 2^lutOutBits - 1
    std::uint32_t lutMemoriesPerColour = 2; // per table: _LookupTable_<C>_<k>_LUTcontent, or _<C>_LUTcontent when 1
    std::uint32_t lutEnable = 1;            // 1: FG_LUT_ENABLE and _LookupTable_EnableLUT_Value; 0: tables always on
    double processingGainMax = 4096.0;

    // ---- clocks: the case tables of the timing suites are written per clock ----
    double triggerClockNs = 6.25;           // trigger generators, debounce (3 ticks) and input statistics
    double simulatorClockNs = 6.25;         // camera simulator
    double simulatorMaxPixelRateMHz = 1280.0;  // 8 pixels a clock: the simulator's rate after start-up

    // ---- trigger outputs ----
    // The board outputs' source codes after start-up (GPO 0 to 7, front GPO 0
    // and 1), comma-separated; "" for the family's start routing (GPO n and
    // front GPO n of camera n its generator 0 inverted, every other VCC).
    const char* boardOutputStart = "";

    // ---- start-up ----
    // 1: a design text that cannot be read or is not understood ends the
    // start-up (-2031, no object); 0: it ends only the reading of the texts.
    std::uint32_t designTextFailureEndsStartup = 0;
    // 1: a debug point at or beyond those the design's texts described at
    // start-up cannot be selected (-2031); 0: it is selected and has no name.
    std::uint32_t describedDebugPointsOnly = 0;

    // ---- identity ----
    const char* appletId = "7A4E2C91-3B5D-4F80-9C16-E2D84B0A5F37";  // FG_APPLET_ID (the image's AppletUid)

    std::uint32_t lutEntries() const { return 1u << lutInBits; }
    std::uint32_t lutLargestValue() const { return (1u << lutOutBits) - 1; }
};

}}  // namespace brix::test
