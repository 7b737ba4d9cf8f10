// A configuration load ends every key where the same values set through the
// SDK end it, and one file gives one board whatever state it is loaded into.
// Generated from the design's own load-key table, over every key it reads:
//
//   - the design's saved file with one key changed (values its setter takes,
//     on and off its register's step, its limits, values it refuses) loaded
//     into one applet, and the same value set through the SDK on a twin
//     applet in the same state, a refused one then along the path the
//     design's table gives (SideBySide::replay): every parameter and every
//     register compared;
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

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "load_support.h"

namespace {

using namespace brix::test;
using namespace brix::test::loadtest;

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
        bothLoaded_ = base_;
    }
    StartedApplet& sdk() { return applet(0); }
    StartedApplet& file() { return applet(1); }
    // A third applet beside the twins, for what a set reaches.
    StartedApplet& probe() { return applet(2); }

    // One case: the file's values set through the SDK on one twin, the file
    // loaded into the other, then both states compared. Both twins last
    // loaded the file the case's file was made from (the base), so that both
    // hold in their caches what a load keeps of the keys that only a file
    // sets (the rates of the simulator's other speed modes), loading it again
    // where a case left them elsewhere; where they agree and every set took
    // its value, the SDK's twin takes the case's file too, and it becomes the
    // base. The load's writes.
    std::size_t runCase(const std::string& text, std::uint32_t camera, std::size_t position, const std::string& what,
                        Reports& reports) {
        if (bothLoaded_ != base_) {
            EXPECT_EQ(load(sdk(), base_), 0) << what;
            EXPECT_EQ(load(file(), base_), 0) << what;
            bothLoaded_ = base_;
        }
        bool everyTaken = true;
        const int rc = replay(sdk(), text, camera, position, &everyTaken);
        std::size_t writes = 0;
        EXPECT_EQ(load(file(), text, &writes), 0) << what;
        EXPECT_TRUE(ratio_.within(writes, what)) << what << ": " << writes << " register writes, the saved file "
                                                 << ratio_.yardstick;
        const BoardState want = stateOf(sdk());
        const BoardState got = stateOf(file());
        if (want == got) {
            // Where every set took its value, the SDK's twin loads the case's
            // file too and it becomes the base.
            if (everyTaken) {
                EXPECT_EQ(load(sdk(), text), 0) << what;
                base_ = bothLoaded_ = text;
            } else {
                bothLoaded_.clear();
            }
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
    std::string bothLoaded_;  // the file both twins loaded last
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
        bothLoaded_ = base_;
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
