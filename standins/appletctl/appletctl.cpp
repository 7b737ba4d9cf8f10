// appletctl: drives an applet library through the varnlib5 stand-in, as an
// application does, on a simulated board.
//
//   appletctl APPLET COMMAND [arguments] [--board N] [--flags N] [--dma N] [--port N]
//   appletctl --help | -h
//
// APPLET is a deliverable's name (found beside libvarnlib5) or a path to the
// library. Every command but info opens the applet with Fg_InitEx(APPLET,
// board, flags) and frees it at the end. Commands:
//   info                  the applet's Info answers (Fg_appletInfo), one per line:
//                         identifier, name, result, value, text
//   params                every registered parameter: index, identifier, name (tab-separated)
//   get NAME|ID           the parameter's value on DMA index --dma
//   set NAME|ID VALUE     sets it, then prints the value read back
//   save-config FILE      Fg_saveConfig
//   load-config FILE      Fg_loadConfig
//   xml                   Fg_getParameterInfoXML of --port (size query first)
//   events                every event with a name: index, mask, name
//   journal               the register writes of the start-up (Std_entry): register
//                         name, DMA index, value type, value (tab-separated)
// The value type of get and set comes from the parameter's node in the
// applet's parameter-information tree of port --dma: integer kinds use
// 32-bit types (1 when the value or the node's minimum is negative, else 2),
// 64-bit kinds types 3/4, doubles 5, strings 6 (set) and 22 (get, released
// again), enumerations take a number or an entry's name or symbol, arrays are
// read as a run of all elements. A parameter without a node is set as an
// integer when VALUE reads as one, else as a double, else as text, and read
// as a 32-bit integer, then as a double, then as text until one is accepted.
// A failed call prints "error <code>" and the program exits with 1. --help or
// -h (anywhere on the command line) prints the usage on standard output and
// exits with 0; a wrong command line prints it on standard error and exits
// with 2.
#include "simboard.h"
#include "varnlib5.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string applet;
    std::string command;
    std::vector<std::string> arguments;
    unsigned board = 0;
    int flags = 0;
    unsigned dma = 0;
    int port = 0;
};

struct Failure {
    std::string what;
    int code;
};

const char kUsage[] =
    "usage: appletctl APPLET COMMAND [arguments] [--board N] [--flags N] [--dma N] [--port N]\n"
    "       appletctl --help | -h\n"
    "commands: info | params | get NAME|ID | set NAME|ID VALUE | save-config FILE |\n"
    "          load-config FILE | xml | events | journal\n";

// A wrong command line: the usage on standard error, exit status 2.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Asked for: the usage on standard output, exit status 0.
int help() {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool parseInteger(const std::string& text, long long& value) {
    if (text.empty()) return false;
    const char* b = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(b, &end, 0);
    if (errno == 0 && end != b && *end == '\0') return true;
    // Unsigned 64-bit values above the signed range.
    errno = 0;
    const unsigned long long u = std::strtoull(b, &end, 0);
    if (errno != 0 || end == b || *end != '\0' || text[0] == '-') return false;
    value = static_cast<long long>(u);
    return true;
}

bool parseDouble(const std::string& text, double& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    const auto r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

std::string formatDouble(double value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// A parameter node below a category (the root chain is not followed there).
ParameterInfoNode* findBelow(ParameterInfoNode* category, int id) {
    for (int i = 0; i < category->u.category.childCount; ++i) {
        ParameterInfoNode* child = category->u.category.children[i];
        if (child == nullptr) continue;
        if (child->kind != PINODE_CATEGORY) {
            if (child->id == id) return child;
        } else if (ParameterInfoNode* found = findBelow(child, id)) {
            return found;
        }
    }
    return nullptr;
}

// The parameter node of an identifier in a tree, searched through every root.
ParameterInfoNode* findNode(ParameterInfoNode* root, int id) {
    for (ParameterInfoNode* node = root; node != nullptr; node = node->nextRoot) {
        if (node->kind != PINODE_CATEGORY) {
            if (node->id == id) return node;
        } else if (ParameterInfoNode* found = findBelow(node, id)) {
            return found;
        }
    }
    return nullptr;
}

class Session {
public:
    explicit Session(const Options& o) : o_(o) {}
    ~Session() {
        if (fg_ != nullptr) Fg_FreeGrabber(fg_);
    }

    void open() {
        fg_ = Fg_InitEx(o_.applet.c_str(), o_.board, o_.flags);
        if (fg_ == nullptr) throw Failure{"opening " + o_.applet, Fg_getLastErrorNumber(nullptr)};
    }

    void close() {
        Fg_Struct* fg = fg_;
        fg_ = nullptr;
        const int rc = Fg_FreeGrabber(fg);
        if (rc != 0) throw Failure{"Fg_FreeGrabber", rc};
    }

    int identifier(const std::string& text) {
        long long value = 0;
        if (parseInteger(text, value)) return static_cast<int>(value);
        const int id = Fg_getParameterIdByName(fg_, text.c_str());
        if (id < 0) throw Failure{"Fg_getParameterIdByName " + text, id};
        return id;
    }

    ParameterInfoNode* node(int id) { return findNode(Fg_getParameterInfo(fg_, static_cast<int>(o_.dma)), id); }

    std::string get(int id) {
        ParameterInfoNode* n = node(id);
        if (n == nullptr) {
            std::string value;
            int rc = 0;
            for (int type : {FG_PARAM_TYPE_UINT32_T, FG_PARAM_TYPE_DOUBLE, FG_PARAM_TYPE_CHAR_PTR_PTR}) {
                rc = read(id, type, value);
                if (rc == 0) return value;
            }
            throw Failure{"Fg_getParameterWithType", rc};
        }
        std::string value;
        int rc = 0;
        switch (n->kind) {
        case PINODE_INTEGER:
        case PINODE_INTEGER_KIND11:
            rc = read(id, n->u.integer.min < 0 ? FG_PARAM_TYPE_INT32_T : FG_PARAM_TYPE_UINT32_T, value);
            break;
        case PINODE_ENUMERATION: {
            rc = read(id, FG_PARAM_TYPE_INT32_T, value);
            for (int i = 0; rc == 0 && i < n->u.enumeration.entryCount; ++i) {
                if (std::to_string(n->u.enumeration.entryValues[i]) == value && n->u.enumeration.entrySymbols != nullptr &&
                    n->u.enumeration.entrySymbols[i] != nullptr) {
                    value += std::string(" (") + n->u.enumeration.entrySymbols[i] + ")";
                    break;
                }
            }
            break;
        }
        case PINODE_INTEGER64:
        case PINODE_INTEGER64_KIND12:
            rc = read(id, n->u.integer64.min < 0 ? FG_PARAM_TYPE_INT64_T : FG_PARAM_TYPE_UINT64_T, value);
            break;
        case PINODE_DOUBLE: rc = read(id, FG_PARAM_TYPE_DOUBLE, value); break;
        case PINODE_STRING: rc = read(id, FG_PARAM_TYPE_CHAR_PTR_PTR, value); break;
        case PINODE_INTEGER_ARRAY:
        case PINODE_DOUBLE_ARRAY: {
            const bool real = n->kind == PINODE_DOUBLE_ARRAY;
            const std::uint32_t count = static_cast<std::uint32_t>(
                real ? n->u.doubleArray.elementCount : n->u.integerArray.elementCount);
            std::vector<std::uint32_t> ints(count);
            std::vector<double> reals(count);
            FieldArrayRecord record{real ? FG_PARAM_TYPE_DOUBLE : FG_PARAM_TYPE_UINT32_T, 0, count,
                                    real ? static_cast<void*>(reals.data()) : static_cast<void*>(ints.data())};
            rc = Fg_getParameterWithType(fg_, id, &record, o_.dma, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
            for (std::uint32_t i = 0; rc == 0 && i < count; ++i) {
                if (i != 0) value += ',';
                value += real ? formatDouble(reals[i]) : std::to_string(ints[i]);
            }
            break;
        }
        default: rc = read(id, FG_PARAM_TYPE_UINT32_T, value); break;
        }
        if (rc != 0) throw Failure{"Fg_getParameterWithType", rc};
        return value;
    }

    void set(int id, const std::string& text) {
        ParameterInfoNode* n = node(id);
        long long integer = 0;
        double real = 0.0;
        int rc = 0;
        const int kind = n != nullptr ? n->kind : -1;
        if (kind == PINODE_ENUMERATION && !parseInteger(text, integer)) {
            bool found = false;
            for (int i = 0; i < n->u.enumeration.entryCount && !found; ++i) {
                const char* name = n->u.enumeration.entryNames != nullptr ? n->u.enumeration.entryNames[i] : nullptr;
                const char* symbol = n->u.enumeration.entrySymbols != nullptr ? n->u.enumeration.entrySymbols[i] : nullptr;
                if ((name != nullptr && text == name) || (symbol != nullptr && text == symbol)) {
                    integer = n->u.enumeration.entryValues[i];
                    found = true;
                }
            }
            if (!found) throw Failure{"no entry '" + text + "'", -2070};
        }
        if (kind == PINODE_INTEGER || kind == PINODE_INTEGER_KIND11 || kind == PINODE_ENUMERATION ||
            (kind == -1 && parseInteger(text, integer))) {
            if (kind != PINODE_ENUMERATION && !parseInteger(text, integer)) throw Failure{"not an integer: " + text, -2070};
            if (integer < 0) {
                const std::int32_t v = static_cast<std::int32_t>(integer);
                rc = Fg_setParameterWithType(fg_, id, &v, o_.dma, FG_PARAM_TYPE_INT32_T);
            } else {
                const std::uint32_t v = static_cast<std::uint32_t>(integer);
                rc = Fg_setParameterWithType(fg_, id, &v, o_.dma, FG_PARAM_TYPE_UINT32_T);
            }
        } else if (kind == PINODE_INTEGER64 || kind == PINODE_INTEGER64_KIND12) {
            if (!parseInteger(text, integer)) throw Failure{"not an integer: " + text, -2070};
            rc = Fg_setParameterWithType(fg_, id, &integer, o_.dma,
                                         integer < 0 ? FG_PARAM_TYPE_INT64_T : FG_PARAM_TYPE_UINT64_T);
        } else if (kind == PINODE_DOUBLE || (kind == -1 && parseDouble(text, real))) {
            if (!parseDouble(text, real)) throw Failure{"not a number: " + text, -2070};
            rc = Fg_setParameterWithType(fg_, id, &real, o_.dma, FG_PARAM_TYPE_DOUBLE);
        } else if (kind == PINODE_STRING || kind == -1) {
            rc = Fg_setParameterWithType(fg_, id, text.c_str(), o_.dma, FG_PARAM_TYPE_CHAR_PTR);
        } else {
            throw Failure{"arrays cannot be set from the command line", -2078};
        }
        if (rc != 0) throw Failure{"Fg_setParameterWithType", rc};
    }

    Fg_Struct* record() { return fg_; }

private:
    int read(int id, int type, std::string& out) {
        union {
            std::int32_t i32;
            std::uint32_t u32;
            std::int64_t i64;
            std::uint64_t u64;
            double d;
            char* text;
        } v;
        std::memset(&v, 0, sizeof v);
        const int rc = Fg_getParameterWithType(fg_, id, &v, o_.dma, type);
        if (rc != 0) return rc;
        switch (type) {
        case FG_PARAM_TYPE_INT32_T: out = std::to_string(v.i32); break;
        case FG_PARAM_TYPE_UINT32_T: out = std::to_string(v.u32); break;
        case FG_PARAM_TYPE_INT64_T: out = std::to_string(v.i64); break;
        case FG_PARAM_TYPE_UINT64_T: out = std::to_string(v.u64); break;
        case FG_PARAM_TYPE_DOUBLE: out = formatDouble(v.d); break;
        case FG_PARAM_TYPE_CHAR_PTR_PTR:
            out = v.text != nullptr ? v.text : "";
            if (v.text != nullptr) Fg_freeParameterStringWithType(fg_, id, v.text, o_.dma, FG_PARAM_TYPE_CHAR_PTR_PTR);
            break;
        default: break;
        }
        return 0;
    }

    const Options& o_;
    Fg_Struct* fg_ = nullptr;
};

enum InfoOutput { kNone, kValue, kText, kBlock };
struct InfoRow {
    int id;
    const char* name;
    InfoOutput output;
    bool perCamera;
};
const InfoRow kInfoRows[] = {
    {848, "848", kNone, false},           {1040, "1040", kNone, false},
    {1041, "icon", kBlock, false},        {1042, "design image", kBlock, false},
    {1043, "identifier 1", kText, false}, {1044, "identifier 2", kText, false},
    {1045, "1045", kNone, false},         {1792, "1792", kNone, false},
    {1872, "1872", kNone, false},         {1888, "1888", kNone, false},
    {2048, "2048", kNone, false},         {2160, "2160", kNone, false},
    {2176, "board type", kNone, false},   {2192, "2192", kNone, false},
    {2304, "2304", kValue, false},        {2560, "2560", kNone, false},
    {2816, "2816", kNone, false},         {3072, "3072", kNone, false},
    {3328, "3328", kNone, false},         {4096, "description", kText, false},
    {4112, "category", kText, false},     {4128, "properties", kText, false},
    {4144, "board handle", kValue, false}, {4160, "image handle", kValue, false},
    {4176, "name", kText, false},         {4192, "version", kText, false},
    {4208, "version with build", kText, false}, {4608, "processes", kNone, false},
    {4624, "4624", kNone, true},          {4640, "4640", kNone, true},
    {4656, "4656", kNone, true},          {4672, "4672", kNone, true},
    {4688, "4688", kNone, true},          {4704, "4704", kNone, true},
};

int info(const Options& o) {
    int processes = Fg_appletInfo(o.applet.c_str(), 4608, 0, 0, nullptr, nullptr);
    if (processes == -2031) throw Failure{"loading " + o.applet, processes};
    if (processes < 1) processes = 1;
    for (const InfoRow& row : kInfoRows) {
        const int cameras = row.perCamera ? processes : 1;
        for (int camera = 0; camera < cameras; ++camera) {
            // Every value answer, the two handles (4144, 4160) included, is one
            // 32-bit value; the slot is exactly that wide, so a wider write
            // shows up under the sanitizers.
            std::int32_t slot = 0;
            const char* text = nullptr;
            const int rc = Fg_appletInfo(o.applet.c_str(), row.id, static_cast<unsigned>(camera), 0, &slot, &text);
            const bool handle = row.id == 4144 || row.id == 4160;
            const std::string value =
                handle ? std::to_string(static_cast<std::uint32_t>(slot)) : std::to_string(slot);
            std::string line = std::to_string(row.id) + "\t" + row.name;
            if (row.perCamera) line += "[" + std::to_string(camera) + "]";
            line += "\t" + std::to_string(rc);
            if (rc >= 0 && row.output == kValue) line += "\t" + value;
            if (rc >= 0 && row.output == kText && text != nullptr) line += "\t\t" + std::string(text);
            if (rc >= 0 && row.output == kBlock) line += "\t" + value + " bytes";
            std::printf("%s\n", line.c_str());
        }
    }
    return 0;
}

int run(const Options& o) {
    if (o.command == "info") return info(o);
    auto need = [&](std::size_t n) {
        if (o.arguments.size() != n) throw Failure{"usage", 0};
    };
    Session s(o);
    if (o.command == "journal") {
        need(0);
        const std::uint32_t from = simboard_journalCount();
        s.open();
        const std::uint32_t to = simboard_journalCount();
        for (std::uint32_t i = from; i < to; ++i) {
            SimJournalEntry e;
            if (simboard_journalEntry(i, &e) != 0) break;
            if (e.operation != SIM_OP_SET || (e.source != SIM_SOURCE_INNER && e.source != SIM_SOURCE_BRIXHW)) continue;
            std::vector<char> value(static_cast<std::size_t>(simboard_journalValue(i, nullptr, 0)) + 1);
            simboard_journalValue(i, value.data(), static_cast<std::uint32_t>(value.size()));
            std::printf("%s\t%u\t%d\t%s%s\n", e.name, e.index, e.valueType, value.data(),
                        e.result != 0 ? ("\terror " + std::to_string(e.result)).c_str() : "");
        }
        s.close();
        return 0;
    }
    s.open();
    if (o.command == "params") {
        need(0);
        const int n = Fg_getNrOfParameter(s.record());
        if (n < 0) throw Failure{"Fg_getNrOfParameter", n};
        for (int i = 0; i < n; ++i) {
            const char* name = Fg_getParameterName(s.record(), i);
            if (name == nullptr) continue;
            std::printf("%d\t%d\t%s\n", i, Fg_getParameterId(s.record(), i), name);
        }
    } else if (o.command == "get") {
        need(1);
        std::printf("%s\n", s.get(s.identifier(o.arguments[0])).c_str());
    } else if (o.command == "set") {
        need(2);
        const int id = s.identifier(o.arguments[0]);
        s.set(id, o.arguments[1]);
        std::printf("%s\n", s.get(id).c_str());
    } else if (o.command == "save-config" || o.command == "load-config") {
        need(1);
        const bool save = o.command == "save-config";
        const int rc = save ? Fg_saveConfig(s.record(), o.arguments[0].c_str())
                            : Fg_loadConfig(s.record(), o.arguments[0].c_str());
        if (rc != 0) throw Failure{save ? "Fg_saveConfig" : "Fg_loadConfig", rc};
    } else if (o.command == "xml") {
        need(0);
        unsigned int length = 0;
        int rc = Fg_getParameterInfoXML(s.record(), o.port, nullptr, &length);
        if (rc != 0) throw Failure{"Fg_getParameterInfoXML (size)", rc};
        std::vector<char> buffer(length + 1, '\0');
        rc = Fg_getParameterInfoXML(s.record(), o.port, buffer.data(), &length);
        if (rc != 0) throw Failure{"Fg_getParameterInfoXML", rc};
        std::fputs(buffer.data(), stdout);
    } else if (o.command == "events") {
        need(0);
        for (int i = 0; i < 64; ++i) {
            const std::uint64_t mask = std::uint64_t{1} << i;
            const char* name = Fg_getEventName(s.record(), mask);
            if (name != nullptr) std::printf("%d\t0x%016llx\t%s\n", i, static_cast<unsigned long long>(mask), name);
        }
    } else {
        throw Failure{"usage", 0};
    }
    s.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return help();
    }
    Options o;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long number = 0;
        if (arg == "--board" || arg == "--flags" || arg == "--dma" || arg == "--port") {
            if (i + 1 >= argc || !parseInteger(argv[i + 1], number)) return usage();
            ++i;
            if (arg == "--board") o.board = static_cast<unsigned>(number);
            if (arg == "--flags") o.flags = static_cast<int>(number);
            if (arg == "--dma") o.dma = static_cast<unsigned>(number);
            if (arg == "--port") o.port = static_cast<int>(number);
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() < 2) return usage();
    o.applet = words[0];
    o.command = words[1];
    o.arguments.assign(words.begin() + 2, words.end());
    try {
        return run(o);
    } catch (const Failure& f) {
        if (f.what == "usage") return usage();
        std::fflush(stdout);
        std::fprintf(stderr, "appletctl: %s failed: error %d\n", f.what.c_str(), f.code);
        std::printf("error %d\n", f.code);
        return 1;
    }
}
