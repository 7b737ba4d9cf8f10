#!/usr/bin/env bash
# Benchmarks: installs missing packages, builds a Release build with the
# benchmarks (-DBRIX_BUILD_BENCH=ON) into build-bench/ and runs them: Kavra01
# on the simulated board through the stand-in SDK, each call also reported in
# bare register writes of the stand-in (counter bare_writes).
#   bash scripts/bench.sh                          every benchmark
#   bash scripts/bench.sh --benchmark_filter=Set   Google Benchmark options pass through
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-bench"

bash "$top/scripts/run.sh" --packages-only
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIX_BUILD_BENCH=ON -DBRIX_BUILD_TESTS=OFF \
      -DBRIX_SANITIZE=OFF
cmake --build "$build" --target kavra01_bench
"$build/bin/kavra01_bench" "$@"
