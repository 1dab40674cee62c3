// The current table: the standard table's AUFSATZ, VORHALT and FLUGZEIT at
// every range of the grid, each corrected by the deviations the
// non-standard and correction tables give for five conditions.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "rechnung/rechnung.h"
#include "format/text.h"

namespace wurfbuch_intern {

namespace {

// The ten deviation lookups of a row are the format's WIRKUNGEN: which
// condition's table, which column of it.
static_assert(std::size(Buchformat::WIRKUNGEN) == NACHSCHLAEGE, "one lookup for each effect of a condition");

bool istMil(const spalte_typ& s) { return std::strcmp(s.einheit, "mil") == 0; }

// The table of lookup `slot` (searched once per load and kept in
// nachschlagtafel) and its two levels nearest the condition.
Abweichung loeseAbweichung(const Tafelsatz& tafel, int* nachschlagtafel, int slot, float bedingung) {
    const Buchformat::Wirkung& n = Buchformat::WIRKUNGEN[slot];
    if (nachschlagtafel[slot] == 0) nachschlagtafel[slot] = sucheTafel(tafel, n.bedingung, n.groesse);
    Abweichung a{nachschlagtafel[slot], 0, 0, 0.0f, 0.0f, bedingung};
    if (a.tafel_nr == 0) return a;
    const beleg_typ& b = tafel[a.tafel_nr].belegung;
    sucheSpalten(bedingung, n.groesse, b, &a.spalte_1, &a.spalte_2);
    a.stufe_1 = b.spalte[a.spalte_1].wert;
    a.stufe_2 = b.spalte[a.spalte_2].wert;
    return a;
}

// The deviation at range entf, between grid rows r and r+1: first along the
// range in each of the two levels, then along the level to the condition.
float abweichung(const Tafelsatz& tafel, const Abweichung& a, float entf, int r) {
    if (a.tafel_nr == 0) return 0.0f;
    const daten_typ* standard = tafel[STANDARD_TAFEL].daten.zeilen();
    const daten_typ* daten = tafel[a.tafel_nr].daten.zeilen();
    float x2 = standard[r].werte[0];
    float x1 = standard[r + 1].werte[0];
    float d1 = a.spalte_1 == 0
                   ? 0.0f
                   : interpolieren(entf, daten[r + 1].werte[a.spalte_1 - 1], daten[r].werte[a.spalte_1 - 1], x1, x2);
    float d2 = a.spalte_2 == 0
                   ? 0.0f
                   : interpolieren(entf, daten[r + 1].werte[a.spalte_2 - 1], daten[r].werte[a.spalte_2 - 1], x1, x2);
    return interpolieren(a.bedingung, d2, d1, a.stufe_2, a.stufe_1);
}

// The grid interval of a range; the last grid point falls into the last
// interval. Rows r and r+1 always lie within the standard table's rows.
int gitterIntervall(const Buchinhalt& buch, float entf) {
    const param_typ& para = buch.para;
    const Satztafel& standard_tafel = buch.tafel[STANDARD_TAFEL];
    float n_f = (para.max - para.min) / para.delta;
    float r_f = (entf - para.min) / para.delta;
    int n = n_f >= 1.0f ? (n_f < static_cast<float>(ZEILEN) ? static_cast<int>(n_f) : ZEILEN) : 0;
    int r = r_f >= static_cast<float>(n) ? n - 1 : (r_f > 0.0f ? static_cast<int>(r_f) : 0);
    int letzte = (standard_tafel.zeilen < ZEILEN ? standard_tafel.zeilen : ZEILEN) - 2;
    if (r > letzte) r = letzte;
    if (r < 0) r = 0;
    return r;
}

// The lookups each quantity adds, in the order they are summed.
const int SUMMANDEN_AUFSATZ[] = {0, 3, 6};
const int SUMMANDEN_VORHALT[] = {1, 4, 7, 9};
const int SUMMANDEN_FLUGZEIT[] = {2, 5, 8};

// AUFSATZ (spalte 1), VORHALT (2) or FLUGZEIT (3) at a range in grid
// interval r: the standard value plus the sum of its deviations, added from
// left to right, before any unit factor.
float tafelwert(const Buchinhalt& buch, const Abweichung* abw, float entf, int r, int spalte) {
    const daten_typ* standard = buch.tafel[STANDARD_TAFEL].daten.zeilen();
    const int c = spalte == 1 ? buch.spalten.aufsatz : spalte == 2 ? buch.spalten.vorhalt : buch.spalten.flugzeit;
    float x2 = standard[r].werte[0];
    float x1 = standard[r + 1].werte[0];
    float wert_std = c > 0 ? interpolieren(entf, standard[r + 1].werte[c], standard[r].werte[c], x1, x2) : 0.0f;
    auto summe = [&](const auto& slots) {
        float s = abweichung(buch.tafel, abw[slots[0]], entf, r);
        for (std::size_t i = 1; i < std::size(slots); ++i) s = s + abweichung(buch.tafel, abw[slots[i]], entf, r);
        return s;
    };
    float d = spalte == 1   ? summe(SUMMANDEN_AUFSATZ)
              : spalte == 2 ? summe(SUMMANDEN_VORHALT)
                            : summe(SUMMANDEN_FLUGZEIT);
    return wert_std + d;
}

// Whether the levels of the table of a lookup enclose its condition.
bool innerhalbDerStufen(const Tafelsatz& tafel, const Abweichung& a, const char* spalte) {
    const beleg_typ& b = tafel[a.tafel_nr].belegung;
    float unten = b.spalte[0].wert, oben = b.spalte[0].wert;
    jedeStufe(b, spalte, [&](float stufe) {
        unten = std::min(unten, stufe);
        oben = std::max(oben, stufe);
    });
    return unten <= a.bedingung && a.bedingung <= oben;
}

}  // namespace

Zeilenrechner::Zeilenrechner(const Buchinhalt& buch, int* nachschlagtafel, const beleg_typ& aktuelle_belegung,
                             float luftdruck, float lufttemp, float delta_v0, float querwind, float pulvertemp)
    : buch_(buch),
      faktor_aufsatz_(aktuelle_belegung.spalte[2].wert),
      faktor_vorhalt_(aktuelle_belegung.spalte[3].wert),
      pulvertemp_(pulvertemp) {
    float dv = delta_v0 +
               korrigieren(buch.korrektur, pulvertemp, Buchformat::KORREKTUR_PARAMETER, Buchformat::KORREKTUR_BELEGUNG);
    const float bedingung[NACHSCHLAEGE] = {luftdruck, luftdruck, luftdruck, lufttemp, lufttemp,
                                           lufttemp,  dv,        dv,        dv,       querwind};
    for (int s = 0; s < NACHSCHLAEGE; ++s) abw_[s] = loeseAbweichung(buch.tafel, nachschlagtafel, s, bedingung[s]);
}

void Zeilenrechner::zeile(float entf, float* werte) const {
    int r = gitterIntervall(buch_, entf);
    werte[0] = tafelwert(buch_, abw_, entf, r, 1) * faktor_aufsatz_;
    werte[1] = tafelwert(buch_, abw_, entf, r, 2) * faktor_vorhalt_;
    werte[2] = tafelwert(buch_, abw_, entf, r, 3);
}

float Zeilenrechner::wert(float entf, int spalte) const {
    float w = tafelwert(buch_, abw_, entf, gitterIntervall(buch_, entf), spalte);
    return spalte == 1 ? w * faktor_aufsatz_ : spalte == 2 ? w * faktor_vorhalt_ : w;
}

bool Zeilenrechner::bedingungAusserhalb() const {
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        if (abw_[s].tafel_nr != 0 && !innerhalbDerStufen(buch_.tafel, abw_[s], Buchformat::WIRKUNGEN[s].groesse))
            return true;
    }
    const Korrekturtafel* k =
        korrekturTafel(buch_.korrektur, Buchformat::KORREKTUR_PARAMETER, Buchformat::KORREKTUR_BELEGUNG);
    if (k == nullptr || k->zeilen < 2) return false;
    float a = k->daten[0].werte[0], b = k->daten[k->zeilen - 1].werte[0];
    return !(std::min(a, b) <= pulvertemp_ && pulvertemp_ <= std::max(a, b));
}

int gitterZeilen(const param_typ& para, int vorhanden) {
    float zeilen = (para.max - para.min) / para.delta + 1.0f;
    int grenze = vorhanden < ZEILEN ? vorhanden : ZEILEN;
    if (!(zeilen >= 1.0f)) return 0;
    if (zeilen >= static_cast<float>(grenze)) return grenze;
    return static_cast<int>(zeilen);
}

void aktuelle_Tafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                    float querwind, float pulvertemp) {
    Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    param_typ& zuletzt = stand.para_aktuell;
    float hoehe = standard.belegung.zielhoehenwinkel;
    if (aktuell.belegung.parameter[0] != '\0' && zuletzt.zielhoehenwinkel == hoehe && zuletzt.luftdruck == luftdruck &&
        zuletzt.lufttemp == lufttemp && zuletzt.delta_v0 == delta_v0 && zuletzt.querwind == querwind &&
        zuletzt.pulvertemp == pulvertemp)
        return;
    ++stand.berechnungen;
    zuletzt.luftdruck = luftdruck;
    zuletzt.lufttemp = lufttemp;
    zuletzt.delta_v0 = delta_v0;
    zuletzt.querwind = querwind;
    zuletzt.pulvertemp = pulvertemp;

    beleg_typ& b = aktuell.belegung;
    if (b.parameter[0] == '\0' || zuletzt.zielhoehenwinkel != hoehe) {
        aktuell = standard;
        ordneAktuelleBelegung(b, standard.belegung);
        zuletzt.zielhoehenwinkel = hoehe;
    }

    int zeilen = gitterZeilen(buch.para, standard.zeilen);
    if (zeilen < 2) return;  // no pair of rows to interpolate between

    // What depends only on the conditions is resolved once, not per row:
    // the lookups (in the Zeilenrechner) and the columns given in mils.
    const Zeilenrechner rechner(buch, stand.nachschlagtafel, b, luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
    int mil_spalten[SPALTEN];
    int anzahl_mil = 0;
    for (int j = 5; j <= b.zeilenlaenge && j <= SPALTEN; ++j) {
        if (istMil(b.spalte[j])) mil_spalten[anzahl_mil++] = j;
    }

    for (int i = 0; i < zeilen; ++i) {
        float* werte = aktuell.daten[i].werte;
        rechner.zeile(werte[0], werte + 1);
        for (int m = 0; m < anzahl_mil; ++m) {
            int j = mil_spalten[m];
            werte[j - 1] = standard.daten[i].werte[j - 1] * b.spalte[j].wert;
        }
    }
}

void ordneAktuelleBelegung(beleg_typ& b, const beleg_typ& standard) {
    b = standard;
    kopiere(b.parameter, "aktuelle", sizeof b.parameter);
    // AUFSATZ, VORHALT, FLUGZEIT always go to data columns 1, 2, 3.
    if (std::strcmp(b.spalte[3].name, "FLUGZEIT") == 0) {
        b.spalte[3] = standard.spalte[4];
        b.spalte[4] = standard.spalte[3];
        if (standard.zeilenlaenge == 3) {
            b.zeilenlaenge = 4;
            b.spalte[3].wert = 1.0f;
            kopiere(b.spalte[3].name, "VORHALT", sizeof b.spalte[3].name);
            kopiere(b.spalte[4].name, "FLUGZEIT", sizeof b.spalte[4].name);
        }
    }
}

void parabelTafel(Tafelsatz& tafel, int k) {
    Satztafel& aktuell = tafel[AKTUELLE_TAFEL];
    aktuell = tafel[k];
    beleg_typ& b = aktuell.belegung;
    kopiere(b.parameter, "aktuelle", sizeof b.parameter);
    int breite = b.zeilenlaenge < SPALTEN ? b.zeilenlaenge : SPALTEN;
    int zeilen = aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    for (int j = 1; j <= breite; ++j) {
        if (!istMil(b.spalte[j])) continue;
        for (int i = 0; i < zeilen; ++i)
            aktuell.daten[i].werte[j - 1] = aktuell.daten[i].werte[j - 1] * b.spalte[j].wert;
    }
    static const char* const namen[SPALTEN_INDEX] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT"};
    for (int e = 0; e < SPALTEN_INDEX; ++e) aktuell.spalten_index[e] = -1;
    for (int c = 0; c < breite; ++c) {
        for (int e = 0; e < SPALTEN_INDEX; ++e) {
            if (std::strcmp(b.spalte[c + 1].name, namen[e]) == 0) aktuell.spalten_index[e] = c;
        }
    }
}

void bereiteAktuelleTafel(Buchinhalt& buch, Rechenstand& stand) {
    const param_typ& p = buch.para;
    if (p.parabel == 1) parabelTafel(buch.tafel, STANDARD_TAFEL);
    else aktuelle_Tafel(buch, stand, p.luftdruck, p.lufttemp, p.delta_v0, p.querwind, p.pulvertemp);
}

void beginneRechnung(Buchinhalt& buch, Rechenstand& stand) {
    bereiteAktuelleTafel(buch, stand);
    stand.para_aktuell = buch.para;
}

}  // namespace wurfbuch_intern
