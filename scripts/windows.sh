#!/usr/bin/env bash
# Windows builds with Debian's MinGW-w64 cross compilers, tests under Wine.
#
#   1. installs what is missing (MinGW-w64 i686 and x86_64 compilers, Wine,
#      GoogleTest's source package);
#   2. builds the host tools natively into build-windows/host (qdlgen for the
#      cross builds, appletctl and the deliverables for the byte comparison),
#      or takes them from the native build BRIX_HOST_BUILD names;
#   3. builds the 32-bit deliverables (build-windows/i686) and checks each one's
#      DLL: exactly the documented exports, undecorated, and no MinGW run-time
#      DLL among its imports;
#   4. builds everything with the test suite for x86_64 (build-windows/x86_64,
#      GoogleTest cross-built from /usr/src/googletest) and runs it with ctest
#      under wine64 in a private Wine prefix: every test group but the Linux-only
#      GenApi consumer tests (aravis), with each design's golden files
#      (tests/designs/<design>/golden) compared against appletctl.exe; the
#      tests that fail are run once more, and the summary counts those that
#      passed only then;
#   5. saves the same configuration and lookup table of each deliverable with
#      appletctl on Linux and on Windows and checks that the files are
#      byte-identical, and compares what appletctl prints of it (information,
#      parameters, events, the GenApi XML of every port) on both.
# The deliverables are those a build folder lists in its deliverables.txt.
# Exits non-zero on any failure. BRIX_JOBS sets the parallelism (default: nproc).
set -uo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$top/build-windows"
jobs="${BRIX_JOBS:-$(nproc)}"
mkdir -p "$out"

started=$SECONDS
source "$top/scripts/cpu_clock.sh"
cpu_mark
phase=""
# step TEXT [PHASE]: a new step; with PHASE, the CPU time from here on is that phase's.
step() {
    echo; echo "== $1 ($((SECONDS - started)) s)"
    if [ $# -gt 1 ]; then
        [ -n "$phase" ] && cpu_phase "$phase"
        phase=$2
    fi
}
fail() { echo "error: $*" >&2; exit 1; }

# deliverables FOLDER: the names of the deliverables of a configured build
# folder (its deliverables.txt), one a line.
deliverables() {
    local name
    [ -f "$1/deliverables.txt" ] || return 1
    while read -r name; do
        if [ -n "$name" ]; then echo "$name"; fi
    done <"$1/deliverables.txt"
}

# ---- 1. packages ------------------------------------------------------------------
packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686
          binutils-mingw-w64-x86-64 wine64 wine googletest cmake ninja-build libboost-dev)
missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = "installed" ] || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    step "Installing ${missing[*]}" packages
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null ||
            fail "missing packages (${missing[*]}); run as root to install them"
        as_root=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q || fail "apt-get update"
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install"
fi

wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64="$(command -v wine64 || true)"
[ -n "$wine64" ] && [ -x "$wine64" ] || fail "wine64 not found"

# Wine: a private prefix under the build folder, quiet, no desktop, no Mono or Gecko.
export WINEPREFIX="$out/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
unset DISPLAY

# Boost is header-only here: the cross builds see its headers alone, not /usr/include.
mkdir -p "$out/boost-include"
ln -sfn /usr/include/boost "$out/boost-include/boost"

# ---- 2. host tools ----------------------------------------------------------------
# BRIX_HOST_BUILD names a native build of this tree that is built already
# (scripts/test.sh hands over its build-test/): its qdlgen, appletctl and
# deliverables serve here, and no host build of its own is made.
host="${BRIX_HOST_BUILD:-}"
if [ -n "$host" ]; then
    step "Host tools: those of $host" host
    [ -x "$host/bin/qdlgen" ] && [ -x "$host/bin/appletctl" ] ||
        fail "BRIX_HOST_BUILD=$host has no bin/qdlgen and bin/appletctl"
    mapfile -t applets < <(deliverables "$host")
    [ "${#applets[@]}" -gt 0 ] || fail "the host build has no deliverable ($host/deliverables.txt)"
    for applet in "${applets[@]}"; do
        [ -f "$host/lib/$applet.so" ] || fail "BRIX_HOST_BUILD=$host has no lib/$applet.so"
    done
else
    step "Host tools (build-windows/host)" host
    host="$out/host"
    # Every build of this script without debug information: nothing here runs
    # under a debugger, and it halves the time of a build.
    cmake -S "$top" -B "$host" -G Ninja -DBRIX_BUILD_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null ||
        fail "host configure"
    mapfile -t applets < <(deliverables "$host")
    [ "${#applets[@]}" -gt 0 ] || fail "the host build has no deliverable ($host/deliverables.txt)"
    cmake --build "$host" -j "$jobs" --target qdlgen appletctl "${applets[@]}" || fail "host build"
fi
qdlgen="$host/bin/qdlgen"
# The Linux appletctl finds the deliverables in its build's lib/ (a sanitized
# build's dlopen needs the search path for them).
host_appletctl() { LD_LIBRARY_PATH="$host/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$host/bin/appletctl" "$@"; }

cross_configure() {  # arch build-folder extra-arguments...
    local arch=$1 dir=$2
    shift 2
    cmake -S "$top" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/mingw-$arch.cmake" \
        -DQDLGEN_EXECUTABLE="$qdlgen" \
        -DBoost_INCLUDE_DIR="$out/boost-include" \
        -DBRIX_SANITIZE=OFF "$@" >/dev/null
}

# ---- 3. 32-bit deliverables ------------------------------------------------------
step "i686: 32-bit deliverables (build-windows/i686)" i686
# The deliverables as they ship: optimised at -O2.
cross_configure i686 "$out/i686" -DBRIX_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" || fail "i686 configure"
mapfile -t i686_applets < <(deliverables "$out/i686")
[ "${#i686_applets[@]}" -gt 0 ] || fail "the i686 build has no deliverable ($out/i686/deliverables.txt)"
cmake --build "$out/i686" -j "$jobs" --target "${i686_applets[@]}" appletctl || fail "i686 build"

check_applet_dll() {  # objdump dll
    local objdump=$1 dll=$2 expected actual imports bad
    [ -f "$dll" ] || fail "$dll was not built"
    "$objdump" -f "$dll" | grep -q "file format pei-i386" || fail "$dll is no 32-bit DLL"
    # The documented exports: the X-list of applet_exports.h.
    expected=$(sed -n 's/^[[:space:]]*X(\([A-Za-z_][A-Za-z0-9_]*\),.*/\1/p' \
                   "$top/interfaces/applet_exports.h" | sort)
    [ "$(echo "$expected" | wc -l)" -eq 32 ] || fail "the export list of applet_exports.h has no 32 names"
    actual=$("$objdump" -p "$dll" |
             sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
             sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\([^[:space:]]*\).*/\1/p' | sort)
    if [ "$expected" != "$actual" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2
        fail "$(basename "$dll") does not export exactly the 32 documented names"
    fi
    imports=$("$objdump" -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p')
    bad=$(echo "$imports" | grep -iE '^(libgcc|libstdc\+\+|libwinpthread|libssp|libgomp)' || true)
    [ -z "$bad" ] || fail "$(basename "$dll") imports MinGW run-time DLLs: $bad"
    echo "$(basename "$dll"): 32 exports, undecorated; imports: $(echo $imports)"
}
for applet in "${i686_applets[@]}"; do
    check_applet_dll i686-w64-mingw32-objdump "$out/i686/lib/$applet.dll"
done

# ---- 4. x86_64: stand-ins, applets and the test suite under Wine --------------------
gtest="$out/gtest-x86_64"
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    step "GoogleTest for x86_64 from /usr/src/googletest" googletest
    # GoogleTest alone (the tests use no GoogleMock), at -O1: its own speed
    # does not matter here, and the build takes half the time.
    cmake -S /usr/src/googletest -B "$out/gtest-x86_64-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/mingw-x86_64.cmake" -DBUILD_GMOCK=OFF \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null &&
        cmake --build "$out/gtest-x86_64-build" -j "$jobs" >/dev/null &&
        cmake --install "$out/gtest-x86_64-build" >/dev/null || fail "GoogleTest build"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    step "Wine prefix (build-windows/wineprefix)" wineprefix
    "$wine64" wineboot --init >/dev/null 2>&1
    command -v wineserver >/dev/null 2>&1 && wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || fail "wineboot did not make the Wine prefix"
fi

step "x86_64: stand-ins, applets and tests (build-windows/x86_64)" x86_64-build
# The programs (bin/) find the DLLs (lib/) through the search path. CTest runs
# each test program as one test (a few long ones as shards): one Wine process
# per program, not per test case.
export WINEPATH="Z:$out/x86_64/lib"
# The code under test at -O1, the test programs light (BRIX_LIGHT_TESTS).
cross_configure x86_64 "$out/x86_64" -DBRIX_BUILD_TESTS=ON -DBRIX_LIGHT_TESTS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$gtest" -DCMAKE_FIND_ROOT_PATH="$gtest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine64" || fail "x86_64 configure"
cmake --build "$out/x86_64" -j "$jobs" || fail "x86_64 build"

step "x86_64: test suite under Wine" x86_64-wine-tests
# One Wine server for every Wine program from here on, kept until the script
# ends. Left to itself, the server quits a moment after its last program; a
# program started while it quits fails ("a wine server seems to be running,
# but I cannot connect to it"), which a loaded machine with many short test
# programs hits.
if command -v wineserver >/dev/null 2>&1; then
    wineserver -p
    trap 'wineserver -k 2>/dev/null' EXIT
fi
# The first Wine program of a server starts Wine's services (services.exe,
# winedevice.exe, plugplay.exe, ...), which live as long as the server and
# keep that program's standard streams open. Were it a test, CTest would wait
# for the end of its output, which never comes, until the test's timeout. So
# a program with its streams on /dev/null starts them, before any test.
"$wine64" cmd /c exit </dev/null >/dev/null 2>&1 ||
    "$wine64" cmd /c exit </dev/null >/dev/null 2>&1 || fail "Wine does not start a program"
# The tests that fail are run once more (ctest --rerun-failed): under load,
# Wine now and then fails to start a test program (no output at all); a real
# fault fails twice. The summary names the tests that passed only the second
# time, so that a test that hangs or fails now and then shows.
log="$out/x86_64/ctest.log"
failed_list="$out/x86_64/Testing/Temporary/LastTestsFailed.log"
wine_ctest() {
    ctest --test-dir "$out/x86_64" --output-on-failure -j "$jobs" --timeout 300 "$@"
}
rm -f "$failed_list"
wine_ctest 2>&1 | tee "$log"
tests=${PIPESTATUS[0]}
first_tests=$tests
run_again=()     # the tests that failed the first time
failed_again=()  # those of them that failed the second time too
if [ "$tests" -ne 0 ] && [ -s "$failed_list" ]; then
    mapfile -t run_again < <(sed 's/^[0-9]*://' "$failed_list")
    step "Run once more: ${run_again[*]}"
    wine_ctest --rerun-failed 2>&1 | tee "$out/x86_64/ctest-rerun.log"
    tests=${PIPESTATUS[0]}
    # A run that fails rewrites the list; one that passes leaves it as it was.
    [ "$tests" -eq 0 ] || mapfile -t failed_again < <(sed 's/^[0-9]*://' "$failed_list")
fi
passed_again=()
for name in "${run_again[@]}"; do
    [[ " ${failed_again[*]} " == *" $name "* ]] || passed_again+=("$name")
done

# ---- 5. byte identity of saved files ------------------------------------------------
step "Saved files: Linux and Windows byte for byte" compare
compare="$out/compare"
rm -rf "$compare"
mkdir -p "$compare/linux" "$compare/windows"
identical=0
save_all() {  # runner appletctl folder applet: the .zcf, then the .lut (its refusal kept in .lut.err)
    local runner=$1 ctl=$2 folder=$3 applet=$4
    $runner "$ctl" "$applet" save-config "$folder/$applet.zcf" >/dev/null || return 1
    local lut=${folder#Z:}/$applet.lut try
    for try in 1 2; do  # neither a file nor a refusal: the program did not start
        $runner "$ctl" "$applet" set FG_LUT_SAVE_FILE "$folder/$applet.lut" >/dev/null 2>"$lut.err" || true
        { [ -e "$lut" ] || [ -s "$lut.err" ]; } && break
    done
}
for applet in "${applets[@]}"; do
    save_all "" host_appletctl "$compare/linux" "$applet" ||
        { echo "Linux save failed"; identical=1; }
    # Wine's drive Z: is the root of the Linux file system.
    # Wine now and then fails to start a program at all (see above): a
    # Windows run that left no file is run once more before it counts.
    save_all "$wine64" "$out/x86_64/bin/appletctl.exe" "Z:$compare/windows" "$applet" &&
        [ -s "$compare/windows/$applet.zcf" ] ||
        save_all "$wine64" "$out/x86_64/bin/appletctl.exe" "Z:$compare/windows" "$applet" ||
        { echo "Windows (x86_64) save failed"; identical=1; }
    for f in "$applet.zcf" "$applet.lut"; do
        if [ "$f" = "$applet.lut" ] && [ ! -e "$compare/linux/$f" ] && [ ! -e "$compare/windows/$f" ] &&
            cmp -s <(tr -d '\r' <"$compare/linux/$f.err") <(tr -d '\r' <"$compare/windows/$f.err"); then
            # A design without lookup-table files refuses the save the same way on both.
            echo "$f: not saved on either, the same refusal: $(tr -d '\r' <"$compare/linux/$f.err")"
        elif cmp "$compare/linux/$f" "$compare/windows/$f"; then
            echo "$f: identical ($(wc -c <"$compare/linux/$f") bytes)"
        else
            identical=1
        fi
    done

    # What appletctl prints: standard output is text mode on Windows (LF
    # becomes CR LF there), so both sides are compared without CR.
    for command in info params events "xml --port 0" "xml --port 1" "xml --port 2" "xml --port 3"; do
        name=${applet}_${command// /_}
        host_appletctl "$applet" $command 2>&1 | tr -d '\r' >"$compare/linux/$name.txt"
        "$wine64" "$out/x86_64/bin/appletctl.exe" "$applet" $command 2>&1 | tr -d '\r' >"$compare/windows/$name.txt"
        # Every command prints something (its answer or its error); nothing at
        # all is Wine failing to start the program: run it once more.
        [ -s "$compare/windows/$name.txt" ] ||
            "$wine64" "$out/x86_64/bin/appletctl.exe" "$applet" $command 2>&1 | tr -d '\r' >"$compare/windows/$name.txt"
        if [ -s "$compare/linux/$name.txt" ] && cmp -s "$compare/linux/$name.txt" "$compare/windows/$name.txt"; then
            echo "appletctl $applet $command: same output ($(wc -c <"$compare/linux/$name.txt") bytes)"
        else
            echo "appletctl $applet $command: the outputs differ"
            diff "$compare/linux/$name.txt" "$compare/windows/$name.txt" | head -n 10
            identical=1
        fi
    done
done

echo
echo "== Windows summary ($((SECONDS - started)) s)"
summary=$(grep -E '[0-9]+% tests passed' "$log" | tail -n 1)
echo "ctest under Wine: ${summary:-no summary (ctest exit code $first_tests)}"
echo "passed only when run again: ${#passed_again[@]}${passed_again:+ (${passed_again[*]})}"
[ "${#failed_again[@]}" -eq 0 ] || echo "failed when run again: ${failed_again[*]}"
echo "saved files and appletctl output identical: $([ "$identical" -eq 0 ] && echo yes || echo NO)"
cpu_phase "$phase"
echo "CPU time (user + system) per step:"
cpu_report
[ "$tests" -eq 0 ] && [ "$identical" -eq 0 ]
