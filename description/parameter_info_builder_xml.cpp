/*
 * Renders one port's node tree as XML text in a single pass over an in-memory stream. build()
 * writes the header, then walks each root tree; a parameter of a rendered kind is written at once,
 * and its name is noted in the category tree under root_. The categories come after the walk
 * because their member lists are complete only then. root_ is the state that the walk and the
 * category output share, so registerFeature() has to run before writeCategory().
 */
#include "description/parameter_info_builder_xml.h"

#include <cstring>
#include <locale>
#include <map>
#include <ostream>
#include <sstream>

#include "description/xml_text.h"

using brix::description::escapeXml;
using brix::description::toXmlName;

namespace {

// Compared with the raw display name of a parameter's direct parent, before any conversion to an
// XML name; the match is exact, including case.
const char* const kDirectRegisterAccess = "Direct Register Access";

// Integer limits as the document states them. A kind-1 node holds unsigned
// limits, but its minimum is read with sign so that a negative minimum
// (0xFFFFFFF8 for -8) does not end up above the maximum. A kind-11 node (taken
// over from the inner handle's tree) holds signed limits; a maximum that would
// then lie below the minimum (0xFFFFFFFF over a minimum of 0) is read without
// sign. Whatever the node holds, the maximum written is never below the
// minimum written.
struct IntegerLimits {
    // 64 bits wide so that a negative 32-bit minimum and an unsigned 32-bit maximum fit side by
    // side, such as -8 and 4294967295.
    int64_t min;
    int64_t max;
    int64_t inc;
};

IntegerLimits integerLimits(const ParameterInfoNode& node)
{
    const auto& i = node.u.integer;
    IntegerLimits limits;
    limits.min = i.min;
    if (node.kind == PINODE_INTEGER_KIND11) {
        limits.max = i.max;
        // Reading without sign helps only a negative maximum. With minimum 10 and maximum 5 the
        // cast gives 5 again, and the last check raises it to 10.
        if (limits.max < limits.min)
            limits.max = static_cast<uint32_t>(i.max);
        limits.inc = i.inc;
    } else {
        limits.max = static_cast<uint32_t>(i.max);
        // Read without sign like the maximum: a stored -1 becomes 4294967295.
        limits.inc = static_cast<uint32_t>(i.inc);
    }
    if (limits.max < limits.min)
        limits.max = limits.min;
    return limits;
}

// Looks at the read and write bits only; other bits in access have no effect. With neither bit set
// the result is an empty text, so the AccessMode element is written empty.
const char* accessMode(int32_t access)
{
    const bool readable = (access & PIACCESS_READ) != 0;
    const bool writable = (access & PIACCESS_WRITE) != 0;
    if (readable && writable)
        return "RW";
    if (readable)
        return "RO";
    if (writable)
        return "WO";
    return "";
}

}  // namespace

// The list is kept by reference and must outlive the builder. A null model name becomes an empty
// text.
ParameterInfoBuilderXML::ParameterInfoBuilderXML(const ParameterInfoList& list, const char* modelName, int32_t port)
    : list_(list), modelName_(modelName ? modelName : ""), port_(port), root_(new XmlCategory{"Root", {}, {}})
{
}

ParameterInfoBuilderXML::~ParameterInfoBuilderXML() = default;

void ParameterInfoBuilderXML::build(std::string& text)
{
    // Drops the categories of an earlier build; without this a second call would list each feature
    // twice.
    root_.reset(new XmlCategory{"Root", {}, {}});

    std::ostringstream out;
    // The classic locale keeps digit grouping and a decimal comma out of the numbers, whatever the
    // global locale is. Twelve significant digits write 1234567.5 in full, where the default of
    // six would give 1.23457e+06.
    out.imbue(std::locale::classic());
    out.precision(12);

    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n";
    writeHeader(out);
    // Follows the root chain as the list keeps it, newest root first. Roots have no parent, hence
    // the null.
    for (const ParameterInfoNode* root = list_.getTree(port_); root; root = root->nextRoot)
        walk(out, root, nullptr);
    writeCategory(out, *root_);
    out << "<Port Name=\"DevicePort\"></Port>\n";
    out << "</RegisterDescription>\n";
    // Assigned last, so an exception during the rendering leaves the caller's text as it was.
    text = out.str();
}

void ParameterInfoBuilderXML::writeHeader(std::ostream& out) const
{
    out << "<RegisterDescription\n"
        << "ModelName=\"" << escapeXml(modelName_.c_str()) << "\"\n"
        << "VendorName=\"Valdorn\"\n"
        << "StandardNameSpace=\"None\"\n"
        << "SchemaMajorVersion=\"1\"\n"
        << "SchemaMinorVersion=\"0\"\n"
        << "SchemaSubMinorVersion=\"1\"\n"
        << "MajorVersion=\"1\"\n"
        << "MinorVersion=\"0\"\n"
        << "SubMinorVersion=\"0\"\n"
        << "ProductGuid=\"0\"\n"
        << "VersionGuid=\"0\"\n"
        << "xmlns=\"http://www.genicam.org/GenApi/Version_1_0\"\n"
        << "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        << "xsi:schemaLocation=\"http://www.genicam.org/GenApi/Version_1_0 GenApiSchema_Version_1_0.xsd\""
        << ">\n";
}

// Categories: their children in child-index order; the root chain is followed
// by build(). Parameters are visited with the category that holds them.
void ParameterInfoBuilderXML::walk(std::ostream& out, const ParameterInfoNode* node,
                                   const ParameterInfoNode* parent)
{
    // The kind has to be tested before u.category is read, since it tells which part of u was
    // filled.
    if (node->kind != PINODE_CATEGORY) {
        visit(out, *node, parent);
        return;
    }
    const auto& c = node->u.category;
    // A missing child array or a null child is passed over. Categories are descended into whatever
    // their visible value is; that flag is tested in visit() for parameters.
    for (int32_t i = 0; i < c.childCount && c.children; ++i)
        if (c.children[i])
            walk(out, c.children[i], node);
}

void ParameterInfoBuilderXML::visit(std::ostream& out, const ParameterInfoNode& node,
                                    const ParameterInfoNode* parent)
{
    if (node.visible == 0)
        return;
    // Only the direct parent counts: a parameter in a subcategory of this category has another
    // parent and is still rendered.
    if (parent && parent->displayName && std::strcmp(parent->displayName, kDirectRegisterAccess) == 0)
        return;

    const std::string name = escapeXml(node.sdkName);
    switch (node.kind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        writeInteger(out, node, name);
        break;
    case PINODE_ENUMERATION:
        writeEnumeration(out, node, name);
        break;
    case PINODE_STRING:
        writeString(out, node, name);
        break;
    case PINODE_DOUBLE:
        writeFloat(out, node, name);
        break;
    // Leaves before registerFeature(), so that no category refers to a feature without an element.
    default:
        return;
    }
    registerFeature(node, parent);
    out << "\n\r";
}

// Writes two elements tied together by name: for "Width" the register is "Width_Reg", and the
// Integer "Width" points to it through pValue. The limits stand in the Integer, the address and
// access in the register.
void ParameterInfoBuilderXML::writeInteger(std::ostream& out, const ParameterInfoNode& node,
                                           const std::string& name) const
{
    const IntegerLimits limits = integerLimits(node);
    out << "<IntReg Name=\"" << name << "_Reg\">\n";
    writeRegisterBlock(out, node, 4);
    out << "<Sign>Signed</Sign>\n"
        << "<Endianess>LittleEndian</Endianess>\n"
        << "</IntReg>\n"
        << "<Integer Name='" << name << "'>\n";
    writeDescription(out, node);
    out << "<pValue>" << name << "_Reg</pValue>\n"
        << "<Min>" << limits.min << "</Min>\n"
        << "<Max>" << limits.max << "</Max>\n";
    // A zero increment is expressed by leaving the element out.
    if (limits.inc != 0)
        out << "<Inc>" << limits.inc << "</Inc>\n";
    out << "</Integer>";
}

void ParameterInfoBuilderXML::writeEnumeration(std::ostream& out, const ParameterInfoNode& node,
                                               const std::string& name) const
{
    // One entry per value, ascending; a later entry of the same value wins;
    // entries without a symbolic name are left out.
    std::map<int32_t, const char*> entries;
    const auto& e = node.u.enumeration;
    // With either array missing, the enumeration is still written, just without entries. Entries
    // (2, "A"), (0, "B"), (2, "C") come out as B with 0, then C with 2. A later entry without a
    // symbol does not remove an earlier one of the same value.
    if (e.entryValues && e.entrySymbols)
        for (int32_t i = 0; i < e.entryCount; ++i)
            if (e.entrySymbols[i])
                entries[e.entryValues[i]] = e.entrySymbols[i];

    out << "<Enumeration Name='" << name << "'>\n";
    writeDescription(out, node);
    for (const auto& entry : entries)
        out << "<EnumEntry Name=\"" << escapeXml(entry.second) << "\">\n"
            << "<Value>" << entry.first << "</Value>\n"
            << "</EnumEntry>\n";
    out << "<pValue>" << name << "_Reg</pValue>\n"
        << "</Enumeration>\n\n"
        << "<IntReg Name=\"" << name << "_Reg\">\n";
    writeRegisterBlock(out, node, 4);
    out << "<Sign>Unsigned</Sign>\n"
        << "<Endianess>LittleEndian</Endianess>\n"
        << "</IntReg>";
}

// The register is itself the feature here, so it bears the plain name without "_Reg" and needs no
// pValue. The length is a fixed 4096, independent of any current content.
void ParameterInfoBuilderXML::writeString(std::ostream& out, const ParameterInfoNode& node,
                                          const std::string& name) const
{
    out << "<StringReg Name=\"" << name << "\">\n";
    writeDescription(out, node);
    writeRegisterBlock(out, node, 4096);
    out << "</StringReg>";
}

void ParameterInfoBuilderXML::writeFloat(std::ostream& out, const ParameterInfoNode& node,
                                         const std::string& name) const
{
    const double min = node.u.real.min;
    double max = node.u.real.max;
    // Raises the maximum as for integers: a minimum of 5 with a maximum of 2 is written as 5 and
    // 5.
    if (max < min)
        max = min;
    out << "<FloatReg Name=\"" << name << "_Reg\">\n";
    writeRegisterBlock(out, node, 8);
    out << "<Endianess>LittleEndian</Endianess>\n"
        << "</FloatReg>\n"
        << "<Float Name=\"" << name << "\">\n";
    writeDescription(out, node);
    out << "<pValue>" << name << "_Reg</pValue>\n"
        << "<Min>" << min << "</Min>\n"
        << "<Max>" << max << "</Max>\n"
        << "</Float>";
}

// The part that all register elements share; the caller opens and closes the element and adds sign
// and byte order where needed. An identifier of 0 yields no Address element.
void ParameterInfoBuilderXML::writeRegisterBlock(std::ostream& out, const ParameterInfoNode& node, int length)
{
    if (node.id != 0)
        out << "<Address>" << node.id << "</Address>\n";
    out << "<Length>" << length << "</Length>\n"
        << "<AccessMode>" << accessMode(node.access) << "</AccessMode>\n"
        << "<pPort>DevicePort</pPort>\n";
}

void ParameterInfoBuilderXML::writeDescription(std::ostream& out, const ParameterInfoNode& node)
{
    if (node.displayName && node.displayName[0] != '\0')
        out << "<Description>" << escapeXml(node.displayName) << "</Description>\n";
}

// Categories are written side by side, not nested: the parent names its subcategories as pFeature,
// and each of them follows as an element of its own after the parent is closed.
void ParameterInfoBuilderXML::writeCategory(std::ostream& out, const XmlCategory& category)
{
    out << "<Category Name='" << category.name << "' ";
    if (category.name == "Root")
        out << "NameSpace='Standard'";
    out << " >\n";
    for (const auto& sub : category.subcategories)
        out << "<pFeature>" << sub->name << "</pFeature>\n";
    for (const auto& feature : category.features)
        out << "<pFeature>" << feature << "</pFeature>\n";
    out << "</Category>\n";
    for (const auto& sub : category.subcategories)
        writeCategory(out, *sub);
}

// A parameter is listed in the category named after its parent category (by
// name only, so two categories of one display name become one). A parent
// without a name, or whose name has no character usable in an XML name, lists
// its parameters in "Root" itself.
void ParameterInfoBuilderXML::registerFeature(const ParameterInfoNode& node, const ParameterInfoNode* parent)
{
    const std::string categoryName = toXmlName(parent ? parent->displayName : nullptr);
    const std::string featureName = toXmlName(toXmlName(node.sdkName).c_str());
    if (categoryName.empty()) {
        root_->features.push_back(featureName);
        return;
    }
    // Categories are created on demand, so one without rendered parameters does not appear, and
    // their order is that of their first rendered parameter. Nesting is flattened: a category
    // three levels deep in the tree is still listed directly under "Root".
    for (const auto& sub : root_->subcategories) {
        if (sub->name == categoryName) {
            sub->features.push_back(featureName);
            return;
        }
    }
    root_->subcategories.push_back(std::unique_ptr<XmlCategory>(new XmlCategory{categoryName, {}, {}}));
    root_->subcategories.back()->features.push_back(featureName);
}
