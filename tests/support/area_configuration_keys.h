// The keys of an area design's configuration-file port section, as the save
// writes them and the load reads them (shared by the configuration tests of
// the area families): the list of the Bayer designs, and what the LUT enable
// and the order of the gains change in it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace areaconfig {

enum class Kind { Int, Double, Text };

// When the load reads the key: into the cache and then to the setter, into
// the cache only (another key's setter brings it into force), to the setter
// only (switched from the value in force), or never (a record of the moment).
enum class Load { Both, CacheOnly, SetterOnly, NotRead };

struct KeyRow {
    std::string key;
    Kind kind;
    Load load;
    // For a key only cached: the parameter whose setter brings it into force.
    std::string through;
};

// The order of the white-balance gains in a section, or none.
enum class Gains { GreenRedBlue, RedBlueGreen, None };

// What sets an area design's port section apart: whether it holds
// FG_LUT_ENABLE (before FG_LUT_TYPE) and its gains.
struct SectionShape {
    bool lutEnable;
    Gains gains;
};

inline std::vector<KeyRow> sectionKeys(const SectionShape& shape) {
    const Kind I = Kind::Int, D = Kind::Double, T = Kind::Text;
    const Load B = Load::Both, C = Load::CacheOnly, S = Load::SetterOnly, N = Load::NotRead;
    const std::string mode = "FG_CAMERASIMULATOR_SELECT_MODE", lut = "FG_LUT_TYPE";
    std::vector<KeyRow> keys = {
        {"FG_TIMEOUT", I, B, ""},
        {"FG_PIXELFORMAT", I, B, ""},
        {"FG_CXP_TRIGGER_PACKET_MODE", I, B, ""},
        {"FG_DEBUGSOURCE", I, N, ""},
        {"FG_DEBUGINENABLE", I, N, ""},
        {"FG_DEBUGFILE", T, B, ""},
        {"FG_DEBUGOUTENABLE", I, N, ""},
        {"FG_VANTAGEPOINT", I, B, ""},
        {"FG_SENSORWIDTH", I, B, ""},
        {"FG_SENSORHEIGHT", I, B, ""},
        {"FG_WIDTH", I, B, ""},
        {"FG_HEIGHT", I, B, ""},
        {"FG_XOFFSET", I, B, ""},
        {"FG_YOFFSET", I, B, ""},
        {"FG_FORMAT", I, B, ""},
        {"FG_BITALIGNMENT", I, B, ""},
        {"FG_CUSTOM_BIT_SHIFT_RIGHT", I, B, ""},
        {"FG_CAMERASIMULATOR_ENABLE", I, B, ""},
        {"FG_CAMERASIMULATOR_WIDTH", I, C, mode},
        {"FG_CAMERASIMULATOR_LINE_GAP", I, C, mode},
        {"FG_CAMERASIMULATOR_HEIGHT", I, C, mode},
        {"FG_CAMERASIMULATOR_FRAME_GAP", I, C, mode},
        {"FG_CAMERASIMULATOR_PATTERN", I, B, ""},
        {"FG_CAMERASIMULATOR_PATTERN_OFFSET", I, B, ""},
        {"FG_CAMERASIMULATOR_ROLL", I, B, ""},
        {"FG_CAMERASIMULATOR_SELECT_MODE", I, B, ""},
        {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", D, C, mode},
        {"FG_CAMERASIMULATOR_LINERATE", D, C, mode},
        {"FG_CAMERASIMULATOR_FRAMERATE", D, C, mode},
        {"FG_CAMERASIMULATOR_TRIGGER_MODE", I, B, ""},
        {"FG_CAMERASIMULATOR_ACTIVE", I, N, ""},
        {"FG_CAMERASIMULATOR_PASSIVE", I, N, ""},
        {"FG_IMG_SELECT_PERIOD", I, B, ""},
        {"FG_IMG_SELECT", I, B, ""},
        {"FG_LUT_TYPE", I, B, ""},
        {"FG_LUT_CUSTOM_FILE", T, C, lut},
        {"FG_PROCESSING_OFFSET", D, C, lut},
        {"FG_PROCESSING_GAIN", D, C, lut},
        {"FG_PROCESSING_GAMMA", D, C, lut},
        {"FG_PROCESSING_INVERT", I, C, lut},
        {"FG_SCALINGFACTOR_GREEN", D, B, ""},
        {"FG_SCALINGFACTOR_RED", D, B, ""},
        {"FG_SCALINGFACTOR_BLUE", D, B, ""},
        {"FG_AREATRIGGERMODE", I, S, ""},
        {"FG_TRIGGERSTATE", I, S, ""},
        {"FG_TRIGGER_FRAMESPERSECOND", D, B, ""},
        {"FG_TRIGGERIN_DEBOUNCE", D, B, ""},
        {"FG_TRIGGERIN_SRC", I, B, ""},
        {"FG_TRIGGERIN_POLARITY", I, B, ""},
        {"FG_TRIGGERIN_DOWNSCALE", I, B, ""},
        {"FG_TRIGGERIN_DOWNSCALE_PHASE", I, B, ""},
        {"FG_TRIGGERIN_STATS_SOURCE", I, B, ""},
        {"FG_TRIGGERIN_STATS_POLARITY", I, B, ""},
        {"FG_TRIGGER_MULTIPLY_PULSES", I, B, ""},
        {"FG_TRIGGERQUEUE_MODE", I, B, ""},
        {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", I, B, ""},
        {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", I, B, ""},
    };
    for (int k = 0; k < 4; ++k) {
        const std::string gen = "FG_TRIGGER_PULSEFORMGEN" + std::to_string(k);
        keys.push_back({gen + "_DOWNSCALE", I, B, ""});
        keys.push_back({gen + "_DOWNSCALE_PHASE", I, B, ""});
        keys.push_back({gen + "_DELAY", D, B, ""});
        keys.push_back({gen + "_WIDTH", D, B, ""});
    }
    keys.push_back({"FG_TRIGGERCAMERA_OUT_SELECT", I, B, ""});
    for (int k = 0; k < 8; ++k) keys.push_back({"FG_TRIGGERCAMERA_GPO" + std::to_string(k), I, B, ""});
    for (int k = 0; k < 8; ++k) keys.push_back({"FG_TRIGGEROUT_SELECT_GPO_" + std::to_string(k), I, B, ""});
    keys.push_back({"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", I, B, ""});
    keys.push_back({"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", I, B, ""});
    keys.push_back({"FG_TRIGGEROUT_STATS_SOURCE", I, B, ""});
    keys.push_back({"FG_TRIGGER_OUTPUT_EVENT_SELECT", I, B, ""});

    // The list above has no LUT enable and the gains green, red, blue.
    const auto at = [&keys](const std::string& key) {
        return std::find_if(keys.begin(), keys.end(), [&key](const KeyRow& row) { return row.key == key; });
    };
    if (shape.lutEnable) keys.insert(at("FG_LUT_TYPE"), {"FG_LUT_ENABLE", I, B, ""});
    if (shape.gains == Gains::GreenRedBlue) return keys;
    keys.erase(at("FG_SCALINGFACTOR_GREEN"), at("FG_AREATRIGGERMODE"));
    if (shape.gains == Gains::RedBlueGreen) {
        keys.insert(at("FG_AREATRIGGERMODE"), {{"FG_SCALINGFACTOR_RED", D, B, ""},
                                               {"FG_SCALINGFACTOR_BLUE", D, B, ""},
                                               {"FG_SCALINGFACTOR_GREEN", D, B, ""}});
    }
    return keys;
}

// The keys of the list that the load reads in the first pass (cached) and in
// the second (handed to their setters).
inline std::size_t cachedCount(const std::vector<KeyRow>& keys) {
    return std::count_if(keys.begin(), keys.end(),
                         [](const KeyRow& k) { return k.load == Load::Both || k.load == Load::CacheOnly; });
}
inline std::size_t appliedCount(const std::vector<KeyRow>& keys) {
    return std::count_if(keys.begin(), keys.end(),
                         [](const KeyRow& k) { return k.load == Load::Both || k.load == Load::SetterOnly; });
}

}  // namespace areaconfig
