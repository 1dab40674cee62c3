"""Books built from arrays, written, and read back."""

import numpy as np
import pytest

import wurfbuch
from conftest import example, composed_book


@pytest.mark.parametrize("name", ["einfuehrung", "feldhaubitze", "moerser"])
def test_a_book_written_anew_reads_back_as_its_model(tmp_path, name):
    model = wurfbuch.read_model(example(name))
    model.header.version = "Ausgabe 2"
    model.write(tmp_path / "neu.wub")
    back = wurfbuch.read_model(tmp_path / "neu.wub")
    assert back.difference(model) == ""
    assert back.header.version == "Ausgabe 2"


def test_a_book_built_from_arrays(tmp_path):
    book = wurfbuch.Book(composed_book(tmp_path))
    assert book.findings == []
    standard, air_temp_table, _ = book.model().sections[0].tables
    assert standard.names == ["ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"]
    assert standard.data[:, 0].tolist() == [1000, 1500, 2000, 2500, 3000, 3500]
    assert air_temp_table.levels.tolist() == [0, -5, -5, 35, 35] and air_temp_table.standard_level == 15
    # At a row of the table and standard conditions the answer is the row.
    a = book.firing(standard.data[:, 0])
    assert (a.elevation == standard.data[:, 1] * wurfbuch.MIL).all()
    assert (a.status == wurfbuch.Status.INSIDE).all()
    assert (book.firing(2000, air_temp=[-5, 35]).status == wurfbuch.Status.INSIDE).all()
    assert book.firing(2000, air_temp=36).status == wurfbuch.Status.EXTRAPOLATED


def test_what_a_book_cannot_hold_is_refused(tmp_path):
    model = wurfbuch.read_model(example("einfuehrung"))
    model.sections[0].tables[0].rows[3, 2] = np.nan
    with pytest.raises(wurfbuch.WriteError, match="not a finite number") as f:
        model.write(tmp_path / "nan.wub")
    e = f.value
    assert (e.code, e.field, e.section, e.table, e.row, e.column) == ("cannot-write", "rows", 0, 0, 3, 2)
    assert not (tmp_path / "nan.wub").exists()
    with pytest.raises(wurfbuch.ArgumentError):
        wurfbuch.Table.build("STANDARD", ["ENTF", "AUFSATZ"], np.zeros((3, 3)))
