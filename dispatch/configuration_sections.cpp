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
// Then camera after camera, as the sections stand in the file:
//   1. every cached key's value goes into the camera's cache, so each setter
//      sees the file's values of the camera's other parameters, also of those
//      that come later;
//   2. rounds over the section's keys in the table's order: each applied key's
//      value goes to its own setter (a key applied last after the others,
//      standing aside for its start value where it stands), each key cached
//      for another key's setter is offered to it where its own setter's checks
//      take it (else the value in force is), and the few whose own setter
//      runs too run it where they stand when their node is writable then.
//      A setter tells by its code that it refused a value (the load passes it
//      over); before the call the key's cell holds the value in force, so a
//      refusal leaves that in force, in the cache as on the board. The first
//      round is the only one when every setter took its value; otherwise a
//      second round runs the keys of each feature's rows that hold a refused
//      key (a table file of rows, LoadKey::rows), in their order, each setter
//      seeing a cache that holds what is in force, so no refused value
//      reaches a register through another key's setter, and a value refused
//      against a bound that a later key moved is taken where it fits now. A
//      floating value that stays refused and that the file writes as its
//      node's limit (a limit rounded to the file's 12 significant digits lies
//      a little outside the range) stands for the limit in that round.
// So a load ends each key where setting the file's values through the SDK in
// the file's order ends it: a value taken keeps what its setter made of it
// (whole clock ticks, a register's step), a key counts as refused only when
// every call refused its value, and nothing is decided by comparing an answer
// with the file's text. A key that stands in every section and acts on the
// board ends with what the last section's setter took.
// Keys that the save writes and the load never reads (the debug switches,
// read-outs) are left as they are.
// A key missing from its port section, or an integer code that escapes a
// setter, ends the load with false: what was applied before stays, and the
// cached values of the keys whose setters have not run go back to the values
// in force. A design whose load checks every key first
// (DesignConfiguration::checksEveryKeyFirst) finds every key of every section
// before the first pass, and a file that lacks one changes nothing.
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
                known = readForSave(*this, handler, camera, value);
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

namespace {

// One key of a port section as the file gives it (read once per load).
struct FileKey {
    bool found = false;    // in its port's section; a number whose text holds no "Error"
    ParameterValue value;  // in the cache cell's kind
};

// Reads a key of port p's section in the cache cell's kind, as the parser's
// port readers read it.
void readFileKey(Fg_ConfigFileParser& parser, int port, const char* name, ValueKind kind, std::string& text,
                 FileKey& key) {
    key.found = false;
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
}


// One camera's port section on its way into the camera. Every key's value
// goes to its own setter, or into the cache for the setter it acts through.
// Whether a setter took a value is told by its code; before the call the
// key's cell holds the value in force, so a refusal leaves that in force.
// Nothing is decided by comparing an answer with the file's text.
class SectionLoad {
public:
    SectionLoad(FgQxWrapperImpl& applet, const DesignConfiguration& config,
                const std::vector<const ParameterRoute*>& own, std::uint32_t camera,
                const std::vector<FileKey>& section, const std::vector<ParameterValue>& inForce)
        : applet_(applet), config_(config), keys_(config.loadKeys()), own_(own), camera_(camera),
          section_(section), holding_(inForce), taken_(keys_.size(), false), tried_(keys_.size(), false),
          settled_(keys_.size(), false) {}

    // False where a key is missing or an integer code escapes a setter; what
    // was applied before stays, and the cached values of the keys whose
    // setters have not run go back to the values in force.
    bool run() {
        try {
            // First pass: the file's values into the cache, so that every
            // setter sees the file's values of the camera's other parameters,
            // also of those that come later.
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                if (!keys_[i].cached) continue;
                if (!section_[i].found) return stop();
                store(i, file(i));
            }
            // The first round: every applied key's setter in the table's
            // order. Where a setter refused a value, a second round: the
            // setters up to the last refused key see a cache that holds what
            // is in force (so a refused value reaches no register through
            // another key's setter), and a value refused against a bound
            // that a later key moved is taken where it fits now; a floating
            // value that is refused again and that the file writes as its
            // node's limit (a limit rounded to the file's 12 significant
            // digits lies a little outside the range) stands for the limit.
            if (!applyRound(nullptr)) return stop();
            const std::vector<bool> again = keysAgain();
            if (std::find(again.begin(), again.end(), true) != again.end()) {
                withLimits_ = true;
                if (!applyRound(&again)) return stop();
            }
        } catch (int) {
            return stop();
        }
        return true;
    }

private:
    const ParameterValue& file(std::size_t i) const { return section_[i].value; }
    void store(std::size_t i, const ParameterValue& value) { config_.storeCached(applet_, camera_, keys_[i].id, value); }
    // The keys of the second round: the rows of each key whose setter
    // refused its value, all of them and in their order (the setters before
    // it saw the refused value in the cache, and those after it wrote
    // registers after theirs); none when every setter took its value.
    std::vector<bool> keysAgain() const {
        std::vector<bool> refusedRows;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const std::size_t rows = keys_[i].rows;
            if (refusedRows.size() <= rows) refusedRows.resize(rows + 1, false);
            if (tried_[i] && !taken_[i]) refusedRows[rows] = true;
        }
        std::vector<bool> again(keys_.size(), false);
        for (std::size_t i = 0; i < keys_.size(); ++i) again[i] = refusedRows[keys_[i].rows];
        return again;
    }
    bool writableNow(std::size_t i) const {
        const ParameterInfoNode* node = CameraNodes(applet_, camera_).find(keys_[i].id);
        return node == nullptr || (node->access & PIACCESS_WRITE) != 0;
    }

    // Hands key i a value through its own setter, its cell holding the value
    // in force; whether the setter took it. The setter reports a refusal by
    // its code (and changes nothing); the load passes it over.
    bool setOwn(std::size_t i, const ParameterValue& value) {
        store(i, holding_[i]);
        try {
            own_[i]->handler.set(applet_, camera_, value.setterArgument(), true);
        } catch (int) {
            return false;
        }
        config_.readCached(applet_, camera_, keys_[i].id, holding_[i]);
        return true;
    }

    // The node limit that key i's file value stands for: a floating value
    // outside its node's range that the file writes as the limit.
    bool limitOf(std::size_t i, ParameterValue& value) const {
        const ParameterInfoNode* node = CameraNodes(applet_, camera_).find(keys_[i].id);
        if (file(i).kind != ValueKind::Double || node == nullptr || node->kind != PINODE_DOUBLE) return false;
        const double real = file(i).real;
        const double limit = real > node->u.real.max ? node->u.real.max : real < node->u.real.min ? node->u.real.min : real;
        if (limit == real || files::formatDouble(limit) != files::formatDouble(real)) return false;
        value = file(i);
        value.real = limit;
        return true;
    }

    // Key i's own setter with the file's value (in the second round, the
    // limit it stands for where the setter refuses it again).
    void setFileValue(std::size_t i) {
        if (own_[i] == nullptr) return;
        tried_[i] = true;
        bool took = setOwn(i, file(i));
        ParameterValue limit;
        if (!took && withLimits_ && limitOf(i, limit)) took = setOwn(i, limit);
        if (took) taken_[i] = true;
    }

    // The keys that act only through key i's setter: the file's value where
    // their own setter's checks take it, else the value in force. The checks
    // run as the setter runs them, with the value in force in the key's cell.
    // A value that their own setter refused is not offered again.
    void offerThrough(std::size_t i) {
        for (std::size_t j : config_.appliedThroughKey(i)) {
            bool fits = !tried_[j] || taken_[j];
            if (fits && !taken_[j] && own_[j] != nullptr && own_[j]->handler.check != nullptr) {
                store(j, holding_[j]);
                try {
                    own_[j]->handler.check(applet_, camera_, file(j).setterArgument());
                } catch (int) {
                    fits = false;
                }
            }
            store(j, taken_[j] ? holding_[j] : fits ? file(j) : holding_[j]);
        }
    }

    // After key i's setter: where it refused the file's value, the keys that
    // act only through it are not in force either.
    void afterSetter(std::size_t i, bool took) {
        for (std::size_t j : config_.appliedThroughKey(i)) {
            settled_[j] = true;
            if (!took) store(j, holding_[j]);
        }
    }

    void apply(std::size_t i) {
        offerThrough(i);
        setFileValue(i);
        settled_[i] = true;
        afterSetter(i, taken_[i]);
    }

    // One round over the keys (the second over those of `only`); false where
    // a key is missing.
    bool applyRound(const std::vector<bool>* only) {
        last_.clear();
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const LoadKey& key = keys_[i];
            if (only != nullptr && !(*only)[i]) continue;
            // A key cached for another setter whose own setter runs where it
            // stands, when its node is writable then.
            if (key.whereWritable && writableNow(i)) setFileValue(i);
            if (!key.applied) continue;
            if (!section_[i].found) return false;
            // A key applied last stands aside where it stands: its setter gets
            // the start value unless that or the file's value is in force.
            if (key.appliedLast && own_[i] != nullptr && !file(i).sameAs(key.provisional)) {
                store(i, holding_[i]);
                Deferred deferred{i, holding_[i], false};
                if (!holding_[i].sameAs(key.provisional) && !holding_[i].sameAs(file(i))) {
                    deferred.standsAside = setOwn(i, key.provisional);
                }
                last_.push_back(deferred);
                settled_[i] = true;
                continue;
            }
            apply(i);
        }
        applyLast();
        return true;
    }

    // The keys applied last: the file's value, or where their setter
    // refuses it, the value that stood aside for the others again.
    void applyLast() {
        std::vector<Deferred> pending;
        pending.swap(last_);
        for (const Deferred& d : pending) {
            apply(d.position);
            if (d.standsAside && !taken_[d.position]) setOwn(d.position, d.before);
        }
    }

    bool stop() {
        try {
            applyLast();
        } catch (int) {
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i].cached && !settled_[i]) store(i, holding_[i]);
        }
        return false;
    }

    FgQxWrapperImpl& applet_;
    const DesignConfiguration& config_;
    const std::vector<LoadKey>& keys_;
    const std::vector<const ParameterRoute*>& own_;
    const std::uint32_t camera_;
    const std::vector<FileKey>& section_;
    std::vector<ParameterValue> holding_;  // what each key's cell holds when nothing is being tried: the value in force
    bool withLimits_ = false;    // the second round: a value may stand for its node's limit
    std::vector<bool> taken_;    // a setter took the file's value in one of the rounds
    std::vector<bool> tried_;    // its own setter had the file's value
    std::vector<bool> settled_;  // the key's setter (or the one it acts through) has run
    // A key applied last whose file value is still to come, with the value
    // in force where it stood and whether it stood aside for the start value.
    struct Deferred {
        std::size_t position;
        ParameterValue before;
        bool standsAside;
    };
    std::vector<Deferred> last_;
};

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
            readFileKey(parser, static_cast<int>(process), keys[i].name, inForce[process][i].kind, text,
                        file[process][i]);
            if (!file[process][i].found && config.checksEveryKeyFirst()) return false;
        }
    }
    // Camera after camera, as the sections stand in the file: a key that
    // stands in every section and acts on the whole board ends with what the
    // last section's setter took, as the same sets through the SDK would.
    for (std::size_t process = 0; process < processes; ++process) {
        SectionLoad section(*this, config, own, static_cast<std::uint32_t>(process), file[process], inForce[process]);
        if (!section.run()) return false;
    }
    return true;
}

}}  // namespace brix::wrapper
