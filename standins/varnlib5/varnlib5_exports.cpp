// The exported functions of the varnlib5 stand-in. Each looks its grabber
// record up in the registry of live records and dispatches on its kind: an
// inner handle is served here (inner_handle.cpp), an applet record is handed
// to the applet's export of the same name with the record's address (an
// export that the applet lacks answers SIM_ERR_NOT_AVAILABLE, or none for a
// pointer result). A record that is not live answers SIM_ERR_NOT_INIT (none
// for pointer results, 0 for the event mask). No exception leaves an export.
#include "varnlib5_internal.h"

#include <atomic>

namespace brix { namespace varnlib5 {

namespace {

// Owns the live records of both kinds. Each map is keyed by the address of the record's own fg
// member, so the pointer a caller holds is the key itself. The last-found fields are shortcuts
// into these maps and own nothing; they are read and written under registryLock() just like the
// maps.
struct Registry {
    std::map<Fg_Struct*, std::unique_ptr<InnerHandle>> inners;
    std::map<Fg_Struct*, std::unique_ptr<AppletRecord>> applets;
    // The inner handle and the applet record found last (cleared when records
    // of their kind are removed).
    Fg_Struct* lastInnerRecord = nullptr;
    InnerHandle* lastInner = nullptr;
    Fg_Struct* lastAppletRecord = nullptr;
    AppletRecord* lastApplet = nullptr;
};

// Built on first use. The language guards the construction of the static against racing threads,
// but not later access to its contents, which needs registryLock().
Registry& registry() {
    static Registry r;
    return r;
}

// One value for the whole library, not one per thread, so a later failed open overwrites an
// earlier code. It is atomic because Fg_InitEx can set it, and Fg_getLastErrorNumber read it,
// without holding the registry lock.
std::atomic<int> gOpenError{0};

}  // namespace

// The board's own lock: an inner-handle call then takes one lock.
brix::sim::RecursiveLock& registryLock() { return brix::sim::boardLock(); }

// The caller must hold registryLock(), since even a lookup writes the last-found fields. The
// pointer passed in is compared but not dereferenced, which is why a freed or foreign address can
// be answered with null.
InnerHandle* findInner(Fg_Struct* fg) {
    Registry& r = registry();
    // Null is excluded because it is also the value of a cleared lastInnerRecord; it falls through
    // to the map, which has no null key.
    if (fg != nullptr && fg == r.lastInnerRecord) return r.lastInner;
    // A record lives in one map only, so an address just found as an applet cannot be an inner
    // handle. This spares repeated applet calls the search of inners, as dispatch asks for the
    // inner kind first.
    if (fg != nullptr && fg == r.lastAppletRecord) return nullptr;
    auto it = r.inners.find(fg);
    if (it == r.inners.end()) return nullptr;
    // Hits are remembered but misses are not, so a record added later at an address that was once
    // looked up in vain is still found.
    r.lastInnerRecord = fg;
    // The raw pointer stays valid until removeInner, because the map holds a unique_ptr and
    // inserting other records does not move the object.
    r.lastInner = it->second.get();
    return r.lastInner;
}

// Works like findInner and needs the lock held too. It has no shortcut for a known inner handle,
// because dispatch gets here only after findInner has returned null.
AppletRecord* findApplet(Fg_Struct* fg) {
    Registry& r = registry();
    if (fg != nullptr && fg == r.lastAppletRecord) return r.lastApplet;
    auto it = r.applets.find(fg);
    if (it == r.applets.end()) return nullptr;
    r.lastAppletRecord = fg;
    r.lastApplet = it->second.get();
    return r.lastApplet;
}

// Takes ownership; from here on dispatch finds the handle. The lock is recursive, so a caller that
// already holds it may call this.
void addInner(std::unique_ptr<InnerHandle> h) {
    std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
    // The key is taken before the move, which leaves h null. Moving the unique_ptr does not move
    // the handle, so the address remains right.
    Fg_Struct* fg = &h->fg;
    registry().inners[fg] = std::move(h);
}

// Takes the handle out of the registry and gives its ownership to the caller, or returns null if
// fg is not a live inner handle. Dropping the result destroys the handle.
std::unique_ptr<InnerHandle> removeInner(Fg_Struct* fg) {
    std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
    auto& m = registry().inners;
    // Cleared before the search, whichever record is being removed. A stale entry would let
    // findInner return a destroyed handle. The cost of clearing too often is one map search on the
    // next call.
    registry().lastInnerRecord = nullptr;
    registry().lastInner = nullptr;
    auto it = m.find(fg);
    if (it == m.end()) return nullptr;
    // The owner is moved out before the erase; erasing first would destroy the handle that is to
    // be returned.
    std::unique_ptr<InnerHandle> h = std::move(it->second);
    m.erase(it);
    return h;
}

void addApplet(std::unique_ptr<AppletRecord> record) {
    std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
    Fg_Struct* fg = &record->fg;
    registry().applets[fg] = std::move(record);
}

// The applet counterpart of removeInner, with the same transfer of ownership.
std::unique_ptr<AppletRecord> removeApplet(Fg_Struct* fg) {
    std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
    auto& m = registry().applets;
    // A stale address here would mislead findInner as well: if a new inner handle were allocated
    // at the address of a removed applet record, its check against lastAppletRecord would report
    // the handle as not found.
    registry().lastAppletRecord = nullptr;
    registry().lastApplet = nullptr;
    auto it = m.find(fg);
    if (it == m.end()) return nullptr;
    std::unique_ptr<AppletRecord> r = std::move(it->second);
    m.erase(it);
    return r;
}

void setOpenError(int code) { gOpenError = code; }
int openError() { return gOpenError; }

namespace {

// Runs innerCall with the registry lock held for an inner handle, or
// appletCall without it for an applet record.
template <typename R, typename InnerCall, typename AppletCall>
R dispatch(Fg_Struct* fg, R missing, InnerCall innerCall, AppletCall appletCall) {
    // The outer try covers taking the lock, the lookups and the applet call. An exception from
    // those yields missing and records no error code.
    try {
        std::unique_lock<brix::sim::RecursiveLock> lock(registryLock());
        if (InnerHandle* h = findInner(fg)) {
            // The inner try has its own handler because the handle is still known here and can
            // keep the error. If inner::nrOfParameter throws, the caller receives
            // SIM_ERR_NOT_INIT, and Fg_getLastErrorNumber then reports SIM_ERR_INVALID_PARAMETER.
            try {
                return innerCall(*h);
            } catch (...) {
                h->lastError = SIM_ERR_INVALID_PARAMETER;
                return missing;
            }
        }
        if (AppletRecord* a = findApplet(fg)) {
            // The function pointers are copied while the lock is held, because once it is released
            // another thread may remove the record and a must not be read again.
            const AppletExports exports = a->exports;
            // Released before entering the applet, so that a long call, such as a wait for a
            // picture, does not keep other threads from the board lock.
            lock.unlock();
            return appletCall(exports);
        }
    } catch (...) {
    }
    return missing;
}

}  // namespace

}}  // namespace brix::varnlib5

using namespace brix::varnlib5;

// Hands an applet record's call to the applet export of the same name.
#define TO_APPLET(name, missing, ...) \
    [&](const AppletExports& e) { return e.name != nullptr ? e.name(__VA_ARGS__) : missing; }

extern "C" {

VARNLIB5_API Fg_Struct* Fg_InitHandleSlaveAware(const char* imageName, uint32_t boardHandle, uint32_t imageHandle,
                                                int flags) {
    try {
        // Held for the whole open, as inner-handle work expects. The guard sits inside the try, so
        // it is released before the handler stores the error.
        std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
        return inner::open(imageName, boardHandle, imageHandle, flags, true);
    } catch (...) {
        setOpenError(SIM_ERR_INVALID_PARAMETER);
        return nullptr;
    }
}

// The same open as Fg_InitHandleSlaveAware, with flags 0 and slaveAware false.
VARNLIB5_API Fg_Struct* Fg_InitHandle(const char* imageName, uint32_t boardHandle, uint32_t imageHandle) {
    try {
        std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
        return inner::open(imageName, boardHandle, imageHandle, 0, false);
    } catch (...) {
        setOpenError(SIM_ERR_INVALID_PARAMETER);
        return nullptr;
    }
}

VARNLIB5_API int Fg_FreeGrabber(Fg_Struct* fg) {
    try {
        // Removal comes before the freeing, so later calls with this pointer no longer find the
        // record. A second Fg_FreeGrabber on it matches neither kind and ends in SIM_ERR_NOT_INIT.
        if (std::unique_ptr<InnerHandle> h = removeInner(fg)) {
            // removeInner released its lock on return, so it is taken again for inner::free. The
            // applet branch below runs without it, like other calls into an applet.
            std::lock_guard<brix::sim::RecursiveLock> g(registryLock());
            return inner::free(std::move(h));
        }
        if (std::unique_ptr<AppletRecord> a = removeApplet(fg)) return applet::free(std::move(a));
    } catch (...) {
    }
    return SIM_ERR_NOT_INIT;
}

VARNLIB5_API int Fg_getLastErrorNumber(Fg_Struct* fg) {
    // Null stands for the last failed open, which left no record to ask. It must be handled before
    // dispatch, which would answer SIM_ERR_NOT_INIT.
    if (fg == nullptr) return openError();
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return h.lastError; },
        TO_APPLET(Fg_getLastErrorNumber, SIM_ERR_NOT_AVAILABLE, fg));
}

VARNLIB5_API int Fg_getParameterIdByName(Fg_Struct* fg, const char* name) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::parameterIdByName(h, name); },
        TO_APPLET(Fg_getParameterIdByName, SIM_ERR_NOT_AVAILABLE, fg, name));
}

VARNLIB5_API int Fg_setParameterWithType(Fg_Struct* fg, int id, const void* value, unsigned int dma, int type) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::setParameterWithType(h, id, value, dma, type); },
        TO_APPLET(Fg_setParameterWithType, SIM_ERR_NOT_AVAILABLE, fg, id, value, dma, type));
}

VARNLIB5_API int Fg_getParameterWithType(Fg_Struct* fg, int id, void* value, unsigned int dma, int type) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::getParameterWithType(h, id, value, dma, type); },
        TO_APPLET(Fg_getParameterWithType, SIM_ERR_NOT_AVAILABLE, fg, id, value, dma, type));
}

VARNLIB5_API int Fg_freeParameterStringWithType(Fg_Struct* fg, int id, void* value, unsigned int dma, int type) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::freeParameterString(h, id, value, dma, type); },
        TO_APPLET(Fg_freeParameterStringWithType, SIM_ERR_NOT_AVAILABLE, fg, id, value, dma, type));
}

// The untyped forms: an inner handle takes the parameter's own type; an applet
// record is asked with type 2 (32-bit unsigned).
VARNLIB5_API int Fg_setParameter(Fg_Struct* fg, int id, const void* value, unsigned int dma) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::setParameter(h, id, value, dma); },
        TO_APPLET(Fg_setParameterWithType, SIM_ERR_NOT_AVAILABLE, fg, id, value, dma, FG_PARAM_TYPE_UINT32_T));
}

VARNLIB5_API int Fg_getParameter(Fg_Struct* fg, int id, void* value, unsigned int dma) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::getParameter(h, id, value, dma); },
        TO_APPLET(Fg_getParameterWithType, SIM_ERR_NOT_AVAILABLE, fg, id, value, dma, FG_PARAM_TYPE_UINT32_T));
}

VARNLIB5_API int Fg_getNrOfParameter(Fg_Struct* fg) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::nrOfParameter(h); },
        TO_APPLET(Fg_getNrOfParameter, SIM_ERR_NOT_AVAILABLE, fg));
}

// Null has several causes here: a record that is not live, an applet without the export, an
// exception, or a null from the callee itself.
VARNLIB5_API const char* Fg_getParameterName(Fg_Struct* fg, int index) {
    return dispatch<const char*>(
        fg, nullptr, [&](InnerHandle& h) { return inner::parameterName(h, index); },
        TO_APPLET(Fg_getParameterName, static_cast<const char*>(nullptr), fg, index));
}

VARNLIB5_API int Fg_getParameterId(Fg_Struct* fg, int index) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::parameterId(h, index); },
        TO_APPLET(Fg_getParameterId, SIM_ERR_NOT_AVAILABLE, fg, index));
}

VARNLIB5_API ParameterInfoNode* Fg_getParameterInfo(Fg_Struct* fg, int port) {
    return dispatch<ParameterInfoNode*>(
        fg, nullptr, [&](InnerHandle& h) { return inner::parameterInfo(h, port); },
        TO_APPLET(Fg_getParameterInfo, static_cast<ParameterInfoNode*>(nullptr), fg, port));
}

VARNLIB5_API int Fg_getParameterInfoXML(Fg_Struct* fg, int port, char* buffer, unsigned int* length) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::parameterInfoXml(h, port, buffer, length); },
        TO_APPLET(Fg_getParameterInfoXML, SIM_ERR_NOT_AVAILABLE, fg, port, buffer, length));
}

VARNLIB5_API int Fg_saveConfig(Fg_Struct* fg, const char* fileName) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::saveConfig(h, fileName); },
        TO_APPLET(Fg_saveConfig, SIM_ERR_NOT_AVAILABLE, fg, fileName));
}

VARNLIB5_API int Fg_loadConfig(Fg_Struct* fg, const char* fileName) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::loadConfig(h, fileName); },
        TO_APPLET(Fg_loadConfig, SIM_ERR_NOT_AVAILABLE, fg, fileName));
}

// An applet is asked through its Fg_AcquireEx, with flag 0 and no memory handle, so it needs no
// plain Fg_Acquire export.
VARNLIB5_API int Fg_Acquire(Fg_Struct* fg, unsigned int dma, int pictureCount) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::acquire(h, dma, pictureCount, 0); },
        TO_APPLET(Fg_AcquireEx, SIM_ERR_NOT_AVAILABLE, fg, dma, pictureCount, 0, nullptr));
}

// Fg_stopAcquireEx takes the memory handle before the flag, the reverse of Fg_AcquireEx, hence
// nullptr, 0 here and 0, nullptr above.
VARNLIB5_API int Fg_stopAcquire(Fg_Struct* fg, unsigned int dma) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::stopAcquire(h, dma, 0); },
        TO_APPLET(Fg_stopAcquireEx, SIM_ERR_NOT_AVAILABLE, fg, dma, nullptr, 0));
}

// memHandle reaches applets only; an inner handle drops it, here and in the other Ex calls below.
VARNLIB5_API int Fg_AcquireEx(Fg_Struct* fg, unsigned int dma, int pictureCount, int flag, void* memHandle) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::acquire(h, dma, pictureCount, flag); },
        TO_APPLET(Fg_AcquireEx, SIM_ERR_NOT_AVAILABLE, fg, dma, pictureCount, flag, memHandle));
}

VARNLIB5_API int Fg_stopAcquireEx(Fg_Struct* fg, unsigned int dma, void* memHandle, int flag) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::stopAcquire(h, dma, flag); },
        TO_APPLET(Fg_stopAcquireEx, SIM_ERR_NOT_AVAILABLE, fg, dma, memHandle, flag));
}

VARNLIB5_API int Fg_getLastPicNumberEx(Fg_Struct* fg, unsigned int dma, void* memHandle) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::lastPicNumber(h, dma); },
        TO_APPLET(Fg_getLastPicNumberEx, SIM_ERR_NOT_AVAILABLE, fg, dma, memHandle));
}

VARNLIB5_API int Fg_getLastPicNumberBlockingEx(Fg_Struct* fg, int pictureNumber, unsigned int dma, int timeout,
                                               void* memHandle) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::lastPicNumberBlocking(h, pictureNumber, dma, timeout); },
        TO_APPLET(Fg_getLastPicNumberBlockingEx, SIM_ERR_NOT_AVAILABLE, fg, pictureNumber, dma, timeout, memHandle));
}

VARNLIB5_API int Fg_getStatusEx(Fg_Struct* fg, int parameter, int data, unsigned int dma, void* memHandle) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::status(h, parameter, data, dma); },
        TO_APPLET(Fg_getStatusEx, SIM_ERR_NOT_AVAILABLE, fg, parameter, data, dma, memHandle));
}

// The second argument is passed on to an applet but has no effect for an inner handle.
VARNLIB5_API int Fg_getAppletId(Fg_Struct* fg, const char* ignored) {
    return dispatch<int>(
        fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::appletId(h); },
        TO_APPLET(Fg_getAppletId, SIM_ERR_NOT_AVAILABLE, fg, ignored));
}

VARNLIB5_API uint64_t Fg_getEventMask(Fg_Struct* fg, const char* name) {
    return dispatch<uint64_t>(
        fg, 0, [&](InnerHandle& h) { return inner::eventMask(h, name); },
        TO_APPLET(Fg_getEventMask, static_cast<uint64_t>(0), fg, name));
}

VARNLIB5_API const char* Fg_getEventName(Fg_Struct* fg, uint64_t mask) {
    return dispatch<const char*>(
        fg, nullptr, [&](InnerHandle& h) { return inner::eventName(h, mask); },
        TO_APPLET(Fg_getEventName, static_cast<const char*>(nullptr), fg, mask));
}

// Written out rather than made with the macro below, because its result is a pointer. An inner
// handle uses neither set nor dma.
VARNLIB5_API void* Fg_AllocShading(Fg_Struct* fg, int set, unsigned int dma) {
    return dispatch<void*>(
        fg, nullptr, [&](InnerHandle& h) { return inner::allocShading(h); },
        TO_APPLET(Fg_AllocShading, static_cast<void*>(nullptr), fg, set, dma));
}

// Defines an int export that inner handles answer through inner::unsupported. params is one
// parenthesised argument, so its commas do not split it, and it must name the record fg because
// the body uses that name. For Shad_GetAccess, an inner handle calls inner::unsupported(h,
// "Shad_GetAccess") and an applet gets e.Shad_GetAccess(fg, access).
#define BRIX_SHADING_EXPORT(name, params, ...)                                                      \
    VARNLIB5_API int name params {                                                                 \
        return dispatch<int>(                                                                           \
            fg, SIM_ERR_NOT_INIT, [&](InnerHandle& h) { return inner::unsupported(h, #name); },    \
            TO_APPLET(name, SIM_ERR_NOT_AVAILABLE, __VA_ARGS__));                                  \
    }

// The trailing arguments must repeat the parameter names in declaration order, since they are what
// the applet's export is called with.
BRIX_SHADING_EXPORT(Fg_FreeShading, (Fg_Struct* fg, void* shading), fg, shading)
BRIX_SHADING_EXPORT(Shad_SetSubValueLine, (Fg_Struct* fg, void* access, int x, int channel, float sub), fg, access, x,
                    channel, sub)
BRIX_SHADING_EXPORT(Shad_SetMultValueLine, (Fg_Struct* fg, void* access, int x, int channel, float mult), fg, access,
                    x, channel, mult)
BRIX_SHADING_EXPORT(Shad_SetFixedPatternNoiseLine, (Fg_Struct* fg, void* access, int x, int channel, int on), fg,
                    access, x, channel, on)
BRIX_SHADING_EXPORT(Shad_GetMaxLine, (Fg_Struct* fg, void* access), fg, access)
BRIX_SHADING_EXPORT(Shad_GetAccess, (Fg_Struct* fg, void* access), fg, access)
BRIX_SHADING_EXPORT(Shad_FreeAccess, (Fg_Struct* fg, void* access), fg, access)
BRIX_SHADING_EXPORT(Shad_WriteActLine, (Fg_Struct* fg, void* access, int line), fg, access, line)

VARNLIB5_API Fg_Struct* Fg_InitEx(const char* appletName, unsigned int boardIndex, int flags) {
    try {
        // No registry lock is taken here, unlike in the Fg_InitHandle pair. An exception becomes a
        // null result, with the code readable through Fg_getLastErrorNumber(nullptr).
        return applet::open(appletName, boardIndex, flags);
    } catch (...) {
        setOpenError(SIM_ERR_APPLET_LOAD);
        return nullptr;
    }
}

VARNLIB5_API Fg_Struct* Fg_Init(const char* appletName, unsigned int boardIndex) {
    return Fg_InitEx(appletName, boardIndex, 0);
}

// Works from an applet name without a grabber record, so it bypasses dispatch. An exception is
// reported by the return value alone and leaves the open error as it was.
VARNLIB5_API int Fg_appletInfo(const char* appletName, int infoId, unsigned int camera, int argument, void* value,
                               const char** text) {
    try {
        return applet::info(appletName, infoId, camera, argument, value, text);
    } catch (...) {
        return SIM_ERR_APPLET_LOAD;
    }
}

}  // extern "C"
