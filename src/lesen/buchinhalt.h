// The plain record of what a load read from a book: the header, the index of
// target-elevation sections, the table sets, the correction tables, the
// columns of the standard table, and the status of the load. The readers
// fill it; the computation and the public view read it.
#ifndef WURFBUCH_BUCHINHALT_H
#define WURFBUCH_BUCHINHALT_H

#include <vector>

#include "Wurfbuch.h"
#include "format/grenzen.h"

namespace wurfbuch_intern {

// One table set: table 0 the standard table, 1 to 12 the non-standard
// tables, 13 the current table. Rows that no load has written are left
// unwritten when a set is made (a set is large, and most books use few of
// its rows); Buchinhalt::belegte_zeilen says which rows hold data.
struct Tafelsatz {
    tafel_typ tafel[TAFELN_IM_SATZ];
    Tafelsatz() {}
    tafel_typ& operator[](int t) { return tafel[t]; }
    const tafel_typ& operator[](int t) const { return tafel[t]; }
};

// The data columns of AUFSATZ, VORHALT and FLUGZEIT in the standard table;
// 0 or less when it has no such column.
struct Spaltenlage {
    int aufsatz = 0;
    int vorhalt = 0;
    int flugzeit = 0;
};

// Data errors counted by the loads of an object, the last message, and
// where in the text the line stood that it names (-1: none this load).
struct Ladestatus {
    int status = 0;
    char meldung[MELDUNG_LAENGE + 1] = {};
    long long position = -1;
};

struct Buchinhalt {
    // Everything zero: no section, empty tables, no message.
    Buchinhalt();

    param_typ para{};
    // Entry 0, entries 1 to anzahl_elev for the sections that name an angle,
    // and the end entry.
    elev_typ elev[INDEX_EINTRAEGE]{};
    int anzahl_elev = 0;
    // The working set, on which the queries work.
    Tafelsatz tafel;
    // Set 0 and one set per section, when the book has sections; empty
    // otherwise. Never changed after the load.
    std::vector<Tafelsatz> saetze;
    korr_typ korrektur[KORREKTUREN];
    Spaltenlage spalten;
    Ladestatus stand;
    // Rows from this one on are zero in every table of the working set and
    // of the correction tables, and never read in the stored sets, so that
    // loads, copies and switches clear and copy only the rows below it.
    int belegte_zeilen = 0;
};

// A table set's headers and rows [0, zeilen) copied from another.
void kopiereSatz(Tafelsatz& ziel, const Tafelsatz& quelle, int zeilen);
// Rows [ab, zeilen) of a set cleared, and its headers when ab is 0.
void leereSatz(Tafelsatz& satz, int ab, int zeilen);

}  // namespace wurfbuch_intern

#endif
