#!/usr/bin/env bash
# The long run of the virtual printer's random tests, beyond what the test suite
# affords: every function called round after round with hostile arguments, the escape
# before accented letters in every text, and kills at random moments of a selling
# process and of one writing RETORNO.TXT readings and file exports, under several seeds. Exits non-zero when any run fails.
#
#   RODADAS        rounds of hostile calls, each calling every function once (default 2000)
#   QUEDAS         kills at random moments, of each kind (default 600)
#   SEMENTES       the seeds, one run each (default "1 2 3")
#   SANITIZADORES  1 to build in build/sanitizadores/ with AddressSanitizer and
#                  UndefinedBehaviorSanitizer (default 0: the usual build/)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
rodadas="${RODADAS:-2000}"
quedas="${QUEDAS:-600}"
sementes="${SEMENTES:-1 2 3}"

if [ "${SANITIZADORES:-0}" = 1 ]; then
    build="$raiz/build/sanitizadores"
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
            -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
    fi
    # Every report ends the run; the library's children inherit the settings.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
else
    build="$raiz/build"
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target teste_simulador

estado=0
for semente in $sementes; do
    echo "== seed $semente: $rodadas rounds of hostile calls, $quedas kills" >&2
    if ! TALORIX_TESTE_SEMENTE="$semente" TALORIX_TESTE_RODADAS="$rodadas" TALORIX_TESTE_QUEDAS="$quedas" \
        "$build/bin/teste_simulador" \
        --gtest_filter='Hostil.*:Processos.QuedaEmQualquerMomentoNaoPerdeVendaAceita:Fronteira.*:Falhas.RetornoInteiroOuOAnteriorAposQuedas'; then
        echo "== seed $semente FAILED" >&2
        estado=1
    fi
done
exit "$estado"
