/*
 * Expands cache.def into descriptors of the very fields camera_cache.h declares from it, so a
 * field added to that list appears in both, in the same order.
 */
#include "designs/quad_area/kavra01/camera_cache.h"

#include <iterator>

namespace brix { namespace wrapper { namespace kavra01 {

namespace {

constexpr CameraCacheField kFields[] = {
#define KAVRA_CACHE_FIELD(name, type, defaultValue, appliedAtStartup) \
    BRIX_CACHE_DESCRIPTOR(CameraParameterCache, name, appliedAtStartup)
#include "designs/quad_area/kavra01/cache.def"
};

constexpr CameraCacheFields kFieldTable(kFields, std::size(kFields));

}  // namespace

const CameraCacheFields& cameraCacheFields() { return kFieldTable; }

}}}  // namespace brix::wrapper::kavra01
