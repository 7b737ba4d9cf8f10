// The table-driven tree builder on small tables of its own, and the search of
// the inner handle's tree on malformed trees.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "description/parameter_tree_builder.h"
#include "parameter_trees.h"

namespace {

using namespace brix::description;

// Puts one integer into both members, so v(0xFFFFFFFF) holds 4294967295 and 4294967295.0. The
// int64_t parameter keeps that number positive until the builder stores it in a node.
constexpr TreeValue v(int64_t i)
{
    return {i, static_cast<double>(i)};
}
// Equal to v(0) in both members, so a row cannot tell a missing value from a zero.
constexpr TreeValue none = {0, 0.0};

// Rows 5 and 7 point at a parent that is no category, row 8 at an unknown
// row, row 9 at a category that was left out (row 7): none of them, nor
// anything below them, is built.
constexpr TreeNodeRow kRows[] = {
    {1, 0, PINODE_CATEGORY, "Top", "", 0, nullptr, 0, 0, 0, 0, none, none, none, nullptr, nullptr},
    {2, 1, PINODE_ENUMERATION, "Mode", "FG_MODE", 10, "Modes", 7, 1, 1, 0, none, none, none, "", nullptr},
    {3, 1, PINODE_INTEGER, "Word", "FG_WORD", 11, nullptr, 1, 2, 1, 0, v(-4), v(0xFFFFFFFF), v(0), nullptr,
     nullptr},
    {4, 1, PINODE_ENUMERATION, "Unlisted", "FG_UNLISTED", 12, "NoSuchList", 7, 1, 1, 0, none, none, none, nullptr,
     nullptr},
    {5, 3, PINODE_INTEGER, "Under a parameter", "FG_BAD1", 13, nullptr, 7, 1, 1, 0, none, none, none, nullptr,
     nullptr},
    {6, 0, PINODE_CATEGORY, "Second", "SecondCategory", 0, nullptr, 0, 0, 0, 0, none, none, none, nullptr, nullptr},
    {7, 3, PINODE_CATEGORY, "Category under a parameter", nullptr, 0, nullptr, 0, 0, 0, 0, none, none, none,
     nullptr, nullptr},
    {8, 99, PINODE_INTEGER, "Unknown parent", "FG_BAD2", 14, nullptr, 7, 1, 1, 0, none, none, none, nullptr, nullptr},
    {9, 7, PINODE_INTEGER, "Below a missing category", "FG_BAD3", 15, nullptr, 7, 1, 1, 0, none, none, none, nullptr,
     nullptr},
    {10, 6, PINODE_INTEGER_ARRAY, "Values", "FG_VALUES", 16, nullptr, 7, 1, 1, 8, v(1), v(9), v(1), "", nullptr},
    {11, 6, PINODE_STRING, "Name", "FG_NAME", 17, nullptr, 1, 1, 0, 0, none, none, none, nullptr, nullptr},
};

// The last column is a port mask in which bit n admits the entry on port n: 0x2 is port 1,
// 0x80000000 is port 31. No row above names the list "Other", so its entry must not turn up in any
// node.
constexpr TreeEnumRow kEntries[] = {
    {"Other", "Elsewhere", 9, "OTHER", 0xFFFFFFFFu},
    {"Modes", "All", 1, "MODE_ALL", 0xFFFFFFFFu},
    {"Modes", "Port one", 2, "MODE_ONE", 0x2u},
    {"Modes", "No symbol", 3, "", 0x1u},
    {"Modes", "High port", 4, "MODE_HIGH", 0x80000000u},
};

// Keeps pointers to the two arrays, which live as long as the program. The lengths follow when a
// row is added, but the node counts in the tests are written out and have to be changed by hand.
const ParameterTreeTable kTable = {kRows, std::size(kRows), kEntries, std::size(kEntries)};

TEST(ParameterTreeBuilder, BuildsTheRowsWhoseParentCategoryExists)
{
    ParameterInfoList list(2);
    std::vector<std::string> sunk;
    addTableTree(list, 0, kTable, [&](int32_t port, int32_t id, ParameterInfoNode* node) {
        sunk.push_back(std::to_string(port) + ":" + std::to_string(id) + ":" + node->sdkName);
    });
    // Eleven rows less 5, 7, 8 and 9 leave two categories and five parameters.
    EXPECT_EQ(list.nodesOfPort(0).size(), 7u);
    // A later root goes to the front of the chain, so getTree(0) is "Second" (row 6) and its
    // nextRoot is "Top" (row 1).
    EXPECT_EQ(treetest::rootChain(list, 0), (std::vector<std::string>{"Second", "Top"}));
    EXPECT_EQ(treetest::outline(list.getTree(0)), "Values|FG_VALUES|7|16\nName|FG_NAME|5|17\n");
    EXPECT_EQ(treetest::outline(list.getTree(0)->nextRoot),
              "Mode|FG_MODE|3|10\nWord|FG_WORD|1|11\nUnlisted|FG_UNLISTED|3|12\n");
    // The sink follows the order of the rows, not that of the root chain: Top's parameters come
    // before Second's. Categories are not handed to it.
    EXPECT_EQ(sunk, (std::vector<std::string>{"0:10:FG_MODE", "0:11:FG_WORD", "0:12:FG_UNLISTED", "0:16:FG_VALUES",
                                              "0:17:FG_NAME"}));
    EXPECT_TRUE(list.nodesOfPort(1).empty());
}

// Rows written by path get their numbers from their positions and their
// parents from the category that has the path; a path naming no category, or
// two, or only a later one, is -1.
constexpr TreeNodeRow pathRow(int32_t kind, const char* name, const char* parentPath)
{
    // Number and parent are left 0 for numberTreeRows to fill in. The parameters share one SDK
    // name and id, because these tests look at numbers and parents alone.
    return {0, 0, kind, name, kind == PINODE_CATEGORY ? "" : "FG_X", kind == PINODE_CATEGORY ? 0 : 1, nullptr, 0, 0,
            0, 0, none, none, none, nullptr, nullptr, parentPath};
}
constexpr TreeNodeRow kPathRows[] = {
    pathRow(PINODE_CATEGORY, "Trigger", ""),                             // 1
    pathRow(PINODE_CATEGORY, "Input", "Trigger"),                        // 2
    pathRow(PINODE_CATEGORY, "A / B", "Trigger > Input"),                // 3
    pathRow(PINODE_INTEGER, "Deep", "Trigger > Input > A / B"),          // 4
    pathRow(PINODE_CATEGORY, "Input", ""),                               // 5: same name, other path
    pathRow(PINODE_INTEGER, "Top input", "Input"),                       // 6
    pathRow(PINODE_INTEGER, "Nested input", "Trigger > Input"),          // 7
    pathRow(PINODE_INTEGER, "Unknown", "Trigger > Output"),              // 8
    pathRow(PINODE_INTEGER, "Under a parameter", "Trigger > Input > Deep"),  // 9
    pathRow(PINODE_INTEGER, "Partial name", "Trig"),                     // 10
    pathRow(PINODE_INTEGER, "Before its category", "Later"),             // 11
    pathRow(PINODE_CATEGORY, "Later", ""),                               // 12
    pathRow(PINODE_CATEGORY, "Input", ""),                               // 13: a second root "Input"
    pathRow(PINODE_INTEGER, "Ambiguous", "Input"),                       // 14
};
// Being constexpr, the numbering runs while compiling, which the static_assert below depends on.
constexpr auto kNumbered = numberTreeRows(kPathRows);
// The table holds unresolvable paths on purpose, so the answer must be false. The four-row table
// at the end of the next test is the case that gives true.
static_assert(!treeParentsResolve(kNumbered));

TEST(ParameterTreeBuilder, NumbersRowsAndFindsParentsByPath)
{
    // Row 6 gets 5, not 2, because row 2 has the full path "Trigger > Input". Row 14 gets -1
    // because rows 5 and 13 both have the path "Input", and row 11 because "Later" comes only in
    // row 12.
    const int32_t expectedParents[] = {0, 1, 2, 3, 0, 5, 2, -1, -1, -1, -1, 0, 0, -1};
    // Must stop the test on a mismatch: the loop indexes expectedParents by the size of kNumbered.
    ASSERT_EQ(std::size(expectedParents), kNumbered.size());
    for (std::size_t i = 0; i < kNumbered.size(); ++i) {
        SCOPED_TRACE(kNumbered[i].displayName);
        // Numbers start at 1, which leaves 0 free to mean a root.
        EXPECT_EQ(kNumbered[i].no, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(kNumbered[i].parent, expectedParents[i]);
    }
    constexpr TreeNodeRow kResolved[] = {kPathRows[0], kPathRows[1], kPathRows[2], kPathRows[3]};
    EXPECT_TRUE(treeParentsResolve(numberTreeRows(kResolved)));
}

TEST(ParameterTreeBuilder, StoresTheRowValues)
{
    ParameterInfoList list(1);
    addTableTree(list, 0, kTable, nullptr);  // no sink
    const ParameterInfoNode* top = list.getTree(0)->nextRoot;
    EXPECT_EQ(top->sdkName, nullptr);  // "" is no SDK name
    EXPECT_STREQ(list.getTree(0)->sdkName, "SecondCategory");
    const ParameterInfoNode* word = list.findNode(0, 11);
    // The maximum 0xFFFFFFFF does not fit a signed 32-bit field and is kept by its bits, hence -1.
    // The minimum -4 stays as it is.
    EXPECT_EQ(std::vector<int32_t>({word->u.integer.min, word->u.integer.max, word->u.integer.inc, word->access,
                                    word->rangeMode, word->visible}),
              std::vector<int32_t>({-4, -1, 0, 1, 2, 1}));
    EXPECT_EQ(word->unit, nullptr);
    // A unit keeps "" and null apart, unlike the SDK name, where "" becomes null.
    EXPECT_STREQ(list.findNode(0, 10)->unit, "");
    const auto& values = list.findNode(0, 16)->u.integerArray;
    EXPECT_EQ(std::vector<int32_t>({values.min, values.max, values.elementCount, values.zero, values.minAgain}),
              std::vector<int32_t>({1, 9, 8, 0, 1}));
    const ParameterInfoNode* name = list.findNode(0, 17);
    EXPECT_EQ(name->u.string.fileFilter, nullptr);
    EXPECT_EQ(name->visible, 0);
    EXPECT_EQ(list.findNode(0, 12)->u.enumeration.entryCount, 0);  // its list does not exist
}

TEST(ParameterTreeBuilder, EnumerationTakesTheEntriesOfItsPort)
{
    // Forty ports, so that port 39 lies past the 32 bits of the entry mask. Shifting a 32-bit
    // value that far has no defined result in C++.
    ParameterInfoList list(40);
    for (int32_t port : {0, 1, 2, 31, 39})
        addTableTree(list, port, kTable, nullptr);
    using E = treetest::Entry;
    // Entries keep their table order, and the empty symbol of "No symbol" is stored as null.
    EXPECT_EQ(treetest::entries(list.findNode(0, 10)), (std::vector<E>{{"All", 1, "MODE_ALL"}, {"No symbol", 3, "<null>"}}));
    EXPECT_EQ(treetest::entries(list.findNode(1, 10)), (std::vector<E>{{"All", 1, "MODE_ALL"}, {"Port one", 2, "MODE_ONE"}}));
    EXPECT_EQ(treetest::entries(list.findNode(2, 10)), (std::vector<E>{{"All", 1, "MODE_ALL"}}));
    EXPECT_EQ(treetest::entries(list.findNode(31, 10)),
              (std::vector<E>{{"All", 1, "MODE_ALL"}, {"High port", 4, "MODE_HIGH"}}));
    EXPECT_TRUE(treetest::entries(list.findNode(39, 10)).empty());  // beyond the mask
}

TEST(ParameterTreeBuilder, RefusedPortsGetNothing)
{
    ParameterInfoList list(2);
    list.lockPort(1);
    int sunk = 0;
    const DirectRegisterList registers = {{"R", 1, 8, true}};
    // The call asks for 3 ports, but the list has two and port 1 is locked, so port 0 alone is
    // filled.
    buildParameterTrees(list, 3, kTable, &registers, nullptr, {2000001},
                        [&](int32_t, int32_t, ParameterInfoNode*) { ++sunk; });
    // Seven nodes come from the table, the other three from the register list and the requested
    // identifier. One of those three reaches the sink besides the table's five parameters.
    EXPECT_EQ(list.nodesOfPort(0).size(), 7u + 2 + 1);
    EXPECT_TRUE(list.nodesOfPort(1).empty());
    EXPECT_EQ(sunk, 5 + 1);
}

// ---- Search of the inner tree ---------------------------------------------------

// Hand-made records with the inner handle's layout.
ParameterInfoNode category(const char* name)
{
    // Zeroed first, so a category starts without children or a next root until a test links it.
    ParameterInfoNode n{};
    n.kind = PINODE_CATEGORY;
    // The record's field is a plain char*. The cast only makes the types fit; the literal behind
    // it must not be written to.
    n.displayName = const_cast<char*>(name);
    return n;
}

// One name serves as display name and SDK name, and null makes a parameter without either.
ParameterInfoNode integer(const char* name, int32_t id)
{
    ParameterInfoNode n{};
    n.kind = PINODE_INTEGER;
    n.displayName = const_cast<char*>(name);
    n.sdkName = const_cast<char*>(name);
    n.id = id;
    n.access = 7;
    n.u.integer.max = 5;
    return n;
}

// Stores the pointer to the caller's array, not a copy, so the array must outlive the category.
void setChildren(ParameterInfoNode& c, ParameterInfoNode** children, int32_t count)
{
    c.u.category.children = children;
    c.u.category.childCount = count;
    c.u.category.nextChildIndex = count;
}

TEST(ParameterTreeBuilder, InnerSearchSurvivesMalformedTrees)
{
    // Roots A and B name each other as next root; A announces two children but
    // has no array; B holds a null slot, a parameter and a category that lists
    // B again; a parameter without names.
    ParameterInfoNode a = category("A");
    ParameterInfoNode b = category("B");
    ParameterInfoNode loop = category(nullptr);
    ParameterInfoNode x = integer("X", 5);
    ParameterInfoNode nameless = integer(nullptr, 6);
    ParameterInfoNode* bChildren[] = {nullptr, &x, &loop};
    ParameterInfoNode* loopChildren[] = {&b, &nameless};
    // A count without an array: a search trusting the count alone would read through a null
    // pointer.
    a.u.category.childCount = 2;
    setChildren(b, bChildren, 3);
    setChildren(loop, loopChildren, 2);
    // The two roots form a ring, so the search has to notice a root it has already visited or it
    // would not end.
    a.nextRoot = &b;
    b.nextRoot = &a;

    const InnerTreeIndex index(&a);
    // The requested identifier is the inner one plus 2000000, so 2000005 finds the record with id
    // 5.
    EXPECT_EQ(index.match(2000005), &x);
    EXPECT_EQ(index.match(2000006), &nameless);
    EXPECT_EQ(index.match(2000007), nullptr);

    ParameterInfoList list(1);
    addDirectQxAccess(list, 0, index, {2000005, 2000006});
    // A is missing because nothing below it matched, and B is not repeated inside the category
    // that lists it. The new SDK name is "DQXA_" plus the inner name, which leaves the bare prefix
    // for the nameless parameter.
    EXPECT_EQ(treetest::outline(list.getTree(0)), "B|<null>|0|0\n"
                                                  "  X|DQXA_X|1|2000005\n"
                                                  "  |<null>|0|0\n"
                                                  "    |DQXA_|1|2000006\n");
}

TEST(ParameterTreeBuilder, InnerSearchKeepsIdentifiersApart)
{
    // Identifiers near the ends of the 32-bit range do not wrap onto others.
    ParameterInfoNode root = category("Root");
    ParameterInfoNode high = integer("High", INT32_MAX);
    ParameterInfoNode low = integer("Low", INT32_MIN);
    ParameterInfoNode* children[] = {&high, &low};
    setChildren(root, children, 2);
    const InnerTreeIndex index(&root);
    // Adding 2000000 to INT32_MAX in 32 bits would wrap to exactly this identifier, -2145483649,
    // and wrongly return "High".
    EXPECT_EQ(index.match(INT32_MIN + 2000000 - 1), nullptr);
    EXPECT_EQ(index.match(INT32_MIN + 2000000), &low);
}

}  // namespace
