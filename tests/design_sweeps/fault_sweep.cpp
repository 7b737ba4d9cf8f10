// Fault sweep of one applet design, driven through the SDK (varnlib5) on the
// simulated board:
//
//   fault_sweep <design> [kept-after-failure file]     the deliverable's name
//
// 1. Start-up: every register that start-up writes or reads, and every
//    varnlib5 call it makes on its inner handle, is made to fail in turn (as
//    the journal of a clean start-up lists them), and so are the opening of
//    the design image and of the inner handle. Each start-up either gives a
//    board that works and frees cleanly, or no board and a negative error;
//    afterwards no inner handle, design image or handed-out string is left open.
// 2. Setters: for every parameter of the registry, a value is found (from its
//    node) whose set writes registers; each register that set writes or reads
//    is made to fail in turn and the set repeated. The set gives the failure
//    as its result and as the last error; a getter that answers without the
//    board gives the value in force before the set; once the fault is gone
//    the parameter can be set again; nothing is left open. The design's
//    parameters whose getter answers state that a failed set keeps (derived
//    values the design does not roll back) are named in an optional file,
//    tests/design_sweeps/kept_after_failure/<design>.txt.
//
// The lists come from the journal and the registry, so the same program
// sweeps every design. Exit code 0 when everything held, 1 otherwise; each
// fault that did not hold is printed.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sdk_parameters.h"
#include "simboard.h"
#include "varnlib5.h"

namespace {

using brix::sweep::Parameter;
using brix::sweep::Value;

// A code no stand-in and no applet answers by itself.
constexpr int kInjected = -9917;
constexpr unsigned kBoardIndex = 0;
constexpr unsigned kDma = 0;

struct Access {
    std::string name;
    int operation = 0;  // SIM_OP_SET or SIM_OP_GET; SIM_OP_CALL for a varnlib5 function
    bool operator==(const Access& o) const { return name == o.name && operation == o.operation; }
    std::string describe() const {
        return std::string(operation == SIM_OP_SET ? "write " : operation == SIM_OP_GET ? "read " : "call ") + name;
    }
};

// Register accesses (inner handle and brix_hw) and inner-handle calls from
// journal entry `from` on, each once, in their first order.
std::vector<Access> accessesSince(std::uint32_t from, bool withCalls) {
    std::vector<Access> result;
    const std::uint32_t count = simboard_journalCount();
    SimJournalEntry raw;
    for (std::uint32_t i = from; i < count; ++i) {
        if (simboard_journalEntry(i, &raw) != 0) break;
        const bool registerAccess = (raw.source == SIM_SOURCE_INNER || raw.source == SIM_SOURCE_BRIXHW) &&
                                    (raw.operation == SIM_OP_SET || raw.operation == SIM_OP_GET);
        const bool innerCall = withCalls && raw.source == SIM_SOURCE_INNER && raw.operation == SIM_OP_CALL;
        if ((!registerAccess && !innerCall) || raw.name[0] == '\0') continue;
        Access a{raw.name, raw.operation};
        bool seen = false;
        for (const Access& s : result) seen = seen || s == a;
        if (!seen) result.push_back(a);
    }
    return result;
}

class Sweep {
public:
    Sweep(std::string design, std::set<std::string> keptAfterFailure)
        : design_(std::move(design)), keptAfterFailure_(std::move(keptAfterFailure)) {}

    int failures() const { return failures_; }

    // What is open when no board is: handles, images and handed-out strings.
    struct OpenState {
        int inner, images, strings;
        bool operator==(const OpenState& o) const {
            return inner == o.inner && images == o.images && strings == o.strings;
        }
    };
    static OpenState openState() {
        return {simboard_counter(SIM_COUNT_INNER_LIVE), simboard_counter(SIM_COUNT_IMAGES_OPEN),
                simboard_counter(SIM_COUNT_STRINGS_LIVE)};
    }

    void startUp() {
        simboard_reset();
        const OpenState closed = openState();
        Fg_Struct* fg = Fg_InitEx(design_.c_str(), kBoardIndex, 0);
        if (fg == nullptr) {
            fail("start-up", "a clean start-up fails with " + std::to_string(Fg_getLastErrorNumber(nullptr)));
            return;
        }
        const std::vector<Access> accesses = accessesSince(0, true);
        Fg_FreeGrabber(fg);
        if (!(openState() == closed)) fail("start-up", "a clean start-up and free leave something open");

        int refused = 0, survived = 0;
        auto run = [&](const std::string& what, void (*inject)(const Access&), const Access& access) {
            simboard_reset();
            inject(access);
            Fg_Struct* board = Fg_InitEx(design_.c_str(), kBoardIndex, 0);
            const int error = board == nullptr ? Fg_getLastErrorNumber(nullptr) : 0;
            simboard_clearFaults();
            if (board == nullptr) {
                ++refused;
                if (error >= 0) fail(what, "no board, and the error is " + std::to_string(error));
            } else {
                ++survived;
                // The board answers and frees cleanly.
                if (Fg_getNrOfParameter(board) <= 0) fail(what, "the board lists no parameters");
                const int freed = Fg_FreeGrabber(board);
                if (freed != 0) fail(what, "Fg_FreeGrabber gives " + std::to_string(freed));
            }
            if (!(openState() == closed)) fail(what, "something is left open");
        };
        for (const Access& a : accesses) {
            run("start-up, " + a.describe() + " fails", [](const Access& x) {
                if (x.operation == SIM_OP_CALL) {
                    simboard_failCall(x.name.c_str(), kInjected, kInjected);
                } else {
                    simboard_failRegister(x.name.c_str(), x.operation, kInjected);
                }
            }, a);
        }
        run("start-up, the design image does not open", [](const Access&) { simboard_failImageOpen(1); }, Access());
        run("start-up, the inner handle does not open (error 0)", [](const Access&) { simboard_failInnerOpen(1, 0); },
            Access());
        run("start-up, the inner handle does not open (error -2001)",
            [](const Access&) { simboard_failInnerOpen(1, -2001); }, Access());
        std::printf("start-up: %zu accesses made to fail; %d start-ups refused, %d gave a working board\n",
                    accesses.size(), refused, survived);
    }

    void setters() {
        simboard_reset();
        const OpenState closed = openState();
        Fg_Struct* fg = Fg_InitEx(design_.c_str(), kBoardIndex, 0);
        if (fg == nullptr) {
            fail("setters", "no board: " + std::to_string(Fg_getLastErrorNumber(nullptr)));
            return;
        }
        const std::vector<Parameter> parameters = brix::sweep::registryParameters(fg, static_cast<int>(kDma));
        if (parameters.empty()) fail("setters", "the registry lists no parameters");
        int swept = 0, silent = 0, faults = 0, swallowed = 0, unchanged = 0;
        for (const Parameter& p : parameters) {
            Value current;
            if (brix::sweep::getValue(fg, p, kDma, current) != 0) continue;  // write-only or not readable now
            // Does the getter answer from the board, or from what the applet keeps?
            std::uint32_t mark = simboard_journalCount();
            Value again;
            brix::sweep::getValue(fg, p, kDma, again);
            const bool getterReadsBoard = !accessesSince(mark, false).empty();

            // A value whose set reaches the board, and the accesses it makes.
            Value probe;
            std::vector<Access> accesses;
            for (const Value& candidate : brix::sweep::candidates(p, current)) {
                mark = simboard_journalCount();
                const int rc = brix::sweep::setValue(fg, p, kDma, candidate);
                std::vector<Access> made = accessesSince(mark, false);
                const int back = brix::sweep::setValue(fg, p, kDma, current);
                if (rc == 0 && !made.empty() && back == 0) {
                    probe = candidate;
                    accesses = std::move(made);
                    break;
                }
            }
            if (accesses.empty()) {
                ++silent;
                continue;
            }
            ++swept;
            for (const Access& a : accesses) {
                ++faults;
                const std::string what = p.name + " = " + probe.describe() + ", " + a.describe() + " fails";
                simboard_failRegister(a.name.c_str(), a.operation, kInjected);
                const int rc = brix::sweep::setValue(fg, p, kDma, probe);
                const int last = Fg_getLastErrorNumber(fg);
                simboard_clearFaults();
                if (rc > 0) fail(what, "result " + std::to_string(rc));
                if (last != rc) fail(what, "result " + std::to_string(rc) + " but last error " + std::to_string(last));
                if (rc == 0) {
                    ++swallowed;  // a write whose failure the design ignores (a follow-up)
                    std::printf("note: %s: the set succeeds\n", what.c_str());
                } else if (!getterReadsBoard && keptAfterFailure_.count(p.name) == 0) {
                    Value after;
                    const int got = brix::sweep::getValue(fg, p, kDma, after);
                    if (got != 0 || after != current) {
                        fail(what, "the getter answers " + after.describe() + " (result " + std::to_string(got) +
                                       "), not " + current.describe());
                    } else {
                        ++unchanged;
                    }
                }
                const int back = brix::sweep::setValue(fg, p, kDma, current);
                if (back != 0) fail(what, "afterwards the value in force cannot be set again: " + std::to_string(back));
            }
        }
        const int freed = Fg_FreeGrabber(fg);
        if (freed != 0) fail("setters", "Fg_FreeGrabber gives " + std::to_string(freed));
        if (!(openState() == closed)) fail("setters", "something is left open after the sweep");
        std::printf(
            "setters: %zu parameters, %d swept, %d reach no register; %d faults: %d refused with the getter "
            "unchanged, %d ignored by the design, the rest answered from the board\n",
            parameters.size(), swept, silent, faults, unchanged, swallowed);
    }

private:
    void fail(const std::string& what, const std::string& how) {
        ++failures_;
        std::printf("FAILED %s: %s: %s\n", design_.c_str(), what.c_str(), how.c_str());
    }

    std::string design_;
    // Parameters whose getter answers state that a failed set keeps (the
    // design says so): their getter is not compared after a failure.
    std::set<std::string> keptAfterFailure_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);  // lines reach the log even when a sanitizer stops the run
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fault_sweep <design> [<file of parameters whose getter keeps a failed set>]\n");
        return 2;
    }
    std::set<std::string> kept;
    if (argc == 3) {
        std::ifstream in(argv[2]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        // One parameter name a line; "#" starts a comment.
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string name;
            if (words >> name) kept.insert(name);
        }
    }
    Sweep sweep(argv[1], kept);
    sweep.startUp();
    sweep.setters();
    std::printf("%s: %d faults did not hold\n", argv[1], sweep.failures());
    return sweep.failures() == 0 ? 0 : 1;
}
