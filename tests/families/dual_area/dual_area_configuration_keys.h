// The keys of a two-camera area design's port sections, as the save writes
// them and the load reads them (shared by the configuration tests): the area
// family's list (area_configuration_keys.h) with FG_LUT_ENABLE where the
// design has a LUT enable (its design.cmake's lutEnable) and its gains in
// the order kSectionGains gives (the Bayer design green, red, blue; the RGB
// design red, blue, green; the gray design none).
#pragma once

#include <string>
#include <vector>

#include "area_configuration_keys.h"
#include "design_expectations.h"
#include "started_applet.h"

namespace dualconfig {

using areaconfig::appliedCount;
using areaconfig::cachedCount;
using areaconfig::Gains;
using areaconfig::Kind;
using areaconfig::KeyRow;
using areaconfig::Load;

// The order of each design's white-balance gains in its sections.
struct SectionGains {
    const char* name;
    Gains gains;
};

inline constexpr SectionGains kSectionGains[] = {
    {.name = "Kavra06", .gains = Gains::GreenRedBlue},
    {.name = "Kavra07", .gains = Gains::RedBlueGreen},
    {.name = "Kavra08", .gains = Gains::None},
};

inline areaconfig::SectionShape sectionShape(const std::string& design) {
    return {.lutEnable = brix::test::designValues(design).lutEnable == 1,
            .gains = brix::test::expectationsFor(kSectionGains, design).gains};
}

inline std::vector<KeyRow> sectionKeys(const std::string& design) {
    return areaconfig::sectionKeys(sectionShape(design));
}

}  // namespace dualconfig
