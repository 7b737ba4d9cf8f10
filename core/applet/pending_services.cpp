// Operations of the applet object whose real bodies belong to the parameter
// registry, camera feature logic, dispatch and parameter-description code.
// Until those are built, each answers here as the applet would with nothing
// registered. Move a body out of this file when its real one is written.
#include "core/applet/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {
constexpr std::int32_t kNotAvailable = -2130;
constexpr std::int32_t kNoSuchParameter = -2070;
}  // namespace

// Placeholder: the registry of SDK parameters, DMA indices and events is not built yet; it registers nothing.
void FgQxWrapperImpl::registerParameters() {}

// Placeholder: no parameter-information tree is built yet; every port answers none.
void FgQxWrapperImpl::buildParameterInfo() {}

// Placeholder: the design's debug-injection points and output formats are not read yet.
void FgQxWrapperImpl::readDesignDebugInfo() {}

// Placeholder: no defaults are written to the hardware yet.
void FgQxWrapperImpl::applyDefaults() {}

// Placeholder: the set dispatcher is not built yet; no identifier is a parameter of the design.
void FgQxWrapperImpl::setSdkParameter(std::int32_t, const void*, std::int32_t, std::int32_t) {
    throw kNoSuchParameter;
}

// Placeholder: the get dispatcher is not built yet; no identifier is a parameter of the design.
void FgQxWrapperImpl::getSdkParameter(std::int32_t, void*, std::int32_t, std::int32_t) { throw kNoSuchParameter; }

// Placeholder: no port section is read yet; a load finds no key.
bool FgQxWrapperImpl::loadConfigSections(Fg_ConfigFileParser&) { return false; }

// Placeholder: no port section is written yet.
void FgQxWrapperImpl::saveConfigSections(Fg_ConfigFileParser&) {}

// Placeholder: configuration files are not written yet.
std::int32_t FgQxWrapper::saveConfig(Fg_Struct*, const char*) {
    setLastErrorNumber(kNotAvailable);
    return kNotAvailable;
}

// Placeholder: configuration files are not read yet.
std::int32_t FgQxWrapper::loadConfig(Fg_Struct*, const char*) {
    setLastErrorNumber(kNotAvailable);
    return kNotAvailable;
}

// Placeholder: no GenApi document is rendered yet.
std::int32_t FgQxWrapper::getParameterInfoXML(Fg_Struct*, std::int32_t, char*, unsigned int*) {
    setLastErrorNumber(kNotAvailable);
    return kNotAvailable;
}

}}  // namespace brix::wrapper
