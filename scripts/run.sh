#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing; as root, or
# through password-less sudo), builds the project into build/, then runs each
# deliverable built (build/deliverables.txt) on the simulated board with
# appletctl (build/bin/appletctl) and writes what it answers into an output
# folder: its information, its parameters, a few sets and gets, a saved
# configuration file and the GenApi XML of port 0 (the files of several
# deliverables one after the other: info.txt, parameters.txt, set-get.txt and
# load.txt hold the answers of each, <name>.zcf and <name>_port0.xml are one
# per deliverable, the name in lower case).
#   bash scripts/run.sh                  install what is missing, build, run into ./output
#   bash scripts/run.sh FOLDER           the same, output into FOLDER
#   bash scripts/run.sh --packages-only  only install what is missing
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libboost-dev locales
          libaravis-dev libusb-1.0-0-dev clang libclang-rt-14-dev)

ensure_packages() {
    local missing=() name status
    # One quick dpkg query; apt-get runs only when something is missing.
    while read -r name status; do
        [ "$status" = "installed" ] || missing+=("$name")
    done < <(for p in "${packages[@]}"; do
                 printf '%s %s\n' "$p" "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)"
             done)
    [ "${#missing[@]}" -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            as_root=(sudo)
        else
            echo "error: missing packages (${missing[*]}); run this script as root to install them" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

ensure_packages
[ "${1:-}" = "--packages-only" ] && exit 0

output="${1:-output}"
mkdir -p "$output"
output="$(cd "$output" && pwd)"

build="$top/build"
cmake -S "$top" -B "$build" -G Ninja
cmake --build "$build"

echo
echo "Built:"
for folder in lib bin standins; do
    [ -d "$build/$folder" ] || continue
    find "$build/$folder" -path '*/CMakeFiles' -prune -o -type f \( -name '*.so' -o -name '*.dll' -o -perm -u+x \) -print |
        sed "s|^$build/|  build/|" | sort
done

# The deliverables built, as the build lists them.
applets=()
while read -r name; do
    if [ -n "$name" ]; then applets+=("$name"); fi
done <"$build/deliverables.txt"
if [ "${#applets[@]}" -eq 0 ]; then
    echo "error: no deliverable was built (see $build/deliverables.txt)" >&2
    exit 1
fi

# Each deliverable on the simulated board. Every appletctl call opens the
# applet (with its start-up defaults) and frees it again.
appletctl="$build/bin/appletctl"
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
failed=0

# run FILE COMMAND...: appletctl $applet COMMAND... with its answer in FILE (appended).
run() {
    local file="$output/$1"
    shift
    echo "\$ appletctl $applet $*" >>"$file"
    if ! "$appletctl" "$applet" "$@" >>"$file" 2>&1; then
        echo "  appletctl $applet $* failed (see $file)"
        failed=1
    fi
}

rm -f "$output"/info.txt "$output"/parameters.txt "$output"/set-get.txt "$output"/load.txt
for applet in "${applets[@]}"; do
    rm -f "$output/${applet,,}.zcf" "$output/${applet,,}_port0.xml"
done
for applet in "${applets[@]}"; do
    file="${applet,,}"  # the files of the deliverable: its name in lower case
    echo "# Every command opens $applet anew (with its start-up defaults), sets or reads, and frees it." \
        >>"$output/set-get.txt"
    run info.txt info
    run parameters.txt params
    run set-get.txt get FG_WIDTH
    run set-get.txt set FG_WIDTH 640
    run set-get.txt get FG_PIXELFORMAT
    # Another pixel format of the design's own kind: BayerRG8 for a Bayer
    # design, else its start-up format with 10 bits (RGB10, Mono10, ...).
    format="$("$appletctl" "$applet" get FG_PIXELFORMAT 2>/dev/null | sed -n 's/.*(\(.*\)).*/\1/p')"
    case "$format" in
        Bayer*) format=BayerRG8 ;;
        *8) format="${format%8}10" ;;
    esac
    run set-get.txt set FG_PIXELFORMAT "$format"
    run set-get.txt set FG_TRIGGER_FRAMESPERSECOND 25.5 --dma 1
    run set-get.txt set FG_CAMERASIMULATOR_SELECT_MODE FG_PIXEL_FREQUENCY --dma 2
    run set-get.txt get FG_CAMERASIMULATOR_FRAMERATE --dma 2
    # A white-balance gain where the design has white balance.
    if "$appletctl" "$applet" params 2>/dev/null | grep -c 'FG_SCALINGFACTOR_RED$' >/dev/null; then
        run set-get.txt set FG_SCALINGFACTOR_RED 1.5 --dma 3
    fi
    run set-get.txt save-config "$output/$file.zcf"
    run load.txt load-config "$output/$file.zcf"
    echo "\$ appletctl $applet xml --port 0" >"$output/${file}_port0.xml.log"
    if "$appletctl" "$applet" xml --port 0 >"$output/${file}_port0.xml" 2>>"$output/${file}_port0.xml.log"; then
        rm -f "$output/${file}_port0.xml.log"
    else
        echo "  appletctl $applet xml failed (see $output/${file}_port0.xml.log)"
        failed=1
    fi
done

echo
echo "${applets[*]} on the simulated board, written to $output:"
ls -1 "$output" | sed 's/^/  /'
exit "$failed"
