// The binding of the applet object to varnlib5: the SdkContext, the start-up
// steps that fill it, and the thin calls through the inner handle.
#include <atomic>

#include "core/logging/logging.h"
#include "qdlrt.h"
#include "wrapper/fg_qx_wrapper.h"
#include "wrapper/sdk_context.h"

namespace brix { namespace wrapper {

namespace platform = templates::platform;

namespace {

// Given by the thin calls when varnlib5 has no such function; no call is made then.
constexpr std::int32_t kEntryPointMissing = -12;
constexpr std::int32_t kLibraryMissing = -2031;
// Stands in when no inner handle was opened and varnlib5 names no negative error of its own.
constexpr std::int32_t kNoImage = -100;

// Shared by all applet objects of the process. Each slot is atomic by itself, but the two are not
// updated as a pair, so a reader may see the board of one open and the image of another.
std::atomic<std::uint32_t> processBoardHandle{0};
std::atomic<std::uint32_t> processAppletHandle{0};

// Because 0 means read, a slot can never be set back to 0. Relaxed order keeps each value whole
// but orders no other memory around it.
std::uint32_t storeOrRead(std::atomic<std::uint32_t>& slot, std::uint32_t value) {
    if (value != 0) {
        slot.store(value, std::memory_order_relaxed);
        return value;
    }
    return slot.load(std::memory_order_relaxed);
}

// The cast is unchecked: the function type and the symbol name must be matched by hand at each
// call.
template <class Function>
Function lookUp(platform::ModuleHandle module, const char* name) {
    return reinterpret_cast<Function>(platform::getSymbol(module, name));
}

}  // namespace

std::uint32_t globalBoardHandle(std::uint32_t value) { return storeOrRead(processBoardHandle, value); }
std::uint32_t globalAppletHandle(std::uint32_t value) { return storeOrRead(processAppletHandle, value); }

// ---- SdkContext ----------------------------------------------------------------------------

SdkContext::SdkContext(std::int32_t numberOfProcesses)
    : functionTable(new SdkFunctionTable()), parameterInfoList(new ::ParameterInfoList(numberOfProcesses)) {}

// The tests let this run after a start-up that stopped half-way, when the library or the image was
// never set. Once the library is freed, the fetched entry points must not be called, so
// releaseInnerHandle has to come earlier.
SdkContext::~SdkContext() {
    if (sdkModule != nullptr) {
        platform::freeLibrary(sdkModule);
        sdkModule = nullptr;
    }
    if (imageHandle != 0) {
        qdl_closeImage(imageHandle);
        imageHandle = 0;
    }
    functionTable.reset();
    parameterInfoList.reset();
}

// ---- start-up steps -------------------------------------------------------------------------

std::int32_t FgQxWrapper::bindSdkLibrary(const char* libraryName) {
    // Has to run before openSdkHandle, which looks up its functions in the module stored here.
    SdkContext& sdk = *sdk_;
    sdk.sdkModule = platform::loadLibrary(libraryName);
    if (sdk.sdkModule == nullptr) {
        tools::logging::logMessage(getLogger(), 6, [&](std::ostream& out) { out << "error opening dll '" << libraryName << "'"; });
        sdk.lastError.set(kLibraryMissing);
        return kLibraryMissing;
    }
    SdkFunctionTable& table = *sdk.functionTable;
// The list macro expands this once per function, with the name turned into the symbol to look up.
// The position must match the one that the table's accessors use. A symbol that is not found does
// not stop the binding; the thin calls test their entry before use.
#define BRIX_FETCH_SDK_ENTRY(position, name) table.entries[position] = platform::getSymbol(sdk.sdkModule, #name);
    BRIX_SDK_FUNCTION_LIST(BRIX_FETCH_SDK_ENTRY)
#undef BRIX_FETCH_SDK_ENTRY
    sdk.getParameterIdByName = lookUp<decltype(sdk.getParameterIdByName)>(sdk.sdkModule, "Fg_getParameterIdByName");
    return 0;
}

std::int32_t FgQxWrapper::openSdkHandle(const char* imageName, std::uint32_t boardHandle,
                                        QdlImageHandle imageHandle, std::int32_t flags) {
    SdkContext& sdk = *sdk_;
    sdk.initHandleSlaveAware = lookUp<decltype(sdk.initHandleSlaveAware)>(sdk.sdkModule, "Fg_InitHandleSlaveAware");
    sdk.initHandle = lookUp<decltype(sdk.initHandle)>(sdk.sdkModule, "Fg_InitHandle");
    sdk.getLastErrorNumber = lookUp<decltype(sdk.getLastErrorNumber)>(sdk.sdkModule, "Fg_getLastErrorNumber");

    // One of the two open functions is enough; only the lack of both ends the start-up.
    if (sdk.initHandleSlaveAware == nullptr && sdk.initHandle == nullptr) {
        tools::logging::logMessage(getLogger(), 6, [](std::ostream& out) {
            out << "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'";
        });
        sdk.lastError.set(kLibraryMissing);
        return kLibraryMissing;
    }

    // The slave-aware function is preferred when the library has it. The other takes no flags, so
    // flags has no effect on that route.
    const bool slaveAware = sdk.initHandleSlaveAware != nullptr;
    sdk.innerHandle = slaveAware ? sdk.initHandleSlaveAware(imageName, boardHandle, imageHandle, flags)
                                 : sdk.initHandle(imageName, boardHandle, imageHandle);
    if (sdk.innerHandle != nullptr) {
        // Published only after success, so a failed open leaves the process-wide handles of the
        // previous one in place.
        globalBoardHandle(boardHandle);
        globalAppletHandle(imageHandle);
        return 0;
    }

    tools::logging::logMessage(getLogger(), 5, [&](std::ostream& out) {
        out << (slaveAware ? "error calling 'Fg_InitHandleSlaveAware' (qdlName = '"
                           : "error calling 'Fg_InitHandle' (qdlName = '")
            << imageName << "')";
    });
    // There is no handle to ask about, so the error is requested with a null one. A report of 0 or
    // 5 becomes -100 below, while -12 stays -12.
    std::int32_t result = sdk.getLastErrorNumber != nullptr ? sdk.getLastErrorNumber(nullptr) : kNoImage;
    // No handle is a failure whatever varnlib5 reports: an applet object never
    // goes on without its inner handle.
    if (result >= 0) result = kNoImage;
    sdk.lastError.set(result);
    return result;
}

// From here on the destructor of SdkContext closes imageHandle, so the caller must not close it as
// well.
void FgQxWrapper::setBoardAndAppletHandles(std::uint32_t boardHandle, QdlImageHandle imageHandle) {
    sdk_->boardHandle = boardHandle;
    sdk_->imageHandle = imageHandle;
}

std::int32_t FgQxWrapper::releaseInnerHandle() {
    Fg_Struct* handle = sdk_->innerHandle;
    // Cleared before the call, so a second release finds null and returns 0 instead of freeing the
    // handle twice.
    sdk_->innerHandle = nullptr;
    const auto entry = sdk_->functionTable->Fg_FreeGrabberEntry();
    if (entry == nullptr || handle == nullptr) return 0;
    return entry(handle);
}

// ---- thin calls ------------------------------------------------------------------------------

std::int32_t FgQxWrapper::getQxIdByName(const char* name) {
    // The negative result fits the callers' test for id <= 0: resolveQxIds and
    // registerDirectQxParameters then treat the name as unresolved.
    if (sdk_->getParameterIdByName == nullptr) return kEntryPointMissing;
    return sdk_->getParameterIdByName(sdk_->innerHandle, name);
}

// Like the other thin calls, this returns the status unchanged and does not store it as the last
// error; that is left to the caller.
std::int32_t FgQxWrapper::sdkGetParameterWithType(std::int32_t id, void* value, std::uint32_t index,
                                                  std::int32_t type) {
    const auto entry = sdk_->functionTable->Fg_getParameterWithTypeEntry();
    if (entry == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle, id, value, index, type);
}

std::int32_t FgQxWrapper::sdkSetParameterWithType(std::int32_t id, const void* value, std::uint32_t index,
                                                  std::int32_t type) {
    const auto entry = sdk_->functionTable->Fg_setParameterWithTypeEntry();
    if (entry == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle, id, value, index, type);
}

// Expects varnlib5's own identifier: freeParameterStringWithType takes off the DQXA_ offset before
// it calls this.
std::int32_t FgQxWrapper::sdkFreeParameterStringWithType(std::int32_t id, void* value, std::uint32_t index,
                                                         std::int32_t type) {
    const auto entry = sdk_->functionTable->Fg_freeParameterStringWithTypeEntry();
    if (entry == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle, id, value, index, type);
}

// No type is passed on, so nothing here tells varnlib5 how large the memory behind value is; it
// has to suit the parameter.
std::int32_t FgQxWrapper::sdkGetParameter(std::int32_t id, void* value, std::uint32_t index) {
    const auto entry = sdk_->functionTable->Fg_getParameterEntry();
    if (entry == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle, id, value, index);
}

std::int32_t FgQxWrapper::sdkSetParameter(std::int32_t id, const void* value, std::uint32_t index) {
    const auto entry = sdk_->functionTable->Fg_setParameterEntry();
    if (entry == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle, id, value, index);
}

// Asks for port 0 only. Null also covers a missing entry point, so callers must test the tree
// before they walk it.
ParameterInfoNode* FgQxWrapper::sdkGetParameterInfo() {
    const auto entry = sdk_->functionTable->Fg_getParameterInfoEntry();
    if (entry == nullptr) return nullptr;
    return entry(sdk_->innerHandle, 0);
}

std::int32_t FgQxWrapper::getSdkLastErrorNumber() {
    const auto entry = sdk_->functionTable->Fg_getLastErrorNumberEntry();
    // Unlike the query after a failed open, this one needs an inner handle. Without it the result
    // is -12, the same as for a missing function.
    if (entry == nullptr || sdk_->innerHandle == nullptr) return kEntryPointMissing;
    return entry(sdk_->innerHandle);
}

}}  // namespace brix::wrapper
