#!/usr/bin/env bash
# Builds the benchmarks in Release in their own build directory and runs them.
# Arguments go to the benchmark program, after the defaults below, e.g.
#   bench/run.sh --benchmark_filter=gross
# The build directory is build-bench next to this folder, or $WURFBUCH_BENCH_BUILD.
set -eu
quelle=$(cd "$(dirname "$0")/.." && pwd)
. "$quelle/scripts/pakete.sh"
pakete_installieren bench/run.sh g++ cmake libbenchmark-dev libtomlplusplus-dev
bau=${WURFBUCH_BENCH_BUILD:-$quelle/build-bench}
cmake -S "$quelle" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DWURFBUCH_BENCHMARKS=ON \
  -DWURFBUCH_TESTS=OFF -DWURFBUCH_TOOL=OFF >/dev/null
cmake --build "$bau" --target wurfbuch_bench -j 2
# Repetitions in random order, so that a burst of other load on the machine
# does not fall on one benchmark and its baseline unequally.
exec "$bau/bench/wurfbuch_bench" --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true "$@"
