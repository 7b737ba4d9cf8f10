/*
 * Simulates boards in memory: it parses design images, keeps a value for each register of a board,
 * and serves reads and writes with type conversion, faults and a journal. An access takes the
 * state's lock, asks for a fault, finds the cell through the board's layout, converts in storeCell
 * or loadCell, and ends as a journal record. The shared state is one process-wide object behind a
 * recursive lock; two atomic flags beside it let fault queries skip that lock. The C functions at
 * the end let a test preset and inspect cells directly, plan faults, and read the journal and
 * counters.
 */
#include "simboard_internal.h"

#include "varnlib5.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>
#include <unordered_set>

namespace brix { namespace sim {

namespace {

// Values are those of register names. The names of one design image (the
// layout: the image of the board's last access) keep their values in a vector
// by register position; any other name (a preset before the design is known,
// a register of an earlier design) keeps its value by name. A name never has
// a value in both places.
struct Board {
    // The image attached last: raw accesses, peeks and the state dump resolve registers through
    // it. It can differ from the layout until the next access through cellAt.
    ImagePtr design;
    ImagePtr layout;
    // Has one cell per register of the layout, in the same order. A reference into it dies when
    // relayout reassigns the vector.
    std::vector<CellValue> cells;
    std::map<std::string, CellValue> others;
};

// Tells relayout which cells hold nothing worth moving. A cell that was merely read has been
// normalised and has a tag, so it is not blank and its value is carried over.
bool isBlank(const CellValue& cell) { return cell.tag == CellValue::Tag::None && !cell.written; }

// Decides whether positions mean the same registers in both images, so that the cells can stay
// where they are. Loads of the same bytes usually share their content, which the pointer
// comparison answers at once; otherwise names are compared in order. Kinds may still differ, which
// normalizeCell settles at the next access.
bool sameNames(const LoadedImage& a, const LoadedImage& b) {
    if (a.content == b.content) return true;
    if (a.data.registers.size() != b.data.registers.size()) return false;
    for (std::size_t i = 0; i < a.data.registers.size(); ++i) {
        if (a.data.registers[i].name != b.data.registers[i].name) return false;
    }
    return true;
}

// Makes `image` the board's layout: its names' values move into the vector.
void relayout(Board& b, const ImagePtr& image) {
    if (b.layout == image) return;
    if (b.layout && sameNames(*b.layout, *image)) {
        b.layout = image;
        return;
    }
    // First the old layout's values go back to being kept by name; otherwise the assign below
    // would destroy the values of registers that the new image also has, or that a later image
    // brings back.
    if (b.layout) {
        const auto& old = b.layout->data.registers;
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (!isBlank(b.cells[i])) b.others[old[i].name] = std::move(b.cells[i]);
        }
    }
    const auto& registers = image->data.registers;
    // Every cell starts blank, including those moved from above, before the values that the new
    // image knows are fetched.
    b.cells.assign(registers.size(), CellValue());
    if (!b.others.empty()) {
        for (std::size_t i = 0; i < registers.size(); ++i) {
            auto it = b.others.find(registers[i].name);
            if (it == b.others.end()) continue;
            // Moved and then erased, not copied: a value left behind in `others` would break the
            // rule that a name has one place.
            b.cells[i] = std::move(it->second);
            b.others.erase(it);
        }
    }
    b.layout = image;
}

// The value of register `position` of `image`.
CellValue& cellAt(Board& b, const ImagePtr& image, std::size_t position) {
    // Comparing pointers keeps the common case, repeated access through one image, to a single
    // test. The returned reference holds until another image is used on this board, so callers use
    // it under the lock and do not keep it.
    if (b.layout != image) relayout(b, image);
    return b.cells[position];
}

// The value of a name (created blank when it has none).
CellValue& cellByName(Board& b, const std::string& name) {
    // Looks in the layout and not in the design, since the layout is what the cells are ordered
    // by. A name that the layout lacks goes to `others`, from where relayout picks it up once an
    // image with that name is accessed.
    std::size_t position = 0;
    if (b.layout && b.layout->find(name, &position) != nullptr) return b.cells[position];
    return b.others[name];
}

// The lookup of cellByName without creating an entry, so that a mere question leaves the board as
// it was.
const CellValue* findCellByName(const Board& b, const std::string& name) {
    std::size_t position = 0;
    if (b.layout && b.layout->find(name, &position) != nullptr) return &b.cells[position];
    auto it = b.others.find(name);
    return it == b.others.end() ? nullptr : &it->second;
}

// `operations` is a mask of SIM_OP_ values, so one entry can hit writes, reads or both; `code` is
// the result that the access then returns.
struct RegisterFault {
    int operations = 0;
    int code = 0;
};

// The members are read and changed under `lock`. It is recursive because a caller may already hold
// it through boardLock() when it calls a function here.
struct State {
    RecursiveLock lock;
    // Open images by handle. An entry is one reference among several: a board's design and layout
    // keep an image alive after its handle is closed.
    std::map<std::uint32_t, ImagePtr> images;
    std::uint32_t nextImageHandle = 0x0D100001u;
    std::map<std::uint32_t, Board> boards;
    // Inserting into a std::map does not move existing entries, so this pointer survives new
    // boards. Clearing `boards` must also reset it.
    Board* lastBoard = nullptr;  // the board accessed last (boards are only ever removed all at once)
    std::uint32_t lastBoardHandle = 0;
    std::vector<JournalRecord> journal;
    bool journalElements = true;  // simboard_journalElements
    std::map<std::string, RegisterFault> registerFaults;
    // std::less<> lets a `const char*` be compared with the keys directly, without building a
    // std::string for each query.
    std::map<std::string, int, std::less<>> lookupFaults;
    std::map<std::string, std::pair<int, int>, std::less<>> callFaults;
    bool innerOpenFails = false;
    int innerOpenLastError = 0;
    bool imageOpenFails = false;
    std::map<int, int> counters;
};

// Built on first use, which the language makes thread-safe, so it also works when called while
// other static objects are being set up.
State& state() {
    static State s;
    return s;
}

// Whether any lookup or call fault is set: read without the lock (and without
// reaching the state), so that the lookups cost nothing while there are none.
std::atomic<bool> gAnyLookupFault{false};
std::atomic<bool> gAnyCallFault{false};

using Guard = std::lock_guard<RecursiveLock>;

// Creates the board when the handle is new, so presets can come before any design. Where an
// unknown handle must be an error, the callers search `boards` themselves. The caller holds the
// lock.
Board& boardOf(State& s, std::uint32_t handle) {
    if (s.lastBoard != nullptr && s.lastBoardHandle == handle) return *s.lastBoard;
    Board& b = s.boards[handle];
    s.lastBoard = &b;
    s.lastBoardHandle = handle;
    return b;
}

// Must follow each change of the two fault maps, still under the lock. With a stale false flag,
// lookupFault and callFault would report no fault although one is set.
void noteFaults(State& s) {
    gAnyLookupFault.store(!s.lookupFaults.empty(), std::memory_order_release);
    gAnyCallFault.store(!s.callFaults.empty(), std::memory_order_release);
}

// Register names for the journal: stored once for the life of the process.
const char* journalName(const std::string& name) {
    // Has its own mutex because image parsing calls it without the board's lock.
    static std::mutex lock;
    static std::unordered_set<std::string> names;
    std::lock_guard<std::mutex> g(lock);
    // The elements of an unordered_set stay at their address when the table grows, and none is
    // removed here, so the pointer remains usable for journal records after the image is gone.
    return names.insert(name).first->c_str();
}

// Once the journal is full, new records are dropped and the old ones stay, so an index that was
// handed out keeps naming the same record until the journal is cleared.
constexpr std::size_t kJournalLimit = 4000000;

// Width 0 means no limit. The test for 64 comes before the shift because shifting a 64-bit value
// by 64 is undefined. With width 8, 255 >> 8 is 0 and fits; 256 >> 8 is 1 and does not.
bool fitsWidth(std::uint64_t bits, std::uint32_t width) { return width == 0 || width >= 64 || (bits >> width) == 0; }

// What a memory of `width` bits per element holds after `bits` were written:
// the low bits; a memory takes every value it is written.
std::uint64_t truncatedToWidth(std::uint64_t bits, std::uint32_t width) {
    // With width 12 the mask is 0xFFF, so 0x1234 becomes 0x234. Widths 0 and 64 or more bypass the
    // mask, whose shift would be undefined at 64.
    return width == 0 || width >= 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
}

// An Int32 register without a stated width is held to 32 bits. An Int64 register without one keeps
// width 0, which fitsWidth takes as no limit.
std::uint32_t numericWidth(const ImageRegister& def) { return def.kind == ValueKind::Int32 && def.width == 0 ? 32 : def.width; }

// Accepts the text only if all of it is one finite number: "1.5" passes, "1.5x", " 1.5" and "inf"
// do not. On failure `value` is untouched, so a default that the caller put there stands.
bool parseReal(const std::string& text, double& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    double v = 0.0;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// An integral double that fits 0 .. 2^64 - 1.
bool realToBits(double d, std::uint64_t& bits) {
    // All tests come before the cast, because casting a double outside the target's range is
    // undefined. The bound is 2^64, which a double holds exactly, while 2^64 - 1 would round up to
    // it. So 3.0 gives 3, and 3.5, -1.0 and NaN are refused.
    if (!std::isfinite(d) || d < 0.0 || d != std::floor(d) || d >= 18446744073709551616.0) return false;
    bits = static_cast<std::uint64_t>(d);
    return true;
}

// A range test, so it depends on the numeric order of the SDK's constants.
bool isScalarType(int type) { return type >= FG_PARAM_TYPE_INT32_T && type <= FG_PARAM_TYPE_DOUBLE; }

// A scalar as the caller passes it.
struct Scalar {
    // Says which of the members below holds the value; the others keep their defaults.
    enum { Integer, Real, Text } tag = Integer;
    std::uint64_t bits = 0;  // two's complement of the value in 64 bits
    bool isSigned = false;
    double real = 0.0;
    std::string text;
};

// The decimal text of an integer, written into `text` (no temporary string).
template <class T>
void renderInteger(std::string& text, T value) {
    // The longest results, such as -9223372036854775808, have 20 characters, so the conversion
    // cannot run out of room and its error code needs no test.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, r.ptr);
}

// An integer value of type T: its bits as the unsigned type of its width.
template <class T>
int decodeInteger(const void* value, Scalar& s, Rendered& out) {
    // Copied bytewise because the caller's pointer carries no promise of alignment for T.
    T v;
    std::memcpy(&v, value, sizeof v);
    s.bits = static_cast<std::make_unsigned_t<T>>(v);
    s.isSigned = std::is_signed_v<T>;
    out.number(v);
    return 0;
}

// Takes the argument apart once, for the general path of storeCell: the value goes to `s` for
// conversion, and its journal form goes to `out`. Types that are not a number or text end in
// SIM_ERR_INVALID_TYPE, with `s` untouched.
int decodeScalar(int type, const void* value, Scalar& s, Rendered& out) {
    std::string& rendered = out.text;
    switch (type) {
    case FG_PARAM_TYPE_INT32_T: return decodeInteger<std::int32_t>(value, s, out);
    case FG_PARAM_TYPE_UINT32_T: return decodeInteger<std::uint32_t>(value, s, out);
    case FG_PARAM_TYPE_INT64_T: return decodeInteger<std::int64_t>(value, s, out);
    case FG_PARAM_TYPE_UINT64_T: return decodeInteger<std::uint64_t>(value, s, out);
    case FG_PARAM_TYPE_DOUBLE: {
        std::memcpy(&s.real, value, sizeof s.real);
        s.tag = Scalar::Real;
        out.real(s.real);
        return 0;
    }
    // Here `value` is the text itself; in the next case it is the address of a pointer to the
    // text.
    case FG_PARAM_TYPE_CHAR_PTR:
        s.tag = Scalar::Text;
        s.text = static_cast<const char*>(value);
        rendered = s.text;
        return 0;
    case FG_PARAM_TYPE_CHAR_PTR_PTR: {
        const char* text = nullptr;
        std::memcpy(&text, value, sizeof text);
        // Tested before the assignment to `s.text`, since building a std::string from a null
        // pointer is undefined.
        if (text == nullptr) return SIM_ERR_INVALID_PARAMETER;
        s.tag = Scalar::Text;
        s.text = text;
        rendered = s.text;
        return 0;
    }
    default: return SIM_ERR_INVALID_TYPE;
    }
}

// The element of a memory as a record type gives it.
int decodeElement(int type, const void* values, std::uint32_t i, std::uint64_t& bits) {
    // Brings an element of the caller's array to 64 unsigned bits. Integer elements are taken as
    // they are; a double must be a whole number from 0 to below 2^64, so 7.0 gives 7 and 2.5 is an
    // error.
    switch (type) {
    case FG_PARAM_TYPE_INT32_T:
    case FG_PARAM_TYPE_UINT32_T: {
        std::uint32_t v;
        std::memcpy(&v, static_cast<const char*>(values) + 4 * static_cast<std::size_t>(i), sizeof v);
        bits = v;
        return 0;
    }
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T:
        std::memcpy(&bits, static_cast<const char*>(values) + 8 * static_cast<std::size_t>(i), sizeof bits);
        return 0;
    case FG_PARAM_TYPE_DOUBLE: {
        double d;
        std::memcpy(&d, static_cast<const char*>(values) + 8 * static_cast<std::size_t>(i), sizeof d);
        return realToBits(d, bits) ? 0 : SIM_ERR_VALUE_OUT_OF_RANGE;
    }
    default: return SIM_ERR_INVALID_TYPE;
    }
}

// The way back from decodeElement. An element above 32 bits does not fit the 32-bit types and is
// refused instead of cut; as a double, an element above 2^53 may be rounded.
int encodeElement(int type, void* values, std::uint32_t i, std::uint64_t bits) {
    char* at = static_cast<char*>(values);
    switch (type) {
    case FG_PARAM_TYPE_INT32_T:
    case FG_PARAM_TYPE_UINT32_T: {
        if ((bits >> 32) != 0) return SIM_ERR_VALUE_OUT_OF_RANGE;
        const std::uint32_t v = static_cast<std::uint32_t>(bits);
        std::memcpy(at + 4 * static_cast<std::size_t>(i), &v, sizeof v);
        return 0;
    }
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T:
        std::memcpy(at + 8 * static_cast<std::size_t>(i), &bits, sizeof bits);
        return 0;
    case FG_PARAM_TYPE_DOUBLE: {
        const double d = static_cast<double>(bits);
        std::memcpy(at + 8 * static_cast<std::size_t>(i), &d, sizeof d);
        return 0;
    }
    default: return SIM_ERR_INVALID_TYPE;
    }
}

// Checks an element that a write stores in a memory (0, or the error).
// A memory keeps what it is written, as a memory of its element width does: the low bits.
inline std::uint64_t storedElement(const ImageRegister& def, std::uint64_t bits) {
    return truncatedToWidth(bits, def.width);
}

bool elementTypeOk(int type) { return type >= FG_PARAM_TYPE_INT32_T && type <= FG_PARAM_TYPE_DOUBLE; }

// Written with a subtraction because first + count can wrap. For first 10, count 4294967295 and
// length 16 the sum would be 9 and seem to fit, while 4294967295 <= 6 is false. An empty range at
// the very end, first equal to length, is accepted.
bool rangeOk(std::uint32_t first, std::uint32_t count, std::uint32_t length) {
    return first <= length && count <= length - first;
}

// `first` is a position in `values`, not in the memory. An element list already starts at the
// access's first element, so valueText passes 0.
void appendList(std::string& text, const ElementList& values, std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i != 0) text += ',';
        text += std::to_string(values[first + i]);
    }
}

// The board's two hottest loops, over ranges their callers have checked
// against the memory's length: without the sanitizers' check of every
// element, which would triple the time of every table write and state dump.
#if defined(__GNUC__)
#define SIMBOARD_UNCHECKED_LOOP __attribute__((no_sanitize("address", "undefined")))
#else
#define SIMBOARD_UNCHECKED_LOOP
#endif

// `count` 32-bit elements from `from` into `to` as a memory of `width` bits
// keeps them, and as written into `copy` unless it is null.
SIMBOARD_UNCHECKED_LOOP void storeWords(const char* from, std::uint64_t* to, std::uint64_t* copy, std::uint32_t count,
                                        std::uint32_t width) {
    // Computed once, outside the loop: width 8 gives 0xFF, and widths 0 and 64 or more give all
    // ones, which leaves the values whole.
    const std::uint64_t mask = truncatedToWidth(~std::uint64_t{0}, width);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t v;
        std::memcpy(&v, from + 4 * static_cast<std::size_t>(i), sizeof v);
        // The copy takes the value before masking: 0x1FF written to 8-bit elements is journaled as
        // 511 and kept as 255.
        if (copy != nullptr) copy[i] = v;
        to[i] = v & mask;
    }
}

// FNV-1a over a memory's elements, in four interleaved lanes (one
// multiplication does not wait for the one before), folded into one.
SIMBOARD_UNCHECKED_LOOP std::uint64_t elementsHash(const std::uint64_t* elements, std::size_t count) {
    // Mixes whole 64-bit elements instead of single bytes, so the result is not that of a plain
    // FNV-1a over the same data. It appears in the text of simboard_registerState; changing a
    // constant or the folding changes that text for every memory.
    constexpr std::uint64_t prime = 1099511628211ull;
    std::uint64_t lane[4] = {1469598103934665603ull, 1469598103934665603ull ^ 1, 1469598103934665603ull ^ 2,
                             1469598103934665603ull ^ 3};
    std::size_t i = 0;
    // The bound i + 4 <= count leaves up to three elements over. With 6 elements, the first four
    // go to one lane each and the last two both go to lane 0.
    for (; i + 4 <= count; i += 4) {
        lane[0] = (lane[0] ^ elements[i]) * prime;
        lane[1] = (lane[1] ^ elements[i + 1]) * prime;
        lane[2] = (lane[2] ^ elements[i + 2]) * prime;
        lane[3] = (lane[3] ^ elements[i + 3]) * prime;
    }
    for (; i < count; ++i) lane[0] = (lane[0] ^ elements[i]) * prime;
    std::uint64_t hash = lane[0];
    // Folds the lanes in a fixed order, with a multiplication between them, so equal lanes do not
    // simply cancel out as a bare XOR would make them.
    for (int k = 1; k < 4; ++k) hash = (hash ^ lane[k]) * prime;
    return hash;
}

// Writes one element or a range, depending on the record type, into a cell that storeCell has
// already normalised, so `cell.memory` has def.length elements. Nothing is stored before all
// checks have passed.
int storeMemory(const ImageRegister& def, CellValue& cell, int type, const void* value, Rendered& out) {
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT) {
        FieldValueRecord record;
        std::memcpy(&record, value, sizeof record);
        // Set before the range check, so that the journal record of a refused access still says
        // which element was meant.
        out.first = record.index;
        out.count = 1;
        out.number(record.value);
        if (record.index >= def.length) return SIM_ERR_INVALID_PARAMETER;
        cell.memory[record.index] = storedElement(def, record.value);
        return 0;
    }
    if (type != FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) return SIM_ERR_INVALID_TYPE;
    FieldArrayRecord record;
    std::memcpy(&record, value, sizeof record);
    out.first = record.firstIndex;
    out.count = record.count;
    // This and the next two checks come first because the 32-bit path below cannot stop halfway
    // and runs without range checks of its own.
    if (!elementTypeOk(record.type)) return SIM_ERR_INVALID_TYPE;
    if (!rangeOk(record.firstIndex, record.count, def.length)) return SIM_ERR_INVALID_PARAMETER;
    // A null array is accepted when no element is asked for.
    if (record.count != 0 && record.values == nullptr) return SIM_ERR_INVALID_PARAMETER;
    // Set even if no copy is kept. The journal then shows an empty value, while `first` and
    // `count` still describe the access.
    out.form = ValueForm::List;
    if (record.type == FG_PARAM_TYPE_INT32_T || record.type == FG_PARAM_TYPE_UINT32_T) {
        // 32-bit elements: checked where they are, then stored; the journal keeps a copy.
        // The journal shows the values as written; the memory keeps their low bits.
        std::uint64_t* copy = nullptr;
        if (out.keepElements) {
            out.elements.resize(record.count);  // not zero-filled: every element is written
            copy = out.elements.data();
        }
        storeWords(static_cast<const char*>(record.values), cell.memory.data() + record.firstIndex, copy,
                   record.count, def.width);
        return 0;
    }
    // Decoded into a list of its own, since an element can fail in the middle: with 1.0, 2.5, 3.0
    // the second is refused, and the memory must not hold the first by then.
    ElementList elements(record.count);
    for (std::uint32_t i = 0; i < record.count; ++i) {
        const int rc = decodeElement(record.type, record.values, i, elements[i]);
        if (rc != 0) return rc;
    }
    // The journal shows the values as written; the memory keeps their low bits.
    for (std::uint32_t i = 0; i < record.count; ++i) {
        cell.memory[record.firstIndex + i] = storedElement(def, elements[i]);
    }
    out.list(std::move(elements));
    return 0;
}

// The counterpart of storeMemory: the caller's record says what to read and is also where, or
// through which, the answer is returned.
int loadMemory(const ImageRegister& def, const CellValue& cell, int type, void* value, Rendered& out) {
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT) {
        FieldValueRecord record;
        std::memcpy(&record, value, sizeof record);
        out.first = record.index;
        out.count = 1;
        if (record.index >= def.length) return SIM_ERR_INVALID_PARAMETER;
        const std::uint64_t element = cell.memory[record.index];
        // The record's value has 32 bits, so a larger element is an error rather than a silently
        // cut number.
        if ((element >> 32) != 0) return SIM_ERR_VALUE_OUT_OF_RANGE;
        record.value = static_cast<std::uint32_t>(element);
        // The whole record goes back, with the index as the caller gave it and the value filled
        // in.
        std::memcpy(value, &record, sizeof record);
        out.number(element);
        return 0;
    }
    if (type != FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) return SIM_ERR_INVALID_TYPE;
    FieldArrayRecord record;
    std::memcpy(&record, value, sizeof record);
    out.first = record.firstIndex;
    out.count = record.count;
    if (!elementTypeOk(record.type)) return SIM_ERR_INVALID_TYPE;
    if (!rangeOk(record.firstIndex, record.count, def.length)) return SIM_ERR_INVALID_PARAMETER;
    if (record.count != 0 && record.values == nullptr) return SIM_ERR_INVALID_PARAMETER;
    // Checks the whole range before copying, so a failed read leaves the caller's array as it was.
    // It also rules out the one error that encodeElement could still give, which is why its result
    // is not looked at below.
    for (std::uint32_t i = 0; i < record.count; ++i) {
        if (record.type <= FG_PARAM_TYPE_UINT32_T && (cell.memory[record.firstIndex + i] >> 32) != 0)
            return SIM_ERR_VALUE_OUT_OF_RANGE;
    }
    for (std::uint32_t i = 0; i < record.count; ++i)
        encodeElement(record.type, record.values, i, cell.memory[record.firstIndex + i]);
    out.form = ValueForm::List;
    out.elements.assign(cell.memory.begin() + record.firstIndex, cell.memory.begin() + record.firstIndex + record.count);
    return 0;
}

// For the pointer type, `handedOut` must not be null, which loadCell ensures beforehand. For the
// other type, the caller's buffer must hold the text and its terminator, text.size() + 1 bytes; no
// size is passed that could be checked.
void writeText(const std::string& text, int type, void* value, std::string* handedOut) {
    if (type == FG_PARAM_TYPE_CHAR_PTR_PTR) {
        *handedOut = text;
    } else {
        std::memcpy(value, text.c_str(), text.size() + 1);
    }
}

}  // namespace

// ---- images ----------------------------------------------------------------------

const ImageRegister* LoadedImage::find(std::string_view name, std::size_t* position) const {
    // On a miss `position` is left alone. The returned pointer refers into the shared content and
    // lives as long as that does.
    auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    if (position != nullptr) *position = it->second;
    return &data.registers[it->second];
}

const ImageRegister* LoadedImage::findQdlId(std::int32_t id, std::size_t* position) const {
    auto it = byQdlId.find(id);
    if (it == byQdlId.end()) return nullptr;
    if (position != nullptr) *position = it->second;
    return &data.registers[it->second];
}

namespace {

// Builds everything that is derived from the image's bytes in one pass. The result is handed out
// as const, and the pointers stored in it rely on that.
std::shared_ptr<const ImageContent> parseImage(const void* data, std::size_t size, std::string& error) {
    auto image = std::make_shared<ImageContent>();
    if (!parseDesignImage(data, size, image->data, error)) return nullptr;
    std::set<int> processes;
    image->byName.reserve(image->data.registers.size());
    for (std::size_t i = 0; i < image->data.registers.size(); ++i) {
        const ImageRegister& r = image->data.registers[i];
        // If a name or an identifier occurs twice, the later register wins in the lookup; the
        // earlier one is still reachable by position.
        image->byName[r.name] = i;
        image->byQdlId[r.qdlId] = i;
        // One entry per register and in the same order, because accesses index this list with the
        // register's position.
        image->journalNames.push_back(journalName(r.name));
        static const char prefix[] = "Device1_Process";
        if (r.name.compare(0, sizeof prefix - 1, prefix) == 0) {
            std::size_t p = sizeof prefix - 1;
            int n = 0;
            bool digits = false;
            // Stopping once n has reached 1000 keeps n at 9999 or less, so it cannot overflow on a
            // long run of digits. Digits beyond that point are not skipped, so the comparison with
            // "_Buffer_" then fails.
            while (p < r.name.size() && r.name[p] >= '0' && r.name[p] <= '9' && n < 1000) {
                n = n * 10 + (r.name[p] - '0');
                ++p;
                digits = true;
            }
            // A process has many registers with this prefix; the set counts its number once.
            // "Device1_Process2_Buffer_X" adds 2, while a name without digits adds nothing.
            if (digits && r.name.compare(p, 8, "_Buffer_") == 0) processes.insert(n);
        }
    }
    // Counts the different processes and not the highest number: processes 0 and 2 give 2.
    image->dmaCount = processes.empty() ? 1 : static_cast<int>(processes.size());
    image->eventRecords.reserve(image->data.events.size());
    for (std::size_t i = 0; i < image->data.events.size(); ++i) {
        QdlEventRecord record;
        record.word0 = i;
        // Points into the event's own string in `data`. Changing or moving the events after this
        // loop would leave the pointer dangling.
        record.name = image->data.events[i].name.c_str();
        record.word2 = 0;
        // Passing through the 32-bit unsigned type keeps a negative kind from being sign-extended
        // when the field is 64 bits wide: -1 becomes 4294967295.
        record.kind = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(image->data.events[i].kind));
        image->eventRecords.push_back(record);
    }
    return image;
}

}  // namespace

// Returns null and leaves the reason to `error` when the bytes cannot be parsed. A failed parse
// does not replace the remembered content.
std::shared_ptr<LoadedImage> loadImage(const void* data, std::size_t size, std::string& error) {
    // The content parsed last, by its bytes: an applet opens the same image
    // at every start-up.
    static std::mutex lock;
    static std::string lastBytes;
    static std::shared_ptr<const ImageContent> lastContent;
    std::shared_ptr<const ImageContent> content;
    {
        std::lock_guard<std::mutex> g(lock);
        // The size is compared first, so that memcmp does not read past the end of either buffer.
        if (lastContent && data != nullptr && size == lastBytes.size() &&
            std::memcmp(data, lastBytes.data(), size) == 0)
            content = lastContent;
    }
    // Parsing runs outside the lock so that other loads do not wait for it. Two threads may thus
    // parse the same bytes at the same time; both results are usable, and the one stored last is
    // remembered.
    if (!content) {
        content = parseImage(data, size, error);
        if (!content) return nullptr;
        std::lock_guard<std::mutex> g(lock);
        lastBytes.assign(static_cast<const char*>(data), size);
        lastContent = content;
    }
    // Each call makes its own LoadedImage around the shared content, because the count of open
    // handles belongs to one opening and not to the bytes.
    return std::make_shared<LoadedImage>(std::move(content));
}

std::uint32_t registerImage(ImagePtr image) {
    State& s = state();
    Guard g(s.lock);
    std::uint32_t handle = s.nextImageHandle++;
    // Handles count upwards and may wrap after 2^32 openings; 0 is skipped because it stands for
    // no image.
    if (handle == 0) handle = s.nextImageHandle++;
    // Must come before the next line, which moves `image` away.
    image->openHandles.fetch_add(1, std::memory_order_acq_rel);
    s.images[handle] = std::move(image);
    // Two counters: the first counts openings and only grows here, the second tells how many are
    // open now and is lowered by closeImage.
    ++s.counters[SIM_COUNT_IMAGE_OPEN];
    ++s.counters[SIM_COUNT_IMAGES_OPEN];
    return handle;
}

// Hands out a shared reference, so the image stays valid for the caller even if another thread
// closes the handle right afterwards.
ImagePtr findImage(std::uint32_t handle) {
    State& s = state();
    Guard g(s.lock);
    auto it = s.images.find(handle);
    return it == s.images.end() ? nullptr : it->second;
}

bool closeImage(std::uint32_t handle) {
    State& s = state();
    Guard g(s.lock);
    auto it = s.images.find(handle);
    // Closing an unknown handle, or the same one twice, is counted separately and leaves the
    // number of open images unchanged.
    if (it == s.images.end()) {
        ++s.counters[SIM_COUNT_IMAGE_CLOSE_INVALID];
        return false;
    }
    // Lowered before the erase, which may drop the last reference to the image. From here on
    // imageIsOpen answers false for those who still hold it.
    it->second->openHandles.fetch_sub(1, std::memory_order_acq_rel);
    s.images.erase(it);
    ++s.counters[SIM_COUNT_IMAGE_CLOSE];
    --s.counters[SIM_COUNT_IMAGES_OPEN];
    return true;
}

// ---- values ----------------------------------------------------------------------

std::string formatDouble(double value) {
    // std::to_chars gives the shortest text that reads back as the same double, whatever the
    // locale: 0.1 gives "0.1" and 2.0 gives "2". Such texts are far shorter than the buffer.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

namespace {

// Whether normalizeCell would leave the value as it is.
bool inFormOf(const ImageRegister& def, const CellValue& cell) {
    using Tag = CellValue::Tag;
    // For a memory the tag is not enough: a preset made before the design was known can have any
    // length, and the accesses rely on def.length elements.
    switch (def.kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: return cell.tag == Tag::Bits;
    case ValueKind::Double: return cell.tag == Tag::Real;
    case ValueKind::Text: return cell.tag == Tag::Text;
    case ValueKind::Memory: return cell.tag == Tag::Memory && cell.memory.size() == def.length;
    }
    return false;
}

}  // namespace

// Called before a cell is used as the register's kind. It changes only how the value is held and
// not `written`, so a register that was just read still counts as not written.
void normalizeCell(const ImageRegister& def, CellValue& cell) {
    using Tag = CellValue::Tag;
    if (inFormOf(def, cell)) return;  // nothing to bring into form
    // A cell without a value gets the register's initial value, or 0 or an empty text when there
    // is none. A memory starts with zeros.
    if (cell.tag == Tag::None) {
        switch (def.kind) {
        case ValueKind::Int32:
        case ValueKind::Int64:
            cell.tag = Tag::Bits;
            cell.bits = 0;
            if (def.hasInitial) parseWholeInteger(def.initial, cell.bits);
            break;
        case ValueKind::Double:
            cell.tag = Tag::Real;
            cell.real = 0.0;
            // If the initial text is not a number, parseReal leaves the 0.0 from the line above.
            if (def.hasInitial) parseReal(def.initial, cell.real);
            break;
        case ValueKind::Text:
            cell.tag = Tag::Text;
            cell.text = def.hasInitial ? def.initial : std::string();
            break;
        case ValueKind::Memory:
            cell.tag = Tag::Memory;
            cell.memory.assign(def.length, 0);
            break;
        }
        return;
    }
    // Reached when the value came in another form, from a preset before the design was known or
    // from an image that gives the name another kind. The tag is changed last, after it has served
    // to choose the conversion.
    switch (def.kind) {
    case ValueKind::Int32:
    case ValueKind::Int64:
        if (cell.tag == Tag::Real) {
            if (!realToBits(cell.real, cell.bits))
                cell.bits = std::isfinite(cell.real) ? static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.real)) : 0;
        } else if (cell.tag == Tag::Text) {
            if (!parseWholeInteger(cell.text, cell.bits)) cell.bits = 0;
        } else if (cell.tag == Tag::Memory) {
            // A memory turned into an integer keeps its first element only.
            cell.bits = cell.memory.empty() ? 0 : cell.memory[0];
        }
        cell.tag = Tag::Bits;
        break;
    case ValueKind::Double:
        if (cell.tag == Tag::Bits) {
            // The bits count as unsigned here, so a pattern with the top bit set becomes a large
            // positive number.
            cell.real = static_cast<double>(cell.bits);
        } else if (cell.tag == Tag::Text) {
            if (!parseReal(cell.text, cell.real)) cell.real = 0.0;
        } else if (cell.tag == Tag::Memory) {
            cell.real = 0.0;
        }
        cell.tag = Tag::Real;
        break;
    case ValueKind::Text:
        if (cell.tag == Tag::Bits) cell.text = std::to_string(cell.bits);
        else if (cell.tag == Tag::Real) cell.text = formatDouble(cell.real);
        else if (cell.tag == Tag::Memory) cell.text.clear();
        cell.tag = Tag::Text;
        break;
    case ValueKind::Memory:
        // A memory of the wrong length keeps what it has and is cut or filled up: 3 preset
        // elements in a memory of 8 are followed by 5 zeros. Any other form leaves no elements to
        // keep, so the new memory is all zeros.
        if (cell.tag != Tag::Memory) cell.memory.clear();
        cell.memory.resize(def.length, 0);
        cell.tag = Tag::Memory;
        break;
    }
}


namespace {

// Leaves `keepElements` alone on purpose: it is the caller's setting for the call, made before
// storeCell runs, and not part of a result.
void resetRendered(Rendered& out) {
    out.text.clear();
    out.first = 0;
    out.count = 0;
    out.form = ValueForm::Text;
    out.bits = 0;
    out.elements.clear();
}

}  // namespace

namespace {

// An integer of SDK type `type` into an integer register whose value is in
// form: what storeCell does for it, without the general decoding.
template <class T>
int storeInteger(const ImageRegister& def, CellValue& cell, const void* value, Rendered& out) {
    T v;
    std::memcpy(&v, value, sizeof v);
    out.number(v);
    // Widened as the unsigned type of the same size, without sign extension. An int32 of -1
    // becomes 0xFFFFFFFF and fits a 32-bit register, while an int64 of -1 has 64 bits set and is
    // out of range there. A 16-bit register refuses both.
    const std::uint64_t bits = static_cast<std::make_unsigned_t<T>>(v);
    if (!fitsWidth(bits, numericWidth(def))) return SIM_ERR_VALUE_OUT_OF_RANGE;
    cell.bits = bits;
    return 0;
}

}  // namespace

// Takes a short path for integers and the general one for all else: bring the cell into form,
// decode the argument, convert, check, and assign as the last step.
int storeCell(const ImageRegister& def, CellValue& cell, int type, const void* value, Rendered& out) {
    resetRendered(out);
    if (value == nullptr) return SIM_ERR_INVALID_PARAMETER;
    // The tag test makes sure that the cell is already in form. The first store into a blank cell
    // therefore takes the general path, and later ones take this one.
    if ((def.kind == ValueKind::Int32 || def.kind == ValueKind::Int64) && cell.tag == CellValue::Tag::Bits) {
        switch (type) {
        case FG_PARAM_TYPE_INT32_T: return storeInteger<std::int32_t>(def, cell, value, out);
        case FG_PARAM_TYPE_UINT32_T: return storeInteger<std::uint32_t>(def, cell, value, out);
        case FG_PARAM_TYPE_INT64_T: return storeInteger<std::int64_t>(def, cell, value, out);
        case FG_PARAM_TYPE_UINT64_T: return storeInteger<std::uint64_t>(def, cell, value, out);
        default: break;
        }
    }
    // Stays in effect even if the store fails below. A reader does not notice, because loading
    // would bring the value into the same form.
    normalizeCell(def, cell);
    if (def.kind == ValueKind::Memory) return storeMemory(def, cell, type, value, out);
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS || type == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
        return SIM_ERR_INVALID_TYPE;
    Scalar s;
    const int rc = decodeScalar(type, value, s, out);
    if (rc != 0) return rc;
    switch (def.kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: {
        std::uint64_t bits = s.bits;
        // The register takes a double only if it is a whole number that is not negative: 3.0 is
        // stored as 3, while 2.5 and -1.0 are out of range and not rounded.
        if (s.tag == Scalar::Real && !realToBits(s.real, bits)) return SIM_ERR_VALUE_OUT_OF_RANGE;
        if (s.tag == Scalar::Text && !parseWholeInteger(s.text, bits)) return SIM_ERR_VALUE_OUT_OF_RANGE;
        if (!fitsWidth(bits, numericWidth(def))) return SIM_ERR_VALUE_OUT_OF_RANGE;
        cell.bits = bits;
        return 0;
    }
    case ValueKind::Double: {
        double d = s.real;
        if (s.tag == Scalar::Integer)
            d = s.isSigned ? static_cast<double>(static_cast<std::int64_t>(s.bits)) : static_cast<double>(s.bits);
        if (s.tag == Scalar::Text && !parseReal(s.text, d)) return SIM_ERR_VALUE_OUT_OF_RANGE;
        // Catches a NaN or an infinity passed as a double; integers are finite, and parseReal has
        // refused such texts already.
        if (!std::isfinite(d)) return SIM_ERR_VALUE_OUT_OF_RANGE;
        cell.real = d;
        return 0;
    }
    case ValueKind::Text:
        // Numbers are not turned into text; a text register takes either of the two text types.
        if (s.tag != Scalar::Text) return SIM_ERR_INVALID_TYPE;
        cell.text = s.text;
        return 0;
    case ValueKind::Memory: break;
    }
    return SIM_ERR_INVALID_TYPE;
}

// Mirrors storeCell: integers read as integer types go first, the rest through the general path.
// The cell is const, so a value in another form is converted in a copy. On an error, `value` is
// not written.
int loadCell(const ImageRegister& def, const CellValue& stored, int type, void* value, std::string* handedOut,
             Rendered& out) {
    resetRendered(out);
    if (value == nullptr) return SIM_ERR_INVALID_PARAMETER;
    if ((def.kind == ValueKind::Int32 || def.kind == ValueKind::Int64) && stored.tag == CellValue::Tag::Bits) {
        // An integer read as an integer type (the common case), as below.
        const std::uint64_t bits = stored.bits;
        switch (type) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T: {
            // A value above 32 bits is refused for both 32-bit types. 0xFFFFFFFF passes and reads
            // as -1 through the signed type, since the same bits are handed over.
            if ((bits >> 32) != 0) return SIM_ERR_VALUE_OUT_OF_RANGE;
            const std::uint32_t v = static_cast<std::uint32_t>(bits);
            std::memcpy(value, &v, sizeof v);
            // The journal form follows the type asked for, so it shows -1 or 4294967295 just as
            // the caller sees the value.
            if (type == FG_PARAM_TYPE_INT32_T) out.number(static_cast<std::int32_t>(v));
            else out.number(v);
            return 0;
        }
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
            std::memcpy(value, &bits, sizeof bits);
            if (type == FG_PARAM_TYPE_INT64_T) out.number(static_cast<std::int64_t>(bits));
            else out.number(bits);
            return 0;
        default: break;
        }
    }
    // A value already in the register's form is read in place.
    CellValue copy;
    const CellValue* normal = &stored;
    // Only a value in a foreign form pays for the copy, which for a large memory is considerable.
    if (!inFormOf(def, stored)) {
        copy = stored;
        normalizeCell(def, copy);
        normal = &copy;
    }
    const CellValue& cell = *normal;
    if (def.kind == ValueKind::Memory) return loadMemory(def, cell, type, value, out);
    if (type == FG_PARAM_TYPE_CHAR_PTR_PTR && handedOut == nullptr) return SIM_ERR_INVALID_TYPE;
    const bool textType = type == FG_PARAM_TYPE_CHAR_PTR || type == FG_PARAM_TYPE_CHAR_PTR_PTR;
    if (!textType && !isScalarType(type)) return SIM_ERR_INVALID_TYPE;
    switch (def.kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: {
        const std::uint64_t bits = cell.bits;
        if (textType) {
            // The register's bits are shown as unsigned, so one that was stored as int32 -1 reads
            // as "4294967295".
            out.text = std::to_string(bits);
            writeText(out.text, type, value, handedOut);
            return 0;
        }
        if (type == FG_PARAM_TYPE_INT32_T || type == FG_PARAM_TYPE_UINT32_T) {
            if ((bits >> 32) != 0) return SIM_ERR_VALUE_OUT_OF_RANGE;
            const std::uint32_t v = static_cast<std::uint32_t>(bits);
            std::memcpy(value, &v, sizeof v);
            if (type == FG_PARAM_TYPE_INT32_T) out.number(static_cast<std::int32_t>(v));
            else out.number(v);
        } else if (type == FG_PARAM_TYPE_DOUBLE) {
            // Integers above 2^53 may be rounded here, as a double has no more digits to hold
            // them.
            const double d = static_cast<double>(bits);
            std::memcpy(value, &d, sizeof d);
            out.real(d);
        } else {
            std::memcpy(value, &bits, sizeof bits);
            if (type == FG_PARAM_TYPE_INT64_T) out.number(static_cast<std::int64_t>(bits));
            else out.number(bits);
        }
        return 0;
    }
    case ValueKind::Double: {
        const double d = cell.real;
        if (textType) {
            out.text = formatDouble(d);
            writeText(out.text, type, value, handedOut);
            return 0;
        }
        if (type == FG_PARAM_TYPE_DOUBLE) {
            std::memcpy(value, &d, sizeof d);
            out.real(d);
            return 0;
        }
        // Reading drops the fraction, 2.9 to 2 and -2.9 to -2, whereas storing a fraction into an
        // integer register is an error.
        const double t = std::trunc(d);
        if (!std::isfinite(d)) return SIM_ERR_VALUE_OUT_OF_RANGE;
        if (type == FG_PARAM_TYPE_INT32_T) {
            // Checked before the cast, which is undefined for a value out of range. Both limits
            // are exact as doubles.
            if (t < -2147483648.0 || t > 2147483647.0) return SIM_ERR_VALUE_OUT_OF_RANGE;
            const std::int32_t v = static_cast<std::int32_t>(t);
            std::memcpy(value, &v, sizeof v);
            out.number(v);
        } else if (type == FG_PARAM_TYPE_UINT32_T) {
            if (t < 0.0 || t > 4294967295.0) return SIM_ERR_VALUE_OUT_OF_RANGE;
            const std::uint32_t v = static_cast<std::uint32_t>(t);
            std::memcpy(value, &v, sizeof v);
            out.number(v);
        } else if (type == FG_PARAM_TYPE_INT64_T) {
            // The upper limit uses >= with 2^63, because the largest int64, 2^63 - 1, has no exact
            // double.
            if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return SIM_ERR_VALUE_OUT_OF_RANGE;
            const std::int64_t v = static_cast<std::int64_t>(t);
            std::memcpy(value, &v, sizeof v);
            out.number(v);
        } else {
            std::uint64_t v = 0;
            // The fraction is gone already, so what can still fail here is the range. -0.5 was cut
            // to -0.0 and gives 0; -1.5 gives -1 and is refused.
            if (!realToBits(t, v)) return SIM_ERR_VALUE_OUT_OF_RANGE;
            std::memcpy(value, &v, sizeof v);
            out.number(v);
        }
        return 0;
    }
    case ValueKind::Text:
        if (!textType) return SIM_ERR_INVALID_TYPE;
        out.text = cell.text;
        writeText(cell.text, type, value, handedOut);
        return 0;
    case ValueKind::Memory: break;
    }
    return SIM_ERR_INVALID_TYPE;
}

// ---- board -----------------------------------------------------------------------

RecursiveLock& boardLock() { return state().lock; }

// Changes only which image the board resolves registers through. The cells are rearranged at the
// next access, and values of names that both images have carry over.
void attachDesign(std::uint32_t board, ImagePtr image) {
    State& s = state();
    Guard g(s.lock);
    boardOf(s, board).design = std::move(image);
}

namespace {

// Fills `code` only when it returns true, so the caller's result keeps its value otherwise. A
// fault for writes alone does not touch reads, since the mask must share a bit with `operation`.
bool registerFault(State& s, const std::string& name, int operation, int& code) {
    if (s.registerFaults.empty()) return false;
    auto it = s.registerFaults.find(name);
    if (it == s.registerFaults.end() || (it->second.operations & operation) == 0) return false;
    code = it->second.code;
    return true;
}

void append(State& s, JournalRecord&& record) {
    if (s.journal.size() < kJournalLimit) s.journal.push_back(std::move(record));
}

// Fills the record in place at the end of the journal and takes what it needs out of `r` by
// moving, so `r` is spent afterwards. The caller holds the lock.
void record(State& s, const Access& a, int operation, const char* name, int result, Rendered& r) {
    if (s.journal.size() >= kJournalLimit) return;
    s.journal.emplace_back();
    JournalRecord& j = s.journal.back();
    j.source = a.source;
    j.operation = operation;
    j.board = a.board;
    j.id = a.id;
    j.index = a.index;
    j.valueType = a.valueType;
    j.result = result;
    j.first = r.first;
    j.count = r.count;
    // Kept as a bare pointer, so `name` must be a text from journalName or a literal.
    j.fixedName = name;
    // A failed access is journaled with its result and range but without a value.
    if (result != 0) return;
    // Leaving here avoids the allocation of a JournalExtra that would hold just an empty text.
    if (r.form == ValueForm::Text && r.text.empty()) return;  // the record's value is empty already
    if (r.form == ValueForm::Text || r.form == ValueForm::List) {
        takeRendered(j, r);
        return;
    }
    j.form = r.form;
    j.bits = r.bits;
}

}  // namespace

// `position` must be a valid index into the image's registers; it is not checked here.
int writeRegister(const Access& a, const ImagePtr& image, std::size_t position, const void* value) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister& def = image->data.registers[position];
    Rendered r;
    r.keepElements = s.journalElements;
    int rc = 0;
    // A fault comes before every other check: it wins over a register that is not writable, and
    // the cell is not touched at all.
    if (!registerFault(s, def.name, SIM_OP_SET, rc)) {
        if (!def.writable) {
            rc = SIM_ERR_ACCESS_DENIED;
        } else {
            CellValue& cell = cellAt(boardOf(s, a.board), image, position);
            rc = storeCell(def, cell, a.valueType, value, r);
            // Only a store that succeeded marks the register, so simboard_wasWritten does not
            // count refused writes.
            if (rc == 0) cell.written = true;
        }
    }
    // After all branches, so that faults and refusals are journaled as well as successes.
    record(s, a, SIM_OP_SET, image->journalNames[position], rc, r);
    return rc;
}

int readRegister(const Access& a, const ImagePtr& image, std::size_t position, void* value, std::string* handedOut) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister& def = image->data.registers[position];
    Rendered r;
    int rc = 0;
    if (!registerFault(s, def.name, SIM_OP_GET, rc)) {
        CellValue& cell = cellAt(boardOf(s, a.board), image, position);
        // Normalised in the board itself, so that loadCell needs no copy now or at the next read.
        if (!inFormOf(def, cell)) normalizeCell(def, cell);
        rc = loadCell(def, cell, a.valueType, value, handedOut, r);
    }
    record(s, a, SIM_OP_GET, image->journalNames[position], rc, r);
    return rc;
}

namespace {

// Reads and writes share this path so that both check in the same order: argument, design,
// identifier, fault, kind, writability, range. Each outcome is journaled, as with the inner
// handle.
int rawAccess(std::uint32_t board, std::int32_t qdlId, std::uint64_t* value, bool write) {
    State& s = state();
    Guard g(s.lock);
    Access a;
    a.source = SIM_SOURCE_BRIXHW;
    a.board = board;
    a.id = qdlId;
    a.valueType = FG_PARAM_TYPE_UINT32_T;
    const int operation = write ? SIM_OP_SET : SIM_OP_GET;
    Rendered r;
    // Stays empty when the access fails before a register is found; the record then carries only
    // the identifier.
    const char* name = "";
    int rc = 0;
    const ImageRegister* def = nullptr;
    std::size_t position = 0;
    // Searched and not created: a board without an entry has no design and must answer
    // SIM_ERR_NOT_INIT.
    auto board_it = s.boards.find(board);
    if (value == nullptr) {
        rc = SIM_ERR_INVALID_PARAMETER;
    } else if (board_it == s.boards.end() || !board_it->second.design) {
        rc = SIM_ERR_NOT_INIT;
    } else if ((def = board_it->second.design->findQdlId(qdlId, &position)) == nullptr) {
        rc = SIM_ERR_INVALID_PARAMETER;
    }
    // `def` is set only if all checks above passed, so `rc` is still 0 here and board_it is valid.
    if (def != nullptr) {
        const ImagePtr& design = board_it->second.design;
        name = design->journalNames[position];
        // Changes only the type shown in the journal; the access itself uses 64 bits for any
        // width.
        if (def->width > 32) a.valueType = FG_PARAM_TYPE_UINT64_T;
        if (registerFault(s, def->name, operation, rc)) {
        } else if (def->kind == ValueKind::Text || def->kind == ValueKind::Memory) {
            rc = SIM_ERR_INVALID_TYPE;
        } else if (write && !def->writable) {
            rc = SIM_ERR_ACCESS_DENIED;
        } else {
            CellValue& cell = cellAt(board_it->second, design, position);
            normalizeCell(*def, cell);
            if (def->kind == ValueKind::Double) {
                // A double register holds the IEEE bits of its value.
                if (write) {
                    double d;
                    std::memcpy(&d, value, sizeof d);
                    // Bits that form a NaN or an infinity are refused, as storeCell refuses such
                    // doubles, so no cell gets one on this path.
                    if (!std::isfinite(d)) rc = SIM_ERR_VALUE_OUT_OF_RANGE;
                    else {
                        cell.real = d;
                        cell.written = true;
                    }
                } else {
                    std::memcpy(value, &cell.real, sizeof cell.real);
                }
                // Runs for both directions: after a read or a successful write, cell.real is the
                // value that was transferred.
                if (rc == 0) r.real(cell.real);
            } else if (write) {
                // Tests all 64 bits, so writing 2^32 to a 32-bit register is an error and not a
                // write of 0.
                if (!fitsWidth(*value, numericWidth(*def))) rc = SIM_ERR_VALUE_OUT_OF_RANGE;
                else {
                    cell.bits = *value;
                    cell.written = true;
                    r.number(*value);
                }
            } else {
                *value = cell.bits;
                r.number(cell.bits);
            }
        }
    }
    record(s, a, operation, name, rc, r);
    return rc;
}

}  // namespace

// Passes the address of its own parameter, so the null check in rawAccess concerns reads alone.
int rawWrite(std::uint32_t board, std::int32_t qdlId, std::uint64_t value) { return rawAccess(board, qdlId, &value, true); }

int rawRead(std::uint32_t board, std::int32_t qdlId, std::uint64_t* value) { return rawAccess(board, qdlId, value, false); }

// ---- journal, faults, counters -----------------------------------------------------

std::string JournalRecord::valueText() const {
    std::string text;
    switch (form) {
    case ValueForm::Text: return extra ? extra->value : text;
    // Rendered::number widened signed values with their sign, so an int32 of -1 arrives as 64 set
    // bits and shows as "-1".
    case ValueForm::Signed: renderInteger(text, static_cast<std::int64_t>(bits)); return text;
    case ValueForm::Unsigned: renderInteger(text, bits); return text;
    case ValueForm::Real: {
        double real;
        std::memcpy(&real, &bits, sizeof real);
        return formatDouble(real);
    }
    // The address kept by setLastingValue; the text behind it must still exist when the journal is
    // read.
    case ValueForm::Lasting: return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(bits));
    case ValueForm::List:
        if (!extra) return text;
        // A rough guess of four characters per element, which saves most regrowth for small
        // numbers; longer ones just make the string grow.
        text.reserve(extra->elements.size() * 4);
        appendList(text, extra->elements, 0, static_cast<std::uint32_t>(extra->elements.size()));
        return text;
    }
    return text;
}

// Moves texts and element lists out of `rendered`, which should not be used for its value
// afterwards. Numbers are copied as bits and become text only in valueText.
void takeRendered(JournalRecord& record, Rendered& rendered) {
    record.form = rendered.form;
    switch (rendered.form) {
    case ValueForm::Text: record.setValue(std::move(rendered.text)); break;
    case ValueForm::Signed:
    case ValueForm::Unsigned:
    case ValueForm::Real:
    case ValueForm::Lasting: record.bits = rendered.bits; break;
    case ValueForm::List: record.extraPart().elements = std::move(rendered.elements); break;
    }
}

void journal(JournalRecord r) {
    State& s = state();
    Guard g(s.lock);
    append(s, std::move(r));
}

bool innerOpenFault(int& lastError) {
    State& s = state();
    Guard g(s.lock);
    // Written whether or not the fault is on, so the caller must go by the returned flag.
    lastError = s.innerOpenLastError;
    return s.innerOpenFails;
}

bool imageOpenFault() {
    State& s = state();
    Guard g(s.lock);
    return s.imageOpenFails;
}

namespace {

// Searches again under the lock, because the flag that led here may be outdated by now; an answer
// given without a match would be arbitrary.
bool findLookupFault(const char* name, int& answer) {
    State& s = state();
    Guard g(s.lock);
    auto it = s.lookupFaults.find(name);
    if (it == s.lookupFaults.end()) return false;
    answer = it->second;
    return true;
}

bool findCallFault(const char* function, int& result, int& lastError) {
    State& s = state();
    Guard g(s.lock);
    auto it = s.callFaults.find(function);
    if (it == s.callFaults.end()) return false;
    result = it->second.first;
    lastError = it->second.second;
    return true;
}

}  // namespace

bool lookupFault(const char* name, int& answer) {
    // The flag is tested first, so without any lookup fault the call costs one atomic read and
    // takes no lock.
    return gAnyLookupFault.load(std::memory_order_acquire) && findLookupFault(name, answer);
}

bool callFault(const char* function, int& result, int& lastError) {
    return gAnyCallFault.load(std::memory_order_acquire) && findCallFault(function, result, lastError);
}

void countEvent(int counter, int delta) {
    State& s = state();
    Guard g(s.lock);
    // A counter not used before starts at 0. A negative delta lowers it, as needed for counters of
    // what is alive at the moment.
    s.counters[counter] += delta;
}

}}  // namespace brix::sim

// ---- C control interface ----------------------------------------------------------

using namespace brix::sim;

namespace {

// `size` must be at least 1, or size - 1 would wrap; callers with a size from outside test it
// first. A text that is too long is cut and still terminated: "abcdef" with size 4 gives "abc".
void copyCut(char* target, std::size_t size, const std::string& text) {
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

// The register of a board's design, normalised; null when unknown.
CellValue* boardCell(State& s, std::uint32_t board, const char* name, const ImageRegister** def) {
    // Shared by the peek functions. Looking at a register makes the design the board's layout and
    // normalises the cell, so an untouched register shows its initial value. The pointer is good
    // while the caller holds the lock and no other image is used.
    if (name == nullptr) return nullptr;
    auto it = s.boards.find(board);
    if (it == s.boards.end() || !it->second.design) return nullptr;
    std::size_t position = 0;
    const ImageRegister* d = it->second.design->find(name, &position);
    if (d == nullptr) return nullptr;
    CellValue& cell = cellAt(it->second, it->second.design, position);
    normalizeCell(*d, cell);
    *def = d;
    return &cell;
}

// Puts a value directly into the cell, past the writability, fault and width checks of an access
// and without a journal record.
int preset(std::uint32_t board, const char* name, const CellValue& value) {
    if (name == nullptr) return SIM_ERR_INVALID_PARAMETER;
    State& s = state();
    Guard g(s.lock);
    Board& b = boardOf(s, board);
    // Works before any design is known: the value is then kept by name and moves into place when
    // an image with that name is first accessed.
    CellValue& cell = cellByName(b, name);
    cell = value;
    if (b.design) {
        // Without a design the value keeps its preset form, and the first access converts it to
        // the register's kind.
        if (const ImageRegister* def = b.design->find(name)) normalizeCell(*def, cell);
    }
    // Must come after the assignment above, which overwrites the flag along with the value. A
    // preset register thus counts as written.
    cell.written = true;
    return 0;
}

}  // namespace

extern "C" {

SIMBOARD_API void simboard_reset(void) {
    State& s = state();
    Guard g(s.lock);
    s.boards.clear();
    // Belongs to the clearing of `boards`: the pointer refers to an entry that no longer exists.
    s.lastBoard = nullptr;
    s.journal.clear();
    s.journalElements = true;
    s.registerFaults.clear();
    s.lookupFaults.clear();
    s.callFaults.clear();
    // After both maps are empty, so the flags go back to false and fault queries skip the lock
    // again.
    noteFaults(s);
    s.innerOpenFails = false;
    s.innerOpenLastError = 0;
    s.imageOpenFails = false;
    // Saved before the counters are cleared. The table of open images and the next handle are not
    // reset either, so handles from before remain valid and are not given out again.
    const int imagesOpen = s.counters[SIM_COUNT_IMAGES_OPEN];
    const int innerLive = s.counters[SIM_COUNT_INNER_LIVE];
    const int stringsLive = s.counters[SIM_COUNT_STRINGS_LIVE];
    s.counters.clear();
    // What is open stays open: those counters describe the present.
    s.counters[SIM_COUNT_IMAGES_OPEN] = imagesOpen;
    s.counters[SIM_COUNT_INNER_LIVE] = innerLive;
    s.counters[SIM_COUNT_STRINGS_LIVE] = stringsLive;
}

SIMBOARD_API uint32_t simboard_journalCount(void) {
    State& s = state();
    Guard g(s.lock);
    return static_cast<uint32_t>(s.journal.size());
}

SIMBOARD_API int simboard_journalEntry(uint32_t index, SimJournalEntry* entry) {
    State& s = state();
    Guard g(s.lock);
    if (entry == nullptr || index >= s.journal.size()) return SIM_ERR_INVALID_PARAMETER;
    const JournalRecord& r = s.journal[index];
    entry->source = r.source;
    entry->operation = r.operation;
    entry->boardHandle = r.board;
    entry->id = r.id;
    entry->index = r.index;
    entry->valueType = r.valueType;
    entry->result = r.result;
    entry->firstElement = r.first;
    entry->elementCount = r.count;
    // Name and value are cut to the entry's fixed arrays; simboard_journalValue gives the value in
    // full.
    copyCut(entry->name, sizeof entry->name, r.nameText());
    copyCut(entry->value, sizeof entry->value, r.valueText());
    return 0;
}

// Returns the full length without the terminator even when the text was cut, so a caller can ask
// with a null buffer first and then pass that length plus 1.
SIMBOARD_API int simboard_journalValue(uint32_t index, char* buffer, uint32_t size) {
    State& s = state();
    Guard g(s.lock);
    if (index >= s.journal.size()) return SIM_ERR_INVALID_PARAMETER;
    const std::string text = s.journal[index].valueText();
    if (buffer != nullptr && size > 0) copyCut(buffer, size, text);
    return static_cast<int>(text.size());
}

SIMBOARD_API void simboard_journalElements(int keep) {
    State& s = state();
    Guard g(s.lock);
    // Applies to accesses from now on; records already in the journal keep their elements.
    s.journalElements = keep != 0;
}

SIMBOARD_API void simboard_journalClear(void) {
    State& s = state();
    Guard g(s.lock);
    s.journal.clear();
}

SIMBOARD_API int simboard_presetInt(uint32_t board, const char* name, uint64_t value) {
    CellValue v;
    v.tag = CellValue::Tag::Bits;
    v.bits = value;
    return preset(board, name, v);
}

SIMBOARD_API int simboard_presetDouble(uint32_t board, const char* name, double value) {
    CellValue v;
    v.tag = CellValue::Tag::Real;
    v.real = value;
    return preset(board, name, v);
}

SIMBOARD_API int simboard_presetText(uint32_t board, const char* name, const char* text) {
    // Tested here because assigning a null pointer to a std::string is undefined.
    if (text == nullptr) return SIM_ERR_INVALID_PARAMETER;
    CellValue v;
    v.tag = CellValue::Tag::Text;
    v.text = text;
    return preset(board, name, v);
}

// Writes a part of a memory and keeps the rest, unlike the other presets, which replace the whole
// value. It therefore works on the cell itself instead of going through preset().
SIMBOARD_API int simboard_presetMemory(uint32_t board, const char* name, uint32_t first, uint32_t count,
                                       const uint64_t* values) {
    if (name == nullptr || (count != 0 && values == nullptr)) return SIM_ERR_INVALID_PARAMETER;
    State& s = state();
    Guard g(s.lock);
    auto& b = boardOf(s, board);
    CellValue& cell = cellByName(b, name);
    const ImageRegister* def = nullptr;
    if (b.design) def = b.design->find(name);
    if (def != nullptr) {
        normalizeCell(*def, cell);
        // With a known register, the range must lie inside its length; a preset does not enlarge
        // it.
        if (def->kind != ValueKind::Memory || !rangeOk(first, count, def->length)) return SIM_ERR_INVALID_PARAMETER;
    } else {
        if (cell.tag != CellValue::Tag::Memory) cell = CellValue();
        cell.tag = CellValue::Tag::Memory;
        // Added in 64 bits, since the 32-bit sum can wrap: first 4294967295 and count 2 would give
        // 1.
        if (static_cast<std::uint64_t>(first) + count > kMaxMemoryLength) return SIM_ERR_INVALID_PARAMETER;
        // Without a known length the memory grows to fit: first 4 and count 2 on an empty one give
        // 6 elements, the first four of them 0. It does not shrink, so several presets can build
        // it up piece by piece.
        if (cell.memory.size() < static_cast<std::size_t>(first) + count) cell.memory.resize(first + count, 0);
    }
    std::copy(values, values + count, cell.memory.begin() + first);
    cell.written = true;
    return 0;
}

// Reads the cell directly: no fault applies and no journal record is made, so a test can look
// without changing what it later counts.
SIMBOARD_API int simboard_peekInt(uint32_t board, const char* name, uint64_t* value) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister* def = nullptr;
    CellValue* cell = boardCell(s, board, name, &def);
    // `def` is set only when a cell was found, so the null test has to come first in this
    // condition.
    if (cell == nullptr || value == nullptr || (def->kind != ValueKind::Int32 && def->kind != ValueKind::Int64))
        return SIM_ERR_INVALID_PARAMETER;
    *value = cell->bits;
    return 0;
}

SIMBOARD_API int simboard_peekDouble(uint32_t board, const char* name, double* value) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister* def = nullptr;
    CellValue* cell = boardCell(s, board, name, &def);
    if (cell == nullptr || value == nullptr || def->kind != ValueKind::Double) return SIM_ERR_INVALID_PARAMETER;
    *value = cell->real;
    return 0;
}

SIMBOARD_API int simboard_peekText(uint32_t board, const char* name, char* buffer, uint32_t size) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister* def = nullptr;
    CellValue* cell = boardCell(s, board, name, &def);
    if (cell == nullptr || def->kind != ValueKind::Text) return SIM_ERR_INVALID_PARAMETER;
    if (buffer != nullptr && size > 0) copyCut(buffer, size, cell->text);
    // The full length, even when the buffer was too small or null, as in simboard_journalValue.
    return static_cast<int>(cell->text.size());
}

SIMBOARD_API int simboard_peekMemory(uint32_t board, const char* name, uint32_t first, uint32_t count,
                                     uint64_t* values) {
    State& s = state();
    Guard g(s.lock);
    const ImageRegister* def = nullptr;
    CellValue* cell = boardCell(s, board, name, &def);
    if (cell == nullptr || def->kind != ValueKind::Memory || !rangeOk(first, count, def->length) ||
        (count != 0 && values == nullptr))
        return SIM_ERR_INVALID_PARAMETER;
    std::copy(cell->memory.begin() + first, cell->memory.begin() + first + count, values);
    return 0;
}

// One line per register in the image's order, so two dumps of the same design can be compared as
// text. Untouched registers show their initial values, because each cell is normalised on the way.
SIMBOARD_API int simboard_registerState(uint32_t board, char* buffer, uint32_t size) {
    State& s = state();
    Guard g(s.lock);
    auto it = s.boards.find(board);
    if (it == s.boards.end() || !it->second.design) return SIM_ERR_INVALID_PARAMETER;
    // A reference of its own, so that the registers stay alive for the whole loop whatever happens
    // to the board's entry.
    const ImagePtr design = it->second.design;
    const auto& registers = design->data.registers;
    std::string text;
    text.reserve(registers.size() * 48);
    char number[32];
    const auto append = [&](auto value) {
        const auto r = std::to_chars(number, number + sizeof number, value);
        text.append(number, r.ptr);
    };
    for (std::size_t i = 0; i < registers.size(); ++i) {
        CellValue& cell = cellAt(it->second, design, i);
        normalizeCell(registers[i], cell);
        text += registers[i].name;
        text += '=';
        switch (cell.tag) {
        case CellValue::Tag::Bits: append(cell.bits); break;
        case CellValue::Tag::Real: text += formatDouble(cell.real); break;
        // Quotes or line ends inside the text are not escaped, so the dump is meant for comparing
        // rather than for parsing.
        case CellValue::Tag::Text: text += '"' + cell.text + '"'; break;
        case CellValue::Tag::Memory: {
            // FNV-1a over the elements: a memory of 65,536 entries stays one short line.
            text += '#';
            // Gives `#`, the number of elements, a colon and the hash. Two memories with the same
            // hash can in principle differ; simboard_peekMemory shows the elements.
            append(cell.memory.size());
            text += ':';
            append(elementsHash(cell.memory.data(), cell.memory.size()));
            break;
        }
        case CellValue::Tag::None: break;
        }
        text += '\n';
    }
    if (buffer != nullptr && size > 0) copyCut(buffer, size, text);
    return static_cast<int>(text.size());
}

SIMBOARD_API int simboard_wasWritten(uint32_t board, const char* name) {
    if (name == nullptr) return 0;
    State& s = state();
    Guard g(s.lock);
    auto b = s.boards.find(board);
    if (b == s.boards.end()) return 0;
    // Needs no design: it also finds values that are still kept by name.
    const CellValue* v = findCellByName(b->second, name);
    return v != nullptr && v->written ? 1 : 0;
}

SIMBOARD_API void simboard_failRegister(const char* name, int operations, int code) {
    if (name == nullptr) return;
    State& s = state();
    Guard g(s.lock);
    // A code or mask of 0 could have no effect as a fault, so it serves to remove the entry. The
    // name is not checked against any design, so a fault can be set before an image is opened.
    if (code == 0 || operations == 0) s.registerFaults.erase(name);
    else s.registerFaults[name] = RegisterFault{operations, code};
}

SIMBOARD_API void simboard_failLookup(const char* name, int answer) {
    if (name == nullptr) return;
    State& s = state();
    Guard g(s.lock);
    // An answer of 0 is stored like any other, which is why removing a lookup fault has a function
    // of its own.
    s.lookupFaults[name] = answer;
    noteFaults(s);
}

SIMBOARD_API void simboard_clearLookupFault(const char* name) {
    if (name == nullptr) return;
    State& s = state();
    Guard g(s.lock);
    s.lookupFaults.erase(name);
    noteFaults(s);
}

SIMBOARD_API void simboard_failInnerOpen(int enable, int lastError) {
    State& s = state();
    Guard g(s.lock);
    s.innerOpenFails = enable != 0;
    s.innerOpenLastError = lastError;
}

SIMBOARD_API void simboard_failImageOpen(int enable) {
    State& s = state();
    Guard g(s.lock);
    s.imageOpenFails = enable != 0;
}

SIMBOARD_API void simboard_failCall(const char* function, int result, int lastError) {
    if (function == nullptr) return;
    State& s = state();
    Guard g(s.lock);
    // A second call for the same function replaces the first. Such a fault stays until
    // simboard_clearFaults or simboard_reset.
    s.callFaults[function] = std::make_pair(result, lastError);
    noteFaults(s);
}

// Removes the planned faults but keeps boards, journal and counters, so a test can go on with the
// same registers after provoking an error.
SIMBOARD_API void simboard_clearFaults(void) {
    State& s = state();
    Guard g(s.lock);
    s.registerFaults.clear();
    s.lookupFaults.clear();
    s.callFaults.clear();
    noteFaults(s);
    s.innerOpenFails = false;
    s.innerOpenLastError = 0;
    s.imageOpenFails = false;
}

SIMBOARD_API int simboard_counter(int counter) {
    State& s = state();
    Guard g(s.lock);
    // Searched instead of indexed, so that asking for an unused counter gives 0 without creating
    // it.
    auto it = s.counters.find(counter);
    return it == s.counters.end() ? 0 : it->second;
}

// Derives a repeatable number from the design's name with the 32-bit FNV-1a hash. Different names
// can share a number, as many hashes fall on each one.
SIMBOARD_API int simboard_appletId(const char* design) {
    std::uint32_t hash = 2166136261u;
    for (const char* p = design != nullptr ? design : ""; *p != '\0'; ++p) {
        // The cast keeps bytes above 127 from being sign-extended, so the result is the same
        // whether char is signed or not.
        hash ^= static_cast<unsigned char>(*p);
        hash *= 16777619u;
    }
    // The remainder is 0 to 899999, so the result has six digits, from 100000 to 999999.
    return static_cast<int>(100000 + hash % 900000);
}

}  // extern "C"
