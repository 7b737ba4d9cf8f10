// Kavra01 complete, driven from outside through the exports on the simulated
// board: the board state that the start-up defaults leave on all four cameras
// and the order of their writes; the configuration file that Fg_saveConfig
// writes (header, four port sections of 95 keys, CR LF); a saved file loads
// back and reproduces every parameter; a file without its last section; a
// value that its setter refuses; a key that cannot be saved.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designs/quad_area/kavra01/design_traits.h"
#include "camera/parameter_handlers.h"
#include "journal.h"
#include "simboard.h"
#include "started_applet.h"
#include "startup_defaults_table.h"

namespace {

using namespace brix::test;
using brix::wrapper::ParameterRoute;
using brix::wrapper::ValueKind;
namespace fs = std::filesystem;

constexpr int kCameras = 4;
constexpr int kTypeInt = 2, kTypeDouble = 5, kTypeText = 6;

// ---- the route table: identifiers and value kinds --------------------------------

const ParameterRoute* routeOf(const std::string& name) {
    for (const ParameterRoute& route : brix::wrapper::kavra01::parameterRoutes().routes()) {
        if (name == route.name) return &route;
    }
    return nullptr;
}

std::string forCamera(std::string name, int camera) {
    const std::string::size_type at = name.find("{n}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(camera));
    return name;
}

// ---- expected board state after Std_entry with flags 0 ------------------------------------------

struct RegisterValue {
    const char* parameter;  // the setter that leaves the value
    const char* name;       // "{n}": the camera's digit
    double value;
    bool isDouble;
};

#define P "Device1_Process{n}_"
#define TC "Device1_Process4_Trigger_TriggerCam{n}_"
#define PFG(k) TC "PulseFormGenerators_PulseFormGenerator" #k "_"
#define CC "Device1_Process4_Trigger_TriggerOutput_CameraControl{n}_"
#define PFG_ROWS(k)                                                                          \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DOWNSCALE", PFG(k) "Downscale_Downscale", 1, false},       \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DOWNSCALE_PHASE", PFG(k) "Downscale_SelectedPulse", 1, false}, \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_DELAY", PFG(k) "Delay_Delay_Width", 1, false},              \
    {"FG_TRIGGER_PULSEFORMGEN" #k "_WIDTH", PFG(k) "Width_Width", 640, false}
#define GPO_ROWS(k)                                                                          \
    {"FG_TRIGGERCAMERA_GPO" #k, CC "Select" #k "_Select_Select_Value", 20, false},             \
    {"FG_TRIGGERCAMERA_GPO" #k, CC "Select" #k "_Polarity_Invert", 0, false}

// Every camera's registers (camera n's copies).
const RegisterValue kCameraRegisters[] = {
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

#define SO(k) "Device1_Process4_Trigger_TriggerOutput_SelectOutput_Select" #k "_"
#define SF(k) "Device1_Process4_Trigger_TriggerOutput_SelectFrontOutput_Select" #k "_"

// Registers with fixed names: board-wide ones and each camera's trigger output.
const RegisterValue kFixedRegisters[] = {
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

struct KeyLine {
    const char* key;
    const char* value;  // the text after "=" and before ";"
};

const KeyLine kDefaultSection[] = {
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
static_assert(std::size(kDefaultSection) == 95, "95 keys per port section");

// Keys whose value is one for the whole board: every camera reports the last one set.
const std::set<std::string> kBoardWideKeys = {
    "FG_TRIGGERIN_DEBOUNCE",       "FG_TRIGGEROUT_SELECT_GPO_0",       "FG_TRIGGEROUT_SELECT_GPO_1",
    "FG_TRIGGEROUT_SELECT_GPO_2",  "FG_TRIGGEROUT_SELECT_GPO_3",       "FG_TRIGGEROUT_SELECT_GPO_4",
    "FG_TRIGGEROUT_SELECT_GPO_5",  "FG_TRIGGEROUT_SELECT_GPO_6",       "FG_TRIGGEROUT_SELECT_GPO_7",
    "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1"};

// ---- settings away from the defaults, per camera, in an order every setter accepts -----------------

struct Setting {
    const char* name;
    double value;  // integer parameters take it as an integer; + camera when perCamera
    bool perCamera;
};

const Setting kSettings[] = {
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

// ---- files -------------------------------------------------------------------------------------------

class TempFolder {
public:
    TempFolder() {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("brix-kavra01-complete-" + std::to_string(random()) + "-" + std::to_string(++counter));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The file with a key line of one port section replaced ("" removes it).
std::string withLine(std::string text, char port, const std::string& key, const std::string& line) {
    const std::string section = std::string("[Port ") + port + "]\r\n";
    const std::string::size_type start = text.find(section);
    if (start == std::string::npos) return text;
    const std::string::size_type at = text.find("\r\n" + key + "=", start);
    if (at == std::string::npos) return text;
    const std::string::size_type end = text.find("\r\n", at + 2);
    text.replace(at + 2, end - at, line.empty() ? "" : line + "\r\n");
    return text;
}

// ---- the applet --------------------------------------------------------------------------------------

class Kavra01Complete : public ::testing::Test {
protected:
    // A fresh applet on a fresh board.
    void startApplet(int flags) {
        applet_.reset();
        applet_ = std::make_unique<InstalledApplet>("Kavra01");
        int error = 0;
        ASSERT_TRUE(host().start(kBoard, flags, &error)) << error;
        fg_ = host().record();
    }
    AppletHost& host() { return applet_->host(); }

    int set(const std::string& name, double value, int camera) {
        const ParameterRoute* route = routeOf(name);
        if (route == nullptr) return -2070;
        if (route->handler.kind == ValueKind::Double) {
            return host().Fg_setParameterWithType(fg_, route->id, &value, static_cast<unsigned>(camera), kTypeDouble);
        }
        const std::int32_t integer = static_cast<std::int32_t>(value);
        return host().Fg_setParameterWithType(fg_, route->id, &integer, static_cast<unsigned>(camera), kTypeInt);
    }

    // "KEY=value" as the getter answers, or "KEY error <code>".
    std::string get(const std::string& name, int camera) {
        const ParameterRoute* route = routeOf(name);
        if (route == nullptr) return name + " unknown";
        const unsigned dma = static_cast<unsigned>(camera);
        char text[1024] = {};
        int result = 0;
        switch (route->handler.kind) {
        case ValueKind::Double: {
            double value = 0;
            result = host().Fg_getParameterWithType(fg_, route->id, &value, dma, kTypeDouble);
            std::snprintf(text, sizeof text, "%.12g", value);
            break;
        }
        case ValueKind::Text:
            result = host().Fg_getParameterWithType(fg_, route->id, text, dma, kTypeText);
            break;
        default: {
            std::int32_t value = 0;
            result = host().Fg_getParameterWithType(fg_, route->id, &value, dma, kTypeInt);
            std::snprintf(text, sizeof text, "%d", value);
            break;
        }
        }
        return result == 0 ? name + "=" + text : name + " error " + std::to_string(result);
    }

    // Every saved key's value on one camera.
    std::vector<std::string> snapshot(int camera) {
        std::vector<std::string> values;
        for (const KeyLine& line : kDefaultSection) values.push_back(get(line.key, camera));
        return values;
    }

    void applySettings() {
        for (int camera = 0; camera < kCameras; ++camera) {
            for (const Setting& s : kSettings) {
                ASSERT_EQ(set(s.name, s.value + (s.perCamera ? camera : 0), camera), 0)
                    << s.name << " camera " << camera;
            }
        }
    }

    std::unique_ptr<InstalledApplet> applet_;
    Fg_Struct* fg_ = nullptr;
    TempFolder folder_;
};

// ---- start-up defaults ---------------------------------------------------------------------------------

void expectRegister(const RegisterValue& r, const std::string& name) {
    SCOPED_TRACE(name + " (" + r.parameter + ")");
    EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str())) << "never written";
    if (r.isDouble) {
        double value = -1;
        ASSERT_EQ(simboard_peekDouble(kBoard, name.c_str(), &value), 0);
        EXPECT_EQ(value, r.value);
    } else {
        std::uint64_t value = ~0ull;
        ASSERT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0);
        EXPECT_EQ(value, static_cast<std::uint64_t>(r.value));
    }
}

TEST_F(Kavra01Complete, StartupLeavesEveryCameraAsTheDefaultsDescribe) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    for (int camera = 0; camera < kCameras; ++camera) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        for (const RegisterValue& r : kCameraRegisters) {
            expectRegister(r, forCamera(r.name, camera));
        }
        // the lookup tables: the processing curve of gain 1, gamma 1, offset 0, in all six memories
        {
            for (const char* colour : {"R", "G", "B"}) {
                for (int k = 0; k < 2; ++k) {
                    const std::string name = "Device1_Process" + std::to_string(camera) + "_LookupTable_" + colour +
                                             "_" + std::to_string(k) + "_LUTcontent";
                    SCOPED_TRACE(name);
                    EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str()));
                    std::vector<std::uint64_t> entries(4096, ~0ull);
                    ASSERT_EQ(simboard_peekMemory(kBoard, name.c_str(), 0, 4096, entries.data()), 0);
                    for (std::uint64_t i = 0; i < 4096; ++i) {
                        ASSERT_EQ(entries[i], (i * 16383 * 2 + 4095) / (2 * 4095)) << "entry " << i;
                    }
                    EXPECT_EQ(entries[2047], 8189u);
                    EXPECT_EQ(entries[2048], 8194u);
                }
            }
        }
        // the inner handle's image timeout, with the camera's DMA index
        {
            bool forwarded = false;
            for (const JournalEntry& e : readJournal()) {
                if (e.source == SIM_SOURCE_INNER && e.operation == SIM_OP_SET && e.id == 600 &&
                    e.index == static_cast<std::uint32_t>(camera) && e.value == "1000000" && e.result == 0)
                    forwarded = true;
            }
            EXPECT_TRUE(forwarded) << "FG_TIMEOUT 1000000 not set on the inner handle";
        }
        // no debug file on debug point 0
        {
            const std::string name = forCamera("Device1_Process{n}_DebugCameraIn_DebugFile", camera);
            EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str())) << name;
            char text[64] = "x";
            EXPECT_EQ(simboard_peekText(kBoard, name.c_str(), text, sizeof text), 0);
            EXPECT_STREQ(text, "");
        }
    }
    for (const RegisterValue& r : kFixedRegisters) {
        expectRegister(r, r.name);
    }
}

TEST_F(Kavra01Complete, StartupWritesCameraAfterCameraInTheOrderOfTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));

    // The writes of the start-up, as "name[index]" (the inner handle's FG_TIMEOUT as "inner:600[index]").
    std::vector<std::string> writes;
    for (const JournalEntry& e : readJournal()) {
        if (e.operation != SIM_OP_SET || (e.source != SIM_SOURCE_INNER && e.source != SIM_SOURCE_BRIXHW)) continue;
        writes.push_back((e.id == 600 ? std::string("inner:600") : e.name) + "[" + std::to_string(e.index) + "]");
    }
    // Each row's marker, camera 0's 79 rows first, must come in this order.
    std::size_t at = 0;
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const auto& row : kavra01test::kStartupDefaults) {
            if (row.marker[0] == '\0') continue;
            const std::string expected = forCamera(row.marker, camera) + "[" + std::to_string(camera) + "]";
            while (at < writes.size() && writes[at] != expected) ++at;
            ASSERT_LT(at, writes.size()) << expected << " (" << row.parameter << ", camera " << camera
                                         << ") missing or out of order";
            ++at;
        }
    }
}

TEST_F(Kavra01Complete, StartupWithFlagBitZeroWritesNoDefault) {
    ASSERT_NO_FATAL_FAILURE(startApplet(1));
    for (int camera = 0; camera < kCameras; ++camera) {
        for (const auto& row : kavra01test::kStartupDefaults) {
            const std::string marker = forCamera(row.marker, camera);
            if (marker.empty() || marker == "inner:600") continue;
            EXPECT_FALSE(simboard_wasWritten(kBoard, marker.c_str())) << marker;
        }
    }
    for (const JournalEntry& e : readJournal()) {
        EXPECT_FALSE(e.source == SIM_SOURCE_INNER && e.operation == SIM_OP_SET && e.id == 600) << describe(e);
    }
    // The caches keep the constructor's values.
    EXPECT_EQ(get("FG_WIDTH", 2), "FG_WIDTH=1024");
}

// ---- save ----------------------------------------------------------------------------------------------

std::string header() {
    return "[Kamerasektion]\r\n\r\nConfigFileVersion=2.0;\r\nHersteller='Valdorn GmbH';\r\nTyp='Kavra01';\r\n"
           "Version='2.6';\r\nLoadAppletId=0;\r\nAktivePort=0;\r\n";
}

TEST_F(Kavra01Complete, SaveWritesTheHeaderAndFourSectionsOfNinetyFiveKeysWithCrLf) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.file("defaults.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);

    std::string expected = header();
    for (char port : {'A', 'B', 'C', 'D'}) {
        expected += std::string("\r\n[Port ") + port + "]\r\n";
        for (const KeyLine& line : kDefaultSection) expected += std::string(line.key) + "=" + line.value + ";\r\n";
    }
    const std::string text = readFile(file);
    EXPECT_EQ(text, expected);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    EXPECT_EQ(lines, 396u);
}

TEST_F(Kavra01Complete, SaveAnswers5001WhenAKeyCannotBeRead) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const char* delay = "Device1_Process4_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width";
    simboard_failRegister(delay, SIM_OP_GET, -2070);
    const std::string file = folder_.file("partial.zcf");
    EXPECT_EQ(host().Fg_saveConfig(fg_, file.c_str()), -5001);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), -5001);
    simboard_clearFaults();

    // Everything else is written; only port C lacks the key.
    const std::string text = readFile(file);
    std::string expected = header();
    for (char port : {'A', 'B', 'C', 'D'}) {
        expected += std::string("\r\n[Port ") + port + "]\r\n";
        for (const KeyLine& line : kDefaultSection) {
            if (port == 'C' && std::strcmp(line.key, "FG_TRIGGER_PULSEFORMGEN0_DELAY") == 0) continue;
            expected += std::string(line.key) + "=" + line.value + ";\r\n";
        }
    }
    EXPECT_EQ(text, expected);
    // A save that answers 0 again afterwards.
    EXPECT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);
}

// ---- load ----------------------------------------------------------------------------------------------

TEST_F(Kavra01Complete, SaveThenLoadReproducesEveryParameterOnEveryCamera) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    applySettings();
    std::vector<std::vector<std::string>> saved;
    for (int camera = 0; camera < kCameras; ++camera) saved.push_back(snapshot(camera));
    // The cameras differ, so each section must reach its own camera.
    EXPECT_NE(saved[0], saved[1]);
    const std::string first = folder_.file("settings.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, first.c_str()), 0);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    EXPECT_NE(snapshot(0), saved[0]);
    ASSERT_EQ(host().Fg_loadConfig(fg_, first.c_str()), 0);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), 0);
    for (int camera = 0; camera < kCameras; ++camera) EXPECT_EQ(snapshot(camera), saved[camera]) << "camera " << camera;

    // Saving the loaded applet gives the same file.
    const std::string second = folder_.file("again.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, second.c_str()), 0);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(Kavra01Complete, FileWithoutPortDAppliesPortsAToCAndAnswers5000) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::vector<std::string> defaults = snapshot(3);
    applySettings();
    std::vector<std::vector<std::string>> saved;
    for (int camera = 0; camera < kCameras; ++camera) saved.push_back(snapshot(camera));
    const std::string file = folder_.file("three.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    const std::string::size_type portD = text.find("\r\n[Port D]\r\n");
    ASSERT_NE(portD, std::string::npos);
    text.erase(portD + 2);
    writeFile(file, text);

    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), -5000);
    EXPECT_EQ(host().Fg_getLastErrorNumber(fg_), -5000);
    for (int camera = 0; camera < 3; ++camera) EXPECT_EQ(snapshot(camera), saved[camera]) << "camera " << camera;
    // Camera 3 keeps its defaults; the board-wide outputs and debounce are those ports A to C set.
    const std::vector<std::string> now = snapshot(3);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool boardWide = kBoardWideKeys.count(kDefaultSection[i].key) != 0;
        EXPECT_EQ(now[i], boardWide ? saved[3][i] : defaults[i]);
    }
}

TEST_F(Kavra01Complete, ARefusedValueDoesNotStayInTheCache) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.file("refused.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    // Port B: a pattern outside its table, a LUT type outside its table with a
    // gain that only that setter would bring into force, a timeout that is fine.
    text = withLine(text, 'B', "FG_CAMERASIMULATOR_PATTERN", "FG_CAMERASIMULATOR_PATTERN=7;");
    text = withLine(text, 'B', "FG_LUT_TYPE", "FG_LUT_TYPE=1;");
    text = withLine(text, 'B', "FG_PROCESSING_GAIN", "FG_PROCESSING_GAIN=2;");
    text = withLine(text, 'B', "FG_TIMEOUT", "FG_TIMEOUT=5000;");
    writeFile(file, text);

    simboard_journalClear();
    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), 0);
    EXPECT_EQ(get("FG_CAMERASIMULATOR_PATTERN", 1), "FG_CAMERASIMULATOR_PATTERN=3");
    EXPECT_EQ(get("FG_LUT_TYPE", 1), "FG_LUT_TYPE=3");
    EXPECT_EQ(get("FG_PROCESSING_GAIN", 1), "FG_PROCESSING_GAIN=1");
    EXPECT_EQ(get("FG_TIMEOUT", 1), "FG_TIMEOUT=5000");
    // What was refused left the hardware alone.
    for (const JournalEntry& e : registerWrites()) {
        EXPECT_NE(e.name, "Device1_Process1_CameraSimulator_Y_Divisor");
        EXPECT_NE(e.name, "Device1_Process1_LookupTable_R_0_LUTcontent");
    }
    std::uint64_t divisor = 0;
    ASSERT_EQ(simboard_peekInt(kBoard, "Device1_Process1_CameraSimulator_Y_Divisor", &divisor), 0);
    EXPECT_EQ(divisor, 256u);
    // The other cameras took the file as it was.
    EXPECT_EQ(get("FG_CAMERASIMULATOR_PATTERN", 0), "FG_CAMERASIMULATOR_PATTERN=3");
    EXPECT_EQ(get("FG_TIMEOUT", 2), "FG_TIMEOUT=1000000");
}

TEST_F(Kavra01Complete, ALoadThatStopsLeavesNoUnappliedValueInTheCache) {
    ASSERT_NO_FATAL_FAILURE(startApplet(0));
    const std::string file = folder_.file("stops.zcf");
    ASSERT_EQ(host().Fg_saveConfig(fg_, file.c_str()), 0);
    std::string text = readFile(file);
    // Port A: a new timeout and trigger rate, but no trigger state: the second
    // pass stops at it, after the timeout and before the trigger rate.
    text = withLine(text, 'A', "FG_TIMEOUT", "FG_TIMEOUT=5000;");
    text = withLine(text, 'A', "FG_TRIGGER_FRAMESPERSECOND", "FG_TRIGGER_FRAMESPERSECOND=20;");
    text = withLine(text, 'A', "FG_TRIGGERSTATE", "");
    writeFile(file, text);

    EXPECT_EQ(host().Fg_loadConfig(fg_, file.c_str()), -5000);
    EXPECT_EQ(get("FG_TIMEOUT", 0), "FG_TIMEOUT=5000");
    EXPECT_EQ(get("FG_TRIGGER_FRAMESPERSECOND", 0), "FG_TRIGGER_FRAMESPERSECOND=8");
    std::uint64_t period = 0;
    ASSERT_EQ(simboard_peekInt(kBoard,
                               "Device1_Process4_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number",
                               &period),
              0);
    EXPECT_EQ(period, 19999991u);
}

}  // namespace
