// Trigger inputs, queue and statistics of a design through the exports: the
// register each setting writes (camera's copy, camera's index), refusals
// that change nothing, the board-wide debounce, downscale and phase with
// their node limits, the trigger queue, the software trigger, fill levels,
// flags and statistics read from preset registers. Cameras by role: camera
// n of the design, or its last camera when it has fewer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "trigger_io_names.h"

namespace triggerio {
namespace {

// Drives trigger parameters through the exported set and get calls against a simulated board and
// compares the journal of register accesses with expected entries built by access(). Write tests
// clear the journal, set a value, then check the exact sequence of writes and the value read back;
// read tests preset registers first and check what get makes of them. Journal, presets and
// injected faults are shared state, so a clear or preset has to come before the call it is meant
// for. Tests that need two distinct cameras skip designs with one, and the last line of the suite
// runs it once per suitable design.
constexpr std::int32_t FG_TRIGGERIN_SRC = 8110, FG_TRIGGERIN_POLARITY = 8116, FG_TRIGGERIN_DEBOUNCE = 300204,
                       FG_TRIGGERIN_DOWNSCALE = 300205, FG_TRIGGERIN_DOWNSCALE_PHASE = 300206, FG_GPI = 140100,
                       FG_FRONT_GPI = 200382, FG_TRIGGERIN_STATS_SOURCE = 200398,
                       FG_TRIGGERIN_STATS_POLARITY = 200399, FG_TRIGGERIN_STATS_PULSECOUNT = 300207,
                       FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR = 300208, FG_TRIGGERIN_STATS_FREQUENCY = 300209,
                       FG_TRIGGERIN_STATS_MINFREQUENCY = 300210, FG_TRIGGERIN_STATS_MAXFREQUENCY = 300211,
                       FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR = 300212, FG_TRIGGERQUEUE_MODE = 300214,
                       FG_TRIGGERQUEUE_FILLLEVEL = 300215, FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD = 300240,
                       FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD = 300241, FG_SENDSOFTWARETRIGGER = 8800,
                       FG_SOFTWARETRIGGER_IS_BUSY = 110075, FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL = 8802,
                       FG_TRIGGEROUT_STATS_SOURCE = 300236, FG_TRIGGEROUT_STATS_PULSECOUNT = 300237,
                       FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR = 300238, FG_MISSING_CAMERA_FRAME_RESPONSE = 300248,
                       FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR = 300249;

// Neither this name nor the queue status name holds a camera number: both registers serve the
// whole board, and the camera shows up only as the index of the access.
std::string debounceRegister() { return trig("TriggerInput_Debounce8_Prescale_Period"); }
std::string queueStatus() { return trig("Monitoring_ReadQueueStatus_Status"); }

// Adds nothing to the base fixture; a type of its own gives these tests their own suite name to
// instantiate by design.
class TriggerInputs : public AppletTest {};

// ---- settings that are one check and one register write -------------------------------------

TEST_P(TriggerInputs, EachSettingWritesItsRegisterOfTheCameraAndReadsBack) {
    // reg: a pattern, "{c<role>}" the case's camera.
    const auto cam = [](std::uint32_t role, const std::string& rest) {
        // Builds a pattern, not a register name: the camera stays a placeholder until expand()
        // fills it in for the design under test, so the table can be written by role.
        return triggerPattern("TriggerCam" + cameraPattern(role) + "_" + rest);
    };
    // The value set and the value written differ in two groups. Sources 0 to 7 go out unchanged
    // while 16 to 19 move down by 8, so 16 is written as 8 and 19 as 11. The clear commands take 1
    // and write 2.
    const struct {
        std::int32_t id;
        std::int32_t value;
        std::uint32_t role;
        std::string reg;
        // Kept as text because access() takes the written value as a string for its journal entry.
        std::string written;
    } cases[] = {
        {FG_TRIGGERIN_SRC, 16, 0, cam(0, "InputSelect_Select_Value"), "8"},
        {FG_TRIGGERIN_SRC, 19, 3, cam(3, "InputSelect_Select_Value"), "11"},
        {FG_TRIGGERIN_SRC, 7, 2, cam(2, "InputSelect_Select_Value"), "7"},
        {FG_TRIGGERIN_POLARITY, 1, 1, cam(1, "InputSelect_Polarity_Invert"), "1"},
        {FG_TRIGGERIN_STATS_SOURCE, 17, 1, cam(1, "StatisticsSelect_Select_Value"), "9"},
        {FG_TRIGGERIN_STATS_SOURCE, 0, 2, cam(2, "StatisticsSelect_Select_Value"), "0"},
        {FG_TRIGGERIN_STATS_POLARITY, 1, 3, cam(3, "StatisticsSelect_Polarity_Invert"), "1"},
        {FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, 1, 2, cam(2, "InputStatistics_ClearPulses_Mode"), "2"},
        {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, 2, 0, cam(0, "Hysteresis_OnLevel_Number"), "2"},
        {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, 2047, 0, cam(0, "Hysteresis_OffLevel_Number"), "2047"},
        {FG_TRIGGEROUT_STATS_SOURCE, 3, 1, cam(1, "OutputStatistics_Select_Select"), "3"},
        {FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR, 1, 3, cam(3, "OutputStatistics_ClearPulses_Mode"), "2"},
        {FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR, 1, 3, triggerPattern("Monitoring_ClearMissingFrame_Cam{c3}_Mode"),
         "2"},
    };
    for (const auto& c : cases) {
        // The new variable hides the fixture's camera() even within its own initialiser, so the
        // call needs this->.
        const std::uint32_t camera = this->camera(c.role);
        const std::string reg = expand(c.reg);
        // Without this the writes of the previous case would still be in the journal, and the
        // comparison with a single expected entry would fail.
        clearJournal();
        EXPECT_EQ(set(c.id, c.value, camera), 0) << c.id << " = " << c.value;
        EXPECT_EQ(writes(), std::vector<std::string>{access(reg, camera, c.written)}) << c.id;
        // The expected entry is built from name, camera and value, so the type of the written
        // value is checked separately.
        for (const JournalEntry& e : brix::test::registerWrites()) EXPECT_EQ(e.valueType, kTypeInt) << reg;
        // The read gives back the parameter value, not the register's content: source 16 reads as
        // 16 although 8 was written, and a clear command reads as 1.
        EXPECT_EQ(get(c.id, camera), c.value) << c.id;
    }
}

TEST_P(TriggerInputs, RefusedValuesChangeNothing) {
    // Values sit just outside what is accepted: sources 8, 12 and 15 fall in the gap between 0 to
    // 7 and 16 to 19, and 20 lies past its end. Phase 1 and two software pulses are refused
    // because of the state, not the number: they need a larger downscale and an enabled queue, as
    // later tests show.
    const struct {
        std::int32_t id;
        std::int32_t value;
    } cases[] = {
        {FG_TRIGGERIN_SRC, 8},  {FG_TRIGGERIN_SRC, 15},  {FG_TRIGGERIN_SRC, 20},  {FG_TRIGGERIN_SRC, -1},
        {FG_TRIGGERIN_STATS_SOURCE, 12},  {FG_TRIGGERIN_POLARITY, 2},  {FG_TRIGGERIN_STATS_POLARITY, -1},
        {FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, 0},  {FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, 2},
        {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, 1},  {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, 2048},
        {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, -1},  {FG_TRIGGEROUT_STATS_SOURCE, 4},
        {FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR, 2},  {FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR, 0},
        {FG_TRIGGERQUEUE_MODE, 2},  {FG_TRIGGERIN_DOWNSCALE, 0},  {FG_TRIGGERIN_DOWNSCALE, -1},
        {FG_TRIGGERIN_DOWNSCALE_PHASE, 1},  {FG_SENDSOFTWARETRIGGER, 0},  {FG_SENDSOFTWARETRIGGER, 2},
    };
    // The list is evaluated before the loop variable exists, so camera() still means the fixture's
    // method here; inside the body the name is the number.
    for (std::uint32_t camera : {camera(0), camera(2)}) {
        for (const auto& c : cases) {
            // Taken from the board's own answer, so the table needs no start value for each
            // parameter and a refused set is checked against whatever was there before.
            const std::int32_t before = get(c.id, camera);
            clearJournal();
            EXPECT_EQ(set(c.id, c.value, camera), kInvalidValue) << c.id << " = " << c.value;
            EXPECT_TRUE(writes().empty()) << c.id;
            EXPECT_EQ(get(c.id, camera), before) << c.id;
        }
    }
}

TEST_P(TriggerInputs, FailedWriteRestoresTheCachedValueAndPassesTheCodeOn) {
    // The test addresses cameras 0 and 1 directly, not by role, so it needs both to exist.
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::string reg = triggerCam(1, "InputSelect_Polarity_Invert");
    // From here until the faults are cleared, writes to this one register fail with -2075; other
    // registers and reads are not affected.
    simboard_failRegister(reg.c_str(), SIM_OP_SET, -2075);
    EXPECT_EQ(set(FG_TRIGGERIN_POLARITY, 1, 1), -2075);
    // A get that still returned 1 would report a polarity the board never took. The value before
    // the failed set, 0, has to come back.
    EXPECT_EQ(get(FG_TRIGGERIN_POLARITY, 1), 0);
    simboard_clearFaults();
    // The same set succeeds once the fault is gone, so a failed attempt leaves nothing behind that
    // blocks a retry.
    EXPECT_EQ(set(FG_TRIGGERIN_POLARITY, 1, 1), 0);
    EXPECT_EQ(get(FG_TRIGGERIN_POLARITY, 1), 1);
    EXPECT_EQ(get(FG_TRIGGERIN_POLARITY, 0), 0);  // only this camera's value
}

// ---- debounce: one register for the whole board --------------------------------------------

// Debounce steps of three trigger clock ticks: 18.75 ns at 6.25 ns, 24 ns at 8 ns.
struct DebounceCase {
    // In microseconds. The value is rounded to the nearest step: at 6.25 ns, 1.512 us is 80.64
    // steps of 18.75 ns, written as 81; 1.0 us is 53.33 steps, written as 53.
    double value;
    std::uint32_t camera;  // role
    std::string written;
    // The written count times the step, hence not always the value asked for: 81 x 18.75 ns =
    // 1.51875 us, while at 8 ns 63 x 24 ns gives exactly 1.512 us.
    double readBack;
};
// Returns a reference to a static table, which stays valid after the call. Comparing doubles with
// == works because 6.25 and 8.0 are exact in binary. Any other clock records a failure and yields
// an empty table, so the caller's loop does nothing but the test still fails.
const std::vector<DebounceCase>& debounceCases(double clockNs) {
    static const std::vector<DebounceCase> at6_25 = {{1.512, 1, "81", 1.51875}, {0.048, 3, "3", 0.05625}, {1.0, 0, "53", 0.99375}};
    static const std::vector<DebounceCase> at8 = {{1.512, 1, "63", 1.512}, {0.048, 3, "2", 0.048}, {1.0, 0, "42", 1.008}};
    static const std::vector<DebounceCase> none;
    if (clockNs == 6.25) return at6_25;
    if (clockNs == 8.0) return at8;
    ADD_FAILURE() << "no debounce cases for a trigger clock of " << clockNs << " ns";
    return none;
}

TEST_P(TriggerInputs, DebounceIsWrittenInUnitsOf3TicksAndReadBackFromTheBoardOnEveryCamera) {
    // Copied by value because the next line replaces the role with a real camera number, and the
    // shared table must keep its roles for the next design.
    for (DebounceCase c : debounceCases(values().triggerClockNs)) {
        c.camera = camera(c.camera);  // by role
        clearJournal();
        EXPECT_EQ(setDouble(FG_TRIGGERIN_DEBOUNCE, c.value, c.camera), 0) << c.value;
        EXPECT_EQ(writes(), std::vector<std::string>{access(debounceRegister(), c.camera, c.written)});
        // Set through one camera but read through each of them: the shared register has to give
        // all cameras the same rounded value.
        for (std::uint32_t camera : cameras(*this)) {
            EXPECT_DOUBLE_EQ(getDouble(FG_TRIGGERIN_DEBOUNCE, camera), c.readBack) << c.value << " camera " << camera;
        }
    }
}

TEST_P(TriggerInputs, DebounceOutsideItsRangeOrNotFiniteIsRefused) {
    // Puts a known count in the register at the upper end of the range, so the last check can tell
    // that the refused values did not touch it.
    ASSERT_EQ(setDouble(FG_TRIGGERIN_DEBOUNCE, 1.512, 0), 0);
    // 1.513 and 0.047 lie just outside the accepted ends 1.512 and 0.048. NaN needs its own case
    // because every ordered comparison with it is false, so a plain below-minimum or above-maximum
    // test would let it pass.
    for (double value : {1.513, 0.047, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        clearJournal();
        EXPECT_EQ(setDouble(FG_TRIGGERIN_DEBOUNCE, value, camera(2)), kInvalidValue) << value;
        EXPECT_TRUE(writes().empty()) << value;
    }
    // 1.512 us is 63 steps of 24 ns at 8 ns and 81 steps of 18.75 ns at 6.25 ns. Reading the
    // register itself bypasses any value kept by the parameter.
    EXPECT_EQ(peek(debounceRegister()), values().triggerClockNs == 8.0 ? 63u : 81u);  // 1.512 us
}

// ---- downscale and phase ----------------------------------------------------------------

TEST_P(TriggerInputs, DownscaleAndPhaseCheckEachOtherAndMoveTheirNodeLimits) {
    // Camera 0 serves as the untouched one for comparison, so the tested camera has to be a
    // different one.
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = this->camera(2);
    const std::string downscale = triggerCam(camera, "Downscale_Downscale_Downscale");
    const std::string phase = triggerCam(camera, "Downscale_Downscale_SelectedPulse");
    EXPECT_EQ(set(FG_TRIGGERIN_DOWNSCALE, 4, camera), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{access(downscale, camera, "4")});
    // Both nodes are fetched once and looked at again after later sets, so the limits are expected
    // to change in place, behind the same pointers.
    const ParameterInfoNode* phaseNode = node(camera, FG_TRIGGERIN_DOWNSCALE_PHASE);
    const ParameterInfoNode* downscaleNode = node(camera, FG_TRIGGERIN_DOWNSCALE);
    ASSERT_NE(phaseNode, nullptr);
    ASSERT_NE(downscaleNode, nullptr);
    // The highest phase is the downscale minus one: 4 allows phases 0 to 3.
    EXPECT_EQ(phaseNode->u.integer.max, 3);
    ASSERT_NE(camera, 0u);
    EXPECT_NE(node(0, FG_TRIGGERIN_DOWNSCALE_PHASE)->u.integer.max, 3);  // camera 0's node stays

    clearJournal();
    EXPECT_EQ(set(FG_TRIGGERIN_DOWNSCALE_PHASE, 3, camera), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{access(phase, camera, "4")});  // counted from 1
    // The limit works the other way too: with phase 3 selected the downscale may not go below 4,
    // or the phase would fall outside its range.
    EXPECT_EQ(downscaleNode->u.integer.min, 4);

    clearJournal();
    // Phase 4 is one past the limit set by downscale 4, and downscale 3 is one below the limit set
    // by phase 3. Both must fail without a write and without moving either limit.
    EXPECT_EQ(set(FG_TRIGGERIN_DOWNSCALE_PHASE, 4, camera), kInvalidValue);
    EXPECT_EQ(set(FG_TRIGGERIN_DOWNSCALE, 3, camera), kInvalidValue);
    // This is 2^31, one more than a signed 32-bit integer holds, so it is passed as raw memory
    // with the integer type. Read as signed it would be negative.
    const std::uint32_t tooLarge = 2147483648u;
    EXPECT_EQ(setRaw(FG_TRIGGERIN_DOWNSCALE, &tooLarge, camera, kTypeInt), kInvalidValue);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(get(FG_TRIGGERIN_DOWNSCALE, camera), 4);
    EXPECT_EQ(get(FG_TRIGGERIN_DOWNSCALE_PHASE, camera), 3);
    EXPECT_EQ(phaseNode->u.integer.max, 3);
    EXPECT_EQ(downscaleNode->u.integer.min, 4);

    // The largest signed 32-bit value is accepted, and the phase limit follows as one less without
    // overflowing.
    EXPECT_EQ(set(FG_TRIGGERIN_DOWNSCALE, 2147483647, camera), 0);
    EXPECT_EQ(phaseNode->u.integer.max, 2147483646);
}

// ---- trigger queue --------------------------------------------------------------------------

TEST_P(TriggerInputs, QueueModeInGeneratorModeIsOnlyKeptButRaisesTheSoftwareTriggerLimit) {
    BRIX_SKIP_ON_ONE_CAMERA();
    // The node pointer is kept across both mode changes to watch its maximum move from 1 to 2040
    // and back.
    const ParameterInfoNode* pulses = node(1, FG_SENDSOFTWARETRIGGER);
    ASSERT_NE(pulses, nullptr);
    EXPECT_EQ(set(FG_TRIGGERQUEUE_MODE, 1, 1), 0);
    // In generator mode the queue setting is stored for later and no register is touched, yet the
    // software trigger limit already follows it.
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(get(FG_TRIGGERQUEUE_MODE, 1), 1);
    EXPECT_EQ(pulses->u.integer.max, 2040);
    EXPECT_EQ(set(FG_TRIGGERQUEUE_MODE, 0, 1), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(pulses->u.integer.max, 1);
}

TEST_P(TriggerInputs, QueueModeOffOutsideGeneratorModeStopsTheQueue) {
    const std::uint32_t camera = this->camera(3);
    TRIGGERIO_REQUIRE_MODE(camera, ATM_EXTERNAL, TS_SYNC_STOP);
    EXPECT_EQ(set(FG_TRIGGERQUEUE_MODE, 0, camera), 0);
    // The order is part of the check: minimum period and full value are written first, and the
    // queue is switched off last.
    EXPECT_EQ(writes(), (std::vector<std::string>{
                            access(triggerCam(camera, "Generators_Generator_MinimumPeriod_Number"), camera, "10"),
                            access(triggerCam(camera, "Generators_Queue_QueueFullValue_Number"), camera, "1"),
                            access(triggerCam(camera, "Generators_Queue_QueueEnabled_Select"), camera, "0"),
                        }));
}

TEST_P(TriggerInputs, QueueModeOnOutsideGeneratorModeReappliesTheTriggerRateAndOpensTheQueue) {
    BRIX_SKIP_ON_ONE_CAMERA();
    TRIGGERIO_REQUIRE_MODE(1, ATM_EXTERNAL, TS_SYNC_STOP);
    const int result = set(FG_TRIGGERQUEUE_MODE, 1, 1);
    ASSERT_EQ(result, 0);
    const std::vector<std::string> written = writes();
    // Guards the indexing from the end below, and with two writes belonging to the queue it also
    // demands at least one from the rate.
    ASSERT_GE(written.size(), 3u);
    // The rate's own writes come first (trigger generators); the queue's two close the sequence.
    EXPECT_EQ(written[written.size() - 2], access(triggerCam(1, "Generators_Queue_QueueFullValue_Number"), 1, "2040"));
    // The enable comes after the full value, so the queue does not open with the value 1 left by
    // switching it off.
    EXPECT_EQ(written.back(), access(triggerCam(1, "Generators_Queue_QueueEnabled_Select"), 1, "1"));
}

// ---- software trigger -------------------------------------------------------------------

TEST_P(TriggerInputs, SoftwareTriggerOutsideSoftwareModeIsRefusedAndTheCountRestored) {
    // The limit is checked first: two pulses need the queue.
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 2, 0), kInvalidValue);
    // Generator mode (the start value): -2140 after the count was stored, which is then restored.
    ASSERT_EQ(set(FG_TRIGGERQUEUE_MODE, 1, 0), 0);
    // With the queue on, 5 is within the limit of 2040, so this set gets past the range check and
    // fails on the mode instead. 2041 below fails on the range again.
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 5, 0), -2140);
    EXPECT_EQ(get(FG_SENDSOFTWARETRIGGER, 0), 1);
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 2041, 0), kInvalidValue);
    EXPECT_TRUE(writes().empty());
}

TEST_P(TriggerInputs, SoftwareTriggerInExternalModeIsRefused) {
    const std::uint32_t camera = this->camera(2);
    TRIGGERIO_REQUIRE_MODE(camera, ATM_EXTERNAL, TS_ACTIVE);
    // One pulse is within the limit whether the queue is on or off, so the code can only come from
    // the mode check.
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 1, camera), -2140);
    EXPECT_EQ(get(FG_SENDSOFTWARETRIGGER, camera), 1);
    EXPECT_TRUE(writes().empty());
}

TEST_P(TriggerInputs, SoftwareTriggerOutsideTheActiveStateIsRefused) {
    const std::uint32_t camera = this->camera(2);
    TRIGGERIO_REQUIRE_MODE(camera, ATM_SOFTWARE, TS_SYNC_STOP);
    // The mode is right here but the state is not, which has its own code: -2141, against -2140
    // for a wrong mode.
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 1, camera), -2141);
    EXPECT_TRUE(writes().empty());
}

TEST_P(TriggerInputs, SoftwareTriggerInSoftwareModeWritesItsPulses) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = 1;
    TRIGGERIO_REQUIRE_MODE(camera, ATM_SOFTWARE, TS_ACTIVE);
    // One pulse is one write of 2 to this register. The call for several pulses repeats the same
    // write.
    const std::string pulse = access(triggerCam(camera, "TriggerMode_SoftwareTrigger_Mode"), camera, "2");
    // Queue off: one pulse, only while the generator is idle (maximum reached, queue empty).
    presetInt(triggerCam(camera, "Generators_Generator_MaximumReached_Status"), 1);
    presetInt(triggerCam(camera, "Generators_QueueValue_Status"), 0);
    // The queue may be on at this point; with it on, the busy check below would not refuse a
    // pulse, so it is switched off first.
    if (get(FG_TRIGGERQUEUE_MODE, camera) != 0) {
        ASSERT_EQ(set(FG_TRIGGERQUEUE_MODE, 0, camera), 0);
    }
    // Drops the register writes of the queue switch, which outside generator mode are real writes
    // and would spoil the comparison.
    clearJournal();
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 1, camera), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{pulse});
    EXPECT_EQ(get(FG_SOFTWARETRIGGER_IS_BUSY, camera), 0);

    // Busy: the generator has not reached its maximum, or pulses wait in the queue.
    for (const auto& busy : {std::make_pair(0, 0), std::make_pair(1, 3)}) {
        presetInt(triggerCam(camera, "Generators_Generator_MaximumReached_Status"), busy.first);
        presetInt(triggerCam(camera, "Generators_QueueValue_Status"), busy.second);
        EXPECT_EQ(get(FG_SOFTWARETRIGGER_IS_BUSY, camera), 1);
        clearJournal();
        // While busy with the queue off, the pulse is refused with -60 and nothing is written.
        EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 1, camera), -60);
        EXPECT_TRUE(writes().empty());
    }

    // Queue on: up to 2040 pulses per call, busy or not.
    const int queueOn = set(FG_TRIGGERQUEUE_MODE, 1, camera);
    ASSERT_EQ(queueOn, 0);
    clearJournal();
    // The presets of the last busy case, three pulses waiting, are still in place, so this shows
    // that the queue lifts the busy check.
    EXPECT_EQ(set(FG_SENDSOFTWARETRIGGER, 3, camera), 0);
    EXPECT_EQ(writes(), std::vector<std::string>(3, pulse));
    // An accepted count is kept, unlike the refused ones, which fall back to the earlier value.
    EXPECT_EQ(get(FG_SENDSOFTWARETRIGGER, camera), 3);
}

// ---- fill levels and flags --------------------------------------------------------------

TEST_P(TriggerInputs, FillLevelsAreZeroInGeneratorModeWithoutReadingTheBoard) {
    // Sets all three flags of four cameras. If the status were read, the queue-full bit would give
    // 2040 instead of 0.
    presetInt(queueStatus(), 0xFFF);
    for (std::uint32_t camera : cameras(*this)) {
        EXPECT_EQ(get(FG_TRIGGERQUEUE_FILLLEVEL, camera), 0);
        EXPECT_EQ(get(FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL, camera), 0);
        EXPECT_EQ(get(FG_SOFTWARETRIGGER_IS_BUSY, camera), 0);
    }
    // The zeros could also come from a lucky read, so the journal must show that no register was
    // read at all.
    EXPECT_TRUE(readEntries().empty());
}

TEST_P(TriggerInputs, FillLevelFromTheQueueStatus) {
    const std::uint32_t camera = this->camera(2);
    TRIGGERIO_REQUIRE_MODE(camera, ATM_SOFTWARE, TS_ACTIVE);
    const std::string queued = triggerCam(camera, "Generators_QueueValue_Status");
    const std::string reached = triggerCam(camera, "Generators_Generator_MaximumReached_Status");
    // Three flags a camera from bit 3 x camera on: period, queue full, missing frame
    // (for camera 2: bits 6, 7 and 8).
    const std::uint64_t period = std::uint64_t{1} << (3 * camera), full = period << 1, missing = period << 2;
    // For camera 2 the masks are period 0x40, full 0x80 and missing 0x100, so full - 1 is 0x7F and
    // the third status is 0xE7F. The full bit wins over the queue value: 2040, not 7. The
    // generator's pulse counts only for an empty queue: with 7 waiting and the maximum not reached
    // the level stays 7, not 8.
    const struct {
        std::uint64_t status;
        std::uint64_t queueValue;
        std::uint64_t maximumReached;
        std::int32_t fillLevel;
    } cases[] = {
        {full, 7, 0, 2040},                        // the camera's queue-full bit
        {full - 1, 7, 0, 7},                       // lower cameras' bits and the camera's period bit do not count
        {0xFFF & ~(full | missing), 7, 0, 7},      // nor the flags of every other camera
        {0x0, 0, 0, 1},                            // empty queue, generator not at its maximum: one pulse on its way
        {missing, 0, 1, 0},                        // missing-frame bit only, generator idle
    };
    for (const auto& c : cases) {
        // Presets stay until overwritten, so each case sets all three registers rather than
        // inherit values from the one before.
        presetInt(queueStatus(), c.status);
        presetInt(queued, c.queueValue);
        presetInt(reached, c.maximumReached);
        EXPECT_EQ(get(FG_TRIGGERQUEUE_FILLLEVEL, camera), c.fillLevel) << std::hex << c.status;
        // times FG_TRIGGER_MULTIPLY_PULSES (1)
        EXPECT_EQ(get(FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL, camera), c.fillLevel);
    }
}

TEST_P(TriggerInputs, FillLevelIsZeroInAsyncStop) {
    TRIGGERIO_REQUIRE_MODE(0, ATM_EXTERNAL, TS_ASYNC_STOP);
    // Bit 1 is camera 0's queue-full flag, which in an active state would read as 2040; the
    // stopped state has to override it.
    presetInt(queueStatus(), 0x2);
    EXPECT_EQ(get(FG_TRIGGERQUEUE_FILLLEVEL, 0), 0);
}

TEST_P(TriggerInputs, MissingFrameFlagIsTheCamerasBitOfTheQueueStatus) {
    // camera 1 missing frame, queue full on camera 0 and on camera 3 (or bit 10 of a design with fewer)
    presetInt(queueStatus(), 0x20 | 0x2 | 0x400);
    // Camera n's missing-frame flag is bit 3n + 2, so 0x20 (bit 5) belongs to camera 1. Bits 1 and
    // 10 are queue-full flags and must not be mistaken for it.
    for (std::uint32_t camera : cameras(*this)) {
        EXPECT_EQ(get(FG_MISSING_CAMERA_FRAME_RESPONSE, camera), camera == 1 ? 1 : 0) << camera;
    }
    const std::vector<JournalEntry> r = readEntries();
    // Has to be fatal: the loop below indexes the entries by camera number. It also pins down one
    // read per camera, in camera order.
    ASSERT_EQ(r.size(), cameraCount());
    for (std::uint32_t camera : cameras(*this)) {
        EXPECT_EQ(r[camera].name, queueStatus());
        EXPECT_EQ(r[camera].index, camera);
    }
}

// ---- statistics -------------------------------------------------------------------------

TEST_P(TriggerInputs, MinMaxClearTogglesItsRegister) {
    const std::uint32_t camera = this->camera(3);
    const std::string reg = triggerCam(camera, "InputStatistics_ClearMinMax_Value");
    EXPECT_EQ(set(FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, 1, camera), 0);
    // The second, identical set must write the opposite value, since it is the change of the
    // register that marks a new clear. The parameter itself still reads 1 although the register
    // now holds 0.
    EXPECT_EQ(set(FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, 1, camera), 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{access(reg, camera, "1"), access(reg, camera, "0")}));
    EXPECT_EQ(get(FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, camera), 1);
}

TEST_P(TriggerInputs, CountsAndLevelsAreReadAsTheyAre) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t counted = camera(2);
    presetInt(triggerCam(counted, "InputStatistics_ReadPulses_Status"), 1234);
    presetInt(triggerCam(1, "OutputStatistics_ReadPulses_Status"), 77);
    presetInt(trig("TriggerInput_InputStatus_Status"), 0xA5);
    presetInt(trig("TriggerInput_InputStatusFrontGPI_Status"), 0x9);
    EXPECT_EQ(get(FG_TRIGGERIN_STATS_PULSECOUNT, counted), 1234);
    // Camera 0 has no preset, so its 0 shows that the count comes from the register of the camera
    // asked for.
    EXPECT_EQ(get(FG_TRIGGERIN_STATS_PULSECOUNT, 0), 0);
    EXPECT_EQ(get(FG_TRIGGEROUT_STATS_PULSECOUNT, 1), 77);
    // The input levels are board-wide registers, so each camera has to report the same bits.
    for (std::uint32_t camera : cameras(*this)) {
        EXPECT_EQ(get(FG_GPI, camera), 0xA5);
        EXPECT_EQ(get(FG_FRONT_GPI, camera), 0x9);
    }
}

TEST_P(TriggerInputs, FrequenciesFromPeriodsOfTriggerClockTicks) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = 1;
    // Ticks of 6.25 ns; of 8 ns: 125000, 1250000 and 25 (5 MHz).
    const bool at8 = values().triggerClockNs == 8.0;
    // Frequency is 1 / (ticks x clock): 160000 x 6.25 ns and 125000 x 8 ns are both 1 ms, so 1000
    // Hz.
    presetInt(triggerCam(camera, "InputStatistics_ReadPeriod_Status"), at8 ? 125000 : 160000);  // 1 ms
    // Minimum and maximum swap between register and parameter: the longest period, here 10 ms,
    // gives the lowest frequency.
    presetInt(triggerCam(camera, "InputStatistics_ReadMax_Status"), at8 ? 1250000 : 1600000);   // longest: 100 Hz
    presetInt(triggerCam(camera, "InputStatistics_ReadMin_Status"), at8 ? 25 : 16);              // shortest: 10 MHz
    EXPECT_NEAR(getDouble(FG_TRIGGERIN_STATS_FREQUENCY, camera), 1000.0, 1e-9);
    EXPECT_NEAR(getDouble(FG_TRIGGERIN_STATS_MINFREQUENCY, camera), 100.0, 1e-9);
    // The tolerance is wider here because neighbouring doubles near 1e7 are already about 2e-9
    // apart, more than the 1e-9 used above.
    EXPECT_NEAR(getDouble(FG_TRIGGERIN_STATS_MAXFREQUENCY, camera), at8 ? 5e6 : 1e7, 1e-3);
    // Nothing measured: no division by zero, 0 Hz.
    EXPECT_EQ(getDouble(FG_TRIGGERIN_STATS_FREQUENCY, 0), 0.0);
}

TEST_P(TriggerInputs, ReadFailuresPassTheirCodeOn) {
    const std::string reg = triggerCam(0, "InputStatistics_ReadPulses_Status");
    simboard_failRegister(reg.c_str(), SIM_OP_GET, -2075);
    std::int32_t out = 0;
    EXPECT_EQ(getRaw(FG_TRIGGERIN_STATS_PULSECOUNT, &out, 0, kTypeInt), -2075);
    // The fault is still armed, so a read would have ended in -2075. Getting -2070 shows that the
    // null pointer takes precedence over the read failure.
    EXPECT_EQ(getRaw(FG_TRIGGERIN_STATS_PULSECOUNT, nullptr, 0, kTypeInt), -2070);
    simboard_clearFaults();
}

// Value-parameterised tests run only when instantiated, so without this line none of the tests
// above would be executed.
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger_io, TriggerInputs);

}  // namespace
}  // namespace triggerio
