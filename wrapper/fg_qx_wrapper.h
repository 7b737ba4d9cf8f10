// FgQxWrapper: the abstract base of the applet object. It fixes the 34 virtual
// operations through which the exports reach the applet (in this slot order),
// owns the SdkContext, and gives the members through which the object reaches
// varnlib5 and the design image.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "parameter_info_node.h"
#include "varnlib5.h"
#include "wrapper/sdk_context.h"

namespace brix { namespace tools { namespace logging { class Logger; } } }
namespace brix { namespace description { class XmlDocumentCache; } }

// Reader and writer of camera configuration files (.zcf).
class Fg_ConfigFileParser;

namespace brix { namespace wrapper {

class FgQxWrapper {
public:
    using Logger = tools::logging::Logger;

    explicit FgQxWrapper(std::int32_t numberOfProcesses);
    FgQxWrapper(const FgQxWrapper&) = delete;
    FgQxWrapper& operator=(const FgQxWrapper&) = delete;

    // ---- virtual operations, in slot order ------------------------------------
    /*  0 */ virtual Logger* getLogger();
    /*  1 */ virtual bool loadConfigSections(Fg_ConfigFileParser& parser) = 0;
    /*  2 */ virtual void saveConfigSections(Fg_ConfigFileParser& parser) = 0;
    /*  3 */ virtual std::int32_t processChannelToDma(std::int32_t process, std::int32_t channel) = 0;
    /*  4 */ virtual std::int32_t mapDmaToFormat(std::int32_t dmaIndex) = 0;
    /*  5 */ virtual std::int32_t setDmaAlignment(std::int32_t dmaIndex, std::int32_t alignment) = 0;
    /*  6 */ virtual std::int32_t getDmaAlignment(std::int32_t dmaIndex) = 0;
    /*  7 */ virtual ~FgQxWrapper() noexcept(false);
    /*  8 */ virtual void buildParameterInfo() = 0;
    /*  9 */ virtual std::int32_t setParameterWithType(std::int32_t id, const void* value, std::int32_t dmaIndex,
                                                       std::int32_t type) = 0;
    /* 10 */ virtual std::int32_t getParameterWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                                       std::int32_t type) = 0;
    /* 11 */ virtual std::int32_t freeParameterStringWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                                              std::int32_t type) = 0;
    /* 12 */ virtual std::int32_t getParameterIdByName(const char* name) = 0;
    /* 13 */ virtual const char* getParameterName(std::int32_t index) = 0;
    /* 14 */ virtual std::int32_t getParameterId(std::int32_t index) = 0;
    /* 15 */ virtual std::int32_t getNrOfParameter() = 0;
    /* 16 */ virtual std::int32_t saveConfig(Fg_Struct* innerHandle, const char* fileName);
    /* 17 */ virtual std::int32_t loadConfig(Fg_Struct* innerHandle, const char* fileName);
    /* 18 */ virtual std::int32_t getParameterInfoXML(Fg_Struct* record, std::int32_t port, char* buffer,
                                                      unsigned int* bufferLength);
    /* 19 */ virtual void* allocShading(std::int32_t set, std::int32_t dmaIndex);
    /* 20 */ virtual std::int32_t freeShading(void* shading);
    /* 21 */ virtual std::int32_t shadSetSubValueLine(void* access, std::int32_t x, std::int32_t channel, float sub);
    /* 22 */ virtual std::int32_t shadSetMultValueLine(void* access, std::int32_t x, std::int32_t channel, float mult);
    /* 23 */ virtual std::int32_t shadSetFixedPatternNoiseLine(void* access, std::int32_t x, std::int32_t channel,
                                                               std::int32_t on);
    /* 24 */ virtual std::int32_t shadGetMaxLine(void* access);
    /* 25 */ virtual std::int32_t shadGetAccess(void* access);
    /* 26 */ virtual std::int32_t shadFreeAccess(void* access);
    /* 27 */ virtual std::int32_t shadWriteActLine(void* access, std::int32_t line);
    /* 28 */ virtual std::uint64_t getEventMask(const char* name);
    /* 29 */ virtual const char* getEventName(std::uint64_t mask);
    /* 30 */ virtual const char* getVendorName() = 0;
    /* 31 */ virtual const char* getAppletName() = 0;
    /* 32 */ virtual const char* getVersion() = 0;
    /* 33 */ virtual std::int32_t getAppletId() = 0;

    // ---- start-up steps (Std_entry) ---------------------------------------------
    // Loads varnlib5 by its bare file name and fills the function table.
    // 0, or -2031 (logged at level 6, stored as the last error).
    std::int32_t bindSdkLibrary(const char* libraryName);
    // Opens the inner handle on the design image. 0, or a negative code (stored
    // as the last error). A failed opening never answers 0.
    std::int32_t openSdkHandle(const char* imageName, std::uint32_t boardHandle, QdlImageHandle imageHandle,
                               std::int32_t flags);
    // From here on the SdkContext owns the image handle.
    void setBoardAndAppletHandles(std::uint32_t boardHandle, QdlImageHandle imageHandle);
    // Frees the inner handle through varnlib5 when both are there: varnlib5's
    // result, or 0 when nothing was freed. The handle is forgotten either way.
    std::int32_t releaseInnerHandle();

    // ---- accessors of the SdkContext (no checks) ----------------------------------
    const SdkFunctionTable& getSdkFunctionTable() const { return *sdk_->functionTable; }
    Fg_Struct* getSdkHandle() const { return sdk_->innerHandle; }
    std::uint32_t getBoardHandle() const { return sdk_->boardHandle; }
    QdlImageHandle getAppletHandle() const { return sdk_->imageHandle; }
    ::ParameterInfoList& getParameterInfoList() const { return *sdk_->parameterInfoList; }
    LastErrorHolder& getLastErrorHolder() const { return sdk_->lastError; }
    void setLastErrorNumber(std::int32_t value) { sdk_->lastError.set(value); }
    std::int32_t getLastErrorNumber() const { return sdk_->lastError.read(); }
    // Root of the port's parameter-information tree; none outside 0 .. processes-1.
    ParameterInfoNode* getParameterInfoOfPort(std::int32_t port) const;

    // ---- thin calls into varnlib5 with the inner handle ----------------------------
    // Each passes its arguments unchanged and answers varnlib5's result, or -12
    // (none for sdkGetParameterInfo) when the entry point is missing.
    std::int32_t getQxIdByName(const char* name);
    std::int32_t sdkGetParameterWithType(std::int32_t id, void* value, std::uint32_t index, std::int32_t type);
    std::int32_t sdkSetParameterWithType(std::int32_t id, const void* value, std::uint32_t index, std::int32_t type);
    std::int32_t sdkFreeParameterStringWithType(std::int32_t id, void* value, std::uint32_t index,
                                                std::int32_t type);
    std::int32_t sdkGetParameter(std::int32_t id, void* value, std::uint32_t index);
    std::int32_t sdkSetParameter(std::int32_t id, const void* value, std::uint32_t index);
    ParameterInfoNode* sdkGetParameterInfo();
    // varnlib5's last error for the inner handle; -12 without the entry point or handle.
    std::int32_t getSdkLastErrorNumber();

private:
    Logger* baseLogger_ = nullptr;  // not owned: loggers belong to the logging service
    std::unique_ptr<SdkContext> sdk_;
    // The GenApi documents of the ports, kept until a node of the port changes.
    std::unique_ptr<description::XmlDocumentCache> xmlDocuments_;

protected:
    // Per camera process: SDK parameter identifier -> node of that process's tree.
    // The nodes belong to the trees; filled by buildParameterInfo.
    std::map<std::int32_t, std::map<std::int32_t, ParameterInfoNode*>> parameterInfoNodes;
    // Raw register access for DRA_ parameters; set by the applet object.
    bool directRegisterAccess = false;
};

}}  // namespace brix::wrapper
