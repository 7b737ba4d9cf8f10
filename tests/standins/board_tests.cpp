// The simulated board through qdlrt, brix_hw and varnlib5's inner handle,
// on the test design (tests/standins/test_design).
#include "brix_design_image.h"
#include "brix_hw.h"
#include "journal.h"
#include "qdlrt.h"
#include "simboard.h"
#include "varnlib5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using brix::test::JournalEntry;
using brix::test::readJournal;

// The board that the fixture opens. Tests that need another board use other numbers, such as 9 or
// 77, so that the two don't share values.
const std::uint32_t kBoard = SIMBOARD_BOARD_HANDLE(3);

// Registers are named here and looked up where they are used, because qdlrt and the inner handle
// number the same register differently.
const char* const kWidth = "Device1_Process0_Buffer_0_Width";    // 16 bits
const char* const kHeight = "Device1_Process0_Buffer_0_Height";  // 32 bits, initial 768
const char* const kFill = "Device1_Process0_Buffer_0_FillLevel"; // read-only
const char* const kGain1 = "Device1_Process1_Gain";              // double, initial 1.5
const char* const kLut = "Device1_Process0_Lut";                 // 256 elements of 12 bits
const char* const kSerial = "Device1_Process2_Trigger_Serial";   // 48 bits, read-only
const char* const kCounter = "Device1_Process0_Counter";         // 40 bits
const char* const kMode = "Device1_Process0_Mode";               // 2 bits
const char* const kLabel = "Device1_Process0_Label";             // text

// Gives each test a reset board, an open image and an inner handle on it. A test that frees the
// handle itself must set fg to nullptr, or TearDown would free it a second time.
class Board : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the opens: the tests count the handle opened here as live
        // and find its open call in the journal.
        simboard_reset();
        image = qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1);
        ASSERT_NE(0u, image);
        // The handle keeps depending on the image: once the image is closed, register access
        // through the handle answers SIM_ERR_NOT_INIT. So the image must stay open for as long as
        // the handle is used.
        fg = Fg_InitHandleSlaveAware("TestDesign.qdl", kBoard, image, 0);
        ASSERT_NE(nullptr, fg);
    }
    void TearDown() override {
        // The handle goes before the image it was opened on. It is null here if SetUp failed early
        // or the test already freed it.
        if (fg != nullptr) Fg_FreeGrabber(fg);
        qdl_closeImage(image);
    }
    // An unknown name gives an error code instead of an identifier. The helpers pass it on
    // unchecked, so a mistyped name shows up as a failed access.
    int id(const char* name) { return Fg_getParameterIdByName(fg, name); }
    int setU32(const char* name, std::uint32_t v, unsigned dma = 0) {
        return Fg_setParameterWithType(fg, id(name), &v, dma, FG_PARAM_TYPE_UINT32_T);
    }
    std::uint32_t getU32(const char* name, unsigned dma = 0) {
        // The start value is one that no test expects, so a read that leaves the variable
        // untouched is seen in the comparison. A failing read is recorded here, and the test goes
        // on.
        std::uint32_t v = 0xDEADBEEF;
        EXPECT_EQ(0, Fg_getParameterWithType(fg, id(name), &v, dma, FG_PARAM_TYPE_UINT32_T)) << name;
        return v;
    }

    // These defaults matter when SetUp stops at an ASSERT, because TearDown still runs then and
    // reads both members.
    QdlImageHandle image = 0;
    Fg_Struct* fg = nullptr;
};

TEST_F(Board, QdlrtDescribesRegistersAndEvents) {
    ASSERT_EQ(17, qdl_registerCount(image));
    // Registers are numbered from 1 to the count, so 0 and 18 lie just outside the 17 registers.
    // Events further down are numbered from 0.
    EXPECT_STREQ(kWidth, qdl_registerName(image, 1));
    EXPECT_STREQ("Device1_Process0_Description", qdl_registerName(image, 17));
    EXPECT_EQ(nullptr, qdl_registerName(image, 0));
    EXPECT_EQ(nullptr, qdl_registerName(image, 18));
    struct Row { const char* name; int width; int writable; };
    // The width is given in bits: a double has 64, a memory reports the width of one element, here
    // 12, and a text register reports 0.
    const Row rows[] = {{kWidth, 16, 1},  {kFill, 32, 0},   {"Device1_Process0_Gain", 64, 1}, {kLut, 12, 1},
                        {kSerial, 48, 0}, {kCounter, 40, 1}, {kMode, 2, 1},                    {kLabel, 0, 1}};
    for (const Row& r : rows) {
        const int qdlId = qdl_registerId(image, r.name);
        EXPECT_EQ(r.width, qdl_registerWidth(image, qdlId)) << r.name;
        EXPECT_EQ(r.writable, qdl_registerWritable(image, qdlId)) << r.name;
    }
    // For a register identifier 0 means not found, and an image handle of 0 simply has no
    // registers.
    EXPECT_EQ(0, qdl_registerId(image, "NoSuchRegister"));
    EXPECT_EQ(0, qdl_registerCount(0));

    const char* const events[] = {"Device1_Process0_Overflow", "Device1_Process2_Trigger_Pin0",
                                  "Device1_Process1_Overflow", "Device1_Process2_Trigger_Internal"};
    const int kinds[] = {1, 1, 1, 3};
    for (int i = 0; i < 4; ++i) {
        const QdlEventRecord* e = qdl_describeEvent(image, i);
        ASSERT_NE(nullptr, e);
        EXPECT_STREQ(events[i], e->name);
        EXPECT_EQ(static_cast<std::uintptr_t>(kinds[i]), e->kind);
    }
    // Four events have the indices 0 to 3; 4 and -1 are the nearest values outside.
    EXPECT_EQ(nullptr, qdl_describeEvent(image, 4));
    EXPECT_EQ(nullptr, qdl_describeEvent(image, -1));
}

TEST_F(Board, InnerAndQdlrtIdentifiersAreDisjointAndNotInterchangeable) {
    // Both kinds of identifier are gathered for all registers and then compared as sets, so a
    // clash between two different registers is found as well.
    std::set<int> qdlIds, innerIds;
    for (int i = 1; i <= qdl_registerCount(image); ++i) {
        const char* name = qdl_registerName(image, i);
        const int q = qdl_registerId(image, name);
        const int n = id(name);
        EXPECT_GT(q, 0);
        EXPECT_LT(q, 1000000);
        EXPECT_GT(n, 0);
        EXPECT_LT(n, 1000000);
        qdlIds.insert(q);
        innerIds.insert(n);
    }
    // The inner handle's own parameters share its number space, so their fixed identifiers must
    // not collide with a qdlrt identifier either.
    for (int own : {600, 601, 3050, 3060, 3080, 3090, 5210, 24092}) innerIds.insert(own);
    for (int q : qdlIds) EXPECT_EQ(0u, innerIds.count(q)) << q;
    // A set drops duplicates, so equal sizes prove that qdlrt gives each register a number of its
    // own.
    EXPECT_EQ(static_cast<std::size_t>(qdl_registerCount(image)), qdlIds.size());

    std::uint32_t v = 5;
    // Each interface refuses the other one's number for the same register. Only the matching pair,
    // brix_hw with the qdlrt identifier, gets through, and the inner handle then reads the 5: both
    // ways lead to one register.
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER,
              Fg_setParameterWithType(fg, qdl_registerId(image, kHeight), &v, 0, FG_PARAM_TYPE_UINT32_T));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, brixhw_writeRegister(kBoard, id(kHeight), 5, 0));
    EXPECT_EQ(0, brixhw_writeRegister(kBoard, qdl_registerId(image, kHeight), 5, 0));
    EXPECT_EQ(5u, getU32(kHeight));
}

TEST_F(Board, JournalRecordsEveryCallInOrder) {
    const int widthId = id(kWidth);
    const int heightQdl = qdl_registerId(image, kHeight);
    // The identifiers above are looked up before the journal is cleared, so those lookups leave no
    // entries. The only lookup left is the one made for the read below.
    simboard_journalClear();
    std::uint32_t w = 640;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, widthId, &w, 1, FG_PARAM_TYPE_UINT32_T));
    ASSERT_EQ(0, brixhw_writeRegister(kBoard, heightQdl, 480, 0));
    std::int32_t h = 0;
    ASSERT_EQ(0, Fg_getParameterWithType(fg, id(kHeight), &h, 0, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(480, h);

    const std::vector<JournalEntry> all = readJournal();
    std::vector<JournalEntry> access;
    for (const JournalEntry& e : all) {
        // Lookups and other calls are journaled among the accesses; without them exactly the set,
        // the raw write and the get remain, in the order they were made.
        if (e.operation != SIM_OP_CALL) access.push_back(e);
    }
    ASSERT_EQ(3u, access.size());
    EXPECT_EQ(SIM_SOURCE_INNER, access[0].source);
    EXPECT_EQ(SIM_OP_SET, access[0].operation);
    EXPECT_EQ(kWidth, access[0].name);
    EXPECT_EQ(widthId, access[0].id);
    // The index of an entry is the DMA channel given to the call, here 1.
    EXPECT_EQ(1u, access[0].index);
    EXPECT_EQ(FG_PARAM_TYPE_UINT32_T, access[0].valueType);
    EXPECT_EQ("640", access[0].value);
    EXPECT_EQ(kBoard, access[0].board);
    EXPECT_EQ(SIM_SOURCE_BRIXHW, access[1].source);
    // A brix_hw entry carries the qdlrt identifier, while an entry of the inner handle carries the
    // inner one, so an id only has meaning together with the source.
    EXPECT_EQ(heightQdl, access[1].id);
    EXPECT_EQ("480", access[1].value);
    EXPECT_EQ(SIM_OP_GET, access[2].operation);
    // The type recorded is the one the caller asked for: the same register was written as an
    // unsigned number and is read here as a signed one.
    EXPECT_EQ(FG_PARAM_TYPE_INT32_T, access[2].valueType);
    EXPECT_EQ("480", access[2].value);
    // The lookup of the height's name came between the brix_hw write and the read.
    bool lookupSeen = false;
    for (const JournalEntry& e : all) {
        if (e.operation == SIM_OP_CALL && e.name == "Fg_getParameterIdByName" && e.value == kHeight) lookupSeen = true;
    }
    EXPECT_TRUE(lookupSeen);
}

TEST_F(Board, PresetStatusRegisterReadsBackAndRefusesWrites) {
    // A preset acts from the board's side, so it can fill a register that the program may only
    // read.
    ASSERT_EQ(0, simboard_presetInt(kBoard, kFill, 42));
    EXPECT_EQ(42u, getU32(kFill));
    EXPECT_EQ(SIM_ERR_ACCESS_DENIED, setU32(kFill, 7));
    EXPECT_EQ(SIM_ERR_ACCESS_DENIED, Fg_getLastErrorNumber(fg));
    // The refused write of 7 must leave the preset 42 in place.
    EXPECT_EQ(42u, getU32(kFill));
}

TEST_F(Board, PresetBeforeTheDesignIsKnownIsKept) {
    const std::uint32_t other = SIMBOARD_BOARD_HANDLE(9);
    // No handle is open on board 9 yet, so these presets are stored by name before the board knows
    // which registers exist or what kind they are. The 12.0 later fits itself to the integer
    // register and reads as 12.
    ASSERT_EQ(0, simboard_presetText(other, kLabel, "early"));
    ASSERT_EQ(0, simboard_presetDouble(other, kHeight, 12.0));
    Fg_Struct* second = Fg_InitHandle("TestDesign.qdl", other, image);
    ASSERT_NE(nullptr, second);
    char text[64] = {};
    // The identifier comes from the first handle but is used with the second, which works here as
    // both were opened on the same image.
    EXPECT_EQ(0, Fg_getParameterWithType(second, id(kLabel), text, 0, FG_PARAM_TYPE_CHAR_PTR));
    EXPECT_STREQ("early", text);
    std::uint32_t h = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(second, id(kHeight), &h, 0, FG_PARAM_TYPE_UINT32_T));
    EXPECT_EQ(12u, h);
    // The first board keeps its own values.
    EXPECT_EQ(768u, getU32(kHeight));
    // TearDown frees only fg, so a second handle has to be freed by the test that opened it.
    EXPECT_EQ(0, Fg_FreeGrabber(second));
}

TEST_F(Board, InitialValuesComeFromTheImage) {
    EXPECT_EQ(768u, getU32(kHeight));
    double gain = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, id(kGain1), &gain, 1, FG_PARAM_TYPE_DOUBLE));
    EXPECT_EQ(1.5, gain);
    std::uint64_t serial = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, id(kSerial), &serial, 0, FG_PARAM_TYPE_UINT64_T));
    EXPECT_EQ(0xABCDEF012345ull, serial);
    std::uint32_t narrow = 0;
    // The serial number needs 48 bits. A read into 32 bits is refused rather than cut down to
    // 0xEF012345.
    EXPECT_EQ(SIM_ERR_VALUE_OUT_OF_RANGE, Fg_getParameterWithType(fg, id(kSerial), &narrow, 0, FG_PARAM_TYPE_UINT32_T));
    char text[64] = {};
    EXPECT_EQ(0, Fg_getParameterWithType(fg, id("Device1_Process0_Description"), text, 0, FG_PARAM_TYPE_CHAR_PTR));
    EXPECT_STREQ("test design\t\"zero\"", text);
    // The buffer still holds the description from the read above, so an empty label passes only if
    // the call really writes the terminating zero.
    EXPECT_EQ(0, Fg_getParameterWithType(fg, id(kLabel), text, 0, FG_PARAM_TYPE_CHAR_PTR));
    EXPECT_STREQ("", text);
}

TEST_F(Board, FailingRegisterAnswersTheInjectedCode) {
    // The fault belongs to one register and one kind of operation. It hits both ways to the
    // register, the inner handle and brix_hw, while the get two lines down still works and shows
    // that the failed set changed nothing.
    simboard_failRegister(kWidth, SIM_OP_SET, -1234);
    EXPECT_EQ(-1234, setU32(kWidth, 10));
    EXPECT_EQ(-1234, Fg_getLastErrorNumber(fg));
    EXPECT_EQ(0u, getU32(kWidth));  // reads still work
    EXPECT_EQ(-1234, brixhw_writeRegister(kBoard, qdl_registerId(image, kWidth), 10, 0));
    simboard_failRegister(kWidth, SIM_OP_GET, -99);
    std::uint64_t raw = 0;
    EXPECT_EQ(-99, brixhw_readRegister(kBoard, qdl_registerId(image, kWidth), &raw));
    // The operations are bits that can be combined, and the code 0 removes the faults of both.
    simboard_failRegister(kWidth, SIM_OP_SET | SIM_OP_GET, 0);
    EXPECT_EQ(0, setU32(kWidth, 10));
    EXPECT_EQ(10u, getU32(kWidth));
}

TEST_F(Board, MemoryRegisterTakesRunsAndElementsWithinItsBounds) {
    const int lut = id(kLut);
    std::uint32_t run[4] = {1, 2, 3, 4095};
    // The record holds the element type, the first element, the count and the data, so this run
    // fills elements 10 to 13.
    FieldArrayRecord array{FG_PARAM_TYPE_UINT32_T, 10, 4, run};
    EXPECT_EQ(0, Fg_setParameterWithType(fg, lut, &array, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
    // This record has the value first and the element second: 77 goes into element 255, the last
    // of the 256.
    FieldValueRecord element{77, 255};
    EXPECT_EQ(0, Fg_setParameterWithType(fg, lut, &element, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    std::uint64_t peek[4] = {};
    ASSERT_EQ(0, simboard_peekMemory(kBoard, kLut, 10, 4, peek));
    EXPECT_EQ(4095u, peek[3]);

    struct Case { std::uint32_t first, count; std::uint32_t value; int type; int expected; };
    // The first run would end at 250 + 7 = 257, one past the 256 elements. In the second,
    // 0xFFFFFFFF + 2 wraps round to 1 in 32 bits, so a bounds check on the plain sum would let it
    // pass. The third lies within the bounds but has a type that elements can't have.
    const Case refused[] = {
        {250, 7, 1, FG_PARAM_TYPE_UINT32_T, SIM_ERR_INVALID_PARAMETER},     // past the end
        {0xFFFFFFFFu, 2, 1, FG_PARAM_TYPE_UINT32_T, SIM_ERR_INVALID_PARAMETER},
        {0, 1, 1, FG_PARAM_TYPE_CHAR_PTR, SIM_ERR_INVALID_TYPE},
    };
    for (const Case& c : refused) {
        // The buffer is as long as the count says, so the refusal is due to the record and not to
        // missing data.
        std::vector<std::uint32_t> values(c.count, c.value);
        FieldArrayRecord r{c.type, c.first, c.count, values.data()};
        EXPECT_EQ(c.expected, Fg_setParameterWithType(fg, lut, &r, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS))
            << c.first << "+" << c.count;
    }
    // Element 256 is the first one outside, and it is refused for writing and for reading alike.
    FieldValueRecord outside{1, 256};
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_setParameterWithType(fg, lut, &outside, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_getParameterWithType(fg, lut, &outside, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    std::uint32_t scalar = 1;
    // A memory can't be set with a plain number, because nothing would say which element is meant;
    // the error is about the type, not the value.
    EXPECT_EQ(SIM_ERR_INVALID_TYPE, Fg_setParameterWithType(fg, lut, &scalar, 0, FG_PARAM_TYPE_UINT32_T));

    // Nothing of the refused runs arrived; the reads give what was written.
    ASSERT_EQ(0, simboard_peekMemory(kBoard, kLut, 250, 4, peek));
    // The run from 250 would have stored a 1 here. The 0 shows that it was refused as a whole,
    // without writing the six elements that would have fitted.
    EXPECT_EQ(0u, peek[0]);
    std::uint64_t back[4] = {};
    // The elements were written as 32-bit numbers and are read as 64-bit ones: the type describes
    // the caller's buffer, not the memory.
    FieldArrayRecord read{FG_PARAM_TYPE_UINT64_T, 10, 4, back};
    EXPECT_EQ(0, Fg_getParameterWithType(fg, lut, &read, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
    EXPECT_EQ(3u, back[2]);
    FieldValueRecord one{0, 255};
    EXPECT_EQ(0, Fg_getParameterWithType(fg, lut, &one, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    EXPECT_EQ(77u, one.value);

    // A run is one journal entry, however many elements it has, with its first element, its count
    // and the values joined by commas.
    const std::vector<JournalEntry> writes = brix::test::registerWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(10u, writes[0].firstElement);
    EXPECT_EQ(4u, writes[0].elementCount);
    EXPECT_EQ("1,2,3,4095", writes[0].value);
}

// A 12-bit memory takes every value it is written and keeps its low 12 bits,
// in runs and single elements; the journal shows the values as written.
TEST_F(Board, MemoryElementsKeepTheLowBitsOfTheirWidth) {
    const int lut = id(kLut);
    // With 12 bits kept, 4095 stays as it is, 4096 becomes 0, 4097 becomes 1 and 0xFFFFFFFF
    // becomes 4095. This differs from a scalar register such as the width, which refuses a value
    // that is too large.
    std::uint32_t run[4] = {4095, 4096, 4097, 0xFFFFFFFFu};
    FieldArrayRecord array{FG_PARAM_TYPE_UINT32_T, 20, 4, run};
    // The mark is the number of entries so far; registerWrites(mark) then gives only the two
    // writes of this test.
    const std::uint32_t mark = simboard_journalCount();
    EXPECT_EQ(0, Fg_setParameterWithType(fg, lut, &array, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
    FieldValueRecord element{0x12345u, 30};
    EXPECT_EQ(0, Fg_setParameterWithType(fg, lut, &element, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    // Eleven elements from 20 on reach to element 30, so the single element written above is
    // peek[10].
    std::uint64_t peek[11] = {};
    ASSERT_EQ(0, simboard_peekMemory(kBoard, kLut, 20, 11, peek));
    EXPECT_EQ(4095u, peek[0]);
    EXPECT_EQ(0u, peek[1]);
    EXPECT_EQ(1u, peek[2]);
    EXPECT_EQ(4095u, peek[3]);
    EXPECT_EQ(0x345u, peek[10]);
    FieldValueRecord back{0, 30};
    EXPECT_EQ(0, Fg_getParameterWithType(fg, lut, &back, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT));
    EXPECT_EQ(0x345u, back.value);
    const std::vector<JournalEntry> writes = brix::test::registerWrites(mark);
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ("4095,4096,4097,4294967295", writes[0].value);
    EXPECT_EQ(0, writes[0].result);
    // 74565 is 0x12345 in decimal: the journal has the value before it was cut to 0x345.
    EXPECT_EQ("74565", writes[1].value);
}

// What the journal shows of an access, for every way the board keeps a value
// until the journal is read: integers of each signedness, doubles (written,
// read, converted either way, through brix_hw), memory runs and single
// elements, texts, names looked up, and nothing for a failed access.
TEST_F(Board, JournalShowsEachAccessValueAsText) {
    const int gainQdl = qdl_registerId(image, kGain1);
    // The accesses run in the order of the table and build on each other: a get reads what an
    // earlier set has stored. Moving or removing a row can change the text expected in later ones.
    struct Case {
        const char* what;
        std::function<int()> access;
        const char* value;
    };
    // The 32-bit register stores -7 as the bits of 4294967289. The 64-bit signed get shows that
    // same positive number, since the register keeps no sign. The failed set offers 4 to the
    // two-bit mode register, which takes at most 3, so its value is empty.
    const Case cases[] = {
        {"u32 set", [&] { return setU32(kHeight, 480); }, "480"},
        {"i32 set", [&] { std::int32_t v = -7; return Fg_setParameterWithType(fg, id(kHeight), &v, 0, FG_PARAM_TYPE_INT32_T); }, "-7"},
        {"u32 get of -7", [&] { std::uint32_t v = 0; return Fg_getParameterWithType(fg, id(kHeight), &v, 0, FG_PARAM_TYPE_UINT32_T); }, "4294967289"},
        {"i64 get of -7", [&] { std::int64_t v = 0; return Fg_getParameterWithType(fg, id(kHeight), &v, 0, FG_PARAM_TYPE_INT64_T); }, "4294967289"},
        {"u64 set", [&] { std::uint64_t v = 1099511627775ull; return Fg_setParameterWithType(fg, id(kCounter), &v, 0, FG_PARAM_TYPE_UINT64_T); }, "1099511627775"},
        {"double get of an integer", [&] { double v = 0; return Fg_getParameterWithType(fg, id(kCounter), &v, 0, FG_PARAM_TYPE_DOUBLE); }, "1099511627775"},
        {"double set", [&] { double v = 2.25; return Fg_setParameterWithType(fg, id(kGain1), &v, 0, FG_PARAM_TYPE_DOUBLE); }, "2.25"},
        {"double get", [&] { double v = 0; return Fg_getParameterWithType(fg, id(kGain1), &v, 0, FG_PARAM_TYPE_DOUBLE); }, "2.25"},
        {"double set of a fraction", [&] { double v = 0.1; return Fg_setParameterWithType(fg, id(kGain1), &v, 0, FG_PARAM_TYPE_DOUBLE); }, "0.1"},
        {"integer set of a double", [&] { std::int64_t v = -3; return Fg_setParameterWithType(fg, id(kGain1), &v, 0, FG_PARAM_TYPE_INT64_T); }, "-3"},
        {"i32 get of a double", [&] { std::int32_t v = 0; return Fg_getParameterWithType(fg, id(kGain1), &v, 0, FG_PARAM_TYPE_INT32_T); }, "-3"},
        {"text get of a double", [&] { char text[32] = {}; return Fg_getParameterWithType(fg, id(kGain1), text, 0, FG_PARAM_TYPE_CHAR_PTR); }, "-3"},
        {"brix_hw double write", [&] { const double d = 0.75; std::uint64_t bits; std::memcpy(&bits, &d, sizeof bits);
                                       // A double goes through brix_hw as its raw 64 bits, the low
                                       // word first and the high word second; the journal still
                                       // shows it as 0.75.
                                       return brixhw_writeRegister(kBoard, gainQdl, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)); }, "0.75"},
        {"brix_hw double read", [&] { std::uint64_t v = 0; return brixhw_readRegister(kBoard, gainQdl, &v); }, "0.75"},
        {"memory run", [&] { std::uint32_t run[3] = {7, 0, 4095}; FieldArrayRecord r{FG_PARAM_TYPE_UINT32_T, 4, 3, run};
                             // The three values fill elements 4 to 6, which the read further down
                             // takes back.
                             return Fg_setParameterWithType(fg, id(kLut), &r, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS); }, "7,0,4095"},
        {"memory run of doubles", [&] { double run[2] = {5.0, 6.0}; FieldArrayRecord r{FG_PARAM_TYPE_DOUBLE, 8, 2, run};
                                        return Fg_setParameterWithType(fg, id(kLut), &r, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS); }, "5,6"},
        {"memory run read", [&] { std::uint32_t run[3] = {}; FieldArrayRecord r{FG_PARAM_TYPE_UINT32_T, 4, 3, run};
                                  return Fg_getParameterWithType(fg, id(kLut), &r, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS); }, "7,0,4095"},
        {"memory element", [&] { FieldValueRecord e{4000, 9}; return Fg_setParameterWithType(fg, id(kLut), &e, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT); }, "4000"},
        {"memory element read", [&] { FieldValueRecord e{0, 9}; return Fg_getParameterWithType(fg, id(kLut), &e, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT); }, "4000"},
        {"text set", [&] { return Fg_setParameterWithType(fg, id(kLabel), "front camera", 0, FG_PARAM_TYPE_CHAR_PTR); }, "front camera"},
        {"empty text set", [&] { return Fg_setParameterWithType(fg, id(kLabel), "", 0, FG_PARAM_TYPE_CHAR_PTR); }, ""},
        {"failed set", [&] { std::int32_t v = 4; return Fg_setParameterWithType(fg, id(kMode), &v, 0, FG_PARAM_TYPE_INT32_T); }, ""},
        {"own parameter", [&] { std::uint32_t v = 1234; return Fg_setParameterWithType(fg, 600, &v, 0, FG_PARAM_TYPE_UINT32_T); }, "1234"},
        {"own double parameter", [&] { double v = 62.5; return Fg_setParameterWithType(fg, 96002, &v, 0, FG_PARAM_TYPE_DOUBLE); }, "62.5"},
        {"lookup of a register", [&] { return Fg_getParameterIdByName(fg, kCounter); }, kCounter},
        {"lookup of an own parameter", [&] { return Fg_getParameterIdByName(fg, "FG_TIMEOUT"); }, "FG_TIMEOUT"},
        {"lookup of an unknown name", [&] { return Fg_getParameterIdByName(fg, "Device1_Process0_NoSuchRegister"); }, "Device1_Process0_NoSuchRegister"},
        {"own double parameter read", [&] { double v = 0; return Fg_getParameterWithType(fg, 96002, &v, 0, FG_PARAM_TYPE_DOUBLE); }, "62.5"},
    };
    for (const Case& c : cases) {
        const int result = c.access();
        // Many accesses look up their identifier first, and that lookup is journaled as well. It
        // happens before the call itself, so the access is always the last entry, at count - 1.
        const std::uint32_t count = simboard_journalCount();
        ASSERT_GT(count, 0u) << c.what;
        const std::vector<JournalEntry> last = readJournal(count - 1);
        ASSERT_EQ(1u, last.size()) << c.what;
        EXPECT_EQ(result, last[0].result) << c.what;
        EXPECT_EQ(c.value, last[0].value) << c.what;
        // With a null buffer and size 0 the call copies nothing and only answers the length of the
        // text, without the terminating zero; for an empty value that is 0.
        EXPECT_EQ(std::string(c.value).size(), static_cast<std::size_t>(simboard_journalValue(count - 1, nullptr, 0))) << c.what;
    }
}

TEST_F(Board, ValuesAreCheckedAgainstWidthAndKind) {
    struct Case { const char* name; int type; double value; int expected; };
    // The rows test the limits of each width: 16 bits end at 65535, two bits at 3 and 40 bits at
    // 1099511627775. A -1 doesn't fit into the two-bit mode register, yet the 32-bit height takes
    // it. A double has no such limit but must be a number, and a text register accepts no integer.
    const Case cases[] = {
        {kWidth, FG_PARAM_TYPE_UINT32_T, 65535, 0},
        {kWidth, FG_PARAM_TYPE_UINT32_T, 65536, SIM_ERR_VALUE_OUT_OF_RANGE},
        {kMode, FG_PARAM_TYPE_INT32_T, 3, 0},
        {kMode, FG_PARAM_TYPE_INT32_T, 4, SIM_ERR_VALUE_OUT_OF_RANGE},
        {kMode, FG_PARAM_TYPE_INT32_T, -1, SIM_ERR_VALUE_OUT_OF_RANGE},
        {kHeight, FG_PARAM_TYPE_INT32_T, -1, 0},
        {kCounter, FG_PARAM_TYPE_UINT64_T, 1099511627775.0, 0},
        {kCounter, FG_PARAM_TYPE_UINT64_T, 1099511627776.0, SIM_ERR_VALUE_OUT_OF_RANGE},
        {kGain1, FG_PARAM_TYPE_DOUBLE, std::numeric_limits<double>::quiet_NaN(), SIM_ERR_VALUE_OUT_OF_RANGE},
        {kGain1, FG_PARAM_TYPE_DOUBLE, 2.25, 0},
        {kLabel, FG_PARAM_TYPE_UINT32_T, 1, SIM_ERR_INVALID_TYPE},
    };
    for (const Case& c : cases) {
        std::int32_t i32 = static_cast<std::int32_t>(c.value);
        std::uint32_t u32 = static_cast<std::uint32_t>(c.value);
        std::uint64_t u64 = static_cast<std::uint64_t>(c.value);
        double d = c.value;
        // The call gets an untyped pointer, so the variable behind it must have exactly the type
        // that is named. All types without a row of their own here are passed as the double.
        const void* value = c.type == FG_PARAM_TYPE_INT32_T    ? static_cast<const void*>(&i32)
                            : c.type == FG_PARAM_TYPE_UINT32_T ? static_cast<const void*>(&u32)
                            : c.type == FG_PARAM_TYPE_UINT64_T ? static_cast<const void*>(&u64)
                                                               : static_cast<const void*>(&d);
        EXPECT_EQ(c.expected, Fg_setParameterWithType(fg, id(c.name), value, 0, c.type)) << c.name << " " << c.value;
    }
    std::int32_t h = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, id(kHeight), &h, 0, FG_PARAM_TYPE_INT32_T));
    // The height was the last to take -1, and read as a signed number its 32 bits give -1 again.
    EXPECT_EQ(-1, h);
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_setParameterWithType(fg, id(kHeight), nullptr, 0, FG_PARAM_TYPE_UINT32_T));
    // A text is accepted for an integer register and is turned into the number it spells.
    EXPECT_EQ(0, Fg_setParameterWithType(fg, id(kWidth), "1024", 0, FG_PARAM_TYPE_CHAR_PTR));
    EXPECT_EQ(1024u, getU32(kWidth));
}

TEST_F(Board, HandedOutStringsAreFreedOnceAndWithTheHandle) {
    ASSERT_EQ(0, Fg_setParameterWithType(fg, id(kLabel), "left", 0, FG_PARAM_TYPE_CHAR_PTR));
    // With the pointer-to-pointer type the library hands out a string of its own, which the caller
    // has to give back through the matching free call.
    char* text = nullptr;
    ASSERT_EQ(0, Fg_getParameterWithType(fg, id(kLabel), &text, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("left", text);
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_STRINGS_LIVE));
    // Freeing with the wrong type is refused and leaves the string alive, so the correct call
    // after it still succeeds. Once freed, the same pointer is refused.
    EXPECT_EQ(SIM_ERR_INVALID_TYPE, Fg_freeParameterStringWithType(fg, id(kLabel), text, 0, FG_PARAM_TYPE_CHAR_PTR));
    EXPECT_EQ(0, Fg_freeParameterStringWithType(fg, id(kLabel), text, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER,
              Fg_freeParameterStringWithType(fg, id(kLabel), text, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));
    // This string is left unfreed on purpose: freeing the handle must release what it handed out,
    // which brings the live count from 1 down to 0. Parameter 600 is a number, so it also shows
    // that numbers can be fetched as text.
    char* kept = nullptr;
    ASSERT_EQ(0, Fg_getParameterWithType(fg, 600, &kept, 0, FG_PARAM_TYPE_CHAR_PTR_PTR));
    EXPECT_STREQ("1000000", kept);
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_STRINGS_LIVE));
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
    // The handle is gone, so TearDown must not free it again.
    fg = nullptr;
    EXPECT_EQ(0, simboard_counter(SIM_COUNT_STRINGS_LIVE));
}

TEST_F(Board, OwnParametersArePerChannelAndJournaled) {
    // Channel 1 is set to 5000 while channel 0 keeps its start value of 1000000, so the channels
    // don't share the parameter.
    std::int32_t t = 5000;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, 600, &t, 1, FG_PARAM_TYPE_INT32_T));
    std::int32_t v = 0;
    EXPECT_EQ(0, Fg_getParameterWithType(fg, 600, &v, 1, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(5000, v);
    EXPECT_EQ(0, Fg_getParameterWithType(fg, 600, &v, 0, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(1000000, v);
    t = 1;
    // The three refusals have different causes and codes: the value 1 is out of range, channel 2
    // does not exist, and parameter 3050 can only be read.
    EXPECT_EQ(SIM_ERR_VALUE_OUT_OF_RANGE, Fg_setParameterWithType(fg, 600, &t, 0, FG_PARAM_TYPE_INT32_T));
    t = 10;
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_setParameterWithType(fg, 600, &t, 2, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(SIM_ERR_ACCESS_DENIED, Fg_setParameterWithType(fg, 3050, &t, 0, FG_PARAM_TYPE_INT32_T));
    struct Read { int id; unsigned dma; int expected; };
    // Each row is an identifier, a channel and the start value expected there. The status 24092 is
    // 0 only as long as no acquisition runs, so this loop has to come before the start below.
    for (const Read& r : {Read{3050, 0, 2}, Read{3060, 0, 2}, Read{3080, 1, 1}, Read{3090, 1, 1}, Read{24092, 0, 0},
                          Read{601, 0, 5}, Read{5210, 1, 0}}) {
        // None of the rows expects -1, so a value left over from the round before can't pass as an
        // answer.
        v = -1;
        EXPECT_EQ(0, Fg_getParameterWithType(fg, r.id, &v, r.dma, FG_PARAM_TYPE_INT32_T)) << r.id;
        EXPECT_EQ(r.expected, v) << r.id;
    }
    ASSERT_EQ(0, Fg_AcquireEx(fg, 0, 0, 0, nullptr));
    EXPECT_EQ(0, Fg_getParameterWithType(fg, 24092, &v, 0, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(1, v);
    EXPECT_EQ(600, id("FG_TIMEOUT"));
    EXPECT_EQ(24092, id("FG_DMASTATUS"));
    bool seen = false;
    for (const JournalEntry& e : readJournal()) {
        // The entry must match in identifier, channel, value and result at once, because the
        // refused sets of the same parameter are in the journal too.
        if (e.operation == SIM_OP_SET && e.id == 600 && e.index == 1 && e.value == "5000" && e.result == 0) seen = true;
    }
    EXPECT_TRUE(seen);
}

TEST_F(Board, LookupsAnswerIdentifiersOrInjectedValues) {
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, id("NoSuchRegister"));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_getLastErrorNumber(fg));
    // An injected answer is handed out as it is, even 0, which is neither an identifier nor the
    // usual error code.
    simboard_failLookup(kWidth, 0);
    EXPECT_EQ(0, id(kWidth));
    simboard_failLookup(kWidth, -5);
    EXPECT_EQ(-5, id(kWidth));
    // As 0 is itself an answer that can be injected, it can't switch the fault off; that takes a
    // call of its own. With simboard_failRegister the code 0 does end the fault.
    simboard_clearLookupFault(kWidth);
    EXPECT_GT(id(kWidth), 0);
}

TEST_F(Board, FailedInnerOpenLeavesItsLastError) {
    // The open fails in both rounds, once leaving no error code behind and once leaving -777, so a
    // caller can't count on a code being there after a failed open.
    for (int lastError : {0, -777}) {
        simboard_failInnerOpen(1, lastError);
        EXPECT_EQ(nullptr, Fg_InitHandleSlaveAware("TestDesign.qdl", kBoard, image, 0));
        EXPECT_EQ(nullptr, Fg_InitHandle("TestDesign.qdl", kBoard, image));
        // A failed open gives no handle to ask, so its error is read with a null one.
        EXPECT_EQ(lastError, Fg_getLastErrorNumber(nullptr));
    }
    simboard_failInnerOpen(0, 0);
    // With the fault switched off, the open fails for a real reason: 12345 is not the handle of an
    // open image.
    EXPECT_EQ(nullptr, Fg_InitHandle("TestDesign.qdl", kBoard, 12345));
    EXPECT_EQ(SIM_ERR_NO_IMAGE, Fg_getLastErrorNumber(nullptr));
    // The one live handle is the fixture's; none of the failed opens left a handle behind.
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_INNER_LIVE));
}

TEST_F(Board, OpenCallsAreJournaledWithTheirArguments) {
    // The name differs from the design's on purpose: the open still succeeds because the image
    // handle is valid, and the journal repeats the name just as it was given.
    Fg_Struct* plain = Fg_InitHandle("Other.qdl", kBoard, image);
    ASSERT_NE(nullptr, plain);
    Fg_FreeGrabber(plain);
    std::vector<std::string> calls;
    for (const JournalEntry& e : brix::test::journalOf(SIM_SOURCE_INNER, SIM_OP_CALL))
        if (e.name.rfind("Fg_InitHandle", 0) == 0) calls.push_back(e.name + " " + e.value);
    // The first entry is the open made in SetUp, the second the one above. Only the first function
    // has a flags argument, and its text shows it.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("Fg_InitHandleSlaveAware image=TestDesign.qdl board=" + std::to_string(kBoard) +
                  " imageHandle=" + std::to_string(image) + " flags=0",
              calls[0]);
    EXPECT_EQ("Fg_InitHandle image=Other.qdl board=" + std::to_string(kBoard) + " imageHandle=" + std::to_string(image),
              calls[1]);
}

TEST_F(Board, ImagesOpenFromFilesByNameOrPath) {
    namespace fs = std::filesystem;
    // Beside the qdlrt library: <build>/lib/TestDesign.qdl.
    QdlImageHandle byName = qdl_openImageFile("TestDesign.qdl", 1879, 1);
    EXPECT_NE(0u, byName);
    qdl_closeImage(byName);
    EXPECT_EQ(0u, qdl_openImageFile("NoSuchDesign.qdl", 1879, 1));
    // A missing file and a null name both answer 0, the same as any failed open.
    EXPECT_EQ(0u, qdl_openImageFile(nullptr, 1879, 1));
    // The current folder comes first.
    const fs::path dir = fs::temp_directory_path() / ("standins_qdl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    {
        // The stream is closed at the end of this block, so all bytes are on disk before the file
        // is opened. Binary mode keeps Windows from changing bytes that look like line ends.
        std::ofstream out(dir / "Local.qdl", std::ios::binary);
        out.write(reinterpret_cast<const char*>(brix::brix_design_image), brix::brix_design_image_size);
    }
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. It is set back right after the open and
    // before any check, so that neither a failure nor a later test sees the temporary folder.
    fs::current_path(dir);
    const QdlImageHandle local = qdl_openImageFile("Local.qdl", 1879, 1);
    fs::current_path(before);
    EXPECT_NE(0u, local);
    qdl_closeImage(local);
    // Back in the old folder, the file can only be found through its full path.
    const QdlImageHandle byPath = qdl_openImageFile((dir / "Local.qdl").string().c_str(), 1879, 1);
    EXPECT_NE(0u, byPath);
    qdl_closeImage(byPath);
    fs::remove_all(dir);
}

TEST_F(Board, ImageOpenFaultAndCloseCounts) {
    simboard_failImageOpen(1);
    EXPECT_EQ(0u, qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1));
    // The fault lasts until it is switched off, so this must come before the open that is meant to
    // succeed.
    simboard_failImageOpen(0);
    const QdlImageHandle second = qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1);
    ASSERT_NE(0u, second);
    // The count is taken just before the closes, so the check below rests on the difference alone.
    const int closes = simboard_counter(SIM_COUNT_IMAGE_CLOSE);
    qdl_closeImage(second);
    // The second close of the same handle does no harm to the first count; it is counted apart as
    // invalid.
    qdl_closeImage(second);
    EXPECT_EQ(closes + 1, simboard_counter(SIM_COUNT_IMAGE_CLOSE));
    EXPECT_EQ(1, simboard_counter(SIM_COUNT_IMAGE_CLOSE_INVALID));
}

TEST_F(Board, AccessAfterTheImageClosedFails) {
    qdl_closeImage(image);
    std::uint32_t v = 1;
    // The identifier is built from the base number instead of being looked up, so the test doesn't
    // depend on a lookup that would need the closed image.
    EXPECT_EQ(SIM_ERR_NOT_INIT, Fg_setParameterWithType(fg, SIM_INNER_ID_BASE + 1, &v, 0, FG_PARAM_TYPE_UINT32_T));
    // Without its image the handle can no longer reach registers, but it can and must still be
    // freed.
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
    fg = nullptr;
    // With 0 here TearDown doesn't pass on the handle that this test has already closed.
    image = 0;
}

TEST_F(Board, AcquisitionCountsPicturesUpToItsLimit) {
    EXPECT_EQ(0, Fg_getLastPicNumberEx(fg, 0, nullptr));
    // The acquisition on channel 0 is limited to three pictures; a second start is refused while
    // it runs.
    ASSERT_EQ(0, Fg_AcquireEx(fg, 0, 3, 0, nullptr));
    EXPECT_EQ(SIM_ERR_ALREADY_STARTED, Fg_AcquireEx(fg, 0, 3, 0, nullptr));
    // Each query moves the count on by one picture, so two calls in a row give 1 and 2. The
    // blocking call waits for number 3, and from then on the count stands still at the limit.
    EXPECT_EQ(1, Fg_getLastPicNumberEx(fg, 0, nullptr));
    EXPECT_EQ(2, Fg_getLastPicNumberEx(fg, 0, nullptr));
    EXPECT_EQ(3, Fg_getLastPicNumberBlockingEx(fg, 3, 0, 100, nullptr));
    EXPECT_EQ(3, Fg_getLastPicNumberEx(fg, 0, nullptr));
    // Picture 4 lies beyond the limit and can't arrive, so the wait ends with a timeout.
    EXPECT_EQ(SIM_ERR_TIMEOUT, Fg_getLastPicNumberBlockingEx(fg, 4, 0, 100, nullptr));
    EXPECT_EQ(3, Fg_getStatusEx(fg, 0, 0, 0, nullptr));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, Fg_AcquireEx(fg, 2, 1, 0, nullptr));
    EXPECT_EQ(0, Fg_stopAcquireEx(fg, 0, nullptr, 0));
    EXPECT_EQ(simboard_appletId("TestDesign"), Fg_getAppletId(fg, nullptr));
    // The result of the call and the last error are injected apart, as -5 and -77. Channel 1 has
    // not been started, so the failure comes from the fault and not from a running acquisition.
    simboard_failCall("Fg_AcquireEx", -5, -77);
    EXPECT_EQ(-5, Fg_AcquireEx(fg, 1, 1, 0, nullptr));
    EXPECT_EQ(-77, Fg_getLastErrorNumber(fg));
}

TEST_F(Board, RawAccessFollowsWidthKindAndWritability) {
    const int counter = qdl_registerId(image, kCounter);
    // The value is given as a low and a high word: 0xFF above 0x89ABCDEF makes 0xFF89ABCDEF, which
    // fills the 40 bits exactly. A high word of 0x100 would need a 41st bit and is refused.
    EXPECT_EQ(0, brixhw_writeRegister(kBoard, counter, 0x89ABCDEFu, 0xFF));
    std::uint64_t v = 0;
    EXPECT_EQ(0, brixhw_readRegister(kBoard, counter, &v));
    EXPECT_EQ(0xFF89ABCDEFull, v);
    EXPECT_EQ(SIM_ERR_VALUE_OUT_OF_RANGE, brixhw_writeRegister(kBoard, counter, 0, 0x100));
    EXPECT_EQ(SIM_ERR_ACCESS_DENIED, brixhw_writeRegister(kBoard, qdl_registerId(image, kSerial), 1, 0));
    EXPECT_EQ(SIM_ERR_INVALID_TYPE, brixhw_writeRegister(kBoard, qdl_registerId(image, kLabel), 1, 0));
    // No handle was ever opened on board 77, so even a valid identifier leads nowhere there.
    EXPECT_EQ(SIM_ERR_NOT_INIT, brixhw_readRegister(SIMBOARD_BOARD_HANDLE(77), counter, &v));
    EXPECT_EQ(SIM_ERR_INVALID_PARAMETER, brixhw_readRegister(kBoard, counter, nullptr));
    const std::vector<JournalEntry> writes = brix::test::journalOf(SIM_SOURCE_BRIXHW, SIM_OP_SET);
    ASSERT_FALSE(writes.empty());
    // The type in the journal follows from the register here, since a raw write names none: 40
    // bits don't fit into a 32-bit type.
    EXPECT_EQ(FG_PARAM_TYPE_UINT64_T, writes[0].valueType);  // wider than 32 bits
}

TEST_F(Board, EventsOfTheInnerHandle) {
    // An event's mask is one bit at its index in the image: index 2 gives 4 and index 3 gives 8.
    // An unknown name gives 0, and the mask 3 has two bits set, so no single event has that name.
    EXPECT_EQ(4u, Fg_getEventMask(fg, "Device1_Process1_Overflow"));
    EXPECT_EQ(0u, Fg_getEventMask(fg, "NoSuchEvent"));
    EXPECT_STREQ("Device1_Process2_Trigger_Internal", Fg_getEventName(fg, 8));
    EXPECT_EQ(nullptr, Fg_getEventName(fg, 3));
}

TEST_F(Board, StaleOrForeignRecordsAreRefused) {
    // A zeroed record that no open call returned stands for a foreign handle. The calls must
    // recognise it and refuse it instead of working on its contents.
    Fg_Struct fake{};
    EXPECT_EQ(SIM_ERR_NOT_INIT, Fg_FreeGrabber(&fake));
    EXPECT_EQ(SIM_ERR_NOT_INIT, Fg_AcquireEx(&fake, 0, 1, 0, nullptr));
    EXPECT_EQ(nullptr, Fg_getParameterInfo(&fake, 0));
    EXPECT_EQ(0, Fg_FreeGrabber(fg));
    // This passes the pointer that was freed one line earlier, so the library has to know which
    // handles are live.
    EXPECT_EQ(SIM_ERR_NOT_INIT, Fg_FreeGrabber(fg));
    fg = nullptr;
}

TEST_F(Board, SavedConfigurationLoadsBack) {
    std::int32_t t = 4321;
    ASSERT_EQ(0, Fg_setParameterWithType(fg, 600, &t, 1, FG_PARAM_TYPE_INT32_T));
    const std::string file = (std::filesystem::temp_directory_path() / "standins_inner.cfg").string();
    ASSERT_EQ(0, Fg_saveConfig(fg, file.c_str()));
    t = 99;
    // The value is changed between saving and loading; otherwise the 4321 at the end could simply
    // be the one that was never touched.
    ASSERT_EQ(0, Fg_setParameterWithType(fg, 600, &t, 1, FG_PARAM_TYPE_INT32_T));
    ASSERT_EQ(0, Fg_loadConfig(fg, file.c_str()));
    EXPECT_EQ(0, Fg_getParameterWithType(fg, 600, &t, 1, FG_PARAM_TYPE_INT32_T));
    EXPECT_EQ(4321, t);
    std::remove(file.c_str());
    // A folder that does not exist makes the save fail with an error of its own.
    EXPECT_EQ(SIM_ERR_FILE, Fg_saveConfig(fg, "/no/such/folder/x.cfg"));
}

// Every node of a tree, categories first visited through the root chain.
void collect(ParameterInfoNode* node, std::vector<ParameterInfoNode*>& out) {
    out.push_back(node);
    // The nodes keep their details in a union, and only a category has children in it; for any
    // other kind this part must not be read.
    if (node->kind != PINODE_CATEGORY) return;
    for (int i = 0; i < node->u.category.childCount; ++i) {
        // Each child knows its place among its siblings, and that number must agree with its
        // position in the array.
        EXPECT_EQ(i, node->u.category.children[i]->childIndex);
        collect(node->u.category.children[i], out);
    }
}

TEST_F(Board, ParameterTreeNamesEveryParameterWithItsIdentifier) {
    // The second argument is a port, which every node found below repeats. Port 1 exists, 2 and -1
    // do not and give null.
    ParameterInfoNode* root = Fg_getParameterInfo(fg, 1);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(nullptr, Fg_getParameterInfo(fg, 2));
    EXPECT_EQ(nullptr, Fg_getParameterInfo(fg, -1));
    std::vector<ParameterInfoNode*> nodes;
    std::vector<std::string> roots;
    // The top categories form a linked list through nextRoot, and each has its own subtree. Only
    // the order of these three roots is fixed by the test.
    for (ParameterInfoNode* r = root; r != nullptr; r = r->nextRoot) {
        EXPECT_EQ(PINODE_CATEGORY, r->kind);
        EXPECT_EQ(0, r->depth);
        roots.push_back(r->displayName);
        collect(r, nodes);
    }
    EXPECT_EQ((std::vector<std::string>{"Design Registers", "Simulation", "Acquisition"}), roots);
    int leaves = 0;
    for (ParameterInfoNode* n : nodes) {
        EXPECT_EQ(1, n->port);
        // Categories carry no parameter, so the checks and the count from here on are for leaves
        // alone.
        if (n->kind == PINODE_CATEGORY) continue;
        ++leaves;
        // Looking up the name in the tree must give the identifier in the tree, which ties this
        // description to the one the access calls use.
        EXPECT_EQ(n->id, id(n->sdkName)) << n->sdkName;
        // The limits in the tree follow from the register widths: a 12-bit element ends at 4095
        // and the 16-bit width at 65535. As each leaf has its own kind of details in the union,
        // the name decides which part is read.
        if (std::string(n->sdkName) == kLut) {
            EXPECT_EQ(PINODE_INTEGER_ARRAY, n->kind);
            EXPECT_EQ(256, n->u.integerArray.elementCount);
            EXPECT_EQ(4095, n->u.integerArray.max);
        }
        if (std::string(n->sdkName) == kWidth) {
            EXPECT_EQ(65535, n->u.integer.max);
        }
        if (std::string(n->sdkName) == kSerial) {
            EXPECT_EQ(PIACCESS_READ, n->access);
        }
        if (std::string(n->sdkName) == "FG_SIM_MODE") {
            ASSERT_EQ(2, n->u.enumeration.entryCount);
            EXPECT_STREQ("FG_SIM_TEST", n->u.enumeration.entrySymbols[1]);
        }
    }
    // The library's own parameter count must equal the number of leaves, so no parameter is
    // missing from the tree or listed twice unnoticed.
    EXPECT_EQ(Fg_getNrOfParameter(fg), leaves);
}

}  // namespace
