/*
 * Keeps a tree of categories and parameters for each port, with nodes, texts and arrays all placed
 * in memory blocks owned by that port. The add functions check their arguments, create a node,
 * copy its texts, fill the part of u that belongs to its kind and link it to the parent last. Each
 * port also holds its nodes in creation order, an index by identifier and a revision number that
 * changes as nodes are added. Single nodes are not freed: resetPort() drops everything of a port
 * at once, which ends the life of all its node pointers. A locked port takes no new nodes until it
 * is reset.
 */
#include "description/parameter_info_list.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Child arrays grow to the next power of two: a count that is 0 or a power of
// two fills its array.
bool childArrayFull(int32_t count)
{
    // The array size need not be stored, as the count alone tells it. With 3 children, 3 & 2 is 2,
    // so a fourth still fits; with 4, 4 & 3 is 0, so the fifth needs a new array of 8.
    return count == 0 || (count & (count - 1)) == 0;
}

// Both kinds keep their limits in u.integer, so the integer setters may write there for either.
bool isIntegerKind(int32_t kind)
{
    return kind == PINODE_INTEGER || kind == PINODE_INTEGER_KIND11;
}

// Stands in for the node vector of an invalid port, so that nodesOfPort() can return a reference
// in every case.
const std::vector<ParameterInfoNode*> noNodes;

// Revisions are drawn from one counter for every list, so that a new list
// never repeats a revision that an old one had. (No thread-local range: the
// applet library is unloaded while the SDK's threads live on, and a
// thread-local block of an unloaded library is left dangling.)
uint64_t nextRevision()
{
    static std::atomic<uint64_t> counter{0};
    // Adding 1 makes the first revision 1 and leaves 0 for revision() to report an invalid port.
    // Relaxed order is enough because the numbers only have to differ; no other data is published
    // through the counter.
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

// A zero or negative count gives a list without ports, on which every port number fails the range
// checks.
ParameterInfoList::ParameterInfoList(int32_t portCount)
    : ports_(portCount > 0 ? static_cast<std::size_t>(portCount) : 0u)
{
    for (Port& p : ports_)
        p.revision = nextRevision();
}

uint64_t ParameterInfoList::revision(int32_t port) const
{
    if (port < 0 || port >= portCount())
        return 0;
    return ports_[static_cast<std::size_t>(port)].revision;
}

// Gives the port a fresh revision, so that someone who kept the old number can tell that the
// content has changed. An invalid port is ignored.
void ParameterInfoList::nodeChanged(int32_t port)
{
    if (port >= 0 && port < portCount())
        ports_[static_cast<std::size_t>(port)].revision = nextRevision();
}

ParameterInfoList::~ParameterInfoList()
{
    for (int32_t port = 0; port < portCount(); ++port)
        resetPort(port);
}

// Everything that points into the blocks goes together with them: the node vector, the index, the
// root chain and the cursor. Nodes are plain memory without destructors, so releasing the blocks
// is all the cleanup they need. The port is unlocked and can be filled again.
void ParameterInfoList::resetPort(int32_t port)
{
    if (port < 0 || port >= portCount())
        return;
    Port& p = ports_[static_cast<std::size_t>(port)];
    p.nodes.clear();
    p.blocks.clear();
    // The cursor pointed into a block that is now gone. With 0 bytes left, the next small
    // allocation is forced to start a new block.
    p.cursor = nullptr;
    p.left = 0;
    p.byId.clear();
    p.revision = nextRevision();
    p.firstRoot = nullptr;
    p.locked = false;
}

// Stops addCategory() and the parameter functions for this port. Existing nodes can still be
// altered through the setters and setEnumEntry(), which do not look at the lock.
void ParameterInfoList::lockPort(int32_t port)
{
    if (port >= 0 && port < portCount())
        ports_[static_cast<std::size_t>(port)].locked = true;
}

bool ParameterInfoList::isPortLocked(int32_t port) const
{
    return port >= 0 && port < portCount() && ports_[static_cast<std::size_t>(port)].locked;
}

// Not simply the opposite of isPortLocked(): for an invalid port both return false.
bool ParameterInfoList::acceptsNodes(int32_t port) const
{
    return port >= 0 && port < portCount() && !ports_[static_cast<std::size_t>(port)].locked;
}

// Hands out a piece of the port's memory, which stays at its address until resetPort(). The port
// number is not checked here, so callers must have done so. Throws std::bad_alloc when no block
// can be had.
void* ParameterInfoList::allocate(int32_t port, std::size_t size, bool zeroed)
{
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    constexpr std::size_t kBlock = 16384;
    // Rounds up to a multiple of the alignment, so that the cursor stays aligned for the next
    // piece. With an alignment of 16, a size of 20 becomes (20 + 15) / 16 * 16 = 32.
    size = (size + kAlign - 1) / kAlign * kAlign;
    // Even an empty request gets an address of its own.
    if (size == 0)
        size = kAlign;
    Port& p = ports_[static_cast<std::size_t>(port)];
    // emplace_back() below receives a raw pointer; if the vector had to grow and failed at that
    // moment, the new block would be lost.
    if (p.blocks.size() == p.blocks.capacity())  // so that push_back below cannot throw
        p.blocks.reserve(p.blocks.empty() ? 8 : 2 * p.blocks.size());
    unsigned char* memory = nullptr;
    // The threshold is 4096 bytes. A small piece that no longer fits therefore gives up a tail of
    // less than 4096 bytes when a new block is started.
    if (size > kBlock / 4) {
        // A large piece gets a block of its own; the current block goes on.
        p.blocks.emplace_back(new unsigned char[size]);
        memory = p.blocks.back().get();
    } else {
        // The unused tail of the previous block is abandoned, but the block itself stays in
        // blocks, because earlier pieces still lie in it.
        if (size > p.left) {
            p.blocks.emplace_back(new unsigned char[kBlock]);
            p.cursor = p.blocks.back().get();
            p.left = kBlock;
        }
        memory = p.cursor;
        p.cursor += size;
        p.left -= size;
    }
    // new[] leaves the bytes of a block undefined, so callers that do not overwrite the whole
    // piece need it cleared.
    if (zeroed)
        std::memset(memory, 0, size);
    return memory;
}

// Null stays null, which keeps an optional text such as the unit recognisably absent. The source
// may lie in the same port's memory, as a parent's display name does, because blocks do not move
// when new ones are added.
char* ParameterInfoList::copyText(int32_t port, const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(allocate(port, length + 1, false));
    // The terminator is copied along, so every byte asked for is overwritten and clearing was not
    // needed.
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Creates a node that is in the port's node vector but not yet in the tree; linking is left to the
// caller. The port must already have passed acceptsNodes(), as it is used as an index unchecked.
ParameterInfoNode* ParameterInfoList::newNode(int32_t kind, int32_t port)
{
    Port& p = ports_[static_cast<std::size_t>(port)];
    if (p.nodes.size() == p.nodes.capacity())  // so that push_back below cannot throw
        p.nodes.reserve(p.nodes.empty() ? 16 : 2 * p.nodes.size());
    auto* node = static_cast<ParameterInfoNode*>(allocate(port, sizeof(ParameterInfoNode)));
    // The node is listed before its texts are copied, so a failed copy can leave a listed node
    // without a display name.
    p.nodes.push_back(node);
    p.revision = nextRevision();
    node->kind = kind;
    node->port = port;
    return node;
}

// Adds the child at the end of the parent's array. The one step that can fail, getting a larger
// array, comes before any change to the parent, so after an exception the parent still has its old
// children and count.
void ParameterInfoList::appendChild(ParameterInfoNode* parent, ParameterInfoNode* child)
{
    auto& c = parent->u.category;
    const int32_t count = c.childCount + 1;
    if (childArrayFull(c.childCount)) {
        // Doubles a full array: at 4 children it allocates 8, copies the 4 pointers and puts the
        // fifth at index 4. The old array stays in the port's memory until the reset.
        const std::size_t capacity = c.childCount == 0 ? 1 : 2 * static_cast<std::size_t>(c.childCount);
        auto** children = allocateArray<ParameterInfoNode*>(parent->port, capacity);
        for (int32_t i = 0; i < c.childCount; ++i)
            children[i] = c.children[i];
        c.children = children;
    }
    // The index comes from a counter of its own and not from childCount; both advance by one here.
    child->childIndex = c.nextChildIndex;
    c.children[count - 1] = child;
    c.childCount = count;
    c.nextChildIndex += 1;
}

// A null parent makes a root category. The display name is required, while the SDK name may be
// null.
ParameterInfoNode* ParameterInfoList::addCategory(int32_t port, ParameterInfoNode* parent, const char* displayName,
                                                  const char* sdkName)
{
    if (!acceptsNodes(port) || !displayName)
        return nullptr;
    // Parent and child must share a port, since their memory is released per port; a link across
    // ports would dangle once one of them is reset.
    if (parent && (parent->kind != PINODE_CATEGORY || parent->port != port))
        return nullptr;

    ParameterInfoNode* node = newNode(PINODE_CATEGORY, port);
    node->displayName = copyText(port, displayName);
    node->sdkName = copyText(port, sdkName);
    if (parent) {
        node->parentName = copyText(port, parent->displayName);
        node->depth = parent->depth + 1;
        appendChild(parent, node);
    } else {
        Port& p = ports_[static_cast<std::size_t>(port)];
        // Roots are put in front, so adding A, B and C gives the chain C, B, A. Children, by
        // contrast, keep the order in which they were added.
        node->nextRoot = p.firstRoot;
        if (p.firstRoot)
            p.firstRoot->prevRoot = node;
        p.firstRoot = node;
    }
    return node;
}

// Shared first half of the parameter functions: checks, creates the node and sets the fields that
// do not depend on the kind. Unlike a category, a parameter must have a category as parent and an
// SDK name. The caller still has to fill the kind's part of u and call appendChild(). Null means
// that the arguments were refused; running out of memory throws instead.
ParameterInfoNode* ParameterInfoList::newParameter(int32_t kind, ParameterInfoNode* parent, const char* displayName,
                                                   const char* sdkName, int32_t access, int32_t rangeMode,
                                                   int32_t visible, const char* unit, int32_t id, int32_t port)
{
    if (!acceptsNodes(port) || !parent || parent->kind != PINODE_CATEGORY || parent->port != port ||
        !displayName || !sdkName)
        return nullptr;

    ParameterInfoNode* node = newNode(kind, port);
    node->displayName = copyText(port, displayName);
    node->sdkName = copyText(port, sdkName);
    node->access = access;
    node->rangeMode = rangeMode;
    node->visible = visible;
    node->id = id;
    // With a repeated identifier the later node takes over the index entry. The earlier one stays
    // in the tree and in the node vector, but findNode() no longer returns it.
    ports_[static_cast<std::size_t>(port)].byId[id] = node;
    node->unit = copyText(port, unit);
    return node;
}

// The kind block is filled before the node is linked to its parent, so a
// reader that reaches the node through the tree always sees it complete.

template <class T, class Block>
ParameterInfoNode* ParameterInfoList::addRanged(int32_t kind, ParameterInfoNode* parent, const char* displayName,
                                                const char* sdkName, T min, T max, T inc, int32_t access,
                                                int32_t rangeMode, int32_t visible, const char* unit, int32_t id,
                                                int32_t port, Block block)
{
    ParameterInfoNode* node =
        newParameter(kind, parent, displayName, sdkName, access, rangeMode, visible, unit, id, port);
    if (!node)
        return nullptr;
    // block returns the part of u that goes with kind, which lets one body serve 32-bit, 64-bit
    // and floating-point limits. Nothing here compares kind with block, so each caller must pass a
    // matching pair. The limits are stored as given, even with min above max.
    auto& limits = block(*node);
    limits.min = min;
    limits.max = max;
    limits.inc = inc;
    appendChild(parent, node);
    return node;
}

namespace {
// These return references so that addRanged() writes into the node itself.
auto& integerLimits(ParameterInfoNode& node) { return node.u.integer; }
auto& integer64Limits(ParameterInfoNode& node) { return node.u.integer64; }
auto& doubleLimits(ParameterInfoNode& node) { return node.u.real; }
}  // namespace

// Unsigned limits travel in the signed arguments with their bits unchanged: a maximum of
// 0xFFFFFFFF is stored as -1, and a reader has to undo that by casting to uint32_t.
ParameterInfoNode* ParameterInfoList::addInteger(ParameterInfoNode* parent, const char* displayName,
                                                 const char* sdkName, int32_t min, int32_t max, int32_t inc,
                                                 int32_t access, int32_t rangeMode, int32_t visible,
                                                 const char* unit, int32_t id, int32_t port)
{
    return addRanged(PINODE_INTEGER, parent, displayName, sdkName, min, max, inc, access, rangeMode, visible,
                     unit, id, port, integerLimits);
}

// Stored exactly like a kind-1 node. Only the kind differs, and it tells readers to take the
// maximum as signed first.
ParameterInfoNode* ParameterInfoList::addInteger32Kind11(ParameterInfoNode* parent, const char* displayName,
                                                         const char* sdkName, int32_t min, int32_t max,
                                                         int32_t inc, int32_t access, int32_t rangeMode,
                                                         int32_t visible, const char* unit, int32_t id,
                                                         int32_t port)
{
    return addRanged(PINODE_INTEGER_KIND11, parent, displayName, sdkName, min, max, inc, access, rangeMode,
                     visible, unit, id, port, integerLimits);
}

ParameterInfoNode* ParameterInfoList::addInteger64(ParameterInfoNode* parent, const char* displayName,
                                                   const char* sdkName, int64_t min, int64_t max, int64_t inc,
                                                   int32_t access, int32_t rangeMode, int32_t visible,
                                                   const char* unit, int32_t id, int32_t port)
{
    return addRanged(PINODE_INTEGER64, parent, displayName, sdkName, min, max, inc, access, rangeMode, visible,
                     unit, id, port, integer64Limits);
}

// Shares u.integer64 with addInteger64(); the two differ in the kind alone.
ParameterInfoNode* ParameterInfoList::addInteger64Kind12(ParameterInfoNode* parent, const char* displayName,
                                                         const char* sdkName, int64_t min, int64_t max,
                                                         int64_t inc, int32_t access, int32_t rangeMode,
                                                         int32_t visible, const char* unit, int32_t id,
                                                         int32_t port)
{
    return addRanged(PINODE_INTEGER64_KIND12, parent, displayName, sdkName, min, max, inc, access, rangeMode,
                     visible, unit, id, port, integer64Limits);
}

ParameterInfoNode* ParameterInfoList::addDouble(ParameterInfoNode* parent, const char* displayName,
                                                const char* sdkName, double min, double max, double inc,
                                                int32_t access, int32_t rangeMode, int32_t visible,
                                                const char* unit, int32_t id, int32_t port)
{
    return addRanged(PINODE_DOUBLE, parent, displayName, sdkName, min, max, inc, access, rangeMode, visible, unit,
                     id, port, doubleLimits);
}

// Creates the enumeration with a fixed number of entry slots; the entries themselves are set
// afterwards, one by one, through setEnumEntry().
ParameterInfoNode* ParameterInfoList::addEnumeration(ParameterInfoNode* parent, const char* displayName,
                                                     const char* sdkName, int32_t entryCount, int32_t access,
                                                     int32_t rangeMode, int32_t visible, const char* unit,
                                                     int32_t id, int32_t port)
{
    // Checked before the node is created, so a refused call leaves no trace in the port. A count
    // of 0 is accepted and gets no arrays.
    if (entryCount < 0)
        return nullptr;
    ParameterInfoNode* node = newParameter(PINODE_ENUMERATION, parent, displayName, sdkName, access, rangeMode,
                                           visible, unit, id, port);
    if (!node)
        return nullptr;
    auto& e = node->u.enumeration;
    if (entryCount > 0) {
        const auto count = static_cast<std::size_t>(entryCount);
        // The count is set only once all three arrays exist; until then the
        // name and symbol arrays hold nothing that would need freeing.
        e.entryNames = allocateArray<char*>(port, count);
        e.entryValues = allocateArray<int32_t>(port, count);
        e.entrySymbols = allocateArray<char*>(port, count);
    }
    // This count is the bound that setEnumEntry() checks indexes against, so it must match the
    // array size; the arrays do not grow later.
    e.entryCount = entryCount;
    appendChild(parent, node);
    return node;
}

ParameterInfoNode* ParameterInfoList::addString(ParameterInfoNode* parent, const char* displayName,
                                                const char* sdkName, const char* fileFilter, int32_t access,
                                                int32_t rangeMode, int32_t visible, const char* unit, int32_t id,
                                                int32_t port)
{
    ParameterInfoNode* node =
        newParameter(PINODE_STRING, parent, displayName, sdkName, access, rangeMode, visible, unit, id, port);
    if (!node)
        return nullptr;
    // The filter is optional: a null one is stored as null.
    node->u.string.fileFilter = copyText(port, fileFilter);
    appendChild(parent, node);
    return node;
}

// The increment is accepted so that the argument list resembles the scalar functions, but it is
// not stored.
ParameterInfoNode* ParameterInfoList::addIntegerArray(ParameterInfoNode* parent, const char* displayName,
                                                      const char* sdkName, int32_t elementCount, int32_t min,
                                                      int32_t max, int32_t /*inc*/, int32_t access,
                                                      int32_t rangeMode, int32_t visible, const char* unit,
                                                      int32_t id, int32_t port)
{
    ParameterInfoNode* node = newParameter(PINODE_INTEGER_ARRAY, parent, displayName, sdkName, access, rangeMode,
                                           visible, unit, id, port);
    if (!node)
        return nullptr;
    auto& a = node->u.integerArray;
    a.min = min;
    a.max = max;
    a.elementCount = elementCount;
    a.zero = 0;
    // The minimum is held twice. The limit setters below refuse array kinds, so they cannot make
    // the two copies differ.
    a.minAgain = min;
    appendChild(parent, node);
    return node;
}

ParameterInfoNode* ParameterInfoList::addDoubleArray(ParameterInfoNode* parent, const char* displayName,
                                                     const char* sdkName, int32_t elementCount, double min,
                                                     double max, double /*inc*/, int32_t access, int32_t rangeMode,
                                                     int32_t visible, const char* unit, int32_t id, int32_t port)
{
    ParameterInfoNode* node = newParameter(PINODE_DOUBLE_ARRAY, parent, displayName, sdkName, access, rangeMode,
                                           visible, unit, id, port);
    if (!node)
        return nullptr;
    auto& a = node->u.doubleArray;
    a.min = min;
    a.max = max;
    a.elementCount = elementCount;
    a.zero = 0;
    a.minAgain = min;
    appendChild(parent, node);
    return node;
}

// Replaces one entry of an enumeration. The new texts may even point at the entry's own old ones,
// since those remain readable in the port's memory.
int ParameterInfoList::setEnumEntry(ParameterInfoNode* node, int32_t index, const char* name, int32_t value,
                                    const char* symbol)
{
    // The port is checked as well because the node's port number is used to index ports_ further
    // down.
    if (!node || node->kind != PINODE_ENUMERATION || index < 0 || index >= node->u.enumeration.entryCount ||
        !node->u.enumeration.entryNames || node->port < 0 || node->port >= portCount())
        return kInvalidEntry;
    auto& e = node->u.enumeration;
    // Drawn before the texts are touched, so the revision also moves on when a copy fails, as the
    // old texts are gone by then.
    nodeChanged(node->port);
    // The previous texts stay in the port's memory until the port is reset.
    e.entryNames[index] = nullptr;
    // Both texts are cleared first, so a failure cannot leave an old text beside a new value.
    e.entrySymbols[index] = nullptr;
    try {
        e.entryNames[index] = copyText(node->port, name);
    } catch (const std::bad_alloc&) {
        // At this point both texts are null and the value is still the old one.
        return kOutOfMemory;
    }
    e.entryValues[index] = value;
    try {
        e.entrySymbols[index] = copyText(node->port, symbol);
    } catch (const std::bad_alloc&) {
        // The entry stays usable without its symbolic name.
    }
    return kOk;
}

// Rebuilds a parameter under a new parent, SDK name and identifier by calling the add function of
// its kind, so the same checks apply and all texts are copied into the target port. The source may
// therefore belong to another port or list and be released afterwards.
ParameterInfoNode* ParameterInfoList::copyNode(ParameterInfoNode* parent, const ParameterInfoNode& source,
                                               const char* sdkName, int32_t id, int32_t port)
{
    // The add functions refuse a null display name, so a source without one is copied with an
    // empty text.
    const char* displayName = source.displayName ? source.displayName : "";
    const auto& s = source;
    switch (source.kind) {
    case PINODE_INTEGER:
        return addInteger(parent, displayName, sdkName, s.u.integer.min, s.u.integer.max, s.u.integer.inc,
                          s.access, s.rangeMode, s.visible, s.unit, id, port);
    case PINODE_INTEGER_KIND11:
        return addInteger32Kind11(parent, displayName, sdkName, s.u.integer.min, s.u.integer.max,
                                  s.u.integer.inc, s.access, s.rangeMode, s.visible, s.unit, id, port);
    case PINODE_INTEGER64:
        return addInteger64(parent, displayName, sdkName, s.u.integer64.min, s.u.integer64.max,
                            s.u.integer64.inc, s.access, s.rangeMode, s.visible, s.unit, id, port);
    case PINODE_INTEGER64_KIND12:
        return addInteger64Kind12(parent, displayName, sdkName, s.u.integer64.min, s.u.integer64.max,
                                  s.u.integer64.inc, s.access, s.rangeMode, s.visible, s.unit, id, port);
    case PINODE_DOUBLE:
        return addDouble(parent, displayName, sdkName, s.u.real.min, s.u.real.max, s.u.real.inc, s.access,
                         s.rangeMode, s.visible, s.unit, id, port);
    case PINODE_STRING:
        return addString(parent, displayName, sdkName, s.u.string.fileFilter, s.access, s.rangeMode, s.visible,
                         s.unit, id, port);
    case PINODE_ENUMERATION: {
        const auto& e = s.u.enumeration;
        // If one of the three arrays is missing, the copy gets no entries. A negative count is
        // passed on as 0, and the loop below then does not run.
        const int32_t count = (e.entryNames && e.entryValues && e.entrySymbols) ? e.entryCount : 0;
        ParameterInfoNode* node = addEnumeration(parent, displayName, sdkName, count < 0 ? 0 : count, s.access,
                                                 s.rangeMode, s.visible, s.unit, id, port);
        if (node)
            for (int32_t i = 0; i < count; ++i)
                setEnumEntry(node, i, e.entryNames[i], e.entryValues[i], e.entrySymbols[i]);
        return node;
    }
    // Categories and array parameters are not copied; the caller gets null.
    default:
        return nullptr;
    }
}

// Returns the head of the root chain, which is the root added last, or null for an empty or
// invalid port. The other roots are reached through nextRoot.
ParameterInfoNode* ParameterInfoList::getTree(int32_t port) const
{
    if (port < 0 || port >= portCount())
        return nullptr;
    return ports_[static_cast<std::size_t>(port)].firstRoot;
}

// Made for a loop that starts with null and passes in the previous result. Null is also the answer
// after the last root, so the loop must stop there; passing it in again would start over.
ParameterInfoNode* ParameterInfoList::nextRootCategory(const ParameterInfoNode* node, int32_t port) const
{
    if (port < 0 || port >= portCount())
        return nullptr;
    return node ? node->nextRoot : getTree(port);
}

// The nodes are in creation order, categories and parameters mixed. Adding a node may move the
// vector's storage, so iterators must not be kept across an add, while the node pointers
// themselves stay valid until the reset.
const std::vector<ParameterInfoNode*>& ParameterInfoList::nodesOfPort(int32_t port) const
{
    if (port < 0 || port >= portCount())
        return noNodes;
    return ports_[static_cast<std::size_t>(port)].nodes;
}

ParameterInfoNode* ParameterInfoList::findNode(int32_t port, int32_t id) const
{
    if (port < 0 || port >= portCount())
        return nullptr;
    const auto& byId = ports_[static_cast<std::size_t>(port)].byId;
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

ParameterInfoNode* ParameterInfoList::findCategory(int32_t port, const char* displayName) const
{
    if (!displayName)
        return nullptr;
    const auto& nodes = nodesOfPort(port);
    // Searches from the newest node back, so of several categories with one display name the last
    // one added is found. An invalid port needs no check here, as nodesOfPort() then yields an
    // empty vector.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->kind == PINODE_CATEGORY && (*it)->displayName &&
            std::strcmp((*it)->displayName, displayName) == 0)
            return *it;
    return nullptr;
}

// Applies to every kind except categories. The bits are stored without a check.
bool ParameterInfoList::setAccess(ParameterInfoNode* node, int32_t access)
{
    if (!node || node->kind == PINODE_CATEGORY)
        return false;
    node->access = access;
    return true;
}

// Refuses all but the two 32-bit integer kinds, because other kinds keep different data in u. The
// new minimum is not compared with the maximum, so a caller that moves both may pass through a
// state where they cross.
bool ParameterInfoList::setIntegerMin(ParameterInfoNode* node, int32_t min)
{
    if (!node || !isIntegerKind(node->kind))
        return false;
    node->u.integer.min = min;
    return true;
}

bool ParameterInfoList::setIntegerMax(ParameterInfoNode* node, int32_t max)
{
    if (!node || !isIntegerKind(node->kind))
        return false;
    node->u.integer.max = max;
    return true;
}

// Sets both limits after a single check, so a refused call changes neither.
bool ParameterInfoList::setIntegerLimits(ParameterInfoNode* node, int32_t min, int32_t max)
{
    if (!node || !isIntegerKind(node->kind))
        return false;
    node->u.integer.min = min;
    node->u.integer.max = max;
    return true;
}

bool ParameterInfoList::setDoubleMax(ParameterInfoNode* node, double max)
{
    // NaN is refused because every comparison with it is false: a test such as max < min would let
    // it through. Infinite values are accepted.
    if (!node || node->kind != PINODE_DOUBLE || std::isnan(max))
        return false;
    node->u.real.max = max;
    return true;
}
