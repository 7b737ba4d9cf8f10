// Trigger rate, pulse repetition, monitor bit and pulse-form generators of
// a design, through Fg_setParameterWithType and Fg_getParameterWithType: the
// register each accepted value writes, the codes of refused values (range
// -6000, timing -2079 and -2078) that change neither the cache nor a
// register, read-backs in whole ticks and the downscale and phase node limits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "trigger_names.h"

namespace {

using namespace triggertest;
using namespace brix::test;

class PulseFormNodes : public DesignTest {};
class MonitorBit : public DesignTest {};

// NaN compares false against both limits, so a range check written as "below the minimum or above
// the maximum" would let it through. The rate, the width and the delay therefore each have a NaN
// case that expects -6000.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// At a trigger clock of 6.25 ns (the family's base) and of 8 ns.
constexpr double kLowestRate = 0.037252902984619140625;  // period 2^32 ticks of 6.25 ns
// 16 MHz is itself a period of exactly 10 ticks (62.5 ns / 6.25 ns), yet it is refused at this
// clock, so the highest accepted rate is the next double below it.
constexpr double kHighestRate = 15999999.999999998;      // just below 16 MHz: period 10 ticks
constexpr double kLowestRate8 = 0.0291038304567337;      // 1 / (2^32 x 8 ns), the double below
// At 8 ns the limit itself is accepted: 12.5 MHz passes and the next double, 12500000.000000002,
// is refused. The two clocks differ here, so one limit cannot be derived from the other by
// scaling.
constexpr double kHighestRate8 = 12500000.0;             // period 10 ticks of 8 ns

// The expected register value is the period in whole ticks, cut off and not rounded, less 9. For
// 7.9 Hz at 6.25 ns the period is 20253164.55 ticks, so 20253164 - 9 = 20253155 is written. The
// shortest period, 10 ticks, gives 1. The round rates at 8 ns come out one lower: 8 Hz is 15625000
// ticks and 15624990 is expected.
std::string period(int n, const std::string& value) {
    return triggerCam(n, "Generators_Generator_MinimumPeriod_Number") + at(n) + "=" + value;
}
// The value brings its own separator, because a count that needs more than 32 bits is journalled
// as ":t4=" and not "=": 68 s at 6.25 ns is 10880000000 ticks. Delays are rounded half up to whole
// ticks and are at least one tick: 0.012 us at 8 ns is 1.5 ticks and gives 2, 0.02 us is 2.5 ticks
// and gives 3, and 0 gives 1.
std::string pulse(int n, int k, const std::string& reg, const std::string& value) {
    return pulseForm(n, k, reg) + at(n) + value;
}

// One call under test with everything around it. The setup values are applied first and their
// writes are not compared; the writes of act must then match completely and in order, so an empty
// list states that no register is written. The after values are read through the parameters, not
// from the registers.
struct SetCase {
    const char* name;
    double clockNs;            // the trigger clock the case is written for; 0: any
    std::vector<Value> setup;  // each must be accepted
    Value act;
    int code;
    std::vector<std::string> writes;  // register writes of act, in order (patterns)
    std::vector<Value> after;         // parameters read afterwards (value = expected)
};
// A refused value also leaves its own parameter as it was. Cameras are roles
// (camera 2 and 3 are the last of a design with fewer).

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// Comparing doubles for equality works here because 6.25 and 8 are both exact in binary. A design
// with some other clock would be left with the cases marked 0.
bool appliesToClock(const SetCase& c, const DesignValues& design) {
    return c.clockNs == 0 || c.clockNs == design.triggerClockNs;
}

class TriggerTiming : public DesignCaseTest<SetCase> {};

// Runs one case on one design: setup, reading the old value, the mark, the call, then the
// comparison of code, journal and read-backs. The parameter is a pair with the design first and
// the case second.
TEST_P(TriggerTiming, WritesOrRefuses) {
    const SetCase& c = std::get<1>(GetParam());
    StartedApplet applet(std::get<0>(GetParam()));
    applet.start();
    ASSERT_TRUE(applet.started());
    // Camera numbers are roles, so on a design with one camera "camera 2" and camera 0 are the
    // same camera. RateOnCamera2 sets 1 Hz on the one and expects 8 Hz on the other, which cannot
    // hold there.
    const bool looksAtAnotherCamera =
        std::any_of(c.after.begin(), c.after.end(), [&c](const Value& v) { return v.camera != c.act.camera; });
    if (looksAtAnotherCamera && applet.cameraCount() < 2) GTEST_SKIP() << "works a second camera";
    for (const Value& v : c.setup) ASSERT_EQ(setValue(applet, v), 0) << "setup " << v.id << " = " << v.value;
    // Read after the setup, because a refused value must leave what the setup put there and not
    // the start value. It is also read before the mark, which starts the part of the journal that
    // belongs to the call.
    const double before = getValue(applet, c.act.camera, c.act.id, c.act.isDouble);
    applet.mark();
    EXPECT_EQ(setValue(applet, c.act), c.code);
    // This compares the whole list, so an additional write, a missing one or a changed order fails
    // as well. For the refused cases the list is empty.
    EXPECT_EQ(applet.writes(), applet.expand(c.writes));
    if (c.code != 0) {
        EXPECT_EQ(getValue(applet, c.act.camera, c.act.id, c.act.isDouble), before) << "refused value changed";
    }
    for (const Value& v : c.after) {
        // The table holds the rate as it was requested, while the parameter answers the rate of
        // the tick period actually used, so a rate is converted first. Widths and delays stand in
        // the table as they read back: a delay of 0.003 us is expected as 0.00625 or 0.008.
        const double expected =
            v.id == kFramesPerSecond ? rateReadBack(v.value, applet.values().triggerClockNs) : v.value;
        EXPECT_EQ(getValue(applet, v.camera, v.id, v.isDouble), expected) << "parameter " << v.id << " of camera " << v.camera;
    }
}

// Widths and delays go up to many seconds, but the timing check allows a form only as much as its
// period times its downscale. The lowest rate (26.84 s) times 7 gives about 188 s, so 68 s fits,
// and cases with this setup test the range and the register width. At the 8 Hz after a start they
// would exceed the 125 ms period.
const std::vector<Value> kSlowWithLongForms = {integer(0, downscaleId(0), 7), real(0, kFramesPerSecond, kLowestRate)};
// The same room for the other clock: 2^32 ticks of 8 ns are 34.36 s, times 7 about 240 s. The rate
// must be the one for this clock, since the lowest rate depends on the tick.
const std::vector<Value> kSlowWithLongForms8 = {integer(0, downscaleId(0), 7),
                                                real(0, kFramesPerSecond, kLowestRate8)};
// The clock also decides which limit a long delay meets first. At 6.25 ns, 26843545 us is
// 4294967200 ticks, just below 2^32, and 30000000 us is refused at 4800000000 ticks. At 8 ns even
// 34000000 us is only 4250000000 ticks and fits.
constexpr double k6_25 = 6.25, k8 = 8.0, kAny = 0;

// The timing cases rest on a form having to be strictly shorter than period times downscale. At 8
// Hz a width of 125000 us equals the period and is refused, one tick less is accepted, and 200000
// us fits at downscale 2 (250000 us). The code depends on what was set: -2079 for a rate, width or
// delay, -2078 for a downscale. The phase counts from 0 and its register from 1, so phase 2 writes
// 3.
const SetCase kSetCases[] = {
    // ---- rate ----
    {"Rate8HzWritesItsPeriod", k6_25, {}, real(0, kFramesPerSecond, 8.0), 0, {period(0, "19999991")},
     {real(0, kFramesPerSecond, 8.0)}},
    {"Rate8HzWritesItsPeriod", k8, {}, real(0, kFramesPerSecond, 8.0), 0, {period(0, "15624990")},
     {real(0, kFramesPerSecond, 8.0)}},
    {"LowestRate", k6_25, {}, real(0, kFramesPerSecond, kLowestRate), 0, {period(0, "4294967287")},
     {real(0, kFramesPerSecond, kLowestRate)}},
    {"LowestRate", k8, {}, real(0, kFramesPerSecond, kLowestRate8), 0, {period(0, "4294967287")},
     {real(0, kFramesPerSecond, kLowestRate8)}},
    {"HighestRate", k6_25, {}, real(0, kFramesPerSecond, kHighestRate), 0, {period(0, "1")},
     {real(0, kFramesPerSecond, kHighestRate)}},
    {"HighestRate", k8, {}, real(0, kFramesPerSecond, kHighestRate8), 0, {period(0, "1")},
     {real(0, kFramesPerSecond, kHighestRate8)}},
    {"RateOnCamera2", k6_25, {}, real(2, kFramesPerSecond, 1.0), 0, {period(2, "159999991")},
     {real(2, kFramesPerSecond, 1.0), real(0, kFramesPerSecond, 8.0)}},
    {"RateOnCamera2", k8, {}, real(2, kFramesPerSecond, 1.0), 0, {period(2, "124999990")},
     {real(2, kFramesPerSecond, 1.0), real(0, kFramesPerSecond, 8.0)}},
    {"Rate16MHzRefused", k6_25, {}, real(0, kFramesPerSecond, 16000000.0), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateAbove12_5MHzRefused", k8, {}, real(0, kFramesPerSecond, 12500000.000000002), -6000, {},
     {real(0, kFramesPerSecond, 8.0)}},
    {"RateBelowLowestRefused", k6_25, {}, real(0, kFramesPerSecond, 0.0372), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateBelowLowestRefused", k8, {}, real(0, kFramesPerSecond, 0.0291), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateNaNRefused", kAny, {}, real(0, kFramesPerSecond, kNaN), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateInfinityRefused", kAny, {}, real(0, kFramesPerSecond, kInf), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateMinusInfinityRefused", kAny, {}, real(0, kFramesPerSecond, -kInf), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateThatAPulseFormDoesNotFit", kAny,
     {real(0, kFramesPerSecond, 1.0), real(0, widthId(0), 125000.0)},
     real(0, kFramesPerSecond, 8.0), -2079, {}, {real(0, kFramesPerSecond, 1.0)}},
    {"RateThatAPulseFormFits", k6_25,
     {real(0, kFramesPerSecond, 1.0), real(0, widthId(0), 125000.0)},
     real(0, kFramesPerSecond, 7.9), 0, {period(0, "20253155")}, {}},
    {"RateThatAPulseFormFits", k8,
     {real(0, kFramesPerSecond, 1.0), real(0, widthId(0), 125000.0)},
     real(0, kFramesPerSecond, 7.9), 0, {period(0, "15822775")}, {}},
    {"RateThatADownscaledFormOfGenerator3Fits", k6_25,
     {integer(0, downscaleId(3), 2), real(0, kFramesPerSecond, 1.0), real(0, widthId(3), 200000.0)},
     real(0, kFramesPerSecond, 8.0), 0, {period(0, "19999991")}, {}},
    {"RateThatADownscaledFormOfGenerator3Fits", k8,
     {integer(0, downscaleId(3), 2), real(0, kFramesPerSecond, 1.0), real(0, widthId(3), 200000.0)},
     real(0, kFramesPerSecond, 8.0), 0, {period(0, "15624990")}, {}},

    // ---- width ----
    {"WidthEqualToThePeriodRefused", kAny, {}, real(0, widthId(0), 125000.0), -2079, {}, {}},
    {"WidthOneTickShorterFits", k6_25, {}, real(0, widthId(0), 124999.99375), 0,
     {pulse(0, 0, "Width_Width", "=19999999")}, {real(0, widthId(0), 124999.99375)}},
    {"WidthOneTickShorterFits", k8, {}, real(0, widthId(0), 124999.992), 0,
     {pulse(0, 0, "Width_Width", "=15624999")}, {real(0, widthId(0), 124999.992)}},
    {"Width1usIs160Ticks", k6_25, {}, real(0, widthId(0), 1.0), 0, {pulse(0, 0, "Width_Width", "=160")},
     {real(0, widthId(0), 1.0)}},
    {"Width1usIs125Ticks", k8, {}, real(0, widthId(0), 1.0), 0, {pulse(0, 0, "Width_Width", "=125")},
     {real(0, widthId(0), 1.0)}},
    {"WidthBelow1usRefused", kAny, {}, real(0, widthId(0), 0.5), -6000, {}, {}},
    {"Width0_999usRefused", kAny, {}, real(0, widthId(0), 0.999), -6000, {}, {}},
    {"WidthNaNRefused", kAny, {}, real(0, widthId(0), kNaN), -6000, {}, {}},
    {"Width68sAs64BitCount", k6_25, kSlowWithLongForms, real(0, widthId(0), 68000000.0), 0,
     {pulse(0, 0, "Width_Width", ":t4=10880000000")}, {real(0, widthId(0), 68000000.0)}},
    {"Width68sAs64BitCount", k8, kSlowWithLongForms8, real(0, widthId(0), 68000000.0), 0,
     {pulse(0, 0, "Width_Width", ":t4=8500000000")}, {real(0, widthId(0), 68000000.0)}},
    {"WidthAboveRangeRefused", k6_25, kSlowWithLongForms, real(0, widthId(0), 68000000.1), -6000, {},
     {}},
    {"WidthAboveRangeRefused", k8, kSlowWithLongForms8, real(0, widthId(0), 68000000.1), -6000, {}, {}},
    {"WidthOfGenerator3OnCamera1", k6_25, {}, real(1, widthId(3), 10.0), 0, {pulse(1, 3, "Width_Width", "=1600")},
     {real(1, widthId(3), 10.0)}},
    {"WidthOfGenerator3OnCamera1", k8, {}, real(1, widthId(3), 10.0), 0, {pulse(1, 3, "Width_Width", "=1250")},
     {real(1, widthId(3), 10.0)}},

    // ---- delay ----
    {"Delay0WritesOneTick", k6_25, {}, real(0, delayId(0), 0.0), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.00625)}},
    {"Delay0WritesOneTick", k8, {}, real(0, delayId(0), 0.0), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.008)}},
    {"DelayOfOneAndAHalfTicksRoundsUp", k6_25, {}, real(0, delayId(0), 0.009375), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=2")}, {real(0, delayId(0), 0.0125)}},
    {"DelayOfOneAndAHalfTicksRoundsUp", k8, {}, real(0, delayId(0), 0.012), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=2")}, {real(0, delayId(0), 0.016)}},
    {"DelayOfTwoAndAHalfTicksRoundsUp", k8, {}, real(0, delayId(0), 0.02), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=3")}, {real(0, delayId(0), 0.024)}},
    {"DelayBelowHalfATickIsOneTick", k6_25, {}, real(0, delayId(0), 0.003), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.00625)}},
    {"DelayBelowHalfATickIsOneTick", k8, {}, real(0, delayId(0), 0.003), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.008)}},
    {"DelayThatDoesNotFitThePeriod", kAny, {}, real(0, delayId(0), 125000.0), -2079, {}, {}},
    {"DelayNegativeRefused", kAny, {}, real(0, delayId(0), -0.1), -6000, {}, {}},
    {"DelayNaNRefused", kAny, {}, real(0, delayId(0), kNaN), -6000, {}, {}},
    {"DelayAtTheWidthOfItsRegister", k6_25, kSlowWithLongForms, real(0, delayId(0), 26843545.0), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=4294967200")}, {real(0, delayId(0), 26843545.0)}},
    {"DelayWiderThanItsRegisterRefused", k6_25, kSlowWithLongForms, real(0, delayId(0), 30000000.0), -6000, {},
     {}},
    // At 8 ns the largest delay fits the register's 32 bits: no delay is refused for its width.
    {"DelayAtItsMaximum", k8, kSlowWithLongForms8, real(0, delayId(0), 34000000.0), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=4250000000")}, {real(0, delayId(0), 34000000.0)}},
    {"DelayAboveRangeRefused", k6_25, kSlowWithLongForms, real(0, delayId(0), 34000000.5), -6000, {}, {}},
    {"DelayAboveRangeRefused", k8, kSlowWithLongForms8, real(0, delayId(0), 34000000.5), -6000, {}, {}},

    // ---- downscale and phase ----
    {"Downscale8Refused", kAny, {}, integer(0, downscaleId(0), 8), -6000, {}, {integer(0, downscaleId(0), 1)}},
    {"Downscale0Refused", kAny, {}, integer(0, downscaleId(0), 0), -6000, {}, {integer(0, downscaleId(0), 1)}},
    {"Downscale7", kAny, {}, integer(0, downscaleId(0), 7), 0, {pulse(0, 0, "Downscale_Downscale", "=7")},
     {integer(0, downscaleId(0), 7)}},
    {"DownscaleNotAbovePhaseRefused", kAny, {integer(0, downscaleId(0), 3), integer(0, phaseId(0), 2)},
     integer(0, downscaleId(0), 2), -6000, {}, {integer(0, downscaleId(0), 3)}},
    {"DownscaleAbovePhase", kAny, {integer(0, downscaleId(0), 5), integer(0, phaseId(0), 2)},
     integer(0, downscaleId(0), 3), 0, {pulse(0, 0, "Downscale_Downscale", "=3")}, {integer(0, downscaleId(0), 3)}},
    {"PhaseNotBelowDownscaleRefused", kAny, {integer(0, downscaleId(0), 3)}, integer(0, phaseId(0), 3), -6000, {},
     {integer(0, phaseId(0), 0)}},
    {"PhaseWritesItsSelectedPulse", kAny, {integer(0, downscaleId(0), 3)}, integer(0, phaseId(0), 2), 0,
     {pulse(0, 0, "Downscale_SelectedPulse", "=3")}, {integer(0, phaseId(0), 2)}},
    {"DownscaleThatTheTimingCheckRefuses", kAny, {integer(2, downscaleId(1), 2), real(2, widthId(1), 200000.0)},
     integer(2, downscaleId(1), 1), -2078, {}, {integer(2, downscaleId(1), 2), real(2, widthId(1), 200000.0)}},

    // ---- pulse repetition ----
    {"Repetition0Refused", kAny, {}, integer(0, kMultiplyPulses, 0), -6000, {}, {integer(0, kMultiplyPulses, 1)}},
    {"Repetition65536Refused", kAny, {}, integer(0, kMultiplyPulses, 65536), -6000, {},
     {integer(0, kMultiplyPulses, 1)}},
    {"RepetitionGrowingWritesTheDownscaleFirst", kAny, {}, integer(0, kMultiplyPulses, 5), 0,
     {triggerCam(0, "Generators_Sequence_Downscale") + at(0) + "=5",
      triggerCam(0, "Generators_Sequence_SelectedPulse") + at(0) + "=5",
      triggerCam(0, "Generators_ClearDownscale_Mode") + at(0) + "=2"},
     {integer(0, kMultiplyPulses, 5)}},
    {"RepetitionShrinkingWritesTheSelectedPulseFirst", kAny, {integer(3, kMultiplyPulses, 5)},
     integer(3, kMultiplyPulses, 2), 0,
     {triggerCam(3, "Generators_Sequence_SelectedPulse") + at(3) + "=2",
      triggerCam(3, "Generators_Sequence_Downscale") + at(3) + "=2",
      triggerCam(3, "Generators_ClearDownscale_Mode") + at(3) + "=2"},
     {integer(3, kMultiplyPulses, 2)}},
    {"RepetitionUnchangedWritesTheSelectedPulseFirst", kAny, {integer(0, kMultiplyPulses, 5)},
     integer(0, kMultiplyPulses, 5), 0,
     {triggerCam(0, "Generators_Sequence_SelectedPulse") + at(0) + "=5",
      triggerCam(0, "Generators_Sequence_Downscale") + at(0) + "=5",
      triggerCam(0, "Generators_ClearDownscale_Mode") + at(0) + "=2"},
     {}},
    {"Repetition65535", kAny, {}, integer(0, kMultiplyPulses, 65535), 0,
     {triggerCam(0, "Generators_Sequence_Downscale") + at(0) + "=65535",
      triggerCam(0, "Generators_Sequence_SelectedPulse") + at(0) + "=65535",
      triggerCam(0, "Generators_ClearDownscale_Mode") + at(0) + "=2"},
     {}},

    // ---- monitor clear ----
    {"Clear0Refused", kAny, {}, integer(0, kExceededClear, 0), -6000, {}, {integer(0, kExceededClear, 1)}},
    {"ClearWritesTheCamerasClearRegister", kAny, {}, integer(0, kExceededClear, 1), 0,
     {triggerPattern("Monitoring_ClearOverrideCam{c0}_Mode[{c0}]=2")}, {}},
    {"ClearWritesAgainEveryTime", kAny, {integer(3, kExceededClear, 1)}, integer(3, kExceededClear, 1), 0,
     {triggerPattern("Monitoring_ClearOverrideCam{c3}_Mode[{c3}]=2")}, {}},
    {"MonitorBitIsReadOnly", kAny, {}, integer(0, kExceeded, 0), -12, {}, {}},
};

// Two entries may share a name if they differ in their clock, since the filter leaves no design
// with both. A new entry that reuses a name needs a clock of its own as well; with clock 0 it
// would appear beside the existing one.
BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES_WHERE(trigger, TriggerTiming, kSetCases, appliesToClock);

// ---- nodes ---------------------------------------------------------------------------------

TEST_P(PulseFormNodes, DownscaleAndPhaseLimitsFollowEachOther) {
    BRIX_SKIP_ON_ONE_CAMERA();
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // The nodes are looked up by the actual camera index, whereas the values set below name the
    // role 2. Both must mean the same camera, or the limits would be read from a node that nothing
    // changes.
    const int port = static_cast<int>(applet.camera(2));  // camera 2, or the last of a design with fewer
    const ParameterInfoNode* downscale = applet.node(port, downscaleId(1));
    const ParameterInfoNode* phase = applet.node(port, phaseId(1));
    // The same parameter on camera 0 shows that the limits are kept for each camera and not shared
    // between them.
    const ParameterInfoNode* otherPhase = applet.node(0, phaseId(1));
    ASSERT_NE(downscale, nullptr);
    ASSERT_NE(phase, nullptr);
    ASSERT_NE(otherPhase, nullptr);
    // With phase 0 the downscale may go down to 1. The phase node starts with its full maximum of
    // 6, and it is the downscale set next that narrows it.
    EXPECT_EQ(downscale->u.integer.min, 1);
    EXPECT_EQ(phase->u.integer.max, 6);

    // A phase must stay below its downscale, so downscale 5 lowers the phase's maximum to 5 - 1 =
    // 4.
    ASSERT_EQ(setValue(applet, integer(2, downscaleId(1), 5)), 0);
    EXPECT_EQ(phase->u.integer.max, 4);
    EXPECT_EQ(otherPhase->u.integer.max, 6) << "camera 0's node stays";
    // The rule also works the other way: phase 2 raises the downscale's minimum to 2 + 1 = 3.
    ASSERT_EQ(setValue(applet, integer(2, phaseId(1), 2)), 0);
    EXPECT_EQ(downscale->u.integer.min, 3);

    // Refused values leave the nodes as they are.
    EXPECT_EQ(setValue(applet, integer(2, downscaleId(1), 2)), -6000);
    EXPECT_EQ(setValue(applet, integer(2, phaseId(1), 5)), -6000);
    // At 8 Hz and downscale 5 a form has 5 x 125000 = 625000 us, so this width is accepted. It is
    // chosen to be too long for downscale 3, which leaves 375000 us.
    ASSERT_EQ(setValue(applet, real(2, widthId(1), 500000.0)), 0);  // span 100,000 us at downscale 5
    // Downscale 3 is within the node's limits, so this refusal comes from the timing check and not
    // from the range check. It covers the case where a value passes the first check and fails the
    // later one.
    EXPECT_EQ(setValue(applet, integer(2, downscaleId(1), 3)), -2078);
    // Had the nodes been updated before the timing check, the phase's maximum would now be 3 - 1 =
    // 2.
    EXPECT_EQ(phase->u.integer.max, 4);
    EXPECT_EQ(downscale->u.integer.min, 3);
}

// ---- monitor bit ---------------------------------------------------------------------------

TEST_P(MonitorBit, GeneratorModeAnswers0WithoutAnyAccess) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    const std::string status = applet.expand(triggerPattern("Monitoring_ReadQueueStatus_Status"));
    // All the bits are set, so an answer of 0 cannot come from this register.
    ASSERT_EQ(simboard_presetInt(kBoard, status.c_str(), 0xFFF), 0);
    applet.mark();
    EXPECT_EQ(applet.getSigned(kExceeded, 0), 0);
    EXPECT_EQ(applet.accesses(), 0u);
}

// Three cameras in three modes: a design with fewer has no case of it.
TEST_P(MonitorBit, ExternalModeReadsTheCamerasBit) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // The test needs roles 0, 1 and 2 to be different cameras, because each gets a mode of its
    // own.
    if (applet.cameraCount() < 3) GTEST_SKIP() << "needs three cameras";
    const std::string statusName = applet.expand(triggerPattern("Monitoring_ReadQueueStatus_Status"));
    const char* status = statusName.c_str();
    // Camera 2 is put in External mode, camera 1 in Synchronized and camera 0 in Software. The bit
    // is read for the first and the last of them, while the synchronized camera answers 0 by
    // itself.
    ASSERT_EQ(setValue(applet, integer(2, kAreaTriggerMode, 2)), 0);
    ASSERT_EQ(setValue(applet, integer(1, kAreaTriggerMode, 3)), 0);
    ASSERT_EQ(setValue(applet, integer(0, kAreaTriggerMode, 4)), 0);
    struct Row {
        std::uint64_t status;
        int camera0, camera2;
    };
    // The cameras' bits lie three apart: bit 0 belongs to camera 0 and bit 6 to camera 2. The
    // third row sets neighbouring bits but neither of these two, so a wrong shift or a mask wider
    // than one bit would show up as a 1.
    const Row rows[] = {
        {1u << 6, 0, 1},
        {1u, 1, 0},
        {(1u << 3) | (1u << 7) | (1u << 8) | (1u << 9), 0, 0},
        {0xFFF, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        ASSERT_EQ(simboard_presetInt(kBoard, status, row.status), 0);
        EXPECT_EQ(applet.getSigned(kExceeded, 2), row.camera2);
        EXPECT_EQ(applet.getSigned(kExceeded, 0), row.camera0);
        // Marked again in each row, after the two reads that do access the board, so that the
        // count covers camera 1 alone.
        applet.mark();
        EXPECT_EQ(applet.getSigned(kExceeded, 1), 0) << "synchronized camera 1";
        EXPECT_EQ(applet.accesses(), 0u);
    }
}

// ---- failures of the inner handle ----------------------------------------------------------

class InnerFault : public DesignTest {
protected:
    // Injected faults are removed here and not at the end of a test body, because TearDown also
    // runs when a failed ASSERT leaves the body early.
    void TearDown() override { simboard_clearFaults(); }
};

TEST_P(InnerFault, FailedReadInsideTheRateCheckRestoresTheRate) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // The new rate is checked against the widths in the registers, so a failed read of generator
    // 2's width makes the check itself fail. The fault is set after the start, so that the call
    // below is what meets it.
    simboard_failRegister(applet.expand(pulseForm(0, 2, "Width_Width")).c_str(), SIM_OP_GET, -2075);
    applet.mark();
    EXPECT_EQ(setValue(applet, real(0, kFramesPerSecond, 5.0)), -2075);
    // The check comes before the write, so the period register is untouched, and the old rate of 8
    // Hz must still be read back below.
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(applet.getDouble(kFramesPerSecond, 0), rateReadBack(8.0, applet.values().triggerClockNs));
}

TEST_P(InnerFault, FailedSecondRepetitionWriteKeepsTheFirst) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    // Going from 1 to 5 writes the downscale first and the selected pulse second, which keeps the
    // selected pulse from exceeding the downscale in between; shrinking uses the reverse order.
    // The fault therefore hits the second of three writes.
    simboard_failRegister(applet.expand(triggerCam(0, "Generators_Sequence_SelectedPulse")).c_str(), SIM_OP_SET,
                          -2075);
    applet.mark();
    EXPECT_EQ(setValue(applet, integer(0, kMultiplyPulses, 5)), -2075);
    // The journal shows a failed write with "!" and its code. The clear that would come third is
    // absent, and the first write is not taken back: the downscale register keeps 5 while the
    // parameter still answers 1.
    const std::vector<std::string> expected = {triggerCam(0, "Generators_Sequence_Downscale[0]=5"),
                                               triggerCam(0, "Generators_Sequence_SelectedPulse[0]=!-2075")};
    EXPECT_EQ(applet.writes(), applet.expand(expected));
    EXPECT_EQ(applet.getSigned(kMultiplyPulses, 0), 1);
}

// googletest creates no tests from a TEST_P fixture without an instantiation, so a new fixture in
// this file needs a line here too.
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, PulseFormNodes);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, MonitorBit);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, InnerFault);

}  // namespace
