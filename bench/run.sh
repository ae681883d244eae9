#!/usr/bin/env bash
# Builds the benchmarks, runs them offscreen and prints each ratio against its
# target. Exits 0 when everything was measured, whether or not the targets are met.
#   BUILD_DIR  build folder (default: build/ at the top of the tree)
#   Extra arguments go to every benchmark program (e.g. --benchmark_filter=...).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$raiz/build}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
programas=(bench_arranque bench_comando bench_visualizador bench_impressora bench_faixas bench_status bench_gravacao
    bench_painel bench_papel)

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target "${programas[@]}" -j2

saida="$(mktemp -d)"
trap 'rm -rf "$saida"' EXIT
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$saida/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

status=0
for p in "${programas[@]}"; do
    echo "== $p" >&2
    # Repetitions of a benchmark and of its baseline run in random order, so a
    # change in the machine's load falls on both.
    # Run from the build folder: the printer's benchmarks keep their data folders
    # (over 100 MB) in the current folder.
    if ! (cd "$build" && "$build/bin/$p" --benchmark_enable_random_interleaving=true --benchmark_out="$saida/$p.json" \
        --benchmark_out_format=json "$@" >"$saida/$p.log" 2>&1); then
        echo "$p failed:" >&2
        cat "$saida/$p.log" >&2
        status=1
    fi
done

echo
echo "Results (each ratio measured against its baseline in this run):"
python3 "$raiz/bench/razoes.py" "$saida" || status=1
exit "$status"
