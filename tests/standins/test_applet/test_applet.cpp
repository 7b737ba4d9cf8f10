// A small applet library for testing the stand-ins from outside: the 32
// exports over a tiny parameter store (test_parameters.def), two camera
// processes of the test design, register writes and reads through an inner
// handle of varnlib5, which it loads by its bare name as an applet does.
//
// Start-up (Std_entry): load varnlib5 (-2031 when it cannot be loaded), open
// the embedded design image (-100), open the inner handle with
// Fg_InitHandleSlaveAware or else Fg_InitHandle (-2031 when neither exists;
// when no handle comes back, varnlib5's last error for no handle, or -100 when
// that is 0 or positive or the entry point is missing), resolve the registers
// and, unless bit 0 of the flags is set, write every default.
#include "applet_exports.h"
#include "brix_applet_icon.h"
#include "brix_design_image.h"
#include "core/platform/platform.h"
#include "qdlrt.h"
#include "varnlib5.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
// C linkage keeps the plain function names, by which the exports are looked up at run time.
#define TEST_APPLET_EXPORT extern "C" __declspec(dllexport)
#else
#define TEST_APPLET_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

namespace platform = brix::templates::platform;

// The order matters: buildTrees uses the value as an index into its table of node kinds, so a new
// kind needs an entry there too. Status marks a parameter that is read from its register each time
// and cannot be set.
enum Kind { Int, Int64, Double, Text, Enum, Status };

// One row of the parameter table. An empty suffix means that the parameter has no register and
// lives only in the applet's store. The limits are inclusive and do not apply to Text; initial is
// text for every kind and is converted at the start.
struct Parameter {
    const char* name;
    int id;
    Kind kind;
    const char* suffix;
    double min;
    double max;
    const char* initial;
};

// The position in this table is the index that Fg_getParameterName and Fg_getParameterId take and
// the child index in the parameter tree. Reordering the rows therefore changes what callers see.
const Parameter kParameters[] = {
#define TEST_PARAMETER(name, id, kind, suffix, min, max, initial) {name, id, kind, suffix, min, max, initial},
#include "test_parameters.def"
};
// Bounds both the dma index and the port: 0 and 1 are valid.
constexpr int kProcesses = 2;

// Gives null for an unknown id. Fg_loadConfig relies on this, as it passes on the negative code of
// a failed name lookup.
const Parameter* parameterOf(int id) {
    for (const Parameter& p : kParameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Entry points of varnlib5, filled in by Std_entry. The applet exports functions of the same
// names, so inner calls go through these pointers and not through a direct call. An entry the
// library lacks stays null, and callers test for that.
struct Sdk {
    platform::ModuleHandle module = nullptr;
// The leading :: picks the global declaration, since the member has the same name; its type gives
// the pointer the matching signature.
#define SDK_FUNCTION(name) decltype(&::name) name = nullptr;
    SDK_FUNCTION(Fg_InitHandleSlaveAware)
    SDK_FUNCTION(Fg_InitHandle)
    SDK_FUNCTION(Fg_getLastErrorNumber)
    SDK_FUNCTION(Fg_getParameterIdByName)
    SDK_FUNCTION(Fg_setParameterWithType)
    SDK_FUNCTION(Fg_getParameterWithType)
    SDK_FUNCTION(Fg_AcquireEx)
    SDK_FUNCTION(Fg_stopAcquireEx)
    SDK_FUNCTION(Fg_getLastPicNumberEx)
    SDK_FUNCTION(Fg_getLastPicNumberBlockingEx)
    SDK_FUNCTION(Fg_getStatusEx)
    SDK_FUNCTION(Fg_getAppletId)
    SDK_FUNCTION(Fg_FreeGrabber)
#undef SDK_FUNCTION
};

struct Value {
    // A double holds every 32-bit integer exactly, signed or unsigned, so one field can serve the
    // numeric kinds.
    double number = 0;  // Int, Int64, Double, Enum
    std::string text;
};

// State of one opened applet, reached through appletObject of the Fg_Struct. It owns the strings,
// the image and the loaded library. The inner handle is not released by the destructor;
// Fg_FreeGrabber has to do that first.
struct Applet {
    Sdk sdk;
    std::uint32_t board = 0;
    QdlImageHandle image = 0;
    Fg_Struct* inner = nullptr;
    int lastError = 0;
    // The key is parameter id and dma index, so both processes keep their own value.
    std::map<std::pair<int, int>, Value> values;
    // Register ids by full register name, looked up once at the start.
    std::map<std::string, int> registerIds;
    // Strings handed to the caller and not yet returned. Only pointers found here are deleted, and
    // what is left goes with the applet.
    std::set<char*> strings;
    // Roots, children, leaves and names point into one another, so none of these vectors may grow
    // or move after buildTrees.
    std::vector<std::vector<ParameterInfoNode>> leaves;  // per port
    std::vector<ParameterInfoNode> roots;
    std::vector<std::vector<ParameterInfoNode*>> children;
    std::vector<std::string> names;

    // Also runs when Std_entry gives up early, so each handle is tested before it is released. No
    // inner handle exists at those exits.
    ~Applet() {
        for (char* s : strings) delete[] s;
        if (image != 0) qdl_closeImage(image);
        if (sdk.module != nullptr) platform::freeLibrary(sdk.module);
    }
};

// Gives null for a null record and for one already freed, because Fg_FreeGrabber clears the
// pointer. The exports turn that into -2001, null or 0.
Applet* objectOf(Fg_Struct* fg) { return fg != nullptr ? static_cast<Applet*>(fg->appletObject) : nullptr; }

// The dma index becomes the process number: suffix Buffer_0_Width with dma 1 gives
// Device1_Process1_Buffer_0_Width.
std::string registerName(const Parameter& p, int dma) {
    return "Device1_Process" + std::to_string(dma) + "_" + p.suffix;
}

// Writes a register by its name, using the id found at the start; the dma index goes along as the
// index of the write. Without the entry point or an inner handle the answer is -12; otherwise the
// inner result comes back as it is.
int innerSet(Applet& a, const std::string& name, const void* value, int dma, int type) {
    if (a.sdk.Fg_setParameterWithType == nullptr || a.inner == nullptr) return -12;
    return a.sdk.Fg_setParameterWithType(a.inner, a.registerIds[name], value, static_cast<unsigned>(dma), type);
}

int innerGet(Applet& a, const std::string& name, void* value, int dma, int type) {
    if (a.sdk.Fg_getParameterWithType == nullptr || a.inner == nullptr) return -12;
    return a.sdk.Fg_getParameterWithType(a.inner, a.registerIds[name], value, static_cast<unsigned>(dma), type);
}

// Checks and stores a value; writes its register when it has one.
int setValue(Applet& a, const Parameter& p, int dma, const void* value, int type) {
    // The exports convert an unsigned index to int, so a very large one arrives negative and is
    // caught by the lower bound.
    if (value == nullptr || dma < 0 || dma >= kProcesses) return -2070;
    Value v;
    switch (p.kind) {
    case Status: return -12;
    case Text:
        if (type != FG_PARAM_TYPE_CHAR_PTR) return -2078;
        // Text is copied into the store, so the caller's string need not outlive the call.
        v.text = static_cast<const char*>(value);
        break;
    case Double:
        if (type != FG_PARAM_TYPE_DOUBLE) return -2078;
        // Copying the bytes avoids any demand on the alignment of the caller's pointer.
        std::memcpy(&v.number, value, sizeof v.number);
        // NaN has to be stopped here: it compares false with both limits and would pass the range
        // check below.
        if (!std::isfinite(v.number)) return -6000;
        break;
    // Covers Int, Int64 and Enum. All three take 32-bit values, but 64-bit types are accepted for
    // Int64 alone.
    default:
        if (type == FG_PARAM_TYPE_INT32_T) {
            std::int32_t i;
            std::memcpy(&i, value, sizeof i);
            v.number = i;
        } else if (type == FG_PARAM_TYPE_UINT32_T) {
            std::uint32_t u;
            std::memcpy(&u, value, sizeof u);
            // Keeps the unsigned meaning: 0xFFFFFFFF becomes 4294967295 and not -1 before the
            // range check.
            v.number = u;
        } else if (type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T) {
            if (p.kind != Int64) return -2078;
            std::int64_t i;
            std::memcpy(&i, value, sizeof i);
            v.number = static_cast<double>(i);
        } else {
            return -2078;
        }
    }
    // The check comes before the register write, so a refused value changes neither board nor
    // store.
    if (p.kind != Text && (v.number < p.min || v.number > p.max)) return -6000;
    // A parameter without a suffix skips the write and is only stored.
    if (p.suffix[0] != '\0') {
        int rc = 0;
        if (p.kind == Text) rc = innerSet(a, registerName(p, dma), v.text.c_str(), dma, FG_PARAM_TYPE_CHAR_PTR);
        else if (p.kind == Double) rc = innerSet(a, registerName(p, dma), &v.number, dma, FG_PARAM_TYPE_DOUBLE);
        else {
            const std::uint32_t u = static_cast<std::uint32_t>(v.number);
            rc = innerSet(a, registerName(p, dma), &u, dma, FG_PARAM_TYPE_UINT32_T);
        }
        // Returning before the store is updated keeps the old value when the register write fails,
        // so a later read does not report a value the board refused.
        if (rc != 0) return rc;
    }
    a.values[{p.id, dma}] = v;
    return 0;
}

int getValue(Applet& a, const Parameter& p, int dma, void* value, int type) {
    if (value == nullptr || dma < 0 || dma >= kProcesses) return -2070;
    // Works on a copy, so the register value of a Status parameter does not end up in the store.
    // An entry that does not exist yet is created empty.
    Value v = a.values[{p.id, dma}];
    if (p.kind == Status) {
        std::uint32_t u = 0;
        // A Status parameter is read from the board on each call; every other kind is answered
        // from the store without touching a register.
        const int rc = innerGet(a, registerName(p, dma), &u, dma, FG_PARAM_TYPE_UINT32_T);
        if (rc != 0) return rc;
        v.number = u;
    }
    if (p.kind == Text) {
        // With this type, value is the address of a char pointer. The applet allocates the copy
        // and records it; the caller returns it through Fg_freeParameterStringWithType, or it is
        // deleted with the applet.
        if (type == FG_PARAM_TYPE_CHAR_PTR_PTR) {
            char* copy = new char[v.text.size() + 1];
            std::memcpy(copy, v.text.c_str(), v.text.size() + 1);
            a.strings.insert(copy);
            std::memcpy(value, &copy, sizeof copy);
            return 0;
        }
        if (type != FG_PARAM_TYPE_CHAR_PTR) return -2078;
        // Here value is the caller's own buffer. No size is passed, so it must hold the text plus
        // the closing zero.
        std::memcpy(value, v.text.c_str(), v.text.size() + 1);
        return 0;
    }
    if (p.kind == Double) {
        if (type != FG_PARAM_TYPE_DOUBLE) return -2078;
        std::memcpy(value, &v.number, sizeof v.number);
        return 0;
    }
    if (type == FG_PARAM_TYPE_INT32_T || type == FG_PARAM_TYPE_UINT32_T) {
        // Reading is stricter than writing: setValue accepts 32-bit types for Int64, but a read
        // must use a 64-bit type.
        if (p.kind == Int64) return -2078;
        const std::uint32_t u = static_cast<std::uint32_t>(v.number);
        std::memcpy(value, &u, sizeof u);
        return 0;
    }
    if ((type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T) && p.kind == Int64) {
        const std::int64_t i = static_cast<std::int64_t>(v.number);
        std::memcpy(value, &i, sizeof i);
        return 0;
    }
    return -2078;
}

// Builds one tree per port: a category root with a leaf for each table row. The trees are filled
// once and hold the limits, not the current values.
void buildTrees(Applet& a) {
    // These arrays are static because the nodes keep pointers to them after the function has
    // returned.
    static const char* const kEnumNames[] = {"Off", "On"};
    static const char* const kEnumSymbols[] = {"FG_OFF", "FG_ON"};
    static std::int32_t kEnumValues[] = {0, 1};
    const std::size_t count = sizeof kParameters / sizeof kParameters[0];
    // All vectors get their final size before an address is taken; growing one later would leave
    // the stored pointers dangling.
    a.leaves.assign(kProcesses, std::vector<ParameterInfoNode>(count));
    a.roots.assign(kProcesses, ParameterInfoNode{});
    a.children.assign(kProcesses, std::vector<ParameterInfoNode*>(count));
    // The list is completed before the loop below takes c_str() pointers. A short string can keep
    // its characters inside the object, so a reallocation would move them.
    for (const Parameter& p : kParameters) a.names.push_back(p.name);
    for (int port = 0; port < kProcesses; ++port) {
        ParameterInfoNode& root = a.roots[port];
        // Zeroes the whole node including its union, so fields not set below are null or 0.
        std::memset(&root, 0, sizeof root);
        root.kind = PINODE_CATEGORY;
        root.displayName = const_cast<char*>("Test");
        root.port = port;
        root.u.category.childCount = static_cast<std::int32_t>(count);
        // The leaves take the indices 0 to count - 1, which makes count the next free one: with 7
        // parameters the leaves end at 6.
        root.u.category.nextChildIndex = static_cast<std::int32_t>(count);
        root.u.category.children = a.children[port].data();
        for (std::size_t i = 0; i < count; ++i) {
            const Parameter& p = kParameters[i];
            ParameterInfoNode& n = a.leaves[port][i];
            std::memset(&n, 0, sizeof n);
            // In the order of Kind; the last entry shows Status as a plain integer.
            static const int kNodeKind[] = {PINODE_INTEGER, PINODE_INTEGER64, PINODE_DOUBLE, PINODE_STRING,
                                            PINODE_ENUMERATION, PINODE_INTEGER};
            n.kind = kNodeKind[p.kind];
            n.childIndex = static_cast<std::int32_t>(i);
            n.displayName = const_cast<char*>(a.names[i].c_str());
            n.sdkName = const_cast<char*>(a.names[i].c_str());
            n.access = p.kind == Status ? PIACCESS_READ : (PIACCESS_READ | PIACCESS_WRITE | PIACCESS_THIRD);
            n.rangeMode = 1;
            n.visible = 1;
            n.id = p.id;
            n.port = port;
            // Only the union member that fits the kind is written. Text nodes get no range.
            if (p.kind == Double) {
                n.u.real.min = p.min;
                n.u.real.max = p.max;
            } else if (p.kind == Int64) {
                n.u.integer64.min = static_cast<std::int64_t>(p.min);
                n.u.integer64.max = static_cast<std::int64_t>(p.max);
                n.u.integer64.inc = 1;
            } else if (p.kind == Enum) {
                n.u.enumeration.entryCount = 2;
                n.u.enumeration.entryNames = const_cast<char**>(kEnumNames);
                n.u.enumeration.entryValues = kEnumValues;
                n.u.enumeration.entrySymbols = const_cast<char**>(kEnumSymbols);
            } else if (p.kind != Text) {
                // Int and Status arrive here.
                n.u.integer.min = static_cast<std::int32_t>(p.min);
                n.u.integer.max = static_cast<std::int32_t>(p.max);
                n.u.integer.inc = 1;
            }
            a.children[port][i] = &n;
        }
    }
}

// Forwarding rule of the acquisition calls.
template <typename Fn, typename... Args>
int forward(Fg_Struct* fg, Fn Sdk::*entry, Args... args) {
    // The member pointer selects the entry, and the arguments go on unchanged and in order, so
    // each export below must list them as its varnlib5 counterpart does.
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    Fn fn = a->sdk.*entry;
    if (fn == nullptr || a->inner == nullptr) return a->lastError = -12;
    const int rc = fn(a->inner, args...);
    // The return value and the error number can differ, for example -3 with -4444. The number is
    // fetched from the inner handle and kept, while the caller still gets the return value.
    if (rc < 0) {
        a->lastError = a->sdk.Fg_getLastErrorNumber != nullptr ? a->sdk.Fg_getLastErrorNumber(a->inner) : -12;
    } else {
        // Zero and positive results are both success, since some calls return a picture number or
        // a count.
        a->lastError = 0;
    }
    return rc;
}

}  // namespace

// Creates the applet object and hands it to the caller, who keeps it as appletObject until
// Fg_FreeGrabber deletes it. On failure it returns null with a negative code in error. The steps
// build on one another: library, image, inner handle, register ids, then defaults.
TEST_APPLET_EXPORT void* Std_entry(uint32_t boardHandle, int* error, int flags) {
    int local = 0;
    // A caller may leave out error; the code then goes into a local variable and the rest needs no
    // null test.
    if (error == nullptr) error = &local;
    *error = 0;
    // Like a real applet, stay loaded until the process ends once started (the
    // platform layer keeps process-wide state that must not vanish with us).
    platform::modulePathOfAddress(reinterpret_cast<const void*>(&Std_entry), true);
    // The unique_ptr cleans up on every early return, closing whatever has been opened so far.
    auto a = std::make_unique<Applet>();
    a->board = boardHandle;
    a->sdk.module = platform::loadLibrary(platform::sharedLibraryFileName("varnlib5").c_str());
    if (a->sdk.module == nullptr) {
        *error = -2031;
        return nullptr;
    }
// The macro argument serves as both member name and symbol name, so the two cannot drift apart.
// Missing symbols are not an error yet; the later steps decide what they need.
#define SDK_RESOLVE(name) \
    a->sdk.name = reinterpret_cast<decltype(a->sdk.name)>(platform::getSymbol(a->sdk.module, #name));
    SDK_RESOLVE(Fg_InitHandleSlaveAware)
    SDK_RESOLVE(Fg_InitHandle)
    SDK_RESOLVE(Fg_getLastErrorNumber)
    SDK_RESOLVE(Fg_getParameterIdByName)
    SDK_RESOLVE(Fg_setParameterWithType)
    SDK_RESOLVE(Fg_getParameterWithType)
    SDK_RESOLVE(Fg_AcquireEx)
    SDK_RESOLVE(Fg_stopAcquireEx)
    SDK_RESOLVE(Fg_getLastPicNumberEx)
    SDK_RESOLVE(Fg_getLastPicNumberBlockingEx)
    SDK_RESOLVE(Fg_getStatusEx)
    SDK_RESOLVE(Fg_getAppletId)
    SDK_RESOLVE(Fg_FreeGrabber)
#undef SDK_RESOLVE
    a->image = qdl_openImageMemory(brix::brix_design_image, brix::brix_design_image_size, 1);
    if (a->image == 0) {
        *error = -100;
        return nullptr;
    }
    if (a->sdk.Fg_InitHandleSlaveAware == nullptr && a->sdk.Fg_InitHandle == nullptr) {
        *error = -2031;
        return nullptr;
    }
    // The slave-aware entry is preferred because it alone takes the flags. With the older one, the
    // flags act only on the defaults below.
    a->inner = a->sdk.Fg_InitHandleSlaveAware != nullptr
                   ? a->sdk.Fg_InitHandleSlaveAware("TestApplet.qdl", boardHandle, a->image, flags)
                   : a->sdk.Fg_InitHandle("TestApplet.qdl", boardHandle, a->image);
    if (a->inner == nullptr) {
        // There is no handle to ask, so the error is requested with null. A code of 0 or above
        // becomes -100, because a null result must never come with an error that looks like
        // success.
        const int code = a->sdk.Fg_getLastErrorNumber != nullptr ? a->sdk.Fg_getLastErrorNumber(nullptr) : -100;
        *error = code < 0 ? code : -100;
        return nullptr;
    }
    for (const Parameter& p : kParameters) {
        for (int dma = 0; dma < kProcesses; ++dma) {
            if (p.suffix[0] == '\0') continue;
            const std::string name = registerName(p, dma);
            // The ids must be known before the defaults are written, as setValue reaches its
            // registers through this map. A failed lookup stores its result here and does not end
            // the start.
            a->registerIds[name] =
                a->sdk.Fg_getParameterIdByName != nullptr ? a->sdk.Fg_getParameterIdByName(a->inner, name.c_str()) : -12;
        }
    }
    buildTrees(*a);
    for (const Parameter& p : kParameters) {
        for (int dma = 0; dma < kProcesses; ++dma) {
            Value v;
            v.text = p.kind == Text ? p.initial : "";
            v.number = p.kind == Text ? 0 : std::atof(p.initial);
            // Stored even when nothing is written, so with bit 0 set a read still answers with the
            // initial value.
            a->values[{p.id, dma}] = v;
            if ((flags & 1) != 0 || p.kind == Status) continue;
            if (p.kind == Text) {
                // The result of a default write is not examined, so a refused one does not stop
                // the start; the initial value stored above remains.
                setValue(*a, p, dma, p.initial, FG_PARAM_TYPE_CHAR_PTR);
            } else if (p.kind == Double) {
                setValue(*a, p, dma, &v.number, FG_PARAM_TYPE_DOUBLE);
            } else if (p.kind == Int64) {
                // Passed as 64 bits, because an initial value of this kind may not fit into 32.
                const std::int64_t i = static_cast<std::int64_t>(v.number);
                setValue(*a, p, dma, &i, FG_PARAM_TYPE_INT64_T);
            } else {
                const std::uint32_t u = static_cast<std::uint32_t>(v.number);
                setValue(*a, p, dma, &u, FG_PARAM_TYPE_UINT32_T);
            }
        }
    }
    // Ownership leaves the unique_ptr only here, after everything has succeeded.
    return a.release();
}

TEST_APPLET_EXPORT int Fg_FreeGrabber(Fg_Struct* fg) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    int rc = 0;
    // The inner handle goes first: deleting the applet gives up its hold on the library that this
    // call runs in.
    if (a->sdk.Fg_FreeGrabber != nullptr && a->inner != nullptr) rc = a->sdk.Fg_FreeGrabber(a->inner);
    delete a;
    // Marks the record as closed, so a second call finds no applet and answers -2001 without
    // deleting twice.
    fg->appletObject = nullptr;
    return rc;
}

TEST_APPLET_EXPORT int Fg_setParameterWithType(Fg_Struct* fg, int id, const void* value, unsigned int dma, int type) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    const Parameter* p = parameterOf(id);
    // Every outcome becomes the last error, so a success clears an earlier failure. Without an
    // applet there is nowhere to keep the code.
    return a->lastError = p != nullptr ? setValue(*a, *p, static_cast<int>(dma), value, type) : -2070;
}

TEST_APPLET_EXPORT int Fg_getParameterWithType(Fg_Struct* fg, int id, void* value, unsigned int dma, int type) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    const Parameter* p = parameterOf(id);
    return a->lastError = p != nullptr ? getValue(*a, *p, static_cast<int>(dma), value, type) : -2070;
}

TEST_APPLET_EXPORT int Fg_freeParameterStringWithType(Fg_Struct* fg, int, void* value, unsigned int, int type) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    if (type != FG_PARAM_TYPE_CHAR_PTR_PTR) return -2078;
    // For this call value is the string pointer itself, not its address as in the read that
    // produced it.
    char* s = static_cast<char*>(value);
    // erase returns 0 for a pointer this applet did not hand out or has already taken back, so it
    // is refused and never deleted.
    if (a->strings.erase(s) == 0) return a->lastError = -2070;
    delete[] s;
    return 0;
}

TEST_APPLET_EXPORT int Fg_getNrOfParameter(Fg_Struct* fg) {
    return objectOf(fg) != nullptr ? static_cast<int>(sizeof kParameters / sizeof kParameters[0]) : -2001;
}

TEST_APPLET_EXPORT const char* Fg_getParameterName(Fg_Struct* fg, int index) {
    // Valid indices are table positions from 0 to one below the parameter count.
    if (objectOf(fg) == nullptr || index < 0 || index >= Fg_getNrOfParameter(fg)) return nullptr;
    return kParameters[index].name;
}

TEST_APPLET_EXPORT int Fg_getParameterId(Fg_Struct* fg, int index) {
    if (objectOf(fg) == nullptr) return -2001;
    if (index < 0 || index >= Fg_getNrOfParameter(fg)) return -2070;
    return kParameters[index].id;
}

TEST_APPLET_EXPORT int Fg_getParameterIdByName(Fg_Struct* fg, const char* name) {
    if (objectOf(fg) == nullptr) return -2001;
    for (const Parameter& p : kParameters) {
        // Names are compared exactly, including case. A null name matches no row and ends in
        // -2070.
        if (name != nullptr && std::strcmp(name, p.name) == 0) return p.id;
    }
    return -2070;
}

TEST_APPLET_EXPORT ParameterInfoNode* Fg_getParameterInfo(Fg_Struct* fg, int port) {
    Applet* a = objectOf(fg);
    if (a == nullptr || port < 0 || port >= kProcesses) return nullptr;
    // The tree stays the applet's property: callers must not free it or use it after
    // Fg_FreeGrabber.
    return &a->roots[static_cast<std::size_t>(port)];
}

TEST_APPLET_EXPORT int Fg_getParameterInfoXML(Fg_Struct* fg, int port, char* buffer, unsigned int* length) {
    if (objectOf(fg) == nullptr) return -2001;
    if (length == nullptr || port < 0 || port >= kProcesses) return -2070;
    // The text is built anew on every call and depends only on the table, so both ports give the
    // same length and content.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<RegisterDescription ModelName=\"TestApplet\">\n";
    for (const Parameter& p : kParameters) xml += "  <Node Name=\"" + std::string(p.name) + "\"/>\n";
    xml += "</RegisterDescription>\n";
    // Counts the closing zero, which the memcpy below copies too.
    const unsigned needed = static_cast<unsigned>(xml.size() + 1);
    if (buffer == nullptr) {
        *length = needed;
        return 0;
    }
    // On entry length is the size of the buffer. If it is too small, the buffer stays untouched
    // and length returns the size to allocate before trying again.
    if (*length < needed) {
        *length = needed;
        return -500;
    }
    std::memcpy(buffer, xml.c_str(), needed);
    *length = needed;
    return 0;
}

TEST_APPLET_EXPORT int Fg_saveConfig(Fg_Struct* fg, const char* fileName) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    // Binary mode keeps the line ends as a single \n on Windows too; Fg_loadConfig reads in the
    // same mode and would otherwise see a \r in each value.
    std::ofstream out(fileName != nullptr ? fileName : "", std::ios::binary | std::ios::trunc);
    if (!out) return a->lastError = -2076;
    for (const Parameter& p : kParameters) {
        // Status parameters cannot be set, so a saved line for one would make the load fail.
        if (p.kind == Status) continue;
        for (int dma = 0; dma < kProcesses; ++dma) {
            const Value& v = a->values[{p.id, dma}];
            // One line per parameter and process, for example TEST_GAIN[1]=2.5, taken from the
            // store and not from the registers.
            out << p.name << '[' << dma << "]=";
            if (p.kind == Text) out << v.text;
            else out << v.number;
            out << "\n";
        }
    }
    // Forces buffered text out, so that a failed write shows in the stream state tested next.
    out.flush();
    return a->lastError = out ? 0 : -5001;
}

// Applies the file line by line through setValue, so loaded values are checked and reach the
// registers like any others. An error ends the load at once, and the lines before it stay in
// effect.
TEST_APPLET_EXPORT int Fg_loadConfig(Fg_Struct* fg, const char* fileName) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return -2001;
    std::ifstream in(fileName != nullptr ? fileName : "", std::ios::binary);
    if (!in) return a->lastError = -2076;
    std::string line;
    while (std::getline(in, line)) {
        // For TEST_GAIN[1]=2.5 the bracket is at 9 and ]= at 11: the name is the first 9
        // characters, the index the one at 10, and the value starts at 13.
        const std::size_t open = line.find('['), eq = line.find("]=");
        if (open == std::string::npos || eq == std::string::npos) return a->lastError = -5000;
        const std::string name = line.substr(0, open);
        const int dma = std::atoi(line.substr(open + 1, eq - open - 1).c_str());
        const std::string text = line.substr(eq + 2);
        // An unknown name yields a negative code, for which parameterOf finds nothing.
        const Parameter* p = parameterOf(Fg_getParameterIdByName(fg, name.c_str()));
        if (p == nullptr) return a->lastError = -5000;
        int rc = 0;
        if (p->kind == Text) rc = setValue(*a, *p, dma, text.c_str(), FG_PARAM_TYPE_CHAR_PTR);
        else if (p->kind == Double) {
            const double d = std::atof(text.c_str());
            rc = setValue(*a, *p, dma, &d, FG_PARAM_TYPE_DOUBLE);
        } else {
            const std::int64_t i = std::atoll(text.c_str());
            // For Int and Enum, setValue copies only the first four bytes of i, which on a
            // little-endian machine are its low half.
            rc = setValue(*a, *p, dma, &i, p->kind == Int64 ? FG_PARAM_TYPE_INT64_T : FG_PARAM_TYPE_INT32_T);
        }
        // Whatever setValue objected to, the caller sees the one code for a bad file.
        if (rc != 0) return a->lastError = -5000;
    }
    return a->lastError = 0;
}

TEST_APPLET_EXPORT int Fg_AcquireEx(Fg_Struct* fg, unsigned int dma, int count, int flag, void* mem) {
    return forward(fg, &Sdk::Fg_AcquireEx, dma, count, flag, mem);
}
TEST_APPLET_EXPORT int Fg_stopAcquireEx(Fg_Struct* fg, unsigned int dma, void* mem, int flag) {
    return forward(fg, &Sdk::Fg_stopAcquireEx, dma, mem, flag);
}
TEST_APPLET_EXPORT int Fg_getLastPicNumberEx(Fg_Struct* fg, unsigned int dma, void* mem) {
    return forward(fg, &Sdk::Fg_getLastPicNumberEx, dma, mem);
}
TEST_APPLET_EXPORT int Fg_getLastPicNumberBlockingEx(Fg_Struct* fg, int picture, unsigned int dma, int timeout, void* mem) {
    return forward(fg, &Sdk::Fg_getLastPicNumberBlockingEx, picture, dma, timeout, mem);
}
TEST_APPLET_EXPORT int Fg_getStatusEx(Fg_Struct* fg, int parameter, int data, unsigned int dma, void* mem) {
    return forward(fg, &Sdk::Fg_getStatusEx, parameter, data, dma, mem);
}
TEST_APPLET_EXPORT int Fg_getAppletId(Fg_Struct* fg, const char* ignored) {
    return forward(fg, &Sdk::Fg_getAppletId, ignored);
}

TEST_APPLET_EXPORT int Fg_getLastErrorNumber(Fg_Struct* fg) {
    Applet* a = objectOf(fg);
    // Reading the error does not clear it.
    return a != nullptr ? a->lastError : -2001;
}

TEST_APPLET_EXPORT uint64_t Fg_getEventMask(Fg_Struct* fg, const char* name) {
    Applet* a = objectOf(fg);
    if (a == nullptr || name == nullptr) return 0;
    // An event's bit is its index in the image, and a 64-bit mask has room for indices 0 to 63.
    // The third event, index 2, gives 4. An unknown name gives 0, which is no event's mask.
    for (int i = 0; i < 64; ++i) {
        const QdlEventRecord* e = qdl_describeEvent(a->image, i);
        // A null record marks the end of the image's event list.
        if (e == nullptr) break;
        // The one must be 64 bits wide, since shifting a plain int fails for the upper bits.
        if (std::strcmp(e->name, name) == 0) return std::uint64_t{1} << i;
    }
    return 0;
}

TEST_APPLET_EXPORT const char* Fg_getEventName(Fg_Struct* fg, uint64_t mask) {
    Applet* a = objectOf(fg);
    if (a == nullptr) return nullptr;
    for (int i = 0; i < 64; ++i) {
        const QdlEventRecord* e = qdl_describeEvent(a->image, i);
        if (e == nullptr) break;
        // Only a mask with exactly one bit can match: 4 finds index 2, while 6 finds nothing and
        // gives null.
        if (mask == (std::uint64_t{1} << i)) return e->name;
    }
    return nullptr;
}

// This applet has no shading. The allocation gives null and the calls below answer -2130 without
// looking at their arguments, so the full set of exports is still there.
TEST_APPLET_EXPORT void* Fg_AllocShading(Fg_Struct*, int, unsigned int) { return nullptr; }
TEST_APPLET_EXPORT int Fg_FreeShading(Fg_Struct*, void*) { return -2130; }
TEST_APPLET_EXPORT int Shad_SetSubValueLine(Fg_Struct*, void*, int, int, float) { return -2130; }
TEST_APPLET_EXPORT int Shad_SetMultValueLine(Fg_Struct*, void*, int, int, float) { return -2130; }
TEST_APPLET_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct*, void*, int, int, int) { return -2130; }
TEST_APPLET_EXPORT int Shad_GetMaxLine(Fg_Struct*, void*) { return -2130; }
TEST_APPLET_EXPORT int Shad_GetAccess(Fg_Struct*, void*) { return -2130; }
TEST_APPLET_EXPORT int Shad_FreeAccess(Fg_Struct*, void*) { return -2130; }
TEST_APPLET_EXPORT int Shad_WriteActLine(Fg_Struct*, void*, int) { return -2130; }

// Answers questions about the applet without an opened one. Numbers come back as the return value;
// texts and data blocks go through the output pointers with 0 as result. Callers must know from
// infoId which form applies.
TEST_APPLET_EXPORT int Info(int infoId, unsigned int camera, int, void* value, const char** text) {
    auto setText = [&](const char* t) {
        if (text != nullptr) *text = t;
        return 0;
    };
    // Hands out a pointer into the embedded array, so nothing is copied or freed. The size goes to
    // value as a 32-bit integer and is needed, as binary data has no end mark. Either output may
    // be null.
    auto setBlock = [&](const unsigned char* data, unsigned int size) {
        if (value != nullptr) {
            const std::int32_t s = static_cast<std::int32_t>(size);
            std::memcpy(value, &s, sizeof s);
        }
        if (text != nullptr) *text = reinterpret_cast<const char*>(data);
        return 0;
    };
    switch (infoId) {
    case 1041: return setBlock(brix::brix_applet_icon, brix::brix_applet_icon_size);
    case 1042: return setBlock(brix::brix_design_image, brix::brix_design_image_size);
    case 1792:
    case 4608: return kProcesses;
    case 4096: return setText("Test applet of the stand-ins: two cameras, a few parameters.");
    case 4176: return setText("TestApplet");
    case 4192: return setText("1.0.0");
    // camera is unsigned, so the upper bound is the only test needed: 0 and 1 give 1, anything
    // higher -2070.
    case 4624: return camera < kProcesses ? 1 : -2070;
    default: return -2130;
    }
}
