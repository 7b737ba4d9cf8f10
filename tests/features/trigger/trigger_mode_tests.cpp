// Area trigger mode and trigger state of a design through its exports: every
// transition writes its exact register sequence (checked in the journal, for
// the camera's own registers with the camera's index), failures leave the
// cached mode or state as they were, camera 0 has no synchronized mode, and
// the access of the forty-one trigger nodes follows the mode.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "trigger_names.h"

namespace {

using namespace triggertest;
using namespace brix::test;

class TriggerMode : public DesignTest {};
class TriggerAccess : public DesignTest {};

using Tokens = std::vector<std::string>;

// These are the values the mode parameter takes. After a start a camera is in Generator mode and
// Sync Stop, which is where the tests below begin.
constexpr int kGenerator = 1, kExternal = 2, kSynchronized = 3, kSoftware = 4;
constexpr int kActive = 0, kAsyncStop = 1, kSyncStop = 2;

// Short names of a camera's trigger-chain registers, "#" for its digit.
struct ShortName {
    const char* name;
    const char* token;
};
// Each name must contain a "#", because tokens() replaces the first one it finds and
// std::string::replace throws if there is none. A register that is not listed still appears in the
// result, under its full name.
const ShortName kShortNames[] = {
    {"Device1_Process{t}_Trigger_TriggerCam#_PulseFormGenerators_Clear_Mode", "Clear"},
    {"Device1_Process{t}_Trigger_TriggerCam#_TriggerMode_SelectExternal_Select", "External"},
    {"Device1_Process{t}_Trigger_TriggerCam#_PulseFormGenerators_Enable_Select", "Enable"},
    {"Device1_Process{t}_Trigger_Monitoring_CheckForMissingFrame_Cam#_ResetMissing_Mode", "ResetMissing"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Generators_ClearQueuePulse_Mode", "QueuePulse"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Generators_EnableQueue_Select", "Queue"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Downscale_Clear_Mode", "InputDownscaleClear"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Generators_ClearDownscale_Mode", "GeneratorDownscaleClear"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Synchronize_SlaveMode_Select", "Slave"},
    {"Device1_Process{t}_Trigger_TriggerCam#_Generators_Generator_MinimumPeriod_Number", "Period"},
};

// The writes since the mark as "<short name>=<value>"; a write of another
// camera's register, with another index or type, stays in full. The period
// written at 8 Hz reads "Period=8Hz".
Tokens tokens(const StartedApplet& applet, int camera) {
    Tokens out;
    const std::string digit = std::to_string(camera);
    // The index in brackets must be the camera's own digit. A write to the right register with
    // another index therefore does not match and stays visible in full, which fails the
    // comparison.
    const std::string suffix = "[" + digit + "]=";
    const std::string eightHz = "Period=" + period8Hz(applet.values().triggerClockNs);
    for (const std::string& write : applet.writes()) {
        std::string token = write;
        for (const ShortName& s : kShortNames) {
            // The placeholder for the process is expanded first and the "#" replaced afterwards,
            // so one table serves all designs and cameras.
            std::string name = applet.expand(s.name);
            name.replace(name.find('#'), 1, digit);
            if (write.compare(0, name.size() + suffix.size(), name + suffix) == 0) {
                // Everything after the "=" is kept as it is, so a failed write reads, for example,
                // "Queue=!-2075".
                token = std::string(s.token) + "=" + write.substr(name.size() + suffix.size());
                break;
            }
        }
        // The 8 Hz period differs with the clock (19999991 or 15624990), and naming it lets one
        // expected list serve both. Any other period keeps its number and so does not match
        // "Period=8Hz".
        out.push_back(token == eightHz ? "Period=8Hz" : token);
    }
    return out;
}

// Joins two sequences in order. The left one is taken by value, so the shared constants below are
// not changed when longer sequences are built from them.
Tokens operator+(Tokens a, const Tokens& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Used for starts from Async Stop, where the hold (Clear=1) is already in place and the start does
// not write it again. The list must not be empty.
Tokens dropFirst(Tokens a) {
    a.erase(a.begin());
    return a;
}
// Used for leaving Synchronized while Active: the slave mode is dropped right after the hold,
// before the rest of the new mode's start. The list needs at least one element.
Tokens afterFirst(Tokens a, const std::string& t) {
    a.insert(a.begin() + 1, t);
    return a;
}
// Removes the first match only, and returns the list unchanged if there is none. The loop has to
// end after the erase, which invalidates the iterator.
Tokens withoutToken(Tokens a, const std::string& t) {
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (*it == t) {
            a.erase(it);
            break;
        }
    }
    return a;
}

// The operations, as register writes (rate 8 Hz re-applied on every start: its
// period at the design's clock, 19999991 at 6.25 ns, 15624990 at 8 ns).
const Tokens kHold = {"Clear=1"};
// These constants are built at run time in the order they are written here. The combined sequences
// further down copy the short ones, so they must stay below them.
const Tokens kRelease = {"Clear=0"};
const Tokens kReset = {"ResetMissing=2", "Clear=2"};
// The generator is set up between QueuePulse=1 and QueuePulse=0: queue, period and enable are all
// written while the pulse is held at 1. Stopping writes just the first half of this pair, and the
// next run completes it.
const Tokens kRun = {"QueuePulse=1", "Queue=0", "Period=8Hz", "Enable=1", "QueuePulse=0"};
const Tokens kStop = {"QueuePulse=1"};
// Differs from the plain run in a single write, Queue=1 in place of Queue=0.
const Tokens kRunQueued = {"QueuePulse=1", "Queue=1", "Period=8Hz", "Enable=1", "QueuePulse=0"};
// The start sequences.
const Tokens kG = kHold + kReset + kRelease + kRun;
// Unlike the Generator start, which releases the hold before it runs, this one runs first and
// releases at the very end, after both downscale clears and the reset. Moving the release forward
// would change the order on the board even though the same registers are written.
const Tokens kQ = kHold + Tokens{"InputDownscaleClear=2"} + kRunQueued + Tokens{"GeneratorDownscaleClear=2"} + kReset +
                  kRelease;
// The external input is connected last, once the hold is released. Leaving External mode or
// stopping it writes External=0 in turn.
const Tokens kE = kQ + Tokens{"External=1"};
// A synchronized camera writes no queue and no period of its own; it sets the slave mode under the
// hold and enables its pulse forms after the release.
const Tokens kY = kHold + Tokens{"Slave=1"} + kReset + kRelease + Tokens{"Enable=1"};

// One step from a known mode and state. The camera is a role, and writes holds what the step
// itself must write, without the writes needed to get to the starting point.
struct Transition {
    const char* name;
    int camera;
    int mode, state;  // where the camera is before (reached from Generator, Sync Stop)
    int parameter;    // kAreaTriggerMode or kTriggerState
    int value;
    Tokens writes;
};

void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

// While Active, a mode change runs the whole start sequence of the new mode. While stopped it
// writes little or nothing, and the start sequence follows with the next change to Active. Async
// Stop is Sync Stop plus the hold: a start from it in Generator mode needs Clear=0, whereas one
// from Sync Stop does not. Setting the present mode or state again writes nothing.
const Transition kTransitions[] = {
    // mode changes while Active
    {"ActiveGeneratorToExternal", 1, kGenerator, kActive, kAreaTriggerMode, kExternal, kE},
    {"ActiveGeneratorToSoftware", 1, kGenerator, kActive, kAreaTriggerMode, kSoftware, kQ},
    {"ActiveGeneratorToSynchronized", 1, kGenerator, kActive, kAreaTriggerMode, kSynchronized, kY},
    {"ActiveExternalToGenerator", 1, kExternal, kActive, kAreaTriggerMode, kGenerator, Tokens{"External=0"} + kG},
    {"ActiveExternalToSoftware", 1, kExternal, kActive, kAreaTriggerMode, kSoftware, Tokens{"External=0"} + kQ},
    {"ActiveExternalToSynchronized", 1, kExternal, kActive, kAreaTriggerMode, kSynchronized,
     Tokens{"External=0"} + kY},
    {"ActiveSoftwareToGenerator", 1, kSoftware, kActive, kAreaTriggerMode, kGenerator, kG},
    {"ActiveSoftwareToExternal", 1, kSoftware, kActive, kAreaTriggerMode, kExternal, kE},
    {"ActiveSoftwareToSynchronized", 1, kSoftware, kActive, kAreaTriggerMode, kSynchronized, kY},
    {"ActiveSynchronizedToGenerator", 1, kSynchronized, kActive, kAreaTriggerMode, kGenerator,
     afterFirst(kG, "Slave=0")},
    {"ActiveSynchronizedToExternal", 1, kSynchronized, kActive, kAreaTriggerMode, kExternal,
     afterFirst(kE, "Slave=0")},
    {"ActiveSynchronizedToSoftware", 1, kSynchronized, kActive, kAreaTriggerMode, kSoftware,
     afterFirst(kQ, "Slave=0")},
    {"ActiveGeneratorAgain", 1, kGenerator, kActive, kAreaTriggerMode, kGenerator, {}},
    {"ActiveExternalAgain", 0, kExternal, kActive, kAreaTriggerMode, kExternal, {}},

    // mode changes while stopped
    {"AsyncStopExternalToGenerator", 1, kExternal, kAsyncStop, kAreaTriggerMode, kGenerator, kStop},
    {"SyncStopSoftwareToGenerator", 0, kSoftware, kSyncStop, kAreaTriggerMode, kGenerator, kStop},
    {"SyncStopGeneratorToExternal", 0, kGenerator, kSyncStop, kAreaTriggerMode, kExternal, {}},
    {"AsyncStopGeneratorToSoftware", 0, kGenerator, kAsyncStop, kAreaTriggerMode, kSoftware, {}},
    {"SyncStopExternalToSoftware", 2, kExternal, kSyncStop, kAreaTriggerMode, kSoftware, {}},
    {"AsyncStopSoftwareToExternal", 2, kSoftware, kAsyncStop, kAreaTriggerMode, kExternal, {}},
    {"AsyncStopGeneratorToSynchronized", 1, kGenerator, kAsyncStop, kAreaTriggerMode, kSynchronized,
     {"Slave=1", "Enable=0"}},
    {"SyncStopSoftwareToSynchronized", 3, kSoftware, kSyncStop, kAreaTriggerMode, kSynchronized,
     {"Clear=1", "Slave=1", "Enable=0"}},
    // leaving Synchronized while stopped drops the slave mode
    {"SyncStopSynchronizedToGenerator", 1, kSynchronized, kSyncStop, kAreaTriggerMode, kGenerator,
     {"Slave=0", "QueuePulse=1"}},
    {"AsyncStopSynchronizedToExternal", 1, kSynchronized, kAsyncStop, kAreaTriggerMode, kExternal, {"Slave=0"}},
    {"SyncStopSynchronizedToSoftware", 3, kSynchronized, kSyncStop, kAreaTriggerMode, kSoftware, {"Slave=0"}},

    // state changes in Generator mode
    {"GeneratorActiveToAsyncStop", 0, kGenerator, kActive, kTriggerState, kAsyncStop, kHold + kStop},
    {"GeneratorActiveToSyncStop", 0, kGenerator, kActive, kTriggerState, kSyncStop, kStop},
    {"GeneratorAsyncStopToActive", 0, kGenerator, kAsyncStop, kTriggerState, kActive, kReset + kRelease + kRun},
    {"GeneratorSyncStopToActive", 0, kGenerator, kSyncStop, kTriggerState, kActive, kReset + kRun},
    {"GeneratorSyncStopToActiveOnCamera2", 2, kGenerator, kSyncStop, kTriggerState, kActive, kReset + kRun},
    {"GeneratorSyncStopToAsyncStop", 0, kGenerator, kSyncStop, kTriggerState, kAsyncStop, kHold},
    {"GeneratorAsyncStopToSyncStop", 0, kGenerator, kAsyncStop, kTriggerState, kSyncStop, {}},
    {"GeneratorSyncStopAgain", 0, kGenerator, kSyncStop, kTriggerState, kSyncStop, {}},
    // in External mode
    {"ExternalActiveToAsyncStop", 1, kExternal, kActive, kTriggerState, kAsyncStop, kHold + Tokens{"External=0"}},
    {"ExternalActiveToSyncStop", 1, kExternal, kActive, kTriggerState, kSyncStop, {"External=0"}},
    {"ExternalAsyncStopToActive", 1, kExternal, kAsyncStop, kTriggerState, kActive, dropFirst(kE)},
    {"ExternalSyncStopToActive", 1, kExternal, kSyncStop, kTriggerState, kActive, kE},
    {"ExternalSyncStopToAsyncStop", 1, kExternal, kSyncStop, kTriggerState, kAsyncStop, kHold},
    {"ExternalAsyncStopToSyncStop", 1, kExternal, kAsyncStop, kTriggerState, kSyncStop, {}},
    // in Software mode
    {"SoftwareActiveToAsyncStop", 3, kSoftware, kActive, kTriggerState, kAsyncStop, kHold},
    {"SoftwareActiveToSyncStop", 3, kSoftware, kActive, kTriggerState, kSyncStop, {}},
    {"SoftwareAsyncStopToActive", 3, kSoftware, kAsyncStop, kTriggerState, kActive, dropFirst(kQ)},
    {"SoftwareSyncStopToActive", 3, kSoftware, kSyncStop, kTriggerState, kActive, kQ},
    {"SoftwareSyncStopToAsyncStop", 3, kSoftware, kSyncStop, kTriggerState, kAsyncStop, kHold},
    // in Synchronized mode
    {"SynchronizedActiveToAsyncStop", 2, kSynchronized, kActive, kTriggerState, kAsyncStop,
     kHold + Tokens{"Enable=0"}},
    {"SynchronizedActiveToSyncStop", 2, kSynchronized, kActive, kTriggerState, kSyncStop, {"Enable=0"}},
    {"SynchronizedAsyncStopToActive", 2, kSynchronized, kAsyncStop, kTriggerState, kActive,
     kReset + kRelease + Tokens{"Enable=1"}},
    {"SynchronizedSyncStopToActive", 2, kSynchronized, kSyncStop, kTriggerState, kActive,
     withoutToken(kY, "Slave=1")},
    {"SynchronizedSyncStopToAsyncStop", 2, kSynchronized, kSyncStop, kTriggerState, kAsyncStop, kHold},
};

class TriggerTransition : public DesignCaseTest<Transition> {};

TEST_P(TriggerTransition, WritesItsSequence) {
    // A copy, because the camera is replaced below by its actual index.
    Transition t = std::get<1>(GetParam());
    StartedApplet applet(std::get<0>(GetParam()));
    applet.start();
    ASSERT_TRUE(applet.started());
    // Only a camera beside camera 0 can follow it.
    const bool synchronized = t.mode == kSynchronized || (t.parameter == kAreaTriggerMode && t.value == kSynchronized);
    // With one camera the role would resolve to camera 0, which refuses Synchronized mode, so the
    // setup could not succeed.
    if (synchronized && applet.cameraCount() < 2) GTEST_SKIP() << "no camera to follow";
    // The index is needed for the register names in tokens() and for the read-backs. Transitions
    // for camera 3 run on the last camera of a smaller design.
    t.camera = static_cast<int>(applet.camera(static_cast<std::uint32_t>(t.camera)));  // by role
    // The mode is set first, while the camera is still in Sync Stop, so that the state change
    // after it starts the camera in that mode. In the other order the camera would start as a
    // generator and then change mode while running.
    ASSERT_EQ(setValue(applet, integer(t.camera, kAreaTriggerMode, t.mode)), 0);
    ASSERT_EQ(setValue(applet, integer(t.camera, kTriggerState, t.state)), 0);
    applet.mark();
    ASSERT_EQ(setValue(applet, integer(t.camera, t.parameter, t.value)), 0);
    // The whole list is compared, so a write to another camera's register also fails the test.
    EXPECT_EQ(tokens(applet, t.camera), t.writes);
    // A transition changes one of the two parameters, and the other must keep the value from the
    // setup.
    const bool modeChange = t.parameter == kAreaTriggerMode;
    EXPECT_EQ(applet.getSigned(kAreaTriggerMode, t.camera), modeChange ? t.value : t.mode);
    EXPECT_EQ(applet.getSigned(kTriggerState, t.camera), modeChange ? t.state : t.value);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES(trigger, TriggerTransition, kTransitions);

// ---- refusals and failures -----------------------------------------------------------------

TEST_P(TriggerMode, Camera0HasNoSynchronizedMode) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // Both states are tried because a mode change takes a different path when the camera runs: it
    // would write a start sequence there, so an empty journal says more in Active.
    for (int state : {kSyncStop, kActive}) {
        ASSERT_EQ(setValue(applet, integer(0, kTriggerState, state)), 0);
        applet.mark();
        EXPECT_EQ(setValue(applet, integer(0, kAreaTriggerMode, kSynchronized)), -6000);
        EXPECT_TRUE(applet.writes().empty());
        EXPECT_EQ(applet.getSigned(kAreaTriggerMode, 0), kGenerator);
    }
    // Shows that the refusal belongs to camera 0 and not to the mode. With one camera the loop has
    // nothing to do.
    for (int camera = 1; camera < static_cast<int>(applet.cameraCount()); ++camera) {
        EXPECT_EQ(setValue(applet, integer(camera, kAreaTriggerMode, kSynchronized)), 0) << camera;
    }
}

TEST_P(TriggerMode, ValuesOutsideTheTablesAreRefused) {
    BRIX_SKIP_ON_ONE_CAMERA();
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    applet.mark();
    // The values lie directly beside the accepted range of 1 to 4, and for the state beside 0 to
    // 2.
    for (int mode : {0, 5, -1}) EXPECT_EQ(setValue(applet, integer(1, kAreaTriggerMode, mode)), -6000) << mode;
    for (int state : {3, -1}) EXPECT_EQ(setValue(applet, integer(1, kTriggerState, state)), -6000) << state;
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(applet.getSigned(kAreaTriggerMode, 1), kGenerator);
    EXPECT_EQ(applet.getSigned(kTriggerState, 1), kSyncStop);
}

TEST_P(TriggerMode, StartWithARateThatNoLongerFitsFailsAndKeepsTheState) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // A width of 12.5 s already in the register: 8 Hz does not fit it.
    ASSERT_EQ(simboard_presetInt(kBoard, applet.expand(pulseForm(0, 1, "Width_Width")).c_str(), 2000000000u), 0);
    // The width was put straight into the register, so no parameter check saw it: 2000000000 ticks
    // of 6.25 ns are 12.5 s against a period of 125 ms.
    applet.mark();
    EXPECT_EQ(setValue(applet, integer(0, kTriggerState, kActive)), -2079);
    // The start re-applies the rate, and this is where the check fails. The sequence ends just
    // before the period would be written, and the writes made up to then are not undone.
    EXPECT_EQ(tokens(applet, 0), (kReset + Tokens{"QueuePulse=1", "Queue=0"}));
    EXPECT_EQ(applet.getSigned(kTriggerState, 0), kSyncStop);
    EXPECT_EQ(applet.getDouble(kFramesPerSecond, 0), rateReadBack(8.0, applet.values().triggerClockNs));
}

TEST_P(TriggerMode, FailedWriteStopsTheSequenceAndKeepsTheMode) {
    BRIX_SKIP_ON_ONE_CAMERA();
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // Without this the mode change would write nothing, as a stopped camera goes from Generator to
    // Software without a register write, and the fault would never be met.
    ASSERT_EQ(setValue(applet, integer(1, kTriggerState, kActive)), 0);
    simboard_failRegister(applet.expand(triggerCam(1, "Generators_EnableQueue_Select")).c_str(), SIM_OP_SET, -2075);
    applet.mark();
    EXPECT_EQ(setValue(applet, integer(1, kAreaTriggerMode, kSoftware)), -2075);
    // Between setting the fault and this line there are only EXPECT checks, which do not leave the
    // test, so the fault cannot stay behind for the next one.
    simboard_clearFaults();
    // This is the Software start sequence up to its fourth write, the one that fails. Nothing is
    // rolled back, so the hold stays set while the parameter still answers Generator.
    EXPECT_EQ(tokens(applet, 1), (Tokens{"Clear=1", "InputDownscaleClear=2", "QueuePulse=1", "Queue=!-2075"}));
    EXPECT_EQ(applet.getSigned(kAreaTriggerMode, 1), kGenerator);
}

// ---- node access ---------------------------------------------------------------------------

const int kTriggerParameters[] = {
    300200, 300201, 90,     300203, 300240, 300241, 300242, 300204, 8110,   8116,   8800,
    300205, 300206, 300213, 300214, 300216, 300217, 300218, 300219, 300220, 300221, 300222,
    300223, 300224, 300225, 300226, 300227, 300228, 300229, 300230, 300231, 200338, 200330,
    200331, 200332, 200333, 200334, 200335, 200336, 200337, 300249,
};

TEST_P(TriggerAccess, EveryTransitionUnlocksTheTriggerNodesSoftwareTriggerReadOnlyInExternal) {
    BRIX_SKIP_ON_ONE_CAMERA();
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // Camera 2 (or the last of a design with fewer) and another camera (1, or 0).
    const int port = static_cast<int>(applet.camera(2));
    // Chosen so that it differs from port: with two cameras port is 1 and the other is 0, with
    // more it is 1.
    const int other = port == 1 ? 0 : 1;
    std::vector<ParameterInfoNode*> nodes;
    for (int id : kTriggerParameters) {
        nodes.push_back(applet.node(port, id));
        ASSERT_NE(nodes.back(), nullptr) << id;
    }
    // This pointer is compared with the collected nodes to find the software trigger among them,
    // which works because its ID is expected to be in the list above.
    ParameterInfoNode* softwareTrigger = applet.node(port, kSendSoftwareTrigger);
    ParameterInfoNode* otherCamera = applet.node(other, kSendSoftwareTrigger);
    ASSERT_NE(otherCamera, nullptr);

    struct Step {
        int parameter, value;
        int softwareTriggerAccess;
    };
    // Each step starts where the previous one ended, so their order matters. Repeated values are
    // included on purpose: they must open the nodes too. The software trigger stays at 1 in
    // External mode, stopped or Active, and is 7 in the other three modes.
    const Step steps[] = {
        {kAreaTriggerMode, kExternal, 1},  {kAreaTriggerMode, kExternal, 1}, {kTriggerState, kActive, 1},
        {kAreaTriggerMode, kSoftware, 7},  {kTriggerState, kSyncStop, 7},    {kAreaTriggerMode, kSynchronized, 7},
        {kAreaTriggerMode, kGenerator, 7}, {kTriggerState, kSyncStop, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.parameter) + " = " + std::to_string(step.value));
        // Every node locked beforehand: the transition opens them again.
        for (ParameterInfoNode* n : nodes) n->access = 1;
        ASSERT_EQ(setValue(applet, integer(2, step.parameter, step.value)), 0);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int expected = nodes[i] == softwareTrigger ? step.softwareTriggerAccess : 7;
            EXPECT_EQ(nodes[i]->access, expected) << kTriggerParameters[i];
        }
        // This node is not locked with the others, so it must keep its 7 throughout, also in the
        // steps where camera 2's software trigger goes to 1.
        EXPECT_EQ(otherCamera->access, 7) << "camera " << other << "'s node stays";
    }
}

TEST_P(TriggerAccess, RefusedTransitionChangesNoAccess) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    ParameterInfoNode* node = applet.node(0, kSendSoftwareTrigger);
    ASSERT_NE(node, nullptr);
    // Locked by hand so that a change would show: a transition that opened the nodes before
    // checking the mode would leave 7 here.
    node->access = 1;
    EXPECT_EQ(setValue(applet, integer(0, kAreaTriggerMode, kSynchronized)), -6000);
    EXPECT_EQ(node->access, 1);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, TriggerMode);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, TriggerAccess);

}  // namespace
