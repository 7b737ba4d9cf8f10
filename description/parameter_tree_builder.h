// Table-driven building of the parameter-information trees of a design.
//
// A design describes its fixed tree as two tables (usually generated from
// X-macro lists): the node rows in creation order and the rows of the entry
// lists of its enumerations. buildParameterTrees adds, for every camera
// process p = 0, 1, ... in turn, the whole tree of port p:
//
//   1. the table's nodes, in row order;
//   2. the root category "Direct Register Access" with one node per design
//      register, when a register list is given (direct register access on);
//   3. the root category "Direct QX Access" with copies of parameters of the
//      inner handle's tree, when at least one Direct QX Access identifier is
//      given.
//
// Every parameter node of steps 1 and 2 is handed to the node sink right after
// it was created, with its port and SDK identifier, so that the applet object
// can enter it in its node map. Copies of step 3 are not handed to the sink.
//
// The builders report nothing. An add that the list refuses leaves that node
// out (and every node meant to go under it); the rest is still built. Out of
// memory: std::bad_alloc, as the list's add operations throw it.
#ifndef BRIX_DESCRIPTION_PARAMETER_TREE_BUILDER_H
#define BRIX_DESCRIPTION_PARAMETER_TREE_BUILDER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "description/parameter_info_list.h"

namespace brix { namespace description {

// ---- Table rows -------------------------------------------------------------

// A limit or increment of a row, kept both as an integer (32-bit kinds use the
// low 32 bits as a bit pattern, so 0xFFFFFFFE is -2) and as a double.
struct TreeValue {
    int64_t integer;
    double real;
};

// One node of a design's fixed tree. A design's table names each node's
// category by its path (parentPath) and leaves `no` and `parent` to
// numberTreeRows, which computes them from the row positions.
struct TreeNodeRow {
    int32_t no;               // position in the creation order (1 = first row)
    int32_t parent;           // `no` of the category it goes under; 0 = root category
    int32_t kind;             // ParameterInfoNodeKind
    const char* displayName;  // required
    const char* sdkName;      // parameters: required; categories: null or "" (= none)
    int32_t id;               // SDK identifier; 0 for categories
    const char* enumList;     // enumerations: name of the entry list; null or "" otherwise
    int32_t access;
    int32_t rangeMode;
    int32_t visible;
    int32_t count;            // element count of the array kinds
    TreeValue min, max, inc;  // integer, 64-bit, double and array kinds
    const char* unit;         // null = no unit; "" = the empty unit
    const char* fileFilter;   // strings: null = none; "" = the empty filter
    // The display names of the categories above the node from the root down,
    // joined by kTreePathSeparator; "" = a root category. Null: `parent` is
    // given as a number instead.
    const char* parentPath = nullptr;
};

constexpr const char* kTreePathSeparator = " > ";

// One entry of an enumeration entry list.
struct TreeEnumRow {
    const char* list;         // list name, as in TreeNodeRow::enumList
    const char* displayName;
    int32_t value;
    const char* symbol;       // symbolic name; null or "" = none
    uint32_t portMask;        // bit p set: the entry is in the tree of port p (ports 0..31)
};

struct ParameterTreeTable {
    const TreeNodeRow* nodes;
    std::size_t nodeCount;
    const TreeEnumRow* entries;
    std::size_t entryCount;
    // The maximum of a direct-access node of a 64-bit register: all 64 bits
    // set, or the largest signed 64-bit value (2^63 - 1) where the design's
    // tools read the node's maximum as signed.
    bool directRegister64BitMaximumSigned = false;
};

// Whether every category row names no SDK parameter (null or "") and has the
// identifier 0, and every other row names one and has an identifier other
// than 0 (usable in static_assert).
constexpr bool nodeNamesFitKinds(const TreeNodeRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const bool category = rows[i].kind == PINODE_CATEGORY;
        const bool named = rows[i].sdkName != nullptr && rows[i].sdkName[0] != '\0';
        if (category == named || category != (rows[i].id == 0)) return false;
    }
    return true;
}

namespace tree_path_detail {
constexpr std::size_t length(const char* s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}
constexpr bool sameText(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
// Whether path[0, end) is the path of the category in row `index` (whose
// `parent` is already computed).
template <std::size_t N>
constexpr bool isPathOf(const TreeNodeRow (&rows)[N], std::size_t index, const char* path, std::size_t end) {
    const char* name = rows[index].displayName;
    const std::size_t nameLength = length(name);
    if (nameLength > end || !sameText(path + end - nameLength, name, nameLength)) return false;
    const std::size_t rest = end - nameLength;
    if (rows[index].parent == 0) return rest == 0;
    const std::size_t separator = length(kTreePathSeparator);
    if (rest < separator || !sameText(path + rest - separator, kTreePathSeparator, separator)) return false;
    return isPathOf(rows, static_cast<std::size_t>(rows[index].parent) - 1, path, rest - separator);
}
}  // namespace tree_path_detail

// The rows with their computed columns: `no` is the row's position (1 =
// first row); `parent` the `no` of the category row before it whose path is
// the row's parentPath, 0 for the path "" (a root category), -1 when no
// category has that path or more than one has (see treeParentsResolve).
template <std::size_t N>
constexpr std::array<TreeNodeRow, N> numberTreeRows(const std::array<TreeNodeRow, N>& written) {
    TreeNodeRow rows[N] = {};
    std::array<TreeNodeRow, N> out = {};
    for (std::size_t i = 0; i < N; ++i) {
        rows[i] = written[i];
        rows[i].no = static_cast<int32_t>(i + 1);
        const char* path = written[i].parentPath;
        if (path != nullptr) {
            const std::size_t end = tree_path_detail::length(path);
            int32_t parent = end == 0 ? 0 : -1;
            for (std::size_t j = 0; end != 0 && j < i; ++j) {
                if (rows[j].kind != PINODE_CATEGORY || rows[j].parent < 0 ||
                    !tree_path_detail::isPathOf(rows, j, path, end))
                    continue;
                parent = parent == -1 ? static_cast<int32_t>(j + 1) : -2;
            }
            rows[i].parent = parent < 0 ? -1 : parent;
        }
        out[i] = rows[i];
    }
    return out;
}
template <std::size_t N>
constexpr std::array<TreeNodeRow, N> numberTreeRows(const TreeNodeRow (&written)[N]) {
    std::array<TreeNodeRow, N> rows = {};
    for (std::size_t i = 0; i < N; ++i) rows[i] = written[i];
    return numberTreeRows(rows);
}

// Whether every row's category was found: one category row before it has
// the row's path (usable in static_assert over numberTreeRows' result).
template <std::size_t N>
constexpr bool treeParentsResolve(const std::array<TreeNodeRow, N>& rows) {
    for (const TreeNodeRow& row : rows)
        if (row.parent < 0) return false;
    return true;
}

// Receives every parameter node of the fixed sequence and of "Direct Register
// Access" right after its creation. The applet object enters it in its node
// map under (port, sdkId), replacing an earlier entry with the same key.
using NodeSink = std::function<void(int32_t port, int32_t sdkId, ParameterInfoNode* node)>;

// ---- Direct register access ---------------------------------------------------

constexpr int32_t kDirectRegisterIdOffset = 1000000;  // DRA_ identifier = register identifier + 1,000,000
constexpr int32_t kDirectQxIdOffset = 2000000;        // DQXA_ identifier = inner identifier + 2,000,000
constexpr const char* kDirectRegisterAccessCategory = "Direct Register Access";
constexpr const char* kDirectQxAccessCategory = "Direct QX Access";
constexpr const char* kDirectRegisterPrefix = "DRA_";
constexpr const char* kDirectQxPrefix = "DQXA_";

// One register of the design image, as the design runtime library describes it.
struct DirectRegister {
    std::string name;  // register name
    int32_t id;        // register identifier of the design runtime library
    int32_t width;     // width in bits; above 32 = a 64-bit register
    bool writable;
};
// Registers in the runtime library's index order (index 1 first).
using DirectRegisterList = std::vector<DirectRegister>;

// ---- Builders -------------------------------------------------------------------

// Adds the table's nodes to `port` of the list, in row order: rows with parent
// 0 become root categories, every other row goes under the category created
// for its parent row. A row whose parent category is missing (not created, not
// a category, or a later row) is left out, and so is everything below it. An
// enumeration gets the entries of its list whose port mask has bit `port`, at
// consecutive indices in row order. Parameter nodes go to the sink.
void addTableTree(ParameterInfoList& list, int32_t port, const ParameterTreeTable& table, const NodeSink& sink);

// Adds the root category "Direct Register Access" and, under it, one node per
// register in list order: SDK name "DRA_" + name, display name name + " (" +
// width + ")", identifier id + 1,000,000, access 7 when writable else 1,
// rangeMode 1, visible 1, no unit; width above 32: a 64-bit integer node
// 0 .. 2^width - 1 (for 64 and wider all 64 bits set, or 2^63 - 1 with
// `maximumSigned64`), else an integer node
// 0 .. 2^width - 1 as a 32-bit pattern (0 for a width of 0 or less);
// increment 1. A register whose identifier + 1,000,000 does not lie in the
// band 1,000,001 .. 2,000,000 gets no node: the set and get paths would not
// route its identifier to the register. Nodes go to the sink. Returns the
// category (null when the list refused it).
ParameterInfoNode* addDirectRegisterAccess(ParameterInfoList& list, int32_t port, const DirectRegisterList& registers,
                                           const NodeSink& sink, bool maximumSigned64 = false);

// The parameters of the inner handle's tree that Direct QX Access copies, with
// the category path above each. The tree is read once, breadth first from its
// first root: a category's children in child order (categories queued,
// parameters matched), then its nextRoot link (queued with the same recorded
// parent). For an identifier the first parameter reached this way is the
// match. Each node is visited once, so a malformed tree (link cycles, missing
// child arrays) cannot stall the build. The inner tree must stay valid while
// the index is used.
class InnerTreeIndex {
public:
    explicit InnerTreeIndex(const ParameterInfoNode* innerRoot);

    bool hasTree() const { return root_ != nullptr; }
    // The first parameter whose identifier + 2,000,000 equals directQxId, or null.
    const ParameterInfoNode* match(int32_t directQxId) const;
    // The categories above a matched parameter, from the top down.
    std::vector<const ParameterInfoNode*> pathOf(const ParameterInfoNode* parameter) const;

private:
    const ParameterInfoNode* root_;
    std::unordered_map<int64_t, const ParameterInfoNode*> matches_;  // inner identifier + 2,000,000 -> first match
    std::unordered_map<const ParameterInfoNode*, const ParameterInfoNode*> parents_;  // recorded parent (null: none)
    const ParameterInfoNode* parentOf(const ParameterInfoNode* node) const;
};

// Adds the root category "Direct QX Access" and, for each identifier in the
// given order, a copy of its inner parameter under copies of the inner
// categories above it (each inner category copied once per tree, with its
// display name and SDK name). The copy keeps the inner node's kind, display
// name, access, both flags, unit and kind values; its SDK name is "DQXA_" +
// the inner SDK name and its identifier the given one. An identifier without
// an inner parameter, or whose parameter is of an array kind, adds nothing.
// Returns the category (null when the list refused it).
ParameterInfoNode* addDirectQxAccess(ParameterInfoList& list, int32_t port, const InnerTreeIndex& inner,
                                     const std::vector<int32_t>& directQxIds);

// The whole start-up build: for p = 0 .. processCount-1, addTableTree, then
// addDirectRegisterAccess when `directRegisters` is not null, then
// addDirectQxAccess when `directQxIds` is not empty (with no inner tree the
// category stays empty).
void buildParameterTrees(ParameterInfoList& list, int32_t processCount, const ParameterTreeTable& table,
                         const DirectRegisterList* directRegisters, const ParameterInfoNode* innerTreeRoot,
                         const std::vector<int32_t>& directQxIds, const NodeSink& sink);

}}  // namespace brix::description

#endif
