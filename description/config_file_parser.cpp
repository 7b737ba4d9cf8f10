/*
 * Reads and writes a text file of key=value lines grouped under bracketed section lines. Readers
 * call content(), which loads the file and has indexContent() cut it into line views and sections;
 * a lookup then goes from section index to key line to value. Writers build whole lines and pass
 * them to writeText(), which writes them to the stream or collects them until close(), and marks
 * the loaded content as out of date. The text "Error" stands for a missing key, and the numeric
 * readers test for it. writeFailed_ keeps a write error until setSaveFile() starts a new file.
 */
#include "description/config_file_parser.h"

#include "description/debug_log_file.h"
#include "description/number_text.h"
#include "description/text_file.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    // Without a line end in the section text, it may stand anywhere in the section line; an empty
    // text matches any section line.
    return line.find(text) != std::string::npos;
}

// The line begins with the key at its first character, followed by "=".
bool isLineOfKey(std::string_view line, const char* key, std::size_t keyLength) {
    // The length test keeps the index in range. For key "Wid" and line "Width=5" the character at
    // 3 is "t", so a longer key is not mistaken for its prefix.
    return line.size() > keyLength && line[keyLength] == '=' && line.compare(0, keyLength, key) == 0;
}

// The value of a key line. A quoted text (key='text';) is everything between
// the quote after the "=" and the line's last quote, so a text keeps the
// quotes and semicolons in it. Any other value: after the "=", with "=", ";"
// and "'" at its start skipped, up to the next "=", ";", "'" or the end of
// the line.
std::string_view valueOfKeyLine(std::string_view line, std::size_t keyLength) {
    // For "Name='a;b';" with keyLength 4, open is 5 and the last quote is at 9, so the 3
    // characters from 6 on, "a;b", are the value.
    const std::size_t open = keyLength + 1;
    if (open < line.size() && line[open] == '\'') {
        // The text ends at the last quote before a carriage return: a value
        // never holds a line break.
        const std::size_t lineEnd = line.find('\r', open);
        const std::size_t close = line.find_last_of('\'', lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - 1);
        if (close != std::string_view::npos && close > open) return line.substr(open + 1, close - open - 1);
    }
    // "Width=1024;" gives first 6 and last 10, hence "1024". A carriage return is not skipped here
    // but ends the value below, so "Width=" followed by one gives an empty value.
    std::size_t first = line.find_first_not_of("=;'", keyLength + 1);
    if (first == std::string_view::npos) return std::string_view();
    const std::size_t last = line.find_first_of("=;'\r", first);
    return line.substr(first, last == std::string_view::npos ? std::string_view::npos : last - first);
}

// The second piece of the line split at "=" and "'" (empty when there is none).
std::string secondPiece(const std::string& line) {
    // "Key='5';" gives "5". A semicolon is no delimiter here, so the unquoted "Key=5;" gives "5;",
    // unlike in valueOfKeyLine().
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

// Matches the marker set by notFound(), and just as well a stored value that has the word anywhere
// in it.
bool holdsError(const std::string& value) { return value.find("Error") != std::string::npos; }

}  // namespace

Fg_ConfigFileParser::Fg_ConfigFileParser(DebugLogFile* sink, const char* fileName, bool readOnly) : sink_(sink) {
    // Puts kUnknownSection in the port cache, the mark by which portSectionIndex() knows that a
    // port has not been looked up yet.
    forgetSections();
    trace("Fg_ConfigFileParser::Fg_ConfigFileParser(char * filename)");
    if (fileName == nullptr || !checkFileType(fileName)) return;
    // A file that opens exists; only one that does not open is looked at again.
    stream_ = std::fopen(fileName, readOnly ? "rb" : "r+b");
    if (stream_ == nullptr) {
        checkFileExist(fileName);
        return;
    }
    openName_ = fileName;
    trace("Fg_ConfigFileParser::checkFileExist");
    noteExists(true);
    updateMode_ = !readOnly;
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() {
    trace("Fg_ConfigFileParser::~Fg_ConfigFileParser()");
    // Deferred text reaches the file here at the latest, but the result is dropped; a caller that
    // must know of a failure calls close() itself.
    close();
}

void Fg_ConfigFileParser::trace(const char* text) {
    if (sink_ != nullptr) sink_->trace(text);
}

// ---- file tests ------------------------------------------------------------------------

bool Fg_ConfigFileParser::checkFileType(const char* fileName) {
    trace("Fg_ConfigFileParser::checkFileType");
    // The test looks for ".zcf" anywhere in the name and minds the case: "a.zcf.bak" passes,
    // "a.ZCF" does not.
    const bool ok = fileName != nullptr && std::strstr(fileName, ".zcf") != nullptr;
    trace(ok ? "File type ok" : "File type not ok");
    return ok;
}

bool Fg_ConfigFileParser::checkFileExist(const char* fileName) {
    trace("Fg_ConfigFileParser::checkFileExist");
    // The file this parser holds open for reading is not opened again.
    const bool held = stream_ != nullptr && !deferWrites_ && fileName != nullptr && openName_ == fileName;
    const bool exists = held || brix::files::fileCanBeRead(fileName);
    noteExists(exists);
    return exists;
}

void Fg_ConfigFileParser::noteExists(bool exists) {
    if (sink_ != nullptr) sink_->note(exists ? "Config File exist" : "Config File don't exist");
}

bool Fg_ConfigFileParser::setSaveFile(const char* fileName, bool deferWrites) {
    trace("Fg_ConfigFileParser::setSaveFile");
    if (!checkFileType(fileName)) {
        if (sink_ != nullptr) sink_->error("Config File is Invalid");
        return false;
    }
    // Comes after the type test, so a refused name leaves the present stream open. A failure in
    // closing the old file is forgotten by the reset that follows; call close() beforehand where
    // that result matters.
    close();
    writeFailed_ = false;
    // Deferred writes replace the content at close: an existing file is not
    // emptied first (emptying a file and writing it again makes some file
    // systems write it through to the disk at close).
    openName_.clear();
    // "r+b" opens only a file that exists; for a new one the "wb" below creates it. Without
    // deferred writes "wb" is used at once and empties the file.
    stream_ = deferWrites ? std::fopen(fileName, "r+b") : nullptr;
    if (stream_ == nullptr) stream_ = std::fopen(fileName, "wb");
    updateMode_ = false;
    deferWrites_ = deferWrites;
    pending_.clear();
    if (stream_ == nullptr) {
        if (sink_ != nullptr) sink_->error("Config File: fopen failed");
        return false;
    }
    if (sink_ != nullptr) sink_->note("Config File is valid");
    return true;
}

// The views in lines_ and the key maps point into content_, so they hold only until the next load
// or close(), and any change to content_ must be followed by indexContent().
const std::string* Fg_ConfigFileParser::content() {
    if (stream_ == nullptr) return nullptr;
    if (!contentRead_) {
        if (deferWrites_) {
            content_.clear();  // a file opened for writing has no lines to read
        } else {
            std::rewind(stream_);
            if (!brix::files::readAll(stream_, content_)) std::clearerr(stream_);  // unreadable: no lines
        }
        contentRead_ = true;
        indexContent();
    }
    return &content_;
}

void Fg_ConfigFileParser::indexContent() {
    lines_.clear();
    forgetSections();
    brix::files::LineCursor cursor(content_);
    std::string line;
    std::size_t position = 0;
    while (cursor.next(line)) {
        // The cursor gives the line without its end; the view points into content_.
        lines_.emplace_back(content_.data() + position, line.size());
        // position has to stay in step with the cursor, one line feed at a time: for "[A]\na=1\n"
        // it goes 0, 4, 8.
        const std::size_t end = content_.find('\n', position);
        position = end == std::string::npos ? content_.size() : end + 1;
        if (isSectionLine(line)) {
            // end is exclusive. With section lines at 0 and 3 in a file of 6 lines, the sections
            // span 0 to 3 and 3 to 6; lines before the first section line belong to none.
            if (!sections_.empty()) sections_.back().end = lines_.size() - 1;
            Section section;
            section.first = lines_.size() - 1;
            sections_.push_back(std::move(section));
        }
    }
    if (!sections_.empty()) sections_.back().end = lines_.size();
}

// All three are reset together because sectionOf_ and portSections_ hold indexes into sections_,
// which mean nothing after a new split.
void Fg_ConfigFileParser::forgetSections() {
    sections_.clear();
    sectionOf_.clear();
    std::fill(std::begin(portSections_), std::end(portSections_), kUnknownSection);
}

std::ptrdiff_t Fg_ConfigFileParser::sectionIndex(const char* section) {
    // The section: the first section line that names it.
    auto known = sectionOf_.find(section);
    if (known == sectionOf_.end()) {
        // A miss is stored as -1 too, so an absent name is searched for once per loaded content
        // and not at every call.
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < sections_.size() && found < 0; ++i) {
            if (isLineOfSection(std::string(lines_[sections_[i].first]), section)) found = static_cast<std::ptrdiff_t>(i);
        }
        known = sectionOf_.emplace(section, found).first;
    }
    return known->second;
}

std::ptrdiff_t Fg_ConfigFileParser::portSectionIndex(int port) {
    // port is used as an index without a test, so it must be 0 to kMaxPort. The reference lets the
    // result be written back into the cache.
    std::ptrdiff_t& known = portSections_[static_cast<std::size_t>(port)];
    if (known == kUnknownSection) known = sectionIndex(makePortSectionName(port).c_str());
    return known;
}

bool Fg_ConfigFileParser::findKeyLineIn(std::ptrdiff_t section, const char* key, std::string_view& line) {
    if (section < 0) return false;
    Section& s = sections_[static_cast<std::size_t>(section)];
    const std::size_t keyLength = std::strlen(key);
    if (std::strchr(key, '=') != nullptr) {
        // A key with "=" in it is no text before a line's first "=": the lines are read one by one.
        for (std::size_t i = s.first + 1; i < s.end; ++i) {
            if (isLineOfKey(lines_[i], key, keyLength)) {
                line = lines_[i];
                return true;
            }
        }
        return false;
    }
    if (!s.indexed) {
        // The key map is built at the first lookup in a section. Its names are views into
        // content_, taken without trimming: the line " Width=5" is filed under " Width".
        for (std::size_t i = s.first + 1; i < s.end; ++i) {
            const std::string_view text = lines_[i];
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos || equals == 0) continue;
            s.keys.emplace(text.substr(0, equals), i);  // the first line of a key stays
        }
        s.indexed = true;
    }
    const auto it = s.keys.find(std::string_view(key, keyLength));
    if (it == s.keys.end()) return false;
    line = lines_[it->second];
    return true;
}

bool Fg_ConfigFileParser::writePending() {
    // Each step runs only if the one before succeeded. The flush must come before the size test,
    // so that the buffered bytes are in the file by then.
    bool ok = std::fseek(stream_, 0, SEEK_SET) == 0;
    ok = ok && std::fwrite(pending_.data(), 1, pending_.size(), stream_) == pending_.size();
    ok = ok && std::fflush(stream_) == 0;
    // A file of 500 bytes that gets 300 new ones is cut to 300; otherwise the old last 200 would
    // follow the new text. With nothing pending, the file is cut to zero.
    if (ok) {
        // What the file held beyond the new content goes (regular files only:
        // a device has no length).
#if defined(_WIN32)
        struct _stat64 status;
        const int descriptor = _fileno(stream_);
        if (_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFREG) != 0 &&
            static_cast<std::uint64_t>(status.st_size) > pending_.size())
            ok = _chsize_s(descriptor, static_cast<long long>(pending_.size())) == 0;
#else
        struct stat status;
        const int descriptor = fileno(stream_);
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::uint64_t>(status.st_size) > pending_.size())
            ok = ftruncate(descriptor, static_cast<off_t>(pending_.size())) == 0;
#endif
    }
    pending_.clear();
    if (!ok) writeFailed_ = true;
    return ok;
}

int Fg_ConfigFileParser::close() {
    if (stream_ != nullptr) {
        // The three results are taken separately, so that the stream is flushed and closed even
        // when writing failed. The pending text must go out before fclose().
        const bool written = !deferWrites_ || writePending();
        const bool flushed = std::fflush(stream_) == 0;
        const bool closed = std::fclose(stream_) == 0;
        stream_ = nullptr;
        openName_.clear();
        updateMode_ = false;
        deferWrites_ = false;
        contentRead_ = false;
        content_.clear();
        lines_.clear();
        forgetSections();
        if (!written || !flushed || !closed) writeFailed_ = true;
    }
    // The failure lasts: later calls return it again, even with no stream open, until
    // setSaveFile() clears it.
    return writeFailed_ ? kErrFileWrite : kOk;
}

// ---- writers ---------------------------------------------------------------------------

int Fg_ConfigFileParser::writeText(const std::string& text) {
    if (stream_ == nullptr) return kErrFileWrite;
    contentRead_ = false;
    // Here kOk means only that the text was collected. Whether it reaches the file is known from
    // close().
    if (deferWrites_) {
        pending_ += text;
        return kOk;
    }
    // C asks for a positioning call between reading and writing an update stream, and this one
    // also makes the text go to the end. The flush lets a failure show in the call that caused it.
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
    // A line break in either part would split the entry into two lines, so it is refused before
    // anything is written. Key "Width" with "1024" becomes "Width=1024;".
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
    // Quotes inside the text are not escaped, because valueOfKeyLine() reads up to the last quote:
    // it's is written as 'it's' and comes back whole through parseKey().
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
    // content() has to come first: it fills sections_, which sectionIndex() searches.
    if (content() == nullptr || section == nullptr || key == nullptr || *key == '\0') return notFound(value);
    return keyValueIn(sectionIndex(section), key, value);
}

int Fg_ConfigFileParser::parsePortValue(int port, const char* key, std::string& value) {
    trace("Fg_ConfigFileParser::parseKey");
    // Unlike parseKey(), this does not test key for null, so the caller must, as parsePortKey()
    // does.
    if (content() == nullptr || *key == '\0') return notFound(value);
    return keyValueIn(portSectionIndex(port), key, value);
}

int Fg_ConfigFileParser::keyValueIn(std::ptrdiff_t section, const char* key, std::string& value) {
    std::string_view line;
    if (!findKeyLineIn(section, key, line)) return notFound(value);
    // assign() copies the text, so the result outlives content_. A key with nothing after its "="
    // still counts as found and gives an empty value.
    value.assign(valueOfKeyLine(line, std::strlen(key)));
    return kOk;
}

int Fg_ConfigFileParser::notFound(std::string& value) {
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
    // The result code is ignored and the text decides. On kErrNotFound, value is left as it was;
    // otherwise the conversion returns kOk, even for an empty text.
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

// Ignores sections: the first line in the file that starts with the key and "=" wins. It reads
// line by line without the index, and takes the value by secondPiece(), whose rules differ from
// those behind parseKey().
int Fg_ConfigFileParser::parseKeyFromLine(const char* key, std::string& value) {
    trace("Fg_ConfigFileParser::parseKeyFromLine");
    const std::string* text = content();
    if (text != nullptr && key != nullptr && *key != '\0') {
        const std::size_t keyLength = std::strlen(key);
        brix::files::LineCursor lines(*text);
        std::string line;
        // The whole file: a hand-edited header line may stand after a port section's line.
        while (lines.next(line)) {
            if (isSectionLine(line)) continue;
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
    // The closing "\n" makes isLineOfSection() demand that the name stands at the end of the
    // section line.
    return parseIntKey("[Kamerasektion]\n", key, value);
}

int Fg_ConfigFileParser::parsePortKey(int port, const char* key, std::string& value) {
    // Bad arguments return before value is touched, whereas a key that is not found sets it to
    // "Error".
    if (key == nullptr || port < 0 || port > kMaxPort) return kErrNotFound;
    return parsePortValue(port, key, value);
}

int Fg_ConfigFileParser::parsePortKey(int port, const char* key, char* value, std::size_t valueSize) {
    // The section is looked up by its name here, through sectionOf_ and not the port cache. A port
    // out of range gives an empty name and leaves the buffer untouched.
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
    // The result is kOk whatever the text holds, so a caller cannot tell bad text from a number by
    // it.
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
    // 'A' + 2 is 'C', so port 2 gives "[Port C]". This needs the letters to be consecutive in the
    // character set, as they are in ASCII.
    return std::string("[Port ") + static_cast<char>('A' + port) + "]";
}
