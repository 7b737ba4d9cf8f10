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
// Then, over every camera, the keys settle: a key of the file (read back or
// only saved, such as the debug switches) whose getter does not answer the
// file's value (as the file writes it, to its 12 significant digits) goes to
// its own setter again, round after round while a round brings a key to its
// value, so that setters that depend on each other in an order other than the
// file's reach the saved state (the simulator's width, which its speed mode
// programs from the width in force; a bound checked against a value of a key
// further down). A key whose node is read only in the state reached (a rate
// that the simulator's speed mode derives) is left to the keys it follows
// from. A key that still does not hold was refused; where the passes applied
// it in another form (a rate clamped into range by the speed mode), its
// setter gets the value that was in force before the load back.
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

#include "camera/camera.h"
#include "camera/parameter_handlers.h"
#include "dispatch/dispatching_applet.h"
#include "description/config_file_parser.h"
#include "description/number_text.h"
#include "dispatch/design_configuration.h"
#include "parameter_info_node.h"

namespace brix { namespace wrapper {

namespace {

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

// A port key read in the kind of a parameter's getter (a signed 64-bit
// count read as signed).
int readPortValue(Fg_ConfigFileParser& parser, int port, const char* key, const ParameterHandler& handler,
                  ParameterValue& value) {
    if (handler.kind == ValueKind::Int64 && handler.signedInt64) {
        std::int64_t signedValue = 0;
        const int result = parser.parsePortInt64Key(port, key, signedValue);
        value.int64 = static_cast<std::uint64_t>(signedValue);
        return result;
    }
    return readPortKey(parser, port, key, value);
}

// A value as the file writes it.
std::string fileText(const ParameterValue& value, bool signedInt64) {
    switch (value.kind) {
    case ValueKind::Int32: return files::formatInt(value.int32);
    case ValueKind::Double: return files::formatDouble(value.real);
    case ValueKind::Int64:
        return signedInt64 ? files::formatInt(static_cast<std::int64_t>(value.int64)) : files::formatUInt(value.int64);
    case ValueKind::Text: return value.text;
    case ValueKind::None:
    case ValueKind::Record: break;
    }
    return std::string();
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

const DesignConfiguration& DispatchingApplet::configuration() const { return DesignConfiguration::none(); }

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

// One key of a port section in the settling rounds: the file's value, as the
// file writes it, the getter's answer before the load, and the file's values
// of the keys that act only through this key's setter (they go into the
// cache before the setter runs, as the first pass puts them there).
namespace {
struct ThroughKey {
    std::int32_t id;
    ParameterValue file;  // in the cache cell's kind
};

struct SettlingKey {
    std::uint32_t camera;
    const ParameterRoute* route;
    ParameterValue file;
    std::string fileText;
    ParameterValue before;
    bool knownBefore;
    std::vector<ThroughKey> through;
    std::size_t driver;  // a key that acts only through another key's setter: that key's position; else npos
};

// The getter's answer as the file writes it; false when it cannot be read.
bool answerText(FgQxWrapperImpl& applet, const SettlingKey& key, std::string& text) {
    ParameterValue now = ParameterValue::ofKind(key.route->handler.kind);
    try {
        if (!readForSave(applet, key.route->handler, key.camera, now)) return false;
    } catch (int) {
        return false;
    }
    text = fileText(now, key.route->handler.signedInt64);
    return true;
}

bool holds(FgQxWrapperImpl& applet, const SettlingKey& key) {
    std::string now;
    return answerText(applet, key, now) && now == key.fileText;
}

// Whether the key's node is writable in the state in force (a key without a node is).
bool writableNow(FgQxWrapperImpl& applet, const SettlingKey& key) {
    const ParameterInfoNode* node = CameraNodes(applet, key.camera).find(key.route->id);
    return node == nullptr || (node->access & PIACCESS_WRITE) != 0;
}

// The values that the file's text stands for: its value, and for a
// floating value a limit of the key's node that the file writes as the same
// text (a minimum or maximum rounded to the file's 12 significant digits
// lies a little outside the range; it stands for the limit itself).
std::vector<ParameterValue> fileForms(FgQxWrapperImpl& applet, const SettlingKey& key) {
    std::vector<ParameterValue> forms{key.file};
    const ParameterInfoNode* node = CameraNodes(applet, key.camera).find(key.route->id);
    if (key.file.kind != ValueKind::Double || node == nullptr || node->kind != PINODE_DOUBLE) return forms;
    for (const double limit : {node->u.real.min, node->u.real.max}) {
        if (limit != key.file.real && files::formatDouble(limit) == key.fileText) {
            ParameterValue value = key.file;
            value.real = limit;
            forms.push_back(value);
        }
    }
    return forms;
}

// Whether a value text is one whole number of the getter's kind (blanks
// around it allowed), as the file writes them; any text is a text.
bool wellFormed(const std::string& text, const ParameterHandler& handler) {
    switch (handler.kind) {
    case ValueKind::Text: return true;
    case ValueKind::Double: {
        double value = 0.0;
        return files::parseDoubleExact(text, value);
    }
    case ValueKind::Int32:
    case ValueKind::Int64: {
        std::size_t first = 0;
        std::size_t last = text.size();
        while (first < last && files::isBlank(text[first])) ++first;
        while (last > first && files::isBlank(text[last - 1])) --last;
        const bool unsignedOnly = handler.kind == ValueKind::Int64 && !handler.signedInt64;
        if (first < last && (text[first] == '-' || text[first] == '+') && !(unsignedOnly && text[first] == '-')) ++first;
        if (first == last) return false;
        for (std::size_t i = first; i < last; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
        }
        return true;
    }
    case ValueKind::None:
    case ValueKind::Record: break;
    }
    return false;
}

// The keys of every port section that a setter takes, with the file's value
// and the getter's answer before the load.
std::vector<SettlingKey> settlingKeys(FgQxWrapperImpl& applet, Fg_ConfigFileParser& parser,
                                      const DesignConfiguration& config, const ParameterRouteTable& routes) {
    std::vector<SettlingKey> keys;
    for (std::int32_t process = 0; process < applet.numberOfProcesses(); ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        for (const SectionKey& key : config.saveKeys()) {
            const ParameterRoute* route = routes.find(key.id);
            if (route == nullptr || route->route != Route::Camera || route->handler.set == nullptr) continue;
            SettlingKey settling{camera, route, ParameterValue::ofKind(route->handler.kind), std::string(),
                                 ParameterValue::ofKind(route->handler.kind), false, {}, std::string::npos};
            // A key the file lacks, or whose value is no number of its kind,
            // has nothing to settle to.
            std::string text;
            if (parser.parsePortKey(process, key.name, text) != Fg_ConfigFileParser::kOk ||
                !wellFormed(text, route->handler) ||
                readPortValue(parser, process, key.name, route->handler, settling.file) != Fg_ConfigFileParser::kOk) {
                continue;
            }
            settling.fileText = fileText(settling.file, route->handler.signedInt64);
            try {
                settling.knownBefore = readForSave(applet, route->handler, camera, settling.before);
            } catch (int) {
                settling.knownBefore = false;
            }
            for (const LoadKey& through : config.loadKeys()) {
                if (through.appliedThrough != key.id || !through.cached) continue;
                ThroughKey cell{through.id, ParameterValue()};
                if (!config.readCached(applet, camera, through.id, cell.file)) continue;
                if (readPortKey(parser, process, through.name, cell.file) == Fg_ConfigFileParser::kOk) {
                    settling.through.push_back(cell);
                }
            }
            keys.push_back(std::move(settling));
        }
    }
    // Where a key acts only through another key's setter, that key.
    for (SettlingKey& key : keys) {
        for (const LoadKey& load : config.loadKeys()) {
            if (load.id != key.route->id || load.appliedThrough == 0) continue;
            for (std::size_t j = 0; j < keys.size(); ++j) {
                if (keys[j].camera == key.camera && keys[j].route->id == load.appliedThrough) key.driver = j;
            }
        }
    }
    return keys;
}

// Hands a key's value to its setter, throw flag clear, with the file's values
// of the keys that act through it in the cache; when the setter does not
// take it, those go back to what they were. Whether the key holds now.
bool apply(FgQxWrapperImpl& applet, const DesignConfiguration& config, const SettlingKey& key,
           const ParameterValue& value) {
    std::vector<ParameterValue> cached(key.through.size());
    for (std::size_t j = 0; j < key.through.size(); ++j) {
        config.readCached(applet, key.camera, key.through[j].id, cached[j]);
        config.storeCached(applet, key.camera, key.through[j].id, key.through[j].file);
    }
    key.route->handler.set(applet, key.camera, value.setterArgument(), false);
    const bool held = holds(applet, key);
    if (!held) {
        for (std::size_t j = 0; j < key.through.size(); ++j) config.storeCached(applet, key.camera, key.through[j].id, cached[j]);
    }
    return held;
}

// Hands every key that does not answer the file's value to its setter again,
// while a round brings one to it (a key that acts through another key's
// setter only while that key holds); then gives a refused key that the
// passes changed its value from before the load. An integer code that escapes a
// setter ends the load (false).
bool settleKeys(FgQxWrapperImpl& applet, const DesignConfiguration& config, std::vector<SettlingKey>& keys) {
    try {
        std::vector<bool> held(keys.size(), false);
        for (std::size_t round = 0; round < keys.size(); ++round) {
            bool progress = false;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                held[i] = holds(applet, keys[i]);
                if (held[i] || !writableNow(applet, keys[i])) continue;
                // A key that acts through a setter that refuses the file's value stays out with it.
                if (keys[i].driver != std::string::npos && !holds(applet, keys[keys[i].driver])) continue;
                for (const ParameterValue& value : fileForms(applet, keys[i])) {
                    if (apply(applet, config, keys[i], value)) {
                        held[i] = true;
                        progress = true;
                        break;
                    }
                }
            }
            if (!progress) break;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const SettlingKey& key = keys[i];
            if (held[i] || !key.knownBefore || !writableNow(applet, key)) continue;
            std::string now;
            if (!answerText(applet, key, now) || now == key.fileText ||
                now == fileText(key.before, key.route->handler.signedInt64)) {
                continue;
            }
            key.route->handler.set(applet, key.camera, key.before.setterArgument(), false);
        }
    } catch (int) {
        return false;
    }
    return true;
}

}  // namespace

bool DispatchingApplet::loadConfigSections(Fg_ConfigFileParser& parser) {
    const DesignConfiguration& config = configuration();
    const ParameterRouteTable& routes = parameterRoutes();
    const std::vector<LoadKey>& keys = config.loadKeys();
    if (config.checksEveryKeyFirst() && !everyKeyPresent(*this, parser, config)) return false;
    std::vector<SettlingKey> settling = settlingKeys(*this, parser, config, routes);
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
    return settleKeys(*this, config, settling);
}

}}  // namespace brix::wrapper
