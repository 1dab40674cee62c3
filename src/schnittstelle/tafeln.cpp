// What a wurfbuch::Buch shows of its tables: the tables in use and the
// correction tables, typed and named, each value as the record holds it;
// and its model.
#include <algorithm>

#include "modell/buchmodell_intern.h"
#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"
#include "wurfbuch/Buchformat.h"

using namespace wurfbuch_intern;

namespace wurfbuch {

namespace {

Buchtafel buchtafel(const Satztafel& t, int nummer) {
    const Belegung& b = t.belegung;
    Buchtafel bt{nummer, b.parameter, b.spalte[0].wert, {}, {}};
    // Descriptor 0 gives the table's own value, so the columns start at 1. The first empty name
    // ends them, and a column behind a gap is not shown.
    for (int j = 1; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j)
        bt.spalten.push_back({b.spalte[j].name, b.spalte[j].einheit, b.spalte[j].wert});
    const std::size_t spalten = bt.spalten.size();
    const int n = std::min(t.zeilen, ZEILEN);
    // The values have no slot for descriptor 0: with three named columns, descriptors 1 to 3
    // belong to werte[0] to werte[2], and each row copies just those three.
    for (int i = 0; i < n; ++i) bt.zeilen.emplace_back(t.daten[i].werte, t.daten[i].werte + spalten);
    return bt;
}

}  // namespace

std::vector<Buchtafel> Buch::tafeln() const {
    // voll() matters for a Buch between two sections: its own record is still that of its base,
    // and only the full state holds the tables switched to its angle.
    const Tafelsatz& satz = stand_->voll().buch->tafel;
    std::vector<Buchtafel> tafeln{buchtafel(satz[STANDARD_TAFEL], STANDARD_TAFEL)};
    // Empty slots are skipped but numbers are kept: with only slots 1 and 3 filled, the last table
    // is number 3.
    for (int t = 1; t <= NICHT_STD_TAFELN; ++t)
        if (satz[t].belegung.parameter[0] != '\0') tafeln.push_back(buchtafel(satz[t], t));
    return tafeln;
}

std::vector<Korrekturtafel> Buch::korrekturtafeln() const {
    std::vector<Korrekturtafel> tafeln;
    for (const wurfbuch_intern::Korrekturtafel& k : stand_->voll().buch->korrektur) {
        // Unlike the non-standard tables, the first empty slot ends the list.
        if (k.parameter[0] == '\0') break;
        Korrekturtafel kt{k.parameter, k.belegung, {}, {}};
        for (int i = 0; i < std::min(k.zeilen, ZEILEN); ++i) {
            kt.argumente.push_back(k.daten[i].werte[0]);
            kt.werte.push_back(k.daten[i].werte[1]);
        }
        tafeln.push_back(std::move(kt));
    }
    return tafeln;
}

float Buch::pulvertemp_korrektur(float pulvertemp) const {
    return korrigieren(stand_->voll().buch->korrektur, pulvertemp, Buchformat::KORREKTUR_PARAMETER,
                       Buchformat::KORREKTUR_BELEGUNG);
}

}  // namespace wurfbuch

namespace wurfbuch {

buchmodell_typ modell(const Buch& buch) { return modellAusInhalt(*Buchzugang::stand(buch).buch); }

}  // namespace wurfbuch

buchmodell_typ WB_buchmodell(const wurfbuch::Buch& buch) { return wurfbuch::modell(buch); }
