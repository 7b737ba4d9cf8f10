// The start-up defaults of every camera of the four-camera area family's
// Bayer design (Kavra01), which its other designs take with their
// differences, in setter order: the parameter, its value, and the register
// its setter writes (the marker by which the write order is followed in the
// simboard journal). "{n}" in a marker stands for the camera's digit; an
// empty marker: the setter writes no register at start-up (mode and state
// already as cached, queue mode in Generator mode); "inner:600" is the inner
// handle's own FG_TIMEOUT.
#pragma once

#include <cstddef>

namespace quadareatest {

// Holds a compile-time table of what each camera should be set to at start-up and which register
// write shows it, for tests to walk row by row. Each row pairs a parameter name with a number, a
// Kind that says how to read that number, and a register name pattern. Three short-lived macros
// build the long trigger register names and are undefined after the table, so including the header
// leaves none of them behind. Row order is part of the data, and a compile-time count guards the
// table's length.
enum class Kind { Int, Double, Text };

// A plain aggregate of literals, so the whole table can be constexpr and rows are written by
// position: swapping two fields here means rewriting every row. The strings are literals with
// static lifetime, so nothing owns or frees them.
struct StartupDefaultRow {
    // The name as text, not a numeric id; code that sets or reads by id has to resolve it first.
    // No name occurs twice in the table.
    const char* parameter;
    // Needed because value has one type for all rows: 1 for FG_CAMERASIMULATOR_ROLL and 1.0 for
    // FG_SCALINGFACTOR_RED are the same number once stored, and only the kind tells an integer
    // parameter from a floating-point one.
    Kind kind;
    // The integer defaults, up to 1000000 here, are held exactly by a double, so casting back
    // loses nothing. Brace initialization accepts the integer literals only because they are
    // constants that fit. In the one Text row, FG_DEBUGFILE, the 0 just fills the position and is
    // not a default.
    double value;  // Int and Double; Text defaults are empty
    // Replace "{n}" before comparing with a register name: for digit 2 the FG_WIDTH marker becomes
    // "Device1_Process2_Buffer_0_XMirror". A marker without "{n}", such as those of the
    // FG_TRIGGEROUT_SELECT_GPO rows, is the same for every camera. Test for the empty string
    // first, as it would match at any position in a text search.
    const char* marker;
};

// Prefix of the per-camera trigger registers. It relies on the compiler joining adjacent string
// literals, so it must be followed by a literal and not by a char pointer.
#define TC "Device1_Process4_Trigger_TriggerCam{n}_"
// #k turns the argument into text as it is written, so pass a bare digit: PFG(0) "Width_Width"
// gives
// "Device1_Process4_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width". TC
// is expanded where PFG is used, not here, so it must stay defined until the last PFG row.
#define PFG(k) TC "PulseFormGenerators_PulseFormGenerator" #k "_"
// Here the camera's digit follows CameraControl, while the output number, 0 to 7, comes from the
// literal after the macro: CC "Select3_Select_Select_Value" is output 3 of camera {n}.
#define CC "Device1_Process4_Trigger_TriggerOutput_CameraControl{n}_"

// Keep new rows at the place where their setter runs, not grouped by topic. Markers are not
// unique: the seven rows from FG_VANTAGEPOINT to FG_YOFFSET share the XMirror register and the
// three from FG_FORMAT to FG_CUSTOM_BIT_SHIFT_RIGHT share SelectSource, so a marker alone does not
// identify its parameter. Being inline constexpr, the array is one object across all sources that
// include it, and its size is known at compile time.
inline constexpr StartupDefaultRow kStartupDefaults[] = {
    {"FG_TIMEOUT", Kind::Int, 1000000, "inner:600"},
    {"FG_PIXELFORMAT", Kind::Int, 785, "Device1_Process{n}_Buffer_0_PixelFormat"},
    {"FG_CXP_TRIGGER_PACKET_MODE", Kind::Int, 0, "Device1_Process{n}_Camera_Camera_TxTriggerPacketMode"},
    {"FG_DEBUGFILE", Kind::Text, 0, "Device1_Process{n}_DebugCameraIn_DebugFile"},
    {"FG_VANTAGEPOINT", Kind::Int, 0, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_SENSORWIDTH", Kind::Int, 1024, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_SENSORHEIGHT", Kind::Int, 1024, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_WIDTH", Kind::Int, 1024, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_HEIGHT", Kind::Int, 1024, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_XOFFSET", Kind::Int, 0, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_YOFFSET", Kind::Int, 0, "Device1_Process{n}_Buffer_0_XMirror"},
    {"FG_FORMAT", Kind::Int, 2, "Device1_Process{n}_OutputFormat_FG_FORMAT_SelectSource"},
    {"FG_BITALIGNMENT", Kind::Int, 1, "Device1_Process{n}_OutputFormat_FG_FORMAT_SelectSource"},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", Kind::Int, 0, "Device1_Process{n}_OutputFormat_FG_FORMAT_SelectSource"},
    {"FG_CAMERASIMULATOR_ENABLE", Kind::Int, 0, "Device1_Process{n}_CameraSimulator_Enable_SelectSource"},
    {"FG_CAMERASIMULATOR_PATTERN", Kind::Int, 3, "Device1_Process{n}_CameraSimulator_EnableX_Enable_Value"},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", Kind::Int, 0, "Device1_Process{n}_CameraSimulator_Offset_Value"},
    {"FG_CAMERASIMULATOR_ROLL", Kind::Int, 1, "Device1_Process{n}_CameraSimulator_Frame_Divisor"},
    {"FG_CAMERASIMULATOR_SELECT_MODE", Kind::Int, 2, "Device1_Process{n}_CameraSimulator_ControlPixelClock_Mode"},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", Kind::Int, 0, "Device1_Process{n}_CameraSimulator_TriggerValve_FreeRun_Select"},
    {"FG_IMG_SELECT_PERIOD", Kind::Int, 1, "Device1_Process{n}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"},
    {"FG_IMG_SELECT", Kind::Int, 0, "Device1_Process{n}_ImageSelector_FG_IMG_SELECT_PHASE_Number"},
    {"FG_LUT_ENABLE", Kind::Int, 0, "Device1_Process{n}_LookupTable_EnableLUT_Value"},
    {"FG_LUT_TYPE", Kind::Int, 3, "Device1_Process{n}_LookupTable_R_0_LUTcontent"},
    {"FG_SCALINGFACTOR_GREEN", Kind::Double, 1.0, "Device1_Process{n}_Bayer_White_GreenCoefficient"},
    {"FG_SCALINGFACTOR_RED", Kind::Double, 1.0, "Device1_Process{n}_Bayer_White_RedCoefficient"},
    {"FG_SCALINGFACTOR_BLUE", Kind::Double, 1.0, "Device1_Process{n}_Bayer_White_BlueCoefficient"},
    {"FG_AREATRIGGERMODE", Kind::Int, 1, ""},
    {"FG_TRIGGERSTATE", Kind::Int, 2, ""},
    {"FG_TRIGGER_FRAMESPERSECOND", Kind::Double, 8.0, TC "Generators_Generator_MinimumPeriod_Number"},
    {"FG_TRIGGERIN_DEBOUNCE", Kind::Double, 1.0, "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period"},
    {"FG_TRIGGERIN_SRC", Kind::Int, 0, TC "InputSelect_Select_Value"},
    {"FG_TRIGGERIN_POLARITY", Kind::Int, 0, TC "InputSelect_Polarity_Invert"},
    {"FG_TRIGGERIN_DOWNSCALE", Kind::Int, 1, TC "Downscale_Downscale_Downscale"},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", Kind::Int, 0, TC "Downscale_Downscale_SelectedPulse"},
    {"FG_TRIGGERIN_STATS_SOURCE", Kind::Int, 0, TC "StatisticsSelect_Select_Value"},
    {"FG_TRIGGERIN_STATS_POLARITY", Kind::Int, 0, TC "StatisticsSelect_Polarity_Invert"},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", Kind::Int, 1, TC "InputStatistics_ClearPulses_Mode"},
    {"FG_TRIGGER_MULTIPLY_PULSES", Kind::Int, 1, TC "Generators_Sequence_SelectedPulse"},
    {"FG_TRIGGERQUEUE_MODE", Kind::Int, 0, ""},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", Kind::Int, 2047, TC "Hysteresis_OnLevel_Number"},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", Kind::Int, 2, TC "Hysteresis_OffLevel_Number"},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", Kind::Int, 1, PFG(0) "Downscale_Downscale"},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", Kind::Int, 0, PFG(0) "Downscale_SelectedPulse"},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", Kind::Double, 0.0, PFG(0) "Delay_Delay_Width"},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", Kind::Double, 4.0, PFG(0) "Width_Width"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", Kind::Int, 1, PFG(1) "Downscale_Downscale"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", Kind::Int, 0, PFG(1) "Downscale_SelectedPulse"},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", Kind::Double, 0.0, PFG(1) "Delay_Delay_Width"},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", Kind::Double, 4.0, PFG(1) "Width_Width"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", Kind::Int, 1, PFG(2) "Downscale_Downscale"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", Kind::Int, 0, PFG(2) "Downscale_SelectedPulse"},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", Kind::Double, 0.0, PFG(2) "Delay_Delay_Width"},
    {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", Kind::Double, 4.0, PFG(2) "Width_Width"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", Kind::Int, 1, PFG(3) "Downscale_Downscale"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", Kind::Int, 0, PFG(3) "Downscale_SelectedPulse"},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", Kind::Double, 0.0, PFG(3) "Delay_Delay_Width"},
    {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", Kind::Double, 4.0, PFG(3) "Width_Width"},
    {"FG_TRIGGERCAMERA_OUT_SELECT", Kind::Int, 0, CC "SelectTrigger_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO0", Kind::Int, 4, CC "Select0_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO1", Kind::Int, 4, CC "Select1_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO2", Kind::Int, 4, CC "Select2_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO3", Kind::Int, 4, CC "Select3_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO4", Kind::Int, 4, CC "Select4_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO5", Kind::Int, 4, CC "Select5_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO6", Kind::Int, 4, CC "Select6_Select_Select_Value"},
    {"FG_TRIGGERCAMERA_GPO7", Kind::Int, 4, CC "Select7_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_0", Kind::Int, 60, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select0_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_1", Kind::Int, 64, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select1_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_2", Kind::Int, 76, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select2_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_3", Kind::Int, 80, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select3_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_4", Kind::Int, 5, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select4_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_5", Kind::Int, 5, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select5_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_6", Kind::Int, 5, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select6_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_GPO_7", Kind::Int, 5, "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select7_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", Kind::Int, 60, "Device1_Process4_Trigger_TriggerOutput_SelectFrontOutput_Select0_Select_Select_Value"},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", Kind::Int, 64, "Device1_Process4_Trigger_TriggerOutput_SelectFrontOutput_Select1_Select_Select_Value"},
    {"FG_TRIGGEROUT_STATS_SOURCE", Kind::Int, 0, TC "OutputStatistics_Select_Select"},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", Kind::Int, 0, TC "OutputEvent_Select_Select"},
};

#undef TC
#undef PFG
#undef CC

// Adding or dropping a row stops the build until the number is changed as well. Only the length is
// checked: a swapped pair, a repeated name or a wrong value still compiles.
static_assert(sizeof(kStartupDefaults) / sizeof(kStartupDefaults[0]) == 79, "79 defaults per camera");

}  // namespace quadareatest
