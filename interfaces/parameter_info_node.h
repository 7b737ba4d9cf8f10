/* Record layout of one node of a parameter-information tree, as handed out by
 * Fg_getParameterInfo of an applet library and of varnlib5's inner handle.
 * The field order is fixed; in a 32-bit build every pointer is 4 bytes and the
 * record is 88 bytes (checked below). In 64-bit builds pointers are 8 bytes and
 * the offsets move accordingly. */
#ifndef BRIX_PARAMETER_INFO_NODE_H
#define BRIX_PARAMETER_INFO_NODE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum ParameterInfoNodeKind {
    PINODE_CATEGORY = 0,
    PINODE_INTEGER = 1,
    PINODE_ENUMERATION = 3,
    PINODE_STRING = 5,
    PINODE_DOUBLE = 6,
    PINODE_INTEGER_ARRAY = 7,
    PINODE_DOUBLE_ARRAY = 8,
    PINODE_INTEGER64 = 9,
    PINODE_INTEGER_KIND11 = 11,
    PINODE_INTEGER64_KIND12 = 12
};

enum ParameterInfoAccess { PIACCESS_READ = 1, PIACCESS_WRITE = 2, PIACCESS_THIRD = 4 };

typedef struct ParameterInfoNode ParameterInfoNode;

struct ParameterInfoNode {
    int32_t kind;
    int32_t childIndex;
    char* displayName;
    char* sdkName;
    int32_t access;
    int32_t rangeMode;
    int32_t visible;
    int32_t id;
    union {
        struct { /* kind 0 */
            int32_t childCount;
            ParameterInfoNode** children;
            int32_t nextChildIndex;
        } category;
        struct { /* kinds 1 and 11 */
            int32_t min;
            int32_t max;
            int32_t inc;
        } integer;
        struct { /* kind 3 */
            int32_t entryCount;
            char** entryNames;
            int32_t* entryValues;
            uintptr_t reserved[2];
            char** entrySymbols;
        } enumeration;
        struct { /* kind 5 */
            uintptr_t reserved;
            char* fileFilter;
        } string;
        struct { /* kind 6 */
            double min;
            double max;
            double inc;
        } real;
        struct { /* kind 7 */
            int32_t min;
            int32_t max;
            int32_t elementCount;
            int32_t zero;
            int32_t minAgain;
        } integerArray;
        struct { /* kind 8 */
            double min;
            double max;
            int32_t elementCount;
            int32_t zero;
            double minAgain;
        } doubleArray;
        struct { /* kinds 9 and 12 */
            int64_t min;
            int64_t max;
            int64_t inc;
        } integer64;
        unsigned char raw[32];
    } u;
    ParameterInfoNode* nextRoot;
    ParameterInfoNode* prevRoot;
    int32_t depth;
    char* parentName;
    char* unit;
    int32_t port;
};

#if defined(__cplusplus) && (UINTPTR_MAX == 0xFFFFFFFFu)
static_assert(sizeof(ParameterInfoNode) == 88, "32-bit node record is 88 bytes");
static_assert(__builtin_offsetof(ParameterInfoNode, u) == 32, "kind block at 32");
static_assert(__builtin_offsetof(ParameterInfoNode, u.enumeration.entrySymbols) == 52, "symbols at 52");
static_assert(__builtin_offsetof(ParameterInfoNode, nextRoot) == 64, "nextRoot at 64");
static_assert(__builtin_offsetof(ParameterInfoNode, port) == 84, "port at 84");
#endif

#ifdef __cplusplus
}
#endif

#endif
