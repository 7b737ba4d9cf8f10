#!/usr/bin/env bash
# Builds the fuzz targets of the configuration-file and LUT-file readers with
# clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer) straight
# from the sources into build-fuzz/, and runs each for a bounded time starting
# from the seeds in tests/fuzz/corpus/. Exits non-zero on any crash, leak or
# sanitizer report; skips (exit 0) when clang++ or libFuzzer is not available.
#   scripts/fuzz.sh                 about 30 seconds per target (the CI run)
#   scripts/fuzz.sh 3600            an hour per target: a long run in one command
#   BRIX_FUZZ_SECONDS=300 scripts/fuzz.sh
# The argument, when given, is the number of seconds each target runs.
set -uo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$top/build-fuzz"
seconds="${1:-${BRIX_FUZZ_SECONDS:-30}}"
case "$seconds" in
    ''|*[!0-9]*|0) echo "usage: scripts/fuzz.sh [seconds per target, a whole number above 0]" >&2; exit 2 ;;
esac
targets=(zcf_reader lut_reader)
sources=(description/number_text.cpp description/text_file.cpp description/debug_log_file.cpp
         description/config_file_parser.cpp description/lut_file.cpp)

cxx=""
for candidate in clang++ clang++-14; do
    if command -v "$candidate" >/dev/null 2>&1; then
        cxx="$(command -v "$candidate")"
        break
    fi
done
if [ -z "$cxx" ]; then
    echo "fuzz: clang++ not found, skipping the fuzz run"
    exit 0
fi

mkdir -p "$out"
# Line tables are what a report's stack needs. The readers' sources are
# compiled once, with the fuzzer's coverage but not its main, and linked into
# every target.
flags=(-std=c++17 -gline-tables-only -O1 -fno-omit-frame-pointer -fno-sanitize-recover=undefined -I"$top")

# A clang without libFuzzer's run-time library cannot build the targets: skip.
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    > "$out/probe.cpp"
if ! "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined "$out/probe.cpp" -o "$out/probe" 2> "$out/probe.log"; then
    echo "fuzz: $cxx cannot build libFuzzer targets (see $out/probe.log), skipping the fuzz run"
    exit 0
fi

status=0
objects=()
mkdir -p "$out/objects"
for source in "${sources[@]}"; do
    object="$out/objects/$(basename "${source%.cpp}").o"
    objects+=("$object")
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$top/$source" -o "$object" ||
        { echo "fuzz: $source does not build"; exit 1; }
done

for target in "${targets[@]}"; do
    binary="$out/${target}_fuzz"
    log="$out/${target}.log"
    echo "== fuzz: $target (${seconds}s)"
    if ! "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined "$top/tests/fuzz/${target}_fuzz.cpp" \
            "${objects[@]}" -o "$binary"; then
        echo "fuzz: $target does not build"
        status=1
        continue
    fi
    # New inputs go into the working corpus; the seeds in the source tree stay as they are.
    corpus="$out/corpus-$target"
    mkdir -p "$corpus"
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/${target}-" "$corpus" "$top/tests/fuzz/corpus/$target" > "$log" 2>&1
    rc=$?
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
        echo "fuzz: $target FAILED (exit code $rc); the end of $log:"
        tail -n 40 "$log"
        status=1
    else
        grep -E '^stat::number_of_executed_units|^Done' "$log" | sed 's/^/  /'
    fi
done
exit $status
