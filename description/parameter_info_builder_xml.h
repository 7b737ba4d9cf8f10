// Renders one port's parameter-information tree as a GenApi register
// description (GenICam GenApi schema 1.0). Every rendered parameter becomes a
// register of the synthetic port "DevicePort" (address = SDK identifier) with
// a feature element pointing to it; a "Root" category at the end lists one
// category per parent category of the rendered parameters.
//
// Rendered kinds: 1 and 11 (Integer over an IntReg), 3 (Enumeration over an
// IntReg), 5 (StringReg), 6 (Float over a FloatReg). Arrays and 64-bit kinds
// are not rendered; nodes with visible == 0 and nodes directly under
// "Direct Register Access" are skipped.
//
// The document is well-formed UTF-8 (texts are converted by toXmlUtf8 and
// escaped), and never states a minimum above its maximum.
#ifndef BRIX_DESCRIPTION_PARAMETER_INFO_BUILDER_XML_H
#define BRIX_DESCRIPTION_PARAMETER_INFO_BUILDER_XML_H

#include <cstdint>
#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "description/parameter_info_list.h"

// One category of the document: its subcategories (only the root has any) and
// its feature names, both in the order they were added.
struct XmlCategory {
    std::string name;
    std::vector<std::unique_ptr<XmlCategory>> subcategories;
    std::vector<std::string> features;
};

class ParameterInfoBuilderXML {
public:
    // The list is read, not owned; modelName (the applet name) is copied.
    ParameterInfoBuilderXML(const ParameterInfoList& list, const char* modelName, int32_t port);
    virtual ~ParameterInfoBuilderXML();
    ParameterInfoBuilderXML(const ParameterInfoBuilderXML&) = delete;
    ParameterInfoBuilderXML& operator=(const ParameterInfoBuilderXML&) = delete;

    // Fills text with the whole document of the port's tree, built anew.
    // Out of memory: std::bad_alloc.
    void build(std::string& text);

private:
    void writeHeader(std::ostream& out) const;
    void walk(std::ostream& out, const ParameterInfoNode* node, const ParameterInfoNode* parent);
    void visit(std::ostream& out, const ParameterInfoNode& node, const ParameterInfoNode* parent);
    void writeInteger(std::ostream& out, const ParameterInfoNode& node, const std::string& name) const;
    void writeEnumeration(std::ostream& out, const ParameterInfoNode& node, const std::string& name) const;
    void writeString(std::ostream& out, const ParameterInfoNode& node, const std::string& name) const;
    void writeFloat(std::ostream& out, const ParameterInfoNode& node, const std::string& name) const;
    static void writeRegisterBlock(std::ostream& out, const ParameterInfoNode& node, int length);
    static void writeDescription(std::ostream& out, const ParameterInfoNode& node);
    static void writeCategory(std::ostream& out, const XmlCategory& category);
    void registerFeature(const ParameterInfoNode& node, const ParameterInfoNode* parent);

    const ParameterInfoList& list_;
    std::string modelName_;
    int32_t port_;
    std::unique_ptr<XmlCategory> root_;
};

#endif
