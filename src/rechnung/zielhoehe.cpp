// The switch of the target elevation: the working set replaced by a stored
// set or by one interpolated between the two stored sets around the angle.
#include <cmath>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

namespace {

// The rows [0, n) of a stored table that a switch interpolates: rows from
// `zeilen` on are zero (and rows 0 and 1 are always below it), so the first
// row from 2 on whose range is zero ends them.
int zwischenzeilen(const Tafelzeilen& unten, int zeilen) {
    for (int i = 2; i < zeilen; ++i)
        if (unten[i].werte[0] == 0.0f) return i;
    return zeilen < 0 ? 0 : zeilen;
}

// The rows a table's unchecked rows (Tafelzeilen::zeilen) hold: its room,
// or the 600 zero rows of a table without rows of its own.
int raum(const Tafelzeilen& zeilen) { return zeilen.platz() != 0 ? zeilen.platz() : ZEILEN; }

// The tables a switch interpolates: from the standard table on, up to the
// first of the lower set without PARAMETER.
template <class Tun>
void fuerZwischentafeln(const Tafelsatz& unten, const Tun& tun) {
    for (int k = STANDARD_TAFEL; k <= NICHT_STD_TAFELN && unten[k].belegung.parameter[0] != '\0'; ++k) tun(k);
}

}  // namespace

int zwischenAbschnitt(const Buchinhalt& buch, float w) {
    const int n = buch.tafel[STANDARD_TAFEL].anzahl_elev_tafeln;
    if (n <= 1 || buch.saetze.empty()) return 0;
    const elev_typ* elev = buch.elev;
    if (w < elev[1].zielhoehenwinkel || w > elev[n].zielhoehenwinkel) return 0;
    // The first bracketing pair, in the same pass as the look for a stored
    // angle equal to w anywhere. No pair: an angle or stored angles that are
    // no numbers.
    int paar = 0;
    for (int i = 1; i <= n; ++i) {
        if (elev[i].zielhoehenwinkel == w) return 0;
        if (paar == 0 && i < n && elev[i].zielhoehenwinkel < w && w < elev[i + 1].zielhoehenwinkel) paar = i;
    }
    return paar;
}

Zwischenzeilen zaehleZwischenzeilen(const Buchinhalt& buch) {
    Zwischenzeilen zeilen(buch.saetze.size());
    for (std::size_t s = 0; s < buch.saetze.size(); ++s) {
        const Tafelsatz& satz = buch.saetze[s];
        zeilen[s].fill(0);
        fuerZwischentafeln(satz, [&](int k) { zeilen[s][k] = zwischenzeilen(satz[k].daten, buch.belegte_zeilen); });
    }
    return zeilen;
}

std::optional<Zwischensatz> zwischensatz(const Buchinhalt& buch, const Zwischenzeilen& zeilen, float w) {
    if (w == buch.tafel[STANDARD_TAFEL].belegung.zielhoehenwinkel || buch.para.parabel == 1) return std::nullopt;
    const int i = zwischenAbschnitt(buch, w);
    if (i == 0 || static_cast<std::size_t>(i + 1) >= zeilen.size()) return std::nullopt;
    Zwischensatz z;
    z.satz = &buch.tafel;
    z.unten = &buch.saetze[i];
    z.oben = &buch.saetze[i + 1];
    z.im_raum = true;
    fuerZwischentafeln(*z.unten, [&](int k) {
        const int zeilenlaenge = (*z.unten)[k].belegung.zeilenlaenge;
        z.zeilen[k] = zeilen[i][k];
        z.breite[k] = zeilenlaenge < SPALTEN ? zeilenlaenge : SPALTEN;
        z.nenner[k] = (*z.oben)[k].belegung.zielhoehenwinkel - (*z.unten)[k].belegung.zielhoehenwinkel;
        z.abstand[k] = w - (*z.unten)[k].belegung.zielhoehenwinkel;
        z.im_raum = z.im_raum && z.zeilen[k] <= raum((*z.unten)[k].daten) && z.zeilen[k] <= raum((*z.oben)[k].daten);
    });
    return z;
}

int zielhoehenwinkel(Buchinhalt& buch, Rechenstand& stand, float winkel) {
    Tafelsatz& tafel = buch.tafel;
    int n = tafel[STANDARD_TAFEL].anzahl_elev_tafeln;
    if (n <= 0 || buch.saetze.empty()) return -1;
    float w = std::round(winkel);
    float aktuell = tafel[STANDARD_TAFEL].belegung.zielhoehenwinkel;
    if (w == aktuell) return 0;

    auto nimmSatz = [&](int i) { kopiereSatz(tafel, buch.saetze[i], buch.belegte_zeilen); };
    const elev_typ* elev = buch.elev;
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
        const int i = zwischenAbschnitt(buch, w);
        // No bracketing pair: nothing is changed.
        if (i == 0) return 0;
        const Tafelsatz& unten = buch.saetze[i];
        const Tafelsatz& oben = buch.saetze[i + 1];
        fuerZwischentafeln(unten, [&](int k) {
            neuerDatenblock(w, tafel.schreibe(k, buch.belegte_zeilen), unten[k].belegung, unten[k].daten,
                            oben[k].belegung, oben[k].daten, buch.belegte_zeilen);
            tafel[k].belegung.zielhoehenwinkel = w;
        });
    }
    bereiteAktuelleTafel(buch, stand);
    return 1;
}

void neuerDatenblock(float winkel, daten_typ* aus, const Belegung& unten, const Tafelzeilen& unten_daten,
                     const Belegung& oben, const Tafelzeilen& oben_daten, int zeilen) {
    int breite = unten.zeilenlaenge < SPALTEN ? unten.zeilenlaenge : SPALTEN;
    const int n = zwischenzeilen(unten_daten, zeilen);
    for (int i = 0; i < n; ++i) {
        for (int j = 1; j < breite; ++j) {
            aus[i].werte[j] = interpolieren(winkel, oben_daten[i].werte[j], unten_daten[i].werte[j],
                                            oben.zielhoehenwinkel, unten.zielhoehenwinkel);
        }
    }
}

int testDatenblock(const param_typ& para, const Satztafel& tafel, daten_typ* aus, int* status) {
    int n = gitterZeilen(para, ZEILEN);
    const Tafelzeilen& d = tafel.daten;
    for (int i = 0; i < n; ++i) {
        float erwartet = std::trunc(para.min + static_cast<float>(i) * para.delta);
        if (d[i].werte[0] != erwartet) {
            *aus = d[i];
            ++*status;
            return 1;
        }
    }
    for (int j = 1; j < SPALTEN && n > 0; ++j) {
        float unterschied = d[n - 1].werte[j] - d[0].werte[j];
        if (unterschied == 0.0f) continue;
        bool steigend = unterschied > 0.0f;
        for (int i = 1; i < n; ++i) {
            float vorher = d[i - 1].werte[j];
            float jetzt = d[i].werte[j];
            if (steigend ? vorher > jetzt : jetzt > vorher) {
                *aus = d[i - 1];
                ++*status;
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace wurfbuch_intern
