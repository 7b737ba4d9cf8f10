// What the design's Info answers: the common info.def over the design's
// information, and the names of its enumeration entries.
#include <array>
#include <iterator>
#include <string_view>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

constexpr std::size_t textLength(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

// The version with build: the version, ".", the build.
constexpr const DesignInformation& kInformation = CameraDesign::information;
constexpr auto kVersionWithBuild = [] {
    std::array<char, textLength(kInformation.version) + 1 + textLength(kInformation.build) + 1> text{};
    std::size_t next = 0;
    for (std::size_t i = 0; kInformation.version[i] != '\0'; ++i) text[next++] = kInformation.version[i];
    text[next++] = '.';
    for (std::size_t i = 0; kInformation.build[i] != '\0'; ++i) text[next++] = kInformation.build[i];
    text[next] = '\0';
    return text;
}();

constexpr InfoRow kInfoRows[] = {
#define KAVRA_INFO BRIX_INFO_ROW
#define KAVRA_INFO_DESIGN CameraDesign::information
#define KAVRA_INFO_SCAN CameraDesign::scanInformation
#define KAVRA_INFO_CAMERAS static_cast<std::int32_t>(kCameraCount)
#define KAVRA_INFO_VERSION_WITH_BUILD kVersionWithBuild.data()
#include "designs/common/info.def"
#undef KAVRA_INFO_DESIGN
#undef KAVRA_INFO_SCAN
#undef KAVRA_INFO_CAMERAS
#undef KAVRA_INFO_VERSION_WITH_BUILD
};

// Every text the design answers is there.
constexpr bool textRowsHaveTexts() {
    for (const InfoRow& row : kInfoRows) {
        if (row.answer == InfoAnswer::Text && (row.text == nullptr || row.text[0] == '\0')) return false;
    }
    return true;
}
static_assert(textRowsHaveTexts(), "CameraDesign::information: a text of the design is missing");

// The symbolic constants are the names of the enumeration entries
// (kEnumerationRows) that some camera's tree carries, each with its value:
// every name once, at its first row.
constexpr bool onSomePort(const EnumRow& entry) { return (entry.cameraMask & ((1u << kCameraCount) - 1u)) != 0; }

constexpr bool firstOfItsName(std::size_t row) {
    const std::string_view name = kEnumerationRows[row].symbol;
    if (name.empty() || !onSomePort(kEnumerationRows[row])) return false;
    for (std::size_t earlier = 0; earlier < row; ++earlier) {
        if (onSomePort(kEnumerationRows[earlier]) && name == kEnumerationRows[earlier].symbol) return false;
    }
    return true;
}

constexpr std::size_t kConstantCount = [] {
    std::size_t count = 0;
    for (std::size_t row = 0; row < std::size(kEnumerationRows); ++row) count += firstOfItsName(row) ? 1 : 0;
    return count;
}();

constexpr std::array<SymbolicConstant, kConstantCount> kConstants = [] {
    std::array<SymbolicConstant, kConstantCount> constants{};
    std::size_t next = 0;
    for (std::size_t row = 0; row < std::size(kEnumerationRows); ++row) {
        const EnumRow& entry = kEnumerationRows[row];
        if (firstOfItsName(row)) constants[next++] = SymbolicConstant{entry.symbol, entry.value};
    }
    return constants;
}();


// Process-wide; its index is built by the first lookup with a name.
const SymbolicConstantTable& constantTable() {
    static const SymbolicConstantTable table(kConstants.data(), kConstants.size());
    return table;
}

}  // namespace

AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage) {
    return AppletInformation{kInfoRows, std::size(kInfoRows), &constantTable(),
                             icon,      designImage,          static_cast<std::uint32_t>(kCameraCount)};
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
