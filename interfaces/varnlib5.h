/* varnlib5: the frame-grabber SDK library.
 *
 * Two sides:
 *  - the grabber functions (Fg_...), which an application calls with a grabber
 *    record. For a record opened on an applet library (Fg_Init) they forward to
 *    the applet's exports of the same name; for an inner handle opened on a
 *    design image (Fg_InitHandle, Fg_InitHandleSlaveAware, used by applets)
 *    they act on the design's registers on the board.
 *  - the applet loader (Fg_Init, Fg_InitEx): opens an applet library by file
 *    name for a board and calls its Std_entry.
 */
#ifndef BRIX_VARNLIB5_H
#define BRIX_VARNLIB5_H

#include <stdint.h>
#include "parameter_info_node.h"

#if defined(_WIN32)
#  if defined(VARNLIB5_BUILD)
     /* The build lists the exports in a module-definition file per library, so
      * that a variant can leave some out. */
#    define VARNLIB5_API
#  else
#    define VARNLIB5_API __declspec(dllimport)
#  endif
#else
#  define VARNLIB5_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A grabber record. Its first word holds the applet object for records opened
 * on an applet library; the rest is private to varnlib5. */
typedef struct Fg_Struct {
    void* appletObject;
} Fg_Struct;

/* SDK value type codes. */
enum FgParamType {
    FG_PARAM_TYPE_INT32_T = 1,
    FG_PARAM_TYPE_UINT32_T = 2,
    FG_PARAM_TYPE_INT64_T = 3,
    FG_PARAM_TYPE_UINT64_T = 4,
    FG_PARAM_TYPE_DOUBLE = 5,
    FG_PARAM_TYPE_CHAR_PTR = 6,
    FG_PARAM_TYPE_CHAR_PTR_PTR = 22,
    FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS = 4096, /* FieldArrayRecord: a run of elements */
    FG_PARAM_TYPE_STRUCT_FIELDPARAMINT = 4098     /* FieldValueRecord: one element */
};

/* Field records passed through the value pointer. */
typedef struct FieldValueRecord {
    uint32_t value;
    uint32_t index;
} FieldValueRecord;

typedef struct FieldDoubleRecord {
    double value;
    uint32_t index;
} FieldDoubleRecord;

typedef struct FieldArrayRecord {
    int32_t type;       /* SDK value type code of the elements: 1/2, 3/4 or 5 */
    uint32_t firstIndex;
    uint32_t count;
    void* values;
} FieldArrayRecord;

/* Parameters of the inner handle that applets pass through. */
enum {
    FG_TIMEOUT_INNER = 600,
    FG_GLOBAL_ACCESS_INNER = 24092
};

/* ---- grabber functions ------------------------------------------------------ */
VARNLIB5_API Fg_Struct* Fg_InitHandleSlaveAware(const char* imageName, uint32_t boardHandle,
                                                uint32_t imageHandle, int flags);
VARNLIB5_API Fg_Struct* Fg_InitHandle(const char* imageName, uint32_t boardHandle, uint32_t imageHandle);
VARNLIB5_API int Fg_FreeGrabber(Fg_Struct* fg);
VARNLIB5_API int Fg_getLastErrorNumber(Fg_Struct* fg);

VARNLIB5_API int Fg_getParameterIdByName(Fg_Struct* fg, const char* name);
VARNLIB5_API int Fg_setParameterWithType(Fg_Struct* fg, int id, const void* value, unsigned int dmaIndex, int type);
VARNLIB5_API int Fg_getParameterWithType(Fg_Struct* fg, int id, void* value, unsigned int dmaIndex, int type);
VARNLIB5_API int Fg_freeParameterStringWithType(Fg_Struct* fg, int id, void* value, unsigned int dmaIndex, int type);
VARNLIB5_API int Fg_setParameter(Fg_Struct* fg, int id, const void* value, unsigned int dmaIndex);
VARNLIB5_API int Fg_getParameter(Fg_Struct* fg, int id, void* value, unsigned int dmaIndex);
VARNLIB5_API int Fg_getNrOfParameter(Fg_Struct* fg);
VARNLIB5_API const char* Fg_getParameterName(Fg_Struct* fg, int index);
VARNLIB5_API int Fg_getParameterId(Fg_Struct* fg, int index);
VARNLIB5_API ParameterInfoNode* Fg_getParameterInfo(Fg_Struct* fg, int port);
VARNLIB5_API int Fg_getParameterInfoXML(Fg_Struct* fg, int port, char* buffer, unsigned int* bufferLength);

VARNLIB5_API int Fg_saveConfig(Fg_Struct* fg, const char* fileName);
VARNLIB5_API int Fg_loadConfig(Fg_Struct* fg, const char* fileName);

VARNLIB5_API int Fg_Acquire(Fg_Struct* fg, unsigned int dmaIndex, int pictureCount);
VARNLIB5_API int Fg_stopAcquire(Fg_Struct* fg, unsigned int dmaIndex);
VARNLIB5_API int Fg_AcquireEx(Fg_Struct* fg, unsigned int dmaIndex, int pictureCount, int flag, void* memHandle);
VARNLIB5_API int Fg_stopAcquireEx(Fg_Struct* fg, unsigned int dmaIndex, void* memHandle, int flag);
VARNLIB5_API int Fg_getLastPicNumberEx(Fg_Struct* fg, unsigned int dmaIndex, void* memHandle);
VARNLIB5_API int Fg_getLastPicNumberBlockingEx(Fg_Struct* fg, int pictureNumber, unsigned int dmaIndex,
                                               int timeout, void* memHandle);
VARNLIB5_API int Fg_getStatusEx(Fg_Struct* fg, int parameter, int data, unsigned int dmaIndex, void* memHandle);
VARNLIB5_API int Fg_getAppletId(Fg_Struct* fg, const char* ignored);

VARNLIB5_API uint64_t Fg_getEventMask(Fg_Struct* fg, const char* name);
VARNLIB5_API const char* Fg_getEventName(Fg_Struct* fg, uint64_t mask);

VARNLIB5_API void* Fg_AllocShading(Fg_Struct* fg, int set, unsigned int dmaIndex);
VARNLIB5_API int Fg_FreeShading(Fg_Struct* fg, void* shading);
VARNLIB5_API int Shad_SetSubValueLine(Fg_Struct* fg, void* access, int x, int channel, float sub);
VARNLIB5_API int Shad_SetMultValueLine(Fg_Struct* fg, void* access, int x, int channel, float mult);
VARNLIB5_API int Shad_SetFixedPatternNoiseLine(Fg_Struct* fg, void* access, int x, int channel, int on);
VARNLIB5_API int Shad_GetMaxLine(Fg_Struct* fg, void* access);
VARNLIB5_API int Shad_GetAccess(Fg_Struct* fg, void* access);
VARNLIB5_API int Shad_FreeAccess(Fg_Struct* fg, void* access);
VARNLIB5_API int Shad_WriteActLine(Fg_Struct* fg, void* access, int line);

/* ---- applet loader (the application side) --------------------------------------- */
/* Opens the applet library (a deliverable's name such as "KavraNN", or a path
 * to the library file) on the simulated board with the given index and calls
 * its Std_entry with the flags. Returns the grabber record, or null; the
 * error code is then available through Fg_getLastErrorNumber(NULL). */
VARNLIB5_API Fg_Struct* Fg_InitEx(const char* applet, unsigned int boardIndex, int flags);
VARNLIB5_API Fg_Struct* Fg_Init(const char* applet, unsigned int boardIndex);
/* Calls the applet's Info export (no grabber record needed). */
VARNLIB5_API int Fg_appletInfo(const char* applet, int infoId, unsigned int camera, int argument,
                               void* value, const char** text);

#ifdef __cplusplus
}
#endif

#endif
