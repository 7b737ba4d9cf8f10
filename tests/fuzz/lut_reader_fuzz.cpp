// Fuzz target: the LUT-file (.lut) reader.
//
// The first byte chooses the table size (0 to 15); the rest is the file. Any
// content must be read without a crash, leak or undefined behaviour; a
// refused file changes nothing in the caller's tables; an accepted one fills
// the start of each table, as many entries as its count, and is written and
// read back unchanged.
#include "description/lut_file.h"

#include "fuzz_input_file.h"

#include <vector>

using fuzzfile::require;

namespace {

const std::int32_t kSentinel = 0x5a5a5a5a;
const double kDoubleSentinel = -12345.5;

LutFileRecord recordOf(std::vector<std::int32_t>& table) {
    LutFileRecord record;
    record.values = table.data();
    record.id = kSentinel;
    record.format = kSentinel;
    record.number = kSentinel;
    record.nrOfElements = static_cast<std::int32_t>(table.size());
    return record;
}

KneeLutRecord kneeRecordOf(std::vector<double>& table) {
    KneeLutRecord record;
    record.values = table.data();
    record.nrOfElements = static_cast<std::uint32_t>(table.size());
    return record;
}

void checkUntouched(const std::vector<std::int32_t>& table, const LutFileRecord& record) {
    for (std::int32_t v : table) require(v == kSentinel);
    require(record.id == kSentinel && record.format == kSentinel && record.number == kSentinel);
}

// An accepted section fills entries 0 .. count - 1 (count at most the table
// size); the entries after them stay untouched.
void checkFilled(const std::vector<std::int32_t>& table, const LutFileRecord& record) {
    require(record.nrOfElements >= 0 && static_cast<std::size_t>(record.nrOfElements) <= table.size());
    for (std::size_t i = static_cast<std::size_t>(record.nrOfElements); i < table.size(); ++i) {
        require(table[i] == kSentinel);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzfile::InputFile input(".lut");
    static const fuzzfile::InputFile copy(".lut");
    if (size < 1) return 0;
    const std::size_t n = data[0] % 16;
    input.write(data + 1, size - 1);

    LutFile file;
    {
        std::vector<std::int32_t> red(n, kSentinel), green(n, kSentinel), blue(n, kSentinel);
        LutFileRecord r = recordOf(red), g = recordOf(green), b = recordOf(blue);
        const int result = file.readColorLut(input.name(), r, g, b);
        if (result != 0) {
            require(result == LutFile::kErrFileWrite && !file.lastErrorText().empty());
            checkUntouched(red, r);
            checkUntouched(green, g);
            checkUntouched(blue, b);
        } else {
            checkFilled(red, r);
            checkFilled(green, g);
            checkFilled(blue, b);
            require(file.writeColorLut(copy.name(), r, g, b) == 0);
            std::vector<std::int32_t> red2(n, kSentinel), green2(n, kSentinel), blue2(n, kSentinel);
            LutFileRecord r2 = recordOf(red2), g2 = recordOf(green2), b2 = recordOf(blue2);
            require(file.readColorLut(copy.name(), r2, g2, b2) == 0);
            require(red2 == red && green2 == green && blue2 == blue);
            require(r2.id == r.id && g2.format == g.format && b2.number == b.number);
        }
    }
    {
        std::vector<std::int32_t> gray(n, kSentinel);
        LutFileRecord record = recordOf(gray);
        const int result = file.readLutSection(input.name(), record, "[gray]");
        if (result != 0) {
            checkUntouched(gray, record);
        } else {
            checkFilled(gray, record);
            require(file.writeGrayLut(copy.name(), record) == 0);
            std::vector<std::int32_t> back(n, kSentinel);
            LutFileRecord backRecord = recordOf(back);
            require(file.readLutSection(copy.name(), backRecord, "[gray]") == 0);
            require(back == gray);
        }
    }
    {
        std::vector<double> knee(n, kDoubleSentinel);
        KneeLutRecord record = kneeRecordOf(knee);
        if (file.readKneeLutSection(input.name(), record, "[gray]") != 0) {
            for (double v : knee) require(v == kDoubleSentinel);
        }
        std::vector<double> red(n, kDoubleSentinel), green(n, kDoubleSentinel), blue(n, kDoubleSentinel);
        KneeLutRecord r = kneeRecordOf(red), g = kneeRecordOf(green), b = kneeRecordOf(blue);
        if (file.readKneeLutColor(input.name(), r, g, b) != 0) {
            for (const std::vector<double>* table : {&red, &green, &blue}) {
                for (double v : *table) require(v == kDoubleSentinel);
            }
        }
    }
    return 0;
}
