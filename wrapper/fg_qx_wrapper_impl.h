// FgQxWrapperImpl: the applet object, one per opened board. It is built by the
// design's factory (DesignDescription::createApplet) and holds what every design
// shares: the object lock, the string hand-out, the register identifiers, the
// parameter and event registry. A design derives from it for its generated parts
// (register accessors, per-camera setters and getters).
//
// Every member of this class is defined in wrapper/. What needs the layers
// above it (the dispatchers over the design's routes, the port sections of the
// configuration file, the start-up defaults) it names as pure operations that
// the design's applet class takes from dispatch/dispatching_applet.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/key_value_config.h"
#include "core/templates/locks.h"
#include "registers/qx_id_table.h"
#include "registry/camera_derived_state.h"
#include "registry/parameter_registry.h"
#include "wrapper/design_description.h"
#include "wrapper/fg_qx_wrapper.h"

namespace brix { namespace wrapper {

class ParameterRouteTable;
class DesignConfiguration;

class FgQxWrapperImpl : public FgQxWrapper {
public:
    // Identifier bands of the SDK parameters.
    static constexpr std::int32_t kDirectRegisterIdOffset = 1000000;  // DRA_: qdlrt register id + 1,000,000
    static constexpr std::int32_t kDirectQxIdOffset = 2000000;        // DQXA_: inner handle id + 2,000,000
    // A text handed out as a copy (value type 22) is cut to this size, NUL included.
    static constexpr std::size_t kStringScratchSize = 655361;

    explicit FgQxWrapperImpl(const DesignDescription& design);
    ~FgQxWrapperImpl() noexcept(false) override;

    const DesignDescription& design() const { return design_; }
    std::int32_t numberOfProcesses() const { return design_.numberOfProcesses; }

    // ---- virtual operations --------------------------------------------------------
    Logger* getLogger() override;
    // The port sections (dispatch/dispatching_applet.h).
    bool loadConfigSections(Fg_ConfigFileParser& parser) override = 0;
    void saveConfigSections(Fg_ConfigFileParser& parser) override = 0;
    // FgQxWrapper's save; -5001 also when a port-section line could not be
    // written or a key that the load reads was left out.
    // The save, the load and the GenApi document hold the object lock throughout.
    std::int32_t saveConfig(Fg_Struct* innerHandle, const char* fileName) override;
    std::int32_t loadConfig(Fg_Struct* innerHandle, const char* fileName) override;
    std::int32_t getParameterInfoXML(Fg_Struct* record, std::int32_t port, char* buffer,
                                     unsigned int* bufferLength) override;
    // Not offered by this family: each throws std::runtime_error.
    std::int32_t processChannelToDma(std::int32_t process, std::int32_t channel) override;
    std::int32_t mapDmaToFormat(std::int32_t dmaIndex) override;
    std::int32_t setDmaAlignment(std::int32_t dmaIndex, std::int32_t alignment) override;
    std::int32_t getDmaAlignment(std::int32_t dmaIndex) override;
    void buildParameterInfo() override;
    // Locked set and get: null value -2070; DQXA_ ids to the inner handle, DRA_ ids
    // to brix_hw while direct register access is on, all others to the dispatcher.
    // The result is stored as the last error.
    std::int32_t setParameterWithType(std::int32_t id, const void* value, std::int32_t dmaIndex,
                                      std::int32_t type) override;
    std::int32_t getParameterWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                      std::int32_t type) override;
    std::int32_t freeParameterStringWithType(std::int32_t id, void* value, std::int32_t dmaIndex,
                                             std::int32_t type) override;
    std::int32_t getParameterIdByName(const char* name) override;
    const char* getParameterName(std::int32_t index) override;
    std::int32_t getParameterId(std::int32_t index) override;
    std::int32_t getNrOfParameter() override;
    std::uint64_t getEventMask(const char* name) override;
    const char* getEventName(std::uint64_t mask) override;
    const char* getVendorName() override;
    const char* getAppletName() override;
    const char* getVersion() override;
    std::int32_t getAppletId() override;

    // ---- design seam ------------------------------------------------------------------
    // The design's SDK parameter and event tables; the design's applet class
    // answers its own. Here: no parameters, no events.
    virtual const ParameterRegistryTables& registryTables() const;
    // The derived state of a camera process, held by the design's applet class;
    // null for a process the design does not have (and here, where there is none).
    virtual CameraDerivedState* cameraDerivedState(std::int32_t process);
    // The design's configuration-file port sections and start-up defaults
    // (dispatch/design_configuration.h).
    virtual const DesignConfiguration& configuration() const = 0;

    // ---- start-up steps after the inner handle is open (Std_entry, in this order) ----
    // Registry of SDK parameters, DMA indices, DRA_ and DQXA_ parameters and events,
    // from registryTables(). Runs once; reports nothing.
    virtual void registerParameters();
    // The identifier of every catalogue register, in catalogue order; a name the
    // inner handle does not resolve (0 or below) is logged at level 4 and keeps
    // that answer. Never stops early, never fails.
    void resolveQxIds();
    // (buildParameterInfo, slot 8, comes here.)
    // The design's debug-injection points and output formats: startCameraProcess
    // for every camera process in order; the first failure ends the reading
    // silently; a StartupFailure (wrapper/startup_failure.h) hands its
    // code on to Std_entry.
    virtual void readDesignDebugInfo();
    // Design seam of readDesignDebugInfo: reads the process's design texts,
    // writes its derived start values and stops its trigger generators;
    // failures are thrown as int codes. Here: nothing.
    virtual void startCameraProcess(std::int32_t process);
    // Writes every parameter's default to the hardware (skipped with flags bit 0).
    virtual void applyDefaults() = 0;

    // ---- dispatch --------------------------------------------------------------------
    // The set and get dispatchers, called under the object lock; failures are
    // thrown as int codes.
    virtual void setSdkParameter(std::int32_t id, const void* value, std::int32_t dmaIndex, std::int32_t type) = 0;
    virtual void getSdkParameter(std::int32_t id, void* value, std::int32_t dmaIndex, std::int32_t type) = 0;
    // The design's routes of its SDK parameters (camera/parameter_handlers.h).
    virtual const ParameterRouteTable& parameterRoutes() const = 0;
    // Camera process serving a DMA index; throws -2070 when none does.
    std::int32_t processOfDmaIndex(std::int32_t dmaIndex) const;

    // ---- string hand-out (value type 22) ----------------------------------------------
    // A new copy of exactly strlen(text) + 1 bytes, recorded as handed out.
    char* handOutString(const char* text);
    bool isHandedOut(const void* copy) const;

    // ---- register access by catalogue position --------------------------------------
    // The generated accessors writeReg_<Name> / readReg_<Name> call these with
    // their fixed position. Null value: -2070; missing entry point: -12; a non-zero
    // status of the inner handle: that status. Thrown as int when throwOnError is
    // set, dropped otherwise.
    void writeRegisterAt(std::size_t position, const void* value, std::uint32_t index, std::int32_t type,
                         bool throwOnError);
    void readRegisterAt(std::size_t position, void* value, std::uint32_t index, std::int32_t type,
                        bool throwOnError);
    const QxIdTable& getQxIds() const { return qxIds; }

private:
    // Steps of registerParameters.
    void switchOnInnerScalarParameters();
    std::vector<std::string> registerDirectRegisterParameters();
    std::vector<std::string> registerDirectQxParameters();
    void registerEvents(const ParameterRegistryTables& tables);

    bool releaseHandedOutString(void* copy);
    std::int32_t writeRawRegister(std::int32_t registerId, const void* value);
    std::int32_t readRawRegister(std::int32_t registerId, void* value);

    const DesignDescription& design_;
    std::string loggerName_;
    std::string shortVersion_;

protected:
    // A text answer of the get dispatcher: into the caller's buffer, or with
    // value type 22 as a handed-out copy (cut to the scratch area).
    void deliverText(const std::string& text, void* out, std::int32_t type);

    bool sectionKeyLeftOut_ = false;  // the last saveConfigSections failed a line or left out a key the load reads
    Logger* appletLogger = nullptr;  // not owned
    templates::platform::CriticalSection objectLock;
    // inspect.conf beside the library, sectioned and case-sensitive; the section
    // of this applet is libraryBaseName. registerParameters reads it and adds to it.
    tools::KeyValueConfig inspectConfig;
    // The library's file name without folder and extension; "none" when the
    // file cannot be located.
    std::string libraryBaseName;
    std::set<char*> handedOutStrings;
    mutable templates::platform::RecursiveMutex handedOutStringsLock;
    QxIdTable qxIds;
    std::map<std::int32_t, std::int32_t> dmaIndexToProcess;
    std::map<std::string, std::int32_t> parameterIds;
    std::map<std::string, std::int32_t> directQxParameterIds;
    std::map<std::int32_t, std::string> parameterNames;
    std::vector<std::map<std::string, std::string>> parameterDescriptions;
    std::map<std::string, std::uint64_t> eventMasks;
    std::map<std::uint64_t, std::string> eventNames;
};

}}  // namespace brix::wrapper
