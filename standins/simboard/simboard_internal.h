// The simulated board as the stand-ins qdlrt, brix_hw and varnlib5 use it.
// Tests use the C interface of simboard.h instead.
#pragma once

#include "design_image_format.h"
#include "simboard.h"
#include "qdlrt.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace brix { namespace sim {

// The lock of the board and of varnlib5's records: recursive, and cheap when
// no other thread holds it (the common case of a test fixture), which a
// pthread mutex is not. A waiting thread spins briefly, then yields, then
// sleeps in short steps.
class RecursiveLock {
public:
    void lock() {
        const std::thread::id self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return;
        }
        if (!take(self)) wait(self);
        depth_ = 1;
    }
    bool try_lock() {
        const std::thread::id self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        if (!take(self)) return false;
        depth_ = 1;
        return true;
    }
    void unlock() {
        if (--depth_ == 0) owner_.store(std::thread::id(), std::memory_order_release);
    }

private:
    // Until the lock is free and taken: kept out of lock() so that the
    // uncontended path stays small enough to be inlined.
    void wait(std::thread::id self) {
        for (unsigned attempt = 0; !take(self); ++attempt) {
            if (attempt < 64) continue;
            if (attempt < 4096) std::this_thread::yield();
            else std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }
    bool take(std::thread::id self) {
        std::thread::id none;
        return owner_.compare_exchange_weak(none, self, std::memory_order_acquire, std::memory_order_relaxed);
    }

    std::atomic<std::thread::id> owner_{std::thread::id()};
    unsigned depth_ = 0;  // changed only by the owner
};

// Hash of register names that also takes a string_view (no copy to look up).
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

// What a design image holds once it is parsed; never changed afterwards, and
// shared by the openings of the same bytes.
struct ImageContent {
    DesignImageData data;
    NameIndex byName;
    std::unordered_map<std::int32_t, std::size_t> byQdlId;
    std::vector<QdlEventRecord> eventRecords;
    std::vector<const char*> journalNames;
    int dmaCount = 1;
};

// An opened design image; never changed after it was loaded.
struct SIMBOARD_API LoadedImage {
    explicit LoadedImage(std::shared_ptr<const ImageContent> parsed)
        : content(std::move(parsed)),
          data(content->data),
          byName(content->byName),
          byQdlId(content->byQdlId),
          eventRecords(content->eventRecords),
          journalNames(content->journalNames),
          dmaCount(content->dmaCount) {}
    LoadedImage(const LoadedImage&) = delete;
    LoadedImage& operator=(const LoadedImage&) = delete;

    std::shared_ptr<const ImageContent> content;
    const DesignImageData& data;
    const NameIndex& byName;
    const std::unordered_map<std::int32_t, std::size_t>& byQdlId;
    const std::vector<QdlEventRecord>& eventRecords;
    // Register names as the journal keeps them: texts that live as long as the
    // process, so that a journal record names its register without a copy.
    const std::vector<const char*>& journalNames;
    // Handles under which the image is open (registerImage / closeImage).
    mutable std::atomic<int> openHandles{0};
    // DMA channels of the design: the camera processes, i.e. the processes
    // "Device1_Process<N>" that have a Buffer module (1 when there are none).
    const int dmaCount;

    const ImageRegister* find(std::string_view name, std::size_t* position = nullptr) const;
    const ImageRegister* findQdlId(std::int32_t id, std::size_t* position = nullptr) const;
};
using ImagePtr = std::shared_ptr<const LoadedImage>;

// Inner-handle identifier of the register at an image position, and back.
inline std::int32_t innerIdOf(std::size_t position) {
    return SIM_INNER_ID_BASE + 1 + 2 * static_cast<std::int32_t>(position);
}
inline bool positionOfInnerId(std::int32_t id, std::size_t registerCount, std::size_t& position) {
    const std::int64_t offset = static_cast<std::int64_t>(id) - (SIM_INNER_ID_BASE + 1);
    if (offset < 0 || offset % 2 != 0 || static_cast<std::uint64_t>(offset / 2) >= registerCount) return false;
    position = static_cast<std::size_t>(offset / 2);
    return true;
}

// ---- images ----------------------------------------------------------------
SIMBOARD_API std::shared_ptr<LoadedImage> loadImage(const void* data, std::size_t size, std::string& error);
SIMBOARD_API std::uint32_t registerImage(ImagePtr image);  // a new handle, never 0
SIMBOARD_API ImagePtr findImage(std::uint32_t handle);     // null when not open
SIMBOARD_API bool closeImage(std::uint32_t handle);        // counted; false when not open
// Whether the image is still open under the handle it was registered with
// (each loaded image is registered once); takes no lock.
inline bool imageIsOpen(const LoadedImage& image) { return image.openHandles.load(std::memory_order_acquire) > 0; }

// ---- values ----------------------------------------------------------------
// The value of one register or parameter.
struct SIMBOARD_API CellValue {
    enum class Tag { None, Bits, Real, Text, Memory };
    Tag tag = Tag::None;
    bool written = false;
    std::uint64_t bits = 0;
    double real = 0.0;
    std::string text;
    std::vector<std::uint64_t> memory;
};

// An allocator whose elements start without a value when none is given, so
// that a list sized for a copy is not zero-filled first.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The elements of a memory access as the journal keeps them.
using ElementList = std::vector<std::uint64_t, UninitializedAllocator<std::uint64_t>>;

// How a journaled value is kept until the journal is read: as its text, as
// an integer (bits; signed or unsigned), as a double (its IEEE bits in
// `bits`, shown as formatDouble shows it), or as the list of a memory
// access's elements ("1,2,3").
// Lasting: a text that outlives the journal, kept by its address (in `bits`).
enum class ValueForm : std::uint8_t { Text, Signed, Unsigned, List, Real, Lasting };

// What one store or load did, for the journal. Integers and the elements of
// memory accesses are kept as data and rendered as text only when the
// journal is read.
struct SIMBOARD_API Rendered {
    std::string text;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    ValueForm form = ValueForm::Text;
    std::uint64_t bits = 0;
    ElementList elements;
    // Whether a memory store keeps a copy of its elements for the journal.
    bool keepElements = true;

    template <class T>
    void number(T value) {
        form = std::is_signed<T>::value ? ValueForm::Signed : ValueForm::Unsigned;
        bits = static_cast<std::uint64_t>(value);
    }
    void real(double value) {
        form = ValueForm::Real;
        std::memcpy(&bits, &value, sizeof bits);
    }
    void list(ElementList values) {
        form = ValueForm::List;
        elements = std::move(values);
    }
};

// Brings a value into the form of a register (initial value when it has none).
SIMBOARD_API void normalizeCell(const ImageRegister& def, CellValue& cell);
// Stores a value given as SDK value type `type` at `value`. Checks everything
// first: on failure the cell is unchanged. Writability is not checked here.
SIMBOARD_API int storeCell(const ImageRegister& def, CellValue& cell, int type, const void* value, Rendered& out);
// Loads into `value` as SDK value type `type`. For type 22 the text goes to
// *handedOut (the caller hands out its own copy); without handedOut, 22 fails.
SIMBOARD_API int loadCell(const ImageRegister& def, const CellValue& cell, int type, void* value,
                          std::string* handedOut, Rendered& out);
SIMBOARD_API std::string formatDouble(double value);

// ---- board -----------------------------------------------------------------
struct Access {
    int source = SIM_SOURCE_INNER;
    std::uint32_t board = 0;
    std::int32_t id = 0;      // identifier as the caller gave it
    std::uint32_t index = 0;  // DMA index
    std::int32_t valueType = 0;
};
// The board's lock, which every function here takes. varnlib5 keeps its
// records under the same lock, so that an access through an inner handle
// takes one lock (again, cheaply, where the board takes it).
SIMBOARD_API RecursiveLock& boardLock();
// The design of a board is the image of the inner handle opened last on it.
SIMBOARD_API void attachDesign(std::uint32_t board, ImagePtr image);
// Register accesses through the inner handle: faults, writability, journal.
SIMBOARD_API int writeRegister(const Access& access, const ImagePtr& image, std::size_t position, const void* value);
SIMBOARD_API int readRegister(const Access& access, const ImagePtr& image, std::size_t position, void* value,
                              std::string* handedOut);
// brix_hw: raw 64-bit access by qdlrt identifier on the board's design.
SIMBOARD_API int rawWrite(std::uint32_t board, std::int32_t qdlId, std::uint64_t value);
SIMBOARD_API int rawRead(std::uint32_t board, std::int32_t qdlId, std::uint64_t* value);

// ---- journal, faults, counters ---------------------------------------------
// What a journal record keeps beside its fixed fields: a name that is not a
// lasting text, a value text, the elements of a memory access. Register
// accesses with a number need none of it, so their records stay small (one
// cache line) and cost no allocation.
struct JournalExtra {
    std::string name;
    std::string value;
    ElementList elements;
};

struct JournalRecord {
    int source = 0;
    int operation = 0;
    std::uint32_t board = 0;
    std::int32_t id = 0;
    std::uint32_t index = 0;
    std::int32_t valueType = 0;
    std::int32_t result = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // The value's form (see Rendered): the value text, `bits` or the elements.
    ValueForm form = ValueForm::Text;
    // The record's name, when it is a text that outlives the journal (else setName).
    const char* fixedName = nullptr;
    std::uint64_t bits = 0;
    std::unique_ptr<JournalExtra> extra;

    // A name kept as a copy.
    void setName(std::string text) {
        fixedName = nullptr;
        extraPart().name = std::move(text);
    }
    // The value as a text that outlives the journal: kept without a copy.
    void setLastingValue(const char* text) {
        form = ValueForm::Lasting;
        bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text));
    }
    // The value as text (form Text); an empty text needs no copy.
    void setValue(std::string text) {
        form = ValueForm::Text;
        if (!text.empty() || extra) extraPart().value = std::move(text);
    }
    JournalExtra& extraPart() {
        if (!extra) extra = std::make_unique<JournalExtra>();
        return *extra;
    }
    const char* nameText() const { return fixedName != nullptr ? fixedName : extra ? extra->name.c_str() : ""; }
    // The value as the journal shows it.
    std::string valueText() const;
};
// Appends a record (moved into the journal).
SIMBOARD_API void journal(JournalRecord record);
// The value text of a store or load as the journal shows it.
SIMBOARD_API void takeRendered(JournalRecord& record, Rendered& rendered);
SIMBOARD_API bool lookupFault(const char* name, int& answer);
SIMBOARD_API bool innerOpenFault(int& lastError);
SIMBOARD_API bool imageOpenFault();
SIMBOARD_API bool callFault(const char* function, int& result, int& lastError);
SIMBOARD_API void countEvent(int counter, int delta);

}}  // namespace brix::sim
