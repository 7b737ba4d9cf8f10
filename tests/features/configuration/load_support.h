// What the configuration-load tests share: values as a file and the SDK
// carry them, the design's load keys, the candidates a key's node offers, the
// whole state of an applet's board (every settable parameter as its getter
// answers it, every register, the value nodes' limits and access) and
// applets of the design side by side on boards of their own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "camera/parameter_handlers.h"
#include "description/number_text.h"
#include "design_tables.h"
#include "dispatch/design_configuration.h"
#include "family_design.h"
#include "file_support.h"
#include "parameter_info_node.h"
#include "simboard.h"
#include "started_applet.h"
#include "zcf_sections.h"

namespace brix { namespace test { namespace loadtest {

using brix::wrapper::LoadKey;
using brix::wrapper::ParameterRoute;
using brix::wrapper::Route;
using brix::wrapper::ValueKind;

inline const brix::wrapper::DesignConfiguration& configuration() { return designTables().configuration(); }
inline const brix::wrapper::ParameterRouteTable& routes() { return designTables().parameterRoutes(); }

// ---- values -------------------------------------------------------------------------------------

// A key's value as it travels through the SDK.
struct Value {
    ValueKind kind = ValueKind::None;
    std::uint64_t bits = 0;  // integers: the 32 or 64 bits the setter reads
    double real = 0.0;
    std::string text;
};

// The value a file's text stands for, read as the load reads it.
inline Value fromFile(const std::string& text, ValueKind kind) {
    Value v;
    v.kind = kind;
    switch (kind) {
    case ValueKind::Int32:
        v.bits = static_cast<std::uint32_t>(brix::files::parseIntPrefix(text.c_str()));
        break;
    case ValueKind::Int64: brix::files::parseUInt64Prefix(text.c_str(), v.bits); break;
    case ValueKind::Double: v.real = brix::files::parseDoublePrefix(text.c_str()); break;
    case ValueKind::Text:
        v.text = text.size() >= 2 && text.front() == '\'' && text.back() == '\'' ? text.substr(1, text.size() - 2) : text;
        break;
    default: break;
    }
    return v;
}

// The text a file gives for the value, in full (the load reads it back as the same value).
inline std::string fileText(const Value& v) {
    char text[64];
    switch (v.kind) {
    case ValueKind::Int32: return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
    case ValueKind::Int64: return std::to_string(v.bits);
    case ValueKind::Double: std::snprintf(text, sizeof text, "%.17g", v.real); return text;
    case ValueKind::Text: return "'" + v.text + "'";
    default: return "";
    }
}

inline int sdkSet(StartedApplet& applet, std::int32_t id, const Value& v, std::uint32_t camera) {
    switch (v.kind) {
    case ValueKind::Int32: {
        const std::uint32_t bits = static_cast<std::uint32_t>(v.bits);
        return applet.setRaw(id, &bits, camera, FG_PARAM_TYPE_UINT32_T);
    }
    case ValueKind::Int64: return applet.setRaw(id, &v.bits, camera, FG_PARAM_TYPE_UINT64_T);
    case ValueKind::Double: return applet.setRaw(id, &v.real, camera, FG_PARAM_TYPE_DOUBLE);
    case ValueKind::Text: return applet.setRaw(id, v.text.c_str(), camera, FG_PARAM_TYPE_CHAR_PTR);
    default: return -1;
    }
}

// ---- the design's keys --------------------------------------------------------------------------

// A key that the load reads and that has a setter of its own, with its position in the table.
struct KeyOf {
    const LoadKey* key;
    const ParameterRoute* route;
    std::size_t position;
};

inline const std::vector<KeyOf>& loadKeys() {
    static const std::vector<KeyOf> keys = [] {
        std::vector<KeyOf> out;
        const std::vector<LoadKey>& table = configuration().loadKeys();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ParameterRoute* route = routes().find(table[i].id);
            if (route != nullptr && route->route == Route::Camera && route->handler.set != nullptr) {
                out.push_back({&table[i], route, i});
            }
        }
        return out;
    }();
    return keys;
}

// Whether the save writes the key as a record of the moment only: a load never reads it.
inline bool savedOnly(const std::string& name) {
    for (const LoadKey& key : configuration().loadKeys()) {
        if (name == key.name) return false;
    }
    return true;
}

// ---- files ----------------------------------------------------------------------------------------

// The value texts of a file's port sections, by camera and load-table
// position ("" for a key the section lacks).
inline std::vector<std::vector<std::string>> sectionValues(const std::string& text, std::uint32_t cameras) {
    static const std::unordered_map<std::string_view, std::size_t> positions = [] {
        std::unordered_map<std::string_view, std::size_t> byName;
        for (const KeyOf& k : loadKeys()) byName.emplace(k.key->name, k.position);
        return byName;
    }();
    std::vector<std::vector<std::string>> values(cameras, std::vector<std::string>(configuration().loadKeys().size()));
    const std::string_view all(text);
    int camera = -1;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            camera = line.size() >= 8 && line.substr(0, 6) == "[Port " ? line[6] - 'A' : -1;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (camera < 0 || camera >= static_cast<int>(cameras) || equals == std::string_view::npos || line.back() != ';') continue;
        const auto it = positions.find(line.substr(0, equals));
        if (it != positions.end()) {
            values[static_cast<std::size_t>(camera)][it->second] = std::string(line.substr(equals + 1, line.size() - equals - 2));
        }
    }
    return values;
}

// The value nodes of an applet's parameter-information trees by port and
// identifier, found once: the setters change a node's access and limits in
// place.
class NodeIndex {
public:
    explicit NodeIndex(StartedApplet& applet) {
        for (std::uint32_t port = 0; port < applet.cameraCount(); ++port) {
            std::unordered_map<std::int32_t, const ParameterInfoNode*> nodes;
            std::set<const ParameterInfoNode*> seen;
            std::vector<const ParameterInfoNode*> open;
            for (const ParameterInfoNode* root = applet.host().Fg_getParameterInfo(applet.record(), static_cast<int>(port));
                 root != nullptr && seen.insert(root).second; root = root->nextRoot) {
                open.push_back(root);
            }
            while (!open.empty()) {
                const ParameterInfoNode* n = open.back();
                open.pop_back();
                if (n->kind != PINODE_CATEGORY) {
                    nodes.emplace(n->id, n);
                    continue;
                }
                for (int i = 0; n->u.category.children != nullptr && i < n->u.category.childCount; ++i) {
                    const ParameterInfoNode* child = n->u.category.children[i];
                    if (child != nullptr && seen.insert(child).second) open.push_back(child);
                }
            }
            ports_.push_back(std::move(nodes));
        }
    }
    const ParameterInfoNode* find(std::uint32_t port, std::int32_t id) const {
        if (port >= ports_.size()) return nullptr;
        const auto it = ports_[port].find(id);
        return it == ports_[port].end() ? nullptr : it->second;
    }
    bool writable(std::uint32_t port, std::int32_t id) const {
        const ParameterInfoNode* node = find(port, id);
        return node != nullptr && (node->access & PIACCESS_WRITE) != 0;
    }

private:
    std::vector<std::unordered_map<std::int32_t, const ParameterInfoNode*>> ports_;
};

// The values worth trying for a key, from its node: the limits, a value on
// the node's step and one off it, values beyond the limits, every
// enumeration entry and one that is none.
inline std::vector<Value> candidates(const ParameterInfoNode& node, ValueKind kind) {
    std::vector<Value> values;
    const auto integer = [&](std::int64_t v) {
        Value value;
        value.kind = kind;
        value.bits = static_cast<std::uint64_t>(v);
        if (kind == ValueKind::Int32) value.bits &= 0xFFFFFFFFu;
        values.push_back(value);
    };
    const auto real = [&](double v) {
        Value value;
        value.kind = kind;
        value.real = v;
        values.push_back(value);
    };
    // The maximum, a value below it off the step (on it where the step is
    // 1), and one beyond the maximum where the type has it.
    const auto ranged = [&](std::int64_t lo, std::int64_t hi, std::int64_t step, std::int64_t top) {
        const std::int64_t inc = step > 0 ? step : 1;
        integer(hi);
        integer(lo + (hi - lo) / 3 / inc * inc + inc / 2);
        if (hi < top) integer(hi + 1);
    };
    switch (node.kind) {
    case PINODE_ENUMERATION: {
        // Every entry of a short list; of a long one (signal sources) the
        // first, one between and the last.
        const std::int32_t count = node.u.enumeration.entryCount;
        std::int32_t largest = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            largest = std::max(largest, node.u.enumeration.entryValues[i]);
            if (count <= 4 || i == 0 || i == count / 2 || i == count - 1) integer(node.u.enumeration.entryValues[i]);
        }
        integer(static_cast<std::int64_t>(largest) + 1000);
        break;
    }
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        ranged(node.u.integer.min, node.u.integer.max, node.u.integer.inc, std::numeric_limits<std::int32_t>::max());
        break;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12:
        ranged(node.u.integer64.min, node.u.integer64.max, node.u.integer64.inc,
               std::numeric_limits<std::int64_t>::max());
        break;
    case PINODE_DOUBLE: {
        // The limits, a value between them off every clock tick, and one
        // beyond the maximum.
        const double lo = node.u.real.min, hi = node.u.real.max;
        for (double v : {hi, lo, lo + (hi - lo) * 0.3337, hi + (hi - lo) / 2 + 1}) real(v);
        break;
    }
    case PINODE_STRING: {
        Value value;
        value.kind = kind;
        value.text = "a text of its own.txt";
        values.push_back(value);
        break;
    }
    default: break;
    }
    return values;
}

// ---- the board ----------------------------------------------------------------------------------

// What an applet's board holds: every settable parameter of every camera as
// its getter answers it (a read-only one answers from the registers and the
// cache, which are compared), and every register of the design, each a line.
struct BoardState {
    std::string parameters;
    std::string registers;
    bool operator==(const BoardState& o) const { return parameters == o.parameters && registers == o.registers; }
    bool operator!=(const BoardState& o) const { return !(*this == o); }
};

// What a parameter's getter answers, as a text (its code where it fails).
// A floating answer in full, or (filePrecision) as a file writes it, to 12 significant digits.
inline void appendAnswer(StartedApplet& applet, const ParameterRoute& route, std::uint32_t camera, std::string& out,
                         bool filePrecision = false) {
    char text[64];
    int rc = 0;
    int length = 0;
    std::string textValue;
    switch (route.handler.kind) {
    case ValueKind::Int32: {
        std::uint32_t v = 0;
        rc = applet.getRaw(route.id, &v, camera, FG_PARAM_TYPE_UINT32_T);
        length = std::snprintf(text, sizeof text, "%u", v);
        break;
    }
    case ValueKind::Int64: {
        unsigned long long v = 0;
        rc = applet.getRaw(route.id, &v, camera, FG_PARAM_TYPE_UINT64_T);
        length = std::snprintf(text, sizeof text, "%llu", v);
        break;
    }
    case ValueKind::Double: {
        double v = 0.0;
        rc = applet.getRaw(route.id, &v, camera, FG_PARAM_TYPE_DOUBLE);
        length = std::snprintf(text, sizeof text, "%.17g", v);
        if (filePrecision) length = std::snprintf(text, sizeof text, "%s", brix::files::formatDouble(v).c_str());
        break;
    }
    case ValueKind::Text: textValue = applet.getText(route.id, camera, &rc); break;
    default: return;
    }
    if (rc != 0) {
        out += "<" + std::to_string(rc) + ">";
    } else if (route.handler.kind == ValueKind::Text) {
        out += textValue;
    } else {
        out.append(text, static_cast<std::size_t>(std::max(length, 0)));
    }
}

inline std::string answerOf(StartedApplet& applet, const ParameterRoute& route, std::uint32_t camera) {
    std::string out;
    appendAnswer(applet, route, camera, out);
    return out;
}

inline std::string parametersOf(StartedApplet& applet, bool filePrecision = false) {
    std::string lines;
    lines.reserve(32768);
    for (std::uint32_t camera = 0; camera < applet.cameraCount(); ++camera) {
        for (const ParameterRoute& route : routes().routes()) {
            if (route.route != Route::Camera || route.handler.set == nullptr || route.handler.kind == ValueKind::Record) {
                continue;
            }
            lines += "port ";
            lines += static_cast<char>('A' + camera);
            lines += ' ';
            lines += route.name;
            lines += '=';
            appendAnswer(applet, route, camera, lines, filePrecision);
            lines += '\n';
        }
    }
    return lines;
}

inline std::string registersOf(StartedApplet& applet) {
    static std::string buffer(1 << 18, '\0');
    int length = simboard_registerState(applet.boardHandle(), &buffer[0], static_cast<std::uint32_t>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.assign(static_cast<std::size_t>(length) * 2, '\0');
        length = simboard_registerState(applet.boardHandle(), &buffer[0], static_cast<std::uint32_t>(buffer.size()));
    }
    return buffer.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

inline BoardState stateOf(StartedApplet& applet, bool filePrecision = false) {
    return {parametersOf(applet, filePrecision), registersOf(applet)};
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The lines in which two states differ, the first few.
inline std::string differences(const BoardState& want, const BoardState& got) {
    std::string out;
    int shown = 0;
    const auto compare = [&](const std::string& a, const std::string& b, const char* what) {
        const std::vector<std::string> x = linesOf(a), y = linesOf(b);
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            if (x[i] == y[i]) continue;
            if (++shown > 6) return;
            out += std::string("  want ") + what + x[i] + "\n   got " + what + y[i] + "\n";
        }
        if (x.size() != y.size()) out += "  (" + std::to_string(x.size()) + " lines against " + std::to_string(y.size()) + ")\n";
    };
    compare(want.parameters, got.parameters, "");
    compare(want.registers, got.registers, "register ");
    if (shown > 6) out += "  ...\n";
    return out;
}

// The design registers written since the journal was emptied (not
// varnlib5's own parameters, which are the DMA channel's).
inline std::set<std::string> designRegistersWritten() {
    std::set<std::string> names;
    for (const JournalEntry& e : registerWrites(0)) {
        if (e.source == SIM_SOURCE_BRIXHW || e.id > SIM_INNER_ID_BASE) names.insert(e.name);
    }
    return names;
}

// The lines of a register state whose register is in `names`.
inline std::string registersIn(const std::string& state, const std::set<std::string>& names) {
    std::string out;
    for (std::size_t at = 0; at < state.size();) {
        std::size_t end = state.find('\n', at);
        if (end == std::string::npos) end = state.size();
        const std::size_t equals = state.find('=', at);
        if (equals < end && names.count(state.substr(at, equals - at)) != 0) out.append(state, at, end + 1 - at);
        at = end + 1;
    }
    return out;
}

// Register writes on one board since journal entry `from`.
inline std::size_t writesOn(std::uint32_t board, std::uint32_t from) {
    std::size_t count = 0;
    SimJournalEntry entry;
    for (std::uint32_t i = from; i < simboard_journalCount(); ++i) {
        if (simboard_journalEntry(i, &entry) == 0 && entry.operation == SIM_OP_SET && entry.boardHandle == board &&
            (entry.source == SIM_SOURCE_INNER || entry.source == SIM_SOURCE_BRIXHW)) {
            ++count;
        }
    }
    return count;
}

// ---- applets side by side -------------------------------------------------------------------------

// Applets of the design, each on its own board, started with their defaults.
class SideBySide : public ::testing::Test {
protected:
    void TearDown() override { simboard_clearFaults(); }

    // `count` fresh applets on boards 0, 1, ... (every one installed before
    // any starts: installing resets the simulated boards).
    void startApplets(std::size_t count) {
        nodes_.clear();
        applets_.clear();
        for (std::size_t i = 0; i < count; ++i) applets_.push_back(std::make_unique<StartedApplet>(familyDesign()));
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(applets_[i]->startOn(SIMBOARD_BOARD_HANDLE(static_cast<std::uint32_t>(i)), 0));
            nodes_.emplace_back(*applets_[i]);
        }
        simboard_journalClear();
        simboard_journalElements(0);  // the tests count writes, they read no memory values
    }
    StartedApplet& applet(std::size_t i) { return *applets_[i]; }
    const NodeIndex& nodes(const StartedApplet& a) const {
        for (std::size_t i = 0; i < applets_.size(); ++i) {
            if (applets_[i].get() == &a) return nodes_[i];
        }
        return nodes_.front();
    }

    std::string save(StartedApplet& applet) { return zcf::savedConfiguration(applet, folder_, "saved.zcf"); }
    // The load's result, and the register writes it made.
    int load(StartedApplet& applet, const std::string& text, std::size_t* writes = nullptr) {
        simboard_journalClear();
        const int rc = zcf::loadConfiguration(applet, folder_, text);
        if (writes != nullptr) *writes = writesOn(applet.boardHandle(), 0);
        simboard_journalClear();
        return rc;
    }

    // The file's values set through the SDK, section after section, each in
    // the file's order: every key that a load hands to its setter, of the
    // keys that a load only caches for the setter they act through those
    // whose own setter runs where their node is writable then, and in every
    // section the key at position `position` (the one a case sets). Then each
    // key whose set was refused, along the path its table row gives: where
    // the others stand now, at its node's limit where its getter then answers
    // the file's value, else on the way under each value worth trying (the
    // file's, the node's limits or entries) of each key its checks read, that
    // key set back to what it held. What the case's key's sets through camera
    // `camera` gave (0 when one took the value, -1 when none was made);
    // `everyTaken` is cleared where a section's key stays refused.
    int replay(StartedApplet& applet, const std::string& text, std::uint32_t camera, std::size_t position,
               bool* everyTaken = nullptr) {
        int watched = -1;
        const std::vector<std::vector<std::string>> values = sectionValues(text, applet.cameraCount());
        const std::vector<LoadKey>& table = configuration().loadKeys();
        std::vector<const KeyOf*> byPosition(table.size(), nullptr);
        for (const KeyOf& k : loadKeys()) byPosition[k.position] = &k;
        for (std::uint32_t c = 0; c < applet.cameraCount(); ++c) {
            std::vector<int> result(table.size(), 1);  // 1: not set
            std::vector<bool> taken(table.size(), false);
            const auto fileValue = [&](const KeyOf& k) { return fromFile(values[c][k.position], k.route->handler.kind); };
            const auto set = [&](const KeyOf& k, const Value& v) {
                const int rc = sdkSet(applet, k.key->id, v, c);
                return rc;
            };
            const auto held = [&](const KeyOf& k) { return answerOf(applet, *k.route, c); };
            // Whether the key's getter answers the file's value (a floating one to 12 digits).
            const auto answersFile = [&](const KeyOf& k) {
                const Value file = fileValue(k);
                const Value got = fromFile(held(k), k.route->handler.kind);
                return file.kind == ValueKind::Double
                           ? brix::files::formatDouble(got.real) == brix::files::formatDouble(file.real)
                           : file.kind == ValueKind::Text ? got.text == file.text : got.bits == file.bits;
            };
            for (const KeyOf& k : loadKeys()) {
                const bool sets = k.key->applied || k.position == position ||
                                  (k.key->whereWritable && nodes(applet).writable(c, k.key->id));
                if (values[c][k.position].empty() || !sets) continue;
                result[k.position] = set(k, fileValue(k));
                if (result[k.position] != 0 && answersFile(k)) result[k.position] = 0;
                taken[k.position] = result[k.position] == 0;
            }
            // A key whose setter takes back what it holds now.
            const auto settableAgain = [&](const KeyOf& k) {
                return set(k, fromFile(held(k), k.route->handler.kind)) == 0;
            };
            // The file's value lies inside the node's limits now: among its entries, inside its range.
            const auto inside = [&](const KeyOf& k, const Value& v) {
                const ParameterInfoNode* node = nodes(applet).find(c, k.key->id);
                if (node == nullptr) return true;
                if (node->kind == PINODE_ENUMERATION && v.kind == ValueKind::Int32) {
                    for (std::int32_t e = 0; e < node->u.enumeration.entryCount; ++e) {
                        if (node->u.enumeration.entryValues[e] == static_cast<std::int32_t>(v.bits)) return true;
                    }
                    return false;
                }
                if (v.kind == ValueKind::Double && node->kind == PINODE_DOUBLE) {
                    return v.real >= node->u.real.min && v.real <= node->u.real.max;
                }
                if (v.kind == ValueKind::Int32 && (node->kind == PINODE_INTEGER || node->kind == PINODE_INTEGER_KIND11)) {
                    const std::int32_t i = static_cast<std::int32_t>(v.bits);
                    return i >= node->u.integer.min && i <= node->u.integer.max;
                }
                return true;
            };
            // The file's value brought inside the node's limits.
            const auto insideLimits = [&](const KeyOf& k) {
                Value v = fileValue(k);
                const ParameterInfoNode* node = nodes(applet).find(c, k.key->id);
                if (node == nullptr) return v;
                if (v.kind == ValueKind::Double && node->kind == PINODE_DOUBLE) {
                    v.real = std::min(std::max(v.real, node->u.real.min), node->u.real.max);
                } else if (v.kind == ValueKind::Int32 && (node->kind == PINODE_INTEGER || node->kind == PINODE_INTEGER_KIND11)) {
                    v.bits = static_cast<std::uint32_t>(
                        std::min(std::max(static_cast<std::int32_t>(v.bits), node->u.integer.min), node->u.integer.max));
                }
                return v;
            };
            const auto atLimit = [&](const KeyOf& k, const Value& before) {
                const ParameterInfoNode* node = nodes(applet).find(c, k.key->id);
                Value v = fileValue(k);
                if (node == nullptr || inside(k, v) || !inside(k, before)) return false;
                if (v.kind == ValueKind::Double && node->kind == PINODE_DOUBLE) {
                    v.real = v.real > node->u.real.max ? node->u.real.max : node->u.real.min;
                } else if (v.kind == ValueKind::Int32 && (node->kind == PINODE_INTEGER || node->kind == PINODE_INTEGER_KIND11)) {
                    v.bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(v.bits) > node->u.integer.max
                                                            ? node->u.integer.max
                                                            : node->u.integer.min);
                } else {
                    return false;
                }
                if (set(k, v) != 0) return false;
                if (answersFile(k)) return true;
                set(k, before);
                return false;
            };
            const auto whereTheOthersStand = [&](const KeyOf& k, const Value& before) {
                return set(k, fileValue(k)) == 0 || atLimit(k, before);
            };
            // A key cached for another key's setter goes to its own setter only
            // where that setter is in force with the file's value.
            const auto driverInForce = [&](const KeyOf& k) {
                const std::int32_t through = table[k.position].appliedThrough;
                for (std::size_t d = 0; through != 0 && d < table.size(); ++d) {
                    if (table[d].id == through) return static_cast<bool>(taken[d]);
                }
                return true;
            };
            for (const KeyOf& k : loadKeys()) {
                if (result[k.position] == 0 || result[k.position] == 1 || !nodes(applet).writable(c, k.key->id) ||
                    !driverInForce(k)) {
                    continue;
                }
                if (answersFile(k)) {
                    result[k.position] = 0;
                    taken[k.position] = true;
                    continue;
                }
                const Value before = fromFile(held(k), k.route->handler.kind);
                bool took = whereTheOthersStand(k, before);
                const ParameterInfoNode* own = nodes(applet).find(c, k.key->id);
                if (!took && own != nullptr && own->kind == PINODE_ENUMERATION && !inside(k, fileValue(k))) continue;
                for (std::size_t b : table[k.position].checkReads) {
                    const KeyOf* other = byPosition[b];
                    if (took) break;
                    if (other == nullptr) continue;
                    // One of the values the key's setter programs from, its node read only:
                    // its file's value through its own setter, and back by the key's
                    // setter with what stood.
                    if (table[b].appliedThrough == k.key->id && !nodes(applet).writable(c, other->key->id)) {
                        if (set(*other, fileValue(*other)) != 0 && set(*other, insideLimits(*other)) != 0) continue;
                        took = whereTheOthersStand(k, before);
                        if (!took) set(k, before);
                        continue;
                    }
                    if (!nodes(applet).writable(c, other->key->id) || !settableAgain(*other)) continue;
                    const Value inForce = fromFile(held(*other), other->route->handler.kind);
                    // The other key back: its file's value where the others stand, else
                    // what it held; false where it stays on the way.
                    const auto comeBack = [&](const Value& way) {
                        if (driverInForce(*other) && whereTheOthersStand(*other, way)) {
                            taken[b] = true;
                            if (result[b] != 1) result[b] = 0;
                            return true;
                        }
                        return set(*other, inForce) == 0;
                    };
                    std::string away;  // the value on the way, as a text ("" at home)
                    for (const Value& way : wayValues(applet, c, *other, fileValue(*other))) {
                        if (fileText(way) == fileText(inForce) || fileText(way) == away || set(*other, way) != 0) continue;
                        away = fileText(way);
                        if (!inside(k, fileValue(k)) || !whereTheOthersStand(k, before)) continue;
                        if (comeBack(way)) {
                            took = true;
                            away.clear();
                            break;
                        }
                        set(k, before);
                    }
                    if (!away.empty()) comeBack(fromFile(away, other->route->handler.kind));
                }
                if (took) result[k.position] = 0;
            }
            // Then those still refused where the others stand, as long as one is taken.
            for (bool more = true; more;) {
                more = false;
                for (const KeyOf& k : loadKeys()) {
                    if (result[k.position] == 0 || result[k.position] == 1 || !nodes(applet).writable(c, k.key->id) ||
                        !driverInForce(k)) {
                        continue;
                    }
                    if (!whereTheOthersStand(k, fromFile(held(k), k.route->handler.kind))) continue;
                    result[k.position] = 0;
                    more = true;
                }
            }
            const int rc = result[position] == 1 ? -1 : result[position];
            if (c == camera) watched = rc;
            if (everyTaken != nullptr) {
                for (int r : result) {
                    if (r != 0 && r != 1) *everyTaken = false;
                }
            }
        }
        return watched;
    }

    // The values worth trying for a key on the way: its file's value, its
    // node's limits or every entry of its enumeration.
    std::vector<Value> wayValues(StartedApplet& applet, std::uint32_t c, const KeyOf& k, const Value& file) {
        std::vector<Value> values{file};
        const ParameterInfoNode* node = nodes(applet).find(c, k.key->id);
        if (node == nullptr) return values;
        Value v = file;
        switch (node->kind) {
        case PINODE_ENUMERATION:
            for (std::int32_t e = 0; e < node->u.enumeration.entryCount; ++e) {
                v.bits = static_cast<std::uint32_t>(node->u.enumeration.entryValues[e]);
                values.push_back(v);
            }
            break;
        case PINODE_INTEGER:
        case PINODE_INTEGER_KIND11:
            for (std::int32_t limit : {node->u.integer.min, node->u.integer.max}) {
                v.bits = static_cast<std::uint32_t>(limit);
                values.push_back(v);
            }
            break;
        case PINODE_DOUBLE:
            for (double limit : {node->u.real.min, node->u.real.max}) {
                v.real = limit;
                values.push_back(v);
            }
            break;
        default: break;
        }
        return values;
    }

    std::vector<std::unique_ptr<StartedApplet>> applets_;
    std::vector<NodeIndex> nodes_;
    exporttest::TempFolder folder_;
};

// Reports of one test, at most kLimit of them.
struct Reports {
    int count = 0;
    static constexpr int kLimit = 30;
    bool more() { return ++count <= kLimit; }
};

// The most register writes a load made, against those of loading the
// design's own saved file into a fresh applet (measured by each test).
struct WriteRatio {
    std::size_t yardstick = 0;
    double worst = 0.0;
    std::string worstFile;
    // Whether a load of `writes` stays within twice the yardstick.
    bool within(std::size_t writes, const std::string& what) {
        const double ratio = yardstick == 0 ? 0.0 : static_cast<double>(writes) / static_cast<double>(yardstick);
        if (ratio > worst) {
            worst = ratio;
            worstFile = what;
        }
        return writes <= 2 * yardstick;
    }
    void print(const char* test) const {
        std::printf("%s: %s, the most register writes of a load: %.2f times those of the design's saved file (%s)\n",
                    test, familyDesign(), worst, worstFile.c_str());
    }
};

}}}  // namespace brix::test::loadtest
