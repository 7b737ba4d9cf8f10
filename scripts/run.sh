#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing; as root, or
# through password-less sudo), builds the project into build/ and lists what was
# built.
#   bash scripts/run.sh                  install what is missing, build
#   bash scripts/run.sh --packages-only  only install what is missing
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libboost-dev locales
          libaravis-dev clang libclang-rt-14-dev)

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
