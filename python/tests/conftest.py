"""What the module's tests share: the example books, composed books, and the
library's own answers to compare with."""

import os
import subprocess
from pathlib import Path

import numpy as np
import pytest

import wurfbuch

EXAMPLES = Path(os.environ["WURFBUCH_BEISPIELE"])
COMPARER = os.environ["WURFBUCH_VERGLEICH"]


def example(name: str) -> Path:
    return EXAMPLES / f"{name}.wub"


@pytest.fixture(scope="session")
def feldhaubitze() -> wurfbuch.Book:
    return wurfbuch.Book(example("feldhaubitze"))


@pytest.fixture(scope="session")
def einfuehrung() -> wurfbuch.Book:
    return wurfbuch.Book(example("einfuehrung"))


@pytest.fixture(scope="session")
def moerser() -> wurfbuch.Book:
    return wurfbuch.Book(example("moerser"))


def bits(a) -> np.ndarray:
    """The bits of float32 values, so that NaN equals NaN and -0 is not 0."""
    return np.asarray(a, dtype=np.float32).view(np.uint32)


def library_answers(buch: Path, lines: list) -> list:
    """The answers of the class Wurfbuch to queries in the comparison
    program's language (see vergleich.cpp), each a list of float32 values."""
    out = subprocess.run([COMPARER, str(buch)], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.split("\n")
    return [np.array([int(x, 16) for x in z.split()], dtype=np.uint32).view(np.float32)
            for z in out if z and z != "ok"]


def exact(x: float) -> str:
    """A float32 written so that the comparison program reads it back exactly."""
    return repr(float(np.float32(x)))


def deviation_table(parameter: str, ranges: np.ndarray, levels, standard_level: float) -> wurfbuch.Table:
    """Deviations of AUFSATZ and FLUGZEIT growing with range and with the
    distance of each level from the standard level."""
    names = ["ENTF"] + [q for _ in levels for q in ("AUFSATZ", "FLUGZEIT")]
    levels_ = [0.0] + [l for l in levels for _ in range(2)]
    values = [ranges] + [ranges * np.float32((l - standard_level) * f) for l in levels for f in (1e-5, 1e-6)]
    return wurfbuch.Table.build(parameter, names, np.stack(values, axis=1), levels=levels_,
                                standard_level=standard_level)


def composed_book(tmp_path: Path, name: str = "komponiert", rows: int = 6) -> Path:
    """A book composed from arrays: a standard table over `rows` ranges,
    LUFTTEMP tables at -5 and 35 around the standard 15, DELTA_V0 at -10
    and 10, and a powder-temperature correction."""
    ranges = np.arange(rows, dtype=np.float32) * 500 + 1000
    standard = wurfbuch.Table.build(
        "STANDARD", ["ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"],
        np.stack([ranges, ranges * 0.0125 + 3.5, ranges * 0.0001, ranges * 0.0021], axis=1),
        units=["m", "mil", "mil", "s"])
    tables = [standard, deviation_table("LUFTTEMP", ranges, (-5.0, 35.0), 15.0),
              deviation_table("DELTA_V0", ranges, (-10.0, 10.0), 0.0)]
    model = wurfbuch.Model(
        header=wurfbuch.Header(munition="Komponiert", version="1", calibre=100, mass=10, v0=800, pressure=1013.25,
                               air_temp=15, powder_temp=21, range_min=float(ranges[0]), range_max=float(ranges[-1]),
                               range_step=500),
        sections=[wurfbuch.Section(0.0, tables)],
        corrections=[wurfbuch.Correction("PULVERTEMP", "DELTA_V0", [[-30, -12], [21, 0], [50, 8]])]).complete()
    path = tmp_path / f"{name}.wub"
    model.write(path)
    return path
