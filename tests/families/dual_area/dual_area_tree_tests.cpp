// The parameter-information trees of a two-camera area design: the design's
// table built into the two process trees as the applet object builds them
// (root order and counts, what sets process 1 apart, limits, units and entry
// tables, white balance and lookup tables, the node map, the direct-access
// branches and the document without them), then the started applet from
// outside (the trees it hands out and their documents). Compiled once for the
// family, linked once per design with its library (design_tables.h); what
// differs between the Bayer, the RGB and the gray design is in kDesigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design_expectations.h"
#include "applet_parameter_info.h"
#include "description/parameter_info_builder_xml.h"
#include "design_trees.h"
#include "family_design.h"
#include "parameter_trees.h"
#include "registry/sdk_parameter_ids.h"
#include "started_applet.h"

namespace {

using brix::description::DirectRegisterList;
using brix::description::TreeNodeRow;
using treetest::Entry;
using treetest::incOf;
using treetest::maxOf;
using treetest::minOf;
using treetest::text;
using treetest::values;
using brix::test::handedOutRoots;
using namespace brix::wrapper::sdk;

// Camera processes 0 and 1 are the ports the loops below walk. Index 2 lies just past them and is
// asked for once, in the started applet test, where no node may come back.
constexpr int32_t kPorts = 2;
// The hex escape ends at B5 only because "s" is not a hex digit; a unit starting with a letter
// from a to f would be swallowed into the escape. Written as a UTF-8 character in the source, the
// micro sign would take two bytes and the unit three.
constexpr const char* kMicroseconds = "\xB5s";

// Two differences hang on this choice: Gray has no white balance and one lookup table instead of
// three, and Bayer has no "Enabled" node under "Lookup Table". Bayer and Rgb also list their gains
// in a different order.
enum class Colour { Bayer, Rgb, Gray };

// What sets the family's designs apart in their trees.
struct AreaTree {
    // Selects the row in areaTree(), and also names the applet to start and the document to build,
    // so it must match the design's name exactly.
    const char* name;
    Colour colour;
    // Nested categories count as well as roots, the direct-access branches do not. Gray has 29
    // against 30 because "White Balance" is absent.
    int categories;  // fixed categories of one process
    // The three numbers follow from each other: Rgb has 155; Bayer lacks FG_LUT_ENABLE, which
    // gives 154; Gray lacks three gains and has one lookup table for three, so 155 - 3 - 2 = 150.
    // A node added to all designs moves all three.
    int parameters;  // fixed parameter nodes of one process
    // Also the minimum of the sensor width and of the debug output's x position. It bounds the x
    // offset too, whose maximum is widthMax - widthMin: 16384 - 8 = 16376 in the first row.
    int32_t widthMin;
    int32_t widthMax;
    // Step of FG_WIDTH and FG_XOFFSET only; the sensor width steps by 1. It need not equal the
    // minimum: the second row starts at 12 and steps by 4.
    int32_t widthStep;
    // Shared by the sensor height, FG_HEIGHT and the debug output's y position.
    int32_t heightMin;
    // Largest value of a lookup table element, not the table's length: 16383 is 2^14 - 1 and 65535
    // is 2^16 - 1, while the element count is 16384 in every design.
    int32_t lutMax;
    // Values in the row order of the entry table. The comparison is ordered, so sorting this list
    // would fail the test.
    std::vector<int32_t> pixelFormats;
    // Row order again, not value order. The last value matters on its own: its symbol is checked,
    // 6 being FG_COL48 and 1 being FG_GRAY16.
    std::vector<int32_t> outputFormats;
};

// Must stay above kDesigns, which copies it during start-up; variables of one source file are
// initialised in the order they are defined, so a later definition would be copied before it
// exists. The values are four runs of four, starting 16 apart at 785, 801, 817 and 833.
const std::vector<int32_t> kBayerFormats = {785, 786, 787, 788, 801, 802, 803, 804,
                                            817, 818, 819, 820, 833, 834, 835, 836};

// The rows are filled by position, and the numbers in the middle are all plain integers, so two
// swapped values or a field inserted in AreaTree would still compile and only show up as odd
// failures.
const std::vector<AreaTree> kDesigns = {
    {"Kavra06", Colour::Bayer, 30, 154, 8, 16384, 8, 4, 16383, kBayerFormats, {2, 5, 7, 9, 6}},
    {"Kavra07", Colour::Rgb, 30, 155, 12, 65536, 4, 1, 65535, {1025, 1026, 1027, 1028, 1029}, {2, 5, 7, 9, 6}},
    {"Kavra08", Colour::Gray, 29, 150, 16, 65536, 16, 1, 65535, {257, 258, 259, 260, 261}, {3, 21, 22, 23, 1}},
};

const AreaTree& areaTree() {
    return brix::test::expectationsFor(kDesigns, brix::test::familyDesign());
}

// The root categories as a reader meets them: newest first.
std::vector<std::string> rootsNewestFirst() {
    // The order is part of the expectation, since the tests compare whole lists. The list comes to
    // twelve roots with white balance and eleven without.
    std::vector<std::string> roots = {"Miscellaneous", "Camera Simulator", "Output Format", "Processing",
                                      "Lookup Table"};
    // Has to be added at this point, between "Lookup Table" and "Image Selector"; appended at the
    // end it would fail the ordered comparison in the designs that have it.
    if (areaTree().colour != Colour::Gray) roots.push_back("White Balance");
    for (const char* r : {"Image Selector", "Overflow", "Trigger", "ROI", "Sensor Geometry", "CoaXPress"}) {
        roots.push_back(r);
    }
    return roots;
}

// The two trees as the applet object builds them, with the node map the sink fills.
using Trees = brix::test::DesignTrees<kPorts>;

// ---- the fixed sequence ------------------------------------------------------------------

TEST(DualAreaTree, RootsComeNewestFirstWithTheDesignsCounts) {
    // Built without arguments, the trees hold the fixed sequence alone, which is what the counts
    // in kDesigns describe.
    const Trees trees;
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        // The same list is expected of the started applet further down, so a root order that
        // changes has to change in both the built and the handed-out tree.
        EXPECT_EQ(treetest::rootChain(trees.list, port), rootsNewestFirst());
        const auto counts = trees.kindCounts(port);
        EXPECT_EQ(counts.categories, areaTree().categories);
        EXPECT_EQ(counts.parameters, areaTree().parameters);
        // A category's own parameters come after its sub-categories.
        EXPECT_EQ(trees.childNames(port, "Trigger"),
                  (std::vector<std::string>{"Trigger Input", "Sequencer", "Queue", "Pulse Form Generator 0",
                                            "Pulse Form Generator 1", "Pulse Form Generator 2",
                                            "Pulse Form Generator 3", "Camera Out Signal Mapping", "Digital Output",
                                            "Output Event", "Area Trigger Mode", "Trigger State", "Frames/Sec"}));
    }
    // One table serves both processes, so its rows are counted once and not per port: 30 + 154 =
    // 184 rows for the Bayer design.
    EXPECT_EQ(brix::test::designTables().parameterTreeTable().nodeCount,
              static_cast<std::size_t>(areaTree().categories + areaTree().parameters));
}

// Process 1 holds process 0's nodes in the same order and with the same
// values; only the port number and the entries of FG_AREATRIGGERMODE differ
// ("Synchronized" = 3 on process 1 alone).
TEST(DualAreaTree, ProcessesDifferOnlyInPortAndAreaTriggerMode) {
    const Trees trees;
    const auto& first = trees.list.nodesOfPort(0);
    const auto& second = trees.list.nodesOfPort(1);
    // Stops the test here on a mismatch, because the loop indexes the second list by the size of
    // the first and would read past its end.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const ParameterInfoNode& a = *first[i];
        const ParameterInfoNode& b = *second[i];
        SCOPED_TRACE(text(a.displayName));
        EXPECT_EQ(a.port, 0);
        EXPECT_EQ(b.port, 1);
        EXPECT_EQ(a.kind, b.kind);
        // text() turns the C strings into values; comparing the raw pointers would compare
        // addresses, which may differ between two nodes with equal names.
        EXPECT_EQ(text(a.displayName), text(b.displayName));
        EXPECT_EQ(text(a.sdkName), text(b.sdkName));
        EXPECT_EQ(text(a.unit), text(b.unit));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.access, b.access);
        EXPECT_EQ(a.rangeMode, b.rangeMode);
        EXPECT_EQ(a.visible, b.visible);
        EXPECT_EQ(a.depth, b.depth);
        EXPECT_EQ(minOf(a), minOf(b));
        EXPECT_EQ(maxOf(a), maxOf(b));
        EXPECT_EQ(incOf(a), incOf(b));
        // Skipped here because the lists are meant to differ; both are compared in full after the
        // loop, so the exception hides nothing.
        if (a.id != FG_AREATRIGGERMODE) {
            EXPECT_EQ(treetest::entries(&a), treetest::entries(&b));
        }
    }
    // Generator, External and Software with 1, 2 and 4 leave a gap at 3, the value that process 1
    // fills.
    const std::vector<Entry> modes = {{"Generator", 1, "ATM_GENERATOR"},
                                      {"External", 2, "ATM_EXTERNAL"},
                                      {"Software", 4, "ATM_SOFTWARE"}};
    std::vector<Entry> withSynchronized = modes;
    // Goes last although 3 lies between 2 and 4: the tree keeps row order. A GenApi document sorts
    // by value instead and shows this entry before "Software".
    withSynchronized.push_back({"Synchronized", 3, "ATM_SYNCHRONIZED"});
    EXPECT_EQ(treetest::entries(trees.node(0, FG_AREATRIGGERMODE)), modes);
    EXPECT_EQ(treetest::entries(trees.node(1, FG_AREATRIGGERMODE)), withSynchronized);
}

// ---- limits and units --------------------------------------------------------------------

TEST(DualAreaTree, NodesCarryTheirLimitsAccessAndUnits) {
    const AreaTree& d = areaTree();
    // Smallest active and passive part of the camera simulator, which is 4 in the Bayer design and
    // 1 in the other two.
    const double simulatorPartsMin = d.colour == Colour::Bayer ? 4 : 1;
    // Limits are held as doubles whatever the node's kind. The double(...) casts are required,
    // since a braced list refuses an int32_t variable where a double is wanted, while constants
    // such as 65535 pass. The step 0x1p-52 is the machine epsilon of a double. The debounce range
    // is whole steps: 0.048 is 2 and 1.512 is 63 times 0.024.
    const std::vector<treetest::NodeLimits> cases = {
        {FG_SENSORWIDTH, PINODE_INTEGER, 3, 2, double(d.widthMin), double(d.widthMax), 1, "pixel"},
        {FG_SENSORHEIGHT, PINODE_INTEGER, 3, 2, double(d.heightMin), 65535, 1, "pixel"},
        {FG_WIDTH, PINODE_INTEGER, 3, 2, double(d.widthMin), double(d.widthMax), double(d.widthStep), "pixel"},
        {FG_HEIGHT, PINODE_INTEGER, 3, 2, double(d.heightMin), 65535, 1, "pixel"},
        {FG_XOFFSET, PINODE_INTEGER, 3, 2, 0, double(d.widthMax - d.widthMin), double(d.widthStep), "pixel"},
        {FG_YOFFSET, PINODE_INTEGER, 3, 2, 0, 65534, 1, "pixel"},
        {FG_TRIGGERIN_DEBOUNCE, PINODE_DOUBLE, 7, 1, 0.048, 1.512, 0.024, kMicroseconds},
        {FG_GPI, PINODE_INTEGER, 1, 1, 0, 255, 1, ""},
        {FG_TRIGGERIN_DOWNSCALE_PHASE, PINODE_INTEGER, 7, 2, 0, 4294967294.0, 1, ""},
        {FG_SENDSOFTWARETRIGGER, PINODE_INTEGER, 7, 2, 1, 1, 1, "pulses"},
        {FG_TRIGGERIN_STATS_FREQUENCY, PINODE_DOUBLE, 1, 1, 0, 125000000.0, 0x1p-52, "Hz"},
        {FG_TRIGGERIN_STATS_MAXFREQUENCY, PINODE_DOUBLE, 1, 1, 0, 125000000.0, 0x1p-52, "Hz"},
        {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, PINODE_INTEGER, 7, 1, 2, 2047, 1, "pulses"},
        {FG_TRIGGER_PULSEFORMGEN0_DELAY, PINODE_DOUBLE, 7, 1, 0, 34000000.0, 0.008, kMicroseconds},
        {FG_TRIGGER_PULSEFORMGEN3_WIDTH, PINODE_DOUBLE, 7, 1, 1, 68000000.0, 0.008, kMicroseconds},
        {FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE, PINODE_INTEGER, 7, 2, 0, 6, 1, ""},
        {FG_TRIGGER_FRAMESPERSECOND, PINODE_DOUBLE, 7, 2, 0.0291038304567337, 12500000.0, 0x1p-52, "Hz"},
        {FG_FILLLEVEL, PINODE_INTEGER, 1, 1, 0, 100, 1, "%"},
        {FG_IMG_SELECT_PERIOD, PINODE_INTEGER, 7, 1, 1, 256, 1, "image"},
        {FG_LUT_IN_BITS, PINODE_INTEGER, 1, 1, 0, 0, 0, "bit"},
        {FG_PROCESSING_GAIN, PINODE_DOUBLE, 7, 1, 0, 16384.0, 0x1p-52, ""},
        {FG_PROCESSING_GAMMA, PINODE_DOUBLE, 7, 1, -1000.0, 1000.0, 0x1p-52, ""},
        {FG_FORMAT, PINODE_ENUMERATION, 3, 1, 0, 0, 0, ""},
        {FG_PIXELDEPTH, PINODE_INTEGER, 1, 1, 0, 128, 1, "bit"},
        {FG_CAMERASIMULATOR_WIDTH, PINODE_INTEGER, 7, 2, 1, 131088, 1, "pixel"},
        {FG_CAMERASIMULATOR_PIXEL_FREQUENCY, PINODE_DOUBLE, 7, 2, 0, 4000.0, 0x1p-52, "MHz"},
        {FG_CAMERASIMULATOR_PATTERN_OFFSET, PINODE_INTEGER, 7, 2, 0, 255, 1, "pixel value"},
        {FG_CAMERASIMULATOR_ACTIVE, PINODE_INTEGER, 1, 1, simulatorPartsMin, 2000, 1, "pixel"},
        {FG_CAMERASIMULATOR_PASSIVE, PINODE_INTEGER, 1, 1, simulatorPartsMin, 2000, 1, "pixel"},
        {FG_DEBUGOUTXPOS, PINODE_INTEGER, 1, 1, double(d.widthMin), double(d.widthMax), 1, "pixel"},
        {FG_DEBUGOUTYPOS, PINODE_INTEGER, 1, 1, double(d.heightMin), 65535, 1, "pixel"},
        {FG_DEBUGOUTPIXEL, PINODE_INTEGER, 1, 2, 0, 4294967295.0, 1, "pixel"},
        {FG_DEBUGWRITEPIXEL, PINODE_INTEGER64, 7, 2, 0, 0x1p57 - 1, 1, ""},
        {FG_TIMEOUT, PINODE_INTEGER, 7, 1, 2, 2147483646, 1, "seconds"},
        {FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH, PINODE_INTEGER, 1, 1, 0, 15, 0, "lanes"},
        {FG_SYSTEMMONITOR_CHANNEL_CURRENT, PINODE_DOUBLE_ARRAY, 1, 1, -100000.0, 100000.0, 0, "A"},
    };
    const Trees trees;
    // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the test too, so
    // the lines below do not go on to dereference nodes that were not found.
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodeLimits(trees, kPorts, cases));
    for (int32_t port = 0; port < kPorts; ++port) {
        // 2^57 - 1 exactly (a double does not hold it).
        EXPECT_EQ(trees.node(port, FG_DEBUGWRITEPIXEL)->u.integer64.max, (int64_t{1} << 57) - 1);
        // The table above has no row for this parameter, so its maximum is checked here alone, in
        // integer arithmetic, where 2^57 - 1 and 2^57 stay distinct.
        EXPECT_EQ(trees.node(port, FG_SYSTEMMONITOR_FPGA_DNA)->u.integer64.max, (int64_t{1} << 57) - 1);
    }
    // The microsecond unit is the Latin-1 micro sign and "s", two bytes.
    const ParameterInfoNode* delay = trees.node(0, FG_TRIGGER_PULSEFORMGEN0_DELAY);
    // The length is settled before a byte is looked at. A UTF-8 micro sign would make it 3.
    ASSERT_EQ(std::strlen(delay->unit), 2u);
    // Plain char may be signed, in which case the byte would read as -75 and not equal 0xB5, which
    // is 181.
    EXPECT_EQ(static_cast<unsigned char>(delay->unit[0]), 0xB5);
}

// ---- entry tables --------------------------------------------------------------------

TEST(DualAreaTree, EnumerationsListTheirTablesInRowOrder) {
    const Trees trees;
    // Two enumerations share these twelve inputs. The values jump from 7 to 16, so an entry's
    // index equals its value only for the first eight.
    const std::vector<int32_t> triggerInputs = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19};
    // The values are compared in order, so a row such as {1, 0} or {3, 0} states which entry comes
    // first and not just which entries exist.
    const struct {
        int32_t id;
        std::vector<int32_t> values;
    } cases[] = {
        {FG_PIXELFORMAT, areaTree().pixelFormats},
        {FG_FORMAT, areaTree().outputFormats},
        {FG_CXP_TRIGGER_PACKET_MODE, {0, 1}},
        {FG_VANTAGEPOINT, {0, 1, 2, 3}},
        {FG_TRIGGERIN_SRC, triggerInputs},
        {FG_TRIGGERIN_STATS_SOURCE, triggerInputs},
        {FG_TRIGGERIN_POLARITY, {1, 0}},
        {FG_SOFTWARETRIGGER_IS_BUSY, {1, 0}},
        {FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, {1}},
        {FG_TRIGGERQUEUE_MODE, {1, 0}},
        {FG_TRIGGEROUT_STATS_SOURCE, {0, 1, 2, 3}},
        {FG_TRIGGER_OUTPUT_EVENT_SELECT, {0, 1, 2, 3}},
        {FG_TRIGGERSTATE, {0, 1, 2}},
        {FG_LUT_IMPLEMENTATION_TYPE, {0, 1}},
        {FG_LUT_TYPE, {3, 0}},
        {FG_BITALIGNMENT, {1, 0, 2}},
        {FG_CAMERASIMULATOR_ENABLE, {0, 1}},
        {FG_CAMERASIMULATOR_PATTERN, {1, 2, 3}},
        {FG_CAMERASIMULATOR_SELECT_MODE, {0, 1, 2}},
        {FG_CAMERASIMULATOR_TRIGGER_MODE, {0, 8, 9}},
        {FG_DEBUGWRITEFLAG, {0, 1}},
        {FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE, {1, 0}},
    };
    for (int32_t port = 0; port < kPorts; ++port) {
        for (const auto& c : cases) EXPECT_EQ(values(trees.node(port, c.id)), c.values) << port << " " << c.id;
    }
    // Index 4 is the fifth Bayer format, 801, the first of the second run in kBayerFormats. The
    // other designs have other formats there, so the check is limited to this one.
    if (areaTree().colour == Colour::Bayer) {
        EXPECT_EQ(treetest::entries(trees.node(0, FG_PIXELFORMAT))[4], (Entry{"BayerRG8", 801, "BayerRG8"}));
    }
    // Ties the last value of outputFormats to its symbol, which the value lists above cannot do.
    EXPECT_EQ(treetest::entries(trees.node(1, FG_FORMAT)).back().symbol,
              areaTree().colour == Colour::Gray ? "FG_GRAY16" : "FG_COL48");
    EXPECT_EQ(treetest::entries(trees.node(0, FG_TRIGGERIN_SRC))[4],
              (Entry{"GPI Trigger Source 4 (not available on Trellune)", 4, "TRGINSRC_GPI_4"}));
}

// The 21 output selects list the 50 sources of two cameras (none of cameras C
// and D), the same in both processes.
TEST(DualAreaTree, OutputSelectsListTheFiftySourcesOfTwoCameras) {
    const Trees trees;
    // The list is put together from one camera select, the eight from GPO0 to GPO7 and ten more: 1
    // + 8 + 10 = 19.
    std::vector<int32_t> selects = {FG_TRIGGERCAMERA_OUT_SELECT};
    // Both loops count through the ids between two named ends and so rely on them being
    // consecutive. The count asserted afterwards catches a range that grew or shrank.
    for (int32_t id = FG_TRIGGERCAMERA_GPO0; id <= FG_TRIGGERCAMERA_GPO7; ++id) selects.push_back(id);
    for (int32_t id = FG_TRIGGEROUT_SELECT_GPO_0; id <= FG_TRIGGEROUT_SELECT_FRONT_GPO_1; ++id) selects.push_back(id);
    ASSERT_EQ(selects.size(), 19u);
    // The list of one select on process 0 serves as the reference; its ends and a few positions
    // are pinned by hand, then every other select is compared with it entry by entry on both
    // ports.
    const auto sources = treetest::entries(trees.node(0, FG_TRIGGEROUT_SELECT_GPO_0));
    ASSERT_EQ(sources.size(), 50u);
    // "Vcc" with value 5 stands before "Gnd" with 4, so this too is row order; a document sorted
    // by value begins with 0 instead.
    EXPECT_EQ(sources.front(), (Entry{"Vcc", 5, "VCC"}));
    EXPECT_EQ(sources[1], (Entry{"Gnd", 4, "GND"}));
    EXPECT_EQ(sources[17], (Entry{"Not Cam B Pulse Generator 3", 67, "CAM_B_NOT_PULSEGEN3"}));
    EXPECT_EQ(sources[18], (Entry{"Bypass GPI 0", 10, "BYPASS_GPI_0"}));
    EXPECT_EQ(sources.back(), (Entry{"Not Pulse Generator 3", 9, "NOT_PULSEGEN3"}));
    for (const Entry& e : sources) EXPECT_EQ(e.symbol.find("CAM_C"), std::string::npos) << e.symbol;
    for (int32_t port = 0; port < kPorts; ++port) {
        for (int32_t id : selects) EXPECT_EQ(treetest::entries(trees.node(port, id)), sources) << port << " " << id;
    }
}

// The symbolic names of the entries are the constants Info answers.
TEST(DualAreaTree, EnumerationEntriesAreTheInfoConstants) {
    // A multimap keeps every value under a repeated name, so a second row with a different value
    // is compared as well; a map would drop it unseen.
    std::multimap<std::string, int32_t> constants;
    // The reference is used after this statement, so the table has to outlive the
    // appletInformation result through which it is reached.
    const brix::wrapper::SymbolicConstantTable& table = *brix::test::designTables().appletInformation({}, {}).constants;
    for (std::size_t i = 0; i < table.size(); ++i) constants.emplace(table.rows()[i].name, table.rows()[i].value);
    const Trees trees;
    for (int32_t port = 0; port < kPorts; ++port) {
        for (const ParameterInfoNode* n : trees.list.nodesOfPort(port)) {
            for (const Entry& e : treetest::entries(n)) {
                const auto range = constants.equal_range(e.symbol);
                // An empty range means that the name is unknown to Info. Without this stop the
                // loop below would run zero times and the entry would pass. Only this direction is
                // tested: a constant that no entry uses goes unnoticed here.
                ASSERT_NE(range.first, range.second) << e.symbol;
                for (auto it = range.first; it != range.second; ++it) EXPECT_EQ(it->second, e.value) << e.symbol;
            }
        }
    }
}

// Info knows 125 names in the Bayer design (its sixteen Bayer formats) and 114
// in the others (five formats), each name once.
TEST(DualAreaTree, InfoConstantsAreTheDesignsNamesEachOnce) {
    // A vector keeps duplicates, which the size and the set below are there to count.
    std::vector<std::pair<std::string, int32_t>> constants;
    const brix::wrapper::SymbolicConstantTable& table = *brix::test::designTables().appletInformation({}, {}).constants;
    for (std::size_t i = 0; i < table.size(); ++i) constants.emplace_back(table.rows()[i].name, table.rows()[i].value);
    // The difference is the pixel formats alone: 16 - 5 = 11 = 125 - 114.
    EXPECT_EQ(constants.size(), areaTree().colour == Colour::Bayer ? 125u : 114u);
    std::set<std::string> names;
    // insert() answers false in second when the name was there already, so the failure message is
    // the repeated name.
    for (const auto& c : constants) EXPECT_TRUE(names.insert(c.first).second) << c.first;
    for (int32_t format : areaTree().pixelFormats) {
        // Counts by value and not by name, so the check also fails if a constant of another
        // parameter has the same number as a pixel format.
        EXPECT_EQ(std::count_if(constants.begin(), constants.end(), [&](const auto& c) { return c.second == format; }),
                  1)
            << format;
    }
}

// ---- white balance and lookup tables -------------------------------------------------------

TEST(DualAreaTree, WhiteBalanceAndLookupTablesFollowTheDesign) {
    const Trees trees;
    const Colour colour = areaTree().colour;
    // Stays empty for Gray, and the comparison below then expects no children under "White
    // Balance", a category that design does not have.
    std::vector<std::string> gains;
    // Filled in the order the tree lists the children, so each push_back below has to stay in its
    // place; the two file entries close the list in every design.
    std::vector<std::string> lut = {"Applet Properties"};
    if (colour != Colour::Bayer) lut.push_back("Enabled");
    lut.push_back("Type");
    if (colour == Colour::Bayer) gains = {"Green Gain", "Red Gain", "Blue Gain"};
    if (colour == Colour::Rgb) gains = {"Red Gain", "Blue Gain", "Green Gain"};
    const std::vector<int32_t> colourTables = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE};
    // Gray has the single table and the other two designs one per colour. The loop at the end of
    // the test takes the opposite set and demands that none of it exists.
    const std::vector<int32_t> tables = colour == Colour::Gray ? std::vector<int32_t>{FG_LUT_VALUE} : colourTables;
    if (colour == Colour::Gray) {
        lut.push_back("LUT Values");
    } else {
        for (const char* c : {"Red LUT Values", "Green LUT Values", "Blue LUT Values"}) lut.push_back(c);
    }
    lut.push_back("Load File");
    lut.push_back("Save File");
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(trees.childNames(port, "White Balance"), gains);
        EXPECT_EQ(trees.childNames(port, "Lookup Table"), lut);
        EXPECT_EQ(trees.node(port, FG_LUT_ENABLE) != nullptr, colour != Colour::Bayer);
        for (int32_t id : {FG_SCALINGFACTOR_RED, FG_SCALINGFACTOR_GREEN, FG_SCALINGFACTOR_BLUE}) {
            const ParameterInfoNode* n = trees.node(port, id);
            ASSERT_EQ(n != nullptr, colour != Colour::Gray) << id;
            // For Gray the assertion above passes with a null pointer, so this line keeps the
            // limits below from being read through it.
            if (n == nullptr) continue;
            EXPECT_EQ(n->u.real.min, 0.0);
            // The maximum is 4095/1024 and the step 1/1024, both exact in binary, so plain
            // equality works without a tolerance.
            EXPECT_EQ(n->u.real.max, 3.9990234375);
            EXPECT_EQ(n->u.real.inc, 0.0009765625);
        }
        for (int32_t id : tables) {
            const ParameterInfoNode* n = trees.node(port, id);
            ASSERT_NE(n, nullptr) << id;
            EXPECT_EQ(n->kind, PINODE_INTEGER_ARRAY);
            EXPECT_EQ(n->access, 7);
            EXPECT_EQ(n->u.integerArray.elementCount, 16384);
            EXPECT_EQ(n->u.integerArray.min, 0);
            // The range follows the design while the length does not: 16384 elements of at most
            // 16383 in the Bayer design, of at most 65535 in the others.
            EXPECT_EQ(n->u.integerArray.max, areaTree().lutMax);
        }
        // Catches a design that carries both kinds of table, which the checks for presence alone
        // would let through.
        for (int32_t id : colour == Colour::Gray ? colourTables : std::vector<int32_t>{FG_LUT_VALUE}) {
            EXPECT_EQ(trees.node(port, id), nullptr) << id;
        }
    }
}

// ---- the node map --------------------------------------------------------------------

// Every parameter node is in the node map under its own process, and every
// registered SDK parameter but seven has a node in both processes.
TEST(DualAreaTree, EveryRegisteredParameterButSevenHasANodeInTheNodeMap) {
    const std::vector<treetest::RegisteredParameter>& registered = brix::test::designTables().registered;
    const Trees trees;
    const int parameters = areaTree().parameters;
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodeMapOfEveryParameter(trees, kPorts, parameters));
    // The helper adds to this count, so it has to start at zero.
    int withNode = 0;
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodesOfRegistered(trees, kPorts, registered, "process", withNode));
    // The expected number is that of one process, 154 for the Bayer design, not the sum over both.
    // Together with the check before it, this shows that no parameter node stands outside the
    // registered list.
    EXPECT_EQ(withNode, parameters);
}

// ---- the direct-access branches ------------------------------------------------------------

// Both processes list every register of the design image, newest roots first;
// a writable register of 12 bits is 0 .. 4095 with its width in its name, a
// read-only one of 32 bits 0 .. 0xFFFFFFFF, wider ones 64-bit nodes (those
// of 63 and 64 bits both 0 .. 2^63 - 1).
TEST(DualAreaTree, DirectAccessBranchesFollowTheFixedRoots) {
    // A small tree with a single port, whose root is handed to Trees as the source of the "Direct
    // QX Access" branch. It is declared before trees and so is destroyed after it.
    ParameterInfoList inner(1);
    ParameterInfoNode* camera = inner.addCategory(0, nullptr, "Camera");
    inner.addInteger(camera, "Gain", "Gain", 0, 100, 1, 7, 1, 1, "dB", 10, 0);
    // The widths sit on both sides of the limits: 12 and 32 bits fit the 32-bit node, 48, 63 and
    // 64 need the wide one. The second number reappears in the node's id, 11 as 1000011.
    const DirectRegisterList registers = {
        {"Twelve", 11, 12, true}, {"Word", 12, 32, false}, {"Wide", 13, 48, true}, {"Long", 14, 63, false},
        {"Full", 15, 64, true}};
    const Trees trees(&registers, inner.getTree(0), {2000010});
    std::vector<std::string> roots = rootsNewestFirst();
    // Newest first means that the branch added last leads: "Direct QX Access" before "Direct
    // Register Access", and both before the fixed roots.
    roots.insert(roots.begin(), {"Direct QX Access", "Direct Register Access"});
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(treetest::rootChain(trees.list, port), roots);
        // One line per node with display name, SDK name, kind and id. Kind 1 turns into 9 between
        // 32 and 48 bits.
        EXPECT_EQ(treetest::outline(trees.root(port, "Direct Register Access")),
                  "Twelve (12)|DRA_Twelve|1|1000011\nWord (32)|DRA_Word|1|1000012\n"
                  "Wide (48)|DRA_Wide|9|1000013\nLong (63)|DRA_Long|9|1000014\n"
                  "Full (64)|DRA_Full|9|1000015\n");
        const ParameterInfoNode* twelve = trees.node(port, 1000011);
        ASSERT_NE(twelve, nullptr);
        EXPECT_EQ(twelve->access, 7);
        EXPECT_EQ(twelve->u.integer.min, 0);
        EXPECT_EQ(twelve->u.integer.max, 4095);
        EXPECT_EQ(twelve->u.integer.inc, 1);
        // No unit is a null pointer here and not an empty string, so a reader of these nodes has
        // to test for it.
        EXPECT_EQ(twelve->unit, nullptr);
        EXPECT_EQ(trees.node(port, 1000012)->access, 1);
        // Compared as unsigned, because 32 set bits in a signed 32-bit field would read as -1.
        EXPECT_EQ(static_cast<uint32_t>(trees.node(port, 1000012)->u.integer.max), 0xFFFFFFFFu);
        EXPECT_EQ(trees.node(port, 1000013)->u.integer64.max, (int64_t{1} << 48) - 1);
        // The shift used for 48 bits would also give this value, 2^63 - 1, for 63 bits, but it has
        // to pass through 2^63, which a signed 64-bit integer cannot hold.
        EXPECT_EQ(trees.node(port, 1000014)->u.integer64.max, INT64_MAX);
        // 64 bits: the largest value the signed maximum holds, not all bits set.
        EXPECT_EQ(trees.node(port, 1000015)->u.integer64.max, INT64_MAX);
        // The category keeps its name and has no SDK name, while "Gain" gains the DQXA_ prefix and
        // takes the id passed in the list to Trees. The two leading spaces mark it as a child.
        EXPECT_EQ(treetest::outline(trees.root(port, "Direct QX Access")),
                  "Camera|<null>|0|0\n  Gain|DQXA_Gain|1|2000010\n");
        for (int32_t id = 1000011; id <= 1000015; ++id) {
            // Guards the at() call in the next line, which would throw on an unknown id. The
            // pointers compared there must be equal: the map refers to the tree's own node and not
            // to a copy.
            ASSERT_EQ(trees.map.at(port).count(id), 1u) << id;
            EXPECT_EQ(trees.map.at(port).at(id), trees.node(port, id));
        }
    }
}

// The document of a process with both direct-access branches renders neither.
TEST(DualAreaTree, DocumentLeavesTheDirectAccessBranchesOut) {
    const DirectRegisterList registers = {{"Twelve", 11, 12, true}};
    const Trees trees(&registers);
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        // Declared inside the loop, so text from process 0 cannot be found in the search for
        // process 1.
        std::string document;
        ParameterInfoBuilderXML(trees.list, areaTree().name, port).build(document);
        // Proves that the document has content; in an empty one the two searches below would find
        // nothing and pass.
        ASSERT_NE(document.find("FG_WIDTH"), std::string::npos);
        EXPECT_EQ(document.find("DirectRegisterAccess"), std::string::npos);
        EXPECT_EQ(document.find("DRA_Twelve"), std::string::npos);
    }
}

// ---- the started applet, from outside ------------------------------------------------------

// Both camera processes hand out their own tree; the trigger process has none.
TEST(DualAreaStartedTree, BothCamerasHandOutTheirOwnTree) {
    brix::test::StartedApplet applet{areaTree().name};
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(handedOutRoots(applet, port), rootsNewestFirst());
        const ParameterInfoNode* width = applet.node(port, FG_WIDTH);
        ASSERT_NE(width, nullptr);
        // Names, limits and steps are equal in both trees, so the port number is what shows that
        // each process got its own.
        EXPECT_EQ(width->port, port);
        EXPECT_EQ(width->u.integer.inc, areaTree().widthStep);
        EXPECT_EQ(applet.integerMax(port, FG_WIDTH), areaTree().widthMax);
        const ParameterInfoNode* mode = applet.node(port, FG_AREATRIGGERMODE);
        ASSERT_NE(mode, nullptr);
        // Three modes on process 0 and a fourth, "Synchronized", on process 1: the difference
        // between the built trees must survive in what the applet hands out.
        EXPECT_EQ(treetest::entries(mode).size(), port == 0 ? 3u : 4u);
    }
    EXPECT_EQ(applet.node(2, FG_WIDTH), nullptr);
}

}  // namespace
