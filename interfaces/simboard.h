/* simboard: the simulated frame-grabber board behind the stand-ins qdlrt,
 * brix_hw and varnlib5, and the control interface that tests use.
 *
 * Board state. Every board handle (any 32-bit value) has its own register
 * file, created on first use. Values are kept by register name, so a value
 * preset before the design is known (before an applet opens its inner handle)
 * is there when the design arrives. A register that was never written or
 * preset reads its initial value from the design image (texts of the design
 * description, values.def), else 0, an empty text or a zero-filled memory.
 * Reads answer the last value written or preset.
 *
 * Identifier ranges (both below 1,000,000, disjoint from each other and from
 * varnlib5's own parameter identifiers such as 600, 601, 3050, 3060, 3080,
 * 3090, 5210, 24092 and 96001-96005):
 *   qdlrt identifier of image register i (0-based, image order):  400001 + i
 *   inner-handle identifier of image register i:                   700001 + 2 i
 * Code that passes a qdlrt identifier to the inner handle, or the other way
 * round, fails with SIM_ERR_INVALID_PARAMETER.
 *
 * Journal. Every register access through the inner handle (varnlib5) or
 * brix_hw, every access of varnlib5's own parameters, and the calls that open
 * or free handles, load applets and open or close images are recorded in
 * order. Entries are numbered from 0; simboard_journalClear empties the
 * journal (simboard_reset does too).
 *
 * Faults. Tests can make a register fail, a name lookup answer a chosen
 * value, the opening of an inner handle fail with a chosen last error (0
 * included), a design image refuse to open, and any varnlib5 function of an
 * inner handle fail with a chosen result and last error.
 *
 * Thread-safe: every function takes the board's lock.
 */
#ifndef BRIX_SIMBOARD_H
#define BRIX_SIMBOARD_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(SIMBOARD_BUILD)
#    define SIMBOARD_API __declspec(dllexport)
#  else
#    define SIMBOARD_API __declspec(dllimport)
#  endif
#else
#  define SIMBOARD_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Board handle that varnlib5's Fg_Init/Fg_InitEx give the board with index i. */
#define SIMBOARD_BOARD_HANDLE_BASE 0x42A00000u
#define SIMBOARD_BOARD_HANDLE(index) (SIMBOARD_BOARD_HANDLE_BASE + (uint32_t)(index))

#define SIM_QDL_ID_BASE 400000
#define SIM_INNER_ID_BASE 700000

/* Error codes the stand-ins answer. */
enum SimErrorCode {
    SIM_ERR_NOT_AVAILABLE = -12,           /* an applet export that the library lacks */
    SIM_ERR_NO_IMAGE = -100,               /* inner handle opened on an image handle that is not open */
    SIM_ERR_BUFFER_TOO_SMALL = -500,
    SIM_ERR_NOT_INIT = -2001,              /* no such grabber record, or its design image was closed */
    SIM_ERR_APPLET_LOAD = -2031,           /* applet library cannot be loaded or has no Std_entry */
    SIM_ERR_ALREADY_STARTED = -2061,       /* Fg_AcquireEx on a DMA channel that is acquiring */
    SIM_ERR_INVALID_PARAMETER = -2070,     /* unknown identifier or name, null value, index out of bounds */
    SIM_ERR_ACCESS_DENIED = -2075,         /* write to a register or parameter that is read-only */
    SIM_ERR_FILE = -2076,                  /* a configuration file cannot be opened */
    SIM_ERR_INVALID_TYPE = -2078,          /* value type that does not suit the register */
    SIM_ERR_TIMEOUT = -2120,               /* Fg_getLastPicNumberBlockingEx: picture never comes */
    SIM_ERR_NOT_SUPPORTED = -2130,         /* shading and XML on an inner handle */
    SIM_ERR_FILE_CONTENT = -5000,          /* a configuration file line that cannot be applied */
    SIM_ERR_WRITE = -5001,                 /* a write to a configuration file failed */
    SIM_ERR_VALUE_OUT_OF_RANGE = -6000     /* value wider than the register or outside the parameter's range */
};

/* Journal entry sources and operations. */
enum SimSource { SIM_SOURCE_INNER = 1, SIM_SOURCE_BRIXHW = 2, SIM_SOURCE_QDLRT = 3, SIM_SOURCE_SDK = 4 };
enum SimOperation { SIM_OP_SET = 1, SIM_OP_GET = 2, SIM_OP_CALL = 4 };

typedef struct SimJournalEntry {
    int32_t source;        /* SimSource: inner handle, brix_hw, qdlrt, or varnlib5's application side */
    int32_t operation;     /* SimOperation */
    uint32_t boardHandle;  /* board of the access; 0 for qdlrt calls */
    int32_t id;            /* identifier as the caller gave it (inner or qdlrt identifier) */
    uint32_t index;        /* DMA index of an inner-handle access; 0 otherwise */
    int32_t valueType;     /* SDK value type code; brix_hw: 2 (32-bit) or 4 (wider register) */
    int32_t result;        /* what the call answered */
    uint32_t firstElement; /* memory accesses (4096/4098): first element and element count */
    uint32_t elementCount;
    char name[256];        /* register or parameter name ("" when the identifier is unknown);
                              for SIM_OP_CALL the function's name */
    char value[1024];      /* value written or read, as text ("" when the call failed);
                              for SIM_OP_CALL the arguments. Cut to fit; see simboard_journalValue */
} SimJournalEntry;

/* Counters. */
enum SimCounter {
    SIM_COUNT_IMAGE_OPEN = 1,        /* images opened (file or memory) */
    SIM_COUNT_IMAGE_CLOSE = 2,       /* images closed */
    SIM_COUNT_IMAGE_CLOSE_INVALID = 3, /* qdl_closeImage with a handle that was not open */
    SIM_COUNT_IMAGES_OPEN = 4,       /* images open now */
    SIM_COUNT_INNER_OPEN = 5,        /* inner handles opened */
    SIM_COUNT_INNER_FREE = 6,        /* inner handles freed */
    SIM_COUNT_INNER_LIVE = 7,        /* inner handles open now */
    SIM_COUNT_APPLET_OPEN = 8,       /* applets opened through Fg_Init/Fg_InitEx */
    SIM_COUNT_APPLET_FREE = 9,       /* applet records freed */
    SIM_COUNT_STRINGS_LIVE = 10      /* type-22 strings handed out by inner handles and not given back */
};

/* Everything back to the start: board values, journal, faults, counters.
 * Open images and handles stay valid. */
SIMBOARD_API void simboard_reset(void);

/* ---- journal ---- */
SIMBOARD_API uint32_t simboard_journalCount(void);
/* 0, or SIM_ERR_INVALID_PARAMETER for an index past the end or a null entry. */
SIMBOARD_API int simboard_journalEntry(uint32_t index, SimJournalEntry* entry);
/* The whole value text of an entry: copies at most size - 1 bytes and a NUL;
 * answers the text's full length, or SIM_ERR_INVALID_PARAMETER. */
SIMBOARD_API int simboard_journalValue(uint32_t index, char* buffer, uint32_t size);
SIMBOARD_API void simboard_journalClear(void);
/* Whether memory writes keep their elements in the journal (on, also after
 * simboard_reset); off, such a write is journaled with its first element and
 * count but no values, for tests that write memories many times and read no
 * values back from the journal. */
SIMBOARD_API void simboard_journalElements(int keep);

/* ---- register values (not journaled) ---- */
SIMBOARD_API int simboard_presetInt(uint32_t boardHandle, const char* registerName, uint64_t value);
SIMBOARD_API int simboard_presetDouble(uint32_t boardHandle, const char* registerName, double value);
SIMBOARD_API int simboard_presetText(uint32_t boardHandle, const char* registerName, const char* text);
/* Elements first .. first + count - 1 of a memory register. */
SIMBOARD_API int simboard_presetMemory(uint32_t boardHandle, const char* registerName, uint32_t first,
                                       uint32_t count, const uint64_t* values);
/* Peek answers 0, or SIM_ERR_INVALID_PARAMETER when the board's design has no
 * such register (or its value cannot be shown in the asked form). A board's
 * design is the image of the inner handle opened last on it. */
SIMBOARD_API int simboard_peekInt(uint32_t boardHandle, const char* registerName, uint64_t* value);
SIMBOARD_API int simboard_peekDouble(uint32_t boardHandle, const char* registerName, double* value);
/* Copies at most size - 1 bytes and a NUL; answers the full length or an error. */
SIMBOARD_API int simboard_peekText(uint32_t boardHandle, const char* registerName, char* buffer, uint32_t size);
SIMBOARD_API int simboard_peekMemory(uint32_t boardHandle, const char* registerName, uint32_t first,
                                     uint32_t count, uint64_t* values);
/* Whether the register was written (through the inner handle or brix_hw) or preset. */
SIMBOARD_API int simboard_wasWritten(uint32_t boardHandle, const char* registerName);

/* Every register of the board's design in image order, one line each,
 * "Name=value\n" (texts quoted, memories as "#<elements>:<hash of the
 * elements>"): the whole register state in one text, to compare two states.
 * Copies at most size - 1 bytes and a NUL; answers the full length or an error. */
SIMBOARD_API int simboard_registerState(uint32_t boardHandle, char* buffer, uint32_t size);

/* ---- faults (all stay until simboard_clearFaults or simboard_reset) ---- */
/* Accesses of the register (by name, on every board, through the inner handle
 * and brix_hw) whose operation is in the mask (SIM_OP_SET | SIM_OP_GET) answer
 * code. code 0 removes the fault. */
SIMBOARD_API void simboard_failRegister(const char* registerName, int operations, int code);
/* Fg_getParameterIdByName of an inner handle answers `answer` for the name. */
SIMBOARD_API void simboard_failLookup(const char* name, int answer);
SIMBOARD_API void simboard_clearLookupFault(const char* name);
/* Fg_InitHandle and Fg_InitHandleSlaveAware return no handle; Fg_getLastErrorNumber(NULL)
 * then answers lastError (0 allowed). */
SIMBOARD_API void simboard_failInnerOpen(int enable, int lastError);
/* qdl_openImageFile and qdl_openImageMemory return no image. */
SIMBOARD_API void simboard_failImageOpen(int enable);
/* The varnlib5 function of that name, called with an inner handle, answers
 * result (a null pointer for pointer results) and sets the handle's last error
 * to lastError. Fg_FreeGrabber still frees the handle. */
SIMBOARD_API void simboard_failCall(const char* functionName, int result, int lastError);
SIMBOARD_API void simboard_clearFaults(void);

/* ---- counters ---- */
SIMBOARD_API int simboard_counter(int counter);
/* The applet identifier that Fg_getAppletId of an inner handle answers for a design. */
SIMBOARD_API int simboard_appletId(const char* designName);

#ifdef __cplusplus
}
#endif

#endif
