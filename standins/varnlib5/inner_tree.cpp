// The parameter-information tree of an inner handle, in the ParameterInfoNode
// layout. Root categories, linked through nextRoot from the one added last:
// "Design Registers" (one category per process, "Device1_Process<N>", with one
// node per register of the design), "Simulation" and "Acquisition" (varnlib5's
// own parameters). Register nodes: INT32 an integer (kind 1, maximum
// 2^width - 1), INT64 a 64-bit integer (kind 9), DOUBLE a double (kind 6),
// TEXT a string (kind 5), MEMORY an integer array (kind 7) with its element
// count; access 3 for a writable register, else 1. Every node carries the
// inner-handle identifier that Fg_getParameterIdByName gives for its name.
#include "varnlib5_internal.h"

#include <cfloat>
#include <cstring>

namespace brix { namespace varnlib5 {

using namespace sim;

// Zeroing leaves links, counts and union fields empty, so the builder sets just what differs.
// Other nodes and the caller keep these addresses, so nodes_ must not move its elements as it
// grows.
ParameterInfoNode* InfoTree::node() {
    nodes_.emplace_back();
    ParameterInfoNode* n = &nodes_.back();
    std::memset(n, 0, sizeof *n);
    return n;
}

// The copy lives as long as the tree. When texts_ grows, its owning pointers move but the
// characters stay where they are.
char* InfoTree::text(const std::string& s) {
    texts_.push_back(std::make_unique<char[]>(s.size() + 1));
    std::memcpy(texts_.back().get(), s.c_str(), s.size() + 1);
    return texts_.back().get();
}

// The entries start as null. A count of 0 still gives a pointer, but one that must not be read
// through.
ParameterInfoNode** InfoTree::children(std::size_t count) {
    childArrays_.push_back(std::make_unique<ParameterInfoNode*[]>(count));
    return childArrays_.back().get();
}

char** InfoTree::texts(std::size_t count) {
    textArrays_.push_back(std::make_unique<char*[]>(count));
    return textArrays_.back().get();
}

std::int32_t* InfoTree::values(std::size_t count) {
    valueArrays_.push_back(std::make_unique<std::int32_t[]>(count));
    return valueArrays_.back().get();
}

namespace {

// One choice of an enumeration parameter; the parameter field holds the identifier of the own
// parameter it belongs to.
struct EnumEntry {
    std::int32_t parameter;
    const char* text;
    std::int32_t value;
    const char* symbol;
};

// ownLeaf copies the matching rows in this order. A new enumeration parameter needs rows here, or
// its node ends up with an entry count of 0.
const EnumEntry kEnumEntries[] = {
    {96003, "Normal", 0, "FG_SIM_NORMAL"},
    {96003, "Test", 1, "FG_SIM_TEST"},
};

// Width 8 gives 255. Widths of 0 and of 64 or more give all ones, since shifting a 64-bit value by
// 64 is not defined in C++.
std::uint64_t widthMaximum(std::uint32_t width) {
    return width == 0 || width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// Collects nodes while the number of children is still open and writes the fixed arrays at the
// end. Until finish has run, the categories have no child arrays and the tree has no root. The
// nodes belong to the tree, so the builder can go once it is finished.
class Builder {
public:
    Builder(InfoTree& tree, int port) : tree_(tree), port_(port) {}

    ParameterInfoNode* category(ParameterInfoNode* parent, const std::string& name) {
        ParameterInfoNode* n = tree_.node();
        n->kind = PINODE_CATEGORY;
        n->displayName = tree_.text(name);
        n->port = port_;
        if (parent == nullptr) {
            // With roots A and then B added, nextRoot of B is A and prevRoot of A is B. The list
            // is thus walked from the newest root back to the oldest.
            n->nextRoot = roots_.empty() ? nullptr : roots_.back();
            if (!roots_.empty()) roots_.back()->prevRoot = n;
            roots_.push_back(n);
        } else {
            n->depth = parent->depth + 1;
            n->parentName = tree_.text(parent->displayName);
            attach(parent, n);
        }
        return n;
    }

    // Fills what all leaves share. The limits depend on the kind and are left to the caller, who
    // must write the union member that matches it.
    ParameterInfoNode* leaf(ParameterInfoNode* parent, int kind, const std::string& name, std::int32_t id, bool writable,
                            const char* unit) {
        ParameterInfoNode* n = tree_.node();
        n->kind = kind;
        n->displayName = tree_.text(name);
        n->sdkName = tree_.text(name);
        n->access = writable ? (PIACCESS_READ | PIACCESS_WRITE) : PIACCESS_READ;
        n->rangeMode = 1;
        n->visible = 1;
        n->id = id;
        n->unit = unit != nullptr ? tree_.text(unit) : nullptr;
        n->port = port_;
        attach(parent, n);
        return n;
    }

    void finish() {
        // A category that never got a child has no entry here and keeps the zero count and null
        // array it was created with.
        for (auto& entry : children_) {
            ParameterInfoNode* parent = entry.first;
            const std::vector<ParameterInfoNode*>& list = entry.second;
            parent->u.category.childCount = static_cast<std::int32_t>(list.size());
            parent->u.category.nextChildIndex = static_cast<std::int32_t>(list.size());
            ParameterInfoNode** array = tree_.children(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) array[i] = list[i];
            parent->u.category.children = array;
        }
        tree_.root = roots_.empty() ? nullptr : roots_.back();
    }

private:
    void attach(ParameterInfoNode* parent, ParameterInfoNode* child) {
        std::vector<ParameterInfoNode*>* list = nullptr;
        for (auto& entry : children_) {
            if (entry.first == parent) list = &entry.second;
        }
        // The pointer is taken after emplace_back, because growing children_ may move the lists.
        // It is not kept beyond this call for the same reason.
        if (list == nullptr) {
            children_.emplace_back(parent, std::vector<ParameterInfoNode*>());
            list = &children_.back().second;
        }
        // The index is the child's place in the list, and finish copies the list in the same
        // order, so it also fits the final array.
        child->childIndex = static_cast<std::int32_t>(list->size());
        list->push_back(child);
    }

    InfoTree& tree_;
    int port_;
    std::vector<ParameterInfoNode*> roots_;
    std::vector<std::pair<ParameterInfoNode*, std::vector<ParameterInfoNode*>>> children_;
};

// The node kind decides which union member is filled. The table holds limits as doubles, and they
// are converted to the node's integer type, so they have to fit into it.
void ownLeaf(Builder& b, InfoTree& tree, ParameterInfoNode* parent, const OwnParameter& p) {
    ParameterInfoNode* n = b.leaf(parent, p.nodeKind, p.name, p.id, p.writable, p.unit);
    switch (p.nodeKind) {
    case PINODE_INTEGER:
    case PINODE_INTEGER_KIND11:
        n->u.integer.min = static_cast<std::int32_t>(p.min);
        n->u.integer.max = static_cast<std::int32_t>(p.max);
        n->u.integer.inc = 1;
        break;
    case PINODE_INTEGER64:
    case PINODE_INTEGER64_KIND12:
        n->u.integer64.min = static_cast<std::int64_t>(p.min);
        n->u.integer64.max = static_cast<std::int64_t>(p.max);
        n->u.integer64.inc = 1;
        break;
    case PINODE_DOUBLE:
        n->u.real.min = p.min;
        n->u.real.max = p.max;
        n->u.real.inc = 0.0;
        break;
    case PINODE_INTEGER_ARRAY:
        n->u.integerArray.min = static_cast<std::int32_t>(p.min);
        n->u.integerArray.max = static_cast<std::int32_t>(p.max);
        n->u.integerArray.elementCount = static_cast<std::int32_t>(p.length);
        n->u.integerArray.minAgain = static_cast<std::int32_t>(p.min);
        break;
    case PINODE_ENUMERATION: {
        // The rows are counted first because the three arrays are allocated at their final size.
        // The second pass uses the same test and so fills them exactly.
        std::size_t count = 0;
        for (const EnumEntry& e : kEnumEntries) count += e.parameter == p.id ? 1 : 0;
        n->u.enumeration.entryCount = static_cast<std::int32_t>(count);
        n->u.enumeration.entryNames = tree.texts(count);
        n->u.enumeration.entryValues = tree.values(count);
        n->u.enumeration.entrySymbols = tree.texts(count);
        std::size_t i = 0;
        for (const EnumEntry& e : kEnumEntries) {
            if (e.parameter != p.id) continue;
            n->u.enumeration.entryNames[i] = tree.text(e.text);
            n->u.enumeration.entryValues[i] = e.value;
            n->u.enumeration.entrySymbols[i] = tree.text(e.symbol);
            ++i;
        }
        break;
    }
    default: break;
    }
}

void registerLeaf(Builder& b, ParameterInfoNode* parent, const ImageRegister& r, std::int32_t id) {
    // Indexed by the numeric value of ValueKind, with 0 unused and Int32 to Memory as 1 to 5. A
    // change to the order of that enumeration must be made here as well.
    static const int kNodeKind[] = {0, PINODE_INTEGER, PINODE_INTEGER64, PINODE_DOUBLE, PINODE_STRING,
                                    PINODE_INTEGER_ARRAY};
    ParameterInfoNode* n = b.leaf(parent, kNodeKind[static_cast<int>(r.kind)], r.name, id, r.writable, nullptr);
    const std::uint64_t max = widthMaximum(r.width);
    switch (r.kind) {
    case ValueKind::Int32:
        n->u.integer.min = 0;
        // Keeps the low 32 bits as they are: width 8 gives 255, while width 32 gives all ones,
        // which a signed field shows as -1.
        n->u.integer.max = static_cast<std::int32_t>(static_cast<std::uint32_t>(max));
        n->u.integer.inc = 1;
        break;
    case ValueKind::Int64:
        n->u.integer64.min = 0;
        n->u.integer64.max = static_cast<std::int64_t>(max);
        n->u.integer64.inc = 1;
        break;
    case ValueKind::Double:
        n->u.real.min = -DBL_MAX;
        n->u.real.max = DBL_MAX;
        break;
    case ValueKind::Text: break;
    case ValueKind::Memory:
        n->u.integerArray.max = static_cast<std::int32_t>(static_cast<std::uint32_t>(max));
        n->u.integerArray.elementCount = static_cast<std::int32_t>(r.length);
        break;
    }
}

// "Device1_Process<N>" of a register name, or "Other".
std::string processOf(const std::string& name) {
    static const char prefix[] = "Device1_Process";
    if (name.compare(0, sizeof prefix - 1, prefix) != 0) return "Other";
    // The search starts behind the prefix, as the prefix has an underscore of its own. For
    // Device1_Process0_Gain it starts at 15, finds the underscore at 16 and returns
    // Device1_Process0. A name without a further underscore counts as Other.
    const std::size_t end = name.find('_', sizeof prefix - 1);
    return end == std::string::npos ? std::string("Other") : name.substr(0, end);
}

}  // namespace

namespace inner {

// Reads the image without asking whether it is open; parameterInfo tests that and the port before
// it calls.
std::unique_ptr<InfoTree> buildTree(const InnerHandle& h, int port) {
    auto tree = std::make_unique<InfoTree>();
    Builder b(*tree, port);
    std::vector<std::pair<std::string, ParameterInfoNode*>> categories;
    // Finds a category by its name alone and creates it when first needed. The parent matters just
    // for that creation, so equal names share one category wherever they are asked for.
    auto categoryNamed = [&](const std::string& name, ParameterInfoNode* parent) {
        for (auto& c : categories) {
            if (c.first == name) return c.second;
        }
        categories.emplace_back(name, b.category(parent, name));
        return categories.back().second;
    };
    for (const OwnParameter& p : ownParameters()) ownLeaf(b, *tree, categoryNamed(p.category, nullptr), p);
    // Requested after the own parameters' categories, so it is normally the last root added and
    // becomes the root of the tree. It is there even when the design has no registers.
    ParameterInfoNode* design = categoryNamed("Design Registers", nullptr);
    const auto& registers = h.image->data.registers;
    // The loop index is the register's position in the image, the same number that
    // parameterIdByName turns into an identifier, so both give the same one.
    for (std::size_t i = 0; i < registers.size(); ++i)
        registerLeaf(b, categoryNamed(processOf(registers[i].name), design), registers[i], sim::innerIdOf(i));
    // Must follow the last leaf, since nodes attached later would be missing from the child
    // arrays.
    b.finish();
    return tree;
}

}  // namespace inner

}}  // namespace brix::varnlib5
