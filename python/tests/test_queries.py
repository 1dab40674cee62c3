"""The firing-data queries: the library's answers bit for bit, the batch
forms against single queries, broadcasting, and each answer's status."""

import numpy as np
import pytest

import wurfbuch
from conftest import example, library_answers, bits, composed_book, exact

S = wurfbuch.Status

# Queries of standard ballistics: (range, conditions) over the table, at
# and between its rows, beyond its ends, and conditions beyond their levels.
CONDITIONS = [
    (None, None, None, None, None),
    (990.0, 25.0, None, 6.0, None),
    (1013.25, -10.0, 3.0, -4.0, 30.0),
    (800.0, 60.0, -15.0, 20.0, -40.0),
]


def usable_answers(module_answers, library, status, given):
    """Where the module answers, its answers and the library's; where it
    refuses, NaN but for the value given."""
    refused = np.array([S(s).refused for s in status], dtype=bool)
    assert np.isnan(np.delete(module_answers[refused], given, axis=1)).all()
    return module_answers[~refused], library[~refused]


def both_answers(book, path, query, values, conditions):
    """The module's answers and the library's for the same queries, where
    the module answers, and the statuses of all."""
    standard = book.standard_conditions
    names = ["pressure", "air_temp", "dv0", "crosswind", "powder_temp"]
    lines, answers, status = [], [], []
    kind = {"range": 0, "elevation": 1, "time": 2}[query]
    for b in conditions:
        full = [standard[n] if x is None else x for n, x in zip(names, b)]
        a = book.firing(**{query: values}, **dict(zip(names, b)))
        answers.append(np.stack([a.range, a.elevation, a.lead, a.time], axis=1))
        status.append(a.status)
        lines += [f"T {kind} {exact(w)} " + " ".join(exact(x) for x in full) for w in values]
    return usable_answers(np.concatenate(answers), np.array(library_answers(path, lines)),
                          np.concatenate(status), [0, 1, 3][kind])


@pytest.mark.parametrize("name", ["einfuehrung", "feldhaubitze"])
def test_answers_equal_the_library_bit_for_bit(name):
    path = example(name)
    book = wurfbuch.Book(path)
    ranges = np.concatenate([np.linspace(500, 16000, 63, dtype=np.float32), [1000, 2000, 8000, 14000]])
    module_answers, library = both_answers(book, path, "range", ranges, CONDITIONS)
    assert (bits(module_answers) == bits(library)).all()
    # The inverse queries, from the elevations and times the range queries gave.
    for query, column in (("elevation", 1), ("time", 3)):
        values = book.firing(ranges)
        values = values.elevation if column == 1 else values.time
        values = values[np.isfinite(values)]
        m, b = both_answers(book, path, query, values, CONDITIONS[:2])
        assert (bits(m) == bits(b)).all(), query


def test_composed_book_and_target_angles_equal_the_library(tmp_path, feldhaubitze):
    path = composed_book(tmp_path)
    book = wurfbuch.Book(path)
    ranges = np.linspace(0, 5000, 41, dtype=np.float32)
    module_answers, library = both_answers(book, path, "range", ranges, CONDITIONS)
    assert (bits(module_answers) == bits(library)).all()

    # Sections: a stored angle, one between two, one beyond them.
    for angle in (0.0, 37.0, 2000.0):
        a = feldhaubitze.for_target_angle(angle * wurfbuch.MIL).firing(ranges + 3000, air_temp=-5)
        z = [f"W {exact(angle)}"] + [f"T 0 {exact(w + 3000)} 1013.25 -5.0 0.0 0.0 21.0" for w in ranges]
        b = np.array(library_answers(example("feldhaubitze"), z))
        m, b = usable_answers(np.stack([a.range, a.elevation, a.lead, a.time], axis=1), b, a.status, [0])
        assert (bits(m) == bits(b)).all(), angle
    assert feldhaubitze.target_angle == 0.0


def test_parabel_equals_the_library(moerser):
    path = example("moerser")
    ranges = np.linspace(0, 7000, 57, dtype=np.float32)
    a = moerser.parabel_firing(ranges)
    b = np.array(library_answers(path, [f"P 0 {exact(w)}" for w in ranges]))
    # The library gives 0 for a high-angle solution there is none of; the
    # module NaN.
    high = np.stack([a.high.range, a.high.elevation, a.high.time, a.high.drift], axis=1)
    high[~a.has_high] = 0
    module_answers = np.hstack([np.stack([a.low.range, a.low.elevation, a.low.time, a.low.drift], axis=1), high])
    m, b = usable_answers(module_answers, b, a.status, [0, 4, 5, 6, 7])
    assert (bits(m) == bits(b)).all()
    e = moerser.parabel_firing(elevation=a.low.elevation[10:20])
    b = np.array(library_answers(path, [f"P 1 {exact(w)}" for w in a.low.elevation[10:20]]))
    assert (bits(np.stack([e.low.range, e.low.elevation, e.low.time, e.low.drift], axis=1)) == bits(b[:, :4])).all()


def test_batch_forms_answer_as_single_queries(feldhaubitze):
    rng = np.random.default_rng(7)
    ranges = rng.uniform(1000, 15000, 300).astype(np.float32)
    temps = rng.uniform(-30, 45, 300).astype(np.float32)
    pressures = rng.uniform(950, 1050, 300).astype(np.float32)
    cases = [
        (dict(range=ranges), lambda i: dict(range=ranges[i])),                              # ranges, one set
        (dict(range=8000.0, air_temp=temps), lambda i: dict(range=8000.0, air_temp=temps[i])),  # sets, one range
        (dict(range=ranges, air_temp=temps, pressure=pressures),
         lambda i: dict(range=ranges[i], air_temp=temps[i], pressure=pressures[i])),
        (dict(time=ranges / 500, dv0=temps / 3), lambda i: dict(time=ranges[i] / 500, dv0=temps[i] / 3)),
    ]
    for together, single in cases:
        a = feldhaubitze.firing(**together)
        for i in range(0, 300, 7):
            e = feldhaubitze.firing(**single(i))
            for name in ("range", "elevation", "lead", "time", "status", "condition_extrapolated"):
                assert bits(getattr(a, name)[i]) == bits(getattr(e, name)), (together.keys(), i, name)


def test_arguments_broadcast_together(feldhaubitze):
    a = feldhaubitze.firing(np.array([[6000], [8000], [10000]]), air_temp=[-10, 0, 15, 30])
    assert a.range.shape == a.status.shape == (3, 4)
    assert a.elevation.dtype == np.float32 and a.status.dtype == np.int8
    assert bits(a.elevation[1, 2]) == bits(feldhaubitze.firing(8000).elevation)
    single = feldhaubitze.firing(8000, air_temp=25)
    assert single.elevation.shape == ()
    assert feldhaubitze.firing(np.zeros((0, 2))).range.shape == (0, 2)
    with pytest.raises(wurfbuch.ArgumentError, match="cannot be broadcast"):
        feldhaubitze.firing([1000, 2000, 3000], pressure=[990, 1000])


def test_each_answer_says_whether_it_can_be_used(feldhaubitze, moerser):
    a = feldhaubitze.firing([8000, 14100, 8000, 8000, np.nan], air_temp=[15, 15, 60, np.inf, 15])
    assert a.status.tolist() == [S.INSIDE, S.EXTRAPOLATED, S.EXTRAPOLATED, S.NOT_FINITE, S.NOT_FINITE]
    assert a.outside_table.tolist() == [False, True, False, False, False]
    assert a.condition_extrapolated.tolist()[:3] == [False, False, True]
    assert np.isnan(a.elevation[3:]).all() and np.isfinite(a.elevation[:3]).all()
    assert a.usable.tolist() == [True, False, False, False, False]

    assert (moerser.firing([1000, 3000]).status == S.NOT_APPLICABLE).all()
    assert (feldhaubitze.parabel_firing(3000).status == S.NOT_APPLICABLE).all()
    p = moerser.parabel_firing([3000, moerser.header["apex"] + 100])
    assert p.status.tolist() == [S.INSIDE, S.BEYOND_APEX]
    assert p.has_high.tolist() == [True, False] and np.isnan(p.high.elevation[1])


@pytest.mark.parametrize("call, code, text", [
    (lambda b: b.firing("weit"), "bad-argument", "range must be a number"),
    (lambda b: b.firing(1000, time=3), "bad-argument", "exactly one of range, elevation and time"),
    (lambda b: b.firing(), "bad-argument", "exactly one"),
    (lambda b: b.for_target_angle(float("nan")), "not-a-number", "angle is NaN"),
])
def test_bad_arguments_raise(feldhaubitze, call, code, text):
    with pytest.raises(wurfbuch.ArgumentError, match=text) as f:
        call(feldhaubitze)
    assert f.value.code == code


@pytest.mark.parametrize("value, text", [
    ("1000", "not str"), (b"1000", "not bytes"), (3 + 0j, "complex"), (True, "truth value"),
    (np.array([1000, "x"], dtype=object), "array of object"),
    (np.ma.array([8000, 9000], mask=[False, True]), "masked values"),
])
def test_numbers_only(feldhaubitze, value, text):
    with pytest.raises(wurfbuch.ArgumentError, match=text):
        feldhaubitze.firing(value)
    with pytest.raises(wurfbuch.ArgumentError, match=text):
        feldhaubitze.firing(8000, air_temp=value)


def test_a_book_is_copied_as_itself_and_says_why_it_is_not_pickled(feldhaubitze):
    import copy
    import pickle
    assert copy.copy(feldhaubitze) is feldhaubitze and copy.deepcopy(feldhaubitze) is feldhaubitze
    with pytest.raises(TypeError, match="cannot be pickled.*load it again"):
        pickle.dumps(feldhaubitze)
    assert set(wurfbuch.__all__) <= set(dir(wurfbuch))


def test_table_in_steps(feldhaubitze):
    t = feldhaubitze.table(step=1000, start=6000, stop=8000)
    assert t.range.tolist() == [6000, 7000, 8000]
    assert bits(t.elevation[2]) == bits(feldhaubitze.firing(8000).elevation)
    with pytest.raises(wurfbuch.ArgumentError, match="step must be above 0"):
        feldhaubitze.table(step=0)
