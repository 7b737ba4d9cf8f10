// The deliverable under test driven from outside, as varnlib5 drives it:
// start-up and its failures, the freeing of the object, the exports without an
// object, the forwarded acquisition calls and the resolution of its design's
// register catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "applet_under_test.h"
#include "started_applet.h"
#include "child_process.h"
#include "core/platform/platform.h"

namespace {

using namespace brix::test;
namespace platform = brix::templates::platform;


// The image name and the logger name below are built from this one name, so the same tests serve
// whichever applet is under test. For an applet called Kavra01 they become Kavra01.qdl and
// brix.wrapper.Kavra01.
const std::string& kApplet = kAppletUnderTest;
const std::string kImage = kApplet + ".qdl";
const std::string kLogger = "brix.wrapper." + kApplet;

// The names of its design's register catalogue in catalogue order.
const std::vector<std::string>& catalogueNames() {
    // The definition file is included inside the initializer: an entry there turns into its Name
    // as a string literal plus a comma. The index argument is dropped, so the order of the entries
    // in the file alone decides the order of the names. The list is built on the first call and
    // the returned reference stays valid until the process ends.
    static const std::vector<std::string> names = {
#define KAVRA_REGISTER(index, Name, ...) #Name,
#include BRIX_APPLET_REGISTERS_DEF
#undef KAVRA_REGISTER
    };
    return names;
}

// Filters the journal of one source down to the calls of one function, in journal order. The
// result is a copy taken at the time of the call, so calls made afterwards need a new query.
std::vector<JournalEntry> callsNamed(int source, const std::string& name) {
    std::vector<JournalEntry> calls;
    for (const JournalEntry& entry : journalOf(source, SIM_OP_CALL)) {
        if (entry.name == name) calls.push_back(entry);
    }
    return calls;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The journal as text, for failure messages.
std::string journalText() {
    // A line break goes in front of an entry, not after it, so the list starts on a line of its
    // own when it is streamed behind an error number.
    std::string text;
    for (const JournalEntry& entry : readJournal()) text += "\n  " + describe(entry);
    return text;
}

// ---- start-up and freeing ----------------------------------------------------------------------

TEST(StartUp, OpensTheDesignAndFreesEverythingOnce) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    // Starts at -1 so that the check for 0 proves that a successful start writes the error output.
    int error = -1;
    ASSERT_TRUE(host.start(kBoard, 0, &error)) << error << journalText();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 1);
    // By default the design image is opened from memory and no file is touched.
    // ForcedExternalImage below covers the opposite case.
    EXPECT_EQ(callsNamed(SIM_SOURCE_QDLRT, "qdl_openImageMemory").size(), 1u);
    EXPECT_TRUE(callsNamed(SIM_SOURCE_QDLRT, "qdl_openImageFile").empty());
    const auto opens = callsNamed(SIM_SOURCE_INNER, "Fg_InitHandleSlaveAware");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_TRUE(contains(opens[0].value, "image=" + kImage + " board=" + std::to_string(kBoard))) << opens[0].value;
    EXPECT_EQ(host.Fg_getLastErrorNumber(host.record()), 0);

    // One free has to release two things, the inner handle and the design image, and also clear
    // the object pointer in the record. The invalid-close counter shows that the image was closed
    // through a handle that was really open.
    EXPECT_EQ(host.freeGrabber(), 0);
    EXPECT_EQ(host.record()->appletObject, nullptr);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_FREE), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE_INVALID), 0);
    // The record no longer holds an object, so a second free answers -2001, the same value as for
    // a record that never had one. The close counter staying at 1 shows that the image is not
    // closed twice.
    EXPECT_EQ(host.freeGrabber(), -2001);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), 1);
}

TEST(StartUp, WorksWithoutErrorOutput) {
    InstalledApplet applet(kApplet);
    // A null error output has to be accepted on both paths: here for a start that succeeds, and
    // below for one that fails because the image cannot be opened. The first object is freed in
    // between, since the same host is started again.
    EXPECT_TRUE(applet.host().start(kBoard, 0, nullptr));
    EXPECT_EQ(applet.host().freeGrabber(), 0);
    simboard_failImageOpen(1);
    EXPECT_FALSE(applet.host().start(kBoard, 0, nullptr));
}

TEST(StartUp, FreeGrabberClearsTheRecordAlsoWhenVarnlibFails) {
    InstalledApplet applet(kApplet);
    ASSERT_TRUE(applet.host().start(kBoard, 0, nullptr));
    // Makes varnlib5's own free report -55. The applet has to hand that code back and still finish
    // its clean-up: the object pointer is cleared, the image is closed once and no inner handle
    // stays live.
    simboard_failCall("Fg_FreeGrabber", -55, -55);
    EXPECT_EQ(applet.host().freeGrabber(), -55);
    EXPECT_EQ(applet.host().record()->appletObject, nullptr);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), 1);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);
}

// One row of the start-up failure table: the faults to plant before the start, then the error
// code, log line and image traffic that must follow from them.
struct FailureCase {
    const char* name;
    const char* variant;     // varnlib5 variant ("" for the ordinary one)
    bool imageFault;         // qdlrt opens no image
    bool innerFault;         // the handle opener returns no handle ...
    int innerLastError;      // ... and varnlib5 then reports this
    // What start writes to its error output. It equals innerLastError only where that value is
    // negative and varnlib5 can report it.
    int expectedError;
    std::uint32_t level;     // 0: no line at levels 5 and 6
    // The expected log text after the thread prefix. It may contain the tokens that the test
    // replaces with real file names.
    const char* message;
    // Tells whether start-up gets as far as opening the image before it fails. If so, the image
    // must also be closed again.
    bool imageOpened;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FailureCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class StartUpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, ReturnsNoObjectAndLeavesNothingOpen) {
    const FailureCase& c = GetParam();
    // The variant is chosen before InstalledApplet is built, so that the applet meets it when it
    // looks for varnlib5.
    if (c.variant[0] != '\0') BRIX_RUN_WITH_VARNLIB5_VARIANT(c.variant);
    InstalledApplet applet(kApplet);
    // Both faults are set for every row, with 0 where the row does not want one.
    simboard_failImageOpen(c.imageFault ? 1 : 0);
    simboard_failInnerOpen(c.innerFault ? 1 : 0, c.innerLastError);

    // The error codes in the table are all negative, so starting from 0 proves that the failed
    // start wrote its code.
    int error = 0;
    EXPECT_FALSE(applet.host().start(kBoard, 0, &error));
    EXPECT_EQ(error, c.expectedError);
    EXPECT_EQ(applet.host().record()->appletObject, nullptr);
    // Opens and closes must match: 0 and 0 for the rows that fail before an image exists, 1 and 1
    // for the rows that fail after it. Together with the open-image count of 0 this rules out both
    // a leaked image and a double close.
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_OPEN), c.imageOpened ? 1 : 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), c.imageOpened ? 1 : 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGES_OPEN), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE_INVALID), 0);
    EXPECT_EQ(simboard_counter(SIM_COUNT_INNER_LIVE), 0);

    // Levels 5 and 6 are gathered into one list, so the size check below also catches a second
    // line that was logged at the other level.
    std::vector<LogLine> reported = applet.lines(5);
    for (const LogLine& line : applet.lines(6)) reported.push_back(line);
    if (c.level == 0) {
        // The streamed text is evaluated only when the check fails. The list then has at least one
        // line, so front() is valid.
        EXPECT_TRUE(reported.empty()) << reported.front().text;
    } else {
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].level, c.level);
        EXPECT_EQ(reported[0].logger, kLogger);
        // {varnlib5}: the file name varnlib5 has on this platform; {image}:
        // the file name of the design image.
        std::string expected = c.message;
        const std::pair<std::string, std::string> tokens[] = {
            {"{varnlib5}", platform::sharedLibraryFileName("varnlib5")}, {"{image}", kImage}};
        for (const auto& token : tokens) {
            // Replaces the first occurrence of a token; a message without the token stays as it
            // is. For Kavra01, "(qdlName = '{image}')" becomes "(qdlName = 'Kavra01.qdl')".
            const std::size_t at = expected.find(token.first);
            if (at != std::string::npos) expected.replace(at, token.first.size(), token.second);
        }
        EXPECT_EQ(reported[0].message, expected) << reported[0].text;
    }
}

// Expected when varnlib5 offers neither of the two openers. If just one is absent, start-up goes
// on with the other, as the no-init-slave-aware rows show.
const char kNoOpeners[] = "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'";
const char kSlaveAwareFailed[] = "error calling 'Fg_InitHandleSlaveAware' (qdlName = '{image}')";

// The NoHandle rows pin how the error code is derived. A negative last error is passed on, so
// -2099 stays -2099. The values 0 and 3 are not negative and become -100, and so does a planted
// -2099 when varnlib5 has no function to report it. The log line names the opener that was really
// called, which is Fg_InitHandle when the slave-aware one is absent.
INSTANTIATE_TEST_SUITE_P(
    Table, StartUpFailure,
    ::testing::Values(
        FailureCase{"VarnlibMissing", "missing", false, false, 0, -2031, 6, "error opening dll '{varnlib5}'",
                    false},
        FailureCase{"NoImage", "", true, false, 0, -100, 0, "", false},
        FailureCase{"NoHandleOpener", "no-init-handles", false, false, 0, -2031, 6, kNoOpeners, true},
        FailureCase{"NoHandle", "", false, true, -2099, -2099, 5, kSlaveAwareFailed, true},
        FailureCase{"NoHandleErrorZero", "", false, true, 0, -100, 5, kSlaveAwareFailed, true},
        FailureCase{"NoHandlePositiveError", "", false, true, 3, -100, 5, kSlaveAwareFailed, true},
        FailureCase{"NoHandleThroughInitHandle", "no-init-slave-aware", false, true, -2099, -2099, 5,
                    "error calling 'Fg_InitHandle' (qdlName = '{image}')", true},
        FailureCase{"NoHandleNoLastError", "no-last-error", false, true, -2099, -100, 5, kSlaveAwareFailed, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

class ForcedExternalImage : public ::testing::TestWithParam<const char*> {
protected:
    // The environment belongs to the whole process. TearDown also runs after a failed ASSERT, so
    // the setting cannot leak into later tests, which expect the image to come from memory.
    void TearDown() override { platform::setEnvironment("__BRIX_FORCE_EXTERNAL_QDL", nullptr); }
};

TEST_P(ForcedExternalImage, OpensTheImageFromItsFile) {
    InstalledApplet applet(kApplet);
    // Has to be set before start, because the image is opened during start-up.
    platform::setEnvironment("__BRIX_FORCE_EXTERNAL_QDL", GetParam());
    ASSERT_TRUE(applet.host().start(kBoard, 0, nullptr));
    const auto fromFile = callsNamed(SIM_SOURCE_QDLRT, "qdl_openImageFile");
    ASSERT_EQ(fromFile.size(), 1u);
    // The whole journal text is compared, so a change of the file name or of either number passed
    // after it fails the test.
    EXPECT_EQ(fromFile[0].value, kImage + " 1879 1");
    EXPECT_GT(fromFile[0].result, 0);
    EXPECT_TRUE(callsNamed(SIM_SOURCE_QDLRT, "qdl_openImageMemory").empty());
}

// Both values must lead to the same result, an open from the file.
INSTANTIATE_TEST_SUITE_P(Values, ForcedExternalImage, ::testing::Values("", "1"));

TEST(StartUp, FlagsReachTheSlaveAwareOpener) {
    InstalledApplet applet(kApplet);
    ASSERT_TRUE(applet.host().start(kBoard, 5, nullptr));
    const auto opens = callsNamed(SIM_SOURCE_INNER, "Fg_InitHandleSlaveAware");
    ASSERT_EQ(opens.size(), 1u);
    // The 5 given to start has to arrive unchanged at the opener that takes flags.
    EXPECT_TRUE(contains(opens[0].value, "flags=5")) << opens[0].value;
}

TEST(StartUp, FlagsDoNotReachThePlainOpener) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-init-slave-aware");
    InstalledApplet applet(kApplet);
    ASSERT_TRUE(applet.host().start(kBoard, 5, nullptr));
    // Without the slave-aware opener start-up falls back to Fg_InitHandle. Its journal entry has
    // no flags part, so the 5 passed above is dropped and the start still succeeds.
    const auto opens = callsNamed(SIM_SOURCE_INNER, "Fg_InitHandle");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_TRUE(contains(opens[0].value, "image=" + kImage)) << opens[0].value;
    EXPECT_FALSE(contains(opens[0].value, "flags")) << opens[0].value;
}

// ---- register catalogue -------------------------------------------------------------------------

TEST(RegisterResolution, LooksUpEveryCatalogueNameInOrder) {
    InstalledApplet applet(kApplet);
    ASSERT_TRUE(applet.host().start(kBoard, 0, nullptr));
    // The resolution step comes first; the design texts read after it look up names of their own.
    std::vector<std::string> asked;
    for (const JournalEntry& lookup : callsNamed(SIM_SOURCE_INNER, "Fg_getParameterIdByName")) {
        // Stops after as many lookups as the catalogue has names. The comparison below then checks
        // order and completeness together: a skipped name shifts the list, and too few lookups
        // leave it shorter.
        if (asked.size() == catalogueNames().size()) break;
        asked.push_back(lookup.value);
        EXPECT_GT(lookup.result, 0) << lookup.value;
    }
    EXPECT_EQ(asked, catalogueNames());
    // Level 4 is where an unresolved register is reported, so a full resolution must leave it
    // empty.
    EXPECT_TRUE(applet.lines(4).empty());
}

class UnresolvedRegister : public ::testing::TestWithParam<int> {};

TEST_P(UnresolvedRegister, IsLoggedOnceAndStartUpGoesOn) {
    // A name from well inside the catalogue, so there is resolution work both before and after the
    // failing one. The catalogue must hold at least 62 names for this index to be valid.
    const std::string name = catalogueNames()[61];
    InstalledApplet applet(kApplet);
    simboard_failLookup(name.c_str(), GetParam());
    int error = -1;
    // One unresolved register is not a start-up failure: the object is created and the error
    // output is 0. The single line at level 4 is the sign of it.
    ASSERT_TRUE(applet.host().start(kBoard, 0, &error));
    EXPECT_EQ(error, 0);
    const std::vector<LogLine> missing = applet.lines(4);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].logger, kLogger);
    EXPECT_EQ(missing[0].message, "cannot retrieve QX id for QX parameter: '" + name + "'");
    // Looked up once: no second lookup of the name after the resolution step.
    std::size_t lookups = 0;
    for (const JournalEntry& lookup : callsNamed(SIM_SOURCE_INNER, "Fg_getParameterIdByName"))
        lookups += lookup.value == name ? 1 : 0;
    EXPECT_EQ(lookups, 1u);
    // The names after the failing one are still looked up, so the total cannot fall below the size
    // of the catalogue.
    EXPECT_GE(callsNamed(SIM_SOURCE_INNER, "Fg_getParameterIdByName").size(), catalogueNames().size());
}

// An id of 0 counts as unresolved just as a negative answer does; a resolved name has an id above
// 0.
INSTANTIATE_TEST_SUITE_P(Answers, UnresolvedRegister, ::testing::Values(0, -2070));

// ---- exports ------------------------------------------------------------------------------------

struct ExportCall {
    const char* name;
    // Hides the different signatures of the exports behind one form, so that a single loop can
    // call them. Results are widened to 64 bits, which holds the int, event mask and pointer
    // results alike.
    std::function<std::int64_t(AppletHost&, Fg_Struct*)> call;
    // The answer when there is no object: -2001 from exports that return a status or number, and 0
    // from those that return a pointer or an event mask.
    std::int64_t missingValue;
};

// A null pointer becomes 0 here, which lets pointer results be compared with missingValue like
// numbers.
std::int64_t pointerValue(const void* pointer) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer)); }

// The lambdas run after this function has returned. The buffer is therefore captured by copy and
// length is static, so neither refers to a dead local. A new export needs an entry here and a new
// count in the test below.
std::vector<ExportCall> everyExportButStdEntryAndInfo() {
    char buffer[8] = {};
    static unsigned length = 8;
    return {
        {"Fg_FreeGrabber", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_FreeGrabber(fg); }, -2001},
        {"Fg_setParameterWithType", [](AppletHost& h, Fg_Struct* fg) { int v = 1; return h.Fg_setParameterWithType(fg, 600, &v, 0, 2); }, -2001},
        {"Fg_getParameterWithType", [](AppletHost& h, Fg_Struct* fg) { int v = 0; return h.Fg_getParameterWithType(fg, 600, &v, 0, 2); }, -2001},
        {"Fg_freeParameterStringWithType", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_freeParameterStringWithType(fg, 600, nullptr, 0, 6); }, -2001},
        {"Fg_getNrOfParameter", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getNrOfParameter(fg); }, -2001},
        {"Fg_getParameterName", [](AppletHost& h, Fg_Struct* fg) { return pointerValue(h.Fg_getParameterName(fg, 0)); }, 0},
        {"Fg_getParameterId", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getParameterId(fg, 0); }, -2001},
        {"Fg_getParameterIdByName", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getParameterIdByName(fg, "FG_WIDTH"); }, -2001},
        {"Fg_getParameterInfo", [](AppletHost& h, Fg_Struct* fg) { return pointerValue(h.Fg_getParameterInfo(fg, 0)); }, 0},
        {"Fg_getParameterInfoXML", [buffer](AppletHost& h, Fg_Struct* fg) mutable { return h.Fg_getParameterInfoXML(fg, 0, buffer, &length); }, -2001},
        {"Fg_saveConfig", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_saveConfig(fg, "x.zcf"); }, -2001},
        {"Fg_loadConfig", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_loadConfig(fg, "x.zcf"); }, -2001},
        {"Fg_AcquireEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_AcquireEx(fg, 0, 1, 0, nullptr); }, -2001},
        {"Fg_stopAcquireEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_stopAcquireEx(fg, 0, nullptr, 0); }, -2001},
        {"Fg_getLastPicNumberEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getLastPicNumberEx(fg, 0, nullptr); }, -2001},
        {"Fg_getLastPicNumberBlockingEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getLastPicNumberBlockingEx(fg, 1, 0, 10, nullptr); }, -2001},
        {"Fg_getStatusEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getStatusEx(fg, 1, 0, 0, nullptr); }, -2001},
        {"Fg_getAppletId", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getAppletId(fg, nullptr); }, -2001},
        {"Fg_getLastErrorNumber", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getLastErrorNumber(fg); }, -2001},
        {"Fg_getEventMask", [](AppletHost& h, Fg_Struct* fg) { return static_cast<std::int64_t>(h.Fg_getEventMask(fg, "FG_EVENT")); }, 0},
        {"Fg_getEventName", [](AppletHost& h, Fg_Struct* fg) { return pointerValue(h.Fg_getEventName(fg, 1)); }, 0},
        {"Fg_AllocShading", [](AppletHost& h, Fg_Struct* fg) { return pointerValue(h.Fg_AllocShading(fg, 0, 0)); }, 0},
        {"Fg_FreeShading", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_FreeShading(fg, nullptr); }, -2001},
        {"Shad_SetSubValueLine", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_SetSubValueLine(fg, nullptr, 0, 0, 1.0f); }, -2001},
        {"Shad_SetMultValueLine", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_SetMultValueLine(fg, nullptr, 0, 0, 1.0f); }, -2001},
        {"Shad_SetFixedPatternNoiseLine", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_SetFixedPatternNoiseLine(fg, nullptr, 0, 0, 1); }, -2001},
        {"Shad_GetMaxLine", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_GetMaxLine(fg, nullptr); }, -2001},
        {"Shad_GetAccess", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_GetAccess(fg, nullptr); }, -2001},
        {"Shad_FreeAccess", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_FreeAccess(fg, nullptr); }, -2001},
        {"Shad_WriteActLine", [](AppletHost& h, Fg_Struct* fg) { return h.Shad_WriteActLine(fg, nullptr, 0); }, -2001},
    };
}

TEST(Exports, WithoutRecordOrObjectAnswerTheirMissingValue) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    const std::vector<ExportCall> calls = everyExportButStdEntryAndInfo();
    // Guards the table against a forgotten entry: 30 here plus the two exports named in the
    // function's name make the full set of 32.
    ASSERT_EQ(calls.size(), 30u);
    // Value initialization leaves the object pointer null. The loop can thus tell a missing record
    // from a record without an object, and both must give the same answer.
    Fg_Struct empty{};
    for (const ExportCall& call : calls) {
        EXPECT_EQ(call.call(host, nullptr), call.missingValue) << call.name << " without record";
        EXPECT_EQ(call.call(host, &empty), call.missingValue) << call.name << " without object";
    }
    // The three masks are combined so that one query covers calls, sets and gets. An empty result
    // proves that the exports answered by themselves.
    EXPECT_TRUE(journalOf(SIM_SOURCE_INNER, SIM_OP_CALL | SIM_OP_SET | SIM_OP_GET).empty());
}

TEST(Exports, AnswersOfAStartedObject) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();

    EXPECT_EQ(host.Fg_freeParameterStringWithType(fg, 600, nullptr, 0, 6), -2078);
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0);  // not written for -2078

    // This call fails with a null pointer and sets the last error to -1. The forwarding tests
    // below use it to put a known non-zero error in place.
    EXPECT_EQ(host.Fg_AllocShading(fg, 0, 0), nullptr);
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), -1);
    EXPECT_EQ(host.Shad_GetMaxLine(fg, nullptr), -2130);
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), -2130);

    // Ports 0 to 3 are valid. The loops test both ends of that range and the first value beyond
    // each end.
    for (int port : {-1, 4}) EXPECT_EQ(host.Fg_getParameterInfo(fg, port), nullptr) << port;
    for (int port : {0, 3}) EXPECT_NE(host.Fg_getParameterInfo(fg, port), nullptr) << port;

    // A 64-bit get clears the value before the getter runs (here one that fails).
    constexpr int kNoParameter = 123456;
    // Starts with all bits set, so reading 0 afterwards can only come from the clearing, not from
    // an untouched variable.
    std::uint64_t wide = ~0ull;
    EXPECT_EQ(host.Fg_getParameterWithType(fg, kNoParameter, &wide, 0, 4), -2070);
    EXPECT_EQ(wide, 0u);
    // A null value pointer is answered with the same -2070 and also becomes the last error.
    EXPECT_EQ(host.Fg_getParameterWithType(fg, 600, nullptr, 0, 4), -2070);
    EXPECT_EQ(host.Fg_getLastErrorNumber(fg), -2070);
}

struct ForwardedCall {
    const char* function;
    std::function<int(AppletHost&, Fg_Struct*)> call;
    // The index that the journal entry must carry. It is 0 for Fg_getAppletId, which takes no DMA
    // index.
    std::uint32_t dmaIndex;
    const char* arguments;  // as the inner handle journals them
};

std::vector<ForwardedCall> forwardedCalls() {
    // Static, so the lambdas can pass its address without capturing it and the address stays valid
    // after the return. The arguments in a row differ so that a swap would show:
    // Fg_getLastPicNumberBlockingEx gets 3, 2 and 500, which must be journalled as picture 3,
    // index 2 and timeout 500.
    static int memory = 0;
    return {
        {"Fg_AcquireEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_AcquireEx(fg, 2, 7, 1, &memory); }, 2, "pictures=7 flag=1"},
        {"Fg_getLastPicNumberBlockingEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getLastPicNumberBlockingEx(fg, 3, 2, 500, &memory); }, 2, "picture=3 timeout=500"},
        {"Fg_getLastPicNumberEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getLastPicNumberEx(fg, 2, &memory); }, 2, ""},
        {"Fg_getStatusEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getStatusEx(fg, 11, 12, 2, &memory); }, 2, "parameter=11 data=12"},
        {"Fg_stopAcquireEx", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_stopAcquireEx(fg, 2, &memory, 0); }, 2, "flag=0"},
        {"Fg_getAppletId", [](AppletHost& h, Fg_Struct* fg) { return h.Fg_getAppletId(fg, "ignored"); }, 0, ""},
    };
}

TEST(Exports, ForwardedCallsPassTheirArgumentsAndKeepTheLastError) {
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    for (const ForwardedCall& forwarded : forwardedCalls()) {
        host.Fg_AllocShading(fg, 0, 0);  // last error -1 before each call
        // Taken after the shading call, so the query below sees nothing but the entries of the
        // forwarded call.
        const std::uint32_t before = simboard_journalCount();
        const int result = forwarded.call(host, fg);
        const auto calls = journalOf(SIM_SOURCE_INNER, SIM_OP_CALL, before);
        ASSERT_EQ(calls.size(), 1u) << forwarded.function;
        EXPECT_EQ(calls[0].name, forwarded.function);
        EXPECT_EQ(calls[0].index, forwarded.dmaIndex) << forwarded.function;
        EXPECT_EQ(calls[0].value, forwarded.arguments) << forwarded.function;
        EXPECT_EQ(result, calls[0].result) << forwarded.function;
        EXPECT_GE(result, 0) << forwarded.function;
        // The earlier -1 is gone: a successful forwarded call resets the last error to 0.
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), 0) << forwarded.function;

        // A negative result: returned unchanged, varnlib5's last error kept.
        simboard_failCall(forwarded.function, -77, -4242);
        EXPECT_EQ(forwarded.call(host, fg), -77) << forwarded.function;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), -4242) << forwarded.function;
        // Removes the planted fault before the next function is tried.
        simboard_clearFaults();
    }
}

TEST(Exports, ForwardedCallsWithoutEntryPointAnswerMinus12) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-acquire");
    InstalledApplet applet(kApplet);
    AppletHost& host = applet.host();
    ASSERT_TRUE(host.start(kBoard, 0, nullptr));
    Fg_Struct* fg = host.record();
    for (const ForwardedCall& forwarded : forwardedCalls()) {
        // Sets the last error to -1 first, so the -12 read below must have been written by the
        // forwarded call itself.
        host.Fg_AllocShading(fg, 0, 0);
        EXPECT_EQ(forwarded.call(host, fg), -12) << forwarded.function;
        EXPECT_EQ(host.Fg_getLastErrorNumber(fg), -12) << forwarded.function;
    }
    // Shows that the journal does record calls in this run. Without it the empty results below
    // would prove nothing.
    EXPECT_TRUE(journalOf(SIM_SOURCE_INNER, SIM_OP_CALL).size() > 0);  // the lookups went through
    for (const ForwardedCall& forwarded : forwardedCalls()) {
        EXPECT_TRUE(callsNamed(SIM_SOURCE_INNER, forwarded.function).empty()) << forwarded.function;
    }
}

TEST(Exports, FreeGrabberWithoutVarnlibEntryDeletesTheObject) {
    BRIX_RUN_WITH_VARNLIB5_VARIANT("no-free-grabber");
    InstalledApplet applet(kApplet);
    ASSERT_TRUE(applet.host().start(kBoard, 0, nullptr));
    // With no Fg_FreeGrabber to forward to, the applet still reports success, clears the record
    // and closes the image once.
    EXPECT_EQ(applet.host().freeGrabber(), 0);
    EXPECT_EQ(applet.host().record()->appletObject, nullptr);
    EXPECT_EQ(simboard_counter(SIM_COUNT_IMAGE_CLOSE), 1);
}

}  // namespace
