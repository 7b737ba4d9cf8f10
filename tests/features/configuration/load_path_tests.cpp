// Every state that a path of SDK sets reaches, its saved file restores,
// loaded into a fresh applet, into the applet that saved it and into an
// applet at the end of another path. Generated from the design's own load
// table: random paths of sets over every key the load reads, each drawn from
// what the key's node offers at that moment (every entry, the limits and
// values just inside them, values between on and off the step, now and
// then a step past a limit), with the speed and trigger modes switched
// between them. A set that its setter refuses writes no register.
//
// After each load every parameter, every register and the limits and access
// of every load key's node are what they were when the file was saved; the
// registers that no getter reports and no file can carry are left out where
// the state allows them to differ (exemptions()). A failing path is cut
// down to the sets it needs before it is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "load_support.h"

namespace {

using namespace brix::test;
using namespace brix::test::loadtest;

// One set of a path: the key (its position in loadKeys()), the camera, the value.
struct Step {
    std::size_t key;
    std::uint32_t camera;
    Value value;
};

std::string describe(const Step& s) {
    return std::string("port ") + static_cast<char>('A' + s.camera) + " " + loadKeys()[s.key].key->name + "=" +
           fileText(s.value);
}

std::string describe(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& s : steps) text += "    " + describe(s) + "\n";
    return text;
}

// Sets written as "B FG_LINEPERIODE=100;B FG_LINEEXPOSURE=150" (port, key,
// value); false where the design has no such key or port.
bool stepsOf(const std::string& text, std::uint32_t cameras, std::vector<Step>* steps) {
    steps->clear();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = item.find('=');
        if (item.size() < 4 || equals == std::string::npos) continue;
        const std::string name = item.substr(2, equals - 2);
        const std::uint32_t camera = static_cast<std::uint32_t>(item[0] - 'A');
        bool known = false;
        for (std::size_t i = 0; i < loadKeys().size(); ++i) {
            if (name != loadKeys()[i].key->name) continue;
            steps->push_back({i, camera, fromFile(item.substr(equals + 1), loadKeys()[i].route->handler.kind)});
            known = true;
        }
        if (!known || camera >= cameras) return false;
    }
    return true;
}

// The keys that switch how others are taken: speed and trigger modes, the
// trigger state, the vantage point.
bool modeKey(const std::string& name) {
    return name.find("MODE") != std::string::npos || name.find("STATE") != std::string::npos ||
           name == "FG_VANTAGEPOINT" || name.find("_ON") + 3 == name.size();
}

// A value that the key's node offers now: one of its entries; its limits,
// values just inside them, a value between them on its step and one off it;
// about one time in sixteen a step past one of its limits.
bool offeredValue(const ParameterInfoNode& node, ValueKind kind, std::mt19937& random, Value& out) {
    out = Value();
    out.kind = kind;
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    switch (node.kind) {
    case PINODE_ENUMERATION:
        if (node.u.enumeration.entryCount <= 0) return false;
        out.bits = static_cast<std::uint32_t>(
            node.u.enumeration.entryValues[pick(static_cast<std::size_t>(node.u.enumeration.entryCount))]);
        return true;
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12: {
        const bool wide = node.kind == PINODE_INTEGER64 || node.kind == PINODE_INTEGER64_KIND12;
        const std::int64_t lo = wide ? node.u.integer64.min : node.u.integer.min;
        const std::int64_t hi = wide ? node.u.integer64.max : node.u.integer.max;
        const std::int64_t inc = std::max<std::int64_t>(wide ? node.u.integer64.inc : node.u.integer.inc, 1);
        if (hi < lo) return false;
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo);
        const std::int64_t between = lo + static_cast<std::int64_t>(span == 0 ? 0 : random() % (span + 1));
        const std::int64_t onStep = lo + (between - lo) / inc * inc;
        // Now and then a step past a limit, which the setter refuses.
        const std::int64_t choices[] = {lo, hi, std::min(hi, lo + inc), std::max(lo, hi - inc), onStep, between,
                                        hi <= INT64_MAX - inc ? hi + inc : hi, lo >= INT64_MIN + inc ? lo - inc : lo};
        std::int64_t v = choices[pick(pick(4) == 0 ? 8 : 6)];
        out.bits = static_cast<std::uint64_t>(v);
        if (kind == ValueKind::Int32) out.bits &= 0xFFFFFFFFu;
        return true;
    }
    case PINODE_DOUBLE: {
        const double lo = node.u.real.min, hi = node.u.real.max;
        if (!(hi >= lo) || !std::isfinite(hi - lo)) return false;
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        const double past = std::max((hi - lo) * 1e-3, 1.0);
        const double choices[] = {lo, hi, lo + (hi - lo) * 1e-6, hi - (hi - lo) * 1e-6, lo + (hi - lo) * u,
                                  lo + (hi - lo) * u * u * u, hi + past, lo - past};
        // As a user writes it, in the file's 12 significant digits.
        out.real = brix::files::parseDoublePrefix(brix::files::formatDouble(choices[pick(pick(4) == 0 ? 8 : 6)]).c_str());
        return true;
    }
    case PINODE_STRING: {
        static const char* const texts[] = {"", "path a.txt", "another; 'quoted' name.lut"};
        out.text = texts[pick(3)];
        return true;
    }
    default: return false;
    }
}

// What a board holds beside its parameters and registers: the access of the
// node of every load key of every port (the modes give it). The nodes'
// limits are the follow-ups' of the sets that reached a state, which no file
// carries.
std::string nodeAccessOf(StartedApplet& applet, const NodeIndex& nodes) {
    std::string lines;
    for (std::uint32_t camera = 0; camera < applet.cameraCount(); ++camera) {
        for (const KeyOf& k : loadKeys()) {
            const ParameterInfoNode* n = nodes.find(camera, k.key->id);
            if (n == nullptr) continue;
            lines += "node ";
            lines += static_cast<char>('A' + camera);
            lines += ' ';
            lines += k.key->name;
            lines += " access " + std::to_string(n->access) + "\n";
        }
    }
    return lines;
}

// The value of an enumeration entry by its symbol on a node; `fallback` where it has none.
std::int64_t symbolValue(const ParameterInfoNode* node, const char* symbol, std::int64_t fallback) {
    if (node == nullptr || node->kind != PINODE_ENUMERATION || node->u.enumeration.entrySymbols == nullptr) return fallback;
    for (std::int32_t i = 0; i < node->u.enumeration.entryCount; ++i) {
        const char* s = node->u.enumeration.entrySymbols[i];
        if (s != nullptr && std::string(s) == symbol) return node->u.enumeration.entryValues[i];
    }
    return fallback;
}

// The registers that a saved file cannot carry, so that a load may leave
// them otherwise than they were saved, as the saved state allows it, by
// name: the trigger queue's registers (a queue mode set in Generator mode is
// only kept, and the registers hold what an earlier mode left); of a
// simulator outside speed mode 0 the pixel frequency's divisor; the trigger
// chain's clears and resets (pulses whose resting value the transition that
// reached the state wrote), a stopped camera's trigger enables (the path
// that stopped it left them) and the own generator's queue of a camera that
// follows camera 0's trigger; of a camera whose LUT type is 0 without a file its tables; on every
// design the board registers that a key answered per camera programs (the
// file cannot say which camera set them last).
class Exemptions {
public:
    Exemptions(StartedApplet& applet, const NodeIndex& nodes, const std::string& text,
               const std::set<std::string>& shared)
        : shared_(shared) {
        const std::vector<std::vector<std::string>> values = sectionValues(text, applet.cameraCount());
        const auto value = [&](std::uint32_t c, const char* key) {
            for (const KeyOf& k : loadKeys()) {
                if (std::string(k.key->name) == key) return values[c][k.position];
            }
            return std::string();
        };
        const auto symbol = [&](std::uint32_t c, const char* key, const char* name) {
            for (const KeyOf& k : loadKeys()) {
                if (std::string(k.key->name) == key) return std::to_string(symbolValue(nodes.find(c, k.key->id), name, -1));
            }
            return std::string("-1");
        };
        for (std::uint32_t c = 0; c < applet.cameraCount(); ++c) {
            const std::string cam = "TriggerCam" + std::to_string(c) + "_";
            const std::string process = "Process" + std::to_string(c) + "_";
            parts_.push_back({cam + "Generators_Queue_", ""});
            parts_.push_back({cam + "Generators_Generator_MinimumPeriod", ""});
            // The trigger chain's clears and resets are pulses: what rests in them is
            // what the transition that reached the state wrote last.
            for (const char* what : {"Clear", "Reset"}) {
                parts_.push_back({cam, what});
                parts_.push_back({"Cam" + std::to_string(c) + "_", what});
            }
            // A camera that follows camera 0's trigger runs its own generator as
            // the path left it.
            const std::string mode = value(c, "FG_AREATRIGGERMODE");
            if (!mode.empty() && mode == symbol(c, "FG_AREATRIGGERMODE", "ATM_SYNCHRONIZED")) {
                parts_.push_back({cam + "Generators_EnableQueue", ""});
            }
            const std::string state = value(c, "FG_TRIGGERSTATE");
            if (!state.empty() && state != symbol(c, "FG_TRIGGERSTATE", "TS_ACTIVE")) parts_.push_back({cam, "Enable"});
            const std::string speed = value(c, "FG_CAMERASIMULATOR_SELECT_MODE");
            if (!speed.empty() && speed != "0") parts_.push_back({process + "CameraSimulator_PixelFrequency_RepeatPat_Divisor", ""});
            const std::string file = value(c, "FG_LUT_CUSTOM_FILE");
            if (value(c, "FG_LUT_TYPE") == "0" && (file.empty() || file == "''")) {
                parts_.push_back({process + "LookupTable_", "LUTcontent"});
            }
        }
    }
    bool exempt(const std::string& name) const {
        if (shared_.count(name) != 0) return true;
        for (const auto& p : parts_) {
            if (name.find(p.first) != std::string::npos && name.find(p.second) != std::string::npos) return true;
        }
        return false;
    }
    // The register lines of a state without the exempt ones.
    std::string carried(const std::string& registers) const {
        std::string out;
        for (std::size_t at = 0; at < registers.size();) {
            std::size_t end = registers.find('\n', at);
            if (end == std::string::npos) end = registers.size();
            const std::size_t equals = registers.find('=', at);
            if (equals >= end || !exempt(registers.substr(at, equals - at))) out.append(registers, at, end + 1 - at);
            at = end + 1;
        }
        return out;
    }

private:
    const std::set<std::string>& shared_;
    std::vector<std::pair<std::string, std::string>> parts_;  // a register name holding both parts
};

// The board registers that a key answered per camera programs: written by a
// set through the first camera and by one through the last, while the last
// camera's answer stays. Found once, on a fresh applet of the design.
std::set<std::string> sharedRegistersOfCameraKeys(StartedApplet& applet, const NodeIndex& nodes) {
    std::set<std::string> shared;
    const std::uint32_t last = applet.lastCamera();
    if (last == 0) return shared;
    for (const KeyOf& k : loadKeys()) {
        const ParameterInfoNode* node = nodes.find(0, k.key->id);
        if (node == nullptr) continue;
        const std::vector<Value> values = candidates(*node, k.route->handler.kind);
        if (values.empty()) continue;
        const std::string before = answerOf(applet, *k.route, last);
        simboard_journalClear();
        if (sdkSet(applet, k.key->id, values.front(), 0) != 0) continue;
        const std::set<std::string> first = designRegistersWritten();
        if (answerOf(applet, *k.route, last) != before) continue;  // a board-wide key: every section holds its value
        simboard_journalClear();
        sdkSet(applet, k.key->id, values.front(), last);
        for (const std::string& name : designRegistersWritten()) {
            if (first.count(name) != 0) shared.insert(name);
        }
    }
    simboard_journalClear();
    return shared;
}

class RandomPaths : public SideBySide {
protected:
    // Sets along a path: `count` sets of random keys of random cameras to
    // values their nodes offer, among them switches of the modes and pairs of
    // a key and a key its checks read (the design's table says which) set in
    // either order; the sets taken.
    std::vector<Step> walk(StartedApplet& applet, std::mt19937& random, int count) {
        static const std::vector<std::size_t> modes = [] {
            std::vector<std::size_t> out;
            for (std::size_t i = 0; i < loadKeys().size(); ++i) {
                if (modeKey(loadKeys()[i].key->name)) out.push_back(i);
            }
            return out;
        }();
        // The keys whose checks read another key's value, and which ones, by position in loadKeys().
        static const std::vector<std::pair<std::size_t, std::size_t>> reads = [] {
            std::vector<std::size_t> byTable(configuration().loadKeys().size(), loadKeys().size());
            for (std::size_t i = 0; i < loadKeys().size(); ++i) byTable[loadKeys()[i].position] = i;
            std::vector<std::pair<std::size_t, std::size_t>> out;
            for (std::size_t i = 0; i < loadKeys().size(); ++i) {
                for (std::size_t b : loadKeys()[i].key->checkReads) {
                    if (byTable[b] < loadKeys().size()) out.emplace_back(i, byTable[b]);
                }
            }
            return out;
        }();
        std::vector<Step> taken;
        const std::uint32_t cameras = applet.cameraCount();
        const auto setOne = [&](std::size_t key, std::uint32_t camera) {
            const KeyOf& k = loadKeys()[key];
            const ParameterInfoNode* node = nodes(applet).find(camera, k.key->id);
            Step step{key, camera, Value()};
            if (node == nullptr || !nodes(applet).writable(camera, k.key->id) ||
                !offeredValue(*node, k.route->handler.kind, random, step.value)) {
                return false;
            }
            // A set that its setter refuses reaches no register.
            applet.clearJournal();
            if (sdkSet(applet, k.key->id, step.value, camera) == 0) {
                taken.push_back(step);
            } else {
                const std::set<std::string> written = designRegistersWritten();
                EXPECT_TRUE(written.empty()) << "the refused set " << describe(step) << " writes " << *written.begin();
            }
            return true;
        };
        for (int n = 0, tries = 0; n < count && tries < 20 * count; ++tries) {
            const std::uint32_t camera = static_cast<std::uint32_t>(random() % cameras);
            const unsigned choice = static_cast<unsigned>(random() % 5);
            if (choice == 0 && !modes.empty()) {
                n += setOne(modes[random() % modes.size()], camera) ? 1 : 0;
            } else if (choice == 1 && !reads.empty()) {
                // A key and one whose value its checks read, in either order.
                const auto& pair = reads[random() % reads.size()];
                const bool keyFirst = random() % 2 == 0;
                n += setOne(keyFirst ? pair.first : pair.second, camera) ? 1 : 0;
                n += setOne(keyFirst ? pair.second : pair.first, camera) ? 1 : 0;
            } else {
                n += setOne(random() % loadKeys().size(), camera) ? 1 : 0;
            }
        }
        return taken;
    }
    // What a file carries of an applet's board: every parameter to the file's
    // precision, the nodes' access, the registers but the exempt ones.
    BoardState carriedState(StartedApplet& applet, const Exemptions& exemptions) {
        BoardState state = stateOf(applet, true);
        state.parameters += nodeAccessOf(applet, nodes(applet));
        state.registers = exemptions.carried(state.registers);
        return state;
    }
    // The sets of a path, each where the walk could make it: a key whose node
    // is read only then (a speed key outside its mode) is passed over.
    void follow(StartedApplet& applet, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (nodes(applet).writable(s.camera, loadKeys()[s.key].key->id)) {
                sdkSet(applet, loadKeys()[s.key].key->id, s.value, s.camera);
            }
        }
    }


    // Whether loading the file that a path's end saves into an applet at the
    // end of another path (none: a fresh applet) gives back the saved state;
    // the differences in `why`.
    bool restores(const std::vector<Step>& saved, const std::vector<Step>& before, std::string* why) {
        startApplets(2);
        follow(applet(1), saved);
        follow(applet(0), before);
        const std::string text = save(applet(1));
        const Exemptions exemptions(applet(1), nodes(applet(1)), text, shared_);
        const BoardState want = carriedState(applet(1), exemptions);
        if (load(applet(0), text) != 0) {
            if (why != nullptr) *why = "the load fails";
            return false;
        }
        const BoardState got = carriedState(applet(0), exemptions);
        if (why != nullptr) *why = differences(want, got);
        return want == got;
    }

    // Both paths cut down to the sets they need for the load to fail.
    void shorten(std::vector<Step>& saved, std::vector<Step>& before) {
        for (std::vector<Step>* steps : {&before, &saved}) {
            for (std::size_t i = steps->size(); i-- > 0;) {
                const Step kept = (*steps)[i];
                steps->erase(steps->begin() + static_cast<std::ptrdiff_t>(i));
                if (restores(saved, before, nullptr)) steps->insert(steps->begin() + static_cast<std::ptrdiff_t>(i), kept);
            }
        }
    }

    std::set<std::string> shared_;
};

TEST_F(RandomPaths, EverySavedStateComesBackWhereverItIsLoaded) {
    WriteRatio ratio;
    Reports reports;
    ASSERT_NO_FATAL_FAILURE(startApplets(2));
    ASSERT_EQ(load(applet(0), save(applet(0)), &ratio.yardstick), 0);
    shared_ = sharedRegistersOfCameraKeys(applet(1), nodes(applet(1)));
    const int paths = 500;
    std::vector<std::pair<std::vector<Step>, std::vector<Step>>> failing;  // the saver's path, the other's
    for (int path = 0; path < paths; ++path) {
        std::mt19937 random(static_cast<std::uint32_t>(path) * 7919u + 1u);
        ASSERT_NO_FATAL_FAILURE(startApplets(3));
        StartedApplet& fresh = applet(0);
        StartedApplet& saver = applet(1);
        StartedApplet& other = applet(2);
        const std::vector<Step> steps = walk(saver, random, 5 + static_cast<int>(random() % 26));
        const std::vector<Step> otherSteps = walk(other, random, 5 + static_cast<int>(random() % 26));
        const std::string text = save(saver);
        const Exemptions exemptions(saver, nodes(saver), text, shared_);
        const BoardState want = carriedState(saver, exemptions);
        bool failed = false;
        std::vector<Step> failedBefore;
        for (StartedApplet* target : {&fresh, &saver, &other}) {
            const char* into = target == &fresh ? "a fresh applet" : target == &saver ? "the saver" : "another applet";
            std::size_t writes = 0;
            const std::string what = "path " + std::to_string(path) + " loaded into " + into;
            EXPECT_EQ(load(*target, text, &writes), 0) << what;
            EXPECT_TRUE(ratio.within(writes, what)) << what << ": " << writes << " register writes";
            const BoardState got = carriedState(*target, exemptions);
            if (got != want) {
                if (!failed && target != &fresh) failedBefore = target == &saver ? steps : otherSteps;
                failed = true;
                if (reports.more()) ADD_FAILURE() << what << " ends elsewhere:\n" << differences(want, got) << describe(steps);
            }
        }
        if (failed && failing.size() < 8) failing.emplace_back(steps, failedBefore);
    }
    for (auto& paths : failing) {
        shorten(paths.first, paths.second);
        std::string why;
        if (!restores(paths.first, paths.second, &why)) {
            ADD_FAILURE() << "the shortest failing paths: saved after\n" << describe(paths.first)
                          << "  loaded into an applet after\n" << describe(paths.second) << why;
        }
    }
    ratio.print("random paths");
}

// The states of the few sets that first showed the load losing them: a
// value read back past its setter's maximum, a bound lowered after the key
// it bounds was set, a gap set in the one speed mode that takes it and kept
// through a switch, a height set at a frame rate that a later set of the
// applet it is loaded into changes; a rate read back past its limit after a
// mode switch or a size set after it, a rate read back below its minimum at
// a new height, an offset and a width that each need the other and the
// vantage point on the way, a rate that a switch brings to its limit.
struct PathCase {
    const char* saved;   // the sets before the save, on a fresh applet
    const char* before;  // the sets of the applet it is loaded into
};
constexpr PathCase kPathCases[] = {
    {"A FG_TRIGGERIN_DEBOUNCE=1.51", ""},
    {"B FG_LINEPERIODE=200;B FG_LINEEXPOSURE=150;B FG_LINEPERIODE=100", ""},
    {"B FG_LINEPERIODE=200;B FG_LINEEXPOSURE=150;B FG_LINEPERIODE=100", "B FG_LINEPERIODE=120"},
    {"C FG_CAMERASIMULATOR_SELECT_MODE=0;C FG_CAMERASIMULATOR_FRAME_GAP=9;C FG_CAMERASIMULATOR_SELECT_MODE=1", ""},
    {"A FG_CAMERASIMULATOR_HEIGHT=60000", "A FG_CAMERASIMULATOR_FRAMERATE=500"},
    {"A FG_CAMERASIMULATOR_FRAMERATE=10;A FG_CAMERASIMULATOR_HEIGHT=60000", "A FG_CAMERASIMULATOR_FRAMERATE=500"},
    {"A FG_CAMERASIMULATOR_WIDTH=1;A FG_CAMERASIMULATOR_LINERATE=89285714.2857", ""},
    {"A FG_CAMERASIMULATOR_WIDTH=1;A FG_CAMERASIMULATOR_SELECT_MODE=1;A FG_CAMERASIMULATOR_LINERATE=89285714.2857;"
     "A FG_CAMERASIMULATOR_HEIGHT=65500;A FG_CAMERASIMULATOR_SELECT_MODE=2",
     "A FG_CAMERASIMULATOR_FRAMERATE=0.1"},
    {"A FG_CAMERASIMULATOR_HEIGHT=20694;A FG_CAMERASIMULATOR_SELECT_MODE=2;A FG_CAMERASIMULATOR_FRAMERATE=0.1;"
     "A FG_CAMERASIMULATOR_WIDTH=131087",
     "A FG_CAMERASIMULATOR_SELECT_MODE=0;A FG_CAMERASIMULATOR_HEIGHT=65536"},
    {"A FG_CAMERASIMULATOR_FRAMERATE=0.1;A FG_CAMERASIMULATOR_HEIGHT=65535;A FG_CAMERASIMULATOR_WIDTH=100279",
     "A FG_CAMERASIMULATOR_HEIGHT=65536;A FG_CAMERASIMULATOR_SELECT_MODE=0"},
    {"A FG_CAMERASIMULATOR_FRAMERATE=0.1;A FG_CAMERASIMULATOR_HEIGHT=65535;A FG_CAMERASIMULATOR_WIDTH=131088", ""},
    {"A FG_CAMERASIMULATOR_HEIGHT=65535;A FG_CAMERASIMULATOR_FRAMERATE=0.1",
     "A FG_CAMERASIMULATOR_SELECT_MODE=0;A FG_CAMERASIMULATOR_FRAME_GAP=64511"},
    {"A FG_CAMERASIMULATOR_FRAMERATE=0.1;A FG_CAMERASIMULATOR_HEIGHT=65535",
     "A FG_CAMERASIMULATOR_WIDTH=1;A FG_CAMERASIMULATOR_FRAMERATE=61035.0952149"},
    {"A FG_CAMERASIMULATOR_HEIGHT=65535;A FG_CAMERASIMULATOR_WIDTH=2283;A FG_CAMERASIMULATOR_FRAMERATE=0.1", ""},
    {"A FG_CAMERASIMULATOR_WIDTH=2;A FG_CAMERASIMULATOR_HEIGHT=2;A FG_CAMERASIMULATOR_FRAMERATE=31249968.75", ""},
    {"A FG_CAMERASIMULATOR_WIDTH=2;A FG_CAMERASIMULATOR_FRAMERATE=87193.0803571", "A FG_CAMERASIMULATOR_HEIGHT=35289"},
    {"A FG_CAMERASIMULATOR_LINERATE=105391.007639;A FG_CAMERASIMULATOR_SELECT_MODE=0;"
     "A FG_CAMERASIMULATOR_FRAME_GAP=64512;A FG_CAMERASIMULATOR_SELECT_MODE=1;A FG_CAMERASIMULATOR_WIDTH=14223",
     "A FG_CAMERASIMULATOR_LINERATE=859684.776979"},
    {"A FG_CAMERASIMULATOR_WIDTH=97646;A FG_CAMERASIMULATOR_FRAMERATE=0.1;A FG_CAMERASIMULATOR_HEIGHT=2244",
     "A FG_CAMERASIMULATOR_WIDTH=73303"},
    {"A FG_XOFFSET=23944;A FG_WIDTH=25200;A FG_VANTAGEPOINT=2", "A FG_XOFFSET=48120"},
    {"A FG_SENSORHEIGHT=8388606;A FG_VANTAGEPOINT=2", "A FG_SENSORHEIGHT=8388607;A FG_SENSORWIDTH=49151;A FG_HEIGHT=8388607"},
};

// Each case on every design with its keys and ports.
TEST_F(RandomPaths, TheStatesOfAFewSetsComeBack) {
    ASSERT_NO_FATAL_FAILURE(startApplets(1));
    shared_ = sharedRegistersOfCameraKeys(applet(0), nodes(applet(0)));
    const std::uint32_t cameras = applet(0).cameraCount();
    int cases = 0;
    for (const PathCase& c : kPathCases) {
        std::vector<Step> saved, before;
        if (!stepsOf(c.saved, cameras, &saved) || !stepsOf(c.before, cameras, &before)) continue;
        ++cases;
        std::string why;
        EXPECT_TRUE(restores(saved, before, &why))
            << "saved after " << c.saved << ", loaded into an applet after " << (*c.before ? c.before : "none") << ":\n"
            << why;
    }
    if (cases == 0) GTEST_SKIP() << "no case has the keys of " << familyDesign();
}

// The design register writes since the journal was emptied, in order.
std::vector<std::string> writesInOrder() {
    std::vector<std::string> writes;
    for (const JournalEntry& e : registerWrites(0)) {
        if (e.source == SIM_SOURCE_BRIXHW || e.id > SIM_INNER_ID_BASE) writes.push_back(e.name + "=" + e.value);
    }
    return writes;
}

// Hand-edited files whose values cannot hold: each applet starts from one
// saved state, and `edit` changes the file's lines of that state.
class EditedFiles : public RandomPaths {
protected:
    // Three applets at the state of the file `text` (each loads it).
    void atState(const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(startApplets(3));
        for (std::size_t a = 0; a < 3; ++a) ASSERT_EQ(load(applet(a), text), 0);
    }
    // The file's values set through the SDK camera after camera, each in the
    // file's order: every key that a load hands to its setter, those cached
    // for another setter whose own setter takes them where their node is
    // writable, and the keys of `edited`.
    void setInFileOrder(StartedApplet& applet, const std::string& text, const std::set<std::string>& edited) {
        const std::vector<std::vector<std::string>> values = sectionValues(text, applet.cameraCount());
        for (std::uint32_t c = 0; c < applet.cameraCount(); ++c) {
            for (const KeyOf& k : loadKeys()) {
                const bool sets = k.key->applied || edited.count(std::string(1, static_cast<char>('A' + c)) + k.key->name) != 0 ||
                                  (k.key->whereWritable && nodes(applet).writable(c, k.key->id));
                if (!values[c][k.position].empty() && sets) {
                    sdkSet(applet, k.key->id, fromFile(values[c][k.position], k.route->handler.kind), c);
                }
            }
        }
    }
    // The load of `text` into applet a; its register writes in order.
    std::vector<std::string> loadWrites(std::size_t a, const std::string& text) {
        simboard_journalClear();
        EXPECT_EQ(zcf::loadConfiguration(applet(a), folder_, text), 0);
        std::vector<std::string> writes = writesInOrder();
        simboard_journalClear();
        return writes;
    }
};

// Values that no state takes (outside every limit, no entry of the list),
// two of each kind: the load's writes must not depend on which.
bool refusedEverywhere(const ParameterInfoNode& node, ValueKind kind, int which, Value& out) {
    out = Value();
    out.kind = kind;
    switch (node.kind) {
    case PINODE_ENUMERATION: {
        std::int32_t largest = 0;
        for (std::int32_t e = 0; e < node.u.enumeration.entryCount; ++e) {
            largest = std::max(largest, node.u.enumeration.entryValues[e]);
        }
        out.bits = static_cast<std::uint32_t>(largest + 1000 * which);
        return kind == ValueKind::Int32;
    }
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        if (kind != ValueKind::Int32 || node.u.integer.max >= 0x7ffffff0) return false;
        out.bits = static_cast<std::uint32_t>(0x7fffffff - which);
        return true;
    case PINODE_DOUBLE:
        if (kind != ValueKind::Double || !(node.u.real.max < 1e12)) return false;
        out.real = 1e15 * which;
        return true;
    default: return false;
    }
}

TEST_F(EditedFiles, ValuesNoStateTakesChangeNothingAndWriteNothingOfTheirs) {
    ASSERT_NO_FATAL_FAILURE(startApplets(1));
    shared_ = sharedRegistersOfCameraKeys(applet(0), nodes(applet(0)));
    Reports reports;
    int edits = 0;
    for (int trial = 0; trial < 12; ++trial) {
        std::mt19937 random(static_cast<std::uint32_t>(trial) * 104729u + 7u);
        ASSERT_NO_FATAL_FAILURE(startApplets(1));
        walk(applet(0), random, 5 + static_cast<int>(random() % 26));
        const std::string saved = save(applet(0));
        ASSERT_NO_FATAL_FAILURE(atState(saved));
        // One to three keys of random cameras given values no state takes.
        std::string one = saved, two = saved;
        std::set<std::string> edited;
        std::string what = "trial " + std::to_string(trial) + ":";
        for (int n = 1 + static_cast<int>(random() % 3), tries = 0; n > 0 && tries < 50; ++tries) {
            const KeyOf& k = loadKeys()[random() % loadKeys().size()];
            const std::uint32_t c = static_cast<std::uint32_t>(random() % applet(0).cameraCount());
            const ParameterInfoNode* node = nodes(applet(0)).find(c, k.key->id);
            Value first, second;
            if (node == nullptr || !refusedEverywhere(*node, k.route->handler.kind, 1, first) ||
                !refusedEverywhere(*node, k.route->handler.kind, 2, second) ||
                !edited.insert(std::string(1, static_cast<char>('A' + c)) + k.key->name).second) {
                continue;
            }
            one = zcf::withValue(one, static_cast<int>(c), k.key->name, fileText(first).c_str());
            two = zcf::withValue(two, static_cast<int>(c), k.key->name, fileText(second).c_str());
            what += std::string(" port ") + static_cast<char>('A' + c) + " " + k.key->name + "=" + fileText(first);
            --n;
            ++edits;
        }
        // Through the SDK, from the saved state, the edited keys' sets (every
        // other key of the file holds its value already).
        const std::vector<std::string> writesOne = loadWrites(0, one);
        const std::vector<std::vector<std::string>> values = sectionValues(one, applet(1).cameraCount());
        for (std::uint32_t c = 0; c < applet(1).cameraCount(); ++c) {
            for (const KeyOf& k : loadKeys()) {
                if (edited.count(std::string(1, static_cast<char>('A' + c)) + k.key->name) == 0) continue;
                EXPECT_NE(sdkSet(applet(1), k.key->id, fromFile(values[c][k.position], k.route->handler.kind), c), 0)
                    << what << ": " << k.key->name << " taken";
            }
        }
        const std::vector<std::string> writesTwo = loadWrites(2, two);
        const Exemptions exemptions(applet(1), nodes(applet(1)), saved, shared_);
        const auto carried = [&](StartedApplet& a) {
            BoardState state = stateOf(a);
            state.registers = exemptions.carried(state.registers);
            return state;
        };
        const BoardState loaded = carried(applet(0)), set = carried(applet(1)), other = carried(applet(2));
        if (loaded != set && reports.more()) {
            ADD_FAILURE() << what << ": the load ends elsewhere than the sets through the SDK:\n" << differences(set, loaded);
        }
        if (loaded != other && reports.more()) {
            ADD_FAILURE() << what << ": another refused value ends elsewhere:\n" << differences(loaded, other);
        }
        if (writesOne != writesTwo && reports.more()) {
            std::size_t at = 0;
            while (at < writesOne.size() && at < writesTwo.size() && writesOne[at] == writesTwo[at]) ++at;
            ADD_FAILURE() << what << ": a register write follows the refused value: "
                          << (at < writesOne.size() ? writesOne[at] : "(none)") << " against "
                          << (at < writesTwo.size() ? writesTwo[at] : "(none)");
        }
    }
    EXPECT_GT(edits, 12);
}

// The port sections with a width and an x offset that together pass the
// sensor: the width set, the offset refused, as the SDK sets them in the
// file's order, into a fresh applet and one whose width was wider.
TEST_F(EditedFiles, AWidthAndAnOffsetThatCannotBothHoldEndAsTheSdkSetsThem) {
    ASSERT_NO_FATAL_FAILURE(startApplets(1));
    const std::string saved = save(applet(0));
    const std::uint32_t c = 0;
    const ParameterInfoNode* width = nodes(applet(0)).find(c, brix::wrapper::sdk::FG_WIDTH);
    ASSERT_NE(width, nullptr);
    const std::int32_t cap = width->u.integer.max;  // the width's limit at offset 0
    std::string text = zcf::withValue(saved, 0, "FG_WIDTH", "2048");
    text = zcf::withValue(text, 0, "FG_XOFFSET", std::to_string(cap - 1024).c_str());
    for (const char* before : {"", "A FG_WIDTH=4096"}) {
        ASSERT_NO_FATAL_FAILURE(atState(saved));
        std::vector<Step> steps;
        ASSERT_TRUE(stepsOf(before, applet(0).cameraCount(), &steps)) << before;
        follow(applet(0), steps);
        follow(applet(1), steps);
        EXPECT_EQ(load(applet(0), text), 0);
        setInFileOrder(applet(1), text, {});
        EXPECT_EQ(applet(0).get(brix::wrapper::sdk::FG_WIDTH, c), 2048) << before;
        EXPECT_EQ(applet(0).get(brix::wrapper::sdk::FG_XOFFSET, c), 0) << before;
        const BoardState want = stateOf(applet(1)), got = stateOf(applet(0));
        EXPECT_TRUE(want == got) << before << ":\n" << differences(want, got);
    }
}

// A y offset that the height in force refuses reaches no register, not even
// for a moment of the load.
TEST_F(EditedFiles, ARefusedOffsetReachesNoRegister) {
    ASSERT_NO_FATAL_FAILURE(startApplets(1));
    const std::uint32_t c = applet(0).camera(1);
    const ParameterInfoNode* offset = nodes(applet(0)).find(c, brix::wrapper::sdk::FG_YOFFSET);
    ASSERT_NE(offset, nullptr);
    const std::string value = std::to_string(offset->u.integer.max + 1);
    const std::string saved = save(applet(0));
    ASSERT_NO_FATAL_FAILURE(atState(saved));
    const BoardState before = stateOf(applet(0));
    for (const std::string& w : loadWrites(0, zcf::withValue(saved, static_cast<int>(c), "FG_YOFFSET", value.c_str()))) {
        EXPECT_NE(w.substr(w.find('=') + 1), value) << w;
    }
    const BoardState after = stateOf(applet(0));
    EXPECT_TRUE(before == after) << differences(before, after);
}

// A one-shot command acts once per section, whatever else the section's
// setters refuse.
TEST_F(EditedFiles, AOneShotCommandActsOncePerSection) {
    ASSERT_NO_FATAL_FAILURE(startApplets(1));
    const std::int32_t clear = applet(0).host().Fg_getParameterIdByName(applet(0).record(), "FG_SIGNAL_ANALYZER_CLEAR");
    if (clear <= 0) GTEST_SKIP() << familyDesign() << " has no analyzer clear";
    std::string text = save(applet(0));
    for (std::uint32_t c = 0; c < applet(0).cameraCount(); ++c) {
        text = zcf::withValue(text, static_cast<int>(c), "FG_SIGNAL_ANALYZER_CLEAR", "1");
        text = zcf::withValue(text, static_cast<int>(c), "FG_LINEEXPOSURE", "1e15");
    }
    ASSERT_NO_FATAL_FAILURE(atState(save(applet(0))));
    std::size_t clears = 0;
    for (const std::string& w : loadWrites(0, text)) {
        if (w.find("Analyzer_Clear") != std::string::npos && w.substr(w.find('=') + 1) == "1") ++clears;
    }
    EXPECT_EQ(clears, applet(0).cameraCount());
}

}  // namespace

