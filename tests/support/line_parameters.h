// What the tests of the line designs (four and two cameras) share about
// their parameters: the identifiers that the set path refuses as read-only
// in every camera process, and FG_PARAM_DESCR of a name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch_support.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace brix { namespace test {

// Value type for text that the getter writes into the caller's own buffer.
inline constexpr int kLineTypeText = 6;
// Value type for text that the getter hands out by pointer; the caller gives the string back with
// Fg_freeParameterStringWithType.
inline constexpr int kLineTypeTextPointer = 22;

using dispatch::Named;

// Refused by the set path as read-only, in every process.
inline constexpr Named kLineReadOnlyIds[] = {
    {601, "FG_APC_STOP_TIMEOUT"},
    {2000, "FG_CAMSTATUS"},
    {2050, "FG_CAMSTATUS_EXTENDED"},
    {3050, "FG_NR_OF_DMAS"},
    {3060, "FG_NR_OF_CAMS"},
    {3070, "FG_NR_OF_PROCESSES"},
    {3080, "FG_DMA_PORT"},
    {3090, "FG_CAM_PORT"},
    {4000, "FG_PIXELDEPTH"},
    {5210, "FG_TRANSFER_LEN"},
    {14010, "FG_DIGIO_INPUT"},
    {24010, "FG_APPLET_ID"},
    {24011, "FG_APPLET_BUILD_TIME"},
    {24020, "FG_APPLET_VERSION"},
    {24030, "FG_APPLET_REVISION"},
    {24092, "FG_DMASTATUS"},
    {24108, "FG_QDL_FILE"},
    {24114, "FG_PARAM_DESCR"},
    {30100, "FG_CAMERASIMULATOR_PASSIVE"},
    {30101, "FG_CAMERASIMULATOR_ACTIVE"},
    {110066, "FG_IMGTRIGGER_IS_BUSY"},
    {110086, "FG_FILLLEVEL"},
    {110087, "FG_OVERFLOW"},
    {200341, "FG_SYSTEMMONITOR_FPGA_TEMPERATURE"},
    {200342, "FG_SYSTEMMONITOR_FPGA_VCC_INT"},
    {200343, "FG_SYSTEMMONITOR_FPGA_VCC_AUX"},
    {200349, "FG_SYSTEMMONITOR_FPGA_DNA"},
    {200350, "FG_SYSTEMMONITOR_CHANNEL_CURRENT"},
    {200351, "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE"},
    {200353, "FG_SYSTEMMONITOR_CHANNEL_STATE"},
    {200372, "FG_SYSTEMMONITOR_FPGA_VCC_BRAM"},
    {200373, "FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH"},
    {200374, "FG_SYSTEMMONITOR_CURRENT_LINK_SPEED"},
    {200375, "FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE"},
    {200376, "FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE"},
    {200377, "FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE"},
    {200378, "FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT"},
    {200381, "FG_ALTERNATIVE_BOARD_DETECTION"},
    {200422, "FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT"},
    {200423, "FG_SIGNAL_ANALYZER_0_PERIOD_MAX"},
    {200424, "FG_SIGNAL_ANALYZER_0_PERIOD_MIN"},
    {200425, "FG_SIGNAL_ANALYZER_0_PULSE_COUNT"},
    {200432, "FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT"},
    {200433, "FG_SIGNAL_ANALYZER_1_PERIOD_MAX"},
    {200434, "FG_SIGNAL_ANALYZER_1_PERIOD_MIN"},
    {200435, "FG_SIGNAL_ANALYZER_1_PULSE_COUNT"},
    {200439, "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"},
    {300006, "FG_LUT_IMPLEMENTATION_TYPE"},
    {300007, "FG_LUT_IN_BITS"},
    {300008, "FG_LUT_OUT_BITS"},
    {900006, "FG_DEBUGSOURCENAME"},
    {900007, "FG_DEBUGOUTXPOS"},
    {900008, "FG_DEBUGOUTYPOS"},
    {900009, "FG_DEBUGOUTPIXEL"},
    {900012, "FG_DEBUGREADY"},
};
// Stops the build when an entry is added or dropped without changing the count; it does not notice
// a wrong identifier or name.
static_assert(std::size(kLineReadOnlyIds) == 55, "55 read-only identifiers in every block");

// FG_PARAM_DESCR of a name: as a copy over the buffer (type 6) and as a
// handed-out string (type 22), which must agree.
inline std::string parameterDescription(StartedApplet& applet, const std::string& name, std::uint32_t camera) {
    constexpr std::int32_t kDescription = brix::wrapper::sdk::FG_PARAM_DESCR;
    // Serves both ways: it carries the name in and receives the description over it.
    std::vector<char> buffer(1024, '\0');
    // The extra byte copies the terminator, which marks the end of the name for the getter.
    std::memcpy(buffer.data(), name.c_str(), name.size() + 1);
    EXPECT_EQ(applet.getRaw(kDescription, buffer.data(), camera, kLineTypeText), 0) << name;
    const std::string copied(buffer.data());

    // One storage for both directions: the name goes in as characters, and the getter puts the
    // pointer to its string in the same bytes.
    union {
        // Sets the tighter limit of the two reads: with its terminator a name must fit here, so it
        // has at most 127 characters.
        char name[128];
        char* text;
    } pointer = {};
    std::memcpy(pointer.name, name.c_str(), name.size() + 1);
    EXPECT_EQ(applet.getRaw(kDescription, &pointer, camera, kLineTypeTextPointer), 0) << name;
    EXPECT_NE(pointer.text, nullptr);
    // EXPECT_NE only records the failure, and ASSERT_NE cannot be used in a function that returns
    // a value. The explicit return keeps a null pointer from reaching the std::string below.
    if (pointer.text == nullptr) return copied;
    // Has to come before the release, because the handed-out string may not be read afterwards.
    EXPECT_EQ(std::string(pointer.text), copied) << name;
    // The release names the same identifier, camera and value type as the read that handed the
    // string out, and its result is checked as well.
    EXPECT_EQ(applet.host().Fg_freeParameterStringWithType(applet.record(), kDescription, pointer.text, camera,
                                                            kLineTypeTextPointer),
              0);
    // The copy from the first read, which does not depend on the string just released.
    return copied;
}

}}  // namespace brix::test
