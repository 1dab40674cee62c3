#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and either runs the tool on an
# example book (main) or runs the tests (test).
#
#   scripts/build.sh main   what building and running the library and the tool need; then the tool
#   scripts/build.sh test   that and what the tests need; then every test
#
# The sanitizer build, the fuzz targets, the leak check and the check of the
# example books run in .ci/run, which installs what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/pakete.sh

ziel=${1:-test}
case "$ziel" in
  main | test) ;;
  *)
    echo "usage: scripts/build.sh main|test" >&2
    exit 2
    ;;
esac

# Compiler, build tools, and the libraries of the tool (toml++ for the
# commands that write books, nettle for the SHA-256 on a range card).
pakete=(g++ cmake ninja-build libcli11-dev nlohmann-json3-dev libtomlplusplus-dev nettle-dev)
# GoogleTest, and pkg-config for the installation test.
[ "$ziel" = test ] && pakete+=(libgtest-dev pkg-config)
pakete_installieren "scripts/build.sh $ziel" "${pakete[@]}"

build=${BUILD_DIR:-build}
tests=OFF
[ "$ziel" = test ] && tests=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWURFBUCH_TESTS=$tests ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ "$ziel" = main ]; then
  "$build/tool/wurfbuch" firing examples/feldhaubitze.wub --range 8000
  echo
  echo "Built in $build/. Try: $build/tool/wurfbuch --help   (every call: docs/werkzeug.md)"
else
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
fi
