// Parameter-information trees: one tree of ParameterInfoNode records per camera
// process ("port"). The list owns every node and every text and array a node
// points to; readers (Fg_getParameterInfo, the GenApi rendering, the node map of
// the applet object) hold non-owning pointers that stay valid until the port is
// reset or the list is destroyed. Nodes never move.
//
// Links: per port the list keeps the root category added last (the "first
// root"); each root's nextRoot leads to the root added before it, prevRoot the
// other way. Below the roots a category reaches its children only through its
// child array.
#ifndef BRIX_DESCRIPTION_PARAMETER_INFO_LIST_H
#define BRIX_DESCRIPTION_PARAMETER_INFO_LIST_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "parameter_info_node.h"

class ParameterInfoList {
public:
    // Result codes of setEnumEntry.
    static constexpr int kOk = 0;
    static constexpr int kOutOfMemory = -500;
    static constexpr int kInvalidEntry = -2070;

    // A list of portCount empty, unlocked trees (a negative count gives none).
    explicit ParameterInfoList(int32_t portCount);
    ~ParameterInfoList();
    ParameterInfoList(const ParameterInfoList&) = delete;
    ParameterInfoList& operator=(const ParameterInfoList&) = delete;

    int32_t portCount() const { return static_cast<int32_t>(ports_.size()); }

    // A number that changes whenever a node of the port is added, reset or
    // changed (never the same for two states of any list); 0 for a port
    // outside the list. The static setters below do not know the list: who
    // changes a node through them calls nodeChanged for its port.
    uint64_t revision(int32_t port) const;
    void nodeChanged(int32_t port);

    // Frees every node of the port, empties its tree and unlocks it.
    // A port outside 0 .. portCount()-1: nothing.
    void resetPort(int32_t port);
    // A locked port accepts no new nodes until it is reset.
    void lockPort(int32_t port);
    bool isPortLocked(int32_t port) const;

    // ---- Adding nodes -----------------------------------------------------
    // Every add returns the new node, or null without any change when the port
    // is outside the list or locked, when a parameter node has no parent, when
    // the parent is not a category or belongs to another port, or when a
    // required text (display name, SDK name of a parameter) is missing.
    // Texts are copied; unit, file filter and symbolic names may be null and
    // then stay null (an empty text stays an empty text). A node with a parent
    // is appended at the end of the parent's child array.
    // Out of memory: std::bad_alloc; a half-made node stays in the port's node
    // list and is freed with the port.

    // A category; null parent makes a root category, which becomes the port's
    // first root. sdkName is null for the applet's own categories; a category
    // copied from another tree may carry that category's text.
    ParameterInfoNode* addCategory(int32_t port, ParameterInfoNode* parent, const char* displayName,
                                   const char* sdkName = nullptr);

    ParameterInfoNode* addInteger(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                  int32_t min, int32_t max, int32_t inc, int32_t access, int32_t rangeMode,
                                  int32_t visible, const char* unit, int32_t id, int32_t port);
    // As addInteger, kind 11 (an integer taken over from the inner handle's tree).
    ParameterInfoNode* addInteger32Kind11(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                          int32_t min, int32_t max, int32_t inc, int32_t access,
                                          int32_t rangeMode, int32_t visible, const char* unit, int32_t id,
                                          int32_t port);
    ParameterInfoNode* addInteger64(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                    int64_t min, int64_t max, int64_t inc, int32_t access, int32_t rangeMode,
                                    int32_t visible, const char* unit, int32_t id, int32_t port);
    // As addInteger64, kind 12.
    ParameterInfoNode* addInteger64Kind12(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                          int64_t min, int64_t max, int64_t inc, int32_t access,
                                          int32_t rangeMode, int32_t visible, const char* unit, int32_t id,
                                          int32_t port);
    ParameterInfoNode* addDouble(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                 double min, double max, double inc, int32_t access, int32_t rangeMode,
                                 int32_t visible, const char* unit, int32_t id, int32_t port);
    // An enumeration with entryCount empty entries (null names, value 0, null
    // symbols); fill them with setEnumEntry. A negative count is refused.
    ParameterInfoNode* addEnumeration(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                      int32_t entryCount, int32_t access, int32_t rangeMode, int32_t visible,
                                      const char* unit, int32_t id, int32_t port);
    ParameterInfoNode* addString(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                 const char* fileFilter, int32_t access, int32_t rangeMode, int32_t visible,
                                 const char* unit, int32_t id, int32_t port);
    // Array nodes store element count, min, max, then 0 and min again; the
    // increment is not stored.
    ParameterInfoNode* addIntegerArray(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                       int32_t elementCount, int32_t min, int32_t max, int32_t inc,
                                       int32_t access, int32_t rangeMode, int32_t visible, const char* unit,
                                       int32_t id, int32_t port);
    ParameterInfoNode* addDoubleArray(ParameterInfoNode* parent, const char* displayName, const char* sdkName,
                                      int32_t elementCount, double min, double max, double inc, int32_t access,
                                      int32_t rangeMode, int32_t visible, const char* unit, int32_t id,
                                      int32_t port);

    // Fills entry `index` of an enumeration node: frees the previous name and
    // symbol, stores copies of name and symbol (a null symbol leaves the slot
    // null) and the value. Returns kOk; kOutOfMemory when the name cannot be
    // copied (the entry then has neither name nor symbol, its value is kept);
    // kInvalidEntry, changing nothing, for a null or non-enumeration node or an
    // index outside 0 .. entryCount-1.
    int setEnumEntry(ParameterInfoNode* node, int32_t index, const char* name, int32_t value,
                     const char* symbol);

    // Adds a copy of a parameter node of another tree with the same record
    // layout (the inner handle's tree) under `parent`: kind, display name,
    // access, both flags, unit and the kind's values (limits and increment,
    // file filter, every enumeration entry at the same index) come from
    // `source`; the SDK name, identifier and port are given. Kinds 1, 3, 5, 6,
    // 9, 11 and 12 are copied; categories and arrays give null.
    ParameterInfoNode* copyNode(ParameterInfoNode* parent, const ParameterInfoNode& source, const char* sdkName,
                                int32_t id, int32_t port);

    // ---- Reading ----------------------------------------------------------
    // The port's first root (the root category added last), or null for an
    // empty tree or a port outside the list.
    ParameterInfoNode* getTree(int32_t port) const;
    ParameterInfoNode* getPortTree(int32_t port) const { return getTree(port); }
    // Null for a port outside the list; the first root for a null node; else
    // the node's nextRoot.
    ParameterInfoNode* nextRootCategory(const ParameterInfoNode* node, int32_t port) const;
    // Every node created for the port, in creation order (empty for a port
    // outside the list).
    const std::vector<ParameterInfoNode*>& nodesOfPort(int32_t port) const;
    // The parameter node of the port with that identifier (the one created
    // last when several carry it), or null. Categories are not searched.
    ParameterInfoNode* findNode(int32_t port, int32_t id) const;
    // The category of the port with exactly that display name (the one created
    // last when several carry it), or null.
    ParameterInfoNode* findCategory(int32_t port, const char* displayName) const;

    // ---- Run-time changes by the setters ------------------------------------
    // Each returns false and changes nothing for a null node or a node of
    // another kind.
    // Access code of a parameter node (not of a category).
    static bool setAccess(ParameterInfoNode* node, int32_t access);
    // Limits of an integer node (kinds 1 and 11).
    static bool setIntegerMin(ParameterInfoNode* node, int32_t min);
    static bool setIntegerMax(ParameterInfoNode* node, int32_t max);
    static bool setIntegerLimits(ParameterInfoNode* node, int32_t min, int32_t max);
    // Maximum of a double node (kind 6); NaN is refused.
    static bool setDoubleMax(ParameterInfoNode* node, double max);

private:
    struct Port {
        ParameterInfoNode* firstRoot = nullptr;
        std::vector<ParameterInfoNode*> nodes;
        // Parameter nodes by identifier (the one created last).
        std::unordered_map<int32_t, ParameterInfoNode*> byId;
        uint64_t revision = 0;
        bool locked = false;
        // Memory of the port's nodes, texts and arrays: taken in blocks and
        // given back only when the port is reset (nodes never move).
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        unsigned char* cursor = nullptr;
        std::size_t left = 0;
    };

    // Memory of the port for `size` bytes, zero-filled unless `zeroed` is false.
    void* allocate(int32_t port, std::size_t size, bool zeroed = true);
    template <class T>
    T* allocateArray(int32_t port, std::size_t count)
    {
        return static_cast<T*>(allocate(port, sizeof(T) * count));
    }
    // A copy of the text in the port's memory; null for null.
    char* copyText(int32_t port, const char* text);

    bool acceptsNodes(int32_t port) const;
    // Checks the common refusal rules and creates the zero-filled node with
    // kind, port, display name and (for parameters) the common fields.
    ParameterInfoNode* newParameter(int32_t kind, ParameterInfoNode* parent, const char* displayName,
                                    const char* sdkName, int32_t access, int32_t rangeMode, int32_t visible,
                                    const char* unit, int32_t id, int32_t port);
    ParameterInfoNode* newNode(int32_t kind, int32_t port);
    // A node with a minimum, maximum and increment (the integer kinds and
    // doubles); block picks the node's limits of the kind's type.
    template <class T, class Block>
    ParameterInfoNode* addRanged(int32_t kind, ParameterInfoNode* parent, const char* displayName,
                                 const char* sdkName, T min, T max, T inc, int32_t access, int32_t rangeMode,
                                 int32_t visible, const char* unit, int32_t id, int32_t port, Block block);
    void appendChild(ParameterInfoNode* parent, ParameterInfoNode* child);

    std::vector<Port> ports_;
};

#endif
