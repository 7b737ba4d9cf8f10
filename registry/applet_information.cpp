/*
 * Answers Info calls from a design's tables. answerAppletInfo finds the identifier's row, and the
 * row's answer kind decides whether the reply is the return value or is written through value or
 * text. Constant lookups instead read value as a name and search an index that is built on first
 * use and then read without a lock.
 */
#include "registry/applet_information.h"

#include <cstring>

namespace brix { namespace wrapper {

namespace {

void writeInt32(void* value, std::int32_t number) {
    if (value != nullptr) {
        // memcpy because the caller's untyped pointer need not be aligned for an int32.
        std::memcpy(value, &number, sizeof number);
    }
}

// Board and design-image handles are opaque 32-bit values: exactly four bytes
// are written, whatever the width of a pointer.
void writeHandle(void* value, std::uint32_t handle) {
    writeInt32(value, static_cast<std::int32_t>(handle));
}

void writeText(const char** text, const char* address) {
    if (text != nullptr) {
        *text = address;
    }
}

// The two outputs are independent: a caller may pass null for one and still receive the size or
// the address alone.
void writeBlock(void* value, const char** text, const InfoDataBlock& block) {
    writeInt32(value, static_cast<std::int32_t>(block.size));
    writeText(text, reinterpret_cast<const char*>(block.data));
}

}  // namespace

// The map is filled locally and swapped in when complete. If an insertion throws, index_ stays
// empty, built_ stays false and call_once lets a later lookup try again.
void SymbolicConstantTable::build() const {
    std::call_once(buildOnce_, [this] {
        std::map<std::string_view, std::int32_t> index;
        for (std::size_t i = 0; i < count_; ++i) {
            index.emplace(rows_[i].name, rows_[i].value);  // a repeated name keeps its first value
        }
        index_.swap(index);
        // Stored after the swap with release, so a thread that reads true through isBuilt also
        // sees the finished map.
        built_.store(true, std::memory_order_release);
    });
}

bool SymbolicConstantTable::lookup(const char* name, std::int32_t* value) const {
    if (name == nullptr) {
        return false;
    }
    // Skips call_once once the index exists; threads that arrive during the build wait inside
    // build until it is complete.
    if (!isBuilt()) {
        build();
    }
    const auto found = index_.find(std::string_view(name));
    if (found == index_.end()) {
        return false;
    }
    if (value != nullptr) {
        *value = found->second;
    }
    return true;
}

// Scans in table order, so the first row wins if an identifier is repeated.
const InfoRow* findInfoRow(const AppletInformation& info, std::int32_t infoId) {
    for (std::size_t i = 0; i < info.rowCount; ++i) {
        if (info.rows[i].id == infoId) {
            return &info.rows[i];
        }
    }
    return nullptr;
}

// Null covers both an unlisted identifier and a row of another kind, whose text is not an answer.
const char* appletInformationText(const AppletInformation& info, std::int32_t infoId) {
    const InfoRow* row = findInfoRow(info, infoId);
    return (row != nullptr && row->answer == InfoAnswer::Text) ? row->text : nullptr;
}

std::int32_t answerAppletInfo(const AppletInformation& info, std::int32_t infoId, std::uint32_t camera,
                              std::int32_t argument, void* value, const char** text,
                              std::uint32_t boardHandle, std::uint32_t imageHandle) {
    const InfoRow* row = findInfoRow(info, infoId);
    if (row == nullptr) {
        return kInfoUnknownIdentifier;
    }
    // With two camera processes, cameras 0 and 1 pass; a caller's -1 arrives as 4294967295 and is
    // refused.
    const bool cameraInDesign = camera < info.cameraProcessCount;
    switch (row->answer) {
    case InfoAnswer::Result:
        return row->number;
    case InfoAnswer::ProcessCount:
        return static_cast<std::int32_t>(info.cameraProcessCount);
    case InfoAnswer::Value:
        writeInt32(value, row->number);
        return 0;
    case InfoAnswer::Text:
        writeText(text, row->text);
        return 0;
    case InfoAnswer::Icon:
        writeBlock(value, text, info.icon);
        return 0;
    case InfoAnswer::DesignImage:
        writeBlock(value, text, info.designImage);
        return 0;
    case InfoAnswer::BoardHandle:
        writeHandle(value, boardHandle);
        return 0;
    case InfoAnswer::DesignImageHandle:
        writeHandle(value, imageHandle);
        return 0;
    case InfoAnswer::ConstantLookup: {
        std::int32_t constant = 0;
        // Here value is input: the name is read from it and nothing is written back. A null name
        // fails the lookup and ends in kInfoRefused.
        if (info.constants != nullptr && info.constants->lookup(static_cast<const char*>(value), &constant)) {
            return constant;
        }
        return kInfoRefused;
    }
    case InfoAnswer::PerCamera:
        return cameraInDesign ? row->number : kInfoRefused;
    case InfoAnswer::CameraIndex:
        return (cameraInDesign && argument == 0) ? static_cast<std::int32_t>(camera) : kInfoRefused;
    }
    // Reached only when a row holds a value outside the enumerators, since every listed kind
    // returns above.
    return kInfoUnknownIdentifier;
}

}}  // namespace brix::wrapper
