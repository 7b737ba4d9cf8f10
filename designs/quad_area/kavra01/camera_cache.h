// Kavra01: the per-camera parameter cache, one field per settable SDK parameter
// (cache.def), each at its default after construction. The applet object
// holds one per camera process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "registry/camera_parameter_cache_fields.h"

namespace brix { namespace wrapper { namespace kavra01 {

// Entries of each lookup table: one output value per 12-bit input value.
constexpr std::size_t kLutEntries = 4096;

struct CameraParameterCache {
    using Lut = LutTable<kLutEntries>;

#define KAVRA_CACHE_FIELD(name, type, defaultValue, appliedAtStartup) \
    BRIX_CACHE_MEMBER(name, type, defaultValue)
#include "designs/quad_area/kavra01/cache.def"
};

using CameraCacheFields = CacheFieldTable<CameraParameterCache>;
using CameraCacheField = CameraCacheFields::Descriptor;

// The cache's fields in field order, by SDK identifier and name.
const CameraCacheFields& cameraCacheFields();

}}}  // namespace brix::wrapper::kavra01
