#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and starts the program on it.
# Without a display, writes the four statements of the demo period as PDF files to out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/dependencias.sh
./scripts/compilar.sh

demo=$(pwd)/demo-base
if [ ! -f "$demo/VELT.INI" ]; then
    ./build/src/cli/saude-quadros demo --criar "$demo"
fi
ini="$demo/VELT.INI"
echo "Base de demonstração: $(ls "$demo"/ARQ*/VELT*.FDB)"
echo "Arquivo de configuração: $ini"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/src/app/SaudeTavrex2015 ok demo "${USER:-usuario}" --ini "$ini"
fi

mkdir -p out
ano=$(grep -i '^ano=' "$ini" | head -1 | cut -d= -f2 | tr -d '\r')
for q in 1 2 3 5; do
    ./build/src/cli/saude-quadros --ini "$ini" quadro "$q" --de "01/01/$ano" --ate "31/12/$ano" \
        --formato pdf --saida "out/quadro$q.pdf"
    echo "Quadro $q: $(pwd)/out/quadro$q.pdf"
done
