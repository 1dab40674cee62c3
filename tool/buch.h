// One book as the tool loads it and asks it: the file a path names, the
// load and its messages, the units of the current table's columns, what the
// table covers, and the queries, all through wurfbuch::Buch.
#ifndef WURFBUCH_WERKZEUG_BUCH_H
#define WURFBUCH_WERKZEUG_BUCH_H

#include "werkzeug.h"
#include "wurfbuch/Buch.h"
#include "wurfbuch/Wurfbuch.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace werkzeug {

// The file a path names: the path itself when it names an existing file,
// whatever its extension; a name without extension that does not exist, or
// that names a folder (the tables of a book beside it), with ".wub".
// Throws Abbruch when there is none.
std::string buchdatei(const std::string& pfad);

// How the tool shows one quantity of the current table: the unit it names,
// and the factor by which the library's value exceeds the shown one (the
// library holds angles of a column in mils in radians).
struct Einheit {
    std::string name;     // "m", "s", "mil", "rad", or the book's own unit text
    float faktor = 1.0f;  // kStrich for a column in mils, held in radians, shown in mils; else 1
    double zeigen(float wert) const;
    // A value given in the shown unit, as the library takes it.
    float eingeben(double wert) const;
    // Decimals of a text table: 1 for metres, 7 for radians, else 2.
    int stellen() const;
};

// A column of the library's table: its unit text (before any factor) and
// the factor the library applied. Only the mil factor converts: the values
// of such a column are held in radians; with bogenmass they are shown so.
Einheit einheit(std::string buch_einheit, float faktor, bool bogenmass);

// The units of the quantities of the current table.
struct Einheiten {
    Einheit entf, aufsatz, vorhalt, flugzeit, drift;
};

// The range grid of the header (ENTFERNUNG_RANGE).
struct Raster {
    float min = 0.0f, max = 0.0f, delta = 0.0f;
    int anzahl = 0;  // number of grid ranges, 0 when the grid gives none
    float weite(int i) const { return min + static_cast<float>(i) * delta; }
};

// The stretch of one quantity that the rows of a table cover, from the first
// row's value to the greatest: the library extrapolates a value below the
// first row or above every row.
struct Bereich {
    float von = 0.0f, bis = 0.0f;
    bool enthaelt(float wert) const { return wert >= von && wert <= bis; }
};

// Firing data of the standard ballistics, as the library gives them.
struct Schusswerte {
    float entf = 0.0f, aufsatz = 0.0f, vorhalt = 0.0f, flugzeit = 0.0f;
};

// One solution of the parabolic ballistics; vorhanden is false when the
// library gave none (all four values zero).
struct Loesung {
    float entf = 0.0f, aufsatz = 0.0f, flugzeit = 0.0f, drift = 0.0f;
    bool vorhanden = false;
};

struct ParabelWerte {
    Loesung flach;  // the first solution: the low-angle one, the only one, or the apex row
    Loesung steil;  // the high-angle solution of a range
};

// The values of the five conditions, in the library's order (LUFTDRUCK,
// LUFTTEMP, DELTA_V0, QUERWIND, PULVERTEMP), in the units of the book.
using Bedingungswerte = std::array<float, 5>;

// One loaded book: loaded and checked in one pass.
class Buch {
public:
    // Loads the book a path names (see buchdatei). Throws Abbruch with the
    // library's message when the library refuses it. fehler_annehmen takes
    // a book with check errors as it is read (--ignore-errors): the library
    // then answers from it.
    explicit Buch(const std::string& pfad, bool fehler_annehmen = false);

    // The file opened, as the user named it (with ".wub" where it was added).
    const std::string& pfad() const { return pfad_; }
    const wurfbuch::Buch& buch() const { return buch_; }
    const wurfbuch::Kopf& kopf() const { return kopf_; }
    bool parabel() const { return kopf_.parabel; }
    Raster raster() const;
    // The load's status (data errors counted) and its message, German.
    int status() const { return status_; }
    const std::string& statusmeldung() const { return statusmeldung_; }
    // The errors the check finds in the book: places where it is read
    // differently from how it is written, or surely not as it was meant.
    int pruefungsfehler() const { return pruefungsfehler_; }
    // "N check errors": the count as a message names it.
    std::string pruefungsfehler_text() const;

    // The book's standard conditions (STD_PARAMETER).
    Bedingungswerte standardwerte() const;

    // Takes the tables of another target elevation angle.
    void zielhoehe(float winkel);
    // The tables in use (of the target elevation taken), standard table first.
    const std::vector<wurfbuch::Buchtafel>& tafeln() const { return tafeln_; }
    // The table in use with this number; null when the book has none.
    const wurfbuch::Buchtafel* tafel_nummer(int nummer) const;
    // The current table under the conditions: the rows the queries search.
    const wurfbuch::Tafel& aktuelle_tafel(const Bedingungswerte& bedingungen) const;

    // The library's answers, with the status that says whether they can be used.
    wurfbuch::Schusswerte antwort(TAFEL_NAMEN_ET name, float wert, const Bedingungswerte& bedingungen) const;
    wurfbuch::Parabelwerte parabelantwort(TAFEL_NAMEN_ET name, float wert) const;
    // The same values alone.
    Schusswerte tafelwerte(TAFEL_NAMEN_ET name, float wert, const Bedingungswerte& bedingungen) const;
    ParabelWerte artillerie(TAFEL_NAMEN_ET name, float wert) const;

private:
    void tafeln_lesen();

    // In this order: the load fills the three behind the path.
    std::string pfad_;
    int status_ = 0;
    std::string statusmeldung_;
    int pruefungsfehler_ = 0;
    wurfbuch::Buch buch_;
    wurfbuch::Kopf kopf_;
    std::vector<wurfbuch::Buchtafel> tafeln_;
    // The current table last asked for, and its conditions.
    mutable std::optional<std::pair<Bedingungswerte, wurfbuch::Tafel>> aktuelle_;
};

// The library's conditions: every field given.
wurfbuch::Bedingungen alle_bedingungen(const Bedingungswerte& werte);

// The units of the current table's quantities; with bogenmass, the units
// of what the library returns (radians for a column in mils).
Einheiten einheiten(const Buch& buch, bool bogenmass);

// The unit of a lead that only deviation tables give (a standard table
// without VORHALT): that of their VORHALT columns, "mil" when there are
// none. Several different ones are joined with "+".
std::string vorhalt_abweichungseinheit(const Buch& buch);

// A quantity of the current table: its column and its values.
struct Tafelgroesse {
    const wurfbuch::Spalte wurfbuch::Tafel::*spalte;
    float wurfbuch::Tafelzeile::*wert;
};
extern const Tafelgroesse ENTF, AUFSATZ, FLUGZEIT;

// What the rows of the current table cover in one quantity; von > bis when
// there are fewer than two rows, or the table has no such column.
Bereich abdeckung(const wurfbuch::Tafel& tafel, const Tafelgroesse& groesse);

// Whether a PARABEL table has each of ENTF, AUFSATZ, FLUGZEIT and DRIFT.
bool parabelspalten_vollstaendig(const wurfbuch::Tafel& tafel);

// The apex row of a PARABEL table: the first row whose ENTF equals SCHEITEL,
// or else the row of the greatest range; -1 for a table without rows.
int scheitelzeile(const wurfbuch::Tafel& tafel, float scheitel);

// The data column of the table that holds the named quantity; -1 when it has none.
int spalte_namens(const wurfbuch::Buchtafel& tafel, const std::string& name);

}  // namespace werkzeug

#endif
