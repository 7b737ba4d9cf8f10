#!/usr/bin/env bash
# Builds the applet libraries, the stand-ins and the stress program
# (tests/design_sweeps/design_stress.cpp) with ThreadSanitizer into
# build-tsan/, nothing else, and runs the stress program on every built design
# in every mode: eight threads setting, getting, saving, loading, fetching the
# GenApi XML, asking Info and opening other boards on one applet. Exits
# non-zero on any ThreadSanitizer report or failed call.
#   scripts/tsan.sh           2 seconds per design and mode (the CI run)
#   scripts/tsan.sh 60        a minute per design and mode
#   BRIX_JOBS=3 scripts/tsan.sh   build with at most three jobs
set -uo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-tsan"
seconds="${1:-${BRIX_TSAN_SECONDS:-2}}"
jobs="${BRIX_JOBS:-$(nproc)}"
case "$seconds" in
    ''|*[!0-9.]*) echo "usage: scripts/tsan.sh [seconds per design and mode]" >&2; exit 2 ;;
esac

# The deliverables: one folder each below applets/.
designs=()
for folder in "$top"/applets/*/; do
    [ -f "$folder/CMakeLists.txt" ] && designs+=("$(basename "$folder")")
done

mkdir -p "$build"
if ! cmake -S "$top" -B "$build" -G Ninja -DBRIX_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" > "$build/configure.log" 2>&1; then
    echo "tsan: configuring failed; the end of $build/configure.log:"
    tail -n 30 "$build/configure.log"
    exit 1
fi
# design_stress depends on every design it runs, and they on the stand-ins.
if ! cmake --build "$build" -j"$jobs" --target design_stress "${designs[@]}"; then
    echo "tsan: the build failed"
    exit 1
fi

status=0
for design in "${designs[@]}"; do
    log="$build/stress-$design.log"
    echo "== tsan: $design (${seconds}s per mode)"
    # halt_on_error=0: every race of the run is reported; any report makes the exit code 66.
    TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4" \
    LD_LIBRARY_PATH="$build/lib" \
        "$build/bin/design_stress" "$design" --mode all --seconds "$seconds" > "$log" 2>&1
    rc=$?
    if [ "$rc" -ne 0 ] || grep -q 'WARNING: ThreadSanitizer' "$log"; then
        echo "tsan: $design FAILED (exit code $rc, $(grep -c 'WARNING: ThreadSanitizer' "$log") reports); see $log:"
        grep -E '^(WARNING|FAILED|SUMMARY)' "$log" | sort | uniq -c | head -n 40
        status=1
    else
        grep -E ' calls in ' "$log" | sed 's/^/  /'
    fi
done
exit $status
