// The applet object's dispatch part: the set and get dispatchers over the
// design's routes, the configuration file's port sections and the start-up
// defaults, all from the design's tables. A design's applet class derives
// from it (designs/common/design_applet.h) and answers parameterRoutes() and
// configuration() with its own tables; the common applet object
// (wrapper/fg_qx_wrapper_impl.h) only names these operations.
#pragma once

#include <cstdint>

#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

class DispatchingApplet : public FgQxWrapperImpl {
public:
    explicit DispatchingApplet(const DesignDescription& design) : FgQxWrapperImpl(design) {}

    // The design's routes and configuration; here: none (every identifier is
    // unknown to the dispatchers, no port sections, no defaults).
    const ParameterRouteTable& parameterRoutes() const override;
    const DesignConfiguration& configuration() const override;

    // dispatch/set_path.cpp, dispatch/get_path.cpp
    void setSdkParameter(std::int32_t id, const void* value, std::int32_t dmaIndex, std::int32_t type) override;
    void getSdkParameter(std::int32_t id, void* value, std::int32_t dmaIndex, std::int32_t type) override;
    // dispatch/configuration_sections.cpp
    bool loadConfigSections(Fg_ConfigFileParser& parser) override;
    void saveConfigSections(Fg_ConfigFileParser& parser) override;
    // dispatch/startup_defaults.cpp
    void applyDefaults() override;
};

}}  // namespace brix::wrapper
