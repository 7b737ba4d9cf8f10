// The field table of the design's per-camera parameter cache (cache.def).
#include <iterator>

#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

// The fields the design keeps, in field order: the order start-up applies
// their defaults in.
constexpr templates::WrittenRow<CameraCacheField> kWrittenFields[] = {
#define KAVRA_CACHE_FIELD_ORDERED_IF(when, order, name, type, defaultValue, appliedAtStartup) \
    {(when), BRIX_CACHE_DESCRIPTOR(CameraParameterCache, name, appliedAtStartup), (order)},
#include BRIX_DESIGN_CACHE_DEF
#undef KAVRA_CACHE_FIELD_ORDERED_IF
};
constexpr auto kFields = BRIX_KEEP_ROWS(kWrittenFields);

constexpr CameraCacheFields kFieldTable(kFields.data(), kFields.size());

}  // namespace

const CameraCacheFields& cameraCacheFields() { return kFieldTable; }

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
