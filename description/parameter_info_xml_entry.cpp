/*
 * Renders a port's parameter tree as GenApi text and hands it out under the caller's buffer and
 * length contract. Both entry points run the same argument checks and end in handOut; they differ
 * in whether the text is rendered afresh or taken from XmlDocumentCache. The cache holds one text
 * per port, and its mutex stays locked while a stale text is rendered again.
 */
#include "description/parameter_info_xml_entry.h"

#include <cstring>
#include <string>

#include "description/parameter_info_builder_xml.h"

namespace brix { namespace description {

namespace {

std::string renderDocument(const ParameterInfoList& list, const char* modelName, int32_t port)
{
    std::string text;
    ParameterInfoBuilderXML builder(list, modelName, port);
    builder.build(text);
    return text;
}

// The document into the caller's buffer by the rules above (arguments checked).
int handOut(const std::string& text, char* buffer, unsigned int* length)
{
    if (buffer) {
        // size() leaves out the NUL, so equality is already too small: a 10-character document
        // needs *length of at least 11. This also keeps the memset size below from wrapping.
        if (text.size() >= *length)
            return kXmlBufferTooSmall;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        std::memset(buffer + text.size() + 1, 0, *length - text.size() - 1);
    }
    *length = static_cast<unsigned int>(text.size() + 1);
    return kXmlOk;
}

}  // namespace

int renderParameterInfoXml(const ParameterInfoList& list, const char* modelName, int32_t port, char* buffer,
                           unsigned int* length)
{
    if (!length)
        return kXmlInvalidArgument;
    if (buffer && *length == 0)
        return kXmlBufferTooSmall;
    if (!list.getTree(port))
        return kXmlNoTree;
    return handOut(renderDocument(list, modelName, port), buffer, length);
}

std::shared_ptr<const std::string> XmlDocumentCache::document(const ParameterInfoList& list, const char* modelName,
                                                              int32_t port)
{
    const char* model = modelName ? modelName : "";
    std::lock_guard<std::mutex> guard(lock_);
    const uint64_t revision = list.revision(port);
    Entry& entry = ports_[port];
    if (!entry.text || entry.revision != revision || entry.modelName != model) {
        // Dropped before rendering: if that throws, the entry has no text and the next call
        // renders again.
        entry.text.reset();
        entry.text = std::make_shared<const std::string>(renderDocument(list, modelName, port));
        entry.revision = revision;
        entry.modelName = model;
    }
    return entry.text;
}

int renderParameterInfoXml(const ParameterInfoList& list, const char* modelName, int32_t port, char* buffer,
                           unsigned int* length, XmlDocumentCache& cache)
{
    if (!length)
        return kXmlInvalidArgument;
    if (buffer && *length == 0)
        return kXmlBufferTooSmall;
    if (!list.getTree(port))
        return kXmlNoTree;
    // The temporary shared_ptr lives until handOut returns, so the text survives even if another
    // thread replaces the cache entry meanwhile.
    return handOut(*cache.document(list, modelName, port), buffer, length);
}

}}  // namespace brix::description
