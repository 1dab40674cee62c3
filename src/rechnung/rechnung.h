// The ballistic computation on a loaded record: interpolation and the
// lookups in non-standard and correction tables, the current table under
// non-standard conditions, the firing-data queries, and the switch of the
// target elevation.
//
// Every value is a single-precision float computed in a fixed order (slope,
// then product, then sum; sums from left to right), so that results are
// bit-identical on every build.
#ifndef WURFBUCH_RECHNUNG_H
#define WURFBUCH_RECHNUNG_H

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Wurfbuch.h"
#include "lesen/buchinhalt.h"

namespace wurfbuch_intern {

// The ten deviation lookups of a row of the current table.
constexpr int NACHSCHLAEGE = 10;

// The levels of a non-standard table for a quantity: its standard level
// (descriptor 0), then the level of each column of that name, in the
// order of the columns, each with its descriptor number.
struct Stufen {
    int anzahl = 0;
    int spalte[BESCHREIBER] = {};
    float wert[BESCHREIBER] = {};
};
Stufen stufenFuer(const Belegung& belegung, const char* spalte);

// The straight line through (x2, y2) and (x1, y1) at x, given abstand =
// x - x2 and nenner = x1 - x2: for callers that take them once for many
// lines. y2 when nenner is zero.
inline float aufDerGeraden(float abstand, float y1, float y2, float nenner) {
    if (nenner == 0.0f) return y2;
    float steigung = (y1 - y2) / nenner;
    float produkt = abstand * steigung;
    return y2 + produkt;
}
// The straight line through (x2, y2) and (x1, y1), evaluated at x; y2 when
// x1 equals x2.
inline float interpolieren(float x, float y1, float y2, float x1, float x2) {
    return aufDerGeraden(x - x2, y1, y2, x1 - x2);
}

// The first of the non-standard tables 1 to 12 (ending at the first without
// PARAMETER) with this PARAMETER and a deviation column of this name; 0 when
// there is none.
int sucheTafel(const Tafelsatz& tafel, const char* parameter, const char* spalte);

// The two levels nearest the value, as indices into the levels: a
// distance of 99999 or more is never chosen, of equal distances the earlier
// level wins, and a value at the standard level takes it for both.
struct Stufenwahl {
    int naechste;
    int zweite;
};
Stufenwahl naechsteStufen(const Stufen& stufen, float wert);

// The first correction table with this PARAMETER and BELEGUNG; null when
// there is none.
const Korrekturtafel* korrekturTafel(const Korrekturtafeln& korrektur, const char* parameter, const char* belegung);

// The value a correction table gives for the argument; 0.0 when there is
// no table. `steigend`: the table's arguments rise from row to row.
float korrigiere(const Korrekturtafel* tafel, float wert, bool steigend);
// The same for the correction table with this PARAMETER and BELEGUNG.
float korrigieren(const Korrekturtafeln& korrektur, float wert, const char* parameter, const char* belegung);

// Rows of the range grid, (MAX - MIN) / DELTA + 1 truncated, limited to 600
// and to the rows a table holds; a grid that is no number has none.
int gitterZeilen(const param_typ& para, int vorhanden);

// One deviation lookup, resolved for the conditions of one computation:
// which non-standard table (0: none), which two of its levels, and the
// condition.
struct Abweichung {
    int tafel_nr;
    int wahl_1;  // the two levels' indices among the lookup's levels
    int wahl_2;
    float stufe_1;
    float stufe_2;
    float bedingung;
};

// What the computation of the current table needs of a working set
// besides the conditions, found once: for each of the ten lookups its
// non-standard table and that table's levels, the correction table of the
// powder temperature, the unit factors of AUFSATZ and VORHALT, and the
// range grid. It holds no pointer into the record, so that a copy of the
// record may use it too.
struct Nachschlagplan {
    struct Nachschlag {
        int tafel_nr = 0;  // 0: the book has no table for this lookup
        Stufen stufen;
        float unten = 0.0f, oben = 0.0f;  // the lowest and the highest level
        // An earlier lookup whose levels are the same, bit for bit, so that
        // it chooses the same two; -1: none.
        int wie = -1;
    };
    Nachschlag nachschlag[NACHSCHLAEGE];
    // The lookups that choose their own levels (with a table, and no earlier
    // one of the same levels), in their order: every lookup with a table
    // reads the condition of one of them.
    int eigene[NACHSCHLAEGE] = {};
    int eigene_zahl = 0;
    int pulverkorrektur = -1;      // the correction table's index; -1: none
    bool pulver_steigend = false;  // whether its arguments rise from row to row
    float faktor_aufsatz = 0.0f;
    float faktor_vorhalt = 0.0f;
    // The rows a query reads (gitterZeilen of the standard table), the
    // grid's intervals, (MAX - MIN) / DELTA truncated to 0 to 600, and the
    // last interval the standard table's rows hold.
    int zeilen = 0;
    int intervalle = 0;
    int letztes_intervall = 0;
    // Whether the standard table's ranges rise from row to row over the
    // rows a query searches, so that a search by range may start at the
    // value's grid row instead of the first row.
    bool entf_steigend = false;
    // The tables read along the range at each range of the standard table's
    // rows, as a row of the current table reads them whatever the
    // conditions: AUFSATZ, VORHALT and FLUGZEIT of the standard table, and
    // each lookup's deviation at each of its levels (row i, level k at
    // i * stufen.anzahl + k). Empty (0 rows) unless rechneGitterwerte made them.
    struct Gitterwerte {
        int zeilen = 0;
        std::vector<std::array<float, 3>> standard;
        std::vector<float> abweichung[NACHSCHLAEGE];
    };
    Gitterwerte gitter;
    // What lets a search by AUFSATZ or FLUGZEIT skip rows: bounds, taken
    // from the grid values, from which a query proves that the column its
    // conditions give never falls from one row to the next
    // (Zeilenrechner::steigt). For each lookup and each of its levels, the
    // largest change of the level's deviation from one row to the next,
    // relative to the change of the standard column; for each column
    // (spalte - 1), whether the standard column rises over every interval,
    // and the largest sum of the magnitudes of two neighbouring rows'
    // values relative to that change, which bounds the rounding.
    struct Steigungsschranken {
        bool moeglich[3] = {};
        double rundung[3] = {};
        double verhaeltnis[NACHSCHLAEGE][BESCHREIBER] = {};
        // Where such a search starts: for EIMER + 1 values evenly spaced
        // from the first to the last row's standard value times the factor,
        // the first row that reaches each (empty: no such spacing).
        static constexpr int EIMER = 256;
        std::vector<int> eimer[3];
        float eimer_unten[3] = {};
        float eimer_breite[3] = {};
    };
    Steigungsschranken schranken;
};

// What the current table was last computed for, and the tables the
// deviation lookups found. Cleared by every load.
struct Rechenstand {
    // The five conditions and the target elevation of the current table.
    param_typ para_aktuell{};
    // For each lookup, the non-standard table found for it; 0: none yet.
    int nachschlagtafel[NACHSCHLAEGE]{};
    // How often the current table was set to other conditions, so that a
    // copy of it can tell that it is out of date.
    unsigned long berechnungen = 0;
    // The rows of the current table are not yet computed for para_aktuell:
    // they are made when someone reads them (rechneAusstehendeZeilen), and
    // queries compute the rows they need meanwhile.
    bool zeilen_ausstehend = false;
    // The plan those queries use (with its grid values), made by the load
    // and again, in the same memory, by the first query after a change of
    // the working set.
    Nachschlagplan plan;
    bool plan_gilt = false;
    // The lookups have searched the working set for their tables: a search
    // of the same tables finds nothing new until the working set changes.
    bool gesucht = false;
};

// The lookups' memory of the tables found (Rechenstand) completed: each
// lookup that has found none searches again.
void sucheNachschlagtafeln(const Buchinhalt& buch, int* nachschlagtafel);
// The plan for the working set of a record. nachschlagtafel is the lookups'
// memory of the tables found (Rechenstand): a search that finds a table is
// kept in it. The factors come from the current table's column assignment.
Nachschlagplan planeNachschlaege(const Buchinhalt& buch, int* nachschlagtafel, const Belegung& aktuelle_belegung);
// The grid values of a plan: for a working set that many queries read.
void rechneGitterwerte(const Buchinhalt& buch, Nachschlagplan& plan);
// The plan for queries that leave the record and the state as they are: the
// lookups start from a copy of the memory, the factors from the assignment
// the current table gets, and the grid values are made.
Nachschlagplan planFuerAbfragen(const Buchinhalt& buch, const Rechenstand& stand);
// The same into stand.plan, in the memory of the plan before where it
// suffices.
void erneuerePlan(const Buchinhalt& buch, Rechenstand& stand);

// The working set that the switch of the target elevation would make by
// interpolating between two stored sets, read a cell at a time instead of
// written: rows [0, zeilen[k]) and columns [1, breite[k]) of each table k
// interpolated at the angle, every other cell that of the working set the
// switch starts from. The sets must outlive it.
struct Zwischensatz {
    const Tafelsatz* satz = nullptr;
    const Tafelsatz* unten = nullptr;
    const Tafelsatz* oben = nullptr;
    int zeilen[TAFELN_IM_SATZ] = {};
    int breite[TAFELN_IM_SATZ] = {};

    // Whether both stored sets have room for rows [0, zeilen[k]) of every
    // table: their rows are then read unchecked.
    bool im_raum = false;
    // interpolieren's terms that depend on the table only: its upper angle
    // less its lower, and the angle less the lower.
    float nenner[TAFELN_IM_SATZ] = {};
    float abstand[TAFELN_IM_SATZ] = {};

    float operator()(int k, int zeile, int spalte) const {
        if (zeile < zeilen[k] && spalte >= 1 && spalte < breite[k]) {
            const Satztafel &u = (*unten)[k], &o = (*oben)[k];
            const float y1 = im_raum ? o.daten.zeilen()[zeile].werte[spalte] : o.daten[zeile].werte[spalte];
            const float y2 = im_raum ? u.daten.zeilen()[zeile].werte[spalte] : u.daten[zeile].werte[spalte];
            return aufDerGeraden(abstand[k], y1, y2, nenner[k]);
        }
        // The rows the queries read lie within the working set's room, as
        // for the record's own cells.
        return (*satz)[k].daten.zeilen()[zeile].werte[spalte];
    }
};

// For each stored set and each of its tables, the rows a switch
// interpolates from it (see neuerDatenblock): found once for a record, since
// the stored sets never change.
using Zwischenzeilen = std::vector<std::array<int, TAFELN_IM_SATZ>>;
Zwischenzeilen zaehleZwischenzeilen(const Buchinhalt& buch);

// The section i (1 to n-1) when the switch to the angle w (in mils, rounded)
// interpolates between sections i and i + 1; 0 when it takes a stored set,
// changes nothing or there are no sections.
int zwischenAbschnitt(const Buchinhalt& buch, float w);

// The working set the switch to w would interpolate, when it would
// (zwischenAbschnitt); the record and `zeilen` (zaehleZwischenzeilen of it)
// must outlive it.
std::optional<Zwischensatz> zwischensatz(const Buchinhalt& buch, const Zwischenzeilen& zeilen, float w);

// The rows of the current table computed one at a time: the conditions are
// resolved once (the ten lookups' levels, the muzzle-velocity deviation
// corrected by the powder temperature), then a row costs its own
// interpolations only. Every value is the one aktuelle_Tafel writes into the
// table, bit for bit. The plan must outlive the Zeilenrechner.
class Zeilenrechner {
public:
    // `vorher`, when given, was made for the same record and plan: what it
    // resolved for a condition of the same bits is taken over.
    // `zwischen`, when given, holds the working set's cells in place of
    // the record: the plan's grid values and bounds, made from the record's
    // cells, are then not read.
    Zeilenrechner(const Buchinhalt& buch, const Nachschlagplan& plan, float luftdruck, float lufttemp, float delta_v0,
                  float querwind, float pulvertemp, const Zeilenrechner* vorher = nullptr,
                  const Zwischensatz* zwischen = nullptr);
    // Data columns 1 to 3 (AUFSATZ, VORHALT, FLUGZEIT) of the current
    // table's row at range entf, in the table's units.
    void zeile(float entf, float* werte) const;
    // One of them: spalte 1, 2 or 3.
    float wert(float entf, int spalte) const;
    // The rows 0 to n-1 of the current table computed at once, for many
    // queries under the same conditions: zeilenwert then reads them.
    void rechneZeilen(int n);
    // Column `spalte` (1 to 3) of row `zeile` of the current table, whose
    // range is the standard table's entf: as wert gives it, from the rows
    // computed before, from the plan's grid values, or computed now.
    float zeilenwert(int zeile, float entf, int spalte) const;
    // All three columns of that row.
    void zeilenwerte(int zeile, float entf, float* werte) const;
    // All three columns of rows zeile and zeile + 1.
    void zeilenpaar(int zeile, float (*werte)[3]) const;
    // Whether a condition lies beyond the levels of a table it acts
    // through, or the powder temperature beyond its correction table's rows.
    bool bedingungAusserhalb() const;
    // Whether column `spalte` (1 or 3) of the rows 0 to plan.zeilen - 1, as
    // zeilenwert gives them, is proven never to fall from one row to the
    // next under these conditions: then the first row not below a value is
    // found by bisection, as the search row by row would find it.
    bool steigt(int spalte) const;
    // DELTA_V0 with the powder temperature's correction added: the
    // condition the DELTA_V0 lookups read.
    float korrigiertesDeltaV0() const { return abw_[6].bedingung; }

private:
    float imIntervall(float entf, int r, int spalte) const;
    float gitterabweichung(int zeile, int s) const;
    float gitterwert(int zeile, int spalte) const;
    // Rows zeile to zeile + anzahl - 1 (anzahl 1 or 2) from the grid values.
    void gitterzeilen(int zeile, int anzahl, float (*werte)[3]) const;
    float mitFaktor(float wert, int spalte) const;

    // A lookup's grid values and its two levels, for gitterabweichung:
    // null values when the lookup has no table or the plan no grid values.
    struct Gitterzugriff {
        const float* werte;
        int stufen;  // values per row
        int wahl_1, wahl_2;
        float nenner;   // stufe_2 - stufe_1
        float abstand;  // bedingung - stufe_1
    };

    const Buchinhalt& buch_;
    const Nachschlagplan& plan_;
    const Zwischensatz* zwischen_;
    Abweichung abw_[NACHSCHLAEGE];
    Gitterzugriff gitter_[NACHSCHLAEGE];
    int gitterzeilen_;  // the rows read from the plan's grid values
    float pulvertemp_;
    float delta_v0_;
    std::vector<std::array<float, 3>> zeilen_;
};

// The column assignment of the current table made from the standard
// table's: PARAMETER "aktuelle", and AUFSATZ, VORHALT, FLUGZEIT always
// described by descriptors 2, 3 and 4 (a standard table without VORHALT
// gets one of factor 1.0 for the deviations).
void ordneAktuelleBelegung(Belegung& aktuell, const Belegung& standard);

// The current table (table 13) set to the five conditions: nothing is done
// when it already stands for them; else its header is made where the working
// set changed, and its rows are left to be computed (zeilen_ausstehend).
// Returns whether it changed.
bool setzeAktuelleTafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                        float querwind, float pulvertemp);
// The rows of the current table computed for its conditions, when they are
// still to be computed. Writes only rows the table holds already, so that
// no other table's rows move.
void rechneAusstehendeZeilen(Buchinhalt& buch, Rechenstand& stand);
// Both: the current table for the five conditions, computed.
void aktuelle_Tafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                    float querwind, float pulvertemp);

// The current table as a copy of table k, angles in radians, with the
// columns of ENTF, AUFSATZ, VORHALT, FLUGZEIT and DRIFT recorded: the form
// the parabolic ballistics query reads.
void parabelTafel(Tafelsatz& tafel, int k);

// The current table set to the book's standard conditions, its rows left
// to be computed, or its copy for parabolic ballistics: what a load and a
// switch of elevation leave.
void bereiteAktuelleTafel(Buchinhalt& buch, Rechenstand& stand);

// The computation's start on a book just read: the current table for its
// standard conditions (or the copy for parabolic ballistics), with the
// conditions kept as those it holds.
void beginneRechnung(Buchinhalt& buch, Rechenstand& stand);

// Where a search in a column of the current table found the value: on a
// row, between two rows, or before the first or behind the last row searched
// (then the answer is extrapolated).
enum class Suchlage { ZEILE, ZWISCHEN, DAVOR, DAHINTER };

// Looks v up in column `schluessel` of rows 0 to n-1 (n >= 2), as
// wert(zeile, spalte) gives the rows, and puts the columns `spalten` of the
// first row that holds v, or of the straight line through the two rows
// around v, into ziele; beyond the ends the line through the two outermost
// rows. The first row not below v ends the search. The search starts at row
// `ab`; every row before it must lie below v.
// *paar, when given, is the first of the two neighbouring rows that hold
// the row the answer is read from or that it is interpolated between.
template <class Werte>
Suchlage intervallSuche(const Werte& wert, int n, int schluessel, float v, const int* spalten, float* const* ziele,
                        int anzahl, int ab = 0, int* paar = nullptr) {
    int l = ab;
    for (; l < n; ++l) {
        float k = wert(l, schluessel);
        if (k == v) {
            for (int q = 0; q < anzahl; ++q) *ziele[q] = wert(l, spalten[q]);
            if (paar != nullptr) *paar = (l < 1 ? 1 : l) - 1;
            return Suchlage::ZEILE;
        }
        if (k > v) break;
    }
    if (paar != nullptr) *paar = (l < 1 ? 1 : l > n - 1 ? n - 1 : l) - 1;
    Suchlage lage = l == 0 ? Suchlage::DAVOR : l == n ? Suchlage::DAHINTER : Suchlage::ZWISCHEN;
    if (l == 0) l = 1;
    if (l == n) l = n - 1;
    for (int q = 0; q < anzahl; ++q) {
        *ziele[q] = interpolieren(v, wert(l - 1, spalten[q]), wert(l, spalten[q]), wert(l - 1, schluessel),
                                  wert(l, schluessel));
    }
    return lage;
}

// Whether a query's value and conditions are all finite numbers; a query
// given NaN or an infinity answers NaN.
bool endlich(std::initializer_list<float> werte);

// The firing-data queries; auswahl is the selector as the caller passed it.
// The current table is set to the conditions; its rows are searched when
// they are computed, else the rows the answer needs are computed from the
// record's plan (the same bits). A query with a value or condition that is
// not finite gives NaN for what it would compute (the given value is still
// stored in its own result) and leaves the current table as it is.
void tafelwerte(Buchinhalt& buch, Rechenstand& stand, int auswahl, float wert, float luftdruck, float lufttemp,
                float delta_v0, float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                float* flugzeit);
// The same query from rows the Zeilenrechner computes per call, for the
// conditions it was made for: the current table is neither read nor
// written, so that one record serves many threads at once. Gives where the
// search found the value; nothing is written for a selector other than the
// three, under parabolic ballistics or with fewer than two rows
// (std::nullopt).
// *paar, when given, receives the two rows the answer is read from.
// `entf_ab`, for a query by range, is zeileZurEntfernung of its value where the
// caller found it already (-1: not found).
struct Zeilenpaar {
    int zeile = -1;       // rows zeile and zeile + 1
    float werte[2][4]{};  // each: ENTF, AUFSATZ, VORHALT, FLUGZEIT
};
std::optional<Suchlage> tafelwerteZeilenweise(const Buchinhalt& buch, const Nachschlagplan& plan,
                                              const Zeilenrechner& rechner, int auswahl, float wert, float* entf,
                                              float* aufsatz, float* vorhalt, float* flugzeit,
                                              Zeilenpaar* paar = nullptr, int entf_ab = -1);
// For a query by range over the rows of the standard table: the first row
// whose range is not below the value (plan.zeilen: none), found from its
// grid row, when the ranges rise from row to row; -1 when they do not, or
// the book gives no such query. The same for every set of conditions.
int zeileZurEntfernung(const Buchinhalt& buch, const Nachschlagplan& plan, float wert);

// Parabolic ballistics, from the current table that parabelTafel prepared.
// All eight results are NaN for a value that is not finite. Gives where
// the low-angle (or only) solution was found; std::nullopt when the book
// gives no answer (eight zeros).
// *paar, when given, is the first of the two rows of the current table the
// first solution is read from or interpolated between; -1 for the apex row.
std::optional<Suchlage> artillerie(const Buchinhalt& buch, int auswahl, float wert, float* entf_1, float* aufsatz_1,
                                   float* flugzeit_1, float* drift_1, float* entf_2, float* aufsatz_2,
                                   float* flugzeit_2, float* drift_2, int* paar = nullptr);

// Fits the working set to a target elevation angle: -1 no sections, 0
// already there, 1 selected or interpolated.
int zielhoehenwinkel(Buchinhalt& buch, Rechenstand& stand, float winkel);

// Rows of a table interpolated between two stored tables, at the angle,
// into rows [0, zeilen) of aus.
void neuerDatenblock(float winkel, daten_typ* aus, const Belegung& unten, const Tafelzeilen& unten_daten,
                     const Belegung& oben, const Tafelzeilen& oben_daten, int zeilen);

// A consistency test of one table against the range grid: 1 and the row at
// fault in *aus, with *status counted up, when the range column is not the
// grid or a column does not run one way; else 0.
int testDatenblock(const param_typ& para, const Satztafel& tafel, daten_typ* aus, int* status);

}  // namespace wurfbuch_intern

#endif
