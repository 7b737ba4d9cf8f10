// The buffer and length rules of Fg_getParameterInfoXML, for the applet
// object's getParameterInfoXML: renders the port's tree as a GenApi document
// and hands it to the caller.
#ifndef BRIX_DESCRIPTION_PARAMETER_INFO_XML_ENTRY_H
#define BRIX_DESCRIPTION_PARAMETER_INFO_XML_ENTRY_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "description/parameter_info_list.h"

namespace brix { namespace description {

constexpr int kXmlOk = 0;
constexpr int kXmlBufferTooSmall = -500;   // buffer with length 0, or too small for text + NUL
constexpr int kXmlInvalidArgument = -2070; // no length pointer
constexpr int kXmlNoTree = -2075;          // port outside the list or without a tree

// length: on entry the size of buffer in bytes; on success it receives the
// document's length + 1 (the terminating NUL counted).
// In this order:
//  - no length pointer: -2070;
//  - a buffer with *length == 0: -500;
//  - a port without a tree: -2075;
//  - with a buffer whose *length is not above the document's length: -500;
//  - otherwise the buffer receives the document, its NUL and NUL bytes up to
//    *length; *length = document length + 1 (also for a size query without
//    buffer); 0.
// *length is changed only on success. modelName is the applet name written as
// the document's ModelName. The caller stores the result as its last error.
// Out of memory while rendering: std::bad_alloc.
int renderParameterInfoXml(const ParameterInfoList& list, const char* modelName, int32_t port, char* buffer,
                           unsigned int* length);

// The documents of the ports, each kept until a node of its port changes
// (ParameterInfoList::revision), so that a size query and the fetch that
// follows it render the document once and hand out the same text.
class XmlDocumentCache {
public:
    // The port's document, rendered when the port changed since the last call.
    // Out of memory: std::bad_alloc.
    std::shared_ptr<const std::string> document(const ParameterInfoList& list, const char* modelName, int32_t port);

private:
    struct Entry {
        uint64_t revision = 0;
        std::string modelName;
        std::shared_ptr<const std::string> text;
    };
    std::mutex lock_;
    std::map<int32_t, Entry> ports_;
};

// renderParameterInfoXml with the document taken from the cache.
int renderParameterInfoXml(const ParameterInfoList& list, const char* modelName, int32_t port, char* buffer,
                           unsigned int* length, XmlDocumentCache& cache);

}}  // namespace brix::description

#endif
