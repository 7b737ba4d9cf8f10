#!/usr/bin/env bash
# Benchmarks: installs missing packages, builds a Release build with the
# benchmarks (-DBRIX_BUILD_BENCH=ON) into build-bench/ and runs them: the
# first deliverable of each member of each family of designs (four, two and
# one camera, area and line; one deliverable with BRIX_BENCH_APPLET=Name in
# the environment), one after the other, on the
# simulated board through the stand-in SDK, beside an integer set on
# aravis's fake camera (the reference) and the bare board accesses of each
# call. Three interleaved runs of each benchmark; the program ends with a
# table of the operations with their goals: time, its ratio to the aravis set
# and to its bare accesses (medians of the runs). A goal that is missed, and a
# call that comes out faster than its own bare accesses (an error of the
# measurement), make the program say so and fail, and so does this script,
# after every applet has run.
#   bash scripts/bench.sh                          every benchmark
#   bash scripts/bench.sh --benchmark_filter=Set   Google Benchmark options pass through
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-bench"

bash "$top/scripts/run.sh" --packages-only
choice=-UBRIX_BENCH_APPLET
[ -n "${BRIX_BENCH_APPLET:-}" ] && choice="-DBRIX_BENCH_APPLET=$BRIX_BENCH_APPLET"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIX_BUILD_BENCH=ON -DBRIX_BUILD_TESTS=OFF \
      -DBRIX_SANITIZE=OFF "$choice"
cmake --build "$build" --target applet_bench -j3
failed=()
while read -r applet; do
    [ -n "$applet" ] || continue
    "$build/bin/applet_bench" --applet="$applet" --benchmark_repetitions=3 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" \
        || failed+=("$applet")
done < "$build/bench-applets.txt"
if [ "${#failed[@]}" -gt 0 ]; then
    echo "error: benchmarks failed for: ${failed[*]}" >&2
    exit 1
fi
