// Benchmarks of an applet on the simulated board, driven as an application
// drives it: through the stand-in SDK (varnlib5), which opens the applet
// library and forwards every call to its exports. The applet is the one named
// by BRIX_BENCH_APPLET (bench/CMakeLists.txt); its design image lies beside it.
//
// Two yardsticks are measured in the same run:
//  - the reference: one integer feature set through the node map of aravis's
//    in-process fake camera (AravisIntegerSet), where aravis is built in;
//  - the bare board accesses of each operation: the register accesses that
//    one call of the operation makes (taken from the board's journal) are
//    replayed on an inner handle of the same design image, without the
//    applet; their time is what the board and the SDK cost by themselves.
// Each benchmark reports its time as "aravis_sets" (time / reference) and
// "x_bare" (time / its bare accesses), with "accesses" the number of board
// accesses of one call. After the benchmarks a table lists the operations
// with their goals (medians when the benchmarks run repeatedly); a goal
// missed makes the program say so and exit with 1. A call cannot be faster
// than the accesses it makes: when one comes out faster than its bare
// accesses, the replay measured something the call does not do, and the
// program says so and exits with 1.
//
// The board journals every access: the millisecond-scale calls empty the
// journal after every call, the others every few thousand calls, so that the
// journal stays small; the emptying is outside the measured time. The heap
// keeps the memory it was given (main), so that a call does not pay for the
// system faulting in again the pages of journal copies freed before it. The replay
// of a call's accesses empties it in the same rhythm: a journal that kept the
// memory copies of several replays would charge the replay with its own
// growth, which the call never pays.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "qdlrt.h"
#include "simboard.h"
#include "varnlib5.h"

#if defined(BRIX_BENCH_ARAVIS)
#include <arv.h>
#endif

#ifndef BRIX_BENCH_APPLET
#error "BRIX_BENCH_APPLET names the default applet (bench/CMakeLists.txt)"
#endif

namespace {

// The applet measured: --applet=<Name> on the command line, else the
// build's default (bench/CMakeLists.txt).
std::string gApplet = BRIX_BENCH_APPLET;
constexpr unsigned kJournalRound = 4096;

// SDK identifiers (common to the applets).
constexpr int kTimeout = 600;               // FG_TIMEOUT: one inner-handle parameter
constexpr int kPatternOffset = 200356;      // FG_CAMERASIMULATOR_PATTERN_OFFSET: one register
constexpr int kWidth = 100;                 // FG_WIDTH: buffer and Bayer programs, node limits
// A lookup-table entry: the red table of a colour design, the gray table of the others.
constexpr const char* kLutValueNames[] = {"FG_LUT_VALUE_RED", "FG_LUT_VALUE"};

using Clock = std::chrono::steady_clock;

// ---- results for the table --------------------------------------------------------------------

// What the reporter kept of a benchmark: the median of its runs when it ran
// repeatedly, else its run.
struct Result {
    double ns = 0;        // per call
    double bareNs = 0;    // the call's bare accesses
    double xBare = 0;     // ns / bareNs of each run (its median): the call and its replay measured back to back
    double accesses = 0;
    bool median = false;
};
std::map<std::string, Result>& results() {
    static std::map<std::string, Result> r;
    return r;
}

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !isMedian) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            Result& r = results()[name];
            if (r.median && !isMedian) continue;
            r.median = isMedian;
            r.ns = counter(run, "call_ns");
            r.bareNs = counter(run, "bare_ns");
            r.xBare = counter(run, "x_bare");
            r.accesses = counter(run, "accesses");
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double counter(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
    }
};

// ---- the reference: an integer set on aravis's fake camera ------------------------------------

#if defined(BRIX_BENCH_ARAVIS)
class FakeCamera {
public:
    FakeCamera() {
        GError* error = nullptr;
        device_ = arv_fake_device_new("BENCH0", &error);
        if (error != nullptr) g_clear_error(&error);
        if (device_ != nullptr) node_ = arv_device_get_feature(device_, "Width");
    }
    ~FakeCamera() {
        if (device_ != nullptr) g_object_unref(device_);
    }
    bool ready() const { return node_ != nullptr && ARV_IS_GC_INTEGER(node_); }
    bool set(std::int64_t value) {
        GError* error = nullptr;
        arv_gc_integer_set_value(ARV_GC_INTEGER(node_), value, &error);
        if (error == nullptr) return true;
        g_clear_error(&error);
        return false;
    }

private:
    ArvDevice* device_ = nullptr;
    ArvGcNode* node_ = nullptr;
};

void AravisIntegerSet(benchmark::State& state) {
    FakeCamera camera;
    if (!camera.ready()) {
        state.SkipWithError("no aravis fake camera");
        return;
    }
    std::uint64_t i = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (!camera.set((i++ & 1) != 0 ? 512 : 640)) {
            state.SkipWithError("aravis refused the set");
            return;
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    if (i > 0) state.counters["call_ns"] = elapsed.count() / static_cast<double>(i);
}
#endif

// The reference time of this run (0 before it was measured or without aravis).
double aravisNanoseconds() {
    const auto it = results().find("AravisIntegerSet");
    return it == results().end() ? 0.0 : it->second.ns;
}

// ---- the bare accesses ------------------------------------------------------------------------

// When a measured call, and the replay of its accesses, empty the board's journal.
enum class Journal { EmptiedEveryRound, EmptiedEveryCall };

// An inner handle on the applet's design image (board 1), without the applet.
class InnerHandle {
public:
    InnerHandle() {
        std::ifstream in(std::string(BRIX_BENCH_LIB_DIR) + "/" + gApplet + ".qdl", std::ios::binary);
        image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (image_.empty()) return;
        imageHandle_ = qdl_openImageMemory(image_.data(), static_cast<std::uint32_t>(image_.size()), 1);
        if (imageHandle_ == 0) return;
        const std::string name = gApplet + ".qdl";
        fg_ = Fg_InitHandle(name.c_str(), SIMBOARD_BOARD_HANDLE(1), imageHandle_);
    }
    ~InnerHandle() {
        if (fg_ != nullptr) Fg_FreeGrabber(fg_);
        if (imageHandle_ != 0) qdl_closeImage(imageHandle_);
    }
    InnerHandle(const InnerHandle&) = delete;
    InnerHandle& operator=(const InnerHandle&) = delete;
    Fg_Struct* fg() const { return fg_; }
    QdlImageHandle image() const { return imageHandle_; }

private:
    std::vector<char> image_;
    QdlImageHandle imageHandle_ = 0;
    Fg_Struct* fg_ = nullptr;
};

// One board access of a call, as the journal shows it, ready to be replayed.
struct BareAccess {
    bool set = false;
    int id = 0;  // on the bench's inner handle
    unsigned index = 0;
    int type = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint64_t bits = 0;
    double real = 0.0;
    std::string text;
};

class BareReplay {
public:
    // The register accesses of the journal's entries, by register name.
    explicit BareReplay(InnerHandle& inner) : inner_(inner) {
        const std::uint32_t n = simboard_journalCount();
        for (std::uint32_t e = 0; e < n; ++e) {
            SimJournalEntry entry{};
            if (simboard_journalEntry(e, &entry) != 0) continue;
            const bool access = entry.source == SIM_SOURCE_INNER || entry.source == SIM_SOURCE_BRIXHW;
            if (!access || (entry.operation != SIM_OP_SET && entry.operation != SIM_OP_GET) || entry.name[0] == '\0')
                continue;
            BareAccess a;
            a.set = entry.operation == SIM_OP_SET;
            a.id = Fg_getParameterIdByName(inner.fg(), entry.name);
            if (a.id <= 0) continue;
            a.index = entry.source == SIM_SOURCE_INNER ? entry.index : 0;
            a.type = entry.valueType;
            a.first = entry.firstElement;
            a.count = entry.elementCount;
            if (a.set && a.type != FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS && a.type != FG_PARAM_TYPE_STRUCT_FIELDPARAMINT) {
                const int length = simboard_journalValue(e, nullptr, 0);
                std::string value(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
                simboard_journalValue(e, &value[0], static_cast<std::uint32_t>(value.size()));
                value.resize(static_cast<std::size_t>(length > 0 ? length : 0));
                a.bits = std::strtoull(value.c_str(), nullptr, 10);
                if (!value.empty() && value[0] == '-') a.bits = static_cast<std::uint64_t>(std::strtoll(value.c_str(), nullptr, 10));
                a.real = std::strtod(value.c_str(), nullptr);
                a.text = value;
            }
            if (a.type == FG_PARAM_TYPE_CHAR_PTR_PTR && !a.set) a.type = FG_PARAM_TYPE_CHAR_PTR;  // nothing handed out
            elements_ = std::max<std::size_t>(elements_, a.count);
            accesses_.push_back(std::move(a));
        }
        memory_.assign(elements_ + 1, 0);
        text_.assign(4096, '\0');
    }

    std::size_t size() const { return accesses_.size(); }

    void run() {
        for (const BareAccess& a : accesses_) {
            std::uint64_t scratch[2] = {0, 0};
            void* value = scratch;
            FieldArrayRecord field{FG_PARAM_TYPE_UINT32_T, a.first, a.count, memory_.data()};
            FieldValueRecord element{0, a.first};
            const char* text = a.text.c_str();
            switch (a.type) {
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: value = &field; break;
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT: value = &element; break;
            case FG_PARAM_TYPE_DOUBLE: std::memcpy(scratch, &a.real, sizeof a.real); break;
            case FG_PARAM_TYPE_CHAR_PTR: value = a.set ? const_cast<char*>(text) : &text_[0]; break;
            case FG_PARAM_TYPE_CHAR_PTR_PTR: std::memcpy(scratch, &text, sizeof text); break;
            default: std::memcpy(scratch, &a.bits, sizeof a.bits); break;
            }
            if (a.set) Fg_setParameterWithType(inner_.fg(), a.id, value, a.index, a.type);
            else Fg_getParameterWithType(inner_.fg(), a.id, value, a.index, a.type);
        }
    }

    // Nanoseconds of one replay of all the accesses, measured as the call is
    // (measure()): the journal emptied after every replay where the call's
    // was emptied after every call, else after every kJournalRound replays,
    // each time outside the measured time; the mean over about 200 ms of
    // replays.
    double nanoseconds(Journal journal) {
        if (accesses_.empty()) return 0.0;
        simboard_journalClear();
        run();  // warm
        simboard_journalClear();
        const std::size_t perEmptying = journal == Journal::EmptiedEveryCall ? 1 : kJournalRound;
        double total = 0.0;
        std::size_t replays = 0;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(200);
        while (replays < 5 * perEmptying || Clock::now() < end) {
            const Clock::time_point start = Clock::now();
            for (std::size_t r = 0; r < perEmptying; ++r) run();
            total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            replays += perEmptying;
            simboard_journalClear();
        }
        return total / static_cast<double>(replays);
    }

private:
    InnerHandle& inner_;
    std::vector<BareAccess> accesses_;
    std::size_t elements_ = 0;
    std::vector<std::uint32_t> memory_;
    std::string text_;
};

// ---- measuring ------------------------------------------------------------------------------------

struct Applet {
    explicit Applet(int flags) : fg(Fg_InitEx(gApplet.c_str(), 0, flags)) {}
    ~Applet() {
        if (fg != nullptr) Fg_FreeGrabber(fg);
    }
    Fg_Struct* fg;
};

// Runs call(i) once per iteration; records its time per call, replays the
// board accesses of one more call and reports both against the reference.
template <class Call>
void measure(benchmark::State& state, Journal journal, Call call) {
    simboard_journalClear();
    std::uint64_t i = 0;
    double ns = 0.0;
    if (journal == Journal::EmptiedEveryCall) {
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            const int result = call(i++);
            ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            state.PauseTiming();
            simboard_journalClear();
            state.ResumeTiming();
            if (result != 0) {
                state.SkipWithError(("the applet answered " + std::to_string(result)).c_str());
                return;
            }
        }
    } else {
        // The journal is emptied every few thousand calls, outside the measured time.
        double emptying = 0.0;
        const Clock::time_point start = Clock::now();
        for (auto _ : state) {
            if (i % kJournalRound == 0 && i != 0) {
                state.PauseTiming();
                const Clock::time_point pause = Clock::now();
                simboard_journalClear();
                emptying += std::chrono::duration<double, std::nano>(Clock::now() - pause).count();
                state.ResumeTiming();
            }
            const int result = call(i++);
            if (result != 0) {
                state.SkipWithError(("the applet answered " + std::to_string(result)).c_str());
                return;
            }
        }
        ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() - emptying;
    }
    if (i == 0) return;
    const double perCall = ns / static_cast<double>(i);

    // The board accesses of one call, replayed without the applet.
    simboard_journalClear();
    call(i);
    double bare = 0.0;
    std::size_t accesses = 0;
    {
        InnerHandle inner;
        if (inner.fg() != nullptr) {
            BareReplay replay(inner);
            simboard_journalClear();
            accesses = replay.size();
            bare = replay.nanoseconds(journal);
        }
    }
    simboard_journalClear();

    state.counters["call_ns"] = perCall;
    state.counters["bare_ns"] = bare;
    state.counters["accesses"] = static_cast<double>(accesses);
    if (bare > 0) state.counters["x_bare"] = perCall / bare;
    const double reference = aravisNanoseconds();
    if (reference > 0) state.counters["aravis_sets"] = perCall / reference;
}

void BareRegisterWrite(benchmark::State& state) {
    // One register write on the inner handle: the first writable 32-bit register of the design.
    InnerHandle inner;
    int id = 0;
    for (int index = 1; inner.image() != 0 && index <= qdl_registerCount(inner.image()) && id <= 0; ++index) {
        const char* name = qdl_registerName(inner.image(), index);
        if (name == nullptr) continue;
        const int qdlId = qdl_registerId(inner.image(), name);
        if (qdl_registerWritable(inner.image(), qdlId) == 0 || qdl_registerWidth(inner.image(), qdlId) != 32) continue;
        const std::uint32_t zero = 0;
        const int candidate = Fg_getParameterIdByName(inner.fg(), name);
        if (candidate > 0 && Fg_setParameterWithType(inner.fg(), candidate, &zero, 0, FG_PARAM_TYPE_UINT32_T) == 0)
            id = candidate;
    }
    if (id <= 0) {
        state.SkipWithError("no writable register on an inner handle of the design image");
        return;
    }
    std::uint64_t i = 0;
    for (auto _ : state) {
        if (i % kJournalRound == 0) simboard_journalClear();
        const std::uint32_t value = static_cast<std::uint32_t>(i++ & 0xff);
        Fg_setParameterWithType(inner.fg(), id, &value, 0, FG_PARAM_TYPE_UINT32_T);
    }
    simboard_journalClear();
}

void StdEntry(benchmark::State& state) {
    const int flags = static_cast<int>(state.range(0));
    const Applet keeper(1);  // keeps the library loaded: only the start-up is measured
    if (keeper.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    measure(state, Journal::EmptiedEveryCall, [&](std::uint64_t) {
        Fg_Struct* fg = Fg_InitEx(gApplet.c_str(), 0, flags);
        if (fg == nullptr) return -1;
        return Fg_FreeGrabber(fg);
    });
}

// Set or get of one parameter on camera 0, with two alternating values.
void SetAndGet(benchmark::State& state, int id, std::int32_t a, std::int32_t b, bool set) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    if (set) {
        measure(state, Journal::EmptiedEveryRound, [&](std::uint64_t i) {
            const std::int32_t value = (i & 1) != 0 ? a : b;
            return Fg_setParameterWithType(applet.fg, id, &value, 0, FG_PARAM_TYPE_UINT32_T);
        });
    } else {
        measure(state, Journal::EmptiedEveryRound, [&](std::uint64_t) {
            std::int32_t value = 0;
            return Fg_getParameterWithType(applet.fg, id, &value, 0, FG_PARAM_TYPE_UINT32_T);
        });
    }
}

void SetSimpleInteger(benchmark::State& state) { SetAndGet(state, kPatternOffset, 1, 2, true); }
void GetSimpleInteger(benchmark::State& state) { SetAndGet(state, kPatternOffset, 1, 2, false); }
void SetTimeout(benchmark::State& state) { SetAndGet(state, kTimeout, 500000, 1000000, true); }
void SetWidth(benchmark::State& state) { SetAndGet(state, kWidth, 1016, 1024, true); }
void GetWidth(benchmark::State& state) { SetAndGet(state, kWidth, 1016, 1024, false); }

void LutElement(benchmark::State& state, bool set) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    int id = 0;
    for (const char* name : kLutValueNames) {
        if (id <= 0) id = Fg_getParameterIdByName(applet.fg, name);
    }
    if (id <= 0) {
        state.SkipWithError("the applet has no lookup-table value parameter");
        return;
    }
    measure(state, Journal::EmptiedEveryRound, [&](std::uint64_t i) {
        FieldValueRecord entry{static_cast<std::uint32_t>(i & 0x3fff), static_cast<std::uint32_t>(i & 0xfff)};
        return set ? Fg_setParameterWithType(applet.fg, id, &entry, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
                   : Fg_getParameterWithType(applet.fg, id, &entry, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
    });
}

void SetLutElement(benchmark::State& state) { LutElement(state, true); }
void GetLutElement(benchmark::State& state) { LutElement(state, false); }

// The GenApi document of port 0 as an application fetches it: size query, then fetch.
void ParameterInfoXml(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    std::vector<char> buffer;
    measure(state, Journal::EmptiedEveryCall, [&](std::uint64_t) {
        unsigned int length = 0;
        int result = Fg_getParameterInfoXML(applet.fg, 0, nullptr, &length);
        if (result != 0) return result;
        buffer.resize(length + 1);
        return Fg_getParameterInfoXML(applet.fg, 0, buffer.data(), &length);
    });
    state.counters["xml_bytes"] = static_cast<double>(buffer.size());
}

std::string configFile() {
    return (std::filesystem::temp_directory_path() / ("brix-" + gApplet + "-bench.zcf")).string();
}

void SaveConfig(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    const std::string file = configFile();
    measure(state, Journal::EmptiedEveryCall,
            [&](std::uint64_t) { return Fg_saveConfig(applet.fg, file.c_str()); });
    std::remove(file.c_str());
}

void LoadConfig(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("the applet does not open");
        return;
    }
    const std::string file = configFile();
    const int saved = Fg_saveConfig(applet.fg, file.c_str());
    if (saved != 0) {
        state.SkipWithError(("Fg_saveConfig answered " + std::to_string(saved)).c_str());
        return;
    }
    measure(state, Journal::EmptiedEveryCall,
            [&](std::uint64_t) { return Fg_loadConfig(applet.fg, file.c_str()); });
    std::remove(file.c_str());
}

// ---- the table ----------------------------------------------------------------------------------

struct Goal {
    const char* operation;
    const char* benchmark;
    const char* goal;
    double maxAravisSets;  // 0: none
    double maxBare;        // 0: none
};

const Goal kGoals[] = {
    {"simple parameter set (one register)", "SetSimpleInteger", "at least 10x faster than the aravis set", 0.1, 0},
    {"FG_WIDTH set (16 board accesses)", "SetWidth", "faster than one aravis set; at most 1.5x its bare accesses", 1.0,
     1.5},
    {"Std_entry with defaults", "StdEntry/flags:0", "under 1,000 aravis sets", 1000, 0},
    {"GenApi XML of one port (size query and fetch)", "ParameterInfoXml", "under 150 aravis sets", 150, 0},
    {".zcf save", "SaveConfig", "under 100 aravis sets", 100, 0},
    {".zcf load", "LoadConfig", "under 5x its bare accesses", 0, 5},
};

std::string number(double v, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, v);
    return text;
}

// Prints the table; the number of goals missed (a goal is judged where its
// benchmark ran and its yardsticks were measured).
int printTable() {
    int missed = 0;
    const double reference = aravisNanoseconds();
    std::printf("\nReference: one integer set on aravis's fake camera: %s ns (median)\n",
                reference > 0 ? number(reference, 1).c_str() : "not measured");
    std::printf("| operation | time | aravis sets | board accesses | x bare accesses | goal | met |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (const Goal& g : kGoals) {
        const auto it = results().find(g.benchmark);
        if (it == results().end() || it->second.ns <= 0) {
            std::printf("| %s | not run | | | | %s | |\n", g.operation, g.goal);
            continue;
        }
        const double ns = it->second.ns;
        const double bare = it->second.bareNs;
        const double sets = reference > 0 ? ns / reference : 0.0;
        const double xBare = bare > 0 ? it->second.xBare : 0.0;
        bool met = true;
        bool judged = true;
        if (g.maxAravisSets > 0) {
            judged = judged && reference > 0;
            met = met && sets < g.maxAravisSets;
        }
        if (g.maxBare > 0) {
            judged = judged && bare > 0;
            met = met && xBare <= g.maxBare;
        }
        if (judged && !met) {
            std::fprintf(stderr, "ERROR: %s: %s: goal missed: %s\n", gApplet.c_str(), g.operation, g.goal);
            ++missed;
        }
        const std::string time = ns >= 1e6 ? number(ns / 1e6, 3) + " ms" : ns >= 1e3 ? number(ns / 1e3, 2) + " us"
                                                                                     : number(ns, 1) + " ns";
        const std::string setsText = reference <= 0 ? "-" : sets < 1 ? "1/" + number(1 / sets, 1) : number(sets, 2);
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", g.operation, time.c_str(), setsText.c_str(),
                    number(it->second.accesses, 0).c_str(), bare > 0 ? number(xBare, 2).c_str() : "-", g.goal,
                    !judged ? "-" : met ? "yes" : "NO");
    }
    return missed;
}

}  // namespace

#if defined(BRIX_BENCH_ARAVIS)
BENCHMARK(AravisIntegerSet);
#endif
BENCHMARK(BareRegisterWrite);
BENCHMARK(StdEntry)->ArgName("flags")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetSimpleInteger);
BENCHMARK(GetSimpleInteger);
BENCHMARK(SetTimeout);
BENCHMARK(SetWidth);
BENCHMARK(GetWidth);
BENCHMARK(SetLutElement);
BENCHMARK(GetLutElement);
BENCHMARK(ParameterInfoXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadConfig)->Unit(benchmark::kMicrosecond);

// The benchmarks whose call came out faster than its own bare accesses (the
// median of each run's ratio below 1), each reported on stderr; a call cannot
// be faster than the accesses it makes, so each is a replay that measured
// something the call does not do.
static int callsFasterThanTheirAccesses() {
    int found = 0;
    for (const auto& [name, r] : results()) {
        if (r.accesses <= 0 || r.bareNs <= 0 || r.xBare <= 0 || r.xBare >= 1.0) continue;
        std::fprintf(stderr,
                     "ERROR: %s: %s: the call (%s ns) is faster than its %s bare board accesses (%s ns; x %s): "
                     "the replay measures what the call does not do\n",
                     gApplet.c_str(), name.c_str(), number(r.ns, 1).c_str(), number(r.accesses, 0).c_str(),
                     number(r.bareNs, 1).c_str(), number(r.xBare, 2).c_str());
        ++found;
    }
    return found;
}

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The heap keeps the memory it was given. Otherwise the C library hands
    // the journal's freed copies (and the large ones' own mappings) back to
    // the system between calls, and the next call faults the same pages in
    // again, more or less as the heap happens to lie: the same call then
    // measured twice as slow in one run as in another, and so did its replay.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the library takes
#endif
    // --applet=<Name> is ours; the rest goes to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--applet=", 0) == 0) gApplet = arg.substr(9);
        else argv[kept++] = argv[i];
    }
    argc = kept;
    std::printf("Applet: %s\n", gApplet.c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int missed = printTable();
    const int faster = callsFasterThanTheirAccesses();
    return missed == 0 && faster == 0 ? 0 : 1;
}
