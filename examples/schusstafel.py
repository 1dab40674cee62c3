"""Loads a book, checks it, and plots elevation against range for a few
air temperatures (matplotlib, where installed; else the table is printed).

    PYTHONPATH=build/python /usr/bin/python3 examples/schusstafel.py examples/feldhaubitze.wub [chart.png]
"""

import sys

import numpy as np

import wurfbuch


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: schusstafel.py BOOK [CHART.png]")
    path = sys.argv[1]
    findings = wurfbuch.check(path)
    for finding in findings:
        print(finding)
    if any(b.severity == "error" for b in findings):
        sys.exit(f"{path} is read differently from how it is written; mend it first (wurfbuch format)")

    book = wurfbuch.Book(path)
    if book.parabel:
        sys.exit(f"{path} has PARABEL ballistics; this example plots standard ballistics")
    header = book.header
    ranges = np.linspace(header["range_min"], header["range_max"], 200, dtype=np.float32)
    temperatures = np.array([-20, 0, 15, 35], dtype=np.float32)
    # One call for all: ranges down the rows, temperatures across.
    a = book.firing(ranges[:, None], air_temp=temperatures)
    mil = a.elevation / wurfbuch.MIL
    usable = a.status == wurfbuch.Status.INSIDE

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print(f"{'range m':>10}" + "".join(f"{f'{t:g} C':>12}" for t in temperatures))
        for i in range(0, len(ranges), 20):
            print(f"{ranges[i]:10.0f}" + "".join(f"{m:11.1f}{' ' if ok else '*'}" for m, ok in zip(mil[i], usable[i])))
        print("* extrapolated: beyond the book's table or levels")
        print("(install matplotlib for a chart: Debian python3-matplotlib)")
        return
    for k, t in enumerate(temperatures):
        plt.plot(ranges[usable[:, k]], mil[usable[:, k], k], label=f"LUFTTEMP {t:g}")
    plt.xlabel("range (m)")
    plt.ylabel("elevation AUFSATZ (mil)")
    plt.title(header["munition"] or path)
    plt.legend()
    target = sys.argv[2] if len(sys.argv) > 2 else "schusstafel.png"
    plt.savefig(target)
    print(f"chart written to {target}")


if __name__ == "__main__":
    main()
