#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time on a copy of
# the seed corpus, after replaying the saved findings in fuzz/regression.
# Any crash, sanitizer report, leak or timeout fails the run.
#
#   fuzz/run.sh [seconds per target]      default 60
#
# Environment:
#   WURFBUCH_FUZZ_BUILD   build folder (default: build-fuzz in the repository)
#   WURFBUCH_FUZZ_FUNDE   where failing inputs are kept (default: <build>/funde)
#   WURFBUCH_FUZZ_ZIELE   targets to run (default: "buch aufrufe pruefung tabellen werkzeug")
#   WURFBUCH_FUZZ_KORPUS  a folder that carries the grown corpus from one run
#                         to the next (for longer runs by hand): read at the
#                         start, written at the end
#
# The committed corpus is never written to.
set -euo pipefail

sekunden=${1:-60}
if ! [[ "$sekunden" =~ ^[0-9]+$ ]] || [ "$sekunden" -lt 1 ]; then
    echo "usage: $0 [seconds per target]" >&2
    exit 2
fi
wurzel=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bau=${WURFBUCH_FUZZ_BUILD:-$wurzel/build-fuzz}
funde=${WURFBUCH_FUZZ_FUNDE:-$bau/funde}
ziele=${WURFBUCH_FUZZ_ZIELE:-buch aufrufe pruefung tabellen werkzeug}

# clang with the libFuzzer runtime.
laufzeit_da() {
    command -v clang++ >/dev/null 2>&1 &&
        [ -e "$(clang++ -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-x86_64.a" ]
}
if ! laufzeit_da; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "== installing clang and the libFuzzer runtime"
        apt-get install -y clang libclang-rt-dev >/dev/null
    fi
    laufzeit_da || { echo "fuzz: clang++ with libFuzzer (libclang-rt-dev) is needed" >&2; exit 2; }
fi

echo "== building the fuzz targets in $bau"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -e "$bau/Makefile" ]; then generator=(-G Ninja); fi
cmake -S "$wurzel" -B "$bau" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DWURFBUCH_FUZZ=ON -DWURFBUCH_TESTS=OFF -DWURFBUCH_TOOL=OFF \
    -DWURFBUCH_BENCHMARKS=OFF >/dev/null
ziel_namen=()
for z in $ziele; do ziel_namen+=("wurfbuch_fuzz_$z"); done
cmake --build "$bau" -j2 --target "${ziel_namen[@]}"

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/wurfbuch_fuzz_lauf.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT

fehlgeschlagen=0
for z in $ziele; do
    korpus=$arbeit/korpus/$z
    mkdir -p "$korpus" "$arbeit/artefakte" "$arbeit/tmp"
    # The checker's and the tool's targets start from the books.
    saat=$z
    if [ "$z" = pruefung ] || [ "$z" = werkzeug ]; then saat=buch; fi
    if [ -d "$wurzel/fuzz/korpus/$saat" ]; then cp -R "$wurzel/fuzz/korpus/$saat/." "$korpus/"; fi
    if [ -n "${WURFBUCH_FUZZ_KORPUS:-}" ] && [ -d "$WURFBUCH_FUZZ_KORPUS/$z" ]; then
        cp -R "$WURFBUCH_FUZZ_KORPUS/$z/." "$korpus/"
    fi
    optionen=(-max_total_time="$sekunden" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$arbeit/artefakte/$z-")
    ordner=("$korpus")
    if [ "$z" = aufrufe ]; then optionen+=(-max_len=512); fi
    if [ "$z" = tabellen ]; then optionen+=(-max_len=16384 -dict="$wurzel/fuzz/tabellen.dict"); fi
    if [ "$z" = buch ] || [ "$z" = pruefung ] || [ "$z" = werkzeug ]; then
        optionen+=(-max_len=32768 -dict="$wurzel/fuzz/wurfbuch.dict")
        # The example books, when the repository has them, are seeds too.
        for b in "$wurzel"/examples/*.wub; do
            if [ -f "$b" ]; then cp "$b" "$korpus/beispiel_$(basename "$b")"; fi
        done
    fi
    # Saved findings are read at the start, never written; the books saved
    # for either book target serve both, as in the regression test.
    if [ -d "$wurzel/fuzz/regression/$saat" ]; then ordner+=("$wurzel/fuzz/regression/$saat"); fi
    if [ "$saat" != "$z" ] && [ -d "$wurzel/fuzz/regression/$z" ]; then ordner+=("$wurzel/fuzz/regression/$z"); fi

    echo "== fuzzing $z for $sekunden s"
    set +e
    (cd "$arbeit" && TMPDIR="$arbeit/tmp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$bau/fuzz/wurfbuch_fuzz_$z" "${optionen[@]}" "${ordner[@]}") >"$arbeit/$z.log" 2>&1
    status=$?
    set -e
    # New corpus entries and suggested dictionary entries are not worth a line each.
    awk '/^###### Recommended dictionary/ { weg = 1 } !weg && !/^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|RELOAD)/ { print }
         /^###### End of recommended dictionary/ { weg = 0 }' "$arbeit/$z.log"
    if [ -n "${WURFBUCH_FUZZ_KORPUS:-}" ]; then
        mkdir -p "$WURFBUCH_FUZZ_KORPUS/$z"
        cp -R "$korpus/." "$WURFBUCH_FUZZ_KORPUS/$z/"
    fi
    if [ "$status" -ne 0 ]; then
        fehlgeschlagen=1
        mkdir -p "$funde"
        cp "$arbeit/$z.log" "$funde/$z.log"
        for a in "$arbeit"/artefakte/"$z"-*; do
            [ -f "$a" ] || continue
            cp "$a" "$funde/"
            echo "fuzz: $z failed on $(basename "$a") (kept in $funde); its first bytes:"
            head -c 320 "$a" | od -A d -c
        done
        echo "fuzz: $z FAILED (exit status $status); log in $funde/$z.log"
    else
        laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "$arbeit/$z.log" | tail -n 1)
        echo "fuzz: $z ran ${laeufe:-?} inputs in $sekunden s without a finding"
    fi
done
exit "$fehlgeschlagen"
