// Benchmarks of Kavra01 on the simulated board, driven as an application
// drives it: through the stand-in SDK (varnlib5), which opens the applet
// library and forwards every call to its exports.
//
// Beside the applet's calls, BareRegisterWrite measures one register write on
// an inner handle of the same design image without the applet (varnlib5's
// Fg_setParameterWithType on a design register): the stand-in's own cost of a
// write. Every applet benchmark reports the counter "bare_writes": its time
// per call divided by that cost, so the applet's overhead per call reads as a
// number of bare writes whatever the machine.
//
// The simulated board journals every access; the journal is emptied every
// few thousand calls so that it neither grows without bound nor reaches its
// limit (after which accesses would be cheaper).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qdlrt.h"
#include "simboard.h"
#include "varnlib5.h"

namespace {

constexpr const char* kApplet = "Kavra01";
constexpr int kTypeInt = 2;
constexpr int kTypeLutEntry = 4098;  // value form of a LUT element: {value, index}
constexpr unsigned kJournalRound = 4096;

constexpr int kTimeout = 600;                    // FG_TIMEOUT: one inner-handle parameter
constexpr int kPatternOffset = 200356;           // FG_CAMERASIMULATOR_PATTERN_OFFSET: one register
constexpr int kWidth = 100;                      // FG_WIDTH: buffer and Bayer programs, node limits
constexpr int kLutValueRed = 300009;             // FG_LUT_VALUE_RED

using Clock = std::chrono::steady_clock;

void emptyJournalNow(std::uint64_t iteration) {
    if (iteration % kJournalRound == 0) simboard_journalClear();
}

// ---- the bare register write ----------------------------------------------------------------------

class InnerHandle {
public:
    InnerHandle() {
        std::ifstream in(std::string(BRIX_BENCH_LIB_DIR) + "/Kavra01.qdl", std::ios::binary);
        image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (image_.empty()) return;
        imageHandle_ = qdl_openImageMemory(image_.data(), static_cast<std::uint32_t>(image_.size()), 1);
        if (imageHandle_ == 0) return;
        fg_ = Fg_InitHandle("Kavra01.qdl", SIMBOARD_BOARD_HANDLE(1), imageHandle_);
        if (fg_ != nullptr) id_ = Fg_getParameterIdByName(fg_, "Device1_Process0_CameraSimulator_Offset_Value");
    }
    ~InnerHandle() {
        if (fg_ != nullptr) Fg_FreeGrabber(fg_);
        if (imageHandle_ != 0) qdl_closeImage(imageHandle_);
    }
    bool ready() const { return fg_ != nullptr && id_ > 0; }
    int write(std::uint32_t value) { return Fg_setParameterWithType(fg_, id_, &value, 0, kTypeInt); }

private:
    std::vector<char> image_;
    QdlImageHandle imageHandle_ = 0;
    Fg_Struct* fg_ = nullptr;
    int id_ = 0;
};

// Nanoseconds of one bare register write, measured once.
double bareWriteNanoseconds() {
    static const double ns = [] {
        InnerHandle inner;
        if (!inner.ready()) return 0.0;
        constexpr std::uint64_t kWrites = 200000;
        const Clock::time_point start = Clock::now();
        for (std::uint64_t i = 0; i < kWrites; ++i) {
            emptyJournalNow(i);
            inner.write(static_cast<std::uint32_t>(i & 0xff));
        }
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        simboard_journalClear();
        return elapsed.count() / kWrites;
    }();
    return ns;
}

void BareRegisterWrite(benchmark::State& state) {
    InnerHandle inner;
    if (!inner.ready()) {
        state.SkipWithError("no inner handle on the Kavra01 design image");
        return;
    }
    std::uint64_t i = 0;
    for (auto _ : state) {
        emptyJournalNow(i);
        if (inner.write(static_cast<std::uint32_t>(i++ & 0xff)) != 0) {
            state.SkipWithError("register write refused");
            break;
        }
    }
    simboard_journalClear();
}

// ---- the applet -------------------------------------------------------------------------------------

struct Applet {
    explicit Applet(int flags) : fg(Fg_InitEx(kApplet, 0, flags)) {}
    ~Applet() {
        if (fg != nullptr) Fg_FreeGrabber(fg);
    }
    Fg_Struct* fg;
};

// Runs call() once per iteration and reports its cost in bare register writes.
template <class Call>
void measure(benchmark::State& state, Call call) {
    std::uint64_t i = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        emptyJournalNow(i);
        const int result = call(i++);
        if (result != 0) {
            state.SkipWithError(("the applet answered " + std::to_string(result)).c_str());
            break;
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    simboard_journalClear();
    const double bare = bareWriteNanoseconds();
    if (i > 0 && bare > 0) state.counters["bare_writes"] = elapsed.count() / static_cast<double>(i) / bare;
}

void StdEntry(benchmark::State& state) {
    const int flags = static_cast<int>(state.range(0));
    const Applet keeper(1);  // keeps the library loaded: only the start-up is measured
    if (keeper.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    measure(state, [&](std::uint64_t) {
        Fg_Struct* fg = Fg_InitEx(kApplet, 0, flags);
        if (fg == nullptr) return -1;
        return Fg_FreeGrabber(fg);
    });
}

// Set and get of one parameter on camera 0, with two alternating values.
void SetAndGet(benchmark::State& state, int id, std::int32_t a, std::int32_t b, bool set) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    if (set) {
        measure(state, [&](std::uint64_t i) {
            const std::int32_t value = (i & 1) != 0 ? a : b;
            return Fg_setParameterWithType(applet.fg, id, &value, 0, kTypeInt);
        });
    } else {
        measure(state, [&](std::uint64_t) {
            std::int32_t value = 0;
            return Fg_getParameterWithType(applet.fg, id, &value, 0, kTypeInt);
        });
    }
}

void SetSimpleInteger(benchmark::State& state) { SetAndGet(state, kPatternOffset, 1, 2, true); }
void GetSimpleInteger(benchmark::State& state) { SetAndGet(state, kPatternOffset, 1, 2, false); }
void SetTimeout(benchmark::State& state) { SetAndGet(state, kTimeout, 500000, 1000000, true); }
void SetWidth(benchmark::State& state) { SetAndGet(state, kWidth, 1016, 1024, true); }
void GetWidth(benchmark::State& state) { SetAndGet(state, kWidth, 1016, 1024, false); }

struct LutEntry {
    std::uint32_t value;
    std::uint32_t index;
};

void LutElement(benchmark::State& state, bool set) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    measure(state, [&](std::uint64_t i) {
        LutEntry entry{static_cast<std::uint32_t>(i & 0x3fff), static_cast<std::uint32_t>(i & 0xfff)};
        return set ? Fg_setParameterWithType(applet.fg, kLutValueRed, &entry, 0, kTypeLutEntry)
                   : Fg_getParameterWithType(applet.fg, kLutValueRed, &entry, 0, kTypeLutEntry);
    });
}

void SetLutElement(benchmark::State& state) { LutElement(state, true); }
void GetLutElement(benchmark::State& state) { LutElement(state, false); }

void ParameterInfoXml(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    std::vector<char> buffer;
    measure(state, [&](std::uint64_t) {
        unsigned int length = 0;
        int result = Fg_getParameterInfoXML(applet.fg, 0, nullptr, &length);
        if (result != 0) return result;
        buffer.resize(length + 1);
        return Fg_getParameterInfoXML(applet.fg, 0, buffer.data(), &length);
    });
    state.counters["xml_bytes"] = static_cast<double>(buffer.size());
}

std::string configFile() {
    return (std::filesystem::temp_directory_path() / "brix-kavra01-bench.zcf").string();
}

void SaveConfig(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    const std::string file = configFile();
    measure(state, [&](std::uint64_t) { return Fg_saveConfig(applet.fg, file.c_str()); });
    std::remove(file.c_str());
}

void LoadConfig(benchmark::State& state) {
    const Applet applet(0);
    if (applet.fg == nullptr) {
        state.SkipWithError("Kavra01 does not open");
        return;
    }
    const std::string file = configFile();
    const int saved = Fg_saveConfig(applet.fg, file.c_str());
    if (saved != 0) {
        state.SkipWithError(("Fg_saveConfig answered " + std::to_string(saved)).c_str());
        return;
    }
    measure(state, [&](std::uint64_t) { return Fg_loadConfig(applet.fg, file.c_str()); });
    std::remove(file.c_str());
}

}  // namespace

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

BENCHMARK_MAIN();
