// What one deliverable adds to the common applet code: its constants, its
// embedded data, its register catalogue and the factory of its applet object.
//
// Every applet library defines exactly one DesignDescription and hands it to the
// common code through appletDesign(), which the applet target implements (see
// BRIX_DEFINE_APPLET_DESIGN below). Std_entry, Info and the applet object read
// everything design-specific from it, so a new design is a new table and a
// factory, never a copy of the start-up code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "description/parameter_tree_builder.h"

namespace brix { namespace wrapper {

class FgQxWrapperImpl;
struct RegisterCatalogue;

// A block of bytes embedded in the library (the design image, the icon).
struct EmbeddedBlock {
    const unsigned char* data;
    std::uint32_t size;
};

struct DesignDescription {
    // The applet name: library base name, image name stem ("KavraNN.qdl"),
    // logger name suffix ("brix.wrapper.KavraNN").
    const char* appletName;
    // Four-field version ("2.1.2.6") and the same with its build stamp.
    const char* version;
    const char* versionWithBuildStamp;
    // Camera processes served by the design: 4, 2 or 1.
    std::int32_t numberOfProcesses;
    // The qdl design image that start-up hands to qdlrt, and the 32x32 PNG icon.
    EmbeddedBlock image;
    EmbeddedBlock icon;
    // The design's register catalogue, in catalogue order (QxIdTable layout).
    const RegisterCatalogue* registers;
    // Creates the design's applet object; may throw std::bad_alloc.
    FgQxWrapperImpl* (*createApplet)(const DesignDescription& design);
    // The answer of the export Info (no applet object needed); null answers
    // -2130 for every identifier.
    int (*answerInfo)(const DesignDescription& design, int infoId, unsigned int camera, int argument, void* value,
                      const char** text);
    // The design's parameter-information trees (buildParameterInfo): fills
    // ports 0 .. processCount-1 of the fresh list with the design's fixed tree,
    // "Direct Register Access" when `directRegisters` is given and "Direct QX
    // Access" when `directQxIds` is not empty, handing every parameter node to
    // `sink`. Null: the design describes no parameters (every port has no tree).
    void (*buildParameterTrees)(ParameterInfoList& list, std::int32_t processCount,
                                const description::DirectRegisterList* directRegisters,
                                const ParameterInfoNode* innerTreeRoot, const std::vector<std::int32_t>& directQxIds,
                                const description::NodeSink& sink);
};

// The description of the design of this library. Implemented once per applet
// library, by its own target.
const DesignDescription& appletDesign();

}}  // namespace brix::wrapper

// Defines appletDesign() for a description object of the applet target.
#define BRIX_DEFINE_APPLET_DESIGN(description) \
    namespace brix { namespace wrapper { \
    const DesignDescription& appletDesign() { return (description); } \
    }}
