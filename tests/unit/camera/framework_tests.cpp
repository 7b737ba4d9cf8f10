// The camera-feature framework from inside: the setter contract (store, act,
// roll back, throw or swallow), value reading by kind through the handler
// thunks, the route table's joins and refusals, the camera register map on
// the catalogue of the first deliverable's design (applet_under_test.h),
// conversions and checks, enumeration lists and pixel format codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/pixel_format.h"

#include "applet_under_test.h"
#include BRIX_APPLET_TRAITS_H

namespace {

using namespace brix::wrapper;

// The design under test: its row, catalogue, register access and enumeration
// rows. The register map and the enumerations below read a design of four
// cameras, area scan, with a Bayer colour (the slave-mode select of cameras
// 1 to 3, the synchronized trigger mode, the Bayer pixel formats).
constexpr const DesignRow& kDesignRow = BRIX_DESIGN_NAMESPACE::kDesign;
// Building the suite against a design with fewer cameras, another scan type or no Bayer colour
// stops here, because the expected results below name cameras 0 to 3 and the Bayer formats
// directly.
static_assert(kDesignRow.member.scan == Scan::Area && kDesignRow.member.cameraCount == 4 &&
                  kDesignRow.colour.kind == colour::Kind::Bayer,
              "the suite reads the catalogue of a four-camera area design with a Bayer colour");
constexpr std::uint32_t kCameras = kDesignRow.member.cameraCount;
// Computed at compile time from the design row, so the process of the trigger registers and the
// register prefix in the expected names follow the design instead of being written out.
constexpr CameraLayout kLayout = cameraLayout(kDesignRow);

// The name of a register of the trigger process.
std::string triggerRegister(const char* rest) {
    // The rest must bring its own leading underscore: with trigger process 4, "_Trigger_X" becomes
    // "Device1_Process4_Trigger_X".
    return "Device1_Process" + std::to_string(kLayout.triggerProcess) + rest;
}

// A register's position in the catalogue, found by its name row by row.
std::size_t catalogueIndex(const std::string& name) {
    // A plain linear search that does not go through RegisterResolver, so the positions a test
    // expects are found independently of the class it checks.
    const RegisterCatalogue& catalogue = BRIX_DESIGN_NAMESPACE::registerCatalogue;
    for (std::size_t i = 0; i < catalogue.count; ++i)
        if (name == catalogue.entries[i].name) return i;
    // ADD_FAILURE does not stop the caller. The kNone returned after it could match a resolver
    // that also finds nothing, so this recorded failure is what makes a mistyped expected name
    // visible.
    ADD_FAILURE() << name << " is not in the catalogue";
    return RegisterResolver::kNone;
}

// ---- a small design for the contract ------------------------------------------------------

const DesignDescription& testDesign() {
    // Built once, on first use, and shared by every TestApplet, each of which passes a reference
    // to it to its base class. The version text is static as well, so the pointer taken from
    // c_str() below stays valid after the lambda has returned.
    static const DesignDescription design = [] {
        static const std::string withBuildStamp =
            std::string(kDesignRow.information.version) + "." + kDesignRow.information.build;
        DesignDescription d{};
        d.appletName = kDesignRow.information.name;
        d.version = kDesignRow.information.version;
        d.versionWithBuildStamp = withBuildStamp.c_str();
        d.numberOfProcesses = static_cast<std::int32_t>(kCameras);
        d.registers = &BRIX_DESIGN_NAMESPACE::registerCatalogue;
        return d;
    }();
    return design;
}

// One camera's cached parameter values, the cells that storeAndAct rolls back. The starting values
// matter: tests compare with width 1024 to show that a refused or failed set left the cell alone.
// The 16 table entries set the bounds used by the four record functions.
struct TestCache {
    std::uint32_t table[16] = {};
    std::int32_t width = 1024;
    double gain = 1.0;
    std::uint64_t pixel = 0;
    std::string file;
};
// Kept apart from the cache because a rollback restores only the cell given to storeAndAct. What
// an act wrote here survives its failure, which lets a test see that the act ran and how far it
// got.
struct TestDerived {
    std::int32_t programmed = 0;
};

// Not bound to varnlib5: every register access fails with -12.
class TestApplet : public BRIX_DESIGN_NAMESPACE::RegisterAccess {
public:
    // The table is held by pointer and not owned, so it has to outlive the applet; the dispatcher
    // tests declare the table first for that reason. Tests that call setters or handlers directly
    // pass none.
    TestApplet(const ParameterRouteTable* routes = nullptr)
        : BRIX_DESIGN_NAMESPACE::RegisterAccess(testDesign()), routes_(routes) {
        // DMA index and process are the same number here, 0 to 3, so a camera argument in a test
        // is also the index into caches and derived.
        for (std::uint32_t i = 0; i < kCameras; ++i) dmaIndexToProcess[i] = static_cast<std::int32_t>(i);
    }
    // Gives the inherited set and get entries the test's own table in place of a design's. Without
    // one, an empty table stands in, so the reference returned is valid in both cases.
    const ParameterRouteTable& parameterRoutes() const override {
        return routes_ != nullptr ? *routes_ : ParameterRouteTable::empty();
    }
    TestCache caches[kCameras];
    TestDerived derived[kCameras];

private:
    const ParameterRouteTable* routes_;
};

// The policy type that Camera is instantiated with: it names the applet, cache and derived types
// and tells the camera code how to reach the state of camera n. The accessors do not check n,
// which must be below kCameras.
struct TestDesign {
    using Applet = TestApplet;
    using Cache = TestCache;
    using Derived = TestDerived;
    static constexpr CameraLayout layout = kLayout;
    static Cache& cache(Applet& applet, std::uint32_t n) { return applet.caches[n]; }
    static Derived& derived(Applet& applet, std::uint32_t n) { return applet.derived[n]; }
    static const RegisterResolver& registers() {
        // One resolver serves all tests of the process, so a pattern may already have been
        // resolved by an earlier test when a later one asks for it. Results must therefore not
        // depend on which use comes first.
        static const RegisterResolver resolver(BRIX_DESIGN_NAMESPACE::registerCatalogue, layout.cameraCount,
                                               layout.triggerProcess);
        return resolver;
    }
};
using Cam = Camera<TestDesign>;

// A setter in the contract's form: range check, store, a register write
// (fails without an inner handle) when asked, a follow-up that throws.
template <class D>
void setWidth(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    // A value outside 8 to 8192 leaves here before anything is stored: check throws the code when
    // throwOnError is set and otherwise returns false. Width 7 is refused this way, and so is
    // 9000.
    if (!contract::check(throwOnError, [&] { contract::requireRange(value, 8, 8192); })) return;
    // The new value goes into the cache before the act runs. If the act throws an integer, the old
    // value is put back and the code is either rethrown or turned into false, depending on
    // throwOnError.
    if (!contract::storeAndAct(cam.cache().width, value, throwOnError, [&] {
            cam.derived().programmed = cam.cache().width;  // acts see the new value
            // Two widths inside the valid range are reserved to make the act fail: 4000 through a
            // register write, which gives -12 on this unbound applet, and 4004 through a bare
            // integer. Both come after the derived write, so that write is already done when the
            // failure happens.
            if (value == 4000) cam.writeRegisterValue(RegisterName{"Device1_Process{c}_Buffer_0_XLength"}, 1);
            if (value == 4004) throw 1234;
        })) {
        return;
    }
    // Reached only after a successful act, and it throws every time. Each successful set therefore
    // also proves that followUp swallows the exception, whereas the same type thrown inside
    // storeAndAct would pass through.
    contract::followUp([&] { throw std::runtime_error("a follow-up never fails the set"); });
}
template <class D>
void getWidth(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().width; }
template <class D>
void setGain(Camera<D>& cam, double value, bool throwOnError) {
    // The finite check matters for doubles because NaN compares false with both bounds and could
    // slip through a plain range test. Both ends, 0.0 and 4.0, are accepted.
    if (!contract::check(throwOnError, [&] { contract::requireFiniteRange(value, 0.0, 4.0); })) return;
    contract::storeAndAct(cam.cache().gain, value, throwOnError, [] {});
}
template <class D>
void getGain(Camera<D>& cam, double* out) { *out = cam.cache().gain; }
template <class D>
void setPixel(Camera<D>& cam, std::uint64_t value, bool throwOnError) {
    // No check comes first: all 64-bit values are valid, and the empty act cannot fail, so this
    // setter always keeps the new value.
    contract::storeAndAct(cam.cache().pixel, value, throwOnError, [] {});
}
template <class D>
void getPixel(Camera<D>& cam, std::uint64_t* out) { *out = cam.cache().pixel; }
template <class D>
void setFile(Camera<D>& cam, const char* value, bool throwOnError) {
    // Must come before the std::string is built in the next line, since constructing one from a
    // null pointer is undefined. It also refuses texts with line breaks.
    if (!contract::check(throwOnError, [&] { contract::requireText(value); })) return;
    contract::storeAndAct(cam.cache().file, std::string(value), throwOnError, [] {});
}
// Text getters fill a std::string instead of writing through a pointer, which is why the tests
// call them through the handler's getText and not its get.
template <class D>
void getFile(Camera<D>& cam, std::string& out) { out = cam.cache().file; }
// Answers the number of the camera it was called on, so a test can tell from the value alone which
// camera a thunk reached.
template <class D>
void getIndex(Camera<D>& cam, std::uint32_t* out) { *out = cam.index(); }
// A record parameter: a table of 16 entries, value form and field form.
template <class D>
void setEntry(Camera<D>& cam, const FieldValueRecord* record, bool throwOnError) {
    // The order inside the lambda is needed: requirePointer throws on null, so record->index is
    // never read from a missing record. Index 15 is the last one accepted; 16 gives -6000.
    if (!contract::check(throwOnError, [&] { contract::requirePointer(record); contract::requireRange(record->index, 0, 15); })) return;
    cam.cache().table[record->index] = record->value;
}
template <class D>
void setEntries(Camera<D>& cam, const FieldArrayRecord* record, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requirePointer(record); })) return;
    // A run that goes past the table is cut, not refused: first index 14 with count 4 writes
    // entries 14 and 15 only. The added 1000 marks values that came through the field form, so 5
    // is stored as 1005 while the value form stores 77 as 77.
    for (std::uint32_t i = 0; i < record->count && record->firstIndex + i < 16; ++i)
        cam.cache().table[record->firstIndex + i] = static_cast<const std::uint32_t*>(record->values)[i] + 1000;
}
// The record is both request and answer: the caller fills in the index and the getter writes the
// value. The remainder keeps the read inside the table, so index 17 would read entry 1.
template <class D>
void getEntry(Camera<D>& cam, FieldValueRecord* record) { record->value = cam.cache().table[record->index % 16]; }
template <class D>
void getEntries(Camera<D>& cam, FieldArrayRecord* record) {
    // The caller's array must have room for count values; nothing here can check it. Positions
    // past 15 wrap round to the start of the table.
    for (std::uint32_t i = 0; i < record->count; ++i)
        static_cast<std::uint32_t*>(record->values)[i] = cam.cache().table[(record->firstIndex + i) % 16];
}

// Identifiers shared by the registry and the handler rows. kLoose is registered but gets no row in
// testHandlers, which makes it the example of a parameter served by a placeholder.
constexpr std::int32_t kWidth = 100, kGain = 300002, kPixel = 900010, kFile = 900000, kIndex = 4000, kLoose = 2000, kLut = 300009;

// One row for each kind of value: 32-bit integer, double, 64-bit integer, text, a read-only getter
// and a record. The rows are static so that they outlast the call, whatever the returned list
// keeps of them.
HandlerList testHandlers() {
    static constexpr ParameterHandler rows[] = {
        settable<&setWidth<TestDesign>, &getWidth<TestDesign>>(kWidth),
        settable<&setGain<TestDesign>, &getGain<TestDesign>>(kGain),
        settable<&setPixel<TestDesign>, &getPixel<TestDesign>>(kPixel),
        settable<&setFile<TestDesign>, &getFile<TestDesign>>(kFile),
        readOnly<&getIndex<TestDesign>>(kIndex),
        record<&setEntry<TestDesign>, &setEntries<TestDesign>, &getEntry<TestDesign>, &getEntries<TestDesign>>(kLut),
    };
    return rows;
}

// Each entry gives the identifier, the name, whether the parameter can be set, and the kind of its
// cache cell, which is None for the read-only ones. Identifiers 3050 and 3070 are here because the
// dispatcher answers them by a route of their own, without a handler row.
std::vector<RegisteredParameter> testRegistry() {
    return {{kWidth, "FG_WIDTH", true, ValueKind::Int32},     {kGain, "FG_PROCESSING_GAIN", true, ValueKind::Double},
            {kPixel, "FG_DEBUGWRITEPIXEL", true, ValueKind::Int64}, {kFile, "FG_DEBUGFILE", true, ValueKind::Text},
            {kIndex, "FG_PIXELDEPTH", false, ValueKind::None},   {kLoose, "FG_CAMSTATUS", false, ValueKind::None},
            {3050, "FG_NR_OF_DMAS", false, ValueKind::None},      {3070, "FG_NR_OF_PROCESSES", false, ValueKind::None},
            {kLut, "FG_LUT_VALUE_RED", true, ValueKind::Record}};
}

// Turns a thrown integer code into a value that can be compared, with 0 meaning that nothing was
// thrown. Only int is caught: any other exception type goes on to the test framework and fails the
// test.
int thrownBy(const std::function<void()>& work) {
    try {
        work();
    } catch (int code) {
        return code;
    }
    return 0;
}

// ---- the setter contract ---------------------------------------------------------------------

TEST(SetterContract, RefusedValueThrowsOrReturnsAndChangesNothing) {
    // The same refusal is tried with the throw flag set (7, below the range) and clear (9000,
    // above it). The derived value still being 0 shows that the act never started.
    TestApplet applet;
    Cam cam(applet, 2);
    EXPECT_EQ(thrownBy([&] { setWidth(cam, 7, true); }), codes::kInvalidValue);
    EXPECT_EQ(applet.caches[2].width, 1024);
    EXPECT_EQ(thrownBy([&] { setWidth(cam, 9000, false); }), 0);
    EXPECT_EQ(applet.caches[2].width, 1024);
    EXPECT_EQ(applet.derived[2].programmed, 0);
}

// Traced for 4000: the cache goes from 1024 to 4000, derived becomes 4000, the register write
// throws, and the cache returns to 1024 while derived stays at 4000.
TEST(SetterContract, FailureWhileActingRestoresOnlyTheCachedValue) {
    TestApplet applet;
    Cam cam(applet, 1);
    // The register write fails (no inner handle: -12); the code is passed on unchanged.
    EXPECT_EQ(thrownBy([&] { setWidth(cam, 4000, true); }), -12);
    EXPECT_EQ(applet.caches[1].width, 1024);
    EXPECT_EQ(applet.derived[1].programmed, 4000);  // what was done before the failure stays
    // With the throw flag clear: the same, silently.
    EXPECT_EQ(thrownBy([&] { setWidth(cam, 4004, false); }), 0);
    EXPECT_EQ(applet.caches[1].width, 1024);
    EXPECT_EQ(applet.derived[1].programmed, 4004);
}

// 2048 triggers neither of the failing acts, so only the follow-up throws, and a result of 0 shows
// that its exception was dropped even with the throw flag set.
TEST(SetterContract, SuccessKeepsTheNewValueEvenWhenTheFollowUpFails) {
    TestApplet applet;
    Cam cam(applet, 3);
    EXPECT_EQ(thrownBy([&] { setWidth(cam, 2048, true); }), 0);
    EXPECT_EQ(applet.caches[3].width, 2048);
    EXPECT_EQ(applet.caches[0].width, 1024);  // only this camera's cache
}

// Only integer codes count as a failed set. Another exception type leaves storeAndAct and check
// even with the throw flag clear, and no rollback happens: the cell keeps 2 and does not return to
// 1.
TEST(SetterContract, NonIntegerExceptionsPassThroughWithTheNewValueCached) {
    TestApplet applet;
    std::int32_t cell = 1;
    EXPECT_THROW(contract::storeAndAct(cell, 2, false, [] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(cell, 2);
    EXPECT_THROW(contract::check(false, [] { throw std::logic_error("y"); }), std::logic_error);
}

// The restore step runs for the codes 5 and 6 but not for the act that succeeds, hence the final
// count of 2. The flag only decides whether the code is rethrown after the restore or reported as
// false.
TEST(SetterContract, ActOrRestoreRunsRestoreOnlyOnFailure) {
    int restored = 0;
    EXPECT_TRUE(contract::actOrRestore(true, [] {}, [&] { ++restored; }));
    EXPECT_FALSE(contract::actOrRestore(false, [] { throw 5; }, [&] { ++restored; }));
    EXPECT_EQ(thrownBy([&] { contract::actOrRestore(true, [] { throw 6; }, [&] { ++restored; }); }), 6);
    EXPECT_EQ(restored, 2);
}

// ---- checks and conversions ------------------------------------------------------------------

TEST(Checks, RefuseWhatTheConventionsRefuse) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Code 0 means the check accepts the value. The cases sit on the edges: 5 in 0 to 5 passes,
    // 1002 leaves remainder 2 by 4 and gives the caller's own code -7080, and a step of 0 is
    // refused before any division. For conversions, 2147483648.0 and 9223372036854775808.0 are
    // each one above the largest signed value of their type, while -2147483648.0 still fits.
    const struct {
        std::function<void()> check;
        std::int32_t code;
    } cases[] = {
        {[] { contract::requireRange(std::int64_t{5}, 0, 5); }, 0},
        {[] { contract::requireRange(std::int64_t{-1}, 0, 5); }, -6000},
        {[] { contract::requireRangeUnsigned(0xFFFFFFFFu, 0, 7); }, -6000},
        {[=] { contract::requireFinite(nan); }, -6000},
        {[=] { contract::requireFinite(-inf); }, -6000},
        {[=] { contract::requireFiniteRange(nan, 0.0, 1.0); }, -6000},
        {[] { contract::requireFiniteRange(1.0, 0.0, 1.0); }, 0},
        {[] { contract::requireMultiple(1002, 4, -7080); }, -7080},
        {[] { contract::requireMultiple(1000, 0); }, -6000},
        {[] { contract::requireText(nullptr); }, -6000},
        {[] { contract::requireText("a\r\nb"); }, -6000},
        {[] { contract::requireText("line\n"); }, -6000},
        {[] { contract::requireText("C:\\lut.txt"); }, 0},
        {[] { contract::divide(1.0, 0.0); }, -6000},
        {[] { contract::toInteger<std::int32_t>(2147483648.0); }, -6000},
        {[] { contract::toInteger<std::int32_t>(-2147483648.0); }, 0},
        {[] { contract::toInteger<std::uint32_t>(-1.0); }, -6000},
        {[] { contract::toInteger<std::uint32_t>(4294967295.0); }, 0},
        {[] { contract::toInteger<std::uint32_t>(4294967296.0); }, -6000},
        {[=] { contract::toInteger<std::int64_t>(inf); }, -6000},
        {[] { contract::toInteger<std::int64_t>(9223372036854775808.0); }, -6000},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(thrownBy(cases[i].check), cases[i].code) << "case " << i;
    // The half goes up to 3, where rounding to the nearest even number would give 2.
    EXPECT_EQ(contract::roundToInteger<std::int32_t>(2.5), 3);
    // 640 ticks of 6.25 nanoseconds are 4000 nanoseconds, or 4.0 microseconds.
    EXPECT_DOUBLE_EQ(contract::ticksToMicroseconds(640, 6.25), 4.0);
}

// ---- thunks and the route table ----------------------------------------------------------------

TEST(RouteTable, JoinsTheRegistryWithTheHandlersAndFillsTheRestWithPlaceholders) {
    // The table is built from both lists at once, and problems() would name each row that could
    // not be joined; it has to be empty before the routes below mean anything.
    const ParameterRouteTable table(testRegistry(), {testHandlers()});
    EXPECT_TRUE(table.problems().empty());
    ASSERT_EQ(table.routes().size(), 10u);  // nine registered + FG_PARAM_DESCR
    const ParameterRoute* width = table.find(kWidth);
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->settable);
    EXPECT_FALSE(width->handler.placeholder);
    EXPECT_EQ(width->handler.kind, ValueKind::Int32);
    // A registered parameter without a handler row is still found, with a placeholder in place of
    // the handler. As it is read-only, the placeholder has no set function at all, so a caller has
    // to look at that before calling it.
    const ParameterRoute* loose = table.find(kLoose);
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->handler.placeholder);
    EXPECT_EQ(loose->handler.set, nullptr);
    EXPECT_EQ(table.find(3050)->route, Route::InnerHandle);
    EXPECT_EQ(table.find(3070)->route, Route::ProcessCount);
    EXPECT_EQ(table.find(sdk::FG_PARAM_DESCR)->route, Route::Description);
    EXPECT_STREQ(table.find(sdk::FG_PARAM_DESCR)->name, "FG_PARAM_DESCR");
    EXPECT_EQ(table.find(13020), nullptr);
}

TEST(RouteTable, PlaceholdersAnswerNotAvailable) {
    TestApplet applet;
    // With no handler lists, each parameter that needs a handler gets a placeholder. FG_WIDTH is
    // settable, so its placeholder does have a set function, and that function obeys the throw
    // flag like a real setter: it throws the code or returns silently.
    const ParameterRouteTable table(testRegistry(), {});
    const ParameterHandler& width = table.find(kWidth)->handler;
    std::int32_t value = 5;
    EXPECT_EQ(thrownBy([&] { width.set(applet, 0, &value, true); }), codes::kNotAvailable);
    EXPECT_EQ(thrownBy([&] { width.set(applet, 0, &value, false); }), 0);
    EXPECT_EQ(thrownBy([&] { width.get(applet, 0, &value); }), codes::kNotAvailable);
    std::string text;
    EXPECT_EQ(thrownBy([&] { table.find(kFile)->handler.getText(applet, 0, text); }), codes::kNotAvailable);
}

// Getters of the wrong kind, setters on read-only parameters and the like are left out.
void setLoose(Camera<TestDesign>&, std::int32_t, bool) {}
// The bodies can stay empty because the test below only builds a table from these functions and
// never calls them. What counts is the signature, from which the row's value kind follows.
void getLoose(Camera<TestDesign>&, std::int32_t*) {}
void getDoubleWidth(Camera<TestDesign>&, double*) {}
void setDoubleWidth(Camera<TestDesign>&, double, bool) {}

TEST(RouteTable, RowsThatDisagreeWithTheRegistryAreReportedAndLeftOut) {
    // Every row but the first one for kIndex breaks one rule, named beside it, so the table has to
    // report six problems for seven rows.
    static constexpr ParameterHandler rows[] = {
        settable<&setLoose, &getLoose>(kLoose),                    // read-only parameter with a setter
        readOnly<&getLoose>(kWidth),                               // settable parameter without setter
        settable<&setDoubleWidth, &getDoubleWidth>(kPixel),        // kind differs from the cache cell
        readOnly<&getLoose>(13020),                                // not a parameter
        readOnly<&getLoose>(3050),                                 // the dispatcher answers it
        readOnly<&getIndex<TestDesign>>(kIndex),
        readOnly<&getLoose>(kIndex),                               // a second handler
    };
    const ParameterRouteTable table(testRegistry(), {HandlerList(rows)});
    EXPECT_EQ(table.problems().size(), 6u);
    // A rejected row does not remove the parameter: it falls back to a placeholder, as if no row
    // had been given. kIndex keeps a working handler although a second row was offered for it.
    EXPECT_TRUE(table.find(kLoose)->handler.placeholder);
    EXPECT_TRUE(table.find(kWidth)->handler.placeholder);
    EXPECT_TRUE(table.find(kPixel)->handler.placeholder);
    EXPECT_FALSE(table.find(kIndex)->handler.placeholder);
}

TEST(Thunks, ReadTheValueByKindAndReachTheCameraOfTheCall) {
    TestApplet applet;
    const ParameterRouteTable table(testRegistry(), {testHandlers()});
    // The value travels as an untyped pointer, and the handler knows from its setter's signature
    // how many bytes to read. Camera 1 keeping 1024 shows that the set reached camera 2 alone.
    const std::int32_t width = 2000;
    table.find(kWidth)->handler.set(applet, 2, &width, true);
    EXPECT_EQ(applet.caches[2].width, 2000);
    EXPECT_EQ(applet.caches[1].width, 1024);

    const double gain = 2.5;
    table.find(kGain)->handler.set(applet, 1, &gain, true);
    EXPECT_EQ(applet.caches[1].gain, 2.5);

    // The 64-bit value is handed over as two 32-bit words, low word first, as it lies in memory on
    // a little-endian machine: 0x01234567 becomes the upper half and 0x89abcdef the lower.
    const std::uint32_t words[2] = {0x89abcdefu, 0x01234567u};  // low word first
    table.find(kPixel)->handler.set(applet, 0, words, true);
    EXPECT_EQ(applet.caches[0].pixel, 0x0123456789abcdefull);
    std::uint64_t pixel = 0;
    table.find(kPixel)->handler.get(applet, 0, &pixel);
    EXPECT_EQ(pixel, 0x0123456789abcdefull);

    table.find(kFile)->handler.set(applet, 3, "lut.txt", true);
    std::string text;
    table.find(kFile)->handler.getText(applet, 3, text);
    EXPECT_EQ(text, "lut.txt");
    EXPECT_EQ(thrownBy([&] { table.find(kFile)->handler.set(applet, 3, "a\nb", true); }), -6000);
    EXPECT_EQ(applet.caches[3].file, "lut.txt");

    // Starts at 9, which is no camera's number, so reading 3 proves that the getter wrote it.
    std::uint32_t index = 9;
    table.find(kIndex)->handler.get(applet, 3, &index);
    EXPECT_EQ(index, 3u);
    // The thunk has to refuse the null pointer itself, because getIndex writes through its
    // argument without looking at it.
    EXPECT_EQ(thrownBy([&] { table.find(kIndex)->handler.get(applet, 3, nullptr); }), codes::kInvalidParameter);
}

// ---- the dispatchers with a table of their own ------------------------------------------------

TEST(Dispatchers, ValueType4096SelectsTheFieldFormOfRecordParameters) {
    // Declared before the applet, which keeps only a pointer to it; locals are destroyed in
    // reverse order, so the table is still there when the applet goes.
    const ParameterRouteTable table(testRegistry(), {testHandlers()});
    TestApplet applet(&table);
    // The value comes first in the record and the index second, so this stores 77 in entry 3.
    const FieldValueRecord one = {77, 3};
    EXPECT_EQ(applet.setParameterWithType(kLut, &one, 1, 2), 0);
    EXPECT_EQ(applet.caches[1].table[3], 77u);
    const std::uint32_t values[2] = {5, 6};
    FieldArrayRecord run = {2, 4, 2, const_cast<std::uint32_t*>(values)};
    EXPECT_EQ(applet.setParameterWithType(kLut, &run, 1, 4096), 0);
    EXPECT_EQ(applet.caches[1].table[4], 1005u);
    EXPECT_EQ(applet.caches[1].table[5], 1006u);

    // Type 4098 is not 4096 and therefore reads the value form. Entry 4 holds 1005, the 5 written
    // by the run above plus the marker added by setEntries.
    FieldValueRecord entry = {0, 4};
    EXPECT_EQ(applet.getParameterWithType(kLut, &entry, 1, 4098), 0);
    EXPECT_EQ(entry.value, 1005u);
    std::uint32_t out[3] = {};
    // Reads three entries from index 3 on: 77 from the single set, then 1005 and 1006 from the
    // run.
    FieldArrayRecord outRun = {2, 3, 3, out};
    EXPECT_EQ(applet.getParameterWithType(kLut, &outRun, 1, 4096), 0);
    EXPECT_EQ(out[0], 77u);
    EXPECT_EQ(out[2], 1006u);
    // A refused record: the setter's code is the result and the last error.
    const FieldValueRecord bad = {1, 16};
    EXPECT_EQ(applet.setParameterWithType(kLut, &bad, 1, 2), -6000);
    EXPECT_EQ(applet.getLastErrorNumber(), -6000);
}

TEST(Dispatchers, TextsGoIntoTheCallersBufferOrAsABoundedHandedOutCopy) {
    // Type 6 copies the text into memory the caller supplies. Type 22 takes the address of a char
    // pointer and hands out a copy that the applet keeps track of until it is freed with the same
    // type.
    const ParameterRouteTable table(testRegistry(), {testHandlers()});
    TestApplet applet(&table);
    EXPECT_EQ(applet.setParameterWithType(kFile, "lut.txt", 2, 6), 0);
    char buffer[32] = {};
    EXPECT_EQ(applet.getParameterWithType(kFile, buffer, 2, 6), 0);
    EXPECT_STREQ(buffer, "lut.txt");
    char* copy = nullptr;
    EXPECT_EQ(applet.getParameterWithType(kFile, &copy, 2, 22), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "lut.txt");
    EXPECT_TRUE(applet.isHandedOut(copy));
    EXPECT_EQ(applet.freeParameterStringWithType(kFile, copy, 2, 22), 0);
    EXPECT_FALSE(applet.isHandedOut(copy));

    // A cached text longer than the scratch area is cut to it.
    const std::string longText(FgQxWrapperImpl::kStringScratchSize + 100, 'x');
    // Written straight into the cache, so the length limit being tested is that of the get path
    // and no setter is involved.
    applet.caches[0].file = longText;
    EXPECT_EQ(applet.getParameterWithType(kFile, &copy, 0, 22), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::strlen(copy), FgQxWrapperImpl::kStringScratchSize - 1);
    // Left for the object to free.

    // Into the caller's buffer (type 6, and any type but 22) the same cut:
    // 655,360 characters and the NUL, nothing written past them. The buffer
    // would hold the whole text, so a copy past the bound shows in the guard.
    constexpr std::size_t kBound = 655360;
    constexpr char kGuard = '#';
    std::vector<char> large(longText.size() + 64, kGuard);
    // The number of bytes that must still hold the guard: the whole buffer less 655,360 characters
    // and one NUL. With a scratch area of 655,361 the buffer has 655,525 bytes, which leaves 164.
    const auto guarded = static_cast<std::ptrdiff_t>(large.size() - kBound - 1);
    for (std::int32_t type : {6, 2}) {
        SCOPED_TRACE("value type " + std::to_string(type));
        // Refilled for each type, otherwise the text left by the first round would let the second
        // pass without writing anything.
        std::fill(large.begin(), large.end(), kGuard);
        EXPECT_EQ(applet.getParameterWithType(kFile, large.data(), 0, type), 0);
        EXPECT_EQ(std::string(large.data(), kBound), longText.substr(0, kBound));
        EXPECT_EQ(large[kBound], '\0');
        EXPECT_EQ(std::strlen(large.data()), kBound);
        EXPECT_EQ(std::count(large.begin() + kBound + 1, large.end(), kGuard), guarded);
    }
}

TEST(Dispatchers, RefusalsAndKindsThroughTheEntries) {
    const ParameterRouteTable table(testRegistry(), {testHandlers()});
    TestApplet applet(&table);
    const std::int32_t value = 10;
    // Three kinds of refusal are told apart: -12 for setting a parameter that is read-only, with
    // or without a handler, -2070 for an unknown identifier or a camera the design lacks (4 is one
    // past the last), and -6000 for a value the setter itself rejects.
    EXPECT_EQ(applet.setParameterWithType(kIndex, &value, 0, 2), -12);
    EXPECT_EQ(applet.setParameterWithType(kLoose, &value, 0, 2), -12);
    EXPECT_EQ(applet.setParameterWithType(13020, &value, 0, 2), -2070);
    EXPECT_EQ(applet.setParameterWithType(kWidth, &value, 4, 2), -2070);
    const std::int32_t tooSmall = 7;
    EXPECT_EQ(applet.setParameterWithType(kWidth, &tooSmall, 0, 2), -6000);
    EXPECT_EQ(applet.caches[0].width, 1024);
    EXPECT_EQ(applet.setParameterWithType(kWidth, &value, 1, 2), 0);
    EXPECT_EQ(applet.caches[1].width, 10);
    // The value type never changes the kind read: a double is read as eight bytes whatever the type says.
    const double gain = 3.5;
    EXPECT_EQ(applet.setParameterWithType(kGain, &gain, 3, 2), 0);
    EXPECT_EQ(applet.caches[3].gain, 3.5);
    std::uint32_t index = 99;
    // Type 22 asks for a handed-out text, but this parameter is no text, so the number is written
    // straight into the caller's variable as with any other type.
    EXPECT_EQ(applet.getParameterWithType(kIndex, &index, 2, 22), 0);
    EXPECT_EQ(index, 2u);
    // A placeholder answers -2130 on both paths.
    std::int32_t out = 0;
    EXPECT_EQ(applet.getParameterWithType(kLoose, &out, 0, 2), codes::kNotAvailable);
    EXPECT_EQ(applet.getLastErrorNumber(), codes::kNotAvailable);
}

// ---- camera registers -----------------------------------------------------------------------

TEST(CameraRegisters, EachCameraGetsItsOwnCopy) {
    const RegisterResolver& resolver = TestDesign::registers();
    const RegisterCatalogue& catalogue = BRIX_DESIGN_NAMESPACE::registerCatalogue;
    // Turns a resolved position back into the catalogue's name so that a failure message can be
    // read, with "-" standing for a pattern that has no register on that camera.
    auto nameFor = [&](const char* pattern, std::uint32_t camera) -> std::string {
        const std::size_t position = resolver.positionFor(RegisterName{pattern}, camera);
        return position == RegisterResolver::kNone ? "-" : catalogue.entries[position].name;
    };
    // {c} is replaced by the camera and {t} by the trigger process. Names without {c} give the
    // same register for each camera, and a name that is missing after the replacement gives "-"
    // instead of a neighbour's register.
    const struct {
        const char* pattern;
        std::uint32_t camera;
        std::string name;
    } cases[] = {
        {"Device1_Process{c}_Buffer_0_XLength", 2, "Device1_Process2_Buffer_0_XLength"},
        {"Device1_Process{c}_Buffer_0_XLength", 0, "Device1_Process0_Buffer_0_XLength"},
        {"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_Clear_Mode", 3,
         triggerRegister("_Trigger_TriggerCam3_PulseFormGenerators_Clear_Mode")},
        {"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale", 2,
         triggerRegister("_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale")},
        {"Device1_Process{t}_Trigger_TriggerOutput_CameraControl{c}_Select0_Select_Select_Value", 3,
         triggerRegister("_Trigger_TriggerOutput_CameraControl3_Select0_Select_Select_Value")},
        {"Device1_Process{t}_Trigger_Monitoring_CheckForMissingFrame_Cam{c}_ResetMissing_Mode", 1,
         triggerRegister("_Trigger_Monitoring_CheckForMissingFrame_Cam1_ResetMissing_Mode")},
        {"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select", 3,
         triggerRegister("_Trigger_TriggerCam3_Synchronize_SlaveMode_Select")},
        {"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select", 0, "-"},  // cameras 1-3 only
        // registers shared by every camera answer themselves
        {"Device1_Process0_AppletProperties_AppletUid", 2, "Device1_Process0_AppletProperties_AppletUid"},
        {"Device1_Process{t}_Trigger_TriggerInput_Debounce8_Prescale_Period", 3,
         triggerRegister("_Trigger_TriggerInput_Debounce8_Prescale_Period")},
        {"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select0_Select_Select_Value", 1,
         triggerRegister("_Trigger_TriggerOutput_SelectOutput_Select0_Select_Select_Value")},
        // a camera the design does not have, a name it does not have
        {"Device1_Process{c}_Buffer_0_XLength", kCameras, "-"},
        {"Device1_Process{c}_Buffer_0_NoSuchRegister", 1, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameFor(c.pattern, c.camera), c.name) << c.pattern << " camera " << c.camera;
    // A pattern resolves the same way on its first and on later uses.
    EXPECT_EQ(nameFor(cases[0].pattern, 2), cases[0].name);
    EXPECT_EQ(resolver.positionFor(RegisterName{nullptr}, 0), RegisterResolver::kNone);
    // The camera comes before the trigger process in the arguments, so {t} becomes 4 and {c}
    // becomes 3. A placeholder it does not know, such as {x}, is left as it stands.
    EXPECT_EQ(expandRegisterName("P{t}_C{c}_{x}", 3, 4), "P4_C3_{x}");
}

// The marker of a register the design lacks, and the cameras a pattern leaves
// out, resolve to nothing, even where the catalogue has a name of that form.
TEST(CameraRegisters, MarkerAndLeftOutCamerasResolveToNothing) {
    const RegisterResolver& resolver = TestDesign::registers();
    const RegisterName slave{"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select",
                             RegisterCameras::allBut(0)};
    // Process 2 does have this register in the catalogue, as a later test shows. Leaving camera 2
    // out in the name must win over that, so the resolver cannot decide by the catalogue alone.
    const RegisterName xLength{"Device1_Process{c}_Buffer_0_XLength", RegisterCameras::allBut(2)};
    constexpr std::size_t kNone = RegisterResolver::kNone;
    const struct {
        RegisterName name;
        std::uint32_t camera;
        std::size_t position;
    } cases[] = {
        {slave, 0, kNone},
        {slave, 1, catalogueIndex(triggerRegister("_Trigger_TriggerCam1_Synchronize_SlaveMode_Select"))},
        {slave, 3, catalogueIndex(triggerRegister("_Trigger_TriggerCam3_Synchronize_SlaveMode_Select"))},
        {xLength, 1, BRIX_DESIGN_NAMESPACE::Device1_Process1_Buffer_0_XLength},
        {xLength, 2, kNone},
        {xLength, 3, BRIX_DESIGN_NAMESPACE::Device1_Process3_Buffer_0_XLength},
        {kNoRegister, 0, kNone},
        {kNoRegister, 3, kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolver.positionFor(c.name, c.camera), c.position)
            << (c.name.isNone() ? "kNoRegister" : c.name.pattern) << " camera " << c.camera;
    }
    TestApplet applet;
    // Where positionFor quietly answers kNone, the camera's registerOf throws, so feature code
    // never goes on to use kNone as a register position.
    EXPECT_EQ(thrownBy([&] { Cam(applet, 1).registerOf(kNoRegister); }), codes::kNamedRegisterFailed);
    EXPECT_EQ(thrownBy([&] { Cam(applet, 2).registerOf(xLength); }), codes::kNamedRegisterFailed);
}

TEST(CameraRegisters, CameraAccessNamesAndRefusesMissingCopies) {
    TestApplet applet;
    Cam cam(applet, 2);
    // The name is put together from the layout's prefix, the camera number and the given rest,
    // here the prefix followed by "2_Debug_X".
    EXPECT_EQ(cam.registerName("Debug_X"), std::string(kLayout.cameraRegisterPrefix) + "2_Debug_X");
    Cam first(applet, 0);
    EXPECT_EQ(thrownBy([&] { first.registerOf(RegisterName{"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select"}); }),
              codes::kNamedRegisterFailed);
    EXPECT_EQ(cam.registerOf(RegisterName{"Device1_Process{c}_Buffer_0_XLength"}),
              static_cast<std::size_t>(BRIX_DESIGN_NAMESPACE::Device1_Process2_Buffer_0_XLength));
    // Nodes of a process without a tree: follow-ups report false, never throw.
    EXPECT_FALSE(cam.nodes().setIntegerMax(100, 10));
    EXPECT_FALSE(cam.nodes().setDoubleMin(300002, 0.5));
}

// ---- enumeration tables ----------------------------------------------------------------------

// The design's enumeration rows as its features read them.
constexpr const auto& kRows = BRIX_DESIGN_NAMESPACE::kEnumerationRows;

TEST(Enumerations, ListsAreFoundByNameAndSearchedFromTheFirstRow) {
    // The lookup by list name also works at compile time, so a design with a different number of
    // pixel formats fails the build at the next line.
    constexpr EnumTable pixelFormats = enumerationList(kRows, "PixelFormat");
    static_assert(pixelFormats.size() == 16, "sixteen pixel formats");
    EXPECT_STREQ(pixelFormats.begin()->displayName, "BayerGR8");
    EXPECT_TRUE(enumerationList(kRows, "NoSuchList").empty());
    const EnumTable onOff = enumerationList(kRows, "OnOff");
    ASSERT_EQ(onOff.size(), 2u);
    // The arguments after the list are the value and the camera. Value 2 is in no OnOff row and is
    // refused with the same code as a number out of range.
    EXPECT_STREQ(requireEnumValue(onOff, 0, 0).symbol, "FG_OFF");
    EXPECT_EQ(thrownBy([&] { requireEnumValue(onOff, 2, 0); }), -6000);
    // Rows present on some cameras only: the synchronized trigger mode (3).
    const EnumTable modes = enumerationList(kRows, "AreaTriggerMode");
    // A row can be limited to certain cameras: mode 3 is missing for camera 0 and found for camera
    // 1, so the same value may be valid on one camera and refused on another.
    EXPECT_EQ(modes.find(3, 0), nullptr);
    EXPECT_NE(modes.find(3, 1), nullptr);
    EXPECT_EQ(thrownBy([&] { requireEnumValue(modes, 3, 0); }), -6000);
}

// ---- pixel format codes ------------------------------------------------------------------------

TEST(PixelFormats, BitDepthAndBayerOrderFromTheTable) {
    // The flag marks formats with three components per pixel, which is why 1027 has 12 bits but 36
    // per pixel. A Bayer order of -1 means the code is no Bayer format, and the last two rows are
    // codes that the table does not know.
    const struct {
        std::int32_t code;
        std::int32_t bits;
        bool three;
        std::int32_t bitsPerPixel;
        std::int32_t bayer;
    } cases[] = {
        {785, 8, false, 8, 3}, {804, 14, false, 14, 2}, {819, 12, false, 12, 0}, {836, 14, false, 14, 1},
        {1027, 12, true, 36, -1}, {261, 16, false, 16, -1}, {789, 0, false, 0, -1}, {0, 0, false, 0, -1},
    };
    for (const auto& c : cases) {
        // Reset for each case, because an unknown code leaves both outputs alone and would
        // otherwise show the result of the case before.
        std::int32_t bits = 0;
        bool three = false;
        pixelFormatBitDepth(c.code, bits, three);
        EXPECT_EQ(bits, c.bits) << c.code;
        EXPECT_EQ(three, c.three) << c.code;
        EXPECT_EQ(pixelFormatBitsPerPixel(c.code), c.bitsPerPixel) << c.code;
        EXPECT_EQ(pixelFormatBayerOrder(c.code), c.bayer) << c.code;
    }
    // The loop above cannot tell an output left alone from one set to 0 or false. Starting from 99
    // and true shows that an unknown code writes neither, so callers have to initialise both.
    std::int32_t untouched = 99;
    bool flag = true;
    pixelFormatBitDepth(789, untouched, flag);
    EXPECT_EQ(untouched, 99);
    EXPECT_TRUE(flag);
    // Every row of the design's pixel-format enumeration is a known Bayer code.
    for (const EnumRow& row : enumerationList(kRows, "PixelFormat")) EXPECT_GE(pixelFormatBayerOrder(row.value), 0) << row.value;
}

}  // namespace
