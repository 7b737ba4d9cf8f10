// Camera status and board monitor: the camera setters and getters of
// FG_TIMEOUT, FG_CXP_TRIGGER_PACKET_MODE, FG_IMG_SELECT_PERIOD, FG_IMG_SELECT,
// FG_CAMSTATUS, FG_CAMSTATUS_EXTENDED, FG_FILLLEVEL, FG_OVERFLOW,
// FG_DMASTATUS, FG_APPLET_VERSION, FG_APPLET_REVISION, FG_APPLET_ID,
// FG_APPLET_BUILD_TIME, FG_QDL_FILE, the FG_SYSTEMMONITOR_* values and
// channels, and FG_ALTERNATIVE_BOARD_DETECTION.
//
// The board monitor and applet identity registers are board-wide: every
// camera reads the same registers (with its own number as index). The
// Power-over-CoaXPress channel registers are named at run time from the
// channel number and read with index 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>

#include "camera/camera.h"
#include "camera/common/dram_banks.h"
#include "camera/enumerations.h"
#include "camera/field_records.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"
#include "varnlib5.h"

namespace brix { namespace wrapper {

// Applet version, image selector and board monitor.
struct StatusConstants {
    std::int32_t appletVersion;          // FG_APPLET_VERSION
    std::int32_t appletRevision;         // FG_APPLET_REVISION
    std::uint32_t imageSelectPeriodMax;  // longest image-selector period
    std::uint32_t poCxpChannelCount;     // Power-over-CoaXPress channels of the board
};

namespace camera_status {

// The inner handle's range of its image timeout.
constexpr std::int32_t kTimeoutMin = 2;
constexpr std::int32_t kTimeoutMax = 2147483646;
// The fill level reported while the buffer overflows, in percent.
constexpr std::uint32_t kOverflowFillLevel = 100;
// FG_CAMSTATUS_EXTENDED: bit 0 always set, bit 5 the overflow flag, bits 6
// and 7 the fill-level quarter (below 25, 50, 75 percent, or above).
constexpr std::uint32_t kStatusAlwaysSet = 1;
constexpr std::uint32_t kStatusOverflowShift = 5;
constexpr std::uint32_t kStatusQuarterShift = 6;
constexpr std::uint32_t kFillLevelQuarter = 25;
// Channel currents are read in milliamperes and answered in amperes.
constexpr double kMilliamperesPerAmpere = 1000.0;

// The registers of a design's camera status and board monitor: catalogue
// positions (camera registers: camera 0's copy) and the name stems of the
// channel registers ("<stem><channel>"). A design whose frame buffer spreads
// over several DRAM banks (its layout's dramBanks) reads each bank's fill
// level (dram_banks::kFillLevels) instead of fillLevel; FG_FILLLEVEL is then
// the fullest bank's.
template <class D>
struct CameraStatusRegisters : D::CameraStatusTables {};

// The registers of a board whose camera processes each have their status
// registers and whose process 0 holds the board monitor and applet identity
// (using CameraStatusTables = camera_status::ProcessTables).
struct ProcessTables {
    // camera registers
    static constexpr RegisterName triggerPacketMode = RegisterName{"Device1_Process{c}_Camera_Camera_TxTriggerPacketMode"};
    static constexpr RegisterName imageSelectPeriod = RegisterName{"Device1_Process{c}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"};
    static constexpr RegisterName imageSelectPhase = RegisterName{"Device1_Process{c}_ImageSelector_FG_IMG_SELECT_PHASE_Number"};
    static constexpr RegisterName overflow = RegisterName{"Device1_Process{c}_Overflow_OverflowOccurred"};
    static constexpr RegisterName fillLevel = RegisterName{"Device1_Process{c}_Buffer_0_DRAM_FillLevel"};
    // board-wide registers
    static constexpr RegisterName appletUid = RegisterName{"Device1_Process0_AppletProperties_AppletUid"};
    static constexpr RegisterName buildTime = RegisterName{"Device1_Process0_AppletProperties_BuildTime"};
    static constexpr RegisterName fpgaTemperature = RegisterName{"Device1_Process0_BoardStatus_FpgaTemperature"};
    static constexpr RegisterName fpgaVccInt = RegisterName{"Device1_Process0_BoardStatus_FpgaVccInt"};
    static constexpr RegisterName fpgaVccAux = RegisterName{"Device1_Process0_BoardStatus_FpgaVccAux"};
    static constexpr RegisterName fpgaVccBram = RegisterName{"Device1_Process0_BoardStatus_FpgaVccBram"};
    static constexpr RegisterName pcieLinkWidth = RegisterName{"Device1_Process0_BoardStatus_PcieCurrentLinkWidth"};
    static constexpr RegisterName pcieLinkSpeed = RegisterName{"Device1_Process0_BoardStatus_PcieCurrentLinkSpeed"};
    static constexpr RegisterName pcieGen2Capable = RegisterName{"Device1_Process0_BoardStatus_PcieLinkGen2Capable"};
    static constexpr RegisterName pciePartnerGen2Capable = RegisterName{"Device1_Process0_BoardStatus_PcieLinkPartnerGen2Capable"};
    static constexpr RegisterName pciePayloadSize = RegisterName{"Device1_Process0_BoardStatus_PcieTrainedPayloadSize"};
    static constexpr RegisterName extensionConnector = RegisterName{"Device1_Process0_BoardStatus_ExtensionConnectorPresent"};
    static constexpr RegisterName fpgaDna = RegisterName{"Device1_Process0_BoardStatus_FpgaDNA"};
    static constexpr RegisterName alternativeBoardDetection =
        RegisterName{"Device1_Process0_BoardStatus_AlternativeBoardDetection"};
    // channel registers named at run time, read with index 0
    static constexpr const char* channelCurrent = "Device1_Process0_BoardStatus_PoCXPCurrentPort_";
    static constexpr const char* channelVoltage = "Device1_Process0_BoardStatus_PoCXPVoltagePort_";
    static constexpr const char* channelState = "Device1_Process0_BoardStatus_PoCXPStatePort_";
};

// The registers the status and board monitor name for design D
// (registers/register_check.h): each bank's fill level where the buffer has
// several banks, else the buffer's one. The channel registers are named at
// run time.
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    using R = CameraStatusRegisters<D>;
    visit(R::triggerPacketMode);
    visit(R::imageSelectPeriod);
    visit(R::imageSelectPhase);
    visit(R::overflow);
    if constexpr (D::layout.dramBanks > 1) {
        for (std::uint32_t k = 0; k < D::layout.dramBanks; ++k) visit(dram_banks::kFillLevels[k]);
    } else {
        visit(R::fillLevel);
    }
    for (const RegisterName& board : {R::appletUid, R::buildTime, R::fpgaTemperature, R::fpgaVccInt, R::fpgaVccAux,
                                      R::fpgaVccBram, R::pcieLinkWidth, R::pcieLinkSpeed, R::pcieGen2Capable,
                                      R::pciePartnerGen2Capable, R::pciePayloadSize, R::extensionConnector,
                                      R::fpgaDna, R::alternativeBoardDetection}) {
        visit(board);
    }
}

// ---- settable parameters -------------------------------------------------------------------

template <class D>
void setParam_FG_TIMEOUT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requireRange(value, kTimeoutMin, kTimeoutMax); })) return;
    contract::storeAndAct(cam.cache().FG_TIMEOUT, value, throwOnError,
                          [&] { cam.setInnerParameter(sdk::FG_TIMEOUT, &value, FG_PARAM_TYPE_UINT32_T); });
}

template <class D>
void setParam_FG_CXP_TRIGGER_PACKET_MODE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError,
                         [&] { requireEnumValue(D::enumeration("CxpTriggerPacketMode"), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_CXP_TRIGGER_PACKET_MODE, value, throwOnError, [&] {
        cam.writeRegisterValue(CameraStatusRegisters<D>::triggerPacketMode, static_cast<std::uint32_t>(value));
    });
}

// Of every period of images only the one at the select position is passed on:
// the period must stay greater than the select.
template <class D>
void setParam_FG_IMG_SELECT_PERIOD(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError,
                         [&] { contract::requireRangeUnsigned(value, 1, D::status.imageSelectPeriodMax); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_IMG_SELECT_PERIOD, static_cast<std::int32_t>(value), throwOnError, [&] {
        if (value <= static_cast<std::uint32_t>(cam.cache().FG_IMG_SELECT)) throw codes::kInvalidValue;
        cam.writeRegisterValue(CameraStatusRegisters<D>::imageSelectPeriod, value);
    });
}

template <class D>
void setParam_FG_IMG_SELECT(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    if (!contract::check(throwOnError,
                         [&] { contract::requireRangeUnsigned(value, 0, D::status.imageSelectPeriodMax - 1); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_IMG_SELECT, static_cast<std::int32_t>(value), throwOnError, [&] {
        if (value >= static_cast<std::uint32_t>(cam.cache().FG_IMG_SELECT_PERIOD)) throw codes::kInvalidValue;
        cam.writeRegisterValue(CameraStatusRegisters<D>::imageSelectPhase, value);
    });
}

template <class D, auto Field>
void getCachedInt(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().*Field;
}

// ---- applet identity -----------------------------------------------------------------

template <class D>
void getParam_FG_APPLET_VERSION(Camera<D>&, std::int32_t* out) {
    *out = D::status.appletVersion;
}

template <class D>
void getParam_FG_APPLET_REVISION(Camera<D>&, std::int32_t* out) {
    *out = D::status.appletRevision;
}

// A board-wide text register. The inner handle hands the text out as its own
// copy (value type 22), so no buffer of a guessed size is filled; the copy is
// given back at once.
template <class D, const RegisterName& Position>
void getTextRegister(Camera<D>& cam, std::string& out) {
    char* text = nullptr;
    cam.readBoardRegister(Position, &text, FG_PARAM_TYPE_CHAR_PTR_PTR, cam.index());
    if (text == nullptr) {
        out.clear();
        return;
    }
    out = text;
    cam.appletObject().sdkFreeParameterStringWithType(cam.appletObject().getQxIds()[cam.registerOf(Position)], text, cam.index(),
                                                      FG_PARAM_TYPE_CHAR_PTR_PTR);
}

// The design image's file name: the applet's name with ".qdl".
template <class D>
void getParam_FG_QDL_FILE(Camera<D>& cam, std::string& out) {
    const char* name = cam.appletObject().design().appletName;
    out = std::string(name != nullptr ? name : "") + ".qdl";
}

// ---- camera path -----------------------------------------------------------------------

template <class D>
void getParam_FG_DMASTATUS(Camera<D>& cam, std::int32_t* out) {
    cam.getInnerParameter(sdk::FG_DMASTATUS, out, FG_PARAM_TYPE_UINT32_T);
}

template <class D>
void getParam_FG_OVERFLOW(Camera<D>& cam, std::uint32_t* out) {
    *out = cam.readRegisterValue(CameraStatusRegisters<D>::overflow);
}

template <class D>
void getParam_FG_FILLLEVEL(Camera<D>& cam, std::uint32_t* out) {
    if (cam.readRegisterValue(CameraStatusRegisters<D>::overflow) == 1) {
        *out = kOverflowFillLevel;
        return;
    }
    if constexpr (D::layout.dramBanks > 1) {
        // a buffer over several banks: the fullest bank (the first on a tie)
        const auto& banks = dram_banks::kFillLevels;
        *out = cam.readRegisterValue(banks[0]);
        for (std::size_t k = 1; k < D::layout.dramBanks; ++k) {
            const std::uint32_t level = cam.readRegisterValue(banks[k]);
            if (level > *out) *out = level;
        }
    } else {
        *out = cam.readRegisterValue(CameraStatusRegisters<D>::fillLevel);
    }
}

template <class D>
void getParam_FG_CAMSTATUS_EXTENDED(Camera<D>& cam, std::uint32_t* out) {
    std::uint32_t fillLevel = 0;
    std::uint32_t overflow = 0;
    getParam_FG_FILLLEVEL(cam, &fillLevel);
    getParam_FG_OVERFLOW(cam, &overflow);
    std::uint32_t quarter = fillLevel / kFillLevelQuarter;
    if (quarter > 3) quarter = 3;
    *out = kStatusAlwaysSet | (overflow << kStatusOverflowShift) | (quarter << kStatusQuarterShift);
}

template <class D>
void getParam_FG_CAMSTATUS(Camera<D>& cam, std::uint32_t* out) {
    std::uint32_t extended = 0;
    getParam_FG_CAMSTATUS_EXTENDED(cam, &extended);
    *out = extended & kStatusAlwaysSet;
}

// ---- board monitor ----------------------------------------------------------------------

// A board-wide register read with the given value type into a T.
template <class D, const RegisterName& Position, class T, std::int32_t Type>
void getBoardValue(Camera<D>& cam, T* out) {
    T value{};
    cam.readBoardRegister(Position, &value, Type, cam.index());
    *out = value;
}

// Register 0 means the alternative detection is on (1), 1 that it is off (0);
// anything else leaves 0 and fails.
template <class D>
void getParam_FG_ALTERNATIVE_BOARD_DETECTION(Camera<D>& cam, std::uint32_t* out) {
    std::uint32_t value = 0;
    cam.readBoardRegister(CameraStatusRegisters<D>::alternativeBoardDetection, &value, FG_PARAM_TYPE_UINT32_T,
                          cam.index());
    if (value == 0 || value == 1) {
        *out = value == 0 ? 1u : 0u;
        return;
    }
    *out = 0;
    throw codes::kNamedRegisterFailed;
}

// ---- Power-over-CoaXPress channels ------------------------------------------------------

enum class Channel : std::uint8_t { Current, Voltage, State };

template <class D, Channel C>
const char* channelStem() {
    using R = CameraStatusRegisters<D>;
    return C == Channel::Current ? R::channelCurrent : C == Channel::Voltage ? R::channelVoltage : R::channelState;
}

// Currents and voltages are doubles, states 32-bit values.
template <Channel C>
using ChannelValue = std::conditional_t<C == Channel::State, std::uint32_t, double>;

// The element types of a field record that a channel serves: doubles for
// currents and voltages, 32-bit integers for states (no conversion).
template <Channel C>
constexpr field_records::ElementKinds kChannelElements =
    C == Channel::State ? field_records::kInt32Elements : field_records::kDoubleElements;

// One channel's register, looked up by name at every read and read with index
// 0; a missing register or a failed read is -2031. Currents in amperes.
template <class D, Channel C>
ChannelValue<C> readChannel(Camera<D>& cam, std::uint32_t channel) {
    FgQxWrapperImpl& applet = cam.appletObject();
    const std::string name = channelStem<D, C>() + std::to_string(channel);
    const std::int32_t registerId = applet.getQxIdByName(name.c_str());
    if (registerId <= 0) throw codes::kNamedRegisterFailed;
    ChannelValue<C> value{};
    const std::int32_t type = C == Channel::State ? FG_PARAM_TYPE_UINT32_T : FG_PARAM_TYPE_DOUBLE;
    if (applet.sdkGetParameterWithType(registerId, &value, 0, type) != 0) throw codes::kNamedRegisterFailed;
    if constexpr (C == Channel::Current) value /= kMilliamperesPerAmpere;
    return value;
}

// Value form: the channel in the record's index field, the value written to its value field.
template <class D, Channel C>
void getChannelValue(Camera<D>& cam, std::conditional_t<C == Channel::State, FieldValueRecord, FieldDoubleRecord>* record) {
    if (record->index >= D::status.poCxpChannelCount) throw codes::kInvalidParameter;
    record->value = readChannel<D, C>(cam, record->index);
}

// Field form: channels first .. first + count - 1 into the caller's
// elements, in the element type its record declares: a run outside the
// channels, or a count above 0 without elements, is -2070; an element type
// the channel does not serve (kChannelElements) is -6000, with nothing read
// or written.
template <class D, Channel C>
void getChannelField(Camera<D>& cam, FieldArrayRecord* record) {
    const std::uint32_t channels = D::status.poCxpChannelCount;
    if (record->firstIndex >= channels || record->count > channels || record->firstIndex > channels - record->count) {
        throw codes::kInvalidParameter;
    }
    field_records::requireServed(*record, kChannelElements<C>);
    if (record->count == 0) return;
    if (record->values == nullptr) throw codes::kInvalidParameter;
    for (std::uint32_t k = 0; k < record->count; ++k) {
        field_records::storeElement(*record, k, readChannel<D, C>(cam, record->firstIndex + k));
    }
}

// ---- handler rows ----------------------------------------------------------------------

template <class D>
HandlerList handlerRows() {
    static_assert(designHasRegisters<D>([](auto& visit) { camera_status::forEachRegister<D>(visit); }));
    using C = typename D::Cache;
    using R = CameraStatusRegisters<D>;
    constexpr std::int32_t kInt = FG_PARAM_TYPE_UINT32_T;
    constexpr std::int32_t kUInt64 = FG_PARAM_TYPE_UINT64_T;
    constexpr std::int32_t kDouble = FG_PARAM_TYPE_DOUBLE;
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_TIMEOUT<D>, &getCachedInt<D, &C::FG_TIMEOUT>>(sdk::FG_TIMEOUT),
        settable<&setParam_FG_CXP_TRIGGER_PACKET_MODE<D>, &getCachedInt<D, &C::FG_CXP_TRIGGER_PACKET_MODE>>(
            sdk::FG_CXP_TRIGGER_PACKET_MODE),
        settable<&setParam_FG_IMG_SELECT_PERIOD<D>, &getCachedInt<D, &C::FG_IMG_SELECT_PERIOD>>(
            sdk::FG_IMG_SELECT_PERIOD),
        settable<&setParam_FG_IMG_SELECT<D>, &getCachedInt<D, &C::FG_IMG_SELECT>>(sdk::FG_IMG_SELECT),
        readOnly<&getParam_FG_APPLET_VERSION<D>>(sdk::FG_APPLET_VERSION),
        readOnly<&getParam_FG_APPLET_REVISION<D>>(sdk::FG_APPLET_REVISION),
        readOnly<&getTextRegister<D, R::appletUid>>(sdk::FG_APPLET_ID),
        readOnly<&getTextRegister<D, R::buildTime>>(sdk::FG_APPLET_BUILD_TIME),
        readOnly<&getParam_FG_QDL_FILE<D>>(sdk::FG_QDL_FILE),
        readOnly<&getParam_FG_DMASTATUS<D>>(sdk::FG_DMASTATUS),
        readOnly<&getParam_FG_OVERFLOW<D>>(sdk::FG_OVERFLOW),
        readOnly<&getParam_FG_FILLLEVEL<D>>(sdk::FG_FILLLEVEL),
        readOnly<&getParam_FG_CAMSTATUS_EXTENDED<D>>(sdk::FG_CAMSTATUS_EXTENDED),
        readOnly<&getParam_FG_CAMSTATUS<D>>(sdk::FG_CAMSTATUS),
        readOnly<&getBoardValue<D, R::fpgaTemperature, double, kDouble>>(sdk::FG_SYSTEMMONITOR_FPGA_TEMPERATURE),
        readOnly<&getBoardValue<D, R::fpgaVccInt, double, kDouble>>(sdk::FG_SYSTEMMONITOR_FPGA_VCC_INT),
        readOnly<&getBoardValue<D, R::fpgaVccAux, double, kDouble>>(sdk::FG_SYSTEMMONITOR_FPGA_VCC_AUX),
        readOnly<&getBoardValue<D, R::fpgaVccBram, double, kDouble>>(sdk::FG_SYSTEMMONITOR_FPGA_VCC_BRAM),
        readOnly<&getBoardValue<D, R::pcieLinkWidth, std::uint32_t, kInt>>(sdk::FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH),
        readOnly<&getBoardValue<D, R::pcieLinkSpeed, double, kDouble>>(sdk::FG_SYSTEMMONITOR_CURRENT_LINK_SPEED),
        readOnly<&getBoardValue<D, R::pcieGen2Capable, std::uint32_t, kInt>>(
            sdk::FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE),
        readOnly<&getBoardValue<D, R::pciePartnerGen2Capable, std::uint32_t, kInt>>(
            sdk::FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE),
        readOnly<&getBoardValue<D, R::pciePayloadSize, std::uint32_t, kInt>>(
            sdk::FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE),
        readOnly<&getBoardValue<D, R::extensionConnector, std::uint32_t, kInt>>(
            sdk::FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT),
        readOnly<&getBoardValue<D, R::fpgaDna, std::uint64_t, kUInt64>>(sdk::FG_SYSTEMMONITOR_FPGA_DNA),
        readOnly<&getParam_FG_ALTERNATIVE_BOARD_DETECTION<D>>(sdk::FG_ALTERNATIVE_BOARD_DETECTION),
        readOnlyRecord<&getChannelValue<D, Channel::Current>, &getChannelField<D, Channel::Current>>(
            sdk::FG_SYSTEMMONITOR_CHANNEL_CURRENT),
        readOnlyRecord<&getChannelValue<D, Channel::Voltage>, &getChannelField<D, Channel::Voltage>>(
            sdk::FG_SYSTEMMONITOR_CHANNEL_VOLTAGE),
        readOnlyRecord<&getChannelValue<D, Channel::State>, &getChannelField<D, Channel::State>>(
            sdk::FG_SYSTEMMONITOR_CHANNEL_STATE),
    };
    return rows;
}

}  // namespace camera_status

template <class D>
HandlerList statusHandlers() {
    return camera_status::handlerRows<D>();
}

}}  // namespace brix::wrapper
