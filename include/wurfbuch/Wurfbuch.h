// Wurfbuch: firing tables of one ammunition, read from a keyword-structured
// text file (a "Wurfbuch", firing-table book) and queried for firing data.
//
// This is the compatibility interface: the class and its WB_* calls stay as
// they are for the programs written against them, and answer as they always
// have, extrapolating without limit and without a status. New programs use
// wurfbuch::Buch (wurfbuch/Buch.h), which gives the same values where they
// can be used and says for each answer whether it can.
//
// One object stands for one book. The constructor reads the whole book; the
// queries then interpolate elevation setting (AUFSATZ), lead (VORHALT) and
// time of flight (FLUGZEIT) for a range under standard or non-standard
// conditions. All values are single-precision floats; angles that the book
// gives in mils are handed out in radians (2*pi/6400 to the mil).
//
// An object serves one thread at a time: the queries keep the current table
// and its cache inside the object. The const member functions change
// nothing and may run on one object from several threads while no other
// call does. Separate objects share nothing. For one book shared by many
// threads, see wurfbuch::Buch (wurfbuch/Buch.h).
#ifndef WURFBUCH_H
#define WURFBUCH_H

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Export.h"

// One data line: werte[c] is data column c. Column 0 is the range (ENTF), in a
// correction table the argument. Columns the book does not fill are 0.
struct daten_typ {
    float werte[16];
};

// One column descriptor; descriptor c+1 describes data column c, descriptor 0
// no data column (in a non-standard table it carries the standard level).
struct spalte_typ {
    char name[48];     // upper case, e.g. "ENTF", "AUFSATZ"; empty ends the list
    char einheit[60];  // "m", "s", "m/s", "mil", or the book's own unit text in upper case
    float wert;        // level of a non-standard column; unit factor in the standard and current table
};

// The column assignment (BELEGUNG) of one table.
struct beleg_typ {
    int zeilenlaenge;        // ZEILENLAENGE: values per data line
    float zielhoehenwinkel;  // ZIELHOEHENWINKEL of the table's section; 0 without sections
    char parameter[48];      // "STANDARD", the PARAMETER word, "aktuelle", or empty: no table
    spalte_typ spalte[17];
};

// One table: standard, non-standard or current table.
struct tafel_typ {
    int anzahl_elev_tafeln;  // table 0 of a set: number of target-elevation sections
    int zeilen;              // rows in use
    int spalten_index[600];  // current table: columns of ENTF, AUFSATZ, VORHALT, FLUGZEIT, DRIFT
    beleg_typ belegung;
    daten_typ daten[600];
};

// One correction table (KORREKTUR_TAFEL): werte[0] the argument, werte[1] the
// value it gives.
struct korr_typ {
    char parameter[48];  // empty: no table
    char belegung[48];
    int zeilen;
    daten_typ daten[600];
};

// One entry of the index of target-elevation sections.
struct elev_typ {
    float zielhoehenwinkel;
    long long datei_pos;  // where the section's STANDARD_TAFEL keyword begins
};

// The header parameters of a book.
struct param_typ {
    char munition[48];
    char version[48];
    char ballistik[48];  // upper case
    int parabel;         // 1: parabolic ballistics (BALLISTIK "PARABEL")
    float zielhoehenwinkel;
    float kaliber;
    float masse;
    float v_0;
    float luftdruck;  // the standard conditions (STD_PARAMETER) ...
    float lufttemp;
    float delta_v0;
    float querwind;
    float pulvertemp;
    float laengswind;  // ... LAENGSWIND is read, never used in the computation
    float min;         // the range grid (ENTFERNUNG_RANGE)
    float max;
    float delta;
    float scheitel;  // SCHEITEL: range of the apex row, for parabolic ballistics
};

// The quantity given to a table query.
enum TAFEL_NAMEN_ET { NAME_ENTF = 0, NAME_AUFSATZ = 1, NAME_FLUGZEIT = 2 };

namespace wurfbuch_intern {
struct Zustand;
struct Ansichtszugang;
}

class Buchansicht;

class WURFBUCH_EXPORT Wurfbuch {
public:
    // The one exception type: every failure of a load arrives as Fehler, with
    // the load's message in text (German, as the book format has it;
    // "can't open " and the path when the file cannot be read).
    class WURFBUCH_EXPORT Fehler : public std::exception {
    public:
        std::string text;
        explicit Fehler(const std::string& text);
        ~Fehler() override;
        const char* what() const noexcept override;
    };

    // Loads the book pfad/name + extension (pfad "" is "./"; extension ""
    // is ".wub"; a name that holds a '.' gets no extension). Throws Fehler
    // when the book cannot be opened or read; then no object exists.
    Wurfbuch(std::string pfad, std::string name, std::string extension);
    ~Wurfbuch();
    // Copies are deep and independent. A moved-from object holds no book: it
    // answers as an object whose tables are empty, until a load.
    Wurfbuch(const Wurfbuch& andere);
    Wurfbuch& operator=(const Wurfbuch& andere);
    Wurfbuch(Wurfbuch&& andere) noexcept;
    Wurfbuch& operator=(Wurfbuch&& andere) noexcept;

    // Sets the location of the book for the next WB_einlesen; loads nothing.
    void WB_setze_pfad(std::string pfad, std::string name, std::string extension);
    // Loads the book at the location set, replacing every table. Returns the
    // status (0); throws Fehler when the load fails, leaving empty tables.
    int WB_einlesen();
    // The status message of the last load into *meldung (when not null),
    // empty when there is none; returns the number of data errors counted.
    int WB_status(std::string* meldung) const;
    // The VERSION text of the header; valid while the object lives, changed
    // by the next load.
    const char* WB_version() const;
    // KALIBER, MASSE and V0 as read.
    void WB_muni_parameter(float* kaliber, float* masse, float* v_0) const;
    // MIN, MAX and DELTA of the range grid as read.
    void WB_entfernung_range(float* min, float* max, float* delta) const;
    // With spalte "": the standard value of a condition (DELTA_V0, LUFTTEMP,
    // LUFTDRUCK, LAENGSWIND, QUERWIND, PULVERTEMP). Otherwise the standard
    // level of the first non-standard table with this PARAMETER and a
    // deviation column of this name. Names are compared in upper case.
    // Returns 1 when found, else 0 with *wert 0.
    int WB_std_parameter(std::string parameter, std::string spalte, float* wert) const;
    // Firing data from the current table under the five conditions (in the
    // units of the book's standard values): the given quantity (a range,
    // an elevation setting in radians or a time of flight) is stored in its
    // own result and the other three are interpolated, beyond the table's
    // ends extrapolated; angles in radians. Under parabolic ballistics, for a
    // selector other than the three, or for a table of fewer than two rows,
    // the four results stay untouched. A value or condition that is NaN or
    // infinite gives NaN in the three results computed (the given value
    // stays in its own), also under parabolic ballistics, and leaves the
    // current table as it is.
    void WB_tafelwerte(TAFEL_NAMEN_ET name, float wert, float luftdruck, float lufttemp, float delta_v0, float querwind,
                       float pulvertemp, float* entf, float* aufsatz, float* vorhalt, float* flugzeit);
    // Parabolic ballistics: for a range the low-angle solution (first four
    // results, or the apex row) and the high-angle one (last four, 0 when
    // there is none); for an elevation setting (radians) or a time of flight
    // the one solution in the first four. All eight are 0 for a book without
    // parabolic ballistics or without a DRIFT column; all eight are NaN for a
    // value that is NaN or infinite. The third argument is not used.
    void WB_artillerie(TAFEL_NAMEN_ET name, float wert, float unbenutzt, float* entf_1, float* aufsatz_1,
                       float* flugzeit_1, float* drift_1, float* entf_2, float* aufsatz_2, float* flugzeit_2,
                       float* drift_2);
    // Selects the tables for a target elevation angle (rounded to a whole
    // number, in the unit of the book's ZIELHOEHENWINKEL): the stored set of
    // that angle, the lowest or highest set beyond them, or a set
    // interpolated between the two around it; the current table is then
    // computed for the standard conditions. Returns -1 when the book has no
    // sections, 0 when the angle is already selected, 1 otherwise.
    int WB_zielhoehenwinkel(float winkel);

    // What the book holds, as the load read it (see Buchansicht).
    Buchansicht WB_ansicht() const;

private:
    friend class Buchansicht;
    wurfbuch_intern::Zustand& zustand();
    const wurfbuch_intern::Zustand& zustand() const;

    std::unique_ptr<wurfbuch_intern::Zustand> zustand_;
};

// A read-only view of what a Wurfbuch holds, as its last load read it and its
// queries left it: never a second reading of the book's text. It refers to
// the object: it stays valid while the object lives, and shows the object's
// state at the time of each call; the references it hands out stay valid
// until the object next changes (a load, a switch of elevation, a query that
// recomputes the current table, an assignment). Indices outside their range give an empty
// table (or 0); nothing outside the object is read.
class WURFBUCH_EXPORT Buchansicht {
public:
    // The file the object reads: directory, name and extension joined.
    std::string datei() const;
    // The header: MUNITION, VERSION, BALLISTIK, KALIBER, MASSE, V0, the six
    // standard conditions (STD_PARAMETER), MIN, MAX, DELTA and SCHEITEL.
    const param_typ& kopf() const;
    // Whether the parabolic ballistics applies (BALLISTIK "PARABEL"): then
    // WB_artillerie answers and WB_tafelwerte does not.
    bool parabel() const;

    // Target-elevation sections that name an angle: 0 when the book has none.
    int abschnitte() const;
    // The angle that section i (1 to abschnitte()) names, as written.
    float winkel(int abschnitt) const;

    // Table t (0 standard, 1 to 12 non-standard, 13 current) of a table set:
    // set 0 is the working set that the queries use now; sets 1 to
    // abschnitte() are the sets read from the sections, as read (their
    // table 13 is empty). Rows 0 to zeilen - 1 hold the data; in the
    // standard and current tables, descriptor j's wert is the unit factor of
    // data column j - 1 (2*pi/6400 for "mil", else 1).
    const tafel_typ& tafel(int satz, int t) const;
    // The current table of the working set, in which the queries interpolate.
    const tafel_typ& aktuelle_tafel() const;
    // The rows of the current table that the queries search: for standard
    // ballistics the rows of the range grid, (MAX - MIN) / DELTA + 1, as
    // far as the table holds them (0 when the grid gives none); for parabolic
    // ballistics the table's rows. Beyond the first and the last of them a
    // query extrapolates; with fewer than two, queries give no answer.
    int abfragezeilen() const;
    // Correction table c (0 to 2); an empty PARAMETER means none.
    const korr_typ& korrektur(int c) const;

    // The data columns of AUFSATZ, VORHALT and FLUGZEIT in the standard
    // table; 0 or less when it has none.
    int aufsatz_spalte() const;
    int vorhalt_spalte() const;
    int flugzeit_spalte() const;

    // The non-standard table (1 to 12) of the working set through which a
    // condition acts on a quantity, found as the computation finds it; 0 when
    // there is none, and then that deviation is 0.
    int wirkungstafel(const std::string& parameter, const std::string& spalte) const;
    // The correction table (0 to 2) with this PARAMETER and BELEGUNG, found as
    // the computation finds it; -1 when there is none.
    int korrekturtafel(const std::string& parameter, const std::string& belegung) const;

private:
    friend class Wurfbuch;
    friend struct wurfbuch_intern::Ansichtszugang;
    explicit Buchansicht(const Wurfbuch* buch) : buch_(buch) {}
    const wurfbuch_intern::Zustand* zustand() const;
    const Wurfbuch* buch_;
};

#endif
