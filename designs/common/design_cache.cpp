// The field table of the design's per-camera parameter cache (cache.def).
#include <iterator>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

constexpr CameraCacheField kFields[] = {
#define KAVRA_CACHE_FIELD(name, type, defaultValue, appliedAtStartup) \
    BRIX_CACHE_DESCRIPTOR(CameraParameterCache, name, appliedAtStartup)
#include BRIX_DESIGN_CACHE_DEF
};

constexpr CameraCacheFields kFieldTable(kFields, std::size(kFields));

}  // namespace

const CameraCacheFields& cameraCacheFields() { return kFieldTable; }

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
