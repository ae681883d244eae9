#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
# Quick when everything is present; uses sudo when not run as root.
set -euo pipefail

pacotes=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
    libbenchmark-dev libsqlite3-dev nlohmann-json3-dev
    clang libclang-rt-14-dev llvm ccache clang-format
    fonts-liberation2 # the font the windows are laid out in (app/Fontes.h)
    qt6-translations-l10n # Qt's own dialogs (the file-open dialog) in the desktop's language
    xvfb xauth openbox xdotool xclip python3-xlib # the X tests and the random operator
    libzint-dev         # the panel's barcodes
    zbar-tools poppler-utils # the panel's tests read its exported barcodes and PDF text
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus
    ) # the walk with a screen reader (scripts/leitor-tela.sh)

faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltam[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}" >&2
