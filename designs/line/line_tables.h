// The line family's feature tables, every member alike: each feature's registers by
// pattern ("{c}" the camera's digit, "{t}" the trigger process's), named in
// a design's traits (using SignalRoutingTables = ...). A design that differs
// defines its own struct.
#pragma once

#include <cstddef>
#include <cstdint>

#include "camera/common/lut.h"
#include "camera/line/line_trigger.h"
#include "camera/line/signal_routing.h"
#include "registers/register_names.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

namespace signal_routing {

// The board entries of the family's BoardSignalRouting: GPO 0 to 7, front
// GPO 0 and 1, signal analyzers 0 and 1, custom signal events 0 and 1.
struct LineBoard {
    // GPO n takes entry kGpo + n, so GPO 5 is entry 5. Entries 0 to 9 run in the order of a
    // member's boardOutputStart: the eight GPOs, then the two front outputs. Renumbering them here
    // alone would put the start codes on the wrong outputs.
    static constexpr std::int32_t kGpo = 0;
    // Follows the eight GPOs directly: front GPO 1 is entry 8 + 1 = 9. A lower start would let a
    // front output share an entry with a GPO.
    static constexpr std::int32_t kFrontGpo = 8;
    // Entries 10 and 11, past the ten outputs, so an analyzer has no code in boardOutputStart.
    static constexpr std::int32_t kAnalyzer = 10;
    // Entries 12 and 13, the last of the board.
    static constexpr std::int32_t kCustomEvent = 12;
    // 8 GPOs + 2 front outputs + 2 analyzers + 2 custom events = 14. The camera trigger is not
    // counted, as its row carries kCameraSelector in place of a board entry. A new board selector
    // needs this raised with it.
    static constexpr std::size_t kCount = 14;
};

// Cache is the design's parameter cache. The rows point to its members by name, so it must have a
// source and a polarity field for every selector, or the table does not compile. Each row ties the
// two SDK parameters to their cache fields and registers, then gives the board entry and the name
// of the source list: "OutputSignalSource" for the camera trigger and the outputs,
// "AnalyzerSignalSource" for analyzers and custom events. With four cameras, "{t}" is 4, so GPO 3
// is selected in Device1_Process4_Trigger_OutputMapping_SelectGPO_Select3_SelectSignal_Select.
template <class Cache>
struct LineTables : LineBoard {
    // The camera trigger of camera n, then the board's selectors in the order
    // of their entries.
    static constexpr Selector<Cache> selectors[] = {
        {sdk::FG_TRIGGERCAMERA_SOURCE, sdk::FG_TRIGGERCAMERA_POLARITY, &Cache::FG_TRIGGERCAMERA_SOURCE, &Cache::FG_TRIGGERCAMERA_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_CamTrigger{c}_SelectTrigger_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_CamTrigger{c}_SelectTrigger_Polarity_Invert"}, kCameraSelector, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_0_SOURCE, sdk::FG_TRIGGEROUT_GPO_0_POLARITY, &Cache::FG_TRIGGEROUT_GPO_0_SOURCE, &Cache::FG_TRIGGEROUT_GPO_0_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select0_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select0_Polarity_Invert"}, kGpo + 0, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_1_SOURCE, sdk::FG_TRIGGEROUT_GPO_1_POLARITY, &Cache::FG_TRIGGEROUT_GPO_1_SOURCE, &Cache::FG_TRIGGEROUT_GPO_1_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select1_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select1_Polarity_Invert"}, kGpo + 1, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_2_SOURCE, sdk::FG_TRIGGEROUT_GPO_2_POLARITY, &Cache::FG_TRIGGEROUT_GPO_2_SOURCE, &Cache::FG_TRIGGEROUT_GPO_2_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select2_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select2_Polarity_Invert"}, kGpo + 2, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_3_SOURCE, sdk::FG_TRIGGEROUT_GPO_3_POLARITY, &Cache::FG_TRIGGEROUT_GPO_3_SOURCE, &Cache::FG_TRIGGEROUT_GPO_3_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select3_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select3_Polarity_Invert"}, kGpo + 3, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_4_SOURCE, sdk::FG_TRIGGEROUT_GPO_4_POLARITY, &Cache::FG_TRIGGEROUT_GPO_4_SOURCE, &Cache::FG_TRIGGEROUT_GPO_4_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select4_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select4_Polarity_Invert"}, kGpo + 4, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_5_SOURCE, sdk::FG_TRIGGEROUT_GPO_5_POLARITY, &Cache::FG_TRIGGEROUT_GPO_5_SOURCE, &Cache::FG_TRIGGEROUT_GPO_5_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select5_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select5_Polarity_Invert"}, kGpo + 5, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_6_SOURCE, sdk::FG_TRIGGEROUT_GPO_6_POLARITY, &Cache::FG_TRIGGEROUT_GPO_6_SOURCE, &Cache::FG_TRIGGEROUT_GPO_6_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select6_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select6_Polarity_Invert"}, kGpo + 6, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_GPO_7_SOURCE, sdk::FG_TRIGGEROUT_GPO_7_POLARITY, &Cache::FG_TRIGGEROUT_GPO_7_SOURCE, &Cache::FG_TRIGGEROUT_GPO_7_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select7_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectGPO_Select7_Polarity_Invert"}, kGpo + 7, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, sdk::FG_TRIGGEROUT_FRONT_GPO_0_POLARITY, &Cache::FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, &Cache::FG_TRIGGEROUT_FRONT_GPO_0_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectFrontGPO_Select0_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectFrontGPO_Select0_Polarity_Invert"}, kFrontGpo + 0, "OutputSignalSource"},
        {sdk::FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, sdk::FG_TRIGGEROUT_FRONT_GPO_1_POLARITY, &Cache::FG_TRIGGEROUT_FRONT_GPO_1_SOURCE, &Cache::FG_TRIGGEROUT_FRONT_GPO_1_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectFrontGPO_Select1_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_OutputMapping_SelectFrontGPO_Select1_Polarity_Invert"}, kFrontGpo + 1, "OutputSignalSource"},
        {sdk::FG_SIGNAL_ANALYZER_0_SOURCE, sdk::FG_SIGNAL_ANALYZER_0_POLARITY, &Cache::FG_SIGNAL_ANALYZER_0_SOURCE, &Cache::FG_SIGNAL_ANALYZER_0_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_Select_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_Select_Polarity_Invert"}, kAnalyzer + 0, "AnalyzerSignalSource"},
        {sdk::FG_SIGNAL_ANALYZER_1_SOURCE, sdk::FG_SIGNAL_ANALYZER_1_POLARITY, &Cache::FG_SIGNAL_ANALYZER_1_SOURCE, &Cache::FG_SIGNAL_ANALYZER_1_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_Select_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_Select_Polarity_Invert"}, kAnalyzer + 1, "AnalyzerSignalSource"},
        {sdk::FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, sdk::FG_CUSTOM_SIGNAL_EVENT_0_POLARITY, &Cache::FG_CUSTOM_SIGNAL_EVENT_0_SOURCE, &Cache::FG_CUSTOM_SIGNAL_EVENT_0_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_Events_SelectCustomSignalEvent0_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_Events_SelectCustomSignalEvent0_Polarity_Invert"}, kCustomEvent + 0, "AnalyzerSignalSource"},
        {sdk::FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, sdk::FG_CUSTOM_SIGNAL_EVENT_1_POLARITY, &Cache::FG_CUSTOM_SIGNAL_EVENT_1_SOURCE, &Cache::FG_CUSTOM_SIGNAL_EVENT_1_POLARITY,
         RegisterName{"Device1_Process{t}_Trigger_Events_SelectCustomSignalEvent1_SelectSignal_Select"},
         RegisterName{"Device1_Process{t}_Trigger_Events_SelectCustomSignalEvent1_Polarity_Invert"}, kCustomEvent + 1, "AnalyzerSignalSource"},
    };
    // FG_DIGIO_OUTPUT: bit 0 drives GPO 3, bit 1 GPO 7.
    static constexpr std::int32_t legacyOutputs[2] = {kGpo + 3, kGpo + 7};
    // The pattern has "{t}" and no "{c}": the inputs belong to the board, and every camera's read
    // reaches the same register, in Device1_Process2 with two cameras.
    static constexpr RegisterName inputStatus = RegisterName{"Device1_Process{t}_Trigger_Inputs_InputStatus_Status"};
    // Rows without a cache field, since the values come from the board and are not settings.
    // Nothing here checks an identifier against its register name: swapping the Max and Min
    // registers would still compile and answer the wrong value.
    static constexpr ReadOut periods[] = {
        {sdk::FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_PeriodCurrent"}},
        {sdk::FG_SIGNAL_ANALYZER_0_PERIOD_MAX, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_PeriodMax"}},
        {sdk::FG_SIGNAL_ANALYZER_0_PERIOD_MIN, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_PeriodMin"}},
        {sdk::FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_PeriodCurrent"}},
        {sdk::FG_SIGNAL_ANALYZER_1_PERIOD_MAX, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_PeriodMax"}},
        {sdk::FG_SIGNAL_ANALYZER_1_PERIOD_MIN, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_PeriodMin"}},
    };
    // The row type of the periods, but a table of its own, so that a number of pulses is not taken
    // for a period. These register names end in "_Status", those of the periods do not.
    static constexpr ReadOut pulseCounts[] = {
        {sdk::FG_SIGNAL_ANALYZER_0_PULSE_COUNT, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer0_PulseCountSignal_Status"}},
        {sdk::FG_SIGNAL_ANALYZER_1_PULSE_COUNT, RegisterName{"Device1_Process{t}_Trigger_Analyzer_Analyzer1_PulseCountSignal_Status"}},
    };
    // One register for the pair of analyzers, hence no analyzer digit in the name.
    static constexpr RegisterName difference = RegisterName{"Device1_Process{t}_Trigger_Analyzer_Difference_Status"};
    // Also without an analyzer digit: the table offers no way to clear one analyzer by itself.
    static constexpr RegisterName clear = RegisterName{"Device1_Process{t}_Trigger_Analyzer_Clear_Value"};
};

}  // namespace signal_routing

namespace line_trigger {

// Registers of the line trigger. All but the debounce prescaler lie in the camera's own process,
// so camera 2 sets its mode in Device1_Process2_Trigger_Trigger_LineTriggerMode without touching
// another camera. No member points into a cache, so unlike the signal routing's struct of the same
// name this one is no template.
struct LineTables {
    // For the line trigger input alone; the image trigger has a debouncing time register of its
    // own.
    static constexpr RegisterName debounceTime = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgDebouncingTime"};
    // The exception with "{t}": one prescaler in the trigger process serves the whole board. A
    // write on behalf of one camera therefore changes it for the others too, in Device1_Process4
    // with four cameras.
    static constexpr RegisterName debouncePrescale = RegisterName{"Device1_Process{t}_Trigger_Inputs_Debounce8_Prescale_Period"};
    static constexpr RegisterName mode = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTriggerMode"};
    // A register apart from the mode, so the mode can stay as set while this one is switched.
    static constexpr RegisterName exsyncEnable = RegisterName{"Device1_Process{c}_Trigger_Trigger_ExsyncEnable"};
    static constexpr RegisterName exsyncPeriod = RegisterName{"Device1_Process{c}_Trigger_Trigger_ExsyncPeriod"};
    static constexpr RegisterName exsyncExposure = RegisterName{"Device1_Process{c}_Trigger_Trigger_ExsyncExposure"};
    // The table has a single ExSync polarity, with none listed for the second ExSync.
    static constexpr RegisterName exsyncPolarity = RegisterName{"Device1_Process{c}_Trigger_Trigger_ExsyncPolarity"};
    // The delay is all that the second ExSync has of its own here; period and exposure are listed
    // once per camera.
    static constexpr RegisterName exsync2Delay = RegisterName{"Device1_Process{c}_Trigger_Trigger_Exsync2Delay"};
    // Input A has two registers with nearly the same name: this one in the Trigger module, selectA
    // in the InputSignal module. They are not interchangeable.
    static constexpr RegisterName sourceA = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgInSourceA"};
    static constexpr RegisterName selectA = RegisterName{"Device1_Process{c}_Trigger_InputSignal_LineTrgInSourceA_Input_Select"};
    // One polarity per camera, not one per input: the name carries neither A nor B.
    static constexpr RegisterName inputPolarity = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgInPolarity"};
    static constexpr RegisterName downscaler = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgDownscaler"};
    static constexpr RegisterName phase = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgPhase"};
    static constexpr RegisterName encoderMode = RegisterName{"Device1_Process{c}_Trigger_Trigger_EncoderABMode"};
    // Input B mirrors input A, again with a register in each of the two modules.
    static constexpr RegisterName sourceB = RegisterName{"Device1_Process{c}_Trigger_Trigger_LineTrgInSourceB"};
    static constexpr RegisterName selectB = RegisterName{"Device1_Process{c}_Trigger_InputSignal_LineTrgInSourceB_Input_Select"};
    static constexpr RegisterName encoderLead = RegisterName{"Device1_Process{c}_Trigger_Trigger_EncoderABLead"};
    static constexpr RegisterName encoderCompensation = RegisterName{"Device1_Process{c}_Trigger_Trigger_EncoderCompensation"};
    // Its name is the compensation's with "Count" added, so a shortened name would still be a
    // valid one and reach the wrong register.
    static constexpr RegisterName encoderCompensationCount =
        RegisterName{"Device1_Process{c}_Trigger_Trigger_EncoderCompensationCount"};
};

}  // namespace line_trigger

namespace image_trigger {

// Registers of the image trigger and the flash, all in the camera's process. The camera number
// must stay below the member's cameraCount: with one camera, a "{c}" of 1 would name
// Device1_Process1, which is the trigger system.
struct LineTables {
    static constexpr RegisterName mode = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTriggerMode"};
    static constexpr RegisterName maxGatedHeight = RegisterName{"Device1_Process{c}_Trigger_Trigger_MaxGatedHeight"};
    static constexpr RegisterName enable = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTriggerEnable"};
    // Paired with select below in the same way as the line trigger's sourceA and selectA.
    static constexpr RegisterName source = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTrgInSource"};
    static constexpr RegisterName select = RegisterName{"Device1_Process{c}_Trigger_InputSignal_ImgTrgInSource_Input_Select"};
    static constexpr RegisterName inputPolarity = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTrgInPolarity"};
    static constexpr RegisterName debounceTime = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTrgDebouncingTime"};
    static constexpr RegisterName delay = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTrgDelay"};
    static constexpr RegisterName busy = RegisterName{"Device1_Process{c}_Trigger_Trigger_ImgTrgIsBusy"};
    // Concerns the flash signal itself; which output carries it is the signal routing's choice.
    // With four cameras, GPO 0 starts on camera 0's flash (2002), while no output starts on
    // another camera's flash.
    static constexpr RegisterName flashEnable = RegisterName{"Device1_Process{c}_Trigger_Trigger_FlashEnable"};
    // The selector of the output that carries the flash has a polarity register too, so look at
    // both when a level is inverted.
    static constexpr RegisterName flashPolarity = RegisterName{"Device1_Process{c}_Trigger_Trigger_FlashPolarity"};
    static constexpr RegisterName flashDelay = RegisterName{"Device1_Process{c}_Trigger_Trigger_FlashDelay"};
    // Pulse and level are separate registers; the level's is named SoftwareTrgInput.
    static constexpr RegisterName softwarePulse = RegisterName{"Device1_Process{c}_Trigger_Trigger_SoftwareTrgPulse"};
    static constexpr RegisterName softwareLevel = RegisterName{"Device1_Process{c}_Trigger_Trigger_SoftwareTrgInput"};
};

}  // namespace image_trigger

}}  // namespace brix::wrapper
