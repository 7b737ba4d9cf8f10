// A design is a row of data, and a row that misnames a group of constants, a
// field of one, restates what its member says, or breaks a rule between its
// constants, does not build. The tests compile one variant each:
//
//   BRIX_PROBE_ROW               the worked example's row of the architecture
//                                page (docs/ARCHITECTURE.md): compiles, and
//                                the family's constants carry its change
//   BRIX_PROBE_MISSPELT_GROUP    a change of a group that does not exist
//   BRIX_PROBE_MISSPELT_FIELD    a change of a field that does not exist
//   BRIX_PROBE_RESTATED_MEMBER   the member's cameras restated in the layout
//   BRIX_PROBE_OFF_STEP_MINIMUM  a width step of 16 with the family's
//                                minimum width of 8: every width the tree
//                                would publish lies off the setters' step
#include "designs/area/area_family.h"

namespace brix { namespace wrapper { namespace design_row_probe {

inline constexpr DesignRow kRow = {
    .member = area::kTwoCameras,
    .layout =
        {
#if defined(BRIX_PROBE_RESTATED_MEMBER)
            .cameraCount = 2,
#endif
            .cameraRegisterPrefix = "Device1_Process",
            .dramBanks = 2,
            .simulatorPixelsPerClock = 12,
            .clockNs = 8.0,
        },
    .colour = colour::kGray,
    .lut = {.memoriesPerTable = 1, .enable = true},
    .changes =
        {
#if defined(BRIX_PROBE_MISSPELT_GROUP)
            .geometri = [](GeometryConstants& c) { c.widthStep = 16; },
#elif defined(BRIX_PROBE_MISSPELT_FIELD)
            .geometry = [](GeometryConstants& c) { c.widthSteps = 16; },
#elif defined(BRIX_PROBE_OFF_STEP_MINIMUM)
            .geometry = [](GeometryConstants& c) { c.widthStep = 16; },
#else
            .geometry =
                [](GeometryConstants& c) {
                    c.widthStep = 16;
                    c.widthMin = 16;
                    c.sensorWidthMin = 16;
                },
#endif
        },
    .information =
        {
            .name = "Probe",
            .version = "0",
            .build = "0",
            .identifier1 = "",
            .identifier2 = "",
            .description = "",
            .properties = "",
            .answer848 = 0,
            .answer4704 = 0,
        },
};

// The family's constants with the row's changes, the rest the family's.
static_assert(area::geometryConstants(kRow).widthStep == 16 && area::geometryConstants(kRow).widthMin == 16);
static_assert(area::geometryConstants(kRow).horizontalCap == 65536);
static_assert(area::lutConstants(kRow).lutEntries() == 16384);
static_assert(area::lutConstants(kRow).lutOutBits == 16);
// The cameras' layout from the member and the row's layout.
static_assert(cameraLayout(kRow).cameraCount == 2 && cameraLayout(kRow).triggerProcess == 2);
static_assert(cameraLayout(kRow).dramBanks == 2 && cameraLayout(kRow).boardOutputStart[0] == 60);

}}}  // namespace brix::wrapper::design_row_probe
