#include "description/config_file_parser.h"

#include "description/debug_log_file.h"
#include "description/number_text.h"
#include "description/text_file.h"

#include <cstring>

using brix::files::kLineEnd;

namespace {

const char* const kHeaderSection = "[Kamerasektion]";
const int kMaxPort = 25;  // "[Port A]" to "[Port Z]"

// A section line holds "[" with no "=" before it, so a key line whose text
// value holds a bracket is never taken for one.
bool isSectionLine(const std::string& line) {
    const std::string::size_type bracket = line.find('[');
    if (bracket == std::string::npos) return false;
    const std::string::size_type equals = line.find('=');
    return equals == std::string::npos || equals > bracket;
}

// The section line of 'section'. A section text that ends in "\n" must stand
// at the end of the line.
bool isLineOfSection(const std::string& line, const char* section) {
    if (!isSectionLine(line)) return false;
    std::string text(section);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
    }
    return line.find(text) != std::string::npos;
}

// The line begins with the key at its first character, followed by "=".
bool isLineOfKey(const std::string& line, const char* key, std::size_t keyLength) {
    return line.size() > keyLength && line[keyLength] == '=' && line.compare(0, keyLength, key) == 0;
}

// The value of a key line: after the "=", with "=", ";" and "'" at its start
// skipped, up to the next "=", ";", "'" or the end of the line.
std::string valueOfKeyLine(const std::string& line, std::size_t keyLength) {
    std::string::size_type first = line.find_first_not_of("=;'", keyLength + 1);
    if (first == std::string::npos) return std::string();
    const std::string::size_type last = line.find_first_of("=;'\r", first);
    return line.substr(first, last == std::string::npos ? std::string::npos : last - first);
}

// The second piece of the line split at "=" and "'" (empty when there is none).
std::string secondPiece(const std::string& line) {
    const char* const delimiters = "='";
    std::string::size_type first = line.find_first_not_of(delimiters);
    if (first == std::string::npos) return std::string();
    const std::string::size_type endOfFirst = line.find_first_of(delimiters, first);
    if (endOfFirst == std::string::npos) return std::string();
    const std::string::size_type second = line.find_first_not_of(delimiters, endOfFirst);
    if (second == std::string::npos) return std::string();
    const std::string::size_type last = line.find_first_of("='\r", second);
    return line.substr(second, last == std::string::npos ? std::string::npos : last - second);
}

bool holdsError(const std::string& value) { return value.find("Error") != std::string::npos; }

}  // namespace

Fg_ConfigFileParser::Fg_ConfigFileParser(DebugLogFile* sink, const char* fileName, bool readOnly) : sink_(sink) {
    trace("Fg_ConfigFileParser::Fg_ConfigFileParser(char * filename)");
    if (fileName != nullptr && checkFileType(fileName) && checkFileExist(fileName)) {
        stream_ = std::fopen(fileName, readOnly ? "rb" : "r+b");
        updateMode_ = stream_ != nullptr && !readOnly;
    }
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() {
    trace("Fg_ConfigFileParser::~Fg_ConfigFileParser()");
    close();
}

void Fg_ConfigFileParser::trace(const char* text) {
    if (sink_ != nullptr) sink_->trace(text);
}

// ---- file tests ------------------------------------------------------------------------

bool Fg_ConfigFileParser::checkFileType(const char* fileName) {
    trace("Fg_ConfigFileParser::checkFileType");
    const bool ok = fileName != nullptr && std::strstr(fileName, ".zcf") != nullptr;
    trace(ok ? "File type ok" : "File type not ok");
    return ok;
}

bool Fg_ConfigFileParser::checkFileExist(const char* fileName) {
    trace("Fg_ConfigFileParser::checkFileExist");
    const bool exists = brix::files::fileCanBeRead(fileName);
    if (sink_ != nullptr) sink_->note(exists ? "Config File exist" : "Config File don't exist");
    return exists;
}

bool Fg_ConfigFileParser::setSaveFile(const char* fileName) {
    trace("Fg_ConfigFileParser::setSaveFile");
    if (!checkFileType(fileName)) {
        if (sink_ != nullptr) sink_->error("Config File is Invalid");
        return false;
    }
    close();
    writeFailed_ = false;
    stream_ = std::fopen(fileName, "wb");
    updateMode_ = false;
    if (stream_ == nullptr) {
        if (sink_ != nullptr) sink_->error("Config File: fopen failed");
        return false;
    }
    if (sink_ != nullptr) sink_->note("Config File is valid");
    return true;
}

const std::string* Fg_ConfigFileParser::content() {
    if (stream_ == nullptr) return nullptr;
    if (!contentRead_) {
        std::rewind(stream_);
        if (!brix::files::readAll(stream_, content_)) std::clearerr(stream_);  // unreadable: no lines
        contentRead_ = true;
    }
    return &content_;
}

int Fg_ConfigFileParser::close() {
    if (stream_ != nullptr) {
        const bool flushed = std::fflush(stream_) == 0;
        const bool closed = std::fclose(stream_) == 0;
        stream_ = nullptr;
        updateMode_ = false;
        contentRead_ = false;
        content_.clear();
        if (!flushed || !closed) writeFailed_ = true;
    }
    return writeFailed_ ? kErrFileWrite : kOk;
}

// ---- writers ---------------------------------------------------------------------------

int Fg_ConfigFileParser::writeText(const std::string& text) {
    if (stream_ == nullptr) return kErrFileWrite;
    contentRead_ = false;
    bool ok = !updateMode_ || std::fseek(stream_, 0, SEEK_END) == 0;
    ok = ok && std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
    ok = ok && std::fflush(stream_) == 0;
    if (!ok) {
        writeFailed_ = true;
        return kErrFileWrite;
    }
    return kOk;
}

int Fg_ConfigFileParser::writeKeyLine(const char* key, const std::string& valueText) {
    if (key == nullptr || brix::files::containsLineBreak(key) ||
        valueText.find_first_of("\r\n") != std::string::npos) {
        return kErrValueNotAllowed;
    }
    return writeText(std::string(key) + "=" + valueText + ";" + kLineEnd);
}

int Fg_ConfigFileParser::writeConfigFileHeader() {
    trace("Fg_ConfigFileParser::writeConfigFileHeader");
    const int first = writeText(std::string(kHeaderSection) + kLineEnd);
    const int second = writeText(std::string(kLineEnd) + "ConfigFileVersion=2.0;" + kLineEnd);
    return first != kOk ? first : second;
}

int Fg_ConfigFileParser::writeConfigFile(const char* key, const char* text) {
    trace("Fg_ConfigFileParser::writeConfigFile");
    if (text == nullptr) return kErrValueNotAllowed;
    return writeKeyLine(key, std::string("'") + text + "'");
}

int Fg_ConfigFileParser::writeConfigFileValue(const char* key, const char* valueText) {
    trace("Fg_ConfigFileParser::writeConfigFileValue");
    if (valueText == nullptr) return kErrValueNotAllowed;
    return writeKeyLine(key, valueText);
}

int Fg_ConfigFileParser::writeConfigFileIntKey(const char* key, std::int32_t value) {
    trace("Fg_ConfigFileParser::writeConfigFileIntKey");
    return writeKeyLine(key, brix::files::formatInt(value));
}

int Fg_ConfigFileParser::writeConfigFileUInt64Key(const char* key, std::uint64_t value) {
    trace("Fg_ConfigFileParser::writeConfigFileUInt64Key");
    return writeKeyLine(key, brix::files::formatUInt(value));
}

int Fg_ConfigFileParser::writeConfigFileInt64Key(const char* key, std::int64_t value) {
    trace("Fg_ConfigFileParser::writeConfigFileUInt64Key");
    return writeKeyLine(key, brix::files::formatInt(value));
}

int Fg_ConfigFileParser::wrtiteConfigFileDoubleKey(const char* key, double value) {
    trace("Fg_ConfigFileParser::wrtiteConfigFileDoubleKey");
    return writeKeyLine(key, brix::files::formatDouble(value));
}

int Fg_ConfigFileParser::writePortSection(int port) {
    trace("Fg_ConfigFileParser::writePortSection");
    const std::string name = makePortSectionName(port);
    if (name.empty()) return kErrValueNotAllowed;
    return writeText(std::string(kLineEnd) + name + kLineEnd);
}

// ---- readers ---------------------------------------------------------------------------

int Fg_ConfigFileParser::parseKey(const char* section, const char* key, std::string& value) {
    trace("Fg_ConfigFileParser::parseKey");
    const std::string* text = content();
    if (text != nullptr && section != nullptr && key != nullptr && *key != '\0') {
        const std::size_t keyLength = std::strlen(key);
        brix::files::LineCursor lines(*text);
        std::string line;
        bool inSection = false;
        while (lines.next(line)) {
            if (!inSection) {
                inSection = isLineOfSection(line, section);
                continue;
            }
            if (isSectionLine(line)) break;  // the next section: the key is not in its own section
            if (isLineOfKey(line, key, keyLength)) {
                value = valueOfKeyLine(line, keyLength);
                return kOk;
            }
        }
    }
    value = "Error";
    return kErrKeyNotFound;
}

int Fg_ConfigFileParser::parseKey(const char* section, const char* key, char* value, std::size_t valueSize) {
    std::string text;
    const int result = parseKey(section, key, text);
    brix::files::copyBounded(text, value, valueSize);
    return result;
}

int Fg_ConfigFileParser::parseIntKey(const char* section, const char* key, std::int32_t& value) {
    trace("Fg_ConfigFileParser::parseIntKey");
    std::string text;
    parseKey(section, key, text);
    if (holdsError(text)) return kErrNotFound;
    return getIntValue(text.c_str(), value);
}

int Fg_ConfigFileParser::parseUInt64Key(const char* section, const char* key, std::uint64_t& value) {
    trace("Fg_ConfigFileParser::parseIntKey");
    std::string text;
    parseKey(section, key, text);
    if (holdsError(text)) return kErrNotFound;
    return getUInt64Value(text.c_str(), value);
}

int Fg_ConfigFileParser::parseInt64Key(const char* section, const char* key, std::int64_t& value) {
    trace("Fg_ConfigFileParser::parseIntKey");
    std::string text;
    parseKey(section, key, text);
    if (holdsError(text)) return kErrNotFound;
    return getInt64Value(text.c_str(), value);
}

int Fg_ConfigFileParser::parseDoubleKey(const char* section, const char* key, double& value) {
    trace("Fg_ConfigFileParser::parseDoubleKey");
    std::string text;
    parseKey(section, key, text);
    if (holdsError(text)) return kErrNotFound;
    return getDoubleValue(text.c_str(), value);
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, std::string& value) {
    trace("Fg_ConfigFileParser::parseKeyFromLine");
    const std::string* text = content();
    if (text != nullptr && key != nullptr && *key != '\0') {
        const std::size_t keyLength = std::strlen(key);
        brix::files::LineCursor lines(*text);
        std::string line;
        while (lines.next(line)) {
            if (isSectionLine(line)) {
                if (line.find(kHeaderSection) == std::string::npos) break;  // a port section: header ends
                continue;
            }
            if (isLineOfKey(line, key, keyLength)) {
                value = secondPiece(line);
                return kOk;
            }
        }
    }
    value = "Error";
    return kErrKeyNotFound;
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, char* value, std::size_t valueSize) {
    std::string text;
    const int result = parseKeyFromLine(key, text);
    brix::files::copyBounded(text, value, valueSize);
    return result;
}

int Fg_ConfigFileParser::parseIntKeyFromHeader(const char* key, std::int32_t& value) {
    trace("Fg_ConfigFileParser::parseIntKeyFromHeader");
    return parseIntKey("[Kamerasektion]\n", key, value);
}

int Fg_ConfigFileParser::parsePortKey(int port, const char* key, std::string& value) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseKey(section.c_str(), key, value);
}

int Fg_ConfigFileParser::parsePortKey(int port, const char* key, char* value, std::size_t valueSize) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseKey(section.c_str(), key, value, valueSize);
}

int Fg_ConfigFileParser::parsePortIntKey(int port, const char* key, std::int32_t& value) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseIntKey(section.c_str(), key, value);
}

int Fg_ConfigFileParser::parsePortDoubleKey(int port, const char* key, double& value) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseDoubleKey(section.c_str(), key, value);
}

int Fg_ConfigFileParser::parsePortUInt64Key(int port, const char* key, std::uint64_t& value) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseUInt64Key(section.c_str(), key, value);
}

int Fg_ConfigFileParser::parsePortInt64Key(int port, const char* key, std::int64_t& value) {
    const std::string section = makePortSectionName(port);
    if (key == nullptr || section.empty()) return kErrNotFound;
    return parseInt64Key(section.c_str(), key, value);
}

// ---- conversions ---------------------------------------------------------------------

int Fg_ConfigFileParser::getIntValue(const char* text, std::int32_t& value) {
    value = brix::files::parseIntPrefix(text);
    return kOk;
}

int Fg_ConfigFileParser::getDoubleValue(const char* text, double& value) {
    value = brix::files::parseDoublePrefix(text);
    return kOk;
}

int Fg_ConfigFileParser::getUInt64Value(const char* text, std::uint64_t& value) {
    brix::files::parseUInt64Prefix(text, value);
    return kOk;
}

int Fg_ConfigFileParser::getInt64Value(const char* text, std::int64_t& value) {
    brix::files::parseInt64Prefix(text, value);
    return kOk;
}

std::string Fg_ConfigFileParser::makePortSectionName(int port) {
    if (port < 0 || port > kMaxPort) return std::string();
    return std::string("[Port ") + static_cast<char>('A' + port) + "]";
}
