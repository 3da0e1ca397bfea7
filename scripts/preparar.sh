#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into the folder given as $1 (default: build).
# Extra arguments go to cmake.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
pasta=${1:-build}
shift || true

pacotes=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev
         qt6-translations-l10n qt6-qpa-plugins libgl-dev libcups2-dev libgtest-dev libbenchmark-dev
         clang libclang-rt-14-dev libxcb1-dev xvfb xauth x11-apps x11-utils imagemagick fonts-dejavu-core iputils-ping
         cups-daemon cups-client qt6-charts-dev libqt6opengl6-dev lintian dpkg-dev file iproute2
         sox desktop-file-utils appstream man-db binutils
         at-spi2-core dbus-daemon libglib2.0-bin xdotool ninja-build lld)
faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if [ ${#faltando[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Instalando: ${faltando[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${faltando[@]}"
fi

# A new build folder gets Ninja, which keeps every core busy to the end of the
# build; a folder configured before keeps its generator.
gerador=()
[ -f "$raiz/$pasta/CMakeCache.txt" ] || gerador=(-G Ninja)
cmake -S "$raiz" -B "$raiz/$pasta" "${gerador[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$raiz/$pasta" -j"$(nproc)"
