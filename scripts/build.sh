#!/usr/bin/env bash
# Configures and builds everything (console, library, tests, benchmarks) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}" >/dev/null
cmake --build build
