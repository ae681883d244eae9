#!/usr/bin/env bash
# Builds everything and runs every test, without a display.
#
#   scripts/test.sh [ctest arguments]             the plain build, in build/
#   scripts/test.sh --sanitize [ctest arguments]  the whole suite built with AddressSanitizer
#                                                 and UndefinedBehaviorSanitizer, in build-san/;
#                                                 the first finding stops the test that made it
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--sanitize" ]; then
    ./scripts/build.sh
    export QT_QPA_PLATFORM=offscreen
    exec ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
fi
shift

./scripts/deps.sh
pasta=build-san
bandeiras="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The sanitizers' runtime goes into each program and is exported from it; the shared
# libraries leave its symbols to the program that loads them. With the runtime in a
# library of its own, its dlopen would stand between the program and the loader, and
# a library found by the program's RUNPATH would no longer be found.
runtime="-static-libasan -static-libubsan"
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$bandeiras" \
    "-DCMAKE_EXE_LINKER_FLAGS=$runtime -rdynamic" "-DCMAKE_SHARED_LINKER_FLAGS=$runtime" \
    "-DCMAKE_CXX_STANDARD_LIBRARIES=-Wl,-z,undefs" "${lancador[@]}" >/dev/null
cmake --build "$pasta"

export QT_QPA_PLATFORM=offscreen
# Every finding ends the program with an error, with its stack. Leaks are findings too;
# tests/sanitizador/lsan.supp names the few that belong to the system's own libraries.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizador/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
exec ctest --test-dir "$pasta" --output-on-failure -j"$(nproc)" "$@"
