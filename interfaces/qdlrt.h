/* qdlrt: the design-image runtime. Opens a design image and describes its
 * registers and events. On Windows these are imported by ordinal (given in the
 * comments); elsewhere by name. */
#ifndef BRIX_QDLRT_H
#define BRIX_QDLRT_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(QDLRT_BUILD)
#    define QDLRT_API __declspec(dllexport)
#  else
#    define QDLRT_API __declspec(dllimport)
#  endif
#else
#  define QDLRT_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque 32-bit image handle; 0 means no image. */
typedef uint32_t QdlImageHandle;

/* Event description: the second word points to the event's name, the fourth
 * holds its kind. Words are pointer-sized. */
typedef struct QdlEventRecord {
    uintptr_t word0;
    const char* name;
    uintptr_t word2;
    uintptr_t kind;
} QdlEventRecord;

QDLRT_API QdlImageHandle qdl_openImageFile(const char* fileName, int boardType, int flag);      /* @37 */
QDLRT_API QdlImageHandle qdl_openImageMemory(const void* data, uint32_t length, int flag);      /* @143 */
QDLRT_API void qdl_closeImage(QdlImageHandle image);                                            /* @38 */
QDLRT_API int qdl_registerCount(QdlImageHandle image);                                          /* @42 */
QDLRT_API const char* qdl_registerName(QdlImageHandle image, int index);  /* 1..N */           /* @43 */
QDLRT_API int qdl_registerId(QdlImageHandle image, const char* name);                           /* @45 */
QDLRT_API int qdl_registerWidth(QdlImageHandle image, int registerId);                          /* @46 */
QDLRT_API int qdl_registerWritable(QdlImageHandle image, int registerId);                       /* @49 */
QDLRT_API const QdlEventRecord* qdl_describeEvent(QdlImageHandle image, int index);             /* @150 */

#ifdef __cplusplus
}
#endif

#endif
