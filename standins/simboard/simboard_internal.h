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
#include <chrono>
#include <string>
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
        for (unsigned attempt = 0; !take(self); ++attempt) {
            if (attempt < 64) continue;
            if (attempt < 4096) std::this_thread::yield();
            else std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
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
    bool take(std::thread::id self) {
        std::thread::id none;
        return owner_.compare_exchange_weak(none, self, std::memory_order_acquire, std::memory_order_relaxed);
    }

    std::atomic<std::thread::id> owner_{std::thread::id()};
    unsigned depth_ = 0;  // changed only by the owner
};

// What a design image holds once it is parsed; never changed afterwards, and
// shared by the openings of the same bytes.
struct ImageContent {
    DesignImageData data;
    std::unordered_map<std::string, std::size_t> byName;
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
    const std::unordered_map<std::string, std::size_t>& byName;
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

    const ImageRegister* find(const std::string& name, std::size_t* position = nullptr) const;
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

// How a journaled value is kept until the journal is read: as its text, as
// an integer (bits; signed or unsigned), or as the list of a memory access's
// elements ("1,2,3").
enum class ValueForm : std::uint8_t { Text, Signed, Unsigned, List };

// What one store or load did, for the journal. Integers and the elements of
// memory accesses are kept as data and rendered as text only when the
// journal is read.
struct SIMBOARD_API Rendered {
    std::string text;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    ValueForm form = ValueForm::Text;
    std::uint64_t bits = 0;
    std::vector<std::uint64_t> elements;

    template <class T>
    void number(T value) {
        form = std::is_signed<T>::value ? ValueForm::Signed : ValueForm::Unsigned;
        bits = static_cast<std::uint64_t>(value);
    }
    void list(std::vector<std::uint64_t> values) {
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
    std::string name;
    std::string value;
    // When set, the record's name instead of `name` (a text that outlives the journal).
    const char* fixedName = nullptr;
    // The value's form (see Rendered): `value`, `bits` or `elements`.
    ValueForm form = ValueForm::Text;
    std::uint64_t bits = 0;
    std::vector<std::uint64_t> elements;

    const char* nameText() const { return fixedName != nullptr ? fixedName : name.c_str(); }
    // The value as the journal shows it.
    std::string valueText() const;
};
// Appends a record (moved into the journal).
SIMBOARD_API void journal(JournalRecord record);
// The value text of a store or load as the journal shows it.
SIMBOARD_API void takeRendered(JournalRecord& record, Rendered& rendered);
SIMBOARD_API bool lookupFault(const std::string& name, int& answer);
SIMBOARD_API bool innerOpenFault(int& lastError);
SIMBOARD_API bool imageOpenFault();
SIMBOARD_API bool callFault(const char* function, int& result, int& lastError);
SIMBOARD_API void countEvent(int counter, int delta);

}}  // namespace brix::sim
