#!/usr/bin/env bash
# Builds if needed and starts the console on the bundled virtual printer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display available; run it under a virtual display: xvfb-run -a ./scripts/run.sh" >&2
    exit 1
fi
./scripts/build.sh
exec ./build/bin/exemplo-vendrel "$@"
