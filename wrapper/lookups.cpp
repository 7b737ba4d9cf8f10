// Lookups by name, index and mask in the registry that start-up builds, the
// camera process of a DMA index, and the release of handed-out strings.
#include <algorithm>
#include <cstring>
#include <string>

#include "registry/sdk_parameter_ids.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {

// One number serves as return value, as stored last error and as the exception that
// processOfDmaIndex throws.
constexpr std::int32_t kNotFound = -2070;

// Identifiers whose strings varnlib5 hands out for the inner handle:
// FG_APC_STOP_TIMEOUT, FG_NR_OF_DMAS, FG_NR_OF_CAMS, FG_NR_OF_PROCESSES,
// FG_DMA_PORT, FG_CAM_PORT, FG_TRANSFER_LEN.
bool isInnerHandleString(std::int32_t id) {
    switch (id) {
    case sdk::FG_APC_STOP_TIMEOUT:
    case sdk::FG_NR_OF_DMAS:
    case sdk::FG_NR_OF_CAMS:
    case sdk::FG_NR_OF_PROCESSES:
    case sdk::FG_DMA_PORT:
    case sdk::FG_CAM_PORT:
    case sdk::FG_TRANSFER_LEN:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The null test must come before find, since a string key cannot be built from a null pointer. The
// empty name is refused without a search.
std::int32_t FgQxWrapperImpl::getParameterIdByName(const char* name) {
    if (name == nullptr || *name == '\0') {
        setLastErrorNumber(kNotFound);
        return kNotFound;
    }
    const auto found = parameterIds.find(name);
    if (found == parameterIds.end()) {
        setLastErrorNumber(kNotFound);
        return kNotFound;
    }
    setLastErrorNumber(0);
    return found->second;
}

// The pointer leads into the registry's own string, not to a handed-out copy: it is valid only
// while that entry stays unchanged, and releaseHandedOutString would refuse it.
const char* FgQxWrapperImpl::getParameterName(std::int32_t index) {
    const auto found = parameterNames.find(index);
    if (found == parameterNames.end()) {
        setLastErrorNumber(kNotFound);
        return nullptr;
    }
    setLastErrorNumber(0);
    return found->second.c_str();
}

std::int32_t FgQxWrapperImpl::getParameterId(std::int32_t index) {
    const auto name = parameterNames.find(index);
    // Two searches are chained, index to name and name to identifier. A failure of either leaves
    // id at parameterIds.end(), so one test below covers both.
    const auto id = name == parameterNames.end() ? parameterIds.end() : parameterIds.find(name->second);
    if (id == parameterIds.end()) {
        setLastErrorNumber(kNotFound);
        return kNotFound;
    }
    setLastErrorNumber(0);
    return id->second;
}

std::int32_t FgQxWrapperImpl::getNrOfParameter() { return static_cast<std::int32_t>(parameterNames.size()); }

// An unknown name gives mask 0, and the last error tells the caller why.
std::uint64_t FgQxWrapperImpl::getEventMask(const char* name) {
    const auto found = name == nullptr ? eventMasks.end() : eventMasks.find(name);
    if (found == eventMasks.end()) {
        setLastErrorNumber(kNotFound);
        return 0;
    }
    setLastErrorNumber(0);
    return found->second;
}

// The mask must equal a registered one as a whole; it is not split into bits. Registration keeps
// one name per mask, so the name written last is the one returned.
const char* FgQxWrapperImpl::getEventName(std::uint64_t mask) {
    const auto found = eventNames.find(mask);
    if (found == eventNames.end()) {
        setLastErrorNumber(kNotFound);
        return nullptr;
    }
    setLastErrorNumber(0);
    return found->second.c_str();
}

// Reports an unknown index by throwing the number and leaves the last error alone, so the caller
// has to catch it and store it if needed.
std::int32_t FgQxWrapperImpl::processOfDmaIndex(std::int32_t dmaIndex) const {
    const auto found = dmaIndexToProcess.find(dmaIndex);
    if (found == dmaIndexToProcess.end()) throw kNotFound;
    return found->second;
}

// ---- string hand-out -------------------------------------------------------------------------

// A text answer, cut to the scratch size (655,360 characters): into the
// caller's buffer, or (value type 22) as a handed-out copy whose address is
// written through out.
void FgQxWrapperImpl::deliverText(const std::string& text, void* out, std::int32_t type) {
    // One character is held back for the terminator: a text of exactly kStringScratchSize
    // characters loses its last one. The caller's buffer must have room for length + 1 bytes.
    const std::size_t length = std::min(text.size(), kStringScratchSize - 1);
    if (type != FG_PARAM_TYPE_CHAR_PTR_PTR) {
        std::memcpy(out, text.data(), length);
        static_cast<char*>(out)[length] = '\0';
        return;
    }
    const std::string cut(text, 0, length);
    char* copy = handOutString(cut.c_str());
    // The address is written as bytes, so out need not be aligned for a pointer. The caller then
    // owns the copy until it gives it back for release.
    std::memcpy(out, &copy, sizeof copy);
}

// Each copy is entered in handedOutStrings, which is how a later release recognises it. If the
// insert throws, the copy is deleted first, because no one else knows its address yet.
char* FgQxWrapperImpl::handOutString(const char* text) {
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    try {
        templates::platform::RecursiveMutexGuard guard(&handedOutStringsLock);
        handedOutStrings.insert(copy);
    } catch (...) {
        delete[] copy;
        throw;
    }
    return copy;
}

bool FgQxWrapperImpl::isHandedOut(const void* copy) const {
    templates::platform::RecursiveMutexGuard guard(&handedOutStringsLock);
    return handedOutStrings.count(static_cast<char*>(const_cast<void*>(copy))) != 0;
}

bool FgQxWrapperImpl::releaseHandedOutString(void* copy) {
    char* text = static_cast<char*>(copy);
    {
        templates::platform::RecursiveMutexGuard guard(&handedOutStringsLock);
        // The erase decides who may delete: when two threads release the same address, only one
        // sees a count of 1. The entry also has to go before the memory does, or a new copy placed
        // at the same address could lose its entry.
        if (handedOutStrings.erase(text) == 0) return false;
    }
    delete[] text;
    return true;
}

std::int32_t FgQxWrapperImpl::freeParameterStringWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                                          std::int32_t type) {
    // Identifiers above the offset belong to varnlib5 and are passed on without it: with an offset
    // of 2,000,000, 2,000,005 becomes 5. This branch comes first, so the DMA index is not checked
    // here for them.
    if (id > kDirectQxIdOffset) {
        const std::int32_t result =
            sdkFreeParameterStringWithType(id - kDirectQxIdOffset, value, static_cast<std::uint32_t>(dmaIndex), type);
        setLastErrorNumber(result);
        return result;
    }
    if (dmaIndexToProcess.find(dmaIndex) == dmaIndexToProcess.end()) {
        setLastErrorNumber(kNotFound);
        return kNotFound;
    }
    // These strings were allocated by varnlib5 and are not in handedOutStrings, so they have to go
    // back to it.
    if (isInnerHandleString(id)) {
        return sdkFreeParameterStringWithType(id, value, static_cast<std::uint32_t>(dmaIndex), type);
    }
    if (!releaseHandedOutString(value)) {
        setLastErrorNumber(kNotFound);
        return kNotFound;
    }
    return 0;
}

}}  // namespace brix::wrapper
