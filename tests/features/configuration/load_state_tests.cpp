// A configuration load ends every key where the same values set through the
// SDK end it, and one file gives one board whatever state it is loaded into.
// Generated from the design's own load-key table, over every key it reads:
//
//   - the design's saved file with one key changed (values its setter takes,
//     on and off its register's step, its limits, values it refuses) loaded
//     into one applet, and the same value set through the SDK on a twin
//     applet in the same state, followed by the file's later values that the
//     set moved: every parameter and every register compared;
//   - on a design of several cameras, every key with sections that disagree
//     (values taken and refused mixed) against the sections' values set
//     camera after camera; the keys whose set through one camera changes
//     another camera's answer or writes a register that a set through another
//     camera writes too are the board-wide ones, and each must end as the
//     last section's taken value left it, at no more than twice the register
//     writes of a file whose sections agree;
//   - random saved files loaded into three applets prepared differently (a
//     fresh one, the one that saved it, one after other sets): one end state.
//
// The twins run on boards of their own, so their register files are compared
// whole. One program per design (it reads the design's tables).
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

using namespace brix::test;
using brix::wrapper::LoadKey;
using brix::wrapper::ParameterRoute;
using brix::wrapper::Route;
using brix::wrapper::ValueKind;

const brix::wrapper::DesignConfiguration& configuration() { return designTables().configuration(); }
const brix::wrapper::ParameterRouteTable& routes() { return designTables().parameterRoutes(); }

// ---- values -------------------------------------------------------------------------------------

// A key's value as it travels through the SDK.
struct Value {
    ValueKind kind = ValueKind::None;
    std::uint64_t bits = 0;  // integers: the 32 or 64 bits the setter reads
    double real = 0.0;
    std::string text;
};

// The value a file's text stands for, read as the load reads it.
Value fromFile(const std::string& text, ValueKind kind) {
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
std::string fileText(const Value& v) {
    char text[64];
    switch (v.kind) {
    case ValueKind::Int32: return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
    case ValueKind::Int64: return std::to_string(v.bits);
    case ValueKind::Double: std::snprintf(text, sizeof text, "%.17g", v.real); return text;
    case ValueKind::Text: return "'" + v.text + "'";
    default: return "";
    }
}

int sdkSet(StartedApplet& applet, std::int32_t id, const Value& v, std::uint32_t camera) {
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

const std::vector<KeyOf>& loadKeys() {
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
bool savedOnly(const std::string& name) {
    for (const LoadKey& key : configuration().loadKeys()) {
        if (name == key.name) return false;
    }
    return true;
}

// ---- files ----------------------------------------------------------------------------------------

// The value texts of a file's port sections, by camera and load-table
// position ("" for a key the section lacks).
std::vector<std::vector<std::string>> sectionValues(const std::string& text, std::uint32_t cameras) {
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
std::vector<Value> candidates(const ParameterInfoNode& node, ValueKind kind) {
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
void appendAnswer(StartedApplet& applet, const ParameterRoute& route, std::uint32_t camera, std::string& out) {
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

std::string answerOf(StartedApplet& applet, const ParameterRoute& route, std::uint32_t camera) {
    std::string out;
    appendAnswer(applet, route, camera, out);
    return out;
}

std::string parametersOf(StartedApplet& applet) {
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
            appendAnswer(applet, route, camera, lines);
            lines += '\n';
        }
    }
    return lines;
}

std::string registersOf(StartedApplet& applet) {
    static std::string buffer(1 << 18, '\0');
    int length = simboard_registerState(applet.boardHandle(), &buffer[0], static_cast<std::uint32_t>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.assign(static_cast<std::size_t>(length) * 2, '\0');
        length = simboard_registerState(applet.boardHandle(), &buffer[0], static_cast<std::uint32_t>(buffer.size()));
    }
    return buffer.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

BoardState stateOf(StartedApplet& applet) { return {parametersOf(applet), registersOf(applet)}; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The lines in which two states differ, the first few.
std::string differences(const BoardState& want, const BoardState& got) {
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
std::set<std::string> designRegistersWritten() {
    std::set<std::string> names;
    for (const JournalEntry& e : registerWrites(0)) {
        if (e.source == SIM_SOURCE_BRIXHW || e.id > SIM_INNER_ID_BASE) names.insert(e.name);
    }
    return names;
}

// The lines of a register state whose register is in `names`.
std::string registersIn(const std::string& state, const std::set<std::string>& names) {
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
std::size_t writesOn(std::uint32_t board, std::uint32_t from) {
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
    // section the key at position `position` (the one a case sets). Where a
    // set refused its value, the section's keys of the same table rows once
    // more, in order, a refused floating value that the file writes as its
    // node's limit then standing for the limit: a value counts as refused
    // when every set refused it. What the case's key's sets through camera
    // `camera` gave (0 when one took the value, -1 when none was made);
    // `everyTaken` is cleared where a section's set of it was refused.
    int replay(StartedApplet& applet, const std::string& text, std::uint32_t camera, std::size_t position,
               bool* everyTaken = nullptr) {
        int watched = -1;
        const std::vector<std::vector<std::string>> values = sectionValues(text, applet.cameraCount());
        const std::vector<LoadKey>& table = configuration().loadKeys();
        for (std::uint32_t c = 0; c < applet.cameraCount(); ++c) {
            std::vector<int> result(table.size(), 1);  // 1: not set
            const auto setKey = [&](const KeyOf& k, bool withLimit) {
                const std::string& given = values[c][k.position];
                const bool sets = k.key->applied || k.position == position ||
                                  (k.key->whereWritable && nodes(applet).writable(c, k.key->id));
                if (given.empty() || !sets) return;
                const Value value = fromFile(given, k.route->handler.kind);
                int rc = sdkSet(applet, k.key->id, value, c);
                const ParameterInfoNode* node = nodes(applet).find(c, k.key->id);
                if (withLimit && rc != 0 && value.kind == ValueKind::Double && node != nullptr &&
                    node->kind == PINODE_DOUBLE) {
                    const double limit = value.real > node->u.real.max ? node->u.real.max
                                         : value.real < node->u.real.min ? node->u.real.min : value.real;
                    if (limit != value.real && brix::files::formatDouble(limit) == brix::files::formatDouble(value.real)) {
                        Value atLimit = value;
                        atLimit.real = limit;
                        rc = sdkSet(applet, k.key->id, atLimit, c);
                    }
                }
                if (result[k.position] != 0) result[k.position] = rc;
            };
            for (const KeyOf& k : loadKeys()) setKey(k, false);
            std::set<std::uint16_t> refusedRows;
            for (const KeyOf& k : loadKeys()) {
                if (result[k.position] != 0 && result[k.position] != 1) refusedRows.insert(table[k.position].rows);
            }
            for (const KeyOf& k : loadKeys()) {
                if (refusedRows.count(table[k.position].rows) != 0) setKey(k, true);
            }
            const int rc = result[position] == 1 ? -1 : result[position];
            if (c == camera) watched = rc;
            if (rc != 0 && rc != -1 && everyTaken != nullptr) *everyTaken = false;
        }
        return watched;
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

// The twins: `sdk` takes values through Fg_setParameterWithType, `file` the
// same values through Fg_loadConfig; they stay in step, each case starting
// from the state the case before left them in (both started again after a
// case that left them apart). Both first load the design's saved file, and
// its writes are the yardstick.
class Twins : public SideBySide {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startTwins());
        ratio_.yardstick = yardstick_;
    }
    void startTwins() {
        ASSERT_NO_FATAL_FAILURE(startApplets(applets_.size() > 2 ? applets_.size() : 2));
        base_ = save(sdk());
        ASSERT_EQ(load(file(), base_, &yardstick_), 0);
        ASSERT_EQ(load(sdk(), base_), 0);
    }
    StartedApplet& sdk() { return applet(0); }
    StartedApplet& file() { return applet(1); }
    // A third applet beside the twins, for what a set reaches.
    StartedApplet& probe() { return applet(2); }

    // One case: the file's values set through the SDK on one twin, the file
    // loaded into the other, then both states compared. Both twins last
    // loaded the file the case's file was made from (the base), so that both
    // hold in their caches what a load keeps of the keys that only a file
    // sets (the rates of the simulator's other speed modes); where they agree
    // the SDK's twin takes the case's file too, and it becomes the base
    // unless a set refused its value. The load's writes.
    std::size_t runCase(const std::string& text, std::uint32_t camera, std::size_t position, const std::string& what,
                        Reports& reports) {
        bool everyTaken = true;
        const int rc = replay(sdk(), text, camera, position, &everyTaken);
        std::size_t writes = 0;
        EXPECT_EQ(load(file(), text, &writes), 0) << what;
        EXPECT_TRUE(ratio_.within(writes, what)) << what << ": " << writes << " register writes, the saved file "
                                                 << ratio_.yardstick;
        const BoardState want = stateOf(sdk());
        const BoardState got = stateOf(file());
        if (want == got) {
            if (everyTaken) base_ = text;
        } else {
            if (reports.more()) {
                ADD_FAILURE() << what << " (the set answers " << rc << "): the load ends elsewhere:\n"
                              << differences(want, got);
            }
            startTwins();
        }
        return writes;
    }

    std::string base_;
    std::size_t yardstick_ = 0;
    WriteRatio ratio_;
};

TEST_F(Twins, TheDesignsSavedFileRestoresItsState) {
    const BoardState want = stateOf(sdk());
    std::size_t writes = 0;
    ASSERT_EQ(load(file(), save(file()), &writes), 0);
    const BoardState got = stateOf(file());
    EXPECT_TRUE(want == got) << differences(want, got);
    EXPECT_GT(writes, 0u);
}

TEST_F(Twins, OneKeyChangedEndsAsTheSameSetThroughTheSdk) {
    Reports reports;
    int cases = 0;
    const std::uint32_t camera = sdk().lastCamera();
    for (const KeyOf& k : loadKeys()) {
        const ParameterInfoNode* node = nodes(sdk()).find(camera, k.key->id);
        if (node == nullptr) continue;
        for (const Value& value : candidates(*node, k.route->handler.kind)) {
            // A key that a load only caches is set where it can be set.
            if (!k.key->applied && !nodes(sdk()).writable(camera, k.key->id)) break;
            ++cases;
            const std::string what = std::string("port ") + static_cast<char>('A' + camera) + " " + k.key->name + "=" +
                                     fileText(value);
            runCase(zcf::withValue(base_, static_cast<int>(camera), k.key->name, fileText(value).c_str()), camera,
                    k.position, what, reports);
        }
    }
    EXPECT_GT(cases, 50);
    ratio_.print("one key changed");
}

// Whether a set through camera 0 changes what another camera answers, or
// writes a register that a set through another camera writes too: a key
// that acts on the whole board. Found on the SDK's twin, which then takes the
// base file again.
struct BoardReach {
    bool answer = false;
    bool registers = false;
};

TEST_F(Twins, SectionsThatDisagreeEndAsTheirSetsCameraAfterCamera) {
    const std::uint32_t cameras = sdk().cameraCount();
    if (cameras < 2) GTEST_SKIP() << "a design of one camera has one section";
    Reports reports;
    std::vector<std::string> boardAnswers, boardRegisters;
    const auto registersWritten = [&] { return designRegistersWritten(); };
    ASSERT_NO_FATAL_FAILURE(startApplets(3));
    ASSERT_NO_FATAL_FAILURE(startTwins());
    const std::string designFile = base_;
    for (const KeyOf& k : loadKeys()) {
        // Every key from the state of the design's saved file.
        base_ = designFile;
        ASSERT_EQ(load(sdk(), base_), 0);
        ASSERT_EQ(load(file(), base_), 0);
        ASSERT_EQ(load(probe(), base_), 0);
        bool everywhere = true;
        for (std::uint32_t c = 0; c < cameras; ++c) {
            everywhere = everywhere && (k.key->applied || nodes(sdk()).writable(c, k.key->id));
        }
        const ParameterInfoNode* node = nodes(sdk()).find(0, k.key->id);
        if (!everywhere || node == nullptr) continue;
        std::vector<Value> values = candidates(*node, k.route->handler.kind);
        if (k.route->handler.kind == ValueKind::Text) {
            values.push_back(values.front());
            values.back().text = "another text.txt";
        }
        if (values.size() < 2) continue;
        const Value a = values[0];
        const Value b = values[values.size() > 2 ? values.size() - 2 : 1];
        const Value last = values.back();  // beyond the node's range where it has one: refused

        // What a set through one camera reaches.
        const std::string key = k.key->name;
        const auto answerOn = [&](std::uint32_t c) { return answerOf(probe(), *k.route, c); };
        BoardReach reach;
        simboard_journalClear();
        const int tookA = sdkSet(probe(), k.key->id, a, 0);
        const std::set<std::string> first = registersWritten();
        const std::string otherAfterA = answerOn(cameras - 1);
        simboard_journalClear();
        const int tookB = sdkSet(probe(), k.key->id, b, 0);
        reach.answer = tookA == 0 && tookB == 0 && answerOn(cameras - 1) != otherAfterA && answerOn(0) == answerOn(cameras - 1);
        simboard_journalClear();
        sdkSet(probe(), k.key->id, a, cameras - 1);
        for (const std::string& name : registersWritten()) reach.registers = reach.registers || first.count(name) != 0;
        simboard_journalClear();
        if (reach.answer) boardAnswers.push_back(key);
        else if (reach.registers) boardRegisters.push_back(key);

        // Sections that agree, and two ways of disagreeing: a value every
        // setter refuses first and two others taken, and the last refused.
        // A key of each camera's own: one way of disagreeing.
        std::vector<std::vector<const Value*>> patterns = {{&a, &a, &a}, {&last, &a, &b}, {&a, &b, &last}};
        if (!reach.answer && !reach.registers) patterns = {{&last, &a, &b}};
        std::size_t agreeing = 0;
        for (const std::vector<const Value*>& pattern : patterns) {
            std::string text = base_;
            std::string what = key + " in ports";
            for (std::uint32_t c = 0; c < cameras; ++c) {
                const Value& v = *(c == 0 ? pattern[0] : c == cameras - 1 ? pattern[2] : pattern[1]);
                text = zcf::withValue(text, static_cast<int>(c), key, fileText(v).c_str());
                what += std::string(" ") + static_cast<char>('A' + c) + "=" + fileText(v);
            }
            if (reach.answer) what += " (board-wide)";
            const std::size_t writes = runCase(text, 0, k.position, what, reports);
            if (patterns.size() == 1) continue;
            if (&pattern == &patterns.front()) {
                agreeing = writes;
            } else {
                EXPECT_LE(writes, 2 * agreeing) << what << ": " << writes << " register writes, sections that agree "
                                                << agreeing;
            }
        }
    }
    const auto list = [](const std::vector<std::string>& keys) {
        std::string text;
        for (const std::string& k : keys) text += " " + k;
        return text.empty() ? std::string(" none") : text;
    };
    std::printf("%s: keys a set through one camera answers on every camera:%s\n", familyDesign(),
                list(boardAnswers).c_str());
    std::printf("%s: keys answered per camera that write a register another camera's set writes:%s\n", familyDesign(),
                list(boardRegisters).c_str());
    RecordProperty("boardWide", list(boardAnswers));
    RecordProperty("boardRegisters", list(boardRegisters));
    ratio_.print("sections that disagree");
}

// Three applets prepared differently, a fresh one, one that set random
// values and saved them, and one after other random sets, each load that
// file: one end state, every parameter and register alike, the saved one.
class ThreeApplets : public SideBySide {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startApplets(3)); }

    // `count` sets of random keys of random cameras to values their nodes
    // offer, inside the limits: a state at two limits that bound each other
    // (a simulator width and its line rate, each at the other's limit) is
    // reached only by way of a third value, which no order of a file's values
    // passes (the one-key cases set the limits).
    void randomSets(StartedApplet& applet, std::mt19937& random, int count) {
        const std::vector<KeyOf>& keys = loadKeys();
        for (int n = 0; n < count; ++n) {
            const KeyOf& k = keys[random() % keys.size()];
            const std::uint32_t camera = static_cast<std::uint32_t>(random() % applet.cameraCount());
            const ParameterInfoNode* node = nodes(applet).find(camera, k.key->id);
            if (node == nullptr || !nodes(applet).writable(camera, k.key->id)) continue;
            std::vector<Value> values = candidates(*node, k.route->handler.kind);
            if (node->kind != PINODE_ENUMERATION && values.size() > 2) values.erase(values.begin(), values.begin() + 2);
            if (!values.empty()) sdkSet(applet, k.key->id, values[random() % values.size()], camera);
        }
    }
};

TEST_F(ThreeApplets, ARandomFileGivesOneBoardWhateverStateItIsLoadedInto) {
    WriteRatio ratio;
    Reports reports;
    for (std::uint32_t trial = 0; trial < 4; ++trial) {
        if (trial > 0) {
            ASSERT_NO_FATAL_FAILURE(startApplets(3));
        }
        StartedApplet& fresh = applet(0);
        StartedApplet& saver = applet(1);
        StartedApplet& other = applet(2);
        if (trial == 0) {
            ASSERT_EQ(load(fresh, save(fresh), &ratio.yardstick), 0);
        }
        std::mt19937 random(trial + 1);
        randomSets(saver, random, 40);
        randomSets(other, random, 40);
        const std::string text = save(saver);
        std::string what = "random file " + std::to_string(trial);
        // The registers that every one of the loads programs: a register
        // that a load writes in one state and leaves in another (a step of
        // the trigger sequence that the mode in force skips, a queue register
        // in generator mode, the pixel-frequency divisor outside its speed
        // mode, lookup tables that come from .lut files) holds what the state
        // before the load left in it, which no file carries.
        std::set<std::string> programmed;
        bool firstLoad = true;
        for (StartedApplet* a : {&fresh, &saver, &other}) {
            simboard_journalClear();
            EXPECT_EQ(zcf::loadConfiguration(*a, folder_, text, "random.zcf"), 0) << what;
            const std::size_t writes = writesOn(a->boardHandle(), 0);
            EXPECT_TRUE(ratio.within(writes, what)) << what << ": " << writes << " register writes";
            const std::set<std::string> written = designRegistersWritten();
            simboard_journalClear();
            if (firstLoad) {
                programmed = written;
            } else {
                for (auto it = programmed.begin(); it != programmed.end();) it = written.count(*it) ? std::next(it) : programmed.erase(it);
            }
            firstLoad = false;
        }
        const auto programmedState = [&](StartedApplet& a) {
            BoardState state = stateOf(a);
            state.registers = registersIn(state.registers, programmed);
            return state;
        };
        const BoardState one = programmedState(fresh);
        const struct {
            const char* name;
            BoardState state;
        } others[] = {{"the applet that saved it", programmedState(saver)}, {"an applet after other sets", programmedState(other)}};
        const std::string again = save(fresh);
        for (std::uint32_t c = 0; c < fresh.cameraCount(); ++c) {
            const std::vector<zcf::KeyLine> want = zcf::section(text, static_cast<int>(c));
            const std::vector<zcf::KeyLine> got = zcf::section(again, static_cast<int>(c));
            for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
                EXPECT_TRUE(want[i] == got[i] || savedOnly(want[i].key))
                    << what << ": port " << static_cast<char>('A' + c) << " " << want[i].key << " saved " << want[i].value
                    << ", loaded into a fresh applet " << got[i].value;
            }
        }
        for (const auto& o : others) {
            if (o.state != one && reports.more()) {
                ADD_FAILURE() << what << ": " << o.name << " ends otherwise than a fresh applet:\n"
                              << differences(one, o.state);
            }
        }
    }
    ratio.print("random files");
}

}  // namespace
