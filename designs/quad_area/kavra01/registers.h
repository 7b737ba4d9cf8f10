// The register catalogue of the Kavra01 design and its generated accessors.
#pragma once

#include <cstddef>

#include "core/applet/fg_qx_wrapper_impl.h"
#include "registers/register_accessors.h"
#include "registers/register_catalogue.h"

namespace brix { namespace wrapper {

namespace kavra01 {

// Catalogue position of every register: kavra01::Device1_Process0_Buffer_0_SensorWidth == 0.
enum RegisterIndex : std::size_t {
#define KAVRA_REGISTER BRIX_REGISTER_INDEX_ENTRY
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
};

extern const RegisterCatalogue registerCatalogue;

}  // namespace kavra01

// The applet object of Kavra01 with one accessor per catalogue register and
// direction: writeReg_<Name> and readReg_<Name>.
class Kavra01RegisterAccess : public FgQxWrapperImpl {
public:
    explicit Kavra01RegisterAccess(const DesignDescription& design) : FgQxWrapperImpl(design) {}

#define KAVRA_REGISTER BRIX_REGISTER_ACCESSORS
#include "designs/quad_area/kavra01/registers.def"
#undef KAVRA_REGISTER
};

}}  // namespace brix::wrapper
