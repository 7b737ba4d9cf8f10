#include "wrapper/fg_qx_wrapper_impl.h"

#include <cstring>
#include <stdexcept>

#include "brix_hw.h"
#include "core/logging/logging.h"
#include "core/platform/platform.h"
#include "qdlrt.h"
#include "registers/register_catalogue.h"
#include "registry/applet_settings.h"
#include "wrapper/startup_failure.h"

namespace brix { namespace wrapper {

namespace {

constexpr std::int32_t kMissingValue = -2070;
constexpr std::int32_t kFileWrite = -5001;  // a port-section key could not be written

// "2.1.2.6" -> "2.6": the last two of the four version fields.
std::string lastTwoVersionFields(const char* version) {
    const std::string text = version != nullptr ? version : "";
    const std::size_t last = text.rfind('.');
    if (last == std::string::npos || last == 0) return text;
    const std::size_t before = text.rfind('.', last - 1);
    return before == std::string::npos ? text : text.substr(before + 1);
}

}  // namespace

// The constructor touches neither the board nor varnlib5: it reads the
// direct-register-access switch and the inspect.conf beside its own library.
// The caches of the design's applet class hold their defaults from their
// member initialisers.
FgQxWrapperImpl::FgQxWrapperImpl(const DesignDescription& design)
    : FgQxWrapper(design.numberOfProcesses),
      design_(design),
      loggerName_(std::string("brix.wrapper.") + design.appletName),
      shortVersion_(lastTwoVersionFields(design.version)),
      inspectConfig(true, false),
      libraryBaseName("none"),
      qxIds(design.registers != nullptr ? design.registers->count : 0),
      parameterDescriptions(static_cast<std::size_t>(design.numberOfProcesses)) {
    directRegisterAccess = environmentSwitchOn(kDirectRegisterAccessVariable);
    inspectConfig.useSections = true;
    inspectConfig.caseSensitive = true;
    // Any address inside this library names its file.
    const std::string path =
        templates::platform::modulePathOfAddress(reinterpret_cast<const void*>(&lastTwoVersionFields), false);
    if (const auto file = splitLibraryPath(path)) {
        libraryBaseName = file->baseName;
        // A missing or unreadable file leaves the store empty.
        inspectConfig.load(inspectConfigPath(file->folder), true, true);
    }
}

FgQxWrapperImpl::~FgQxWrapperImpl() noexcept(false) {
    // Copies that callers never gave back are freed with the object.
    for (char* copy : handedOutStrings) delete[] copy;
    handedOutStrings.clear();
}

// ---- identity ------------------------------------------------------------------------------

// The save and the load hold the object lock for their whole work, so no set
// on another thread lands between two of their keys (the setters and getters
// they call take no lock themselves).
std::int32_t FgQxWrapperImpl::saveConfig(Fg_Struct* innerHandle, const char* fileName) {
    templates::platform::CriticalSectionGuard guard(&objectLock);
    sectionKeyLeftOut_ = false;
    std::int32_t result = FgQxWrapper::saveConfig(innerHandle, fileName);
    if (result == 0 && sectionKeyLeftOut_) {
        result = kFileWrite;
        setLastErrorNumber(result);
    }
    return result;
}

std::int32_t FgQxWrapperImpl::loadConfig(Fg_Struct* innerHandle, const char* fileName) {
    templates::platform::CriticalSectionGuard guard(&objectLock);
    return FgQxWrapper::loadConfig(innerHandle, fileName);
}

void FgQxWrapperImpl::startCameraProcess(std::int32_t) {}

// Every camera process's description read from the design at start-up, in
// process order, as one guarded run.
void FgQxWrapperImpl::readDesignDebugInfo() {
    try {
        for (std::int32_t process = 0; process < numberOfProcesses(); ++process) startCameraProcess(process);
    } catch (const StartupFailure& failure) {
        // The family's start-up fails with it.
        throw failure.code;
    } catch (...) {
        // A text that cannot be read or is not understood, or a failed trigger
        // write, ends the reading here; start-up goes on with what was read.
    }
}

FgQxWrapper::Logger* FgQxWrapperImpl::getLogger() {
    if (appletLogger == nullptr) appletLogger = tools::logging::Logging::getLogger(loggerName_.c_str());
    return appletLogger;
}

const char* FgQxWrapperImpl::getVendorName() { return "Valdorn GmbH"; }
const char* FgQxWrapperImpl::getAppletName() { return design_.appletName; }
const char* FgQxWrapperImpl::getVersion() { return shortVersion_.c_str(); }
std::int32_t FgQxWrapperImpl::getAppletId() { return 0; }

std::int32_t FgQxWrapperImpl::processChannelToDma(std::int32_t, std::int32_t) {
    throw std::runtime_error("processChannelToDma() is not implemented.");
}
std::int32_t FgQxWrapperImpl::mapDmaToFormat(std::int32_t) {
    throw std::runtime_error("mapDmaToFormat() is not implemented.");
}
std::int32_t FgQxWrapperImpl::setDmaAlignment(std::int32_t, std::int32_t) {
    throw std::runtime_error("setDmaAlignment() is not implemented.");
}
std::int32_t FgQxWrapperImpl::getDmaAlignment(std::int32_t) {
    throw std::runtime_error("getDmaAlignment() is not implemented.");
}

// ---- locked set and get --------------------------------------------------------------------

std::int32_t FgQxWrapperImpl::setParameterWithType(std::int32_t id, const void* value, std::int32_t dmaIndex,
                                                   std::int32_t type) {
    if (value == nullptr) {
        setLastErrorNumber(kMissingValue);
        return kMissingValue;
    }
    std::int32_t result = 0;
    {
        templates::platform::CriticalSectionGuard guard(&objectLock);
        if (id > kDirectQxIdOffset) {
            result = sdkSetParameterWithType(id - kDirectQxIdOffset, value, static_cast<std::uint32_t>(dmaIndex),
                                             type);
        } else if (directRegisterAccess && id > kDirectRegisterIdOffset) {
            result = writeRawRegister(id - kDirectRegisterIdOffset, value);
        } else {
            try {
                setSdkParameter(id, value, dmaIndex, type);
            } catch (int code) {
                result = code;
            }
        }
        // Stored before the lock is released: a set or get on another thread
        // cannot slip its own result in between.
        setLastErrorNumber(result);
    }
    return result;
}

std::int32_t FgQxWrapperImpl::getParameterWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                                   std::int32_t type) {
    if (value == nullptr) {
        setLastErrorNumber(kMissingValue);
        return kMissingValue;
    }
    std::int32_t result = 0;
    {
        templates::platform::CriticalSectionGuard guard(&objectLock);
        if (id > kDirectQxIdOffset) {
            result = sdkGetParameterWithType(id - kDirectQxIdOffset, value, static_cast<std::uint32_t>(dmaIndex),
                                             type);
        } else if (directRegisterAccess && id > kDirectRegisterIdOffset) {
            result = readRawRegister(id - kDirectRegisterIdOffset, value);
        } else {
            try {
                getSdkParameter(id, value, dmaIndex, type);
            } catch (int code) {
                result = code;
            }
        }
        // Stored before the lock is released: a set or get on another thread
        // cannot slip its own result in between.
        setLastErrorNumber(result);
    }
    return result;
}

// A register wider than 32 bits goes as a 64-bit value, low word first.
std::int32_t FgQxWrapperImpl::writeRawRegister(std::int32_t registerId, const void* value) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (qdl_registerWidth(getAppletHandle(), registerId) > 32) {
        std::uint64_t wide = 0;
        std::memcpy(&wide, value, sizeof wide);
        low = static_cast<std::uint32_t>(wide);
        high = static_cast<std::uint32_t>(wide >> 32);
    } else {
        std::memcpy(&low, value, sizeof low);
    }
    return brixhw_writeRegister(getBoardHandle(), registerId, low, high);
}

std::int32_t FgQxWrapperImpl::readRawRegister(std::int32_t registerId, void* value) {
    std::uint64_t buffer = 0;
    const std::int32_t result = brixhw_readRegister(getBoardHandle(), registerId, &buffer);
    if (result == 0) {
        if (qdl_registerWidth(getAppletHandle(), registerId) > 32) {
            std::memcpy(value, &buffer, sizeof buffer);
        } else {
            const std::uint32_t low = static_cast<std::uint32_t>(buffer);
            std::memcpy(value, &low, sizeof low);
        }
    }
    return result;
}

}}  // namespace brix::wrapper
