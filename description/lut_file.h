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
// Reading. The file is taken in pieces of at most 255 characters, as
// fgets(buffer, 256, ...) on a text stream takes it (a CR LF is the one LF
// that ends a piece): a longer line is several pieces, and every piece is
// looked at as a line of its own. A section line is a line that begins with
// "[" and holds the section text; the section's own lines run from it to the
// next section line, and a section whose line comes again goes on after the
// repeated line. Entries are sought in order, i = 0, 1, 2 ... among the
// section's own lines: a line that begins (after blanks) with the decimal
// index i (leading zeros allowed) directly followed by "," gives entry i. Its
// value is the text after that comma read as atoi reads it: the leading
// number, whatever follows it (a second comma, ";" and a note), 0 when there
// is none, the nearest 32-bit limit beyond 32 bits; a KneeLut entry is read
// as atof reads it. The whole index is compared, never a part of another
// index: the line of entry 15 never stands in for entry 5. Every other line
// is passed over: a note, an index that is not the one sought (out of order,
// outside the count, given again: the first line of an index in its turn
// gives the entry). Seeking stops once the count is filled; the lines after
// it are not read.
//
// A header value comes from a line that begins with its key and "=" (or
// "'"): the first such line of the file, else 0, for every section (so each
// table of a colour file takes the count and id of its "[red]" section, whose
// lines come first); a note that only mentions a key gives no value. The
// value is read as atoi reads it. A KneeLut section has no header lines: its
// count is the caller's table size.
//
// A smaller count fills entries 0 .. count - 1 and leaves the rest of the
// table as it was. The read fails with kErrFileWrite, and nothing in the
// caller's tables or records changes (a colour read is all or nothing over
// the three tables), only when: the section is missing; the file has no
// nrOfElements line; its count is negative or above the table size (checked
// before anything is allocated); the section's own lines do not fill the
// count; or the file cannot be read. lastErrorText() tells what was wrong,
// with the line where it was found.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// One table section of a "# Lut data file v1.1" file.
struct LutFileRecord {
    // The caller's table: its entries are written, and a successful read
    // fills them. Holds nrOfElements entries.
    std::int32_t* values = nullptr;
    // Section identifier: 0, 1, 2 for red, green, blue, 3 for gray. Written,
    // and set by a read from the file's first "id" line (0 when the file has
    // none): every table of a colour file reads the id of "[red]".
    std::int32_t id = 0;
    // The table size. A read refuses a count that is negative or larger, and
    // sets it to the count (entries filled from 0).
    std::int32_t nrOfElements = 0;
    // Written and read, not interpreted; found as the id is.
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

class LutFile {
public:
    static constexpr int kOk = 0;
    // The file cannot be opened for reading.
    static constexpr int kErrFileOpen = -2076;
    // The file cannot be created or written, a read fails after the file was
    // opened, or a read refuses the file (see above and lastErrorText()).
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
    int readLutSection(const char* fileName, LutFileRecord& record, const char* sectionText);
    // "[red]", "[green]" and "[blue]" into the three records.
    int readColorLut(const char* fileName, LutFileRecord& red, LutFileRecord& green, LutFileRecord& blue);
    // One KneeLut section into the record.
    int readKneeLutSection(const char* fileName, KneeLutRecord& record, const char* sectionText);
    // "[red]", "[green]" and "[blue]" of a KneeLut colour file.
    int readKneeLutColor(const char* fileName, KneeLutRecord& red, KneeLutRecord& green, KneeLutRecord& blue);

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
                        int count);
    int readKneeLutSections(const char* fileName, KneeLutRecord* const* records, const char* const* sections,
                            int count);
    int fail(int code, const std::string& text);
    int writeFile(const char* fileName, const std::string& text);

    std::string errorText_;
};
