#!/usr/bin/env bash
# Builds the README's example program (the C block after "<!-- exemplo: pos.c -->")
# with cc and the pkg-config file of talorix found in PKG_FOLDER, runs it on a new
# printer in WORK_FOLDER, and checks that it sold its receipt: exit 0, "cupom vendido",
# and the receipt on the printer's paper.
# Usage: exemplo-pos.sh README PKG_FOLDER WORK_FOLDER
# BANDEIRAS_EXEMPLO: more flags for cc (the sanitizers of a sanitized build).
set -euo pipefail
readme=$1
export PKG_CONFIG_PATH=$2
trabalho=$3
rm -rf "$trabalho"
mkdir -p "$trabalho"
awk '/<!-- exemplo: pos.c -->/ {achou = 1; next}
     achou && /^```c$/ {dentro = 1; next}
     dentro && /^```$/ {exit}
     dentro {print}' "$readme" >"$trabalho/pos.c"
[ -s "$trabalho/pos.c" ] || { echo "o README não tem o exemplo pos.c" >&2; exit 1; }
linhas=$(grep -cv '^\s*$' "$trabalho/pos.c")
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror -pedantic ${BANDEIRAS_EXEMPLO:-} -o "$trabalho/pos" "$trabalho/pos.c" \
    $(pkg-config --cflags --libs talorix)
saida=$(env -u LD_LIBRARY_PATH -u TALORIX_SCRIPT -u TALORIX_TRACE XDG_DATA_HOME="$trabalho/dados" "$trabalho/pos")
[ "$saida" = "cupom vendido" ] || { echo "o exemplo disse: $saida" >&2; exit 1; }
grep -q "TOTAL R\\$" "$trabalho/dados/exemplo-vendrel/bobina.txt" || { echo "o cupom não está no papel" >&2; exit 1; }
echo "exemplo de $linhas linhas compilado e vendido"
