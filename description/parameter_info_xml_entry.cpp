#include "description/parameter_info_xml_entry.h"

#include <cstring>
#include <string>

#include "description/parameter_info_builder_xml.h"

namespace brix { namespace description {

int renderParameterInfoXml(const ParameterInfoList& list, const char* modelName, int32_t port, char* buffer,
                           unsigned int* length)
{
    if (!length)
        return kXmlInvalidArgument;
    if (buffer && *length == 0)
        return kXmlBufferTooSmall;
    if (!list.getTree(port))
        return kXmlNoTree;

    std::string text;
    {
        ParameterInfoBuilderXML builder(list, modelName, port);
        builder.build(text);
    }
    if (buffer) {
        if (text.size() >= *length)
            return kXmlBufferTooSmall;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        std::memset(buffer + text.size() + 1, 0, *length - text.size() - 1);
    }
    *length = static_cast<unsigned int>(text.size() + 1);
    return kXmlOk;
}

}}  // namespace brix::description
