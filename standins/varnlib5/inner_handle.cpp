// The inner handle of the varnlib5 stand-in: a grabber handle on a design
// image for a board. Register identifiers are the inner-handle identifiers of
// simboard.h (700001 + 2 i for image register i); varnlib5's own parameters
// keep their SDK identifiers (own_parameters.def).
#include "varnlib5_internal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace brix { namespace varnlib5 {

using namespace sim;

// ---- own parameters ------------------------------------------------------------------

const std::vector<OwnParameter>& ownParameters() {
    // The table is built on the first call and stays until the program ends. Indexes, journal
    // records and callers keep pointers to its entries and names, so it must not change
    // afterwards. The order of own_parameters.def is also the order in which parameterName and
    // parameterId number these entries.
    static const std::vector<OwnParameter> table = {
#define OWN_PARAMETER(name, id, nodeKind, kind, width, length, writable, perDma, source, min, max, initial, category, unit) \
    OwnParameter{name, id, nodeKind, ValueKind::kind, width, length, writable, perDma, source, min, max, initial, category, unit},
#include "own_parameters.def"
    };
    return table;
}

const OwnParameter* findOwnParameter(std::int32_t id) {
    struct Index {
        std::unordered_map<std::int32_t, const OwnParameter*> byId;
        std::int32_t lowest = 0;
        std::int32_t highest = 0;
    };
    static const Index index = [] {
        Index x;
        for (const OwnParameter& p : ownParameters()) {
            // The empty test lets the first entry set both bounds, whatever its identifier;
            // without it the starting value 0 would stay the lowest bound of a table of positive
            // identifiers. The emplace has to come after both tests for the same reason.
            if (x.byId.empty() || p.id < x.lowest) x.lowest = p.id;
            if (x.byId.empty() || p.id > x.highest) x.highest = p.id;
            x.byId.emplace(p.id, &p);  // the first of an identifier
        }
        return x;
    }();
    // A cheap way out before the hash lookup. An identifier that falls in a gap inside the bounds
    // still goes on to the lookup and gives null there.
    if (id < index.lowest || id > index.highest) return nullptr;  // register identifiers lie above them all
    const auto& byId = index.byId;
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// The keys are views of the names in the table, not copies, so this index relies on the table
// staying unchanged. The argument is needed only during the call and may be a temporary, as in
// loadConfig.
const OwnParameter* findOwnParameter(std::string_view name) {
    static const std::unordered_map<std::string_view, const OwnParameter*> byName = [] {
        std::unordered_map<std::string_view, const OwnParameter*> x;
        for (const OwnParameter& p : ownParameters()) x.emplace(p.name, &p);  // the first of a name
        return x;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

namespace {

// Describes an own parameter as if it were an image register, so that normalizeCell, storeCell and
// loadCell can work on its cells. A memory parameter gets no initial text.
ImageRegister definitionOf(const OwnParameter& p) {
    ImageRegister def;
    def.name = p.name;
    def.kind = p.kind;
    def.width = p.width;
    def.length = p.length;
    def.writable = p.writable;
    def.hasInitial = p.kind != ValueKind::Memory;
    def.initial = def.hasInitial ? p.initial : "";
    return def;
}

// The range test of a settable number.
bool inRange(const OwnParameter& p, const CellValue& v) {
    // Both limits belong to the range. A double that is not a number fails the comparisons and is
    // refused. A memory block passes when none of its elements is outside, and a text has no
    // range, so it reaches the final true.
    if (p.kind == ValueKind::Double) return v.real >= p.min && v.real <= p.max;
    if (p.kind == ValueKind::Int32 || p.kind == ValueKind::Int64) {
        const double d = static_cast<double>(v.bits);
        return d >= p.min && d <= p.max;
    }
    if (p.kind == ValueKind::Memory) {
        for (std::uint64_t e : v.memory) {
            if (static_cast<double>(e) < p.min || static_cast<double>(e) > p.max) return false;
        }
    }
    return true;
}

// `function` is a literal: the record keeps it without a copy.
void journalCall(const InnerHandle& h, const char* function, std::uint32_t dma, std::string arguments,
                 int result) {
    JournalRecord r;
    r.source = SIM_SOURCE_INNER;
    r.operation = SIM_OP_CALL;
    r.board = h.board;
    r.index = dma;
    r.result = result;
    r.fixedName = function;
    r.setValue(std::move(arguments));
    journal(std::move(r));
}

// The first index and the count are recorded for failed calls too, but the rendered value is taken
// over only on success. The caller must not use the rendered value afterwards.
void journalOwn(const InnerHandle& h, int operation, const OwnParameter& p, std::uint32_t dma, int type, int result,
                Rendered& rendered) {
    JournalRecord r;
    r.source = SIM_SOURCE_INNER;
    r.operation = operation;
    r.board = h.board;
    r.id = p.id;
    r.index = dma;
    r.valueType = type;
    r.result = result;
    r.first = rendered.first;
    r.count = rendered.count;
    r.fixedName = p.name;  // a text of the table of own parameters
    if (result == 0) takeRendered(r, rendered);
    journal(std::move(r));
}

// Only a negative result becomes the last error. A positive one, such as an identifier or a
// picture number, clears it just as 0 does.
int finish(InnerHandle& h, int result) {
    h.lastError = result < 0 ? result : 0;
    return result;
}

// An injected fault of the named function: its result, with the handle's last error set.
bool injected(InnerHandle& h, const char* function, int& result) {
    // The fault brings its own last error, which may differ from the result. Callers therefore
    // return the result at once and do not pass it through finish, which would overwrite that last
    // error.
    int lastError = 0;
    if (!callFault(function, result, lastError)) return false;
    h.lastError = lastError;
    journalCall(h, function, 0, "injected fault", result);
    return true;
}

// The handle's design image is still open.
bool alive(const InnerHandle& h) { return imageIsOpen(*h.image); }

int dmaCount(const InnerHandle& h) { return h.image->dmaCount; }

// The cell comes into being on first use. A parameter that is not per channel has its single cell
// under channel 0, so a call with channel 3 reaches the same value as one with channel 0. The cell
// goes through normalizeCell before it is handed on, so no caller sees a new cell raw.
CellValue& ownCell(InnerHandle& h, const OwnParameter& p, std::uint32_t dma, const ImageRegister& def) {
    CellValue& cell = h.own[std::make_pair(p.id, p.perDma ? dma : 0u)];
    normalizeCell(def, cell);
    return cell;
}

// The channel is tested before the write permission: a bad channel on a read-only parameter per
// channel gives SIM_ERR_INVALID_PARAMETER, not SIM_ERR_ACCESS_DENIED. For a shared parameter the
// channel is not tested at all.
int setOwn(InnerHandle& h, const OwnParameter& p, const void* value, std::uint32_t dma, int type) {
    const ImageRegister def = definitionOf(p);
    Rendered rendered;
    int rc = 0;
    if (p.perDma && dma >= static_cast<std::uint32_t>(dmaCount(h))) {
        rc = SIM_ERR_INVALID_PARAMETER;
    } else if (!p.writable) {
        rc = SIM_ERR_ACCESS_DENIED;
    } else {
        CellValue& cell = ownCell(h, p, dma, def);
        // The value is stored into a copy first, because the range can be tested only after
        // storeCell has converted it. The cell takes the copy over when both steps succeed, so a
        // refused value leaves the old one in place.
        CellValue changed = cell;
        rc = storeCell(def, changed, type, value, rendered);
        if (rc == 0 && !inRange(p, changed)) rc = SIM_ERR_VALUE_OUT_OF_RANGE;
        if (rc == 0) cell = changed;
    }
    journalOwn(h, SIM_OP_SET, p, dma, type, rc, rendered);
    return rc;
}

// Gives the caller a text of its own by writing a char pointer into the memory at value. The
// handle remembers the pointer in strings, and the buffer lives until freeParameterString or free
// deletes it. The live count goes up here and must go down wherever such a buffer is deleted.
int handOut(InnerHandle& h, const std::string& text, void* value) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    h.strings.insert(copy);
    countEvent(SIM_COUNT_STRINGS_LIVE, 1);
    std::memcpy(value, &copy, sizeof copy);
    return 0;
}

// Reading needs no permission test, so read-only parameters pass. As in setOwn, the channel counts
// only for a parameter that is kept per channel, and the call is journaled whether it succeeds or
// not.
int getOwn(InnerHandle& h, const OwnParameter& p, void* value, std::uint32_t dma, int type) {
    const ImageRegister def = definitionOf(p);
    Rendered rendered;
    int rc = 0;
    if (p.perDma && dma >= static_cast<std::uint32_t>(dmaCount(h))) {
        rc = SIM_ERR_INVALID_PARAMETER;
    } else {
        // This is a copy, so the computed values below do not end up in the stored cell. They are
        // worked out anew at each read: with two DMA channels, a kDmaCount parameter reads 2
        // whatever its cell holds.
        CellValue current = ownCell(h, p, dma, def);
        if (p.source != kStored) {
            current.tag = CellValue::Tag::Bits;
            current.bits = p.source == kDmaCount   ? static_cast<std::uint64_t>(dmaCount(h))
                           : p.source == kDmaIndex ? dma
                                                   : (h.dmas[dma].running ? 1u : 0u);
        }
        std::string text;
        // For the pointer-to-pointer type the characters arrive in text, and handOut then makes
        // the buffer that the caller gets. This happens after success only, so a failed read
        // leaves no string to give back.
        rc = loadCell(def, current, type, value, &text, rendered);
        if (rc == 0 && type == FG_PARAM_TYPE_CHAR_PTR_PTR) rc = handOut(h, text, value);
    }
    journalOwn(h, SIM_OP_GET, p, dma, type, rc, rendered);
    return rc;
}

// The register that an inner identifier names; null when none.
bool registerOf(const InnerHandle& h, int id, std::size_t& position) {
    return positionOfInnerId(id, h.image->data.registers.size(), position);
}

// Tells readRegister and writeRegister who is asking and with what arguments. The callers here
// write no journal record of their own for a register access.
Access accessOf(const InnerHandle& h, int id, unsigned dma, int type) {
    Access a;
    a.source = SIM_SOURCE_INNER;
    a.board = h.board;
    a.id = id;
    a.index = dma;
    a.valueType = type;
    return a;
}

// Records a get or set that ended before a parameter was found, either because the image is closed
// or because nothing has the identifier. There is no name to record, so the identifier stands
// alone.
void journalUnknown(const InnerHandle& h, int operation, int id, unsigned dma, int type, int rc) {
    JournalRecord r;
    r.source = SIM_SOURCE_INNER;
    r.operation = operation;
    r.board = h.board;
    r.id = id;
    r.index = dma;
    r.valueType = type;
    r.result = rc;
    journal(std::move(r));
}

// The SDK value type that the untyped forms use for a parameter.
int naturalType(ValueKind kind, bool forSet) {
    // Integers travel as unsigned values, and a memory block goes through the field access
    // structure, not a bare pointer. A caller of the untyped forms has to pass a value that
    // matches the parameter's kind, as nothing in the call tells its type.
    switch (kind) {
    case ValueKind::Int32: return FG_PARAM_TYPE_UINT32_T;
    case ValueKind::Int64: return FG_PARAM_TYPE_UINT64_T;
    case ValueKind::Double: return FG_PARAM_TYPE_DOUBLE;
    case ValueKind::Text: return forSet ? FG_PARAM_TYPE_CHAR_PTR : FG_PARAM_TYPE_CHAR_PTR;
    case ValueKind::Memory: return FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS;
    }
    return FG_PARAM_TYPE_UINT32_T;
}

}  // namespace

namespace inner {

// The design is found by imageHandle alone; imageName is just journaled and remembered. The
// journal record is prepared before the first test, so that refused and successful opens alike
// leave one record with the same arguments. A failed open has no handle to hold the error, so it
// goes to setOpenError.
Fg_Struct* open(const char* imageName, std::uint32_t board, std::uint32_t imageHandle, int flags, bool slaveAware) {
    const char* function = slaveAware ? "Fg_InitHandleSlaveAware" : "Fg_InitHandle";
    std::string arguments = std::string("image=") + (imageName != nullptr ? imageName : "(null)") +
                            " board=" + std::to_string(board) + " imageHandle=" + std::to_string(imageHandle);
    if (slaveAware) arguments += " flags=" + std::to_string(flags);
    JournalRecord r;
    r.source = SIM_SOURCE_INNER;
    r.operation = SIM_OP_CALL;
    r.board = board;
    r.fixedName = function;
    r.setValue(std::move(arguments));
    int lastError = 0;
    // An injected fault wins over a missing image, since it is asked for before the image is
    // looked up.
    if (innerOpenFault(lastError)) {
        setOpenError(lastError);
        r.result = lastError;
        journal(std::move(r));
        return nullptr;
    }
    ImagePtr image = findImage(imageHandle);
    if (!image) {
        setOpenError(SIM_ERR_NO_IMAGE);
        r.result = SIM_ERR_NO_IMAGE;
        journal(std::move(r));
        return nullptr;
    }
    auto h = std::make_unique<InnerHandle>();
    h->imageName = imageName != nullptr ? imageName : "";
    h->board = board;
    h->imageHandle = imageHandle;
    // The handle keeps its own pointer to the image, because later calls ask through it whether
    // the image is still open.
    h->image = image;
    h->flags = flags;
    h->slaveAware = slaveAware;
    // One state per DMA channel. The acquisition calls check their channel against the size of
    // this vector.
    h->dmas.resize(static_cast<std::size_t>(image->dmaCount));
    // Own parameters come first, then the registers in image order. parameterId relies on this
    // split to turn an index into an identifier.
    for (const OwnParameter& p : ownParameters()) h->parameterNames.push_back(p.name);
    for (const ImageRegister& reg : image->data.registers) h->parameterNames.push_back(reg.name);
    attachDesign(board, image);
    // The address has to be taken before the move, which leaves h empty. It stays valid because
    // the move passes on the pointer and not the object.
    Fg_Struct* fg = &h->fg;
    addInner(std::move(h));
    countEvent(SIM_COUNT_INNER_OPEN, 1);
    countEvent(SIM_COUNT_INNER_LIVE, 1);
    journal(std::move(r));
    return fg;
}

// Takes the handle over and destroys it on return, which is why no last error is stored. An
// injected fault changes the reported result but does not stop the release.
int free(std::unique_ptr<InnerHandle> h) {
    int result = 0;
    int lastError = 0;
    const bool fault = callFault("Fg_FreeGrabber", result, lastError);
    if (!fault) result = 0;
    // Strings that the caller never gave back are deleted here, and the live count drops by one
    // for each, so it stays balanced.
    for (char* s : h->strings) {
        delete[] s;
        countEvent(SIM_COUNT_STRINGS_LIVE, -1);
    }
    h->strings.clear();
    countEvent(SIM_COUNT_INNER_FREE, 1);
    countEvent(SIM_COUNT_INNER_LIVE, -1);
    journalCall(*h, "Fg_FreeGrabber", 0, fault ? "injected fault" : "", result);
    return result;
}

// The steps come in a fixed order: an injected fault ends the call before anything else is looked
// at, and a closed image gives SIM_ERR_NOT_INIT even for an identifier that nobody has. Own
// parameters are journaled by setOwn and unknown identifiers by journalUnknown.
int setParameterWithType(InnerHandle& h, int id, const void* value, unsigned dma, int type) {
    int rc = 0;
    if (injected(h, "Fg_setParameterWithType", rc)) return rc;
    if (!alive(h)) {
        journalUnknown(h, SIM_OP_SET, id, dma, type, SIM_ERR_NOT_INIT);
        return finish(h, SIM_ERR_NOT_INIT);
    }
    // Register identifiers and varnlib5's own lie apart: the registers, the
    // common case, are looked at first.
    std::size_t position = 0;
    if (registerOf(h, id, position)) {
        rc = writeRegister(accessOf(h, id, dma, type), h.image, position, value);
    } else if (const OwnParameter* p = findOwnParameter(id)) {
        rc = setOwn(h, *p, value, dma, type);
    } else {
        rc = SIM_ERR_INVALID_PARAMETER;
        journalUnknown(h, SIM_OP_SET, id, dma, type, rc);
    }
    return finish(h, rc);
}

// Follows the same order as setParameterWithType. A result of 0 with the pointer-to-pointer type
// means that the caller now holds a string to give back through freeParameterString.
int getParameterWithType(InnerHandle& h, int id, void* value, unsigned dma, int type) {
    int rc = 0;
    if (injected(h, "Fg_getParameterWithType", rc)) return rc;
    if (!alive(h)) {
        journalUnknown(h, SIM_OP_GET, id, dma, type, SIM_ERR_NOT_INIT);
        return finish(h, SIM_ERR_NOT_INIT);
    }
    std::size_t position = 0;
    if (registerOf(h, id, position)) {
        std::string text;
        rc = readRegister(accessOf(h, id, dma, type), h.image, position, value, &text);
        if (rc == 0 && type == FG_PARAM_TYPE_CHAR_PTR_PTR) rc = handOut(h, text, value);
    } else if (const OwnParameter* p = findOwnParameter(id)) {
        rc = getOwn(h, *p, value, dma, type);
    } else {
        rc = SIM_ERR_INVALID_PARAMETER;
        journalUnknown(h, SIM_OP_GET, id, dma, type, rc);
    }
    return finish(h, rc);
}

// The value is the text pointer itself, not the address of a variable that holds it, although the
// type must be the pointer-to-pointer one. The identifier serves the journal and is not compared
// with the parameter the text came from.
int freeParameterString(InnerHandle& h, int id, void* value, unsigned dma, int type) {
    int rc = 0;
    if (injected(h, "Fg_freeParameterStringWithType", rc)) return rc;
    char* text = static_cast<char*>(value);
    if (type != FG_PARAM_TYPE_CHAR_PTR_PTR) {
        rc = SIM_ERR_INVALID_TYPE;
    } else if (h.strings.erase(text) == 0) {
        rc = SIM_ERR_INVALID_PARAMETER;
    } else {
        delete[] text;
        countEvent(SIM_COUNT_STRINGS_LIVE, -1);
    }
    journalCall(h, "Fg_freeParameterStringWithType", dma, "id=" + std::to_string(id), rc);
    return finish(h, rc);
}

// Finds the kind only to choose the value type. An unknown identifier keeps Int32 and goes on, so
// that setParameterWithType refuses and journals it in one place. A fault injected for
// Fg_setParameterWithType therefore also hits this call.
int setParameter(InnerHandle& h, int id, const void* value, unsigned dma) {
    std::size_t position = 0;
    ValueKind kind = ValueKind::Int32;
    if (const OwnParameter* p = findOwnParameter(id)) kind = p->kind;
    else if (registerOf(h, id, position)) kind = h.image->data.registers[position].kind;
    return setParameterWithType(h, id, value, dma, naturalType(kind, true));
}

// A text is read with the plain char pointer type here, so handOut is not involved and there is no
// string to give back.
int getParameter(InnerHandle& h, int id, void* value, unsigned dma) {
    std::size_t position = 0;
    ValueKind kind = ValueKind::Int32;
    if (const OwnParameter* p = findOwnParameter(id)) kind = p->kind;
    else if (registerOf(h, id, position)) kind = h.image->data.registers[position].kind;
    return getParameterWithType(h, id, value, dma, naturalType(kind, false));
}

int parameterIdByName(InnerHandle& h, const char* name) {
    int rc = 0;
    if (injected(h, "Fg_getParameterIdByName", rc)) return rc;
    // Null becomes an empty text so that the fault lookup and the journal have something to work
    // with; the name itself is still tested for null below.
    const char* text = name != nullptr ? name : "";
    // The journal keeps the name: a name that was found, by the lasting text
    // of the table or image that has it; any other as a copy.
    const char* lasting = nullptr;
    std::size_t position = 0;
    // The branch is empty because lookupFault has already put the result into rc. Own parameters
    // are searched before registers, so an own parameter hides a register of the same name.
    if (lookupFault(text, rc)) {
    } else if (name == nullptr || !alive(h)) {
        rc = name == nullptr ? SIM_ERR_INVALID_PARAMETER : SIM_ERR_NOT_INIT;
    } else if (const OwnParameter* p = findOwnParameter(text)) {
        rc = p->id;
        lasting = p->name;
    } else if (h.image->find(text, &position) != nullptr) {
        rc = innerIdOf(position);
        lasting = h.image->journalNames[position];
    } else {
        rc = SIM_ERR_INVALID_PARAMETER;
    }
    JournalRecord r;
    r.source = SIM_SOURCE_INNER;
    r.operation = SIM_OP_CALL;
    r.board = h.board;
    r.result = rc;
    r.fixedName = "Fg_getParameterIdByName";
    if (lasting != nullptr) r.setLastingValue(lasting);
    else r.setValue(text);
    journal(std::move(r));
    return finish(h, rc);
}

// The names were copied when the handle was opened, so the count needs no open image.
int nrOfParameter(InnerHandle& h) { return static_cast<int>(h.parameterNames.size()); }

// The text belongs to the handle and must not be freed or used after the handle is gone. A good
// index leaves the last error as it was.
const char* parameterName(InnerHandle& h, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= h.parameterNames.size()) {
        h.lastError = SIM_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    return h.parameterNames[static_cast<std::size_t>(index)].c_str();
}

// Indexes below the number of own parameters name those, and the rest count on into the registers.
// With 10 own parameters, index 9 is the last of them and index 12 is the register at position 2.
int parameterId(InnerHandle& h, int index) {
    const std::size_t own = ownParameters().size();
    if (index < 0 || static_cast<std::size_t>(index) >= h.parameterNames.size())
        return finish(h, SIM_ERR_INVALID_PARAMETER);
    const std::size_t i = static_cast<std::size_t>(index);
    return i < own ? ownParameters()[i].id : innerIdOf(i - own);
}

// The tree for a port is built on the first request and kept in the handle, so later calls return
// the same nodes. They belong to the handle, and the caller must not free them. Valid ports run
// from 0 to the number of DMA channels less one.
ParameterInfoNode* parameterInfo(InnerHandle& h, int port) {
    int rc = 0;
    if (injected(h, "Fg_getParameterInfo", rc)) return nullptr;
    ParameterInfoNode* root = nullptr;
    if (alive(h) && port >= 0 && port < dmaCount(h)) {
        std::unique_ptr<InfoTree>& tree = h.trees[port];
        if (!tree) tree = buildTree(h, port);
        root = tree->root;
    }
    journalCall(h, "Fg_getParameterInfo", 0, "port=" + std::to_string(port),
                root != nullptr ? 0 : SIM_ERR_INVALID_PARAMETER);
    // The result is a pointer, so the last error is set directly and not through finish.
    h.lastError = root != nullptr ? 0 : SIM_ERR_INVALID_PARAMETER;
    return root;
}

int parameterInfoXml(InnerHandle& h, int, char*, unsigned*) { return unsupported(h, "Fg_getParameterInfoXML"); }

int saveConfig(InnerHandle& h, const char* fileName) {
    int rc = 0;
    if (injected(h, "Fg_saveConfig", rc)) return rc;
    std::ofstream out;
    // The file is opened only with a name and an open image, so the single test of is_open below
    // covers a null name, a closed image and a file that cannot be opened.
    if (fileName != nullptr && alive(h)) out.open(fileName, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        rc = SIM_ERR_FILE;
    } else {
        // One line per settable value: own parameters per DMA channel, then the
        // design's writable registers that hold one value.
        out << "[varnlib5]\r\n";
        for (const OwnParameter& p : ownParameters()) {
            if (!p.writable || p.kind == ValueKind::Memory) continue;
            const ImageRegister def = definitionOf(p);
            // A shared parameter is written once, with index 0, which is also a form that
            // loadConfig accepts.
            const std::uint32_t channels = p.perDma ? static_cast<std::uint32_t>(dmaCount(h)) : 1u;
            for (std::uint32_t dma = 0; dma < channels; ++dma) {
                std::string text;
                Rendered rendered;
                // The text comes back through the string argument. This buffer just gives loadCell
                // a place to point at, and since handOut is not called, nothing has to be freed.
                char scratch[8];
                if (loadCell(def, ownCell(h, p, dma, def), FG_PARAM_TYPE_CHAR_PTR_PTR, scratch, &text, rendered) == 0)
                    out << p.name << '[' << dma << "]=" << text << "\r\n";
            }
        }
        // The flush forces buffered data out before the stream is tested; otherwise a write error
        // could show up only when the stream closes, after the result was fixed.
        out.flush();
        if (!out) rc = SIM_ERR_WRITE;
    }
    journalCall(h, "Fg_saveConfig", 0, fileName != nullptr ? fileName : "(null)", rc);
    return finish(h, rc);
}

// Lines take effect one at a time. The first bad line ends the load, and the values set by the
// lines before it stay set.
int loadConfig(InnerHandle& h, const char* fileName) {
    int rc = 0;
    if (injected(h, "Fg_loadConfig", rc)) return rc;
    std::ifstream in;
    if (fileName != nullptr && alive(h)) in.open(fileName, std::ios::binary);
    if (!in.is_open()) {
        rc = SIM_ERR_FILE;
    } else {
        std::string line;
        while (rc == 0 && std::getline(in, line)) {
            // The file is read in binary, so getline removes the line feed but leaves the carriage
            // return that saveConfig writes.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '[') continue;
            // In a line such as A[1]=5, open is 1, close is 3 and eq is 4. Because the first
            // equals sign must directly follow the bracket, none can stand in the name or index,
            // while the value may hold equals signs and brackets of its own.
            const std::size_t open = line.find('['), close = line.find("]="), eq = line.find('=');
            if (open == std::string::npos || close == std::string::npos || close < open || eq != close + 1) {
                rc = SIM_ERR_FILE_CONTENT;
                break;
            }
            const OwnParameter* p = findOwnParameter(line.substr(0, open));
            unsigned long dma = 0;
            const std::string index = line.substr(open + 1, close - open - 1);
            // Digits only and six of them at most: this keeps std::stoul from throwing on an
            // empty, malformed or huge index. Whether the channel exists is left to setOwn.
            if (p == nullptr || index.empty() || index.find_first_not_of("0123456789") != std::string::npos ||
                index.size() > 6) {
                rc = SIM_ERR_FILE_CONTENT;
                break;
            }
            dma = std::stoul(index);
            const std::string value = line.substr(close + 2);
            // The value goes in as text through setOwn, so it meets the same channel, permission
            // and range tests as a direct call. The precise reason for a refusal stays in the
            // journal record of setOwn, while the caller sees SIM_ERR_FILE_CONTENT.
            rc = setOwn(h, *p, value.c_str(), static_cast<std::uint32_t>(dma), FG_PARAM_TYPE_CHAR_PTR);
            if (rc != 0) rc = SIM_ERR_FILE_CONTENT;
        }
    }
    journalCall(h, "Fg_loadConfig", 0, fileName != nullptr ? fileName : "(null)", rc);
    return finish(h, rc);
}

// A start sets the delivered count back to 0. A picture count of 0 or less is stored as limit 0,
// which deliver takes as no limit. The flag is journaled and has no other effect.
int acquire(InnerHandle& h, unsigned dma, int pictureCount, int flag) {
    int rc = 0;
    if (injected(h, "Fg_AcquireEx", rc)) return rc;
    if (!alive(h)) rc = SIM_ERR_NOT_INIT;
    else if (dma >= h.dmas.size()) rc = SIM_ERR_INVALID_PARAMETER;
    else if (h.dmas[dma].running) rc = SIM_ERR_ALREADY_STARTED;
    else h.dmas[dma] = DmaState{true, pictureCount > 0 ? pictureCount : 0, 0};
    journalCall(h, "Fg_AcquireEx", dma, "pictures=" + std::to_string(pictureCount) + " flag=" + std::to_string(flag), rc);
    return finish(h, rc);
}

// Stopping a channel that is not running succeeds. The delivered count is kept, so the picture
// number can still be read after the stop.
int stopAcquire(InnerHandle& h, unsigned dma, int flag) {
    int rc = 0;
    if (injected(h, "Fg_stopAcquireEx", rc)) return rc;
    if (!alive(h)) rc = SIM_ERR_NOT_INIT;
    else if (dma >= h.dmas.size()) rc = SIM_ERR_INVALID_PARAMETER;
    else h.dmas[dma].running = false;
    journalCall(h, "Fg_stopAcquireEx", dma, "flag=" + std::to_string(flag), rc);
    return finish(h, rc);
}

namespace {
// Delivers pictures up to `number` (capped by the acquisition's limit).
void deliver(DmaState& d, std::int64_t number) {
    // With limit 10 and 8 pictures delivered, a request for 12 is cut to 10, delivered becomes 10
    // and the channel stops. The count never goes down here, so an older number changes nothing.
    if (d.limit > 0 && number > d.limit) number = d.limit;
    if (number > d.delivered) d.delivered = number;
    if (d.limit > 0 && d.delivered >= d.limit) d.running = false;
}
// Holds the result at the largest int, as a count beyond it could turn negative in the conversion
// and look like an error code.
int pictureResult(std::int64_t n) { return n > 2147483647 ? 2147483647 : static_cast<int>(n); }
}  // namespace

// Asking is what moves the simulation on: while the channel runs, each call delivers one more
// picture. After a start with limit 2, successive calls give 1, 2 and then 2 again, because the
// channel has stopped.
int lastPicNumber(InnerHandle& h, unsigned dma) {
    int rc = 0;
    if (injected(h, "Fg_getLastPicNumberEx", rc)) return rc;
    if (!alive(h)) rc = SIM_ERR_NOT_INIT;
    else if (dma >= h.dmas.size()) rc = SIM_ERR_INVALID_PARAMETER;
    else {
        DmaState& d = h.dmas[dma];
        if (d.running) deliver(d, d.delivered + 1);
        rc = pictureResult(d.delivered);
    }
    journalCall(h, "Fg_getLastPicNumberEx", dma, "", rc);
    return finish(h, rc);
}

// Nothing waits here, and the timeout is only journaled. A picture already delivered is answered
// even on a stopped channel, and the result is the newest number, which may be above the one asked
// for.
int lastPicNumberBlocking(InnerHandle& h, int pictureNumber, unsigned dma, int timeout) {
    int rc = 0;
    if (injected(h, "Fg_getLastPicNumberBlockingEx", rc)) return rc;
    if (!alive(h)) rc = SIM_ERR_NOT_INIT;
    else if (dma >= h.dmas.size()) rc = SIM_ERR_INVALID_PARAMETER;
    else {
        DmaState& d = h.dmas[dma];
        if (pictureNumber <= d.delivered) {
            rc = pictureResult(d.delivered);
        } else if (d.running && (d.limit == 0 || pictureNumber <= d.limit)) {
            // The count jumps straight to the requested picture: at 3 delivered, a request for 7
            // gives 7.
            deliver(d, pictureNumber);
            rc = pictureResult(d.delivered);
        } else {
            // The channel is stopped or the number lies beyond its limit, so the picture cannot
            // arrive in this acquisition, and the timeout is reported at once.
            rc = SIM_ERR_TIMEOUT;
        }
    }
    journalCall(h, "Fg_getLastPicNumberBlockingEx", dma,
                "picture=" + std::to_string(pictureNumber) + " timeout=" + std::to_string(timeout), rc);
    return finish(h, rc);
}

// Unlike lastPicNumber, this reads the count without delivering a picture. The answer is the same
// for any parameter and data, which are just journaled.
int status(InnerHandle& h, int parameter, int data, unsigned dma) {
    int rc = 0;
    if (injected(h, "Fg_getStatusEx", rc)) return rc;
    if (!alive(h)) rc = SIM_ERR_NOT_INIT;
    else if (dma >= h.dmas.size()) rc = SIM_ERR_INVALID_PARAMETER;
    else rc = pictureResult(h.dmas[dma].delivered);
    journalCall(h, "Fg_getStatusEx", dma, "parameter=" + std::to_string(parameter) + " data=" + std::to_string(data), rc);
    return finish(h, rc);
}

int appletId(InnerHandle& h) {
    int rc = 0;
    if (injected(h, "Fg_getAppletId", rc)) return rc;
    // The design name comes from the image itself, not from the image name that was given when the
    // handle was opened.
    rc = alive(h) ? simboard_appletId(h.image->data.design.c_str()) : SIM_ERR_NOT_INIT;
    journalCall(h, "Fg_getAppletId", 0, "", rc);
    return finish(h, rc);
}

std::uint64_t eventMask(InnerHandle& h, const char* name) {
    if (name == nullptr) return 0;
    const auto& events = h.image->data.events;
    // The position of an event is its bit, so the event at position 2 has mask 4. The limit of 64
    // keeps the shift within the width of the mask; events beyond it have no bit and give 0, as
    // unknown names do.
    for (std::size_t i = 0; i < events.size() && i < 64; ++i) {
        if (events[i].name == name) return std::uint64_t{1} << i;
    }
    return 0;
}

const char* eventName(InnerHandle& h, std::uint64_t mask) {
    const auto& events = h.image->data.events;
    for (std::size_t i = 0; i < events.size() && i < 64; ++i) {
        // The mask must have exactly the one bit of an event: 4 gives the event at position 2,
        // while 6 and 0 give null. The text belongs to the image's event list.
        if (mask == (std::uint64_t{1} << i)) return events[i].name.c_str();
    }
    return nullptr;
}

// Even an unsupported function can be given an injected fault, which then replaces
// SIM_ERR_NOT_SUPPORTED. Without one, the call is not journaled.
int unsupported(InnerHandle& h, const char* function) {
    int rc = 0;
    if (injected(h, function, rc)) return rc;
    return finish(h, SIM_ERR_NOT_SUPPORTED);
}

void* allocShading(InnerHandle& h) {
    h.lastError = SIM_ERR_NOT_SUPPORTED;
    return nullptr;
}

}  // namespace inner

}}  // namespace brix::varnlib5
