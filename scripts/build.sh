#!/usr/bin/env bash
# Sets up a fresh machine, builds, and either runs the tool on an example
# book (main) or runs every test (test).
#
#   scripts/build.sh main   build everything, print firing data from an example book
#   scripts/build.sh test   build everything, run all tests
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the build, the fuzz targets and the leak check need,
# installed only where missing.
pakete=(cmake ninja-build g++ libgtest-dev libbenchmark-dev libcli11-dev clang libclang-rt-14-dev valgrind python3)
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if ((${#fehlend[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${fehlend[@]}"
fi

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"

case "${1:-test}" in
  main)
    "$build/tool/wurfbuch" firing examples/feldhaubitze.wub --range 8000
    ;;
  test)
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: scripts/build.sh main|test" >&2
    exit 2
    ;;
esac
