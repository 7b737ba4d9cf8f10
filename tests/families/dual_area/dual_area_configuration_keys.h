// The keys of a two-camera area design's port sections, as the save writes
// them and the load reads them (shared by the configuration tests): the area
// family's list (area_configuration_keys.h) for the Bayer design, the RGB
// design (LUT enable, gains red, blue, green) and the gray design (LUT
// enable, no gains).
#pragma once

#include <string>
#include <vector>

#include "area_configuration_keys.h"

namespace dualconfig {

using areaconfig::appliedCount;
using areaconfig::cachedCount;
using areaconfig::Kind;
using areaconfig::KeyRow;
using areaconfig::Load;

inline std::vector<KeyRow> sectionKeys(const std::string& design) {
    using areaconfig::Gains;
    if (design == "Kavra06") return areaconfig::sectionKeys({false, Gains::GreenRedBlue});
    return areaconfig::sectionKeys({true, design == "Kavra07" ? Gains::RedBlueGreen : Gains::None});
}

}  // namespace dualconfig
