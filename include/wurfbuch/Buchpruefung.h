// Checking a firing-table book before it is trusted.
//
// The library reads a book by searching keywords and counting characters, so
// a book that looks right can be read wrongly without any sign. The check
// reads the book twice: as a person reads it (line by line, the tables from
// their keywords to their end lines) and as the library loads it, with the
// places each reader took its values from. Every difference is an error: a
// table missing or read with another table's column assignment, rows that
// are not its own, a line skipped, a section not indexed, a header value
// taken from somewhere else, a correction table not read, a load that fails.
// The check also looks at what was read: errors where the firing data is
// wrong though the book is read as written (a range grid that the rows do
// not follow, a table too short), warnings where it may be meant (a name the
// computation does not use, a unit that keeps its values in mils, ...).
//
// A book that gives no error is read exactly as it is written.
#ifndef WURFBUCH_BUCHPRUEFUNG_H
#define WURFBUCH_BUCHPRUEFUNG_H

#include <string>
#include <vector>

#include "Befund.h"
#include "Buchmodell.h"
#include "Wurfbuch.h"

// The finding and its severity, under the names of the Wurfbuch calls.
using BEFUND_SCHWERE_ET = wurfbuch::Schwere;
using wurfbuch::SCHWERE_FEHLER;
using wurfbuch::SCHWERE_WARNUNG;
using Befund = wurfbuch::Befund;

// Checks the book the constructor Wurfbuch(pfad, name, extension) would load,
// and returns the findings in the order of the book, errors and warnings
// mixed. Never throws for a bad book: a book that does not load gives a
// finding that explains the load's message ("load-failed"); a file that
// cannot be read at all gives one finding with the rule "cannot-open".
WURFBUCH_EXPORT std::vector<Befund> WB_pruefe_buch(std::string pfad, std::string name, std::string extension);

// The same for a path as it is: the file at that path, whatever its name.
WURFBUCH_EXPORT std::vector<Befund> WB_pruefe_datei(const std::string& datei);

// The same for the text of a book held in memory, such as one about to be
// written; `datei` is the name the findings carry.
WURFBUCH_EXPORT std::vector<Befund> WB_pruefe_text(const std::string& datei, const std::string& text);

// Whether regel is the id of one of the check's rules (docs/pruefregeln.md);
// then its severity goes into *schwere when that is not null.
WURFBUCH_EXPORT bool WB_pruefregel(const std::string& regel, BEFUND_SCHWERE_ET* schwere);

// A finding of the shape rules in a model, and where it stands in it:
// ort.abschnitt and ort.tafel, or ort.korrektur, and the row (ort.zeile; -1
// for a column as a whole) and column (ort.spalte, the value's data column
// + 1) of the value. befund.zeile and befund.spalte are 0.
struct Modellbefund {
    Befund befund;
    Schreibfehler::Ort ort;
};

// The check's rules on the shape of the tables (rules such as
// "table-rise" and "value-departs", docs/pruefregeln.md), run on the values
// of a model: for a program that builds a book from tables of its own and
// names a value where it stands there. The values' texts in zeilen_schrift
// tell how finely they are rounded; without them, their shortest decimals.
WURFBUCH_EXPORT std::vector<Modellbefund> WB_pruefe_formen(const buchmodell_typ& modell);

// WB_buchtext(modell) and WB_pruefe_text(datei, text) of the text it gives,
// with the text read once for both: throws what WB_buchtext throws, and
// puts the check's findings into *befunde when that is not null, and
// WB_pruefe_formen(modell) into *formen when that is not null, each table
// the check judged with the same values taken from the check.
WURFBUCH_EXPORT std::string WB_buchtext_pruefen(const buchmodell_typ& modell, const std::string& datei,
                                                std::vector<Befund>* befunde,
                                                std::vector<Modellbefund>* formen = nullptr);

// The model of a book as it is written, as a person reads it: what
// WB_buchtext needs to write the book anew so that it is read as it is
// written (the tool's `format`). The comment lines outside the tables go
// with the table behind them. Returns what stands in the way, as findings:
// errors (rule "unclear-structure") where what is written does not say
// clearly what is meant, and *modell is then incomplete; warnings for
// comment lines a book written anew cannot hold, which are left out.
WURFBUCH_EXPORT std::vector<Befund> WB_geschriebenes_buchmodell(const std::string& datei, buchmodell_typ* modell);

#endif
