/*
 * Expands the design's row lists into constant arrays and bundles them with the caller's icon and
 * design image into one description of the applet.
 */
#include "designs/quad_area/kavra01/information.h"

#include <iterator>

namespace brix { namespace wrapper { namespace kavra01 {

namespace {

constexpr InfoRow kInfoRows[] = {
#define KAVRA_INFO BRIX_INFO_ROW
#include "designs/quad_area/kavra01/info.def"
};

constexpr SymbolicConstant kConstants[] = {
#define KAVRA_CONSTANT BRIX_SYMBOLIC_CONSTANT
#include "designs/quad_area/kavra01/constants.def"
};

// Process-wide; its index is built by the first lookup with a name.
const SymbolicConstantTable& constantTable() {
    // Constructed once, on the first call, even with concurrent callers; every description then
    // carries the address of this same table.
    static const SymbolicConstantTable table(kConstants, std::size(kConstants));
    return table;
}

}  // namespace

AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage) {
    return AppletInformation{kInfoRows,  std::size(kInfoRows), &constantTable(),
                             icon,       designImage,          kCameraProcessCount};
}

}}}  // namespace brix::wrapper::kavra01
