#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (embedded and through a private server).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/dependencias.sh
./scripts/compilar.sh

srv=$(pwd)/build/fbserver
port=${SAUDE_FB_SERVER_PORT:-3391}
./tests/server/firebird-server.sh start "$srv" "$port"
trap './tests/server/firebird-server.sh stop "$srv"' EXIT
# Tests that stop or pause a server start their own, on ports from here on (one per test, 10 at most).
export SAUDE_FB_OWN_PORT=${SAUDE_FB_OWN_PORT:-$((port + 1000))}
export SAUDE_FB_SERVER_DIR=$srv SAUDE_FB_SERVER_PORT=$port
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2
