// What the design's Info answers: info.def and constants.def.
#include <iterator>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

constexpr InfoRow kInfoRows[] = {
#define KAVRA_INFO BRIX_INFO_ROW
#include BRIX_DESIGN_INFO_DEF
};

// The camera count Info answers is the design's: a row that writes another beside it is a table error.
constexpr bool processCountRowsMatchTheDesign() {
    for (const InfoRow& row : kInfoRows) {
        if (row.answer == InfoAnswer::ProcessCount && row.number != static_cast<std::int32_t>(kCameraCount)) return false;
    }
    return true;
}
static_assert(processCountRowsMatchTheDesign(), "info.def: PROCESS_COUNT rows hold the design's kCameraCount");

constexpr SymbolicConstant kConstants[] = {
#define KAVRA_CONSTANT BRIX_SYMBOLIC_CONSTANT
#include BRIX_DESIGN_CONSTANTS_DEF
};

// Process-wide; its index is built by the first lookup with a name.
const SymbolicConstantTable& constantTable() {
    static const SymbolicConstantTable table(kConstants, std::size(kConstants));
    return table;
}

}  // namespace

AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage) {
    return AppletInformation{kInfoRows, std::size(kInfoRows), &constantTable(),
                             icon,      designImage,          static_cast<std::uint32_t>(kCameraCount)};
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
