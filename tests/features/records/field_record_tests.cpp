// The field records of every design from outside, through its exports: every
// parameter that takes a run record (value type 4096) - the Power-over-CoaXPress
// channels and the lookup-table values - with every element type a caller can
// put into the record. The caller's elements are a heap block of exactly the
// record's count of elements of its type (of one byte per element where the
// type names no element), so that under the sanitizer build a write past the
// record stops the test. A record is read and written as its own element type,
// or refused and left untouched: a read with -6000, a run written into a
// lookup table with -2070; a refused write changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "error_codes.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
using namespace brix::wrapper::sdk;

constexpr int kTypeField = 4096;
constexpr int kTypeEntry = 4098;
constexpr std::uint32_t kChannels = 4;  // the board's Power-over-CoaXPress channels
constexpr unsigned char kUntouched = 0xA5;

// Element kinds as a set of bits.
constexpr unsigned kInt32 = 1, kInt64 = 2, kDouble = 4;

// An element type a caller may put into a record, and the bytes of one element.
struct ElementType {
    const char* name;
    std::int32_t type;
    std::size_t size;  // 0: the type names no element
    unsigned kind;     // 0: none
};

constexpr ElementType kElementTypes[] = {
    {"int32", 1, 4, kInt32},        {"uint32", 2, 4, kInt32},     {"int64", 3, 8, kInt64},
    {"uint64", 4, 8, kInt64},       {"double", 5, 8, kDouble},    {"no type", 0, 0, 0},
    {"text", 6, 0, 0},              {"text pointer", 22, 0, 0},   {"run records", kTypeField, 0, 0},
    {"entry records", kTypeEntry, 0, 0}, {"negative", -1, 0, 0},
};

// The caller's elements: a heap block of exactly `count` elements of the
// type, filled with kUntouched.
class Elements {
public:
    Elements(const ElementType& t, std::uint32_t count)
        : type_(t), bytes_(count * (t.size != 0 ? t.size : 1)), block_(new unsigned char[bytes_ == 0 ? 1 : bytes_]) {
        std::memset(block_.get(), kUntouched, bytes_);
    }
    void* data() { return block_.get(); }
    bool untouched() const {
        for (std::size_t i = 0; i < bytes_; ++i) {
            if (block_[i] != kUntouched) return false;
        }
        return true;
    }
    // Element i read as the type (an integer type's elements as numbers).
    double number(std::uint32_t i) const {
        const unsigned char* at = block_.get() + i * type_.size;
        switch (type_.kind) {
        case kInt32: {
            std::uint32_t v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case kInt64: {
            std::uint64_t v;
            std::memcpy(&v, at, sizeof v);
            return static_cast<double>(v);
        }
        default: {
            double v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        }
    }
    // Writes element i as the type.
    void set(std::uint32_t i, std::uint32_t value) {
        unsigned char* at = block_.get() + i * type_.size;
        if (type_.kind == kInt32) std::memcpy(at, &value, sizeof value);
        if (type_.kind == kInt64) {
            const std::uint64_t wide = value;
            std::memcpy(at, &wide, sizeof wide);
        }
        if (type_.kind == kDouble) {
            const double real = value;
            std::memcpy(at, &real, sizeof real);
        }
    }

private:
    ElementType type_;
    std::size_t bytes_;
    std::unique_ptr<unsigned char[]> block_;
};

std::string channelRegister(const char* what, std::uint32_t channel) {
    return std::string("Device1_Process0_BoardStatus_PoCXP") + what + "Port_" + std::to_string(channel);
}

class FieldRecords : public AppletTest {
protected:
    // The design's lookup-table value parameters (those that answer an entry).
    std::vector<std::int32_t> lutValueIds() {
        std::vector<std::int32_t> ids;
        for (std::int32_t id : {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE, FG_LUT_VALUE}) {
            FieldValueRecord entry{0, 0};
            if (getRaw(id, &entry, 0, kTypeEntry) == 0) ids.push_back(id);
        }
        return ids;
    }
    std::uint32_t lutEntries() { return 1u << get(FG_LUT_IN_BITS); }
    // Entries first .. first + count - 1 of a table, read as 32-bit elements.
    std::vector<std::uint32_t> entries(std::int32_t id, std::uint32_t first, std::uint32_t count) {
        std::vector<std::uint32_t> values(count);
        FieldArrayRecord record{2, first, count, values.data()};
        EXPECT_EQ(getRaw(id, &record, 0, kTypeField), 0);
        return values;
    }
};

// Channels 1 to 3 read in each element type: doubles for currents and
// voltages, 32-bit integers for states; every other type is refused.
TEST_P(FieldRecords, ChannelsAreReadAsTheRecordsElementTypeOrRefused) {
    const struct {
        const char* what;
        std::int32_t id;
        unsigned served;
        double (*expected)(std::uint32_t channel);
    } channels[] = {
        {"Current", FG_SYSTEMMONITOR_CHANNEL_CURRENT, kDouble, [](std::uint32_t c) { return c + 1.25; }},
        {"Voltage", FG_SYSTEMMONITOR_CHANNEL_VOLTAGE, kDouble, [](std::uint32_t c) { return 12.5 + c; }},
        {"State", FG_SYSTEMMONITOR_CHANNEL_STATE, kInt32, [](std::uint32_t c) { return 7.0 + c; }},
    };
    for (std::uint32_t c = 0; c < kChannels; ++c) {
        presetDouble(channelRegister("Current", c), 1000.0 * (c + 1.25));  // milliamperes
        presetDouble(channelRegister("Voltage", c), 12.5 + c);
        presetInt(channelRegister("State", c), 7 + c);
    }
    const std::uint32_t first = 1, count = kChannels - 1;
    for (const auto& channel : channels) {
        for (const ElementType& t : kElementTypes) {
            SCOPED_TRACE(std::string(channel.what) + " as " + t.name);
            Elements elements(t, count);
            FieldArrayRecord record{t.type, first, count, elements.data()};
            mark();
            if ((channel.served & t.kind) != 0) {
                ASSERT_EQ(getRaw(channel.id, &record, 0, kTypeField), 0);
                for (std::uint32_t k = 0; k < count; ++k) EXPECT_EQ(elements.number(k), channel.expected(first + k)) << k;
            } else {
                EXPECT_EQ(getRaw(channel.id, &record, 0, kTypeField), kInvalidValue);
                EXPECT_TRUE(elements.untouched());
                EXPECT_TRUE(readEntries().empty()) << "refused before any channel is read";
            }
        }
    }
}

// The last three entries of every table read in each element type: each
// entry's value as a 32-bit or 64-bit integer or a double; every other type
// is refused.
TEST_P(FieldRecords, TableEntriesAreReadAsTheRecordsElementTypeOrRefused) {
    const std::uint32_t size = lutEntries();
    const std::uint32_t first = size - 3, count = 3;
    const std::vector<std::uint32_t> stored = {11, 4095, 3};
    for (std::int32_t id : lutValueIds()) {
        std::vector<std::uint32_t> values = stored;
        FieldArrayRecord put{2, first, count, values.data()};
        ASSERT_EQ(setRaw(id, &put, 0, kTypeField), 0) << id;
        for (const ElementType& t : kElementTypes) {
            SCOPED_TRACE(std::to_string(id) + " as " + t.name);
            Elements elements(t, count);
            FieldArrayRecord record{t.type, first, count, elements.data()};
            if (t.kind != 0) {
                ASSERT_EQ(getRaw(id, &record, 0, kTypeField), 0);
                for (std::uint32_t k = 0; k < count; ++k) EXPECT_EQ(elements.number(k), stored[k]) << k;
            } else {
                EXPECT_EQ(getRaw(id, &record, 0, kTypeField), kInvalidValue);
                EXPECT_TRUE(elements.untouched());
            }
        }
    }
}

// The last three entries of every table written in each element type: 32-bit
// elements go into the table and its memories; every other type is refused
// with -2070 before an element is read, and changes neither.
TEST_P(FieldRecords, TableEntriesAreWrittenFrom32BitElementsOnly) {
    const std::uint32_t size = lutEntries();
    const std::uint32_t first = size - 3, count = 3;
    std::uint32_t round = 0;
    for (std::int32_t id : lutValueIds()) {
        for (const ElementType& t : kElementTypes) {
            SCOPED_TRACE(std::to_string(id) + " as " + t.name);
            const std::vector<std::uint32_t> before = entries(id, first, count);
            Elements elements(t, count);
            ++round;
            for (std::uint32_t k = 0; k < count; ++k) elements.set(k, 100 * round + k);
            FieldArrayRecord record{t.type, first, count, elements.data()};
            mark();
            if (t.kind == kInt32) {
                ASSERT_EQ(setRaw(id, &record, 0, kTypeField), 0);
                EXPECT_FALSE(writes().empty());
                EXPECT_EQ(entries(id, first, count),
                          (std::vector<std::uint32_t>{100 * round, 100 * round + 1, 100 * round + 2}));
            } else {
                EXPECT_EQ(setRaw(id, &record, 0, kTypeField), kInvalidParameter);
                EXPECT_TRUE(writes().empty());
                EXPECT_EQ(entries(id, first, count), before);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, FieldRecords, ::testing::ValuesIn(everyDesign()), designName);

}  // namespace
