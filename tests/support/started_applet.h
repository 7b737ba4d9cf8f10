// A built applet library (a deliverable, by its name) driven from outside the
// way varnlib5 drives it: installed in a temporary installation tree with the
// stand-in logging dispatcher, loaded by an AppletHost, started on simulated
// board 0, with typed sets and gets through its exports, the simboard journal
// since a mark, register presets and peeks, and the nodes of a port's
// parameter-information tree.
//
//   brix::test::StartedApplet applet(design);   // installed, simulated board reset
//   ASSERT_TRUE(applet.start());                   // Std_entry, flags 1: no start-up defaults
//   EXPECT_EQ(applet.set(FG_WIDTH, 1000, 2), 0);   // camera 2
//   EXPECT_EQ(applet.writes(), (std::vector<std::string>{"Device1_...[2]=1000", ...}));
//
// Feature tests run over every design that has the feature (designs.h):
//
//   class Geometry : public brix::test::AppletTest {};
//   TEST_P(Geometry, ...) { EXPECT_EQ(get(FG_WIDTH), 1024); }
//   BRIX_INSTANTIATE_FOR_DESIGNS_WITH(geometry, Geometry);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "applet_host.h"
#include "designs.h"
#include "journal.h"
#include "parameter_info_node.h"
#include "simboard.h"
#include "varnlib5.h"

namespace brix { namespace test {

constexpr std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(0);

struct LogLine {
    std::string logger;
    std::uint32_t level = 0;
    std::string text;     // the whole line
    std::string message;  // the text after "thread-id=<id>|"
};

// What the tests take of a design's layout: its camera processes (as Info
// answers them, FG_NR_OF_PROCESSES) and the process of its trigger registers,
// which in the area family follows its camera processes. Tests written with
// the cameras of a four-camera design name a camera by its role: camera n is
// the design's camera n, or its last camera when it has fewer.
struct DesignShape {
    std::uint32_t cameraCount = 0;
    std::uint32_t triggerProcess = 0;

    std::uint32_t lastCamera() const { return cameraCount - 1; }
    // The design's camera for role n.
    std::uint32_t camera(std::uint32_t n) const { return n < cameraCount ? n : lastCamera(); }
    // A register name (or any text) from a pattern: "{t}" the trigger process,
    // "{c<n>}" the design's camera for role n.
    std::string expand(const std::string& pattern) const;
    std::vector<std::string> expand(const std::vector<std::string>& patterns) const;
};

// Pattern pieces for expectations written before the design is known (case tables).
inline std::string cameraPattern(std::uint32_t role) { return "{c" + std::to_string(role) + "}"; }
// "Device1_Process{t}_Trigger_" + rest.
inline std::string triggerPattern(const std::string& rest) { return "Device1_Process{t}_Trigger_" + rest; }

// The design's library in the process's installation tree (<tmp>/install/lib/
// with the dispatcher in <tmp>/install/bin/; copied and loaded once per
// process and design), loaded by an AppletHost. What earlier applets' tests
// left in the tree is removed, the simulated board is reset and the
// dispatcher's lines are cleared.
class InstalledApplet {
public:
    explicit InstalledApplet(const std::string& design);
    ~InstalledApplet();
    InstalledApplet(const InstalledApplet&) = delete;
    InstalledApplet& operator=(const InstalledApplet&) = delete;

    const std::string& design() const { return design_; }
    AppletHost& host() { return *host_; }
    const DesignShape& shape() const { return shape_; }
    // The lines the dispatcher received, all or of one level.
    std::vector<LogLine> lines() const;
    std::vector<LogLine> lines(std::uint32_t level) const;

private:
    std::string design_;
    std::unique_ptr<AppletHost> host_;
    DesignShape shape_;
    int (*lineCount_)() = nullptr;
    int (*line_)(int, char*, size_t, uint32_t*, char*, size_t) = nullptr;
};

// An installed applet with what the feature and design tests do through its
// exports. Camera (DMA index) and port arguments come last where they have a
// default (0), first where a test names them for every call.
class StartedApplet {
public:
    explicit StartedApplet(const std::string& design) : installed_(design) {}

    const std::string& design() const { return installed_.design(); }
    InstalledApplet& installed() { return installed_; }

    // ---- the design's layout ----
    const DesignShape& shape() const { return installed_.shape(); }
    std::uint32_t cameraCount() const { return shape().cameraCount; }
    std::uint32_t lastCamera() const { return shape().lastCamera(); }
    std::uint32_t triggerProcess() const { return shape().triggerProcess; }
    // The design's camera for role n (DesignShape::camera).
    std::uint32_t camera(std::uint32_t n) const { return shape().camera(n); }
    std::string expand(const std::string& pattern) const { return shape().expand(pattern); }
    std::vector<std::string> expand(const std::vector<std::string>& patterns) const { return shape().expand(patterns); }
    // What the design's tests expect where designs differ (design_values.h).
    const DesignValues& values() const;
    // Whether the design lists a camera feature.
    bool has(const std::string& feature) const;
    AppletHost& host() { return installed_.host(); }
    Fg_Struct* record() { return installed_.host().record(); }
    bool started() const { return started_; }

    // Std_entry on board 0 (flags 1: without the start-up defaults); the
    // journal mark is set after it.
    bool start(int flags = 1);
    // Std_entry on the simulated board with this handle, for tests that run
    // applets side by side (the board is reset when an applet is installed:
    // install every applet before starting one).
    bool startOn(std::uint32_t boardHandle, int flags);
    std::uint32_t boardHandle() const { return board_; }

    // ---- sets and gets through the exports ----
    int setRaw(std::int32_t id, const void* value, std::uint32_t camera, int type);
    int getRaw(std::int32_t id, void* value, std::uint32_t camera, int type);
    // FG_PARAM_TYPE_UINT32_T (2) with the bits of a 32-bit integer.
    int set(std::int32_t id, std::int32_t value, std::uint32_t camera = 0);
    // FG_PARAM_TYPE_INT32_T (1).
    int setSigned(std::int32_t id, std::int32_t value, std::uint32_t camera = 0);
    int set64(std::int32_t id, std::uint64_t value, std::uint32_t camera = 0);
    int setDouble(std::int32_t id, double value, std::uint32_t camera = 0);
    int setText(std::int32_t id, const std::string& text, std::uint32_t camera = 0);
    // A sequence of (id, value) sets that must all succeed.
    void setAll(const std::vector<std::pair<std::int32_t, std::int32_t>>& steps, std::uint32_t camera = 0);
    // The gets expect success (a failure fails the test) unless rc is given,
    // which receives the result; a failed get answers -1 (-1.0, "<failed>").
    std::int32_t get(std::int32_t id, std::uint32_t camera = 0, int* rc = nullptr);
    std::int32_t getSigned(std::int32_t id, std::uint32_t camera = 0, int* rc = nullptr);
    std::uint64_t get64(std::int32_t id, std::uint32_t camera = 0);
    double getDouble(std::int32_t id, std::uint32_t camera = 0);
    // Into a buffer of 1024 characters.
    std::string getText(std::int32_t id, std::uint32_t camera = 0, int* rc = nullptr);
    int lastError();

    // ---- the simboard journal ----
    // Position from which the accesses below count.
    void mark() { from_ = simboard_journalCount(); }
    // Count from the first entry: everything since the board was reset, Std_entry included.
    void markBeginning() { from_ = 0; }
    // Empties the journal (the mark goes to its beginning).
    void clearJournal() {
        simboard_journalClear();
        from_ = 0;
    }
    std::uint32_t markPosition() const { return from_; }
    // Register writes since the mark, one text each:
    //   "Name[index]=value"                       a register
    //   "Name[index] first+count"                 a run of memory entries
    //   "Name[index] #element=value"              one memory entry
    // with ":t<type>" after "]" when the value type is not 2 (FG_PARAM_TYPE_UINT32_T)
    // and "!<result>" at the end of a refused write.
    std::vector<std::string> writes() const;
    std::vector<JournalEntry> writeEntries() const { return registerWrites(from_); }
    // Register reads through the inner handle since the mark.
    std::vector<JournalEntry> readEntries() const { return journalOf(SIM_SOURCE_INNER, SIM_OP_GET, from_); }
    // "Name[index]" of each read since the mark.
    std::vector<std::string> reads() const;
    // Names looked up through the inner handle (Fg_getParameterIdByName) since the mark.
    std::vector<std::string> lookups() const;
    // Every journal entry since the mark.
    std::size_t accesses() const { return readJournal(from_).size(); }

    // ---- design registers of board 0 ----
    static void preset(const std::string& name, const std::string& text);
    static void presetInt(const std::string& name, std::uint64_t value);
    static void presetDouble(const std::string& name, double value);
    static std::uint64_t peek(const std::string& name);
    static double peekDouble(const std::string& name);
    static std::vector<std::uint64_t> peekMemory(const std::string& name, std::uint32_t first, std::uint32_t count);

    // ---- parameter information ----
    // The value node of an SDK identifier in the port's tree; null when none.
    ParameterInfoNode* node(int port, std::int32_t id);
    // The node's access; -1 (and a failure) when there is none.
    std::int32_t nodeAccess(int port, std::int32_t id);
    // The maximum of an integer or double node (a failure when it is none).
    std::int32_t integerMax(int port, std::int32_t id);
    double doubleMax(int port, std::int32_t id);

private:
    InstalledApplet installed_;  // resets the simulated board
    bool started_ = false;
    std::uint32_t from_ = 0;
    std::uint32_t board_ = kBoard;
};

// A value-parameterised test over design names: the applet of the test's
// design, started in SetUp with startFlags() and an empty journal. The
// StartedApplet calls are the test's own (set(...), writes(), ...).
class AppletTest : public ::testing::TestWithParam<std::string>, public StartedApplet {
protected:
    AppletTest() : StartedApplet(GetParam()) {}
    // Std_entry flags: 1 skips the start-up defaults.
    virtual int startFlags() const { return 1; }
    void SetUp() override {
        ASSERT_TRUE(start(startFlags()));
        clearJournal();
    }
    void TearDown() override { simboard_clearFaults(); }
};

// A value-parameterised test over design names whose cases make their own
// StartedApplet(GetParam()), for presets before Std_entry or several applets.
using DesignTest = ::testing::TestWithParam<std::string>;

// A value-parameterised test over designs and a table of cases: the cases of
// one table on each design that has the feature (BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES).
template <class Case>
using DesignCaseTest = ::testing::TestWithParam<std::tuple<std::string, Case>>;

// The layout of the design installed last in this process (for name helpers
// that are called inside a test, after its applet was made).
const DesignShape& currentDesign();

// The layout of a design by its name (learnt once per process; the first time
// through an InstalledApplet, which resets the simulated board).
DesignShape designShape(const std::string& design);

// Ends a test that works a camera beside another (a second camera set, or the
// other cameras checked to stay as they were) on a design of one camera.
#define BRIX_SKIP_ON_ONE_CAMERA() \
    if (::brix::test::designShape(GetParam()).cameraCount < 2) GTEST_SKIP() << "works a second camera"

// A design name as a test name part.
std::string designName(const ::testing::TestParamInfo<std::string>& info);

// The designs whose applets have a camera feature (designs.h).
std::vector<std::string> designsWith(const std::string& feature);
// Every design the tests know (the deliverables and the fixtures).
std::vector<std::string> everyDesign();
// The names a fresh start of the design (flags 1) looks up through the inner
// handle, the first `count` of them (its catalogue's registers, in their
// order), into `names`; a start that fails fails the test (call under
// ASSERT_NO_FATAL_FAILURE).
void startupLookups(const std::string& design, std::size_t count, std::vector<std::string>& names);

// Whether a design lists a camera feature (designs.h).
bool designHas(const std::string& design, const std::string& feature);
// A design's figures (designs.h; a design not declared has the family's base).
const DesignValues& designValues(const std::string& design);

// The pairs of (design, case) of the designs with a feature and the cases of a
// table that apply to each design (BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES_WHERE).
template <class Cases, class Applies>
auto designCases(const std::string& feature, const Cases& cases, Applies applies) {
    using Case = std::decay_t<decltype(*std::begin(cases))>;
    std::vector<std::tuple<std::string, Case>> pairs;
    for (const std::string& design : designsWith(feature)) {
        for (const Case& c : cases) {
            if (applies(c, designValues(design))) pairs.emplace_back(design, c);
        }
    }
    return pairs;
}

}}  // namespace brix::test

// Instantiates a value-parameterised suite over the design names of one feature.
#define BRIX_INSTANTIATE_FOR_DESIGNS_WITH(feature, Suite)                                          \
    INSTANTIATE_TEST_SUITE_P(Designs, Suite, ::testing::ValuesIn(::brix::test::designsWith(#feature)), \
                             ::brix::test::designName)

// Instantiates a DesignCaseTest suite over the designs of one feature and a
// table of cases with a `name` member; the test names are <design>_<case>.
#define BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES(feature, Suite, cases)                               \
    INSTANTIATE_TEST_SUITE_P(                                                                       \
        Designs, Suite,                                                                             \
        ::testing::Combine(::testing::ValuesIn(::brix::test::designsWith(#feature)), ::testing::ValuesIn(cases)), \
        [](const auto& info) { return std::get<0>(info.param) + "_" + std::string(std::get<1>(info.param).name); })

// As BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES, each design taking the cases for
// which applies(case, designValues(design)) holds (a case table written per
// clock, say).
#define BRIX_INSTANTIATE_FOR_DESIGNS_WITH_CASES_WHERE(feature, Suite, cases, applies)                \
    INSTANTIATE_TEST_SUITE_P(                                                                       \
        Designs, Suite, ::testing::ValuesIn(::brix::test::designCases(#feature, cases, applies)),   \
        [](const auto& info) { return std::get<0>(info.param) + "_" + std::string(std::get<1>(info.param).name); })
