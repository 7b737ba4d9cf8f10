// The applet object and the register catalogue seen from inside: the parts
// that need no varnlib5 (catalogue, field operations, string release, lookups
// of an empty registry, the base-class answers).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "designs/area/kavra01/design_traits.h"
#include "wrapper/field_operations.h"
#include "wrapper/sdk_function_table.h"

namespace {

using namespace brix::wrapper;

// A design with the Kavra01 catalogue and no embedded data.
const DesignDescription& testDesign() {
    // A local static is built once on first use and lives until the program ends, so the applets
    // built from the returned reference can't outlive it.
    static const DesignDescription design = {
        "Kavra01", "2.1.2.6", "2.1.2.6.20180718.122449", 4, {nullptr, 0}, {nullptr, 0},
        &kavra01::registerCatalogue, nullptr, nullptr, nullptr};
    return design;
}

// Opens the registry of a bare applet object to the tests.
class TestApplet : public kavra01::RegisterAccess {
public:
    // Maps DMA indices 0 to 3 to the processes of the same numbers. The tests below rely on this:
    // 3 is the last index with a process and 4 the first without one.
    TestApplet() : kavra01::RegisterAccess(testDesign()) {
        for (int i = 0; i < 4; ++i) dmaIndexToProcess[i] = i;
    }
};

TEST(RegisterCatalogue, AnchorsSitAtTheirPositions) {
    const RegisterCatalogue& catalogue = kavra01::registerCatalogue;
    // Stops the test on a wrong count, because the anchors index the entries directly up to 504,
    // the last of 505.
    ASSERT_EQ(catalogue.count, 505u);
    const struct { std::size_t index; const char* name; } anchors[] = {
        {0, "Device1_Process0_Buffer_0_SensorWidth"},
        {33, "Device1_Process4_Trigger_TriggerCam0_Generators_ClearDownscale_Mode"},
        {35, "Device1_Process1_Buffer_0_SensorHeight"},
        {61, "Device1_Process4_Trigger_TriggerCam1_Synchronize_SlaveMode_Select"},
        {139, "Device1_Process0_AppletProperties_AppletUid"},
        {162, "Device1_Process0_Buffer_0_DRAM_FillLevel"},
        {242, "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period"},
        {345, "Device1_Process4_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale"},
        {403, "Device1_Process4_Trigger_TriggerOutput_CameraControl1_Select0_Select_Select_Value"},
        {504, "Device1_Process4_Trigger_TriggerCam3_OutputEvent_Select_Select"},
    };
    for (const auto& anchor : anchors) EXPECT_STREQ(catalogue.entries[anchor.index].name, anchor.name);
    // The generated constant and the position in the catalogue must agree, as the constant is the
    // index of its entry. The anchor at 61 checks the same register by name.
    EXPECT_EQ(kavra01::Device1_Process4_Trigger_TriggerCam1_Synchronize_SlaveMode_Select, 61u);

    std::size_t writeOnly = 0, readOnly = 0, both = 0;
    for (std::size_t i = 0; i < catalogue.count; ++i) {
        const RegisterCatalogueEntry& entry = catalogue.entries[i];
        // Each condition adds 0 or 1. The three expected counts, 395, 65 and 45, sum to 505, so an
        // entry with no accessor at all would make one of them fall short.
        writeOnly += entry.hasWriteAccessor && !entry.hasReadAccessor;
        readOnly += !entry.hasWriteAccessor && entry.hasReadAccessor;
        both += entry.hasWriteAccessor && entry.hasReadAccessor;
    }
    EXPECT_EQ(writeOnly, 395u);
    EXPECT_EQ(readOnly, 65u);
    EXPECT_EQ(both, 45u);
}

TEST(RegisterCatalogue, AccessorsExistExactlyForTheirDirections) {
    // Compiles only when these accessors are generated with these signatures.
    void (kavra01::RegisterAccess::*write)(const void*, std::uint32_t, std::int32_t, bool) =
        &kavra01::RegisterAccess::writeReg_Device1_Process0_Buffer_0_SensorWidth;
    // The explicit pointer types pin the signatures: a write takes its value as const void and a
    // read as void, each followed by two numbers and the flag that selects throwing.
    void (kavra01::RegisterAccess::*read)(void*, std::uint32_t, std::int32_t, bool) =
        &kavra01::RegisterAccess::readReg_Device1_Process0_Buffer_0_DRAM_RamAddressWidth;
    EXPECT_NE(write, nullptr);
    EXPECT_NE(read, nullptr);
}

TEST(SdkFunctionTable, EntriesSitAtTheirPositions) {
    EXPECT_EQ(SdkFunctionTable::kPositionCount, 117u);
    EXPECT_EQ(SdkFunctionTable::Fg_getAppletIdPosition, 4u);
    EXPECT_EQ(SdkFunctionTable::Fg_getLastPicNumberExPosition, 15u);
    EXPECT_EQ(SdkFunctionTable::Fg_getLastPicNumberBlockingExPosition, 16u);
    EXPECT_EQ(SdkFunctionTable::Fg_AcquireExPosition, 30u);
    EXPECT_EQ(SdkFunctionTable::Shad_WriteActLinePosition, 41u);
    // A table that was never bound to a library holds null entries, so callers can test an entry
    // before using it.
    SdkFunctionTable table;
    EXPECT_EQ(table.Fg_AcquireExEntry(), nullptr);
}

TEST(FieldOperations, CopyElementsByType) {
    std::uint32_t ints[8] = {};
    // The record holds the value first and the element index second, so this stores 77 in element
    // 5.
    FieldValueRecord one = {77, 5};
    fieldStoreInt(ints, &one);
    EXPECT_EQ(ints[5], 77u);
    // Loading works in place: the record's index 5 selects the element, its value 0 is overwritten
    // with 77 and the record itself is returned.
    FieldValueRecord back = {0, 5};
    EXPECT_EQ(fieldLoadInt(ints, &back)->value, 77u);

    std::uint64_t wide[4] = {};
    // Both numbers need more than 32 bits, so a copy by 32-bit elements would lose their upper
    // halves.
    std::uint64_t source[2] = {0x100000001ull, 0x200000002ull};
    // Type, first index, count and values: elements 1 and 2 are written, and element 3 staying 0
    // shows that the copy stops after two.
    FieldArrayRecord run = {FG_PARAM_TYPE_UINT64_T, 1, 2, source};
    fieldStoreArray(wide, &run);
    EXPECT_EQ(wide[1], source[0]);
    EXPECT_EQ(wide[2], source[1]);
    EXPECT_EQ(wide[3], 0u);

    double reals[3] = {};
    FieldDoubleRecord real = {2.5, 2};
    fieldStoreDouble(reals, &real);
    EXPECT_EQ(reals[2], 2.5);

    // Text types copy nothing.
    for (int type : {FG_PARAM_TYPE_CHAR_PTR, FG_PARAM_TYPE_CHAR_PTR_PTR}) {
        std::uint32_t target[2] = {9, 9};
        std::uint32_t values[2] = {1, 2};
        FieldArrayRecord text = {type, 0, 2, values};
        fieldStoreArray(target, &text);
        EXPECT_EQ(target[0], 9u) << type;
        // The same record in the load direction. A copy would put the 9 from target into values,
        // so the 1 must survive.
        fieldLoadArray(target, &text);
        EXPECT_EQ(values[0], 1u) << type;
    }
    fieldStoreInt(ints, nullptr);  // an absent record does nothing
}

TEST(AppletObject, HandedOutStringIsReleasedOnce) {
    TestApplet applet;
    // The applet keeps track of each string it hands out. That record is what isHandedOut and the
    // release below consult.
    char* copy = applet.handOutString("Kavra01");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Kavra01");

    // A DMA index without a camera process: refused, the copy stays handed out.
    EXPECT_EQ(applet.freeParameterStringWithType(24114, copy, 4, FG_PARAM_TYPE_CHAR_PTR_PTR), -2070);
    EXPECT_EQ(applet.getLastErrorNumber(), -2070);
    EXPECT_TRUE(applet.isHandedOut(copy));

    // A marker that no call here produces, so it shows whether the successful release changes the
    // last error.
    applet.setLastErrorNumber(7);
    EXPECT_EQ(applet.freeParameterStringWithType(24114, copy, 0, FG_PARAM_TYPE_CHAR_PTR_PTR), 0);
    EXPECT_EQ(applet.getLastErrorNumber(), 7);  // a successful release keeps the last error
    EXPECT_FALSE(applet.isHandedOut(copy));
    // The applet no longer knows the pointer after its release, so a second one is refused with
    // -2070, which also replaces the 7 as last error.
    EXPECT_EQ(applet.freeParameterStringWithType(24114, copy, 0, FG_PARAM_TYPE_CHAR_PTR_PTR), -2070);
    EXPECT_EQ(applet.getLastErrorNumber(), -2070);
}

TEST(AppletObject, StringsNeverGivenBackAreFreedWithTheObject) {
    // Checked by the leak sanitizer: the destructor frees what callers kept.
    auto applet = std::make_unique<TestApplet>();
    // The returned pointers are dropped on purpose, leaving the object as the only one that can
    // free the strings.
    applet->handOutString("one");
    applet->handOutString("two");
    applet.reset();
}

TEST(AppletObject, LookupsOfAnUnknownKeyAnswerTheirMissValue) {
    TestApplet applet;
    // Nothing has been registered in this applet, so even a plausible name misses. The miss value
    // follows the return type: -2070 for identifiers, null for names and 0 for the event mask.
    EXPECT_EQ(applet.getParameterIdByName("FG_WIDTH"), -2070);
    EXPECT_EQ(applet.getParameterIdByName(""), -2070);
    EXPECT_EQ(applet.getParameterIdByName(nullptr), -2070);
    EXPECT_EQ(applet.getParameterName(0), nullptr);
    EXPECT_EQ(applet.getParameterId(-1), -2070);
    EXPECT_EQ(applet.getEventMask(nullptr), 0u);
    EXPECT_EQ(applet.getEventName(0), nullptr);
    EXPECT_EQ(applet.getLastErrorNumber(), -2070);
    EXPECT_EQ(applet.getNrOfParameter(), 0);
    EXPECT_EQ(applet.processOfDmaIndex(3), 3);
    // An index without a process is reported by throwing an int, not by a return value, so callers
    // must be ready to catch it.
    EXPECT_THROW(applet.processOfDmaIndex(4), int);
}

TEST(AppletObject, IdentityAndUnofferedOperations) {
    TestApplet applet;
    EXPECT_STREQ(applet.getAppletName(), "Kavra01");
    EXPECT_STREQ(applet.getVersion(), "2.6");
    EXPECT_STREQ(applet.getVendorName(), "Valdorn GmbH");
    EXPECT_EQ(applet.getAppletId(), 0);
    EXPECT_NE(applet.getLogger(), nullptr);
    // Repeated calls give the same logger, not a new one each time.
    EXPECT_EQ(applet.getLogger(), applet.getLogger());

    // Each operation is paired with the exact message it must throw. The calls are wrapped so that
    // the loop can run them inside its own try block.
    const struct { const char* message; std::function<void()> call; } dmaOperations[] = {
        {"processChannelToDma() is not implemented.", [&] { applet.processChannelToDma(0, 0); }},
        {"mapDmaToFormat() is not implemented.", [&] { applet.mapDmaToFormat(0); }},
        {"setDmaAlignment() is not implemented.", [&] { applet.setDmaAlignment(0, 0); }},
        {"getDmaAlignment() is not implemented.", [&] { applet.getDmaAlignment(0); }},
    };
    for (const auto& operation : dmaOperations) {
        try {
            operation.call();
            // Reached only when the call returned normally. An exception of another type isn't
            // caught here and fails the test as well.
            ADD_FAILURE() << operation.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), operation.message);
        }
    }
}

TEST(AppletObject, RegisterAccessWithoutVarnlibFailsWithoutCalling) {
    TestApplet applet;
    std::uint32_t value = 1;
    // Null value: -2070 thrown or dropped.
    EXPECT_NO_THROW(applet.writeReg_Device1_Process0_Buffer_0_SensorWidth(nullptr, 0, 2, false));
    try {
        // No library is bound, yet the code is -2070 and not -12, so the null check comes before
        // the library's entry point is tried.
        applet.writeReg_Device1_Process0_Buffer_0_SensorWidth(nullptr, 0, 2, true);
        ADD_FAILURE();
    } catch (int code) {
        EXPECT_EQ(code, -2070);
    }
    // No varnlib5 bound: the empty entry point gives -12.
    try {
        // With a valid target the accessor gets as far as the empty entry point, which is where
        // -12 comes from.
        applet.readReg_Device1_Process0_Buffer_0_DRAM_RamAddressWidth(&value, 0, 2, true);
        ADD_FAILURE();
    } catch (int code) {
        EXPECT_EQ(code, -12);
    }
    EXPECT_NO_THROW(applet.readReg_Device1_Process0_Buffer_0_DRAM_RamAddressWidth(&value, 0, 2, false));
}

TEST(AppletObject, SetAndGetRefuseAMissingValueBeforeTheLock) {
    TestApplet applet;
    // Both directions refuse a null value with -2070 and record it as the last error.
    EXPECT_EQ(applet.setParameterWithType(600, nullptr, 0, 2), -2070);
    EXPECT_EQ(applet.getParameterWithType(600, nullptr, 0, 2), -2070);
    EXPECT_EQ(applet.getLastErrorNumber(), -2070);
    // Without varnlib5 a DQXA_ identifier reaches the empty entry point.
    std::int32_t value = 0;
    // The value is present this time, so the call passes the null check. The -12 from the entry
    // point is returned and recorded like the applet's own errors.
    EXPECT_EQ(applet.setParameterWithType(2000000 + 700001, &value, 0, 2), -12);
    EXPECT_EQ(applet.getLastErrorNumber(), -12);
}

TEST(AppletObject, ShadingIsNotOffered) {
    TestApplet applet;
    // Allocation returns a pointer, so null is its only way to refuse. The other shading calls
    // return a number and answer -2130, even with a null handle.
    EXPECT_EQ(applet.allocShading(0, 0), nullptr);
    EXPECT_EQ(applet.freeShading(nullptr), -2130);
    EXPECT_EQ(applet.shadSetSubValueLine(nullptr, 1, 2, 0.5f), -2130);
    EXPECT_EQ(applet.shadSetMultValueLine(nullptr, 1, 2, 0.5f), -2130);
    EXPECT_EQ(applet.shadSetFixedPatternNoiseLine(nullptr, 1, 2, 1), -2130);
    EXPECT_EQ(applet.shadGetMaxLine(nullptr), -2130);
    EXPECT_EQ(applet.shadGetAccess(nullptr), -2130);
    EXPECT_EQ(applet.shadFreeAccess(nullptr), -2130);
    EXPECT_EQ(applet.shadWriteActLine(nullptr, 3), -2130);
}

}  // namespace
