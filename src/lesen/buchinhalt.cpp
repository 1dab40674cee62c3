#include "lesen/buchinhalt.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace wurfbuch_intern {

Buchinhalt::Buchinhalt() {
    leereSatz(tafel, 0, ZEILEN);
    std::memset(static_cast<void*>(korrektur), 0, sizeof korrektur);
}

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

// The records are plain data, so clearing them is filling their bytes with 0.
static_assert(std::is_trivially_copyable<tafel_typ>::value, "a table is plain data");

void leereSatz(Tafelsatz& satz, int ab, int zeilen) {
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
        tafel_typ& z = satz[t];
        if (ab == 0) {
            z.anzahl_elev_tafeln = 0;
            z.zeilen = 0;
            std::memset(z.spalten_index, 0, sizeof z.spalten_index);
            std::memset(static_cast<void*>(&z.belegung), 0, sizeof z.belegung);
        }
        std::memset(static_cast<void*>(z.daten + ab), 0, static_cast<std::size_t>(zeilen - ab) * sizeof(daten_typ));
    }
}

}  // namespace wurfbuch_intern
