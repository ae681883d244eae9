#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks the installed tree:
# exactly the console, its library, the menu entry, the icon, the manual page and the
# package's copyright and changelog; the console's RUNPATH
# pointing at its library folder; and the installed console binding the installed
# library with LD_LIBRARY_PATH unset.
# Usage: verifica-instalacao.sh BUILD_DIR BUILT_LIBRARY LIBRARY_FOLDER
# (LIBRARY_FOLDER: the console's library folder under the prefix, lib/.../exemplo-vendrel)
set -euo pipefail
construcao=$1
biblioteca_construida=$2
pasta_biblioteca=$3

raiz=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$raiz"' EXIT
prefixo=$raiz/usr
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

cmake --install "$construcao" --prefix "$prefixo" >/dev/null

# 1. What is installed, and nothing else (no test program, no fake library).
esperado=$(printf '%s\n' bin/exemplo-vendrel bin/exemplo-vendrel-reproduz \
    "$pasta_biblioteca/libtalorix.so" "$pasta_biblioteca/gravador/libtalorix.so" \
    share/applications/exemplo-vendrel.desktop share/doc/exemplo-vendrel/changelog.gz \
    share/doc/exemplo-vendrel/copyright share/exemplo-vendrel/regras-talorix.jsonl \
    share/icons/hicolor/scalable/apps/exemplo-vendrel.svg \
    share/man/man1/exemplo-vendrel.1.gz share/man/man1/exemplo-vendrel-reproduz.1.gz \
    include/exemplo-vendrel/talorix.h "$(dirname "$pasta_biblioteca")/pkgconfig/talorix.pc" |
    LC_ALL=C sort)
instalado=$(cd "$prefixo" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
[ "$instalado" = "$esperado" ] || falha "arquivos instalados:"$'\n'"$instalado"$'\n'"esperados:"$'\n'"$esperado"

console=$prefixo/bin/exemplo-vendrel
biblioteca=$prefixo/$pasta_biblioteca/libtalorix.so
[ -x "$console" ] || falha "console não executável"

# 2. RUNPATH (searched after LD_LIBRARY_PATH), never the old RPATH.
dinamica=$(readelf -d "$console")
grep -qF "[\$ORIGIN/../$pasta_biblioteca]" <<<"$dinamica" || falha "RUNPATH: $(grep -E 'R(UN)?PATH' <<<"$dinamica")"
grep -q '(RPATH)' <<<"$dinamica" && falha "o console tem RPATH"

# 3. The installed library is the bundled printer with all its functions, not the
# tests' incomplete one.
exportadas() { readelf --dyn-syms -W "$1" | awk '$7 != "UND" && $8 ~ /^ECF_/ {print $8}' | sort -u; }
[ -n "$(exportadas "$biblioteca")" ] || falha "a biblioteca instalada não exporta funções ECF_"
[ "$(exportadas "$biblioteca")" = "$(exportadas "$biblioteca_construida")" ] ||
    falha "a biblioteca instalada não exporta as funções da construída"
# The recording library exports the very same functions.
[ "$(exportadas "$prefixo/$pasta_biblioteca/gravador/libtalorix.so")" = "$(exportadas "$biblioteca_construida")" ] ||
    falha "a biblioteca de gravação não exporta as funções da embutida"

# 4. The installed console loads the installed library: the loader says which file it
# initialises. Waits for that line (or the console's own error) rather than for a time.
saida=$raiz/saida.txt
mkdir -p "$raiz/dados"
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$raiz/dados" LD_DEBUG=files \
    "$console" >"$saida" 2>&1 &
pid=$!
carregou=""
for _ in $(seq 600); do
    iniciada=$(sed -n 's/.*calling init: \(.*libtalorix\.so\)$/\1/p' "$saida" | head -1)
    if [ -n "$iniciada" ]; then
        [ "$(realpath "$iniciada")" = "$(realpath "$biblioteca")" ] && carregou=sim
        break
    fi
    if grep -q 'Não foi possível carregar' "$saida" || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$carregou" ] || falha "o console instalado não carregou $biblioteca (carregou: ${iniciada:-nenhuma}):"$'\n'"$(grep -v -e 'calling' -e 'file=' -e '^ *[0-9]*: *$' "$saida" | head -20)"

# 5. The command line answers without a window (no display at all).
versao=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$console" --version) || falha "--version falhou"
[[ "$versao" =~ ^exemplo-vendrel\ [0-9] ]] || falha "--version: $versao"
ajuda=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$console" --help) || falha "--help falhou"
grep -q -- '--version' <<<"$ajuda" || falha "--help: $ajuda"

# 6. The installed replay tool replays on the installed library by default.
printf '{"seq":1,"fn":"ECF_AbrePortaSerial","args":[],"ret":1}\n' >"$raiz/rastro.jsonl"
if env -u LD_LIBRARY_PATH "$prefixo/bin/exemplo-vendrel-reproduz" --json "$raiz/relatorio.json" \
    "$raiz/rastro.jsonl" >/dev/null 2>"$raiz/reproducao.txt"; then
    grep -q "\"library\": \"$biblioteca\"" "$raiz/relatorio.json" ||
        falha "a reprodução instalada não usou $biblioteca: $(cat "$raiz/relatorio.json")"
else
    falha "a reprodução instalada falhou: $(cat "$raiz/reproducao.txt")"
fi

# 7. A program built with the installed header and pkg-config file runs on the
# installed library: the README's example, which sells one receipt.
pc=$prefixo/$(dirname "$pasta_biblioteca")/pkgconfig
if ! "$(dirname "$0")/exemplo-pos.sh" "$(dirname "$0")/../README.md" "$pc" "$raiz/exemplo" >"$raiz/exemplo.txt" 2>&1; then
    falha "o exemplo do README não compilou ou não vendeu com a instalação: $(cat "$raiz/exemplo.txt")"
fi

[ "$falhas" -eq 0 ] || exit 1
echo "instalação conferida em $prefixo"
