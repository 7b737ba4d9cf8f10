// The design's description of each camera process, read once at start-up
// (FgQxWrapperImpl::readDesignDebugInfo runs each family's startCamera,
// which reads these): its debug points and output-format inputs from the
// design's text registers.
//
// The texts are trusted for nothing: counts are read as decimal digits only
// and held to the tables' sizes (a count that does not begin with a digit is
// not understood), names and paths are cut to their fields, a count that
// cannot be read is 0, and every text is read as a copy of its own length,
// so no design text can overrun a buffer.
//
// The reading itself is the same for every design; what follows it is its
// family's (camera/area/camera_start.h, the line family's startCamera), which
// a design's applet class runs from startCameraProcess(n). It lies beside
// the features it reads for, so a camera's start-up never climbs above the
// camera layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/camera.h"
#include "registry/camera_derived_state.h"
#include "wrapper/startup_failure.h"

namespace brix { namespace wrapper {

namespace design_information {

// Register names after the camera's prefix ("Device1_Process<n>_").
// (the count of debug points: debug_injection::kDebugEntries)
constexpr const char* kDebugName = "Debug_Name";  // + point index
constexpr const char* kDebugType = "Debug_Type";  // + point index
constexpr const char* kDebugPath = "Debug_Path";  // + point index
constexpr const char* kInputCount = "OutputFormat_FG_FORMAT_NoOfInputs";
constexpr const char* kMaxBits = "OutputFormat_FG_FORMAT_MaxBits";
constexpr const char* kInputName = "OutputFormat_FG_FORMAT_Input";      // + input index
constexpr const char* kInputFlag = "OutputFormat_FG_FORMAT_InputFlag";  // + input index
constexpr const char* kConvertPrefix = "OutputFormat_Convert";          // + input index + kConvertSuffix
constexpr const char* kConvertSuffix = "_VirtualTrash_EnableTrash_Value";

// Debug point types as the design names them.
constexpr const char* kInjectText = "Inject";
constexpr const char* kInjectMonitorText = "InjectMonitor";

// An output-format input name and what it stands for.
struct OutputFormatName {
    const char* name;
    std::int32_t formatCode;  // the FG_FORMAT value
    std::int32_t bits;        // bits per component
};

// The row of an input name (exact comparison, table order); null for none.
const OutputFormatName* findOutputFormat(const std::string& name);

// Runs a camera's start-up; any int code it throws leaves as a StartupFailure.
template <class Start>
void failingStartup(Start&& start) {
    try {
        start();
    } catch (int code) {
        throw StartupFailure{code};
    }
}

// Reads camera n's debug points and output-format inputs into state. A debug
// name, type or path, an input name or flag that cannot be read, a count that
// does not begin with a digit, a type or an input name the table does not
// know: -2031, with the fields read so far kept. The input flags are read with the camera's index when
// flagsOnOwnIndex, else with index 0.
void readCameraDesignTexts(const CameraAccess& cam, CameraDerivedState& state, bool flagsOnOwnIndex = false);

}  // namespace design_information

}}  // namespace brix::wrapper
