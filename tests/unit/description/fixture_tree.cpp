/*
 * Fills one port of a parameter list with a tree chosen to hit the edge cases of rendering, and
 * holds, as constant tables, what must be found in or absent from the document made from it. Tree
 * and tables are matched by hand, so a node that is added, removed or changed needs the same
 * change in the tables. Parents are added first, because their returned pointers are passed on
 * when children are added.
 */
#include "fixture_tree.h"

namespace fixture {

void buildTree(ParameterInfoList& l, int32_t p)
{
    // Roots in the order they are added; the document walks them newest first.
    ParameterInfoNode* geometry = l.addCategory(p, nullptr, "Sensor Geometry");
    // The maximum is stored as the signed value -2, yet it is expected as 4294967294, because -2
    // would lie below the minimum of 64.
    l.addInteger(geometry, "Width & <Height>", "FG_WIDTH", 64, static_cast<int32_t>(0xFFFFFFFEu), 16, 3, 1, 1,
                 "pixel", 100, p);
    l.addInteger(geometry, "Offset", "FG_XOFFSET", -8, 8, 0, 7, 2, 1, "pixel", 101, p);
    // With 100 above 50, the rendered maximum is raised to 100.
    l.addInteger(geometry, "Height", "FG_HEIGHT", 100, 50, 1, 7, 1, 1, "pixel", 102, p);
    // The lone \xB5 byte is Latin-1 and must come out as UTF-8 \xC2\xB5, while the next name is
    // already UTF-8 and must stay unchanged. That literal is split before the C, a hex digit that
    // the escape would otherwise swallow.
    l.addDouble(geometry, "Exposure [\xB5s]", "FG_EXPOSURE", 0.5, 100000.0, 0.1, 7, 1, 1, "\xB5s", 200, p);
    l.addDouble(geometry, "Temperature \xC2\xB0" "C", "FG_TEMPERATURE", -40.25, 125.123456789012345, 0.0, 1, 1, 1,
                "", 201, p);
    l.addIntegerArray(geometry, "LUT", "FG_LUT_VALUES", 4096, 0, 16383, 1, 7, 1, 1, nullptr, 202, p);
    l.addDoubleArray(geometry, "Gains", "FG_GAINS", 3, 0.0, 4.0, 0.01, 7, 1, 1, nullptr, 203, p);
    l.addInteger64(geometry, "Big", "FG_BIG", 0, INT64_MAX, 1, 7, 1, 1, nullptr, 204, p);
    // The 0 just before the null pointer, where rendered nodes have 1, keeps this node out of the
    // document.
    l.addInteger(geometry, "Hidden", "FG_HIDDEN", 0, 1, 1, 7, 1, 0, nullptr, 205, p);

    ParameterInfoNode* trigger = l.addCategory(p, nullptr, "Trigger");
    ParameterInfoNode* input = l.addCategory(p, trigger, "Trigger Input");
    // This category and its namesake below are expected as a single Statistics entry holding both
    // counters.
    ParameterInfoNode* inputStats = l.addCategory(p, input, "Statistics");
    l.addInteger(inputStats, "Pulse Count", "FG_TRIGGERIN_STATS_PULSECOUNT", 0, 0x7FFFFFFF, 1, 1, 1, 1, nullptr, 0,
                 p);
    ParameterInfoNode* output = l.addCategory(p, trigger, "Digital Output");
    ParameterInfoNode* outputStats = l.addCategory(p, output, "Statistics");
    l.addInteger(outputStats, "Output Count", "FG_DIGOUT_STATS_COUNT", 0, 1000, 1, 1, 1, 1, nullptr, 301, p);
    // Five entries are declared, so indexes 0 to 4 are filled below. The entry without a symbol is
    // dropped, and of the two with value 1 the later, ATM_GENERATOR2, is kept.
    ParameterInfoNode* mode = l.addEnumeration(trigger, "Trigger Mode", "FG_AREATRIGGERMODE", 5, 7, 1, 1, nullptr,
                                               300, p);
    l.setEnumEntry(mode, 0, "Generator", 1, "ATM_GENERATOR");
    l.setEnumEntry(mode, 1, "Free Run", 0, "ATM_FREERUN");
    l.setEnumEntry(mode, 2, "No Symbol", 2, nullptr);
    l.setEnumEntry(mode, 3, "Minus", -1, "ATM_MINUS");
    l.setEnumEntry(mode, 4, "Generator Again", 1, "ATM_GENERATOR2");
    l.addString(trigger, "Custom File", "FG_LUT_CUSTOM_FILE", "*.lut", 7, 1, 1, nullptr, 400, p);
    l.addInteger(trigger, "", "FG_ACCESS_FOUR", 0, 3, 1, 4, 1, 1, nullptr, 401, p);

    // An empty name adds no level, so FG_ROOTLEVEL is listed directly under Root.
    ParameterInfoNode* unnamed = l.addCategory(p, nullptr, "");
    l.addInteger(unnamed, "Root Level", "FG_ROOTLEVEL", 0, 10, 1, 2, 1, 1, nullptr, 500, p);

    ParameterInfoNode* dra = l.addCategory(p, nullptr, "Direct Register Access");
    // The same integer kind renders elsewhere; here the enclosing category causes the skip.
    l.addInteger(dra, "Reg (32)", "DRA_Reg", 0, static_cast<int32_t>(0xFFFFFFFFu), 1, 7, 1, 1, nullptr, 1000005, p);

    ParameterInfoNode* dqxa = l.addCategory(p, nullptr, "Direct QX Access");
    ParameterInfoNode* block = l.addCategory(p, dqxa, "Inner Block", "InnerBlock");
    l.addInteger32Kind11(block, "Inner Offset", "DQXA_InnerOffset", -1, 100, 1, 7, 1, 1, nullptr, 2000010, p);
    l.addInteger32Kind11(block, "Inner Word", "DQXA_InnerWord", 0, static_cast<int32_t>(0xFFFFFFFFu), 1, 1, 1, 1,
                         nullptr, 2000011, p);
    l.addInteger64Kind12(block, "Inner Long", "DQXA_InnerLong", 0, 1, 1, 7, 1, 1, nullptr, 2000012, p);
    l.addInteger32Kind11(dqxa, "Inner Direct", "DQXA_Direct", -5, -1, 2, 7, 1, 1, nullptr, 2000013, p);
}

// Limits are held as doubles, which represent every 32-bit value exactly, including 4294967295.
const std::vector<RenderedFeature>& renderedFeatures()
{
    using K = FeatureKind;
    static const std::vector<RenderedFeature> features = {
        {"DQXA_InnerOffset", K::Integer, "Inner Offset", -1, 100, 1, {}},
        {"DQXA_InnerWord", K::Integer, "Inner Word", 0, 4294967295.0, 1, {}},
        {"DQXA_Direct", K::Integer, "Inner Direct", -5, -1, 2, {}},
        {"FG_ROOTLEVEL", K::Integer, "Root Level", 0, 10, 1, {}},
        {"FG_TRIGGERIN_STATS_PULSECOUNT", K::Integer, "Pulse Count", 0, 2147483647, 1, {}},
        {"FG_DIGOUT_STATS_COUNT", K::Integer, "Output Count", 0, 1000, 1, {}},
        {"FG_AREATRIGGERMODE", K::Enumeration, "Trigger Mode", 0, 0, 0,
         {{"ATM_MINUS", -1}, {"ATM_FREERUN", 0}, {"ATM_GENERATOR2", 1}}},
        {"FG_LUT_CUSTOM_FILE", K::String, "Custom File", 0, 0, 0, {}},
        {"FG_ACCESS_FOUR", K::Integer, nullptr, 0, 3, 1, {}},
        {"FG_WIDTH", K::Integer, "Width & <Height>", 64, 4294967294.0, 16, {}},
        {"FG_XOFFSET", K::Integer, "Offset", -8, 8, 1, {}},  // no Inc element: a consumer assumes 1
        {"FG_HEIGHT", K::Integer, "Height", 100, 100, 1, {}},
        {"FG_EXPOSURE", K::Float, "Exposure [\xC2\xB5s]", 0.5, 100000, 0, {}},
        {"FG_TEMPERATURE", K::Float, "Temperature \xC2\xB0" "C", -40.25, 125.123456789, 0, {}},
    };
    return features;
}

// ATM_GENERATOR is also the start of the rendered ATM_GENERATOR2, so these names must be compared
// whole, not searched for as substrings.
const std::vector<const char*>& skippedNames()
{
    static const std::vector<const char*> names = {"FG_LUT_VALUES", "FG_GAINS",       "FG_BIG",
                                                   "FG_HIDDEN",     "DRA_Reg",        "DQXA_InnerLong",
                                                   "ATM_GENERATOR", "DirectRegisterAccess"};
    return names;
}

// A child category comes before its parent, as InnerBlock does before DirectQXAccess, and a
// feature directly under Root follows the categories.
const std::vector<RenderedCategory>& renderedCategories()
{
    static const std::vector<RenderedCategory> categories = {
        {"Root", {"InnerBlock", "DirectQXAccess", "Statistics", "Trigger", "SensorGeometry", "FG_ROOTLEVEL"}},
        {"InnerBlock", {"DQXA_InnerOffset", "DQXA_InnerWord"}},
        {"DirectQXAccess", {"DQXA_Direct"}},
        {"Statistics", {"FG_TRIGGERIN_STATS_PULSECOUNT", "FG_DIGOUT_STATS_COUNT"}},
        {"Trigger", {"FG_AREATRIGGERMODE", "FG_LUT_CUSTOM_FILE", "FG_ACCESS_FOUR"}},
        {"SensorGeometry", {"FG_WIDTH", "FG_XOFFSET", "FG_HEIGHT", "FG_EXPOSURE", "FG_TEMPERATURE"}},
    };
    return categories;
}

}  // namespace fixture
