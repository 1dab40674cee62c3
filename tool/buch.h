// One book as the tool loads it and asks it: the file a path names, the
// load and its messages, the units of the current table's columns, what the
// table covers, and the queries.
#ifndef WURFBUCH_WERKZEUG_BUCH_H
#define WURFBUCH_WERKZEUG_BUCH_H

#include "Wurfbuch.h"
#include "werkzeug.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace werkzeug {

// The file a path names: the path itself when it names an existing file,
// whatever its extension; a name without extension that does not exist, or
// that names a folder (the tables of a book beside it), with ".wub".
// Throws Abbruch when there is none.
std::string buchdatei(const std::string& pfad);

// The English line that follows a load message of the library: what the
// message means and what the library looked for.
std::string ladefehler_erklaert(const std::string& meldung, const std::string& datei);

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

// One loaded book.
class Buch {
public:
    // Loads the book a path names (see buchdatei). Throws Abbruch with the
    // library's message and its explanation when the library refuses it.
    explicit Buch(const std::string& pfad);

    // The file opened, as the user named it (with ".wub" where it was added).
    const std::string& pfad() const { return pfad_; }
    Wurfbuch& wb() { return *wb_; }
    Buchansicht ansicht() const { return wb_->WB_ansicht(); }
    bool parabel() const { return ansicht().parabel(); }
    Raster raster() const;
    // The load's status and message.
    int status(std::string* meldung);
    // The errors the check finds in the book: places where it is read
    // differently from how it is written, or surely not as it was meant.
    int pruefungsfehler() const { return pruefungsfehler_; }
    // "N check errors": the count as a message names it.
    std::string pruefungsfehler_text() const;

    Schusswerte tafelwerte(TAFEL_NAMEN_ET name, float wert, const std::array<float, 5>& bedingungen);
    ParabelWerte artillerie(TAFEL_NAMEN_ET name, float wert);

private:
    std::string pfad_;
    std::unique_ptr<Wurfbuch> wb_;
    int pruefungsfehler_ = 0;
};

// The unit of data column `spalte` of a standard or current table; vorgabe
// where the book names none.
Einheit spalteneinheit(const tafel_typ& tafel, int spalte, const char* vorgabe, bool bogenmass);

// The units of the current table's quantities; with bogenmass, the units
// of what the library returns (radians for a column in mils).
Einheiten einheiten(const Buchansicht& ansicht, bool bogenmass);

// The unit of a lead that only deviation tables give (a standard table
// without VORHALT): that of their VORHALT columns, "mil" when there are
// none. Several different ones are joined with "+".
std::string vorhalt_abweichungseinheit(const Buchansicht& ansicht);

// What the rows the queries search cover in data column `spalte` of the
// current table; von > bis when there are fewer than two rows.
Bereich abdeckung(const Buchansicht& ansicht, int spalte);

// The data columns of ENTF, AUFSATZ, FLUGZEIT and DRIFT in the current table
// of a PARABEL book, as the library recorded them; -1 for a column missing.
struct ParabelSpalten {
    int entf = -1, aufsatz = -1, flugzeit = -1, drift = -1;
    bool vollstaendig() const { return entf >= 0 && aufsatz >= 0 && flugzeit >= 0 && drift >= 0; }
};
ParabelSpalten parabel_spalten(const Buchansicht& ansicht);

// The apex row of a PARABEL table: the first row whose ENTF equals SCHEITEL,
// or else the row of the greatest range; -1 for a table without rows.
int scheitelzeile(const Buchansicht& ansicht);

// The angles of the book's target-elevation sections, in file order.
std::vector<float> abschnittswinkel(const Buchansicht& ansicht);

}  // namespace werkzeug

#endif
