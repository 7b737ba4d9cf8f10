// Area trigger mode and trigger state: the camera setters and getters of
// FG_AREATRIGGERMODE and FG_TRIGGERSTATE, the register operations of a
// camera's trigger chain and the sequencer that turns every change of mode or
// state into an ordered series of those operations.
//
// Each camera is a small state machine of mode (Generator, External,
// Software, and on the cameras whose mode table has it, Synchronized: follow
// camera 0's trigger) and state (Active, Async Stop, Sync Stop). Every call of
// either setter is one transition; its steps come from the transition tables
// below, built from the four start sequences G, Q, E and Y. After the writes
// the trigger parameters of the camera are made writable again, the software
// trigger read-only in External mode.
//
// stopTriggerGenerators() is the start-up stop of a camera's trigger chain:
// pulse-form generators held, generator stopped, pulse-form generators
// released (stopTriggerGeneratorsSkippingFailures() the same, going on past a
// write that fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/area/trigger_generators.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

namespace trigger_chain {

// FG_TRIGGERSTATE values.
constexpr std::int32_t kStateActive = 0;
constexpr std::int32_t kStateAsyncStop = 1;
constexpr std::int32_t kStateSyncStop = 2;

// The trigger parameters that every transition makes writable again.
constexpr std::int32_t kTriggerParameterIds[] = {
    sdk::FG_AREATRIGGERMODE, sdk::FG_TRIGGERSTATE, sdk::FG_TRIGGER_FRAMESPERSECOND,
    sdk::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR, sdk::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD,
    sdk::FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, sdk::FG_TRIGGER_OUTPUT_EVENT_SELECT,
    sdk::FG_TRIGGERIN_DEBOUNCE, sdk::FG_TRIGGERIN_SRC, sdk::FG_TRIGGERIN_POLARITY, sdk::FG_SENDSOFTWARETRIGGER,
    sdk::FG_TRIGGERIN_DOWNSCALE, sdk::FG_TRIGGERIN_DOWNSCALE_PHASE, sdk::FG_TRIGGER_MULTIPLY_PULSES,
    sdk::FG_TRIGGERQUEUE_MODE, sdk::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, sdk::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
    sdk::FG_TRIGGER_PULSEFORMGEN0_DELAY, sdk::FG_TRIGGER_PULSEFORMGEN0_WIDTH, sdk::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE,
    sdk::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE, sdk::FG_TRIGGER_PULSEFORMGEN1_DELAY,
    sdk::FG_TRIGGER_PULSEFORMGEN1_WIDTH, sdk::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE,
    sdk::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE, sdk::FG_TRIGGER_PULSEFORMGEN2_DELAY,
    sdk::FG_TRIGGER_PULSEFORMGEN2_WIDTH, sdk::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE,
    sdk::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, sdk::FG_TRIGGER_PULSEFORMGEN3_DELAY,
    sdk::FG_TRIGGER_PULSEFORMGEN3_WIDTH, sdk::FG_TRIGGERCAMERA_OUT_SELECT, sdk::FG_TRIGGERCAMERA_GPO0,
    sdk::FG_TRIGGERCAMERA_GPO1, sdk::FG_TRIGGERCAMERA_GPO2, sdk::FG_TRIGGERCAMERA_GPO3, sdk::FG_TRIGGERCAMERA_GPO4,
    sdk::FG_TRIGGERCAMERA_GPO5, sdk::FG_TRIGGERCAMERA_GPO6, sdk::FG_TRIGGERCAMERA_GPO7,
    sdk::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
};
static_assert(sizeof kTriggerParameterIds / sizeof kTriggerParameterIds[0] == 41, "41 trigger parameters");

// Register positions (any camera's copy) of a camera's trigger chain.
struct TriggerModeRegisters {
    RegisterName pulseFormClear;       // 1 holds the pulse-form generators cleared, 0 releases, 2 clears once
    RegisterName selectExternal;       // 1 external input selected
    RegisterName pulseFormEnable;      // 1 pulse-form generators enabled
    RegisterName resetMissing;         // 2 resets the missing-frame monitor
    RegisterName clearQueuePulse;      // 1 stops the generator and clears its queue, 0 lets it run
    RegisterName enableQueue;          // 0 free-running generator, 1 releases queued pulses
    RegisterName inputDownscaleClear;  // 2 clears the input downscale counter
    RegisterName generatorClearDownscale;  // 2 clears the generator's downscale counter
    RegisterName slaveMode;            // 1 follows camera 0's trigger (not on camera 0)
};

// A design's trigger-chain registers: static constexpr TriggerModeRegisters registers.
template <class D>
struct TriggerModeDesign : D::TriggerModeTables {};

template <class D>
const TriggerModeRegisters& modeRegisters() {
    return TriggerModeDesign<D>::registers;
}

// The trigger chain's registers of design D (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    const TriggerModeRegisters& r = TriggerModeDesign<D>::registers;
    static_assert(sizeof r == 9 * sizeof(RegisterName), "every trigger chain register is visited");
    for (const RegisterName& name : {r.pulseFormClear, r.selectExternal, r.pulseFormEnable, r.resetMissing,
                                     r.clearQueuePulse, r.enableQueue, r.inputDownscaleClear,
                                     r.generatorClearDownscale, r.slaveMode}) {
        visit(name);
    }
}

// ---- transition tables ------------------------------------------------------------------

// One operation of the trigger chain.
enum class Step : std::uint8_t {
    HoldPulseForms,           // releasePulseFormGenerators(false)
    ReleasePulseForms,        // releasePulseFormGenerators(true)
    SelectExternal,           // selectExternalTrigger(true)
    DeselectExternal,         // selectExternalTrigger(false)
    SlaveOn,                  // setTriggerSlaveMode(true)
    SlaveOff,                 // setTriggerSlaveMode(false)
    EnablePulseForms,         // enablePulseFormGenerators(true)
    DisablePulseForms,        // enablePulseFormGenerators(false)
    ResetMonitoring,          // resetTriggerMonitoring()
    ClearInputDownscale,      // clearTriggerInputDownscale()
    ClearGeneratorDownscale,  // clearGeneratorDownscale()
    StartGenerator,           // setTriggerGeneratorsRunning(true)
    StopGenerator,            // setTriggerGeneratorsRunning(false)
    StartQueued,              // startTriggerGeneratorsQueued()
};

// A short run of steps.
struct Steps {
    static constexpr std::size_t kCapacity = 8;
    std::size_t count = 0;
    Step step[kCapacity] = {};

    constexpr Steps() = default;
    constexpr Steps(std::initializer_list<Step> list) {
        for (Step s : list) step[count++] = s;
    }
    constexpr const Step* begin() const { return step; }
    constexpr const Step* end() const { return step + count; }
};

constexpr Steps operator+(Steps a, const Steps& b) {
    for (Step s : b) a.step[a.count++] = s;
    return a;
}
constexpr Steps withoutFirst(const Steps& a) {
    Steps r;
    for (std::size_t i = 1; i < a.count; ++i) r.step[r.count++] = a.step[i];
    return r;
}
constexpr Steps insertAfterFirst(const Steps& a, Step s) {
    Steps r;
    for (std::size_t i = 0; i < a.count; ++i) {
        r.step[r.count++] = a.step[i];
        if (i == 0) r.step[r.count++] = s;
    }
    return r;
}
constexpr Steps without(const Steps& a, Step s) {
    Steps r;
    for (Step x : a) {
        if (x != s) r.step[r.count++] = x;
    }
    return r;
}

using S = Step;
constexpr Steps kNone{};
// Generator start.
constexpr Steps kSeqG{S::HoldPulseForms, S::ResetMonitoring, S::ReleasePulseForms, S::StartGenerator};
// Queued start.
constexpr Steps kSeqQ{S::HoldPulseForms,          S::ClearInputDownscale, S::StartQueued,
                      S::ClearGeneratorDownscale, S::ResetMonitoring,     S::ReleasePulseForms};
// External start.
constexpr Steps kSeqE = kSeqQ + Steps{S::SelectExternal};
// Synchronized start.
constexpr Steps kSeqY{S::HoldPulseForms, S::SlaveOn, S::ResetMonitoring, S::ReleasePulseForms, S::EnablePulseForms};

// Modes in table order: Generator, External, Software, Synchronized.
constexpr std::size_t kModeCount = 4;
constexpr std::size_t kStateCount = 3;
constexpr std::int32_t kModeOrder[kModeCount] = {trigger_timing::kModeGenerator, trigger_timing::kModeExternal,
                                                 trigger_timing::kModeSoftware, trigger_timing::kModeSynchronized};

// Mode change while Active [old][new].
constexpr Steps kModeChangeActive[kModeCount][kModeCount] = {
    /* Generator    */ {kNone, kSeqE, kSeqQ, kSeqY},
    /* External     */ {Steps{S::DeselectExternal} + kSeqG, kNone, Steps{S::DeselectExternal} + kSeqQ,
                        Steps{S::DeselectExternal} + kSeqY},
    /* Software     */ {kSeqG, kSeqE, kNone, kSeqY},
    /* Synchronized */ {insertAfterFirst(kSeqG, S::SlaveOff), insertAfterFirst(kSeqE, S::SlaveOff),
                        insertAfterFirst(kSeqQ, S::SlaveOff), kNone},
};

// Mode change while stopped [old][new], in Async Stop and in Sync Stop.
// Leaving Synchronized drops the slave mode, so that a later start of the
// new mode does not still follow camera 0.
constexpr Steps kModeChangeAsyncStop[kModeCount][kModeCount] = {
    /* Generator    */ {kNone, kNone, kNone, Steps{S::SlaveOn, S::DisablePulseForms}},
    /* External     */ {Steps{S::StopGenerator}, kNone, kNone, Steps{S::SlaveOn, S::DisablePulseForms}},
    /* Software     */ {Steps{S::StopGenerator}, kNone, kNone, Steps{S::SlaveOn, S::DisablePulseForms}},
    /* Synchronized */ {Steps{S::SlaveOff, S::StopGenerator}, Steps{S::SlaveOff}, Steps{S::SlaveOff}, kNone},
};
constexpr Steps kModeChangeSyncStop[kModeCount][kModeCount] = {
    /* Generator    */ {kNone, kNone, kNone, Steps{S::HoldPulseForms, S::SlaveOn, S::DisablePulseForms}},
    /* External     */ {Steps{S::StopGenerator}, kNone, kNone, Steps{S::HoldPulseForms, S::SlaveOn, S::DisablePulseForms}},
    /* Software     */ {Steps{S::StopGenerator}, kNone, kNone, Steps{S::HoldPulseForms, S::SlaveOn, S::DisablePulseForms}},
    /* Synchronized */ {Steps{S::SlaveOff, S::StopGenerator}, Steps{S::SlaveOff}, Steps{S::SlaveOff}, kNone},
};

// State change [mode][old state][new state]; states Active, Async Stop, Sync Stop.
constexpr Steps kStateChange[kModeCount][kStateCount][kStateCount] = {
    /* Generator */ {
        {kNone, Steps{S::HoldPulseForms, S::StopGenerator}, Steps{S::StopGenerator}},
        {Steps{S::ResetMonitoring, S::ReleasePulseForms, S::StartGenerator}, kNone, kNone},
        {Steps{S::ResetMonitoring, S::StartGenerator}, Steps{S::HoldPulseForms}, kNone},
    },
    /* External */ {
        {kNone, Steps{S::HoldPulseForms, S::DeselectExternal}, Steps{S::DeselectExternal}},
        {withoutFirst(kSeqE), kNone, kNone},
        {kSeqE, Steps{S::HoldPulseForms}, kNone},
    },
    /* Software */ {
        {kNone, Steps{S::HoldPulseForms}, kNone},
        {withoutFirst(kSeqQ), kNone, kNone},
        {kSeqQ, Steps{S::HoldPulseForms}, kNone},
    },
    /* Synchronized */ {
        {kNone, Steps{S::HoldPulseForms, S::DisablePulseForms}, Steps{S::DisablePulseForms}},
        {Steps{S::ResetMonitoring, S::ReleasePulseForms, S::EnablePulseForms}, kNone, kNone},
        {without(kSeqY, S::SlaveOn), Steps{S::HoldPulseForms}, kNone},
    },
};

// Table row of a mode value; -6000 for a value that is no mode.
inline std::size_t modeRow(std::int32_t mode) {
    for (std::size_t i = 0; i < kModeCount; ++i) {
        if (kModeOrder[i] == mode) return i;
    }
    throw codes::kInvalidValue;
}

// Table column of a state value; -6000 for a value that is no state.
inline std::size_t stateRow(std::int32_t state) {
    if (state < kStateActive || state > kStateSyncStop) throw codes::kInvalidValue;
    return static_cast<std::size_t>(state);
}

}  // namespace trigger_chain

// ---- register operations of camera n (index n, value type 2, status thrown unchanged) ----

template <class D>
void releasePulseFormGenerators(Camera<D>& cam, bool release) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().pulseFormClear, release ? 0u : 1u);
}

template <class D>
void selectExternalTrigger(Camera<D>& cam, bool on) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().selectExternal, on ? 1u : 0u);
}

template <class D>
void setTriggerSlaveMode(Camera<D>& cam, bool on) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().slaveMode, on ? 1u : 0u);
}

template <class D>
void enablePulseFormGenerators(Camera<D>& cam, bool on) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().pulseFormEnable, on ? 1u : 0u);
}

template <class D>
void resetTriggerMonitoring(Camera<D>& cam) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().resetMissing, 2u);
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().pulseFormClear, 2u);
}

template <class D>
void clearTriggerInputDownscale(Camera<D>& cam) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().inputDownscaleClear, 2u);
}

template <class D>
void clearGeneratorDownscale(Camera<D>& cam) {
    cam.writeRegisterValue(trigger_chain::modeRegisters<D>().generatorClearDownscale, 2u);
}

// Stops the generator and clears its queue; then, for a start, lets it run
// freely (queued false) or from its queue (queued true) at the cached trigger
// rate, which goes through the rate setter again with its timing check.
template <class D>
void startTriggerGenerators(Camera<D>& cam, bool queued) {
    const trigger_chain::TriggerModeRegisters& r = trigger_chain::modeRegisters<D>();
    cam.writeRegisterValue(r.clearQueuePulse, 1u);
    cam.writeRegisterValue(r.enableQueue, queued ? 1u : 0u);
    double rate = 0.0;
    getParam_FG_TRIGGER_FRAMESPERSECOND(cam, &rate);
    setParam_FG_TRIGGER_FRAMESPERSECOND(cam, rate, true);
    cam.writeRegisterValue(r.pulseFormEnable, 1u);
    cam.writeRegisterValue(r.clearQueuePulse, 0u);
}

template <class D>
void setTriggerGeneratorsRunning(Camera<D>& cam, bool run) {
    if (run) {
        startTriggerGenerators(cam, false);
    } else {
        cam.writeRegisterValue(trigger_chain::modeRegisters<D>().clearQueuePulse, 1u);
    }
}

template <class D>
void startTriggerGeneratorsQueued(Camera<D>& cam) {
    startTriggerGenerators(cam, true);
}

// Start-up: brings the camera's trigger chain into its stopped state
// (pulse-form generators held, generator stopped, pulse-form generators
// released). A failed write is thrown as the inner handle's code.
template <class D>
void stopTriggerGenerators(Camera<D>& cam) {
    releasePulseFormGenerators(cam, false);
    setTriggerGeneratorsRunning(cam, false);
    releasePulseFormGenerators(cam, true);
}

// The same three writes for a start-up that goes on whatever the board
// answers (a design image whose trigger registers did not resolve, say): each
// write is made, and one that fails is skipped.
template <class D>
void stopTriggerGeneratorsSkippingFailures(Camera<D>& cam) {
    const auto skipFailure = [](auto write) {
        try {
            write();
        } catch (int) {
            // skipped: the next write is made all the same
        }
    };
    skipFailure([&cam] { releasePulseFormGenerators(cam, false); });
    skipFailure([&cam] { setTriggerGeneratorsRunning(cam, false); });
    skipFailure([&cam] { releasePulseFormGenerators(cam, true); });
}

// Access 7 on every trigger parameter of the camera's process.
template <class D>
void unlockTriggerParameters(Camera<D>& cam) {
    const CameraNodes nodes = cam.nodes();
    for (std::int32_t id : trigger_chain::kTriggerParameterIds) nodes.setAccess(id, CameraNodes::kReadWrite);
}

template <class D>
void runTriggerStep(Camera<D>& cam, trigger_chain::Step step) {
    using S = trigger_chain::Step;
    switch (step) {
    case S::HoldPulseForms: releasePulseFormGenerators(cam, false); return;
    case S::ReleasePulseForms: releasePulseFormGenerators(cam, true); return;
    case S::SelectExternal: selectExternalTrigger(cam, true); return;
    case S::DeselectExternal: selectExternalTrigger(cam, false); return;
    case S::SlaveOn: setTriggerSlaveMode(cam, true); return;
    case S::SlaveOff: setTriggerSlaveMode(cam, false); return;
    case S::EnablePulseForms: enablePulseFormGenerators(cam, true); return;
    case S::DisablePulseForms: enablePulseFormGenerators(cam, false); return;
    case S::ResetMonitoring: resetTriggerMonitoring(cam); return;
    case S::ClearInputDownscale: clearTriggerInputDownscale(cam); return;
    case S::ClearGeneratorDownscale: clearGeneratorDownscale(cam); return;
    case S::StartGenerator: setTriggerGeneratorsRunning(cam, true); return;
    case S::StopGenerator: setTriggerGeneratorsRunning(cam, false); return;
    case S::StartQueued: startTriggerGeneratorsQueued(cam); return;
    }
}

// One transition: the register steps of the change (the mode's at the old
// state, then, should both change, the state's in the new mode), then the
// access update. A failing step throws its code at once; the steps after it
// and the access update do not happen.
template <class D>
void switchTriggerModeAndState(Camera<D>& cam, std::int32_t oldMode, std::int32_t oldState, std::int32_t newMode,
                               std::int32_t newState) {
    using namespace trigger_chain;
    using namespace trigger_timing;
    const std::size_t from = modeRow(oldMode);
    const std::size_t to = modeRow(newMode);
    const std::size_t fromState = stateRow(oldState);
    const std::size_t toState = stateRow(newState);
    if (from != to) {
        const Steps& steps = oldState == kStateActive      ? kModeChangeActive[from][to]
                             : oldState == kStateAsyncStop ? kModeChangeAsyncStop[from][to]
                                                           : kModeChangeSyncStop[from][to];
        for (Step step : steps) runTriggerStep(cam, step);
    }
    for (Step step : kStateChange[to][fromState][toState]) runTriggerStep(cam, step);
    unlockTriggerParameters(cam);
    if (newMode == kModeExternal) cam.nodes().setAccess(sdk::FG_SENDSOFTWARETRIGGER, CameraNodes::kReadOnly);
}

// ---- setters and getters ---------------------------------------------------------------------

template <class D>
void getParam_FG_AREATRIGGERMODE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_AREATRIGGERMODE;
}

template <class D>
void getParam_FG_TRIGGERSTATE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_TRIGGERSTATE;
}

template <class D>
void setParam_FG_AREATRIGGERMODE(Camera<D>& cam, std::int32_t mode, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("AreaTriggerMode"), mode, cam.index()); })) {
        return;
    }
    const std::int32_t oldMode = cam.cache().FG_AREATRIGGERMODE;
    contract::storeAndAct(cam.cache().FG_AREATRIGGERMODE, mode, throwOnError, [&] {
        std::int32_t state = 0;
        getParam_FG_TRIGGERSTATE(cam, &state);
        switchTriggerModeAndState(cam, oldMode, state, mode, state);
    });
}

template <class D>
void setParam_FG_TRIGGERSTATE(Camera<D>& cam, std::int32_t state, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("TriggerState"), state, cam.index()); })) {
        return;
    }
    const std::int32_t oldState = cam.cache().FG_TRIGGERSTATE;
    contract::storeAndAct(cam.cache().FG_TRIGGERSTATE, state, throwOnError, [&] {
        std::int32_t mode = 0;
        getParam_FG_AREATRIGGERMODE(cam, &mode);
        switchTriggerModeAndState(cam, mode, oldState, mode, state);
    });
}

template <class D>
HandlerList triggerModeHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { trigger_chain::forEachRegister<D>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_AREATRIGGERMODE<D>, &getParam_FG_AREATRIGGERMODE<D>>(sdk::FG_AREATRIGGERMODE),
        settable<&setParam_FG_TRIGGERSTATE<D>, &getParam_FG_TRIGGERSTATE<D>>(sdk::FG_TRIGGERSTATE),
    };
    return rows;
}

}}  // namespace brix::wrapper
