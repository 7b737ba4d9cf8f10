// The parameter description of the applet object: the parameter-information
// trees that start-up builds (one per camera process, through the design's
// tree builder) and their rendering as a GenApi document for
// Fg_getParameterInfoXML.
#include <vector>

#include "description/parameter_info_xml_entry.h"
#include "description/parameter_tree_builder.h"
#include "qdlrt.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

namespace {

// The registers of the design image in qdlrt's index order (1 .. count). An
// index for which qdlrt gives no name has no register to describe and is left
// out.
description::DirectRegisterList designRegisters(QdlImageHandle image) {
    description::DirectRegisterList registers;
    const int count = qdl_registerCount(image);
    if (count < 1) return registers;
    registers.reserve(static_cast<std::size_t>(count));
    for (int index = 1; index <= count; ++index) {
        const char* name = qdl_registerName(image, index);
        if (name == nullptr) continue;
        const std::int32_t id = qdl_registerId(image, name);
        registers.push_back(description::DirectRegister{
            name, id, qdl_registerWidth(image, id), qdl_registerWritable(image, id) != 0});
    }
    return registers;
}

}  // namespace

void FgQxWrapperImpl::buildParameterInfo() {
    const auto buildTrees = design().buildParameterTrees;
    if (buildTrees == nullptr) return;

    // "Direct Register Access": the design's registers, only while direct register access is on.
    description::DirectRegisterList registers;
    if (directRegisterAccess) registers = designRegisters(getAppletHandle());

    // "Direct QX Access": the registry's DQXA_ identifiers in ascending order of
    // their names, copied from the inner handle's tree of port 0.
    std::vector<std::int32_t> directQxIds;
    directQxIds.reserve(directQxParameterIds.size());
    for (const auto& entry : directQxParameterIds) directQxIds.push_back(entry.second);
    const ParameterInfoNode* innerTree = directQxIds.empty() ? nullptr : sdkGetParameterInfo();

    buildTrees(getParameterInfoList(), numberOfProcesses(), directRegisterAccess ? &registers : nullptr, innerTree,
               directQxIds, [this](std::int32_t port, std::int32_t id, ParameterInfoNode* node) {
                   parameterInfoNodes[port][id] = node;
               });
}

std::int32_t FgQxWrapper::getParameterInfoXML(Fg_Struct*, std::int32_t port, char* buffer,
                                              unsigned int* bufferLength) {
    const std::int32_t result =
        description::renderParameterInfoXml(getParameterInfoList(), getAppletName(), port, buffer, bufferLength,
                                            *xmlDocuments_);
    setLastErrorNumber(result);
    return result;
}

// The document is rendered under the object lock: the node limits and
// accesses that setters change are read in one state.
std::int32_t FgQxWrapperImpl::getParameterInfoXML(Fg_Struct* record, std::int32_t port, char* buffer,
                                                  unsigned int* bufferLength) {
    templates::platform::CriticalSectionGuard guard(&objectLock);
    return FgQxWrapper::getParameterInfoXML(record, port, buffer, bufferLength);
}

}}  // namespace brix::wrapper
