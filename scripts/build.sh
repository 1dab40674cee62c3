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
# GoogleTest, pkg-config for the installation test, and what the Python
# module and its tests need (Debian's python3 with its headers, pybind11,
# NumPy and pytest).
[ "$ziel" = test ] && pakete+=(libgtest-dev pkg-config python3-dev pybind11-dev python3-numpy python3-pytest)
pakete_installieren "scripts/build.sh $ziel" "${pakete[@]}"

build=${BUILD_DIR:-build}
schalter=()
# The test run builds the Python module whatever it takes: a missing part
# stops the configuration rather than leaving the module out unseen.
[ "$ziel" = test ] && schalter=(-DWURFBUCH_TESTS=ON -DWURFBUCH_PYTHON=ON)
[ "$ziel" = main ] && schalter=(-DWURFBUCH_TESTS=OFF)
konfiguration=$(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${schalter[@]}" ${CMAKE_ARGS:-})
grep "Python module" <<<"$konfiguration" || true
cmake --build "$build" -j "$(nproc)"

if [ "$ziel" = main ]; then
  "$build/tool/wurfbuch" firing examples/feldhaubitze.wub --range 8000
  echo
  echo "Built in $build/. Try: $build/tool/wurfbuch --help   (every call: docs/werkzeug.md)"
else
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
fi
