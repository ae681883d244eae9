#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each of them for a while.
#
#   scripts/fuzz.sh                       every target for 5 minutes
#   scripts/fuzz.sh 20                    every target for 20 seconds (what CI runs)
#   scripts/fuzz.sh 3600 fuzz_mascara     one target for an hour
#
# The corpus of each target grows in build-fuzz/corpus/<target>/ from run to run. A
# finding stops the script; the input that made it is in build-fuzz/achados/, and
# `build-fuzz/bin/<target> <file>` replays it. Make each one a regular test.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-300}
[ $# -gt 0 ] && shift

./scripts/deps.sh
pasta="$PWD/build-fuzz"
bandeiras="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -f "$pasta/build.ninja" ] || cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DEXEMPLO_FUZZ=ON "-DCMAKE_CXX_FLAGS=$bandeiras" "${lancador[@]}" >/dev/null
cmake --build "$pasta" --target fuzz

alvos=("$@")
if [ ${#alvos[@]} -eq 0 ]; then
    for f in "$pasta"/bin/fuzz_*; do alvos+=("$(basename "$f")"); done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
mkdir -p "$pasta/achados"
for alvo in "${alvos[@]}"; do
    corpus="$pasta/corpus/$alvo"
    mkdir -p "$corpus"
    sementes=()
    [ -d "fuzz/sementes/$alvo" ] && sementes=("$PWD/fuzz/sementes/$alvo")
    registro="$pasta/achados/$alvo.log"
    echo "fuzz: $alvo for ${segundos}s" >&2
    if ! "$pasta/bin/$alvo" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$pasta/achados/$alvo-" "$corpus" "${sementes[@]}" >"$registro" 2>&1; then
        tail -n 80 "$registro" >&2
        echo "fuzz: $alvo found a fault; its input is in $pasta/achados/" >&2
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$registro" | sed "s/^/fuzz: $alvo /" >&2 || true
done
