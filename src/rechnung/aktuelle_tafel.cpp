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

bool istMil(const spalte_typ& s) { return std::strcmp(s.einheit, "mil") == 0; }

}  // namespace

int gitterZeilen(const param_typ& para, int vorhanden) {
    float zeilen = (para.max - para.min) / para.delta + 1.0f;
    int grenze = vorhanden < ZEILEN ? vorhanden : ZEILEN;
    if (!(zeilen >= 1.0f)) return 0;
    if (zeilen >= static_cast<float>(grenze)) return grenze;
    return static_cast<int>(zeilen);
}

bool setzeAktuelleTafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                        float querwind, float pulvertemp) {
    Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    param_typ& zuletzt = stand.para_aktuell;
    float hoehe = standard.belegung.zielhoehenwinkel;
    if (aktuell.belegung.parameter[0] != '\0' && zuletzt.zielhoehenwinkel == hoehe && zuletzt.luftdruck == luftdruck &&
        zuletzt.lufttemp == lufttemp && zuletzt.delta_v0 == delta_v0 && zuletzt.querwind == querwind &&
        zuletzt.pulvertemp == pulvertemp)
        return false;
    ++stand.berechnungen;
    zuletzt.luftdruck = luftdruck;
    zuletzt.lufttemp = lufttemp;
    zuletzt.delta_v0 = delta_v0;
    zuletzt.querwind = querwind;
    zuletzt.pulvertemp = pulvertemp;

    Belegung& b = aktuell.belegung;
    if (b.parameter[0] == '\0' || zuletzt.zielhoehenwinkel != hoehe) {
        buch.tafel.kopiereTafel(AKTUELLE_TAFEL, STANDARD_TAFEL);
        ordneAktuelleBelegung(b, standard.belegung);
        zuletzt.zielhoehenwinkel = hoehe;
    }
    // The room first, while the working set may change: giving it may move
    // the rows of every table, which later must stay where they are.
    const int zeilen = gitterZeilen(buch.para, standard.zeilen);
    if (zeilen >= 2) buch.tafel.schreibe(AKTUELLE_TAFEL, zeilen);
    // The lookups search when the rows are set, on the working set of now.
    if (zeilen >= 2 && !stand.gesucht) sucheNachschlagtafeln(buch, stand.nachschlagtafel);
    stand.gesucht = stand.gesucht || zeilen >= 2;
    stand.zeilen_ausstehend = true;
    return true;
}

void rechneAusstehendeZeilen(Buchinhalt& buch, Rechenstand& stand) {
    if (!stand.zeilen_ausstehend) return;
    stand.zeilen_ausstehend = false;
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    const Belegung& b = buch.tafel[AKTUELLE_TAFEL].belegung;
    const int zeilen = gitterZeilen(buch.para, standard.zeilen);
    if (zeilen < 2) return;  // no pair of rows to interpolate between
    daten_typ* aus = buch.tafel.schreibe(AKTUELLE_TAFEL, zeilen);

    // What depends only on the conditions is resolved once, not per row:
    // the lookups (in the plan and the Zeilenrechner) and the columns given in mils.
    const param_typ& c = stand.para_aktuell;
    const Nachschlagplan plan = planeNachschlaege(buch, stand.nachschlagtafel, b);
    const Zeilenrechner rechner(buch, plan, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp);
    int mil_spalten[SPALTEN];
    int anzahl_mil = 0;
    for (int j = 5; j <= b.zeilenlaenge && j <= SPALTEN; ++j) {
        if (istMil(b.spalte[j])) mil_spalten[anzahl_mil++] = j;
    }

    for (int i = 0; i < zeilen; ++i) {
        float* werte = aus[i].werte;
        rechner.zeile(werte[0], werte + 1);
        for (int m = 0; m < anzahl_mil; ++m) {
            int j = mil_spalten[m];
            werte[j - 1] = standard.daten[i].werte[j - 1] * b.spalte[j].wert;
        }
    }
}

void aktuelle_Tafel(Buchinhalt& buch, Rechenstand& stand, float luftdruck, float lufttemp, float delta_v0,
                    float querwind, float pulvertemp) {
    setzeAktuelleTafel(buch, stand, luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
    rechneAusstehendeZeilen(buch, stand);
}

void ordneAktuelleBelegung(Belegung& b, const Belegung& standard) {
    b = standard;
    kopiere(b.parameter, "aktuelle", sizeof b.parameter);
    // AUFSATZ, VORHALT, FLUGZEIT always go to data columns 1, 2, 3.
    if (std::strcmp(b.spalte[3].name, "FLUGZEIT") == 0) {
        // The later descriptor first: making it may move the earlier ones.
        spalte_typ& vierte = b.spalte.schreibe(4);
        spalte_typ& dritte = b.spalte.schreibe(3);
        dritte = standard.spalte[4];
        vierte = standard.spalte[3];
        if (standard.zeilenlaenge == 3) {
            b.zeilenlaenge = 4;
            dritte.wert = 1.0f;
            kopiere(dritte.name, "VORHALT", sizeof dritte.name);
            kopiere(vierte.name, "FLUGZEIT", sizeof vierte.name);
        }
    }
}

void parabelTafel(Tafelsatz& tafel, int k) {
    tafel.kopiereTafel(AKTUELLE_TAFEL, k);
    Satztafel& aktuell = tafel[AKTUELLE_TAFEL];
    Belegung& b = aktuell.belegung;
    kopiere(b.parameter, "aktuelle", sizeof b.parameter);
    int breite = b.zeilenlaenge < SPALTEN ? b.zeilenlaenge : SPALTEN;
    int zeilen = aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    for (int j = 1; j <= breite; ++j) {
        if (!istMil(b.spalte[j])) continue;
        daten_typ* d = tafel.schreibe(AKTUELLE_TAFEL, zeilen);
        for (int i = 0; i < zeilen; ++i) d[i].werte[j - 1] = d[i].werte[j - 1] * b.spalte[j].wert;
    }
    static_assert(std::size(Buchformat::STANDARDSPALTEN) == SPALTEN_INDEX, "an index entry for each column read");
    for (int e = 0; e < SPALTEN_INDEX; ++e) aktuell.spalten_index[e] = -1;
    for (int c = 0; c < breite; ++c) {
        for (int e = 0; e < SPALTEN_INDEX; ++e) {
            if (std::strcmp(b.spalte[c + 1].name, Buchformat::STANDARDSPALTEN[e]) == 0) aktuell.spalten_index[e] = c;
        }
    }
}

void bereiteAktuelleTafel(Buchinhalt& buch, Rechenstand& stand) {
    const param_typ& p = buch.para;
    stand.plan_gilt = false;
    stand.gesucht = false;
    if (p.parabel == 1) parabelTafel(buch.tafel, STANDARD_TAFEL);
    else setzeAktuelleTafel(buch, stand, p.luftdruck, p.lufttemp, p.delta_v0, p.querwind, p.pulvertemp);
}

void beginneRechnung(Buchinhalt& buch, Rechenstand& stand) {
    bereiteAktuelleTafel(buch, stand);
    stand.para_aktuell = buch.para;
}

}  // namespace wurfbuch_intern
