// Operations of the applet object whose real bodies belong to the parameter
// registry, camera feature logic, dispatch and parameter-description code.
// Until those are built, each answers here as the applet would with nothing
// registered. Move a body out of this file when its real one is written.
#include "core/applet/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {
}  // namespace

}}  // namespace brix::wrapper
