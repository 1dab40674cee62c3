"""One million firing-data answers three ways in the same run: Book.firing
with arrays, the C++ interface (wurfbuch::Buch) in a C++ program, and a
Python loop over scalar calls (a sample, scaled). Not part of the tests.

    cmake --build build --target wurfbuch_python wurfbuch_python_bench
    PYTHONPATH=build/python /usr/bin/python3 python/bench/bench_firing.py build

CPU time, the best of five runs (three for the C++ program, one for the
loop), since the machine may be shared and the first touch of fresh output
memory costs as much as the answers on some machines. All three run on one CPU: the CPUs of a shared virtual machine
may differ in speed by half, which would skew the ratios. Two cases: ranges under conditions that change with every answer (pairs),
and ranges under one set of conditions (the batch form over ranges). The
checksum of the elevations' bits shows that both sides gave the same answers.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np

import wurfbuch

N = 1_000_000
SAMPLE = 20_000
SOURCE = Path(__file__).resolve().parents[2]


def best_time(f, runs=5):
    best = float("inf")
    for _ in range(runs):
        start = time.process_time()
        result = f()
        best = min(best, time.process_time() - start)
    return best, result


def checksum(elevation):
    return int(elevation.view(np.uint32).astype(np.uint64).sum())


def main():
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    program = build / "python" / "bench" / "wurfbuch_python_bench"
    book_path = SOURCE / "examples" / "feldhaubitze.wub"
    book = wurfbuch.Book(book_path)

    rng = np.random.default_rng(2026)
    ranges = rng.uniform(2000, 14000, N).astype(np.float32)
    conditions = [rng.uniform(lo, hi, N).astype(np.float32)
                   for lo, hi in ((960, 1060), (-20, 40), (-8, 8), (-12, 12), (-20, 45))]
    names = ("pressure", "air_temp", "dv0", "crosswind", "powder_temp")

    with tempfile.NamedTemporaryFile(suffix=".f32", delete=False) as data:
        data.write(np.concatenate([ranges] + conditions).tobytes())
    try:
        for case in ("pairs", "ranges"):
            given = dict(zip(names, conditions)) if case == "pairs" else {}
            t_arrays, a = best_time(lambda: book.firing(ranges, **given))
            out = subprocess.run([str(program), str(book_path), data.name, str(N), case], capture_output=True,
                                 text=True, check=True).stdout.split()
            t_cpp, sum_cpp = float(out[0]) * 1e-9 * N, int(out[1])

            def loop():
                for i in range(SAMPLE):
                    book.firing(float(ranges[i]), **{k: float(v[i]) for k, v in given.items()})

            t_loop = best_time(loop, 1)[0] * N / SAMPLE
            print(f"{case}: {N} answers on feldhaubitze"
                  + (" under conditions changing with every answer" if case == "pairs" else
                     " under the standard conditions"))
            print(f"  Book.firing with arrays   {t_arrays * 1e3:9.1f} ms  {t_arrays / N * 1e9:7.1f} ns/answer")
            print(f"  C++ wurfbuch::Buch        {t_cpp * 1e3:9.1f} ms  {t_cpp / N * 1e9:7.1f} ns/answer")
            print(f"  Python loop (scaled from {SAMPLE})"
                  f" {t_loop:9.1f} s   {t_loop / N * 1e9:7.0f} ns/answer")
            print(f"  arrays / C++ = {t_arrays / t_cpp:.2f}   loop / arrays = {t_loop / t_arrays:.0f}"
                  f"   same answers: {checksum(a.elevation) == sum_cpp}")
    finally:
        os.unlink(data.name)


if __name__ == "__main__":
    main()
