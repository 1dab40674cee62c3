// Ballistic computation: interpolation and the lookups in non-standard and
// correction tables, the current table under non-standard conditions, the
// firing-data queries, and the switch of the target elevation.
//
// Every value is a single-precision float computed in a fixed order (slope,
// then product, then sum; sums from left to right), so that results are
// bit-identical on every build.
#include <cmath>
#include <cstring>

#include "Wurfbuch.h"
#include "intern.h"

using namespace wurfbuch_intern;

namespace {

// The ten deviation lookups of a row: parameter, column, and the sum each
// deviation is added to (0 AUFSATZ, 1 VORHALT, 2 FLUGZEIT).
struct Nachschlag {
    const char* parameter;
    const char* spalte;
    int summe;
};
const Nachschlag NACHSCHLAEGE[10] = {
    {"LUFTDRUCK", "AUFSATZ", 0}, {"LUFTDRUCK", "VORHALT", 1}, {"LUFTDRUCK", "FLUGZEIT", 2},
    {"LUFTTEMP", "AUFSATZ", 0},  {"LUFTTEMP", "VORHALT", 1},  {"LUFTTEMP", "FLUGZEIT", 2},
    {"DELTA_V0", "AUFSATZ", 0},  {"DELTA_V0", "VORHALT", 1},  {"DELTA_V0", "FLUGZEIT", 2},
    {"QUERWIND", "VORHALT", 1},
};

const double PI_VIERTEL = 0.7853981633974483;

bool istMil(const spalte_typ& s) { return std::strcmp(s.einheit, "mil") == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Interpolation and correction lookups

float Wurfbuch::interpolieren(float x, float y1, float y2, float x1, float x2) {
    float nenner = x1 - x2;
    if (nenner == 0.0f) return y2;
    float steigung = (y1 - y2) / nenner;
    float produkt = (x - x2) * steigung;
    return y2 + produkt;
}

int Wurfbuch::sucheTafel(const char* parameter, const char* spalte) {
    if (std::strlen(parameter) > NAMEN_LAENGE || std::strlen(spalte) > NAMEN_LAENGE) return 0;
    for (int i = 1; i <= 12; ++i) {
        const beleg_typ& b = tafel[i].belegung;
        if (b.parameter[0] == '\0') return 0;
        if (std::strcmp(b.parameter, parameter) != 0) continue;
        for (int j = 2; j <= 16 && b.spalte[j].name[0] != '\0'; ++j) {
            if (std::strcmp(b.spalte[j].name, spalte) == 0) return i;
        }
    }
    return 0;
}

void Wurfbuch::sucheSpalten(float wert_c, const char* spalte, const beleg_typ& belegung, int* naechste, int* zweite) {
    *naechste = 0;
    *zweite = 0;
    if (wert_c == belegung.spalte[0].wert) return;
    float abstand[17];
    abstand[0] = std::fabs(wert_c - belegung.spalte[0].wert);
    int n = 17;
    for (int j = 1; j <= 16; ++j) {
        if (belegung.spalte[j].name[0] == '\0') {
            n = j;
            break;
        }
        abstand[j] = std::strcmp(belegung.spalte[j].name, spalte) == 0 ? std::fabs(wert_c - belegung.spalte[j].wert)
                                                                      : 99999.0f;
    }
    for (int* ergebnis : {naechste, zweite}) {
        float min = 99999.0f;
        for (int i = 0; i < n; ++i) {
            if (abstand[i] < min) {
                min = abstand[i];
                *ergebnis = i;
            }
        }
        abstand[*ergebnis] = 99999.0f;
    }
}

// Resolves one deviation lookup for a computation: the table (searched once
// per load and kept in korr_index) and its two levels nearest the condition.
Wurfbuch::Abweichung Wurfbuch::loeseAbweichung(int slot, const char* parameter, const char* spalte, float bedingung) {
    if (korr_index[slot] == 0) korr_index[slot] = sucheTafel(parameter, spalte);
    Abweichung a{korr_index[slot], 0, 0, 0.0f, 0.0f, bedingung};
    if (a.tafel_nr == 0) return a;
    const beleg_typ& b = tafel[a.tafel_nr].belegung;
    sucheSpalten(bedingung, spalte, b, &a.spalte_1, &a.spalte_2);
    a.stufe_1 = b.spalte[a.spalte_1].wert;
    a.stufe_2 = b.spalte[a.spalte_2].wert;
    return a;
}

// The deviation at range entf, between grid rows r and r+1: first along the
// range in each of the two levels, then along the level to the condition.
float Wurfbuch::abweichung(const Abweichung& a, float entf, int r) {
    if (a.tafel_nr == 0) return 0.0f;
    const daten_typ* standard = tafel[0].daten;
    const daten_typ* daten = tafel[a.tafel_nr].daten;
    float x2 = standard[r].werte[0];
    float x1 = standard[r + 1].werte[0];
    float d1 = a.spalte_1 == 0 ? 0.0f
                               : interpolieren(entf, daten[r + 1].werte[a.spalte_1 - 1], daten[r].werte[a.spalte_1 - 1],
                                               x1, x2);
    float d2 = a.spalte_2 == 0 ? 0.0f
                               : interpolieren(entf, daten[r + 1].werte[a.spalte_2 - 1], daten[r].werte[a.spalte_2 - 1],
                                               x1, x2);
    return interpolieren(a.bedingung, d2, d1, a.stufe_2, a.stufe_1);
}

float Wurfbuch::korrigieren(float wert_c, const char* parameter, const char* belegung) {
    const korr_typ* k = nullptr;
    for (const korr_typ& p : korrektur) {
        if (p.parameter[0] == '\0') break;
        if (std::strcmp(p.parameter, parameter) == 0 && std::strcmp(p.belegung, belegung) == 0) {
            k = &p;
            break;
        }
    }
    if (k == nullptr || k->zeilen < 1) return 0.0f;
    // A single row gives no straight line: its correction holds everywhere.
    if (k->zeilen == 1) return k->daten[0].werte[1];
    int n = k->zeilen;
    int i = 0;
    while (i < n && !(k->daten[i].werte[0] >= wert_c)) ++i;
    if (i == 0) i = 1;
    if (i == n) i = n - 1;
    return interpolieren(wert_c, k->daten[i - 1].werte[1], k->daten[i].werte[1], k->daten[i - 1].werte[0],
                         k->daten[i].werte[0]);
}

// ---------------------------------------------------------------------------
// Current table

// Rows of the range grid, (MAX - MIN) / DELTA + 1 truncated, limited to 600
// and to the rows a table holds; a grid that is no number has none.
int Wurfbuch::gitterZeilen(int vorhanden) {
    float zeilen = (para.max - para.min) / para.delta + 1.0f;
    int grenze = vorhanden < 600 ? vorhanden : 600;
    if (!(zeilen >= 1.0f)) return 0;
    if (zeilen >= static_cast<float>(grenze)) return grenze;
    return static_cast<int>(zeilen);
}

void Wurfbuch::aktuelle_Tafel(float luftdruck, float lufttemp, float delta_v0, float querwind, float pulvertemp) {
    tafel_typ& aktuell = tafel[13];
    const tafel_typ& standard = tafel[0];
    float hoehe = standard.belegung.zielhoehenwinkel;
    if (aktuell.belegung.parameter[0] != '\0' && para_aktuell.zielhoehenwinkel == hoehe &&
        para_aktuell.luftdruck == luftdruck && para_aktuell.lufttemp == lufttemp &&
        para_aktuell.delta_v0 == delta_v0 && para_aktuell.querwind == querwind &&
        para_aktuell.pulvertemp == pulvertemp)
        return;
    para_aktuell.luftdruck = luftdruck;
    para_aktuell.lufttemp = lufttemp;
    para_aktuell.delta_v0 = delta_v0;
    para_aktuell.querwind = querwind;
    para_aktuell.pulvertemp = pulvertemp;

    beleg_typ& b = aktuell.belegung;
    if (b.parameter[0] == '\0' || para_aktuell.zielhoehenwinkel != hoehe) {
        aktuell = standard;
        kopiere(b.parameter, "aktuelle", sizeof b.parameter);
        // AUFSATZ, VORHALT, FLUGZEIT always go to data columns 1, 2, 3.
        if (std::strcmp(b.spalte[3].name, "FLUGZEIT") == 0) {
            b.spalte[3] = standard.belegung.spalte[4];
            b.spalte[4] = standard.belegung.spalte[3];
            if (standard.belegung.zeilenlaenge == 3) {
                b.zeilenlaenge = 4;
                b.spalte[3].wert = 1.0f;
                kopiere(b.spalte[3].name, "VORHALT", sizeof b.spalte[3].name);
                kopiere(b.spalte[4].name, "FLUGZEIT", sizeof b.spalte[4].name);
            }
        }
        para_aktuell.zielhoehenwinkel = hoehe;
    }

    int zeilen = gitterZeilen(standard.zeilen);
    if (zeilen < 2) return;  // no pair of rows to interpolate between

    // What depends only on the conditions is resolved once, not per row:
    // the muzzle-velocity deviation corrected by the powder temperature, the
    // tables and levels of the ten lookups, the columns given in mils.
    float dv = delta_v0 + korrigieren(pulvertemp, "PULVERTEMP", "DELTA_V0");
    const float bedingung[10] = {luftdruck, luftdruck, luftdruck, lufttemp, lufttemp, lufttemp, dv, dv, dv, querwind};
    Abweichung abw[10];
    for (int s = 0; s < 10; ++s)
        abw[s] = loeseAbweichung(s, NACHSCHLAEGE[s].parameter, NACHSCHLAEGE[s].spalte, bedingung[s]);
    int mil_spalten[16];
    int anzahl_mil = 0;
    for (int j = 5; j <= b.zeilenlaenge && j <= 16; ++j) {
        if (istMil(b.spalte[j])) mil_spalten[anzahl_mil++] = j;
    }

    for (int i = 0; i < zeilen; ++i) {
        float* werte = aktuell.daten[i].werte;
        float a, v, f;
        neue_tafelwerte(werte[0], abw, &a, &v, &f);
        werte[1] = a * b.spalte[2].wert;
        werte[2] = v * b.spalte[3].wert;
        werte[3] = f;
        for (int m = 0; m < anzahl_mil; ++m) {
            int j = mil_spalten[m];
            werte[j - 1] = standard.daten[i].werte[j - 1] * b.spalte[j].wert;
        }
    }
}

void Wurfbuch::neue_tafelwerte(float entf, const Abweichung* abw, float* aufsatz, float* vorhalt, float* flugzeit) {
    // Grid interval; the last grid point falls into the last interval. Rows r
    // and r+1 always lie within the standard table's rows.
    float n_f = (para.max - para.min) / para.delta;
    float r_f = (entf - para.min) / para.delta;
    int n = n_f >= 1.0f ? (n_f < 600.0f ? static_cast<int>(n_f) : 600) : 0;
    int r = r_f >= static_cast<float>(n) ? n - 1 : (r_f > 0.0f ? static_cast<int>(r_f) : 0);
    int letzte = (tafel[0].zeilen < 600 ? tafel[0].zeilen : 600) - 2;
    if (r > letzte) r = letzte;
    if (r < 0) r = 0;

    const daten_typ* standard = tafel[0].daten;
    float x2 = standard[r].werte[0];
    float x1 = standard[r + 1].werte[0];
    const int spalten[3] = {aufsatz_spalte, vorhalt_spalte, flugzeit_spalte};
    float wert_std[3];
    for (int q = 0; q < 3; ++q) {
        int c = spalten[q];
        wert_std[q] = c > 0 ? interpolieren(entf, standard[r + 1].werte[c], standard[r].werte[c], x1, x2) : 0.0f;
    }

    float d[10];
    for (int s = 0; s < 10; ++s) d[s] = abweichung(abw[s], entf, r);
    korr_summe[0] = d[0] + d[3] + d[6];
    korr_summe[1] = d[1] + d[4] + d[7] + d[9];
    korr_summe[2] = d[2] + d[5] + d[8];

    *aufsatz = wert_std[0] + korr_summe[0];
    *vorhalt = wert_std[1] + korr_summe[1];
    *flugzeit = wert_std[2] + korr_summe[2];
}

void Wurfbuch::ladeWurfbuch(int k) {
    tafel_typ& aktuell = tafel[13];
    aktuell = tafel[k];
    beleg_typ& b = aktuell.belegung;
    kopiere(b.parameter, "aktuelle", sizeof b.parameter);
    int breite = b.zeilenlaenge < 16 ? b.zeilenlaenge : 16;
    int zeilen = aktuell.zeilen < 600 ? aktuell.zeilen : 600;
    for (int j = 1; j <= breite; ++j) {
        if (!istMil(b.spalte[j])) continue;
        for (int i = 0; i < zeilen; ++i) aktuell.daten[i].werte[j - 1] = aktuell.daten[i].werte[j - 1] * b.spalte[j].wert;
    }
    static const char* const namen[5] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT"};
    for (int e = 0; e < 5; ++e) aktuell.spalten_index[e] = -1;
    for (int c = 0; c < breite; ++c) {
        for (int e = 0; e < 5; ++e) {
            if (std::strcmp(b.spalte[c + 1].name, namen[e]) == 0) aktuell.spalten_index[e] = c;
        }
    }
}

// ---------------------------------------------------------------------------
// Table queries

namespace {

// Looks v up in key column `schluessel` of rows 0 to n-1 (n >= 2) and gives
// the columns `spalten` of the exact row or of the straight line through the
// two rows around v, extrapolating beyond the ends.
template <typename Interpolation>
void intervallSuche(const daten_typ* daten, int n, int schluessel, float v, const int* spalten, float* const* ziele,
                    int anzahl, Interpolation interpolieren) {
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

// The selector as the caller passed it. Callers may pass any int cast to the
// enumeration; it is read as that int, never as an enumerator it cannot be.
int auswahl(const TAFEL_NAMEN_ET* name) {
    static_assert(sizeof(TAFEL_NAMEN_ET) == sizeof(int), "the selector is passed as an int");
    int wert;
    std::memcpy(&wert, name, sizeof wert);
    return wert;
}

}  // namespace

void Wurfbuch::WB_tafelwerte(TAFEL_NAMEN_ET name_et, float wert_v, float luftdruck, float lufttemp, float delta_v0,
                             float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                             float* flugzeit) {
    if (para.parabel == 1) return;
    aktuelle_Tafel(luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
    int n = gitterZeilen(tafel[13].zeilen);
    if (n < 2) return;
    auto linie = [this](float x, float y1, float y2, float x1, float x2) { return interpolieren(x, y1, y2, x1, x2); };
    const daten_typ* daten = tafel[13].daten;
    switch (auswahl(&name_et)) {
        case NAME_ENTF: {
            *entf = wert_v;
            const int spalten[3] = {1, 2, 3};
            float* const ziele[3] = {aufsatz, vorhalt, flugzeit};
            intervallSuche(daten, n, 0, *entf, spalten, ziele, 3, linie);
            break;
        }
        case NAME_AUFSATZ: {
            *aufsatz = wert_v;
            const int spalten[3] = {0, 2, 3};
            float* const ziele[3] = {entf, vorhalt, flugzeit};
            intervallSuche(daten, n, 1, *aufsatz, spalten, ziele, 3, linie);
            break;
        }
        case NAME_FLUGZEIT: {
            *flugzeit = wert_v;
            const int spalten[3] = {0, 1, 2};
            float* const ziele[3] = {entf, aufsatz, vorhalt};
            intervallSuche(daten, n, 3, *flugzeit, spalten, ziele, 3, linie);
            break;
        }
        default:
            break;
    }
}

void Wurfbuch::WB_artillerie(TAFEL_NAMEN_ET name_et, float wert_v, float /*unbenutzt*/, float* entf_1,
                             float* aufsatz_1, float* flugzeit_1, float* drift_1, float* entf_2, float* aufsatz_2,
                             float* flugzeit_2, float* drift_2) {
    // Both solutions are built here and written out at the end.
    float e1 = 0.0f, a1 = 0.0f, f1 = 0.0f, d1 = 0.0f;
    float e2 = 0.0f, a2 = 0.0f, f2 = 0.0f, d2 = 0.0f;
    auto ausgeben = [&]() {
        *entf_1 = e1, *aufsatz_1 = a1, *flugzeit_1 = f1, *drift_1 = d1;
        *entf_2 = e2, *aufsatz_2 = a2, *flugzeit_2 = f2, *drift_2 = d2;
    };
    const tafel_typ& aktuell = tafel[13];
    // Only a current table prepared for parabolic ballistics has these columns.
    const int ce = aktuell.spalten_index[0], ca = aktuell.spalten_index[1];
    const int cf = aktuell.spalten_index[3], cd = aktuell.spalten_index[4];
    int n = aktuell.zeilen < 600 ? aktuell.zeilen : 600;
    if (para.parabel != 1 || ce < 0 || ca < 0 || cf < 0 || cd < 0 || n < 2) return ausgeben();
    auto linie = [this](float x, float y1, float y2, float x1, float x2) { return interpolieren(x, y1, y2, x1, x2); };
    const daten_typ* daten = aktuell.daten;

    const int gegeben = auswahl(&name_et);
    if (gegeben == NAME_AUFSATZ || gegeben == NAME_FLUGZEIT) {
        bool aufsatz_gegeben = gegeben == NAME_AUFSATZ;
        (aufsatz_gegeben ? a1 : f1) = wert_v;
        const int spalten[3] = {ce, aufsatz_gegeben ? cf : ca, cd};
        float* const ziele[3] = {&e1, aufsatz_gegeben ? &f1 : &a1, &d1};
        intervallSuche(daten, n, aufsatz_gegeben ? ca : cf, wert_v, spalten, ziele, 3, linie);
        return ausgeben();
    }
    if (gegeben != NAME_ENTF) return ausgeben();

    const float v = wert_v;
    e1 = v;
    if (v >= para.scheitel) {
        for (int i = 0; i < n; ++i) {
            const float* z = daten[i].werte;
            if (z[ce] == para.scheitel) {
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

// ---------------------------------------------------------------------------
// Target elevation

int Wurfbuch::WB_zielhoehenwinkel(float winkel) {
    int n = tafel[0].anzahl_elev_tafeln;
    if (n <= 0 || elev_saetze == nullptr) return -1;
    float w = std::round(winkel);
    float aktuell = tafel[0].belegung.zielhoehenwinkel;
    if (w == aktuell) return 0;

    auto nimmSatz = [this](int i) { kopiereSatz(tafel, elev_saetze[i], belegte_zeilen); };
    float unterster = elev[1].zielhoehenwinkel;
    float oberster = elev[n].zielhoehenwinkel;
    int gleich = 0;
    for (int i = 1; i <= n && gleich == 0; ++i) {
        if (elev[i].zielhoehenwinkel == w) gleich = i;
    }
    if (w < unterster) {
        if (aktuell != unterster) nimmSatz(1);
    } else if (gleich != 0) {
        nimmSatz(gleich);
    } else if (w > oberster) {
        if (aktuell != oberster) nimmSatz(n);
    } else {
        int i = 1;
        while (i < n && !(elev[i].zielhoehenwinkel < w && w < elev[i + 1].zielhoehenwinkel)) ++i;
        // No bracketing pair (an angle or stored angles that are no numbers):
        // nothing is changed.
        if (i >= n) return 0;
        const tafel_typ* unten = elev_saetze[i];
        const tafel_typ* oben = elev_saetze[i + 1];
        for (int k = 0; k <= 12 && unten[k].belegung.parameter[0] != '\0'; ++k) {
            neuerDatenblock(w, tafel[k].daten, unten[k].belegung, unten[k].daten, oben[k].belegung, oben[k].daten);
            tafel[k].belegung.zielhoehenwinkel = w;
        }
    }
    if (para.parabel == 1)
        ladeWurfbuch(0);
    else
        aktuelle_Tafel(para.luftdruck, para.lufttemp, para.delta_v0, para.querwind, para.pulvertemp);
    return 1;
}

void Wurfbuch::neuerDatenblock(float winkel, daten_typ* aus, const beleg_typ& unten, const daten_typ* unten_daten,
                               const beleg_typ& oben, const daten_typ* oben_daten) {
    int breite = unten.zeilenlaenge < 16 ? unten.zeilenlaenge : 16;
    // Rows from belegte_zeilen on are zero (and at least rows 0 and 1 are
    // below it), so the first of them would end the loop.
    for (int i = 0; i < belegte_zeilen; ++i) {
        if (i >= 2 && unten_daten[i].werte[0] == 0.0f) break;
        for (int j = 1; j < breite; ++j) {
            aus[i].werte[j] = interpolieren(winkel, oben_daten[i].werte[j], unten_daten[i].werte[j],
                                            oben.zielhoehenwinkel, unten.zielhoehenwinkel);
        }
    }
}

int Wurfbuch::testDatenblock(const tafel_typ& tafel_t, daten_typ* aus) {
    int n = gitterZeilen(600);
    const daten_typ* d = tafel_t.daten;
    for (int i = 0; i < n; ++i) {
        float erwartet = std::trunc(para.min + static_cast<float>(i) * para.delta);
        if (d[i].werte[0] != erwartet) {
            *aus = d[i];
            ++status;
            return 1;
        }
    }
    for (int j = 1; j <= 15 && n > 0; ++j) {
        float unterschied = d[n - 1].werte[j] - d[0].werte[j];
        if (unterschied == 0.0f) continue;
        bool steigend = unterschied > 0.0f;
        for (int i = 1; i < n; ++i) {
            float vorher = d[i - 1].werte[j];
            float jetzt = d[i].werte[j];
            if (steigend ? vorher > jetzt : jetzt > vorher) {
                *aus = d[i - 1];
                ++status;
                return 1;
            }
        }
    }
    return 0;
}
