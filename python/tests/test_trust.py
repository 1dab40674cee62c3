"""The cases an application meets (tests/vertrauensfaelle.txt), through
the module: each with the status the library gives it, refused answers NaN,
usable ones finite. The C++ tests and the tool's run the same table."""

import warnings

import numpy as np
import pytest

import wurfbuch
from conftest import EXAMPLES

SOURCE = EXAMPLES.parent
CONDITIONS = {"LUFTDRUCK": "pressure", "LUFTTEMP": "air_temp", "DELTA_V0": "dv0", "QUERWIND": "crosswind",
              "PULVERTEMP": "powder_temp"}


def number(text: str) -> np.float32:
    if text.endswith("mil"):
        return np.float32(text[:-3]) * wurfbuch.MIL
    return np.float32(text)


def cases():
    for line in (SOURCE / "tests" / "vertrauensfaelle.txt").read_text().splitlines():
        if line and not line.startswith("#"):
            yield pytest.param(*line.split(), id=line.split()[0])


@pytest.mark.parametrize("name, book, query, value, conditions, target, load, status", cases())
def test_each_case_has_the_library_s_status(name, book, query, value, conditions, target, load, status):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", wurfbuch.BookWarning)  # the books with check errors say so
        b = wurfbuch.Book(SOURCE / book, accept_errors=load == "accept")
    if target != "-":
        b = b.for_target_angle(np.float32(target) * wurfbuch.MIL)
    if query.startswith("parabel_"):
        a = b.parabel_firing(**{query[len("parabel_"):]: number(value)})
        values = [a.low.drift]
    else:
        given = {CONDITIONS[c.split("=")[0]]: float(c.split("=")[1]) for c in conditions.split(",")} \
            if conditions != "-" else {}
        a = b.firing(**{query: number(value)}, **given)
        values = [a.lead]
    assert wurfbuch.Status(int(a.status)).key == status
    assert bool(a.refused) == wurfbuch.Status(int(a.status)).refused
    assert all(np.isnan(v) == bool(a.refused) for v in values)

