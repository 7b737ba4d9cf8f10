#include "camera/camera.h"

#include <cmath>

namespace brix { namespace wrapper {

// ---- nodes -----------------------------------------------------------------------------------

ParameterInfoNode* CameraNodes::find(std::int32_t id) const noexcept {
    try {
        return applet_.getParameterInfoList().findNode(static_cast<std::int32_t>(process_), id);
    } catch (...) {
        return nullptr;
    }
}

bool CameraNodes::setAccess(std::int32_t id, std::int32_t access) const noexcept {
    return ParameterInfoList::setAccess(find(id), access);
}

bool CameraNodes::setIntegerMin(std::int32_t id, std::int32_t min) const noexcept {
    ParameterInfoNode* node = find(id);
    if (node != nullptr && node->kind == PINODE_INTEGER_ARRAY) {
        node->u.integerArray.min = min;
        node->u.integerArray.minAgain = min;
        return true;
    }
    return ParameterInfoList::setIntegerMin(node, min);
}

bool CameraNodes::setIntegerMax(std::int32_t id, std::int32_t max) const noexcept {
    ParameterInfoNode* node = find(id);
    if (node != nullptr && node->kind == PINODE_INTEGER_ARRAY) {
        node->u.integerArray.max = max;
        return true;
    }
    return ParameterInfoList::setIntegerMax(node, max);
}

bool CameraNodes::setDoubleMin(std::int32_t id, double min) const noexcept {
    ParameterInfoNode* node = find(id);
    if (node == nullptr || std::isnan(min)) return false;
    if (node->kind == PINODE_DOUBLE) {
        node->u.real.min = min;
        return true;
    }
    if (node->kind == PINODE_DOUBLE_ARRAY) {
        node->u.doubleArray.min = min;
        node->u.doubleArray.minAgain = min;
        return true;
    }
    return false;
}

bool CameraNodes::setDoubleMax(std::int32_t id, double max) const noexcept {
    ParameterInfoNode* node = find(id);
    if (node != nullptr && node->kind == PINODE_DOUBLE_ARRAY) {
        if (std::isnan(max)) return false;
        node->u.doubleArray.max = max;
        return true;
    }
    return ParameterInfoList::setDoubleMax(node, max);
}

// ---- registers -----------------------------------------------------------------------------

std::size_t CameraAccess::registerOf(RegisterName name) const {
    const std::size_t position = registers_.positionFor(name, camera_);
    if (position == RegisterResolver::kNone) throw codes::kNamedRegisterFailed;
    return position;
}

void CameraAccess::writeRegister(RegisterName name, const void* value, std::int32_t type) const {
    applet_.writeRegisterAt(registerOf(name), value, camera_, type, true);
}

void CameraAccess::readRegister(RegisterName name, void* value, std::int32_t type) const {
    applet_.readRegisterAt(registerOf(name), value, camera_, type, true);
}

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
    std::uint32_t value = 0;
    readRegister(name, &value, 2);
    return value;
}

void CameraAccess::writeBoardRegister(RegisterName name, const void* value, std::int32_t type,
                                      std::uint32_t index) const {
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
    if (suffix != nullptr) name += suffix;
    return name;
}

std::int32_t CameraAccess::namedRegisterId(const char* suffix, std::int32_t code) const {
    const std::int32_t id = applet_.getQxIdByName(registerName(suffix).c_str());
    if (id <= 0) throw code;
    return id;
}

void CameraAccess::writeNamedRegister(const char* suffix, const void* value, std::int32_t type,
                                      std::int32_t code) const {
    const std::int32_t id = namedRegisterId(suffix, code);
    if (applet_.sdkSetParameterWithType(id, value, camera_, type) != 0) throw code;
}

void CameraAccess::readNamedRegister(const char* suffix, void* value, std::int32_t type, std::int32_t code) const {
    const std::int32_t id = namedRegisterId(suffix, code);
    if (applet_.sdkGetParameterWithType(id, value, camera_, type) != 0) throw code;
}

void CameraAccess::setInnerParameter(std::int32_t id, const void* value, std::int32_t type) const {
    const std::int32_t status = applet_.sdkSetParameterWithType(id, value, camera_, type);
    if (status != 0) throw status;
}

void CameraAccess::getInnerParameter(std::int32_t id, void* value, std::int32_t type) const {
    const std::int32_t status = applet_.sdkGetParameterWithType(id, value, camera_, type);
    if (status != 0) throw status;
}

}}  // namespace brix::wrapper
