#!/usr/bin/env bash
# Configures and builds everything into build/ (through ccache when the machine has it).
set -euo pipefail
cd "$(dirname "$0")/.."
lancador=()
if command -v ccache >/dev/null 2>&1; then
    lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so every clone of the project shares the cache.
    export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}" >/dev/null
ninja -C build
