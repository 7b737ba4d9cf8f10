// varnlib5's application side: an applet library opened by name or path for a
// simulated board, every call forwarded to the applet's export of the same
// name, the applet's own calls reaching the inner handle (TestApplet).
#include "applet_host.h"
#include "journal.h"
#include "simboard.h"
#include "varnlib5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using brix::test::JournalEntry;

// Parameter ids as the applet's table must list them; the applet finds a parameter by this number
// alone.
constexpr int kWidth = 100100, kGain = 100102, kLabel = 100103, kFill = 100104;

// Resets the simulated board before each test and checks afterwards that no inner handle or image
// stayed open. A test that frees fg itself must set it to null, or TearDown frees it a second time
// and fails.
class Sdk : public ::testing::Test {
protected:
    void SetUp() override { simboard_reset(); }
    void TearDown() override {
        if (fg != nullptr) {
            // Freeing comes before the two counter checks, since the applet still holds its inner
            // handle and image until then.
            EXPECT_EQ(0, Fg_FreeGrabber(fg));
        }
        EXPECT_EQ(0, simboard_counter(SIM_COUNT_INNER_LIVE));
        EXPECT_EQ(0, simboard_counter(SIM_COUNT_IMAGES_OPEN));
    }
    Fg_Struct* fg = nullptr;
};

// Searches the journal for one register write that matches in name, index, value and board. The
// result must be 0 as well, so a write the board refused does not count.
bool wrote(const std::string& name, unsigned index, const std::string& value, std::uint32_t board) {
    for (const JournalEntry& e : brix::test::registerWrites()) {
        if (e.name == name && e.index == index && e.value == value && e.board == board && e.result == 0) return true;
    }
    return false;
}

TEST_F(Sdk, OpensTheAppletBesideVarnlib5ForTheBoardOfTheIndex) {
    fg = Fg_Init("TestApplet", 1);
    ASSERT_NE(nullptr, fg) << Fg_getLastErrorNumber(nullptr);
    EXPECT_NE(nullptr, fg->appletObject);
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_APPLET_OPEN));
    const std::uint32_t board = SIMBOARD_BOARD_HANDLE(1);
    // The start writes each default once per process, so the same value appears under Process0
    // with index 0 and Process1 with index 1. The board handle shows that board index 1 was used.
    EXPECT_TRUE(wrote("Device1_Process0_Buffer_0_Width", 0, "1024", board));
    EXPECT_TRUE(wrote("Device1_Process1_Buffer_0_Width", 1, "1024", board));
    EXPECT_TRUE(wrote("Device1_Process1_Label", 1, "camera", board));
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
    // A second free of the same record is refused, and the counters below must still show one free
    // each.
    EXPECT_EQ(SIM_ERR_NOT_INIT, Fg_FreeGrabber(fg));
    fg = nullptr;
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_APPLET_FREE));
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_INNER_FREE));
}

TEST_F(Sdk, OpensByPathAndPassesTheFlagsToStdEntry) {
    fg = Fg_InitEx(brix::test::appletLibraryPath("TestApplet").c_str(), 0, 1);
    ASSERT_NE(nullptr, fg);
    EXPECT_TRUE(brix::test::registerWrites().empty());  // bit 0: no defaults written
    bool flagsSeen = false;
    // The journal of inner calls shows how far the flags travelled: from Fg_InitEx through
    // Std_entry into the applet's own open call.
    for (const JournalEntry& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_CALL))
        flagsSeen = flagsSeen || (e.name == "Fg_InitHandleSlaveAware" && e.value.find("flags=1") != std::string::npos);
    EXPECT_TRUE(flagsSeen);
}

TEST_F(Sdk, ForwardsParameterCallsToTheApplet) {
    fg = Fg_Init("TestApplet", 0);
    ASSERT_NE(nullptr, fg);
    EXPECT_EQ(kWidth, Fg_getParameterIdByName(fg, "TEST_WIDTH"));
    EXPECT_EQ(7, Fg_getNrOfParameter(fg));
    EXPECT_STREQ("TEST_GAIN", Fg_getParameterName(fg, 2));
    EXPECT_EQ(kLabel, Fg_getParameterId(fg, 3));

    std::uint32_t width = 640;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, kWidth, &width, 1, FG_PARAM_TYPE_UINT32_T));
    // Index 1 selects Process1 in the register name, which shows that the applet built the name
    // and not the caller.
    EXPECT_TRUE(wrote("Device1_Process1_Buffer_0_Width", 1, "640", SIMBOARD_BOARD_HANDLE(0)));
    // Cleared so that 640 can come only from the read.
    width = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, kWidth, &width, 1, FG_PARAM_TYPE_UINT32_T));
    EXPECT_EQ(640u, width);
    width = 5000;
    // 5000 lies outside the range of the parameter; the applet answers -6000 itself and keeps it
    // as last error.
    EXPECT_EQ(-6000, Fg_setParameterWithType(fg, kWidth, &width, 0, FG_PARAM_TYPE_UINT32_T));
    EXPECT_EQ(-6000, Fg_getLastErrorNumber(fg));
    // The untyped form asks the applet with a 32-bit value.
    width = 320;
    EXPECT_EQ(0, Fg_setParameter(fg, kWidth, &width, 0));

    // The fill level is set behind the applet's back, so the read must fetch the register and not
    // a stored value.
    ASSERT_EQ(0, simboard_presetInt(SIMBOARD_BOARD_HANDLE(0), "Device1_Process0_Buffer_0_FillLevel", 55));
    std::uint32_t fill = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, kFill, &fill, 0, FG_PARAM_TYPE_UINT32_T));
    EXPECT_EQ(55u, fill);

    char* label = nullptr;
    ASSERT_EQ(0, Fg_getParameterWithType(fg, kLabel, &label, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));
    EXPECT_STREQ("camera", label);
    // The string was allocated by the applet and has to go back to it, not to the test's own
    // delete.
    EXPECT_EQ(0, Fg_freeParameterStringWithType(fg, kLabel, label, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));

    ParameterInfoNode* root = Fg_getParameterInfo(fg, 1);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("Test", root->displayName);
    EXPECT_EQ(1, root->port);
    // Ports 0 and 1 exist, so 2 is the first one out of range.
    EXPECT_EQ(nullptr, Fg_getParameterInfo(fg, 2));

    unsigned length = 0;
    // The first call, without a buffer, only reports the length including the closing zero; the
    // second fills a buffer of that size.
    ASSERT_EQ(0, Fg_getParameterInfoXML(fg, 0, nullptr, &length));
    std::string xml(length, '\0');
    ASSERT_EQ(0, Fg_getParameterInfoXML(fg, 0, &xml[0], &length));
    EXPECT_NE(std::string::npos, xml.find("TEST_WIDTH"));

    // An event's mask is 1 shifted by its index: index 0 gives 1, and mask 4 names the event with
    // index 2.
    EXPECT_EQ(1u, Fg_getEventMask(fg, "Device1_Process0_Overflow"));
    EXPECT_STREQ("Device1_Process1_Overflow", Fg_getEventName(fg, 4));
    EXPECT_EQ(nullptr, Fg_AllocShading(fg, 0, 0));
    EXPECT_EQ(-2130, Shad_GetMaxLine(fg, nullptr));
}

TEST_F(Sdk, ForwardsAcquisitionThroughTheAppletToTheInnerHandle) {
    fg = Fg_Init("TestApplet", 0);
    ASSERT_NE(nullptr, fg);
    // Two pictures are requested on index 1, so waiting for picture 2 succeeds and waiting for
    // picture 3 runs into the timeout.
    ASSERT_EQ(0, Fg_AcquireEx(fg, 1, 2, 0, nullptr));
    EXPECT_EQ(1, Fg_getLastPicNumberEx(fg, 1, nullptr));
    EXPECT_EQ(2, Fg_getLastPicNumberBlockingEx(fg, 2, 1, 10, nullptr));
    EXPECT_EQ(SIM_ERR_TIMEOUT, Fg_getLastPicNumberBlockingEx(fg, 3, 1, 10, nullptr));
    EXPECT_EQ(SIM_ERR_TIMEOUT, Fg_getLastErrorNumber(fg));
    EXPECT_EQ(2, Fg_getStatusEx(fg, 0, 0, 1, nullptr));
    // The successful status call before this one must have cleared the timeout error.
    EXPECT_EQ(0, Fg_getLastErrorNumber(fg));
    EXPECT_EQ(simboard_appletId("TestDesign"), Fg_getAppletId(fg, nullptr));
    EXPECT_EQ(0, Fg_stopAcquireEx(fg, 1, nullptr, 0));
    // Return value and error number differ on purpose: -3 has to come back unchanged, while -4444
    // must be fetched from the inner handle.
    simboard_failCall("Fg_AcquireEx", -3, -4444);
    EXPECT_EQ(-3, Fg_Acquire(fg, 0, 1));
    EXPECT_EQ(-4444, Fg_getLastErrorNumber(fg));
}

TEST_F(Sdk, ConfigurationRoundTripsThroughTheApplet) {
    fg = Fg_Init("TestApplet", 0);
    ASSERT_NE(nullptr, fg);
    double gain = 2.5;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, kGain, &gain, 1, FG_PARAM_TYPE_DOUBLE));
    const std::string file = (std::filesystem::temp_directory_path() / "standins_sdk.cfg").string();
    ASSERT_EQ(0, Fg_saveConfig(fg, file.c_str()));
    // Overwrites the saved 2.5, so that only the load can bring it back. 2.5 is exact in binary
    // and short in text, which allows the plain comparison.
    gain = 1.0;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, kGain, &gain, 1, FG_PARAM_TYPE_DOUBLE));
    ASSERT_EQ(0, Fg_loadConfig(fg, file.c_str()));
    EXPECT_EQ(0, Fg_getParameterWithType(fg, kGain, &gain, 1, FG_PARAM_TYPE_DOUBLE));
    EXPECT_EQ(2.5, gain);
    std::remove(file.c_str());
}

TEST_F(Sdk, FailedOpensLeaveTheirErrorAndNoHandles) {
    EXPECT_EQ(nullptr, Fg_Init("NoSuchApplet", 0));
    EXPECT_EQ(SIM_ERR_APPLET_LOAD, Fg_getLastErrorNumber(nullptr));
    EXPECT_EQ(nullptr, Fg_Init(nullptr, 0));
    // The inner open fails after the applet has opened its image, so TearDown's image counter also
    // checks the clean-up of a half-finished start.
    simboard_failInnerOpen(1, -321);
    EXPECT_EQ(nullptr, Fg_Init("TestApplet", 0));
    EXPECT_EQ(-321, Fg_getLastErrorNumber(nullptr));
    // Ends the first failure before the next is set up; the image is opened earlier than the inner
    // handle and gives -100.
    simboard_failInnerOpen(0, 0);
    simboard_failImageOpen(1);
    EXPECT_EQ(nullptr, Fg_Init("TestApplet", 0));
    EXPECT_EQ(-100, Fg_getLastErrorNumber(nullptr));
    EXPECT_EQ(0, simboard_counter(SIM_COUNT_APPLET_OPEN));
}

TEST_F(Sdk, AppletInfoAnswersWithoutARecord) {
    const char* text = nullptr;
    EXPECT_EQ(0, Fg_appletInfo("TestApplet", 4176, 0, 0, nullptr, &text));
    EXPECT_STREQ("TestApplet", text);
    // This query answers through its return value, so both output pointers may be null.
    EXPECT_EQ(2, Fg_appletInfo("TestApplet", 4608, 0, 0, nullptr, nullptr));
    std::int32_t size = 0;
    ASSERT_EQ(0, Fg_appletInfo("TestApplet", 1041, 0, 0, &size, &text));
    // Ensures that the eight bytes of the PNG signature can be read before they are compared.
    ASSERT_GT(size, 8);
    EXPECT_EQ(0, std::memcmp(text, "\x89PNG\r\n\x1a\n", 8));
    ASSERT_EQ(0, Fg_appletInfo("TestApplet", 1042, 0, 0, &size, &text));
    EXPECT_EQ(std::filesystem::file_size(brix::test::buildDirectory() + "lib/TestDesign.qdl"),
              static_cast<std::uintmax_t>(size));
    EXPECT_EQ(SIM_ERR_APPLET_LOAD, Fg_appletInfo("NoSuchApplet", 4176, 0, 0, nullptr, &text));
}

}  // namespace
