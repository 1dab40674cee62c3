#!/usr/bin/env bash
# The range card of every example book, rendered in headless Chromium to a
# screenshot and to PDF, and read back with poppler's pdftotext and pdfinfo:
#
#   - every range row stands in the PDF's text exactly once per section, with
#     the numbers `wurfbuch table` gives for that section, written with the
#     decimals the book writes its own values with, never split;
#   - the conditions stand with their units, the unit corrections with the
#     steps a crew works in, each named;
#   - no table is wider than the page (Chromium cuts what is wider at the
#     right edge of the printable area; no word may reach it);
#   - the page count is the one expected.
#
#   browser.sh WURFBUCH EXAMPLES_DIR WORK_DIR
#
# Exits 77 (skipped) where Chromium or poppler-utils is not installed.
set -euo pipefail
werkzeug=$1
beispiele=$2
arbeit=$3

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ] || ! command -v pdftotext >/dev/null || ! command -v pdfinfo >/dev/null; then
  echo "SKIPPED: the browser tests need chromium and poppler-utils (apt-get install chromium poppler-utils; .ci/run installs them)"
  exit 77
fi

rm -rf "$arbeit"
mkdir -p "$arbeit"
fehler=0
falsch() {
  echo "FAIL: $*"
  fehler=1
}

# Chromium without anything that reaches the network or a profile in use.
chromium_lauf() {
  local profil
  profil=$(mktemp -d "$arbeit/profil.XXXXXX")
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profil" "$@" >"$arbeit/chromium.log" 2>&1
  rm -rf "$profil"
}

# Pages each book's card takes: its sections, each on pages of its own (the
# 49 rows of a section of feldhaubitze on two), then the chart on one page.
declare -A SEITEN=([einfuehrung]=2 [feldhaubitze]=9 [moerser]=3)
# The decimals each book writes its values with, in the order of table's
# CSV columns (ENTF, AUFSATZ, VORHALT, FLUGZEIT; PARABEL: ENTF, then
# AUFSATZ, FLUGZEIT and DRIFT of each branch).
declare -A STELLEN=([einfuehrung]="0 1 1 1" [feldhaubitze]="0 1 1 1" [moerser]="0 1 1 1 1 1 1")
# Texts the PDF holds: conditions with units, corrections per named step,
# the change per 100 m on both PARABEL branches, a book without sections.
declare -A TEXTE=(
  [einfuehrung]="1013.25 hPa|per 10 °C of air temperature|+10 °C|per 1 m/s of crosswind|−1 m/s|Every target angle"
  [feldhaubitze]="air pressure (LUFTDRUCK) 1013.25 hPa|per 10 hPa of air pressure|+10 hPa|−10 hPa|per 10 °C of powder|per 1 m/s of muzzle|Target angle 0 mil"
  [moerser]="PARABEL|Low angle|High angle|Every target angle"
)

for buch in "$beispiele"/*.wub; do
  name=$(basename "$buch" .wub)
  html="$arbeit/$name.html"
  pdf="$arbeit/$name.pdf"
  "$werkzeug" card "$buch" -o "$html" >/dev/null
  chromium_lauf --no-pdf-header-footer --print-to-pdf="$pdf" "file://$html"
  chromium_lauf --screenshot="$arbeit/$name.png" --window-size=1200,1600 "file://$html"
  [ -s "$pdf" ] || { falsch "$name: no PDF"; continue; }
  [ -s "$arbeit/$name.png" ] || falsch "$name: no screenshot"
  pdftotext -layout "$pdf" "$arbeit/$name.txt"

  # The rows table prints, per section the card shows (a book without
  # sections: one).
  winkel=$(sed -n 's|.*<h2>Target angle \(-\{0,1\}[0-9.]*\) mil</h2>.*|\1|p' "$html")
  : >"$arbeit/$name.erwartet"
  for w in ${winkel:-keiner}; do
    ziel=()
    [ "$w" = keiner ] || ziel=(--target-angle "$w")
    # table's values, rounded to the book's decimals: what the card prints.
    "$werkzeug" table "$buch" "${ziel[@]}" --format csv | awk -F, -v stellen="${STELLEN[$name]}" '
      BEGIN { split(stellen, st, " ") }
      NR > 1 {
        zeile = ""
        for (i = 1; i <= NF; ++i) {
          if ($i == "") { w = "-" } else { w = sprintf("%." st[i] "f", $i); if (w ~ /^-0(\.0*)?$/) w = substr(w, 2) }
          zeile = zeile (i > 1 ? " " : "") w
        }
        print zeile
      }' >>"$arbeit/$name.erwartet"
  done
  [ -s "$arbeit/$name.erwartet" ] || falsch "$name: table printed no rows"
  # Each row of table: one line of the PDF that starts with its range and
  # holds its numbers in their order (the card has columns between them),
  # once per section that gives that row (short ranges can be alike in
  # several sections).
  awk -v name="$name" '
    NR == FNR { if (!($0 in anzahl)) reihe[++n] = $0; ++anzahl[$0]; next }
    { zeilen[++m] = $0 }
    END {
      schlecht = 0
      for (i = 1; i <= n; ++i) {
        k = split(reihe[i], soll)
        treffer = 0
        for (j = 1; j <= m; ++j) {
          f = split(zeilen[j], ist)
          if (ist[1] != soll[1]) continue
          p = 2
          for (q = 2; q <= f && p <= k; ++q) if (ist[q] == soll[p]) ++p
          if (p > k) ++treffer
        }
        if (treffer != anzahl[reihe[i]]) {
          printf "FAIL: %s: the row \"%s\" stands %d times in the PDF, not %d\n", name, reihe[i], treffer, anzahl[reihe[i]]
          schlecht = 1
        }
      }
      exit schlecht
    }' "$arbeit/$name.erwartet" "$arbeit/$name.txt" || fehler=1
  # As many lines start with a range and hold a row's numbers as table gives
  # rows: none is split or doubled (a line of the chart's axis labels is
  # ranges only).
  soll=$(wc -l <"$arbeit/$name.erwartet")
  ist=$(awk 'NR == FNR { r[$1] = 1; next } ($1 in r) && NF >= 4 && !($2 in r)' "$arbeit/$name.erwartet" "$arbeit/$name.txt" | wc -l)
  [ "$soll" = "$ist" ] || falsch "$name: $ist lines of the PDF start with a range, table gives $soll rows"

  # Nothing in the page's body reaches the right edge of the printable area
  # (the page less its 10 mm margin): a table wider than the page is cut
  # there. The running head and foot stand in the margins above and below.
  read -r breite hoehe < <(pdfinfo "$pdf" | awk '/^Page size:/ { print $3, $5 }')
  pdftotext -bbox "$pdf" - | awk -v b="$breite" -v h="$hoehe" -v name="$name" '
    function wert(feld) { match($0, feld "=\"[0-9.]+\""); return substr($0, RSTART + length(feld) + 2, RLENGTH - length(feld) - 3) + 0 }
    /<word / && wert("yMin") > 45.35 && wert("yMax") < h - 39.7 && wert("xMax") > b - 28.35 - 1.5 {
      print "FAIL: " name ": a word reaches the right edge of the page: " $0; bad = 1 }
    END { exit bad }' || fehler=1
  # Chromium shrinks a page whose content is wider than the paper, but not
  # its running foot: the head ENTF of every table page (7.5 pt) must stand
  # to the foot's "Page" (8 pt) as 7.5 to 8.
  pdftotext -bbox "$pdf" - | awk -v name="$name" '
    function hoehe() {
      match($0, /yMin="[0-9.]+"/); o = substr($0, RSTART + 6, RLENGTH - 7)
      match($0, /yMax="[0-9.]+"/); return substr($0, RSTART + 6, RLENGTH - 7) - o }
    /<word .*>Page<\/word>/ { seite = hoehe() }
    /<word .*>ENTF<\/word>/ { entf[++n] = hoehe() }
    END {
      if (n == 0 || seite == 0) { print "FAIL: " name ": no table head ENTF or page number in the PDF"; exit 1 }
      for (i = 1; i <= n; ++i)
        if (entf[i] / seite < 0.9275 || entf[i] / seite > 0.9475) {
          print "FAIL: " name ": a table printed shrunk to fit the page (head " entf[i] " pt, foot " seite " pt high)"; bad = 1 }
      exit bad }' || fehler=1

  pdftotext "$pdf" "$arbeit/$name.fliesstext"
  IFS='|' read -r -a texte <<<"${TEXTE[$name]:-}"
  for t in "${texte[@]}"; do
    tr '\n' ' ' <"$arbeit/$name.fliesstext" | tr -s ' ' | grep -qF -- "$t" || falsch "$name: the card does not say \"$t\""
  done

  seiten=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
  [ "$seiten" = "${SEITEN[$name]:-}" ] || falsch "$name: $seiten pages, expected ${SEITEN[$name]:-(none given)}"
  echo "$name: $(wc -l <"$arbeit/$name.erwartet") rows checked, $seiten pages, page width $breite pt"
done
exit $fehler
