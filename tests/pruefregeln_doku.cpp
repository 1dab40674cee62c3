// Writes the reference of the checker's rules, docs/pruefregeln.md, from the
// table of rules, or tells whether the file is what the table gives.
//
//   wurfbuch_pruefregeln_doku DATEI           exit 1 when DATEI differs
//   wurfbuch_pruefregeln_doku --write DATEI   write DATEI anew
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pruefung/regeln.h"

namespace {

using namespace wurfbuch_intern;

// The raw string is written out byte for byte as the head of the document, so a change of one
// character here makes the compare mode exit with 1 until the file is written anew. A closing
// parenthesis followed by a double quote would end the literal, so that pair may not appear in the
// text. The text ends in a newline, which the first section's heading relies on for its blank
// line.
const char* const EINLEITUNG = R"(# The rules of `wurfbuch check`

`wurfbuch check BOOK...` (and `WB_pruefe_buch` / `WB_pruefe_datei` of the
library, header `Buchpruefung.h`) reads a book twice: as a person reads it,
line by line, each table from its keyword to its end line; and as the library
loads it, with the text positions every reader took its values from. Every
difference is an **error**. The check then looks at what was read: **errors**
where the firing data are wrong although the book is read as written,
**warnings** where something may be meant.

A book with no error is read exactly as it is written. The example books and
every book written as [the format guide](buchformat.md) asks give no finding
at all.

Each finding names the line and column, what is written, what is read
instead and why, and how to fix it:

```
book.wub:57:1: error: The library reads the non-standard table LUFTTEMP of line 57 with the column assignment of the non-standard table DELTA_V0 of line 79: reading the column assignment of the table before carries the read position 512 characters on from line 38, to line 57, past this table's header. [table-passed-over]
    Put at least 333 more characters between line 38 and line 51, for example comment lines before the end line: a table must reach at least 512 characters from the line after its header.
```

This file is written from the checker's table of rules
(`src/pruefung/regeln.cpp`) by `wurfbuch_pruefregeln_doku --write
docs/pruefregeln.md`; a test keeps the two the same.
)";

// One section of the reference: a heading, optional prose and the table of the rules in one group.
// The two prose texts may be empty but not null, because dokument() reads their first character to
// decide whether to print them.
struct Teil {
    // Selects the rows: dokument() prints a rule in this section when the rule's own gruppe is
    // equal to it.
    Regelgruppe gruppe;
    const char* titel;
    const char* vorher;   // prose before the table
    const char* nachher;  // prose behind it
};

// The order here is the order of the sections in the document. A rule is printed only under an
// entry with its group, so a new Regelgruppe needs an entry here, or its rules are left out of the
// reference without any message. Each non-empty prose text ends in a newline, which the blank
// lines set by dokument() build on.
const Teil TEILE[] = {
    {Regelgruppe::ANDERS_GELESEN, "Read differently from how it is written (errors)", "", ""},
    {Regelgruppe::FALSCHE_WERTE, "Read as written, but the firing data are wrong (errors)", "",
     "`V0` missing (so that `DELTA_V0`'s value is taken), `MIN`, `MAX` or `DELTA`\n"
     "found inside a longer word, and more than 25 sections are found by\n"
     "`header-value`, `key-in-word` and `load-failed`.\n"},
    {Regelgruppe::VIELLEICHT_GEMEINT, "Perhaps not as meant (warnings)", "", ""},
    {Regelgruppe::NEU_GESCHRIEBEN, "Findings of `wurfbuch format`",
     "`wurfbuch format BOOK` (and `WB_geschriebenes_buchmodell`) builds the book\n"
     "anew from what a person reads in it. Three rules are its own:\n",
     "The lines of dashes and the leading notice that the writer adds to keep its\n"
     "distances are not comments of the book: they are written anew, so that a\n"
     "book laid out twice stays the same.\n"},
};

// What no rule finds, behind the rules.
const char* const GRENZEN = R"(
## What the check still cannot see

A book the check passes is read exactly as it is written. Whether what is
written is what its author meant, the check can judge only where the book
contradicts itself. These mistakes still pass without an error:

- A number typed wrong that stays within what rounding and the table's own
  bend allow (see "How the shape rules judge a value"): most often a last
  digit changed by a few units, or a slip in a column that hardly moves
  from its rounding near its first row (`0.0` for `0.3`). In tables of
  fewer than seven rows only the laws of order and the time of flight's
  bound are judged, no curve; in the first and last row of a column whose
  other columns bend there too (a table up to its maximum range), only a
  departure of three tolerances or more.
- A level typed wrong that keeps the levels in order (`(54)` for `(45)`)
  in every quantity of its table alike, or in a table of fewer than three
  quantities, and a standard value in the header mistyped together with the
  tables' standard levels. (A level typed wrong in one quantity while the
  others agree, a level that holds a letter, `(1O)`, and a standard level
  that departs from the header's are found.)
- Columns exchanged the same way in every section (AUFSATZ and FLUGZEIT
  columns swapped in every standard table): every section agrees with the
  others. The sections are compared place by place, PARAMETER, columns,
  levels and units, but not whether their ranges and conditions belong
  together. (PARAMETERs swapped between two tables are found where a
  table's standard level is another condition's header value.)
- A whole section at a wrong angle, all its tables alike (`5` for `50`),
  as long as the sections still ascend; one table that departs from its
  section's angle is found.
- A unit the reader knows, of the right kind but not the one meant
  (`[SEC]` on a column in minutes), a unit of the wrong kind on a column
  the computation does not read (`[SEC]` on `GIPFELHOEHE`), and a name
  more than two edits from every name the computation uses (`PARAMETER =
  WIND`): read as written, never used; a warning at most. (A unit of the
  wrong kind on `ENTF`, `AUFSATZ`, `VORHALT`, `FLUGZEIT` or `DRIFT` is
  found. `LAENGSWIND` and `MASSE` tables are loaded and can be asked for,
  so they are not flagged at all.)
- Which of two readings an author meant where both are plausible, for
  example a `BALLISTIK` that names another ballistics.
- A deviation table whose columns all have the wrong sign alike: the
  physics is judged in how elevation and time move together in one table,
  not in their sign alone, and the AUFSATZ and FLUGZEIT columns of one
  condition in separate tables are not compared. A correction table other
  than the powder temperature's muzzle velocity is judged only as a curve,
  from seven rows on.
- The deviation tables of a PARABEL book: their rows follow its
  elevations, which no law of the range orders.
- The order of a non-standard table's rows where its column 1 is named
  otherwise than `ENTF`: the rows carry no ranges to compare with the
  grid, so a row missing or doubled there is found only when the table
  ends early.
- A second mistake among the rows of a table, behind one that moves the
  rows (a row skipped, split, doubled or missing), or in the tables behind
  an end line the reader does not take: the first finding says what it
  does to them; they are compared once it is mended.

The query commands refuse a book with check errors, and `build` writes none,
so what passes silently is what this list names: compare a new book's
firing data with a trusted source before it is used.
)";

// How the shape rules judge a value, behind the rules.
const char* const FORMREGELN = R"(
## How the shape rules judge a value

`table-rise`, `physical-bound`, `value-departs`, `value-uneven`,
`deviation-sign`, `level-order`, `condition-direction` and
`correction-shape` look at the numbers of the tables as they are written.
They run on every table the check finds read as written, and `build` runs
them on the values of its CSV files (an error names the file, line and
cell and nothing is written).

- **Laws of order.** AUFSATZ and FLUGZEIT of a standard table rise with
  the range; in a PARABEL book FLUGZEIT rises with AUFSATZ and ENTF rises
  to the row of the greatest range and falls behind it; the powder's
  correction of the muzzle velocity rises with its temperature. Two equal
  values are allowed where the column moves by no more than its rounding
  from row to row. Of the two rows out of order, the one that does not fit
  between its own neighbours is named; two values that fit each other's
  place are named as swapped.
- **The bound.** No FLUGZEIT is shorter than its range divided by `V0`
  (with half a unit of its last decimal to spare).
- **The curve.** Each value is compared with the cubic through the two
  rows either side of it (in a PARABEL book as a curve of the elevation,
  the elevation as one of the time of flight; a correction table over its
  argument). It may depart by its tolerance: the rounding of the values as
  written (half a unit of each one's last decimal, weighted as the cubic
  weighs them), plus 0.6 of the cubic's own departure from the straight
  line through the neighbours (the bend), plus twice the departure beyond
  rounding of the rows three away, whose cubic does not use the value.
  Toward the first and last rows the tolerance grows with how that
  departure grows from row to row, and the first and last row may depart
  by three quarters of the step the neighbours' growth suggests, because a
  table that climbs toward maximum range bends ever faster. At those rows
  a column that stays within its rounding is predicted by the least-squares
  parabola through the five rows inside, which spreads rounding less.
  Departures below 0.1 mil or 0.05 s are not reported: they move no answer
  by the 0.2 mil or 0.1 s that matters. A value beyond its tolerance is
  reported where the departure is largest among the two rows either side,
  so that a wrong value does not make its neighbours look wrong: an error
  (`value-departs`) from three tolerances on, a warning (`value-uneven`)
  below. At the first or last row, a departure below three tolerances is
  not reported where another column of the table departs there by half
  its own tolerance too: a table bends all its columns toward maximum
  range, a slip only one. Columns of fewer than seven rows are not judged
  as curves, and where no row three away does without the value, the
  whole bend is allowed.
- **Signs and levels.** A deviation column keeps one sign along the range
  (one value of the other sign where three or more and all but a tenth
  hold one); a row's deviations of one quantity are ordered as their
  levels are, through 0 at the standard level, where levels lie on both
  sides; a level's AUFSATZ and FLUGZEIT deviations agree in sign along
  most of the range.

Every finding names the value, what its neighbours suggest and, where one
typing slip of its text (a transposed, dropped, doubled or changed digit,
a shifted point, a lost or added sign) gives a value within the tolerance,
that value: `(311.5? one typing slip away)`.

The thresholds were measured on tables computed with the trajectory model
of `examples/erzeugen.py` for five guns, ranges up to the maximum (AUFSATZ
beyond 590 mil), DELTA from 20 to 1000 m and values to none, one and two
decimals: none of these books gives a finding, nor do the example books,
the books the tests and benchmarks compose, or the fuzz seeds. Of every
slip of every third value of their answers' columns that moves an answer
by 0.2 mil or 0.1 s, 98.5 % are found at their line: 99.96 % of those
larger than two row-to-row steps, 98 % of those between half a step and
two, 80 % of the smaller ones.
)";

// Builds the whole reference in memory from constant texts and the table REGELN, with nothing that
// depends on the time or the machine. That is what lets main() compare the result with the file
// byte by byte.
std::string dokument() {
    std::ostringstream d;
    d << EINLEITUNG;
    for (const Teil& t : TEILE) {
        // The text before ends in a newline, so the newline in front of the heading makes a blank
        // line. The same holds for the second and later sections, whose predecessor ends with a
        // table row or with its nachher.
        d << "\n## " << t.titel << "\n\n";
        // The added newline leaves a blank line between the prose and the table. Without it
        // Markdown would take the table's head as a continuation of the paragraph.
        if (*t.vorher != '\0') d << t.vorher << "\n";
        // Six column heads and six delimiter cells. Markdown takes the lines as a table only when
        // both counts agree, and the rows below write their six cells in the same order, so a new
        // column has to be added in all three places.
        d << "| Rule | Severity | What it finds | Why it matters | Example | Fix |\n"
          << "|---|---|---|---|---|---|\n";
        // The whole table is gone through once for each section, so the rules inside a section
        // keep their order in REGELN, even where rules of different groups are mixed there.
        for (std::size_t i = 0; i < REGEL_ANZAHL; ++i) {
            const Regelbeschreibung& r = REGELN[i];
            if (r.gruppe != t.gruppe) continue;
            // The texts go into the cells as they are, so a rule's text may hold neither a line
            // break nor a bare vertical bar: either would split the row. Any severity other than
            // SCHWERE_FEHLER is printed as "warning". A rule with the id end-line and severity
            // SCHWERE_FEHLER thus begins its row with its id in backquotes, followed by "error".
            d << "| `" << r.id << "` | " << (r.schwere == SCHWERE_FEHLER ? "error" : "warning") << " | " << r.findet
              << " | " << r.warum << " | " << r.beispiel << " | " << r.abhilfe << " |\n";
        }
        // The blank line ends the table. Prose directly under the last row could be taken as one
        // more row.
        if (*t.nachher != '\0') d << "\n" << t.nachher;
    }
    // Both texts begin with a newline, since their raw strings open with a line break, so each
    // heading gets its blank line. The shape rules come first because the list of limits refers to
    // that section by its title.
    d << FORMREGELN << GRENZEN;
    return d.str();
}

}  // namespace

// The exit status carries the result: 0 when the file was written or is equal to the table's text,
// 1 when it differs, 2 for a wrong call. A test can therefore run the compare form and look at the
// status alone.
int main(int argc, char** argv) {
    // Two arguments are accepted only when the first is --write. The count is tested first, so
    // argv[1] is looked at only when it exists.
    const bool schreiben = argc == 3 && std::string(argv[1]) == "--write";
    // What remains valid is a single argument, the file to compare. Two arguments with another
    // first word, no argument, or three and more all end in the usage text.
    if (argc != 2 && !schreiben) {
        std::cerr << "usage: wurfbuch_pruefregeln_doku [--write] docs/pruefregeln.md\n";
        return 2;
    }
    // The file is the last argument in both forms: argv[1] when comparing, argv[2] behind --write.
    const std::string datei = argv[argc - 1];
    // Both forms need the expected text, so it is built before the branch. Writing and comparing
    // thus cannot come to use different texts.
    const std::string soll = dokument();
    if (schreiben) {
        // Binary mode keeps each newline a single byte on Windows too, as the comparison below
        // expects. The temporary stream replaces the file's former contents and is closed at the
        // end of the statement, before the program returns.
        std::ofstream(datei, std::ios::binary) << soll;
        return 0;
    }
    // Read in binary as well, so that line ends changed to carriage return and line feed count as
    // a difference instead of being translated away.
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream ist;
    // Copies the file in one step. When the file cannot be opened or is empty, nothing is copied
    // and the text stays empty. The expected text is never empty, so such a file is reported as
    // differing, with status 1.
    ist << ein.rdbuf();
    if (ist.str() == soll) return 0;
    // The message goes to the error output and gives the command with the same path, ready to be
    // repeated from the same folder.
    std::cerr << datei << " is not what the table of rules gives. Write it anew with\n"
              << "  wurfbuch_pruefregeln_doku --write " << datei << "\n";
    return 1;
}
