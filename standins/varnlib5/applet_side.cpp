// The application side of the varnlib5 stand-in: opens an applet library for
// a simulated board, calls its Std_entry, and keeps the applet object in the
// first word of the grabber record it hands out.
//
// An applet is named by a deliverable's name ("KavraNN": the platform's applet
// file name, KavraNN.so or KavraNN.dll, in the folder of this varnlib5
// library) or by a path to the library file (anything with a folder, or
// ending in the platform's library suffix). Board index i gives the board
// handle SIMBOARD_BOARD_HANDLE(i).
#include "varnlib5_internal.h"

#include <map>

namespace brix { namespace varnlib5 {

namespace platform = templates::platform;
using namespace sim;

namespace {

bool hasFolder(const std::string& name) {
    for (char c : name) {
        if (platform::isPathSeparator(c) || c == '/') return true;
    }
    return false;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ownFolder() {
    const std::string self = platform::modulePathOfAddress(reinterpret_cast<const void*>(&Fg_InitEx), false);
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < self.size(); ++i) {
        if (platform::isPathSeparator(self[i]) || self[i] == '/') cut = i;
    }
    return cut == std::string::npos ? std::string() : self.substr(0, cut + 1);
}

void journalCall(std::uint32_t board, const char* function, const std::string& arguments, int result) {
    JournalRecord r;
    r.source = SIM_SOURCE_SDK;
    r.operation = SIM_OP_CALL;
    r.board = board;
    r.result = result;
    r.setName(function);
    r.setValue(arguments);
    journal(std::move(r));
}

AppletExports resolveExports(platform::ModuleHandle module) {
    AppletExports e;
#define BRIX_RESOLVE_EXPORT(name, result, params) \
    e.name = reinterpret_cast<AppletFn_##name>(platform::getSymbol(module, #name));
    APPLET_EXPORT_LIST(BRIX_RESOLVE_EXPORT)
#undef BRIX_RESOLVE_EXPORT
    return e;
}

}  // namespace

namespace applet {

std::string libraryPath(const char* applet) {
    const std::string name = applet != nullptr ? applet : "";
    const std::string suffix = platform::appletLibraryFileName("");
    if (hasFolder(name) || endsWith(name, suffix)) return name;
    return ownFolder() + platform::appletLibraryFileName(name);
}

Fg_Struct* open(const char* applet, unsigned boardIndex, int flags) {
    const std::uint32_t board = SIMBOARD_BOARD_HANDLE(boardIndex);
    const std::string path = libraryPath(applet);
    const std::string arguments = path + " board=" + std::to_string(boardIndex) + " flags=" + std::to_string(flags);
    if (applet == nullptr || applet[0] == '\0') {
        setOpenError(SIM_ERR_APPLET_LOAD);
        journalCall(board, "Fg_InitEx", arguments, SIM_ERR_APPLET_LOAD);
        return nullptr;
    }
    platform::ModuleHandle module = platform::loadLibrary(path.c_str());
    AppletExports exports;
    if (module != nullptr) exports = resolveExports(module);
    if (module == nullptr || exports.Std_entry == nullptr) {
        if (module != nullptr) platform::freeLibrary(module);
        setOpenError(SIM_ERR_APPLET_LOAD);
        journalCall(board, "Fg_InitEx", arguments, SIM_ERR_APPLET_LOAD);
        return nullptr;
    }
    int error = 0;
    void* object = exports.Std_entry(board, &error, flags);
    if (object == nullptr) {
        platform::freeLibrary(module);
        const int code = error < 0 ? error : SIM_ERR_APPLET_LOAD;
        setOpenError(code);
        journalCall(board, "Fg_InitEx", arguments, code);
        return nullptr;
    }
    auto record = std::make_unique<AppletRecord>();
    record->fg.appletObject = object;
    record->module = module;
    record->path = path;
    record->board = board;
    record->exports = exports;
    Fg_Struct* fg = &record->fg;
    addApplet(std::move(record));
    countEvent(SIM_COUNT_APPLET_OPEN, 1);
    journalCall(board, "Fg_InitEx", arguments, 0);
    return fg;
}

int free(std::unique_ptr<AppletRecord> record) {
    int result = SIM_ERR_NOT_AVAILABLE;
    if (record->exports.Fg_FreeGrabber != nullptr) result = record->exports.Fg_FreeGrabber(&record->fg);
    platform::freeLibrary(record->module);
    countEvent(SIM_COUNT_APPLET_FREE, 1);
    journalCall(record->board, "Fg_FreeGrabber", record->path, result);
    return result;
}

int info(const char* applet, int infoId, unsigned camera, int argument, void* value, const char** text) {
    if (applet == nullptr || applet[0] == '\0') return SIM_ERR_APPLET_LOAD;
    // Texts and blocks that Info hands out belong to the library: it stays loaded.
    static std::mutex lock;
    static std::map<std::string, platform::ModuleHandle> modules;
    const std::string path = libraryPath(applet);
    platform::ModuleHandle module = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = modules.find(path);
        if (it != modules.end()) {
            module = it->second;
        } else {
            module = platform::loadLibrary(path.c_str());
            if (module != nullptr) modules[path] = module;
        }
    }
    if (module == nullptr) return SIM_ERR_APPLET_LOAD;
    auto fn = reinterpret_cast<AppletFn_Info>(platform::getSymbol(module, "Info"));
    if (fn == nullptr) return SIM_ERR_NOT_AVAILABLE;
    return fn(infoId, camera, argument, value, text);
}

}  // namespace applet

}}  // namespace brix::varnlib5
