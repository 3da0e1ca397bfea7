#!/usr/bin/env bash
# Builds and starts the client with its data in a demo folder (portable
# mode). Without a display it runs under Xvfb for a few seconds and saves a
# screenshot.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/preparar.sh" build
demo="$raiz/demo"
mkdir -p "$demo"
cp "$raiz/build/src/quorvel-cliente" "$demo/"

cd "$demo"
if [ -n "${DISPLAY:-}" ]; then
  exec ./quorvel-cliente portavel
fi

tela="$demo/tela.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  ./quorvel-cliente portavel & cliente=$!
  sleep 6
  import -window root "$1" || true
  kill $cliente 2>/dev/null; wait $cliente 2>/dev/null || true
' _ "$tela"
echo "Captura de tela: $tela"
