/*
 * Sorts the registers of a catalogue by camera, working from their names alone. The constructor
 * asks cameraDigitOffset where a name carries its camera digit, masks that digit, and puts names
 * that then agree into one group with a slot per camera. After that the names are no longer
 * needed: positionFor and cameraOf answer from entries_, indexed by catalogue position, and from
 * groups_, which an entry points into.
 */
#include "camera/camera_registers.h"

#include <cstring>
#include <map>
#include <string>

namespace brix { namespace wrapper {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithAny(const std::string& name, const char* const* prefixes) {
    for (const char* const* prefix = prefixes; prefix != nullptr && *prefix != nullptr; ++prefix) {
        if (name.compare(0, std::strlen(*prefix), *prefix) == 0) return true;
    }
    return false;
}

// Offset of the camera digit in a register name, or npos for a board-wide register.
std::size_t cameraDigitOffset(const std::string& name, const CameraRegisterNaming& naming) {
    if (startsWithAny(name, naming.boardWidePrefixes)) return std::string::npos;
    const std::size_t prefixLength = std::strlen(naming.processPrefix);
    // The size test comes before the two characters are read. A two-digit process such as
    // "Device1_Process12_" fails the underscore test and counts as board-wide.
    if (name.compare(0, prefixLength, naming.processPrefix) != 0 || name.size() < prefixLength + 2 ||
        !isDigit(name[prefixLength]) || name[prefixLength + 1] != '_') {
        return std::string::npos;
    }
    const std::uint32_t process = static_cast<std::uint32_t>(name[prefixLength] - '0');
    if (process != naming.triggerProcess) return process < naming.cameraCount ? prefixLength : std::string::npos;
    // Trigger process: the first marker word directly followed by "<digit>_".
    std::size_t best = std::string::npos;
    for (const char* const* marker = naming.triggerMarkers; marker != nullptr && *marker != nullptr; ++marker) {
        const std::size_t length = std::strlen(*marker);
        // An occurrence without "<digit>_" behind it is passed over: in "CameraControl1_" the
        // marker "Cam" is followed by "e", so the search moves on.
        for (std::size_t at = name.find(*marker); at != std::string::npos; at = name.find(*marker, at + 1)) {
            const std::size_t digit = at + length;
            if (digit + 1 < name.size() && isDigit(name[digit]) && name[digit + 1] == '_') {
                // The leftmost digit over all markers wins, so the order of the marker list does
                // not matter.
                if (digit < best) best = digit;
                break;
            }
        }
    }
    if (best != std::string::npos && static_cast<std::uint32_t>(name[best] - '0') >= naming.cameraCount) {
        return std::string::npos;
    }
    return best;
}

}  // namespace

CameraRegisterMap::CameraRegisterMap(const RegisterCatalogue& catalogue, const CameraRegisterNaming& naming)
    : entries_(catalogue.count) {
    std::map<std::string, std::size_t> groupOfKey;
    for (std::size_t position = 0; position < catalogue.count; ++position) {
        std::string name = catalogue.entries[position].name;
        const std::size_t digit = cameraDigitOffset(name, naming);
        if (digit == std::string::npos) continue;
        const std::uint32_t camera = static_cast<std::uint32_t>(name[digit] - '0');
        // Only the copy changes. "Device1_Process0_Buffer_0_XLength" and
        // "Device1_Process1_Buffer_0_XLength" both become "Device1_Process#_Buffer_0_XLength"; the
        // buffer's own 0 stays and keeps buffers apart.
        name[digit] = '#';
        auto found = groupOfKey.find(name);
        if (found == groupOfKey.end()) {
            found = groupOfKey.emplace(name, groups_.size()).first;
            groups_.emplace_back(naming.cameraCount, kNone);
        }
        // The index fits because cameraDigitOffset rejects digits from cameraCount up. If a name
        // occurs twice, the later position stays.
        groups_[found->second][camera] = position;
        entries_[position].camera = static_cast<std::int32_t>(camera);
        entries_[position].group = found->second;
    }
}

std::size_t CameraRegisterMap::positionFor(std::size_t anyPosition, std::uint32_t camera) const {
    if (anyPosition >= entries_.size()) return kNone;
    const Entry& entry = entries_[anyPosition];
    // Must come before groups_ is indexed; a board-wide register answers itself even for a camera
    // number out of range.
    if (entry.group == kNone) return anyPosition;
    const std::vector<std::size_t>& group = groups_[entry.group];
    return camera < group.size() ? group[camera] : kNone;
}

// A position outside the catalogue also gives kBoardWide, so the answer alone does not prove that
// the register exists.
std::int32_t CameraRegisterMap::cameraOf(std::size_t position) const {
    return position < entries_.size() ? entries_[position].camera : kBoardWide;
}

}}  // namespace brix::wrapper
