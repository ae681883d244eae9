#!/usr/bin/env bash
# A blind user's walk through the console with the Orca screen reader, judged by what
# Orca speaks: the menu titles on every row of the bar, a command's result, a refused
# sale and its status texts, the ECF status screen's values and indicators, with the
# keyboard back in the log pane after each. Runs under its own virtual X server,
# session bus and accessibility bus (tests/leitor/ambiente.sh); what Orca said and its
# whole debug output stay in the folder given (default: build/leitor).
#
#   scripts/leitor-tela.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >&2
base="${1:-build/leitor}"

caminhada() {
    local pasta=$1
    rm -rf "$pasta"
    mkdir -p "$pasta"
    pasta=$(cd "$pasta" && pwd)
    # Bounded: every step waits at most its own limit, and the whole walk this long.
    timeout --kill-after=20 900 tests/leitor/ambiente.sh "$pasta" \
        /usr/bin/python3 tests/leitor/caminhada.py --console "$PWD/build/bin/exemplo-vendrel" --pasta "$pasta"
}

# Orca is a program of its own that may stall on a loaded machine: a walk that fails
# is walked once more in a fresh session, and both must have failed for a failure.
caminhada "$base" && exit 0
echo "leitor-tela: the walk failed (record in $base); walking it once more" >&2
caminhada "$base-2"
