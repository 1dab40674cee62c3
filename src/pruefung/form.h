// The shape of a firing table: the laws a real table obeys and one mistyped
// value breaks. The rules look at plain tables of written numbers, so that
// the check of a book's text and `build`'s check of its CSV values run the
// same rules; each caller maps a finding's row and column back to where the
// value stands.
#ifndef WURFBUCH_PRUEFUNG_FORM_H
#define WURFBUCH_PRUEFUNG_FORM_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Buchpruefung.h"
#include "modell/buchmodell_intern.h"
#include "pruefung/regeln.h"

namespace wurfbuch_intern {

// A value as written: the number, the half unit of its last decimal (how
// finely it is rounded), and its text, which lives as long as the text or
// model the table is taken from.
struct Formwert {
    double wert = 0.0;
    double rundung = 0.5;
    std::string_view text;
};
// The value of a written number: digits with a sign and a point at most;
// nullopt for other text.
std::optional<Formwert> formwertVon(std::string_view text);
// The same for the word at i, up to the next blank, tab or line end, to
// which i is moved; false for a word that is no such number.
bool liesFormwert(const char*& i, const char* ende, Formwert& w);

// A value a typing slip would have replaced, with its text.
struct Vermutung {
    double wert = 0.0;
    std::string text;
};

struct Formspalte {
    std::string name;  // upper case, as read
    float stufe = 0.0f;
};

// One table as the shape rules see it.
struct Formtafel {
    enum class Art { STANDARD, NICHT_STD, KORREKTUR };
    Art art = Art::STANDARD;
    std::string parameter;  // of a non-standard table; of a correction table its argument
    std::string belegung;   // of a correction table: the quantity it gives
    float norm = 0.0f;      // the standard level (column 0) of a non-standard table
    std::vector<Formspalte> spalten;  // the data columns; 0 is the range (the argument)
    int zeilen = 0;
    std::vector<Formwert> werte;  // row by row, spalten.size() values each
    const Formwert& wert(int zeile, int spalte) const {
        return werte[static_cast<std::size_t>(zeile) * spalten.size() + static_cast<std::size_t>(spalte)];
    }
};

// One column of a table, row by row, without a copy: y[i]->wert.
class Spalte {
public:
    Spalte(const Formwert* erster, std::size_t schritt, int zeilen)
        : erster_(erster), schritt_(schritt), zeilen_(zeilen) {}
    const Formwert* operator[](int zeile) const { return erster_ + static_cast<std::size_t>(zeile) * schritt_; }
    std::size_t size() const { return static_cast<std::size_t>(zeilen_); }
    // Rows [von, bis) as a column of their own.
    Spalte teil(int von, int bis) const { return {(*this)[von], schritt_, bis - von}; }

private:
    const Formwert* erster_;
    std::size_t schritt_;
    int zeilen_;
};

// What the rules need of the header.
struct Formkopf {
    bool parabel = false;
    float v0 = 0.0f;
    float pulvertemp = 0.0f;
};

// A finding at a value of a table (spalte: its data column), or at the
// column as a whole (zeile -1).
struct Formbefund {
    Regel regel;
    int zeile = -1;
    int spalte = 0;
    std::string meldung;
    std::string abhilfe;
};

// What the rules found in each table of a book's text, for a caller that
// has the same tables as a model (`build`): a table it wrote with the same
// values need not be judged again. The rules read no value of a column
// without a name, nor the ranges of a non-standard table, so these are
// the same tables wherever the rest is.
struct Tafelurteil {
    const std::vector<long long>* zeilen = nullptr;  // the starts of its rows' lines
    Formtafel tafel;                                 // without its values
    std::vector<Formbefund> befunde;
};
struct Formurteile {
    Formkopf kopf;
    std::vector<Tafelurteil> tafeln;
};

// The rules on a model (WB_pruefe_formen), each finding at its place in
// it. Where the model was written with its rows at `orte` and the check of
// that text left `urteile`, a table the check judged with the same values
// is taken from there instead of being judged again: the same findings.
std::vector<Modellbefund> formbefundeDesModells(const buchmodell_typ& modell, const Zeilenorte* orte,
                                               const Formurteile* urteile);

// The rules of each kind of table, in files of their own.
void pruefeStandardform(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde);
void pruefeAbweichungsform(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde);
void pruefeKorrekturform(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde);

inline void pruefeForm(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde) {
    switch (t.art) {
        case Formtafel::Art::STANDARD: pruefeStandardform(t, k, befunde); break;
        case Formtafel::Art::NICHT_STD: pruefeAbweichungsform(t, k, befunde); break;
        case Formtafel::Art::KORREKTUR: pruefeKorrekturform(t, k, befunde); break;
    }
}

// ---- The curve of a column, which the rules share (form_kurve.cpp) ----------

// A value that departs from the curve of its neighbours.
struct Ausreisser {
    int zeile = -1;
    double vorhersage = 0.0;  // what the neighbours suggest
    double toleranz = 0.0;    // how far rounding and the curve's own bend may take it
    double rauschen = 0.0;    // the part of it that the rounding of the values used takes
    double verhaeltnis = 0.0;  // the departure in tolerances
    std::optional<Vermutung> tippfehler;  // the value one typing slip of the text would have replaced
};

// A column as a function of its argument (x: the values of another column;
// empty: the row's index), with the half unit of the argument's last decimal. Finds the
// values that depart from the curve of the two rows either side of them by
// more than their rounding and the curve's bend allow, and by more than
// `boden`, each where replacing it restores the curve best: at most one in
// five rows. Columns of fewer than seven rows are not judged.
std::vector<Ausreisser> ausreisser(const std::vector<double>& x, double x_rundung,
                                   const Spalte& y, double boden);

// Whether another column of the table (by its rows) departs at the first or
// last row by half its tolerance or more as well: a table that bends ever
// faster toward maximum range bends all its columns at the last row, a slip
// only one.
bool biegtMit(const Formtafel& t, int spalte, int zeile);

// The least departure that matters for a column of this name: half of the
// 0.2 mil or 0.1 s that moves an answer, for the angles and times the
// firing data are made of; 0 for the others.
double belang(const std::string& name);

// The curve's suggestion for one row (for a row a monotone law names).
Ausreisser vorhersage(const std::vector<double>& x, double x_rundung, const Spalte& y,
                      int zeile);

// The first value of rows [von, bis) that breaks their strict rise (or fall):
// of the two rows out of order, the one whose own neighbours it does not
// fit, else the one that departs more from the curve. `vertauscht`: the two
// values look swapped, each fitting the other's place.
struct Ordnungsbruch {
    int zeile = -1;
    int andere = -1;  // the other row of the pair out of order
    bool vertauscht = false;
};
std::optional<Ordnungsbruch> ordnungsbruch(const Spalte& y, int von, int bis, bool steigend);

// A departure of this many tolerances is almost certainly a wrong value:
// an error; below it a warning.
constexpr double FEHLER_AB = 3.0;
// The finding for a value of column `spalte` that departs from its curve.
Formbefund formabweichung(const std::string& name, int spalte, const Ausreisser& a, const Spalte& y);

inline double rundung(const Formwert& w) { return w.rundung; }

// The value one typing slip of w's text would have replaced: a transposed,
// dropped, doubled or changed digit, a shifted point, a lost or added sign;
// the one nearest to `ziel`, when it lies within `toleranz` of it.
std::optional<Vermutung> tippfehler(const Formwert& w, double ziel, double toleranz);

// Texts of messages.
std::string formzahl(double x);  // a number for a message, at most 9 digits
// A number for a message with as many decimals as `wie` is written with.
std::string formzahl(double x, const Formwert& wie);
// Of a row and the rows either side, the value written with most decimals:
// what a suggestion for the row is written like.
const Formwert& feinster(const Spalte& y, int zeile);
// " (311.5? one typing slip away)" for a slip; empty for none.
std::string schlupf(const std::optional<Vermutung>& t);
// "Correct the value from the source (311.5? one typing slip away)."
std::string berichtige(const std::optional<Vermutung>& t);

// The values of column c, row by row.
Spalte spalte(const Formtafel& t, int c);
// What the curve suggests for a row that a law names, with the slip that
// would explain its value; between its neighbours in a column of fewer
// than five rows.
Ausreisser vorschlag(const Spalte& y, int zeile);
// "between 301.2 and 343.8": the values of the rows either side.
std::string zwischen(const Spalte& y, int zeile, int ohne);
// The finding of `regel` for the first value of rows [von, bis) of column
// c that breaks their strict rise (or fall); `wie` says what the column
// must do ("rise with the range").
std::optional<Formbefund> ordnungsbefund(Regel regel, const std::string& name, int c,
                                         const Spalte& y, int von, int bis, bool steigend,
                                         const std::string& wie);

}  // namespace wurfbuch_intern

#endif
