// The generated register accessors at work: this program is linked as an
// applet itself (the exports and Std_entry of the common code, the Kavra01
// catalogue), opens the Kavra01 image from its file, and calls accessors of the
// object that Std_entry returns. The journal shows what reached the inner handle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wrapper/design_description.h"
#include "wrapper/exports.h"
#include "core/platform/platform.h"
#include "journal.h"
#include "designs/area/kavra01/design_traits.h"
#include "simboard.h"

namespace {

using namespace brix::wrapper;
using namespace brix::test;

FgQxWrapperImpl* create(const DesignDescription& design) { return new kavra01::RegisterAccess(design); }

const DesignDescription kDesign = {"Kavra01", "2.1.2.6", "2.1.2.6.20180718.122449", 4, {nullptr, 0}, {nullptr, 0},
                                   &kavra01::registerCatalogue, &create, nullptr, nullptr};

const std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(1);

class RegisterAccess : public ::testing::Test {
protected:
    void SetUp() override {
        simboard_reset();
        // varnlib5 stays loaded until the process ends: the stand-in keeps
        // process-lifetime allocations, which the leak checker would report once
        // the applet object's release unloads it.
        static const bool varnlibKept =
            brix::templates::platform::loadLibrary(
                brix::templates::platform::sharedLibraryFileName("varnlib5").c_str()) != nullptr;
        ASSERT_TRUE(varnlibKept);
        // No image is embedded in this program: qdlrt opens Kavra01.qdl beside itself.
        brix::templates::platform::setEnvironment("__BRIX_FORCE_EXTERNAL_QDL", "");
    }
    void TearDown() override {
        if (record_.appletObject != nullptr) {
            EXPECT_EQ(Fg_FreeGrabber(&record_), 0);
        }
        brix::templates::platform::setEnvironment("__BRIX_FORCE_EXTERNAL_QDL", nullptr);
    }

    kavra01::RegisterAccess& start() {
        int error = -1;
        record_.appletObject = Std_entry(kBoard, &error, 0);
        EXPECT_EQ(error, 0);
        if (record_.appletObject == nullptr) throw std::runtime_error("no applet object");
        return static_cast<kavra01::RegisterAccess&>(*static_cast<FgQxWrapper*>(record_.appletObject));
    }

    // The identifier the inner handle answered for a register name at start-up.
    static std::int32_t resolvedId(const std::string& name) {
        for (const JournalEntry& entry : journalOf(SIM_SOURCE_INNER, SIM_OP_CALL)) {
            if (entry.name == "Fg_getParameterIdByName" && entry.value == name) return entry.result;
        }
        return 0;
    }

    Fg_Struct record_{};
};

TEST_F(RegisterAccess, AccessorsPassIdentifierIndexAndTypeUnchanged) {
    kavra01::RegisterAccess& applet = start();
    const std::int32_t widthId = resolvedId("Device1_Process0_Buffer_0_SensorWidth");
    const std::int32_t ramId = resolvedId("Device1_Process0_Buffer_0_DRAM_RamAddressWidth");
    ASSERT_GT(widthId, 0);
    ASSERT_GT(ramId, 0);
    EXPECT_EQ(applet.getQxIds()[kavra01::Device1_Process0_Buffer_0_SensorWidth], widthId);

    // Index and type arrive as given, also values the register never uses.
    const std::uint32_t before = simboard_journalCount();
    std::uint32_t width = 1024;
    applet.writeReg_Device1_Process0_Buffer_0_SensorWidth(&width, 3, 1, true);
    std::uint32_t ramWidth = 0;
    applet.readReg_Device1_Process0_Buffer_0_DRAM_RamAddressWidth(&ramWidth, 2, 2, true);
    const auto accesses = journalOf(SIM_SOURCE_INNER, SIM_OP_SET | SIM_OP_GET, before);
    ASSERT_EQ(accesses.size(), 2u);
    EXPECT_EQ(accesses[0].operation, SIM_OP_SET);
    EXPECT_EQ(accesses[0].id, widthId);
    EXPECT_EQ(accesses[0].index, 3u);
    EXPECT_EQ(accesses[0].valueType, 1);
    EXPECT_EQ(accesses[0].result, 0);
    EXPECT_EQ(accesses[1].operation, SIM_OP_GET);
    EXPECT_EQ(accesses[1].id, ramId);
    EXPECT_EQ(accesses[1].index, 2u);
    EXPECT_EQ(accesses[1].valueType, 2);
}

TEST_F(RegisterAccess, LookupTableRecordGoesThroughAsItCame) {
    kavra01::RegisterAccess& applet = start();
    std::uint32_t values[3] = {1, 2, 3};
    FieldArrayRecord run = {FG_PARAM_TYPE_UINT32_T, 100, 3, values};
    const std::uint32_t before = simboard_journalCount();
    applet.writeReg_Device1_Process2_LookupTable_G_1_LUTcontent(&run, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS, true);
    const auto writes = registerWrites(before);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, "Device1_Process2_LookupTable_G_1_LUTcontent");
    EXPECT_EQ(writes[0].valueType, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
    EXPECT_EQ(writes[0].firstElement, 100u);
    EXPECT_EQ(writes[0].elementCount, 3u);
}

struct StatusCase {
    const char* name;
    bool unresolved;  // the name lookup answers 0 at start-up
    int fault;        // the register access answers this (0: none)
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class FailingAccess : public RegisterAccess, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FailingAccess, StatusIsThrownOnlyWhenAsked) {
    const StatusCase& c = GetParam();
    const char* name = "Device1_Process1_CameraSimulator_PixelFrequency_ActivePixel_Number";
    if (c.unresolved) simboard_failLookup(name, 0);
    if (c.fault != 0) simboard_failRegister(name, SIM_OP_SET | SIM_OP_GET, c.fault);
    kavra01::RegisterAccess& applet = start();

    std::uint32_t value = 7;
    const std::uint32_t before = simboard_journalCount();
    int thrown = 0;
    try {
        applet.writeReg_Device1_Process1_CameraSimulator_PixelFrequency_ActivePixel_Number(&value, 1, 2, true);
    } catch (int code) {
        thrown = code;
    }
    const auto writes = journalOf(SIM_SOURCE_INNER, SIM_OP_SET, before);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(thrown, 0);
    EXPECT_EQ(thrown, writes[0].result);  // the inner handle's answer, unchanged
    if (c.unresolved) {
        EXPECT_EQ(writes[0].id, 0);  // the stored answer reaches the inner handle
    }
    EXPECT_NO_THROW(applet.readReg_Device1_Process1_CameraSimulator_PixelFrequency_ActivePixel_Number(&value, 1, 2,
                                                                                                      false));
}

INSTANTIATE_TEST_SUITE_P(Table, FailingAccess,
                         ::testing::Values(StatusCase{"Unresolved", true, 0}, StatusCase{"Refused", false, -6000}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

}  // namespace

BRIX_DEFINE_APPLET_DESIGN(kDesign)
