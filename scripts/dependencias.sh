#!/usr/bin/env bash
# Installs the Debian packages the module needs, only those that are missing (run as root).
set -euo pipefail
pacotes=(
    build-essential cmake ninja-build pkg-config git
    libfbclient2 firebird3.0-server-core firebird3.0-utils firebird-dev firebird3.0-server
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxlsxwriter-dev
    libgtest-dev googletest
    poppler-utils unzip fonts-liberation fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth
)
faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Faltam pacotes: ${faltam[*]} — rode como root (ou: sudo apt-get install ${faltam[*]})." >&2
    exit 1
fi
echo "Instalando: ${faltam[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# The server package must not start a system-wide server: the tests start their own on loopback.
printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d; chmod +x /usr/sbin/policy-rc.d
trap 'rm -f /usr/sbin/policy-rc.d' EXIT
apt-get install -y -qq --no-install-recommends "${faltam[@]}"
