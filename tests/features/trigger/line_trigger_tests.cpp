// The line trigger unit of the line-scan designs through the exports on the
// simulated board: line trigger modes with the access of the line-input and
// encoder nodes and the exposure bound of each mode, the ExSync generator,
// the shaft encoder, the image trigger modes with their window, the image
// trigger input, flash and software trigger; the registers each value
// reaches, the values refused, and the state after the start-up defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "started_applet.h"

namespace {

using namespace brix::test;

// SDK identifiers.
constexpr std::int32_t FG_LINETRIGGERMODE = 8102, FG_EXSYNCON = 8300, FG_LINETRIGGERINSRC = 8112,
                       FG_LINETRIGGERINPOLARITY = 8115, FG_LINETRIGGERDEBOUNCING = 110063, FG_LINE_DOWNSCALE = 24040,
                       FG_LINE_DOWNSCALEINIT = 24050, FG_SHAFTENCODERON = 9110, FG_SHAFTENCODERMODE = 110065,
                       FG_SHAFTENCODERINSRC = 9100, FG_SHAFTENCODERLEADING = 9120,
                       FG_SHAFTENCODER_COMPENSATION_ENABLE = 200370, FG_SHAFTENCODER_COMPENSATION_COUNT = 200371,
                       FG_LINEPERIODE = 96, FG_LINEEXPOSURE = 10030, FG_EXSYNCPOLARITY = 8420,
                       FG_LINETRIGGERDELAY = 8900, FG_IMGTRIGGERMODE = 8104, FG_IMGTRIGGERON = 8106, FG_FLASHON = 8600,
                       FG_IMGTRIGGER_ASYNC_HEIGHT = 110067, FG_IMGTRIGGERINSRC = 8113, FG_IMGTRIGGERINPOLARITY = 8116,
                       FG_IMGTRIGGERGATEDELAY = 8118, FG_IMGTRIGGERDEBOUNCING = 110064, FG_FLASH_POLARITY = 24060,
                       FG_STROBEPULSEDELAY = 8700, FG_SENDSOFTWARETRIGGER = 8800, FG_SETSOFTWARETRIGGER = 8801,
                       FG_IMGTRIGGER_IS_BUSY = 110066, FG_HEIGHT = 200, FG_YOFFSET = 400;

// The encoder switch FG_SHAFTENCODERON stands here and not among the encoder nodes, because its
// own access follows the line trigger mode alone, like that of the line inputs.
constexpr std::int32_t kLineInputNodes[] = {FG_LINETRIGGERINSRC, FG_LINETRIGGERINPOLARITY, FG_LINETRIGGERDEBOUNCING,
                                            FG_LINE_DOWNSCALE, FG_LINE_DOWNSCALEINIT, FG_SHAFTENCODERON};
// Once a mode or the encoder switch has been set, these are writable under two conditions
// together: the line trigger mode opens the line inputs and the encoder is on. Either one missing
// makes them read only.
constexpr std::int32_t kEncoderNodes[] = {FG_SHAFTENCODERMODE, FG_SHAFTENCODERINSRC, FG_SHAFTENCODERLEADING,
                                          FG_SHAFTENCODER_COMPENSATION_ENABLE, FG_SHAFTENCODER_COMPENSATION_COUNT};
// Writable in the triggered image modes 2, 5, 6 and 8, read only in free run (mode 0). The
// asynchronous height is left out because it has a rule of its own: mode 8 alone opens it.
constexpr std::int32_t kImageInputNodes[] = {FG_IMGTRIGGERINSRC, FG_IMGTRIGGERINPOLARITY, FG_IMGTRIGGERGATEDELAY,
                                             FG_IMGTRIGGERDEBOUNCING};
// Access values as nodeAccess returns them; the checks compare the whole value, not single bits.
constexpr std::int32_t kReadOnly = 1, kReadWrite = 7;

// The unit prefix already ends in "Trigger_", so a suffix that starts with "Trigger_" gives the
// word twice: unit(0, "Trigger_YLength") is "Device1_Process0_Trigger_Trigger_YLength". Suffixes
// of the input selectors start with "InputSignal_" instead.
std::string unit(std::uint32_t n, const std::string& suffix) {
    return "Device1_Process" + std::to_string(n) + "_Trigger_" + suffix;
}
// One entry of the write log, such as "<register>[0]=3". It takes the full register name, not a
// suffix, so that registers outside the trigger unit, like the image height, can be expected as
// well.
std::string written(std::uint32_t n, const std::string& name, std::uint64_t value) {
    return name + "[" + std::to_string(n) + "]=" + std::to_string(value);
}

class LineTrigger : public AppletTest {
protected:
    // The array is taken by reference so that N is deduced from it; a pointer to the nodes would
    // not match. EXPECT is used instead of ASSERT, so one wrong node does not hide the ones after
    // it.
    template <std::size_t N>
    void expectAccess(std::uint32_t n, const std::int32_t (&nodes)[N], std::int32_t access, const std::string& what) {
        for (std::int32_t id : nodes) EXPECT_EQ(nodeAccess(static_cast<int>(n), id), access) << what << " " << id;
    }
};

TEST_P(LineTrigger, ModesWriteTheirCodeAndSwitchTheLineInputAndEncoderNodes) {
    // The register code is not the mode number: modes 1, 2, 6 and 5 become codes 0, 1, 2 and 3.
    // Modes 2 and 5 open the line inputs, modes 1 and 6 close them.
    const struct {
        std::int32_t mode;
        std::uint32_t code;
        std::int32_t access;
    } cases[] = {{2, 1, kReadWrite}, {1, 0, kReadOnly}, {5, 3, kReadWrite}, {6, 2, kReadOnly}};
    const std::uint32_t n = lastCamera();
    for (const auto& c : cases) {
        const std::string what = "mode " + std::to_string(c.mode);
        ASSERT_EQ(set(FG_SHAFTENCODERON, 0, n), 0);  // encoder off: its nodes read only whatever the mode
        // The log is marked after the encoder has been switched off, since that call writes a
        // register too. What follows must then be the mode register alone.
        mark();
        ASSERT_EQ(set(FG_LINETRIGGERMODE, c.mode, n), 0);
        EXPECT_EQ(writes(), std::vector<std::string>{written(n, unit(n, "Trigger_LineTriggerMode"), c.code)}) << what;
        expectAccess(n, kLineInputNodes, c.access, what);
        expectAccess(n, kEncoderNodes, kReadOnly, what);
        // Encoder on: its nodes take the access the mode gave its switch.
        ASSERT_EQ(set(FG_SHAFTENCODERON, 1, n), 0);
        expectAccess(n, kEncoderNodes, c.access, what + " encoder on");
        // A mode change with the encoder on re-applies the mode's access to them.
        const std::int32_t other = c.access == kReadWrite ? 1 : 2;
        // The other mode has the opposite access: mode 1 after modes 2 and 5, mode 2 after modes 1
        // and 6. The encoder nodes therefore have to flip, which shows that the mode change itself
        // re-applies them.
        ASSERT_EQ(set(FG_LINETRIGGERMODE, other, n), 0);
        expectAccess(n, kEncoderNodes, c.access == kReadWrite ? kReadOnly : kReadWrite, what + " then " + std::to_string(other));
        EXPECT_EQ(peek(unit(n, "Trigger_EncoderABMode")), 1u) << what;  // the filter mode stays
        // The next row starts from this mode. After mode 1 the encoder switch is shown as read
        // only, yet switching it off at the top of the loop must still return 0: the node access
        // describes the node and does not block the set.
        ASSERT_EQ(set(FG_LINETRIGGERMODE, c.mode, n), 0);
    }
    // With a single camera n is 0 and its nodes have just been changed by the loop, so the check
    // that another camera is untouched makes sense only for a larger n.
    if (n != 0) {
        EXPECT_EQ(nodeAccess(0, FG_LINETRIGGERINSRC), kReadWrite);  // camera 0's tree as built
    }
}

// The encoder switch has no register of its own here: off is written as 0 into the filter mode
// register, on as the filter mode kept from earlier. That is why the mode can be chosen in
// advance, and why switching on writes 3 in this test.
TEST_P(LineTrigger, EncoderFilterModeReachesTheRegisterOnlyWhileTheEncoderIsOn) {
    const std::string reg = unit(0, "Trigger_EncoderABMode");
    mark();
    ASSERT_EQ(set(FG_SHAFTENCODERMODE, 3), 0);  // FILTER_X4 while off: only kept
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(get(FG_SHAFTENCODERMODE), 3);
    mark();
    ASSERT_EQ(set(FG_SHAFTENCODERON, 1), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{written(0, reg, 3)});
    mark();
    ASSERT_EQ(set(FG_SHAFTENCODERMODE, 2), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{written(0, reg, 2)});
    mark();
    ASSERT_EQ(set(FG_SHAFTENCODERON, 0), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{written(0, reg, 0)});
    expectAccess(0, kEncoderNodes, kReadOnly, "off");
}

TEST_P(LineTrigger, ExposureIsBoundByThePeriodInTheGrabberControlledModes) {
    // In modes 1 and 6 the largest exposure is the smaller of the period and 1048.568: a period of
    // 200 gives 200, one of 2000 gives 1048.568. In modes 2 and 5 the period does not count, so
    // 200 still allows 1048.568. The last row leaves 0.512, the smallest exposure, as the one
    // accepted value.
    const struct {
        std::int32_t mode;
        double period;
        double largest;  // accepted; 0.001 more is refused; the node's maximum
    } cases[] = {
        {1, 200.0, 200.0},       {6, 200.0, 200.0},       {2, 200.0, 1048.568},    {5, 200.0, 1048.568},
        {1, 2000.0, 1048.568},   {6, 1048.568, 1048.568}, {2, 2000.0, 1048.568},   {1, 0.512, 0.512},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.period);
        // The exposure goes to its minimum first, so that it lies within the bound of whatever
        // period and mode the row sets next, and so that the refusals below have a known value to
        // leave in place.
        ASSERT_EQ(setDouble(FG_LINEEXPOSURE, 0.512), 0);
        ASSERT_EQ(setDouble(FG_LINEPERIODE, c.period), 0);
        ASSERT_EQ(set(FG_LINETRIGGERMODE, c.mode), 0);
        EXPECT_DOUBLE_EQ(doubleMax(0, FG_LINEEXPOSURE), c.largest) << what;
        // Unlike the exposure, the delay has the period as its node maximum in all four modes.
        EXPECT_DOUBLE_EQ(doubleMax(0, FG_LINETRIGGERDELAY), c.period) << what;
        EXPECT_EQ(setDouble(FG_LINEEXPOSURE, c.largest + 0.001), -6000) << what;
        // The lower bound is 0.512 whatever the mode. The NaN after it needs its own check,
        // because it compares false with both bounds and a plain range test could let it through.
        EXPECT_EQ(setDouble(FG_LINEEXPOSURE, 0.5), -6000) << what;
        EXPECT_EQ(setDouble(FG_LINEEXPOSURE, std::nan("")), -6000) << what;
        EXPECT_DOUBLE_EQ(getDouble(FG_LINEEXPOSURE), 0.512) << what;
        mark();
        EXPECT_EQ(setDouble(FG_LINEEXPOSURE, c.largest), 0) << what;
        EXPECT_DOUBLE_EQ(peekDouble(unit(0, "Trigger_ExsyncExposure")), c.largest) << what;
    }
}

TEST_P(LineTrigger, PeriodAndDelayKeepTheirRangesAndLeaveEachOtherProgrammed) {
    // The order of the rows matters. The last accepted period is 2097.144, and the refused ones
    // after it leave it running, so the delay of 2097.144 further down still lies within the node
    // maximum, which follows the period.
    const struct {
        std::int32_t id;
        double value;
        int code;
    } cases[] = {
        {FG_LINEPERIODE, 0.512, 0},        {FG_LINEPERIODE, 0.511, -6000},   {FG_LINEPERIODE, 2097.144, 0},
        {FG_LINEPERIODE, 2097.145, -6000}, {FG_LINEPERIODE, std::numeric_limits<double>::infinity(), -6000},
        {FG_LINETRIGGERDELAY, 2097.144, 0}, {FG_LINETRIGGERDELAY, 2097.145, -6000}, {FG_LINETRIGGERDELAY, -0.001, -6000},
        {FG_LINETRIGGERDELAY, 0.0, 0},     {FG_LINETRIGGERDEBOUNCING, 0.007, -6000},
        {FG_LINETRIGGERDEBOUNCING, 30.001, -6000}, {FG_IMGTRIGGERDEBOUNCING, 0.007, -6000},
        {FG_IMGTRIGGERDEBOUNCING, 30.001, -6000}, {FG_IMGTRIGGERDEBOUNCING, std::nan(""), -6000},
    };
    for (const auto& c : cases) {
        // Read anew for each row, since the accepted rows before it have moved the value. The
        // comparison after a refusal is exact, because the value must not have been touched at
        // all.
        const double before = getDouble(c.id);
        EXPECT_EQ(setDouble(c.id, c.value), c.code) << c.id << "=" << c.value;
        if (c.code != 0) {
            EXPECT_EQ(getDouble(c.id), before) << c.id;
        }
    }
    // A shorter period leaves the exposure and the delay as programmed; the node maxima follow it.
    ASSERT_EQ(setDouble(FG_LINEPERIODE, 500.0), 0);
    ASSERT_EQ(setDouble(FG_LINETRIGGERDELAY, 500.0), 0);
    ASSERT_EQ(setDouble(FG_LINEEXPOSURE, 400.0), 0);
    mark();
    // One write is expected, the period itself. The exposure of 400 and the delay of 500 now lie
    // above their new maxima of 100 and are neither clamped nor written again.
    ASSERT_EQ(setDouble(FG_LINEPERIODE, 100.0), 0);
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_DOUBLE_EQ(getDouble(FG_LINEEXPOSURE), 400.0);
    EXPECT_DOUBLE_EQ(getDouble(FG_LINETRIGGERDELAY), 500.0);
    EXPECT_DOUBLE_EQ(doubleMax(0, FG_LINEEXPOSURE), 100.0);
    EXPECT_DOUBLE_EQ(doubleMax(0, FG_LINETRIGGERDELAY), 100.0);
    // The image trigger's debouncing is the camera's own: the board's prescaler stays.
    mark();
    ASSERT_EQ(setDouble(FG_IMGTRIGGERDEBOUNCING, 0.5), 0);
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_DOUBLE_EQ(peekDouble(unit(0, "Trigger_ImgTrgDebouncingTime")), 0.5);
}

TEST_P(LineTrigger, ValuesReachTheirRegisters) {
    // An input source takes two registers, a source code and an input number. Sources up to 7 keep
    // their number, those from 16 on move down by 8, so 16 selects 8 and 18 selects 10. Image
    // source -1 has code 4 with input 0. The ExSync and flash polarities are inverted on the way
    // to the register, the input polarities are not.
    const struct {
        std::int32_t id;
        std::int32_t value;
        std::vector<std::pair<const char*, std::uint32_t>> writes;  // after "Device1_Process<n>_Trigger_"
    } cases[] = {
        {FG_EXSYNCON, 0, {{"Trigger_ExsyncEnable", 0}}},
        {FG_EXSYNCPOLARITY, 0, {{"Trigger_ExsyncPolarity", 1}}},  // FG_LOW
        {FG_EXSYNCPOLARITY, 1, {{"Trigger_ExsyncPolarity", 0}}},
        {FG_LINETRIGGERINSRC, 18, {{"Trigger_LineTrgInSourceA", 0}, {"InputSignal_LineTrgInSourceA_Input_Select", 10}}},
        {FG_LINETRIGGERINSRC, 7, {{"Trigger_LineTrgInSourceA", 0}, {"InputSignal_LineTrgInSourceA_Input_Select", 7}}},
        {FG_LINETRIGGERINPOLARITY, 1, {{"Trigger_LineTrgInPolarity", 1}}},
        {FG_LINE_DOWNSCALE, 255, {{"Trigger_LineTrgDownscaler", 255}}},
        {FG_LINE_DOWNSCALEINIT, 7, {{"Trigger_LineTrgPhase", 7}}},
        {FG_SHAFTENCODERINSRC, 16, {{"Trigger_LineTrgInSourceB", 1}, {"InputSignal_LineTrgInSourceB_Input_Select", 8}}},
        {FG_SHAFTENCODERLEADING, 1, {{"Trigger_EncoderABLead", 1}}},
        {FG_SHAFTENCODER_COMPENSATION_ENABLE, 0, {{"Trigger_EncoderCompensation", 0}}},
        {FG_SHAFTENCODER_COMPENSATION_COUNT, 1048575, {{"Trigger_EncoderCompensationCount", 1048575}}},
        {FG_IMGTRIGGERON, 0, {{"Trigger_ImgTriggerEnable", 0}}},
        {FG_IMGTRIGGERINSRC, -1, {{"Trigger_ImgTrgInSource", 4}, {"InputSignal_ImgTrgInSource_Input_Select", 0}}},
        {FG_IMGTRIGGERINSRC, 7, {{"Trigger_ImgTrgInSource", 2}, {"InputSignal_ImgTrgInSource_Input_Select", 7}}},
        {FG_IMGTRIGGERINSRC, 16, {{"Trigger_ImgTrgInSource", 2}, {"InputSignal_ImgTrgInSource_Input_Select", 8}}},
        {FG_IMGTRIGGERINPOLARITY, 1, {{"Trigger_ImgTrgInPolarity", 1}}},
        {FG_IMGTRIGGERGATEDELAY, 65535, {{"Trigger_ImgTrgDelay", 65535}}},
        {FG_FLASHON, 0, {{"Trigger_FlashEnable", 0}}},
        {FG_FLASH_POLARITY, 0, {{"Trigger_FlashPolarity", 1}}},  // FG_LOW
        {FG_STROBEPULSEDELAY, 65535, {{"Trigger_FlashDelay", 65535}}},
        {FG_SENDSOFTWARETRIGGER, 1, {{"Trigger_SoftwareTrgPulse", 1}}},
        {FG_SENDSOFTWARETRIGGER, 1, {{"Trigger_SoftwareTrgPulse", 1}}},  // a command: every call pulses
        {FG_SETSOFTWARETRIGGER, 1, {{"Trigger_SoftwareTrgInput", 1}}},
    };
    // In a design with one camera both passes run on camera 0. The second pass then sets several
    // values that are already in force, and they must reach the registers again.
    for (std::uint32_t n : {0u, lastCamera()}) {
        for (const auto& c : cases) {
            std::vector<std::string> expected;
            for (const auto& w : c.writes) expected.push_back(written(n, unit(n, w.first), w.second));
            mark();
            EXPECT_EQ(set(c.id, c.value, n), 0) << c.id << "=" << c.value;
            EXPECT_EQ(writes(), expected) << c.id << "=" << c.value;
            // The value read back is the parameter as set, not the register code: source 16 reads
            // as 16 although 8 was written, the image source -1 reads as -1, and the software
            // trigger command reads as the 1 last sent.
            EXPECT_EQ(get(c.id, n), static_cast<std::uint32_t>(c.value) == 0xffffffffu ? -1 : c.value) << c.id;
        }
    }
}

TEST_P(LineTrigger, RefusedValuesChangeNothing) {
    // Most rows sit right beside a limit: 1048576 is one above the largest compensation count,
    // 16777217 one above the largest asynchronous height. Source 8 falls in the gap between inputs
    // 7 and 16. Source -1 is refused for the line and encoder inputs, though the image trigger
    // takes it. Encoder mode 0 is refused even though the register holds 0 while the encoder is
    // off.
    const struct {
        std::int32_t id;
        std::int32_t value;
    } cases[] = {
        {FG_LINETRIGGERMODE, 3},      {FG_LINETRIGGERMODE, 0},        {FG_LINETRIGGERMODE, 4},
        {FG_LINETRIGGERMODE, 7},      {FG_EXSYNCON, 2},               {FG_EXSYNCPOLARITY, 2},
        {FG_LINETRIGGERINSRC, 8},     {FG_LINETRIGGERINSRC, 20},      {FG_LINETRIGGERINSRC, -1},
        {FG_SHAFTENCODERINSRC, -1},   {FG_LINETRIGGERINPOLARITY, 2},  {FG_LINE_DOWNSCALE, 0},
        {FG_LINE_DOWNSCALE, 256},     {FG_LINE_DOWNSCALE, -1},        {FG_LINE_DOWNSCALEINIT, 0},
        {FG_SHAFTENCODERON, 2},       {FG_SHAFTENCODERMODE, 0},       {FG_SHAFTENCODERMODE, 4},
        {FG_SHAFTENCODERLEADING, 2},  {FG_SHAFTENCODER_COMPENSATION_COUNT, 1048576},
        {FG_SHAFTENCODER_COMPENSATION_COUNT, -1}, {FG_IMGTRIGGERMODE, 1}, {FG_IMGTRIGGERMODE, 3},
        {FG_IMGTRIGGERMODE, 4},       {FG_IMGTRIGGERMODE, 7},         {FG_IMGTRIGGERMODE, 9},
        {FG_IMGTRIGGERINSRC, -2},     {FG_IMGTRIGGERINSRC, 8},        {FG_IMGTRIGGERGATEDELAY, 65536},
        {FG_IMGTRIGGERGATEDELAY, -1}, {FG_STROBEPULSEDELAY, 65536},   {FG_IMGTRIGGER_ASYNC_HEIGHT, 0},
        {FG_IMGTRIGGER_ASYNC_HEIGHT, 16777217}, {FG_SENDSOFTWARETRIGGER, 0}, {FG_SETSOFTWARETRIGGER, 2},
        {FG_FLASH_POLARITY, 2},       {FG_FLASHON, -1},
    };
    for (const auto& c : cases) {
        const std::int32_t before = get(c.id);
        mark();
        EXPECT_EQ(set(c.id, c.value), -6000) << c.id << "=" << c.value;
        EXPECT_EQ(get(c.id), before) << c.id;
        EXPECT_TRUE(writes().empty()) << c.id << "=" << c.value;
    }
    EXPECT_EQ(nodeAccess(0, FG_IMGTRIGGERINSRC), kReadWrite);  // the tree as built
}

TEST_P(LineTrigger, ImageTriggerModesProgramTheirWindow) {
    const std::uint32_t n = lastCamera();
    setAll({{FG_HEIGHT, 500}, {FG_YOFFSET, 7}}, n);
    // Two pairs of modes share a code and differ elsewhere: 6 and 5 both write 2, but 6 sets the
    // gated flag and the length 0x7fffff; 8 and 2 both write 1, but 8 takes its length from the
    // asynchronous height, still 1024 here. The other modes use the image height of 500.
    const struct {
        std::int32_t mode;
        std::uint32_t code;
        std::uint32_t gated;
        std::uint32_t length;
        std::int32_t inputAccess;
        std::int32_t heightAccess;
    } cases[] = {
        {6, 2, 1, 0x7fffff, kReadWrite, kReadOnly}, {5, 2, 0, 500, kReadWrite, kReadOnly},
        {8, 1, 0, 1024, kReadWrite, kReadWrite},    {2, 1, 0, 500, kReadWrite, kReadOnly},
        {0, 0, 0, 500, kReadOnly, kReadOnly},
    };
    for (const auto& c : cases) {
        const std::string what = "mode " + std::to_string(c.mode);
        mark();
        ASSERT_EQ(set(FG_IMGTRIGGERMODE, c.mode, n), 0);
        // The order is part of the check: the offset goes to 0 before the length is written and
        // returns to 7 afterwards, and the image height comes last. A mode change writes all six
        // registers, even where the value stays the same.
        const std::vector<std::string> expected = {
            written(n, unit(n, "Trigger_ImgTriggerMode"), c.code), written(n, unit(n, "Trigger_MaxGatedHeight"), c.gated),
            written(n, unit(n, "Trigger_YOffset"), 0),             written(n, unit(n, "Trigger_YLength"), c.length),
            written(n, unit(n, "Trigger_YOffset"), 7),
            written(n, "Device1_Process" + std::to_string(n) + "_ImageHeight_ImageHeight", 500)};
        EXPECT_EQ(writes(), expected) << what;
        expectAccess(n, kImageInputNodes, c.inputAccess, what);
        EXPECT_EQ(nodeAccess(static_cast<int>(n), FG_IMGTRIGGER_ASYNC_HEIGHT), c.heightAccess) << what;
    }
}

TEST_P(LineTrigger, AsyncHeightIsTheWindowOfTheTriggeredMultiBufferMode) {
    ASSERT_EQ(set(FG_YOFFSET, 3), 0);
    mark();
    ASSERT_EQ(set(FG_IMGTRIGGER_ASYNC_HEIGHT, 5000), 0);  // free run: only kept
    EXPECT_TRUE(writes().empty());
    // Entering mode 8 is what brings the height kept in free run into the window length.
    ASSERT_EQ(set(FG_IMGTRIGGERMODE, 8), 0);
    EXPECT_EQ(peek(unit(0, "Trigger_YLength")), 5000u);
    mark();
    ASSERT_EQ(set(FG_IMGTRIGGER_ASYNC_HEIGHT, 16777216), 0);  // the window again, the image height untouched
    EXPECT_EQ(writes(), (std::vector<std::string>{written(0, unit(0, "Trigger_YOffset"), 0),
                                                  written(0, unit(0, "Trigger_YLength"), 16777216),
                                                  written(0, unit(0, "Trigger_YOffset"), 3)}));
    // A refused window write restores the height; the mode too.
    simboard_failRegister(unit(0, "Trigger_YLength").c_str(), SIM_OP_SET, -31);
    // The failure is set on the length register, which the height and the mode both write, and it
    // still holds for the second call. Each call returns the board's own code -31 and puts back
    // the value it had cached.
    EXPECT_EQ(set(FG_IMGTRIGGER_ASYNC_HEIGHT, 6000), -31);
    EXPECT_EQ(get(FG_IMGTRIGGER_ASYNC_HEIGHT), 16777216);
    EXPECT_EQ(set(FG_IMGTRIGGERMODE, 5), -31);
    EXPECT_EQ(get(FG_IMGTRIGGERMODE), 8);
}

TEST_P(LineTrigger, BusyFlagAndCompensationCountAreReadFromTheDesign) {
    const std::uint32_t n = lastCamera();
    presetInt(unit(n, "Trigger_ImgTrgIsBusy"), 1);
    EXPECT_EQ(get(FG_IMGTRIGGER_IS_BUSY, n), 1);
    if (n != 0) {
        EXPECT_EQ(get(FG_IMGTRIGGER_IS_BUSY, 0), 0);  // camera 0's own flag
    }
    // Writing a parameter that can only be read has its own code, -12, distinct from the -6000 of
    // a value out of range.
    EXPECT_EQ(set(FG_IMGTRIGGER_IS_BUSY, 0, n), -12);
    ASSERT_EQ(set(FG_SHAFTENCODER_COMPENSATION_COUNT, 100, n), 0);
    // The register is changed behind the parameter's back. Reading 42 instead of the 100 just set
    // proves that the count comes from the design and not from a cached value.
    presetInt(unit(n, "Trigger_EncoderCompensationCount"), 42);
    EXPECT_EQ(get(FG_SHAFTENCODER_COMPENSATION_COUNT, n), 42);
    simboard_failRegister(unit(n, "Trigger_ImgTrgIsBusy").c_str(), SIM_OP_GET, -33);
    // A failed read is reported through this out parameter, so the value that get returns is not
    // looked at.
    int rc = 0;
    get(FG_IMGTRIGGER_IS_BUSY, n, &rc);
    EXPECT_EQ(rc, -33);
}

TEST_P(LineTrigger, RefusedWriteRestoresTheModeButKeepsTheNodeAccess) {
    simboard_failRegister(unit(0, "Trigger_LineTriggerMode").c_str(), SIM_OP_SET, -21);
    // Mode 1 is already the cached value, yet the call must try the register and report -21; an
    // early return for an unchanged mode would give 0.
    EXPECT_EQ(set(FG_LINETRIGGERMODE, 1), -21);
    EXPECT_EQ(get(FG_LINETRIGGERMODE), 1);  // the cached start value
    EXPECT_EQ(set(FG_LINETRIGGERMODE, 6), -21);
    EXPECT_EQ(get(FG_LINETRIGGERMODE), 1);
    // The nodes start out writable, as built, so their being read only now comes from the refused
    // calls: the access is switched although the mode does not take hold, and it is not rolled
    // back.
    expectAccess(0, kLineInputNodes, kReadOnly, "after the refused write");
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(line_trigger, LineTrigger);

// Started with the defaults.
class LineTriggerDefaults : public LineTrigger {
protected:
    // With no flags the start-up defaults are applied to the nodes and registers. In the base
    // fixture the node tree is still as built, with the inputs writable, even though the cached
    // line trigger mode is already 1.
    int startFlags() const override { return 0; }
};

TEST_P(LineTriggerDefaults, StartUpLeavesTheInputsReadOnlyAndTheExposureBoundByThePeriod) {
    for (std::uint32_t n = 0; n < cameraCount(); ++n) {
        expectAccess(n, kLineInputNodes, kReadOnly, "camera " + std::to_string(n));
        expectAccess(n, kEncoderNodes, kReadOnly, "camera " + std::to_string(n));
        expectAccess(n, kImageInputNodes, kReadOnly, "camera " + std::to_string(n));
        EXPECT_EQ(nodeAccess(static_cast<int>(n), FG_IMGTRIGGER_ASYNC_HEIGHT), kReadOnly);
        // The start mode is 1, so the exposure is bound by the start period: the smaller of 200
        // and 1048.568.
        EXPECT_DOUBLE_EQ(doubleMax(static_cast<int>(n), FG_LINEEXPOSURE), 200.0);
        EXPECT_DOUBLE_EQ(doubleMax(static_cast<int>(n), FG_LINETRIGGERDELAY), 200.0);
        EXPECT_DOUBLE_EQ(peekDouble(unit(n, "Trigger_ExsyncPeriod")), 200.0);
        EXPECT_DOUBLE_EQ(peekDouble(unit(n, "Trigger_ExsyncExposure")), 19.0);
        // Code 0 is line trigger mode 1, which also explains the read-only line inputs above.
        EXPECT_EQ(peek(unit(n, "Trigger_LineTriggerMode")), 0u);
        EXPECT_EQ(peek(unit(n, "Trigger_ExsyncPolarity")), 0u);  // FG_HIGH
        EXPECT_EQ(peek(unit(n, "InputSignal_LineTrgInSourceB_Input_Select")), 2u);
        EXPECT_EQ(peek(unit(n, "Trigger_ImgTrgInSource")), 2u);
        EXPECT_EQ(peek(unit(n, "Trigger_YLength")), 1024u);
        EXPECT_EQ(peek(unit(n, "Trigger_SoftwareTrgPulse")), 0u);  // start-up sends no software trigger
    }
}

// GoogleTest does not hand an instantiation down to a derived fixture, so this suite needs its own
// line for its test to run.
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(line_trigger, LineTriggerDefaults);

}  // namespace
