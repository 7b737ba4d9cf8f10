// What the configuration tests of the line designs share about a port
// section: the keys that the save writes as a record of the moment and the
// load never reads, and the whole section that a save writes right after
// start-up with the start-up defaults, for the values where the designs of
// the line families differ.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "zcf_sections.h"

// All fifteen keys also appear in lineDefaultSection, so they belong in the expected text of a
// save even though a load skips them. Being read-only is not what decides membership: twelve of
// them are in kLineReadOnlyIds as well, but the three FG_DEBUG keys are not. A key added here
// needs its line in the section too if the save writes it.
inline const std::set<std::string> kWrittenNotRead = {
    "FG_DEBUGSOURCE",
    "FG_DEBUGINENABLE",
    "FG_DEBUGOUTENABLE",
    "FG_CAMERASIMULATOR_ACTIVE",
    "FG_CAMERASIMULATOR_PASSIVE",
    "FG_DIGIO_INPUT",
    "FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT",
    "FG_SIGNAL_ANALYZER_0_PERIOD_MAX",
    "FG_SIGNAL_ANALYZER_0_PERIOD_MIN",
    "FG_SIGNAL_ANALYZER_0_PULSE_COUNT",
    "FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT",
    "FG_SIGNAL_ANALYZER_1_PERIOD_MAX",
    "FG_SIGNAL_ANALYZER_1_PERIOD_MIN",
    "FG_SIGNAL_ANALYZER_1_PULSE_COUNT",
    "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE",
};

namespace brix { namespace test { namespace zcf {

// Where a line design's section after start-up differs from its family's.
struct LineSectionDefaults {
    // Fills FG_PIXELFORMAT, the second line of the section. No field of this struct has a default,
    // so one left out of a brace initializer becomes null, false or 0; give all of them, in this
    // order.
    const char* pixelFormat;
    // Fills FG_FORMAT, which follows the offsets; it is a separate value from pixelFormat and need
    // not match it.
    const char* format;
    // Adds three lines and changes no value; without it the keys are absent, not written as 0.
    bool rgb;                           // the three white-balance gains
    // Says whether the section has the key at all, not whether the table is on: when the line is
    // there, its value is "0".
    bool lutEnable;                     // FG_LUT_ENABLE
    // The only numeric field; it is turned into decimal text for FG_TRIGGERCAMERA_SOURCE, so 2000
    // becomes "2000".
    std::int32_t triggerCameraSource;   // the camera's own ExSync
    // The simulator's width and three rates as its getters answer them after
    // start-up (select mode 1, line rate).
    const char* simulatorWidth;
    // The rates are given as text and go into the section unchanged, so they must have the exact
    // digits that the save writes; an equal number in another notation is a different line.
    const char* simulatorPixelFrequency;
    const char* simulatorLineRate;
    const char* simulatorFrameRate;
};

// A line design's port section right after start-up with the start-up
// defaults, in the order the save writes it.
inline std::vector<KeyLine> lineDefaultSection(const LineSectionDefaults& d) {
    // The section is built in file order from four pieces: 34 common lines, the optional gains,
    // the optional lookup-table switch and 76 more common lines. That makes 110 lines with neither
    // option and 114 with both. A new key has to go in at the place where the save writes it,
    // since the position is part of what this list states.
    std::vector<KeyLine> lines = {
        {"FG_TIMEOUT", "1000000"},
        {"FG_PIXELFORMAT", d.pixelFormat},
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
        {"FG_FORMAT", d.format},
        {"FG_BITALIGNMENT", "1"},
        {"FG_CUSTOM_BIT_SHIFT_RIGHT", "0"},
        {"FG_CAMERASIMULATOR_ENABLE", "0"},
        {"FG_CAMERASIMULATOR_WIDTH", d.simulatorWidth},
        {"FG_CAMERASIMULATOR_LINE_GAP", "0"},
        {"FG_CAMERASIMULATOR_HEIGHT", "1024"},
        {"FG_CAMERASIMULATOR_FRAME_GAP", "0"},
        {"FG_CAMERASIMULATOR_PATTERN", "3"},
        {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "0"},
        {"FG_CAMERASIMULATOR_ROLL", "1"},
        {"FG_CAMERASIMULATOR_SELECT_MODE", "1"},
        {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", d.simulatorPixelFrequency},  // not the selected rate
        {"FG_CAMERASIMULATOR_LINERATE", d.simulatorLineRate},
        {"FG_CAMERASIMULATOR_FRAMERATE", d.simulatorFrameRate},
        {"FG_CAMERASIMULATOR_TRIGGER_MODE", "0"},
        {"FG_CAMERASIMULATOR_ACTIVE", "0"},
        {"FG_CAMERASIMULATOR_PASSIVE", "0"},
        {"FG_IMG_SELECT_PERIOD", "1"},
        {"FG_IMG_SELECT", "0"},
    };
    // The gains sit between the image selection and the lookup table, which is why the common
    // lines are split into two lists here. Their order is red, blue, green, as in the file, not
    // the usual red, green, blue.
    if (d.rgb) {
        lines.push_back({"FG_SCALINGFACTOR_RED", "1"});
        lines.push_back({"FG_SCALINGFACTOR_BLUE", "1"});
        lines.push_back({"FG_SCALINGFACTOR_GREEN", "1"});
    }
    // Comes after the gains and directly before FG_LUT_TYPE. A design without this key still gets
    // the other lookup-table lines, because those are in the common part below.
    if (d.lutEnable) lines.push_back({"FG_LUT_ENABLE", "0"});
    // These lines are the same for each line design except for the camera trigger source, which is
    // taken from `d`. They also hold twelve of the kWrittenNotRead keys with their start-up value,
    // such as the analyzer counters at 0; the other three, the debug keys, are in the first list.
    const std::vector<KeyLine> rest = {
        {"FG_LUT_TYPE", "3"},
        {"FG_LUT_CUSTOM_FILE", "''"},
        {"FG_PROCESSING_OFFSET", "0"},
        {"FG_PROCESSING_GAIN", "1"},
        {"FG_PROCESSING_GAMMA", "1"},
        {"FG_PROCESSING_INVERT", "0"},
        {"FG_LINETRIGGERMODE", "1"},
        {"FG_EXSYNCON", "1"},
        {"FG_LINETRIGGERINSRC", "1"},
        {"FG_LINETRIGGERINPOLARITY", "0"},
        {"FG_LINETRIGGERDEBOUNCING", "0.112"},
        {"FG_LINE_DOWNSCALE", "1"},
        {"FG_LINE_DOWNSCALEINIT", "1"},
        {"FG_SHAFTENCODERON", "0"},
        {"FG_SHAFTENCODERMODE", "1"},
        {"FG_SHAFTENCODERINSRC", "2"},
        {"FG_SHAFTENCODERLEADING", "0"},
        {"FG_SHAFTENCODER_COMPENSATION_ENABLE", "1"},
        {"FG_SHAFTENCODER_COMPENSATION_COUNT", "0"},
        {"FG_LINEPERIODE", "200"},
        {"FG_LINEEXPOSURE", "19"},
        {"FG_EXSYNCPOLARITY", "1"},
        {"FG_LINETRIGGERDELAY", "0"},
        {"FG_IMGTRIGGERMODE", "0"},
        {"FG_IMGTRIGGERON", "1"},
        {"FG_FLASHON", "1"},
        {"FG_IMGTRIGGER_ASYNC_HEIGHT", "1024"},
        {"FG_IMGTRIGGERINSRC", "0"},
        {"FG_IMGTRIGGERINPOLARITY", "0"},
        {"FG_IMGTRIGGERGATEDELAY", "0"},
        {"FG_IMGTRIGGERDEBOUNCING", "0.112"},
        {"FG_FLASH_POLARITY", "1"},
        {"FG_STROBEPULSEDELAY", "0"},
        {"FG_SETSOFTWARETRIGGER", "0"},
        {"FG_TRIGGERCAMERA_SOURCE", std::to_string(d.triggerCameraSource)},
        {"FG_TRIGGERCAMERA_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_0_SOURCE", "2002"},
        {"FG_TRIGGEROUT_GPO_0_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_1_SOURCE", "2001"},
        {"FG_TRIGGEROUT_GPO_1_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_2_SOURCE", "2000"},
        {"FG_TRIGGEROUT_GPO_2_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_3_SOURCE", "5"},
        {"FG_TRIGGEROUT_GPO_3_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_4_SOURCE", "5"},
        {"FG_TRIGGEROUT_GPO_4_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_5_SOURCE", "5"},
        {"FG_TRIGGEROUT_GPO_5_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_6_SOURCE", "5"},
        {"FG_TRIGGEROUT_GPO_6_POLARITY", "1"},
        {"FG_TRIGGEROUT_GPO_7_SOURCE", "5"},
        {"FG_TRIGGEROUT_GPO_7_POLARITY", "1"},
        {"FG_TRIGGEROUT_FRONT_GPO_0_SOURCE", "2002"},
        {"FG_TRIGGEROUT_FRONT_GPO_0_POLARITY", "1"},
        {"FG_TRIGGEROUT_FRONT_GPO_1_SOURCE", "2001"},
        {"FG_TRIGGEROUT_FRONT_GPO_1_POLARITY", "1"},
        {"FG_DIGIO_OUTPUT", "3"},  // GPO 3 and GPO 7 at VCC
        {"FG_DIGIO_INPUT", "0"},
        {"FG_SIGNAL_ANALYZER_0_SOURCE", "2000"},
        {"FG_SIGNAL_ANALYZER_0_POLARITY", "1"},
        {"FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT", "0"},
        {"FG_SIGNAL_ANALYZER_0_PERIOD_MAX", "0"},
        {"FG_SIGNAL_ANALYZER_0_PERIOD_MIN", "0"},
        {"FG_SIGNAL_ANALYZER_0_PULSE_COUNT", "0"},
        {"FG_SIGNAL_ANALYZER_1_SOURCE", "2100"},
        {"FG_SIGNAL_ANALYZER_1_POLARITY", "1"},
        {"FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT", "0"},
        {"FG_SIGNAL_ANALYZER_1_PERIOD_MAX", "0"},
        {"FG_SIGNAL_ANALYZER_1_PERIOD_MIN", "0"},
        {"FG_SIGNAL_ANALYZER_1_PULSE_COUNT", "0"},
        {"FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", "0"},
        {"FG_SIGNAL_ANALYZER_CLEAR", "1"},
        {"FG_CUSTOM_SIGNAL_EVENT_0_SOURCE", "2000"},
        {"FG_CUSTOM_SIGNAL_EVENT_0_POLARITY", "1"},
        {"FG_CUSTOM_SIGNAL_EVENT_1_SOURCE", "2002"},
        {"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", "1"},
    };
    // Appended last, so that the optional lines pushed above stay in front of FG_LUT_TYPE.
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

}}}  // namespace brix::test::zcf
