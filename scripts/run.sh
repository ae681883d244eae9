#!/usr/bin/env bash
# Builds what it runs, if needed (the console, its libraries and the tools the package
# installs; no test or benchmark: scripts/test.sh builds those), and starts the console
# on the bundled virtual printer. Arguments go to the console.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: não há tela onde abrir a janela (DISPLAY não está definido)." >&2
    echo "Rode-o numa tela virtual: xvfb-run -a ./scripts/run.sh" >&2
    exit 2
fi
./scripts/build.sh programas
exec ./build/bin/exemplo-vendrel "$@"
