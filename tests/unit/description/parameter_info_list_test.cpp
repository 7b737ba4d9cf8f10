/*
 * Builds small parameter trees through the add calls of a ParameterInfoList and then reads the
 * returned nodes directly, so both the stored values and the links between nodes are pinned. The
 * list keeps a separate tree for each port: categories form the branches, and parameters hang
 * below them with a block of data that depends on their kind. A category must therefore exist
 * before a parameter can be added, and its port must not be locked at that moment. Refused calls
 * are checked for their result and also for leaving no trace in nodes that already exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "description/parameter_info_list.h"

namespace {

// Valid ports run from 0 to 3, which makes 4 and -1 the nearest values outside the list on either
// side.
constexpr int kPorts = 4;

class ParameterInfoListTest : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object for each test, so nodes and port locks cannot carry
    // over from one test to the next.
    ParameterInfoList list{kPorts};
};

// Fills in fixed limits of 0 to 10 with step 1 for tests that care about where a node lands and
// not about its values. The default identifier repeats from node to node, so a test that looks
// nodes up by identifier has to pass its own.
ParameterInfoNode* addPlainInteger(ParameterInfoList& l, ParameterInfoNode* parent, const char* sdkName, int32_t port,
                                   int32_t id = 1)
{
    return l.addInteger(parent, "Integer", sdkName, 0, 10, 1, 7, 1, 1, nullptr, id, port);
}

TEST_F(ParameterInfoListTest, NewListHasNoTrees)
{
    EXPECT_EQ(list.portCount(), kPorts);
    // Ports 0 to 3 exist but are empty, while 4 and -1 do not exist. Both groups give the same
    // answers, so a caller cannot tell an empty port from an invalid one by these three calls.
    for (int32_t port : {0, 1, 2, 3, 4, -1}) {
        EXPECT_EQ(list.getTree(port), nullptr) << port;
        EXPECT_EQ(list.getPortTree(port), nullptr) << port;
        EXPECT_TRUE(list.nodesOfPort(port).empty()) << port;
    }
}

TEST_F(ParameterInfoListTest, RootCategoriesChainNewestFirst)
{
    ParameterInfoNode* a = list.addCategory(0, nullptr, "A");
    ParameterInfoNode* b = list.addCategory(0, nullptr, "B");
    ASSERT_TRUE(a && b);
    // A new root goes in front of the older ones, so the tree pointer of the port moves from A to
    // B. Code that keeps an earlier result of getTree would miss roots added later.
    EXPECT_EQ(list.getTree(0), b);
    EXPECT_EQ(b->nextRoot, a);
    EXPECT_EQ(a->prevRoot, b);
    EXPECT_EQ(a->nextRoot, nullptr);
    EXPECT_EQ(b->prevRoot, nullptr);
    for (ParameterInfoNode* root : {a, b}) {
        EXPECT_EQ(root->kind, PINODE_CATEGORY);
        EXPECT_EQ(root->depth, 0);
        EXPECT_EQ(root->parentName, nullptr);
        EXPECT_EQ(root->sdkName, nullptr);
        // Both roots report child index 0, so this field does not give a position among the roots;
        // that order exists in the nextRoot and prevRoot links.
        EXPECT_EQ(root->childIndex, 0);
        EXPECT_EQ(root->port, 0);
    }
    // A null node starts the walk at the newest root, and a null result ends it: here the steps
    // give B, then A, then null. An invalid port ends the walk at once.
    EXPECT_EQ(list.nextRootCategory(nullptr, 0), b);
    EXPECT_EQ(list.nextRootCategory(b, 0), a);
    EXPECT_EQ(list.nextRootCategory(a, 0), nullptr);
    EXPECT_EQ(list.nextRootCategory(nullptr, 4), nullptr);
    EXPECT_EQ(list.getTree(1), nullptr);
}

// Builds A over C, and below C an integer, the category D and a second integer, to show that
// categories and parameters share one child array in the order they were added.
TEST_F(ParameterInfoListTest, ChildrenKeepTheirOrderAndDepth)
{
    const char parentText[] = "A";
    ParameterInfoNode* a = list.addCategory(2, nullptr, parentText);
    ParameterInfoNode* c = list.addCategory(2, a, "C");
    ParameterInfoNode* first = addPlainInteger(list, c, "FG_FIRST", 2);
    ParameterInfoNode* d = list.addCategory(2, c, "D");
    ParameterInfoNode* second = addPlainInteger(list, c, "FG_SECOND", 2);
    ASSERT_TRUE(a && c && first && d && second);

    EXPECT_EQ(a->u.category.childCount, 1);
    // The next free index equals the child count after plain adds, so a new child takes the old
    // count as its index.
    EXPECT_EQ(a->u.category.nextChildIndex, 1);
    EXPECT_EQ(a->u.category.children[0], c);
    EXPECT_EQ(c->childIndex, 0);
    EXPECT_EQ(c->depth, 1);
    ASSERT_NE(c->parentName, nullptr);
    EXPECT_STREQ(c->parentName, "A");
    // Equal text would also hold for a shared pointer, so the addresses are compared as well.
    EXPECT_NE(c->parentName, a->displayName);  // a copy
    EXPECT_EQ(d->depth, 2);
    EXPECT_STREQ(d->parentName, "C");

    ASSERT_EQ(c->u.category.childCount, 3);
    EXPECT_EQ(c->u.category.nextChildIndex, 3);
    // D sits between the two integers and takes index 1, which pushes the second integer to index
    // 2; there is no separate numbering for each kind.
    const ParameterInfoNode* expected[] = {first, d, second};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c->u.category.children[i], expected[i]) << i;
        EXPECT_EQ(expected[i]->childIndex, i) << i;
    }
    // Parameter nodes carry no category fields.
    EXPECT_EQ(first->depth, 0);
    // A parameter reports depth 0 and no parent name even though it sits below C, which is at
    // depth 1. Its place in the tree has to be found through the child array of the category.
    EXPECT_EQ(first->parentName, nullptr);
    EXPECT_EQ(first->nextRoot, nullptr);
    EXPECT_EQ(first->prevRoot, nullptr);
    EXPECT_EQ(first->port, 2);

    // The flat list of a port holds nested categories and the root as well as parameters, so these
    // five entries are the whole tree of port 2.
    EXPECT_EQ(list.nodesOfPort(2), (std::vector<ParameterInfoNode*>{a, c, first, d, second}));
    EXPECT_NE(a->displayName, parentText);  // texts are copies
}

// One row per add operation: it must refuse a missing parent, a parent that is
// no category, a parent of another port, a port outside the list, a locked
// port and missing names, leaving the list unchanged.
using AddOperation = std::function<ParameterInfoNode*(ParameterInfoList&, ParameterInfoNode* parent,
                                                      const char* displayName, const char* sdkName, int32_t port)>;

// The add calls take different arguments, so each row wraps one of them behind a common signature
// and supplies the kind's own values itself. The test varies just the parent, the two names and
// the port.
struct AddCase {
    const char* name;
    // The kind that a node made by this row must report.
    int32_t kind;
    AddOperation add;
};

// Every row uses identifier 9, and the test passes the same names each time, so the successful
// adds also show that one category accepts repeated names and identifiers.
const AddCase addCases[] = {
    {"integer", PINODE_INTEGER,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addInteger(p, d, s, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"kind11", PINODE_INTEGER_KIND11,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addInteger32Kind11(p, d, s, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"integer64", PINODE_INTEGER64,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addInteger64(p, d, s, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"kind12", PINODE_INTEGER64_KIND12,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addInteger64Kind12(p, d, s, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"double", PINODE_DOUBLE,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addDouble(p, d, s, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"enumeration", PINODE_ENUMERATION,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         // An enumeration takes its number of entries, here 2, in place of limits and a step.
         return l.addEnumeration(p, d, s, 2, 7, 1, 1, nullptr, 9, port);
     }},
    {"string", PINODE_STRING,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addString(p, d, s, "*.lut", 7, 1, 1, nullptr, 9, port);
     }},
    {"integer array", PINODE_INTEGER_ARRAY,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         // The array calls expect the element count, here 4, ahead of minimum, maximum and step.
         return l.addIntegerArray(p, d, s, 4, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
    {"double array", PINODE_DOUBLE_ARRAY,
     [](ParameterInfoList& l, ParameterInfoNode* p, const char* d, const char* s, int32_t port) {
         return l.addDoubleArray(p, d, s, 4, 1, 2, 3, 7, 1, 1, nullptr, 9, port);
     }},
};

TEST_F(ParameterInfoListTest, EveryAddRefusesBadArgumentsWithoutChange)
{
    ParameterInfoNode* root0 = list.addCategory(0, nullptr, "Root 0");
    ParameterInfoNode* root1 = list.addCategory(1, nullptr, "Root 1");
    ParameterInfoNode* integer = addPlainInteger(list, root0, "FG_INT", 0);
    ParameterInfoNode* root3 = list.addCategory(3, nullptr, "Root 3");
    // The lock has to follow the creation of root3, because a locked port refuses new roots too
    // and the rows below need a valid parent on port 3.
    list.lockPort(3);

    for (const AddCase& c : addCases) {
        SCOPED_TRACE(c.name);
        // The counts are taken again for each row because the row before ended with a successful
        // add. The first row starts with 2 nodes on port 0 and 1 child, the second with 3 nodes
        // and 2 children.
        const std::size_t before = list.nodesOfPort(0).size();
        const int32_t childrenBefore = root0->u.category.childCount;
        // The whole node is copied so that its bytes can be compared later. An add that wrongly
        // treated this integer as a category would write child data into it and show up as a
        // difference.
        const ParameterInfoNode integerBefore = *integer;
        EXPECT_EQ(c.add(list, nullptr, "X", "FG_X", 0), nullptr);   // no parent
        EXPECT_EQ(c.add(list, integer, "X", "FG_X", 0), nullptr);   // parent is no category
        EXPECT_EQ(c.add(list, root1, "X", "FG_X", 0), nullptr);     // parent of another port
        EXPECT_EQ(c.add(list, root0, "X", "FG_X", 4), nullptr);     // port outside the list
        EXPECT_EQ(c.add(list, root0, "X", "FG_X", -1), nullptr);
        EXPECT_EQ(c.add(list, root3, "X", "FG_X", 3), nullptr);     // locked port
        EXPECT_EQ(c.add(list, root0, nullptr, "FG_X", 0), nullptr); // no display name
        EXPECT_EQ(c.add(list, root0, "X", nullptr, 0), nullptr);    // no SDK name
        EXPECT_EQ(list.nodesOfPort(0).size(), before);
        EXPECT_EQ(list.nodesOfPort(1).size(), 1u);
        EXPECT_EQ(list.nodesOfPort(3).size(), 1u);
        EXPECT_EQ(root0->u.category.childCount, childrenBefore);
        EXPECT_EQ(root1->u.category.childCount, 0);
        EXPECT_EQ(std::memcmp(&integerBefore, integer, sizeof integerBefore), 0);

        // The same call with good arguments must succeed after all the refusals, which shows that
        // each refusal came from the one bad argument. The new child takes the old child count as
        // its index.
        ParameterInfoNode* node = c.add(list, root0, "X", "FG_X", 0);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->kind, c.kind);
        EXPECT_EQ(node->childIndex, childrenBefore);
        EXPECT_EQ(root0->u.category.children[childrenBefore], node);
        EXPECT_EQ(list.nodesOfPort(0).back(), node);
    }
    // Categories are tested apart from the table because a null parent is valid for them and makes
    // a root, and because they need no SDK name. A parameter as parent, a parent on another port,
    // a bad port, a missing display name and a locked port are still refused.
    EXPECT_EQ(list.addCategory(0, integer, "C"), nullptr);
    EXPECT_EQ(list.addCategory(0, root1, "C"), nullptr);
    EXPECT_EQ(list.addCategory(4, nullptr, "C"), nullptr);
    EXPECT_EQ(list.addCategory(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(list.addCategory(3, nullptr, "C"), nullptr);
}

TEST_F(ParameterInfoListTest, LockAndResetPort)
{
    // The lock holds even for a port that has no nodes yet, and it affects that port alone: the
    // same add on port 0 succeeds.
    list.lockPort(1);
    EXPECT_TRUE(list.isPortLocked(1));
    EXPECT_EQ(list.addCategory(1, nullptr, "A"), nullptr);
    EXPECT_NE(list.addCategory(0, nullptr, "A"), nullptr);

    // A reset lifts the lock as well as dropping the nodes, so the port can be filled again from
    // the start.
    list.resetPort(1);
    EXPECT_FALSE(list.isPortLocked(1));
    ParameterInfoNode* a = list.addCategory(1, nullptr, "A");
    ASSERT_NE(a, nullptr);
    addPlainInteger(list, a, "FG_X", 1);
    EXPECT_EQ(list.nodesOfPort(1).size(), 2u);

    // This reset takes the port from two nodes to none. The pointer a is not read after it, since
    // the port no longer holds that node.
    list.resetPort(1);
    EXPECT_EQ(list.getTree(1), nullptr);
    EXPECT_TRUE(list.nodesOfPort(1).empty());
    EXPECT_NE(list.getTree(0), nullptr);  // other ports untouched
    // Calls for ports outside the list return without effect, so callers need no range check
    // before them.
    list.resetPort(4);                   // outside: nothing
    list.lockPort(-1);
}

TEST_F(ParameterInfoListTest, ParameterFieldsAndKindBlocks)
{
    ParameterInfoNode* c = list.addCategory(1, nullptr, "C");
    const std::string unit = "pixel";
    // The maximum of -2 lies below the minimum of 64 and is still stored as given, so the add does
    // not check the order of the limits. Read as unsigned, the same 32 bits are 0xFFFFFFFE, which
    // lets large unsigned limits pass through the signed field.
    ParameterInfoNode* i = list.addInteger(c, "Width", "FG_WIDTH", 64, -2, 16, 3, 2, 1, unit.c_str(), 100, 1);
    ASSERT_NE(i, nullptr);
    EXPECT_STREQ(i->displayName, "Width");
    EXPECT_STREQ(i->sdkName, "FG_WIDTH");
    EXPECT_EQ(i->access, 3);
    EXPECT_EQ(i->rangeMode, 2);
    EXPECT_EQ(i->visible, 1);
    EXPECT_EQ(i->id, 100);
    EXPECT_EQ(i->port, 1);
    EXPECT_STREQ(i->unit, "pixel");
    EXPECT_NE(i->unit, unit.c_str());
    EXPECT_EQ(i->u.integer.min, 64);
    EXPECT_EQ(static_cast<uint32_t>(i->u.integer.max), 0xFFFFFFFEu);
    EXPECT_EQ(i->u.integer.inc, 16);

    // An empty unit and a null unit are kept apart: this node gets an empty text, while the 64-bit
    // integer below has a null pointer.
    ParameterInfoNode* d = list.addDouble(c, "Rate", "FG_RATE", 0.5, 1e5, 0.25, 7, 1, 1, "", 101, 1);
    EXPECT_EQ(d->u.real.min, 0.5);
    EXPECT_EQ(d->u.real.max, 1e5);
    EXPECT_EQ(d->u.real.inc, 0.25);
    ASSERT_NE(d->unit, nullptr);
    EXPECT_STREQ(d->unit, "");  // the empty unit stays an empty text

    // The extreme values would be damaged by any step through a narrower type or a double.
    ParameterInfoNode* l = list.addInteger64(c, "Long", "FG_LONG", INT64_MIN, INT64_MAX, 5, 1, 1, 1, nullptr, 102, 1);
    EXPECT_EQ(l->unit, nullptr);
    EXPECT_EQ(l->u.integer64.min, INT64_MIN);
    EXPECT_EQ(l->u.integer64.max, INT64_MAX);
    EXPECT_EQ(l->u.integer64.inc, 5);

    ParameterInfoNode* s = list.addString(c, "File", "FG_FILE", "*.lut", 7, 1, 1, nullptr, 103, 1);
    // A missing file filter is accepted and stays null, so readers have to test the pointer before
    // using the text.
    ParameterInfoNode* s2 = list.addString(c, "Text", "FG_TEXT", nullptr, 7, 1, 1, nullptr, 104, 1);
    EXPECT_STREQ(s->u.string.fileFilter, "*.lut");
    EXPECT_EQ(s->u.string.reserved, 0u);
    EXPECT_EQ(s2->u.string.fileFilter, nullptr);

    // Array blocks: element count, min, max, 0 and min again; no increment.
    ParameterInfoNode* ia = list.addIntegerArray(c, "Lut", "FG_LUT", 4096, 0, 16383, 1, 7, 1, 1, nullptr, 105, 1);
    // Reading the block as raw 32-bit words pins the offsets of the fields and not just their
    // names. In memory the order is minimum, maximum, element count, zero and minimum again, here
    // 0, 16383, 4096, 0 and 0.
    int32_t words[5];
    std::memcpy(words, &ia->u, sizeof words);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 16383);
    EXPECT_EQ(words[2], 4096);
    EXPECT_EQ(words[3], 0);
    EXPECT_EQ(words[4], 0);
    // In the array above the last two words are both 0, so they cannot be told apart. A minimum of
    // 3 shows that the last field really repeats the minimum.
    ParameterInfoNode* ia2 = list.addIntegerArray(c, "Lut", "FG_LUT2", 8, 3, 9, 1, 7, 1, 1, nullptr, 106, 1);
    EXPECT_EQ(ia2->u.integerArray.minAgain, 3);
    ParameterInfoNode* da = list.addDoubleArray(c, "Gains", "FG_GAINS", 3, 0.5, 4.0, 0.1, 7, 1, 1, nullptr, 107, 1);
    EXPECT_EQ(da->u.doubleArray.min, 0.5);
    EXPECT_EQ(da->u.doubleArray.max, 4.0);
    EXPECT_EQ(da->u.doubleArray.elementCount, 3);
    EXPECT_EQ(da->u.doubleArray.zero, 0);
    EXPECT_EQ(da->u.doubleArray.minAgain, 0.5);
}

TEST_F(ParameterInfoListTest, EnumerationEntries)
{
    ParameterInfoNode* c = list.addCategory(0, nullptr, "C");
    // The number of entries is fixed when the node is made; setEnumEntry then fills them one at a
    // time, in any order.
    ParameterInfoNode* e = list.addEnumeration(c, "Mode", "FG_MODE", 2, 7, 1, 1, nullptr, 5, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->u.enumeration.entryCount, 2);
    EXPECT_EQ(list.setEnumEntry(e, 0, "On", 1, "FG_ON"), ParameterInfoList::kOk);
    EXPECT_STREQ(e->u.enumeration.entryNames[0], "On");
    EXPECT_EQ(e->u.enumeration.entryValues[0], 1);
    EXPECT_STREQ(e->u.enumeration.entrySymbols[0], "FG_ON");
    // Entry 1 never set.
    EXPECT_EQ(e->u.enumeration.entryNames[1], nullptr);
    // An entry that was never set has value 0, which is also a legal value, as Off shows further
    // down. The null name is what marks the entry as unset.
    EXPECT_EQ(e->u.enumeration.entryValues[1], 0);
    EXPECT_EQ(e->u.enumeration.entrySymbols[1], nullptr);

    // Refilling an entry with no symbol replaces name and value, clears the symbol.
    EXPECT_EQ(list.setEnumEntry(e, 0, "Off", 0, nullptr), ParameterInfoList::kOk);
    EXPECT_STREQ(e->u.enumeration.entryNames[0], "Off");
    EXPECT_EQ(e->u.enumeration.entryValues[0], 0);
    EXPECT_EQ(e->u.enumeration.entrySymbols[0], nullptr);

    // Outside the entries, or not an enumeration: refused, nothing written.
    ParameterInfoNode* i = addPlainInteger(list, c, "FG_I", 0);
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(list.setEnumEntry(e, 2, "X", 7, "X"), ParameterInfoList::kInvalidEntry);
    EXPECT_EQ(list.setEnumEntry(e, -1, "X", 7, "X"), ParameterInfoList::kInvalidEntry);
    EXPECT_EQ(list.setEnumEntry(i, 0, "X", 7, "X"), ParameterInfoList::kInvalidEntry);
    EXPECT_EQ(list.setEnumEntry(nullptr, 0, "X", 7, "X"), ParameterInfoList::kInvalidEntry);
    EXPECT_EQ(i->u.integer.min, 0);

    // An enumeration without entries is allowed, but then even index 0 is refused. A negative
    // count makes no node at all.
    ParameterInfoNode* empty = list.addEnumeration(c, "Empty", "FG_EMPTY", 0, 7, 1, 1, nullptr, 6, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(list.setEnumEntry(empty, 0, "X", 1, "X"), ParameterInfoList::kInvalidEntry);
    EXPECT_EQ(list.addEnumeration(c, "Bad", "FG_BAD", -1, 7, 1, 1, nullptr, 7, 0), nullptr);
}

// Copies nodes from one list into another under a new name, identifier and port, and checks that
// texts and entry arrays are duplicated, not shared between the two lists.
TEST_F(ParameterInfoListTest, CopyNodeFromAnotherTree)
{
    // The inner handle's tree: a list of its own.
    ParameterInfoList inner(1);
    ParameterInfoNode* ic = inner.addCategory(0, nullptr, "Inner", "InnerCategory");
    // The order matters: the enumeration must stay at index 6, because it is picked out by that
    // index below. Limits and steps differ from node to node, so a mixed-up copy would be noticed.
    ParameterInfoNode* sources[] = {
        inner.addInteger(ic, "I", "I", -3, 30, 3, 7, 2, 1, "px", 11, 0),
        inner.addInteger32Kind11(ic, "K11", "K11", -1, 5, 1, 1, 1, 0, nullptr, 12, 0),
        inner.addInteger64(ic, "L", "L", -9, 90, 9, 7, 1, 1, nullptr, 13, 0),
        inner.addInteger64Kind12(ic, "K12", "K12", 1, 2, 3, 7, 1, 1, nullptr, 14, 0),
        inner.addDouble(ic, "D", "D", 0.25, 2.5, 0.5, 7, 1, 1, "Hz", 15, 0),
        inner.addString(ic, "S", "S", "*.txt", 7, 1, 1, nullptr, 16, 0),
        inner.addEnumeration(ic, "E", "E", 3, 7, 1, 1, nullptr, 17, 0),
    };
    ParameterInfoNode* innerEnum = sources[6];
    inner.setEnumEntry(innerEnum, 0, "A", 5, "SYM_A");
    inner.setEnumEntry(innerEnum, 2, "C", -2, nullptr);  // entry 1 left empty

    ParameterInfoNode* dqxa = list.addCategory(2, nullptr, "Direct QX Access");
    // A category is carried over with a plain add that passes the texts of the inner one, since
    // copyNode refuses categories. It has to exist first, as the parent of the copies.
    ParameterInfoNode* copiedCategory = list.addCategory(2, dqxa, ic->displayName, ic->sdkName);
    EXPECT_STREQ(copiedCategory->sdkName, "InnerCategory");
    EXPECT_NE(copiedCategory->sdkName, ic->sdkName);

    for (ParameterInfoNode* source : sources) {
        SCOPED_TRACE(source->displayName);
        const std::string name = std::string("DQXA_") + source->sdkName;
        ParameterInfoNode* copy = list.copyNode(copiedCategory, *source, name.c_str(), source->id + 2000000, 2);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kind, source->kind);
        EXPECT_STREQ(copy->displayName, source->displayName);
        EXPECT_EQ(copy->sdkName, name);
        EXPECT_EQ(copy->id, source->id + 2000000);
        EXPECT_EQ(copy->port, 2);
        EXPECT_EQ(copy->access, source->access);
        EXPECT_EQ(copy->rangeMode, source->rangeMode);
        EXPECT_EQ(copy->visible, source->visible);
        if (source->unit)
            EXPECT_STREQ(copy->unit, source->unit);
        else
            EXPECT_EQ(copy->unit, nullptr);
        // Enumerations and strings hold pointers, which must differ after a copy, so their
        // contents are compared one by one. The remaining kinds hold plain numbers and can be
        // compared byte for byte.
        if (source->kind == PINODE_ENUMERATION) {
            const auto& s = source->u.enumeration;
            const auto& d = copy->u.enumeration;
            ASSERT_EQ(d.entryCount, 3);
            EXPECT_NE(d.entryNames, s.entryNames);
            EXPECT_STREQ(d.entryNames[0], "A");
            EXPECT_EQ(d.entryValues[0], 5);
            EXPECT_STREQ(d.entrySymbols[0], "SYM_A");
            EXPECT_EQ(d.entryNames[1], nullptr);
            EXPECT_EQ(d.entrySymbols[1], nullptr);
            EXPECT_STREQ(d.entryNames[2], "C");
            EXPECT_EQ(d.entryValues[2], -2);
            EXPECT_EQ(d.entrySymbols[2], nullptr);
        } else if (source->kind == PINODE_STRING) {
            EXPECT_STREQ(copy->u.string.fileFilter, "*.txt");
            EXPECT_NE(copy->u.string.fileFilter, source->u.string.fileFilter);
        } else {
            EXPECT_EQ(std::memcmp(&copy->u, &source->u, sizeof copy->u), 0);
        }
    }
    EXPECT_EQ(copiedCategory->u.category.childCount, 7);

    // Categories and arrays are not copied.
    ParameterInfoNode* array = inner.addIntegerArray(ic, "A", "A", 4, 0, 1, 1, 7, 1, 1, nullptr, 18, 0);
    ParameterInfoNode* darray = inner.addDoubleArray(ic, "DA", "DA", 4, 0, 1, 1, 7, 1, 1, nullptr, 19, 0);
    EXPECT_EQ(list.copyNode(copiedCategory, *array, "DQXA_A", 2000018, 2), nullptr);
    EXPECT_EQ(list.copyNode(copiedCategory, *darray, "DQXA_DA", 2000019, 2), nullptr);
    EXPECT_EQ(list.copyNode(copiedCategory, *ic, "DQXA_C", 2000020, 2), nullptr);
    // Three refused copies must leave the count at the seven successful ones.
    EXPECT_EQ(copiedCategory->u.category.childCount, 7);
}

TEST_F(ParameterInfoListTest, LookupsFindTheNodeMadeLast)
{
    ParameterInfoNode* a = list.addCategory(0, nullptr, "Statistics");
    ParameterInfoNode* x = addPlainInteger(list, a, "FG_X", 0, 42);
    // This root has the same name as the first one, and the lookup by name has to return the newer
    // of the two.
    ParameterInfoNode* b = list.addCategory(0, nullptr, "Statistics");
    ParameterInfoNode* y = addPlainInteger(list, b, "FG_Y", 0, 43);
    ParameterInfoNode* other = list.addCategory(1, nullptr, "Other");
    // Identifier 42 and the name FG_X now exist on ports 0 and 1, so a search that ignored the
    // port could return the wrong node.
    addPlainInteger(list, other, "FG_X", 1, 42);

    EXPECT_EQ(list.findNode(0, 42), x);
    EXPECT_EQ(list.findNode(0, 43), y);
    EXPECT_EQ(list.findNode(0, 44), nullptr);
    EXPECT_EQ(list.findNode(0, 0), nullptr);  // categories carry identifier 0 but are not found
    EXPECT_NE(list.findNode(1, 42), x);
    EXPECT_EQ(list.findNode(5, 42), nullptr);
    EXPECT_EQ(list.findCategory(0, "Statistics"), b);
    EXPECT_EQ(list.findCategory(0, "Other"), nullptr);
    EXPECT_EQ(list.findCategory(1, "Other"), other);
    EXPECT_EQ(list.findCategory(0, nullptr), nullptr);
}

// The setters are static and work on a node without its list. Each checks the kind first and
// answers false, with nothing written, when the kind does not fit.
TEST_F(ParameterInfoListTest, RunTimeSettersChangeOnlyTheirKinds)
{
    ParameterInfoNode* c = list.addCategory(0, nullptr, "C");
    ParameterInfoNode* i = list.addInteger(c, "I", "FG_I", 0, 100, 1, 7, 1, 1, nullptr, 1, 0);
    ParameterInfoNode* k = list.addInteger32Kind11(c, "K", "FG_K", 0, 100, 1, 7, 1, 1, nullptr, 2, 0);
    ParameterInfoNode* d = list.addDouble(c, "D", "FG_D", 0.0, 10.0, 0.0, 7, 1, 1, nullptr, 3, 0);
    ParameterInfoNode* e = list.addEnumeration(c, "E", "FG_E", 1, 7, 1, 1, nullptr, 4, 0);

    EXPECT_TRUE(ParameterInfoList::setAccess(i, 1));
    EXPECT_EQ(i->access, 1);
    EXPECT_TRUE(ParameterInfoList::setAccess(e, 1));
    EXPECT_EQ(e->access, 1);
    EXPECT_FALSE(ParameterInfoList::setAccess(c, 7));
    EXPECT_EQ(c->access, 0);
    EXPECT_FALSE(ParameterInfoList::setAccess(nullptr, 7));

    // The two limits can be set separately, and setting one leaves the other alone: the maximum is
    // still 4096 after the minimum changed.
    EXPECT_TRUE(ParameterInfoList::setIntegerMax(i, 4096));
    EXPECT_TRUE(ParameterInfoList::setIntegerMin(i, 16));
    EXPECT_EQ(i->u.integer.min, 16);
    EXPECT_EQ(i->u.integer.max, 4096);
    EXPECT_TRUE(ParameterInfoList::setIntegerLimits(k, -1, 7));
    EXPECT_EQ(k->u.integer.min, -1);
    EXPECT_EQ(k->u.integer.max, 7);

    EXPECT_FALSE(ParameterInfoList::setIntegerMax(d, 5));
    EXPECT_FALSE(ParameterInfoList::setIntegerMin(e, 5));
    EXPECT_FALSE(ParameterInfoList::setIntegerLimits(c, 1, 2));
    // These fields belong to kinds the integer setters must refuse; a write in spite of the kind
    // could have altered them.
    EXPECT_EQ(d->u.real.max, 10.0);
    EXPECT_EQ(e->u.enumeration.entryCount, 1);

    EXPECT_TRUE(ParameterInfoList::setDoubleMax(d, 2.5));
    EXPECT_EQ(d->u.real.max, 2.5);
    // NaN is refused even for a double node, so the maximum keeps the 2.5 set just before.
    EXPECT_FALSE(ParameterInfoList::setDoubleMax(d, std::nan("")));
    EXPECT_FALSE(ParameterInfoList::setDoubleMax(i, 1.0));
    EXPECT_EQ(d->u.real.max, 2.5);
    EXPECT_EQ(i->u.integer.max, 4096);
}

TEST(ParameterInfoListSize, ManyNodesStayInPlace)
{
    // Nodes never move while the port grows.
    ParameterInfoList list(1);
    ParameterInfoNode* c = list.addCategory(0, nullptr, "C");
    std::vector<ParameterInfoNode*> made;
    // The maximum is set to the running number, which marks each node. After 500 adds the early
    // pointers must still lead to their own numbers, which is what lets callers keep node pointers
    // while they add more.
    for (int32_t id = 0; id < 500; ++id)
        made.push_back(list.addInteger(c, "I", "FG_I", 0, id, 1, 7, 1, 1, nullptr, id, 0));
    ASSERT_EQ(c->u.category.childCount, 500);
    for (int32_t id = 0; id < 500; ++id) {
        EXPECT_EQ(c->u.category.children[id], made[static_cast<std::size_t>(id)]);
        EXPECT_EQ(made[static_cast<std::size_t>(id)]->u.integer.max, id);
    }
}

}  // namespace
