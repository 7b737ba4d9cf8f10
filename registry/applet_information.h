// Applet information: the answers of the exported function Info.
//
// Info describes the applet library without an applet object: texts (name,
// versions, description, category, property string, identifier strings), the
// embedded icon and design image, the number of camera processes, a few fixed
// answers per camera, the board and design-image handles of the inner handle
// opened last in the process, and the value of a symbolic constant by name.
//
// Everything design-specific is data: a design supplies its rows (one per
// information identifier, generated from the common info.def list with
// BRIX_INFO_ROW over its DesignInformation), its symbolic constants (the
// names of its enumeration entries), its embedded blocks and its camera
// process count in an AppletInformation; answerAppletInfo() does the rest.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

namespace brix { namespace wrapper {

// How one information identifier is answered.
enum class InfoAnswer : std::uint8_t {
    Result,             // result = number; no output written
    ProcessCount,       // result = the design's camera process count
    Value,              // *value (int32) = number; result 0
    Text,               // *text = the row's text; result 0
    Icon,               // *value (int32) = icon size, *text = icon address; result 0
    DesignImage,        // the same for the embedded design image
    BoardHandle,        // *value (32-bit) = process-wide board handle; result 0
    DesignImageHandle,  // *value (32-bit) = process-wide design-image handle; result 0
    ConstantLookup,     // value is a NUL-terminated name; result = its constant, else -2070
    PerCamera,          // camera < process count: result = number; else -2070
    CameraIndex,        // camera < process count and argument == 0: result = camera; else -2070
};

struct InfoRow {
    std::int32_t id;
    InfoAnswer answer;
    std::int32_t number;  // the constant the answer uses; 0 where it uses none
    const char* text;     // Text rows: the NUL-terminated answer; nullptr otherwise
};

struct SymbolicConstant {
    const char* name;  // compared in full and case-sensitively
    std::int32_t value;
};

// A block of bytes embedded in the library (icon, design image).
struct InfoDataBlock {
    const unsigned char* data;
    std::uint32_t size;  // in bytes
};

// The symbolic constants of a design, looked up by name. The index over the
// rows is built on the first lookup with a name, exactly once even when several
// threads look up at the same time; a lookup with a null name builds nothing.
// The rows must outlive the table; a name listed twice keeps its first value.
class SymbolicConstantTable {
public:
    SymbolicConstantTable(const SymbolicConstant* rows, std::size_t count) : rows_(rows), count_(count) {}
    SymbolicConstantTable(const SymbolicConstantTable&) = delete;
    SymbolicConstantTable& operator=(const SymbolicConstantTable&) = delete;

    // True and *value set when name is in the table; false for a null or
    // unknown name (value untouched). May throw std::bad_alloc while building.
    bool lookup(const char* name, std::int32_t* value) const;
    // Whether the index has been built.
    bool isBuilt() const { return built_.load(std::memory_order_acquire); }
    std::size_t size() const { return count_; }
    const SymbolicConstant* rows() const { return rows_; }

private:
    void build() const;

    const SymbolicConstant* rows_;
    std::size_t count_;
    mutable std::once_flag buildOnce_;
    mutable std::atomic<bool> built_{false};
    mutable std::map<std::string_view, std::int32_t> index_;
};

// Everything Info answers for one design. All pointers refer to data that lives
// as long as the library.
struct AppletInformation {
    const InfoRow* rows;
    std::size_t rowCount;
    const SymbolicConstantTable* constants;  // null: every constant lookup answers -2070
    InfoDataBlock icon;
    InfoDataBlock designImage;
    std::uint32_t cameraProcessCount;
};

// Information identifiers that other code of the applet uses by number.
namespace info_id {
constexpr std::int32_t Icon = 1041;
constexpr std::int32_t DesignImage = 1042;
constexpr std::int32_t BoardHandle = 4144;
constexpr std::int32_t DesignImageHandle = 4160;
constexpr std::int32_t AppletName = 4176;
constexpr std::int32_t Version = 4192;
constexpr std::int32_t VersionWithBuildStamp = 4208;
constexpr std::int32_t ConstantLookup = 4352;
constexpr std::int32_t CameraProcessCount = 4608;  // answers FG_NR_OF_PROCESSES
}  // namespace info_id

constexpr std::int32_t kInfoRefused = -2070;           // camera index, argument or constant name refused
constexpr std::int32_t kInfoUnknownIdentifier = -2130;  // identifier the design does not list

// Answers one Info call for the design described by info.
//  - camera is compared unsigned against the camera process count.
//  - value: for number answers the address of an int32 to fill; for the two
//    handle answers (BoardHandle, DesignImageHandle) too: the handles are
//    opaque 32-bit values and exactly four bytes are written; for the constant lookup the NUL-terminated name (read only).
//  - text receives the address of a text or of an embedded block.
//  - boardHandle and imageHandle are the process-wide handles of the inner
//    handle opened last (0 before any); the caller reads them and passes them in.
// An output is written only when its pointer is non-null, and only by the rows
// whose answer writes it; a null output never changes the result. Refusals
// (-2070) and unknown identifiers (-2130) write nothing.
// Throws only std::bad_alloc, and only while the constant index is first built;
// the exported Info must catch it.
std::int32_t answerAppletInfo(const AppletInformation& info, std::int32_t infoId, std::uint32_t camera,
                              std::int32_t argument, void* value, const char** text,
                              std::uint32_t boardHandle, std::uint32_t imageHandle);

// What a design's Info answers of its own; the rest of its rows are the
// common table (designs/common/info.def). The texts are NUL-terminated.
struct DesignInformation {
    const char* name;          // the applet's name
    const char* version;       // its version; the version with build adds "." and `build`
    const char* build;         // the build's date and time
    const char* identifier1;   // the two identifier strings
    const char* identifier2;
    const char* description;   // the design's description
    const char* properties;    // its property string (class=...,type=...,...)
    std::int32_t answer848;    // the result of identifier 848
    std::int32_t answer4704;   // each camera's answer to identifier 4704
};

// What Info answers the same for every design of a scan family (area, line).
struct ScanInformation {
    const char* category;     // "Tessarine:Area", "Tessarine:Line"
    std::int32_t answer2816;  // the result of identifier 2816
};

// The row of an identifier, or null when the design does not list it.
const InfoRow* findInfoRow(const AppletInformation& info, std::int32_t infoId);
// The text of a Text row (applet name, versions, ...), or null.
const char* appletInformationText(const AppletInformation& info, std::int32_t infoId);

}}  // namespace brix::wrapper

// ---- generation from the design tables -------------------------------------------
// Kind tokens of info.def mapped to InfoAnswer.
#define BRIX_INFO_ANSWER_RESULT Result
#define BRIX_INFO_ANSWER_PROCESS_COUNT ProcessCount
#define BRIX_INFO_ANSWER_VALUE Value
#define BRIX_INFO_ANSWER_TEXT Text
#define BRIX_INFO_ANSWER_ICON Icon
#define BRIX_INFO_ANSWER_DESIGN_IMAGE DesignImage
#define BRIX_INFO_ANSWER_BOARD_HANDLE BoardHandle
#define BRIX_INFO_ANSWER_DESIGN_IMAGE_HANDLE DesignImageHandle
#define BRIX_INFO_ANSWER_CONSTANT_LOOKUP ConstantLookup
#define BRIX_INFO_ANSWER_PER_CAMERA PerCamera
#define BRIX_INFO_ANSWER_CAMERA_INDEX CameraIndex

// One InfoRow initialiser per row: #define KAVRA_INFO BRIX_INFO_ROW
#define BRIX_INFO_ROW(id, kind, number, text) \
    {(id), ::brix::wrapper::InfoAnswer::BRIX_INFO_ANSWER_##kind, (number), (text)},
