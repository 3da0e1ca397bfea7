#!/usr/bin/env bash
# Builds everything and runs the whole test suite; then builds the core with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs the core's tests
# once under them and fuzzes the server-message handling for about a minute.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/preparar.sh" build -DQUORVEL_WERROR=ON
cd "$raiz/build"
ctest --output-on-failure -j2

# Sanitizers: only the core, its tests and the fuzzer (the windows need none).
san="$raiz/build-sanitizadores"
CC=clang CXX=clang++ cmake -S "$raiz" -B "$san" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_FUZZ=ON >/dev/null
alvos=(fuzz_receptor)
for f in "$raiz"/tests/nucleo/tst_*.cpp; do alvos+=("$(basename "$f" .cpp)"); done
# Some core tests start the program itself, or the queue-server simulator.
cmake --build "$san" -j"$(nproc)" --target "${alvos[@]}" quorvel-cliente quorvel-simulador
# Qt keeps process-lifetime allocations that LeakSanitizer would report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$san"
regex="^($(IFS='|'; echo "${alvos[*]:1}"))\$"
ctest --output-on-failure -j2 -R "$regex"
corpus="$san/fuzz/corpus"
mkdir -p "$corpus"
cp -n "$raiz"/fuzz/corpus/* "$corpus/" 2>/dev/null || true
"$san/fuzz/fuzz_receptor" -max_total_time="${QUORVEL_TEMPO_FUZZ:-60}" -detect_leaks=0 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
