#!/usr/bin/env bash
# Runs the leak-check program under valgrind: loads, refused loads (also one
# refused after the table sets were allocated), reloads, copies and moves
# must leave no leaked block and no invalid access. Then replays the fuzz
# seeds and saved findings under valgrind, which also sees reads of memory
# that was never written.
#
#   fuzz/leckpruefung.sh
#
# Environment:
#   WURFBUCH_LECK_BUILD   build folder (default: build-leck in the repository)
set -euo pipefail

wurzel=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bau=${WURFBUCH_LECK_BUILD:-$wurzel/build-leck}

if ! command -v valgrind >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "== installing valgrind"
        apt-get install -y valgrind >/dev/null
    fi
    command -v valgrind >/dev/null 2>&1 || { echo "leckpruefung: valgrind is needed" >&2; exit 2; }
fi

echo "== building the leak check in $bau"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -e "$bau/Makefile" ]; then generator=(-G Ninja); fi
# A plain build: valgrind does not run sanitized programs.
cmake -S "$wurzel" -B "$bau" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWURFBUCH_TESTS=ON \
    -DWURFBUCH_FUZZ=OFF -DWURFBUCH_SANITIZE=OFF -DWURFBUCH_TOOL=OFF -DWURFBUCH_BENCHMARKS=OFF >/dev/null
cmake --build "$bau" -j2 --target wurfbuch_lecktest wurfbuch_regression_test

valgrind=(valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible
          --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1)
echo "== valgrind: leak check"
"${valgrind[@]}" "$bau/fuzz/wurfbuch_lecktest"
echo "== valgrind: seeds and saved findings"
"${valgrind[@]}" "$bau/fuzz/wurfbuch_regression_test" --gtest_brief=1
echo "leckpruefung: no leak, no invalid access"
