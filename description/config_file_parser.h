// Camera configuration file (.zcf): writer and reader.
//
// A file holds a header section "[Kamerasektion]" and one port section
// "[Port A]", "[Port B]", ... per camera process. Every line is written with
// CR LF on every platform; lines that end in CR LF or LF alone are read.
// Numbers are written and read with "." as the decimal separator whatever the
// process locale is, and the process locale is never changed.
//
// Lookups:
// - A port key is looked up only inside its own section: from the section line
//   up to the next section line. A key line begins with the key at its first
//   character followed directly by "=" (so FG_TRIGGERIN_DOWNSCALE never takes
//   the line of FG_TRIGGERIN_DOWNSCALE_PHASE).
// - A section line is a line that holds "[" with no "=" before it; a port
//   section line is found by its "[Port X]" text anywhere in such a line.
//   A text value ("FG_DEBUGFILE='[Port B]';") is never taken for a section line.
// - A quoted text value is read up to the line's last quote, so the text
//   keeps every quote and semicolon in it ("FG_DEBUGFILE='it's;1';" reads
//   "it's;1").
// - Header keys (parseKeyFromLine) are looked up in the whole file, each as a
//   key line (a line that only mentions the key, or a port key line's value
//   that holds it, is not one); the first key line in the file gives the value.
//
// - Lines are read whole, whatever their length (a long text value is never
//   split into pieces that could be taken for key lines); the char* readers
//   copy at most valueSize - 1 characters of a value. The file is read once and
//   again after a write, into an index of its sections (a section's key lines,
//   first line of a key first); a lookup finds its section and key there.
//
// Writers refuse keys and text values that hold CR or LF (-6000), so no value
// can add lines to a file. A write that fails after the file was opened is
// reported (-5001) and remembered (writeFailed, close). A file opened with
// deferred writes (setSaveFile(name, true)) collects what the writers give in
// one buffer and replaces the file's content with it at close: the writers
// then fail only for refused values, and close reports any failed write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DebugLogFile;

class Fg_ConfigFileParser {
public:
    // Result codes.
    static constexpr int kOk = 0;
    static constexpr int kErrKeyNotFound = -8000;      // parseKey, parseKeyFromLine, parsePortKey
    static constexpr int kErrNotFound = -1;           // numeric readers; port forms without key
    static constexpr int kErrFileWrite = -5001;       // no file open for writing, or a write failed
    static constexpr int kErrValueNotAllowed = -6000; // key or text with CR or LF, or a port outside A..Z

    // Size of the value buffers of the char* readers unless a size is given.
    static constexpr std::size_t kValueBufferSize = 256;

    // Keeps the sink (not owned, may be null). When a file name is given,
    // checkFileType and checkFileExist accept it, the file is opened at its
    // start: for reading when readOnly is set, else for reading and writing
    // without truncation.
    Fg_ConfigFileParser(DebugLogFile* sink, const char* fileName, bool readOnly);
    // Flushes and closes the file.
    ~Fg_ConfigFileParser();
    Fg_ConfigFileParser(const Fg_ConfigFileParser&) = delete;
    Fg_ConfigFileParser& operator=(const Fg_ConfigFileParser&) = delete;

    // ---- file tests -----------------------------------------------------------
    // True when the name contains ".zcf" (case-sensitive, anywhere); false for null.
    bool checkFileType(const char* fileName);
    // True when the file can be opened for reading (closed again at once).
    bool checkFileExist(const char* fileName);
    // Creates (or empties) the file and opens it for writing; false when the
    // name is refused by checkFileType or the file cannot be created. With
    // deferWrites an existing file keeps its content until close replaces it.
    bool setSaveFile(const char* fileName, bool deferWrites = false);
    bool isOpen() const { return stream_ != nullptr; }

    // ---- writers: 0, kErrFileWrite or kErrValueNotAllowed ----------------------
    // "[Kamerasektion]" CRLF CRLF "ConfigFileVersion=2.0;" CRLF
    int writeConfigFileHeader();
    // key='text';
    int writeConfigFile(const char* key, const char* text);
    // key=valueText;
    int writeConfigFileValue(const char* key, const char* valueText);
    // key=value; ("%d")
    int writeConfigFileIntKey(const char* key, std::int32_t value);
    // key=value; (plain decimal)
    int writeConfigFileUInt64Key(const char* key, std::uint64_t value);
    int writeConfigFileInt64Key(const char* key, std::int64_t value);
    // key=value; ("%.*g" with precision 12, three-digit exponent: 1e-005)
    int wrtiteConfigFileDoubleKey(const char* key, double value);
    // CRLF "[Port X]" CRLF with X = 'A' + port (port 0 to 25)
    int writePortSection(int port);

    // True when any write after the opening failed.
    bool writeFailed() const { return writeFailed_; }
    // Flushes and closes the file. 0 when every write and the close succeeded,
    // kErrFileWrite otherwise (also when a write failed earlier). 0 when no
    // file was open and no write failed.
    int close();

    // ---- readers -------------------------------------------------------------------
    // The value of 'key' in the section whose line contains 'section' (a
    // section text ending in "\n" needs the section line to end right after
    // it). 0 and the value, or kErrKeyNotFound and the text "Error". The
    // char* forms copy at most valueSize - 1 characters and a terminating zero.
    int parseKey(const char* section, const char* key, std::string& value);
    int parseKey(const char* section, const char* key, char* value, std::size_t valueSize = kValueBufferSize);
    // 0 and the converted value; kErrNotFound (out untouched) when the key is
    // missing or its value text contains "Error".
    int parseIntKey(const char* section, const char* key, std::int32_t& value);
    // As parseIntKey; out keeps its content (result 0) when no number can be scanned.
    int parseUInt64Key(const char* section, const char* key, std::uint64_t& value);
    int parseInt64Key(const char* section, const char* key, std::int64_t& value);
    int parseDoubleKey(const char* section, const char* key, double& value);

    // Header key: the second piece of the key's line split at "=" and "'".
    // 0 and the value, or kErrKeyNotFound and "Error".
    int parseKeyFromLine(const char* key, std::string& value);
    int parseKeyFromLine(const char* key, char* value, std::size_t valueSize = kValueBufferSize);
    // parseIntKey in the section "[Kamerasektion]\n".
    int parseIntKeyFromHeader(const char* key, std::int32_t& value);

    // Port forms: kErrNotFound for a null key or a port outside 0..25, else
    // the result of parseKey, parseIntKey, ... in the section "[Port X]".
    int parsePortKey(int port, const char* key, std::string& value);
    int parsePortKey(int port, const char* key, char* value, std::size_t valueSize = kValueBufferSize);
    int parsePortIntKey(int port, const char* key, std::int32_t& value);
    int parsePortDoubleKey(int port, const char* key, double& value);
    int parsePortUInt64Key(int port, const char* key, std::uint64_t& value);
    int parsePortInt64Key(int port, const char* key, std::int64_t& value);

    // ---- value conversions (always 0) -------------------------------------------------
    // atoi (saturating at the 32-bit limits).
    static int getIntValue(const char* text, std::int32_t& value);
    // atof with "." as the decimal separator.
    static int getDoubleValue(const char* text, double& value);
    // "%I64u" / "%I64i" scanning; value untouched when no number can be scanned.
    static int getUInt64Value(const char* text, std::uint64_t& value);
    static int getInt64Value(const char* text, std::int64_t& value);

    // "[Port X]" with X = 'A' + port; "" for a port outside 0..25.
    static std::string makePortSectionName(int port);

private:
    // The file's content, read once and again after a write.
    const std::string* content();
    // The key lines of the section whose line begins at line `first`:
    // key -> value line (the first one of each key), built when first needed.
    struct Section {
        std::size_t first = 0;  // index of the section line
        std::size_t end = 0;    // index of the next section line, or the line count
        bool indexed = false;
        std::unordered_map<std::string_view, std::size_t> keys;
    };
    // The line of `key` inside the section at an index of sections_ (-1:
    // none); false when none.
    bool findKeyLineIn(std::ptrdiff_t section, const char* key, std::string_view& line);
    // The index in sections_ of the section named by `section`, of port p's; -1 for none.
    std::ptrdiff_t sectionIndex(const char* section);
    std::ptrdiff_t portSectionIndex(int port);
    // parseKey in port p's section (0 to 25).
    int parsePortValue(int port, const char* key, std::string& value);
    // The value of `key` in the section at an index of sections_: 0, or
    // kErrKeyNotFound and "Error" (notFound).
    int keyValueIn(std::ptrdiff_t section, const char* key, std::string& value);
    static int notFound(std::string& value);
    void indexContent();
    int writeText(const std::string& text);
    // Replaces the file's content with the deferred text; false when that failed.
    bool writePending();
    int writeKeyLine(const char* key, const std::string& valueText);
    void trace(const char* text);
    void noteExists(bool exists);
    // Forgets the sections found (the content changed).
    void forgetSections();

    std::FILE* stream_ = nullptr;
    std::string openName_;  // the file opened by the constructor
    DebugLogFile* sink_ = nullptr;
    bool updateMode_ = false;  // opened for reading and writing: writers seek to the end
    bool writeFailed_ = false;
    bool contentRead_ = false;
    bool deferWrites_ = false;
    std::string pending_;
    std::string content_;
    std::vector<std::string_view> lines_;       // lines of content_ (line ends cut)
    std::vector<Section> sections_;             // in file order
    std::unordered_map<std::string, std::ptrdiff_t> sectionOf_;  // section text -> sections_ index, -1: none
    static constexpr std::ptrdiff_t kUnknownSection = -2;
    std::ptrdiff_t portSections_[26];  // port -> sections_ index, kUnknownSection: not looked up yet
};
