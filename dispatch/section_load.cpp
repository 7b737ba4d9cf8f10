// The path of sets that brings a port section of a configuration file into
// its camera (dispatch/section_load.h).
#include "dispatch/section_load.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera.h"
#include "description/number_text.h"

namespace brix { namespace wrapper {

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

bool readAnswer(FgQxWrapperImpl& applet, const ParameterHandler& handler, std::uint32_t camera,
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

SectionLoad::SectionLoad(FgQxWrapperImpl& applet, const DesignConfiguration& config,
                         const std::vector<const ParameterRoute*>& own, std::uint32_t camera,
                         const std::vector<FileKey>& section)
    : applet_(applet), config_(config), keys_(config.loadKeys()), own_(own), camera_(camera), section_(section),
      taken_(keys_.size(), false), refused_(keys_.size(), false), held_(keys_.size()),
      driver_(keys_.size(), keys_.size()) {
    for (std::size_t d = 0; d < keys_.size(); ++d) {
        for (std::size_t j : config_.appliedThroughKey(d)) driver_[j] = d;
    }
}

void SectionLoad::take(std::size_t i) {
    taken_[i] = true;
    refused_[i] = false;
    if (own_[i] != nullptr) held_[i] = answer(i);
}

// Each key taken whose answer a later set moved (a setter that sets
// another key too, a way that came back to another value): refused again,
// for the next round to take where the others stand or on its way; whether
// one moved.
bool SectionLoad::unsettle() {
    bool moved = false;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!taken_[i] || held_[i].kind == ValueKind::None || !writableNow(i) || !driverInForce(i)) continue;
        const ParameterValue now = answer(i);
        const bool same = now.kind == ValueKind::Double
                              ? files::formatDouble(now.real) == files::formatDouble(held_[i].real)
                              : now.sameAs(held_[i]);
        if (same) continue;
        taken_[i] = false;
        refused_[i] = true;
        moved = true;
    }
    return moved;
}

// The keys refused where they stood, where the others stand now or on their
// way, again as long as one is taken: a key taken may be the one another
// waited for.
void SectionLoad::retryRefused() {
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (!refused_[i] || taken_[i]) continue;
            takeOnTheWay(i);
            more = more || taken_[i];
        }
    }
}

// False where a key is missing or an integer code escapes a setter; what
// was applied before stays.
bool SectionLoad::run() {
    try {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i].cached && !section_[i].found) return false;
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const LoadKey& key = keys_[i];
            // A key cached for another setter whose own setter runs where it
            // stands, when its node is writable then.
            if (key.whereWritable && writableNow(i)) setFileValue(i);
            if (!key.applied) continue;
            if (!section_[i].found) return false;
            applyWithThrough(i);
        }
        // What each key taken where it stood answers, against which the keys
        // taken later are checked.
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (taken_[i] && own_[i] != nullptr) held_[i] = answer(i);
        }
        // Then the keys that a set on the way moved, a few rounds at most.
        const std::size_t passed = sets_;
        for (int round = 0; round < kSettleRounds; ++round) {
            retryRefused();
            if (sets_ == passed || !unsettle()) break;
        }
    } catch (int) {
        return false;
    }
    return true;
}

ParameterValue SectionLoad::cell(std::size_t i) const {
    ParameterValue value;
    config_.readCached(applet_, camera_, keys_[i].id, value);
    return value;
}

void SectionLoad::store(std::size_t i, const ParameterValue& value) {
    config_.storeCached(applet_, camera_, keys_[i].id, value);
}

const ParameterInfoNode* SectionLoad::node(std::size_t i) const { return CameraNodes(applet_, camera_).find(keys_[i].id); }

bool SectionLoad::writableNow(std::size_t i) const {
    const ParameterInfoNode* n = node(i);
    return n == nullptr || (n->access & PIACCESS_WRITE) != 0;
}

// Key i's own setter with a value; whether it took it (a refusal changes nothing).
bool SectionLoad::setOwn(std::size_t i, const ParameterValue& value) {
    if (own_[i] == nullptr) return false;
    ++sets_;
    try {
        own_[i]->handler.set(applet_, camera_, value.setterArgument(), true);
    } catch (int) {
        return false;
    }
    return true;
}

// Key i's own setter with the file's value; whether the setter took it. A
// key that its setter refuses and whose getter answers the file's value
// already holds it.
bool SectionLoad::setFileValue(std::size_t i) {
    const bool took = setOwn(i, file(i));
    taken_[i] = took || (own_[i] != nullptr && answersFileValue(i));
    refused_[i] = !taken_[i] && own_[i] != nullptr;
    return took;
}

// Key i's setter with the file's value, the keys cached for it before it
// in the cache where their own checks take their file values where the
// others stand (a value they refuse stays out of the cache); where its
// setter refuses, they go back to the values in force. Whether the setter
// took the value.
bool SectionLoad::setWithThrough(std::size_t i) {
    std::vector<std::pair<std::size_t, ParameterValue>> offered;
    for (std::size_t j : config_.appliedThroughKey(i)) {
        if (taken_[j]) continue;  // its own setter took the file's value where it stood
        const bool fits = own_[j] == nullptr || own_[j]->handler.check == nullptr || checkTakes(j, file(j));
        if (!fits) {
            refused_[j] = own_[j] != nullptr;
            continue;
        }
        offered.emplace_back(j, cell(j));
        store(j, file(j));
    }
    const bool took = setOwn(i, file(i));
    for (const auto& o : offered) {
        // A key whose own setter ran where it stood is taken only by that.
        if (took) {
            if (keys_[o.first].whereWritable) continue;
            take(o.first);
        } else {
            store(o.first, o.second);
            refused_[o.first] = own_[o.first] != nullptr && !taken_[o.first];
        }
    }
    return took;
}

// Key i where it stands in the table, with the keys cached for it.
void SectionLoad::applyWithThrough(std::size_t i) {
    taken_[i] = setWithThrough(i) || (own_[i] != nullptr && answersFileValue(i));
    refused_[i] = !taken_[i] && own_[i] != nullptr;
}

// What key i's getter answers, in its cell's kind; the cell's value where
// the getter fails or answers another kind.
ParameterValue SectionLoad::answer(std::size_t i) const {
    ParameterValue value = cell(i);
    if (own_[i] == nullptr) return value;
    const ParameterHandler& handler = own_[i]->handler;
    if (handler.kind != value.kind) return value;
    ParameterValue answered = ParameterValue::ofKind(handler.kind);
    try {
        if (!readAnswer(applet_, handler, camera_, answered)) return value;
    } catch (int) {
        return value;
    }
    return answered;
}

// Whether key i's getter now answers the file's value (a floating one to
// the file's 12 significant digits).
bool SectionLoad::answersFileValue(std::size_t i) const {
    const ParameterValue now = answer(i);
    if (now.kind == ValueKind::Double && file(i).kind == ValueKind::Double) {
        return files::formatDouble(now.real) == files::formatDouble(file(i).real);
    }
    return now.sameAs(file(i));
}

// Whether the file's value of key i lies inside its node's limits now:
// among its enumeration's entries, inside its range (a key whose node has
// none: always).
bool SectionLoad::insideNodeLimits(std::size_t i) const {
    const ParameterInfoNode* n = node(i);
    if (n == nullptr) return true;
    switch (n->kind) {
    case PINODE_ENUMERATION:
        for (std::int32_t e = 0; e < n->u.enumeration.entryCount; ++e) {
            if (file(i).kind == ValueKind::Int32 && n->u.enumeration.entryValues[e] == file(i).int32) return true;
        }
        return file(i).kind != ValueKind::Int32;
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        return file(i).kind != ValueKind::Int32 ||
               (file(i).int32 >= n->u.integer.min && file(i).int32 <= n->u.integer.max);
    case PINODE_DOUBLE:
        return file(i).kind != ValueKind::Double ||
               (file(i).real >= n->u.real.min && file(i).real <= n->u.real.max);
    default: return true;
    }
}

// Whether key i's setter takes v where the others stand now, by its own
// check (a setter with none: false).
bool SectionLoad::checkTakes(std::size_t i, const ParameterValue& v) const {
    if (own_[i] == nullptr || own_[i]->handler.check == nullptr || v.kind != file(i).kind) return false;
    try {
        own_[i]->handler.check(applet_, camera_, v.setterArgument());
    } catch (int) {
        return false;
    }
    return true;
}

// The floating value nearest to the file's of key i that its setter's check
// takes, between `taken` (which it takes) and the file's value (which it
// refuses): the setter's own limit, whatever its node shows.
ParameterValue SectionLoad::checkedLimit(std::size_t i, const ParameterValue& taken) const {
    ParameterValue in = taken, out = file(i), mid = taken;
    for (int step = 0; step < 80; ++step) {
        mid.real = in.real + (out.real - in.real) / 2;
        if (mid.real == in.real || mid.real == out.real) break;
        (checkTakes(i, mid) ? in : out).real = mid.real;
    }
    return in;
}

// A refused file value that is what the setter makes of its limit (a
// debounce of 1.51875 read back from its maximum 1.512, a line rate read back
// from the whole clock tick of its limit, a width rounded up past its
// maximum to the pixels the simulator makes a clock): the limit, where the
// getter then answers the file's value; else the value that stood before.
// A floating value whose setter has checks is tried at the limit those
// checks give (a rate whose node still shows the limit of sizes that the
// load brought in through the speed mode's setter); any other, where it lies
// beyond its node's range, at the node's limit.
bool SectionLoad::takeAtLimit(std::size_t i, const ParameterValue& before) {
    const ParameterInfoNode* n = node(i);
    if (n == nullptr) return false;
    const auto inside = [n](const ParameterValue& v) {
        switch (v.kind) {
        case ValueKind::Double: return n->kind == PINODE_DOUBLE && v.real >= n->u.real.min && v.real <= n->u.real.max;
        case ValueKind::Int32:
            return (n->kind == PINODE_INTEGER || n->kind == PINODE_INTEGER_KIND11) && v.int32 >= n->u.integer.min &&
                   v.int32 <= n->u.integer.max;
        default: return false;
        }
    };
    // Only a setter that rounds what it takes answers past its limit: of a
    // floating value, or of a whole number with checks of its own (the
    // simulator's sizes, rounded to whole clocks). Another (the legacy
    // output bits) is not tried at a limit whose set moves other keys.
    const bool checked = own_[i]->handler.check != nullptr;
    const bool real = file(i).kind == ValueKind::Double && n->kind == PINODE_DOUBLE;
    const bool integer = file(i).kind == ValueKind::Int32 && (n->kind == PINODE_INTEGER || n->kind == PINODE_INTEGER_KIND11);
    if (!real && !(integer && checked)) return false;
    // Back, where the getter's answer does not match, to a value that the
    // setter takes back: what stood, else the value its cell holds (an
    // answer rounded past the limit).
    const auto takesBack = [&](const ParameterValue& v) {
        return v.kind == file(i).kind && (checked ? checkTakes(i, v) : inside(v));
    };
    const ParameterValue held = cell(i);
    const ParameterValue* back = takesBack(before) ? &before : takesBack(held) ? &held : nullptr;
    if (back == nullptr) return false;
    ParameterValue limit = file(i);
    if (checked && real) {
        if (checkTakes(i, file(i))) return false;  // refused by more than its checks
        limit = checkedLimit(i, *back);
        if (limit.sameAs(*back)) return answersFileValue(i);  // it stands at its limit
    } else if (inside(file(i))) {
        return false;
    } else if (limit.kind == ValueKind::Double) {
        limit.real = file(i).real > n->u.real.max ? n->u.real.max : n->u.real.min;
    } else {
        limit.int32 = file(i).int32 > n->u.integer.max ? n->u.integer.max : n->u.integer.min;
    }
    if (!setOwn(i, limit)) return false;
    if (answersFileValue(i)) return true;
    setOwn(i, *back);
    return false;
}

// The file's value of key i where the others stand now, or at the limit it stands for.
bool SectionLoad::takeWhereTheOthersStand(std::size_t i, const ParameterValue& before) {
    return setWithThrough(i) || takeAtLimit(i, before);
}

// Key b's file value brought inside its node's limits (the nearest limit
// of a value beyond them).
ParameterValue SectionLoad::insideLimits(std::size_t b) const {
    ParameterValue v = file(b);
    const ParameterInfoNode* n = node(b);
    if (n == nullptr) return v;
    if (n->kind == PINODE_DOUBLE && v.kind == ValueKind::Double) {
        v.real = std::min(std::max(v.real, n->u.real.min), n->u.real.max);
    } else if ((n->kind == PINODE_INTEGER || n->kind == PINODE_INTEGER_KIND11) && v.kind == ValueKind::Int32) {
        v.int32 = std::min(std::max(v.int32, n->u.integer.min), n->u.integer.max);
    }
    return v;
}

// The values worth trying for key b on the way: its file's value, its
// node's limits, its enumeration's entries.
std::vector<ParameterValue> SectionLoad::wayValues(std::size_t b) const {
    std::vector<ParameterValue> values{file(b)};
    const ParameterInfoNode* n = node(b);
    if (n == nullptr) return values;
    ParameterValue v = file(b);
    switch (n->kind) {
    case PINODE_ENUMERATION:
        for (std::int32_t e = 0; e < n->u.enumeration.entryCount && v.kind == ValueKind::Int32; ++e) {
            v.int32 = n->u.enumeration.entryValues[e];
            values.push_back(v);
        }
        break;
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        if (v.kind != ValueKind::Int32) break;
        for (std::int32_t limit : {n->u.integer.min, n->u.integer.max}) {
            v.int32 = limit;
            values.push_back(v);
        }
        break;
    case PINODE_DOUBLE:
        if (v.kind != ValueKind::Double) break;
        for (double limit : {n->u.real.min, n->u.real.max}) {
            v.real = limit;
            values.push_back(v);
        }
        break;
    default: break;
    }
    return values;
}

// The value of key b's that its setter takes back where the others stand
// now, so that b can go on the way and come back: what it answers, or
// what its cell holds (an answer rounded past its limit); false where its
// setter takes neither (a value reached by another path).
bool SectionLoad::settableAgain(std::size_t b, ParameterValue& held) {
    held = answer(b);
    if (setOwn(b, held)) return true;
    held = cell(b);
    return held.kind == file(b).kind && setOwn(b, held);
}

// Key i, refused where it stood, under the file's value of key b, one of
// the values its setter programs from that b's own setter puts in force
// (the frame rate that a switch to frame-rate mode takes from the rate the
// simulator runs at) while b's node is read only; where i is refused
// again, b's cell goes back and i's setter with its value in force
// programs what b's setter changed as it stood.
bool SectionLoad::takeUnderInput(std::size_t i, std::size_t b, const ParameterValue& before) {
    const ParameterValue held = cell(b);
    if (!setOwn(b, file(b)) && !setOwn(b, insideLimits(b))) return false;
    if (takeWhereTheOthersStand(i, before)) return true;
    store(b, held);
    setOwn(i, before);
    return false;
}

// Key i, refused where it stood: where the others stand now; else on the
// way, under each value worth trying of each key its checks read while
// that key's node is writable, that key then taking again what it held
// (its file's value where its setter took that). Where none takes it,
// it stays as it stood.
void SectionLoad::takeOnTheWay(std::size_t i) {
    if (own_[i] == nullptr || !writableNow(i) || !driverInForce(i)) return;
    // A key whose getter answers the file's value holds it already.
    if (answersFileValue(i)) {
        take(i);
        return;
    }
    const ParameterValue before = answer(i);
    if (takeWhereTheOthersStand(i, before)) {
        take(i);
        return;
    }
    // No other key's value makes a value that is no entry of an enumeration one.
    const ParameterInfoNode* n = node(i);
    if (n != nullptr && n->kind == PINODE_ENUMERATION && !insideNodeLimits(i)) return;
    for (std::size_t b : keys_[i].checkReads) {
        if (own_[b] == nullptr) continue;
        if (keys_[b].appliedThrough == keys_[i].id && !writableNow(b)) {
            if (takeUnderInput(i, b, before)) {
                take(i);
                return;
            }
            continue;
        }
        // A key whose value in force its own setter no longer takes (a rate
        // past the limit of a width that the load took at its limit) goes on
        // the way only where the file's value is not in force either.
        ParameterValue inForce;
        if (!writableNow(b)) continue;
        if (!settableAgain(b, inForce)) {
            if (taken_[b]) continue;
            inForce = answer(b);
        }
        // From one value worth trying to the next, back once at the end.
        const ParameterValue* away = nullptr;
        const std::vector<ParameterValue> ways = wayValues(b);
        for (const ParameterValue& way : ways) {
            if (way.sameAs(inForce) || (away != nullptr && way.sameAs(*away)) || !setOwn(b, way)) continue;
            away = &way;
            // Tried only where the other's value moved key i's limits to take it.
            if (!insideNodeLimits(i) || !takeWhereTheOthersStand(i, before)) continue;
            const Back back = comeBack(b, inForce, way);
            if (back != Back::Away) {
                take(i);
                return;
            }
            setOwn(i, before);
            if (back == Back::Held) away = nullptr;
        }
        if (away != nullptr) comeBack(b, inForce, *away);
    }
}

// Key b back from the way (at `way`): its file's value where the others
// stand now (a key refused where it stood may take it now); else what it
// held.
SectionLoad::Back SectionLoad::comeBack(std::size_t b, const ParameterValue& held, const ParameterValue& way) {
    if (driverInForce(b) && takeWhereTheOthersStand(b, way)) {
        take(b);
        return Back::File;
    }
    return setOwn(b, held) ? Back::Held : Back::Away;
}

}}  // namespace brix::wrapper
