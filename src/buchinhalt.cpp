/*
 * Clears and copies whole table sets, touching data rows only up to a given count, so the caller
 * must know how many rows may hold data.
 */
#include "buchinhalt.h"

#include <algorithm>
#include <iterator>

namespace wurfbuch_intern {

Buchinhalt::Buchinhalt() {
    leereSatz(tafel, 0, ZEILEN);
    std::fill(std::begin(korrektur), std::end(korrektur), korr_typ{});
}

// Rows of ziel from zeilen on keep their old values; clear them with leereSatz if they may be
// read.
void kopiereSatz(Tafelsatz& ziel, const Tafelsatz& quelle, int zeilen) {
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
        tafel_typ& z = ziel[t];
        const tafel_typ& q = quelle[t];
        z.anzahl_elev_tafeln = q.anzahl_elev_tafeln;
        z.zeilen = q.zeilen;
        std::copy(std::begin(q.spalten_index), std::end(q.spalten_index), z.spalten_index);
        z.belegung = q.belegung;
        std::copy_n(q.daten, zeilen, z.daten);
    }
}

void leereSatz(Tafelsatz& satz, int ab, int zeilen) {
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
        tafel_typ& z = satz[t];
        // A start above 0 clears rows only and keeps the heads: ab 40, zeilen 60 empties rows 40
        // to 59.
        if (ab == 0) {
            z.anzahl_elev_tafeln = 0;
            z.zeilen = 0;
            std::fill(std::begin(z.spalten_index), std::end(z.spalten_index), 0);
            z.belegung = beleg_typ{};
        }
        std::fill(z.daten + ab, z.daten + zeilen, daten_typ{});
    }
}

}  // namespace wurfbuch_intern
