#!/usr/bin/env bash
# Configures and builds everything into build/ (through ccache when the machine has it).
set -euo pipefail
cd "$(dirname "$0")/.."
lancador=()
if command -v ccache >/dev/null 2>&1; then
    lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}" >/dev/null
ninja -C build
