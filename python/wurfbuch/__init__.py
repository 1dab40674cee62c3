"""Firing-table books from Python: load a book, ask it for firing data with
NumPy arrays in and out, look at its tables, check it, and write books.

    import wurfbuch
    book = wurfbuch.Book("examples/feldhaubitze.wub")
    answer = book.firing(range=[6000, 8000, 10000], air_temp=25)
    answer.elevation          # radians, float32; answer.status says which can be used

Every number is the C++ library's, bit for bit, as a float32. Angles the
book gives in mils are in radians, as the library gives them; multiply by
1 / wurfbuch.MIL for mils. Each docstring names the C++ call beneath.
"""

from __future__ import annotations

import enum
import warnings
from dataclasses import dataclass, field
from typing import Any, List, Optional

import numpy as np

# ---- Errors and warnings ----------------------------------------------------


class Error(Exception):
    """Base of the module's errors. `code` names the failure for a program,
    the message says for a person what is wrong and what to do."""

    def __init__(self, message: str, code: str, **details: Any) -> None:
        super().__init__(message)
        self.message = message
        self.code = code
        for name, value in details.items():
            setattr(self, name, value)


class LoadError(Error):
    """A book that does not load. `code`: "file-missing", "file-unreadable",
    "not-a-book", "header-incomplete", "too-many-sections" or "data-error".
    `path`, `line` (from 1, 0 when none), `position` (offset in the text,
    -1 when none), `keyword` (the keyword not found), and `original`, the
    library's own message."""


class WriteError(Error, ValueError):
    """A model a book cannot hold (C++: Schreibfehler). `field` names the
    member of the model at fault ("rows", "unit", "calibre", ...);
    `section`, `table`, `correction`, `column` and `row` are indices into
    the model's lists (None where none applies): for a value of `rows`,
    rows[row, column]; else columns[column]."""


class ArgumentError(Error, ValueError):
    """An argument that cannot be taken: `code` "bad-argument" or
    "not-a-number" (NaN or an infinity where a number is needed);
    `argument` names it."""


class LoadStatusWarning(UserWarning):
    """A book loaded with a status other than 0: the library counted data
    errors (Book.status, Book.status_message)."""


class BookWarning(UserWarning):
    """A book that loads but is read differently from how it is written:
    Book.findings, or wurfbuch.check(path), says where."""


# ---- The view and the model of a book -------------------------------------------


@dataclass
class Column:
    """One column descriptor of a table (C++: buchspalte_typ): name (upper
    case), unit, and level (in a deviation table the value of the condition
    the column holds for; in the standard table the unit factor)."""

    name: str = ""
    unit: str = ""
    level: float = 0.0


def _as_rows(rows: Any) -> np.ndarray:
    """Rows as a float32 array of 16 columns, the shape the library holds."""
    a = np.asarray(rows, dtype=np.float32)
    if a.ndim == 1 and a.size == 0:
        a = a.reshape(0, 16)
    if a.ndim != 2 or a.shape[1] > 16:
        raise ArgumentError(f"rows must be a two-dimensional array of at most 16 columns, not of shape {a.shape}",
                            "bad-argument", argument="rows")
    if a.shape[1] < 16:
        a = np.hstack([a, np.zeros((a.shape[0], 16 - a.shape[1]), dtype=np.float32)])
    return np.ascontiguousarray(a)


class _RowTable:
    """What a table and a correction table share: rows as a (n, 16) float32
    array, of which the first `width` columns are data."""

    rows: np.ndarray

    def __post_init__(self) -> None:
        self.rows = _as_rows(self.rows)


@dataclass
class Table(_RowTable):
    """One table of a book (C++: buchtafel_typ): the standard table
    (parameter "STANDARD") or the deviations a condition causes (parameter
    "LUFTDRUCK", "LUFTTEMP", "DELTA_V0" or "QUERWIND").

    `columns` holds the 17 column descriptors as the library numbers them:
    descriptor 0 describes no data column (in a deviation table its level is
    the standard level), descriptor j data column j - 1. `rows` is a (n, 16)
    float32 array; its first `row_length` columns are the data, column 0 the
    range. Values are as the book writes them (mils stay mils)."""

    parameter: str = "STANDARD"
    columns: List[Column] = field(default_factory=lambda: [Column() for _ in range(17)])
    rows: np.ndarray = field(default_factory=lambda: np.zeros((0, 16), dtype=np.float32))
    row_length: int = 0
    target_angle: float = 0.0
    comments: List[str] = field(default_factory=list)

    @classmethod
    def build(cls, parameter: str, names: List[str], rows: Any, units: Optional[List[str]] = None,
              levels: Optional[List[float]] = None, standard_level: float = 0.0,
              target_angle: float = 0.0) -> "Table":
        """A table from arrays: the names of its data columns (the first
        "ENTF"), their units and levels, and its rows, one column per name.
        Model.complete() then fills in what a load derives by itself."""
        units = units or [""] * len(names)
        levels = levels or [0.0] * len(names)
        if not (len(names) == len(units) == len(levels)) or len(names) > 16:
            raise ArgumentError("names, units and levels must be lists of the same length, at most 16",
                                "bad-argument", argument="names")
        # Descriptor 0 names the condition of a deviation table, at its standard level.
        first = Column(parameter if parameter != "STANDARD" else "", "", standard_level)
        columns = [first] + [Column(n, u, l) for n, u, l in zip(names, units, levels)]
        columns += [Column() for _ in range(17 - len(columns))]
        a = np.asarray(rows, dtype=np.float32)
        if a.ndim != 2 or a.shape[1] != len(names):
            raise ArgumentError(f"rows must have one column per name ({len(names)}), not shape {a.shape}",
                                "bad-argument", argument="rows")
        return cls(parameter, columns, a, len(names), target_angle)

    @property
    def names(self) -> List[str]:
        """The names of the data columns, as a load reads them."""
        return [c.name for c in self.columns[1:self.row_length + 1]]

    @property
    def units(self) -> List[str]:
        """The units of the data columns."""
        return [c.unit for c in self.columns[1:self.row_length + 1]]

    @property
    def levels(self) -> np.ndarray:
        """The levels of the data columns (deviation tables), float32."""
        return np.array([c.level for c in self.columns[1:self.row_length + 1]], dtype=np.float32)

    @property
    def standard_level(self) -> float:
        """The level at which a deviation table's deviations are 0."""
        return self.columns[0].level

    @property
    def data(self) -> np.ndarray:
        """The data columns of the rows, (n, row_length)."""
        return self.rows[:, :self.row_length]

    def to_dataframe(self) -> Any:
        """The data as a pandas DataFrame, one column per data column, named
        "NAME" or, where levels tell columns of the same name apart,
        "NAME@level". Needs pandas."""
        return _dataframe(self.data, _column_names(self.names, self.levels))


@dataclass
class Section:
    """The tables of one target elevation angle (C++: buchabschnitt_typ),
    or the only tables of a book without angles: the standard table first."""

    angle: float = 0.0
    tables: List[Table] = field(default_factory=list)


@dataclass
class Correction(_RowTable):
    """A correction table (C++: buchkorrektur_typ): `parameter` (e.g.
    "PULVERTEMP") is turned into `gives` (e.g. "DELTA_V0"); rows[:, 0] the
    argument, rows[:, 1] the value."""

    parameter: str = ""
    gives: str = ""
    rows: np.ndarray = field(default_factory=lambda: np.zeros((0, 16), dtype=np.float32))
    comments: List[str] = field(default_factory=list)

    @property
    def data(self) -> np.ndarray:
        """Argument and value, (n, 2)."""
        return self.rows[:, :2]

    def to_dataframe(self) -> Any:
        """The rows as a pandas DataFrame with the columns `parameter` and
        `gives`. Needs pandas."""
        return _dataframe(self.data, [self.parameter, self.gives])


@dataclass
class Header:
    """The header of a book (C++: buchkopf_typ): MUNITION, VERSION,
    BALLISTIK, KALIBER, MASSE, V0, the standard conditions (STD_PARAMETER),
    the range grid (ENTFERNUNG_RANGE MIN, MAX, DELTA) and SCHEITEL."""

    munition: str = ""
    version: str = ""
    ballistics: str = ""
    calibre: float = 0.0
    mass: float = 0.0
    v0: float = 0.0
    pressure: float = 0.0
    air_temp: float = 0.0
    dv0: float = 0.0
    crosswind: float = 0.0
    powder_temp: float = 0.0
    range_wind: float = 0.0
    range_min: float = 0.0
    range_max: float = 0.0
    range_step: float = 0.0
    apex: float = 0.0


@dataclass
class Model:
    """A book as plain data (C++: buchmodell_typ): what Book.model() shows,
    and what Model.text() and Model.write() write as a book that loads as
    exactly this model."""

    header: Header = field(default_factory=Header)
    with_angles: bool = False
    sections: List[Section] = field(default_factory=list)
    corrections: List[Correction] = field(default_factory=list)
    leading_comments: List[str] = field(default_factory=list)
    trailing_comments: List[str] = field(default_factory=list)

    def complete(self) -> "Model":
        """A copy with what a load derives by itself filled in, for a model
        built by hand (C++: WB_ergaenzen)."""
        return _wurfbuch.model_complete(self)

    def text(self) -> str:
        """The text of a book that loads as exactly this model (C++:
        WB_buchtext). Raises WriteError for what a book cannot hold."""
        return _wurfbuch.model_text(self)

    def write(self, path: Any) -> None:
        """Writes the book (C++: WB_buchtext) to a file; nothing is written
        when the model is refused."""
        text = self.text()
        with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
            f.write(text)

    def difference(self, other: "Model") -> str:
        """The first difference from another model, for a person; "" when
        they are equal, every float bit for bit (C++: WB_modellunterschied)."""
        return _wurfbuch.model_difference(self, other)


def read_model(path: Any) -> Model:
    """The model of the book at a path, as a load reads it (C++:
    WB_buchmodell of the loaded wurfbuch::Buch). Raises LoadError."""
    return Book(path).model()


# ---- Answers ------------------------------------------------------------------


class Status(enum.IntEnum):
    """Whether an answer can be used (C++: wurfbuch::Antwortstatus). Only
    INSIDE is backed by the book's rows and levels."""

    INSIDE = 0          # inside the rows searched, every condition within its levels
    EXTRAPOLATED = 1    # beyond the rows, a condition beyond its levels, or the target angle beyond the sections
    BEYOND_APEX = 2     # PARABEL: a range beyond SCHEITEL; the answer is the apex row
    NOT_FINITE = 3      # a value or condition given is NaN or infinite: every value NaN
    NOT_APPLICABLE = 4  # the query does not fit the book's ballistics, or too few rows: every value NaN
    IMPOSSIBLE = 5      # no trajectory has the value, a condition or the answer: every value NaN
    TOO_FAR = 6         # beyond the library's limit of extrapolation: every value NaN
    BOOK_ERRORS = 7     # the check found errors in the book and the load did not accept them: every value NaN
    NOT_TAKEN_INTO_ACCOUNT = 8  # a condition or target angle for which the book has no table: the standard answer

    @property
    def key(self) -> str:
        """The status's key, as the tool's JSON writes it (C++: wurfbuch::schluessel)."""
        return _wurfbuch.status_key(int(self))

    @property
    def text(self) -> str:
        """A short English text of the status (C++: wurfbuch::text)."""
        return _wurfbuch.status_text(int(self))

    @property
    def refused(self) -> bool:
        """Whether the answer is refused: every value but the one given is NaN
        (C++: wurfbuch::verweigert)."""
        return _wurfbuch.status_refused(int(self))


#: The conditions' bits in the masks of an answer (C++: wurfbuch::bit(Bedingung)).
CONDITION_BITS = {"pressure": 1, "air_temp": 2, "dv0": 4, "crosswind": 8, "powder_temp": 16}


@dataclass(frozen=True)
class Marks:
    """What an answer was judged on beside its status (C++:
    wurfbuch::Merkmale), arrays of the answer's shape: `beyond` (float32),
    how far the value given lies beyond the rows searched, in intervals of
    the two outermost rows (0 inside; the library refuses beyond 1); masks
    of CONDITION_BITS (uint8) of the conditions `conditions_without_table`
    (other than standard, no table acts), `conditions_impossible` and
    `conditions_too_far`; and whether the target angle was given to a book
    without sections (`target_angle_without_sections`) and the book has
    check errors (`book_errors`)."""

    beyond: np.ndarray
    conditions_without_table: np.ndarray
    conditions_impossible: np.ndarray
    conditions_too_far: np.ndarray
    target_angle_without_sections: np.ndarray
    book_errors: np.ndarray


def _refused(status: np.ndarray) -> np.ndarray:
    return ~np.isin(status, [Status.INSIDE, Status.EXTRAPOLATED, Status.BEYOND_APEX, Status.NOT_TAKEN_INTO_ACCOUNT])


@dataclass(frozen=True)
class Firing(Marks):
    """Firing data of standard ballistics, arrays of the broadcast shape:
    range (m), elevation (AUFSATZ, rad), lead (VORHALT, rad where the book
    gives it in mils), time (FLUGZEIT, s); status (int8, Status),
    outside_table, condition_extrapolated and target_angle_outside (bool),
    and the marks of Marks. Where the status refuses the answer, every value
    but the one given is NaN."""

    range: np.ndarray = None
    elevation: np.ndarray = None
    lead: np.ndarray = None
    time: np.ndarray = None
    status: np.ndarray = None
    outside_table: np.ndarray = None
    condition_extrapolated: np.ndarray = None
    target_angle_outside: np.ndarray = None

    @property
    def usable(self) -> np.ndarray:
        """Where the answer lies inside the book (status INSIDE)."""
        return self.status == Status.INSIDE

    @property
    def refused(self) -> np.ndarray:
        """Where the library refused the answer (C++: wurfbuch::verweigert)."""
        return _refused(self.status)


@dataclass(frozen=True)
class Solution:
    """One solution of PARABEL ballistics: range (m), elevation (rad), time
    (s), drift (rad), arrays."""

    range: np.ndarray
    elevation: np.ndarray
    time: np.ndarray
    drift: np.ndarray


@dataclass(frozen=True)
class ParabelFiring(Marks):
    """The solutions of PARABEL ballistics (C++: wurfbuch::Parabelwerte).
    For a range, `low` is the low-angle solution and `high` the high-angle
    one where the table has it (`has_high`; NaN elsewhere); for an
    elevation or a time, `low` holds the one solution, on the branch
    `branch` names (int8: 0 low angle, 1 high angle; C++: Parabelwerte::ast)."""

    low: Solution = None
    high: Solution = None
    has_high: np.ndarray = None
    branch: np.ndarray = None
    status: np.ndarray = None
    outside_table: np.ndarray = None
    target_angle_outside: np.ndarray = None

    @property
    def usable(self) -> np.ndarray:
        """Where the answer lies inside the book (status INSIDE)."""
        return self.status == Status.INSIDE

    @property
    def refused(self) -> np.ndarray:
        """Where the library refused the answer (C++: wurfbuch::verweigert)."""
        return _refused(self.status)


@dataclass(frozen=True)
class CurrentTable:
    """The current table under a set of conditions (C++: wurfbuch::Tafel):
    one float32 array per column (`range`, `elevation`, `lead`, `time`,
    `drift`), with the book's column names (`names`), units (`units`; values
    of a column in "mil" are in radians) and whether the book has the column
    (`present`; the values of a missing one are NaN)."""

    range: np.ndarray
    elevation: np.ndarray
    lead: np.ndarray
    time: np.ndarray
    drift: np.ndarray
    names: List[str]
    units: List[str]
    present: List[bool]

    def to_dataframe(self) -> Any:
        """The columns the book has, as a pandas DataFrame named as the book
        names them. Needs pandas."""
        columns = [self.range, self.elevation, self.lead, self.time, self.drift]
        present = [i for i, p in enumerate(self.present) if p]
        return _dataframe(np.stack([columns[i] for i in present], axis=1) if present else np.zeros((0, 0), np.float32),
                          [self.names[i] for i in present])


@dataclass(frozen=True)
class Effect:
    """How a condition acts on a quantity (C++: wurfbuch::Wirkung): through
    a table whose levels (ascending, float32) an answer's condition is
    judged against."""

    condition: str
    quantity: str
    levels: np.ndarray


_QUERIES = {"range": 0, "elevation": 1, "time": 2}


def _query(range: Any, elevation: Any, time: Any) -> tuple:
    given = [(name, value) for name, value in (("range", range), ("elevation", elevation), ("time", time))
             if value is not None]
    if len(given) != 1:
        raise ArgumentError("give exactly one of range, elevation and time", "bad-argument",
                            argument="range")
    return _QUERIES[given[0][0]], given[0][1]


class Book:
    """A firing-table book, loaded and checked in one pass (C++:
    wurfbuch::Buch::lade_datei), and queried for firing data.

    Opens exactly the path given. Raises LoadError when the book does not
    load; warns with BookWarning when it loads but is read differently from
    how it is written, and with LoadStatusWarning when the load's status is
    not 0. A book with check errors refuses its answers (Status.BOOK_ERRORS)
    unless accept_errors takes it as it is read (C++:
    Ladeoptionen::fehler_annehmen). A Book is immutable and may be queried
    from many threads."""

    def __init__(self, path: Any, *, accept_errors: bool = False) -> None:
        self._core = _wurfbuch.BookCore.load(path, bool(accept_errors))
        self._warn()

    @classmethod
    def from_text(cls, text: str, name: str = "<text>", *, accept_errors: bool = False) -> "Book":
        """A book loaded from its text (a str, as Model.text() gives it),
        checked in the same pass (C++: wurfbuch::Buch::lade_text). name
        stands for it in messages and findings, and is its path. Raises and
        warns as Book(path) does."""
        book = cls._from_core(_wurfbuch.BookCore.from_text(text, name, bool(accept_errors)))
        book._warn()
        return book

    @classmethod
    def _from_core(cls, core: Any) -> "Book":
        book = cls.__new__(cls)
        book._core = core
        return book

    def _warn(self) -> None:
        if self.status != 0:
            warnings.warn(f"{self.path} loaded with status {self.status}: {self.status_message}",
                          LoadStatusWarning, stacklevel=3)
        errors = [f for f in self.findings if f.severity == "error"]
        if errors:
            warnings.warn(f"{self.path} is read differently from how it is written ({len(errors)} "
                          f"error{'s' if len(errors) > 1 else ''}, the first: line {errors[0].line}: "
                          f"{errors[0].message}); see Book.findings or wurfbuch.check()",
                          BookWarning, stacklevel=3)

    def __repr__(self) -> str:
        return f"wurfbuch.Book({self.path!r})"

    # A Book is immutable: a copy is the book itself.
    def __copy__(self) -> "Book":
        return self

    def __deepcopy__(self, memo: dict) -> "Book":
        return self

    def __reduce__(self) -> Any:
        raise TypeError(f"a wurfbuch.Book cannot be pickled: it holds the book as loaded from {self.path!r}, "
                        "which may have changed since; pickle the path (or the text) and load it again")

    @property
    def errors_accepted(self) -> bool:
        """Whether the book was loaded with accept_errors (C++:
        Buch::fehler_angenommen)."""
        return self._core.errors_accepted

    @property
    def error_free(self) -> bool:
        """Whether the check found no error in the book (C++: Buch::fehlerfrei)."""
        return not any(f.severity == "error" for f in self.findings)

    @property
    def path(self) -> str:
        """The path the book was loaded from, or the name given to
        Book.from_text (C++: Buch::datei)."""
        return self._core.path

    @property
    def findings(self) -> List[Finding]:
        """The check's findings of the load's pass (C++: Ladung::befunde)."""
        return self._core.findings

    @property
    def status(self) -> int:
        """The load's status: the data errors it counted (C++: Ladeergebnis::status,
        as Wurfbuch::WB_status gives it)."""
        return self._core.status

    @property
    def status_message(self) -> str:
        """The load's status message, "" when there is none (C++:
        Ladeergebnis::statusmeldung, as Wurfbuch::WB_status gives it)."""
        return self._core.status_message

    @property
    def header(self) -> dict:
        """The header as read: munition, version, ballistics, parabel,
        calibre, mass, v0, range_wind, range_min, range_max, range_step,
        apex (C++: Buch::kopf)."""
        return self._core.header

    @property
    def parabel(self) -> bool:
        """Whether the book has PARABEL ballistics: then Book.parabel_firing
        answers, and Book.firing does not."""
        return bool(self._core.header["parabel"])

    @property
    def standard_conditions(self) -> dict:
        """The book's standard conditions (STD_PARAMETER) by the names of
        Book.firing's arguments (C++: Buch::standardbedingungen)."""
        return self._core.standard_conditions

    @property
    def target_angle(self) -> float:
        """The target elevation angle of the tables in use, rad (C++:
        Buch::zielhoehe)."""
        return self._core.target_angle

    @property
    def sections(self) -> List[float]:
        """The angles of the book's target elevation sections, rad, in the
        book's order; [] without sections (C++: Buch::abschnittswinkel).
        Multiply by 1 / MIL for the mils the book writes."""
        return self._core.sections

    def for_target_angle(self, angle: float) -> "Book":
        """The book for another target elevation angle, in radians like every
        angle of the module (C++: Buch::fuer_zielhoehe): the section of
        that angle rounded to a whole mil, or the tables interpolated
        between the two sections around it. This book is not changed.
        Raises ArgumentError for NaN or an infinity."""
        if isinstance(angle, (str, bytes, complex, bool)) or not isinstance(angle, (int, float, np.number)):
            raise ArgumentError(f"angle must be a number, not {type(angle).__name__}", "bad-argument",
                                argument="angle")
        return Book._from_core(self._core.for_target_angle(float(angle)))

    def firing(self, range: Any = None, *, elevation: Any = None, time: Any = None, pressure: Any = None,
               air_temp: Any = None, dv0: Any = None, crosswind: Any = None, powder_temp: Any = None) -> Firing:
        """Firing data of standard ballistics for a range (m), an elevation
        (AUFSATZ, rad) or a time of flight (s): give exactly one. The
        conditions (None: the book's standard value) are in the units of the
        book's standard values. Every argument is a number or an array;
        they broadcast together, and every array of the answer has their
        shape. C++: Buch::nach_entfernung (its batch forms),
        Buch::nach_aufsatz, Buch::nach_flugzeit; beneath them
        Wurfbuch::WB_tafelwerte with NAME_ENTF, NAME_AUFSATZ, NAME_FLUGZEIT."""
        kind, value = _query(range, elevation, time)
        return Firing(**self._core.firing(kind, value, (pressure, air_temp, dv0, crosswind, powder_temp)))

    def parabel_firing(self, range: Any = None, *, elevation: Any = None, time: Any = None) -> ParabelFiring:
        """The low-angle and high-angle solutions of PARABEL ballistics for a
        range, or the one solution for an elevation (rad) or a time of
        flight: give exactly one, a number or an array. The conditions do
        not apply. C++: Buch::parabel_nach_entfernung (its batch form),
        Buch::parabel_nach_aufsatz, Buch::parabel_nach_flugzeit; beneath
        them Wurfbuch::WB_artillerie."""
        kind, value = _query(range, elevation, time)
        d = self._core.parabel(kind, value)
        return ParabelFiring(low=Solution(**d.pop("low")), high=Solution(**d.pop("high")), **d)

    def table(self, *, step: Optional[float] = None, start: Optional[float] = None, stop: Optional[float] = None,
              pressure: Optional[float] = None, air_temp: Optional[float] = None, dv0: Optional[float] = None,
              crosswind: Optional[float] = None, powder_temp: Optional[float] = None) -> CurrentTable:
        """The current table under the conditions: the rows the queries
        search (C++: Buch::tafel). With `step` (m), the firing data from
        `start` to `stop` (default: the table's first and last range) in
        steps of `step` instead, as `wurfbuch table --step` gives them; rows
        the library refuses are NaN (PARABEL: the low-angle solution)."""
        conditions = (pressure, air_temp, dv0, crosswind, powder_temp)
        names, units, present, columns = self._core.table(conditions)
        if step is None:
            return CurrentTable(*columns, names=names, units=units, present=present)
        for name, value in (("step", step), ("start", start), ("stop", stop)):
            if value is not None and (isinstance(value, (str, bytes, bool, complex)) or
                                      not np.isfinite(np.float32(value))):
                raise ArgumentError(f"{name} must be a finite number", "bad-argument", argument=name)
        if not np.float32(step) > 0:
            raise ArgumentError("step must be above 0", "bad-argument", argument="step")
        ranges = columns[0][np.isfinite(columns[0])]
        first = np.float32(start) if start is not None else (ranges.min() if ranges.size else np.float32(0))
        last = np.float32(stop) if stop is not None else (ranges.max() if ranges.size else np.float32(0))
        at = np.arange(first, last + np.float32(step) / 2, np.float32(step), dtype=np.float32)
        nan = np.full(at.shape, np.nan, dtype=np.float32)
        if self.parabel:
            p = self.parabel_firing(at)
            rows = [at, p.low.elevation, nan, p.low.time, p.low.drift]
        else:
            a = self.firing(at, **dict(zip(["pressure", "air_temp", "dv0", "crosswind", "powder_temp"], conditions)))
            rows = [at, a.elevation, a.lead, a.time, nan]
        return CurrentTable(*rows, names=names, units=units, present=present)

    def effects(self) -> List[Effect]:
        """Every way a condition acts on a quantity, with the levels an
        answer is judged against (C++: Buch::wirkungen)."""
        return [Effect(*w) for w in self._core.effects()]

    def model(self) -> Model:
        """What the book holds, as the load read it: the header, the sections
        with their tables, the correction tables, as arrays with their
        column names, units and levels (C++: WB_buchmodell of the
        wurfbuch::Buch). It is also what Model.write() writes."""
        return self._core.model()

    def summary(self) -> dict:
        """What the book holds, under the keys and with the values of
        `wurfbuch summary --format json`: header, range grid, standard
        conditions, ballistics, the current table's rows and units, the
        sections, each condition with the tables it acts through, the load's
        status and message, and the check's count of errors."""
        h = self.header
        facts = self._core.summary_facts()
        table = self.table()
        standard = self.standard_conditions
        keywords = ["LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP"]
        grid = np.float32(0)
        if h["range_step"] > 0 and h["range_max"] > h["range_min"]:
            grid = (np.float32(h["range_max"]) - np.float32(h["range_min"])) / np.float32(h["range_step"]) + 1
        defaults = {"ENTF": "m", "AUFSATZ": "mil", "VORHALT": "mil", "FLUGZEIT": "s", "DRIFT": "mil"}
        columns = ["ENTF", "AUFSATZ", "FLUGZEIT", "DRIFT"] if h["parabel"] else ["ENTF", "AUFSATZ", "VORHALT",
                                                                                    "FLUGZEIT"]
        index = {"ENTF": 0, "AUFSATZ": 1, "VORHALT": 2, "FLUGZEIT": 3, "DRIFT": 4}
        units = {c: (table.units[index[c]] if table.present[index[c]] or not h["parabel"] else "") or defaults[c]
                 for c in columns}
        summary = {
            "book": self.path,
            "check_errors": sum(f.severity == "error" for f in self.findings),
            "munition": h["munition"],
            "version": h["version"],
            "KALIBER": h["calibre"],
            "MASSE": h["mass"],
            "V0": h["v0"],
            "range_grid": {"MIN": h["range_min"], "MAX": h["range_max"], "DELTA": h["range_step"],
                           "ranges": int(grid) if 2 <= grid <= 600 else 0},
            "standard_conditions": dict(zip(keywords, [standard[n] for n in
                                                       ("pressure", "air_temp", "dv0", "crosswind", "powder_temp")]),
                                        LAENGSWIND=h["range_wind"]),
            "ballistics": "PARABEL" if h["parabel"] else "standard",
            "table": {"rows": facts["rows"], "units": units,
                      "lead_deviations_only": not h["parabel"] and not facts["standard_has_lead"]},
            "target_elevation_tables": bool(facts["sections"]),
            "sections": facts["sections"],
            "working_tables_empty": facts["working_tables_empty"],
            "conditions": {},
            "status": self.status,
            "message": self.status_message,
        }
        if facts["rows"] >= 2 and table.range.size >= 2:
            summary["table"]["ranges"] = [float(table.range[0]), float(table.range.max())]
        for bit, keyword in enumerate(keywords):
            through = "DELTA_V0" if keyword == "PULVERTEMP" else keyword
            c = {"standard": summary["standard_conditions"][keyword],
                 "acts": not h["parabel"] and bool(facts["acting"] & (1 << bit))}
            if keyword == "PULVERTEMP":
                found = [k for k in facts["corrections"] if k[0] == "PULVERTEMP" and k[1] == "DELTA_V0"]
                c["correction_table"] = facts["corrections"].index(found[0]) + 1 if found else None
                if found:
                    c["powder_temperatures"] = [found[0][2][0], found[0][2][-1]] if found[0][2] else [0.0, 0.0]
            c["tables"] = [{"quantity": q, "table": t, "levels": levels, "standard_level": level}
                           for condition, q, t, levels, level in facts["effects"] if condition == through]
            summary["conditions"][keyword] = c
        return summary


# ---- The checker ----------------------------------------------------------------


@dataclass(frozen=True)
class Finding:
    """One finding of the check (C++: Befund), with the fields of
    `wurfbuch check --format json`: severity "error" where the book is read
    differently from how it is written or its firing data are wrong,
    "warning" where it is read as written but perhaps not as meant."""

    file: str
    line: int
    column: int
    severity: str
    rule: str
    message: str
    fix: str

    def __str__(self) -> str:
        return f"{self.file}:{self.line}:{self.column}: {self.severity}: {self.message} [{self.rule}]\n    {self.fix}"


def check(path: Any) -> List[Finding]:
    """Checks the book at a path (C++: WB_pruefe_datei): the findings in the
    order of the book, errors and warnings mixed; none when the book is read
    exactly as it is written. A book that does not load gives a finding
    "load-failed"; a file that cannot be read raises LoadError."""
    return _wurfbuch.check(path)


# ---- pandas, where it is installed ----------------------------------------------


def _column_names(names: List[str], levels: np.ndarray) -> List[str]:
    repeated = {n for n in names if names.count(n) > 1}
    return [f"{n}@{float(l):g}" if n in repeated else n for n, l in zip(names, levels)]


def _dataframe(data: np.ndarray, columns: List[str]) -> Any:
    try:
        import pandas
    except ImportError:
        raise ImportError("to_dataframe() needs pandas (Debian: python3-pandas); "
                          "the arrays themselves need nothing more") from None
    return pandas.DataFrame(data, columns=columns)


__all__ = [
    "Error", "LoadError", "WriteError", "ArgumentError", "LoadStatusWarning", "BookWarning",
    "Column", "Table", "Section", "Correction", "Header", "Model", "read_model",
    "Status", "CONDITION_BITS", "Marks", "Firing", "Solution", "ParabelFiring", "CurrentTable", "Effect", "Book",
    "Finding", "check", "MIL", "VERSION",
]

from . import _wurfbuch  # noqa: E402  (the extension takes the classes above)

#: Radians in one mil, the library's own factor (C++: wurfbuch::MIL).
MIL = np.float32(_wurfbuch.MIL)
#: The version of the C++ library (C++: wurfbuch::version()).
VERSION = _wurfbuch.VERSION
