// Fuzz target: the configuration-file (.zcf) reader.
//
// Any file content must be read without a crash, leak or undefined behaviour;
// values never hold a line break; a bounded copy never overruns its buffer and
// is a prefix of the whole value; a text value read from one file is written
// and read back unchanged.
#include "description/config_file_parser.h"
#include "description/number_text.h"

#include "fuzz_input_file.h"

#include <cstring>
#include <string>

using fuzzfile::require;

namespace {

const char* const kKeys[] = {"FG_WIDTH", "FG_TRIGGERIN_DOWNSCALE", "FG_TRIGGERIN_DOWNSCALE_PHASE", "FG_DEBUGFILE",
                             "FG_PROCESSING_GAIN", "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", "A", ""};

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

void checkTextValue(int result, const std::string& value) {
    require(!hasLineBreak(value));
    if (result != 0) require(value == "Error");
}

// The bounded copy is the value's prefix, terminated inside the buffer.
void checkBounded(const std::string& whole, const char* buffer, std::size_t size) {
    const std::size_t length = strnlen(buffer, size);
    require(length < size);
    require(whole.compare(0, length, buffer, length) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzfile::InputFile input(".zcf");
    static const fuzzfile::InputFile copy(".zcf");
    input.write(data, size);

    Fg_ConfigFileParser parser(nullptr, input.name(), true);
    require(parser.isOpen());
    std::string value;
    for (const char* key : {"Hersteller", "Typ", "Version", "AktivePort"}) {
        checkTextValue(parser.parseKeyFromLine(key, value), value);
    }
    std::int32_t port = 0;
    parser.parseIntKeyFromHeader("AktivePort", port);

    for (int p = -1; p <= 4; ++p) {
        for (const char* key : kKeys) {
            const int result = parser.parsePortKey(p, key, value);
            if (p >= 0) checkTextValue(result, value);
            char small[5];
            char full[Fg_ConfigFileParser::kValueBufferSize];
            std::memset(small, 'x', sizeof small);
            require(parser.parsePortKey(p, key, small, sizeof small) == result);
            require(parser.parsePortKey(p, key, full) == result);
            if (result == 0) {
                checkBounded(value, small, sizeof small);
                checkBounded(value, full, sizeof full);
            }
            std::int32_t i = 0;
            std::int64_t i64 = 0;
            std::uint64_t u64 = 0;
            double d = 0.0;
            parser.parsePortIntKey(p, key, i);
            parser.parsePortInt64Key(p, key, i64);
            parser.parsePortUInt64Key(p, key, u64);
            parser.parsePortDoubleKey(p, key, d);

            // A text value that was read goes back into a file and reads back the same,
            // unless it holds characters that end a value or a NUL.
            if (p >= 0 && result == 0 && *key != '\0' && value.find_first_of("=;'") == std::string::npos &&
                value.find('\0') == std::string::npos) {
                {
                    Fg_ConfigFileParser writer(nullptr, nullptr, false);
                    require(writer.setSaveFile(copy.name()));
                    require(writer.writePortSection(p) == 0);
                    require(writer.writeConfigFile(key, value.c_str()) == 0);
                    require(writer.close() == 0);
                }
                Fg_ConfigFileParser reader(nullptr, copy.name(), true);
                std::string back;
                require(reader.parsePortKey(p, key, back) == 0);
                require(back == value);
            }
        }
    }

    // The number conversions on the raw bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t i = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    double d = 0.0;
    Fg_ConfigFileParser::getIntValue(text.c_str(), i);
    Fg_ConfigFileParser::getInt64Value(text.c_str(), i64);
    Fg_ConfigFileParser::getUInt64Value(text.c_str(), u64);
    Fg_ConfigFileParser::getDoubleValue(text.c_str(), d);
    if (brix::files::parseDoubleExact(text, d)) {
        double back = 0.0;
        require(brix::files::parseDoubleExact(brix::files::formatFixed12(d), back));
        require(brix::files::parseDoubleExact(brix::files::formatDouble(d), back));
    }
    return 0;
}
