#!/usr/bin/env bash
# Builds tolvane-report from the source this script belongs to, with no tests, into BIN-DIR
# (the build itself in RUNNER_TEMP). Installs the Debian or Ubuntu packages it needs.
#   build.sh BIN-DIR
set -euo pipefail
bin=$1
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(mktemp -d "${RUNNER_TEMP:-/tmp}/tolvane-report-build.XXXXXX")
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    cmake ninja-build g++ libgtest-dev libcli11-dev nlohmann-json3-dev libtomlplusplus-dev \
    node-d3-hierarchy
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_RUN_TESTS=OFF \
    >"$build/configure.log" || {
    cat "$build/configure.log" >&2
    exit 1
}
cmake --build "$build" --target tolvane-report
mkdir -p "$bin"
cp "$build/tolvane-report" "$bin/"
rm -rf "$build"
