// The parameter-information trees of a four-camera line design: the design's
// table built into the four port trees as the applet object builds them (root
// order, the trigger and I/O branches node by node, entry tables, limits and
// units, the node map, the direct-access branches), then the started applet
// from outside (the trees it hands out, the exposure and delay maxima that the
// line trigger moves, the XML text). Compiled once for the family, linked
// once per design with its library (design_tables.h); what differs
// between the RGB and the gray design is in kDesigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_expectations.h"
#include "applet_parameter_info.h"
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
using brix::test::parameterInfoXml;
using namespace brix::wrapper::sdk;

// Sizes the trees as the template argument of DesignTrees and bounds every port loop, so ports run
// from 0 to 3.
constexpr int32_t kPorts = 4;
// The hex escape ends before the s, which is no hexadecimal digit, so the literal is the two bytes
// 0xB5 and 0x73. It is Latin-1 and not valid UTF-8, which the last test uses as its negative
// example.
constexpr const char* kMicroseconds = "\xB5s";

// What sets the family's designs apart in their trees.
struct LineTree {
    const char* name;
    // Decides whether the White Balance root with its three gains exists, and whether there are
    // three lookup-table arrays or one.
    bool rgb;
    // Includes the root categories. The designs differ by one here, which White Balance accounts
    // for.
    int categories;   // fixed categories of one port
    // The difference of five between the designs is the three white balance gains plus the two
    // extra lookup-table arrays.
    int parameters;   // fixed parameter nodes of one port
    // Expected increment of both FG_WIDTH and FG_XOFFSET.
    int32_t widthStep;
    // Compared element by element with the entries of FG_PIXELFORMAT, so the order counts as well
    // as the values.
    std::vector<int32_t> pixelFormats;
    // The entries of FG_FORMAT in row order, which is not ascending: the RGB design ends in 9, 6.
    std::vector<int32_t> outputFormats;
};

// One row per design of the family. The name also selects the applet that the started-applet tests
// open, so it has to match the linked library.
const std::vector<LineTree> kDesigns = {
    {"Kavra04", true, 30, 158, 4, {1025, 1026, 1027, 1028, 1029}, {2, 5, 7, 9, 6}},
    {"Kavra05", false, 29, 153, 8, {257, 258, 259, 260, 261}, {3, 21, 22, 23, 1}},
};

const LineTree& lineTree() {
    // Picks the row of the design this binary is linked with. A new design therefore needs its own
    // row in kDesigns before these tests can run for it.
    return brix::test::expectationsFor(kDesigns, brix::test::familyDesign());
}

// The root categories in creation order.
std::vector<std::string> rootsInOrder() {
    // Nine roots common to both designs come first. With the five appended below this makes 14
    // roots for the gray design and 15 for the RGB design.
    std::vector<std::string> roots = {"CoaXPress",      "Sensor Geometry", "ROI",           "Digital I/O",
                                      "Line Trigger / ExSync", "Image Trigger / Flash", "Signal Analyzer",
                                      "Overflow",       "Image Selector"};
    // White Balance sits between Image Selector and Lookup Table, so it has to be appended before
    // the loop adds the rest.
    if (lineTree().rgb) roots.push_back("White Balance");
    for (const char* r : {"Lookup Table", "Processing", "Output Format", "Camera Simulator", "Miscellaneous"}) {
        roots.push_back(r);
    }
    return roots;
}

std::vector<std::string> newestFirst(std::vector<std::string> roots) {
    // The root chain starts at the root created last, so the creation order has to be turned round
    // before comparing. The argument is taken by value, so the caller's list stays as it was.
    std::reverse(roots.begin(), roots.end());
    return roots;
}

// The four trees as the applet object builds them, with the node map the sink fills.
using Trees = brix::test::DesignTrees<kPorts>;

// ---- the fixed sequence ------------------------------------------------------------------

TEST(QuadLineTree, RootsComeInCreationOrderWithTheDesignsCounts) {
    const Trees trees;
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(treetest::rootChain(trees.list, port), newestFirst(rootsInOrder()));
        const auto counts = trees.kindCounts(port);
        EXPECT_EQ(counts.categories, lineTree().categories);
        EXPECT_EQ(counts.parameters, lineTree().parameters);
    }
    // The table describes a single port, so its size is one port's total and not four times that:
    // 30 + 158 = 188 rows for RGB, 29 + 153 = 182 for gray.
    EXPECT_EQ(brix::test::designTables().parameterTreeTable().nodeCount,
              static_cast<std::size_t>(lineTree().categories + lineTree().parameters));
}

// Every port holds the table's nodes in its order, each under the category
// of its parent row, with the same values in every port: only the port number
// differs.
TEST(QuadLineTree, PortsHoldTheTableAndDifferOnlyInTheirPortNumber) {
    const Trees trees;
    const auto& table = brix::test::designTables().parameterTreeTable();
    std::map<int32_t, std::ptrdiff_t> rowIndex;  // a row's no -> its position
    // A row names its parent by the parent's no and not by its position, so the positions are
    // collected first and looked up when the parents are compared.
    for (std::size_t i = 0; i < table.nodeCount; ++i) rowIndex[table.nodes[i].no] = static_cast<std::ptrdiff_t>(i);
    // Port 0 is the yardstick for the other ports. On its own pass the comparisons with r compare
    // a node with itself, and only those with the table row prove anything.
    const auto& reference = trees.list.nodesOfPort(0);
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        const auto& nodes = trees.list.nodesOfPort(port);
        // Has to stop the test on a mismatch, because the loop below uses one index for this port,
        // the reference port and the table. Port 0 comes first, so the reference's size is
        // established before another port relies on it.
        ASSERT_EQ(nodes.size(), table.nodeCount);
        const auto parents = treetest::parents(trees.list, port);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ParameterInfoNode& n = *nodes[i];
            const ParameterInfoNode& r = *reference[i];
            const TreeNodeRow& row = table.nodes[i];
            SCOPED_TRACE(text(row.displayName));
            EXPECT_EQ(n.port, port);
            EXPECT_EQ(n.kind, row.kind);
            EXPECT_STREQ(n.displayName, row.displayName);
            EXPECT_EQ(n.kind, r.kind);
            // Names and units are compared as text, so two ports need not share the same string in
            // memory.
            EXPECT_EQ(text(n.sdkName), text(r.sdkName));
            EXPECT_EQ(text(n.unit), text(r.unit));
            EXPECT_EQ(n.id, r.id);
            EXPECT_EQ(n.access, r.access);
            EXPECT_EQ(n.rangeMode, r.rangeMode);
            EXPECT_EQ(n.visible, r.visible);
            EXPECT_EQ(n.depth, r.depth);
            EXPECT_EQ(minOf(n), minOf(r));
            EXPECT_EQ(maxOf(n), maxOf(r));
            EXPECT_EQ(incOf(n), incOf(r));
            EXPECT_EQ(treetest::entries(&n), treetest::entries(&r));
            // The kind decides which member of u describes the node, so the file filter and the
            // element count are read only under their own kind.
            if (n.kind == PINODE_STRING) {
                EXPECT_EQ(text(n.u.string.fileFilter), text(r.u.string.fileFilter));
            }
            if (n.kind == PINODE_INTEGER_ARRAY) {
                EXPECT_EQ(n.u.integerArray.elementCount, r.u.integerArray.elementCount);
            }
            const auto it = parents.find(&n);
            // A parent number of 0 marks a root category, and a root must have no entry in the
            // parent map.
            if (row.parent == 0) {
                EXPECT_TRUE(it == parents.end());
            } else {
                ASSERT_TRUE(it != parents.end());
                // Turns the parent pointer into its position in this port's list and compares that
                // with the position of the parent row. A parent from another port would not be
                // found, and the result would be nodes.size(), which matches no row.
                EXPECT_EQ(std::find(nodes.begin(), nodes.end(), it->second) - nodes.begin(), rowIndex.at(row.parent));
            }
        }
    }
}

// The four trigger and I/O roots, node by node: display name, SDK name, kind
// and identifier, indented by depth under their root.
const char* const kTriggerBranches = R"(Digital I/O
  Camera|<null>|0|0
    Camera Trigger Source|FG_TRIGGERCAMERA_SOURCE|3|200338
    Camera Trigger Output Polarity|FG_TRIGGERCAMERA_POLARITY|3|200354
  GPO|<null>|0|0
    GPO 0 Source|FG_TRIGGEROUT_GPO_0_SOURCE|3|200384
    GPO 0 Polarity|FG_TRIGGEROUT_GPO_0_POLARITY|3|200410
    GPO 1 Source|FG_TRIGGEROUT_GPO_1_SOURCE|3|200385
    GPO 1 Polarity|FG_TRIGGEROUT_GPO_1_POLARITY|3|200411
    GPO 2 Source|FG_TRIGGEROUT_GPO_2_SOURCE|3|200386
    GPO 2 Polarity|FG_TRIGGEROUT_GPO_2_POLARITY|3|200412
    GPO 3 Source|FG_TRIGGEROUT_GPO_3_SOURCE|3|200387
    GPO 3 Polarity|FG_TRIGGEROUT_GPO_3_POLARITY|3|200413
    GPO 4 Source|FG_TRIGGEROUT_GPO_4_SOURCE|3|200388
    GPO 4 Polarity|FG_TRIGGEROUT_GPO_4_POLARITY|3|200414
    GPO 5 Source|FG_TRIGGEROUT_GPO_5_SOURCE|3|200389
    GPO 5 Polarity|FG_TRIGGEROUT_GPO_5_POLARITY|3|200415
    GPO 6 Source|FG_TRIGGEROUT_GPO_6_SOURCE|3|200390
    GPO 6 Polarity|FG_TRIGGEROUT_GPO_6_POLARITY|3|200416
    GPO 7 Source|FG_TRIGGEROUT_GPO_7_SOURCE|3|200391
    GPO 7 Polarity|FG_TRIGGEROUT_GPO_7_POLARITY|3|200417
    Front GPO 0 Source|FG_TRIGGEROUT_FRONT_GPO_0_SOURCE|3|200392
    Front GPO 0 Polarity|FG_TRIGGEROUT_FRONT_GPO_0_POLARITY|3|200418
    Front GPO 1 Source|FG_TRIGGEROUT_FRONT_GPO_1_SOURCE|3|200393
    Front GPO 1 Polarity|FG_TRIGGEROUT_FRONT_GPO_1_POLARITY|3|200419
    Legacy Digital Output|FG_DIGIO_OUTPUT|11|14020
  GPI|<null>|0|0
    Digital Input|FG_DIGIO_INPUT|1|14010
  Event Source|<null>|0|0
    Custom Signal Event 0 Source|FG_CUSTOM_SIGNAL_EVENT_0_SOURCE|3|200440
    Custom Signal Event 0 Polarity|FG_CUSTOM_SIGNAL_EVENT_0_POLARITY|3|200441
    Custom Signal Event 1 Source|FG_CUSTOM_SIGNAL_EVENT_1_SOURCE|3|200442
    Custom Signal Event 1 Polarity|FG_CUSTOM_SIGNAL_EVENT_1_POLARITY|3|200443
Line Trigger / ExSync
  Line Trigger Input|<null>|0|0
    Downscale|<null>|0|0
      Downscale|FG_LINE_DOWNSCALE|1|24040
      Phase|FG_LINE_DOWNSCALEINIT|1|24050
    Source A|FG_LINETRIGGERINSRC|3|8112
    Input Polarity|FG_LINETRIGGERINPOLARITY|3|8115
    Debouncing Time|FG_LINETRIGGERDEBOUNCING|6|110063
  Shaft Encoder A/B Filter|<null>|0|0
    Enable|FG_SHAFTENCODERON|3|9110
    Shaft Encoder Mode|FG_SHAFTENCODERMODE|3|110065
    Source B|FG_SHAFTENCODERINSRC|3|9100
    Leading Signal|FG_SHAFTENCODERLEADING|3|9120
    Compensation Enable|FG_SHAFTENCODER_COMPENSATION_ENABLE|3|200370
    Compensation Count|FG_SHAFTENCODER_COMPENSATION_COUNT|1|200371
  ExSync Output|<null>|0|0
    Period|FG_LINEPERIODE|6|96
    Exposure Time|FG_LINEEXPOSURE|6|10030
    Polarity|FG_EXSYNCPOLARITY|3|8420
    Delay->Exsync|FG_LINETRIGGERDELAY|6|8900
  Line Trigger Mode|FG_LINETRIGGERMODE|3|8102
  Exsync Enable|FG_EXSYNCON|3|8300
Image Trigger / Flash
  Image Trigger Input|<null>|0|0
    Flash|<null>|0|0
      Flash Polarity|FG_FLASH_POLARITY|3|24060
    Software Trigger|<null>|0|0
      Software Trigger Pulse|FG_SENDSOFTWARETRIGGER|3|8800
      Software Trigger State|FG_SETSOFTWARETRIGGER|3|8801
    Source|FG_IMGTRIGGERINSRC|3|8113
    Polarity|FG_IMGTRIGGERINPOLARITY|3|8116
    Gate Delay|FG_IMGTRIGGERGATEDELAY|1|8118
    Debouncing Time|FG_IMGTRIGGERDEBOUNCING|6|110064
    Flash Delay->Image Trigger|FG_STROBEPULSEDELAY|1|8700
  Mode|FG_IMGTRIGGERMODE|3|8104
  Image Trigger Enable|FG_IMGTRIGGERON|3|8106
  Flash Enable|FG_FLASHON|3|8600
  Async Image Trigger Height|FG_IMGTRIGGER_ASYNC_HEIGHT|1|110067
  Image Trigger is Busy|FG_IMGTRIGGER_IS_BUSY|3|110066
Signal Analyzer
  Signal Analyzer 0 Source|FG_SIGNAL_ANALYZER_0_SOURCE|3|200420
  Signal Analyzer 0 Polarity|FG_SIGNAL_ANALYZER_0_POLARITY|3|200421
  Signal Analyzer 0 Current Period|FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT|6|200422
  Signal Analyzer 0 Max Period|FG_SIGNAL_ANALYZER_0_PERIOD_MAX|6|200423
  Signal Analyzer 0 Min Period|FG_SIGNAL_ANALYZER_0_PERIOD_MIN|6|200424
  Signal Analyzer 0 Pulse Count|FG_SIGNAL_ANALYZER_0_PULSE_COUNT|1|200425
  Signal Analyzer 1 Source|FG_SIGNAL_ANALYZER_1_SOURCE|3|200430
  Signal Analyzer 1 Polarity|FG_SIGNAL_ANALYZER_1_POLARITY|3|200431
  Signal Analyzer 1 Current Period|FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT|6|200432
  Signal Analyzer 1 Max Period|FG_SIGNAL_ANALYZER_1_PERIOD_MAX|6|200433
  Signal Analyzer 1 Min Period|FG_SIGNAL_ANALYZER_1_PERIOD_MIN|6|200434
  Signal Analyzer 1 Pulse Count|FG_SIGNAL_ANALYZER_1_PULSE_COUNT|1|200435
  Signal Analyzer Pulse Count Difference|FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE|12|200439
  Signal Analyzer Clear|FG_SIGNAL_ANALYZER_CLEAR|3|200438
)";

// Rebuilds the outline of the four roots in the order of the literal above and compares it as one
// string, so a moved, renamed or renumbered node shows up as a text difference. The counts
// afterwards guard the literal itself.
TEST(QuadLineTree, TriggerAndIoBranchesHoldTheirNodesInOrder) {
    const Trees trees;
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        std::string outline;
        int categories = 0;
        int parameters = 0;
        for (const char* name : {"Digital I/O", "Line Trigger / ExSync", "Image Trigger / Flash", "Signal Analyzer"}) {
            const ParameterInfoNode* root = trees.root(port, name);
            ASSERT_NE(root, nullptr) << name;
            outline += std::string(name) + "\n";
            // The outline covers what lies under the root but not the root, so the name is written
            // separately and each line is indented one level further.
            const std::string below = treetest::outline(root);
            for (std::size_t at = 0; at < below.size();) {
                // One past the newline, so that the newline is copied with its line. This relies
                // on every outline line ending in one: without it, npos + 1 wraps to 0 and the
                // walk would not advance.
                const std::size_t end = below.find('\n', at) + 1;
                outline += "  " + below.substr(at, end - at);
                at = end;
            }
            // Counts the root here, because a root's line has no bars and the line scan below
            // passes over it.
            ++categories;
        }
        EXPECT_EQ(outline, kTriggerBranches);
        // Walks from newline to newline. The text before the first newline is never looked at,
        // which is harmless because it is the Digital I/O root, already counted above.
        for (std::size_t at = 0; (at = outline.find('\n', at)) != std::string::npos; ++at) {
            const std::size_t next = outline.find('\n', at + 1);
            if (next == std::string::npos) break;
            const std::string line = outline.substr(at + 1, next - at - 1);
            // Kind 0 with identifier 0 marks a category. This has to be tested before the single
            // bar, which category lines contain as well.
            if (line.find("|0|0") != std::string::npos) {
                ++categories;
            } else if (line.find('|') != std::string::npos) {
                ++parameters;
            }
        }
        // Four roots plus eleven nested categories: four under Digital I/O, four under Line
        // Trigger / ExSync and three under Image Trigger / Flash.
        EXPECT_EQ(categories, 15);
        // By root this is 28 + 17 + 13 + 14 parameters.
        EXPECT_EQ(parameters, 72);
    }
}

// ---- entry tables --------------------------------------------------------------------

TEST(QuadLineTree, SignalSourcesListThirtyFourOutputAndFiftyAnalyzerSignals) {
    const Trees trees;
    // The camera trigger source, then the sources of the eight GPOs and the two front GPOs.
    const std::vector<int32_t> outputs = {200338, 200384, 200385, 200386, 200387, 200388,
                                          200389, 200390, 200391, 200392, 200393};
    // The sources of the two signal analyzers and of the two custom signal events, which share the
    // longer list.
    const std::vector<int32_t> analyzers = {200420, 200430, 200440, 200442};
    const auto output = treetest::entries(trees.node(0, FG_TRIGGEROUT_GPO_0_SOURCE));
    // Two leading entries, five signals for each of four cameras and twelve inputs make 34. Hence
    // Cam0 starts at index 2 and Cam3 ends at 2 + 20 - 1 = 21. The size is asserted because fixed
    // positions are read next.
    ASSERT_EQ(output.size(), 34u);
    EXPECT_EQ(output.front(), (Entry{"Gnd", 4, "GND"}));
    EXPECT_EQ(output[2], (Entry{"Cam0 Exsync", 2000, "FG_SIGNAL_CAM0_EXSYNC"}));
    EXPECT_EQ(output[21], (Entry{"Cam3 FVAL", 2038, "FG_SIGNAL_CAM3_FVAL"}));
    EXPECT_EQ(output.back(), (Entry{"Front GPI 3", 1111, "FG_SIGNAL_FRONT_GPI_3"}));
    const auto analyzer = treetest::entries(trees.node(0, FG_SIGNAL_ANALYZER_0_SOURCE));
    // With nine signals per camera the list holds 2 + 36 + 12 = 50 entries. Cam0 ends at index 2 +
    // 9 - 1 = 10, and the inputs begin at 2 + 36 = 38.
    ASSERT_EQ(analyzer.size(), 50u);
    EXPECT_EQ(analyzer[10], (Entry{"Cam0 Frame Transfer End", 2103, "FG_SIGNAL_CAM0_FRAME_END"}));
    EXPECT_EQ(analyzer[38], (Entry{"GPI 0", 1001, "FG_SIGNAL_GPI_0"}));
    EXPECT_EQ(analyzer.back(), output.back());
    // The analyzer list is the output list with each camera's four transfer signals after its five.
    std::vector<Entry> withoutTransfers;
    for (const Entry& e : analyzer) {
        // The value range takes out the sixteen transfer signals, four per camera, which leaves 34
        // entries that must equal the output list in order as well as content.
        if (e.value < 2100 || e.value > 2133) withoutTransfers.push_back(e);
    }
    EXPECT_EQ(withoutTransfers, output);
    for (int32_t port = 0; port < kPorts; ++port) {
        for (int32_t id : outputs) EXPECT_EQ(treetest::entries(trees.node(port, id)), output) << port << " " << id;
        for (int32_t id : analyzers) EXPECT_EQ(treetest::entries(trees.node(port, id)), analyzer) << port << " " << id;
    }
}

// Compares only the entry values, in the order the tree lists them. Several lists are not
// ascending, for example {3, 0} for FG_LUT_TYPE, so sorting either side would lose part of the
// check.
TEST(QuadLineTree, EnumerationsListTheirTablesInRowOrder) {
    const Trees trees;
    const std::vector<int32_t> triggerInputs = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19};
    std::vector<int32_t> imageInputs = triggerInputs;
    // Only the image trigger input offers the software trigger, as a last entry with the value -1.
    // The line trigger and the shaft encoder share the list without it.
    imageInputs.push_back(-1);
    const struct {
        int32_t id;
        std::vector<int32_t> values;
    } cases[] = {
        {FG_FORMAT, lineTree().outputFormats},
        {FG_PIXELFORMAT, lineTree().pixelFormats},
        {FG_CXP_TRIGGER_PACKET_MODE, {0, 1}},
        {FG_LUT_TYPE, {3, 0}},
        {FG_BITALIGNMENT, {1, 0, 2}},
        {FG_LINETRIGGERMODE, {1, 2, 6, 5}},
        {FG_IMGTRIGGERMODE, {0, 2, 8, 5, 6}},
        {FG_LINETRIGGERINSRC, triggerInputs},
        {FG_SHAFTENCODERINSRC, triggerInputs},
        {FG_IMGTRIGGERINSRC, imageInputs},
        {FG_SHAFTENCODERMODE, {1, 2, 3}},
        {FG_SHAFTENCODERLEADING, {0, 1}},
        {FG_IMGTRIGGER_IS_BUSY, {1, 0}},
        {FG_SENDSOFTWARETRIGGER, {1}},
        {FG_SIGNAL_ANALYZER_CLEAR, {1}},
        {FG_CAMERASIMULATOR_TRIGGER_MODE, {0, 8, 9}},
    };
    for (int32_t port = 0; port < kPorts; ++port) {
        for (const auto& c : cases) EXPECT_EQ(values(trees.node(port, c.id)), c.values) << port << " " << c.id;
    }
    // The loop above sees values only, so two entries are also checked in full, with display name
    // and symbol.
    EXPECT_EQ(treetest::entries(trees.node(0, FG_IMGTRIGGERINSRC)).back(),
              (Entry{"Software Trigger", -1, "TRGINSOFTWARE"}));
    EXPECT_EQ(treetest::entries(trees.node(0, FG_LINETRIGGERINSRC))[4],
              (Entry{"GPI Trigger Source 4 (not available on Trellune)", 4, "TRGINSRC_GPI_4"}));
}

// Inputs call "Low Active" 1; outputs, analyzers, events, ExSync, flash and
// the software trigger state call it 0.
TEST(QuadLineTree, InputsAndOutputsHaveTheirOwnPolarityVocabularies) {
    const Trees trees;
    // Both vocabularies list Low Active first, so the display names alone cannot tell them apart.
    // The value and the symbol do.
    const std::vector<Entry> input = {{"Low Active", 1, "HIGH_ON_ZERO_LOW"}, {"High Active", 0, "HIGH_ON_ZERO_HIGH"}};
    const std::vector<Entry> output = {{"Low Active", 0, "FG_LOW"}, {"High Active", 1, "FG_HIGH"}};
    std::vector<int32_t> outputs = {FG_TRIGGERCAMERA_POLARITY, FG_EXSYNCPOLARITY, FG_FLASH_POLARITY,
                                    FG_SETSOFTWARETRIGGER,     FG_SIGNAL_ANALYZER_0_POLARITY,
                                    FG_SIGNAL_ANALYZER_1_POLARITY, FG_CUSTOM_SIGNAL_EVENT_0_POLARITY,
                                    FG_CUSTOM_SIGNAL_EVENT_1_POLARITY};
    // Relies on the output polarities having consecutive identifiers, 200410 to 200419 in the
    // outline above. The loop adds ten of them to the eight listed by name.
    for (int32_t id = FG_TRIGGEROUT_GPO_0_POLARITY; id <= FG_TRIGGEROUT_FRONT_GPO_1_POLARITY; ++id) outputs.push_back(id);
    for (int32_t port = 0; port < kPorts; ++port) {
        for (int32_t id : {FG_LINETRIGGERINPOLARITY, FG_IMGTRIGGERINPOLARITY}) {
            EXPECT_EQ(treetest::entries(trees.node(port, id)), input) << port << " " << id;
        }
        for (int32_t id : outputs) EXPECT_EQ(treetest::entries(trees.node(port, id)), output) << port << " " << id;
    }
}

// The symbolic names of the entries are the constants Info answers, and every
// constant names some entry.
TEST(QuadLineTree, EnumerationEntriesAreTheInfoConstants) {
    // A multimap keeps every row when a name occurs more than once, so that each of its values can
    // be compared with the entry.
    std::multimap<std::string, int32_t> constants;
    // The reference is taken through a pointer held by a temporary result, so the constant table
    // itself has to outlive that result.
    const brix::wrapper::SymbolicConstantTable& table = *brix::test::designTables().appletInformation({}, {}).constants;
    for (std::size_t i = 0; i < table.size(); ++i) constants.emplace(table.rows()[i].name, table.rows()[i].value);
    const Trees trees;
    std::set<std::string> used;
    // One port is enough here, because the port comparison above shows the entries to be equal in
    // all four.
    for (const ParameterInfoNode* n : trees.list.nodesOfPort(0)) {
        for (const Entry& e : treetest::entries(n)) {
            const auto range = constants.equal_range(e.symbol);
            // An empty range means that the entry's symbol is no Info constant at all. Without
            // this check the loop below would run zero times and pass.
            ASSERT_NE(range.first, range.second) << e.symbol;
            for (auto it = range.first; it != range.second; ++it) EXPECT_EQ(it->second, e.value) << e.symbol;
            used.insert(e.symbol);
        }
    }
    std::set<std::string> names;
    for (const auto& c : constants) names.insert(c.first);
    // The loop has shown that every used symbol is a constant. Equality of the sets adds the other
    // direction, a constant that no entry uses.
    EXPECT_EQ(used, names);
}

// ---- limits, access and units ---------------------------------------------------------

// Limits as the kind holds them (32-bit integers as unsigned, kind 11 signed).
TEST(QuadLineTree, NodesCarryTheirLimitsAccessAndUnits) {
    const double step = lineTree().widthStep;
    // The largest 32-bit count in steps of 0.008 us: 4294967295 * 0.008 = 34359738.36.
    const double periods = 34359738.36;
    // The last four values of a row are minimum, maximum, increment and unit; enumerations carry
    // zeros as limits. Some limits depend on each other: the largest FG_XOFFSET is 65536 - 8 =
    // 65528, which leaves room for the smallest width, and the largest FG_YOFFSET is 8388607 - 1.
    const std::vector<treetest::NodeLimits> cases = {
        {FG_SENSORWIDTH, PINODE_INTEGER, 3, 2, 8, 65536, 1, "pixel"},
        {FG_SENSORHEIGHT, PINODE_INTEGER, 3, 2, 1, 8388607, 1, "pixel"},
        {FG_WIDTH, PINODE_INTEGER, 3, 2, 8, 65536, step, "pixel"},
        {FG_HEIGHT, PINODE_INTEGER, 3, 2, 1, 8388607, 1, "pixel"},
        {FG_XOFFSET, PINODE_INTEGER, 3, 2, 0, 65528, step, "pixel"},
        {FG_YOFFSET, PINODE_INTEGER, 3, 2, 0, 8388606, 1, "pixel"},
        {FG_DIGIO_OUTPUT, PINODE_INTEGER_KIND11, 7, 1, -1, 3, 1, ""},
        {FG_DIGIO_INPUT, PINODE_INTEGER, 1, 1, 0, 4095, 1, ""},
        {FG_LINE_DOWNSCALE, PINODE_INTEGER, 3, 1, 1, 255, 1, "pulses"},
        {FG_LINE_DOWNSCALEINIT, PINODE_INTEGER, 3, 1, 1, 255, 1, "pulses"},
        {FG_LINETRIGGERDEBOUNCING, PINODE_DOUBLE, 7, 1, 0.008, 30.0, 0.008, kMicroseconds},
        {FG_SHAFTENCODER_COMPENSATION_COUNT, PINODE_INTEGER, 7, 1, 0, 1048575, 1, "pulses"},
        {FG_LINEPERIODE, PINODE_DOUBLE, 7, 1, 0.512, 2097.144, 0.008, kMicroseconds},
        {FG_LINEEXPOSURE, PINODE_DOUBLE, 7, 2, 0.512, 1048.0, 0.008, kMicroseconds},
        {FG_LINETRIGGERDELAY, PINODE_DOUBLE, 7, 2, 0.0, 1048.568, 0.008, kMicroseconds},
        {FG_LINETRIGGERMODE, PINODE_ENUMERATION, 3, 1, 0, 0, 0, ""},
        {FG_IMGTRIGGERGATEDELAY, PINODE_INTEGER, 3, 1, 0, 65535, 1, "lines"},
        {FG_IMGTRIGGERDEBOUNCING, PINODE_DOUBLE, 7, 1, 0.008, 30.0, 0.008, kMicroseconds},
        {FG_STROBEPULSEDELAY, PINODE_INTEGER, 3, 1, 0, 65535, 1, "lines"},
        {FG_IMGTRIGGERMODE, PINODE_ENUMERATION, 3, 1, 0, 0, 0, ""},
        {FG_IMGTRIGGER_ASYNC_HEIGHT, PINODE_INTEGER, 3, 1, 1, 16777216, 1, "lines"},
        {FG_IMGTRIGGER_IS_BUSY, PINODE_ENUMERATION, 1, 1, 0, 0, 0, ""},
        {FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT, PINODE_DOUBLE, 1, 1, 0.008, periods, 0.008, kMicroseconds},
        {FG_SIGNAL_ANALYZER_1_PERIOD_MIN, PINODE_DOUBLE, 1, 1, 0.008, periods, 0.008, kMicroseconds},
        {FG_SIGNAL_ANALYZER_0_PULSE_COUNT, PINODE_INTEGER, 1, 1, 0, 4294967295.0, 1, kMicroseconds},
        {FG_SIGNAL_ANALYZER_1_PULSE_COUNT, PINODE_INTEGER, 1, 1, 0, 4294967295.0, 1, kMicroseconds},
        {FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE, PINODE_INTEGER64_KIND12, 1, 1, -4294967296.0, 4294967295.0, 1,
         kMicroseconds},
        {FG_LUT_IN_BITS, PINODE_INTEGER, 1, 1, 0, 0, 0, "bit"},
        {FG_LUT_OUT_BITS, PINODE_INTEGER, 1, 1, 0, 0, 0, "bit"},
        {FG_PROCESSING_GAIN, PINODE_DOUBLE, 7, 1, 0.0, 16384.0, 0x1p-52, ""},
        {FG_FORMAT, PINODE_ENUMERATION, 3, 1, 0, 0, 0, ""},
        {FG_DEBUGOUTPIXEL, PINODE_INTEGER, 1, 2, 0, 4294967295.0, 1, "pixel"},
        {FG_DEBUGWRITEPIXEL, PINODE_INTEGER64, 7, 2, 0, 0x1p57 - 1, 1, ""},
        {FG_SYSTEMMONITOR_FPGA_DNA, PINODE_INTEGER64, 1, 1, 0, 0x1p57 - 1, 0, ""},
        {FG_APPLET_VERSION, PINODE_INTEGER, 1, 1, 0, 0, 0, ""},
        {FG_DMASTATUS, PINODE_INTEGER, 1, 1, 0, 0, 0, ""},
        {FG_TIMEOUT, PINODE_INTEGER, 7, 1, 2, 2147483646, 1, "seconds"},
    };
    const Trees trees;
    // An ASSERT inside the helper only leaves the helper. This wrapper ends the test as well, so
    // the lines below do not go on to dereference a node that was not found.
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodeLimits(trees, kPorts, cases));
    // The 64-bit limits exactly (a double does not hold 2^57 - 1).
    for (int32_t port = 0; port < kPorts; ++port) {
        // In the rows above, 0x1p57 - 1 rounds to 2^57 as a double, so they cannot tell the two
        // apart. The integer member can.
        EXPECT_EQ(trees.node(port, FG_DEBUGWRITEPIXEL)->u.integer64.max, (int64_t{1} << 57) - 1);
        EXPECT_EQ(trees.node(port, FG_SYSTEMMONITOR_FPGA_DNA)->u.integer64.max, (int64_t{1} << 57) - 1);
        // The difference of two unsigned 32-bit counts needs a sign and 33 bits, which is why this
        // node has 64-bit limits from -2^32 to 2^32 - 1.
        EXPECT_EQ(trees.node(port, FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE)->u.integer64.min, -(int64_t{1} << 32));
        EXPECT_EQ(trees.node(port, FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE)->u.integer64.max, (int64_t{1} << 32) - 1);
    }
    // The microsecond unit is the Latin-1 micro sign and "s", two bytes.
    const ParameterInfoNode* exposure = trees.node(0, FG_LINEEXPOSURE);
    ASSERT_EQ(std::strlen(exposure->unit), 2u);
    // The cast matters where char is signed: there the byte 0xB5 would read as -75 and never equal
    // 0xB5.
    EXPECT_EQ(static_cast<unsigned char>(exposure->unit[0]), 0xB5);
    EXPECT_EQ(static_cast<unsigned char>(exposure->unit[1]), 0x73);
}

// The gray design has one table of gray values and no white balance; the RGB
// design a table per colour and its gains.
TEST(QuadLineTree, LookupTablesAndWhiteBalanceFollowTheDesignsColours) {
    const Trees trees;
    const std::vector<int32_t> colour = {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE};
    const std::vector<int32_t> gains = {FG_SCALINGFACTOR_RED, FG_SCALINGFACTOR_BLUE, FG_SCALINGFACTOR_GREEN};
    const bool rgb = lineTree().rgb;
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        const ParameterInfoNode* lut = trees.root(port, "Lookup Table");
        ASSERT_NE(lut, nullptr);
        std::vector<std::string> children;
        for (const ParameterInfoNode* c : treetest::children(lut)) children.push_back(text(c->displayName));
        const std::vector<std::string> expected =
            rgb ? std::vector<std::string>{"Applet Properties", "Enabled", "Type", "Red LUT Values", "Green LUT Values",
                                           "Blue LUT Values", "Load File", "Save File"}
                : std::vector<std::string>{"Applet Properties", "Enabled", "Type", "LUT Values", "Load File",
                                           "Save File"};
        EXPECT_EQ(children, expected);
        // The conditional yields a temporary vector, which the range-based for keeps alive until
        // the loop ends.
        for (int32_t id : rgb ? colour : std::vector<int32_t>{FG_LUT_VALUE}) {
            const ParameterInfoNode* n = trees.node(port, id);
            ASSERT_NE(n, nullptr) << id;
            EXPECT_EQ(n->kind, PINODE_INTEGER_ARRAY);
            EXPECT_EQ(n->access, 7);
            // The table has 2^14 elements, each holding a 16-bit value.
            EXPECT_EQ(n->u.integerArray.elementCount, 16384);
            EXPECT_EQ(n->u.integerArray.min, 0);
            EXPECT_EQ(n->u.integerArray.max, 65535);
        }
        // The other design's identifiers must be absent, so the two designs' lookup-table nodes
        // never appear together.
        for (int32_t id : rgb ? std::vector<int32_t>{FG_LUT_VALUE} : colour) EXPECT_EQ(trees.node(port, id), nullptr);
        EXPECT_EQ(trees.root(port, "White Balance") != nullptr, rgb);
        for (int32_t id : gains) {
            const ParameterInfoNode* n = trees.node(port, id);
            // In the gray design a missing node is the expected result and passes this check, so
            // the next line has to skip the limits before they are read through a null pointer.
            ASSERT_EQ(n != nullptr, rgb) << id;
            if (n == nullptr) continue;
            EXPECT_EQ(n->u.real.min, 0.0);
            // 4095 steps of 1/1024. These values are exact in binary, so they can be compared for
            // equality without a tolerance.
            EXPECT_EQ(n->u.real.max, 4.0 - 1.0 / 1024);
            EXPECT_EQ(n->u.real.inc, 1.0 / 1024);
        }
    }
}

// ---- the node map --------------------------------------------------------------------

TEST(QuadLineTree, EveryParameterNodeIsInTheNodeMapUnderItsPort) {
    const Trees trees;
    treetest::expectNodeMapOfEveryParameter(trees, kPorts, lineTree().parameters);
}

// Every registered SDK parameter but seven has a node in every port, under its
// registered name; with the counts above, every node is a registered parameter.
TEST(QuadLineTree, EveryRegisteredParameterHasANodeButSeven) {
    const std::vector<treetest::RegisteredParameter>& registered = brix::test::designTables().registered;
    const Trees trees;
    int withNode = 0;
    ASSERT_NO_FATAL_FAILURE(treetest::expectNodesOfRegistered(trees, kPorts, registered, "port", withNode));
    // withNode is filled by the helper and matches the count of one port, not the sum over all
    // four.
    EXPECT_EQ(withNode, lineTree().parameters);
}

// ---- the direct-access branches ------------------------------------------------------------

TEST(QuadLineTree, DirectAccessBranchesFollowTheFixedRoots) {
    // A separate one-port list stands for the camera's own tree, which the constructor below hangs
    // under Direct QX Access in each port.
    ParameterInfoList inner(1);
    ParameterInfoNode* camera = inner.addCategory(0, nullptr, "Camera");
    inner.addInteger(camera, "Gain", "Gain", 0, 100, 1, 7, 1, 1, "dB", 10, 0);
    // One register on each side of the 32-bit limit. In the outline below the 8-bit one becomes a
    // node of kind 1 and the 33-bit one a node of kind 9, with the identifiers 1000000 + 11 and
    // 1000000 + 12.
    const DirectRegisterList registers = {{"Byte", 11, 8, true}, {"Wide", 12, 33, false}};
    // The identifier in the last argument is the one Gain carries in the outer trees, as the
    // outline below shows.
    const Trees trees(&registers, inner.getTree(0), {2000010});
    std::vector<std::string> roots = newestFirst(rootsInOrder());
    // The direct branches are created after the fixed roots, so they stand at the front of a chain
    // that runs from the newest root. Direct QX Access is the later of the two.
    roots.insert(roots.begin(), {"Direct QX Access", "Direct Register Access"});
    for (int32_t port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(treetest::rootChain(trees.list, port), roots);
        EXPECT_EQ(treetest::outline(trees.root(port, "Direct Register Access")),
                  "Byte (8)|DRA_Byte|1|1000011\nWide (33)|DRA_Wide|9|1000012\n");
        EXPECT_EQ(treetest::outline(trees.root(port, "Direct QX Access")),
                  "Camera|<null>|0|0\n  Gain|DQXA_Gain|1|2000010\n");
        // A register's maximum follows from its width: 2^8 - 1 = 255 here and 2^33 - 1 for the
        // wide one, which has to be read from the 64-bit member.
        EXPECT_EQ(static_cast<uint32_t>(trees.node(port, 1000011)->u.integer.max), 255u);
        EXPECT_EQ(trees.node(port, 1000012)->u.integer64.max, (int64_t{1} << 33) - 1);
        // Compares pointers: the map must lead to the very node in this port's tree and not to an
        // equal one.
        EXPECT_EQ(trees.map.at(port).at(1000012), trees.node(port, 1000012));
    }
    // Each port adds two sink calls although the new branches hold three parameter nodes. That
    // gives 4 * 160 = 640 calls for RGB and 4 * 155 = 620 for gray.
    EXPECT_EQ(trees.sinkCalls, kPorts * (lineTree().parameters + 2));
}

// ---- the started applet, from outside ------------------------------------------------------

// Without the start-up defaults the trees are handed out as built: the
// exposure maximum is 1048.0 until the line trigger first refreshes it. A
// period of 200 us in the grabber-controlled mode bounds the exposure and the
// delay of that camera's own nodes only; an external mode lifts the exposure
// bound to the largest exposure.
TEST(QuadLineStartedTree, ExposureAndDelayMaximaFollowTheirCamerasPeriod) {
    brix::test::StartedApplet applet{lineTree().name};
    ASSERT_TRUE(applet.start(1));
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(handedOutRoots(applet, port), newestFirst(rootsInOrder()));
        EXPECT_EQ(applet.doubleMax(port, FG_LINEEXPOSURE), 1048.0);
        EXPECT_EQ(applet.doubleMax(port, FG_LINETRIGGERDELAY), 1048.568);
        const ParameterInfoNode* exposure = applet.node(port, FG_LINEEXPOSURE);
        ASSERT_NE(exposure, nullptr);
        EXPECT_EQ(exposure->port, port);
        EXPECT_STREQ(exposure->unit, kMicroseconds);
    }
    // A port in the middle, so that a change leaking to a lower or a higher port would be noticed.
    constexpr std::uint32_t kCamera = 2;
    ASSERT_EQ(applet.set(FG_LINETRIGGERMODE, 1, kCamera), 0);  // GRABBER_CONTROLLED
    ASSERT_EQ(applet.setDouble(FG_LINEPERIODE, 200.0, kCamera), 0);
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        const bool own = port == static_cast<int>(kCamera);
        // The other ports keep 1048.0, the value as built. This also shows that their maxima were
        // not refreshed along with camera 2.
        EXPECT_EQ(applet.doubleMax(port, FG_LINEEXPOSURE), own ? 200.0 : 1048.0);
        EXPECT_EQ(applet.doubleMax(port, FG_LINETRIGGERDELAY), own ? 200.0 : 1048.568);
    }
    ASSERT_EQ(applet.set(FG_LINETRIGGERMODE, 2, kCamera), 0);  // ASYNC_TRIGGER
    // The refreshed bound is 131071 * 0.008 = 1048.568 and not the 1048.0 the node was built with.
    // The delay keeps its bound of 200 from the period, as the next line checks.
    EXPECT_EQ(applet.doubleMax(static_cast<int>(kCamera), FG_LINEEXPOSURE), 1048.568);
    EXPECT_EQ(applet.doubleMax(static_cast<int>(kCamera), FG_LINETRIGGERDELAY), 200.0);
}

// Whether a text is well-formed UTF-8 (no stray continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool wellFormedUtf8(const std::string& s) {
    // Takes one sequence per round: the lead byte sets how many continuation bytes follow, and
    // these are folded into the code point, which is then checked. An empty string counts as
    // well-formed.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        std::uint32_t code = b;
        // Starts at 0xC2 because 0xC0 and 0xC1 could only encode values below 0x80. Two-byte
        // sequences therefore need no overlong check further down.
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            code = b & 0x07;
        } else if (b >= 0x80) {
            // Reached by 0x80 to 0xC1 and by 0xF5 to 0xFF, none of which can start a sequence.
            // Bytes below 0x80 fall through as complete characters.
            return false;
        }
        // i + more is the index of the last byte of the sequence, so a text cut off inside a
        // character is rejected before the loop reads past its end.
        if (more != 0 && i + more >= s.size()) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For C2 B5 the code starts as 0x02 and becomes
            // (0x02 << 6) | 0x35 = 0xB5, the micro sign.
            code = (code << 6) | (c & 0x3F);
        }
        // Some bad values pass the lead-byte test and show only in the result: E0 80 80 gives 0,
        // an overlong form, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000,
        // above the Unicode range.
        if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (more == 3 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += more + 1;
    }
    return true;
}

// First tries the checker on both encodings of the microsecond unit, so that a checker accepting
// everything could not let the documents pass. The nodes hold the Latin-1 byte, so a document that
// copied the unit unchanged would fail.
TEST(QuadLineStartedTree, DocumentsAreWellFormedUtf8AndEscapeTheDisplayNames) {
    EXPECT_TRUE(wellFormedUtf8("\xC2\xB5s"));
    EXPECT_FALSE(wellFormedUtf8(kMicroseconds));
    brix::test::StartedApplet applet{lineTree().name};
    ASSERT_TRUE(applet.start(0));
    for (int port = 0; port < kPorts; ++port) {
        SCOPED_TRACE(port);
        const std::string document = parameterInfoXml(applet, port);
        // Needed because an empty text would pass the UTF-8 check.
        ASSERT_FALSE(document.empty());
        EXPECT_TRUE(wellFormedUtf8(document));
        EXPECT_NE(document.find("Delay-&gt;Exsync"), std::string::npos);
        EXPECT_NE(document.find("Flash Delay-&gt;Image Trigger"), std::string::npos);
        // Shows that no arrow is left unescaped anywhere in the document, beyond the two names
        // looked up above.
        EXPECT_EQ(document.find("->"), std::string::npos);
        // Neither the 64-bit difference nor the lookup-table arrays are rendered.
        EXPECT_EQ(document.find("FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"), std::string::npos);
        // The search text is a common prefix, so it covers the gray design's single table and the
        // three colour tables alike.
        EXPECT_EQ(document.find("FG_LUT_VALUE"), std::string::npos);
        // This node follows the pulse count difference in its branch, so finding it shows that
        // leaving out the difference does not cut off what comes after.
        EXPECT_NE(document.find("FG_SIGNAL_ANALYZER_CLEAR"), std::string::npos);
    }
}

}  // namespace
