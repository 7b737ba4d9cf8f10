// registerParameters: the registry through which varnlib5 sees the design's
// parameters and events, built once by Std_entry after the inner handle is
// open. Design parameters, the DMA map and the descriptions come from the
// design's tables and are always registered in full; the DRA_ and DQXA_
// parameters only when switched on; the events from what the design image has.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/logging/logging.h"
#include "qdlrt.h"
#include "registry/applet_settings.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {

constexpr const char* kDirectRegisterPrefix = "DRA_";
constexpr const char* kDirectQxPrefix = "DQXA_";
// The design event kind that is registered under its own name.
constexpr std::uintptr_t kPublicEventKind = 1;

}  // namespace

const ParameterRegistryTables& FgQxWrapperImpl::registryTables() const {
    static const ParameterRegistryTables none = {nullptr, 0, nullptr, 0, false};
    return none;
}

CameraDerivedState* FgQxWrapperImpl::cameraDerivedState(std::int32_t) { return nullptr; }

void FgQxWrapperImpl::registerParameters() {
    const ParameterRegistryTables& tables = registryTables();

    if (environmentSwitchOn(kDirectQxAccessVariable)) switchOnInnerScalarParameters();

    for (std::int32_t process = 0; process < numberOfProcesses(); ++process) dmaIndexToProcess[process] = process;

    for (std::size_t row = 0; row < tables.parameterCount; ++row)
        parameterIds[tables.parameters[row].name] = tables.parameters[row].id;

    const std::vector<std::string> directRegisterNames = registerDirectRegisterParameters();
    const std::vector<std::string> directQxNames = registerDirectQxParameters();

    // Indices: the design parameters by table position, then DRA_, then DQXA_.
    std::int32_t index = 0;
    for (std::size_t row = 0; row < tables.parameterCount; ++row) parameterNames[index++] = tables.parameters[row].name;
    for (const std::string& name : directRegisterNames) parameterNames[index++] = name;
    for (const std::string& name : directQxNames) parameterNames[index++] = name;

    for (std::map<std::string, std::string>& descriptions : parameterDescriptions) {
        for (std::size_t row = 0; row < tables.parameterCount; ++row)
            descriptions[tables.parameters[row].name] = tables.parameters[row].description;
    }

    registerEvents(tables);
}

// BRIX_ENABLE_DQXA: every scalar parameter of the inner handle's tree of port 0
// is switched on in this applet's section of the store (replacing any value).
void FgQxWrapperImpl::switchOnInnerScalarParameters() {
    const ParameterInfoNode* tree = sdkGetParameterInfo();
    if (tree == nullptr) return;
    for (const std::string& name : scalarLeafNames(tree)) inspectConfig.set(libraryBaseName + "::" + name, "On");
}

// One DRA_ parameter per design register while direct register access is on,
// in qdlrt's register order; identifier = qdlrt identifier + 1,000,000. A
// register without a name, or whose identifier would leave the DRA_ band, is
// left out.
std::vector<std::string> FgQxWrapperImpl::registerDirectRegisterParameters() {
    std::vector<std::string> names;
    if (!directRegisterAccess) return names;
    const QdlImageHandle image = getAppletHandle();
    const int count = qdl_registerCount(image);
    for (int i = 1; i <= count; ++i) {
        const char* registerName = qdl_registerName(image, i);
        if (registerName == nullptr) continue;
        const int id = qdl_registerId(image, registerName);
        if (id <= 0 || id > kDirectRegisterIdOffset) continue;
        std::string name = std::string(kDirectRegisterPrefix) + registerName;
        parameterIds[name] = id + kDirectRegisterIdOffset;
        names.push_back(std::move(name));
    }
    return names;
}

// One DQXA_ parameter per key of this applet's section that is switched on and
// that the inner handle knows, in the section's key order; identifier = inner
// identifier + 2,000,000. An identifier the inner handle refuses (0 or below)
// or that would leave the DQXA_ band is left out.
std::vector<std::string> FgQxWrapperImpl::registerDirectQxParameters() {
    std::vector<std::string> names;
    constexpr std::int32_t kLargestInnerId = std::numeric_limits<std::int32_t>::max() - kDirectQxIdOffset;
    for (const std::string& key : inspectConfig.keysOfSection(libraryBaseName)) {
        if (!isSwitchOn(inspectConfig.get(libraryBaseName + "::" + key))) continue;
        const std::int32_t id = getQxIdByName(key.c_str());
        if (id <= 0 || id > kLargestInnerId) continue;
        std::string name = std::string(kDirectQxPrefix) + key;
        directQxParameterIds[name] = id + kDirectQxIdOffset;
        names.push_back(std::move(name));
    }
    return names;
}

// The design's events (indices 0 to 63 at most, up to the first index without
// one): those of the public kind under their own names (again before each
// camera's block of rows when the tables ask for it); then every table row's
// SDK name on the first design event of its name, whatever its kind. A row
// whose design event the image lacks is logged at level 4 and left out.
void FgQxWrapperImpl::registerEvents(const ParameterRegistryTables& tables) {
    const QdlImageHandle image = getAppletHandle();
    std::vector<const QdlEventRecord*> events;
    for (int i = 0; i < kMaxDesignEvents; ++i) {
        const QdlEventRecord* event = qdl_describeEvent(image, i);
        if (event == nullptr) break;
        events.push_back(event);
    }

    const auto registerOwnNames = [&] {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i]->name == nullptr || events[i]->kind != kPublicEventKind) continue;
            const std::uint64_t mask = eventMaskOf(static_cast<int>(i));
            eventMasks[events[i]->name] = mask;
            eventNames[mask] = events[i]->name;
        }
    };
    registerOwnNames();

    for (std::size_t row = 0; row < tables.eventCount; ++row) {
        const SdkEventRow& entry = tables.events[row];
        if (tables.ownNamesPerCameraBlock && row > 0 && entry.camera != tables.events[row - 1].camera) {
            registerOwnNames();
        }
        bool found = false;
        for (std::size_t j = 0; j < events.size() && !found; ++j) {
            if (events[j]->name == nullptr || std::strcmp(events[j]->name, entry.designEvent) != 0) continue;
            const std::uint64_t mask = eventMaskOf(static_cast<int>(j));
            eventMasks[entry.fgName] = mask;
            eventNames[mask] = entry.fgName;
            found = true;
        }
        if (!found) {
            tools::logging::logMessage(getLogger(), 4, [&](std::ostream& out) {
                out << "cannot retrieve event id for internal event: '" << entry.designEvent << "'";
            });
        }
    }
}

}}  // namespace brix::wrapper
