// The parameter description of the deliverable under test from outside: the
// trees that Fg_getParameterInfo hands out (walked record by record), the
// optional "Direct Register Access" and "Direct QX Access" categories, and the
// buffer and length rules of Fg_getParameterInfoXML.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brix_design_image.h"
#include "export_support.h"
#include "qdlrt.h"
#include "varnlib5.h"

namespace {

using namespace exporttest;

// Valid ports are 0 to 3; kPorts itself serves as the first invalid one.
constexpr int kPorts = 4;
constexpr std::int32_t kAreaTriggerMode = 300200;
// Added to a register's id in the design image: register 7 appears in the tree as 1000007. The
// next offset does the same for parameters of the inner handle, so 7 becomes 2000007.
constexpr std::int32_t kDraOffset = 1000000;
constexpr std::int32_t kDqxaOffset = 2000000;

// Array kinds and categories fall to the default. InnerReference uses this to leave array
// parameters out of the expected copies.
bool isScalar(int kind) {
    switch (kind) {
    case PINODE_INTEGER:
    case PINODE_ENUMERATION:
    case PINODE_STRING:
    case PINODE_DOUBLE:
    case PINODE_INTEGER64:
    case PINODE_INTEGER_KIND11:
    case PINODE_INTEGER64_KIND12:
        return true;
    default:
        return false;
    }
}

// Node counts of the fixed tree: the categories, the parameters by kind.
struct Census {
    int categories = 0;
    // Holds an entry only for kinds that were met, so comparing the whole map also catches a kind
    // that should not occur.
    std::map<int, int> parametersByKind;
    int parameters() const {
        int n = 0;
        for (const auto& k : parametersByKind) n += k.second;
        return n;
    }
};

// Counts what it is given; the callers pass lists from allNodes or fixedTree, where each node
// stands once.
Census census(const std::vector<const ParameterInfoNode*>& nodes) {
    Census c;
    for (const ParameterInfoNode* n : nodes) {
        if (n->kind == PINODE_CATEGORY) {
            ++c.categories;
        } else {
            ++c.parametersByKind[n->kind];
        }
    }
    return c;
}

// The fixed tree of a port: everything but the optional categories.
std::vector<const ParameterInfoNode*> fixedTree(const ParameterInfoNode* first) {
    std::vector<const ParameterInfoNode*> out;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* r : roots(first)) {
        const std::string name = text(r->displayName);
        // Skipping the root leaves out everything below it, so the counts stay comparable whether
        // or not a switch is set.
        if (name == "Direct Register Access" || name == "Direct QX Access") continue;
        collect(r, out, seen);
    }
    return out;
}

// Reads the enumeration member of the union without looking at `kind`, so the caller has to check
// the kind first. The order of the entries is kept and takes part in comparisons.
std::vector<std::pair<std::string, std::int32_t>> entriesOf(const ParameterInfoNode* n) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (int i = 0; i < n->u.enumeration.entryCount; ++i) {
        entries.emplace_back(text(n->u.enumeration.entryNames[i]), n->u.enumeration.entryValues[i]);
    }
    return entries;
}

// ---- the fixed trees -----------------------------------------------------------------------

TEST(ParameterInfoExport, EveryPortHoldsTheFixedTreeOfItsOwn) {
    StartedAppletUnderTest applet;
    ASSERT_TRUE(applet.started());
    // The counts add up to the 155 parameters expected below: 59 + 53 + 27 + 8 + 4 + 2 + 2.
    const std::map<int, int> kinds = {{PINODE_ENUMERATION, 59}, {PINODE_INTEGER, 53}, {PINODE_DOUBLE, 27},
                                      {PINODE_STRING, 8},       {PINODE_INTEGER_ARRAY, 4}, {PINODE_INTEGER64, 2},
                                      {PINODE_DOUBLE_ARRAY, 2}};
    // Lives across the port loop, so that a node handed out for two ports is noticed.
    std::set<const ParameterInfoNode*> everyNode;
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const ParameterInfoNode* first = applet.tree(port);
        ASSERT_NE(first, nullptr);
        const std::vector<const ParameterInfoNode*> nodes = allNodes(first);
        const Census c = census(nodes);
        EXPECT_EQ(c.categories, 30);
        EXPECT_EQ(c.parameters(), 155);
        EXPECT_EQ(c.parametersByKind, kinds);
        // Neither optional category without its switch; the root added last heads the chain.
        const std::vector<std::string> rootList = rootNames(first);
        ASSERT_FALSE(rootList.empty());
        EXPECT_EQ(rootList.front(), "Miscellaneous");
        EXPECT_EQ(rootList.back(), "CoaXPress");
        EXPECT_EQ(rootNamed(first, "Direct Register Access"), nullptr);
        EXPECT_EQ(rootNamed(first, "Direct QX Access"), nullptr);
        for (const ParameterInfoNode* n : nodes) {
            EXPECT_EQ(n->port, port) << text(n->displayName);
            // allNodes lists a node once per tree, so a failed insert means that an earlier port's
            // tree already held it.
            EXPECT_TRUE(everyNode.insert(n).second) << "node shared between trees: " << text(n->displayName);
        }
        // The last error is not touched by Fg_getParameterInfo.
        EXPECT_EQ(applet.lastError(), 0);
    }
    // The ports just outside the range, 4 and -1, give no tree.
    EXPECT_EQ(applet.tree(kPorts), nullptr);
    EXPECT_EQ(applet.tree(-1), nullptr);
}

TEST(ParameterInfoExport, AreaTriggerModeOffersSynchronizedOnPorts1To3Only) {
    StartedAppletUnderTest applet;
    ASSERT_TRUE(applet.started());
    const std::vector<std::pair<std::string, std::int32_t>> port0 = {
        {"Generator", 1}, {"External", 2}, {"Software", 4}};
    std::vector<std::pair<std::string, std::int32_t>> others = port0;
    // Synchronized has value 3 but comes after Software with 4: the expected order is that of the
    // node's entries, not of their values.
    others.emplace_back("Synchronized", 3);
    for (int port = 0; port < kPorts; ++port) {
        // nodeWithId returns null both for a missing tree and for a missing id, so the one check
        // below covers both.
        const ParameterInfoNode* n = nodeWithId(applet.tree(port), kAreaTriggerMode);
        ASSERT_NE(n, nullptr) << port;
        EXPECT_EQ(text(n->sdkName), "FG_AREATRIGGERMODE");
        ASSERT_EQ(n->kind, PINODE_ENUMERATION);
        EXPECT_EQ(entriesOf(n), port == 0 ? port0 : others) << "port " << port;
    }
}

// ---- Direct Register Access and Direct QX Access -------------------------------------------

// The design image of the deliverable, opened here through qdlrt: what the applet reads.
class DesignImage {
public:
    // A handle of 0 stands for a failed open. The tests check for it before use, and the
    // destructor then has nothing to close.
    DesignImage() : image_(qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1)) {}
    ~DesignImage() {
        if (image_ != 0) qdl_closeImage(image_);
    }
    QdlImageHandle handle() const { return image_; }

private:
    QdlImageHandle image_;
};

// Checks the category against the register list of the image, one child per register in the same
// order. A failed ASSERT leaves only this helper; the calling test goes on with its next
// statement.
void expectDirectRegisterAccess(const ParameterInfoNode* category, QdlImageHandle image) {
    ASSERT_NE(category, nullptr);
    const std::vector<const ParameterInfoNode*> nodes = children(category);
    const int count = qdl_registerCount(image);
    ASSERT_GT(count, 0);
    ASSERT_EQ(nodes.size(), static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        // Registers are numbered from 1, children from 0.
        const ParameterInfoNode* n = nodes[static_cast<std::size_t>(i - 1)];
        const std::string name = qdl_registerName(image, i);
        // The id is found through the name, and width and writability are then asked for by id,
        // not by the loop index.
        const int id = qdl_registerId(image, name.c_str());
        const int width = qdl_registerWidth(image, id);
        SCOPED_TRACE(name);
        EXPECT_EQ(text(n->sdkName), "DRA_" + name);
        // A register R of width 8 is shown as "R (8)", while its SDK name is "DRA_R".
        EXPECT_EQ(text(n->displayName), name + " (" + std::to_string(width) + ")");
        EXPECT_EQ(n->id, id + kDraOffset);
        EXPECT_EQ(n->access, qdl_registerWritable(image, id) != 0 ? 7 : 1);
        EXPECT_EQ(n->unit, nullptr);
        // The node kind depends on the width: 32 bits still fit the 32-bit kind, 33 need the
        // 64-bit one.
        if (width > 32) {
            ASSERT_EQ(n->kind, PINODE_INTEGER64);
            // The largest value is a mask of `width` ones, so 40 bits give 0xFFFFFFFFFF. Width 64
            // is handled apart because shifting a 64-bit value by 64 is undefined.
            const std::uint64_t max = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
            EXPECT_EQ(static_cast<std::uint64_t>(n->u.integer64.max), max);
        } else {
            ASSERT_EQ(n->kind, PINODE_INTEGER);
            // As above for 32 bits: width 12 gives 4095, width 32 avoids the undefined shift, and
            // a width of 0 or less gives 0. The comparison is unsigned so that a full mask matches
            // by its bits.
            const std::uint32_t max = width >= 32 ? 0xFFFFFFFFu : width <= 0 ? 0u : (1u << width) - 1;
            EXPECT_EQ(static_cast<std::uint32_t>(n->u.integer.max), max);
        }
    }
}

// The inner handle's tree of another board on the same design, as a reference:
// each scalar parameter whose name the inner handle resolves, first reached
// breadth first, with the display names of the categories above it.
struct InnerParameter {
    // Borrowed from the tree it was found in; nothing here frees it.
    const ParameterInfoNode* node;
    // Outermost category first, ending with the one that holds the parameter.
    std::vector<std::string> path;
};

// Opens its own handle on board 1, since the applet under test runs on board 0, and walks that
// handle's port 0 tree once in the constructor. The map then serves as the expectation for every
// port of the applet.
class InnerReference {
public:
    // The handle is opened on the caller's image. The tests declare the image first, so that this
    // object is destroyed, and its handle freed, before the image is closed.
    explicit InnerReference(const DesignImage& image) {
        const std::string name = brix::test::kAppletUnderTest + ".qdl";
        fg_ = Fg_InitHandleSlaveAware(name.c_str(), SIMBOARD_BOARD_HANDLE(1), image.handle(), 0);
        // On failure the map stays empty and open() returns false, which the tests check before
        // they compare anything.
        if (fg_ == nullptr) return;
        const ParameterInfoNode* root = Fg_getParameterInfo(fg_, 0);
        struct Item {
            const ParameterInfoNode* category;
            std::vector<std::string> path;
        };
        std::deque<Item> queue;
        std::set<const ParameterInfoNode*> seen;
        if (root != nullptr) queue.push_back({root, {}});
        while (!queue.empty()) {
            Item item = queue.front();
            queue.pop_front();
            // A category reached a second time is dropped, so links that meet or run in a circle
            // cannot keep the loop going.
            if (item.category->kind != PINODE_CATEGORY || !seen.insert(item.category).second) continue;
            std::vector<std::string> path = item.path;
            path.push_back(text(item.category->displayName));
            for (const ParameterInfoNode* child : children(item.category)) {
                if (child->kind == PINODE_CATEGORY) {
                    // Queued, not entered at once: the parameters directly in this category are
                    // recorded before those of its subcategories.
                    queue.push_back({child, path});
                } else if (isScalar(child->kind) && child->sdkName != nullptr &&
                           Fg_getParameterIdByName(fg_, child->sdkName) != 0) {
                    // emplace keeps the first entry for a name. If a parameter is listed in
                    // category A and again in A's child B, the node and path {"A"} from A remain.
                    byName_.emplace(child->sdkName, InnerParameter{child, path});
                }
            }
            // The next root gets this item's own path without this category's name, so it counts
            // as a sibling: after root A with an empty path, root B's parameters get {"B"}. It is
            // queued behind A's child categories, which therefore win when a name occurs in both.
            if (item.category->nextRoot != nullptr) queue.push_back({item.category->nextRoot, item.path});
        }
    }
    ~InnerReference() {
        if (fg_ != nullptr) Fg_FreeGrabber(fg_);
    }
    bool open() const { return fg_ != nullptr; }
    const std::map<std::string, InnerParameter>& parameters() const { return byName_; }

private:
    Fg_Struct* fg_ = nullptr;
    std::map<std::string, InnerParameter> byName_;
};

// Every copied parameter below "Direct QX Access", with the display names of
// the copied categories above it.
void collectCopies(const ParameterInfoNode* category, std::vector<std::string> path,
                   std::map<std::string, InnerParameter>& copies) {
    // Local to each call, so the order is checked among the parameters of one category only;
    // subcategories between them do not restart it.
    std::string previousLeaf;
    for (const ParameterInfoNode* child : children(category)) {
        if (child->kind == PINODE_CATEGORY) {
            // Each subcategory extends its own copy of the path, which leaves the path for its
            // later siblings unchanged.
            std::vector<std::string> below = path;
            below.push_back(text(child->displayName));
            collectCopies(child, below, copies);
            continue;
        }
        // Copies are added in ascending byte order of their names.
        EXPECT_LT(previousLeaf, text(child->sdkName));
        previousLeaf = text(child->sdkName);
        // `copies` is shared by the whole recursion, so a name that occurs twice fails even if the
        // two stand in different categories.
        EXPECT_TRUE(copies.emplace(text(child->sdkName), InnerParameter{child, path}).second) << previousLeaf;
    }
}

void expectDirectQxAccess(const ParameterInfoNode* category, const InnerReference& inner, int port) {
    ASSERT_NE(category, nullptr);
    std::map<std::string, InnerParameter> copies;
    // Starts with an empty path, leaving out "Direct QX Access" itself, so that the paths can be
    // compared directly with those of the inner tree.
    collectCopies(category, {}, copies);
    // Equal counts, together with finding each expected name below, also rule out copies that have
    // no original.
    ASSERT_EQ(copies.size(), inner.parameters().size());
    for (const auto& entry : inner.parameters()) {
        const ParameterInfoNode& original = *entry.second.node;
        // Only the SDK name carries the prefix; the display name is expected unchanged.
        const auto found = copies.find("DQXA_" + entry.first);
        ASSERT_NE(found, copies.end()) << entry.first;
        const ParameterInfoNode& copy = *found->second.node;
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(copy.id, original.id + kDqxaOffset);
        EXPECT_EQ(copy.kind, original.kind);
        EXPECT_EQ(text(copy.displayName), text(original.displayName));
        EXPECT_EQ(copy.access, original.access);
        // The port is that of the applet's tree, not the original's: the reference was read from
        // port 0 for all of them.
        EXPECT_EQ(copy.port, port);
        EXPECT_EQ(found->second.path, entry.second.path);
    }
}

TEST(ParameterInfoExport, DirectRegisterAccessListsEveryDesignRegister) {
    DesignImage image;
    ASSERT_NE(image.handle(), 0u);
    StartedAppletUnderTest applet(Environment{{"BRIX_ENABLE_DRA", "1"}});
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const ParameterInfoNode* first = applet.tree(port);
        const std::vector<std::string> rootList = rootNames(first);
        // Checked with ASSERT because the entries are indexed right after it. Roots added last
        // come first, so the optional category stands before "Miscellaneous".
        ASSERT_GE(rootList.size(), 2u);
        EXPECT_EQ(rootList[0], "Direct Register Access");
        EXPECT_EQ(rootList[1], "Miscellaneous");
        EXPECT_EQ(rootNamed(first, "Direct QX Access"), nullptr);
        expectDirectRegisterAccess(rootNamed(first, "Direct Register Access"), image.handle());
        // The optional category must come on top of the fixed tree, so the counts are the same as
        // without the switch.
        const Census fixed = census(fixedTree(first));
        EXPECT_EQ(fixed.categories, 30);
        EXPECT_EQ(fixed.parameters(), 155);
    }
}

TEST(ParameterInfoExport, DirectQxAccessCopiesTheInnerHandlesNodes) {
    DesignImage image;
    ASSERT_NE(image.handle(), 0u);
    const InnerReference inner(image);
    ASSERT_TRUE(inner.open());
    // Without this check two empty sets would match and the test would pass without comparing a
    // node.
    ASSERT_FALSE(inner.parameters().empty());
    StartedAppletUnderTest applet(Environment{{"BRIX_ENABLE_DQXA", "1"}});
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const ParameterInfoNode* first = applet.tree(port);
        const std::vector<std::string> rootList = rootNames(first);
        ASSERT_GE(rootList.size(), 2u);
        EXPECT_EQ(rootList[0], "Direct QX Access");
        EXPECT_EQ(rootList[1], "Miscellaneous");
        expectDirectQxAccess(rootNamed(first, "Direct QX Access"), inner, port);
    }
}

TEST(ParameterInfoExport, BothOptionalCategoriesHeadTheRootChain) {
    DesignImage image;
    ASSERT_NE(image.handle(), 0u);
    const InnerReference inner(image);
    ASSERT_TRUE(inner.open());
    // Also shows that "on" and "YES" turn the switches on, where the tests above use "1".
    StartedAppletUnderTest applet(Environment{{"BRIX_ENABLE_DRA", "on"}, {"BRIX_ENABLE_DQXA", "YES"}});
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const ParameterInfoNode* first = applet.tree(port);
        const std::vector<std::string> rootList = rootNames(first);
        ASSERT_GE(rootList.size(), 3u);
        // With both switches set, the QX category comes before the register category, so it is the
        // one added last.
        EXPECT_EQ(rootList[0], "Direct QX Access");
        EXPECT_EQ(rootList[1], "Direct Register Access");
        EXPECT_EQ(rootList[2], "Miscellaneous");
        expectDirectRegisterAccess(rootNamed(first, "Direct Register Access"), image.handle());
        expectDirectQxAccess(rootNamed(first, "Direct QX Access"), inner, port);
    }
}

// ---- Fg_getParameterInfoXML ---------------------------------------------------------------

class ParameterInfoXml : public ::testing::Test {
protected:
    int xml(int port, char* buffer, unsigned int* length) {
        return applet.host().Fg_getParameterInfoXML(applet.record(), port, buffer, length);
    }
    // The document's length + 1, from a size query.
    unsigned int sizeOf(int port) {
        unsigned int length = 0;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        // After a failure the returned length means nothing.
        EXPECT_EQ(xml(port, nullptr, &length), 0);
        return length;
    }
    // Built anew for each test. A failed start does not stop the fixture, so each test begins by
    // checking started().
    StartedAppletUnderTest applet;
};

TEST_F(ParameterInfoXml, SizeQueryThenFetchGivesTheWholeDocument) {
    ASSERT_TRUE(applet.started());
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const unsigned int size = sizeOf(port);
        ASSERT_GT(size, 1u);
        // Any length value with no buffer is a size query; the answer stays the same.
        for (unsigned int given : {0u, 5u, 0xFFFFFFFFu}) {
            // Reset for each round, since the call overwrites it.
            unsigned int length = given;
            EXPECT_EQ(xml(port, nullptr, &length), 0);
            EXPECT_EQ(length, size);
        }
        // Filled with 'x' so that the terminating zero found by strlen must come from the call.
        // The size includes that zero: a document of 10 characters reports 11.
        std::vector<char> buffer(size, 'x');
        unsigned int length = size;
        ASSERT_EQ(xml(port, buffer.data(), &length), 0);
        EXPECT_EQ(length, size);
        EXPECT_EQ(std::strlen(buffer.data()), size - 1);
        const std::string document(buffer.data());
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(document.rfind("<?xml", 0), 0u);
        EXPECT_NE(document.find("ModelName=\"" + brix::test::kAppletUnderTest + "\""), std::string::npos);
        EXPECT_NE(document.find("FG_AREATRIGGERMODE"), std::string::npos);
        EXPECT_EQ(applet.lastError(), 0);
    }
}

TEST_F(ParameterInfoXml, BufferBytesAfterTheDocumentAreZero) {
    ASSERT_TRUE(applet.started());
    const unsigned int size = sizeOf(1);
    std::vector<char> buffer(size + 64, 'x');
    unsigned int length = size + 64;
    ASSERT_EQ(xml(1, buffer.data(), &length), 0);
    // The length comes back as the size of the document, not of the larger buffer.
    EXPECT_EQ(length, size);
    // Starts at size - 1, the terminating zero, and runs through the 64 spare bytes, so the call
    // has to clear the whole rest of the buffer.
    for (std::size_t i = size - 1; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\0') << i;
}

TEST_F(ParameterInfoXml, RefusalsKeepTheLengthAndSetTheLastError) {
    ASSERT_TRUE(applet.started());
    const unsigned int size = sizeOf(0);
    // Larger than any length passed below, so a refusal can only depend on the length stated, not
    // on the memory behind it.
    std::vector<char> buffer(size + 16, 'x');
    struct Case {
        const char* what;
        int port;
        bool withBuffer;
        unsigned int length;
        int expected;
    };
    // Size - 1 leaves no room for the terminating zero and is refused. Port 9 with length 0 gives
    // -500 and not -2075, which fixes the order of the two checks.
    const Case cases[] = {
        {"buffer of exactly the document's length", 0, true, size - 1, -500},
        {"buffer one byte short of that", 0, true, size - 2, -500},
        {"buffer with length 0", 0, true, 0, -500},
        {"length 0 before the port is looked at", 9, true, 0, -500},
        {"port 4", 4, true, size, -2075},
        {"port -1, size query", -1, false, 0, -2075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned int query = 0;
        // Without this successful call, a case could pass on the same error left behind by the
        // case before it.
        ASSERT_EQ(xml(0, nullptr, &query), 0);  // last error 0 before each case
        unsigned int length = c.length;
        EXPECT_EQ(xml(c.port, c.withBuffer ? buffer.data() : nullptr, &length), c.expected);
        // A refusal does not report the size needed; the caller has to ask for it with a size
        // query.
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(applet.lastError(), c.expected);
    }
    // A missing length pointer, with or without a buffer.
    EXPECT_EQ(xml(0, buffer.data(), nullptr), -2070);
    EXPECT_EQ(applet.lastError(), -2070);
    // The length pointer is required even for a size query, which has nowhere else to put its
    // answer.
    EXPECT_EQ(xml(0, nullptr, nullptr), -2070);
    // Success clears the last error again.
    unsigned int length = 0;
    // The last error is still -2070 at this point, so the 0 below must come from this call.
    EXPECT_EQ(xml(0, nullptr, &length), 0);
    EXPECT_EQ(applet.lastError(), 0);
}

}  // namespace
