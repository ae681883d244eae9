#!/usr/bin/env bash
# Makes the README's screenshots again, under a virtual display with a window manager
# (so the windows have their frames), on the bundled printer with a fresh data folder:
#   docs/principal.png   the main window after a sale made through the menu
#   docs/status-ecf.png  the window of "Status" -> "ECF"
#   docs/primeiro-dia.png the main window after the X reading and the Z reduction, as the
#                        printer refuses a new receipt until the next day
# Installs the display packages it needs when missing (apt-get; sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

pacotes=(xvfb xauth openbox x11-utils)
faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
    echo "Instalando: ${faltam[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}" >&2
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target capturas

dados=$(mktemp -d)
trap 'rm -rf "$dados"' EXIT
mkdir -p docs
unset TALORIX_SCRIPT TALORIX_TRACE QT_QPA_PLATFORM
export XDG_DATA_HOME=$dados LANG=C.UTF-8

# In the virtual display: the window manager first (started again if it could not
# take the display), the program once it has taken over.
rc=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    wm=""
    for _ in 1 2 3 4 5; do
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break 2
            kill -0 $wm 2>/dev/null || break
            sleep 0.1
        done
        kill $wm 2>/dev/null
        wm=""
        sleep 0.5
    done
    [ -n "$wm" ] || echo "capturas.sh: sem gerenciador de janelas; as janelas sairão sem moldura" >&2
    rc=0
    ./build/bin/capturas docs || rc=$?
    [ -z "$wm" ] || kill $wm 2>/dev/null
    exit $rc' || rc=$?

case $rc in
0) echo "capturas.sh: docs/principal.png, docs/status-ecf.png e docs/primeiro-dia.png refeitos" ;;
3) echo "capturas.sh: docs/principal.png e docs/primeiro-dia.png refeitos; o menu Status -> ECF ainda não mostra janela" >&2 ;;
*) exit "$rc" ;;
esac
