// CameraDerivedState: what the applet object knows about one camera process
// beyond its parameter cache. The design's description (debug-injection points,
// output-format inputs) is read at start-up by readDesignDebugInfo; the camera
// simulator's programmed geometry and rates and the last requested Bayer phase
// are kept here by the register programs and answered by their getters.
//
// The record is the same in every design; a design's applet class holds one
// per camera process. Everything is zero until readDesignDebugInfo fills it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brix { namespace wrapper {

// One debug-injection point of a camera process.
struct DebugEntry {
    // Entry types as the design names them.
    static constexpr std::int32_t kInject = 0;         // "Inject"
    static constexpr std::int32_t kInjectMonitor = 1;  // "InjectMonitor"
    static constexpr std::size_t kTextSize = 128;      // name and path, NUL included

    std::int32_t type = kInject;
    char name[kTextSize] = {};  // answered by FG_DEBUGSOURCENAME
    char path[kTextSize] = {};  // joined into the point's register names
};

// One input of a camera process's output-format stage.
struct OutputFormatInput {
    std::int32_t formatCode = 0;
    std::int32_t bits = 0;
    bool converted = false;          // the input's flag text begins with "1"
    std::int32_t trashEnableId = 0;  // identifier of its trash-enable register when converted, else 0
};

struct CameraDerivedState {
    static constexpr std::size_t kMaxDebugEntries = 16;
    static constexpr std::size_t kMaxOutputFormatInputs = 16;

    std::int32_t debugEntryCount = 0;
    DebugEntry debugEntries[kMaxDebugEntries] = {};
    std::int32_t outputFormatInputCount = 0;
    std::int32_t outputFormatMaxBits = 0;
    OutputFormatInput outputFormatInputs[kMaxOutputFormatInputs] = {};
    // Camera simulator as last programmed (start-up: 1024, 0, 1024, 0).
    std::int32_t simWidth = 0;
    std::int32_t simLineGap = 0;
    std::int32_t simHeight = 0;
    std::int32_t simFrameGap = 0;
    // Pixels per second behind the simulator's range limits (start-up 1.28e9).
    double simPixelRate = 0.0;
    // Frame rate in Hz last computed by the FG_CAMERASIMULATOR_FRAMERATE getter (start-up 10.0).
    double simFrameRate = 0.0;
    // Bayer phase last requested (start-up 2).
    std::int32_t bayerPhase = 0;
};

}}  // namespace brix::wrapper
