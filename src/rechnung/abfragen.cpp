// The firing-data queries in the current table: for a range, an elevation
// setting or a time of flight, under standard or parabolic ballistics.
#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

namespace {

const double PI_VIERTEL = 0.7853981633974483;

// Looks v up in key column `schluessel` of rows 0 to n-1 (n >= 2) and gives
// the columns `spalten` of the exact row or of the straight line through the
// two rows around v, extrapolating beyond the ends.
void intervallSuche(const daten_typ* daten, int n, int schluessel, float v, const int* spalten, float* const* ziele,
                    int anzahl) {
    int l = 0;
    for (; l < n; ++l) {
        float k = daten[l].werte[schluessel];
        if (k == v) {
            for (int q = 0; q < anzahl; ++q) *ziele[q] = daten[l].werte[spalten[q]];
            return;
        }
        if (k > v) break;
    }
    if (l == 0) l = 1;
    if (l == n) l = n - 1;
    for (int q = 0; q < anzahl; ++q) {
        *ziele[q] = interpolieren(v, daten[l - 1].werte[spalten[q]], daten[l].werte[spalten[q]],
                                  daten[l - 1].werte[schluessel], daten[l].werte[schluessel]);
    }
}

}  // namespace

void tafelwerte(Buchinhalt& buch, Rechenstand& stand, int auswahl, float wert, float luftdruck, float lufttemp,
                float delta_v0, float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                float* flugzeit) {
    if (buch.para.parabel == 1) return;
    aktuelle_Tafel(buch, stand, luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
    const tafel_typ& aktuell = buch.tafel[AKTUELLE_TAFEL];
    int n = gitterZeilen(buch.para, aktuell.zeilen);
    if (n < 2) return;
    // The given value is stored in its own result first and searched from there.
    switch (auswahl) {
        case NAME_ENTF: {
            *entf = wert;
            const int spalten[3] = {1, 2, 3};
            float* const ziele[3] = {aufsatz, vorhalt, flugzeit};
            intervallSuche(aktuell.daten, n, 0, *entf, spalten, ziele, 3);
            break;
        }
        case NAME_AUFSATZ: {
            *aufsatz = wert;
            const int spalten[3] = {0, 2, 3};
            float* const ziele[3] = {entf, vorhalt, flugzeit};
            intervallSuche(aktuell.daten, n, 1, *aufsatz, spalten, ziele, 3);
            break;
        }
        case NAME_FLUGZEIT: {
            *flugzeit = wert;
            const int spalten[3] = {0, 1, 2};
            float* const ziele[3] = {entf, aufsatz, vorhalt};
            intervallSuche(aktuell.daten, n, 3, *flugzeit, spalten, ziele, 3);
            break;
        }
        default:
            break;
    }
}

void artillerie(const Buchinhalt& buch, int auswahl, float wert, float* entf_1, float* aufsatz_1, float* flugzeit_1,
                float* drift_1, float* entf_2, float* aufsatz_2, float* flugzeit_2, float* drift_2) {
    // Both solutions are built here and written out at the end.
    float e1 = 0.0f, a1 = 0.0f, f1 = 0.0f, d1 = 0.0f;
    float e2 = 0.0f, a2 = 0.0f, f2 = 0.0f, d2 = 0.0f;
    auto ausgeben = [&]() {
        *entf_1 = e1, *aufsatz_1 = a1, *flugzeit_1 = f1, *drift_1 = d1;
        *entf_2 = e2, *aufsatz_2 = a2, *flugzeit_2 = f2, *drift_2 = d2;
    };
    const tafel_typ& aktuell = buch.tafel[AKTUELLE_TAFEL];
    const float scheitel = buch.para.scheitel;
    // Only a current table prepared for parabolic ballistics has these columns.
    const int ce = aktuell.spalten_index[0], ca = aktuell.spalten_index[1];
    const int cf = aktuell.spalten_index[3], cd = aktuell.spalten_index[4];
    int n = aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    if (buch.para.parabel != 1 || ce < 0 || ca < 0 || cf < 0 || cd < 0 || n < 2) return ausgeben();
    const daten_typ* daten = aktuell.daten;

    if (auswahl == NAME_AUFSATZ || auswahl == NAME_FLUGZEIT) {
        bool aufsatz_gegeben = auswahl == NAME_AUFSATZ;
        (aufsatz_gegeben ? a1 : f1) = wert;
        const int spalten[3] = {ce, aufsatz_gegeben ? cf : ca, cd};
        float* const ziele[3] = {&e1, aufsatz_gegeben ? &f1 : &a1, &d1};
        intervallSuche(daten, n, aufsatz_gegeben ? ca : cf, wert, spalten, ziele, 3);
        return ausgeben();
    }
    if (auswahl != NAME_ENTF) return ausgeben();

    const float v = wert;
    e1 = v;
    if (v >= scheitel) {
        for (int i = 0; i < n; ++i) {
            const float* z = daten[i].werte;
            if (z[ce] == scheitel) {
                e1 = z[ce], a1 = z[ca], f1 = z[cf], d1 = z[cd];
                return ausgeben();
            }
        }
    }
    auto zwischen = [&](int i, float* a, float* f, float* d) {
        const float* unten = daten[i - 1].werte;
        const float* oben = daten[i].werte;
        *a = interpolieren(v, unten[ca], oben[ca], unten[ce], oben[ce]);
        *f = interpolieren(v, unten[cf], oben[cf], unten[ce], oben[ce]);
        *d = interpolieren(v, unten[cd], oben[cd], unten[ce], oben[ce]);
    };

    // Low angle: up to the first row below pi/4 whose range reaches v.
    int i = 0;
    while (i < n) {
        const float* z = daten[i].werte;
        if (static_cast<double>(z[ca]) >= PI_VIERTEL) break;
        if (z[ce] == v) {
            a1 = z[ca], f1 = z[cf], d1 = z[cd];
            ++i;
            break;
        }
        if (z[ce] > v) break;
        ++i;
    }
    if (a1 == 0.0f && f1 == 0.0f) {
        if (i == 0) i = 1;
        if (i == n) i = n - 1;
        zwischen(i, &a1, &f1, &d1);
    }

    // High angle: on through the apex to the first row whose range falls below v.
    while (i < n) {
        const float* z = daten[i].werte;
        if (z[ce] == v) {
            e2 = z[ce], a2 = z[ca], f2 = z[cf], d2 = z[cd];
            break;
        }
        if (v > z[ce]) break;
        ++i;
    }
    if (a2 != 0.0f || f2 != 0.0f || i >= n) return ausgeben();
    e2 = v;
    if (i == 0) i = 1;
    zwischen(i, &a2, &f2, &d2);
    ausgeben();
}

}  // namespace wurfbuch_intern
