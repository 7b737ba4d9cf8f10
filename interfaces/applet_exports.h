/* The C exports of every applet library, as varnlib5 calls them. The first
 * argument of each (but Std_entry and Info) is the address of varnlib5's
 * grabber record, whose first word holds the applet object. */
#ifndef BRIX_APPLET_EXPORTS_H
#define BRIX_APPLET_EXPORTS_H

#include <stdint.h>
#include "parameter_info_node.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Left incomplete here, since the exports pass the record only by pointer and need no layout. The
   declaration has to stand at file scope ahead of the typedefs: in C, a struct first named inside
   a parameter list belongs to that list alone, so each function pointer type would otherwise take
   its own unrelated Fg_Struct and a caller's pointer would not match it. */
struct Fg_Struct;

/* X-list of the 32 exports: X(name, result, parameters). */
#define APPLET_EXPORT_LIST(X) \
    X(Std_entry, void*, (uint32_t boardHandle, int* error, int flags)) \
    X(Fg_FreeGrabber, int, (struct Fg_Struct* fg)) \
    X(Fg_setParameterWithType, int, (struct Fg_Struct* fg, int id, const void* value, unsigned int dmaIndex, int type)) \
    X(Fg_getParameterWithType, int, (struct Fg_Struct* fg, int id, void* value, unsigned int dmaIndex, int type)) \
    X(Fg_freeParameterStringWithType, int, (struct Fg_Struct* fg, int id, void* value, unsigned int dmaIndex, int type)) \
    X(Fg_getNrOfParameter, int, (struct Fg_Struct* fg)) \
    X(Fg_getParameterName, const char*, (struct Fg_Struct* fg, int index)) \
    X(Fg_getParameterId, int, (struct Fg_Struct* fg, int index)) \
    X(Fg_getParameterIdByName, int, (struct Fg_Struct* fg, const char* name)) \
    X(Fg_getParameterInfo, ParameterInfoNode*, (struct Fg_Struct* fg, int port)) \
    X(Fg_getParameterInfoXML, int, (struct Fg_Struct* fg, int port, char* buffer, unsigned int* bufferLength)) \
    X(Fg_saveConfig, int, (struct Fg_Struct* fg, const char* fileName)) \
    X(Fg_loadConfig, int, (struct Fg_Struct* fg, const char* fileName)) \
    X(Fg_AcquireEx, int, (struct Fg_Struct* fg, unsigned int dmaIndex, int pictureCount, int flag, void* memHandle)) \
    X(Fg_stopAcquireEx, int, (struct Fg_Struct* fg, unsigned int dmaIndex, void* memHandle, int flag)) \
    X(Fg_getLastPicNumberEx, int, (struct Fg_Struct* fg, unsigned int dmaIndex, void* memHandle)) \
    X(Fg_getLastPicNumberBlockingEx, int, (struct Fg_Struct* fg, int pictureNumber, unsigned int dmaIndex, int timeout, void* memHandle)) \
    X(Fg_getStatusEx, int, (struct Fg_Struct* fg, int parameter, int data, unsigned int dmaIndex, void* memHandle)) \
    X(Fg_getAppletId, int, (struct Fg_Struct* fg, const char* ignored)) \
    X(Fg_getLastErrorNumber, int, (struct Fg_Struct* fg)) \
    X(Fg_getEventMask, uint64_t, (struct Fg_Struct* fg, const char* name)) \
    X(Fg_getEventName, const char*, (struct Fg_Struct* fg, uint64_t mask)) \
    X(Fg_AllocShading, void*, (struct Fg_Struct* fg, int set, unsigned int dmaIndex)) \
    X(Fg_FreeShading, int, (struct Fg_Struct* fg, void* shading)) \
    X(Shad_SetSubValueLine, int, (struct Fg_Struct* fg, void* access, int x, int channel, float sub)) \
    X(Shad_SetMultValueLine, int, (struct Fg_Struct* fg, void* access, int x, int channel, float mult)) \
    X(Shad_SetFixedPatternNoiseLine, int, (struct Fg_Struct* fg, void* access, int x, int channel, int on)) \
    X(Shad_GetMaxLine, int, (struct Fg_Struct* fg, void* access)) \
    X(Shad_GetAccess, int, (struct Fg_Struct* fg, void* access)) \
    X(Shad_FreeAccess, int, (struct Fg_Struct* fg, void* access)) \
    X(Shad_WriteActLine, int, (struct Fg_Struct* fg, void* access, int line)) \
    X(Info, int, (int infoId, unsigned int camera, int argument, void* value, const char** text))

/* Function-pointer types: AppletFn_<name>. */
#define APPLET_EXPORT_TYPEDEF(name, result, params) typedef result (*AppletFn_##name) params;
/* Expands each row of the list into one typedef and declares no function. The row
   X(Fg_FreeGrabber, int, (struct Fg_Struct* fg)) becomes typedef int (*AppletFn_Fg_FreeGrabber)
   (struct Fg_Struct* fg). The parentheses around a row's parameters keep their commas together, so
   that the macro receives three arguments however many parameters the export has. Standing inside
   the extern "C" block, the pointer types have C linkage in C++ too. The list stays defined
   afterwards and can be expanded again with another X; an edit to a row changes every such
   expansion along with the typedef. */
APPLET_EXPORT_LIST(APPLET_EXPORT_TYPEDEF)
#undef APPLET_EXPORT_TYPEDEF

#ifdef __cplusplus
}
#endif

#endif
