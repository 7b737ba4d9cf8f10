// SdkContext: the applet object's private record of its binding to varnlib5
// and to the design image. Created with the applet object, destroyed with it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/platform/platform.h"
#include "description/parameter_info_list.h"
#include "qdlrt.h"
#include "varnlib5.h"
#include "wrapper/last_error_holder.h"
#include "wrapper/sdk_function_table.h"

namespace brix { namespace wrapper {

struct SdkContext {
    explicit SdkContext(std::int32_t numberOfProcesses);
    // Releases varnlib5, closes the design image, then frees the table and the
    // parameter-information list. The inner handle is not touched: the export
    // Fg_FreeGrabber frees it before the object goes.
    ~SdkContext();
    SdkContext(const SdkContext&) = delete;
    SdkContext& operator=(const SdkContext&) = delete;

    std::unique_ptr<SdkFunctionTable> functionTable;
    Fg_Struct* innerHandle = nullptr;
    std::uint32_t boardHandle = 0;
    QdlImageHandle imageHandle = 0;
    templates::platform::ModuleHandle sdkModule = nullptr;
    decltype(&::Fg_InitHandleSlaveAware) initHandleSlaveAware = nullptr;
    decltype(&::Fg_InitHandle) initHandle = nullptr;
    decltype(&::Fg_getParameterIdByName) getParameterIdByName = nullptr;
    decltype(&::Fg_getLastErrorNumber) getLastErrorNumber = nullptr;
    std::unique_ptr<::ParameterInfoList> parameterInfoList;
    LastErrorHolder lastError;
};

// Process-wide board and design-image handles of the inner handle opened last.
// A non-zero value is stored and returned; 0 returns the stored value unchanged.
// Nothing clears them; Info reads them.
std::uint32_t globalBoardHandle(std::uint32_t value);
std::uint32_t globalAppletHandle(std::uint32_t value);

}}  // namespace brix::wrapper
