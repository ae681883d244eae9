#!/usr/bin/env bash
# A careless operator for the console under a virtual X server with a window manager:
# random menu entries, typing, paste with an empty and a full clipboard, Enter, Escape,
# Tab, the close box, Yes/No and names typed into file dialogs, from a seed, on a fresh
# data folder. Stops with a report (the seed and the last actions) at the first crash or
# wedge; exits 0 after a clean run.
#
#   scripts/operador-aleatorio.sh [seconds] [seed]   (default 120 s, seed 1)
#
# An hour by hand: scripts/operador-aleatorio.sh 3600 "$RANDOM"
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-120}"
semente="${2:-1}"
./scripts/build.sh >&2
exec /usr/bin/python3 scripts/operador_aleatorio.py --console "$PWD/build/bin/exemplo-vendrel" \
    --segundos "$segundos" --semente "$semente"
