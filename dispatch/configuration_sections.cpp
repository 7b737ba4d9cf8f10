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
// Load: every key that the load reads is read from its port's section once.
// Then camera after camera, in two passes:
//   1. every cached key's value goes into the camera's cache, so each setter
//      of the second pass sees the file's values of the camera's other
//      parameters, also of those that come later;
//   2. every applied key's value goes to the camera's setter, throw flag
//      clear. Before the call the parameter's cache cell gets back the value
//      that was in force before the load, so a setter that refuses the file's
//      value leaves the value in force in the cache (and not the refused one);
//      the keys that only act through a refused setter get theirs back too.
//      A key that only acts through another key's setter is checked as its
//      own setter checks it before that setter runs: a value its own setter
//      refuses never comes into force, and the value in force stays in its
//      cell. A key applied last (the vantage point) gets its start value where
//      it stands, unless that or the file's value is in force, and the file's
//      value after every other key of the section.
// Then, over every camera, the keys settle: a key that the load reads whose
// getter does not answer the file's value (as the file writes it, to its 12
// significant digits) goes to its own setter again, round after round while a
// round brings a key to its value, so that setters that depend on each other
// in an order other than the file's reach the saved state (the simulator's
// width, which its speed mode programs from the width in force; a bound
// checked against a value of a key further down). A key whose node is read
// only in the state reached (a rate that the simulator's speed mode derives)
// is left to the keys it follows from. A key that still does not hold was
// refused; where the passes applied it in another form (a rate clamped into
// range by the speed mode), its setter gets the value that was in force
// before the load back. A board-wide key (ParameterHandler::boardWide: a
// board output, a board signal selector) settles to what the passes left
// it, the last section's accepted value, not to any one section's text:
// sections that disagree on it neither fight nor undo what was accepted.
// Keys that the save writes and the load never reads (the debug switches,
// read-outs) are left as they are.
// A key missing from its port section, or an integer code that escapes a
// setter, ends the load with false: what was applied before stays, and the
// cached values of the keys whose setters have not run go back to the values
// in force. A design whose load checks every key first
// (DesignConfiguration::checksEveryKeyFirst) finds every key of every section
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

std::vector<std::vector<std::size_t>> appliedThroughPositions(const std::vector<LoadKey>& keys) {
    std::vector<std::vector<std::size_t>> positions(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (keys[j].appliedThrough != 0 && keys[j].appliedThrough == keys[i].id) positions[i].push_back(j);
        }
    }
    return positions;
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

// ---- the load ---------------------------------------------------------------------------------

namespace {

// One key of a port section as the file gives it (read once per load).
struct FileKey {
    bool found = false;    // in its port's section; a number whose text holds no "Error"
    bool settles = false;  // a whole value of its getter's kind, that a setter of its own takes
    ParameterValue value;  // in the cache cell's kind
    ParameterValue answer; // in the getter's kind, for the settling rounds (a signed count read as signed)
};

bool wellFormed(const std::string& text, const ParameterHandler& handler);

// Reads a key of port p's section in the cache cell's kind, as the parser's
// port readers read it; `own` is the route of a setter of its own, or null.
void readFileKey(Fg_ConfigFileParser& parser, int port, const char* name, ValueKind kind,
                 const ParameterRoute* own, std::string& text, FileKey& key) {
    key.found = false;
    key.settles = false;
    key.value = ParameterValue::ofKind(kind);
    if (parser.parsePortKey(port, name, text) != Fg_ConfigFileParser::kOk) return;
    if (kind == ValueKind::Text) {
        key.value.text = text;
    } else {
        if (text.find("Error") != std::string::npos) return;
        switch (kind) {
        case ValueKind::Int32: Fg_ConfigFileParser::getIntValue(text.c_str(), key.value.int32); break;
        case ValueKind::Double: Fg_ConfigFileParser::getDoubleValue(text.c_str(), key.value.real); break;
        case ValueKind::Int64: Fg_ConfigFileParser::getUInt64Value(text.c_str(), key.value.int64); break;
        case ValueKind::Text:
        case ValueKind::None:
        case ValueKind::Record: return;
        }
    }
    key.found = true;
    // A key whose value is no number of its kind has nothing to settle to.
    if (own == nullptr || own->handler.kind != kind || !wellFormed(text, own->handler)) return;
    key.settles = true;
    if (own->handler.signedInt64) {
        key.answer = key.value;
        std::int64_t value = 0;
        Fg_ConfigFileParser::getInt64Value(text.c_str(), value);
        key.answer.int64 = static_cast<std::uint64_t>(value);
    }
}

// The value a key's getter answers when it holds the file's.
const ParameterValue& answerOf(const FileKey& key) {
    return key.answer.kind == ValueKind::None ? key.value : key.answer;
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

// Two values of one key alike as the file writes them (doubles to their 12
// significant digits).
bool sameInFile(const ParameterValue& a, const ParameterValue& b) {
    if (a.sameAs(b)) return true;
    return a.kind == ValueKind::Double && b.kind == ValueKind::Double &&
           files::formatDouble(a.real) == files::formatDouble(b.real);
}

// A key that acts only through another key's setter, with the value that the
// second pass put into its cell (the file's, or the one in force where its
// own setter refuses the file's).
struct ThroughKey {
    std::int32_t id;
    ParameterValue value;
};

// One key of a port section in the settling rounds: the file's value in the
// getter's kind, and the getter's answer before the load.
struct SettlingKey {
    std::uint32_t camera;
    const ParameterRoute* route;
    const ParameterValue* file;  // the file's FileKey::answer or value; a board-wide key's: what the passes left
    ParameterValue before;
    bool knownBefore;
    std::vector<ThroughKey> through;  // the keys that act through this key's setter
    std::size_t driver;  // a key that acts only through another key's setter: that key's position; else npos
};

// The getter's answer; false when it cannot be read.
bool answer(FgQxWrapperImpl& applet, const SettlingKey& key, ParameterValue& now) {
    now = ParameterValue::ofKind(key.route->handler.kind);
    try {
        return readForSave(applet, key.route->handler, key.camera, now);
    } catch (int) {
        return false;
    }
}

bool holds(FgQxWrapperImpl& applet, const SettlingKey& key) {
    ParameterValue now;
    return answer(applet, key, now) && sameInFile(now, *key.file);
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
    std::vector<ParameterValue> forms{*key.file};
    const ParameterInfoNode* node = CameraNodes(applet, key.camera).find(key.route->id);
    if (key.file->kind != ValueKind::Double || node == nullptr || node->kind != PINODE_DOUBLE) return forms;
    const std::string fileText = files::formatDouble(key.file->real);
    for (const double limit : {node->u.real.min, node->u.real.max}) {
        if (limit != key.file->real && files::formatDouble(limit) == fileText) {
            ParameterValue value = *key.file;
            value.real = limit;
            forms.push_back(value);
        }
    }
    return forms;
}

// The keys that the load reads and a setter of their own takes, of every
// camera, with the file's value and the getter's answer before the load;
// position[camera][i] is load key i's position among them (npos: none).
std::vector<SettlingKey> settlingKeys(FgQxWrapperImpl& applet, const DesignConfiguration& config,
                                      const std::vector<const ParameterRoute*>& own,
                                      const std::vector<std::vector<FileKey>>& file,
                                      std::vector<std::vector<std::size_t>>& position) {
    const std::vector<LoadKey>& keys = config.loadKeys();
    std::vector<SettlingKey> settling;
    std::size_t count = 0;
    for (const std::vector<FileKey>& section : file) {
        for (const FileKey& key : section) count += key.settles ? 1 : 0;
    }
    settling.reserve(count);
    position.assign(file.size(), std::vector<std::size_t>(keys.size(), std::string::npos));
    for (std::size_t process = 0; process < file.size(); ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const FileKey& key = file[process][i];
            if (!key.settles) continue;
            const ParameterRoute* route = own[i];
            SettlingKey entry{camera, route, &answerOf(key), ParameterValue::ofKind(route->handler.kind), false, {},
                              std::string::npos};
            try {
                entry.knownBefore = readForSave(applet, route->handler, camera, entry.before);
            } catch (int) {
                entry.knownBefore = false;
            }
            position[process][i] = settling.size();
            settling.push_back(std::move(entry));
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t at = position[process][i];
            if (at == std::string::npos || keys[i].appliedThrough == 0) continue;
            for (std::size_t j = 0; j < keys.size(); ++j) {
                if (keys[j].id == keys[i].appliedThrough) settling[at].driver = position[process][j];
            }
        }
    }
    return settling;
}

// Hands a key's value to its setter, throw flag clear, with the values of the
// keys that act through it in the cache; when the setter does not take it,
// those go back to what they were. Whether the key holds now.
bool apply(FgQxWrapperImpl& applet, const DesignConfiguration& config, const SettlingKey& key,
           const ParameterValue& value) {
    std::vector<ParameterValue> cached(key.through.size());
    for (std::size_t j = 0; j < key.through.size(); ++j) {
        config.readCached(applet, key.camera, key.through[j].id, cached[j]);
        config.storeCached(applet, key.camera, key.through[j].id, key.through[j].value);
    }
    key.route->handler.set(applet, key.camera, value.setterArgument(), false);
    const bool held = holds(applet, key);
    if (!held) {
        for (std::size_t j = 0; j < key.through.size(); ++j) config.storeCached(applet, key.camera, key.through[j].id, cached[j]);
    }
    return held;
}

// A board-wide key stands in every section, and the sections may disagree on
// it: the passes leave it with what the last section's setter accepted (or
// the value from before the load, where every section's setter refused it).
// That is the value it settles to, through every camera, and the value it gets
// back where a later setter moved it; so no section's value fights another's.
// `passes` holds those values (one per settling key, so the keys can point
// into it).
void settleBoardWideToPasses(FgQxWrapperImpl& applet, std::vector<SettlingKey>& keys,
                             std::vector<ParameterValue>& passes) {
    passes.assign(keys.size(), ParameterValue());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SettlingKey& key = keys[i];
        if (!key.route->handler.boardWide || !answer(applet, key, passes[i])) continue;
        key.file = &passes[i];
        key.before = passes[i];
        key.knownBefore = true;
    }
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
            ParameterValue now;
            if (!answer(applet, key, now) || sameInFile(now, *key.file) || sameInFile(now, key.before)) continue;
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
    const std::size_t processes = static_cast<std::size_t>(numberOfProcesses() > 0 ? numberOfProcesses() : 0);
    // Each key's setter of its own, if it has one.
    std::vector<const ParameterRoute*> own(keys.size(), nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ParameterRoute* route = routes.find(keys[i].id);
        if (route != nullptr && route->route == Route::Camera && route->handler.set != nullptr) own[i] = route;
    }
    // The values in force before the load, in the cells' kinds, and the
    // file's, each key read once.
    std::vector<std::vector<ParameterValue>> inForce(processes, std::vector<ParameterValue>(keys.size()));
    std::vector<std::vector<FileKey>> file(processes, std::vector<FileKey>(keys.size()));
    std::string text;
    for (std::size_t process = 0; process < processes; ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            config.readCached(*this, camera, keys[i].id, inForce[process][i]);
            readFileKey(parser, static_cast<int>(process), keys[i].name, inForce[process][i].kind, own[i], text,
                        file[process][i]);
            if (!file[process][i].found && config.checksEveryKeyFirst()) return false;
        }
    }
    std::vector<std::vector<std::size_t>> settlingAt;
    std::vector<SettlingKey> settling = settlingKeys(*this, config, own, file, settlingAt);

    for (std::size_t process = 0; process < processes; ++process) {
        const std::uint32_t camera = static_cast<std::uint32_t>(process);
        const std::vector<FileKey>& section = file[process];
        // Which keys' setters have run (a key applied through another setter
        // counts when that one has run).
        std::vector<bool> settled(keys.size(), false);
        const auto settle = [&](std::size_t i) {
            settled[i] = true;
            for (std::size_t j : config.appliedThroughKey(i)) settled[j] = true;
        };
        const auto set = [&](std::size_t i, const ParameterValue& value) {
            if (own[i] != nullptr) own[i]->handler.set(*this, camera, value.setterArgument(), false);
        };
        // Where a setter refused the file's value: the keys that act only
        // through it are not in force either.
        const auto refusedThrough = [&](std::size_t i) {
            if (!keys[i].cached) return;
            ParameterValue now;
            config.readCached(*this, camera, keys[i].id, now);
            if (now.sameAs(section[i].value)) return;
            for (std::size_t j : config.appliedThroughKey(i)) config.storeCached(*this, camera, keys[j].id, inForce[process][j]);
        };
        // The keys applied last whose file value is still to come.
        std::vector<std::size_t> last;
        const auto applyLast = [&]() {
            std::vector<std::size_t> pending;
            pending.swap(last);
            for (std::size_t i : pending) {
                set(i, section[i].value);
                refusedThrough(i);
            }
        };
        // The load stops here: the keys applied last that stood before take
        // the file's value, and what no setter has taken over goes back to
        // the value in force.
        const auto stop = [&]() {
            try {
                applyLast();
            } catch (int) {
            }
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i].cached && !settled[i]) config.storeCached(*this, camera, keys[i].id, inForce[process][i]);
            }
            return false;
        };
        try {
            // First pass: the file's values into the cache.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (!keys[i].cached) continue;
                if (!section[i].found) return stop();
                config.storeCached(*this, camera, keys[i].id, section[i].value);
            }

            // Second pass: the file's values to the setters.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const LoadKey& key = keys[i];
                if (!key.applied) continue;
                if (!section[i].found) return stop();
                // The keys that act through this setter keep the file's value
                // where their own setter takes it, else the one in force.
                for (std::size_t j : config.appliedThroughKey(i)) {
                    if (own[j] == nullptr || own[j]->handler.check == nullptr) continue;
                    try {
                        own[j]->handler.check(*this, camera, section[j].value.setterArgument());
                    } catch (int) {
                        config.storeCached(*this, camera, keys[j].id, inForce[process][j]);
                    }
                }
                if (key.cached) config.storeCached(*this, camera, key.id, inForce[process][i]);
                const std::size_t at = settlingAt[process][i];
                if (at != std::string::npos) {
                    for (std::size_t j : config.appliedThroughKey(i)) {
                        ThroughKey through{keys[j].id, ParameterValue()};
                        if (config.readCached(*this, camera, keys[j].id, through.value)) settling[at].through.push_back(through);
                    }
                }
                if (key.appliedLast && !section[i].value.sameAs(key.provisional)) {
                    if (!inForce[process][i].sameAs(key.provisional)) set(i, key.provisional);
                    last.push_back(i);
                    settle(i);
                    continue;
                }
                set(i, section[i].value);
                settle(i);
                refusedThrough(i);
            }
            applyLast();
        } catch (int) {
            return stop();
        }
    }
    std::vector<ParameterValue> boardWide;
    settleBoardWideToPasses(*this, settling, boardWide);
    return settleKeys(*this, config, settling);
}

}}  // namespace brix::wrapper
