/*
 * Turns one camera's requests into calls on the shared applet object, with the camera number
 * serving as both process number and access index. Node setters look the node up, compare the new
 * limit or access code with the stored one, and notify the parameter list so that an equal value
 * does not cause a new rendering; they report through a bool. Register accesses by pattern first
 * resolve a catalogue position, while those by run-time name build the full name and look up an
 * identifier. Register and inner-handle failures leave as thrown int codes.
 */
#include "camera/camera.h"

#include <cmath>
#include <cstring>

namespace brix { namespace wrapper {

// ---- nodes -----------------------------------------------------------------------------------

ParameterInfoNode* CameraNodes::find(std::int32_t id) const noexcept {
    // The function is noexcept, so an exception escaping the lookup would terminate the program;
    // it becomes null, the same result as a missing node.
    try {
        return applet_.getParameterInfoList().findNode(static_cast<std::int32_t>(process_), id);
    } catch (...) {
        return nullptr;
    }
}

// Each setter tells the list when it changed a node, so that the port's
// GenApi document is rendered anew.
namespace {

// Same bits (a double's sign of zero included).
template <class T>
bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The return value means that the field now holds the value, not that it differed. The flag is set
// but never cleared, so several fields can share one flag and lead to a single notification.
template <class T>
bool assign(T& field, T value, bool& changed) {
    if (!same(field, value)) {
        field = value;
        changed = true;
    }
    return true;
}

}  // namespace

void CameraNodes::changed() const noexcept {
    applet_.getParameterInfoList().nodeChanged(static_cast<std::int32_t>(process_));
}

bool CameraNodes::setAccess(std::int32_t id, std::int32_t access) const noexcept {
    ParameterInfoNode* node = find(id);
    // A category node skips this shortcut even when its code matches, leaving the answer to the
    // list's setter.
    if (node != nullptr && node->kind != PINODE_CATEGORY && node->access == access) return true;
    const bool done = ParameterInfoList::setAccess(node, access);
    if (done) changed();
    return done;
}

bool CameraNodes::setIntegerMin(std::int32_t id, std::int32_t min) const noexcept {
    ParameterInfoNode* node = find(id);
    bool change = false;
    bool done = false;
    // An integer array stores its minimum twice, and both copies must stay equal. If just one
    // differs, the shared flag still triggers the notification.
    if (node != nullptr && node->kind == PINODE_INTEGER_ARRAY) {
        assign(node->u.integerArray.min, min, change);
        done = assign(node->u.integerArray.minAgain, min, change);
    } else if (node != nullptr && node->u.integer.min == min) {
        // The value is already there, but the list's setter still runs because its result tells
        // the caller whether the node accepts an integer minimum. The change flag stays false.
        done = ParameterInfoList::setIntegerMin(node, min);
    } else {
        done = ParameterInfoList::setIntegerMin(node, min);
        change = done;
    }
    if (change) changed();
    return done;
}

bool CameraNodes::setIntegerMax(std::int32_t id, std::int32_t max) const noexcept {
    ParameterInfoNode* node = find(id);
    bool change = false;
    bool done = false;
    // Arrays have a single maximum field, unlike the doubled minimum. With 8184 stored, setting
    // 8184 again succeeds silently, while 8176 is stored and notified.
    if (node != nullptr && node->kind == PINODE_INTEGER_ARRAY) {
        done = assign(node->u.integerArray.max, max, change);
    } else if (node != nullptr && node->u.integer.max == max) {
        done = ParameterInfoList::setIntegerMax(node, max);
    } else {
        done = ParameterInfoList::setIntegerMax(node, max);
        change = done;
    }
    if (change) changed();
    return done;
}

bool CameraNodes::setDoubleMin(std::int32_t id, double min) const noexcept {
    ParameterInfoNode* node = find(id);
    // NaN must be stopped here because the assignments below write straight into the node without
    // the list's setter. Nodes that are neither double nor double array fall through and give
    // false.
    if (node == nullptr || std::isnan(min)) return false;
    bool change = false;
    bool done = false;
    if (node->kind == PINODE_DOUBLE) {
        done = assign(node->u.real.min, min, change);
    } else if (node->kind == PINODE_DOUBLE_ARRAY) {
        assign(node->u.doubleArray.min, min, change);
        done = assign(node->u.doubleArray.minAgain, min, change);
    }
    if (change) changed();
    return done;
}

bool CameraNodes::setDoubleMax(std::int32_t id, double max) const noexcept {
    ParameterInfoNode* node = find(id);
    bool change = false;
    bool done = false;
    if (node != nullptr && node->kind == PINODE_DOUBLE_ARRAY) {
        if (std::isnan(max)) return false;
        done = assign(node->u.doubleArray.max, max, change);
    } else if (node != nullptr && node->kind == PINODE_DOUBLE && !std::isnan(max) && same(node->u.real.max, max)) {
        done = true;
    } else {
        done = ParameterInfoList::setDoubleMax(node, max);
        change = done;
    }
    if (change) changed();
    return done;
}

// ---- registers -----------------------------------------------------------------------------

std::size_t CameraAccess::registerOf(RegisterName name) const {
    const std::size_t position = registers_.positionFor(name, camera_);
    // Throwing here keeps the "none" position from ever being used as a catalogue index by the
    // accessors.
    if (position == RegisterResolver::kNone) throw codes::kNamedRegisterFailed;
    return position;
}

// The camera number acts twice: it selects the register copy and is the access index. Camera 2
// thus writes its own copy with index 2.
void CameraAccess::writeRegister(RegisterName name, const void* value, std::int32_t type) const {
    applet_.writeRegisterAt(registerOf(name), value, camera_, type, true);
}

void CameraAccess::readRegister(RegisterName name, void* value, std::int32_t type) const {
    applet_.readRegisterAt(registerOf(name), value, camera_, type, true);
}

// Only the index becomes 0; the position is still this camera's, so camera 2 writes its own copy,
// not camera 0's.
void CameraAccess::writeRegisterIndex0(RegisterName name, const void* value, std::int32_t type) const {
    applet_.writeRegisterAt(registerOf(name), value, 0, type, true);
}

void CameraAccess::readRegisterIndex0(RegisterName name, void* value, std::int32_t type) const {
    applet_.readRegisterAt(registerOf(name), value, 0, type, true);
}

void CameraAccess::writeRegisterValue(RegisterName name, std::uint32_t value) const {
    writeRegister(name, &value, 2);
}

std::uint32_t CameraAccess::readRegisterValue(RegisterName name) const {
    // A failed read throws, so this initial 0 is never returned as a substitute result.
    std::uint32_t value = 0;
    readRegister(name, &value, 2);
    return value;
}

void CameraAccess::writeBoardRegister(RegisterName name, const void* value, std::int32_t type,
                                      std::uint32_t index) const {
    // The name is still resolved for this camera, even though the index comes from the caller, so
    // a register that cannot be resolved for it throws before any access.
    applet_.writeRegisterAt(registerOf(name), value, index, type, true);
}

void CameraAccess::readBoardRegister(RegisterName name, void* value, std::int32_t type,
                                     std::uint32_t index) const {
    applet_.readRegisterAt(registerOf(name), value, index, type, true);
}

std::string CameraAccess::registerName(const char* suffix) const {
    std::string name = layout_.cameraRegisterPrefix;
    name += std::to_string(camera_);
    name += '_';
    // A null suffix leaves the bare camera prefix, such as "Device1_Process2_" for camera 2.
    if (suffix != nullptr) name += suffix;
    return name;
}

std::int32_t CameraAccess::namedRegisterId(const char* suffix, std::int32_t code) const {
    // The temporary string lives until the end of this statement, so its pointer is valid
    // throughout the lookup.
    const std::int32_t id = applet_.getQxIdByName(registerName(suffix).c_str());
    if (id <= 0) throw code;
    return id;
}

void CameraAccess::writeNamedRegister(const char* suffix, const void* value, std::int32_t type,
                                      std::int32_t code) const {
    const std::int32_t id = namedRegisterId(suffix, code);
    // The inner status is replaced by the caller's code, so a failed lookup and a refused write
    // look the same to the caller.
    if (applet_.sdkSetParameterWithType(id, value, camera_, type) != 0) throw code;
}

void CameraAccess::readNamedRegister(const char* suffix, void* value, std::int32_t type, std::int32_t code) const {
    const std::int32_t id = namedRegisterId(suffix, code);
    if (applet_.sdkGetParameterWithType(id, value, camera_, type) != 0) throw code;
}

// The identifier is passed on without a name lookup, and the thrown status keeps the inner
// handle's own reason for the failure.
void CameraAccess::setInnerParameter(std::int32_t id, const void* value, std::int32_t type) const {
    const std::int32_t status = applet_.sdkSetParameterWithType(id, value, camera_, type);
    if (status != 0) throw status;
}

void CameraAccess::getInnerParameter(std::int32_t id, void* value, std::int32_t type) const {
    const std::int32_t status = applet_.sdkGetParameterWithType(id, value, camera_, type);
    if (status != 0) throw status;
}

}}  // namespace brix::wrapper
