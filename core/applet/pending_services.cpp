// Operations of the applet object whose real bodies belong to the parameter
// registry, camera feature logic, dispatch and parameter-description code.
// Until those are built, each answers here as the applet would with nothing
// registered. Move a body out of this file when its real one is written.
#include "core/applet/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {
}  // namespace

// Placeholder: no defaults are written to the hardware yet.
void FgQxWrapperImpl::applyDefaults() {}

// Placeholder: no port section is read yet; a load finds no key.
bool FgQxWrapperImpl::loadConfigSections(Fg_ConfigFileParser&) { return false; }

// Placeholder: no port section is written yet.
void FgQxWrapperImpl::saveConfigSections(Fg_ConfigFileParser&) {}

}}  // namespace brix::wrapper
