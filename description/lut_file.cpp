#include "description/lut_file.h"

#include "description/number_text.h"
#include "description/text_file.h"

#include <cstring>
#include <vector>

namespace {

using brix::files::isBlank;

// A LUT line never needs more; a longer one is refused.
const std::size_t kMaxLineLength = 4096;
// Far above the largest table file (3 x 16384 entries); a larger file is refused unread.
const std::size_t kMaxFileSize = 64u * 1024u * 1024u;

const char* const kHeaderKeys[] = {"id", "nrOfElements", "format", "number"};
enum HeaderKey { kId = 0, kCount = 1, kFormat = 2, kNumber = 3, kHeaderKeyCount = 4 };

std::string lineNumberText(long lineNumber) { return "line " + brix::files::formatInt(lineNumber); }

std::size_t firstNonBlank(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

bool isSectionLine(const std::string& line) {
    const std::size_t i = firstNonBlank(line);
    return i < line.size() && line[i] == '[';
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A line of the "key=value;" form (id, nrOfElements, format, number, or a key
// the reader does not know): a letter first and a "=" in it.
bool isHeaderLine(const std::string& line) {
    const std::size_t start = firstNonBlank(line);
    return start < line.size() && isLetter(line[start]) && line.find('=') != std::string::npos;
}

// The text of an entry or header value: up to ";", with only blanks after the ";".
bool valueText(const std::string& text, std::string& value) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) {
        value = text;
        return true;
    }
    for (std::size_t i = semicolon + 1; i < text.size(); ++i) {
        if (!isBlank(text[i])) return false;
    }
    value = text.substr(0, semicolon);
    return true;
}

// One section that a read asks for.
struct SectionRequest {
    const char* text = nullptr;
    bool withHeader = false;  // "# Lut data file v1.1" sections carry id, nrOfElements, format, number
    bool doubles = false;     // KneeLut entries
    std::int64_t tableSize = 0;
    std::int64_t intMinimum = 0, intMaximum = 0;
    double doubleMinimum = 0.0, doubleMaximum = 0.0;

    bool found = false;
    std::int64_t header[kHeaderKeyCount] = {0, 0, 0, 0};
    bool headerSeen[kHeaderKeyCount] = {false, false, false, false};
    std::vector<std::int32_t> ints;
    std::vector<double> reals;
    std::vector<unsigned char> seen;
    std::size_t filled = 0;  // entries read: once it reaches the count, the section's values are read

    bool valuesRead() const { return filled == seen.size(); }
};

class SectionReader {
public:
    SectionReader(const std::string& text, std::vector<SectionRequest>& requests) : text_(text), requests_(requests) {}

    // Reads every requested section; "" on success, else what is wrong.
    std::string read() {
        std::string error = scan(true);
        if (!error.empty()) return error;
        for (SectionRequest& r : requests_) {
            if (!r.found) return std::string(r.text) + " not found";
            if (r.withHeader) {
                if (!r.headerSeen[kCount]) return std::string(r.text) + ": nrOfElements missing";
                if (r.header[kCount] < 0 || r.header[kCount] > r.tableSize) {
                    return std::string(r.text) + ": nrOfElements is " + brix::files::formatInt(r.header[kCount]) +
                           ", the table holds " + brix::files::formatInt(r.tableSize);
                }
                // A smaller count fills the start of the table: the section
                // holds exactly entries 0 .. count - 1.
                r.tableSize = r.header[kCount];
            }
            // The count fits the caller's table: only now is anything allocated.
            const std::size_t n = static_cast<std::size_t>(r.tableSize);
            if (r.doubles) r.reals.assign(n, 0.0); else r.ints.assign(n, 0);
            r.seen.assign(n, 0);
        }
        error = scan(false);
        if (!error.empty()) return error;
        for (const SectionRequest& r : requests_) {
            for (std::size_t i = 0; i < r.seen.size(); ++i) {
                if (!r.seen[i]) return std::string(r.text) + ": entry " + brix::files::formatInt(static_cast<std::int64_t>(i)) + " missing";
            }
        }
        return std::string();
    }

private:
    // First pass (header lines only) or second pass (entries). A section's
    // header lines are read wherever they stand in it; its entry lines until
    // its count is filled: the lines after its last value, other than header
    // lines, are not read, and neither their form nor their length can fail
    // the read.
    std::string scan(bool headers) {
        for (SectionRequest& r : requests_) r.found = false;
        brix::files::LineCursor lines(text_);
        std::string line;
        long lineNumber = 0;
        SectionRequest* current = nullptr;
        while (lines.next(line)) {
            ++lineNumber;
            if (current != nullptr && !isSectionLine(line)) {
                const bool header = isHeaderLine(line);
                if (header != headers) continue;  // the other pass's line
                if (!header && current->valuesRead()) continue;  // after the section's last value: not read
            }
            if (line.size() > kMaxLineLength) return lineNumberText(lineNumber) + " is too long";
            if (isSectionLine(line)) {
                current = nullptr;
                for (SectionRequest& r : requests_) {
                    if (line.find(r.text) == std::string::npos) continue;
                    if (r.found) return std::string(r.text) + " appears twice (" + lineNumberText(lineNumber) + ")";
                    r.found = true;
                    current = &r;
                    break;
                }
                continue;
            }
            if (current == nullptr) continue;
            const std::string error = headers ? headerLine(*current, line) : entryLine(*current, line);
            if (!error.empty()) return std::string(current->text) + ", " + lineNumberText(lineNumber) + ": " + error;
        }
        return std::string();
    }

    static std::string headerLine(SectionRequest& r, const std::string& line) {
        if (!r.withHeader) return std::string();
        const std::size_t start = firstNonBlank(line);
        for (int k = 0; k < kHeaderKeyCount; ++k) {
            const std::size_t length = std::strlen(kHeaderKeys[k]);
            if (line.compare(start, length, kHeaderKeys[k]) != 0) continue;
            std::size_t p = start + length;
            while (p < line.size() && isBlank(line[p])) ++p;
            if (p >= line.size() || line[p] != '=') continue;
            std::string text;
            std::int64_t value = 0;
            if (!valueText(line.substr(p + 1), text) || !brix::files::parseIntExact(text, value) ||
                value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                return std::string(kHeaderKeys[k]) + " is no 32-bit number";
            }
            if (r.headerSeen[k]) return std::string(kHeaderKeys[k]) + " given twice";
            r.headerSeen[k] = true;
            r.header[k] = value;
            return std::string();
        }
        return std::string();
    }

    static std::string entryLine(SectionRequest& r, const std::string& line) {
        const std::size_t start = firstNonBlank(line);
        if (start == line.size() || line[start] == '#') return std::string();
        const char c = line[start];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) return "unexpected text";
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) return "entry without \",\"";
        std::int64_t index = 0;
        if (!brix::files::parseIntExact(line.substr(start, comma - start), index)) return "entry index is no number";
        if (index < 0 || index >= r.tableSize) {
            return "entry index " + brix::files::formatInt(index) + " outside the table of " +
                   brix::files::formatInt(r.tableSize);
        }
        const std::size_t i = static_cast<std::size_t>(index);
        if (r.seen[i]) return "entry " + brix::files::formatInt(index) + " given twice";
        std::string text;
        if (!valueText(line.substr(comma + 1), text)) return "text after \";\"";
        if (r.doubles) {
            double value = 0.0;
            if (!brix::files::parseDoubleExact(text, value)) return "value of entry " + brix::files::formatInt(index) + " is no finite number";
            if (value < r.doubleMinimum || value > r.doubleMaximum) {
                return "value of entry " + brix::files::formatInt(index) + " out of range";
            }
            r.reals[i] = value;
        } else {
            std::int64_t value = 0;
            if (!brix::files::parseIntExact(text, value)) return "value of entry " + brix::files::formatInt(index) + " is no number";
            if (value < r.intMinimum || value > r.intMaximum) {
                return "value " + brix::files::formatInt(value) + " of entry " + brix::files::formatInt(index) +
                       " outside " + brix::files::formatInt(r.intMinimum) + ".." + brix::files::formatInt(r.intMaximum);
            }
            r.ints[i] = static_cast<std::int32_t>(value);
        }
        r.seen[i] = 1;
        ++r.filled;
        return std::string();
    }

    const std::string& text_;
    std::vector<SectionRequest>& requests_;
};

SectionRequest intRequest(const char* text, const LutFileRecord& record, const LutValueRange& range) {
    SectionRequest r;
    r.text = text;
    r.withHeader = true;
    r.tableSize = record.nrOfElements;
    r.intMinimum = range.minimum;
    r.intMaximum = range.maximum;
    return r;
}

SectionRequest doubleRequest(const char* text, const KneeLutRecord& record, const KneeLutValueRange& range) {
    SectionRequest r;
    r.text = text;
    r.doubles = true;
    r.tableSize = record.nrOfElements;
    r.doubleMinimum = range.minimum;
    r.doubleMaximum = range.maximum;
    return r;
}

bool isUsableSectionText(const char* text) {
    return text != nullptr && *text != '\0' && !brix::files::containsLineBreak(text);
}

// Entry lines "index,value;" of a table.
void appendIntEntries(std::string& out, const std::int32_t* values, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        out += brix::files::formatInt(i);
        out += ',';
        out += brix::files::formatInt(values[i]);
        out += ";\n";
    }
}

void appendDoubleEntries(std::string& out, const double* values, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        out += brix::files::formatInt(i);
        out += ',';
        out += brix::files::formatFixed12(values[i]);
        out += ";\n";
    }
}

void appendHeader(std::string& out, const LutFileRecord& record) {
    out += "id=" + brix::files::formatInt(record.id) + ";\n";
    out += "nrOfElements=" + brix::files::formatInt(record.nrOfElements) + ";\n";
    out += "format=" + brix::files::formatInt(record.format) + ";\n";
    out += "number=" + brix::files::formatInt(record.number) + ";\n";
}

bool isWritable(const LutFileRecord& record) {
    return record.nrOfElements >= 0 && (record.nrOfElements == 0 || record.values != nullptr);
}

bool isWritable(const KneeLutRecord& record) {
    return record.nrOfElements == 0 || record.values != nullptr;
}

}  // namespace

LutFile::LutFile() = default;

LutFile::~LutFile() = default;

int LutFile::close() { return 0; }

bool LutFile::fileExists(const char* fileName) { return brix::files::fileCanBeRead(fileName); }

int LutFile::fail(int code, const std::string& text) {
    errorText_ = text;
    return code;
}

namespace {

// Reads the requests from the file; kOk, or an error code with its text.
int readRequests(const char* fileName, std::vector<SectionRequest>& requests, std::string& error) {
    if (fileName == nullptr || *fileName == '\0') {
        error = "no file name";
        return LutFile::kErrFileOpen;
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        error = std::string("cannot open ") + fileName;
        return LutFile::kErrFileOpen;
    }
    std::string text;
    const bool read = brix::files::readAll(file, text, kMaxFileSize);
    std::fclose(file);
    if (!read) {
        error = std::string(fileName) + " cannot be read or is larger than " + brix::files::formatInt(kMaxFileSize) +
                " bytes";
        return LutFile::kErrFileWrite;
    }
    error = SectionReader(text, requests).read();
    return error.empty() ? LutFile::kOk : LutFile::kErrFileWrite;
}

}  // namespace

int LutFile::readLutSections(const char* fileName, LutFileRecord* const* records, const char* const* sections,
                             int count, const LutValueRange& range) {
    errorText_.clear();
    if (range.minimum > range.maximum) return fail(kErrFileWrite, "empty value range");
    std::vector<SectionRequest> requests;
    for (int i = 0; i < count; ++i) {
        const LutFileRecord& record = *records[i];
        if (!isUsableSectionText(sections[i])) return fail(kErrFileWrite, "no usable section text");
        if (!isWritable(record)) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to fill");
        requests.push_back(intRequest(sections[i], record, range));
    }
    std::string error;
    const int result = readRequests(fileName, requests, error);
    if (result != kOk) return fail(result, error);
    // Every section is sound: fill the tables.
    for (int i = 0; i < count; ++i) {
        LutFileRecord& record = *records[i];
        const SectionRequest& r = requests[static_cast<std::size_t>(i)];
        if (!r.ints.empty()) std::memcpy(record.values, r.ints.data(), r.ints.size() * sizeof(std::int32_t));
        record.nrOfElements = static_cast<std::int32_t>(r.ints.size());
        record.id = static_cast<std::int32_t>(r.header[kId]);
        record.format = static_cast<std::int32_t>(r.header[kFormat]);
        record.number = static_cast<std::int32_t>(r.header[kNumber]);
    }
    return kOk;
}

int LutFile::readKneeLutSections(const char* fileName, KneeLutRecord* const* records, const char* const* sections,
                                 int count, const KneeLutValueRange& range) {
    errorText_.clear();
    if (!(range.minimum <= range.maximum)) return fail(kErrFileWrite, "empty value range");
    std::vector<SectionRequest> requests;
    for (int i = 0; i < count; ++i) {
        const KneeLutRecord& record = *records[i];
        if (!isUsableSectionText(sections[i])) return fail(kErrFileWrite, "no usable section text");
        if (!isWritable(record)) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to fill");
        requests.push_back(doubleRequest(sections[i], record, range));
    }
    std::string error;
    const int result = readRequests(fileName, requests, error);
    if (result != kOk) return fail(result, error);
    for (int i = 0; i < count; ++i) {
        const SectionRequest& r = requests[static_cast<std::size_t>(i)];
        if (!r.reals.empty()) std::memcpy(records[i]->values, r.reals.data(), r.reals.size() * sizeof(double));
    }
    return kOk;
}

int LutFile::readLutSection(const char* fileName, LutFileRecord& record, const char* sectionText,
                            const LutValueRange& range) {
    LutFileRecord* records[1] = {&record};
    const char* sections[1] = {sectionText};
    return readLutSections(fileName, records, sections, 1, range);
}

int LutFile::readColorLut(const char* fileName, LutFileRecord& red, LutFileRecord& green, LutFileRecord& blue,
                          const LutValueRange& range) {
    LutFileRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    return readLutSections(fileName, records, sections, 3, range);
}

int LutFile::readKneeLutSection(const char* fileName, KneeLutRecord& record, const char* sectionText,
                                const KneeLutValueRange& range) {
    KneeLutRecord* records[1] = {&record};
    const char* sections[1] = {sectionText};
    return readKneeLutSections(fileName, records, sections, 1, range);
}

int LutFile::readKneeLutColor(const char* fileName, KneeLutRecord& red, KneeLutRecord& green, KneeLutRecord& blue,
                              const KneeLutValueRange& range) {
    KneeLutRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    return readKneeLutSections(fileName, records, sections, 3, range);
}

// ---- writing -------------------------------------------------------------------------------

int LutFile::writeFile(const char* fileName, const std::string& text) {
    if (fileName == nullptr || *fileName == '\0') return fail(kErrFileWrite, "no file name");
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr) return fail(kErrFileWrite, std::string("cannot create ") + fileName);
    const std::string bytes = brix::files::withCrLf(text);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) return fail(kErrFileWrite, std::string("cannot write ") + fileName);
    errorText_.clear();
    return kOk;
}

int LutFile::writeColorLut(const char* fileName, const LutFileRecord& red, const LutFileRecord& green,
                           const LutFileRecord& blue) {
    const LutFileRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    std::string text = "# Lut data file v1.1";
    for (int i = 0; i < 3; ++i) {
        if (!isWritable(*records[i])) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to write");
        text += "\n\n";
        text += sections[i];
        text += "\n\n";
        appendHeader(text, *records[i]);
        appendIntEntries(text, records[i]->values, records[i]->nrOfElements);
    }
    return writeFile(fileName, text);
}

int LutFile::writeGrayLut(const char* fileName, const LutFileRecord& record) {
    if (!isWritable(record)) return fail(kErrFileWrite, "[gray]: no table to write");
    std::string text = "# Lut data file v1.1\n\n\n\n[gray]\n\n";
    appendHeader(text, record);
    appendIntEntries(text, record.values, record.nrOfElements);
    return writeFile(fileName, text);
}

int LutFile::writeKneeLut(const char* fileName, const KneeLutRecord& record, const char* sectionText) {
    if (!isUsableSectionText(sectionText)) return fail(kErrFileWrite, "no usable section text");
    if (!isWritable(record)) return fail(kErrFileWrite, std::string(sectionText) + ": no table to write");
    std::string text = "# KneeLut data file v1.0\n\n";
    text += sectionText;
    text += "\n\n";
    appendDoubleEntries(text, record.values, record.nrOfElements);
    return writeFile(fileName, text);
}

int LutFile::writeKneeLutColor(const char* fileName, const KneeLutRecord& red, const KneeLutRecord& green,
                               const KneeLutRecord& blue) {
    const KneeLutRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    std::string text = "# KneeLut data file v1.1";
    for (int i = 0; i < 3; ++i) {
        if (!isWritable(*records[i])) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to write");
        text += "\n\n";
        text += sections[i];
        text += "\n\n";
        appendDoubleEntries(text, records[i]->values, records[i]->nrOfElements);
    }
    return writeFile(fileName, text);
}

int LutFile::writeIntTable(const char* fileName, const char* headerText, const std::int32_t* entries,
                           std::int32_t count) {
    if (count < 0 || (count > 0 && entries == nullptr)) return fail(kErrFileWrite, "no table to write");
    std::string text = headerText != nullptr ? headerText : "";
    text += "nrOfElements=" + brix::files::formatInt(count) + ";\n";
    appendIntEntries(text, entries, count);
    return writeFile(fileName, text);
}
