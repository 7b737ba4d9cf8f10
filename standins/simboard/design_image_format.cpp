/*
 * Turns a DesignImageData into the bytes of a design image and back. Writing builds the payload
 * first and then puts a header with its size and checksum in front; reading checks the header,
 * decodes the payload through a bounds-checked reader and ends in validateDesignImage, which holds
 * the rules on content. Writing does not call that check, so a caller must validate first to be
 * sure that the result can be read back. No state is kept between calls.
 */
#include "design_image_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

namespace brix { namespace sim {

namespace {

// Exactly eight bytes without a terminator, so it is compared by length and never as a C string.
const char kMagic[8] = {'B', 'R', 'I', 'X', 'Q', 'D', 'L', '\x1A'};
constexpr std::uint32_t kFormatVersion = 1;
// Magic, version, payload size and checksum: 20 bytes.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 4;

// Unsigned overflow is intended: the hash is taken modulo 2^32. The XOR must stay before the
// multiplication, or existing images would fail their checksum.
std::uint32_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 16777619u;
    }
    return hash;
}

struct Writer {
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v) {
        // Shifts put the low byte first whatever the host's byte order: 300 is written as 2C 01 00
        // 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// A failure is sticky: once ok is false, later reads return 0 or an empty text and do not move.
// The parser can therefore read a whole record and test ok once, before it trusts the values.
struct Reader {
    const std::uint8_t* p;
    std::size_t left;
    bool ok = true;
    // Only checks that n bytes are left; the caller moves p and left itself.
    bool take(std::size_t n) {
        if (!ok || left < n) return ok = false;
        return true;
    }
    std::uint8_t u8() {
        if (!take(1)) return 0;
        const std::uint8_t v = *p;
        ++p;
        --left;
        return v;
    }
    std::uint32_t u32() {
        if (!take(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
        p += 4;
        left -= 4;
        return v;
    }
    std::string text(std::uint32_t maxLength) {
        const std::uint32_t n = u32();
        if (!ok) return std::string();
        // The length is checked against the limit and the bytes left before the string is built,
        // so a false count can't cause a huge allocation.
        if (n > maxLength || !take(n)) {
            ok = false;
            return std::string();
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        left -= n;
        return s;
    }
};

bool soundName(const std::string& name) {
    // A zero byte inside a name would cut it short wherever it is passed on as a C string, as
    // qdl_registerName does.
    return !name.empty() && name.size() <= kMaxNameLength && name.find('\0') == std::string::npos;
}

}  // namespace

const char* valueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Int32: return "INT32";
    case ValueKind::Int64: return "INT64";
    case ValueKind::Double: return "DOUBLE";
    case ValueKind::Text: return "TEXT";
    case ValueKind::Memory: return "MEMORY";
    }
    return "?";
}

// The match is exact, including case; kind stays unchanged when nothing matches.
bool valueKindFromName(const std::string& name, ValueKind& kind) {
    static const ValueKind all[] = {ValueKind::Int32, ValueKind::Int64, ValueKind::Double, ValueKind::Text,
                                    ValueKind::Memory};
    for (ValueKind k : all) {
        if (name == valueKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Stops at the first broken rule and puts its reason in error, which is left alone on success.
bool validateDesignImage(const DesignImageData& image, std::string& error) {
    if (!soundName(image.design)) {
        error = "design name missing or unsound";
        return false;
    }
    if (image.registers.size() > kMaxRegisters) {
        error = "too many registers";
        return false;
    }
    std::set<std::string> names;
    std::set<std::int32_t> ids;
    for (const ImageRegister& r : image.registers) {
        const std::string where = "register '" + r.name + "': ";
        if (!soundName(r.name)) {
            error = "register name missing or unsound";
            return false;
        }
        if (!names.insert(r.name).second) {
            error = where + "named twice";
            return false;
        }
        // Identifiers run from 1 to 999999. The range is tested first, so only a valid number
        // enters the set; insert then reports a duplicate.
        if (r.qdlId <= 0 || r.qdlId >= 1000000 || !ids.insert(r.qdlId).second) {
            error = where + "identifier missing, out of range or used twice";
            return false;
        }
        bool widthOk = false;
        switch (r.kind) {
        case ValueKind::Int32: widthOk = r.width >= 1 && r.width <= 32; break;
        case ValueKind::Int64: widthOk = r.width >= 1 && r.width <= 64; break;
        case ValueKind::Double: widthOk = r.width == 32 || r.width == 64; break;
        case ValueKind::Text: widthOk = r.width == 0; break;
        case ValueKind::Memory: widthOk = r.width >= 1 && r.width <= 64; break;
        // Catches a kind outside the enumeration, which a caller that fills the structure by hand
        // could pass.
        default:
            error = where + "unknown kind";
            return false;
        }
        if (!widthOk) {
            error = where + "width " + std::to_string(r.width) + " does not suit kind " + valueKindName(r.kind);
            return false;
        }
        // A memory needs 1 to kMaxMemoryLength elements; for the other kinds the count must be 0.
        if (r.kind == ValueKind::Memory ? (r.length < 1 || r.length > kMaxMemoryLength) : r.length != 0) {
            error = where + "element count does not suit kind";
            return false;
        }
        if (r.hasInitial) {
            if (r.initial.size() > kMaxTextLength || r.initial.find('\0') != std::string::npos) {
                error = where + "initial value unsound";
                return false;
            }
            std::uint64_t v = 0;
            double d = 0.0;
            switch (r.kind) {
            case ValueKind::Int32:
            case ValueKind::Int64:
                if (!parseWholeInteger(r.initial, v)) {
                    error = where + "initial value is no integer";
                    return false;
                }
                // With width 8, 255 >> 8 is 0 and passes, while 256 >> 8 is 1 and is refused.
                // Width 64 is left out because shifting by the full width is undefined. Negative
                // values are left out because their two's complement sets the high bits: -1 would
                // fail at any smaller width. Reading initial[0] needs the parse above, which
                // refuses an empty text.
                if (r.width < 64 && r.initial[0] != '-' && (v >> r.width) != 0) {
                    error = where + "initial value wider than the register";
                    return false;
                }
                break;
            case ValueKind::Double: {
                const char* b = r.initial.data();
                const char* e = b + r.initial.size();
                const auto res = std::from_chars(b, e, d);
                // Comparing ptr with the end refuses trailing characters, as in "1.5x". The
                // isfinite test is needed because from_chars accepts "inf" and "nan".
                if (res.ec != std::errc() || res.ptr != e || !std::isfinite(d)) {
                    error = where + "initial value is no finite number";
                    return false;
                }
                break;
            }
            case ValueKind::Text: break;
            case ValueKind::Memory:
                error = where + "a memory takes no initial value";
                return false;
            }
        }
    }
    if (image.events.size() > kMaxEvents) {
        error = "too many events";
        return false;
    }
    // Events are known by their position, so two may share a name.
    for (const ImageEvent& e : image.events) {
        if (!soundName(e.name)) {
            error = "event name missing or unsound";
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> serializeDesignImage(const DesignImageData& image) {
    Writer payload;
    payload.text(image.design);
    payload.u32(static_cast<std::uint32_t>(image.registers.size()));
    for (const ImageRegister& r : image.registers) {
        payload.text(r.name);
        payload.u32(static_cast<std::uint32_t>(r.qdlId));
        payload.u32(r.width);
        payload.u8(r.writable ? 1 : 0);
        payload.u8(static_cast<std::uint8_t>(r.kind));
        payload.u32(r.length);
        payload.u8(r.hasInitial ? 1 : 0);
        // Without the flag the text is written empty, since parseDesignImage refuses a text that
        // has no flag.
        payload.text(r.hasInitial ? r.initial : std::string());
    }
    payload.u32(static_cast<std::uint32_t>(image.events.size()));
    for (const ImageEvent& e : image.events) {
        payload.text(e.name);
        payload.u32(static_cast<std::uint32_t>(e.kind));
    }
    // The header comes last because it needs the finished payload's size and checksum.
    Writer out;
    out.bytes.assign(kMagic, kMagic + 8);
    out.u32(kFormatVersion);
    out.u32(static_cast<std::uint32_t>(payload.bytes.size()));
    out.u32(fnv1a(payload.bytes.data(), payload.bytes.size()));
    out.bytes.insert(out.bytes.end(), payload.bytes.begin(), payload.bytes.end());
    return out.bytes;
}

// The output is reset first and filled while reading, so after a false return it may hold part of
// an image.
bool parseDesignImage(const void* data, std::size_t size, DesignImageData& image, std::string& error) {
    image = DesignImageData();
    if (data == nullptr || size < kHeaderSize) {
        error = "image too short";
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (std::memcmp(bytes, kMagic, 8) != 0) {
        error = "not a design image";
        return false;
    }
    Reader header{bytes + 8, kHeaderSize - 8};
    const std::uint32_t version = header.u32();
    const std::uint32_t payloadSize = header.u32();
    const std::uint32_t checksum = header.u32();
    if (version != kFormatVersion) {
        error = "unknown format version";
        return false;
    }
    // The size must match exactly, so both a cut file and one with extra bytes are refused. The
    // subtraction can't wrap because size was checked against the header above.
    if (payloadSize != size - kHeaderSize) {
        error = "payload size does not match";
        return false;
    }
    const std::uint8_t* payload = bytes + kHeaderSize;
    if (fnv1a(payload, payloadSize) != checksum) {
        error = "checksum does not match";
        return false;
    }
    Reader in{payload, payloadSize};
    image.design = in.text(kMaxNameLength);
    const std::uint32_t registerCount = in.u32();
    // Every register takes at least 23 bytes: a count can never ask for more than the bytes left.
    if (!in.ok || registerCount > kMaxRegisters || registerCount > in.left / 23) {
        error = "register count unsound";
        return false;
    }
    // The 23 bytes are 4+4+4+1+1+4+1+4 with both texts empty, so 230 bytes left allow at most 10
    // registers. The bound keeps this resize in proportion to the input and must change if a field
    // is added.
    image.registers.resize(registerCount);
    for (ImageRegister& r : image.registers) {
        r.name = in.text(kMaxNameLength);
        r.qdlId = static_cast<std::int32_t>(in.u32());
        r.width = in.u32();
        const std::uint8_t writable = in.u8();
        const std::uint8_t kind = in.u8();
        r.length = in.u32();
        const std::uint8_t hasInitial = in.u8();
        r.initial = in.text(kMaxTextLength);
        // kind is checked as a plain number before the cast below; 1 to 5 are the values of
        // ValueKind, so a new kind needs a higher limit here.
        if (!in.ok || writable > 1 || hasInitial > 1 || kind < 1 || kind > 5) {
            error = "register record unsound";
            return false;
        }
        r.writable = writable == 1;
        r.kind = static_cast<ValueKind>(kind);
        r.hasInitial = hasInitial == 1;
        if (!r.hasInitial && !r.initial.empty()) {
            error = "register record unsound";
            return false;
        }
    }
    const std::uint32_t eventCount = in.u32();
    // An event takes at least 8 bytes: an empty name's count and the kind.
    if (!in.ok || eventCount > kMaxEvents || eventCount > in.left / 8) {
        error = "event count unsound";
        return false;
    }
    image.events.resize(eventCount);
    for (ImageEvent& e : image.events) {
        e.name = in.text(kMaxNameLength);
        e.kind = static_cast<std::int32_t>(in.u32());
        if (!in.ok) {
            error = "event record unsound";
            return false;
        }
    }
    // The payload must be used up completely, even when its checksum is right.
    if (in.left != 0) {
        error = "trailing bytes";
        return false;
    }
    return validateDesignImage(image, error);
}

bool parseWholeInteger(const std::string& text, std::uint64_t& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    bool negative = false;
    if (b != e && *b == '-') {
        negative = true;
        ++b;
    }
    int base = 10;
    // More than two characters are needed, so a bare "0x" stays decimal, stops at the x and is
    // refused. "0x1F" gives 31.
    if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
        base = 16;
        b += 2;
    }
    if (b == e) return false;
    std::uint64_t v = 0;
    const auto r = std::from_chars(b, e, v, base);
    // from_chars takes no sign for an unsigned type, so "--5" and "+5" fail, as do overflow and
    // trailing characters. value is left unchanged on failure.
    if (r.ec != std::errc() || r.ptr != e) return false;
    // Negation in two's complement: "-5" gives 0xFFFFFFFFFFFFFFFB.
    value = negative ? (~v + 1) : v;
    return true;
}

}}  // namespace brix::sim
