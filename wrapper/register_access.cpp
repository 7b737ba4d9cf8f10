// Register access by catalogue position through the inner handle. The
// generated accessors (register_accessors.h) are one-line calls of these.
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {
constexpr std::int32_t kMissingValue = -2070;
constexpr std::int32_t kEntryPointMissing = -12;
}  // namespace

// position selects an entry of qxIds, so resolveQxIds must have run. A register it could not
// resolve holds an identifier of 0 or below, which is still passed to varnlib5. With throwOnError
// false, a failure leaves no trace for the caller.
void FgQxWrapperImpl::writeRegisterAt(std::size_t position, const void* value, std::uint32_t index,
                                      std::int32_t type, bool throwOnError) {
    if (value == nullptr) {
        if (throwOnError) throw kMissingValue;
        return;
    }
    const auto entry = getSdkFunctionTable().Fg_setParameterWithTypeEntry();
    // A missing entry point is turned into a status, so it takes the same route as an error from
    // varnlib5.
    const std::int32_t status =
        entry == nullptr ? kEntryPointMissing : entry(getSdkHandle(), qxIds[position], value, index, type);
    if (status != 0 && throwOnError) throw static_cast<int>(status);
}

// Mirrors writeRegisterAt. Without throwOnError the caller cannot tell a failed read from a good
// one, so value should hold a usable default beforehand.
void FgQxWrapperImpl::readRegisterAt(std::size_t position, void* value, std::uint32_t index, std::int32_t type,
                                     bool throwOnError) {
    if (value == nullptr) {
        if (throwOnError) throw kMissingValue;
        return;
    }
    const auto entry = getSdkFunctionTable().Fg_getParameterWithTypeEntry();
    const std::int32_t status =
        entry == nullptr ? kEntryPointMissing : entry(getSdkHandle(), qxIds[position], value, index, type);
    if (status != 0 && throwOnError) throw static_cast<int>(status);
}

}}  // namespace brix::wrapper
