"""What a book holds, as arrays with their names, units and levels."""

import os

import numpy as np
import pytest

import wurfbuch
from conftest import bits, example


def test_model_shows_the_tables_as_read(einfuehrung):
    m = einfuehrung.model()
    assert m.header.munition == "Sprenggranate 105 mm, Ladung 5"
    assert (m.header.pressure, m.header.range_min, m.header.range_max) == (1013.25, 1000, 6000)
    assert not m.with_angles and len(m.sections) == 1
    standard, air_temp_table = m.sections[0].tables[:2]
    assert standard.names == ["ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"]
    assert standard.units == ["m", "mil", "mil", "s"]
    assert standard.data.shape == (6, 4) and standard.data.dtype == np.float32
    assert standard.data[:2].tolist() == [[1000, np.float32(24.8), np.float32(0.1), np.float32(2.3)],
                                          [2000, np.float32(54.9), np.float32(0.2), np.float32(4.9)]]
    assert air_temp_table.parameter == "LUFTTEMP" and air_temp_table.standard_level == 15
    assert air_temp_table.names[:3] == ["ENTF", "AUFSATZ", "AUFSATZ"]
    assert air_temp_table.levels[1:3].tolist() == [-15, 45]
    (correction,) = m.corrections
    assert (correction.parameter, correction.gives) == ("PULVERTEMP", "DELTA_V0")
    assert correction.data.shape[1] == 2


def test_sections_and_target_angle(feldhaubitze):
    m = feldhaubitze.model()
    assert m.with_angles and [np.float32(s.angle) * wurfbuch.MIL for s in m.sections] == feldhaubitze.sections
    assert feldhaubitze.sections[0] == np.float32(-50) * wurfbuch.MIL and feldhaubitze.target_angle == 0
    top = feldhaubitze.for_target_angle(feldhaubitze.sections[-1])
    assert top.target_angle == feldhaubitze.sections[-1]
    assert top.firing(8000).elevation != feldhaubitze.firing(8000).elevation


def test_current_table_and_summary(feldhaubitze, moerser):
    t = feldhaubitze.table(air_temp=-10)
    assert t.names[:4] == ["ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"] and t.present == [True] * 4 + [False]
    assert t.units[1] == "mil" and np.isnan(t.drift).all()
    # The table's rows are the answers at its ranges.
    a = feldhaubitze.firing(t.range, air_temp=-10)
    assert (a.elevation == t.elevation).all() and (a.time == t.time).all()

    s = feldhaubitze.summary()
    assert s["ballistics"] == "standard" and s["table"]["ranges"] == [2000, 14000]
    assert s["standard_conditions"]["PULVERTEMP"] == 21 and s["check_errors"] == 0
    assert s["conditions"]["QUERWIND"]["tables"][0]["quantity"] == "VORHALT"
    p = moerser.summary()
    assert p["ballistics"] == "PARABEL" and "DRIFT" in p["table"]["units"]


@pytest.mark.skipif("WURFBUCH_WERKZEUG" not in os.environ, reason="the tool is not built")
@pytest.mark.parametrize("name", ["einfuehrung", "feldhaubitze", "moerser"])
def test_summary_is_the_tool_s(name):
    import json
    import subprocess
    path = example(name)
    out = subprocess.run([os.environ["WURFBUCH_WERKZEUG"], "summary", "--format", "json", str(path)],
                         capture_output=True, text=True, check=True).stdout
    assert as_float32(wurfbuch.Book(path).summary()) == as_float32(json.loads(out))


def as_float32(x):
    """Every number as the float32 it stands for: the tool writes the shortest text of one."""
    if isinstance(x, dict):
        return {k: as_float32(v) for k, v in x.items()}
    if isinstance(x, list):
        return [as_float32(v) for v in x]
    return np.float32(x) if isinstance(x, float) else x


def test_dataframe_where_pandas_is_installed(einfuehrung):
    table = einfuehrung.model().sections[0].tables[1]
    try:
        import pandas  # noqa: F401
    except ImportError:
        with pytest.raises(ImportError, match="needs pandas"):
            table.to_dataframe()
        return
    df = table.to_dataframe()
    assert list(df.columns[:3]) == ["ENTF", "AUFSATZ@-15", "AUFSATZ@45"]
    assert (df.to_numpy() == table.data).all()


@pytest.mark.parametrize("content, code", [
    (None, "file-missing"),
    (b"", "not-a-book"),
    (b"# Wurfbuch\n\nA library for firing tables.\n", "not-a-book"),
    (b"WURF_BUCH\nMUNI_PARAMETER {\n KALIBER = 105\n MASSE = 15\n V0 = 470\n}\n", "header-incomplete"),
])
def test_a_book_that_does_not_load_raises(tmp_path, content, code):
    path = tmp_path / "buch.wub"
    if content is not None:
        path.write_bytes(content)
    with pytest.raises(wurfbuch.LoadError) as f:
        wurfbuch.Book(path)
    assert f.value.code == code and f.value.path == str(path)
    assert str(path) in str(f.value)


def test_a_book_read_differently_from_how_it_is_written_warns(tmp_path):
    text = example("einfuehrung").read_text().replace(" 2000  54.9 0.2  4.9", " 2000  54,9 0.2  4.9")
    (tmp_path / "komma.wub").write_text(text)
    with pytest.warns(wurfbuch.BookWarning, match="read differently"):
        book = wurfbuch.Book(tmp_path / "komma.wub")
    assert any(f.severity == "error" for f in book.findings)
    assert book.status == 0 and book.status_message == ""


def test_a_book_from_text_is_the_book_from_its_file(einfuehrung):
    text = example("einfuehrung").read_bytes().decode("utf-8", "surrogateescape")
    book = wurfbuch.Book.from_text(text, name="einfuehrung im Speicher")
    assert book.path == "einfuehrung im Speicher"
    assert book.model().difference(einfuehrung.model()) == ""
    ranges = np.linspace(500, 6500, 25, dtype=np.float32)
    a, b = book.firing(ranges, air_temp=-10), einfuehrung.firing(ranges, air_temp=-10)
    assert (bits(a.elevation) == bits(b.elevation)).all() and (a.status == b.status).all()
    with pytest.raises(wurfbuch.LoadError) as f:
        wurfbuch.Book.from_text("# no book\n", name="notiz")
    assert f.value.code == "not-a-book" and f.value.path == "notiz"
    with pytest.warns(wurfbuch.BookWarning, match="komma"):
        wurfbuch.Book.from_text(text.replace(" 2000  54.9 0.2  4.9", " 2000  54,9 0.2  4.9"), name="komma")
