// The Kavra01 design image against the tables it is made from: the register
// catalogue, the run-time registers, the overrides, the texts and the event
// table, read here through the C preprocessor (the same rows that qdlgen reads
// with its own reader).
#include "brix_design_image.h"
#include "brix_design_tables.h"
#include "qdlrt.h"
#include "simboard.h"
#include "varnlib5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One register as the tables spell it. Its position in the vector counts as well, because row i is
// compared with the image's register i + 1.
struct Expected {
    std::string name;
    int width;
    bool writable;
    std::string kind;
};

// Builds the rows in the order the image must have: the catalogue first, each row taken as a
// 32-bit INT32, then the overrides applied in place, then the run-time registers appended at the
// end.
std::vector<Expected> expectedRegisters() {
    std::vector<Expected> rows;
// Each row of the included table expands to one push_back. The index argument is ignored, so the
// order of the rows in the table decides the position.
#define KAVRA_REGISTER(index, Name, write, read, type) rows.push_back(Expected{#Name, 32, write == 1, "INT32"});
#include "designs/area/kavra01/registers.def"
    std::map<std::string, Expected> overrides;
#define IMAGE_OVERRIDE(Name, width, writable, kind, length) overrides[#Name] = Expected{#Name, width, writable == 1, #kind};
#include "applets/Kavra01/image/register_overrides.def"
    // An override replaces the whole row but keeps its position, so the indices after it do not
    // move. This runs before the run-time rows are appended, so an override cannot touch those,
    // and one that names no catalogue row has no effect.
    for (Expected& e : rows) {
        auto it = overrides.find(e.name);
        if (it != overrides.end()) e = it->second;
    }
#define IMAGE_REGISTER(Name, width, writable, kind, length) rows.push_back(Expected{#Name, width, writable == 1, #kind});
#include "applets/Kavra01/image/runtime_registers.def"
    return rows;
}

std::vector<std::string> expectedEvents() {
    std::vector<std::string> events;
// Several rows may name the same design event. Only those with firstRow equal to 1 are kept, which
// leaves the events in the order of their first use.
#define KAVRA_EVENT(FgName, DesignEventName, camera, firstRow) \
    if (firstRow == 1) events.push_back(#DesignEventName);
#include BRIX_DESIGN_EVENTS_DEF
    return events;
}

std::map<std::string, std::string> expectedTexts() {
    std::map<std::string, std::string> texts;
#define IMAGE_TEXT(Name, value) texts[#Name] = value;
#include "applets/Kavra01/image/texts.def"
    return texts;
}

class Kavra01Image : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs and then passes the
    // handle 0 to qdl_closeImage.
    void SetUp() override {
        simboard_reset();
        image = qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1);
        ASSERT_NE(0u, image);
    }
    void TearDown() override { qdl_closeImage(image); }
    QdlImageHandle image = 0;
};

TEST_F(Kavra01Image, RegistersAgreeWithTheTables) {
    const std::vector<Expected> rows = expectedRegisters();
    // The literal total, 669, also catches a row that has gone from the tables and the image
    // alike, which comparing the two with each other would not show.
    ASSERT_EQ(505u + 164u, rows.size());
    ASSERT_EQ(static_cast<int>(rows.size()), qdl_registerCount(image));
    std::set<int> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = rows[i];
        // Register indices start at 1 and the vector at 0: rows[0] is register 1 and must have the
        // identifier SIM_QDL_ID_BASE + 1.
        const char* name = qdl_registerName(image, static_cast<int>(i) + 1);
        ASSERT_NE(nullptr, name);
        EXPECT_EQ(e.name, name) << "index " << i + 1;
        const int id = qdl_registerId(image, e.name.c_str());
        EXPECT_EQ(SIM_QDL_ID_BASE + 1 + static_cast<int>(i), id) << e.name;
        ids.insert(id);
        EXPECT_EQ(e.width, qdl_registerWidth(image, id)) << e.name;
        EXPECT_EQ(e.writable ? 1 : 0, qdl_registerWritable(image, id)) << e.name;
    }
    EXPECT_EQ(rows.size(), ids.size());
    // A fixed point that does not come from the tables: register 62 is rows[61].
    EXPECT_STREQ("Device1_Process4_Trigger_TriggerCam1_Synchronize_SlaveMode_Select", qdl_registerName(image, 62));
}

TEST_F(Kavra01Image, EventsAreTheDistinctDesignEventsInFirstUseOrder) {
    const std::vector<std::string> events = expectedEvents();
    ASSERT_EQ(56u, events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const QdlEventRecord* record = qdl_describeEvent(image, static_cast<int>(i));
        ASSERT_NE(nullptr, record) << i;
        EXPECT_EQ(events[i], record->name);
        EXPECT_EQ(1u, record->kind);
    }
    // Events are counted from 0, unlike registers, so the last of the 56 is 55 and 56 is the first
    // index past the end.
    EXPECT_EQ(nullptr, qdl_describeEvent(image, 56));
}

// The same register name has one identifier in qdlrt and another behind the Fg handle. The test
// collects both for every register and requires the two sets to be disjoint, so that one can't be
// mistaken for the other.
TEST_F(Kavra01Image, InnerIdentifiersDifferFromQdlrtIdentifiers) {
    const std::uint32_t board = SIMBOARD_BOARD_HANDLE(0);
    Fg_Struct* fg = Fg_InitHandleSlaveAware("Kavra01.qdl", board, image, 0);
    ASSERT_NE(nullptr, fg);
    std::set<int> qdlIds, innerIds;
    for (int i = 1; i <= qdl_registerCount(image); ++i) {
        const char* name = qdl_registerName(image, i);
        qdlIds.insert(qdl_registerId(image, name));
        const int inner = Fg_getParameterIdByName(fg, name);
        EXPECT_GT(inner, 0) << name;
        EXPECT_LT(inner, 1000000) << name;
        innerIds.insert(inner);
    }
    for (int q : qdlIds) EXPECT_EQ(0u, innerIds.count(q));
    // If two names shared an identifier on one side only, that set would be smaller and the sizes
    // would differ.
    EXPECT_EQ(qdlIds.size(), innerIds.size());
    // Starts at 0 so that the 4 expected below can only come from the read.
    int dmas = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, 3050, &dmas, 0, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(4, dmas);
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
}

TEST_F(Kavra01Image, DesignDescriptionReadsThroughTheInnerHandle) {
    const std::uint32_t board = SIMBOARD_BOARD_HANDLE(0);
    Fg_Struct* fg = Fg_InitHandle("Kavra01.qdl", board, image);
    ASSERT_NE(nullptr, fg);
    // Looks the name up and reads its text for one DMA index. The buffer is zero-filled, so a read
    // that writes nothing gives an empty string, and the failed expectation lets the remaining
    // names be checked.
    auto text = [&](const std::string& name, unsigned dma) {
        char buffer[256] = {};
        const int id = Fg_getParameterIdByName(fg, name.c_str());
        EXPECT_EQ(0, Fg_getParameterWithType(fg, id, buffer, dma, FG_PARAM_TYPE_CHAR_PTR)) << name;
        return std::string(buffer);
    };
    for (const auto& row : expectedTexts()) EXPECT_EQ(row.second, text(row.first, 0)) << row.first;

    const std::set<std::string> formats = {"FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14", "FG_GRAY16",
                                           "FG_COL24", "FG_COL30", "FG_COL36", "FG_COL42", "FG_COL48",
                                           "FG_RGBX32", "FG_RGBX40", "FG_RGBX48", "FG_RGBX56", "FG_RGBX64"};
    const char* const suffixes[] = {"_OperationMode", "_DebugFile", "_Insert", "_Inject_WritePixel",
                                    "_Inject_WriteFlag", "_Inject_ReadyForInjection"};
    // p is both the process number in the names and the DMA index of most reads.
    for (unsigned p = 0; p < 4; ++p) {
        const std::string prefix = "Device1_Process" + std::to_string(p) + "_";
        // Fatal, because the loop over the debug paths below counts on exactly two entries.
        ASSERT_EQ("2", text(prefix + "Debug_Entries", p));
        EXPECT_EQ("Inject", text(prefix + "Debug_Type0", p));
        EXPECT_EQ("InjectMonitor", text(prefix + "Debug_Type1", p));
        for (int i = 0; i < 2; ++i) {
            // The text read here is itself part of a name: joined to the prefix and a suffix, it
            // must give a parameter that exists.
            const std::string path = prefix + text(prefix + "Debug_Path" + std::to_string(i), p);
            for (const char* suffix : suffixes)
                EXPECT_GT(Fg_getParameterIdByName(fg, (path + suffix).c_str()), 0) << path << suffix;
        }
        const std::string monitor = prefix + text(prefix + "Debug_Path1", p);
        for (const char* suffix : {"_XPosition", "_YPosition", "_PixelValue"})
            EXPECT_GT(Fg_getParameterIdByName(fg, (monitor + suffix).c_str()), 0) << monitor << suffix;
        const std::string count = text(prefix + "OutputFormat_FG_FORMAT_NoOfInputs", p);
        // One character is required because the loop turns count[0] into a number: "3" gives the
        // inputs 0, 1 and 2.
        ASSERT_EQ(1u, count.size());
        std::set<std::string> inputs;
        for (int j = 0; j < count[0] - '0'; ++j) {
            const std::string input = text(prefix + "OutputFormat_FG_FORMAT_Input" + std::to_string(j), p);
            EXPECT_EQ(1u, formats.count(input)) << input;
            inputs.insert(input);
            // An input flagged "1" must come with its trash switch. For p = 2 and j = 1 that is
            // Device1_Process2_OutputFormat_Convert1_VirtualTrash_EnableTrash_Value.
            if (text(prefix + "OutputFormat_FG_FORMAT_InputFlag" + std::to_string(j), 0) == "1") {
                const std::string trash = prefix + "OutputFormat_Convert" + std::to_string(j) +
                                          "_VirtualTrash_EnableTrash_Value";
                EXPECT_GT(Fg_getParameterIdByName(fg, trash.c_str()), 0) << trash;
            }
        }
        // The default output format of every camera, 8 bits per colour.
        EXPECT_EQ(1u, inputs.count("FG_COL24"));
    }
    // The status registers of all four ports sit under Process0, so only the port suffix changes.
    for (int c = 0; c < 4; ++c) {
        for (const char* kind : {"Current", "Voltage", "State"}) {
            const std::string name = std::string("Device1_Process0_BoardStatus_PoCXP") + kind + "Port_" + std::to_string(c);
            EXPECT_GT(Fg_getParameterIdByName(fg, name.c_str()), 0) << name;
        }
    }
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
}

}  // namespace
