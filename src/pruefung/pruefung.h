// The checker's parts: the two readings of one book side by side, and the
// findings they give.
#ifndef WURFBUCH_PRUEFUNG_H
#define WURFBUCH_PRUEFUNG_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Buchpruefung.h"
#include "format/ladefehler.h"
#include "lesen/buchinhalt.h"
#include "pruefung/gliederung.h"
#include "pruefung/regeln.h"
#include "lesen/lesespur.h"

namespace wurfbuch_intern {

struct Formurteile;

// The sections and correction tables as written, paired with those the
// load read; worked out once, before any rule runs.
struct Paarung {
    bool winkel = false;  // the sections name their angles, so the book is read as one with sections
    // For each written section: the index entry it is indexed as (0: none;
    // only in a book with angles), and the reading of it (nullptr: not read
    // as written).
    std::vector<int> eintrag;
    std::vector<const Abschnittspur*> spur;
    // Every written correction table, with the start of its section (-1 in
    // front of the first) and whether the load read it.
    struct Korrektur {
        const GeschriebeneKorrektur* geschrieben;
        long long abschnitt;
        bool gelesen;
    };
    std::vector<Korrektur> korrekturen;

    // The written correction table whose keyword stands here; nullptr.
    const GeschriebeneKorrektur* geschriebeneKorrektur(long long schluessel) const;
};
Paarung paare(const Gliederung& g, const Buchinhalt& buch, const Lesespur& spur);

struct Pruefung {
    std::string datei;
    const char* text;
    long long laenge;
    Gliederung g;                         // as a person reads it
    std::unique_ptr<Buchinhalt> buch;     // as the library loads it
    Lesespur spur;                        // where its readers found what they read
    std::string ladefehler;               // the load's message when it failed
    std::optional<Ladefehler> ladegrund;  // and why it failed
    bool geladen = false;
    Paarung paarung;  // of a book that loads
    std::vector<Befund> befunde;
    // Where the shape rules leave what they found in each table, when a
    // caller asks for it (form.h).
    Formurteile* formurteile = nullptr;
    // What is misread, so that the checks of what was read do not report
    // its consequences once more: sections not read as written (by their
    // index entry), and tables the comparison found misread (section
    // entry, table number).
    std::vector<int> falsche_abschnitte;
    std::vector<std::pair<int, int>> falsche_tafeln;
    bool abschnittFalsch(int nummer) const;
    bool tafelFalsch(int nummer, int t) const;

    Pruefung(std::string datei, const char* text, long long laenge);

    // A finding of a rule at a text position (-1: the book as a whole).
    void melde(Regel regel, long long position, const std::string& meldung, const std::string& abhilfe);

    // "line 12" for a position.
    std::string zeile(long long position) const;
    // The text of the line that holds the position, whole and trimmed.
    std::string ganzeZeile(long long position) const;
    std::string zeilentext(long long position) const;
    // Where the word stands in the line that holds the position, found as
    // the readers find it (case-insensitive, also inside other words); the
    // line's first character that is not blank when it is not there.
    long long stelleInZeile(long long position, const char* wort) const;
    // The text of a data line, and a stretch of the book.
    std::string text_von(const Datenzeile& d) const { return stueck(d.position, d.ende); }
    std::string stueck(long long von, long long bis) const { return std::string(text + von, text + bis); }
    // Where the table set of an index entry is kept: the working set for a
    // book without sections, the stored set otherwise.
    const Tafelsatz& satz(int nummer) const;
};

// A check of a book's text and what its load read, in one pass: the
// findings in the order of the book, the record (also when the load failed,
// then as the failed load left it) and why the load failed.
struct Pruefergebnis {
    std::vector<Befund> befunde;
    std::unique_ptr<Buchinhalt> buch;
    std::optional<Ladefehler> ladefehler;
};
Pruefergebnis pruefeText(const std::string& datei, const char* text, long long laenge);

// The parts of the check, in the order they run.
void pruefeLadefehler(Pruefung& p);
void pruefeKopf(Pruefung& p);
// The index of sections against the sections written, and each section's
// tables and rows; what it finds misread goes into falsche_abschnitte and
// falsche_tafeln, so that the checks of what was read pass over it.
void pruefeAbschnitte(Pruefung& p);
void pruefeKorrekturen(Pruefung& p);
void pruefeInhalt(Pruefung& p);
// The shape of every table read as written (form_buch.cpp).
void pruefeFormen(Pruefung& p);
// Lines of the tables as the line reader sees them: control characters and
// lines longer than it takes at a time.
void pruefeZeichen(Pruefung& p);
// Lines of a table's head and BALLISTIK a keyboard slip away from a keyword.
void pruefeSchluesselwoerter(Pruefung& p);
// Units of another kind than the quantity of their column.
void pruefeEinheitsarten(Pruefung& p);

// Whether BALLISTIK names a slip of PARABEL: the rows are a PARABEL book's,
// and are not compared with the range grid.
bool ballistikVertippt(const Pruefung& p);

// Whether a value is read as written; NaN is NaN.
inline bool gleich(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A finding of a rule at a position of the book (-1: the book as a whole).
Befund befundBei(const Gliederung& g, const std::string& datei, Regel regel, long long position,
                 const std::string& meldung, const std::string& abhilfe);
// The one finding about a book that cannot be read at all.
Befund nichtZuOeffnen(const std::string& datei, const std::string& meldung = "The file cannot be opened or read.",
                      const std::string& abhilfe = "Check the path and the file's permissions.");

// The values of a data line as a person reads them against the row as read:
// a finding of the rule at the first value read otherwise.
void pruefeWerte(Pruefung& p, const Datenzeile& d, const daten_typ& gelesen, Regel regel, const char* was);

// Whether the check of what was read reports a unit as read: "MIL", or a
// unit the reader neither gives nor knows. Where a later section keeps such
// a unit, it is reported where it is written.
bool gemeldeteEinheit(const std::string& einheit);
// The rows of one table of a section, as written against as read: the
// lines the reader takes as rows, where it ends them, and (when `raster`)
// the rows' ranges against the range grid. A mistake among the rows gives
// one finding that sums up what it does to the rows behind it. False when
// the reader's lines are derailed, so that the tables behind it in the
// section are read from the wrong lines and are not compared any more.
struct Zeilenpruefung {
    const GeschriebeneTafel& t;
    const Satztafel& gelesen;
    const Tafelspur& spur;
    long long abschnittsende;  // where the reader's section ends
    bool raster;  // the column assignment is read as written, so the rows can be compared with the grid
};
bool pruefeZeilen(Pruefung& p, const Zeilenpruefung& z);

// The number of ranges of the header's grid: MIN, MIN + DELTA, ... MAX,
// counted as the library counts them; 0 when it gives none, 601 for more
// than 600.
int rasterZeilen(const param_typ& para);

// Where the BELEGUNG entry for a column belongs: the line behind the entry
// of the column before it, else the block's end.
long long eintragsOrt(const Gliederung& g, const GeschriebeneTafel& t, int spalte);

// "the standard table of line 12", "the non-standard table LUFTTEMP of line 40".
std::string tafelName(const Pruefung& p, const GeschriebeneTafel& t);

// The first row of a correction table whose condition is not above the
// row before's; 0 when they ascend.
int ersteUngeordneteZeile(const Korrekturtafel& k);

// Texts the parts share.
std::string zahltext(double wert);
std::string zitat(const std::string& text);

}  // namespace wurfbuch_intern

#endif
