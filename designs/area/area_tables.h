// Tables of the area family, every member alike: the registers of each
// camera feature, named by pattern (a camera's registers by {c}, the trigger
// process's by {t}), and the family's trigger output routing. The family's
// traits class (area::Traits) names these.
#pragma once

#include <cstdint>

#include "camera/area/bayer.h"
#include "camera/common/lut.h"
#include "camera/area/output_routing.h"
#include "camera/common/simulator.h"
#include "camera/common/status.h"
#include "camera/area/trigger_generators.h"
#include "camera/area/trigger_inputs.h"
#include "camera/area/trigger_mode.h"

namespace brix { namespace wrapper {

namespace camera_status {

// The status and board monitor of every camera process (camera/common/status.h).
using AreaTables = ProcessTables;

}  // namespace camera_status

namespace simulator {

// The simulator of every camera process (camera/common/simulator.h).
using AreaTables = ProcessTables;

}  // namespace simulator

namespace bayer {

// Bayer cameras: the phase goes to the white-balance and Bayer stages.
struct AreaTables {
    // The entries are matched by position. The leading true stands with the two BayerInit
    // registers behind it, and the three gains follow as red, green, blue. Names of the same type
    // that change places still compile, so a swap shows only as wrong colours. The pattern takes
    // the camera's number: for camera 2 the red gain is
    // Device1_Process2_Bayer_White_RedCoefficient.
    static constexpr ColourRegisters registers = {
        true,
        RegisterName{"Device1_Process{c}_Bayer_White_BayerInit"},
        RegisterName{"Device1_Process{c}_Bayer_Bayer_BayerInit"},
        {RegisterName{"Device1_Process{c}_Bayer_White_RedCoefficient"},
         RegisterName{"Device1_Process{c}_Bayer_White_GreenCoefficient"},
         RegisterName{"Device1_Process{c}_Bayer_White_BlueCoefficient"}},
    };
};

// RGB cameras: a white-balance stage of its own, no Bayer stage.
struct AreaRgbTables {
    // The false flag goes with kNoRegister in both phase slots, which keeps the three gains at the
    // same positions as in the Bayer table. The stage in the names differs too, WhiteBalance_White
    // here against Bayer_White there, so neither table's gain names can be used for the other
    // colour.
    static constexpr ColourRegisters registers = {
        false,
        kNoRegister,
        kNoRegister,
        {RegisterName{"Device1_Process{c}_WhiteBalance_White_RedCoefficient"},
         RegisterName{"Device1_Process{c}_WhiteBalance_White_GreenCoefficient"},
         RegisterName{"Device1_Process{c}_WhiteBalance_White_BlueCoefficient"}},
    };
};

// Gray cameras: neither a Bayer stage nor white balance.
struct AreaGrayTables {
    // All five register slots hold kNoRegister. The table still has the same member name and type
    // as the Bayer and RGB tables, so a design can take any of the three without the feature code
    // needing another shape.
    static constexpr ColourRegisters registers = {
        false,
        kNoRegister,
        kNoRegister,
        {kNoRegister, kNoRegister, kNoRegister},
    };
};

}  // namespace bayer

namespace trigger_timing {

// Registers of each camera's generator stage and its four pulse-form generators. They belong to
// the trigger process, not to the camera's own process, so a name needs both numbers: camera 1 of
// the four-camera member has Device1_Process4_Trigger_TriggerCam1_..., the same camera of the
// two-camera member Device1_Process2_Trigger_TriggerCam1_.... One table therefore serves members
// with different trigger processes.
struct AreaTables {
    // The entries are matched by position. In the nested list the row is the pulse-form
    // generator's number, 0 to 3, and each row runs downscale, selected pulse, delay, width.
    // ReadQueueStatus has no {c}: it is one word for the whole board, and a reader must pick out
    // its camera's bits. The minimum period, the queue status and ClearDownscale are also named by
    // tables further down, so a changed register name has to be changed there as well.
    static constexpr TriggerGeneratorRegisters registers = {
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Generator_MinimumPeriod_Number"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Sequence_Downscale"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Sequence_SelectedPulse"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_ClearDownscale_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_Monitoring_ClearOverrideCam{c}_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_Monitoring_ReadQueueStatus_Status"},
        {
            {RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator0_Downscale_SelectedPulse"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator0_Width_Width"}},
            {RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator1_Downscale_SelectedPulse"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay_Width"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator1_Width_Width"}},
            {RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator2_Downscale_Downscale"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator2_Downscale_SelectedPulse"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator2_Delay_Delay_Width"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator2_Width_Width"}},
            {RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator3_Downscale_Downscale"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator3_Downscale_SelectedPulse"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator3_Delay_Delay_Width"},
             RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator3_Width_Width"}},
        },
    };
};

}  // namespace trigger_timing

namespace trigger_chain {

// Registers for switching a camera's trigger chain: clearing and enabling the pulse-form
// generators and the queue, choosing the external trigger, and following another camera. The
// ResetMissing register here and clearMissingFrame of the trigger inputs are two different
// registers, although both concern the missing-frame check.
struct AreaTables {
    // Two entries look alike but address different stages: Downscale_Clear is the input
    // downscale's, Generators_ClearDownscale the sequence downscale's. The last entry is limited
    // by camera: with four cameras it exists for cameras 1, 2 and 3, with two only for camera 1,
    // and with one camera for none. Code that goes through this list for camera 0 has to respect
    // that limit.
    static constexpr TriggerModeRegisters registers = {
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_Clear_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_TriggerMode_SelectExternal_Select"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_Enable_Select"},
        RegisterName{"Device1_Process{t}_Trigger_Monitoring_CheckForMissingFrame_Cam{c}_ResetMissing_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_ClearQueuePulse_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_EnableQueue_Select"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Downscale_Clear_Mode"},
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_ClearDownscale_Mode"},
        // every camera but camera 0, which follows no other camera
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select", RegisterCameras::allBut(0)},
    };
};

}  // namespace trigger_chain

namespace trigger_inputs {

// Registers of a camera's trigger path from the input to the output statistics, as single named
// constants, so their order here carries no meaning. Names with {c} exist once per camera in the
// trigger process; those with {t} alone are shared by the whole board, so a write made for one
// camera changes them for the others too.
struct AreaTables {
    // input
    static constexpr RegisterName inputSelect = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputSelect_Select_Value"};
    // Inversion has a register of its own beside the source select. The ranges in inputSources
    // therefore carry no polarity, unlike the output sources, where an inverted source has its own
    // code.
    static constexpr RegisterName inputPolarity =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputSelect_Polarity_Invert"};
    // This is the input stage's downscale. The sequence downscale and the downscale of each
    // pulse-form generator are further registers, named in trigger_timing, and a value written
    // here does not reach them.
    static constexpr RegisterName downscale = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Downscale_Downscale_Downscale"};
    // Belongs to the same Downscale stage as the register above, so the two values describe one
    // setting and should be changed with each other in mind.
    static constexpr RegisterName downscalePhase =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Downscale_Downscale_SelectedPulse"};
    // input statistics
    static constexpr RegisterName statisticsSelect =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_StatisticsSelect_Select_Value"};
    // The statistics have a source select and polarity apart from those of the trigger input, so a
    // camera can count one input while another one triggers it.
    static constexpr RegisterName statisticsPolarity =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_StatisticsSelect_Polarity_Invert"};
    // Clears the pulse count only by name; the period extremes have their own clear register,
    // inputClearMinMax.
    static constexpr RegisterName inputClearPulses =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ClearPulses_Mode"};
    // The _Status names in this group are read back from the board, while the clears beside them
    // are written.
    static constexpr RegisterName inputPulses =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ReadPulses_Status"};
    // The period as such; its extremes are read from the two registers that follow.
    static constexpr RegisterName inputPeriod =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ReadPeriod_Status"};
    // Shares its clear with the minimum, so the two extremes start afresh together.
    static constexpr RegisterName inputPeriodMax =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ReadMax_Status"};
    // Cleared together with the maximum through inputClearMinMax; there is no clear for the
    // minimum alone.
    static constexpr RegisterName inputPeriodMin =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ReadMin_Status"};
    // One register for both extremes. Its name ends in _Value where the pulse clears end in _Mode,
    // so the name cannot be derived from theirs.
    static constexpr RegisterName inputClearMinMax =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_InputStatistics_ClearMinMax_Value"};
    // queue and generator
    static constexpr RegisterName queueOnLevel = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Hysteresis_OnLevel_Number"};
    // The second of two hysteresis levels. Two levels are needed so that a queue hovering around a
    // single value does not switch back and forth with every pulse.
    static constexpr RegisterName queueOffLevel = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Hysteresis_OffLevel_Number"};
    // The same register as the first entry of trigger_timing::AreaTables::registers. A write
    // through either name reaches the same place, and the later one stands.
    static constexpr RegisterName minimumPeriod =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Generator_MinimumPeriod_Number"};
    // A level to be written, per camera. Whether a queue is full is read elsewhere, from the
    // queue-full flag in queueStatus.
    static constexpr RegisterName queueFullValue =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Queue_QueueFullValue_Number"};
    // Not the register trigger_chain uses to enable the queue: that one is
    // Generators_EnableQueue_Select, this one Generators_Queue_QueueEnabled_Select.
    static constexpr RegisterName queueEnabled =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Queue_QueueEnabled_Select"};
    // Per camera, unlike queueStatus below, which packs the flags of all cameras into one word; no
    // bits have to be picked out by camera here.
    static constexpr RegisterName queueValue = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_QueueValue_Status"};
    static constexpr RegisterName maximumReached =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Generators_Generator_MaximumReached_Status"};
    // Lies in the same TriggerMode stage as the SelectExternal register of trigger_chain.
    static constexpr RegisterName softwareTrigger =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_TriggerMode_SoftwareTrigger_Mode"};
    // output statistics
    static constexpr RegisterName outputStatisticsSelect =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_OutputStatistics_Select_Select"};
    // Counts for the source chosen by outputStatisticsSelect, so a count means something only
    // together with that selection.
    static constexpr RegisterName outputPulses =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_OutputStatistics_ReadPulses_Status"};
    // Separate from inputClearPulses: clearing the input count and the output count takes two
    // writes.
    static constexpr RegisterName outputClearPulses =
        RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_OutputStatistics_ClearPulses_Mode"};
    // monitoring
    static constexpr RegisterName clearMissingFrame = RegisterName{"Device1_Process{t}_Trigger_Monitoring_ClearMissingFrame_Cam{c}_Mode"};

    // board-wide: one register for every camera, accessed with the camera's number as index
    static constexpr RegisterName debounce = RegisterName{"Device1_Process{t}_Trigger_TriggerInput_Debounce8_Prescale_Period"};
    // Levels of the GPI; the front GPI are read from a register of their own, although the input
    // select numbers both in one sequence.
    static constexpr RegisterName inputLevels = RegisterName{"Device1_Process{t}_Trigger_TriggerInput_InputStatus_Status"};
    // Front GPI 0 is select 8 in inputSources, but its level is found in this register and not
    // behind those of the eight GPI in inputLevels.
    static constexpr RegisterName frontInputLevels =
        RegisterName{"Device1_Process{t}_Trigger_TriggerInput_InputStatusFrontGPI_Status"};
    // The same register as the queue status entry of trigger_timing. It carries no {c}, so every
    // camera gets the same word and has to shift to its own flags.
    static constexpr RegisterName queueStatus = RegisterName{"Device1_Process{t}_Trigger_Monitoring_ReadQueueStatus_Status"};

    // The queue status word: statusBitsPerCamera flags per camera n from bit
    // statusBitsPerCamera * n on; the queue-full and missing-frame flags at these offsets.
    static constexpr std::uint32_t statusBitsPerCamera = 3;
    // An offset, not a mask: camera 2's queue-full flag is bit 3 * 2 + 1 = 7, mask 0x80. Offset 0
    // of each group has no name here.
    static constexpr std::uint32_t queueFullBit = 1;
    // For camera 2 this is bit 3 * 2 + 2 = 8, mask 0x100. The highest flag of a four-camera board
    // is camera 3's, bit 11, so the word has room for every member.
    static constexpr std::uint32_t missingFrameBit = 2;

    // GPI 0 to 7 select themselves; front GPI 0 to 3 (values 16 to 19) select 8 to 11.
    static constexpr InputSourceSelect inputSources[] = {{0, 8, 0}, {16, 4, 8}};
};

}  // namespace trigger_inputs

namespace output_routing {

// The output sources of the family, the same for every cache.
struct AreaSources {
    // Select codes: generators 0-3 of camera A 0-3, of camera B 4-7, GPI 0-7
    // 8-15, front GPI 0-3 16-19, the constant level 20, camera C 21-24, camera D 25-28.
    // A member with fewer cameras routes the ranges of the cameras it has.
    static constexpr OutputSourceRange sources[] = {
        {5, 1, owner::kSignal, 20, 1},   // VCC
        {4, 1, owner::kSignal, 20, 0},   // GND
        {50, 4, 0, 0, 0},                // CAM_A_PULSEGEN0..3
        {60, 4, 0, 0, 1},                // CAM_A_NOT_PULSEGEN0..3
        {54, 4, 1, 4, 0},                // CAM_B_PULSEGEN0..3
        {64, 4, 1, 4, 1},                // CAM_B_NOT_PULSEGEN0..3
        {68, 4, 2, 21, 0},               // CAM_C_PULSEGEN0..3
        {76, 4, 2, 21, 1},               // CAM_C_NOT_PULSEGEN0..3
        {72, 4, 3, 25, 0},               // CAM_D_PULSEGEN0..3
        {80, 4, 3, 25, 1},               // CAM_D_NOT_PULSEGEN0..3
        {10, 8, owner::kSignal, 8, 0},   // BYPASS_GPI_0..7
        {20, 8, owner::kSignal, 8, 1},   // NOT_BYPASS_GPI_0..7
        {30, 4, owner::kSignal, 16, 0},  // BYPASS_FRONT_GPI_0..3
        {40, 4, owner::kSignal, 16, 1},  // NOT_BYPASS_FRONT_GPI_0..3
        {0, 4, owner::kOwnCamera, 0, 0},  // PULSEGEN0..3
        {6, 4, owner::kOwnCamera, 0, 1},  // NOT_PULSEGEN0..3
    };

    // The constant high level (a source of every member).
    static constexpr std::int32_t vcc = 5;
};

// C is the cache type whose members the output rows point to. The source ranges do not depend on
// it and sit in the plain base, which is why boardOutputStart can search them without naming a
// cache. A range reads first code, count, owner, first select, inverted: code 66 falls in {64, 4,
// 1, 4, 1}, so it is camera B's generator 2, select 4 + 2 = 6, inverted. VCC and GND share select
// 20 and differ only in the inversion.
template <class C>
struct AreaTables : AreaSources {
    // Each row ties an SDK parameter to its cache member and to two registers, since a source code
    // splits into a select value and an inversion. The last column separates the kinds:
    // kCameraOutput rows have {c} and exist per camera, the others are board outputs numbered 0 to
    // 9 in the order of BoardOutputStart::codes, front GPO 0 and 1 being 8 and 9. With four
    // cameras front GPO 1 starts at code 64, select 4 inverted; with one camera at 61, select 1
    // inverted. A row that is renumbered would pick up another output's start code.
    static constexpr RoutedOutput<C> outputs[] = {
        {sdk::FG_TRIGGERCAMERA_OUT_SELECT, &C::FG_TRIGGERCAMERA_OUT_SELECT,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_SelectTrigger_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_SelectTrigger_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO0, &C::FG_TRIGGERCAMERA_GPO0,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select0_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select0_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO1, &C::FG_TRIGGERCAMERA_GPO1,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select1_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select1_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO2, &C::FG_TRIGGERCAMERA_GPO2,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select2_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select2_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO3, &C::FG_TRIGGERCAMERA_GPO3,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select3_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select3_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO4, &C::FG_TRIGGERCAMERA_GPO4,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select4_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select4_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO5, &C::FG_TRIGGERCAMERA_GPO5,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select5_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select5_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO6, &C::FG_TRIGGERCAMERA_GPO6,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select6_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select6_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGERCAMERA_GPO7, &C::FG_TRIGGERCAMERA_GPO7,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select7_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select7_Polarity_Invert"}, kCameraOutput},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_0, &C::FG_TRIGGEROUT_SELECT_GPO_0,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select0_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select0_Polarity_Invert"}, 0},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_1, &C::FG_TRIGGEROUT_SELECT_GPO_1,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select1_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select1_Polarity_Invert"}, 1},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_2, &C::FG_TRIGGEROUT_SELECT_GPO_2,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select2_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select2_Polarity_Invert"}, 2},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_3, &C::FG_TRIGGEROUT_SELECT_GPO_3,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select3_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select3_Polarity_Invert"}, 3},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_4, &C::FG_TRIGGEROUT_SELECT_GPO_4,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select4_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select4_Polarity_Invert"}, 4},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_5, &C::FG_TRIGGEROUT_SELECT_GPO_5,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select5_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select5_Polarity_Invert"}, 5},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_6, &C::FG_TRIGGEROUT_SELECT_GPO_6,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select6_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select6_Polarity_Invert"}, 6},
        {sdk::FG_TRIGGEROUT_SELECT_GPO_7, &C::FG_TRIGGEROUT_SELECT_GPO_7,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select7_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select7_Polarity_Invert"}, 7},
        {sdk::FG_TRIGGEROUT_SELECT_FRONT_GPO_0, &C::FG_TRIGGEROUT_SELECT_FRONT_GPO_0,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectFrontOutput_Select0_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectFrontOutput_Select0_Polarity_Invert"}, 8},
        {sdk::FG_TRIGGEROUT_SELECT_FRONT_GPO_1, &C::FG_TRIGGEROUT_SELECT_FRONT_GPO_1,
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectFrontOutput_Select1_Select_Select_Value"},
         RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectFrontOutput_Select1_Polarity_Invert"}, 9},
    };

    // The register that chooses the pulse-form generator behind the camera's output event.
    static constexpr RegisterName outputEventSelect = RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_OutputEvent_Select_Select"};
};

}  // namespace output_routing

}}  // namespace brix::wrapper
