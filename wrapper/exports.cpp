// The 30 exports between Std_entry and Info. Each finds the applet object in
// the first word of the caller's grabber record and hands the call to one of
// its virtual operations or, through the inner handle, back to varnlib5.
// No exception leaves an export: a thrown code is returned and stored as the
// last error; any other failure answers kUnexpectedFailure.
#include <cstring>

#include "wrapper/design_description.h"
#include "wrapper/exports.h"
#include "wrapper/fg_qx_wrapper.h"

using brix::wrapper::FgQxWrapper;
using brix::wrapper::SdkFunctionTable;

namespace {

using namespace brix::wrapper;

// Runs each exported call on the applet object behind the caller's record and turns exceptions
// into result codes. Integer exports go through runInt, pointer and mask exports through runOther,
// and forward builds on runInt to call varnlib5 with the inner handle. The last error lives in the
// applet object, so a call without one can report only through its result. Fg_FreeGrabber ends the
// object's life and clears the record's word, after which the other exports find no object there;
// Info needs no record at all.
FgQxWrapper* appletOf(Fg_Struct* fg) {
    return fg == nullptr ? nullptr : static_cast<FgQxWrapper*>(fg->appletObject);
}

// Runs body(applet) for an export with an integer result.
template <class Body>
int runInt(Fg_Struct* fg, Body body) {
    FgQxWrapper* applet = appletOf(fg);
    // A null record and a record without an object get the same answer, and there is nowhere to
    // store a last error.
    if (applet == nullptr) return kNoAppletObject;
    try {
        // A normal return is passed on without touching the last error here; an export that needs
        // it stored does so in its body, through keep or forward, or leaves it to the applet's
        // method.
        return body(*applet);
    } catch (int code) {
        applet->setLastErrorNumber(code);
        return code;
    } catch (...) {
        // Covers standard exceptions such as std::bad_alloc, whose cause is reduced to this one
        // code.
        applet->setLastErrorNumber(kUnexpectedFailure);
        return kUnexpectedFailure;
    }
}

// Runs body(applet) for an export with a pointer or mask result; a failure
// answers the missing value and stores the code as the last error.
template <class Result, class Body>
Result runOther(Fg_Struct* fg, Result missing, Body body) {
    FgQxWrapper* applet = appletOf(fg);
    // The last error cannot be set here, so the missing value is all the caller gets.
    if (applet == nullptr) return missing;
    try {
        return body(*applet);
    } catch (int code) {
        applet->setLastErrorNumber(code);
    } catch (...) {
        applet->setLastErrorNumber(kUnexpectedFailure);
    }
    // Reached only after a caught exception. The body may also return the missing value itself, so
    // the caller needs the last error to tell the cases apart.
    return missing;
}

// Stores a slot's result as the last error (the shading exports).
int keep(FgQxWrapper& applet, int result) {
    // Stores success too, so a result of 0 clears the error of an earlier call. Returning the
    // result lets callers store and return in one statement.
    applet.setLastErrorNumber(result);
    return result;
}

// The forwarded acquisition and status calls: the inner handle and the words
// go to varnlib5 unchanged; a negative result makes varnlib5's last error for
// the inner handle the object's, any other result clears it.
template <class Entry, class... Words>
int forward(Fg_Struct* fg, Entry (SdkFunctionTable::*entryOf)() const, Words... words) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        // entryOf points to a getter of the function table, so each export names its entry point
        // just by passing another getter. The parentheses are needed because the call operator
        // binds more tightly than .* does.
        const Entry entry = (applet.getSdkFunctionTable().*entryOf)();
        Fg_Struct* inner = applet.getSdkHandle();
        // Both are tested before the call, and a missing entry or a missing inner handle gives the
        // same code, which also becomes the last error.
        if (entry == nullptr || inner == nullptr) return keep(applet, kEntryPointMissing);
        // The words are passed in the order the export lists them, which has to match the entry's
        // own parameters; the compiler notices a swap only where the types do not convert.
        const int result = entry(inner, words...);
        // A picture number of 7 returns 7 and sets the last error to 0. A result of -1 is returned
        // as it is, while the last error becomes whatever varnlib5 reports for the handle, which
        // may be another number.
        applet.setLastErrorNumber(result < 0 ? applet.getSdkLastErrorNumber() : 0);
        return result;
    });
}

}  // namespace

// ---- applet life ----------------------------------------------------------------------------

BRIX_APPLET_EXPORT int Fg_FreeGrabber(Fg_Struct* fg) {
    // Does not use runInt, whose handlers would store the code in an object that is being deleted
    // here.
    FgQxWrapper* applet = appletOf(fg);
    if (applet == nullptr) return kNoAppletObject;
    int result = 0;
    try {
        // Comes first because the inner handle is reached through the object. It has a try block
        // of its own so that a throw cannot keep the delete from being reached.
        result = applet->releaseInnerHandle();
    } catch (int code) {
        result = code;
    } catch (...) {
        result = kUnexpectedFailure;
    }
    // The object goes whatever varnlib5 answered; deleting it releases varnlib5
    // and closes the design image.
    try {
        delete applet;
    } catch (...) {
        // The first failure wins: a code from releasing the handle is not overwritten by one from
        // the delete.
        if (result == 0) result = kUnexpectedFailure;
    }
    // Without this the record would still point to the deleted object. A second Fg_FreeGrabber on
    // the same record now answers kNoAppletObject.
    fg->appletObject = nullptr;
    return result;
}

// ---- parameters -----------------------------------------------------------------------------

BRIX_APPLET_EXPORT int Fg_setParameterWithType(Fg_Struct* fg, int id, const void* value, unsigned int dmaIndex,
                                               int type) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        // The applet's methods take a signed index, so an unsigned 0xFFFFFFFF arrives there as -1.
        return applet.setParameterWithType(id, value, static_cast<std::int32_t>(dmaIndex), type);
    });
}

BRIX_APPLET_EXPORT int Fg_getParameterWithType(Fg_Struct* fg, int id, void* value, unsigned int dmaIndex,
                                               int type) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        // A 64-bit answer reads 0 when the getter fails before it writes.
        if (value != nullptr && (type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T)) {
            // Done for the two 64-bit types only, as they promise eight bytes at value; a narrower
            // type could be overrun. Without an applet object runInt returns before this, and the
            // caller's memory stays as it was.
            std::memset(value, 0, sizeof(std::uint64_t));
        }
        return applet.getParameterWithType(id, value, static_cast<std::int32_t>(dmaIndex), type);
    });
}

BRIX_APPLET_EXPORT int Fg_freeParameterStringWithType(Fg_Struct* fg, int id, void* value, unsigned int dmaIndex,
                                                      int type) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        // Only strings handed out through a char pointer pointer can be released here. Other types
        // are turned away before the applet sees them, and the code is returned without being
        // stored as the last error.
        if (type != FG_PARAM_TYPE_CHAR_PTR_PTR) return kWrongStringType;
        return applet.freeParameterStringWithType(id, value, static_cast<std::int32_t>(dmaIndex),
                                                  FG_PARAM_TYPE_CHAR_PTR_PTR);
    });
}

BRIX_APPLET_EXPORT int Fg_getNrOfParameter(Fg_Struct* fg) {
    return runInt(fg, [](FgQxWrapper& applet) { return applet.getNrOfParameter(); });
}

// The result type is spelled out because nullptr alone would make the template deduce its own type
// instead of const char*.
BRIX_APPLET_EXPORT const char* Fg_getParameterName(Fg_Struct* fg, int index) {
    return runOther<const char*>(fg, nullptr,
                                 [&](FgQxWrapper& applet) { return applet.getParameterName(index); });
}

BRIX_APPLET_EXPORT int Fg_getParameterId(Fg_Struct* fg, int index) {
    return runInt(fg, [&](FgQxWrapper& applet) { return applet.getParameterId(index); });
}

BRIX_APPLET_EXPORT int Fg_getParameterIdByName(Fg_Struct* fg, const char* name) {
    return runInt(fg, [&](FgQxWrapper& applet) { return applet.getParameterIdByName(name); });
}

BRIX_APPLET_EXPORT ParameterInfoNode* Fg_getParameterInfo(Fg_Struct* fg, int port) {
    // The lambda states its return type since one branch returns nullptr and the other a node
    // pointer, from which no common type would be deduced.
    return runOther<ParameterInfoNode*>(fg, nullptr, [&](FgQxWrapper& applet) -> ParameterInfoNode* {
        // The entry is not called here; its presence and an inner handle are conditions for
        // answering. If either is missing the result is null and the last error stays as it was.
        if (applet.getSdkFunctionTable().Fg_getParameterInfoEntry() == nullptr || applet.getSdkHandle() == nullptr) {
            return nullptr;
        }
        return applet.getParameterInfoOfPort(port);
    });
}

BRIX_APPLET_EXPORT int Fg_getParameterInfoXML(Fg_Struct* fg, int port, char* buffer, unsigned int* bufferLength) {
    // Hands on the caller's own record, unlike the configuration calls below, which pass the inner
    // handle.
    return runInt(fg, [&](FgQxWrapper& applet) { return applet.getParameterInfoXML(fg, port, buffer, bufferLength); });
}

// ---- configuration ---------------------------------------------------------------------------

BRIX_APPLET_EXPORT int Fg_saveConfig(Fg_Struct* fg, const char* fileName) {
    // saveConfig stores its result as the last error itself, 0 included, so keep is not needed
    // here.
    return runInt(fg, [&](FgQxWrapper& applet) { return applet.saveConfig(applet.getSdkHandle(), fileName); });
}

BRIX_APPLET_EXPORT int Fg_loadConfig(Fg_Struct* fg, const char* fileName) {
    // loadConfig checks the file, then the header, then applies the port sections, so a file whose
    // applet name differs is refused before any section is applied. It also stores its own last
    // error.
    return runInt(fg, [&](FgQxWrapper& applet) { return applet.loadConfig(applet.getSdkHandle(), fileName); });
}

// ---- acquisition and status, forwarded ------------------------------------------------------

BRIX_APPLET_EXPORT int Fg_AcquireEx(Fg_Struct* fg, unsigned int dmaIndex, int pictureCount, int flag,
                                    void* memHandle) {
    return forward(fg, &SdkFunctionTable::Fg_AcquireExEntry, dmaIndex, pictureCount, flag, memHandle);
}

BRIX_APPLET_EXPORT int Fg_stopAcquireEx(Fg_Struct* fg, unsigned int dmaIndex, void* memHandle, int flag) {
    // The memory handle comes before the flag here, the reverse of Fg_AcquireEx.
    return forward(fg, &SdkFunctionTable::Fg_stopAcquireExEntry, dmaIndex, memHandle, flag);
}

BRIX_APPLET_EXPORT int Fg_getLastPicNumberEx(Fg_Struct* fg, unsigned int dmaIndex, void* memHandle) {
    return forward(fg, &SdkFunctionTable::Fg_getLastPicNumberExEntry, dmaIndex, memHandle);
}

BRIX_APPLET_EXPORT int Fg_getLastPicNumberBlockingEx(Fg_Struct* fg, int pictureNumber, unsigned int dmaIndex,
                                                     int timeout, void* memHandle) {
    // The picture number precedes the DMA index, as the entry expects; both are integers, so a
    // swap would compile unnoticed.
    return forward(fg, &SdkFunctionTable::Fg_getLastPicNumberBlockingExEntry, pictureNumber, dmaIndex, timeout,
                   memHandle);
}

BRIX_APPLET_EXPORT int Fg_getStatusEx(Fg_Struct* fg, int parameter, int data, unsigned int dmaIndex,
                                      void* memHandle) {
    // forward takes a negative status for a failure and then fetches the last error from varnlib5.
    return forward(fg, &SdkFunctionTable::Fg_getStatusExEntry, parameter, data, dmaIndex, memHandle);
}

BRIX_APPLET_EXPORT int Fg_getAppletId(Fg_Struct* fg, const char* ignored) {
    // The string is passed on despite its name, because the entry takes it as its second argument.
    return forward(fg, &SdkFunctionTable::Fg_getAppletIdEntry, ignored);
}

// ---- errors and events ----------------------------------------------------------------------

BRIX_APPLET_EXPORT int Fg_getLastErrorNumber(Fg_Struct* fg) {
    // Without an applet object the answer is kNoAppletObject itself, which reads like a stored
    // error.
    return runInt(fg, [](FgQxWrapper& applet) { return applet.getLastErrorNumber(); });
}

BRIX_APPLET_EXPORT uint64_t Fg_getEventMask(Fg_Struct* fg, const char* name) {
    // A mask of 0 has no event bit set and so can stand for a failure.
    return runOther<uint64_t>(fg, 0, [&](FgQxWrapper& applet) { return applet.getEventMask(name); });
}

BRIX_APPLET_EXPORT const char* Fg_getEventName(Fg_Struct* fg, uint64_t mask) {
    return runOther<const char*>(fg, nullptr, [&](FgQxWrapper& applet) { return applet.getEventName(mask); });
}

// ---- shading: the base answers (none, -2130), kept as the last error -------------------------

BRIX_APPLET_EXPORT void* Fg_AllocShading(Fg_Struct* fg, int set, unsigned int dmaIndex) {
    return runOther<void*>(fg, nullptr, [&](FgQxWrapper& applet) {
        void* shading = applet.allocShading(set, static_cast<std::int32_t>(dmaIndex));
        // A null pointer is turned into an error code here because the export's result cannot
        // carry one; a successful call clears the last error.
        applet.setLastErrorNumber(shading == nullptr ? kNoShading : 0);
        return shading;
    });
}

BRIX_APPLET_EXPORT int Fg_FreeShading(Fg_Struct* fg, void* shading) {
    // keep stores only a result that is returned; if freeShading throws, runInt stores the code
    // instead. The shading exports below follow the same pattern.
    return runInt(fg, [&](FgQxWrapper& applet) { return keep(applet, applet.freeShading(shading)); });
}

BRIX_APPLET_EXPORT int Shad_SetSubValueLine(Fg_Struct* fg, void* access, int x, int channel, float sub) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        return keep(applet, applet.shadSetSubValueLine(access, x, channel, sub));
    });
}

BRIX_APPLET_EXPORT int Shad_SetMultValueLine(Fg_Struct* fg, void* access, int x, int channel, float mult) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        return keep(applet, applet.shadSetMultValueLine(access, x, channel, mult));
    });
}

BRIX_APPLET_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct* fg, void* access, int x, int channel, int on) {
    return runInt(fg, [&](FgQxWrapper& applet) {
        return keep(applet, applet.shadSetFixedPatternNoiseLine(access, x, channel, on));
    });
}

BRIX_APPLET_EXPORT int Shad_GetMaxLine(Fg_Struct* fg, void* access) {
    return runInt(fg, [&](FgQxWrapper& applet) { return keep(applet, applet.shadGetMaxLine(access)); });
}

BRIX_APPLET_EXPORT int Shad_GetAccess(Fg_Struct* fg, void* access) {
    return runInt(fg, [&](FgQxWrapper& applet) { return keep(applet, applet.shadGetAccess(access)); });
}

BRIX_APPLET_EXPORT int Shad_FreeAccess(Fg_Struct* fg, void* access) {
    return runInt(fg, [&](FgQxWrapper& applet) { return keep(applet, applet.shadFreeAccess(access)); });
}

BRIX_APPLET_EXPORT int Shad_WriteActLine(Fg_Struct* fg, void* access, int line) {
    return runInt(fg, [&](FgQxWrapper& applet) { return keep(applet, applet.shadWriteActLine(access, line)); });
}

// ---- information --------------------------------------------------------------------------

// Info describes the applet without an applet object, from the design's constants.
BRIX_APPLET_EXPORT int Info(int infoId, unsigned int camera, int argument, void* value, const char** text) {
    // Has its own handlers because runInt needs a record to work on; a code is returned and stored
    // nowhere.
    try {
        const DesignDescription& design = appletDesign();
        // A design may leave this function out, and every identifier then gets the same answer.
        if (design.answerInfo == nullptr) return kFunctionNotAvailable;
        // The description is passed along so that the design's function can read its constants
        // from it.
        return design.answerInfo(design, infoId, camera, argument, value, text);
    } catch (int code) {
        return code;
    } catch (...) {
        return brix::wrapper::kUnexpectedFailure;
    }
}
