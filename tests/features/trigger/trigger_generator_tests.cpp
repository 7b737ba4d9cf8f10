// Trigger rate, pulse repetition, monitor bit and pulse-form generators of
// a design, through Fg_setParameterWithType and Fg_getParameterWithType: the
// register each accepted value writes, the codes of refused values (range
// -6000, timing -2079 and -2078) that change neither the cache nor a
// register, read-backs in whole ticks and the downscale and phase node limits.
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

constexpr double kLowestRate = 0.037252902984619140625;  // period 2^32 ticks of 6.25 ns
constexpr double kHighestRate = 15999999.999999998;      // just below 16 MHz: period 10 ticks
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::string period(int n, const std::string& value) {
    return triggerCam(n, "Generators_Generator_MinimumPeriod_Number") + "[" + std::to_string(n) + "]=" + value;
}
std::string pulse(int n, int k, const std::string& reg, const std::string& value) {
    return pulseForm(n, k, reg) + "[" + std::to_string(n) + "]" + value;
}

struct SetCase {
    const char* name;
    std::vector<Value> setup;  // each must be accepted
    Value act;
    int code;
    std::vector<std::string> writes;  // register writes of act, in order
    std::vector<Value> after;         // parameters read afterwards (value = expected)
};
// A refused value also leaves its own parameter as it was.

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class TriggerTiming : public DesignCaseTest<SetCase> {};

TEST_P(TriggerTiming, WritesOrRefuses) {
    const SetCase& c = std::get<1>(GetParam());
    StartedApplet applet(std::get<0>(GetParam()));
    applet.start();
    ASSERT_TRUE(applet.started());
    for (const Value& v : c.setup) ASSERT_EQ(setValue(applet, v), 0) << "setup " << v.id << " = " << v.value;
    const double before = getValue(applet, c.act.camera, c.act.id, c.act.isDouble);
    applet.mark();
    EXPECT_EQ(setValue(applet, c.act), c.code);
    EXPECT_EQ(applet.writes(), c.writes);
    if (c.code != 0) {
        EXPECT_EQ(getValue(applet, c.act.camera, c.act.id, c.act.isDouble), before) << "refused value changed";
    }
    for (const Value& v : c.after) {
        EXPECT_EQ(getValue(applet, v.camera, v.id, v.isDouble), v.value) << "parameter " << v.id << " of camera " << v.camera;
    }
}

const std::vector<Value> kSlowWithLongForms = {integer(0, downscaleId(0), 7), real(0, kFramesPerSecond, kLowestRate)};

const SetCase kSetCases[] = {
    // ---- rate ----
    {"Rate8HzWritesItsPeriod", {}, real(0, kFramesPerSecond, 8.0), 0, {period(0, "19999991")},
     {real(0, kFramesPerSecond, 8.0)}},
    {"LowestRate", {}, real(0, kFramesPerSecond, kLowestRate), 0, {period(0, "4294967287")},
     {real(0, kFramesPerSecond, kLowestRate)}},
    {"HighestRate", {}, real(0, kFramesPerSecond, kHighestRate), 0, {period(0, "1")},
     {real(0, kFramesPerSecond, kHighestRate)}},
    {"RateOnCamera2", {}, real(2, kFramesPerSecond, 1.0), 0, {period(2, "159999991")},
     {real(2, kFramesPerSecond, 1.0), real(0, kFramesPerSecond, 8.0)}},
    {"Rate16MHzRefused", {}, real(0, kFramesPerSecond, 16000000.0), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateBelowLowestRefused", {}, real(0, kFramesPerSecond, 0.0372), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateNaNRefused", {}, real(0, kFramesPerSecond, kNaN), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateInfinityRefused", {}, real(0, kFramesPerSecond, kInf), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateMinusInfinityRefused", {}, real(0, kFramesPerSecond, -kInf), -6000, {}, {real(0, kFramesPerSecond, 8.0)}},
    {"RateThatAPulseFormDoesNotFit",
     {real(0, kFramesPerSecond, 1.0), real(0, widthId(0), 125000.0)},
     real(0, kFramesPerSecond, 8.0), -2079, {}, {real(0, kFramesPerSecond, 1.0)}},
    {"RateThatAPulseFormFits",
     {real(0, kFramesPerSecond, 1.0), real(0, widthId(0), 125000.0)},
     real(0, kFramesPerSecond, 7.9), 0, {period(0, "20253155")}, {}},
    {"RateThatADownscaledFormOfGenerator3Fits",
     {integer(0, downscaleId(3), 2), real(0, kFramesPerSecond, 1.0), real(0, widthId(3), 200000.0)},
     real(0, kFramesPerSecond, 8.0), 0, {period(0, "19999991")}, {}},

    // ---- width ----
    {"WidthEqualToThePeriodRefused", {}, real(0, widthId(0), 125000.0), -2079, {}, {}},
    {"WidthOneTickShorterFits", {}, real(0, widthId(0), 124999.99375), 0,
     {pulse(0, 0, "Width_Width", "=19999999")}, {real(0, widthId(0), 124999.99375)}},
    {"Width1usIs160Ticks", {}, real(0, widthId(0), 1.0), 0, {pulse(0, 0, "Width_Width", "=160")},
     {real(0, widthId(0), 1.0)}},
    {"WidthBelow1usRefused", {}, real(0, widthId(0), 0.5), -6000, {}, {}},
    {"WidthNaNRefused", {}, real(0, widthId(0), kNaN), -6000, {}, {}},
    {"Width68sAs64BitCount", kSlowWithLongForms, real(0, widthId(0), 68000000.0), 0,
     {pulse(0, 0, "Width_Width", ":t4=10880000000")}, {real(0, widthId(0), 68000000.0)}},
    {"WidthAboveRangeRefused", kSlowWithLongForms, real(0, widthId(0), 68000000.1), -6000, {},
     {}},
    {"WidthOfGenerator3OnCamera1", {}, real(1, widthId(3), 10.0), 0, {pulse(1, 3, "Width_Width", "=1600")},
     {real(1, widthId(3), 10.0)}},

    // ---- delay ----
    {"Delay0WritesOneTick", {}, real(0, delayId(0), 0.0), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.00625)}},
    {"DelayOfOneAndAHalfTicksRoundsUp", {}, real(0, delayId(0), 0.009375), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=2")}, {real(0, delayId(0), 0.0125)}},
    {"DelayBelowHalfATickIsOneTick", {}, real(0, delayId(0), 0.003), 0, {pulse(0, 0, "Delay_Delay_Width", "=1")},
     {real(0, delayId(0), 0.00625)}},
    {"DelayThatDoesNotFitThePeriod", {}, real(0, delayId(0), 125000.0), -2079, {}, {}},
    {"DelayNegativeRefused", {}, real(0, delayId(0), -0.1), -6000, {}, {}},
    {"DelayNaNRefused", {}, real(0, delayId(0), kNaN), -6000, {}, {}},
    {"DelayAtTheWidthOfItsRegister", kSlowWithLongForms, real(0, delayId(0), 26843545.0), 0,
     {pulse(0, 0, "Delay_Delay_Width", "=4294967200")}, {real(0, delayId(0), 26843545.0)}},
    {"DelayWiderThanItsRegisterRefused", kSlowWithLongForms, real(0, delayId(0), 30000000.0), -6000, {},
     {}},
    {"DelayAboveRangeRefused", kSlowWithLongForms, real(0, delayId(0), 34000000.5), -6000, {}, {}},

    // ---- downscale and phase ----
    {"Downscale8Refused", {}, integer(0, downscaleId(0), 8), -6000, {}, {integer(0, downscaleId(0), 1)}},
    {"Downscale0Refused", {}, integer(0, downscaleId(0), 0), -6000, {}, {integer(0, downscaleId(0), 1)}},
    {"Downscale7", {}, integer(0, downscaleId(0), 7), 0, {pulse(0, 0, "Downscale_Downscale", "=7")},
     {integer(0, downscaleId(0), 7)}},
    {"DownscaleNotAbovePhaseRefused", {integer(0, downscaleId(0), 3), integer(0, phaseId(0), 2)},
     integer(0, downscaleId(0), 2), -6000, {}, {integer(0, downscaleId(0), 3)}},
    {"DownscaleAbovePhase", {integer(0, downscaleId(0), 5), integer(0, phaseId(0), 2)}, integer(0, downscaleId(0), 3),
     0, {pulse(0, 0, "Downscale_Downscale", "=3")}, {integer(0, downscaleId(0), 3)}},
    {"PhaseNotBelowDownscaleRefused", {integer(0, downscaleId(0), 3)}, integer(0, phaseId(0), 3), -6000, {},
     {integer(0, phaseId(0), 0)}},
    {"PhaseWritesItsSelectedPulse", {integer(0, downscaleId(0), 3)}, integer(0, phaseId(0), 2), 0,
     {pulse(0, 0, "Downscale_SelectedPulse", "=3")}, {integer(0, phaseId(0), 2)}},
    {"DownscaleThatTheTimingCheckRefuses", {integer(2, downscaleId(1), 2), real(2, widthId(1), 200000.0)},
     integer(2, downscaleId(1), 1), -2078, {}, {integer(2, downscaleId(1), 2), real(2, widthId(1), 200000.0)}},

    // ---- pulse repetition ----
    {"Repetition0Refused", {}, integer(0, kMultiplyPulses, 0), -6000, {}, {integer(0, kMultiplyPulses, 1)}},
    {"Repetition65536Refused", {}, integer(0, kMultiplyPulses, 65536), -6000, {}, {integer(0, kMultiplyPulses, 1)}},
    {"RepetitionGrowingWritesTheDownscaleFirst", {}, integer(0, kMultiplyPulses, 5), 0,
     {triggerCam(0, "Generators_Sequence_Downscale[0]=5"), triggerCam(0, "Generators_Sequence_SelectedPulse[0]=5"),
      triggerCam(0, "Generators_ClearDownscale_Mode[0]=2")},
     {integer(0, kMultiplyPulses, 5)}},
    {"RepetitionShrinkingWritesTheSelectedPulseFirst", {integer(3, kMultiplyPulses, 5)},
     integer(3, kMultiplyPulses, 2), 0,
     {triggerCam(3, "Generators_Sequence_SelectedPulse[3]=2"), triggerCam(3, "Generators_Sequence_Downscale[3]=2"),
      triggerCam(3, "Generators_ClearDownscale_Mode[3]=2")},
     {integer(3, kMultiplyPulses, 2)}},
    {"RepetitionUnchangedWritesTheSelectedPulseFirst", {integer(0, kMultiplyPulses, 5)},
     integer(0, kMultiplyPulses, 5), 0,
     {triggerCam(0, "Generators_Sequence_SelectedPulse[0]=5"), triggerCam(0, "Generators_Sequence_Downscale[0]=5"),
      triggerCam(0, "Generators_ClearDownscale_Mode[0]=2")},
     {}},
    {"Repetition65535", {}, integer(0, kMultiplyPulses, 65535), 0,
     {triggerCam(0, "Generators_Sequence_Downscale[0]=65535"),
      triggerCam(0, "Generators_Sequence_SelectedPulse[0]=65535"), triggerCam(0, "Generators_ClearDownscale_Mode[0]=2")},
     {}},

    // ---- monitor clear ----
    {"Clear0Refused", {}, integer(0, kExceededClear, 0), -6000, {}, {integer(0, kExceededClear, 1)}},
    {"ClearWritesTheCamerasClearRegister", {}, integer(0, kExceededClear, 1), 0,
     {"Device1_Process4_Trigger_Monitoring_ClearOverrideCam0_Mode[0]=2"}, {}},
    {"ClearWritesAgainEveryTime", {integer(3, kExceededClear, 1)}, integer(3, kExceededClear, 1), 0,
     {"Device1_Process4_Trigger_Monitoring_ClearOverrideCam3_Mode[3]=2"}, {}},
    {"MonitorBitIsReadOnly", {}, integer(0, kExceeded, 0), -12, {}, {}},
};

BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES(trigger, TriggerTiming, kSetCases);

// ---- nodes ---------------------------------------------------------------------------------

TEST_P(PulseFormNodes, DownscaleAndPhaseLimitsFollowEachOther) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    const ParameterInfoNode* downscale = applet.node(2, downscaleId(1));
    const ParameterInfoNode* phase = applet.node(2, phaseId(1));
    const ParameterInfoNode* otherPhase = applet.node(0, phaseId(1));
    ASSERT_NE(downscale, nullptr);
    ASSERT_NE(phase, nullptr);
    ASSERT_NE(otherPhase, nullptr);
    EXPECT_EQ(downscale->u.integer.min, 1);
    EXPECT_EQ(phase->u.integer.max, 6);

    ASSERT_EQ(setValue(applet, integer(2, downscaleId(1), 5)), 0);
    EXPECT_EQ(phase->u.integer.max, 4);
    EXPECT_EQ(otherPhase->u.integer.max, 6) << "camera 0's node stays";
    ASSERT_EQ(setValue(applet, integer(2, phaseId(1), 2)), 0);
    EXPECT_EQ(downscale->u.integer.min, 3);

    // Refused values leave the nodes as they are.
    EXPECT_EQ(setValue(applet, integer(2, downscaleId(1), 2)), -6000);
    EXPECT_EQ(setValue(applet, integer(2, phaseId(1), 5)), -6000);
    ASSERT_EQ(setValue(applet, real(2, widthId(1), 500000.0)), 0);  // span 100,000 us at downscale 5
    EXPECT_EQ(setValue(applet, integer(2, downscaleId(1), 3)), -2078);
    EXPECT_EQ(phase->u.integer.max, 4);
    EXPECT_EQ(downscale->u.integer.min, 3);
}

// ---- monitor bit ---------------------------------------------------------------------------

TEST_P(MonitorBit, GeneratorModeAnswers0WithoutAnyAccess) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    ASSERT_EQ(simboard_presetInt(kBoard, "Device1_Process4_Trigger_Monitoring_ReadQueueStatus_Status", 0xFFF), 0);
    applet.mark();
    EXPECT_EQ(applet.getSigned(kExceeded, 0), 0);
    EXPECT_EQ(applet.accesses(), 0u);
}

TEST_P(MonitorBit, ExternalModeReadsTheCamerasBit) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    const char* status = "Device1_Process4_Trigger_Monitoring_ReadQueueStatus_Status";
    ASSERT_EQ(setValue(applet, integer(2, kAreaTriggerMode, 2)), 0);
    ASSERT_EQ(setValue(applet, integer(1, kAreaTriggerMode, 3)), 0);
    ASSERT_EQ(setValue(applet, integer(0, kAreaTriggerMode, 4)), 0);
    struct Row {
        std::uint64_t status;
        int camera0, camera2;
    };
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
        applet.mark();
        EXPECT_EQ(applet.getSigned(kExceeded, 1), 0) << "synchronized camera 1";
        EXPECT_EQ(applet.accesses(), 0u);
    }
}

// ---- failures of the inner handle ----------------------------------------------------------

class InnerFault : public DesignTest {
protected:
    void TearDown() override { simboard_clearFaults(); }
};

TEST_P(InnerFault, FailedReadInsideTheRateCheckRestoresTheRate) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    simboard_failRegister(pulseForm(0, 2, "Width_Width").c_str(), SIM_OP_GET, -2075);
    applet.mark();
    EXPECT_EQ(setValue(applet, real(0, kFramesPerSecond, 5.0)), -2075);
    EXPECT_TRUE(applet.writes().empty());
    EXPECT_EQ(applet.getDouble(kFramesPerSecond, 0), 8.0);
}

TEST_P(InnerFault, FailedSecondRepetitionWriteKeepsTheFirst) {
    StartedApplet applet(GetParam());
    applet.start();
    ASSERT_TRUE(applet.started());
    simboard_failRegister(triggerCam(0, "Generators_Sequence_SelectedPulse").c_str(), SIM_OP_SET, -2075);
    applet.mark();
    EXPECT_EQ(setValue(applet, integer(0, kMultiplyPulses, 5)), -2075);
    const std::vector<std::string> expected = {triggerCam(0, "Generators_Sequence_Downscale[0]=5"),
                                               triggerCam(0, "Generators_Sequence_SelectedPulse[0]=!-2075")};
    EXPECT_EQ(applet.writes(), expected);
    EXPECT_EQ(applet.getSigned(kMultiplyPulses, 0), 1);
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, PulseFormNodes);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, MonitorBit);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger, InnerFault);

}  // namespace
