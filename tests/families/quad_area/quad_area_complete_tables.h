// The completeness tables of the four-camera area family, as its Bayer
// design (Kavra01) has them: the board state that the start-up defaults leave
// (each camera's registers and the fixed ones), the port section that a save
// writes after them, the board-wide keys, and settings away from the defaults
// in an order every setter accepts. The completeness tests of each design of
// the family (tests/designs/<design>/) take them with its differences.
#pragma once

#include <iterator>
#include <set>
#include <string>

#include "named_parameters.h"

namespace quadareatest {

using brix::test::KeyLine;
using brix::test::RegisterValue;
using brix::test::Setting;

// ---- expected board state after Std_entry with flags 0 ------------------------------------------

#define P "Device1_Process{n}_"
// Each camera's trigger registers sit under Process4 and carry the camera number in TriggerCam{n},
// whereas P puts the number into the process name. The braces are plain text that stays in the
// table's string, so the camera's number has to replace {n} before the register is looked up: n =
// 2 gives names that start with Device1_Process4_Trigger_TriggerCam2_. The closing underscore
// belongs to the prefix, so the literal after it starts without one. Times under this prefix count
// ticks of 6.25 ns: 8 Hz is 125 ms or 20000000 ticks, and the expected minimum period is 19999991,
// nine fewer.
#define TC "Device1_Process4_Trigger_TriggerCam{n}_"
// The # turns the argument into text exactly as it is written, and the compiler joins the
// neighbouring literals, so PFG(2) ends in PulseFormGenerator2_ and still holds TC's {n} for the
// camera. Pass a plain digit: a macro name given here directly would be put into the register name
// unexpanded. TC is replaced where PFG is used, not where it is defined, so TC must stay defined
// until the last table row that needs it. The Clear_Mode register of the generators has no
// generator number in its name, which is why its row is spelled with TC and not with PFG.
#define PFG(k) TC "PulseFormGenerators_PulseFormGenerator" #k "_"
// Here {n} stands in the CameraControl part, below the board's shared TriggerOutput block. Use
// this prefix just for rows whose expected value is the same for each camera, because one row with
// {n} serves them all. That splits FG_TRIGGERCAMERA_OUT_SELECT in two: its polarity is 0 for each
// camera and is listed with CC, but its select is 0, 4, 21 or 25 depending on the camera, so those
// four rows are written out with their camera numbers in kFixedRegisters. A change to that key's
// default has to be made in both tables.
#define CC "Device1_Process4_Trigger_TriggerOutput_CameraControl{n}_"
// Expands to four rows for pulse form k and leaves out the last comma, which the place of use
// adds. Register and saved value differ: phase 0 is expected as SelectedPulse 1, a delay of 0 as
// one tick, which the save writes as 0.00625, and a width of 4 us as 4 / 0.00625 = 640 ticks. A
// change here reaches pulse forms 0 to 3 of each camera at once, but the matching lines of
// kDefaultSection are separate and must be changed by hand. Don't put a // comment inside the
// macro: the backslash would pull the following lines into it.
#define PFG_ROWS(k)                                                                          \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DOWNSCALE", PFG(k) "Downscale_Downscale", 1, false},       \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DOWNSCALE_PHASE", PFG(k) "Downscale_SelectedPulse", 1, false}, \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DELAY", PFG(k) "Delay_Delay_Width", 1, false},              \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_WIDTH", PFG(k) "Width_Width", 640, false}
// One key sets two registers, so both rows are needed to pin its state: the select picks the
// source and the invert flips it. Source 20 gives GND when not inverted and VCC when inverted, as
// the board outputs GPO 4 to 7 show with 20 and 1. The number in the key and the one in the
// register name come from the same k, so GPO_ROWS(3) pairs FG_TRIGGERCAMERA_GPO3 with
// CameraControl{n}_Select3_. The saved value of these keys is 4, not 20: kDefaultSection holds the
// key's own numbering, while this table holds what the register receives.
#define GPO_ROWS(k)                                                                          \
    {"FG_TRIGGERCAMERA_GPO" #k, CC "Select" #k "_Select_Select_Value", 20, false},             \
    {"FG_TRIGGERCAMERA_GPO" #k, CC "Select" #k "_Polarity_Invert", 0, false}

// Every camera's registers (camera n's copies).
inline const RegisterValue kCameraRegisters[] = {
    // region 1024 x 1024 at 0, top-left, 8 bits: the buffer works with x offset + width and height 1
    {"FG_WIDTH", P "Buffer_0_SensorWidth", 1024, false},
    {"FG_WIDTH", P "Buffer_0_SensorHeight", 1, false},
    {"FG_VANTAGEPOINT", P "Buffer_0_XMirror", 0, false},
    {"FG_VANTAGEPOINT", P "Buffer_0_YMirror", 0, false},
    {"FG_PIXELFORMAT", P "Buffer_0_PixelFormat", 8, false},
    {"FG_WIDTH", P "Buffer_0_XLength", 1024, false},
    {"FG_XOFFSET", P "Buffer_0_XOffset", 0, false},
    {"FG_HEIGHT", P "Buffer_0_YLength", 1024, false},
    {"FG_YOFFSET", P "Buffer_0_YOffset", 0, false},
    // BayerGR8 (order 3), not mirrored, even offsets
    {"FG_PIXELFORMAT", P "Bayer_White_BayerInit", 3, false},
    {"FG_PIXELFORMAT", P "Bayer_Bayer_BayerInit", 3, false},
    {"FG_SCALINGFACTOR_RED", P "Bayer_White_RedCoefficient", 1.0, true},
    {"FG_SCALINGFACTOR_GREEN", P "Bayer_White_GreenCoefficient", 1.0, true},
    {"FG_SCALINGFACTOR_BLUE", P "Bayer_White_BlueCoefficient", 1.0, true},
    // FG_COL24 is input 0 of five (MaxBits 16), left aligned: shift 16 - 8
    {"FG_FORMAT", P "OutputFormat_DynamicShift_Shift_Value", 8, false},
    {"FG_FORMAT", P "OutputFormat_FG_FORMAT_SelectSource", 0, false},
    {"FG_FORMAT", P "OutputFormat_Convert0_VirtualTrash_EnableTrash_Value", 0, false},
    {"FG_FORMAT", P "OutputFormat_Convert1_VirtualTrash_EnableTrash_Value", 1, false},
    {"FG_FORMAT", P "OutputFormat_Convert2_VirtualTrash_EnableTrash_Value", 1, false},
    {"FG_FORMAT", P "OutputFormat_Convert4_VirtualTrash_EnableTrash_Value", 1, false},
    // simulator: camera data; diagonal, rolling, free run; 10 frames of 1024 x 1024 per second
    {"FG_CAMERASIMULATOR_ENABLE", P "CameraSimulator_Enable_SelectSource", 0, false},
    {"FG_CAMERASIMULATOR_PATTERN", P "CameraSimulator_EnableX_Enable_Value", 1, false},
    {"FG_CAMERASIMULATOR_PATTERN", P "CameraSimulator_Y_Divisor", 256, false},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", P "CameraSimulator_Offset_Value", 0, false},
    {"FG_CAMERASIMULATOR_ROLL", P "CameraSimulator_Frame_Divisor", 256, false},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", P "CameraSimulator_TriggerValve_FreeRun_Select", 1, false},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", P "CameraSimulator_TriggerValve_TriggerValve_Mode", 2, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_ControlPixelClock_Mode", 1, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_Size_ImageWidth", 128, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_LineGap_Number", 128, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_Size_ImageHeight", 1024, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_FrameGap_Number", 1024, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_PixelFrequency_SequenceLength_ImageWidth", 15625, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", P "CameraSimulator_PixelFrequency_ActivePixel_Number", 1, false},
    // status
    {"FG_CXP_TRIGGER_PACKET_MODE", P "Camera_Camera_TxTriggerPacketMode", 0, false},
    {"FG_IMG_SELECT_PERIOD", P "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor", 1, false},
    {"FG_IMG_SELECT", P "ImageSelector_FG_IMG_SELECT_PHASE_Number", 0, false},
    // lookup table off (its memories are checked on their own)
    {"FG_LUT_ENABLE", P "LookupTable_EnableLUT_Value", 0, false},
    // trigger rate 8 Hz, no repetition, pulse forms 0 to 3: downscale 1, phase 0, delay 0 (one tick), width 4 us
    {"FG_TRIGGER_FRAMESPERSECOND", TC "Generators_Generator_MinimumPeriod_Number", 19999991, false},
    {"FG_TRIGGER_MULTIPLY_PULSES", TC "Generators_Sequence_Downscale", 1, false},
    {"FG_TRIGGER_MULTIPLY_PULSES", TC "Generators_Sequence_SelectedPulse", 1, false},
    {"FG_TRIGGER_MULTIPLY_PULSES", TC "Generators_ClearDownscale_Mode", 2, false},
    PFG_ROWS(0),
    PFG_ROWS(1),
    PFG_ROWS(2),
    PFG_ROWS(3),
    // Generator mode, Sync Stop: pulse forms released, generator stopped
    {"FG_AREATRIGGERMODE", TC "PulseFormGenerators_Clear_Mode", 0, false},
    {"FG_AREATRIGGERMODE", TC "Generators_ClearQueuePulse_Mode", 1, false},
    // trigger input GPI 0, high active, every pulse; statistics of GPI 0, cleared; queue levels
    {"FG_TRIGGERIN_SRC", TC "InputSelect_Select_Value", 0, false},
    {"FG_TRIGGERIN_POLARITY", TC "InputSelect_Polarity_Invert", 0, false},
    {"FG_TRIGGERIN_DOWNSCALE", TC "Downscale_Downscale_Downscale", 1, false},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", TC "Downscale_Downscale_SelectedPulse", 1, false},
    {"FG_TRIGGERIN_STATS_SOURCE", TC "StatisticsSelect_Select_Value", 0, false},
    {"FG_TRIGGERIN_STATS_POLARITY", TC "StatisticsSelect_Polarity_Invert", 0, false},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", TC "InputStatistics_ClearPulses_Mode", 2, false},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", TC "Hysteresis_OnLevel_Number", 2047, false},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", TC "Hysteresis_OffLevel_Number", 2, false},
    {"FG_TRIGGEROUT_STATS_SOURCE", TC "OutputStatistics_Select_Select", 0, false},
    // camera-control outputs at GND (select 20, not inverted); output event of pulse form 0
    GPO_ROWS(0),
    GPO_ROWS(1),
    GPO_ROWS(2),
    GPO_ROWS(3),
    GPO_ROWS(4),
    GPO_ROWS(5),
    GPO_ROWS(6),
    GPO_ROWS(7),
    {"FG_TRIGGERCAMERA_OUT_SELECT", CC "SelectTrigger_Polarity_Invert", 0, false},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", TC "OutputEvent_Select_Select", 0, false},
};

// These names have no {n}, since the outputs belong to the board; k is the output's number. The
// rows are written out one by one because the select changes from output to output. The saved key
// values don't follow the selects by one fixed offset: 60 and 64 go with selects 0 and 4, but 76
// and 80 with 21 and 25, and 5 with select 20 inverted. Take both numbers from the same choice
// when you change a default. The debounce row rounds in a similar way: 1 us / 18.75 ns is 53.3, so
// 53 is expected and the save writes 53 x 0.01875 = 0.99375.
#define SO(k) "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select" #k "_"
// The front outputs have a block of their own, so Select0 here is another register than Select0
// under SO, although both use the same select numbers: 0 for camera A's pulse form 0 and 4 for
// camera B's. The macro builds just the register name; the key is typed in each row and its number
// has to match k by hand. Keys of registers with fixed names also belong in kBoardWideKeys when
// the cameras share the value. FG_TRIGGERCAMERA_OUT_SELECT is in kFixedRegisters but not in that
// set, because each camera has its own register and value.
#define SF(k) "Device1_Process4_Trigger_TriggerOutput_SelectFrontOutput_Select" #k "_"

// Registers with fixed names: board-wide ones and each camera's trigger output.
inline const RegisterValue kFixedRegisters[] = {
    // debounce 1 us in 18.75 ns units
    {"FG_TRIGGERIN_DEBOUNCE", "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period", 53, false},
    // each camera's trigger output: its own pulse form 0 (selects 0, 4, 21, 25)
    {"FG_TRIGGERCAMERA_OUT_SELECT", "Device1_Process4_Trigger_TriggerOutput_CameraControl0_SelectTrigger_Select_Select_Value", 0, false},
    {"FG_TRIGGERCAMERA_OUT_SELECT", "Device1_Process4_Trigger_TriggerOutput_CameraControl1_SelectTrigger_Select_Select_Value", 4, false},
    {"FG_TRIGGERCAMERA_OUT_SELECT", "Device1_Process4_Trigger_TriggerOutput_CameraControl2_SelectTrigger_Select_Select_Value", 21, false},
    {"FG_TRIGGERCAMERA_OUT_SELECT", "Device1_Process4_Trigger_TriggerOutput_CameraControl3_SelectTrigger_Select_Select_Value", 25, false},
    // GPO 0 to 3: pulse form 0 of cameras A to D inverted; GPO 4 to 7: VCC
    {"FG_TRIGGEROUT_SELECT_GPO_0", SO(0) "Select_Select_Value", 0, false},
    {"FG_TRIGGEROUT_SELECT_GPO_0", SO(0) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_1", SO(1) "Select_Select_Value", 4, false},
    {"FG_TRIGGEROUT_SELECT_GPO_1", SO(1) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_2", SO(2) "Select_Select_Value", 21, false},
    {"FG_TRIGGEROUT_SELECT_GPO_2", SO(2) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_3", SO(3) "Select_Select_Value", 25, false},
    {"FG_TRIGGEROUT_SELECT_GPO_3", SO(3) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_4", SO(4) "Select_Select_Value", 20, false},
    {"FG_TRIGGEROUT_SELECT_GPO_4", SO(4) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_5", SO(5) "Select_Select_Value", 20, false},
    {"FG_TRIGGEROUT_SELECT_GPO_5", SO(5) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_6", SO(6) "Select_Select_Value", 20, false},
    {"FG_TRIGGEROUT_SELECT_GPO_6", SO(6) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_GPO_7", SO(7) "Select_Select_Value", 20, false},
    {"FG_TRIGGEROUT_SELECT_GPO_7", SO(7) "Polarity_Invert", 1, false},
    // front GPO 0 and 1: pulse form 0 of cameras A and B inverted
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", SF(0) "Select_Select_Value", 0, false},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", SF(0) "Polarity_Invert", 1, false},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", SF(1) "Select_Select_Value", 4, false},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", SF(1) "Polarity_Invert", 1, false},
};

#undef P
#undef TC
#undef PFG
#undef CC
#undef PFG_ROWS
#undef GPO_ROWS
#undef SO
#undef SF

// ---- the port section that the save writes after a start with defaults ---------------------------

inline const KeyLine kDefaultSection[] = {
    {"FG_TIMEOUT", "1000000"},
    {"FG_PIXELFORMAT", "785"},
    {"FG_CXP_TRIGGER_PACKET_MODE", "0"},
    {"FG_DEBUGSOURCE", "0"},
    {"FG_DEBUGINENABLE", "0"},
    {"FG_DEBUGFILE", "''"},
    {"FG_DEBUGOUTENABLE", "0"},
    {"FG_VANTAGEPOINT", "0"},
    {"FG_SENSORWIDTH", "1024"},
    {"FG_SENSORHEIGHT", "1024"},
    {"FG_WIDTH", "1024"},
    {"FG_HEIGHT", "1024"},
    {"FG_XOFFSET", "0"},
    {"FG_YOFFSET", "0"},
    {"FG_FORMAT", "2"},
    {"FG_BITALIGNMENT", "1"},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", "0"},
    {"FG_CAMERASIMULATOR_ENABLE", "0"},
    {"FG_CAMERASIMULATOR_WIDTH", "1024"},
    {"FG_CAMERASIMULATOR_LINE_GAP", "0"},
    {"FG_CAMERASIMULATOR_HEIGHT", "1024"},
    {"FG_CAMERASIMULATOR_FRAME_GAP", "0"},
    {"FG_CAMERASIMULATOR_PATTERN", "3"},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "0"},
    {"FG_CAMERASIMULATOR_ROLL", "1"},
    {"FG_CAMERASIMULATOR_SELECT_MODE", "2"},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "1280"},
    {"FG_CAMERASIMULATOR_LINERATE", "1250000"},
    {"FG_CAMERASIMULATOR_FRAMERATE", "10"},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", "0"},
    {"FG_CAMERASIMULATOR_ACTIVE", "0"},
    {"FG_CAMERASIMULATOR_PASSIVE", "0"},
    {"FG_IMG_SELECT_PERIOD", "1"},
    {"FG_IMG_SELECT", "0"},
    {"FG_LUT_ENABLE", "0"},
    {"FG_LUT_TYPE", "3"},
    {"FG_LUT_CUSTOM_FILE", "''"},
    {"FG_PROCESSING_OFFSET", "0"},
    {"FG_PROCESSING_GAIN", "1"},
    {"FG_PROCESSING_GAMMA", "1"},
    {"FG_PROCESSING_INVERT", "0"},
    {"FG_SCALINGFACTOR_GREEN", "1"},
    {"FG_SCALINGFACTOR_RED", "1"},
    {"FG_SCALINGFACTOR_BLUE", "1"},
    {"FG_AREATRIGGERMODE", "1"},
    {"FG_TRIGGERSTATE", "2"},
    {"FG_TRIGGER_FRAMESPERSECOND", "8"},
    {"FG_TRIGGERIN_DEBOUNCE", "0.99375"},
    {"FG_TRIGGERIN_SRC", "0"},
    {"FG_TRIGGERIN_POLARITY", "0"},
    {"FG_TRIGGERIN_DOWNSCALE", "1"},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", "0"},
    {"FG_TRIGGERIN_STATS_SOURCE", "0"},
    {"FG_TRIGGERIN_STATS_POLARITY", "0"},
    {"FG_TRIGGER_MULTIPLY_PULSES", "1"},
    {"FG_TRIGGERQUEUE_MODE", "0"},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", "2047"},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", "2"},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "1"},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", "0"},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", "0.00625"},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "4"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "1"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", "0"},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", "0.00625"},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", "4"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", "1"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", "0"},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", "0.00625"},
    {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", "4"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", "1"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", "0"},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", "0.00625"},
    {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", "4"},
    {"FG_TRIGGERCAMERA_OUT_SELECT", "0"},
    {"FG_TRIGGERCAMERA_GPO0", "4"},
    {"FG_TRIGGERCAMERA_GPO1", "4"},
    {"FG_TRIGGERCAMERA_GPO2", "4"},
    {"FG_TRIGGERCAMERA_GPO3", "4"},
    {"FG_TRIGGERCAMERA_GPO4", "4"},
    {"FG_TRIGGERCAMERA_GPO5", "4"},
    {"FG_TRIGGERCAMERA_GPO6", "4"},
    {"FG_TRIGGERCAMERA_GPO7", "4"},
    {"FG_TRIGGEROUT_SELECT_GPO_0", "60"},
    {"FG_TRIGGEROUT_SELECT_GPO_1", "64"},
    {"FG_TRIGGEROUT_SELECT_GPO_2", "76"},
    {"FG_TRIGGEROUT_SELECT_GPO_3", "80"},
    {"FG_TRIGGEROUT_SELECT_GPO_4", "5"},
    {"FG_TRIGGEROUT_SELECT_GPO_5", "5"},
    {"FG_TRIGGEROUT_SELECT_GPO_6", "5"},
    {"FG_TRIGGEROUT_SELECT_GPO_7", "5"},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "60"},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "64"},
    {"FG_TRIGGEROUT_STATS_SOURCE", "0"},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", "0"},
};
// Stops the build when a line is added to or dropped from the section without changing the number.
// It compares the count alone, so a misspelt key, a wrong value or a key that replaces another
// still compiles. The section and the register tables don't cover the same keys: FG_TIMEOUT has a
// saved line but no register row, and FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR has a register row but
// no saved line. The settings table further down has no such count, and there the order matters:
// keep a downscale ahead of its phase, as with 3 and then 1 for the trigger input, and the image
// period 4 ahead of image 2.
static_assert(std::size(kDefaultSection) == 95, "95 keys per port section");

// Keys whose value is one for the whole board: every camera reports the last one set.
inline const std::set<std::string> kBoardWideKeys = {
    "FG_TRIGGERIN_DEBOUNCE",       "FG_TRIGGEROUT_SELECT_GPO_0",       "FG_TRIGGEROUT_SELECT_GPO_1",
    "FG_TRIGGEROUT_SELECT_GPO_2",  "FG_TRIGGEROUT_SELECT_GPO_3",       "FG_TRIGGEROUT_SELECT_GPO_4",
    "FG_TRIGGEROUT_SELECT_GPO_5",  "FG_TRIGGEROUT_SELECT_GPO_6",       "FG_TRIGGEROUT_SELECT_GPO_7",
    "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1"};


// ---- settings away from the defaults, per camera, in an order every setter accepts -----------------

inline const Setting kSettings[] = {
    {"FG_TIMEOUT", 2000000, true},
    {"FG_PIXELFORMAT", 801, false},  // BayerRG8
    {"FG_CXP_TRIGGER_PACKET_MODE", 1, false},
    {"FG_VANTAGEPOINT", 1, false},
    {"FG_WIDTH", 512, false},
    {"FG_XOFFSET", 16, false},
    {"FG_HEIGHT", 256, true},
    {"FG_YOFFSET", 8, false},
    {"FG_FORMAT", 6, false},
    {"FG_BITALIGNMENT", 0, false},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", 3, false},
    {"FG_CAMERASIMULATOR_ENABLE", 1, false},
    {"FG_CAMERASIMULATOR_PATTERN", 2, false},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", 7, true},
    {"FG_CAMERASIMULATOR_ROLL", 0, false},
    {"FG_CAMERASIMULATOR_SELECT_MODE", 0, false},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 40.0, false},
    {"FG_CAMERASIMULATOR_LINE_GAP", 16, false},
    {"FG_CAMERASIMULATOR_HEIGHT", 480, false},
    {"FG_CAMERASIMULATOR_FRAME_GAP", 4, false},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", 8, false},
    {"FG_IMG_SELECT_PERIOD", 4, false},
    {"FG_IMG_SELECT", 2, false},
    {"FG_LUT_ENABLE", 1, false},
    {"FG_PROCESSING_GAIN", 1.5, false},
    {"FG_PROCESSING_GAMMA", 2.2, false},
    {"FG_SCALINGFACTOR_RED", 1.25, false},
    {"FG_SCALINGFACTOR_GREEN", 0.5, false},
    {"FG_SCALINGFACTOR_BLUE", 2.0, false},
    {"FG_TRIGGER_FRAMESPERSECOND", 20.0, false},
    {"FG_AREATRIGGERMODE", 2, false},
    {"FG_TRIGGERIN_DEBOUNCE", 0.5, false},
    {"FG_TRIGGERIN_SRC", 16, false},
    {"FG_TRIGGERIN_POLARITY", 1, false},
    {"FG_TRIGGERIN_DOWNSCALE", 3, false},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", 1, false},
    {"FG_TRIGGERIN_STATS_SOURCE", 2, false},
    {"FG_TRIGGERIN_STATS_POLARITY", 1, false},
    {"FG_TRIGGER_MULTIPLY_PULSES", 4, false},
    {"FG_TRIGGERQUEUE_MODE", 1, false},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 1000, false},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 10, false},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 2, false},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 1, false},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", 10.0, false},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", 20.0, false},
    {"FG_TRIGGERCAMERA_OUT_SELECT", 1, false},
    {"FG_TRIGGERCAMERA_GPO3", 5, false},
    {"FG_TRIGGEROUT_SELECT_GPO_5", 0, false},  // pulse form 0 of the camera it is set through
    {"FG_TRIGGEROUT_STATS_SOURCE", 3, false},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", 2, false},
};

}  // namespace quadareatest
