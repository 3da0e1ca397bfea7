#!/usr/bin/env bash
# Builds everything and runs the whole test suite; then builds the core with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs the core's tests
# once under them, fuzzes the server-message handling for about a minute and,
# beside it, each other reader of outside input for a few seconds.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
# Line tables are all the debug information a failure report needs (stack
# traces with file and line, in the sanitizers' reports too); full debug
# information made the objects ten times larger and the build a quarter slower.
linhas=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
"$raiz/scripts/preparar.sh" build -DQUORVEL_WERROR=ON "${linhas[@]}"
cd "$raiz/build"
ctest --output-on-failure -j2

# Sanitizers: the core's tests, the two programs some of them start, and the fuzz
# targets; nothing else.
san="$raiz/build-sanitizadores"
gerador=()
[ -f "$san/CMakeCache.txt" ] || gerador=(-G Ninja)
CC=clang CXX=clang++ cmake -S "$raiz" -B "$san" "${gerador[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${linhas[@]}" \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_FUZZ=ON >/dev/null
fuzzers=(fuzz_receptor fuzz_configuracao fuzz_log fuzz_listaespera fuzz_http fuzz_modeloimpressao fuzz_listanomes)
testes=()
for f in "$raiz"/tests/nucleo/tst_*.cpp; do testes+=("$(basename "$f" .cpp)"); done
# Some core tests start the program itself, or the queue-server simulator.
cmake --build "$san" -j"$(nproc)" --target "${fuzzers[@]}" "${testes[@]}" quorvel-cliente quorvel-simulador
# Qt keeps process-lifetime allocations that LeakSanitizer would report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$san"
regex="^($(IFS='|'; echo "${testes[*]}"))\$"
ctest --output-on-failure -j2 -R "$regex"
# Each fuzz target starts from its committed corpus, with its dictionary.
comando_fuzz() {
  local alvo=$1 corpus="$san/fuzz/corpus/$1"
  mkdir -p "$corpus"
  cp -n "$raiz/fuzz/corpus/$alvo"/* "$corpus/" 2>/dev/null || true
  comando=("$san/fuzz/$alvo" -max_total_time="$2" -detect_leaks=0 -rss_limit_mb=2048 -print_final_stats=1)
  [ ! -f "$raiz/fuzz/$alvo.dict" ] || comando+=(-dict="$raiz/fuzz/$alvo.dict")
  comando+=("$corpus")
}
# With a second core, the server-message target has its minute on one core
# while the other targets take their turns on the other; each still runs for
# its whole time. Its report is printed once it has ended.
receptor=""
saida_receptor="$san/fuzz_receptor.saida"
comando_fuzz fuzz_receptor "${QUORVEL_TEMPO_FUZZ:-60}"
if [ "$(nproc)" -ge 2 ]; then
  "${comando[@]}" > "$saida_receptor" 2>&1 &
  receptor=$!
  trap 'kill "$receptor" 2>/dev/null || true; wait "$receptor" || true; cat "$saida_receptor" || true' EXIT
else
  "${comando[@]}"
fi
for alvo in "${fuzzers[@]}"; do
  [ "$alvo" = fuzz_receptor ] && continue
  comando_fuzz "$alvo" "${QUORVEL_TEMPO_FUZZ_LEITORES:-10}"
  "${comando[@]}"
done
if [ -n "$receptor" ]; then
  trap - EXIT
  estado=0
  wait "$receptor" || estado=$?
  cat "$saida_receptor"
  exit "$estado"
fi
