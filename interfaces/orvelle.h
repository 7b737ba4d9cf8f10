/* Orvelle: the logging dispatcher library.
 *
 * An applet's logging service loads it at run time from the bin folder of the
 * installation directory (bin/libOrvelle.so on Linux, bin\Orvelle.dll on
 * Windows) and looks up the data symbol logging_dispatcher_descriptor.
 *
 * Hand-shake: the service calls attach() once with itself (opaque), a detach
 * callback, a set-level callback and two slots; attach() stores the
 * dispatcher's get-logger and log functions into the slots.
 *  - get-logger: maps a logger name to a handle and gives its minimum level
 *    (both outputs are zeroed by the caller beforehand).
 *  - log: one line of text for a handle at a level; the text is valid only
 *    during the call; the two further values are passed as 0.
 * A level is written when it is at least the logger's minimum level. The
 * dispatcher may later change a logger's minimum level (set-level callback) or
 * withdraw for good (detach callback). detach() is called by the service when
 * it is destroyed. Results of attach, detach and the two functions are ignored.
 */
#ifndef BRIX_ORVELLE_H
#define BRIX_ORVELLE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  define ORVELLE_CALL __stdcall
#  if defined(ORVELLE_BUILD)
#    define ORVELLE_API __declspec(dllexport)
#  else
#    define ORVELLE_API __declspec(dllimport)
#  endif
#else
#  define ORVELLE_CALL
#  define ORVELLE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Callbacks of the logging service, handed to attach(). */
typedef void (ORVELLE_CALL *OrvelleDetachedCallback)(void);
typedef void (ORVELLE_CALL *OrvelleSetLevelCallback)(uint32_t handle, uint32_t level);

/* The dispatcher's functions, stored by attach() into the service's slots. */
typedef int (ORVELLE_CALL *OrvelleGetLoggerFunction)(const char* name, uint32_t* handle, uint32_t* minimumLevel);
typedef int (ORVELLE_CALL *OrvelleLogFunction)(uint32_t handle, uint32_t level, const char* text,
                                               int32_t reserved1, int32_t reserved2);

typedef struct LoggingDispatcherDescriptor {
    int (ORVELLE_CALL *attach)(void* loggingService, OrvelleDetachedCallback detached,
                               OrvelleSetLevelCallback setLevel, OrvelleGetLoggerFunction* getLoggerSlot,
                               OrvelleLogFunction* logSlot);
    int (ORVELLE_CALL *detach)(void* loggingService);
} LoggingDispatcherDescriptor;

/* Name of the exported descriptor, for symbol look-up. */
#define ORVELLE_DESCRIPTOR_SYMBOL "logging_dispatcher_descriptor"

/* ---- Stand-in only: inspection and control for tests -------------------------
 * The stand-in records every line it receives, in order. Logger handles are
 * given out from 1 upward, one per distinct name. A new logger's minimum level
 * is 0 (every level written) unless orvelle_setMinimumLevel named it before.
 * With the environment variable ORVELLE_LOG_FILE set, each line is also
 * appended to that file as "<logger>\t<level>\t<text>\n". */

/* Number of recorded lines. */
ORVELLE_API int orvelle_lineCount(void);
/* Copies line i: logger name and text (NUL-terminated, cut to the buffer
 * sizes; buffers may be null with size 0) and its level (may be null).
 * Returns the full length of the text, or -1 when there is no line i. */
ORVELLE_API int orvelle_line(int index, char* loggerName, size_t loggerNameSize, uint32_t* level,
                             char* text, size_t textSize);
/* Forgets every recorded line. */
ORVELLE_API void orvelle_clear(void);
/* Sets the minimum level of the named logger: for the logger when it is first
 * asked for, and at once through the set-level callback when it exists. */
ORVELLE_API void orvelle_setMinimumLevel(const char* loggerName, uint32_t level);
/* 1 while a logging service is attached. */
ORVELLE_API int orvelle_isAttached(void);
/* Withdraws from the attached service through its detach callback. */
ORVELLE_API void orvelle_withdraw(void);

/* The descriptor itself (data symbol). */
ORVELLE_API extern const LoggingDispatcherDescriptor logging_dispatcher_descriptor;

#ifdef __cplusplus
}
#endif

#endif
