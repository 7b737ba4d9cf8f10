// A saved configuration restores the state it was saved from, on every design,
// driven from outside as an application does: every parameter that a port
// section holds is set to a value its own parameter-information node offers
// (a maximum, a minimum, another enumeration entry), the configuration is
// saved, a fresh applet of the same design loads it, and its own save must be
// the same file (every key that the load reads reads back its saved value;
// the keys that the save writes only as a record of the moment are left as
// they were). Also: texts with the file's quote and separator in them come
// back exactly, a mirrored sensor size comes back whatever order it was
// reached in, and a value that the setter refuses is refused from a file too
// (never clamped into range, never taken into the cache by a key that another
// setter brings into force).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "error_codes.h"
#include "file_support.h"
#include "line_configuration_keys.h"
#include "parameter_info_node.h"
#include "registry/sdk_parameter_ids.h"
#include "simboard.h"
#include "started_applet.h"
#include "zcf_sections.h"

namespace {

using namespace brix::test;
using namespace brix::test::zcf;
using namespace brix::wrapper::sdk;

// A value of a node's kind, as set through the exports and compared.
struct Candidate {
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// Sets and gets a parameter in its node's kind.
class ValueAccess {
public:
    ValueAccess(StartedApplet& applet, const ParameterInfoNode& node, std::uint32_t camera)
        : applet_(applet), node_(node), camera_(camera) {}

    int set(const Candidate& c) {
        switch (node_.kind) {
        case PINODE_DOUBLE: return applet_.setDouble(node_.id, c.real, camera_);
        case PINODE_INTEGER64:
        case PINODE_INTEGER64_KIND12: return applet_.set64(node_.id, static_cast<std::uint64_t>(c.integer), camera_);
        case PINODE_STRING: return applet_.setText(node_.id, c.text, camera_);
        default: return applet_.setSigned(node_.id, static_cast<std::int32_t>(c.integer), camera_);
        }
    }
    // The value now as text (doubles in full).
    std::string now() {
        int rc = 0;
        switch (node_.kind) {
        case PINODE_DOUBLE: {
            double value = 0.0;
            rc = applet_.getRaw(node_.id, &value, camera_, 5);
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", value);
            return rc == 0 ? text : "<failed>";
        }
        case PINODE_INTEGER64:
        case PINODE_INTEGER64_KIND12: {
            std::uint64_t value = 0;
            rc = applet_.getRaw(node_.id, &value, camera_, 4);
            return rc == 0 ? std::to_string(value) : "<failed>";
        }
        case PINODE_STRING: return applet_.getText(node_.id, camera_, &rc);
        default: return std::to_string(applet_.getSigned(node_.id, camera_, &rc));
        }
    }

    // What the node offers besides the current value, in the order tried:
    // enumerations their entries from the last; numbers their maximum, minimum
    // and middle, turned by `turn` so that cameras try them in other orders.
    std::vector<Candidate> offers(int turn, const std::string& textOffer) const {
        std::vector<Candidate> candidates;
        switch (node_.kind) {
        case PINODE_ENUMERATION:
            for (int i = node_.u.enumeration.entryCount - 1; i >= 0; --i) {
                Candidate c;
                c.integer = node_.u.enumeration.entryValues[i];
                candidates.push_back(c);
            }
            return candidates;
        case PINODE_STRING: {
            Candidate c;
            c.text = textOffer;
            candidates.push_back(c);
            return candidates;
        }
        case PINODE_DOUBLE: {
            const double lo = node_.u.real.min, hi = node_.u.real.max;
            for (double v : {hi, lo, lo + (hi - lo) / 2, lo + (hi - lo) / 3}) {
                Candidate c;
                c.real = v;
                candidates.push_back(c);
            }
            break;
        }
        case PINODE_INTEGER64:
        case PINODE_INTEGER64_KIND12: {
            const std::int64_t lo = node_.u.integer64.min, hi = node_.u.integer64.max;
            for (std::int64_t v : {hi, lo, lo + (hi - lo) / 2, lo + 1}) {
                Candidate c;
                c.integer = v;
                candidates.push_back(c);
            }
            break;
        }
        case PINODE_INTEGER:
        case PINODE_INTEGER_KIND11: {
            const std::int64_t lo = node_.u.integer.min, hi = node_.u.integer.max;
            const std::int64_t inc = node_.u.integer.inc > 0 ? node_.u.integer.inc : 1;
            const std::int64_t middle = lo + (hi - lo) / 2 / inc * inc;
            for (std::int64_t v : {hi, lo, middle, lo + inc}) {
                Candidate c;
                c.integer = v;
                candidates.push_back(c);
            }
            break;
        }
        default: return candidates;
        }
        std::vector<Candidate> turned;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            turned.push_back(candidates[(i + static_cast<std::size_t>(turn)) % candidates.size()]);
        }
        return turned;
    }

private:
    StartedApplet& applet_;
    const ParameterInfoNode& node_;
    std::uint32_t camera_;
};

class ConfigurationRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
    void startFresh() {
        applet_.reset();
        applet_ = std::make_unique<StartedApplet>(GetParam());
        ASSERT_TRUE(applet_->start(0));
    }
    void TearDown() override { simboard_clearFaults(); }

    StartedApplet& applet() { return *applet_; }
    std::string save(const std::string& name) {
        const std::string file = folder_.path(name);
        EXPECT_EQ(applet_->host().Fg_saveConfig(applet_->record(), file.c_str()), 0);
        return exporttest::readFile(file);
    }
    int load(const std::string& name) {
        return applet_->host().Fg_loadConfig(applet_->record(), folder_.path(name).c_str());
    }
    int loadText(const std::string& text) {
        exporttest::writeFile(folder_.path("edited.zcf"), text);
        return load("edited.zcf");
    }

    // Every key of camera n's section set to a value its node offers that the
    // setter takes and that differs from the value before; the keys changed.
    int changeEveryKey(std::uint32_t camera, const std::vector<KeyLine>& keys) {
        int changed = 0;
        for (const KeyLine& key : keys) {
            const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), key.key.c_str());
            const ParameterInfoNode* node = id > 0 ? applet().node(static_cast<int>(camera), id) : nullptr;
            if (node == nullptr || (node->access & PIACCESS_WRITE) == 0) continue;
            ValueAccess value(applet(), *node, camera);
            const std::string before = value.now();
            std::string textOffer = "round trip " + std::to_string(camera) + ".txt";
            if (id == FG_LUT_CUSTOM_FILE) {
                textOffer = folder_.path("custom" + std::to_string(camera) + ".lut");
                EXPECT_EQ(applet().setText(FG_LUT_SAVE_FILE, textOffer, camera), 0);
            }
            for (const Candidate& c : value.offers(static_cast<int>(camera), textOffer)) {
                if (value.set(c) == 0 && value.now() != before) {
                    ++changed;
                    break;
                }
            }
        }
        return changed;
    }

    // The file `base` with camera n's section giving value(n) for the key,
    // loaded into a fresh applet (the load answers 0); the board writes of the load.
    std::size_t loadSectionsInto(const std::string& base, const char* key,
                                 const std::function<std::int32_t(std::uint32_t)>& value) {
        std::string text = base;
        for (std::uint32_t camera = 0; camera < applet().cameraCount(); ++camera) {
            text = withValue(text, static_cast<int>(camera), key, std::to_string(value(camera)).c_str());
        }
        startFresh();
        applet().mark();
        // Only the writes are counted: the tables' elements stay out of the journal.
        simboard_journalElements(0);
        EXPECT_EQ(loadText(text), 0);
        simboard_journalElements(1);
        return applet().writeEntries().size();
    }

    std::unique_ptr<StartedApplet> applet_;
    exporttest::TempFolder folder_;
};

// The debug switches: saved, never read by a load.
const char* const kDebugSwitches[] = {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE"};

// The keys whose lines differ between two saves, port by port; a key that the
// load never reads is compared with `unread` instead (the read-outs, which
// follow the state, not at all).
std::string differences(const std::string& saved, const std::string& loaded, std::uint32_t cameras,
                        const std::string& unread = std::string()) {
    std::string out;
    for (std::uint32_t camera = 0; camera < cameras; ++camera) {
        const std::vector<KeyLine> want = section(saved, static_cast<int>(camera));
        const std::vector<KeyLine> got = section(loaded, static_cast<int>(camera));
        const std::vector<KeyLine> untouched = section(unread, static_cast<int>(camera));
        for (KeyLine line : want) {
            if (!unread.empty() && kWrittenNotRead.count(line.key) != 0) {
                const bool debugSwitch = std::find(std::begin(kDebugSwitches), std::end(kDebugSwitches), line.key) !=
                                         std::end(kDebugSwitches);
                if (!debugSwitch) continue;
                line.value = valueOf(untouched, line.key);
            }
            const std::string now = valueOf(got, line.key);
            if (now != line.value) {
                out += std::string("  port ") + static_cast<char>('A' + camera) + " " + line.key + ": saved " +
                       line.value + ", loaded " + now + "\n";
            }
        }
    }
    return out;
}

TEST_P(ConfigurationRoundTrip, EveryChangedKeyComesBackInAFreshApplet) {
    startFresh();
    const std::string defaults = save("defaults.zcf");
    const std::uint32_t cameras = applet().cameraCount();
    for (std::uint32_t camera = 0; camera < cameras; ++camera) {
        const std::vector<KeyLine> keys = section(defaults, static_cast<int>(camera));
        ASSERT_FALSE(keys.empty()) << "port " << camera;
        // Most of a section's keys take another value (read-outs do not).
        EXPECT_GT(changeEveryKey(camera, keys), static_cast<int>(keys.size()) / 2) << "port " << camera;
    }
    const std::string saved = save("saved.zcf");
    ASSERT_NE(saved, defaults);

    startFresh();
    ASSERT_EQ(load("saved.zcf"), 0);
    const std::string loaded = save("loaded.zcf");
    const std::string lost = differences(saved, loaded, cameras, defaults);
    EXPECT_TRUE(lost.empty()) << "keys that did not come back:\n" << lost;
}

// Texts with the quote and the separator of the file's text values.
TEST_P(ConfigurationRoundTrip, TextsWithQuotesAndSeparatorsComeBackExactly) {
    for (const std::string text : {"it's.txt", "a;b.txt", "'", "x'';y'", "=;'"}) {
        SCOPED_TRACE(text);
        startFresh();
        const std::uint32_t last = applet().lastCamera();
        ASSERT_EQ(applet().setText(FG_DEBUGFILE, text, last), 0);
        save("text.zcf");
        startFresh();
        ASSERT_EQ(load("text.zcf"), 0);
        EXPECT_EQ(applet().getText(FG_DEBUGFILE, last), text);
        EXPECT_EQ(applet().getText(FG_DEBUGFILE, 0), last == 0 ? text : "");
    }
}

// A line rate that the setter refuses is refused from a file as well: the
// load answers 0 as for every refused value, and the line rate in force stays.
TEST_P(ConfigurationRoundTrip, ARefusedLineRateIsNotClampedByALoad) {
    startFresh();
    ASSERT_EQ(applet().set(FG_CAMERASIMULATOR_SELECT_MODE, 1), 0);
    const double inForce = applet().getDouble(FG_CAMERASIMULATOR_LINERATE);
    const std::string saved = save("mode1.zcf");
    ASSERT_EQ(valueOf(section(saved, 0), "FG_CAMERASIMULATOR_SELECT_MODE"), "1");
    for (const double refused : {1e308, -5.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", refused);
        SCOPED_TRACE(text);
        EXPECT_EQ(applet().setDouble(FG_CAMERASIMULATOR_LINERATE, refused), kInvalidValue);
        EXPECT_EQ(loadText(withValue(saved, 0, "FG_CAMERASIMULATOR_LINERATE", text)), 0);
        EXPECT_EQ(applet().getDouble(FG_CAMERASIMULATOR_LINERATE), inForce);
        EXPECT_EQ(applet().get(FG_CAMERASIMULATOR_SELECT_MODE), 1);
        // What is in force is what the next save writes.
        const std::string again = save("again.zcf");
        EXPECT_TRUE(again == saved) << "keys changed by the load:\n" << differences(saved, again, applet().cameraCount());
    }
}

// The keys that the save writes as a record of the moment (the debug
// switches) are never read by a load: a fresh applet keeps its own after
// loading a file that has them on, and an applet that has them on keeps them
// after loading a file that has them off.
TEST_P(ConfigurationRoundTrip, SavedOnlyKeysAreNeverRead) {
    startFresh();
    const std::string off = save("off.zcf");
    const std::uint32_t last = applet().lastCamera();
    for (const char* name : kDebugSwitches) {
        const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), name);
        ASSERT_GT(id, 0) << name;
        for (std::uint32_t camera : {0u, last}) ASSERT_EQ(applet().set(id, 1, camera), 0) << name;
    }
    const std::string on = save("on.zcf");
    for (const char* name : kDebugSwitches) ASSERT_EQ(valueOf(section(on, 0), name), "1") << name;

    ASSERT_EQ(load("off.zcf"), 0);
    for (const char* name : kDebugSwitches) {
        const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), name);
        for (std::uint32_t camera : {0u, last}) EXPECT_EQ(applet().get(id, camera), 1) << name << " " << camera;
    }
    startFresh();
    ASSERT_EQ(load("on.zcf"), 0);
    for (const char* name : kDebugSwitches) {
        const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), name);
        for (std::uint32_t camera : {0u, last}) EXPECT_EQ(applet().get(id, camera), 0) << name << " " << camera;
    }
}

// A key that the load only caches, and another key's setter brings into force
// (the processing values through the LUT type, the simulator's sizes and rates
// through its speed mode), keeps the value in force when the file holds one
// that its own setter refuses: its getter answers the value before, the lookup
// table is not computed from it, and the next save writes what was in force.
TEST_P(ConfigurationRoundTrip, ACachedOnlyKeyNeverTakesAValueItsSetterRefuses) {
    startFresh();
    const std::uint32_t last = applet().lastCamera();
    const std::string base = save("base.zcf");
    std::int32_t table = applet().host().Fg_getParameterIdByName(applet().record(), "FG_LUT_VALUE_RED");
    if (table <= 0) table = applet().host().Fg_getParameterIdByName(applet().record(), "FG_LUT_VALUE");
    ASSERT_GT(table, 0);
    const auto entry = [&](std::uint32_t index) {
        FieldValueRecord record{0, index};
        EXPECT_EQ(applet().getRaw(table, &record, last, 4098), 0);
        return record.value;
    };
    const struct {
        const char* key;
        const char* text;
        bool real;
    } cases[] = {
        {"FG_PROCESSING_GAIN", "1e308", true},
        {"FG_PROCESSING_GAMMA", "-1e308", true},
        {"FG_PROCESSING_OFFSET", "1e308", true},
        {"FG_PROCESSING_INVERT", "2147483647", false},
        {"FG_CAMERASIMULATOR_HEIGHT", "0", false},
        {"FG_CAMERASIMULATOR_WIDTH", "0", false},
        {"FG_CAMERASIMULATOR_LINE_GAP", "2147483647", false},
        {"FG_CAMERASIMULATOR_FRAME_GAP", "65536", false},
        {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "1e308", true},
        {"FG_CAMERASIMULATOR_FRAMERATE", "1e308", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), c.key);
        if (id <= 0 || valueOf(section(base, static_cast<int>(last)), c.key) == "<missing>") continue;
        const std::string before = c.real ? std::to_string(applet().getDouble(id, last)) : std::to_string(applet().get(id, last));
        const std::uint32_t sample = entry(100);
        // Its own setter refuses it.
        const int refused = c.real ? applet().setDouble(id, std::strtod(c.text, nullptr), last)
                                   : applet().set(id, static_cast<std::int32_t>(std::strtoll(c.text, nullptr, 10)), last);
        EXPECT_EQ(refused, kInvalidValue);
        // So does a load.
        EXPECT_EQ(loadText(withValue(base, static_cast<int>(last), c.key, c.text)), 0);
        EXPECT_EQ(c.real ? std::to_string(applet().getDouble(id, last)) : std::to_string(applet().get(id, last)), before);
        EXPECT_EQ(entry(100), sample);
        const std::string again = save("again.zcf");
        EXPECT_TRUE(again == base) << "keys changed by the load:\n" << differences(base, again, applet().cameraCount());
    }
}

// Under vertical mirroring the buffer bounds the sensor size: a size reached
// width first, height first, or set unmirrored and then mirrored through the
// vantage point (which checks only that the region fits) is saved and comes
// back in a fresh applet, each side at the value it had.
TEST_P(ConfigurationRoundTrip, AMirroredSensorSizeComesBackHoweverItWasReached) {
    enum class Way { WidthFirst, HeightFirst, ThroughTheVantagePoint };
    for (const Way way : {Way::WidthFirst, Way::HeightFirst, Way::ThroughTheVantagePoint}) {
        SCOPED_TRACE(way == Way::WidthFirst ? "width first" : way == Way::HeightFirst ? "height first" : "vantage point last");
        startFresh();
        const std::uint32_t camera = applet().lastCamera();
        const auto largest = [&](std::int32_t id) { return applet().set(id, applet().integerMax(static_cast<int>(camera), id), camera); };
        switch (way) {
        case Way::WidthFirst:
            ASSERT_EQ(applet().set(FG_VANTAGEPOINT, 2, camera), 0);
            ASSERT_EQ(largest(FG_SENSORWIDTH), 0);
            ASSERT_EQ(largest(FG_SENSORHEIGHT), 0);
            break;
        case Way::HeightFirst:
            ASSERT_EQ(applet().set(FG_VANTAGEPOINT, 2, camera), 0);
            ASSERT_EQ(largest(FG_SENSORHEIGHT), 0);
            ASSERT_EQ(largest(FG_SENSORWIDTH), 0);
            break;
        case Way::ThroughTheVantagePoint:
            ASSERT_EQ(largest(FG_SENSORWIDTH), 0);
            ASSERT_EQ(largest(FG_SENSORHEIGHT), 0);
            ASSERT_EQ(applet().set(FG_VANTAGEPOINT, 3, camera), 0);
            break;
        }
        const std::int32_t vantage = applet().get(FG_VANTAGEPOINT, camera);
        const std::int32_t width = applet().get(FG_SENSORWIDTH, camera);
        const std::int32_t height = applet().get(FG_SENSORHEIGHT, camera);
        const std::string saved = save("mirrored.zcf");
        startFresh();
        ASSERT_EQ(load("mirrored.zcf"), 0);
        EXPECT_EQ(applet().get(FG_VANTAGEPOINT, camera), vantage);
        EXPECT_EQ(applet().get(FG_SENSORWIDTH, camera), width);
        EXPECT_EQ(applet().get(FG_SENSORHEIGHT, camera), height);
        const std::string loaded = save("loaded.zcf");
        EXPECT_TRUE(loaded == saved) << "keys that did not come back:\n" << differences(saved, loaded, applet().cameraCount());
    }
}

// A board-wide key (a board output's source or polarity) stands in every
// port section, and a file's sections may disagree on it. The
// sections are applied from the first camera to the last, each value through
// its setter: the board ends with what the last section's setter accepted,
// read the same through every camera, or with the value from before the load
// where every section's setter refused it; and a file whose sections disagree
// costs no more than twice the board writes of one whose sections agree.
// A design of one camera has one section, the last: the cases whose end
// follows from the last section alone run on it too.
const char* const kBoardWideKeys[] = {"FG_TRIGGEROUT_SELECT_GPO_0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1",
                                      "FG_TRIGGEROUT_GPO_2_POLARITY", "FG_TRIGGEROUT_GPO_5_SOURCE"};

// The value a section gives: one every setter refuses, the one in force
// before the load, one of two others that the setters accept, or a code
// relative to the camera it is set through (an area board output's PULSEGEN0:
// the board keeps the absolute code of that camera's generator).
enum class Given { Refused, InForce, A, B, Relative };
struct BoardWideCase {
    Given first, middle, last;  // the first section, the ones between, the last
    Given ends;
    bool oneCamera;  // the same end with the last section alone
};
const BoardWideCase kBoardWideCases[] = {
    {Given::Refused, Given::InForce, Given::A, Given::A, true},
    {Given::A, Given::A, Given::Refused, Given::A, false},
    {Given::A, Given::InForce, Given::B, Given::B, true},
    {Given::B, Given::A, Given::A, Given::A, true},
    {Given::Refused, Given::Refused, Given::Refused, Given::InForce, true},
    {Given::Refused, Given::InForce, Given::Relative, Given::Relative, true},
};

// Two entries of an enumeration node other than `inForce`; of a node of two
// entries, the other one and `inForce`.
std::vector<std::int32_t> twoOthers(const ParameterInfoNode& node, std::int32_t inForce) {
    std::vector<std::int32_t> others;
    for (std::int32_t i = 0; i < node.u.enumeration.entryCount && others.size() < 2; ++i) {
        if (node.u.enumeration.entryValues[i] != inForce) others.push_back(node.u.enumeration.entryValues[i]);
    }
    if (others.size() == 1) others.push_back(inForce);
    return others;
}

TEST_P(ConfigurationRoundTrip, ABoardWideKeyEndsWithTheLastSectionsAcceptedValue) {
    startFresh();
    const std::string base = save("base.zcf");
    const std::uint32_t last = applet().lastCamera();
    int tested = 0;
    for (const char* key : kBoardWideKeys) {
        startFresh();
        const std::int32_t id = applet().host().Fg_getParameterIdByName(applet().record(), key);
        if (id <= 0 || valueOf(section(base, 0), key) == "<missing>") continue;
        ++tested;
        const ParameterInfoNode* node = applet().node(0, id);
        ASSERT_TRUE(node != nullptr && node->kind == PINODE_ENUMERATION) << key;
        const std::int32_t inForce = applet().getSigned(id);
        const std::vector<std::int32_t> others = twoOthers(*node, inForce);
        ASSERT_EQ(others.size(), 2u) << key;
        // An entry that the getter answers in another form when set through the last camera.
        std::int32_t relative = 0;
        std::int32_t relativeAnswer = 0;
        bool hasRelative = false;
        for (std::int32_t i = 0; i < node->u.enumeration.entryCount && !hasRelative; ++i) {
            relative = node->u.enumeration.entryValues[i];
            ASSERT_EQ(applet().setSigned(id, relative, last), 0) << key << "=" << relative;
            relativeAnswer = applet().getSigned(id, last);
            hasRelative = relativeAnswer != relative;
        }
        const auto valueOfGiven = [&](Given given) {
            switch (given) {
            case Given::Refused: return std::numeric_limits<std::int32_t>::max();
            case Given::InForce: return inForce;
            case Given::A: return others[0];
            case Given::B: return others[1];
            case Given::Relative: return relative;
            }
            return inForce;
        };
        // What the getters answer after a section's value was accepted: a
        // relative code answers as the last camera's absolute one.
        const auto answerOf = [&](Given given) { return given == Given::Relative ? relativeAnswer : valueOfGiven(given); };
        ASSERT_EQ(applet().setSigned(id, valueOfGiven(Given::Refused)), kInvalidValue) << key;
        const auto loadSections = [&](const std::function<Given(std::uint32_t)>& given) {
            return loadSectionsInto(base, key, [&](std::uint32_t camera) { return valueOfGiven(given(camera)); });
        };
        for (const BoardWideCase& c : kBoardWideCases) {
            if ((c.last == Given::Relative && !hasRelative) || (last == 0 && !c.oneCamera)) continue;
            SCOPED_TRACE(std::string(key) + ": sections " + std::to_string(valueOfGiven(c.first)) + ", " +
                         std::to_string(valueOfGiven(c.middle)) + ", " + std::to_string(valueOfGiven(c.last)));
            loadSections([&](std::uint32_t camera) { return camera == last ? c.last : camera == 0 ? c.first : c.middle; });
            EXPECT_EQ(applet().getSigned(id, 0), answerOf(c.ends));
            EXPECT_EQ(applet().getSigned(id, last), answerOf(c.ends));
        }
        // Sections that disagree cost about what sections that agree cost.
        const std::size_t agree = loadSections([](std::uint32_t) { return Given::A; });
        const std::size_t disagree =
            loadSections([&](std::uint32_t camera) { return camera == last ? Given::A : camera == 0 ? Given::Refused : Given::B; });
        EXPECT_LE(disagree, 2 * agree) << key << ": " << disagree << " board writes against " << agree;
    }
    EXPECT_GE(tested, 2);
}

// FG_DIGIO_OUTPUT, the line designs' two legacy output bits, is board-wide
// too, but what it answers follows the sources of the two outputs it drives
// (GPO 3 and GPO 7), which each section sets just before it: a section whose
// bits are refused leaves the outputs with its own sources.
TEST_P(ConfigurationRoundTrip, TheLegacyOutputBitsEndAsTheLastSectionLeavesTheirOutputs) {
    BRIX_SKIP_ON_ONE_CAMERA();
    startFresh();
    if (applet().host().Fg_getParameterIdByName(applet().record(), "FG_DIGIO_OUTPUT") <= 0) GTEST_SKIP() << "no legacy output";
    const std::string base = save("base.zcf");
    const std::int32_t inForce = applet().getSigned(FG_DIGIO_OUTPUT);
    ASSERT_TRUE(inForce != 1 && inForce != 2) << inForce;
    constexpr std::int32_t kRefused = 4;
    ASSERT_EQ(applet().setSigned(FG_DIGIO_OUTPUT, kRefused), kInvalidValue);
    const std::uint32_t last = applet().lastCamera();
    const struct {
        std::int32_t first, middle, last, ends;
    } cases[] = {
        {kRefused, inForce, 1, 1},
        {1, 1, kRefused, inForce},
        {1, inForce, 2, 2},
        {2, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sections " + std::to_string(c.first) + ", " + std::to_string(c.middle) + ", " + std::to_string(c.last));
        loadSectionsInto(base, "FG_DIGIO_OUTPUT",
                         [&](std::uint32_t camera) { return camera == last ? c.last : camera == 0 ? c.first : c.middle; });
        EXPECT_EQ(applet().getSigned(FG_DIGIO_OUTPUT, 0), c.ends);
        EXPECT_EQ(applet().getSigned(FG_DIGIO_OUTPUT, last), c.ends);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, ConfigurationRoundTrip, ::testing::ValuesIn(everyDesign()), designName);

}  // namespace
