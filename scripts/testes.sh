#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/preparar.sh" build -DQUORVEL_WERROR=ON
cd "$raiz/build"
ctest --output-on-failure -j2
