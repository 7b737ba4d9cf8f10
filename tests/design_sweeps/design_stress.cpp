// Stress program of one applet design: eight threads on one opened board
// through the SDK (varnlib5) on the simulated board, for ThreadSanitizer and
// the other sanitizers to watch:
//
//   design_stress <design> [--mode defaults|no-defaults|direct-access|all] [--seconds N]
//
// Threads: two setting and one getting the registry's parameters (values from
// their nodes), one saving the configuration, one loading it, one fetching the
// GenApi XML, one asking Info, the parameter and event lookups and the last
// error, and one opening and freeing other boards of the same design. Modes:
// start-up with its defaults, without them (flags 1), and with direct
// register access switched on. Every call must answer as it does alone: sets
// of values that were accepted once succeed, saves, loads and documents
// succeed, Info answers fill their 32-bit values. Exit code 0 when all held.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/platform.h"
#include "sdk_parameters.h"
#include "simboard.h"
#include "varnlib5.h"

namespace {

using brix::sweep::Parameter;
using brix::sweep::Value;
using Clock = std::chrono::steady_clock;

std::atomic<int> failures{0};
std::mutex printLock;

void fail(const std::string& what) {
    if (failures.fetch_add(1) < 50) {
        std::lock_guard<std::mutex> guard(printLock);
        std::printf("FAILED %s\n", what.c_str());
    }
}

// A parameter with the values that were accepted when set alone.
struct Settable {
    Parameter parameter;
    std::vector<Value> values;
};

// Values that set successfully one at a time; the value in force is set again
// after each. Text parameters are left out (they name files).
std::vector<Settable> settableParameters(Fg_Struct* fg, const std::vector<Parameter>& parameters) {
    std::vector<Settable> result;
    for (const Parameter& p : parameters) {
        if (p.kind == PINODE_STRING || p.kind == -1) continue;
        Value current;
        if (brix::sweep::getValue(fg, p, 0, current) != 0) continue;
        Settable s{p, {}};
        for (const Value& v : brix::sweep::candidates(p, current)) {
            if (brix::sweep::setValue(fg, p, 0, v) == 0) s.values.push_back(v);
        }
        if (brix::sweep::setValue(fg, p, 0, current) != 0) continue;
        if (!s.values.empty()) result.push_back(s);
    }
    return result;
}

struct Run {
    std::string design;
    int flags = 0;
    Clock::time_point end;
    Fg_Struct* fg = nullptr;
    std::vector<Parameter> parameters;
    std::vector<Settable> settable;
    std::string folder;
    std::string reference;  // a configuration saved before the threads start
    unsigned ports = 1;     // the design's camera processes, each with its tree
    std::atomic<long> calls{0};

    bool running() const { return Clock::now() < end; }
};

void setter(Run& run, unsigned seed) {
    std::mt19937 random(seed);
    while (run.running()) {
        const Settable& s = run.settable[random() % run.settable.size()];
        const Value& v = s.values[random() % s.values.size()];
        // Another thread may have set a value that makes this one refused
        // (a region that no longer fits, say): only a clean refusal is allowed.
        const int rc = brix::sweep::setValue(run.fg, s.parameter, 0, v);
        if (rc > 0) fail("set " + s.parameter.name + " gives " + std::to_string(rc));
        ++run.calls;
    }
}

void getter(Run& run, unsigned seed) {
    std::mt19937 random(seed);
    while (run.running()) {
        const Parameter& p = run.parameters[random() % run.parameters.size()];
        Value v;
        const int rc = brix::sweep::getValue(run.fg, p, random() % 2, v);
        if (rc > 0) fail("get " + p.name + " gives " + std::to_string(rc));
        (void)Fg_getLastErrorNumber(run.fg);
        ++run.calls;
    }
}

void saver(Run& run) {
    const std::string file = run.folder + "/saved.zcf";
    while (run.running()) {
        const int rc = Fg_saveConfig(run.fg, file.c_str());
        if (rc != 0) fail("Fg_saveConfig gives " + std::to_string(rc));
        ++run.calls;
    }
}

void loader(Run& run) {
    while (run.running()) {
        const int rc = Fg_loadConfig(run.fg, run.reference.c_str());
        if (rc != 0) fail("Fg_loadConfig of a saved file gives " + std::to_string(rc));
        ++run.calls;
    }
}

void documents(Run& run, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<char> buffer;
    while (run.running()) {
        const int port = static_cast<int>(random() % run.ports);
        unsigned int length = 0;
        int rc = Fg_getParameterInfoXML(run.fg, port, nullptr, &length);
        if (rc != 0 || length == 0) {
            fail("Fg_getParameterInfoXML (size) gives " + std::to_string(rc));
            continue;
        }
        // A set between the two calls may lengthen the document: room to spare.
        buffer.assign(length + 4096, '\0');
        length = static_cast<unsigned int>(buffer.size());
        rc = Fg_getParameterInfoXML(run.fg, port, buffer.data(), &length);
        if (rc != 0) fail("Fg_getParameterInfoXML gives " + std::to_string(rc));
        if (rc == 0 && std::strstr(buffer.data(), "</RegisterDescription>") == nullptr) {
            fail("Fg_getParameterInfoXML gives an unfinished document");
        }
        ++run.calls;
    }
}

void information(Run& run) {
    static const int kIds[] = {1040, 1041, 1042, 4096, 4112, 4128, 4144, 4160, 4176, 4192, 4208, 4608, 4624};
    while (run.running()) {
        for (int id : kIds) {
            // Exactly 32 bits of room: a wider answer is a heap overflow.
            std::unique_ptr<std::int32_t> value(new std::int32_t(0));
            const char* text = nullptr;
            Fg_appletInfo(run.design.c_str(), id, 0, 0, value.get(), &text);
        }
        for (const Parameter& p : run.parameters) {
            if (Fg_getParameterIdByName(run.fg, p.name.c_str()) != p.id) fail("Fg_getParameterIdByName " + p.name);
        }
        (void)Fg_getParameterIdByName(run.fg, "NO_SUCH_PARAMETER");
        (void)Fg_getEventMask(run.fg, "NO_SUCH_EVENT");
        if (const char* name = Fg_getEventName(run.fg, 1)) (void)Fg_getEventMask(run.fg, name);
        (void)Fg_getLastErrorNumber(run.fg);
        ++run.calls;
    }
}

void otherBoards(Run& run) {
    unsigned board = 1;
    while (run.running()) {
        Fg_Struct* other = Fg_InitEx(run.design.c_str(), board, run.flags);
        if (other == nullptr) {
            fail("opening board " + std::to_string(board) + " gives " + std::to_string(Fg_getLastErrorNumber(nullptr)));
        } else {
            const int rc = Fg_FreeGrabber(other);
            if (rc != 0) fail("Fg_FreeGrabber of board " + std::to_string(board) + " gives " + std::to_string(rc));
        }
        board = board % 3 + 1;
        ++run.calls;
    }
}

int runMode(const std::string& design, const std::string& mode, double seconds) {
    const int before = failures.load();
    Run run;
    run.design = design;
    run.flags = mode == "no-defaults" ? 1 : 0;
    brix::templates::platform::setEnvironment("BRIX_ENABLE_DRA", mode == "direct-access" ? "1" : nullptr);
    simboard_reset();
    run.fg = Fg_InitEx(design.c_str(), 0, run.flags);
    if (run.fg == nullptr) {
        fail(mode + ": opening " + design + " gives " + std::to_string(Fg_getLastErrorNumber(nullptr)));
        return 1;
    }
    run.parameters = brix::sweep::registryParameters(run.fg, 0, mode == "direct-access");
    std::int32_t processes = 0;  // FG_NR_OF_PROCESSES
    if (Fg_getParameterWithType(run.fg, 3070, &processes, 0, FG_PARAM_TYPE_INT32_T) == 0 && processes > 0) {
        run.ports = static_cast<unsigned>(std::min(processes, 2));
    }
    run.settable = settableParameters(run.fg, run.parameters);
    run.folder = (std::filesystem::temp_directory_path() /
                  ("brix-stress-" + design + "-" + mode + "-" + std::to_string(std::random_device{}())))
                     .string();
    std::filesystem::create_directories(run.folder);
    run.reference = run.folder + "/reference.zcf";
    if (run.parameters.empty() || run.settable.empty()) fail(mode + ": nothing to set or get");
    if (Fg_saveConfig(run.fg, run.reference.c_str()) != 0) fail(mode + ": the reference configuration is not saved");
    if (failures.load() != before) {
        Fg_FreeGrabber(run.fg);
        return 1;
    }

    run.end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    threads.emplace_back(setter, std::ref(run), 1u);
    threads.emplace_back(setter, std::ref(run), 2u);
    threads.emplace_back(getter, std::ref(run), 3u);
    threads.emplace_back(saver, std::ref(run));
    threads.emplace_back(loader, std::ref(run));
    threads.emplace_back(documents, std::ref(run), 4u);
    threads.emplace_back(information, std::ref(run));
    threads.emplace_back(otherBoards, std::ref(run));
    for (std::thread& t : threads) t.join();

    // The board still loads what it saves.
    if (Fg_saveConfig(run.fg, (run.folder + "/after.zcf").c_str()) != 0 ||
        Fg_loadConfig(run.fg, (run.folder + "/after.zcf").c_str()) != 0) {
        fail(mode + ": the configuration saved after the run does not load back");
    }
    const int freed = Fg_FreeGrabber(run.fg);
    if (freed != 0) fail(mode + ": Fg_FreeGrabber gives " + std::to_string(freed));
    if (simboard_counter(SIM_COUNT_INNER_LIVE) != 0) fail(mode + ": inner handles left open");
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);
    std::printf("%s, %s: %zu parameters (%zu settable), %ld calls in %.1f s, %d failures\n", design.c_str(),
                mode.c_str(), run.parameters.size(), run.settable.size(), run.calls.load(), seconds,
                failures.load() - before);
    return failures.load() == before ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);  // lines reach the log even when a sanitizer stops the run
    if (argc < 2) {
        std::fprintf(stderr, "usage: design_stress <design> [--mode defaults|no-defaults|direct-access|all] [--seconds N]\n");
        return 2;
    }
    const std::string design = argv[1];
    std::string mode = "all";
    double seconds = 2.0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--mode") {
            mode = argv[i + 1];
        } else if (option == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::vector<std::string> modes;
    if (mode == "all") {
        modes = {"defaults", "no-defaults", "direct-access"};
    } else if (mode == "defaults" || mode == "no-defaults" || mode == "direct-access") {
        modes = {mode};
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    int status = 0;
    for (const std::string& m : modes) status |= runMode(design, m, seconds);
    return status;
}
