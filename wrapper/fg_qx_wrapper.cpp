/*
 * Supplies the base part of the applet object: it creates and tears down the SdkContext and gives
 * default answers that a derived class may override. The shading operations ignore their arguments
 * and refuse. The event lookups keep no table: each call scans the design image through the
 * context's image handle, translating between an event's index and a one-bit mask.
 */
#include "wrapper/fg_qx_wrapper.h"

#include <cstring>

#include "core/logging/logging.h"
#include "description/parameter_info_xml_entry.h"
#include "qdlrt.h"

namespace brix { namespace wrapper {

namespace {
constexpr std::int32_t kNotAvailable = -2130;
// One event per bit of the 64-bit mask; a larger limit would make the shifts below undefined.
constexpr int kMaxEvents = 64;
}  // namespace

// The context lives from here until the destructor resets it, so the accessors dereference sdk_
// unchecked.
FgQxWrapper::FgQxWrapper(std::int32_t numberOfProcesses)
    : sdk_(new SdkContext(numberOfProcesses)), xmlDocuments_(new description::XmlDocumentCache) {}

FgQxWrapper::~FgQxWrapper() noexcept(false) {
    // Releases varnlib5 and closes the design image; the node index goes after.
    sdk_.reset();
}

FgQxWrapper::Logger* FgQxWrapper::getLogger() {
    // Fetched on first use and kept; FgQxWrapperImpl overrides this with a cache of its own.
    if (baseLogger_ == nullptr) baseLogger_ = tools::logging::Logging::getLogger("brix.wrapper.FgQxWrapper");
    return baseLogger_;
}

ParameterInfoNode* FgQxWrapper::getParameterInfoOfPort(std::int32_t port) const {
    return sdk_->parameterInfoList->getTree(port);
}

// ---- shading: not offered by these applets ------------------------------------------
void* FgQxWrapper::allocShading(std::int32_t, std::int32_t) { return nullptr; }
std::int32_t FgQxWrapper::freeShading(void*) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadSetSubValueLine(void*, std::int32_t, std::int32_t, float) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadSetMultValueLine(void*, std::int32_t, std::int32_t, float) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadSetFixedPatternNoiseLine(void*, std::int32_t, std::int32_t, std::int32_t) {
    return kNotAvailable;
}
// The negative code takes the place of a line count, so test the sign before using it as a bound.
std::int32_t FgQxWrapper::shadGetMaxLine(void*) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadGetAccess(void*) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadFreeAccess(void*) { return kNotAvailable; }
std::int32_t FgQxWrapper::shadWriteActLine(void*, std::int32_t) { return kNotAvailable; }

// ---- events straight from the design image ---------------------------------------------
std::uint64_t FgQxWrapper::getEventMask(const char* name) {
    if (name == nullptr) return 0;
    for (int i = 0; i < kMaxEvents; ++i) {
        const QdlEventRecord* event = qdl_describeEvent(getAppletHandle(), i);
        // A gap in the numbering is skipped, so later events are still found.
        if (event == nullptr || event->name == nullptr) continue;
        // Index 5 gives mask 32. The shift is done in 64 bits because a plain int could not hold
        // the higher indices.
        if (std::strcmp(event->name, name) == 0) return std::uint64_t(1) << i;
    }
    return 0;
}

const char* FgQxWrapper::getEventName(std::uint64_t mask) {
    for (int i = 0; i < kMaxEvents; ++i) {
        // Only a mask with exactly one bit set can match: 32 selects index 5, while 0 or 48 ends
        // in null.
        if (mask != (std::uint64_t(1) << i)) continue;
        const QdlEventRecord* event = qdl_describeEvent(getAppletHandle(), i);
        // Passes on the record's own pointer, not a copy.
        return event != nullptr ? event->name : nullptr;
    }
    return nullptr;
}

}}  // namespace brix::wrapper
