// The port sections of the camera configuration file (.zcf): written by
// Fg_saveConfig after the header, read back by Fg_loadConfig after the header
// was checked. Which keys a section holds comes from the design's
// configuration (configuration()); every value travels through the camera's
// getters and setters found in the design's route table.
//
// Save: for every camera process its section "[Port X]" and one line per key
// with the getter's answer. A key whose getter fails, or a line the parser
// cannot write, makes the save answer -5001: a save that answers 0 always
// loads back.
//
// Load, camera after camera, in two passes:
//   1. every cached key's value goes into the camera's cache, so each setter
//      of the second pass sees the file's values of the camera's other
//      parameters, also of those that come later;
//   2. every applied key's value goes to the camera's setter, throw flag
//      clear. Before the call the parameter's cache cell gets back the value
//      that was in force before the load, so a setter that refuses the file's
//      value leaves the value in force in the cache (and not the refused one);
//      the keys that only act through a refused setter get theirs back too.
// A key missing from its port section, or an integer code that escapes a
// setter, ends the load with false: what was applied before stays, and the
// cached values of the keys whose setters have not run go back to the values
// in force. A design whose load checks every key first
// (DesignConfiguration::checksEveryKeyFirst) reads every key of every section
// before the first pass, and a file that lacks one changes nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "camera/parameter_handlers.h"
#include "core/applet/fg_qx_wrapper_impl.h"
#include "description/config_file_parser.h"
#include "dispatch/design_configuration.h"

namespace brix { namespace wrapper {

namespace {

constexpr std::int32_t kFileWrite = -5001;

// Reads a port key into value, in value's kind; the parser's result (0: found).
int readPortKey(Fg_ConfigFileParser& parser, int port, const char* key, ParameterValue& value) {
    switch (value.kind) {
    case ValueKind::Int32:
        value.int32 = 0;
        return parser.parsePortIntKey(port, key, value.int32);
    case ValueKind::Double:
        value.real = 0.0;
        return parser.parsePortDoubleKey(port, key, value.real);
    case ValueKind::Int64:
        value.int64 = 0;
        return parser.parsePortUInt64Key(port, key, value.int64);
    case ValueKind::Text:
        value.text.clear();
        return parser.parsePortKey(port, key, value.text);
    case ValueKind::None:
    case ValueKind::Record:
        break;
    }
    return Fg_ConfigFileParser::kErrNotFound;
}

// Whether every port section holds every key the load reads, each read in
// its cache cell's kind (as the passes read it).
bool everyKeyPresent(FgQxWrapperImpl& applet, Fg_ConfigFileParser& parser, const DesignConfiguration& config) {
    for (std::int32_t process = 0; process < applet.numberOfProcesses(); ++process) {
        for (const LoadKey& key : config.loadKeys()) {
            ParameterValue value;
            config.readCached(applet, static_cast<std::uint32_t>(process), key.id, value);
            if (readPortKey(parser, process, key.name, value) != Fg_ConfigFileParser::kOk) return false;
        }
    }
    return true;
}

}  // namespace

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

}  // namespace configuration_detail

// ---- the applet object's operations --------------------------------------------------------------

const DesignConfiguration& FgQxWrapperImpl::configuration() const { return DesignConfiguration::none(); }

// The save and the load hold the object lock for their whole work, so no set
// on another thread lands between two of their keys (the setters and getters
// they call take no lock themselves).
std::int32_t FgQxWrapperImpl::saveConfig(Fg_Struct* innerHandle, const char* fileName) {
    templates::platform::CriticalSectionGuard guard(&objectLock);
    sectionKeyLeftOut_ = false;
    std::int32_t result = FgQxWrapper::saveConfig(innerHandle, fileName);
    if (result == 0 && sectionKeyLeftOut_) {
        result = kFileWrite;
        setLastErrorNumber(result);
    }
    return result;
}

std::int32_t FgQxWrapperImpl::loadConfig(Fg_Struct* innerHandle, const char* fileName) {
    templates::platform::CriticalSectionGuard guard(&objectLock);
    return FgQxWrapper::loadConfig(innerHandle, fileName);
}

// The getter's answer for the save in value (of the handler's kind); false
// for a kind the save does not write. Throws what the getter throws.
namespace {
bool readForSave(FgQxWrapperImpl& applet, const ParameterHandler& handler, std::uint32_t camera,
                 ParameterValue& value) {
    switch (handler.kind) {
    case ValueKind::Int32: handler.get(applet, camera, &value.int32); return true;
    case ValueKind::Double: handler.get(applet, camera, &value.real); return true;
    case ValueKind::Int64: handler.get(applet, camera, &value.int64); return true;
    case ValueKind::Text: handler.getText(applet, camera, value.text); return true;
    case ValueKind::None:  // a read-only parameter without a value
    case ValueKind::Record: return false;
    }
    return false;
}
}  // namespace

void FgQxWrapperImpl::saveConfigSections(Fg_ConfigFileParser& parser) {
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
            // back. A key with neither is left out and the save answers -5001.
            ParameterValue value = ParameterValue::ofKind(handler.kind);
            bool known = false;
            try {
                known = readForSave(*this, handler, camera, value);
            } catch (int) {
                known = config.readCached(*this, camera, key.id, value) && value.kind == handler.kind;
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

bool FgQxWrapperImpl::loadConfigSections(Fg_ConfigFileParser& parser) {
    const DesignConfiguration& config = configuration();
    const ParameterRouteTable& routes = parameterRoutes();
    const std::vector<LoadKey>& keys = config.loadKeys();
    if (config.checksEveryKeyFirst() && !everyKeyPresent(*this, parser, config)) return false;
    // The keys applied through each key's setter, by position, in key order.
    std::vector<std::vector<std::size_t>> appliedThrough(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (keys[j].appliedThrough == keys[i].id) appliedThrough[i].push_back(j);
        }
    }
    for (std::int32_t process = 0; process < numberOfProcesses(); ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        // The values in force before the load, in the cells' kinds.
        std::vector<ParameterValue> inForce(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) config.readCached(*this, camera, keys[i].id, inForce[i]);
        // Which keys' setters have run (a key applied through another setter
        // counts when that one has run).
        std::vector<bool> settled(keys.size(), false);
        const auto settle = [&](std::size_t i) {
            settled[i] = true;
            for (std::size_t j : appliedThrough[i]) settled[j] = true;
        };
        // The load stops here: what no setter has taken over goes back to
        // the value in force.
        const auto stop = [&]() {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i].cached && !settled[i]) config.storeCached(*this, camera, keys[i].id, inForce[i]);
            }
            return false;
        };
        try {
            // First pass: the file's values into the cache.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (!keys[i].cached) continue;
                ParameterValue value = ParameterValue::ofKind(inForce[i].kind);
                if (readPortKey(parser, process, keys[i].name, value) != Fg_ConfigFileParser::kOk) return stop();
                config.storeCached(*this, camera, keys[i].id, value);
            }

            // Second pass: the file's values to the setters.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const LoadKey& key = keys[i];
                if (!key.applied) continue;
                ParameterValue value = ParameterValue::ofKind(inForce[i].kind);
                if (readPortKey(parser, process, key.name, value) != Fg_ConfigFileParser::kOk) return stop();
                const ParameterRoute* route = routes.find(key.id);
                if (route == nullptr || route->handler.set == nullptr) continue;
                if (key.cached) config.storeCached(*this, camera, key.id, inForce[i]);
                route->handler.set(*this, camera, value.setterArgument(), false);
                settle(i);
                if (!key.cached) continue;
                ParameterValue now;
                config.readCached(*this, camera, key.id, now);
                if (now.sameAs(value)) continue;
                // Refused: what acts only through this setter is not in force either.
                for (std::size_t j : appliedThrough[i]) config.storeCached(*this, camera, keys[j].id, inForce[j]);
            }
        } catch (int) {
            return stop();
        }
    }
    return true;
}

}}  // namespace brix::wrapper
