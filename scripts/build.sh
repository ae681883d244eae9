#!/usr/bin/env bash
# Configures build/ and builds in it: everything (console, library, tests, benchmarks),
# or only the targets named, e.g. "scripts/build.sh programas" (what the package holds).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}" >/dev/null
alvos=()
for alvo in "$@"; do alvos+=(--target "$alvo"); done
cmake --build build "${alvos[@]}"
