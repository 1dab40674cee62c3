#!/usr/bin/env bash
# Renders the pictures of docs/ and the README anew from the example books:
#
#   docs/karte.png      the first printed page of the range card of feldhaubitze
#   docs/diagramm.png   the chart of feldhaubitze with the air-temperature levels
#
# Needs a built tool (scripts/build.sh main), Chromium and poppler-utils,
# which it installs where they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/pakete.sh
pakete_installieren scripts/bilder.sh chromium poppler-utils

werkzeug=${BUILD_DIR:-build}/tool/wurfbuch
[ -x "$werkzeug" ] || { echo "scripts/bilder.sh: build the tool first: scripts/build.sh main" >&2; exit 1; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

chromium_lauf() {
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$arbeit/profil" "$@" >/dev/null 2>&1
}

"$werkzeug" card examples/feldhaubitze.wub --step 500 -o "$arbeit/karte.html" >/dev/null
chromium_lauf --no-pdf-header-footer --print-to-pdf="$arbeit/karte.pdf" "file://$arbeit/karte.html"
pdftoppm -png -r 90 -f 1 -l 1 -singlefile "$arbeit/karte.pdf" docs/karte

"$werkzeug" chart examples/feldhaubitze.wub --target-angle 0 --condition LUFTTEMP -o "$arbeit/diagramm.svg" >/dev/null
hoehe=$(sed -n 's/.*<svg [^>]* height="\([0-9.]*\)".*/\1/p' "$arbeit/diagramm.svg" | cut -d. -f1)
chromium_lauf --screenshot="$PWD/docs/diagramm.png" --window-size=960,"$hoehe" --hide-scrollbars \
  "file://$arbeit/diagramm.svg"
echo "written: docs/karte.png docs/diagramm.png"
