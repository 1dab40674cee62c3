// The rows of the current table at the ranges asked for, computed once for
// table, which lists them, chart, which draws them, card, which prints
// them, and diff, which compares them.
#ifndef WURFBUCH_WERKZEUG_ZEILEN_H
#define WURFBUCH_WERKZEUG_ZEILEN_H

#include "abfrage.h"

#include <array>
#include <functional>
#include <string>
#include <optional>
#include <vector>

namespace CLI {
class App;
}

namespace werkzeug {

// Which ranges are listed, in the unit of the range column: without a step
// the rows of the book's table (PARABEL: its range grid), from the first to
// the last; with one, every step from the first range asked for.
struct Weitenwahl {
    std::optional<double> schritt, von, bis;
    void anmelden(CLI::App& befehl);  // --step, --from, --to
};

// One range to list, in the library's unit, and whether it lies beyond the
// rows the queries search (its values are extrapolated).
struct Weite {
    float wert = 0.0f;
    bool ausserhalb = false;
    // The library's judgement of the range's answer under the query's
    // conditions: with --extrapolate, a range too far beyond the table is
    // listed with its refusal, and its values are NaN.
    wurfbuch::Antwortstatus status = wurfbuch::Antwortstatus::in_tafel;
};

// The ranges of a selection, each judged by the library. A range outside
// the table is refused unless --extrapolate is given (ausserhalb); with it,
// one beyond the library's limit is kept with its refusal, after a warning,
// unless every range is. A step that gives more than 100000 ranges, or a
// first range beyond the last, is a wrong command line.
std::vector<Weite> weiten(const Abfrage& abfrage, const Weitenwahl& wahl);

// Standard ballistics: ENTF, AUFSATZ, VORHALT and FLUGZEIT in the units of
// the answer, for each range, under the conditions given.
using Tafelzeile = std::array<double, 4>;
std::vector<Tafelzeile> tafelzeilen(Abfrage& abfrage, const Bedingungen& bedingungen, const std::vector<Weite>& weiten);
// ... at the rows of the book's table.
std::vector<Tafelzeile> tafelzeilen(Abfrage& abfrage, const Bedingungen& bedingungen);

// PARABEL: one range, with AUFSATZ, FLUGZEIT and DRIFT of its low-angle and
// its high-angle solution.
struct Parabelzeile {
    double entf = 0.0;
    std::optional<std::array<double, 3>> flach, steil;
    bool scheitel = false;  // flach is the apex row, where the branches meet
    wurfbuch::Antwortstatus status = wurfbuch::Antwortstatus::in_tafel;  // the library's judgement of the range
};

// The ranges that the table covers, as the library judges them; those it
// does not are left out, with a warning.
std::vector<Parabelzeile> parabelzeilen(Abfrage& abfrage, const std::vector<Weite>& weiten);
// ... at the ranges of the header's grid.
std::vector<Parabelzeile> parabelzeilen(Abfrage& abfrage);

// A column of the book's standard table beyond those the queries answer
// (FALLW, V_END, GIPFELHOEHE, ...): shown as the book holds it, under the
// standard conditions, at the ranges that are rows of the table.
struct Buchspalte {
    std::string name;       // as shown: the book's name, read as UTF-8
    std::string buch_name;  // as the book writes it: how each section's table is searched
    Einheit einheit;
};

// The further columns of the current standard table; none when the current
// target angle has no tables.
std::vector<Buchspalte> zusatzspalten(const Buch& buch);
// Those of `neue` that `spalten` lacks, appended: the columns of several
// sections, each once, in the order they first appear.
void zusatzspalten_vereinen(std::vector<Buchspalte>& spalten, const std::vector<Buchspalte>& neue);

// The column's value in the row of the current standard table whose ENTF
// is this range (PARABEL: of the low-angle row, or with steil of the
// high-angle one); none when no row has it, or when this section's table
// has no such column (sections may differ in their columns).
std::optional<double> buchwert(const Buch& buch, const Buchspalte& spalte, float weite, bool steil = false);

// The decimals a value needs to read back as itself, at most 6.
int stellen_von(float wert);
// The decimals the current standard table's column is written with: the
// most that any of its values needs (stellen_von); -1 when the table has
// no such column or no rows.
int buchstellen(const Buch& buch, const std::string& spalte);

// The further columns of one row (PARABEL: those of the low-angle row, then
// those of the high-angle one), for a range in the library's unit.
using Zusatzwerte = std::vector<std::optional<double>>;
Zusatzwerte zusatzwerte(const Buch& buch, const std::vector<Buchspalte>& spalten, float weite);

// The sections an answer shows: the target angle selected, else every
// section of the book, else the tables as loaded (no angle).
std::vector<std::optional<float>> gezeigte_abschnitte(const Abfrage& abfrage);

// "the section at target angle 10 is left out: REASON": the warning of a
// section abschnittsweise left out.
std::string ausgelassen_text(float winkel, const std::string& grund);

// Runs `je_abschnitt` at each section shown, with the book at that target
// angle. Where several are shown, a section from which the book gives no
// firing data (a refusal with status kBuchFehler) does not end the answer:
// its reason goes to `ohne_daten`, for the command to show. Leaves the book
// at the target angle selected, or at 0 when it showed several.
void abschnittsweise(Abfrage& abfrage, const std::function<void(const std::optional<float>&)>& je_abschnitt,
                     const std::function<void(const std::optional<float>&, const std::string&)>& ohne_daten);

}  // namespace werkzeug

#endif
