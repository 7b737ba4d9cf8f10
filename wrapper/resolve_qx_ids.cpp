// Resolution of the design's register catalogue to the inner handle's
// identifiers, once per applet object at start-up.
#include "core/logging/logging.h"
#include "registers/register_catalogue.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

void FgQxWrapperImpl::resolveQxIds() {
    const RegisterCatalogue* catalogue = design().registers;
    if (catalogue == nullptr) return;
    for (std::size_t position = 0; position < catalogue->count && position < qxIds.size(); ++position) {
        const char* name = catalogue->entries[position].name;
        const std::int32_t id = getQxIdByName(name);
        qxIds.set(position, id);
        if (id <= 0) {
            tools::logging::logMessage(getLogger(), 4,
                    [&](std::ostream& out) { out << "cannot retrieve QX id for QX parameter: '" << name << "'"; });
        }
    }
}

}}  // namespace brix::wrapper
