#!/usr/bin/env bash
# The house style: every C++ source of the project laid out by clang-format with the
# project's .clang-format. Without arguments, lists the files that differ and fails;
# with --corrige, rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

mapfile -t fontes < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--corrige" ]; then
    clang-format -i "${fontes[@]}"
    exit 0
fi
fora=()
for f in "${fontes[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || fora+=("$f")
done
if [ ${#fora[@]} -gt 0 ]; then
    printf 'estilo: fora do leiaute (./scripts/estilo.sh --corrige): %s\n' "${fora[@]}" >&2
    exit 1
fi

# The printer's rooms, lowest first: a source includes only its own room and the rooms
# below it.
salas=(formatos memoria execucao comandos arquivos)
acima=0
for i in "${!salas[@]}"; do
    sala=${salas[$i]}
    superiores=("${salas[@]:$((i + 1))}")
    [ ${#superiores[@]} -gt 0 ] || continue
    padrao="^#include \"($(IFS='|'; echo "${superiores[*]}"))/"
    while IFS= read -r linha; do
        echo "estilo: $linha: inclui uma sala acima de simulator/$sala" >&2
        acima=1
    done < <(git ls-files "simulator/$sala/*.cpp" "simulator/$sala/*.h" | xargs -r grep -HnE "$padrao" || true)
done
[ $acima -eq 0 ]
