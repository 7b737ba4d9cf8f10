// The keys of a line design's port section that the save writes as a record
// of the moment and the load never reads (shared by the configuration tests).
#pragma once

#include <set>
#include <string>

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
