// The design tables behind the SDK parameter registry and the event registry,
// and the helpers that registerParameters builds them with.
//
// A design lists its SDK parameters in <design>_parameters.def
//     KAVRA_PARAMETER(name, description)
// and its SDK events in <design>_events.def
//     KAVRA_EVENT(FgName, DesignEventName, camera, firstRow)
// and turns them into arrays with BRIX_SDK_PARAMETER_ROW and BRIX_SDK_EVENT_ROW;
// its applet class hands them to the common code as ParameterRegistryTables.
// A parameter's identifier is that of its name in registry/sdk_parameter_ids.def.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parameter_info_node.h"
#include "registry/parameter_kinds.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// One SDK parameter of the design; its index is its position in the table.
struct SdkParameterRow {
    const char* name;
    std::int32_t id;
    const char* description;  // answered by FG_PARAM_DESCR; "" where none
};

// One SDK event name and the design event it stands for.
struct SdkEventRow {
    const char* fgName;
    const char* designEvent;
    std::int32_t camera;
    bool firstRow;  // the first row that names its design event
};

struct ParameterRegistryTables {
    const SdkParameterRow* parameters;
    std::size_t parameterCount;
    const SdkEventRow* events;
    std::size_t eventCount;
    // Whether the events of the public kind are registered under their own
    // names again before each camera's block of event rows (so a mask keeps
    // the name written last: the design's own for the events of the earlier
    // blocks), or once before all rows.
    bool ownNamesPerCameraBlock;
};

// Whether no two rows of a design's parameter table share an SDK identifier
// (the SDK names some identifiers twice, once per design family).
constexpr bool parameterIdentifiersAreUnique(const SdkParameterRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (rows[i].id == rows[j].id) return false;
        }
    }
    return true;
}

// The SDK names of the scalar leaves of a parameter-information tree, in the
// order of a depth-first walk with a last-in-first-out stack that starts with
// the root: a category node's children are visited in order (categories are
// pushed, scalar leaves named, other kinds ignored), then the node's link to
// the next top-level category is pushed when it is a category. Leaves without
// a name are left out; a node reached twice is walked once.
std::vector<std::string> scalarLeafNames(const ParameterInfoNode* root);

// Mask of the design event at index i (i < 64).
constexpr std::uint64_t eventMaskOf(int index) { return std::uint64_t{1} << index; }
// Events are probed at indices 0 to 63 at most.
constexpr int kMaxDesignEvents = 64;

}}  // namespace brix::wrapper

// One SdkParameterRow initialiser per row of <design>_parameters.def; a name
// that sdk_parameter_ids.def does not have does not compile.
#define BRIX_SDK_PARAMETER_ROW(name, description) {#name, ::brix::wrapper::sdk::name, (description)},
// One SdkEventRow initialiser per row of <design>_events.def.
#define BRIX_SDK_EVENT_ROW(FgName, DesignEventName, camera, firstRow) \
    {#FgName, #DesignEventName, (camera), (firstRow) != 0},
