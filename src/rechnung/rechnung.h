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

#include "Wurfbuch.h"
#include "lesen/buchinhalt.h"

namespace wurfbuch_intern {

// The ten deviation lookups of a row of the current table.
constexpr int NACHSCHLAEGE = 10;

// What the current table was last computed for, and the tables the
// deviation lookups found. Cleared by every load.
struct Rechenstand {
    // The five conditions and the target elevation of the last computation.
    param_typ para_aktuell{};
    // For each lookup, the non-standard table found for it; 0: none yet.
    int nachschlagtafel[NACHSCHLAEGE]{};
};

// The straight line through (x2, y2) and (x1, y1), evaluated at x; y2 when
// x1 equals x2.
inline float interpolieren(float x, float y1, float y2, float x1, float x2) {
    float nenner = x1 - x2;
    if (nenner == 0.0f) return y2;
    float steigung = (y1 - y2) / nenner;
    float produkt = (x - x2) * steigung;
    return y2 + produkt;
}

// The first of the non-standard tables 1 to 12 (ending at the first without
// PARAMETER) with this PARAMETER and a deviation column of this name; 0 when
// there is none.
int sucheTafel(const Tafelsatz& tafel, const char* parameter, const char* spalte);

// The two levels of the table nearest to the value among descriptor 0 (the
// standard level) and the columns of that name: their descriptor numbers.
void sucheSpalten(float wert, const char* spalte, const beleg_typ& belegung, int* naechste, int* zweite);

// The value a correction table with this PARAMETER and BELEGUNG gives for
// the argument; 0.0 when there is none.
float korrigieren(const korr_typ* korrektur, float wert, const char* parameter, const char* belegung);

// Rows of the range grid, (MAX - MIN) / DELTA + 1 truncated, limited to 600
// and to the rows a table holds; a grid that is no number has none.
int gitterZeilen(const param_typ& para, int vorhanden);

// The current table (table 13) for the five conditions; nothing is done when
// it is already computed for them.
void aktuelle_Tafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                    float querwind, float pulvertemp);

// The current table as a copy of table k, angles in radians, with the
// columns of ENTF, AUFSATZ, VORHALT, FLUGZEIT and DRIFT recorded: the form
// the parabolic ballistics query reads.
void parabelTafel(Tafelsatz& tafel, int k);

// The current table for the book's standard conditions, or its copy for
// parabolic ballistics: what a load and a switch of elevation leave.
void bereiteAktuelleTafel(Buchinhalt& buch, Rechenstand& stand);

// The firing-data queries; auswahl is the selector as the caller passed it.
void tafelwerte(Buchinhalt& buch, Rechenstand& stand, int auswahl, float wert, float luftdruck, float lufttemp,
                float delta_v0, float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                float* flugzeit);
void artillerie(const Buchinhalt& buch, int auswahl, float wert, float* entf_1, float* aufsatz_1, float* flugzeit_1,
                float* drift_1, float* entf_2, float* aufsatz_2, float* flugzeit_2, float* drift_2);

// Fits the working set to a target elevation angle: -1 no sections, 0
// already there, 1 selected or interpolated.
int zielhoehenwinkel(Buchinhalt& buch, Rechenstand& stand, float winkel);

// Rows of a table interpolated between two stored tables, at the angle.
void neuerDatenblock(float winkel, daten_typ* aus, const beleg_typ& unten, const daten_typ* unten_daten,
                     const beleg_typ& oben, const daten_typ* oben_daten, int zeilen);

// A consistency test of one table against the range grid: 1 and the row at
// fault in *aus, with *status counted up, when the range column is not the
// grid or a column does not run one way; else 0.
int testDatenblock(const param_typ& para, const tafel_typ& tafel, daten_typ* aus, int* status);

}  // namespace wurfbuch_intern

#endif
