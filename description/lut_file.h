// LUT files (.lut): the lookup tables of one camera as text.
//
// Formats (every line ends with CR LF on every platform; readers accept LF):
// - "# Lut data file v1.1": one section per table ("[red]", "[green]",
//   "[blue]" or "[gray]"), each with the header lines id, nrOfElements, format
//   and number, then one line "index,value;" per entry.
// - "# KneeLut data file v1.0": one section given by the caller, entries
//   "index,value;" with the value in fixed notation with 12 decimals.
// - "# KneeLut data file v1.1": the sections "[red]", "[green]", "[blue]" as
//   in v1.0.
//
// Reading fills the caller's tables. Each section is taken from its own lines
// only (section line up to the next section line). The element count of a
// section is checked against the size of the table it fills before anything is
// allocated; a negative count or one above the table size fails the read. A
// smaller count fills entries 0 .. count - 1 and leaves the rest of the table
// as it was. A section's header lines are read wherever they stand in it, its
// entry lines until it has read its count of values (a KneeLut section: the
// caller's table size): the lines after its last value, other than header
// lines, are not read, so that neither their form nor their length can fail
// the read. Among the lines read, an entry index outside the section's count
// or given twice, a value that is no number or lies outside the caller's
// range, a malformed or overlong line fails the read; so do entries that do
// not fill the count, a missing section and a missing count line. Then
// nothing in the caller's tables or records changes. A colour read is all or
// nothing over the three tables. lastErrorText() tells what was wrong.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

// One table section of a "# Lut data file v1.1" file.
struct LutFileRecord {
    // The caller's table: its entries are written, and a successful read
    // fills them. Holds nrOfElements entries.
    std::int32_t* values = nullptr;
    // Section identifier: 0, 1, 2 for red, green, blue, 3 for gray. Written,
    // and set from the section's own "id" line by a read (0 when the line is missing).
    std::int32_t id = 0;
    // The table size. A read refuses a section whose count is negative or
    // larger, and sets it to the section's count (entries filled from 0).
    std::int32_t nrOfElements = 0;
    // Written and read, not interpreted (0 when the line is missing).
    std::int32_t format = 0;
    std::int32_t number = 0;
};

// One section of a KneeLut file: floating-point entries, no header lines.
struct KneeLutRecord {
    // The caller's table of nrOfElements entries (written from, filled by a read).
    double* values = nullptr;
    // Not used by the file operations.
    std::int32_t reserved0 = 0;
    std::int32_t reserved1 = 0;
    // The table size, set by the caller before reading and writing.
    std::uint32_t nrOfElements = 0;
};

// The values a read accepts (inclusive).
struct LutValueRange {
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
};

// The values a KneeLut read accepts (inclusive; never NaN or infinite).
struct KneeLutValueRange {
    double minimum = -std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::max();
};

class LutFile {
public:
    static constexpr int kOk = 0;
    // The file cannot be opened for reading.
    static constexpr int kErrFileOpen = -2076;
    // The file cannot be created or written, a read fails after the file was
    // opened, or its content does not fit the tables (see lastErrorText()).
    static constexpr int kErrFileWrite = -5001;

    LutFile();
    ~LutFile();
    LutFile(const LutFile&) = delete;
    LutFile& operator=(const LutFile&) = delete;

    // Every operation opens and closes its file within the call; close() is
    // kept for callers that close after a read or write and returns 0.
    int close();

    // True when the file can be opened for reading (closed again at once).
    static bool fileExists(const char* fileName);

    // ---- reading: kOk, kErrFileOpen or kErrFileWrite ----------------------------------
    // One "# Lut data file v1.1" section ("[gray]", "[red]", ...) into the record.
    int readLutSection(const char* fileName, LutFileRecord& record, const char* sectionText,
                       const LutValueRange& range = LutValueRange());
    // "[red]", "[green]" and "[blue]" into the three records.
    int readColorLut(const char* fileName, LutFileRecord& red, LutFileRecord& green, LutFileRecord& blue,
                     const LutValueRange& range = LutValueRange());
    // One KneeLut section into the record.
    int readKneeLutSection(const char* fileName, KneeLutRecord& record, const char* sectionText,
                           const KneeLutValueRange& range = KneeLutValueRange());
    // "[red]", "[green]" and "[blue]" of a KneeLut colour file.
    int readKneeLutColor(const char* fileName, KneeLutRecord& red, KneeLutRecord& green, KneeLutRecord& blue,
                         const KneeLutValueRange& range = KneeLutValueRange());

    // ---- writing: kOk or kErrFileWrite (also for a record without values, a
    // negative count or a section text with a line break; then no file is touched)
    int writeColorLut(const char* fileName, const LutFileRecord& red, const LutFileRecord& green,
                      const LutFileRecord& blue);
    int writeGrayLut(const char* fileName, const LutFileRecord& record);
    // "# KneeLut data file v1.0" with the caller's section text ("[gray]", say).
    int writeKneeLut(const char* fileName, const KneeLutRecord& record, const char* sectionText);
    // "# KneeLut data file v1.1" with "[red]", "[green]", "[blue]".
    int writeKneeLutColor(const char* fileName, const KneeLutRecord& red, const KneeLutRecord& green,
                          const KneeLutRecord& blue);
    // The header text (its LFs become CR LF), "nrOfElements=count;" and one entry line per entry.
    int writeIntTable(const char* fileName, const char* headerText, const std::int32_t* entries,
                      std::int32_t count);

    // What the last failed operation found wrong ("" after a success).
    const std::string& lastErrorText() const { return errorText_; }

private:
    int readLutSections(const char* fileName, LutFileRecord* const* records, const char* const* sections,
                        int count, const LutValueRange& range);
    int readKneeLutSections(const char* fileName, KneeLutRecord* const* records, const char* const* sections,
                            int count, const KneeLutValueRange& range);
    int fail(int code, const std::string& text);
    int writeFile(const char* fileName, const std::string& text);

    std::string errorText_;
};
