/*
 * Reads and writes integer and double tables as text files of "[...]" sections with "index,value;"
 * lines. A read checks the caller's records, turns each into a SectionRequest and lets
 * SectionReader pass over the file twice through PieceReader: first for section and header lines,
 * then for entries. Values are gathered in the requests and copied to the caller's tables only
 * after every section is complete, so a failed read leaves the records unchanged. A write builds
 * its whole text in memory before writeFile opens the file. Each call closes the file it opened;
 * errorText_ is what stays between calls.
 */
#include "description/lut_file.h"

#include "description/number_text.h"
#include "description/text_file.h"

#include <cstring>
#include <vector>

namespace {

using brix::files::isBlank;

// The longest piece of a line that the reader takes at once (fgets with a
// buffer of 256): a longer line is read as several pieces.
const std::size_t kPieceLength = 255;

// The order matches HeaderKey, which also indexes SectionRequest::header and the fileHeader_ and
// fileHeaderLine_ arrays. A new key needs the same place in both lists, before kHeaderKeyCount.
const char* const kHeaderKeys[] = {"id", "nrOfElements", "format", "number"};
enum HeaderKey { kId = 0, kCount = 1, kFormat = 2, kNumber = 3, kHeaderKeyCount = 4 };

std::string lineNumberText(long lineNumber) { return "line " + brix::files::formatInt(lineNumber); }

// The file as the reader sees it: pieces of at most kPieceLength characters,
// each ended by its line's LF (a CR LF counts as the LF) or by the length; a
// piece ends at a NUL as a C string does. The LF itself is not kept.
class PieceReader {
public:
    // rewind returns to the start and also clears the stream's end-of-file and error marks, so the
    // second pass over the same file starts afresh.
    explicit PieceReader(std::FILE* file) : file_(file) { std::rewind(file_); }

    // False after the last piece.
    bool next(std::string& piece) {
        piece.clear();
        // A line of exactly 255 characters gives one full piece and then an empty one for its LF.
        // Both report the same number, since linesEnded_ grows only at an LF.
        lineNumber_ = linesEnded_ + 1;
        std::size_t taken = 0;
        while (taken < kPieceLength) {
            int c = get();
            if (c == EOF) break;
            ++taken;
            // The CR is dropped only before an LF; a lone CR stays in the piece. The pair counts
            // as one of the 255 characters. peek may refill the buffer, so a pair split across two
            // 65536-byte blocks is still joined.
            if (c == '\r' && peek() == '\n') c = get();
            if (c == '\n') {
                ++linesEnded_;
                break;
            }
            piece.push_back(static_cast<char>(c));
        }
        // An empty line has taken its LF, so taken is 1 and an empty piece is returned. Zero means
        // that the file ended or could not be read, which failed() tells apart.
        if (taken == 0) return false;
        const std::size_t nul = piece.find('\0');
        if (nul != std::string::npos) piece.resize(nul);
        return true;
    }

    // The file line the last piece belongs to (from 1).
    long lineNumber() const { return lineNumber_; }
    bool failed() const { return std::ferror(file_) != 0; }

private:
    int peek() {
        if (position_ == size_ && !fill()) return EOF;
        // The cast keeps byte 0xFF at 255; as a signed char it would be -1, which commonly equals
        // EOF and would end the file early.
        return static_cast<unsigned char>(buffer_[position_]);
    }
    int get() {
        const int c = peek();
        if (c != EOF) ++position_;
        return c;
    }
    bool fill() {
        size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        position_ = 0;
        return size_ > 0;
    }

    std::FILE* file_;
    std::vector<char> buffer_ = std::vector<char>(65536);
    std::size_t size_ = 0, position_ = 0;
    long linesEnded_ = 0, lineNumber_ = 0;
};

std::size_t firstNonBlank(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

bool isSectionLine(const std::string& line) {
    const std::size_t i = firstNonBlank(line);
    return i < line.size() && line[i] == '[';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A header line of the key: blanks, the key, blanks, then "=" or "'" (one or
// more); the value is read from there as atoi reads it.
bool headerValue(const std::string& line, const char* key, std::int32_t& value) {
    const std::size_t start = firstNonBlank(line);
    const std::size_t length = std::strlen(key);
    if (line.compare(start, length, key) != 0) return false;
    std::size_t p = start + length;
    while (p < line.size() && isBlank(line[p])) ++p;
    // This check keeps "idx=5" from being taken for "id": after the key only blanks may come
    // before "=" or "'". In "nrOfElements='1024';" the loop below steps over both signs, so the
    // number starts at the 1.
    if (p >= line.size() || (line[p] != '=' && line[p] != '\'')) return false;
    while (p < line.size() && (line[p] == '=' || line[p] == '\'')) ++p;
    value = brix::files::parseIntPrefix(line.c_str() + p);
    return true;
}

// True when the line is the entry of 'index': blanks, the index in decimal
// (leading zeros allowed) and directly a ","; 'value' is then where the value
// text starts.
bool isEntryOf(const std::string& line, std::size_t index, std::size_t& value) {
    std::size_t p = firstNonBlank(line);
    const std::size_t digits = p;
    while (p < line.size() && isDigit(line[p])) ++p;
    if (p == digits || p >= line.size() || line[p] != ',') return false;
    // Leading zeros are skipped but the last digit is kept: "007," gives "7" and "000," gives "0".
    // The digits are compared as text, so a very long index in the file cannot overflow.
    std::size_t first = digits;
    while (first + 1 < p && line[first] == '0') ++first;
    if (line.compare(first, p - first, brix::files::formatInt(static_cast<std::int64_t>(index))) != 0) return false;
    value = p + 1;
    return true;
}

// One section that a read asks for.
struct SectionRequest {
    // The first four fields are the question, set before the read; SectionReader fills the rest.
    // The text is kept as a pointer, so it must stay valid until the read ends.
    const char* text = nullptr;
    bool withHeader = false;  // "# Lut data file v1.1" sections carry id, nrOfElements, format, number
    bool doubles = false;     // KneeLut entries
    std::int64_t tableSize = 0;

    bool found = false;
    std::int32_t header[kHeaderKeyCount] = {0, 0, 0, 0};  // the file's header values
    std::size_t count = 0;  // entries to read
    std::vector<std::int32_t> ints;
    std::vector<double> reals;
    // Also the number of entries stored so far. It is not reset when the section text occurs again
    // in the file, so a second such section continues where the first stopped.
    std::size_t next = 0;  // the entry sought
    long lastLine = 0;     // the last of the section's own lines looked at
};

class SectionReader {
public:
    SectionReader(std::FILE* file, const char* fileName, std::vector<SectionRequest>& requests)
        : file_(file), fileName_(fileName), requests_(requests) {}

    // Reads every requested section; "" on success, else what is wrong.
    std::string read() {
        if (!scan(true)) return std::string("cannot read ") + fileName_;
        for (SectionRequest& r : requests_) {
            if (!r.found) return std::string(r.text) + " not found";
            if (r.withHeader) {
                // Every section takes the file's header values (a colour file's
                // from its "[red]" section, whose lines come first).
                for (int k = 0; k < kHeaderKeyCount; ++k) r.header[k] = fileHeader_[k];
                // Only nrOfElements is required. Line numbers start at 1, so 0 means that the key
                // was not seen; a missing id, format or number is passed on as 0.
                if (fileHeaderLine_[kCount] == 0) return std::string(r.text) + ": no nrOfElements line";
                // The one count is checked against each section's own table: with
                // nrOfElements=1024, red and green tables of 1024 and a blue one of 512, the read
                // is refused at "[blue]".
                if (r.header[kCount] < 0 || r.header[kCount] > r.tableSize) {
                    return std::string(r.text) + ", " + lineNumberText(fileHeaderLine_[kCount]) + ": nrOfElements is " +
                           brix::files::formatInt(r.header[kCount]) + ", the table holds " +
                           brix::files::formatInt(r.tableSize);
                }
                r.count = static_cast<std::size_t>(r.header[kCount]);
            } else {
                // Without a header the table size itself is the number wanted, so the section must
                // hold at least that many entries; further ones are not stored.
                r.count = static_cast<std::size_t>(r.tableSize);
            }
        }
        // Every count fits its caller's table: only now is anything allocated.
        for (SectionRequest& r : requests_) {
            if (r.doubles) r.reals.assign(r.count, 0.0); else r.ints.assign(r.count, 0);
        }
        if (!scan(false)) return std::string("cannot read ") + fileName_;
        for (const SectionRequest& r : requests_) {
            // A short section is an error: with nrOfElements=256 and entries 0 to 199 in the file,
            // next stops at 200 and the text names entry 200.
            if (r.next < r.count) {
                return std::string(r.text) + ", " + lineNumberText(r.lastLine) + ": entry " +
                       brix::files::formatInt(static_cast<std::int64_t>(r.next)) + " not found, nrOfElements is " +
                       brix::files::formatInt(static_cast<std::int64_t>(r.count));
            }
        }
        return std::string();
    }

private:
    // First pass (sections and header lines) or second pass (entries). False
    // when the file cannot be read.
    bool scan(bool headers) {
        PieceReader pieces(file_);
        std::string line;
        SectionRequest* current = nullptr;
        while (pieces.next(line)) {
            if (isSectionLine(line)) {
                current = nullptr;
                for (SectionRequest& r : requests_) {
                    // The text may stand anywhere in the section line, and the first request that
                    // matches takes the section, so the order of requests matters when one text
                    // contains another. Without a match current stays null, and the entries up to
                    // the next section line are passed over.
                    if (line.find(r.text) == std::string::npos) continue;
                    r.found = true;
                    current = &r;
                    break;
                }
                if (current != nullptr) current->lastLine = pieces.lineNumber();
                continue;
            }
            if (headers) {
                headerLine(line, pieces.lineNumber());
                continue;
            }
            if (current == nullptr) continue;
            current->lastLine = pieces.lineNumber();
            // entryLine stores at next without a check of its own, so this test keeps it inside
            // the allocated values. Lines after a section's last wanted entry are ignored.
            if (current->next < current->count) entryLine(*current, line);
            if (allFilled()) break;  // the lines after the last value are not read
        }
        return !pieces.failed();
    }

    bool allFilled() const {
        for (const SectionRequest& r : requests_) {
            if (r.next < r.count) return false;
        }
        return true;
    }

    // The first line of each key in the file.
    void headerLine(const std::string& line, long lineNumber) {
        for (int k = 0; k < kHeaderKeyCount; ++k) {
            std::int32_t value = 0;
            if (!headerValue(line, kHeaderKeys[k], value)) continue;
            if (fileHeaderLine_[k] == 0) {
                fileHeader_[k] = value;
                fileHeaderLine_[k] = lineNumber;
            }
            return;
        }
    }

    static void entryLine(SectionRequest& r, const std::string& line) {
        std::size_t value = 0;
        // Entries are taken in ascending order only, and the first line of a repeated index wins.
        // With three entries to read and the lines "0,5;", "2,7;", "1,6;", index 2 is passed over
        // while 1 is sought and is not returned to, so entry 2 is reported as not found.
        if (!isEntryOf(line, r.next, value)) return;
        if (r.doubles) {
            r.reals[r.next] = brix::files::parseDoublePrefix(line.c_str() + value);
        } else {
            r.ints[r.next] = brix::files::parseIntPrefix(line.c_str() + value);
        }
        ++r.next;
    }

    std::FILE* file_;
    const char* fileName_;
    std::vector<SectionRequest>& requests_;
    std::int32_t fileHeader_[kHeaderKeyCount] = {0, 0, 0, 0};
    long fileHeaderLine_[kHeaderKeyCount] = {0, 0, 0, 0};
};

SectionRequest intRequest(const char* text, const LutFileRecord& record) {
    SectionRequest r;
    r.text = text;
    r.withHeader = true;
    r.tableSize = record.nrOfElements;
    return r;
}

SectionRequest doubleRequest(const char* text, const KneeLutRecord& record) {
    SectionRequest r;
    r.text = text;
    r.doubles = true;
    r.tableSize = record.nrOfElements;
    return r;
}

// A text with a line break could not match, since the reader compares one line at a time, and an
// empty text would be found in every section line.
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

// An empty table needs no array. The read methods use the same check, because they copy into
// values.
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
    error = SectionReader(file, fileName, requests).read();
    std::fclose(file);
    // An empty text is the success signal, so every failure in SectionReader must give a non-empty
    // one. Failures after the opening, a missing section or entry included, come back as
    // kErrFileWrite.
    return error.empty() ? LutFile::kOk : LutFile::kErrFileWrite;
}

}  // namespace

// Both arrays must hold count elements and no record pointer may be null, since each is
// dereferenced before the file is opened.
int LutFile::readLutSections(const char* fileName, LutFileRecord* const* records, const char* const* sections,
                             int count) {
    errorText_.clear();
    std::vector<SectionRequest> requests;
    for (int i = 0; i < count; ++i) {
        const LutFileRecord& record = *records[i];
        if (!isUsableSectionText(sections[i])) return fail(kErrFileWrite, "no usable section text");
        if (!isWritable(record)) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to fill");
        requests.push_back(intRequest(sections[i], record));
    }
    std::string error;
    const int result = readRequests(fileName, requests, error);
    if (result != kOk) return fail(result, error);
    // Every section is read: fill the tables.
    for (int i = 0; i < count; ++i) {
        LutFileRecord& record = *records[i];
        const SectionRequest& r = requests[static_cast<std::size_t>(i)];
        // A record without elements may have null values, and memcpy requires valid pointers even
        // for zero bytes.
        if (!r.ints.empty()) std::memcpy(record.values, r.ints.data(), r.ints.size() * sizeof(std::int32_t));
        // nrOfElements changes here from the table's capacity to the number read. A table of 1024
        // filled from a file with nrOfElements=256 leaves 256, and a later read into the same
        // record is then limited to 256 unless the caller sets the field again.
        record.nrOfElements = static_cast<std::int32_t>(r.ints.size());
        record.id = static_cast<std::int32_t>(r.header[kId]);
        record.format = static_cast<std::int32_t>(r.header[kFormat]);
        record.number = static_cast<std::int32_t>(r.header[kNumber]);
    }
    return kOk;
}

// Unlike the integer form, this leaves nrOfElements as it was: the record, not the file, decides
// how many entries are read.
int LutFile::readKneeLutSections(const char* fileName, KneeLutRecord* const* records, const char* const* sections,
                                 int count) {
    errorText_.clear();
    std::vector<SectionRequest> requests;
    for (int i = 0; i < count; ++i) {
        const KneeLutRecord& record = *records[i];
        if (!isUsableSectionText(sections[i])) return fail(kErrFileWrite, "no usable section text");
        if (!isWritable(record)) return fail(kErrFileWrite, std::string(sections[i]) + ": no table to fill");
        requests.push_back(doubleRequest(sections[i], record));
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

int LutFile::readLutSection(const char* fileName, LutFileRecord& record, const char* sectionText) {
    LutFileRecord* records[1] = {&record};
    const char* sections[1] = {sectionText};
    return readLutSections(fileName, records, sections, 1);
}

int LutFile::readColorLut(const char* fileName, LutFileRecord& red, LutFileRecord& green, LutFileRecord& blue) {
    LutFileRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    return readLutSections(fileName, records, sections, 3);
}

int LutFile::readKneeLutSection(const char* fileName, KneeLutRecord& record, const char* sectionText) {
    KneeLutRecord* records[1] = {&record};
    const char* sections[1] = {sectionText};
    return readKneeLutSections(fileName, records, sections, 1);
}

int LutFile::readKneeLutColor(const char* fileName, KneeLutRecord& red, KneeLutRecord& green, KneeLutRecord& blue) {
    KneeLutRecord* records[3] = {&red, &green, &blue};
    static const char* const sections[3] = {"[red]", "[green]", "[blue]"};
    return readKneeLutSections(fileName, records, sections, 3);
}

// ---- writing -------------------------------------------------------------------------------

int LutFile::writeFile(const char* fileName, const std::string& text) {
    if (fileName == nullptr || *fileName == '\0') return fail(kErrFileWrite, "no file name");
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr) return fail(kErrFileWrite, std::string("cannot create ") + fileName);
    const std::string bytes = brix::files::withCrLf(text);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands before "&& ok" so that flush and close run even after a failed write; the
    // other order would leave the file open. Buffered bytes may also fail only at this point.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) return fail(kErrFileWrite, std::string("cannot write ") + fileName);
    errorText_.clear();
    return kOk;
}

// Each section gets its own header, while readColorLut takes the first one in the file for all
// three sections. Tables meant to be read back that way need the same count.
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

// sectionText becomes a line of its own, and readKneeLutSection finds it again only when "[" is
// its first character that is not blank.
int LutFile::writeKneeLut(const char* fileName, const KneeLutRecord& record, const char* sectionText) {
    if (!isUsableSectionText(sectionText)) return fail(kErrFileWrite, "no usable section text");
    if (!isWritable(record)) return fail(kErrFileWrite, std::string(sectionText) + ": no table to write");
    std::string text = "# KneeLut data file v1.0\n\n";
    text += sectionText;
    text += "\n\n";
    // No count is written with the entries, so whoever reads the file must know it and set
    // nrOfElements beforehand.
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

// headerText is written as it stands and must end with "\n", or the nrOfElements line is joined to
// its last line; null counts as empty. No section line is added, so a file meant for
// readLutSection needs one in headerText. Entries 5 and -1 give the lines "nrOfElements=2;",
// "0,5;" and "1,-1;".
int LutFile::writeIntTable(const char* fileName, const char* headerText, const std::int32_t* entries,
                           std::int32_t count) {
    if (count < 0 || (count > 0 && entries == nullptr)) return fail(kErrFileWrite, "no table to write");
    std::string text = headerText != nullptr ? headerText : "";
    text += "nrOfElements=" + brix::files::formatInt(count) + ";\n";
    appendIntEntries(text, entries, count);
    return writeFile(fileName, text);
}
