// The design's SDK parameters and events, and its applet object.
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

// A parameter's index is its position among the rows the design keeps.
constexpr templates::WrittenRow<SdkParameterRow> kWrittenParameters[] = {
#define KAVRA_PARAMETER_IF(when, name, description) {(when), BRIX_SDK_PARAMETER_ROW(name, description)},
#include BRIX_DESIGN_PARAMETERS_DEF
#undef KAVRA_PARAMETER_IF
};
constexpr auto kParameters = BRIX_KEEP_ROWS(kWrittenParameters);
static_assert(parameterIdentifiersAreUnique(kParameters.data(), kParameters.size()),
              "parameters.def: no two parameters with one SDK identifier");

constexpr SdkEventRow kEvents[] = {
#define KAVRA_EVENT BRIX_SDK_EVENT_ROW
#include BRIX_DESIGN_EVENTS_DEF
};

#ifdef BRIX_DESIGN_MEMBER
// The event table is its member's (brix_add_design's MEMBER): its rows name
// the row's cameras, each of them. (A design whose tables are made at
// configure time, TABLES_DIR, has no member's table.)
constexpr std::int32_t eventCameras() {
    std::int32_t cameras = 0;
    for (const SdkEventRow& row : kEvents) cameras = row.camera + 1 > cameras ? row.camera + 1 : cameras;
    return cameras;
}
static_assert(eventCameras() == static_cast<std::int32_t>(kCameraCount),
              "the event table's cameras are the design row's (brix_add_design's MEMBER and the row's .member)");
// The member brix_add_design names is the row's.
#define BRIX_MEMBER_TEXT(member) BRIX_MEMBER_TEXT_OF(member)
#define BRIX_MEMBER_TEXT_OF(member) #member
static_assert(std::string_view(kDesign.member.name) == BRIX_MEMBER_TEXT(BRIX_DESIGN_MEMBER),
              "brix_add_design's MEMBER names the member of the design's row (.member)");
#undef BRIX_MEMBER_TEXT_OF
#undef BRIX_MEMBER_TEXT
#endif

constexpr FamilyPolicy<CameraDesign> kPolicy = CameraDesign::Family::policy<CameraDesign>;

constexpr ParameterRegistryTables kTables = {kParameters.data(), kParameters.size(), kEvents, std::size(kEvents),
                                             kPolicy.eventOwnNamesPerCamera};

// The family's start values of each camera's derived state, of the defaults
// that name their camera, and of the board state from camera 0's cache.
void setFamilyDefaults(CameraParameterCache (&caches)[kCameraCount], CameraDerivedState (&derived)[kCameraCount],
                       BoardState& board) {
    for (CameraDerivedState& state : derived) kPolicy.setDerivedDefaults(state);
    for (std::size_t camera = 0; camera < kCameraCount; ++camera) {
        kPolicy.setCameraDefaults(caches[camera], static_cast<std::uint32_t>(camera));
    }
    kPolicy.setBoardDefaults(board, caches[0]);
}

}  // namespace

const ParameterRegistryTables& registryTables() { return kTables; }

Applet::Applet(const DesignDescription& design) : RegisterAccess(design) {
    if (design.numberOfProcesses != static_cast<std::int32_t>(kCameraCount))
        throw std::logic_error("the applet object needs a design with its own number of camera processes");
    setFamilyDefaults(cameraCache, derivedState, board);
}

const ParameterRegistryTables& Applet::registryTables() const { return BRIX_DESIGN_NAMESPACE::registryTables(); }

CameraDerivedState* Applet::cameraDerivedState(std::int32_t process) {
    if (process < 0 || static_cast<std::size_t>(process) >= kCameraCount) return nullptr;
    return &derivedState[process];
}

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
