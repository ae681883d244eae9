#!/usr/bin/env bash
# Runs a command the way a blind user's desktop runs the console: a virtual X server
# with a window manager, a session bus with the accessibility bus, speech-dispatcher
# speaking through espeak-ng to no sound device, and Orca writing what it says to its
# debug log. Everything lives in a temporary folder and ends with the command.
#
#   tests/leitor/ambiente.sh PASTA COMANDO...   (PASTA: where the logs and settings go)
set -euo pipefail
pasta=$1
shift
mkdir -p "$pasta"
pasta=$(cd "$pasta" && pwd)
if [ -z "${LEITOR_DENTRO:-}" ]; then
    export LEITOR_DENTRO=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$pasta" "$@"
fi

export HOME="$pasta/casa" XDG_CONFIG_HOME="$pasta/config" XDG_DATA_HOME="$pasta/dados"
export XDG_RUNTIME_DIR="$pasta/run" XDG_CACHE_HOME="$pasta/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# espeak-ng speaks, and its sound goes nowhere: no sound device is needed.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
LogLevel 2
LogDir "default"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AudioOutputMethod "libao"
CONF
export LIBAO_DRIVER=null AUDIODEV=/dev/null

filhos=()
termina() {
    for p in "${filhos[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap termina EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$pasta/atspi.log" 2>&1 &
filhos+=($!)
openbox >"$pasta/openbox.log" 2>&1 &
filhos+=($!)
# Qt and Orca both find the accessibility bus through the session bus.
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
"$@"
