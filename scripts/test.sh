#!/usr/bin/env bash
# Installs missing packages, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/, runs every test, then the fuzz
# run (scripts/fuzz.sh) when there is one, the ThreadSanitizer stress run
# (scripts/tsan.sh), then the Windows builds and their tests under Wine
# (scripts/windows.sh). Exits non-zero on any failure.
set -uo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-test"
source "$top/scripts/cpu_clock.sh"
cpu_mark

bash "$top/scripts/run.sh" --packages-only || exit 1
cpu_phase packages
# The libraries at -O1 with line tables: the sanitizers' reports keep their
# file and line, the build takes half the time of -O2 -g.
cmake -S "$top" -B "$build" -G Ninja -DBRIX_SANITIZE=ON -DBRIX_LIGHT_TESTS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" || exit 1
cmake --build "$build" || exit 1
cpu_phase build

log="$build/ctest.log"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" 2>&1 | tee "$log"
tests=${PIPESTATUS[0]}
cpu_phase ctest

fuzz=0
if [ -x "$top/scripts/fuzz.sh" ]; then
    "$top/scripts/fuzz.sh" || fuzz=$?
fi
cpu_phase fuzz

# The libraries and the stress program under ThreadSanitizer (scripts/tsan.sh).
tsan=0
bash "$top/scripts/tsan.sh" || tsan=$?
cpu_phase tsan

# The same sources as Windows DLLs, their tests under Wine (scripts/windows.sh),
# with this build's qdlgen, appletctl and deliverables as its host tools.
windows=0
BRIX_HOST_BUILD="$build" bash "$top/scripts/windows.sh" || windows=$?
cpu_phase windows

echo
echo "== Summary"
summary=$(grep -E '[0-9]+% tests passed' "$log" | tail -n 1)
echo "ctest: ${summary:-no summary (ctest exit code $tests)}"
[ -x "$top/scripts/fuzz.sh" ] && echo "fuzz:  exit code $fuzz"
echo "tsan:  exit code $tsan"
echo "windows: exit code $windows"
echo "CPU time (user + system) per phase:"
cpu_report
[ "$tests" -eq 0 ] && [ "$fuzz" -eq 0 ] && [ "$tsan" -eq 0 ] && [ "$windows" -eq 0 ]
