#!/usr/bin/env bash
# Builds and starts the queue-server simulator with demo services and a
# steady stream of tickets on 127.0.0.1, and the client connected to it with
# its data in a demo folder (portable mode). Stopping this command stops both.
# Without a display it runs under Xvfb for a few seconds and saves a
# screenshot. QUORVEL_DEMO_PORTA chooses the TCP port of a new demo folder
# (default 6502; HTTP on port + 8).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/preparar.sh" build
demo="$raiz/demo"
mkdir -p "$demo"
cp "$raiz/build/src/quorvel-cliente" "$raiz/build/src/libquorvel-graficos.so" "$demo/"
cp "$raiz/build/tools/simulador/quorvel-simulador" "$demo/"

# Demo settings, written once: a folder that already has them keeps its own.
ini="$demo/QuorvelCli.ini"
if [ ! -f "$ini" ]; then
  {
    echo "# Quorvel Cliente v3.9.1 / Arquivo de configuração criado em $(date '+%d/%m/%Y %H:%M:%S')"
    echo
    echo "guiche_id = 1"
    echo "host_ip = 127.0.0.1"
    echo "porta_tcp = ${QUORVEL_DEMO_PORTA:-6502}"
    echo "conectar_iniciar = 1"
    echo "auto_conectar = 1"
    echo "tempo_auto_conexao = 5"
    echo "operador_nome = DEMONSTRAÇÃO"
    echo "txt_guiche = GUICHÊ"
    echo "tipo_atendimento = GERAL"
    echo "tipo_atendimento = PREFERENCIAL"
    echo "tipo_atendimento = CAIXA"
  } > "$ini"
fi
porta=$(sed -n 's/^[[:space:]]*porta_tcp[[:space:]]*=[[:space:]]*\([0-9][0-9]*\).*/\1/Ip' "$ini" | tail -n 1)
porta=${porta:-6502}

cd "$demo"
saida="$demo/simulador.saida"
: > "$saida"
./quorvel-simulador --porta "$porta" \
  --servico 1=GERAL --servico 2=PREFERENCIAL --servico 3=CAIXA \
  --impressora Recepção --impressora Triagem \
  --senhas-iniciais 6 --taxa 4 --taviso 2 --log "$demo/simulador.log" > "$saida" 2>&1 &
simulador=$!
cliente=""
parar() {
  [ -n "$cliente" ] && kill "$cliente" 2>/dev/null || true
  kill "$simulador" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap parar EXIT
trap 'exit 130' INT TERM HUP

for _ in $(seq 50); do
  grep -q 'tcp=' "$saida" && break
  kill -0 "$simulador" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q 'tcp=' "$saida"; then
  echo "O simulador não iniciou:" >&2
  cat "$saida" >&2
  exit 1
fi
echo "Simulador: $(grep -o 'tcp=.*' "$saida") (registro em $demo/simulador.log)"

if [ -n "${DISPLAY:-}" ]; then
  ./quorvel-cliente portavel & cliente=$!
  wait "$cliente" || true
  exit 0
fi

tela="$demo/tela.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  ./quorvel-cliente portavel & cliente=$!
  trap "kill $cliente 2>/dev/null" EXIT
  sleep 8
  import -window root "$1" || true
' _ "$tela"
echo "Captura de tela: $tela"
