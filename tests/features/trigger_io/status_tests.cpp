// Camera status and board monitor of a design through the exports: the image
// timeout forwarded to the inner handle, the trigger packet mode and the
// image selector, the buffer status words from preset registers, the applet
// identity, the board monitor and the Power-over-CoaXPress channels (the
// board's four, whatever cameras the design has). Cameras by role: camera n
// of the design, or its last camera when it has fewer. Runs over the designs
// with trigger_io and those with status.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "trigger_io_names.h"
#include "varnlib5.h"

namespace triggerio {
namespace {

// The tests send a value or a query for one camera to the applet and compare its answer with what
// the simulated board recorded or was preset to hold. Settable parameters are checked three ways:
// the returned code, the journalled write and the value read back. Read-only ones start from
// preset registers or from the inner handle. All tests lean on the board's journal and its
// injected faults, so a test clears the journal before the calls it counts and lifts a fault
// before reads that should succeed.
constexpr std::int32_t FG_TIMEOUT = 600, FG_CXP_TRIGGER_PACKET_MODE = 200369, FG_IMG_SELECT_PERIOD = 25110,
                       FG_IMG_SELECT = 25111, FG_APPLET_VERSION = 24020, FG_APPLET_REVISION = 24030,
                       FG_APPLET_ID = 24010, FG_APPLET_BUILD_TIME = 24011, FG_QDL_FILE = 24108,
                       FG_DMASTATUS = 24092, FG_OVERFLOW = 110087, FG_FILLLEVEL = 110086,
                       FG_CAMSTATUS_EXTENDED = 2050, FG_CAMSTATUS = 2000, FG_SYSTEMMONITOR_FPGA_DNA = 200349,
                       FG_ALTERNATIVE_BOARD_DETECTION = 200381, FG_SYSTEMMONITOR_CHANNEL_CURRENT = 200350,
                       FG_SYSTEMMONITOR_CHANNEL_VOLTAGE = 200351, FG_SYSTEMMONITOR_CHANNEL_STATE = 200353;

// Board-wide registers sit under process 0 whichever camera asks. The monitor test uses this
// prefix to prove that its reads stay off the cameras' own registers.
const std::string kBoardStatus = "Device1_Process0_BoardStatus_";

class CameraStatus : public AppletTest {};

// ---- settable -----------------------------------------------------------------------------

TEST_P(CameraStatus, TimeoutIsForwardedToTheInnerHandleWithTheCamerasIndex) {
    // The last check needs a camera 0 that the loop never touches; with one camera, every role
    // would resolve to camera 0.
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t last = camera(3);
    // The two values are the ends of the accepted range, 2 and 2147483646. With two cameras both
    // pairs hit the same camera, so each is checked before the next overwrites it, and the larger
    // one must come last for the read-back after the refusals.
    for (const auto& accepted : {std::make_pair(2, camera(1)), std::make_pair(2147483646, last)}) {
        clearJournal();
        EXPECT_EQ(set(FG_TIMEOUT, accepted.first, accepted.second), 0) << accepted.first;
        // Only calls arriving at the inner handle are counted, so one entry proves the applet
        // forwarded the timeout exactly once.
        const std::vector<JournalEntry> sets = brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_SET);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].id, FG_TIMEOUT);
        EXPECT_EQ(sets[0].index, accepted.second);
        EXPECT_EQ(sets[0].valueType, kTypeInt);
        EXPECT_EQ(sets[0].value, std::to_string(accepted.first));
        EXPECT_EQ(get(FG_TIMEOUT, accepted.second), accepted.first);
    }
    // Without this, the forward of the last accepted value would still be in the journal and fail
    // the emptiness check below.
    clearJournal();
    for (std::int32_t refused : {0, 1, -1, 2147483647}) {
        EXPECT_EQ(set(FG_TIMEOUT, refused, last), kInvalidValue) << refused;
    }
    EXPECT_TRUE(brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_SET).empty());
    EXPECT_EQ(get(FG_TIMEOUT, last), 2147483646);
    // Camera 0 still has the start value, which shows that the timeout is kept per camera.
    EXPECT_EQ(get(FG_TIMEOUT, 0), 1000000);
}

TEST_P(CameraStatus, TimeoutRefusedByTheInnerHandleKeepsTheOldValue) {
    // The inner call itself fails here, after a value the applet accepts. Its code must come back
    // unchanged, and the applet must not keep 5000 as if it had been taken.
    simboard_failCall("Fg_setParameterWithType", -2075, -2075);
    EXPECT_EQ(set(FG_TIMEOUT, 5000, camera(2)), -2075);
    simboard_clearFaults();
    EXPECT_EQ(get(FG_TIMEOUT, camera(2)), 1000000);
}

TEST_P(CameraStatus, TriggerPacketModeWritesTheCamerasRegister) {
    const std::uint32_t camera = this->camera(2);
    for (std::int32_t mode : {1, 0}) {
        clearJournal();
        EXPECT_EQ(set(FG_CXP_TRIGGER_PACKET_MODE, mode, camera), 0);
        // Comparing the whole list demands exactly one write, with nothing else touched on the
        // way.
        EXPECT_EQ(writes(), std::vector<std::string>{access(process(camera, "Camera_Camera_TxTriggerPacketMode"),
                                                            camera, std::to_string(mode))});
        EXPECT_EQ(get(FG_CXP_TRIGGER_PACKET_MODE, camera), mode);
    }
    clearJournal();
    EXPECT_EQ(set(FG_CXP_TRIGGER_PACKET_MODE, 2, camera), kInvalidValue);
    EXPECT_TRUE(writes().empty());
}

// The rule under test is select < period, with the period from 1 to 256. It is enforced from both
// sides: a select that reaches the period is refused, and so is a period that sinks to the select.
TEST_P(CameraStatus, ImageSelectorKeepsThePeriodAboveTheSelect) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = 1;
    const std::string period = process(camera, "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor");
    const std::string phase = process(camera, "ImageSelector_FG_IMG_SELECT_PHASE_Number");
    // The steps build on each other and cannot be reordered. Select 1 fails against the starting
    // period 1; period 8 then admits select 7; period 7 fails because it would equal that select.
    // Only after period 256 is select 255, the highest possible, accepted.
    const struct {
        std::int32_t id;
        std::int32_t value;
        int result;
        std::vector<std::string> written;
    } steps[] = {
        {FG_IMG_SELECT, 1, kInvalidValue, {}},  // period 1, select 0
        {FG_IMG_SELECT_PERIOD, 8, 0, {access(period, camera, "8")}},
        {FG_IMG_SELECT, 7, 0, {access(phase, camera, "7")}},
        {FG_IMG_SELECT_PERIOD, 7, kInvalidValue, {}},
        {FG_IMG_SELECT_PERIOD, 257, kInvalidValue, {}},
        {FG_IMG_SELECT_PERIOD, 0, kInvalidValue, {}},
        {FG_IMG_SELECT, 256, kInvalidValue, {}},
        {FG_IMG_SELECT_PERIOD, 256, 0, {access(period, camera, "256")}},
        {FG_IMG_SELECT, 255, 0, {access(phase, camera, "255")}},
    };
    for (const auto& s : steps) {
        // A refused step must leave this value in place. For the refused period 7, for example, it
        // is the 8 set two steps earlier.
        const std::int32_t before = get(s.id, camera);
        clearJournal();
        EXPECT_EQ(set(s.id, s.value, camera), s.result) << s.id << " = " << s.value;
        EXPECT_EQ(writes(), s.written) << s.id << " = " << s.value;
        EXPECT_EQ(get(s.id, camera), s.result == 0 ? s.value : before) << s.id << " = " << s.value;
    }
}

// ---- camera path ----------------------------------------------------------------------------

TEST_P(CameraStatus, BufferStatusWordsFromTheCamerasOwnRegisters) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = this->camera(2);
    // The loop below expects camera 0 to keep its start status while this camera changes, so the
    // two must differ.
    ASSERT_NE(camera, 0u);  // camera 0 is the other camera
    // The extended word in these rows is 1, plus 64 for each full 25 of fill level up to 192, plus
    // 32 on overflow. Level 49 gives 1 + 64 = 65, level 50 gives 1 + 128 = 129 and level 75 gives
    // 1 + 192 = 193. An overflow forces the level to 100 whatever the bank holds, so the first
    // row, with 10 in the bank, gives 1 + 192 + 32 = 225.
    const struct {
        std::uint64_t overflow;
        std::uint64_t dramFillLevel;
        std::int32_t fillLevel;
        std::int32_t extended;
    } cases[] = {
        {1, 10, 100, 225}, {0, 49, 49, 65}, {0, 0, 0, 1},   {0, 24, 24, 1},
        {0, 25, 25, 65},   {0, 50, 50, 129}, {0, 74, 74, 129}, {0, 75, 75, 193},
    };
    // The level in the buffer's first bank, the others empty.
    std::vector<std::string> banks;
    {
        // The design value is a comma-separated list of register names. Its order matters, because
        // the read order is checked against it at the end.
        std::stringstream list(values().fillLevelRegisters);
        std::string name;
        while (std::getline(list, name, ',')) banks.push_back(name);
    }
    ASSERT_FALSE(banks.empty());
    for (const auto& c : cases) {
        presetInt(process(camera, "Overflow_OverflowOccurred"), c.overflow);
        // Every bank is preset again in each row, so that no level from an earlier row lingers.
        for (std::size_t k = 0; k < banks.size(); ++k) presetInt(process(camera, banks[k]), k == 0 ? c.dramFillLevel : 0);
        EXPECT_EQ(get(FG_OVERFLOW, camera), static_cast<std::int32_t>(c.overflow));
        EXPECT_EQ(get(FG_FILLLEVEL, camera), c.fillLevel) << c.dramFillLevel;
        EXPECT_EQ(get(FG_CAMSTATUS_EXTENDED, camera), c.extended) << c.dramFillLevel;
        // The plain status word stays 1 in every row, even with the overflow flag set; only the
        // extended word reflects overflow and level.
        EXPECT_EQ(get(FG_CAMSTATUS, camera), 1);
        // Another camera's registers stay at their start values.
        EXPECT_EQ(get(FG_CAMSTATUS_EXTENDED, 0), 1);
    }
    // The loop has filled the journal with reads; clearing it leaves just those of the single
    // query that follows. The last row left the overflow flag at 0, so this query takes its level
    // from the banks.
    clearJournal();
    get(FG_FILLLEVEL, camera);
    const std::vector<JournalEntry> r = readEntries();
    // the overflow flag, then every bank in order
    ASSERT_EQ(r.size(), 1 + banks.size());
    EXPECT_EQ(r[0].name, process(camera, "Overflow_OverflowOccurred"));
    for (std::size_t k = 0; k < banks.size(); ++k) {
        EXPECT_EQ(r[1 + k].name, process(camera, banks[k]));
        EXPECT_EQ(r[1 + k].index, camera);
    }
}

TEST_P(CameraStatus, StatusReadFailurePassesTheCodeOn) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::uint32_t camera = this->camera(3);
    const std::string reg = process(camera, "Overflow_OverflowOccurred");
    // The fault is tied to this camera's register name and to reads. The plain status fails with
    // it too, so that word depends on the overflow register although its value was 1 in every row
    // of the buffer test.
    simboard_failRegister(reg.c_str(), SIM_OP_GET, -2075);
    std::int32_t out = 0;
    EXPECT_EQ(getRaw(FG_CAMSTATUS, &out, camera, kTypeInt), -2075);
    EXPECT_EQ(getRaw(FG_FILLLEVEL, &out, camera, kTypeInt), -2075);
    // Another camera reads its own overflow register and is unaffected, which is why the test
    // needs two cameras.
    EXPECT_EQ(getRaw(FG_CAMSTATUS, &out, anotherCamera(camera), kTypeInt), 0);
    simboard_clearFaults();
}

TEST_P(CameraStatus, DmaStatusComesFromTheInnerHandle) {
    std::int32_t status = -1;
    EXPECT_EQ(getRaw(FG_DMASTATUS, &status, camera(3), kTypeInt), 0);
    const std::vector<JournalEntry> r = readEntries();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].id, FG_DMASTATUS);
    EXPECT_EQ(r[0].index, camera(3));
    // No particular status is assumed: whatever the inner handle answered must be what the caller
    // received.
    EXPECT_EQ(r[0].value, std::to_string(status));
}

// ---- applet identity --------------------------------------------------------------------

TEST_P(CameraStatus, VersionRevisionAndImageFileNeedNoHardware) {
    for (std::uint32_t camera : cameras(*this)) {
        EXPECT_EQ(get(FG_APPLET_VERSION, camera), 2);
        EXPECT_EQ(get(FG_APPLET_REVISION, camera), 1);
        char name[64] = {};
        EXPECT_EQ(getRaw(FG_QDL_FILE, name, camera, kTypeText), 0);
        EXPECT_EQ(std::string(name), design() + ".qdl");
    }
    // Checked after the loop, so it covers all three queries on every camera: none of them may
    // cause a register read.
    EXPECT_TRUE(readEntries().empty());
}

TEST_P(CameraStatus, IdentityTextsAreReadFromTheDesignAndTheirCopiesGivenBack) {
    BRIX_SKIP_ON_ONE_CAMERA();
    char text[256] = {};
    EXPECT_EQ(getRaw(FG_APPLET_ID, text, 1, kTypeText), 0);
    EXPECT_STREQ(text, values().appletId);  // the family's base: 7A4E2C91-3B5D-4F80-9C16-E2D84B0A5F37
    ASSERT_EQ(simboard_presetText(kBoard, "Device1_Process0_AppletProperties_BuildTime", "2024-01-02 03:04:05"), 0);
    EXPECT_EQ(getRaw(FG_APPLET_BUILD_TIME, text, camera(3), kTypeText), 0);
    EXPECT_STREQ(text, "2024-01-02 03:04:05");
    // In this form the caller receives a pointer to a string and has to return it through the
    // matching free call. The live-string counter must then be back at zero, or a copy was leaked.
    char* copy = nullptr;
    EXPECT_EQ(getRaw(FG_APPLET_BUILD_TIME, &copy, 0, kTypeTextPointer), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "2024-01-02 03:04:05");
    EXPECT_EQ(host().Fg_freeParameterStringWithType(record(), FG_APPLET_BUILD_TIME, copy, 0, kTypeTextPointer), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_STRINGS_LIVE), 0);
    const std::vector<JournalEntry> r = readEntries();
    // One read for the identifier and two for the build time: the second build-time query reads
    // the design again, and giving the string back reads nothing.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, "Device1_Process0_AppletProperties_AppletUid");
    EXPECT_EQ(r[0].index, 1u);
    EXPECT_EQ(r[1].index, camera(3));
}

// ---- board monitor ------------------------------------------------------------------------

TEST_P(CameraStatus, BoardMonitorValuesAreTheSameOnEveryCamera) {
    // One double column serves both kinds; the integers are small enough to be held exactly.
    const struct {
        std::int32_t id;
        const char* reg;
        double value;  // preset (doubles) or integer value
        bool isDouble;
    } cases[] = {
        {200341, "FpgaTemperature", 47.25, true},        {200342, "FpgaVccInt", 0.998, true},
        {200343, "FpgaVccAux", 1.802, true},             {200372, "FpgaVccBram", 1.001, true},
        {200374, "PcieCurrentLinkSpeed", 5.0, true},      {200373, "PcieCurrentLinkWidth", 8, false},
        {200375, "PcieLinkGen2Capable", 1, false},        {200376, "PcieLinkPartnerGen2Capable", 1, false},
        {200377, "PcieTrainedPayloadSize", 256, false},   {200378, "ExtensionConnectorPresent", 1, false},
    };
    // All presets are made once, before any camera asks, so a value that depended on the camera
    // would show up as a mismatch.
    for (const auto& c : cases) {
        if (c.isDouble) {
            presetDouble(kBoardStatus + c.reg, c.value);
        } else {
            presetInt(kBoardStatus + c.reg, static_cast<std::uint64_t>(c.value));
        }
    }
    for (std::uint32_t camera : cameras(*this)) {
        for (const auto& c : cases) {
            if (c.isDouble) {
                EXPECT_EQ(getDouble(c.id, camera), c.value) << c.reg;
            } else {
                EXPECT_EQ(get(c.id, camera), static_cast<std::int32_t>(c.value)) << c.reg;
            }
        }
    }
    // All 64 bits matter here: a result cut to 32 bits would be 0x89ABCDEF and fail the
    // comparison.
    presetInt(kBoardStatus + "FpgaDNA", 0x0123456789ABCDEFull);
    std::uint64_t dna = 0;
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_FPGA_DNA, &dna, camera(2), kTypeUInt64), 0);
    EXPECT_EQ(dna, 0x0123456789ABCDEFull);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test on each name read.
    for (const JournalEntry& e : readEntries()) EXPECT_EQ(e.name.rfind(kBoardStatus, 0), 0u) << e.name;
}

TEST_P(CameraStatus, AlternativeBoardDetectionInvertsTheRegisterAndRefusesOtherValues) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const std::string reg = kBoardStatus + "AlternativeBoardDetection";
    presetInt(reg, 0);
    EXPECT_EQ(get(FG_ALTERNATIVE_BOARD_DETECTION, 1), 1);
    presetInt(reg, 1);
    EXPECT_EQ(get(FG_ALTERNATIVE_BOARD_DETECTION, 1), 0);
    presetInt(reg, 2);
    // Starting from 5 shows that the failing call still writes the output: it leaves 0 there along
    // with the error code.
    std::int32_t out = 5;
    EXPECT_EQ(getRaw(FG_ALTERNATIVE_BOARD_DETECTION, &out, 1, kTypeInt), -2031);
    EXPECT_EQ(out, 0);
}

// ---- Power-over-CoaXPress channels ----------------------------------------------------------

std::string channelRegister(const char* what, std::uint32_t channel) {
    return kBoardStatus + "PoCXP" + what + "Port_" + std::to_string(channel);
}

TEST_P(CameraStatus, ChannelValueFormReadsOneChannelWithIndexZero) {
    BRIX_SKIP_ON_ONE_CAMERA();
    // Each quantity is preset on a different channel, so reading the wrong channel or the wrong
    // quantity cannot give the expected value.
    presetDouble(channelRegister("Current", 3), 1500.0);
    presetDouble(channelRegister("Voltage", 1), 24.5);
    presetInt(channelRegister("State", 2), 3);
    // The record works in both directions: its second member tells the applet which channel to
    // read, and its first receives the result.
    FieldDoubleRecord current{0.0, 3};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_CURRENT, &current, camera(2), kTypeDouble), 0);
    EXPECT_DOUBLE_EQ(current.value, 1.5);  // milliamperes to amperes
    FieldDoubleRecord voltage{0.0, 1};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, &voltage, camera(3), kTypeDouble), 0);
    EXPECT_DOUBLE_EQ(voltage.value, 24.5);
    FieldValueRecord state{0, 2};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_STATE, &state, 1, kTypeInt), 0);
    EXPECT_EQ(state.value, 3u);
    const std::vector<JournalEntry> r = readEntries();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, channelRegister("Current", 3));
    // The queries came through different cameras, yet the registers belong to the board, so each
    // access must carry index 0.
    for (const JournalEntry& e : r) EXPECT_EQ(e.index, 0u) << e.name;

    // Channel 4 is the first one past the end. The refusal must leave the caller's 7.0 alone, and
    // a null record gets the same code.
    FieldDoubleRecord beyond{7.0, 4};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_CURRENT, &beyond, 0, kTypeDouble), -2070);
    EXPECT_EQ(beyond.value, 7.0);
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_STATE, nullptr, 0, kTypeInt), -2070);
}

TEST_P(CameraStatus, ChannelFieldFormFillsTheCallersArray) {
    BRIX_SKIP_ON_ONE_CAMERA();
    for (std::uint32_t channel = 0; channel < 4; ++channel) {
        presetDouble(channelRegister("Current", channel), 100.0 * (channel + 1));
        presetInt(channelRegister("State", channel), channel + 10);
    }
    double currents[4] = {-1, -1, -1, -1};
    // The record gives element type, first channel, count and target. Channels 2 and 3 hold 300
    // and 400 mA, so 0.3 and 0.4 A land in elements 0 and 1: the array is filled from its start,
    // not from the channel number. Element 2 keeps its -1 because only two were asked for.
    FieldArrayRecord run{kTypeDouble, 2, 2, currents};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_CURRENT, &run, 0, kTypeField), 0);
    EXPECT_DOUBLE_EQ(currents[0], 0.3);
    EXPECT_DOUBLE_EQ(currents[1], 0.4);
    EXPECT_EQ(currents[2], -1.0);

    std::uint32_t states[4] = {};
    FieldArrayRecord all{kTypeInt, 0, 4, states};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_STATE, &all, 1, kTypeField), 0);
    EXPECT_EQ(std::vector<std::uint32_t>(states, states + 4), (std::vector<std::uint32_t>{10, 11, 12, 13}));

    clearJournal();
    // A run must start at a channel from 0 to 3 and end within the four. {4, 0} is refused for its
    // start although it asks for nothing. {2, 0xFFFFFFFF} guards against overflow: in 32 bits the
    // sum wraps to 1, which a plain check of first + count against 4 would let through.
    const struct {
        std::uint32_t first;
        std::uint32_t count;
    } refused[] = {{1, 4}, {4, 0}, {0, 5}, {3, 2}, {2, 0xFFFFFFFFu}};
    for (const auto& r : refused) {
        FieldArrayRecord bad{kTypeDouble, r.first, r.count, currents};
        EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, &bad, 0, kTypeField), -2070) << r.first << "+" << r.count;
    }
    // An empty run from a valid start succeeds and needs no array; asking for even one channel
    // without an array is refused.
    FieldArrayRecord none{kTypeDouble, 1, 0, nullptr};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, &none, 0, kTypeField), 0);
    FieldArrayRecord nowhere{kTypeDouble, 0, 1, nullptr};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, &nowhere, 0, kTypeField), -2070);
    EXPECT_TRUE(readEntries().empty());
}

TEST_P(CameraStatus, ChannelRegisterThatCannotBeFoundOrReadIs2031) {
    double values[2] = {-1, -1};
    // Channel 0 can still be found, so the run fails halfway. The value already stored for it
    // stays in the caller's array, even though the call as a whole reports an error.
    simboard_failLookup(channelRegister("Voltage", 1).c_str(), 0);
    FieldArrayRecord run{kTypeDouble, 0, 2, values};
    presetDouble(channelRegister("Voltage", 0), 12.0);
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, &run, 0, kTypeField), -2031);
    EXPECT_EQ(values[0], 12.0);  // read before the failure
    simboard_clearLookupFault(channelRegister("Voltage", 1).c_str());
    // Here the register is found but its read fails with -2075. The channel queries turn that into
    // -2031, whereas the camera status words pass the board's code on as it is.
    simboard_failRegister(channelRegister("Current", 0).c_str(), SIM_OP_GET, -2075);
    FieldDoubleRecord current{0.0, 0};
    EXPECT_EQ(getRaw(FG_SYSTEMMONITOR_CHANNEL_CURRENT, &current, 0, kTypeDouble), -2031);
    simboard_clearFaults();
}

// The designs whose status runs with their trigger inputs and outputs
// (trigger_io), and those that name it alone (status).
std::vector<std::string> statusDesigns() {
    // A design that has both features is already in this list, so the loop adds only those without
    // trigger_io. Otherwise its status tests would be registered twice.
    std::vector<std::string> designs = designsWith("trigger_io");
    for (const std::string& design : designsWith("status")) {
        if (!designHas(design, "trigger_io")) designs.push_back(design);
    }
    return designs;
}

INSTANTIATE_TEST_SUITE_P(Designs, CameraStatus, ::testing::ValuesIn(statusDesigns()), designName);

}  // namespace
}  // namespace triggerio
