// The Kavra01 parameter-information trees: the fixed sequence of every camera
// process, the node map entries, and the optional "Direct Register Access" and
// "Direct QX Access" categories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "designs/area/kavra01/design_traits.h"
#include "parameter_trees.h"
#include "registry/sdk_parameter_ids.h"

namespace {

using brix::description::DirectRegisterList;
using brix::description::TreeNodeRow;
using brix::wrapper::kavra01::buildParameterTrees;
using brix::wrapper::kavra01::parameterTreeTable;
using treetest::text;

// The table serves ports 0 to 3, one tree for each. The loops below run to this bound, and totals
// over the whole applet are this number times the count for one tree, such as 4 * (155 + 5) node
// map calls.
constexpr int32_t kProcesses = 4;

// Builds the four trees as the applet object does, collecting the node map.
struct Trees : treetest::BuiltTrees {
    // The base class does the build, so a Trees object is filled as soon as it exists. A null dra
    // means the register category is switched off, which differs from a pointer to an empty list:
    // that yields the category with no children. Without identifiers in dqxa there is no QX
    // category, even when an inner root is given.
    explicit Trees(const DirectRegisterList* dra = nullptr, const ParameterInfoNode* innerRoot = nullptr,
                   const std::vector<int32_t>& dqxa = {})
        : BuiltTrees(buildParameterTrees, kProcesses, dra, innerRoot, dqxa)
    {
    }
};

// A root added later stands earlier in the chain, so this is the reverse of the table's order:
// "CoaXPress" is the table's first root and "Miscellaneous" its last. The optional categories are
// added after these and therefore go in front of this list.
const std::vector<std::string> kRootsNewestFirst = {
    "Miscellaneous",  "Camera Simulator", "Output Format", "Processing", "Lookup Table",    "White Balance",
    "Image Selector", "Overflow",         "Trigger",       "ROI",        "Sensor Geometry", "CoaXPress"};

// ---- The fixed sequence -------------------------------------------------------

void expectNodeMatchesRow(const ParameterInfoNode& n, const TreeNodeRow& row, int32_t port)
{
    // Kind, display name and port apply to categories and parameters alike. The port comes from
    // the caller, because one row describes the node in each of the four trees.
    EXPECT_EQ(n.kind, row.kind);
    EXPECT_STREQ(n.displayName, row.displayName);
    EXPECT_EQ(n.port, port);
    // A category has no SDK name, unit, access or identifier, and the union member it uses is the
    // category one. Returning here keeps the parameter checks below from reading fields that do
    // not apply to it.
    if (row.kind == PINODE_CATEGORY) {
        EXPECT_EQ(n.sdkName, nullptr);
        EXPECT_EQ(n.unit, nullptr);
        EXPECT_EQ(n.access, 0);
        EXPECT_EQ(n.id, 0);
        return;
    }
    EXPECT_STREQ(n.sdkName, row.sdkName);
    EXPECT_EQ(n.id, row.id);
    EXPECT_EQ(n.access, row.access);
    EXPECT_EQ(n.rangeMode, row.rangeMode);
    EXPECT_EQ(n.visible, row.visible);
    // A fatal assertion in a helper leaves the helper alone, so the calling test goes on with its
    // next node after a failure here.
    ASSERT_NE(n.unit, nullptr);  // every parameter of the table has a unit text, possibly empty
    EXPECT_STREQ(n.unit, row.unit);
    // The rows hold integers in 64 bits, while 32-bit nodes keep the low half. A row maximum of
    // 4294967294 (0xFFFFFFFE) becomes -2 in the node: same bits, other sign. Comparing without
    // this step would report a mismatch for limits above 2147483647.
    const auto low32 = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    switch (n.kind) {
    case PINODE_INTEGER:
        EXPECT_EQ(n.u.integer.min, low32(row.min.integer));
        EXPECT_EQ(n.u.integer.max, low32(row.max.integer));
        EXPECT_EQ(n.u.integer.inc, low32(row.inc.integer));
        break;
    case PINODE_INTEGER64:
        EXPECT_EQ(n.u.integer64.min, row.min.integer);
        EXPECT_EQ(n.u.integer64.max, row.max.integer);
        EXPECT_EQ(n.u.integer64.inc, row.inc.integer);
        break;
    case PINODE_DOUBLE:
        // Exact comparison is intended for the doubles: the node must hold the row's value itself,
        // so no tolerance is allowed.
        EXPECT_EQ(n.u.real.min, row.min.real);
        EXPECT_EQ(n.u.real.max, row.max.real);
        EXPECT_EQ(n.u.real.inc, row.inc.real);
        break;
    case PINODE_STRING:
        ASSERT_NE(n.u.string.fileFilter, nullptr);
        EXPECT_STREQ(n.u.string.fileFilter, row.fileFilter);
        break;
    case PINODE_INTEGER_ARRAY:
        // For arrays the row's count is compared in place of an increment; the row's increment is
        // not looked at.
        EXPECT_EQ(n.u.integerArray.elementCount, row.count);
        EXPECT_EQ(n.u.integerArray.min, low32(row.min.integer));
        EXPECT_EQ(n.u.integerArray.max, low32(row.max.integer));
        break;
    case PINODE_DOUBLE_ARRAY:
        EXPECT_EQ(n.u.doubleArray.elementCount, row.count);
        EXPECT_EQ(n.u.doubleArray.min, row.min.real);
        EXPECT_EQ(n.u.doubleArray.max, row.max.real);
        break;
    case PINODE_ENUMERATION: {
        const auto& e = n.u.enumeration;
        // The row is not consulted for the entries. This checks that there is at least one and
        // that each has a name and a symbol; the values are compared with the applet's constants
        // in EnumerationEntriesAreTheInfoConstants.
        EXPECT_GT(e.entryCount, 0);
        for (int32_t i = 0; i < e.entryCount; ++i) {
            EXPECT_NE(e.entryNames[i], nullptr) << "entry " << i;
            EXPECT_NE(e.entrySymbols[i], nullptr) << "entry " << i;
        }
        break;
    }
    default:
        // A kind without a case of its own must fail here, otherwise its limits would go unchecked
        // without notice.
        ADD_FAILURE() << "unexpected kind " << n.kind;
    }
}

TEST(Kavra01Tree, EveryTreeHoldsTheTableInItsOrder)
{
    const auto& table = parameterTreeTable();
    // 185 rows are 30 categories and 155 parameters; the second number returns in the node map
    // tests.
    ASSERT_EQ(table.nodeCount, 185u);
    Trees trees;
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        const auto& nodes = trees.list.nodesOfPort(port);
        // Fatal, because the loop runs over the nodes and uses the same index into the table's
        // rows.
        ASSERT_EQ(nodes.size(), table.nodeCount);
        // Maps a child to its parent node. Roots have no entry, which is how the loop tells a root
        // from a nested node.
        const auto parents = treetest::parents(trees.list, port);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const TreeNodeRow& row = table.nodes[i];
            SCOPED_TRACE(row.no);
            // Row numbers start at 1 and follow the table without gaps, so the row at index 0 is
            // number 1. That leaves 0 free to mean "no parent" in row.parent.
            ASSERT_EQ(row.no, static_cast<int32_t>(i) + 1);
            expectNodeMatchesRow(*nodes[i], row, port);
            const auto it = parents.find(nodes[i]);
            if (row.parent == 0) {
                EXPECT_TRUE(it == parents.end());
                EXPECT_EQ(nodes[i]->depth, 0);
            } else {
                ASSERT_TRUE(it != parents.end());
                // The parent is given as a row number, hence the minus one: a row whose parent is
                // 5 hangs below nodes[4]. Comparing pointers also proves that the parent belongs
                // to the same port's tree.
                EXPECT_EQ(it->second, nodes[static_cast<std::size_t>(row.parent) - 1]);
            }
        }
    }
}

TEST(Kavra01Tree, EveryTreeHasTheKindCountsAndRootOrder)
{
    Trees trees;
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        std::map<int32_t, int> kinds;
        for (const ParameterInfoNode* n : trees.list.nodesOfPort(port))
            ++kinds[n->kind];
        // The counts add up to 185. Comparing whole maps also catches a kind that is not expected
        // at all, which checking the counts one by one would miss.
        const std::map<int32_t, int> expected = {
            {PINODE_CATEGORY, 30}, {PINODE_ENUMERATION, 59},   {PINODE_INTEGER, 53},      {PINODE_DOUBLE, 27},
            {PINODE_STRING, 8},    {PINODE_INTEGER_ARRAY, 4}, {PINODE_INTEGER64, 2}, {PINODE_DOUBLE_ARRAY, 2}};
        EXPECT_EQ(kinds, expected);
        EXPECT_EQ(treetest::rootChain(trees.list, port), kRootsNewestFirst);
    }
}

TEST(Kavra01Tree, AreaTriggerModeHasSynchronizedOnlyOnPorts1To3)
{
    Trees trees;
    // An entry is its name, value and symbol, and the comparison is by position. The order is that
    // of the tree and not of the values: "Synchronized" has value 3 but follows "Software" with
    // value 4.
    const std::vector<treetest::Entry> three = {
        {"Generator", 1, "ATM_GENERATOR"}, {"External", 2, "ATM_EXTERNAL"}, {"Software", 4, "ATM_SOFTWARE"}};
    std::vector<treetest::Entry> four = three;
    four.push_back({"Synchronized", 3, "ATM_SYNCHRONIZED"});
    // Port 0 must lack the fourth entry, so the enumeration's contents depend on the port although
    // the table row is shared.
    EXPECT_EQ(treetest::entries(trees.node(0, 300200)), three);
    for (int32_t port = 1; port < kProcesses; ++port)
        EXPECT_EQ(treetest::entries(trees.node(port, 300200)), four) << port;
}

TEST(Kavra01Tree, NineteenOutputMappingsShareTheOutputSignalList)
{
    Trees trees;
    // One identifier, then 200330 to 200337 and 200384 to 200393: 1 + 8 + 10 = 19.
    const std::vector<int32_t> ids = {200338, 200330, 200331, 200332, 200333, 200334, 200335,
                                      200336, 200337, 200384, 200385, 200386, 200387, 200388,
                                      200389, 200390, 200391, 200392, 200393};
    // The list of port 0 is first pinned by its size and three sample entries, then used as the
    // yardstick for the 4 * 19 = 76 lists, so a change to one mapping alone is noticed.
    const auto reference = treetest::entries(trees.node(0, 200338));
    // Fatal, because front(), back() and index 34 below need the entries to exist.
    ASSERT_EQ(reference.size(), 66u);
    EXPECT_EQ(reference.front(), (treetest::Entry{"Vcc", 5, "VCC"}));
    EXPECT_EQ(reference[34], (treetest::Entry{"Bypass GPI 0", 10, "BYPASS_GPI_0"}));
    EXPECT_EQ(reference.back(), (treetest::Entry{"Not Pulse Generator 3", 9, "NOT_PULSEGEN3"}));
    for (int32_t port = 0; port < kProcesses; ++port)
        for (int32_t id : ids)
            EXPECT_EQ(treetest::entries(trees.node(port, id)), reference) << port << " " << id;
}

// Values that the table must carry exactly as the design publishes them.
TEST(Kavra01Tree, NodesCarryThePublishedValues)
{
    Trees trees;
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        const ParameterInfoNode* phase = trees.node(port, 300206);  // FG_TRIGGERIN_DOWNSCALE_PHASE
        ASSERT_NE(phase, nullptr);
        // The field is a signed 32-bit integer, so this limit is stored as -2. The cast reads it
        // back as the unsigned value 4294967294.
        EXPECT_EQ(static_cast<uint32_t>(phase->u.integer.max), 0xFFFFFFFEu);

        const ParameterInfoNode* pixel = trees.node(port, 900009);  // FG_DEBUGOUTPIXEL
        ASSERT_NE(pixel, nullptr);
        // Stored as -1 in the signed field, which is the full unsigned range when read back.
        EXPECT_EQ(static_cast<uint32_t>(pixel->u.integer.max), 0xFFFFFFFFu);
        EXPECT_EQ(pixel->access, 1);
        EXPECT_EQ(pixel->rangeMode, 2);

        const ParameterInfoNode* writePixel = trees.node(port, 900010);  // FG_DEBUGWRITEPIXEL
        ASSERT_NE(writePixel, nullptr);
        EXPECT_EQ(writePixel->kind, PINODE_INTEGER64);
        // The shift has to be done in 64 bits, since an int cannot hold 1 << 57. The limit is
        // 144115188075855871, the largest value of 57 bits.
        EXPECT_EQ(writePixel->u.integer64.max, (int64_t{1} << 57) - 1);

        const ParameterInfoNode* red = trees.node(port, 300009);  // FG_LUT_VALUE_RED
        ASSERT_NE(red, nullptr);
        const auto& a = red->u.integerArray;
        // Gathering the fields in one vector makes a failure print them together. The maximum
        // 16383 is 2^14 - 1, and 4096 is the number of elements, not a value limit.
        EXPECT_EQ(std::vector<int32_t>({a.min, a.max, a.elementCount, a.zero, a.minAgain}),
                  std::vector<int32_t>({0, 16383, 4096, 0, 0}));

        const ParameterInfoNode* fps = trees.node(port, 90);  // FG_TRIGGER_FRAMESPERSECOND
        ASSERT_NE(fps, nullptr);
        // Dividing by 2^32 is exact in a double, so the limit, about 0.0372529, can be compared
        // without tolerance.
        EXPECT_EQ(fps->u.real.min, 160000000.0 / 4294967296.0);
        // The limit is the largest double below 16000000, so 16000000 itself lies outside the
        // range. Writing the round number here would fail.
        EXPECT_EQ(fps->u.real.max, std::nextafter(16000000.0, 0.0));
        // ldexp gives exactly 2^-52, the distance from 1.0 to the next double.
        EXPECT_EQ(fps->u.real.inc, std::ldexp(1.0, -52));

        const ParameterInfoNode* debounce = trees.node(port, 300204);  // FG_TRIGGERIN_DEBOUNCE
        ASSERT_NE(debounce, nullptr);
        // The micro sign is the single Latin-1 byte B5, not its two-byte UTF-8 form. The hex
        // escape ends before the "s" because that is not a hex digit.
        EXPECT_STREQ(debounce->unit, "\xB5s");

        EXPECT_STREQ(trees.node(port, 900000)->u.string.fileFilter, "");       // FG_DEBUGFILE
        EXPECT_STREQ(trees.node(port, 300000)->u.string.fileFilter, "*.lut");  // FG_LUT_CUSTOM_FILE
        for (int32_t id : {100, 200, 300, 400, 200220, 200221, 700, 300112})   // geometry and format: 3
            EXPECT_EQ(trees.node(port, id)->access, 3) << id;
    }
}

// ---- The node map ---------------------------------------------------------------

TEST(Kavra01Tree, SinkReceivesEveryParameterNodeOfEveryProcess)
{
    Trees trees;
    // An ASSERT inside the helper would end just the helper; this wrapper ends the test as well,
    // so the at() lookups below do not run on a map already known to be incomplete.
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodeMapOfEveryParameter(trees, kProcesses, 155));
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        const auto& entries = trees.map[port];
        ASSERT_NE(entries.at(200368), nullptr);
        EXPECT_STREQ(entries.at(200368)->displayName, "Pixel Format");
    }
    // The map of each port must lead to that port's own node, which shows in the entry counts that
    // differ between port 0 and port 1.
    EXPECT_EQ(trees.map[0].at(300200)->u.enumeration.entryCount, 3);
    EXPECT_EQ(trees.map[1].at(300200)->u.enumeration.entryCount, 4);
}

// Every registered SDK parameter but seven has a node in every tree, under its
// registered name and identifier.
TEST(Kavra01Tree, EveryRegisteredParameterHasANodeButSeven)
{
    const brix::wrapper::ParameterRegistryTables& registry = brix::wrapper::kavra01::registryTables();
    std::vector<treetest::RegisteredParameter> registered;
    for (std::size_t i = 0; i < registry.parameterCount; ++i)
        registered.push_back({registry.parameters[i].name, registry.parameters[i].id});
    Trees trees;
    int withNode = 0;
    // The count comes back through withNode. It is expected to be the number for one tree, 155,
    // and not the sum over four.
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodesOfRegistered(trees, kProcesses, registered, "port", withNode));
    EXPECT_EQ(withNode, 155);  // and so every parameter node is a registered parameter
}

// The enumeration entries carry the symbolic name and value pairs that Info
// answers as the applet's constants, and every constant is some entry.
TEST(Kavra01Tree, EnumerationEntriesAreTheInfoConstants)
{
    std::map<std::string, int32_t> constants;
    // The reference binds to the table that constants points at, so it relies on that table
    // outliving the temporary returned by appletInformation.
    const brix::wrapper::SymbolicConstantTable& table = *brix::wrapper::kavra01::appletInformation({}, {}).constants;
    // emplace keeps the first value of a name, so a repeated name with a different value would not
    // replace it.
    for (std::size_t i = 0; i < table.size(); ++i) constants.emplace(table.rows()[i].name, table.rows()[i].value);
    Trees trees;
    std::set<std::string> used;
    // One port is not enough: ATM_SYNCHRONIZED is an entry on ports 1 to 3 but not on port 0, so
    // looking at port 0 alone would leave that constant unused.
    for (int32_t port = 0; port < kProcesses; ++port)
        for (const ParameterInfoNode* n : trees.list.nodesOfPort(port))
            for (const auto& e : treetest::entries(n)) {
                const auto it = constants.find(e.symbol);
                // Fatal, because the next line reads through the iterator.
                ASSERT_TRUE(it != constants.end()) << e.symbol;
                EXPECT_EQ(it->second, e.value) << e.symbol;
                used.insert(e.symbol);
            }
    // A symbol enters used only after it was found among the constants, so equal sizes mean equal
    // sets: no constant is left without an entry.
    EXPECT_EQ(used.size(), constants.size());
}

// ---- Direct Register Access -------------------------------------------------------

struct ExpectedRegister {
    // The register's name followed by its width in parentheses, as in "Word (32)".
    const char* displayName;
    // The register's name with the prefix "DRA_".
    const char* sdkName;
    // The register's identifier plus 1000000, so register 11 becomes 1000011 and stays apart from
    // the design's own parameters.
    int32_t id;
    // Widths up to 32 bits give a 32-bit node; from 33 bits on it is a 64-bit node.
    int32_t kind;
    // 7 when the register's last field is true, 1 when it is false.
    int32_t access;
    // The largest value of the width, kept unsigned so that 64 bits fit: 16 bits give 0xFFFF, 33
    // bits give 0x1FFFFFFFF.
    uint64_t max;
};

void expectRegisterNode(const ParameterInfoNode* n, const ExpectedRegister& r, int32_t port)
{
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->displayName, r.displayName);
    EXPECT_STREQ(n->sdkName, r.sdkName);
    EXPECT_EQ(n->id, r.id);
    // Fatal, because the kind decides which union member is read below.
    ASSERT_EQ(n->kind, r.kind);
    EXPECT_EQ(n->access, r.access);
    EXPECT_EQ(n->rangeMode, 1);
    EXPECT_EQ(n->visible, 1);
    // Register nodes have a null unit, unlike the table's parameters, for which a null unit is a
    // failure.
    EXPECT_EQ(n->unit, nullptr);
    EXPECT_EQ(n->port, port);
    if (r.kind == PINODE_INTEGER) {
        EXPECT_EQ(n->u.integer.min, 0);
        // A 32-bit register's limit is stored as -1. Without the cast it would widen to 64 ones
        // and not equal 0xFFFFFFFF.
        EXPECT_EQ(static_cast<uint32_t>(n->u.integer.max), r.max);
        EXPECT_EQ(n->u.integer.inc, 1);
    } else {
        EXPECT_EQ(n->u.integer64.min, 0);
        EXPECT_EQ(static_cast<uint64_t>(n->u.integer64.max), r.max);
        EXPECT_EQ(n->u.integer64.inc, 1);
    }
}

TEST(Kavra01Tree, DirectRegisterAccessHoldsOneNodePerRegister)
{
    // The widths sit on the edges: 1 and 64 are the extremes, and 32 and 33 lie on either side of
    // the change from 32-bit to 64-bit nodes.
    const DirectRegisterList registers = {{"EnableBit", 11, 1, true},
                                          {"HalfWord", 12, 16, false},
                                          {"Word", 13, 32, false},
                                          {"Wide", 14, 33, true},
                                          {"Long", 15, 64, true}};
    const std::vector<ExpectedRegister> expected = {
        {"EnableBit (1)", "DRA_EnableBit", 1000011, PINODE_INTEGER, 7, 1},
        {"HalfWord (16)", "DRA_HalfWord", 1000012, PINODE_INTEGER, 1, 0xFFFF},
        {"Word (32)", "DRA_Word", 1000013, PINODE_INTEGER, 1, 0xFFFFFFFFu},
        {"Wide (33)", "DRA_Wide", 1000014, PINODE_INTEGER64, 7, 0x1FFFFFFFFull},
        {"Long (64)", "DRA_Long", 1000015, PINODE_INTEGER64, 7, ~0ull},
    };
    Trees trees(&registers);
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        std::vector<std::string> roots = {"Direct Register Access"};
        roots.insert(roots.end(), kRootsNewestFirst.begin(), kRootsNewestFirst.end());
        EXPECT_EQ(treetest::rootChain(trees.list, port), roots);
        // getTree returns the newest root, here the register category, so its children are the
        // register nodes in the order of the list.
        const auto nodes = treetest::children(trees.list.getTree(port));
        ASSERT_EQ(nodes.size(), expected.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(expected[i].sdkName);
            expectRegisterNode(nodes[i], expected[i], port);
            // The index operator adds a null entry for a missing identifier, which then differs
            // from the node and fails the check.
            EXPECT_EQ(trees.map[port][expected[i].id], nodes[i]);
        }
        EXPECT_EQ(trees.list.nodesOfPort(port).size(), 185u + 1 + 5);
    }
    // The sink is called for the 155 parameters and 5 registers of each port, 640 calls in all.
    // Categories are not passed to it, although they count among the 191 nodes above.
    EXPECT_EQ(trees.sinkCalls, 4 * (155 + 5));
}

TEST(Kavra01Tree, DirectRegisterAccessEdgeCases)
{
    {  // switched on, no registers: the category is there and empty
        const DirectRegisterList none;
        Trees trees(&none);
        for (int32_t port = 0; port < kProcesses; ++port) {
            ASSERT_NE(trees.list.getTree(port), nullptr);
            EXPECT_STREQ(trees.list.getTree(port)->displayName, "Direct Register Access");
            EXPECT_EQ(trees.list.getTree(port)->u.category.childCount, 0);
        }
    }
    {  // switched off: no category
        Trees trees;
        EXPECT_EQ(trees.list.findCategory(0, "Direct Register Access"), nullptr);
    }
    {  // widths outside 1..64 stay well defined; identifiers outside the band get no node
        // Accepted register identifiers run from 1 to 1000000, giving node identifiers 1000001 to
        // 2000000. One more would reach 2000001, among the numbers of the QX copies, and adding
        // 1000000 to 2147483647 would overflow 32 bits. A width of 0 gives a maximum of 0, and 80
        // is treated like 64.
        const DirectRegisterList registers = {{"Empty", 20, 0, true},     {"Huge", 21, 80, false},
                                              {"IdZero", 0, 8, true},     {"Negative", -3, 8, true},
                                              {"Last", 1000000, 8, true}, {"Beyond", 1000001, 8, true},
                                              {"Max", 2147483647, 8, true}};
        Trees trees(&registers);
        const auto nodes = treetest::children(trees.list.getTree(0));
        ASSERT_EQ(nodes.size(), 3u);
        expectRegisterNode(nodes[0], {"Empty (0)", "DRA_Empty", 1000020, PINODE_INTEGER, 7, 0}, 0);
        expectRegisterNode(nodes[1], {"Huge (80)", "DRA_Huge", 1000021, PINODE_INTEGER64, 1, ~0ull}, 0);
        expectRegisterNode(nodes[2], {"Last (8)", "DRA_Last", 2000000, PINODE_INTEGER, 7, 0xFF}, 0);
        // No register node took the place of a design parameter in the node map.
        EXPECT_EQ(trees.map[0].size(), 155u + 3);
    }
}

// ---- Direct QX Access -------------------------------------------------------------

// The inner handle's tree (its port 0), newest root first: "Transport", then
// "Acquisition".
struct InnerTree {
    // The order of the calls matters: "Transport" is added after "Acquisition" and so becomes the
    // root that getTree(0) returns, where the search by identifier starts.
    InnerTree()
    {
        // Categories may carry an SDK name of their own. The copy keeps it, and keeps it null for
        // "Transport" and "Link", which are added without one.
        ParameterInfoNode* acquisition = list.addCategory(0, nullptr, "Acquisition", "AcquisitionControl");
        ParameterInfoNode* analog = list.addCategory(0, acquisition, "Analog", "AnalogControl");
        // This and "Counter" use the variant integer kinds, 11 and 12. Their copies must keep
        // those kinds and not fall back to the plain 1 and 9.
        list.addInteger32Kind11(analog, "Gain", "Gain", -1, 100, 1, 7, 2, 1, "dB", 10, 0);
        list.addInteger(analog, "Offset", "Offset", 0, 255, 1, 1, 1, 1, nullptr, 11, 0);
        list.addIntegerArray(analog, "Table", "Table", 16, 0, 255, 1, 7, 1, 1, nullptr, 17, 0);
        ParameterInfoNode* mode = list.addEnumeration(acquisition, "Mode", "Mode", 2, 7, 1, 1, "", 12, 0);
        list.setEnumEntry(mode, 0, "Free", 0, "MODE_FREE");
        // A null symbol checks that the copy keeps it null and does not invent a text.
        list.setEnumEntry(mode, 1, "Triggered", 1, nullptr);
        list.addString(acquisition, "File", "File", "*.cfg", 7, 1, 1, nullptr, 13, 0);
        list.addDouble(acquisition, "Rate", "Rate", 0.5, 1000.25, 0.125, 7, 2, 1, "Hz", 14, 0);
        list.addInteger64Kind12(acquisition, "Counter", "Counter", -5, INT64_MAX, 2, 1, 1, 1, nullptr, 16, 0);
        // Identifiers 20 and 21 each occur twice in this tree, here and below "Transport", so the
        // test can tell which of two equal identifiers is copied.
        list.addInteger(acquisition, "Shadow", "Shadow", 0, 1, 1, 7, 1, 1, nullptr, 20, 0);
        list.addInteger(acquisition, "Early", "Early", 0, 1, 1, 7, 1, 1, nullptr, 21, 0);

        ParameterInfoNode* transport = list.addCategory(0, nullptr, "Transport");
        ParameterInfoNode* link = list.addCategory(0, transport, "Link");
        list.addInteger64(link, "Stamp", "Stamp", 0, 1000, 1, 7, 1, 0, "ns", 15, 0);
        list.addInteger(link, "Preferred", "Preferred", 0, 1, 1, 7, 1, 1, nullptr, 20, 0);
        ParameterInfoNode* deep = list.addCategory(0, link, "Deep");
        list.addInteger(deep, "Late", "Late", 0, 1, 1, 7, 1, 1, nullptr, 21, 0);
    }
    const ParameterInfoNode* root() const { return list.getTree(0); }

    ParameterInfoList list{1};
};

// Identifiers in the order of their DQXA_ names.
const std::vector<int32_t> kDirectQxIds = {2000010, 2000011, 2000012, 2000013, 2000014, 2000015,
                                           2000016, 2000017, 2000020, 2000021, 2000099};

TEST(Kavra01Tree, DirectQxAccessCopiesInnerNodesWithTheirCategoryPath)
{
    InnerTree inner;
    // A requested identifier is the inner one plus 2000000, so 2000010 asks for "Gain". Of the
    // eleven requested, 2000017 is the array and 2000099 matches nothing, which leaves nine
    // copies.
    Trees trees(nullptr, inner.root(), kDirectQxIds);
    // Breadth first: "Preferred" (second level of the first root) wins over
    // "Shadow" (first level of the next root); "Early" (first level of the next
    // root) wins over "Late" (third level of the first root). The array adds
    // nothing, nor does the unknown identifier.
    const std::string expected =
        "Acquisition|AcquisitionControl|0|0\n"
        "  Analog|AnalogControl|0|0\n"
        "    Gain|DQXA_Gain|11|2000010\n"
        "    Offset|DQXA_Offset|1|2000011\n"
        "  Mode|DQXA_Mode|3|2000012\n"
        "  File|DQXA_File|5|2000013\n"
        "  Rate|DQXA_Rate|6|2000014\n"
        "  Counter|DQXA_Counter|12|2000016\n"
        "  Early|DQXA_Early|1|2000021\n"
        "Transport|<null>|0|0\n"
        "  Link|<null>|0|0\n"
        "    Stamp|DQXA_Stamp|9|2000015\n"
        "    Preferred|DQXA_Preferred|1|2000020\n";
    for (int32_t port = 0; port < kProcesses; ++port) {
        SCOPED_TRACE(port);
        const ParameterInfoNode* category = trees.list.getTree(port);
        ASSERT_NE(category, nullptr);
        EXPECT_STREQ(category->displayName, "Direct QX Access");
        // The category goes in front of the fixed roots and leaves their chain intact behind it.
        EXPECT_STREQ(category->nextRoot->displayName, "Miscellaneous");
        EXPECT_EQ(treetest::outline(category), expected);

        const ParameterInfoNode* gain = trees.node(port, 2000010);
        ASSERT_NE(gain, nullptr);
        // The inner tree has port 0 only, so the copy must take the port of the tree it is placed
        // in.
        EXPECT_EQ(gain->port, port);
        EXPECT_EQ(std::vector<int32_t>({gain->u.integer.min, gain->u.integer.max, gain->u.integer.inc, gain->access,
                                        gain->rangeMode, gain->visible}),
                  std::vector<int32_t>({-1, 100, 1, 7, 2, 1}));
        EXPECT_STREQ(gain->unit, "dB");
        EXPECT_EQ(trees.node(port, 2000011)->unit, nullptr);
        EXPECT_EQ(trees.node(port, 2000011)->access, 1);
        EXPECT_EQ(treetest::entries(trees.node(port, 2000012)),
                  (std::vector<treetest::Entry>{{"Free", 0, "MODE_FREE"}, {"Triggered", 1, "<null>"}}));
        EXPECT_STREQ(trees.node(port, 2000013)->u.string.fileFilter, "*.cfg");
        const auto& rate = trees.node(port, 2000014)->u.real;
        EXPECT_EQ(std::vector<double>({rate.min, rate.max, rate.inc}), std::vector<double>({0.5, 1000.25, 0.125}));
        const ParameterInfoNode* stamp = trees.node(port, 2000015);
        EXPECT_EQ(stamp->visible, 0);
        EXPECT_STREQ(stamp->unit, "ns");
        EXPECT_EQ(stamp->u.integer64.max, 1000);
        const auto& counter = trees.node(port, 2000016)->u.integer64;
        EXPECT_EQ(std::vector<int64_t>({counter.min, counter.max, counter.inc}),
                  std::vector<int64_t>({-5, INT64_MAX, 2}));
        // The copied categories are categories of this tree.
        const ParameterInfoNode* analog = treetest::children(treetest::children(category)[0])[0];
        // Depth is counted anew: the QX category is 0, "Acquisition" 1 and "Analog" 2, while
        // "Analog" had depth 1 in the inner tree.
        EXPECT_EQ(analog->depth, 2);
        EXPECT_STREQ(analog->parentName, "Acquisition");
        EXPECT_EQ(analog->port, port);
    }
    // Copies are not entered in the node map.
    for (const auto& [port, entries] : trees.map)
        EXPECT_EQ(entries.size(), 155u) << port;
}

TEST(Kavra01Tree, BothOptionalCategoriesHeadTheRootChain)
{
    InnerTree inner;
    const DirectRegisterList registers = {{"Word", 13, 32, true}};
    // The braces make a vector with the single element 2000010, not a vector of that length.
    Trees trees(&registers, inner.root(), {2000010});
    for (int32_t port = 0; port < kProcesses; ++port) {
        // The QX category is added last and therefore comes first.
        std::vector<std::string> roots = {"Direct QX Access", "Direct Register Access"};
        roots.insert(roots.end(), kRootsNewestFirst.begin(), kRootsNewestFirst.end());
        EXPECT_EQ(treetest::rootChain(trees.list, port), roots) << port;
        // Categories are copied only along the path to a requested parameter, so "Transport" is
        // absent and "Acquisition" holds nothing but "Analog".
        EXPECT_EQ(treetest::outline(trees.list.getTree(port)),
                  "Acquisition|AcquisitionControl|0|0\n  Analog|AnalogControl|0|0\n    Gain|DQXA_Gain|11|2000010\n");
    }
}

TEST(Kavra01Tree, DirectQxAccessWithoutInnerTreeOrIdentifiers)
{
    {  // identifiers but no inner tree: an empty category
        Trees trees(nullptr, nullptr, kDirectQxIds);
        for (int32_t port = 0; port < kProcesses; ++port) {
            EXPECT_STREQ(trees.list.getTree(port)->displayName, "Direct QX Access");
            EXPECT_EQ(trees.list.getTree(port)->u.category.childCount, 0);
        }
    }
    {  // an inner tree but no identifiers: no category
        InnerTree inner;
        // The identifiers decide whether the category exists; an inner tree by itself adds no
        // root.
        Trees trees(nullptr, inner.root(), {});
        EXPECT_EQ(treetest::rootChain(trees.list, 0), kRootsNewestFirst);
    }
    {  // only an array parameter: the category stays empty
        InnerTree inner;
        Trees trees(nullptr, inner.root(), {2000017});
        // A count of 0 also shows that a skipped array leaves no empty "Acquisition" or "Analog"
        // behind.
        EXPECT_EQ(trees.list.getTree(0)->u.category.childCount, 0);
    }
}

}  // namespace
