// The code every design is made of, generated from its own tables: included
// by the design's design_traits.h after it has declared, in its namespace,
// its row (camera/design_row.h), which is all a design states:
//
//   inline constexpr DesignRow kDesign = {...};
//
// The design's target is built with a generated brix_design_tables.h that
// names its namespace (BRIX_DESIGN_NAMESPACE) and its tables (the .def files
// of its folder, or of its family's folder where it has none of its own).
//
// In the design's namespace this declares: its family (the family of its
// member's scan), the register catalogue with its enum of positions and the
// generated accessors (RegisterAccess), the per-camera parameter cache
// (CameraParameterCache), the applet object (Applet), the design's traits
// class (CameraDesign: its family's traits class over its row), and the
// functions that answer the common code from the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <string_view>

#include "brix_design_tables.h"
#include "camera/design_row.h"
#include "camera/enumerations.h"
#include "core/templates/table_rows.h"
#include "dispatch/dispatching_applet.h"
#include "description/parameter_info_list.h"
#include "description/parameter_tree_builder.h"
#include "registers/register_accessors.h"
#include "registers/register_catalogue.h"
#include "registers/register_check.h"
#include "registers/register_names.h"
#include "registry/applet_information.h"
#include "registry/camera_derived_state.h"
#include "registry/camera_parameter_cache_fields.h"
#include "registry/parameter_registry.h"
#include "designs/common/table_row_macros.h"

namespace brix { namespace wrapper {

class DesignConfiguration;
class ParameterRouteTable;

namespace BRIX_DESIGN_NAMESPACE {

// The design's family, and the shape of its applet object: its camera
// processes, the entries of a lookup table and the board-wide state.
using DesignFamily = FamilyOfScan<kDesign.member.scan>;
inline constexpr std::size_t kCameraCount = kDesign.member.cameraCount;
inline constexpr std::size_t kLutEntries = DesignFamily::lut(kDesign).lutEntries();
using BoardState = DesignFamily::Family::BoardState;

// Catalogue position of every register (Device1_Process0_Buffer_0_SensorWidth == 0 ...).
enum RegisterIndex : std::size_t {
#define KAVRA_REGISTER BRIX_REGISTER_INDEX_ENTRY
#include BRIX_DESIGN_REGISTERS_DEF
#undef KAVRA_REGISTER
};

extern const RegisterCatalogue registerCatalogue;

// Whether registers.def has a register of this name, for the check of the
// camera features' registers by pattern when the design is built
// (registers/register_check.h): the name's hash picks the row, whose name is
// then compared (two names of one hash would be two equal cases, which do not
// compile). A template, so that only the check's translation unit compiles it.
template <class Expansion>
constexpr bool catalogueHas(const Expansion& name) {
    switch (name.hash()) {
#define KAVRA_REGISTER(index, Name, w, r, ...) \
    case register_check::nameHash(#Name):      \
        return name.is(#Name);
#include BRIX_DESIGN_REGISTERS_DEF
#undef KAVRA_REGISTER
    default:
        return false;
    }
}

// The applet object with one accessor per catalogue register and direction:
// writeReg_<Name> and readReg_<Name>.
class RegisterAccess : public DispatchingApplet {
public:
    explicit RegisterAccess(const DesignDescription& design) : DispatchingApplet(design) {}

#define KAVRA_REGISTER BRIX_REGISTER_ACCESSORS
#include BRIX_DESIGN_REGISTERS_DEF
#undef KAVRA_REGISTER
};

// Per camera: one field per settable SDK parameter (cache.def), each at its
// default after construction.
struct CameraParameterCache {
    using Lut = LutTable<kLutEntries>;

#define KAVRA_CACHE_FIELD_ORDERED_IF(when, order, name, type, defaultValue, appliedAtStartup) \
    BRIX_CACHE_MEMBER_IF(when, name, type, defaultValue)
#include BRIX_DESIGN_CACHE_DEF
#undef KAVRA_CACHE_FIELD_ORDERED_IF
};

using CameraCacheFields = CacheFieldTable<CameraParameterCache>;
using CameraCacheField = CameraCacheFields::Descriptor;

// The cache's fields in field order, by SDK identifier and name.
const CameraCacheFields& cameraCacheFields();

struct DesignAccess;

// The applet object: the common applet object with the design's registers,
// one parameter cache and one derived state per camera process, and the
// board-wide state of its family. The camera features reach these through
// CameraDesign.
class Applet : public RegisterAccess {
public:
    static constexpr std::size_t kCameraCount = BRIX_DESIGN_NAMESPACE::kCameraCount;

    // The design must have kCameraCount camera processes (std::logic_error otherwise).
    explicit Applet(const DesignDescription& design);

    const ParameterRegistryTables& registryTables() const override;
    CameraDerivedState* cameraDerivedState(std::int32_t process) override;
    const ParameterRouteTable& parameterRoutes() const override;
    const DesignConfiguration& configuration() const override;
    void startCameraProcess(std::int32_t process) override;

protected:
    friend struct DesignAccess;

    // Per camera process: the last accepted value of every settable parameter.
    CameraParameterCache cameraCache[kCameraCount];
    // Per camera process: design information and programmed values, filled at
    // start-up from the design's texts.
    CameraDerivedState derivedState[kCameraCount];
    // What the cameras share on the board (its family's outputs and routing).
    BoardState board;
};

// The rows of tree_enums.def the design keeps, in file order.
inline constexpr templates::WrittenRow<EnumRow> kWrittenEnumerationRows[] = {
#define KAVRA_ENUM_ENTRY_IF(when, list, displayName, value, symbol, portMask) \
    {(when), BRIX_ENUM_ROW(list, displayName, value, symbol, portMask)},
#include BRIX_DESIGN_TREE_ENUMS_DEF
#undef KAVRA_ENUM_ENTRY_IF
};
inline constexpr auto kEnumerationRows = BRIX_KEEP_ROWS(kWrittenEnumerationRows);
// Its lists, each the run of its rows.
inline constexpr auto kEnumerationRuns =
    enumerationRuns<enumerationRunCount(kEnumerationRows)>(kEnumerationRows);

// What the camera features reach of the design through its traits class
// (CameraDesign derives from this and from its family's traits class, which
// adds the family, feature tables and constants).
struct DesignAccess {
    using Applet = BRIX_DESIGN_NAMESPACE::Applet;
    using Cache = CameraParameterCache;
    using Derived = CameraDerivedState;

    static Cache& cache(Applet& applet, std::uint32_t camera) { return applet.cameraCache[camera]; }
    static Derived& derived(Applet& applet, std::uint32_t camera) { return applet.derivedState[camera]; }
    static BoardState& board(Applet& applet) { return applet.board; }
    // The design's registers by name pattern, resolved once.
    static const RegisterResolver& registers();
    // Whether its catalogue has a name, which the camera features' patterns
    // are checked against when the design is built.
    template <class Expansion>
    static constexpr bool hasRegister(const Expansion& name) {
        return catalogueHas(name);
    }
    // The rows of one enumeration list of tree_enums.def ("PixelFormat",
    // "OnOff", ...); empty for a name that is not a list.
    static constexpr EnumTable enumeration(std::string_view list) {
        return enumerationOfRuns(kEnumerationRuns, kEnumerationRows, list);
    }
};

// The design's traits class: its family's over its row.
struct CameraDesign : DesignAccess, DesignFamily::Traits<CameraParameterCache, kDesign> {};
static_assert(CameraDesign::lut.lutEntries() == kLutEntries, "the cache's lookup tables are the constants' size");

// The SDK parameters (parameters.def) and events (events.def).
const ParameterRegistryTables& registryTables();
// The camera features' routes of every SDK parameter.
const ParameterRouteTable& parameterRoutes();
// The configuration-file port sections and start-up defaults
// (config_keys.def, cache.def).
const DesignConfiguration& configuration();

// What Info answers: the rows of the common info.def over the design's
// information, the names of its enumeration entries as symbolic constants
// and the camera count, with the icon and design image the
// applet library embeds. The blocks are not copied; they must live as long
// as the library.
AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage);

// The fixed tree of one camera process: the rows of tree.def with the entry
// lists of tree_enums.def.
const description::ParameterTreeTable& parameterTreeTable();

// Fills ports 0 .. processCount-1 of the list, each port completely before the
// next: the fixed tree; then "Direct Register Access" with one node per
// register of `directRegisters` when it is not null (an empty list gives an
// empty category); then "Direct QX Access" when `directQxIds` is not empty,
// with copies of the nodes of the inner handle's tree (`innerTreeRoot`: its
// tree of port 0, or null). `directQxIds` are the SDK identifiers of the
// registry's DQXA_ parameters in ascending order of their names. Every node of
// the fixed tree and of "Direct Register Access" is handed to `sink` as
// (port, SDK identifier, node) right after its creation.
// Call once, on a fresh list; out of memory: std::bad_alloc.
void buildParameterTrees(ParameterInfoList& list, std::int32_t processCount,
                         const description::DirectRegisterList* directRegisters,
                         const ParameterInfoNode* innerTreeRoot, const std::vector<std::int32_t>& directQxIds,
                         const description::NodeSink& sink);

}  // namespace BRIX_DESIGN_NAMESPACE

}}  // namespace brix::wrapper
