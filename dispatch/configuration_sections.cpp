// The port sections of the camera configuration file (.zcf): written by
// Fg_saveConfig after the header, read back by Fg_loadConfig after the header
// was checked. Which keys a section holds comes from the design's
// configuration (configuration()); every value travels through the camera's
// getters and setters found in the design's route table.
//
// Save: for every camera process its section "[Port X]" and one line per key
// with the getter's answer. A key whose getter fails is written with its
// cached value; one without is left out, and makes the save answer -5001 when
// the load reads it (a read-out that the load never reads does not). A line
// the parser cannot write makes it answer -5001 too: a save that answers 0
// always loads back.
//
// Load: every key that the load reads is read from its port's section once.
// Then camera after camera, as the sections stand in the file, each section
// goes into its camera as a path of sets that the SDK could have made
// (SectionLoad, dispatch/section_load.h): every key where it stands in the
// table, with only values in force in the cache, then each key its setter
// refused where it stood, where the others stand then, at its node's limit
// where the file holds what the setter makes of it, or on the way under
// another value of a key its checks read. A value that a setter refuses
// reaches no register and no cache cell. A key that stands in every section
// and acts on the board ends with what the last section's setter took.
// Keys that the save writes and the load never reads (the debug switches,
// read-outs) are left as they are.
// A key missing from its port section, or an integer code that escapes a
// setter, ends the load with false: what was applied before stays. A key
// cached for another key's setter that a section lacks ends it before any
// key of the section changes. A design whose load checks every key first
// (DesignConfiguration::checksEveryKeyFirst) finds every key of every section
// before the first, and a file that lacks one changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/parameter_handlers.h"
#include "dispatch/dispatching_applet.h"
#include "description/config_file_parser.h"
#include "description/number_text.h"
#include "dispatch/design_configuration.h"
#include "dispatch/section_load.h"
#include "parameter_info_node.h"

namespace brix { namespace wrapper {

// ---- ParameterValue -------------------------------------------------------------------------

const void* ParameterValue::setterArgument() const {
    switch (kind) {
    case ValueKind::Int32: return &int32;
    case ValueKind::Double: return &real;
    case ValueKind::Int64:
        words_[0] = static_cast<std::uint32_t>(int64);
        words_[1] = static_cast<std::uint32_t>(int64 >> 32);
        return words_;
    case ValueKind::Text: return text.c_str();
    case ValueKind::None:
    case ValueKind::Record:
        break;
    }
    return nullptr;
}

bool ParameterValue::sameAs(const ParameterValue& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
    case ValueKind::Int32: return int32 == other.int32;
    case ValueKind::Double: return std::memcmp(&real, &other.real, sizeof real) == 0;
    case ValueKind::Int64: return int64 == other.int64;
    case ValueKind::Text: return text == other.text;
    case ValueKind::None:
    case ValueKind::Record:
        break;
    }
    return true;
}

// ---- DesignConfiguration ----------------------------------------------------------------------

bool DesignConfiguration::readCached(FgQxWrapperImpl&, std::uint32_t, std::int32_t, ParameterValue&) const {
    return false;
}

bool DesignConfiguration::storeCached(FgQxWrapperImpl&, std::uint32_t, std::int32_t, const ParameterValue&) const {
    return false;
}

const DesignConfiguration& DesignConfiguration::none() {
    static const DesignConfiguration empty;
    return empty;
}

namespace configuration_detail {

std::int32_t registeredId(const ParameterRegistryTables& registry, const char* name) {
    if (name == nullptr) return 0;
    for (std::size_t i = 0; i < registry.parameterCount; ++i) {
        if (std::strcmp(registry.parameters[i].name, name) == 0) return registry.parameters[i].id;
    }
    return 0;
}

std::vector<std::vector<std::size_t>> appliedThroughPositions(const std::vector<LoadKey>& keys) {
    std::vector<std::vector<std::size_t>> positions(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (keys[j].appliedThrough != 0 && keys[j].appliedThrough == keys[i].id) positions[i].push_back(j);
        }
    }
    return positions;
}

void resolveCheckReads(const LoadCheckRow* rows, std::size_t count, std::vector<LoadKey>& loadKeys,
                       std::vector<std::string>& problems) {
    const auto position = [&](const char* name) {
        for (std::size_t i = 0; i < loadKeys.size(); ++i) {
            if (std::strcmp(loadKeys[i].name, name) == 0) return i;
        }
        return loadKeys.size();
    };
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t key = position(rows[r].name);
        const std::size_t reads = position(rows[r].reads);
        if (key == loadKeys.size() || reads == loadKeys.size() || key == reads) {
            problems.push_back(std::string("check of load key ") + rows[r].name + " reading " + rows[r].reads +
                               ": not two keys of the load");
            continue;
        }
        loadKeys[key].checkReads.push_back(reads);
    }
}

}  // namespace configuration_detail

// ---- the applet object's operations --------------------------------------------------------------

const DesignConfiguration& DispatchingApplet::configuration() const { return DesignConfiguration::none(); }

namespace {
// Whether the load reads the key: a key it never reads (a read-out) may be
// left out of a file that still loads back.
bool loadReads(const DesignConfiguration& config, std::int32_t id) {
    const std::vector<LoadKey>& keys = config.loadKeys();
    return std::any_of(keys.begin(), keys.end(), [id](const LoadKey& key) { return key.id == id; });
}
}  // namespace

void DispatchingApplet::saveConfigSections(Fg_ConfigFileParser& parser) {
    const DesignConfiguration& config = configuration();
    const ParameterRouteTable& routes = parameterRoutes();
    bool complete = true;
    for (std::int32_t process = 0; process < numberOfProcesses(); ++process) {
        if (parser.writePortSection(process) != Fg_ConfigFileParser::kOk) complete = false;
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        for (const SectionKey& key : config.saveKeys()) {
            const ParameterRoute* route = routes.find(key.id);
            if (route == nullptr || route->route != Route::Camera) {
                complete = false;
                continue;
            }
            const ParameterHandler& handler = route->handler;
            // The getter's answer; when it fails (a register that cannot be
            // read), the camera's cached value, so that the file still loads
            // back. A key with neither is left out; the save answers -5001
            // when the load reads it.
            ParameterValue value = ParameterValue::ofKind(handler.kind);
            bool known = false;
            try {
                known = readAnswer(*this, handler, camera, value);
            } catch (int) {
                known = config.readCached(*this, camera, key.id, value) && value.kind == handler.kind;
                if (!known && !loadReads(config, key.id)) continue;
            }
            int written = Fg_ConfigFileParser::kErrNotFound;
            if (known) {
                switch (value.kind) {
                case ValueKind::Int32: written = parser.writeConfigFileIntKey(key.name, value.int32); break;
                case ValueKind::Double: written = parser.wrtiteConfigFileDoubleKey(key.name, value.real); break;
                case ValueKind::Int64:
                    // A signed count (-1, not 18446744073709551615) as its getter answers it.
                    written = handler.signedInt64
                                  ? parser.writeConfigFileInt64Key(key.name, static_cast<std::int64_t>(value.int64))
                                  : parser.writeConfigFileUInt64Key(key.name, value.int64);
                    break;
                case ValueKind::Text: written = parser.writeConfigFile(key.name, value.text.c_str()); break;
                case ValueKind::None:
                case ValueKind::Record: break;
                }
            }
            if (written != Fg_ConfigFileParser::kOk) complete = false;
        }
    }
    if (!complete) sectionKeyLeftOut_ = true;
}

// ---- the load ---------------------------------------------------------------------------------

bool DispatchingApplet::loadConfigSections(Fg_ConfigFileParser& parser) {
    const DesignConfiguration& config = configuration();
    const ParameterRouteTable& routes = parameterRoutes();
    const std::vector<LoadKey>& keys = config.loadKeys();
    const std::size_t processes = static_cast<std::size_t>(numberOfProcesses() > 0 ? numberOfProcesses() : 0);
    // Each key's setter of its own, if it has one.
    std::vector<const ParameterRoute*> own(keys.size(), nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ParameterRoute* route = routes.find(keys[i].id);
        if (route != nullptr && route->route == Route::Camera && route->handler.set != nullptr) own[i] = route;
    }
    // The file's values in the cells' kinds, each key read once.
    std::vector<std::vector<FileKey>> file(processes, std::vector<FileKey>(keys.size()));
    std::string text;
    for (std::size_t process = 0; process < processes; ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ParameterValue kind;
            config.readCached(*this, camera, keys[i].id, kind);
            readFileKey(parser, static_cast<int>(process), keys[i].name, kind.kind, text, file[process][i]);
            if (!file[process][i].found && config.checksEveryKeyFirst()) return false;
        }
    }
    // Camera after camera, as the sections stand in the file: a key that
    // stands in every section and acts on the whole board ends with what the
    // last section's setter took, as the same sets through the SDK would.
    for (std::size_t process = 0; process < processes; ++process) {
        SectionLoad section(*this, config, own, static_cast<std::uint32_t>(process), file[process]);
        if (!section.run()) return false;
    }
    return true;
}

}}  // namespace brix::wrapper
